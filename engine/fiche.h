// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet and its kind, and the pages of a class set. The kind chooses how a sheet is
// drawn and described; the page layout has its own table of kinds in worksheet/.
#pragma once

#include "engine/description.h"
#include "engine/enonce.h"
#include "engine/exercice.h"
#include "engine/tirage.h"

#include <any>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// The kinds of sheets, in the order of `genres_de_fiche()`.
enum class Genre {
    Conjuguer,     ///< ten lines: a subject, a blank, the infinitive and the tense
    Tableau,       ///< four tables: one verb in one tense at its persons (tableau.h)
    Terminaisons,  ///< ten lines where the pupil writes the ending only (terminaisons.h)
    Infinitif,     ///< ten conjugated forms: their infinitive and tense to find (infinitif.h)
    Phrases,       ///< the conjugating lines, each in a sentence with a capital and a full stop
    Transposer,    ///< whole sentences to rewrite in another tense or with another subject (transposer.h)
};

/// How many kinds there are: the tables of kinds have a row for each (`une_ligne_par_valeur`).
inline constexpr std::size_t NOMBRE_DE_GENRES = static_cast<std::size_t>(Genre::Transposer) + 1;

/// One sheet: one page of a PDF, one pupil's copy of a class set.
struct Fiche {
    Genre genre = Genre::Conjuguer;
    std::vector<Exercice> exercices;  ///< in the order of the page; none: nothing could be drawn
    /// How the whole sheet speaks to its class (an instruction under the title, the names of
    /// a grade's tenses, the key's heading), read by the kind's layout and its JSON.
    Presentation presentation;

    Fiche() = default;
    /// The exercises of one draw as a sheet of a kind, today's by default.
    Fiche(std::vector<Exercice> exercices_, Genre genre_ = Genre::Conjuguer)  // NOLINT: implicit on purpose
        : genre(genre_), exercices(std::move(exercices_))
    {
    }
};

/// The pages of a class set, one sheet per pupil, in print order.
using JeuDeFiches = std::vector<Fiche>;

/// What a sheet of any kind is drawn from: the checked selection and the draw's rules.
struct MatiereDeTirage {
    const std::vector<std::string>& verbes;
    const std::vector<std::string>& temps;
    const std::vector<const Sujet*>& sujets;
    const ReglesDeTirage& regles;
    /// What a kind works out from the selection for the first sheet of a set and keeps for
    /// the next ones (the verbs that can give a table, the forms that split cleanly), of the
    /// kind's own type; empty until then. The sheets of a set are drawn by one thread. A
    /// grade's sentences to rewrite keep there too where their deal of verbs stands, each
    /// verb in turn across the class set as on the grade's other sheets.
    mutable std::any reserve;
};

/// What a kind does without a page: its name, its draw and its description.
struct GenreDeFiche {
    Genre genre;
    std::string_view nom;  ///< "conjuguer": how the fronts name it
    /// What the pupil does, in French, for the fronts' help and form: "compléter des
    /// tableaux de conjugaison (un verbe, un temps, toutes ses personnes)".
    std::string_view description;
    /// What its pupil's part tells the pupil to do, under the title: « Complète les
    /// tableaux. »
    std::string_view consigne;
    /// The title of its sheets when the teacher gives none: « Tableaux de conjugaison ».
    std::string_view titre;
    /// The items of one sheet; none when nothing can be drawn.
    std::vector<Exercice> (*tirer)(const MatiereDeTirage& matiere, Generateur& generateur);
    /// Item `numero` (from 1) of a sheet presented so: its texts, and its fields for JSON.
    Item (*decrire)(const Exercice& exercice, int numero, const Presentation& presentation);
    /// The items cut into blocks under their headings (a table's rows); none: the sheet's
    /// items are one block without a heading.
    std::vector<std::span<const Exercice>> (*blocs)(std::span<const Exercice> exercices);
    /// What the kind adds to exercises another draw made (a grade preset's), with the
    /// same generator: a sentence for each in `--phrases`; none for today's sheet.
    void (*completer)(std::span<Exercice> exercices, Generateur& generateur);
    /// Its items are conjugating lines (a subject, a verb, a tense), so that a grade
    /// preset's draw of lines serves it; the others draw their own from the grade's verbs.
    bool lignes_conjuguees;
    /// The kind's own test of a verb's tense for a grade preset's draw (`ReglesDeTirage`).
    TempsPermis temps_permis;
    /// The verbs it draws from, when it takes only some; none: any verb.
    bool (*verbe_pris)(const Verbe& verbe) = nullptr;
    /// What those verbs are, and what to choose when none of the chosen is one, in French:
    /// « des verbes réguliers… », « le 1er ou le 2e groupe… ».
    std::string_view verbes_pris = {};
    std::string_view a_choisir = {};
};

/// A sheet described: its items in blocks, as every drawing of it reads them.
struct FicheDecrite {
    Genre genre = Genre::Conjuguer;
    Presentation presentation;
    std::vector<Bloc> blocs;  ///< one without a heading, or a table each
};

/// Every kind, in the order of Genre.
std::span<const GenreDeFiche> genres_de_fiche();
const GenreDeFiche& genre_de_fiche(Genre genre);

/// `fiche` described by its kind: each exercise an item numbered from 1 in the sheet's
/// order, a table's heading naming its tense as the sheet names it.
FicheDecrite decrire_fiche(const Fiche& fiche);

/// One sheet of `genre` drawn from `matiere`; no exercise when nothing can be drawn.
Fiche tirer_fiche(Genre genre, const MatiereDeTirage& matiere, Generateur& generateur);

}  // namespace fiches
