// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet page: the pupil half at the top (header band with four fields, title,
// ten numbered lines with a blank), a dashed cut line across the middle, and the answer
// key below (title band, the same ten exercises with their answers).
//
// Points, origin at the bottom-left corner; 1 mm = 72/25.4 pt. Every element sets the
// colours, font and line width it uses before it paints; after a rule the stroke is
// black again with width 1, after the cut line dashes are off, and each half ends with
// Helvetica 10 and a black fill.
#pragma once

#include "canvas.h"
#include "enonce.h"
#include "exercice.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fiches {

inline constexpr double HALF_HEIGHT = A4_HEIGHT / 2;  // 420.9449: the cut line
inline constexpr double MARGIN = 20 * MM;             // 56.6929, left and right
inline constexpr int COLS = 1;                        // columns of exercises in each half
inline constexpr int ROWS = 10;                       // rows of exercises in each half
static_assert(COLS * ROWS == NUM_QUESTIONS, "each half has one cell for each exercise of a sheet");

inline constexpr Couleur PDF_HEADER_BG{0.96, 0.96, 0.96};        // header band, key title band
inline constexpr Couleur PDF_LINE_LIGHT{0.88, 0.88, 0.88};       // the three thin rules
inline constexpr Couleur PDF_DASHED_SEPARATOR{0.35, 0.35, 0.35};  // the cut line
inline constexpr Couleur PDF_TITLE_RED{0.75, 0, 0};              // both titles
inline constexpr Couleur PDF_TEXT_BLUE{0.15, 0.35, 0.65};        // pupil lines, prefix and suffix of key lines
inline constexpr Couleur PDF_ANSWER_GREEN{0.1, 0.55, 0.2};       // answers of the key
inline constexpr Couleur PDF_BLACK{0, 0, 0};                     // fields, numbers, the resting colour
inline constexpr Couleur PDF_COPY_MARK_GREY{0.35, 0.35, 0.35};   // "n/N" of a class set

/// The fields the pupil fills in at the top of the sheet, left to right.
inline constexpr std::array<std::string_view, 4> HEADER_PARTS = {
    "N° : ___",
    "Prénom : _______________",
    "Date : ________________________",
    "Classe : ____",
};

inline constexpr double TITLE_SIZE = 15;     // Helvetica-Bold, both titles
inline constexpr double TITLE_MIN_SIZE = 9;  // a long title shrinks down to this, then is cut

/// A title line as drawn: its text and its size in Helvetica-Bold.
struct LigneTitre {
    std::string texte;
    double taille;
};

/// The line `titre` + `suffixe` fitted between the margins, `titre` folded first for the
/// page's fonts (`plier_pour_winansi`: "Le présent\u202F:" -> "Le présent\u00A0:", "6ᵉ" ->
/// "6e", "≠" -> "?"). When it fits at TITLE_SIZE,
/// it stays as it is. Otherwise it takes the largest size, in tenths of a point, that
/// fits, down to TITLE_MIN_SIZE; past that, `titre` is cut after a whole character, white
/// space before the cut dropped, and ended with "…", and `suffixe` is kept whole:
/// "Révisions de conjugaison pour… (correctif)".
LigneTitre _ajuster_titre(std::string_view titre, std::string_view suffixe = {});

inline constexpr double LINE_SIZE = 12;      // Helvetica: pupil line; prefix and suffix of a key line
inline constexpr double ANSWER_SIZE = 14;    // Helvetica: the answer of a key line
inline constexpr double LINE_MIN_SIZE = 9;   // a long exercise line shrinks down to this

/// Sizes in Helvetica of the subject, of the hint and of the blank of a pupil line
/// (`_student_parts`; with a sentence, its start with the subject, and the hint with the
/// rest of the sentence).
struct TaillesEleve {
    double avant;
    double apres;
    double blanc = LINE_SIZE;
};

/// A pupil line whose text starts at `x`, fitted before the right margin. When it fits at
/// LINE_SIZE, it stays as it is. Otherwise the blank keeps its length and the hint shrinks
/// first, to the largest tenth of a point that fits, down to LINE_MIN_SIZE; then the
/// subject the same way: "le chien et la chatte ____ (collectionner, subjonctif
/// plus-que-parfait)" in row 10 -> {12, 11}. Then the blank, its underscores kept, down to
/// LINE_MIN_SIZE; past that, the whole line at one size, the largest tenth that fits, so
/// that no line passes the margin. No exercise of the catalogues needs more than the hint
/// and the subject; a long sentence may.
TaillesEleve _ajuster_ligne_eleve(const PartiesEnonce& parties, double x);

/// The size in Helvetica of a key answer whose text starts at `x`: ANSWER_SIZE when it fits
/// before the right margin, else the largest tenth of a point that does, down to LINE_MIN_SIZE.
double _ajuster_reponse(std::string_view reponse, double x);

/// Sizes in Helvetica of a key line: the prefix and the suffix, and the answer.
struct TaillesCorrige {
    double autour;
    double reponse;
};

/// A key line whose text starts at `x`, fitted before the right margin. Without prefix nor
/// suffix, the answer alone as `_ajuster_reponse` fits it. With them (a sentence around its
/// form), the line stays at LINE_SIZE and ANSWER_SIZE when it fits; otherwise it shrinks as
/// one, the answer kept ANSWER_SIZE − LINE_SIZE larger, to the largest tenth that fits.
TaillesCorrige _ajuster_ligne_corrigee(const PartiesCorrection& parties, double x);

/// Which sheet of a class set a page is: shown as "3/28" on both halves, so that a key
/// cut off its sheet finds its pupil again.
struct NumeroCopie {
    int numero;  // from 1
    int total;
};

/// Header band across the page, 16 pt below and above baseline `y`; the four fields on
/// that baseline from the left margin to the right one, with equal gaps; a light rule
/// 18 pt below.
void _draw_header_full_width(Canvas& c, double y);

inline constexpr double CONSIGNE_SIZE = 11;  // Helvetica: the instruction under the pupil's title

/// Upper half: header, title centred in red and fitted by `_ajuster_titre`, the
/// presentation's instruction under it when it has one (black, from the left margin,
/// shrunk to fit like a line), one numbered blue line per exercise, its tense named as the
/// presentation names it; with `copie`, its number low in the header band, right-aligned
/// under the "Classe" field.
void draw_student_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                       std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {});

/// The dashed line across the whole page at mid-height, where the sheet is cut.
void draw_cut_line(Canvas& c);

/// Lower half: grey title band with "<title> (correctif)" (the presentation's suffix:
/// "<title> (corrigé)" on a preset's sheet), fitted the same way, then row k answers row k
/// of the upper half, the answer in green; with `copie`, its number low in the title band,
/// right-aligned under the title.
void draw_correction_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                          std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {});

/// The whole sheet: pupil half, cut line, key. Only the first COLS × ROWS exercises fit.
void draw_worksheet(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                    std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {});

}  // namespace fiches
