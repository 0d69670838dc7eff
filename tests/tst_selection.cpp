// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's selection as the drawing takes it: the infinitives of the ticked groups
// with the explicit verbs, and the subject pool. The window and the command line share
// these rules; their own suites only check that they hand them the right choices.
#include "route/selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace fiches;

namespace {

const IndexVerbes& index_verbes()
{
    static const IndexVerbes index = construire_index_verbes();
    return index;
}

std::vector<std::string> infinitifs(std::initializer_list<int> groupes)
{
    std::vector<std::string> noms;
    for (const auto& [nom, verbe] : index_verbes()) {
        if (std::find(groupes.begin(), groupes.end(), verbe->groupe) != groupes.end()) {
            noms.push_back(nom);
        }
    }
    return noms;
}

std::vector<std::string> etiquettes(const std::vector<const Sujet*>& pool)
{
    std::vector<std::string> e;
    for (const Sujet* s : pool) {
        e.push_back(s->etiquette);
    }
    return e;
}

}  // namespace

// Each row: ticked groups and explicit verbs; the selection's size, names it must hold in
// this order (not necessarily side by side), and names it must not hold. Every selection
// is moreover in strict code-point order: sorted, each name once.
TEST(Selection, VerbesDesGroupesEtExplicites)
{
    struct Cas {
        const char* nom;
        std::set<int> groupes;
        std::set<std::string> explicites;
        std::size_t taille;
        std::vector<std::string> dans_l_ordre;
        std::vector<std::string> absents;
    };
    const std::vector<std::string> groupe3 = {"avoir", "comprendre", "couvrir", "craindre", "dire", "faire",
                                              "haïr", "interdire", "peindre", "prendre", "recouvrir", "rendre",
                                              "sortir", "venir", "écrire", "être"};
    std::set<std::string> groupe2_aimer_dire = {"aimer", "dire"};  // "finir" is in group 2 already
    for (const std::string& nom : infinitifs({2})) {
        groupe2_aimer_dire.insert(nom);
    }
    const Cas cas[] = {
        {"rien", {}, {}, 0, {}, {}},
        {"explicites seuls, en ordre des points de code",
         {},
         {"être", "vernir", "écrire", "aimer", "se demander", "sembler"},
         6,
         {"aimer", "se demander", "sembler", "vernir", "écrire", "être"},
         {}},
        {"explicites inconnus passés sous silence", {}, {"zozoter", "finir", "Finir", "aimer "}, 1, {"finir"}, {}},
        {"groupe 1", {1}, {}, 129,
         {"filmer", "lancer", "passer", "rouler", "s'appeler", "se demander", "se promener"}, {"se réjouir", "finir"}},
        {"groupe 2", {2}, {}, 36, {"finir", "se réjouir"}, {"haïr", "aimer"}},
        {"groupe 3", {3}, {}, 16, groupe3, {"finir"}},
        {"groupe 2 et explicites, dont un du groupe",
         {2},
         {"finir", "aimer", "dire"},
         38,
         {groupe2_aimer_dire.begin(), groupe2_aimer_dire.end()},
         {}},
        {"les trois groupes",
         {1, 2, 3},
         {"aimer", "inconnu"},
         181,
         {"créer", "célébrer", "s'appeler", "saluer", "se demander", "sembler", "voler", "échanger", "échouer",
          "écouter", "écrire", "épouser", "établir", "éviter", "être"},
         {"inconnu"}},
    };
    for (const Cas& c : cas) {
        const std::vector<std::string> choisis = verbes_selectionnes(index_verbes(), c.groupes, c.explicites);
        EXPECT_EQ(choisis.size(), c.taille) << c.nom;
        EXPECT_TRUE(std::adjacent_find(choisis.begin(), choisis.end(), std::greater_equal<>()) == choisis.end())
            << c.nom << " : pas en ordre strict des points de code";
        EXPECT_TRUE(std::includes(choisis.begin(), choisis.end(), c.dans_l_ordre.begin(), c.dans_l_ordre.end()))
            << c.nom;
        for (const std::string& absent : c.absents) {
            EXPECT_EQ(std::count(choisis.begin(), choisis.end(), absent), 0) << c.nom << " : " << absent;
        }
    }
    // the last names of the whole table: accented initials after z
    const std::vector<std::string> tous = verbes_selectionnes(index_verbes(), {1, 2, 3}, {});
    EXPECT_EQ(std::vector<std::string>(tous.end() - 9, tous.end()),
              (std::vector<std::string>{"voler", "échanger", "échouer", "écouter", "écrire", "épouser", "établir",
                                        "éviter", "être"}));
}

TEST(Selection, SujetsPronomsOuCatalogue)
{
    // the eight pronouns, as the catalogue's own records, in catalogue order
    const std::vector<const Sujet*> pronoms = sujets_selectionnes(true);
    ASSERT_EQ(pronoms.size(), 8u);
    for (std::size_t i = 0; i < pronoms.size(); ++i) {
        EXPECT_EQ(pronoms[i], &SUJETS[i]);
    }
    // labels that only hold a pronoun ("on", "moi, Julia, je", "toi et elle") are not among them
    EXPECT_EQ(etiquettes(pronoms),
              (std::vector<std::string>{"je", "tu", "il", "elle", "nous", "vous", "ils", "elles"}));

    const std::vector<const Sujet*> tous = sujets_selectionnes(false);
    ASSERT_EQ(tous.size(), 80u);
    for (std::size_t i = 0; i < tous.size(); ++i) {
        EXPECT_EQ(tous[i], &SUJETS[i]);
    }

    // a catalogue without any pronoun: the pronoun pool falls back to the whole catalogue
    const std::vector<Sujet> sans_pronoms = {{"on", 3, 'S', 'M'}, {"mes voisines", 3, 'P', 'F'}};
    for (const bool pronoms_seulement : {true, false}) {
        const std::vector<const Sujet*> pool = sujets_selectionnes(pronoms_seulement, sans_pronoms);
        ASSERT_EQ(pool.size(), 2u) << pronoms_seulement;
        EXPECT_EQ(pool[0], &sans_pronoms[0]);
        EXPECT_EQ(pool[1], &sans_pronoms[1]);
    }
    // and one with a single pronoun keeps it alone, in its catalogue's order
    const std::vector<Sujet> un_pronom = {{"on", 3, 'S', 'M'}, {"elles", 3, 'P', 'F'}};
    EXPECT_EQ(etiquettes(sujets_selectionnes(true, un_pronom)), (std::vector<std::string>{"elles"}));
}
