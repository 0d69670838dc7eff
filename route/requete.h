// SPDX-License-Identifier: GPL-3.0-or-later
// A request for sheets as a front receives it (the command line's options, a web form's
// fields), its checks and the messages that refuse it, and the exercises it draws. Every
// rule about a selection lives here, so that every front says and does the same.
#pragma once

#include "data/donnees_conjugaison.h"
#include "engine/exercice.h"
#include "engine/fiche.h"
#include "route/route_fiche.h"
#include "worksheet/mise_en_forme.h"  // the presentations, for the fronts' lists

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fiches {

inline constexpr int COPIES_MAX = 200;

/// What was asked for, as typed. Each list holds one entry per value given (an option
/// repeated, or a form field given twice); a value may hold a comma-separated list.
/// Texts are UTF-8 in composed form (NFC): composing is the front's business.
struct Requete {
    std::optional<std::string> exercice;  // the kind of sheet, by name: "tableau"; none: "conjuguer"
    bool phrases = false;  // the conjugating lines in sentences: the kind "phrases"
    std::optional<std::string> changement;  // what sentences to rewrite change: "temps", "sujet", "mixte"
    std::vector<std::string> groupes;  // "1", "2,3", "2e groupe"
    std::vector<std::string> verbes;   // infinitives: "être", "s’appeler", "se promener"
    std::vector<std::string> temps;    // names of the catalogue: "indicatif présent"
    bool tous_les_temps = false;
    bool pronoms = false;               // the eight personal pronouns only
    std::string titre;                  // blank: the sheet takes its file's stem
    std::optional<std::string> copies;  // none: one sheet
    std::optional<std::string> graine;  // none: a random draw
    std::vector<std::string> niveau;    // a grade preset: "CE1", "CE2", "CM1", "CM2"; one at most
    std::vector<std::string> personnes; // "1S,3P": the persons of the subjects; none: all six
    std::vector<std::string> sauf;      // tenses and verbs taken out: "impératif présent", "aller"
    bool complement = true;             // the programme's complement too; false: the window's 181
    bool corrige_a_part = false;        // the keys gathered on pages of their own
    bool noir_et_blanc = false;         // every text and rule black or grey
    std::optional<std::string> presentation;  // "grand", "cursive", "dys"; none: "standard"
    std::optional<std::string> exercices;     // the items of a sheet: "15"; none: the kind's own
    /// The window's own sheet, as it always was: no instruction, and without a title the
    /// file's stem; the other fronts' sheets tell the pupil what to do and are titled by
    /// their kind.
    bool feuille_de_la_fenetre = false;
};

/// What a grade preset adds to a request that holds: how its sheets are drawn and worded.
struct DemandeDuNiveau {
    std::string nom;                          // "CE1", as the table writes it
    std::vector<std::string> verbes_nommes;   // its named verbs still drawn, grade order
    bool troisiemes_d_abord = false;          // the third persons first (cycle 2)
    bool noms_de_la_classe = false;           // tenses named as the class names them
};

/// A request that holds: what to draw and how to title it.
struct Demande {
    Genre genre = Genre::Conjuguer;
    std::vector<std::string> verbes;  // infinitives, code-point order, each once
    std::vector<std::string> temps;   // catalogue order, each once
    bool pronoms = false;
    Changement changement = Changement::Mixte;  // what the sentences of `transposer` change
    int copies = 1;                       // 1 to COPIES_MAX
    std::optional<std::uint64_t> graine;  // same seed and selection, same sheets
    std::string titre;
    std::vector<Personne> personnes;      // the persons chosen, table order; empty: all six
    /// Tenses whose exercises take third persons only (a CM1 or CM2 preset's passé simple).
    std::vector<std::string> temps_troisiemes_personnes;
    /// The grade preset asked for, if any: its sheets are drawn by the preset's own draw.
    std::optional<DemandeDuNiveau> niveau;
    /// What a front tells the user without refusing: a preset's tense left out, verbs
    /// without sentences left out of a sheet in sentences.
    std::vector<std::string> avis;
    bool complement = true;  // drawn from verbes_connus(); false: from the 181 alone
    Impression impression;  // how the pages are printed; the draw is the same either way
    int exercices = 0;      // the items of a sheet, lines or tables; 0: the kind's own
    bool feuille_de_la_fenetre = false;  // the window's own sheet (Requete)
};

/// The fewest and the most items a sheet of `genre` may have: 5 to 20 lines, 1 to 6 tables.
std::pair<int, int> bornes_des_exercices(Genre genre);

/// A request refused, with every reason found, in French and without a program's name
/// in front: a bad value (copies, seed), names the catalogues do not know, or a
/// selection that holds no verb or no tense, or whose verbs hold none of its tenses,
/// when there is nothing to make.
struct Refus {
    enum class Nature { Usage, NomInconnu, RienAFaire };
    Nature nature;
    std::vector<std::string> messages;
    /// The road's failure first met, when the selection is refused for lack of a verb, a
    /// tense or an exercice: what the window tells in its own box.
    std::optional<Echec> echec;
};

/// Where a front sends a user for the lists of names when nothing is near the one typed,
/// and how its messages name the persons: as codes ("2S", as the command line takes them),
/// or in words ("2e personne du singulier (tu)", for a page whose boxes say them so).
struct Renvois {
    std::string_view verbes = "« fiches verbes » donne la liste.";
    std::string_view temps = "« fiches temps » donne la liste.";
    std::string_view niveaux = "« fiches niveaux » donne la liste.";
    bool personnes_en_mots = false;
    /// A form's words: a bad number named by its field's label (« Nombre de fiches »), not
    /// by its option, with what to type instead.
    bool etiquettes = false;
    /// No verb, no tense: what to choose instead; empty: the window's own words.
    std::string_view aucun_verbe = {};
    std::string_view aucun_temps = {};
};

/// A person in words: "1re personne du singulier (je)", "3e personne du pluriel (ils, elles)".
std::string_view personne_en_mots(const Personne& personne);

/// A name with the typographic apostrophe read as the one the catalogues write:
/// "s’appeler" -> "s'appeler".
std::string nom_du_catalogue(std::string_view saisi);

/// A verb's name as `nom_du_catalogue` reads it, and a name in the spelling before 1990
/// read as the one the tables write when that is a verb of `index` ("connaître" ->
/// "connaitre", "dîner" -> "diner"); any other name as it is.
std::string nom_de_verbe(std::string_view saisi, const IndexVerbes& index);

/// The verbs `fiches` knows, by name: the window's 181 and the complement.
const IndexVerbes& verbes_connus();

/// The verbs a request names and draws: `verbes_connus()`, or without `complement` the
/// window's 181.
const IndexVerbes& verbes_offerts(bool complement);

/// An unknown name and the names near it: "verbe inconnu : "etre". Vouliez-vous dire
/// "être" ?"; `sinon` in place of the question when nothing is near.
std::string message_inconnu(std::string_view quoi, const std::string& saisi,
                            std::span<const std::string_view> catalogue, std::string_view sinon);

/// The items of list values: each value split at its commas, blanks around each item
/// dropped, empty items skipped ("être, avoir" and "" -> "être", "avoir").
std::vector<std::string> elements(const std::vector<std::string>& valeurs);

/// The names of the kinds of sheets, in the order of `genres_de_fiche()`: "conjuguer",
/// "tableau" and every other the table holds.
std::vector<std::string_view> noms_des_genres();

/// What the sentences to rewrite may change, by the names the fronts take: "mixte" (the
/// default: the tense or the subject, line by line in turn), "temps", "sujet".
std::vector<std::string_view> noms_des_changements_de_phrase();

/// The title of sheets of `genre` when the teacher gives none: the kind's, with the grade
/// after a dash: « Conjugaison », « Tableaux de conjugaison — CE2 ».
std::string titre_par_defaut(Genre genre, const std::optional<DemandeDuNiveau>& niveau);

/// Checks a request: reads its names, composes its selection, checks that. Its fields are
/// read in order: copies, seed, kind, grade (one at most), groups and verbs, tenses,
/// persons, the tenses and verbs taken out (all their unknown names reported together),
/// then the selection (no verb, no tense, verbs that hold none of the tenses, a drawn tense
/// without a subject among the persons chosen; neither verb nor tense is a usage mistake,
/// with both messages: nothing was asked for). Verbs are those of
/// `verbes_offerts(complement)`. A grade's tenses and verbs are added to the groups, verbs
/// and tenses given, and what `sauf` names is taken out of them all; a preset's tense that
/// none of the persons chosen can take is left out with a notice (`avis`), while a tense
/// asked for by name is refused. Names are found as people type them: ’ read as ', a group
/// as "1er" or "2e groupe" is refused with the number suggested, and an unknown verb, tense
/// or grade with the nearest names, an unknown kind with the nearest kinds: « exercice
/// inconnu : "tablau". Vouliez-vous dire « tableau » ? ». A sheet in sentences
/// (`Genre::Phrases`, `Genre::Transposer`) keeps the verbs the bank of sentences holds: the
/// others are named in a notice (`avis`), or the request is refused, naming them, when none
/// is left. Sentences to rewrite need a tense a class transposes, two that answer each
/// other to change the tense alone, two persons to change the subject alone; a change named
/// (`changement`) asks for them when no kind is, and is refused with another kind.
std::variant<Demande, Refus> examiner(const Requete& requete, const Renvois& renvois = {});

/// The sheets of a checked request: `copies` draws, one after the other, from a generator
/// seeded with its seed, or at random. Empty when nothing can be drawn.
JeuDeFiches tirer_demande(const Demande& demande);

}  // namespace fiches
