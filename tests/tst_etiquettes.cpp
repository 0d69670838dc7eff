// SPDX-License-Identifier: GPL-3.0-or-later
// The tags of subjects and verbs: every subject and every verb the fronts know is in the
// tables, and known pairs read as a pupil's sentence would.
#include "data/etiquettes.h"

#include <gtest/gtest.h>

#include <string>

using namespace fiches;

namespace {

const Verbe& verbe(std::string_view infinitif)
{
    static const IndexVerbes index = construire_index_tous_les_verbes();
    auto it = index.find(infinitif);
    if (it == index.end()) {
        throw std::invalid_argument("verbe inconnu : " + std::string(infinitif));
    }
    return *it->second;
}

const Sujet& sujet(std::string_view etiquette)
{
    for (const Sujet& s : SUJETS) {
        if (s.etiquette == etiquette) {
            return s;
        }
    }
    throw std::invalid_argument("sujet inconnu : " + std::string(etiquette));
}

}  // namespace

TEST(Etiquettes, ChaqueSujetEtChaqueVerbeSontDansLesTables)
{
    for (const Sujet& s : SUJETS) {
        EXPECT_TRUE(nature_par_etiquette(s.etiquette).has_value()) << "sujet sans étiquette : " << s.etiquette;
    }
    for (const auto* table : {&VERBES.liste(), &VERBES_COMPLEMENT.liste()}) {
        for (const Verbe& v : *table) {
            EXPECT_TRUE(besoin_par_infinitif(v.infinitif).has_value()) << "verbe sans étiquette : " << v.infinitif;
        }
    }
    // the pronouns are persons: they fit every verb
    for (const Sujet* s : sujets_pronoms()) {
        EXPECT_EQ(nature_du_sujet(*s), NatureSujet::Personne) << s->etiquette;
    }
}

TEST(Etiquettes, UnNomHorsDesTablesPrendLaValeurLaPlusStricte)
{
    EXPECT_FALSE(nature_par_etiquette("le dragon").has_value());
    EXPECT_FALSE(besoin_par_infinitif("dragonner").has_value());
    EXPECT_EQ(nature_du_sujet(Sujet{"le dragon", 3, 'S', 'M'}), NatureSujet::Chose);
    EXPECT_EQ(sujet_du_verbe(Verbe{"dragonner", "avoir", 1}), SujetDuVerbe::Personne);
}

TEST(Etiquettes, PairesConnues)
{
    struct Cas {
        std::string_view sujet;
        std::string_view verbe;
        bool convient;
    };
    static constexpr Cas cas[] = {
        // things take only the verbs a thing can do
        {"la pluie", "embrasser", false}, {"la pluie", "tomber", true}, {"les étoiles", "bronzer", false},
        {"le problème", "désobéir", false}, {"la montagne", "voler", false}, {"le vent", "tourner", true},
        {"le soleil", "parler", false}, {"la pomme et la poire", "rouler", true}, {"la solution", "exister", true},
        {"le soleil", "être", true}, {"les ordinateurs", "manger", false},
        // animals take the verbs of the living, not those of people alone
        {"le chat", "dormir", true}, {"les oiseaux", "voler", true}, {"la chatte", "parler", false},
        {"les lionnes", "chasser", true}, {"le chien et la chatte", "écrire", false}, {"le chat", "embrasser", false},
        // people, pronouns included, take every verb
        {"il", "embrasser", true}, {"elles", "tomber", true}, {"ils", "voler", true}, {"elle", "parler", true},
        {"personne", "téléphoner", true}, {"les enfants", "fleurir", true}, {"moi, Julia, je", "dormir", true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(sujet_convient(sujet(c.sujet), verbe(c.verbe)), c.convient) << c.sujet << " + " << c.verbe;
    }
}
