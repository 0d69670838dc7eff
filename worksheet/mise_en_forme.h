// SPDX-License-Identifier: GPL-3.0-or-later
// How a sheet is set for its pupils: the type, its sizes, the room to write, the columns
// and the ruling. One table of presentations, a row each, that every kind's page reads:
// today's sheet, large print, the school's cursive on Seyès lines, a layout for dyslexic
// readers. (How a sheet speaks to its class is `Presentation`, in engine/enonce.h.)
#pragma once

#include "worksheet/canvas.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fiches {

/// The presentations, in the order of `mises_en_forme()`.
enum class MiseEnForme { Standard, Grand, Cursive, Dys };

/// How many presentations there are: the table has a row for each.
inline constexpr std::size_t NOMBRE_DE_MISES_EN_FORME = static_cast<std::size_t>(MiseEnForme::Dys) + 1;

/// One presentation: the pupil's part as it is set. The key, the teacher's, keeps the
/// print letters and the rows of today's sheet.
struct MiseEnFormeDeFiche {
    MiseEnForme mise_en_forme;
    std::string_view nom;      ///< "cursive": how the fronts name it
    std::string_view libelle;  ///< « Cursive sur lignes Seyès »: how a teacher names it
    std::string_view usage;    ///< what it is for, for the help and the form
    Police police;             ///< the pupil's texts: lines, fields, instruction
    Police police_grasse;      ///< the titles and a table's verb
    /// The print letters beside them: the numbers, the header's fields, a table's tense,
    /// what a line asks; the cursive's are a child's, so its sheet keeps these in print.
    Police police_imprimee;
    double taille_texte;       ///< a pupil's line
    double taille_numero;      ///< "3) "
    double taille_champ;       ///< the header's fields
    double taille_titre;       ///< the pupil's title
    double taille_consigne;    ///< the instruction under it
    /// The height of a line the pupil writes on, in points: the rows take exactly this
    /// much; 0: the rows share the room they are given, as today's sheet has them.
    double pas;
    /// The height of a line in a grid's cell (a table's row, a form's blanks), which never
    /// goes on under itself; 0 as `pas`.
    double pas_de_case;
    /// At most this many columns of tables or of forms; 0: as many as the kind has.
    int colonnes_max;
    bool seyes;          ///< the room to write ruled as Seyès: heavy lines 8 mm apart, three fine between, a margin
    bool page_entiere;   ///< the pupil's sheet on a whole page, the keys gathered after
    bool sans_retrecir;  ///< a line too long goes on under itself, a blank in a grid shortens, rather than shrinking
    double interligne;   ///< from a line that goes on under itself to the next
};

/// Every presentation, in the order of MiseEnForme.
std::span<const MiseEnFormeDeFiche> mises_en_forme();
const MiseEnFormeDeFiche& mise_en_forme(MiseEnForme forme);

/// The presentation of that name ("dys"); none for an unknown name.
std::optional<MiseEnForme> mise_en_forme_nommee(std::string_view nom);

/// The fonts a presentation sets its pages in.
std::vector<Police> polices_de(const MiseEnFormeDeFiche& forme);

/// The TrueType fonts of the presentation whose files cannot be read: what makes its
/// sheets impossible to print. Empty when all are there.
std::vector<Police> polices_manquantes(const MiseEnFormeDeFiche& forme);

inline constexpr double INTERLIGNE_SEYES = 8 * MM;  // from one heavy line of the ruling to the next
inline constexpr Couleur SEYES_FORT{0.55, 0.62, 0.85};    // the heavy lines, a school exercise book's blue
inline constexpr Couleur SEYES_FIN{0.78, 0.82, 0.94};     // the three fine lines between
inline constexpr Couleur SEYES_MARGE{0.85, 0.25, 0.3};    // the margin's red line
inline constexpr Couleur SEYES_FORT_GRIS{0.55, 0.55, 0.55};  // the same for a photocopier
inline constexpr Couleur SEYES_FIN_GRIS{0.8, 0.8, 0.8};
inline constexpr Couleur SEYES_MARGE_GRIS{0.45, 0.45, 0.45};

/// Seyès ruling between the margins from `haut` down to `bas`: a heavy line every
/// INTERLIGNE_SEYES on the baselines `base` + or − k × INTERLIGNE_SEYES, three fine lines
/// evenly between, and the margin's line down the left, at `marge`. In greys with
/// `gris`. The stroke ends black, width 1.
void regler_seyes(Canvas& c, double haut, double bas, double base, double marge, bool gris);

}  // namespace fiches
