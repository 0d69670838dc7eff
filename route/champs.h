// SPDX-License-Identifier: GPL-3.0-or-later
// The fields of a request, once for every front: each one's name on the command line
// (--groupes) and in a form or a query (groupes), its help, and how the values a front
// read for it go into a `Requete`. `fiches` makes its options, its help and so its
// completion from this table; `fiches-web` reads its form's fields by it.
#pragma once

#include "route/requete.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fiches {

/// The fields a front gives, in the order of `champs_de_la_requete()`, the order of the
/// command's help.
enum class Champ {
    Exercice,
    Groupes,
    Verbes,
    Temps,
    TousLesTemps,
    Pronoms,
    Niveau,
    Personnes,
    Sauf,
    Phrases,
    Changement,
    Exercices,
    Titre,
    Copies,
    Graine,
    CorrigeAPart,
    NoirEtBlanc,
    Presentation,
};

/// Where a field's values go in a `Requete`, and so how they are taken: every value for a
/// list, the last one for a single value, whether any was given for a flag.
using MembreDeRequete = std::variant<std::vector<std::string> Requete::*, std::optional<std::string> Requete::*,
                                     std::string Requete::*, bool Requete::*>;

/// One field of a request, as the fronts name and explain it.
struct ChampDeRequete {
    Champ champ;
    std::string_view option;      ///< "groupes": `--groupes` on the command line
    std::string_view formulaire;  ///< "groupes": the field of the form and of a query string
    std::string_view argument;    ///< "1,2,3": its value in the help; empty for a flag
    std::string_view aide;        ///< its line of help, in French
    /// The names it takes, for its line of help ("conjuguer (défaut), tableau, …"); none
    /// when the line says them itself.
    std::string (*noms_possibles)();
    MembreDeRequete membre;
    /// Its label in a form, where it differs from its option: « Nombre de fiches » for
    /// copies; the messages about its value say it to a form's user.
    std::string_view etiquette = {};
};

/// Every field, in the order of Champ.
std::span<const ChampDeRequete> champs_de_la_requete();
const ChampDeRequete& champ_de_la_requete(Champ champ);

/// A flag: given or not, without a value ("--pronoms", a box of the form).
bool est_un_drapeau(const ChampDeRequete& champ);

/// The field's line of help, with the names it takes: « Genre d'exercice : conjuguer
/// (défaut), tableau, terminaisons, infinitif, phrases. »
std::string aide_du_champ(const ChampDeRequete& champ);

/// Gives `requete` the values a front read for `champ`, in the order given, as `Requete`
/// keeps them: all of them for a list, the last for a single value (none given: none, or
/// an empty title), for a flag whether any was given. Texts come composed (NFC).
void donner(Requete& requete, const ChampDeRequete& champ, std::vector<std::string> valeurs);

}  // namespace fiches
