// SPDX-License-Identifier: GPL-3.0-or-later
// The grade presets (CE1, CE2, CM1, CM2): the tenses and verbs that the French programmes
// teach grade by grade, as one table. A grade holds everything of the grades before it.
#pragma once

#include "donnees_conjugaison.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// One grade: what it adds to the grade before it. Lists are comma-separated names of
/// the catalogues, as a teacher reads them.
struct Niveau {
    std::string_view nom;      ///< "CE1"
    std::string_view temps;    ///< tenses it adds: "indicatif passé composé"
    std::string_view verbes;   ///< verbs it adds by name: "partir"
    std::string_view groupes;  ///< groups it adds, their pronominal verbs left aside: "2"
    std::string_view temps_troisiemes_personnes;  ///< tenses taught at 3S and 3P only
};

/// The presets, from the programmes of 2015 (cycles 2 and 3) and the progressions of 2012.
inline constexpr Niveau NIVEAUX[] = {
    {"CE1", "indicatif présent, indicatif imparfait, indicatif futur simple",
     "être, avoir, aller, dire, faire, pouvoir, prendre, venir, voir, vouloir", "1", ""},
    {"CE2", "indicatif passé composé", "partir", "2", ""},
    {"CM1", "indicatif passé simple, impératif présent", "devoir", "", "indicatif passé simple"},
    {"CM2", "indicatif plus-que-parfait, indicatif futur antérieur, conditionnel présent", "", "", ""},
};

/// The names of the presets, in grade order: "CE1", "CE2", "CM1", "CM2".
std::vector<std::string_view> noms_des_niveaux();

/// A preset with the grades before it, as the draw takes it.
struct Preselection {
    std::vector<std::string> temps;                       ///< catalogue order
    std::vector<std::string> verbes;                      ///< infinitives of `index`, code-point order
    std::vector<std::string> groupes;                     ///< "1", "2"
    std::vector<std::string> verbes_nommes;               ///< the named ones, grade order
    std::vector<std::string> temps_troisiemes_personnes;  ///< catalogue order
};

/// The preset of that name (upper or lower case: "CE2", "ce2"), with the verbs of `index`
/// it holds; none for a name that is not a preset.
std::optional<Preselection> preselection(std::string_view nom, const IndexVerbes& index);

}  // namespace fiches
