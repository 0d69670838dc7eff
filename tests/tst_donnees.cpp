// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogues: records, tenses, subjects, the verb index and form storage.
#include "data/donnees_conjugaison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace fiches;

// Pins the tense catalogue by position and size, then walks the table that maps each compound
// tense to the simple tense its auxiliary takes. Eight of the sixteen tenses are compound.
TEST(Temps, CatalogueEtTempsComposes)
{
    EXPECT_EQ(TOUS_LES_TEMPS.size(), 16u);
    EXPECT_EQ(TOUS_LES_TEMPS.front(), "indicatif présent");
    EXPECT_EQ(TOUS_LES_TEMPS.back(), "impératif passé");
    EXPECT_EQ(TEMPS_COMPOSES.size(), 8u);
    EXPECT_TRUE(est_temps_compose("impératif passé"));
    EXPECT_FALSE(est_temps_compose("impératif présent"));
    EXPECT_EQ(temps_auxiliaire("subjonctif plus-que-parfait"), "subjonctif imparfait");
    EXPECT_EQ(temps_auxiliaire("indicatif passé antérieur"), "indicatif passé simple");
    // The index is zero-based, so with sixteen tenses the valid values run from 0 to 15. The match
    // is exact: a capital "I" is enough to give -1, the same answer as for an unknown tense.
    EXPECT_EQ(indice_temps("conditionnel passé"), 13);
    EXPECT_EQ(indice_temps("Indicatif présent"), -1);
    // every compound tense leans on a simple tense of the catalogue
    for (const auto& [compose, auxiliaire] : TEMPS_COMPOSES) {
        EXPECT_GE(indice_temps(compose), 0) << compose;
        EXPECT_GE(indice_temps(auxiliaire), 0) << auxiliaire;
        // An auxiliary tense that was itself compound would need a second lookup; this keeps the
        // table one step deep.
        EXPECT_FALSE(est_temps_compose(auxiliaire)) << auxiliaire;
    }
}

TEST(Formes, RechercheParCleAbsentJamaisErreur)
{
    Verbe v{"aimer", "avoir", 1};
    EXPECT_TRUE(v.categorie.empty());
    EXPECT_TRUE(v.formes.empty());
    // An absent form is an empty optional, not an empty string and not an exception.
    EXPECT_EQ(forme(v, "indicatif présent", 1, 'S'), std::nullopt);

    v.formes.definir("indicatif présent", 1, 'S', "aime");
    v.formes.definir("indicatif présent", 3, 'P', "aiment");
    v.formes.definir("impératif passé", 2, 'S', "aie aimé");
    v.formes.definir("temps inconnu", 1, 'S', "x");  // ignored
    // The size counts forms, not tenses: four calls were made, the unknown tense was dropped, and
    // two of the three kept forms share "indicatif présent".
    EXPECT_EQ(v.formes.size(), 3u);
    EXPECT_EQ(forme(v, "indicatif présent", 1, 'S'), "aime");
    EXPECT_EQ(forme(v, "indicatif présent", 3, 'P'), "aiment");
    EXPECT_EQ(forme(v, "indicatif présent", 3, 'S'), std::nullopt);
    EXPECT_EQ(forme(v, "impératif passé", 2, 'S'), "aie aimé");
    EXPECT_EQ(forme(v, "temps inconnu", 1, 'S'), std::nullopt);
    // A person outside 1 to 3, or a number other than 'S' or 'P', reads as absent, just like a
    // form that was never defined.
    EXPECT_EQ(forme(v, "indicatif présent", 4, 'S'), std::nullopt);
    EXPECT_EQ(forme(v, "indicatif présent", 1, 'X'), std::nullopt);
    // a tense is held when any of its six persons is, none of its neighbours' counting
    Formes tenus = v.formes;
    // Added to a copy so that `v` still holds exactly three forms for the traversal at the end of
    // this test.
    tenus.definir("subjonctif présent", 3, 'P', "aiment");
    for (std::size_t t = 0; t < TOUS_LES_TEMPS.size(); ++t) {
        const bool tenu = TOUS_LES_TEMPS[t] == "indicatif présent" || TOUS_LES_TEMPS[t] == "impératif passé" ||
                          TOUS_LES_TEMPS[t] == "subjonctif présent";
        EXPECT_EQ(tenus.tient(static_cast<int>(t)), tenu) << TOUS_LES_TEMPS[t];
    }
    // -1 is what indice_temps gives for an unknown tense, so its result can be passed to `tient`
    // without a check first.
    EXPECT_FALSE(tenus.tient(-1));
    EXPECT_FALSE(tenus.tient(static_cast<int>(TOUS_LES_TEMPS.size())));

    // a later value replaces the earlier one; copies are independent
    Verbe copie = v;
    copie.formes.definir("indicatif présent", 1, 'S', "adore");
    EXPECT_EQ(forme(copie, "indicatif présent", 1, 'S'), "adore");
    EXPECT_EQ(forme(v, "indicatif présent", 1, 'S'), "aime");

    std::vector<std::string> vus;
    v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view f) {
        // Each visited form is flattened to "tense|person and number|form", for example "indicatif
        // présent|3P|aiment". The views are copied into strings because `vus` is read after the
        // traversal ends.
        vus.push_back(std::string(t) + "|" + std::to_string(p) + n + "|" + std::string(f));
    });
    EXPECT_EQ(vus, (std::vector<std::string>{"indicatif présent|1S|aime", "indicatif présent|3P|aiment",
                                             "impératif passé|2S|aie aimé"}));
}

TEST(Verbes, CatalogueDe181ParGroupeEtAuxiliaire)
{
    ASSERT_EQ(VERBES.size(), 181u);
    std::map<int, int> par_groupe;
    std::map<std::string, int> par_auxiliaire;
    std::set<std::string> infinitifs;
    for (const Verbe& v : VERBES) {
        ++par_groupe[v.groupe];
        ++par_auxiliaire[v.auxiliaire];
        infinitifs.insert(v.infinitif);
        EXPECT_TRUE(v.categorie.empty());
        EXPECT_EQ(v.h_muet, v.infinitif == "habiter") << v.infinitif;
    }
    // As many distinct infinitives as records means that none repeats, which is why the index
    // built from this catalogue also has 181 entries.
    EXPECT_EQ(infinitifs.size(), 181u);
    // Both tallies must add up to the catalogue: 129 + 36 + 16 = 181, and 175 + 6 = 181. Adding a
    // verb means changing the total and one count in each.
    EXPECT_EQ(par_groupe, (std::map<int, int>{{1, 129}, {2, 36}, {3, 16}}));
    EXPECT_EQ(par_auxiliaire, (std::map<std::string, int>{{"avoir", 175}, {"être", 6}}));

    // which verbs each group box selects: tst_selection.cpp

    const IndexVerbes index = construire_index_verbes();
    std::vector<std::string> etre;
    for (const auto& [nom, v] : index) {
        if (v->auxiliaire == "être") {
            etre.push_back(nom);
        }
    }
    // The names come out in index order, not catalogue order. Pronominal verbs are filed under
    // their pronoun, so "s'appeler" comes first.
    EXPECT_EQ(etre, (std::vector<std::string>{"s'appeler", "se demander", "se promener", "se réjouir", "sortir",
                                              "venir"}));
    EXPECT_EQ(index.at("être")->auxiliaire, "avoir");
    EXPECT_EQ(index.at("avoir")->auxiliaire, "avoir");
}

TEST(Verbes, IndexEnOrdreDesPointsDeCode)
{
    const IndexVerbes index = construire_index_verbes();
    ASSERT_EQ(index.size(), 181u);
    std::vector<std::string> noms;
    for (const auto& [nom, v] : index) {
        noms.push_back(nom);
    }
    // The size assertion above must stay fatal: stepping back nine from the end is only valid when
    // at least nine names exist.
    const std::vector<std::string> fin(noms.end() - 9, noms.end());
    // Accented initials sort after "z", and "être" closes the list because ê (U+00EA) follows é
    // (U+00E9).
    EXPECT_EQ(fin, (std::vector<std::string>{"voler", "échanger", "échouer", "écouter", "écrire", "épouser",
                                             "établir", "éviter", "être"}));
    const auto avant = [&](const char* a, const char* b) {
        return std::find(noms.begin(), noms.end(), a) < std::find(noms.begin(), noms.end(), b);
    };
    // The second letter decides: "r" is U+0072 and "é" is U+00E9, so "créer" comes first, unlike
    // in a French dictionary.
    EXPECT_TRUE(avant("créer", "célébrer"));
    // Apostrophe (U+0027) and space (U+0020) both sort before letters, which places "s'appeler"
    // before "saluer" and "se demander" before "sembler".
    EXPECT_TRUE(avant("s'appeler", "saluer"));
    EXPECT_TRUE(avant("se demander", "sembler"));
    EXPECT_TRUE(avant("vernir", "écrire"));
}

TEST(Verbes, LIndexGardeLeDernierEnregistrement)
{
    const std::vector<Verbe> verbes = {{"aimer", "avoir", 1}, {"venir", "être", 3}, {"aimer", "être", 2}};
    const IndexVerbes index = construire_index_verbes(verbes);
    ASSERT_EQ(index.size(), 2u);
    // Comparing addresses shows that the index points into the caller's vector instead of copying
    // records, so that vector must outlive the index and not reallocate. Of the two "aimer"
    // records, the later one, at position 2, wins.
    EXPECT_EQ(index.at("aimer"), &verbes[2]);
    EXPECT_EQ(index.count("finir"), 0u);
}

TEST(Sujets, CatalogueEtPronoms)
{
    // Fatal on purpose, since the subscripts below reach 79.
    ASSERT_EQ(SUJETS.size(), 80u);
    EXPECT_EQ(SUJETS[12].etiquette, "moi, Julia, je");
    EXPECT_EQ(SUJETS[12].genre, 'F');
    EXPECT_EQ(SUJETS[29].etiquette, "tes sœurs");
    EXPECT_EQ(SUJETS[77].etiquette, "Lucas et Emma");
    EXPECT_EQ(SUJETS[79].etiquette, "Lucas et Emma");
    std::set<std::string> distinctes;
    for (const Sujet& s : SUJETS) {
        distinctes.insert(s.etiquette);
        // feminine subjects: third person, or "moi, Julia, je"
        if (s.genre == 'F') {
            EXPECT_TRUE(s.personne == 3 || s.etiquette == "moi, Julia, je") << s.etiquette;
        }
    }
    // Entries 77 and 79 share the label "Lucas et Emma", so 80 subjects give 79 labels. A label
    // therefore does not identify a single subject.
    EXPECT_EQ(distinctes.size(), 79u);

    const std::vector<const Sujet*> pronoms = sujets_pronoms();
    ASSERT_EQ(pronoms.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        // The pronouns are the first eight catalogue entries themselves, in the same order, not
        // copies; reordering the start of SUJETS would change what sujets_pronoms returns.
        EXPECT_EQ(pronoms[i], &SUJETS[i]);
    }
    EXPECT_EQ(tous_les_sujets().size(), 80u);
}
