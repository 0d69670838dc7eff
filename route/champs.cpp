// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/champs.h"

#include "engine/fiche.h"
#include "route/niveaux.h"
#include "worksheet/mise_en_forme.h"
#include "texte/table.h"
#include "texte/texte.h"

#include <iterator>
#include <type_traits>
#include <utility>

namespace fiches {

namespace {

// the kinds of sheets, today's first: the one taken without the field
std::string noms_des_exercices()
{
    // The text is empty only before the first name, so this test puts a comma between names and
    // none at the start.
    std::string texte;
    for (const GenreDeFiche& g : genres_de_fiche()) {
        texte += (texte.empty() ? "" : ", ") + std::string(g.nom);
        // The mark follows the value Conjuguer, not the position in the list, so it stays on that
        // kind if the kinds are reordered.
        texte += g.genre == Genre::Conjuguer ? " (défaut)" : "";
    }
    return texte;
}

// what the sentences to rewrite change, line by line in turn by default
std::string noms_des_changements()
{
    // The list must hold at least one name, since front() and begin() + 1 both need it. With
    // exactly one, the separator is left out and enumerer receives an empty list.
    std::vector<std::string_view> noms = noms_des_changements_de_phrase();
    return std::string(noms.front()) + " (défaut)" + (noms.size() > 1 ? ", " : "") +
           enumerer({noms.begin() + 1, noms.end()});
}

std::string noms_niveaux()
{
    return enumerer(noms_des_niveaux());
}

// the presentations, each with what it is for: « grand (Grands caractères : …) »
std::string noms_des_presentations()
{
    std::string texte;
    for (const MiseEnFormeDeFiche& f : mises_en_forme()) {
        texte += (texte.empty() ? "" : " ; ") + std::string(f.nom);
        // The standard presentation shows « défaut » where the others show their label. The
        // parenthesis opened here is closed on the next line, after the usage text that both cases
        // share.
        texte += f.mise_en_forme == MiseEnForme::Standard ? " (défaut" : " (" + std::string(f.libelle);
        texte += " : " + std::string(f.usage) + ")";
    }
    return texte;
}

// Rows are looked up by position, so their order must be that of Champ. A row with a function of
// names leaves the full stop off its help, because aide_du_champ adds the colon, the names and the
// full stop; a row with nullptr writes its own. The member pointer in each row also settles how
// donner takes the values.
constexpr ChampDeRequete CHAMPS[] = {
    {Champ::Exercice, "exercice", "exercice", "GENRE", "Genre d'exercice", noms_des_exercices,
     &Requete::exercice},
    {Champ::Groupes, "groupes", "groupes", "1,2,3", "Groupes de verbes, séparés par des virgules : 1, 2, 3.", nullptr,
     &Requete::groupes},
    {Champ::Verbes, "verbes", "verbes", "INF,INF…", "Verbes précis, séparés par des virgules (ajoutés aux groupes).",
     nullptr, &Requete::verbes},
    {Champ::Temps, "temps", "temps", "TEMPS,…", "Temps, séparés par des virgules (la liste : « fiches temps »).",
     nullptr, &Requete::temps},
    {Champ::TousLesTemps, "tous-les-temps", "tous-les-temps", "", "Les seize temps.", nullptr,
     &Requete::tous_les_temps},
    {Champ::Pronoms, "pronoms", "pronoms", "",
     "Uniquement les sujets pronominaux (je, tu, il/elle, nous, vous, ils/elles).", nullptr, &Requete::pronoms},
    {Champ::Niveau, "niveau", "niveau", "NIVEAU", "Temps et verbes d'une classe (« fiches niveaux »)", noms_niveaux,
     &Requete::niveau},
    {Champ::Personnes, "personnes", "personnes", "1S,…",
     "Personnes des sujets, séparées par des virgules : 1S,2S,3S,1P,2P,3P.", nullptr, &Requete::personnes},
    {Champ::Sauf, "sauf", "sauf", "NOM,…",
     "Temps ou verbes retirés de la sélection (d'un niveau surtout), séparés par des virgules.", nullptr,
     &Requete::sauf},
    {Champ::Phrases, "phrases", "phrases", "",
     "Chaque exercice dans une phrase, avec sa majuscule et son point : « Demain, les enfants ___ (aller, futur "
     "simple) à la piscine. » ; seuls les verbes qui ont des phrases sont tirés.",
     nullptr, &Requete::phrases},
    {Champ::Changement, "changement", "changement", "CHOIX",
     "Ce que change chaque phrase de l'exercice transposer, qu'il demande seul",
     noms_des_changements, &Requete::changement},
    {Champ::Exercices, "exercices", "exercices", "N",
     "Nombre d'exercices d'une fiche : de 5 à 20 lignes (10 par défaut), de 1 à 6 tableaux (4 par défaut), de 2 "
     "à 8 phrases à réécrire (4 par défaut) ; au-delà, la fiche prend une page entière et son corrigé est à part.",
     nullptr, &Requete::exercices},
    {Champ::Titre, "titre", "titre", "TEXTE", "Titre de la fiche.", nullptr, &Requete::titre},
    {Champ::Copies, "copies", "copies", "N",
     "Nombre de fiches, une par page, chacune tirée à part et numérotée n/N (1 à 200).", nullptr, &Requete::copies,
     "Nombre de fiches"},
    {Champ::Graine, "graine", "graine", "ENTIER", "Graine du tirage : même graine et même sélection, même fiche.",
     nullptr, &Requete::graine, "Numéro de tirage"},
    // the form's two choices of printing are written with underscores
    {Champ::CorrigeAPart, "corrige-a-part", "corrige_a_part", "",
     "Chaque fiche sur une page entière, avec plus de place pour écrire ; les corrigés rassemblés à la suite, "
     "plusieurs par page, dans l'ordre des fiches.",
     nullptr, &Requete::corrige_a_part},
    {Champ::NoirEtBlanc, "noir-et-blanc", "noir_et_blanc", "",
     "Textes et traits en noir et gris, pour la photocopieuse ; le corrigé se reconnaît à son titre et à sa place.",
     nullptr, &Requete::noir_et_blanc},
    {Champ::Presentation, "presentation", "presentation", "NOM",
     "Présentation de la fiche de l'élève, valable pour chaque exercice", noms_des_presentations,
     &Requete::presentation},
};

// Presentation has the value 17, so 18 rows are expected. A field added after it must take its
// place in this expression, as well as get a row at the end of the table.
static_assert(une_ligne_par_valeur(CHAMPS, &ChampDeRequete::champ, static_cast<std::size_t>(Champ::Presentation) + 1),
              "a row per field, in their order; the last field here");
static_assert([] {
    for (const ChampDeRequete& c : CHAMPS) {
        // The inequality catches both mistakes at compile time: a flag that announces a value, and
        // a field with a value that announces none.
        if (c.argument.empty() != std::holds_alternative<bool Requete::*>(c.membre)) {
            return false;
        }
    }
    return true;
}(), "a flag, and only a flag, shows no value in the help");

}  // namespace

std::span<const ChampDeRequete> champs_de_la_requete()
{
    // The span refers to the constant table itself, so it stays valid for the whole run and
    // callers may keep references to its rows.
    return CHAMPS;
}

const ChampDeRequete& champ_de_la_requete(Champ champ)
{
    // The value of the enum is the row number, without a search or a bounds check: Champ::Temps,
    // 3, reads the fourth row. The assertion on the table's order is what makes this correct.
    return CHAMPS[static_cast<std::size_t>(champ)];
}

bool est_un_drapeau(const ChampDeRequete& champ)
{
    // The type of the target member decides, so there is no separate flag column to keep in step
    // with `Requete`.
    return std::holds_alternative<bool Requete::*>(champ.membre);
}

std::string aide_du_champ(const ChampDeRequete& champ)
{
    // A null function means that the help text is already a complete sentence, and it must not be
    // called.
    if (champ.noms_possibles == nullptr) {
        return std::string(champ.aide);
    }
    return std::string(champ.aide) + " : " + champ.noms_possibles() + '.';
}

void donner(Requete& requete, const ChampDeRequete& champ, std::vector<std::string> valeurs)
{
    // The lambda is instantiated once for each kind of member in the variant. The branches have to
    // be `if constexpr`, because an assignment that suits one kind would not compile for another.
    std::visit(
        [&](auto membre) {
            using Valeur = std::remove_cvref_t<decltype(requete.*membre)>;
            if constexpr (std::is_same_v<Valeur, bool>) {
                // Only the presence of a value counts, not its text: {"0"} sets the flag and an
                // empty list clears it.
                requete.*membre = !valeurs.empty();
            } else if constexpr (std::is_same_v<Valeur, std::vector<std::string>>) {
                // The list replaces what the member held, so a second call for the same field does
                // not add to the first.
                requete.*membre = std::move(valeurs);
            } else if (valeurs.empty()) {
                // The empty value depends on the member: nullopt for an optional, an empty string
                // for a plain one. This test also protects the call to back() below.
                requete.*membre = Valeur{};
            } else {
                // The last value wins: {"5", "8"} keeps "8". An empty last text is still a value,
                // so an optional then holds "" rather than nullopt.
                requete.*membre = std::move(valeurs.back());
            }
        },
        champ.membre);
}

}  // namespace fiches
