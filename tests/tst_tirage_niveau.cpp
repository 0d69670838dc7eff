// SPDX-License-Identifier: GPL-3.0-or-later
// The preset's draw on selections a teacher may narrow it to: too few verbs or tenses for
// every rule, a pool without the imperative's persons, nothing to draw.
#include "data/etiquettes.h"
#include "engine/regles.h"
#include "engine/tirage_niveau.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace fiches;

namespace {

const IndexVerbes& index_complet()
{
    static const IndexVerbes index = construire_index_tous_les_verbes();
    return index;
}

std::vector<const Sujet*> troisiemes_personnes()
{
    std::vector<const Sujet*> pool;
    for (const Sujet& s : SUJETS) {
        if (s.personne == 3) {
            pool.push_back(&s);
        }
    }
    return pool;
}

}  // namespace

TEST(TirageDuNiveau, RienATirer)
{
    Generateur g(1);
    const auto pool = tous_les_sujets();
    EXPECT_TRUE(tirer_fiches_du_niveau({.temps = {"indicatif présent"}, .index = &index_complet()}, pool, 3, g).empty());
    EXPECT_TRUE(tirer_fiches_du_niveau({.verbes_nommes = {"zozoter"}, .temps = {"indicatif présent"},
                                        .index = &index_complet()},
                                       pool, 3, g)
                    .empty());
    // "pouvoir" holds no imperative: a draw of its imperative alone has nothing to draw
    EXPECT_TRUE(tirer_fiches_du_niveau({.verbes_nommes = {"pouvoir"}, .temps = {"impératif présent"},
                                        .index = &index_complet()},
                                       pool, 3, g)
                    .empty());
    EXPECT_TRUE(tirer_fiches_du_niveau({.verbes_nommes = {"être"}, .temps = {"indicatif présent"},
                                        .index = &index_complet()},
                                       {}, 3, g)
                    .empty());
}

// Narrowed selections: the rules hold as far as the verbs and tenses allow, and every
// sheet still has its ten lines, subjects that fit, and the imperative at its persons.
TEST(TirageDuNiveau, SelectionsEtroites)
{
    struct Cas {
        const char* nom;
        TirageDuNiveau tirage;
        std::vector<const Sujet*> pool;
        bool paires_uniques;  // enough verbs and tenses for no pair twice on a sheet
    };
    const std::vector<Cas> cas = {
        {"un verbe, un temps", {.verbes_nommes = {"être"}, .temps = {"indicatif présent"}}, tous_les_sujets(), false},
        {"deux nommés, un autre, trois temps",
         {.verbes_nommes = {"être", "avoir"}, .autres_verbes = {"chanter"},
          .temps = {"indicatif présent", "indicatif imparfait", "indicatif futur simple"}},
         tous_les_sujets(), false},
        {"autres seulement",
         {.autres_verbes = {"chanter", "danser", "tomber", "voler", "parler"},
          .temps = {"indicatif présent", "indicatif futur simple"}},
         sujets_pronoms(), true},
        {"impératif sans ses personnes dans le pool",
         {.verbes_nommes = {"aller", "faire", "dire", "venir"}, .autres_verbes = {"jouer", "finir", "manger"},
          .temps = {"impératif présent", "indicatif présent"}, .temps_troisiemes_personnes = {"indicatif présent"}},
         troisiemes_personnes(), true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        TirageDuNiveau tirage = c.tirage;
        tirage.index = &index_complet();
        Generateur g(7);
        const auto pages = tirer_fiches_du_niveau(tirage, c.pool, 20, g);
        ASSERT_EQ(pages.size(), 20u);
        for (const auto& page : pages) {
            ASSERT_EQ(page.size(), static_cast<std::size_t>(NUM_QUESTIONS));
            std::set<std::pair<std::string, std::string>> paires;
            for (const Exercice& e : page) {
                EXPECT_TRUE(sujet_convient(*e.sujet, *e.verbe)) << e.sujet->etiquette << " + " << e.verbe->infinitif;
                EXPECT_TRUE(forme(*e.verbe, e.temps, e.sujet->personne, e.sujet->nombre).has_value())
                    << e.verbe->infinitif << ", " << e.temps << ", " << e.sujet->etiquette;
                if (_is_imperative(e.temps)) {
                    EXPECT_TRUE(e.sujet->etiquette == "tu" || e.sujet->etiquette == "nous" || e.sujet->etiquette == "vous")
                        << e.sujet->etiquette;
                } else if (c.tirage.temps_troisiemes_personnes.empty()) {
                    EXPECT_TRUE(std::find(c.pool.begin(), c.pool.end(), e.sujet) != c.pool.end()) << e.sujet->etiquette;
                } else {
                    EXPECT_EQ(e.sujet->personne, 3) << e.sujet->etiquette;
                }
                const bool nouvelle = paires.insert({e.verbe->infinitif, e.temps}).second;
                if (c.paires_uniques) {
                    EXPECT_TRUE(nouvelle) << e.verbe->infinitif << ", " << e.temps;
                }
            }
        }
    }
}

// The same seed draws the same class set; the named verbs keep their turns from one
// sheet to the next, so that a set of N sheets spreads them evenly.
TEST(TirageDuNiveau, GraineEtTourDesVerbesNommes)
{
    const TirageDuNiveau tirage{.verbes_nommes = {"être", "avoir", "aller", "faire", "dire", "venir", "voir"},
                                .autres_verbes = {"chanter", "jouer", "aimer", "parler", "manger", "danser", "tomber"},
                                .temps = {"indicatif présent", "indicatif imparfait"},
                                .index = &index_complet()};
    const auto tirer = [&](std::uint64_t graine) {
        Generateur g(graine);
        std::vector<std::string> lignes;
        for (const auto& page : tirer_fiches_du_niveau(tirage, tous_les_sujets(), 14, g)) {
            for (const Exercice& e : page) {
                lignes.push_back(e.sujet->etiquette + "|" + e.verbe->infinitif + "|" + e.temps);
            }
        }
        return lignes;
    };
    EXPECT_EQ(tirer(11), tirer(11));
    EXPECT_NE(tirer(11), tirer(12));

    std::map<std::string, int> par_verbe;
    for (const std::string& l : tirer(11)) {
        ++par_verbe[l.substr(l.find('|') + 1, l.rfind('|') - l.find('|') - 1)];
    }
    // 14 sheets of 4 named lines: 56 lines, 8 for each of the 7 named verbs
    for (const std::string& v : tirage.verbes_nommes) {
        EXPECT_EQ(par_verbe[v], 14 * LIGNES_NOMMEES / 7) << v;
    }
}
