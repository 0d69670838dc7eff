// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the ten exercises of a sheet: rotations over the subject groups, verbs dealt in
// turn, tenses drawn anew, the imperative fallback and the failure cases.
#include "engine/enonce.h"
#include "engine/fiche.h"
#include "tests/outils_essai.h"
#include "engine/tirage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace fiches;

namespace {

// With one verb the dealing of verbs has no effect, so the tests that use it look at subjects and
// tenses alone.
const std::vector<std::string> UN_VERBE = {"chanter"};
const std::vector<std::string> PRESENT = {"indicatif présent"};
const std::vector<std::string> IMPERATIFS = {"impératif présent", "impératif passé"};

// Counts by label and not by record, so two catalogue records with the same label add up. A label
// that was not drawn has no key, which lets a comparison with a whole map also reject any
// unexpected subject.
std::map<std::string, int> compter_sujets(const std::vector<Exercice>& exercices)
{
    std::map<std::string, int> n;
    for (const Exercice& e : exercices) {
        ++n[e.sujet->etiquette];
    }
    return n;
}

// Adds up the counts of several labels, for a group whose subject varies from sheet to sheet. It
// looks up with find because the map is const; a label that was not drawn adds 0, and a label
// listed twice would be counted twice.
int compter_parmi(const std::map<std::string, int>& n, std::initializer_list<const char*> etiquettes)
{
    int total = 0;
    for (const char* e : etiquettes) {
        if (auto it = n.find(e); it != n.end()) {
            total += it->second;
        }
    }
    return total;
}


constexpr int TIRAGES = 2000;

}  // namespace

TEST(Tirage, ListesVidesQuandRienNePeutEtreTire)
{
    Generateur g(1);
    const auto pool = tous_les_sujets();
    EXPECT_TRUE(build_exercises({}, PRESENT, pool, g).empty());
    EXPECT_TRUE(build_exercises(UN_VERBE, {}, pool, g).empty());
    // Names are matched exactly: the capital in "Aimer" makes it as unknown as "inconnu", and a
    // selection with no known verb gives an empty sheet rather than an error.
    EXPECT_TRUE(build_exercises({"inconnu", "Aimer"}, PRESENT, pool, g).empty());
    EXPECT_TRUE(build_exercises(UN_VERBE, PRESENT, {}, g).empty());
    // unknown names among known ones are skipped
    const auto ex = build_exercises({"inconnu", "chanter"}, PRESENT, pool, g);
    ASSERT_EQ(ex.size(), 10u);
    for (const Exercice& e : ex) {
        EXPECT_EQ(e.verbe->infinitif, "chanter");
    }
}

// Ten exercises over nine groups: each group comes once and the "nous" group, first in the
// rotation, takes the tenth place as well. The counts checked below add up to the sheet: 1 + 1 + 2
// + 1 + 1, then four third-person exercises, one for each pair of number and gender.
TEST(Tirage, ToutLeCatalogueNeufGroupesEnRotation)
{
    Generateur g(42);
    const auto pool = tous_les_sujets();
    for (int i = 0; i < TIRAGES; ++i) {
        const auto ex = build_exercises(UN_VERBE, PRESENT, pool, g);
        ASSERT_EQ(ex.size(), 10u);
        const auto n = compter_sujets(ex);
        ASSERT_EQ(compter_parmi(n, {"moi, Julia, je"}), 1);
        ASSERT_EQ(compter_parmi(n, {"tu"}), 1);
        ASSERT_EQ(compter_parmi(n, {"nous", "mon ami et moi", "mon amie et moi"}), 2);
        ASSERT_EQ(compter_parmi(n, {"je", "moi, Jules, je"}), 1);
        ASSERT_EQ(compter_parmi(n, {"vous", "toi et lui", "toi et elle"}), 1);
        std::map<std::pair<char, char>, int> troisieme;
        for (const Exercice& e : ex) {
            ASSERT_EQ(e.temps, "indicatif présent");
            ASSERT_EQ(e.verbe->infinitif, "chanter");
            // the records are the catalogue's own
            ASSERT_GE(e.sujet, &SUJETS[0]);
            // The catalogue has 80 records, so index 79 is the last. Together the two bounds show
            // that an exercise points into SUJETS itself and not at a copy.
            ASSERT_LE(e.sujet, &SUJETS[79]);
            if (e.sujet->personne == 3) {
                ++troisieme[{e.sujet->nombre, e.sujet->genre}];
            }
        }
        // Comparing the whole map fixes both the four pairs and their counts: a missing pair, a
        // doubled one or any other number or gender fails here.
        ASSERT_EQ(troisieme, (std::map<std::pair<char, char>, int>{{{'P', 'F'}, 1}, {{'P', 'M'}, 1}, {{'S', 'F'}, 1}, {{'S', 'M'}, 1}}));
    }
}

// The eight pronouns fill the same ten places. "nous" comes twice as the group that opens and
// closes the rotation; "je" comes twice because the place that the full catalogue gives to "moi,
// Julia, je" also yields "je" here: 2 + 2 + 6 times 1 = 10.
TEST(Tirage, SujetsPronominaux)
{
    Generateur g(7);
    const auto pool = sujets_pronoms();
    for (int i = 0; i < 200; ++i) {
        const auto n = compter_sujets(build_exercises(UN_VERBE, PRESENT, pool, g));
        ASSERT_EQ(n, (std::map<std::string, int>{{"nous", 2}, {"je", 2}, {"vous", 1}, {"tu", 1}, {"elles", 1},
                                                 {"ils", 1}, {"elle", 1}, {"il", 1}}));
    }
}

// Imperative exercises rotate over the three imperative persons, 1P, 2P, 2S: four, three
// and three times. A pool without any of them borrows the catalogue's, for those only.
TEST(Tirage, ImperatifQuatreTroisTrois)
{
    const std::set<std::string> nous = {"nous", "mon ami et moi", "mon amie et moi"};
    const std::set<std::string> vous = {"vous", "toi et lui", "toi et elle"};
    const std::set<std::string> tu = {"tu"};
    // The catalogue subjects that can carry an imperative are the union of the three sets. The
    // test needs them both together, as the permitted labels, and apart, for the 4, 3, 3 counts.
    std::set<std::string> du_catalogue = nous;
    du_catalogue.insert(vous.begin(), vous.end());
    du_catalogue.insert("tu");
    struct Cas {
        const char* nom;
        std::vector<const Sujet*> pool;
        std::vector<std::string> temps;
        std::set<std::string> permis;  // the subjects an exercise may take
    };
    // The permitted labels tell borrowing from normal use. With the pronoun pool only "nous",
    // "vous" and "tu" may appear, so "toi et lui" would show a needless fallback. "il" alone
    // serves none of the three persons, so every subject of that sheet comes from the catalogue.
    const Cas cas[] = {
        {"pronoms, deux impératifs", sujets_pronoms(), IMPERATIFS, {"nous", "vous", "tu"}},
        {"pronoms, impératif passé", sujets_pronoms(), {"impératif passé"}, {"nous", "vous", "tu"}},
        {"tout le catalogue, deux impératifs", tous_les_sujets(), IMPERATIFS, du_catalogue},
        {"« il » seul : repli sur le catalogue", {&essai::sujet("il")}, {"impératif présent"}, du_catalogue},
    };
    Generateur g(3);
    for (const Cas& c : cas) {
        for (int i = 0; i < 300; ++i) {
            std::map<std::string, int> n;
            for (const Exercice& e : build_exercises(UN_VERBE, c.temps, c.pool, g)) {
                ASSERT_EQ(c.permis.count(e.sujet->etiquette), 1u) << c.nom << " : " << e.sujet->etiquette;
                ++n[e.sujet->etiquette];
            }
            // Reading with n[e] inserts a zero for each label that was not drawn. That is harmless
            // here because n belongs to one sheet and is not read as a whole afterwards.
            const auto parmi = [&](const std::set<std::string>& groupe) {
                int total = 0;
                for (const std::string& e : groupe) {
                    total += n[e];
                }
                return total;
            };
            // Ten places over three persons leave one over, and it goes to the first of the
            // rotation: "nous" at places 1, 4, 7 and 10, the other two three times each.
            ASSERT_EQ(parmi(nous), 4) << c.nom;
            ASSERT_EQ(parmi(vous), 3) << c.nom;
            ASSERT_EQ(parmi(tu), 3) << c.nom;
        }
    }
}

// "il" fills only one of the nine groups, yet the sheet still has ten exercises: groups without a
// subject leave no gaps. Catalogue subjects are borrowed for imperative exercises only, so none
// may appear here.
TEST(Tirage, SansTempsImperatifLeRepliNeSeVoitPas)
{
    Generateur g(11);
    const std::vector<const Sujet*> il = {&essai::sujet("il")};
    EXPECT_EQ(compter_sujets(build_exercises(UN_VERBE, PRESENT, il, g)), (std::map<std::string, int>{{"il", 10}}));
}

TEST(Tirage, CompteursIndependantsPourLesSelectionsMixtes)
{
    // With k imperative exercises, the other 10 - k take the first 10 - k groups of the
    // rotation: never a third person singular subject when k >= 3.
    Generateur g(5);
    const auto pool = tous_les_sujets();
    const std::vector<std::string> temps = {"indicatif présent", "impératif présent"};
    int vus = 0;
    for (int i = 0; i < TIRAGES; ++i) {
        const auto ex = build_exercises(UN_VERBE, temps, pool, g);
        const auto k = std::count_if(ex.begin(), ex.end(), [](const Exercice& e) { return e.temps == "impératif présent"; });
        bool troisieme_singulier = false;
        for (const Exercice& e : ex) {
            troisieme_singulier |= e.temps == "indicatif présent" && e.sujet->personne == 3 && e.sujet->nombre == 'S';
            if (e.temps == "impératif présent") {
                // Excluding the third person and the first person singular leaves exactly the
                // three imperative persons: 1P, 2P and 2S.
                ASSERT_TRUE(e.sujet->personne != 3 && !(e.sujet->personne == 1 && e.sujet->nombre == 'S'));
            }
        }
        // The two third person singular groups come last in the rotation, eighth and ninth. With k
        // = 3 the other exercises use groups 1 to 7 and cannot reach them; with k = 2 they use
        // eight, so nothing can be asserted. A counter shared with the imperatives would move past
        // group 7 and fail here.
        if (k >= 3) {
            ASSERT_FALSE(troisieme_singulier);
            ++vus;
        }
    }
    // Keeps the test from passing without having checked anything. If both tenses are equally
    // likely, k is below 3 in 56 cases out of 1024, so about 1890 of the 2000 sheets should count.
    EXPECT_GT(vus, TIRAGES / 2);
}

TEST(Tirage, VerbesDistribuesEnTour)
{
    Generateur g(9);
    const auto pool = tous_les_sujets();
    // More verbs than exercises: one turn through the twelve is not finished after ten, so no verb
    // may come back.
    const std::vector<std::string> douze = {"aimer", "finir", "venir", "dire", "faire", "chanter",
                                            "jouer", "nager", "punir", "rendre", "prendre", "écrire"};
    for (int i = 0; i < 500; ++i) {
        const auto ex = build_exercises(douze, PRESENT, pool, g);
        std::set<std::string> distincts;
        for (const Exercice& e : ex) {
            distincts.insert(e.verbe->infinitif);
        }
        ASSERT_EQ(distincts.size(), 10u);
    }
    // Fewer verbs than exercises: 10 = 3 times 3 + 1, so three full turns are followed by one more
    // exercise. Its verb is the first of the shuffled order, which is why the name counted 4 times
    // tells who came first.
    const std::vector<std::string> trois = {"aimer", "finir", "venir"};
    std::set<std::string> premiers;
    for (int i = 0; i < 500; ++i) {
        std::map<std::string, int> n;
        for (const Exercice& e : build_exercises(trois, PRESENT, pool, g)) {
            ++n[e.verbe->infinitif];
        }
        std::vector<int> comptes;
        for (const auto& [nom, c] : n) {
            comptes.push_back(c);
            if (c == 4) {
                premiers.insert(nom);
            }
        }
        std::sort(comptes.begin(), comptes.end());
        // Sorting drops the names, since which verb gets the fourth exercise changes from sheet to
        // sheet. A verb that was never dealt would have no entry and shorten the list, which also
        // fails.
        ASSERT_EQ(comptes, (std::vector<int>{3, 3, 4}));
    }
    EXPECT_EQ(premiers.size(), 3u);  // each verb can come first in the shuffle
}

TEST(Tirage, RepartitionDesSujetsEtDesTemps)
{
    Generateur g(2024);
    const auto pool = tous_les_sujets();
    // The test relies on the order of TOUS_LES_TEMPS: an imperative tense among the first fourteen
    // would take its exercises out of the nine-group rotation and disturb the subject counts
    // below.
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.begin() + 14);
    std::map<std::string, int> sujets;
    std::map<std::string, int> tirés;
    std::map<int, int> positions_de_julia;
    constexpr int N = 20000;
    for (int i = 0; i < N; ++i) {
        const auto ex = build_exercises(UN_VERBE, temps, pool, g);
        for (std::size_t k = 0; k < ex.size(); ++k) {
            ++sujets[ex[k].sujet->etiquette];
            ++tirés[ex[k].temps];
            if (ex[k].sujet->etiquette == "moi, Julia, je") {
                ++positions_de_julia[static_cast<int>(k)];
            }
        }
    }
    // "Lucas et Emma" stands twice in its group of 19: twice the weight of "Chloé et Benjamin".
    const double rapport = static_cast<double>(sujets["Lucas et Emma"]) / sujets["Chloé et Benjamin"];
    // The group gives one exercise per sheet, so 20000 sheets bring about 20000 / 19 = 1053 draws
    // per record: near 1053 for one label and 2105 for the other. The margin of 0.25 absorbs the
    // chance variation of both counts.
    EXPECT_NEAR(rapport, 2.0, 0.25);
    // every tense of the selection is drawn, each about equally often
    ASSERT_EQ(tirés.size(), temps.size());
    // 200000 exercises over 14 tenses make about 14286 each, and a tenth of that, about 1429, is
    // allowed either way.
    for (const auto& [t, n] : tirés) {
        EXPECT_NEAR(n, N * 10.0 / temps.size(), N * 10.0 / temps.size() * 0.1) << t;
    }
    // the final shuffle hides the rotation: the single "moi, Julia, je" lands on every row
    ASSERT_EQ(positions_de_julia.size(), 10u);
    // The expected 2000 per row counts on one such exercise per sheet; each row may be off by 400.
    for (const auto& [k, n] : positions_de_julia) {
        EXPECT_NEAR(n, N / 10.0, N / 10.0 * 0.2) << k;
    }
}

TEST(Tirage, GraineReproductibleEtTiragesIndependants)
{
    const auto pool = tous_les_sujets();
    const std::vector<std::string> verbes = {"aimer", "finir", "venir", "dire"};
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    // Flattens a sheet to text in row order, so two sheets are equal only if every subject, verb
    // and tense stands on the same row.
    const auto signature = [](const std::vector<Exercice>& ex) {
        std::string s;
        for (const Exercice& e : ex) {
            s += e.sujet->etiquette + "|" + e.verbe->infinitif + "|" + e.temps + ";";
        }
        return s;
    };
    Generateur a(99), b(99), c(100);
    EXPECT_EQ(signature(build_exercises(verbes, temps, pool, a)), signature(build_exercises(verbes, temps, pool, b)));
    // Generator a has already given one sheet, so this sets its second sheet against the first one
    // of seed 100.
    EXPECT_NE(signature(build_exercises(verbes, temps, pool, a)), signature(build_exercises(verbes, temps, pool, c)));
    // unseeded: successive sheets differ
    EXPECT_NE(signature(build_exercises(verbes, temps, pool)), signature(build_exercises(verbes, temps, pool)));
}

// One seed, one selection: the same sheet, word for word, with every standard library.
TEST(Tirage, UneGraineUneFiche)
{
    struct Ligne {
        const char* sujet;
        const char* verbe;
        const char* temps;
        const char* eleve;
        const char* reponse;
    };
    // A frozen draw: changing how many random numbers are taken, or in which order, changes these
    // rows even when every drawing rule still holds. The rows also cover forms of their own: "je"
    // elided before "aimerais" but not before "me fusse", and the imperative, whose subject moves
    // into the brackets.
    const Ligne attendues[] = {
        {"Jeanne et Pauline", "aimer", "indicatif plus-que-parfait",
         "Jeanne et Pauline ______________________ (aimer, indicatif plus-que-parfait)",
         "Jeanne et Pauline avaient aimé"},
        {"moi, Julia, je", "aimer", "conditionnel présent",
         "moi, Julia, j' ______________________ (aimer, conditionnel présent)", "moi, Julia, j'aimerais"},
        {"on", "venir", "subjonctif passé", "on ______________________ (venir, subjonctif passé)", "on soit venu"},
        {"moi, Jules, je", "se promener", "subjonctif plus-que-parfait",
         "moi, Jules, je ______________________ (se promener, subjonctif plus-que-parfait)",
         "moi, Jules, je me fusse promené"},
        {"vous", "venir", "subjonctif passé", "vous ______________________ (venir, subjonctif passé)",
         "vous soyez venus"},
        {"la boulangère", "s'appeler", "subjonctif plus-que-parfait",
         "la boulangère ______________________ (s'appeler, subjonctif plus-que-parfait)",
         "la boulangère se fût appelée"},
        {"le chien et la chatte", "se promener", "conditionnel présent",
         "le chien et la chatte ______________________ (se promener, conditionnel présent)",
         "le chien et la chatte se promèneraient"},
        {"mon amie et moi", "s'appeler", "impératif présent",
         "______________________ (s'appeler, impératif présent, mon amie et moi)", "appelons-nous"},
        {"tu", "lancer", "indicatif passé composé", "tu ______________________ (lancer, indicatif passé composé)",
         "tu as lancé"},
        {"nous", "lancer", "conditionnel passé", "nous ______________________ (lancer, conditionnel passé)",
         "nous aurions lancé"},
    };
    // The table holds for this seed together with these lists, in this order. Five verbs for ten
    // exercises means that each verb appears twice.
    Generateur g(8);
    const std::vector<std::string> verbes = {"aimer", "lancer", "s'appeler", "se promener", "venir"};
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    const std::vector<Exercice> fiche = build_exercises(verbes, temps, tous_les_sujets(), g);
    // Must stop the test on failure, because the loop uses the same index in both lists.
    ASSERT_EQ(fiche.size(), std::size(attendues));
    for (std::size_t i = 0; i < fiche.size(); ++i) {
        const Exercice& e = fiche[i];
        const Ligne& a = attendues[i];
        EXPECT_EQ(e.sujet->etiquette, a.sujet) << "exercice " << i + 1;
        EXPECT_EQ(e.verbe->infinitif, a.verbe) << "exercice " << i + 1;
        EXPECT_EQ(e.temps, a.temps) << "exercice " << i + 1;
        EXPECT_EQ(_student_text(e), a.eleve) << "exercice " << i + 1;
        EXPECT_EQ(_correction_parts(e).reponse, a.reponse) << "exercice " << i + 1;
    }
}

// Every verb of the catalogue with every tense, on both pools: no answer is missing.
TEST(Tirage, AucunCorrigeSansReponse)
{
    Generateur g(17);
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    std::set<std::pair<std::string, std::string>> vus;  // (verb, tense) drawn
    for (const Verbe& v : VERBES) {
        for (const auto& pool : {tous_les_sujets(), sujets_pronoms()}) {
            // Twenty sheets of ten exercises on two pools give 400 draws per verb, enough for each
            // tense to come up. The fixed seed keeps the outcome the same from run to run.
            for (int i = 0; i < 20; ++i) {
                for (const Exercice& e : build_exercises({v.infinitif}, temps, pool, g)) {
                    const std::string reponse = _correction_parts(e).reponse;
                    ASSERT_EQ(reponse.find("???"), std::string::npos)
                        << e.verbe->infinitif << ", " << e.temps << ", " << e.sujet->etiquette << " : " << reponse;
                    vus.insert({e.verbe->infinitif, e.temps});
                }
            }
        }
    }
    // The pairs are kept by name, so this total also requires that no infinitive stands twice in
    // VERBES.
    EXPECT_EQ(vus.size(), VERBES.size() * TOUS_LES_TEMPS.size());  // the sweep reached every pair
}

// ------------------------------------------------------------------ kinds of sheets

// Every kind has a name of its own and draws nothing from an empty selection; the fields
// of its JSON run in alphabetical order, each once.
TEST(Genres, ChaqueGenreUnNomUnTirageUneDescription)
{
    const auto pool = tous_les_sujets();
    const ReglesDeTirage regles;
    const std::vector<std::string> aucun;
    std::set<std::string_view> noms;
    for (const GenreDeFiche& genre : genres_de_fiche()) {
        EXPECT_FALSE(genre.nom.empty());
        EXPECT_TRUE(noms.insert(genre.nom).second) << genre.nom;
        // Compares addresses: looking a kind up must return the very record of the list, not an
        // equal copy.
        EXPECT_EQ(&genre_de_fiche(genre.genre), &genre);
        Generateur g(3);
        EXPECT_TRUE(tirer_fiche(genre.genre, {aucun, PRESENT, pool, regles}, g).exercices.empty()) << genre.nom;
        EXPECT_TRUE(tirer_fiche(genre.genre, {UN_VERBE, aucun, pool, regles}, g).exercices.empty()) << genre.nom;

        const Fiche fiche = tirer_fiche(genre.genre, {UN_VERBE, PRESENT, pool, regles}, g);
        EXPECT_EQ(fiche.genre, genre.genre);
        ASSERT_FALSE(fiche.exercices.empty()) << genre.nom;
        const std::vector<ChampJson> champs = genre.decrire(fiche.exercices[0], 1, fiche.presentation).champs;
        ASSERT_FALSE(champs.empty()) << genre.nom;
        // Strictly increasing neighbours prove both the alphabetical order and that no key is
        // repeated.
        for (std::size_t k = 1; k < champs.size(); ++k) {
            EXPECT_LT(champs[k - 1].cle, champs[k].cle) << genre.nom;
        }
    }
}

// Today's sheet is the draw of build_exercises, seed for seed, and its JSON says what the
// page shows.
TEST(Genres, ConjuguerEstLeTirageDeBuildExercises)
{
    const auto pool = tous_les_sujets();
    const std::vector<std::string> verbes = {"aimer", "finir", "venir", "se promener"};
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    const ReglesDeTirage regles;
    for (const std::uint64_t graine : {1u, 8u, 99u}) {
        // Drawing advances a generator, so each side needs its own, started from the same seed.
        Generateur a(graine), b(graine);
        const Fiche fiche = tirer_fiche(Genre::Conjuguer, {verbes, temps, pool, regles}, a);
        const std::vector<Exercice> attendus = build_exercises(verbes, temps, pool, b);
        ASSERT_EQ(fiche.exercices.size(), attendus.size());
        for (std::size_t i = 0; i < attendus.size(); ++i) {
            const Exercice& e = fiche.exercices[i];
            // Subject and verb are compared as pointers: both draws must pick the same catalogue
            // record, which is stricter than an equal label where a label stands twice.
            EXPECT_EQ(e.sujet, attendus[i].sujet);
            EXPECT_EQ(e.verbe, attendus[i].verbe);
            EXPECT_EQ(e.temps, attendus[i].temps);

            std::map<std::string_view, std::variant<std::string, long long>> champs;
            for (const ChampJson& c :
                 genre_de_fiche(Genre::Conjuguer).decrire(e, static_cast<int>(i + 1), fiche.presentation).champs) {
                champs.emplace(c.cle, c.valeur);
            }
            using V = std::variant<std::string, long long>;
            // Variants are equal only if they hold the same type, so "numero" must be an integer
            // and not its text, and the other fields must be strings.
            EXPECT_EQ(champs["corrige"], V(_correction_parts(e).reponse));
            EXPECT_EQ(champs["enonce"], V(_student_text(e)));
            EXPECT_EQ(champs["numero"], V(static_cast<long long>(i + 1)));
            EXPECT_EQ(champs["sujet"], V(e.sujet->etiquette));
            EXPECT_EQ(champs["temps"], V(e.temps));
            EXPECT_EQ(champs["verbe"], V(e.verbe->infinitif));
            // Read after the lookups, which insert an empty string for a missing key and so fail
            // their own comparison. What is left for this line to catch is a field beyond the six.
            EXPECT_EQ(champs.size(), 6u);
        }
    }
}
