// SPDX-License-Identifier: GPL-3.0-or-later
// The grade presets (CE1, CE2, CM1, CM2): the tenses and verbs that the French programmes
// teach grade by grade, as one table. A grade holds everything of the grades before it.
#pragma once

#include "data/donnees_conjugaison.h"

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
    std::string_view verbes;   ///< the verbs the programme names, which it adds: "partir"
    std::string_view premier_groupe;  ///< the everyday first-group verbs it adds
    std::string_view groupes;  ///< groups it adds whole, their pronominal verbs left aside: "2"
    std::string_view temps_troisiemes_personnes;  ///< tenses taught at 3S and 3P only
    bool troisiemes_d_abord;   ///< the third persons come first on its sheets (cycle 2)
    bool noms_de_la_classe;    ///< its tenses named as the class names them: "présent" (NomsDesTemps)
};

/// The presets, from the programmes of 2015 (cycles 2 and 3) and the progressions of 2012.
/// The first group is a list of the common verbs of pupils' everyday vocabulary, not the
/// whole group.
inline constexpr Niveau NIVEAUX[] = {
    {"CE1", "indicatif présent, indicatif imparfait, indicatif futur simple",
     "être, avoir, aller, dire, faire, pouvoir, prendre, venir, voir, vouloir",
     "aider, aimer, ajouter, apporter, arriver, attraper, bouger, cacher, chanter, chercher, colorier, commencer, "
     "copier, couper, crier, danser, dessiner, donner, écouter, entrer, fermer, gagner, garder, habiter, inviter, "
     "jouer, lancer, laver, manger, marcher, monter, montrer, nager, oublier, parler, passer, penser, pleurer, "
     "porter, poser, préparer, prêter, raconter, ranger, regarder, rentrer, rester, téléphoner, tomber, tourner, "
     "trouver, visiter, voler, voyager",
     "", "", true, true},
    {"CE2", "indicatif passé composé", "partir", "", "2", "", true, true},
    {"CM1", "indicatif passé simple, impératif présent", "devoir",
     "acheter, appeler, changer, continuer, corriger, décider, emmener, envoyer, espérer, essayer, essuyer, "
     "étudier, expliquer, jeter, lever, mener, nettoyer, payer, préférer, remercier, rencontrer, répéter, "
     "réviser, terminer, traverser, utiliser",
     "", "indicatif passé simple", false, false},
    {"CM2", "indicatif plus-que-parfait, indicatif futur antérieur, conditionnel présent", "", "", "", "", false,
     false},
};

/// Out of every preset: words no pupil of these grades uses, a word no dictionary knows
/// ("déguérir"), and "se demander", whose stored agreement is not the one grammars teach.
/// A preset leaves out every pronominal verb too.
inline constexpr std::string_view HORS_DES_NIVEAUX =
    "fumer, épouser, révéler, munir, vernir, fraichir, dégarnir, investir, déguérir, se demander";

/// The names of the presets, in grade order: "CE1", "CE2", "CM1", "CM2".
std::vector<std::string_view> noms_des_niveaux();

/// A preset with the grades before it, as the draw takes it.
struct Preselection {
    std::string nom;                                      ///< "CE2", as the table writes it
    std::vector<std::string> temps;                       ///< catalogue order
    std::vector<std::string> verbes;                      ///< infinitives of `index`, code-point order
    std::vector<std::string> groupes;                     ///< groups taken whole: "2"
    std::vector<std::string> verbes_nommes;               ///< the named ones, grade order
    std::vector<std::string> premier_groupe;              ///< the everyday first-group verbs, grade order
    std::vector<std::string> temps_troisiemes_personnes;  ///< catalogue order
    bool troisiemes_d_abord = false;
    bool noms_de_la_classe = false;
};

/// The preset of that name (upper or lower case: "CE2", "ce2"), with the verbs of `index`
/// it holds; none for a name that is not a preset.
std::optional<Preselection> preselection(std::string_view nom, const IndexVerbes& index);

}  // namespace fiches
