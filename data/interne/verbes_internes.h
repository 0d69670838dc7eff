// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the files that build the verb table; not part of the data interface.
//
// The table is built once, verb by verb, in three steps:
//  1. the eight simple tenses and the past participle, from the endings of the verb's group
//     (verbes_reguliers.cpp) or from its principal parts (verbes_irreguliers.cpp);
//  2. the eight compound tenses: auxiliary form, one space, participle (verbes.cpp);
//  3. for a pronominal verb, the reflexive pronoun in front (verbes_pronominaux.cpp).
#pragma once

#include "data/donnees_conjugaison.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches::interne {

/// A tense of the construction tables, written by its name in TOUS_LES_TEMPS and resolved
/// to its position when the program is compiled: a misspelt name does not build.
struct NomDeTemps {
    int indice;

    consteval NomDeTemps(const char* nom) : indice(indice_temps(nom))
    {
        if (indice < 0) {
            throw "not a tense of TOUS_LES_TEMPS";  // thrown at compile time: the build stops here
        }
    }
};

inline constexpr int IMPERATIF_PRESENT = NomDeTemps("impératif présent").indice;
inline constexpr int IMPERATIF_PASSE = NomDeTemps("impératif passé").indice;

/// Six texts, one per person, in the order 1S, 2S, 3S, 1P, 2P, 3P. An imperative tense
/// leaves 1S, 3S and 3P empty: the empty text means "no form".
using Six = std::array<std::string_view, 6>;

/// One tense of a table: its name and its six forms or endings.
struct TempsConjugue {
    NomDeTemps temps;
    Six formes;
};

/// The auxiliary tables: the simple tenses of "avoir" and of "être", on which every compound
/// form is built. They are also the simple tenses of the verbs "avoir" and "être" themselves.
inline constexpr std::array<TempsConjugue, 8> AUXILIAIRE_AVOIR = {{
    {"indicatif présent", {"ai", "as", "a", "avons", "avez", "ont"}},
    {"indicatif imparfait", {"avais", "avais", "avait", "avions", "aviez", "avaient"}},
    {"indicatif passé simple", {"eus", "eus", "eut", "eûmes", "eûtes", "eurent"}},
    {"indicatif futur simple", {"aurai", "auras", "aura", "aurons", "aurez", "auront"}},
    {"subjonctif présent", {"aie", "aies", "ait", "ayons", "ayez", "aient"}},
    {"subjonctif imparfait", {"eusse", "eusses", "eût", "eussions", "eussiez", "eussent"}},
    {"conditionnel présent", {"aurais", "aurais", "aurait", "aurions", "auriez", "auraient"}},
    {"impératif présent", {"", "aie", "", "ayons", "ayez", ""}},
}};

inline constexpr std::array<TempsConjugue, 8> AUXILIAIRE_ETRE = {{
    {"indicatif présent", {"suis", "es", "est", "sommes", "êtes", "sont"}},
    {"indicatif imparfait", {"étais", "étais", "était", "étions", "étiez", "étaient"}},
    {"indicatif passé simple", {"fus", "fus", "fut", "fûmes", "fûtes", "furent"}},
    {"indicatif futur simple", {"serai", "seras", "sera", "serons", "serez", "seront"}},
    {"subjonctif présent", {"sois", "sois", "soit", "soyons", "soyez", "soient"}},
    {"subjonctif imparfait", {"fusse", "fusses", "fût", "fussions", "fussiez", "fussent"}},
    {"conditionnel présent", {"serais", "serais", "serait", "serions", "seriez", "seraient"}},
    {"impératif présent", {"", "sois", "", "soyons", "soyez", ""}},
}};

/// The forms of one verb while it is built, in the slots of `Formes`: tense t of
/// TOUS_LES_TEMPS and person i (0 = 1S … 5 = 3P) at t * 6 + i. The builder reuses one
/// `Conjugaison` for every verb, so the strings keep their capacity from verb to verb.
struct Conjugaison {
    std::array<std::string, Formes::NB_EMPLACEMENTS> formes;
    std::string participe;  ///< masculine singular: "aimé", "venu", "promené"

    std::string& forme(int t, int personne) { return formes[static_cast<std::size_t>(t * 6 + personne)]; }
    const std::string& forme(int t, int personne) const
    {
        return formes[static_cast<std::size_t>(t * 6 + personne)];
    }
    /// Copies a table into tense t (the empty text of an imperative person included).
    void copier(int t, const Six& six)
    {
        for (int i = 0; i < 6; ++i) {
            forme(t, i) = six[static_cast<std::size_t>(i)];
        }
    }
};

/// One verb of a table: what it is built from. The forms follow from the infinitive and
/// the group, by the tables of its group, its stem-change class or its principal parts.
struct Fiche {
    std::string_view infinitif;
    std::string_view auxiliaire;
    int groupe;
    bool h_muet = false;  ///< the initial h lets "je" elide: "j'habite" (but "je hais")
};

inline constexpr bool H_MUET = true;

/// The records of a table of `Fiche`s, in their order, each with its stored forms.
std::vector<Verbe> construire_table(std::span<const Fiche> fiches);

/// Simple tenses and participle of a verb of group 1 ("aimer") or 2 ("finir").
void conjuguer_regulier(std::string_view infinitif, int groupe, Conjugaison& c);

/// Simple tenses and participle of a verb filed in group 3, "être" and "avoir" included;
/// false for an infinitive that the table of irregular verbs lacks.
bool conjuguer_irregulier(std::string_view infinitif, Conjugaison& c);

/// A pronominal verb: its infinitive, the verb it is built on, and the apostrophe of its
/// elided pronoun (U+0027 or U+2019, the same in every form of the verb). A base verb
/// with a mute h elides the pronoun before it too: "m'habille", "s'est habillé".
struct VerbePronominal {
    std::string_view infinitif;
    std::string_view base;
    std::string_view apostrophe;
    bool h_muet = false;
    /// The table keeps the impératif passé built on "être" ("sois promené"): the window's
    /// four verbs, as they always had it. Grammars give a pronominal verb none, so the
    /// complement's verbs have none, as "pouvoir" has no imperative.
    bool imperatif_passe = true;
};

inline constexpr bool SANS_IMPERATIF_PASSE = false;

/// The pronominal verb of that infinitive, or nullptr.
const VerbePronominal* trouver_pronominal(std::string_view infinitif);

/// Puts the reflexive pronoun into the sixteen tenses of the base verb, compound tenses
/// (built with "être") included: "me promène", "t’es promené", "promène-toi".
void pronominaliser(const VerbePronominal& verbe, Conjugaison& c);

}  // namespace fiches::interne
