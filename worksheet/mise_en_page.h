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

#include "worksheet/canvas.h"
#include "worksheet/mise_en_forme.h"
#include "engine/description.h"
#include "engine/enonce.h"
#include "engine/exercice.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

inline constexpr double HALF_HEIGHT = A4_HEIGHT / 2;  // 420.9449: the cut line
inline constexpr double MARGIN = 20 * MM;             // 56.6929, left and right
inline constexpr double BAS_MOITIE_ELEVE = HALF_HEIGHT + 10 * MM;  // 449.2913: the pupil's rows end here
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

/// The colours a page is drawn in, element by element.
struct Palette {
    Couleur bande;    // header band, key title band
    Couleur trait;    // the thin rules
    Couleur coupe;    // the cut line
    Couleur titre;    // the titles
    Couleur texte;    // pupil lines; prefix and suffix of key lines
    Couleur reponse;  // answers of the key
    Couleur encre;    // fields, numbers, and the colour each element leaves behind
    Couleur marque;   // "n/N" of a class set
};

/// The sheet as it always was: red titles, blue lines, green answers.
inline constexpr Palette PALETTE_COULEUR{PDF_HEADER_BG,      PDF_LINE_LIGHT, PDF_DASHED_SEPARATOR, PDF_TITLE_RED,
                                         PDF_TEXT_BLUE,      PDF_ANSWER_GREEN, PDF_BLACK,          PDF_COPY_MARK_GREY};

/// For a school photocopier, which prints blue and green pale: every text black, the band
/// and the rules a grey dark enough to survive a copy. The key is told apart by its band,
/// its heading and its larger answers, not by a colour.
inline constexpr Palette PALETTE_NOIR_ET_BLANC{{0.9, 0.9, 0.9}, {0.6, 0.6, 0.6}, PDF_DASHED_SEPARATOR, PDF_BLACK,
                                               PDF_BLACK,       PDF_BLACK,       PDF_BLACK,            PDF_COPY_MARK_GREY};

/// The fields the pupil fills in at the top of the sheet, left to right.
inline constexpr std::array<std::string_view, 4> HEADER_PARTS = {
    "N° : ___",
    "Prénom : _______________",
    "Date : ________________________",
    "Classe : ____",
};

inline constexpr double TAILLE_TITRE = 15;     // Helvetica-Bold, both titles
inline constexpr double TAILLE_TITRE_MIN = 9;  // a long title shrinks down to this, then is cut

/// A title line as drawn: its text and its size in Helvetica-Bold.
struct LigneTitre {
    std::string texte;
    double taille;
};

/// The line `titre` + `suffixe` in `police` fitted between the margins, `titre` folded first for the
/// page's fonts (`plier_pour_winansi`: "Le présent\u202F:" -> "Le présent\u00A0:", "6ᵉ" ->
/// "6e", "≠" -> "?"). When it fits at TAILLE_TITRE,
/// it stays as it is. Otherwise it takes the largest size, in tenths of a point, that
/// fits, down to TAILLE_TITRE_MIN; past that, `titre` is cut after a whole character, white
/// space before the cut dropped, and ended with "…", and `suffixe` is kept whole:
/// "Révisions de conjugaison pour… (correctif)".
LigneTitre ajuster_titre(std::string_view titre, std::string_view suffixe = {}, Police police = Police::HelveticaBold,
                         double taille = TAILLE_TITRE);

inline constexpr double TAILLE_TEXTE = 12;      // Helvetica: pupil line; prefix and suffix of a key line
inline constexpr double TAILLE_REPONSE = 14;    // Helvetica: the answer of a key line
inline constexpr double TAILLE_TEXTE_MIN = 9;   // a long exercise line shrinks down to this

/// Sizes in Helvetica of the subject, of the hint and of the blank of a pupil line
/// (`parties_eleve`; with a sentence, its start with the subject, and the hint with the
/// rest of the sentence).
struct TaillesEleve {
    double avant;
    double apres;
    double blanc = TAILLE_TEXTE;
};

/// A pupil line whose text starts at `x`, fitted before the right margin. When it fits at
/// TAILLE_TEXTE, it stays as it is. Otherwise the blank keeps its length and the hint shrinks
/// first, to the largest tenth of a point that fits, down to TAILLE_TEXTE_MIN; then the
/// subject the same way: "le chien et la chatte ____ (collectionner, subjonctif
/// plus-que-parfait)" in row 10 -> {12, 11}. Then the blank, its underscores kept, down to
/// TAILLE_TEXTE_MIN; past that, the whole line at one size, the largest tenth that fits, so
/// that no line passes the margin. No exercise of the catalogues needs more than the hint
/// and the subject; a long sentence may.
/// The same in another font at another full size (`pleine` in place of TAILLE_TEXTE).
TaillesEleve ajuster_ligne_eleve(const PartiesEnonce& parties, double x, Police police = Police::Helvetica,
                                 double pleine = TAILLE_TEXTE);

/// `texte` cut at its spaces into lines no wider than `largeur` in `police` at `taille`;
/// a word wider than that stays whole on its line.
std::vector<std::string> couper_en_lignes(std::string_view texte, Police police, double taille, double largeur);

/// A pupil line at (x, y) in the palette's text colour, in the presentation's font and
/// size: fitted by `ajuster_ligne_eleve`, one run when it fits, else its three runs at
/// their sizes; or, for a presentation that shrinks nothing, cut into lines its
/// `interligne` apart, the last on `y`.
void dessiner_ligne_eleve(Canvas& c, double x, double y, const PartiesEnonce& parties, const Palette& couleurs,
                          const MiseEnFormeDeFiche& forme = mise_en_forme(MiseEnForme::Standard));

/// How much higher than its baseline a pupil line whose text starts at `x` begins: by its
/// presentation's `interligne` for each line it goes on to; 0 when it takes one.
double hausse_de_ligne(const PartiesEnonce& parties, double x, const MiseEnFormeDeFiche& forme);

/// The number "n) " at x and the pupil's line after it, ending on baseline `y`, the number on
/// the line's first line; returns where the text starts.
double ligne_numerotee(Canvas& c, int numero, double x, double y, const PartiesEnonce& parties,
                       const Palette& couleurs, const MiseEnFormeDeFiche& forme);

/// The baseline of row k (from 0) of `rangs` rows that fill the room from `haut` down to
/// `bas`: 3 pt above the bottom of its row.
double base_du_rang(int k, double haut, double bas, int rangs = ROWS);

/// Cell k (left to right, top to bottom) of a grid of `colonnes` by `rangees` cells over
/// the room from `haut` down to `bas`, between the margins: where its text starts and
/// where it must end (8 pt inside its side edges), its top and its height.
struct CaseDeGrille {
    double gauche;
    double droite;
    double haut;
    double hauteur;
};
CaseDeGrille case_de_grille(std::size_t k, int colonnes, int rangees, double haut, double bas);

/// The rows a grid of `colonnes` needs for `cases` cells, one at least: (5, 2) -> 3.
std::size_t rangees_de_grille(std::size_t cases, int colonnes);

/// Where the number of an exercise of a one-column half starts.
inline constexpr double X_NUMERO = MARGIN + 8;

/// The size in Helvetica of a key answer whose text starts at `x`: `taille` when it fits
/// before the right margin, else the largest tenth of a point that does, down to TAILLE_TEXTE_MIN.
double ajuster_reponse(std::string_view reponse, double x, double taille = TAILLE_REPONSE);

/// Sizes in Helvetica of a key line: the prefix and the suffix, and the answer.
struct TaillesCorrige {
    double autour;
    double reponse;
};

/// A key line whose text starts at `x`, fitted before the right margin. Without prefix nor
/// suffix, the answer alone as `ajuster_reponse` fits it. With them (a sentence around its
/// form), the line stays at TAILLE_TEXTE and TAILLE_REPONSE when it fits; otherwise it shrinks as
/// one, the answer kept TAILLE_REPONSE − TAILLE_TEXTE larger, to the largest tenth that fits.
TaillesCorrige ajuster_ligne_corrigee(const PartiesCorrection& parties, double x,
                                      double taille_reponse = TAILLE_REPONSE);

/// Which sheet of a class set a page is: shown as "3/28" on both halves, so that a key
/// cut off its sheet finds its pupil again.
struct NumeroCopie {
    int numero;  // from 1
    int total;
};

/// Header band across the page, 16 pt below and above baseline `y`; the four fields on
/// that baseline from the left margin to the right one, with equal gaps; a light rule
/// 18 pt below.
void _draw_header_full_width(Canvas& c, double y, const Palette& couleurs = PALETTE_COULEUR,
                             const MiseEnFormeDeFiche& forme = mise_en_forme(MiseEnForme::Standard));

inline constexpr double TAILLE_CONSIGNE = 11;  // Helvetica: the instruction under the pupil's title

/// What heads both parts of a sheet: its title, in a class set its number, how the
/// sheet speaks to its class (an instruction, the names of its tenses, the key's suffix),
/// how it is set, and the number of its first item (a sheet that goes on over pages).
struct EnTeteFiche {
    std::string_view titre;
    std::optional<NumeroCopie> copie;
    Presentation presentation = {};
    const MiseEnFormeDeFiche* forme = &mise_en_forme(MiseEnForme::Standard);
    int premier = 1;
};

/// Where the room for the exercises starts under the pupil's heading, as
/// `dessiner_tete_eleve` draws it.
double haut_des_exercices(const EnTeteFiche& tete);

/// A pupil's text whose blank is cut short, down to six underscores, so that it fits in
/// `largeur` at `taille`: for a presentation that shrinks nothing, in a grid's cell.
std::string blanc_qui_tient(const PartiesEnonce& parties, Police police, double taille, double largeur);

/// The height of a row of `rangs` rows from `haut` down to `bas`: the presentation's own
/// when it has one, else the room shared.
double pas_des_rangs(const MiseEnFormeDeFiche& forme, double haut, double bas, std::size_t rangs);

/// The room to write from `haut` down to `bas` ruled as the presentation rules it (Seyès,
/// its heavy lines on the baselines `base` + or − k × 8 mm), nothing for the others.
void regler_pour_ecrire(Canvas& c, const MiseEnFormeDeFiche& forme, double haut, double bas, double base,
                        const Palette& couleurs);

/// The top of a pupil's page: header, title centred and fitted by `ajuster_titre`, the
/// presentation's instruction under it when it has one (from the left margin, shrunk to
/// fit like a line), its rule; with a copy number, that number low in the header band,
/// right-aligned under the "Classe" field. Returns where the exercises may start. Every
/// kind starts this way.
double dessiner_tete_eleve(Canvas& c, const EnTeteFiche& tete, const Palette& couleurs);

/// The key's heading in the block that starts at `haut`: grey band with "<title>
/// (correctif)" (the presentation's suffix: "<title> (corrigé)" on a preset's sheet), fitted the same way, the copy number low in it, right-aligned under the
/// title; a light rule, 46 pt below `haut`. Returns the rule's y. Every kind's key starts this way.
double dessiner_tete_corrige(Canvas& c, double haut, const EnTeteFiche& tete, const Palette& couleurs);

/// What every kind of sheet shares on its two parts. The pupil's frame is
/// `dessiner_tete_eleve`; it returns the top of the room left for the exercises, which
/// ends at the bottom the part is given.
double cadre_eleve(Canvas& c, const EnTeteFiche& tete, const Palette& couleurs);

/// The key's frame in the block that starts at `haut`: `dessiner_tete_corrige`. Returns the top
/// of the room left for the answers (inside the band, as the key half's rows start); the
/// room ends at `bas_du_corrige(haut)`.
double cadre_corrige(Canvas& c, double haut, const EnTeteFiche& tete, const Palette& couleurs);

inline constexpr double BAS_CORRIGE = 25;  // the key half's room ends 25 pt above the page's bottom

/// The bottom of a key of the other kinds in the block that starts at `haut`: as far below
/// it as the key half's room reaches below the cut line, wherever the key is drawn.
constexpr double bas_du_corrige(double haut) { return haut - HALF_HEIGHT + BAS_CORRIGE; }

/// The key of a grid of `rangees` rows (of lines, of cells) whose half page holds
/// `par_defaut`, in the block that starts at `haut`: its height, heading included, and its
/// bottom. As many rows as a half page holds, or fewer, take the key half's room
/// (`bas_du_corrige`); more take that much more.
double hauteur_corrige_grille(std::size_t rangees, std::size_t par_defaut);
double bas_du_corrige_grille(double haut, std::size_t rangees, std::size_t par_defaut);

/// The label "n) " in the palette's ink, Helvetica 9 (the presentation's print font and
/// number size), at (x, y); returns the x where the exercise goes on.
double numero_exercice(Canvas& c, int numero, double x, double y, const Palette& couleurs,
                       const MiseEnFormeDeFiche& forme = mise_en_forme(MiseEnForme::Standard));

/// The largest size in tenths of a point, at most `taille`, at which a run that many
/// thousandths of its size wide, starting at `x`, ends by `fin`; TAILLE_TEXTE_MIN when none
/// as large does.
double taille_qui_tient(long milliemes, double x, double fin, double taille);

/// The state each part leaves: Helvetica 10, the palette's ink.
void fin_de_moitie(Canvas& c, const Palette& couleurs);

/// Where a key is drawn: in the lower half of its sheet's page, below the cut line, or
/// gathered with other sheets' keys on a page of keys.
enum class PlaceDuCorrige { DemiPage, Rassemble };

/// The pupil's part of a sheet of lines: heading, one numbered line per item, the rows
/// spread from under the heading down to `bas`, or as tall as the presentation has them.
void dessiner_lignes_eleve(Canvas& c, std::span<const Item> items, const EnTeteFiche& tete, double bas,
                           const Palette& couleurs);

/// Upper half: the pupil's part above the cut line, its rows ending 10 mm above it.
void draw_student_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                       std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {},
                       const Palette& couleurs = PALETTE_COULEUR);

/// The dashed line across the whole page at mid-height, where the sheet is cut.
void dessiner_ligne_de_coupe(Canvas& c, const Palette& couleurs = PALETTE_COULEUR);

/// The key of a sheet of lines in the block that starts at `haut`: heading, then row k
/// answers row k of the pupil's part. In the lower half, the rows are spread down to 25 pt above
/// the page's bottom and the answers set at 14 pt; gathered, they follow the heading's
/// rule 15 pt apart, answers at 12 pt, `hauteur_corrige_rassemble()` tall in all.
void dessiner_lignes_corrige(Canvas& c, std::span<const Item> items, const EnTeteFiche& tete, double haut,
                             PlaceDuCorrige place, const Palette& couleurs);

/// The height of the key of a sheet of `lignes` lines gathered with others on a page of
/// keys, heading included.
double hauteur_corrige_rassemble(std::size_t lignes = ROWS);

/// Lower half: the key below the cut line, its rows ending 25 pt above the page's bottom.
void draw_correction_half(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                          std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {},
                          const Palette& couleurs = PALETTE_COULEUR);

/// The whole sheet: pupil half, cut line, key. Only the first COLS × ROWS exercises fit.
void dessiner_feuille(Canvas& c, std::span<const Exercice> exercices, std::string_view sheet_title,
                    std::optional<NumeroCopie> copie = std::nullopt, const Presentation& presentation = {},
                    const Palette& couleurs = PALETTE_COULEUR);

}  // namespace fiches
