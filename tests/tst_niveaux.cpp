// SPDX-License-Identifier: GPL-3.0-or-later
// The request of `fiches` beyond the window: both verb tables, the grade presets, the
// persons chosen, and a draw left as it was when none of them is asked for.
#include "niveaux.h"
#include "regles.h"
#include "requete.h"
#include "route_fiche.h"
#include "selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <variant>

namespace fiches {
namespace {

Demande demande(const Requete& r)
{
    const std::variant<Demande, Refus> examen = examiner(r);
    if (const Refus* refus = std::get_if<Refus>(&examen)) {
        ADD_FAILURE() << (refus->messages.empty() ? "" : refus->messages.front());
        return {};
    }
    return std::get<Demande>(examen);
}

std::vector<std::string> messages_du_refus(const Requete& r, Refus::Nature nature)
{
    const std::variant<Demande, Refus> examen = examiner(r);
    const Refus* refus = std::get_if<Refus>(&examen);
    if (refus == nullptr) {
        ADD_FAILURE() << "demande acceptée";
        return {};
    }
    EXPECT_EQ(refus->nature, nature);
    return refus->messages;
}

bool contient(const std::vector<std::string>& v, std::string_view x) { return std::find(v.begin(), v.end(), x) != v.end(); }

std::string code(const Sujet& s) { return std::to_string(s.personne) + s.nombre; }

// Every exercise of a seeded class set of `r`.
std::vector<Exercice> exercices(Requete r, const char* copies = "60")
{
    r.copies = copies;
    r.graine = "20";
    std::vector<Exercice> tous;
    for (const auto& page : tirer_demande(demande(r))) {
        tous.insert(tous.end(), page.exercices.begin(), page.exercices.end());
    }
    return tous;
}

const std::vector<std::string> CE1_TEMPS = {"indicatif présent", "indicatif imparfait", "indicatif futur simple"};

}  // namespace

// The table as the programmes give it, each grade holding the one before.
TEST(Niveaux, CeQueChaqueNiveauTient)
{
    struct Cas {
        const char* niveau;
        std::vector<std::string> temps;
        std::vector<std::string> avec;
        std::vector<std::string> sans;
        std::vector<std::string> troisiemes;
    };
    const Cas cas[] = {
        {"CE1", CE1_TEMPS,
         {"être", "avoir", "aller", "dire", "faire", "pouvoir", "prendre", "venir", "voir", "vouloir", "aimer",
          "manger", "payer"},
         {"partir", "finir", "devoir", "se lever", "s'appeler", "mettre"},
         {}},
        {"CE2",
         {"indicatif présent", "indicatif imparfait", "indicatif passé composé", "indicatif futur simple"},
         {"partir", "finir", "aller", "chanter"},
         {"devoir", "se réjouir", "se laver"},
         {}},
        {"CM1",
         {"indicatif présent", "indicatif imparfait", "indicatif passé composé", "indicatif passé simple",
          "indicatif futur simple", "impératif présent"},
         {"devoir", "partir", "voir"},
         {"savoir", "se lever"},
         {"indicatif passé simple"}},
        {"cm2",
         {"indicatif présent", "indicatif imparfait", "indicatif passé composé", "indicatif plus-que-parfait",
          "indicatif passé simple", "indicatif futur simple", "indicatif futur antérieur", "conditionnel présent",
          "impératif présent"},
         {"devoir", "finir"},
         {"lire"},
         {"indicatif passé simple"}},
    };
    for (const Cas& c : cas) {
        const Demande d = demande({.niveau = c.niveau});
        EXPECT_EQ(d.temps, c.temps) << c.niveau;
        for (const std::string& v : c.avec) {
            EXPECT_TRUE(contient(d.verbes, v)) << c.niveau << " : " << v;
        }
        for (const std::string& v : c.sans) {
            EXPECT_FALSE(contient(d.verbes, v)) << c.niveau << " : " << v;
        }
        EXPECT_EQ(d.temps_troisiemes_personnes, c.troisiemes) << c.niveau;
    }
    // every name of the table is a name of the catalogues
    for (const Niveau& n : NIVEAUX) {
        const std::optional<Preselection> p = preselection(n.nom, verbes_connus());
        ASSERT_TRUE(p) << n.nom;
        for (const std::string& v : p->verbes_nommes) {
            EXPECT_TRUE(verbes_connus().contains(v)) << n.nom << " : " << v;
        }
    }
}

// A preset draws only its tenses and its verbs; at CM1 and CM2 its passé simple only at
// the third persons, and the other tenses at every person still.
TEST(Niveaux, ChaqueNiveauNeTireQueSesTempsEtSesVerbes)
{
    for (const char* niveau : {"CE1", "CE2", "CM1", "CM2"}) {
        const Demande d = demande({.niveau = niveau});
        std::set<std::string> personnes_hors_passe_simple;
        int passes_simples = 0;
        for (const Exercice& e : exercices({.niveau = niveau})) {
            EXPECT_TRUE(contient(d.temps, e.temps)) << niveau << " : " << e.temps;
            EXPECT_TRUE(contient(d.verbes, e.verbe->infinitif)) << niveau << " : " << e.verbe->infinitif;
            if (e.temps == "indicatif passé simple") {
                ++passes_simples;
                EXPECT_EQ(e.sujet->personne, 3) << niveau << " : " << e.sujet->etiquette;
            } else if (!_is_imperative(e.temps)) {
                personnes_hors_passe_simple.insert(code(*e.sujet));
            }
        }
        EXPECT_EQ(personnes_hors_passe_simple.size(), 6u) << niveau;
        EXPECT_EQ(passes_simples > 0, std::string_view(niveau).starts_with("CM")) << niveau;
    }
    // a grade with the options given: their verbs and tenses added, the persons narrowed
    const Demande d = demande(
        {.verbes = {"se lever"}, .temps = {"subjonctif présent"}, .niveau = "CE1", .personnes = {"3P,1S"}});
    EXPECT_TRUE(contient(d.verbes, "se lever"));
    EXPECT_TRUE(contient(d.verbes, "aller"));
    EXPECT_EQ(d.temps.size(), 4u);
    ASSERT_EQ(d.personnes.size(), 2u);
    EXPECT_EQ(d.personnes[0].personne, 1);
    EXPECT_EQ(d.personnes[1].nombre, 'P');
}

// The chosen persons narrow the subjects; the imperative keeps to its own among them; a
// choice that leaves a drawn tense without a subject is refused, naming what it lacks.
TEST(Personnes, LesSujetsAuxPersonnesChoisies)
{
    const Requete r{.verbes = {"aller", "finir"}, .temps = {"indicatif présent", "impératif présent"},
                    .personnes = {"2S", "3P"}};
    std::set<std::string> vues, a_l_imperatif;
    for (const Exercice& e : exercices(r)) {
        (_is_imperative(e.temps) ? a_l_imperatif : vues).insert(code(*e.sujet));
    }
    EXPECT_EQ(vues, (std::set<std::string>{"2S", "3P"}));
    EXPECT_EQ(a_l_imperatif, (std::set<std::string>{"2S"}));
    for (const Exercice& e : exercices({.verbes = {"chanter"}, .temps = {"indicatif présent"}, .pronoms = true,
                                        .personnes = {"1p"}})) {
        EXPECT_EQ(e.sujet->etiquette, "nous");
    }

    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"impératif présent", "indicatif présent"},
                                 .personnes = {"3S,3P"}},
                                Refus::Nature::Usage),
              (std::vector<std::string>{"aucun sujet pour « impératif présent » parmi les personnes choisies (3S, 3P) : "
                                        "il en faut une parmi 2S, 1P, 2P."}));
    EXPECT_EQ(messages_du_refus({.niveau = "CM1", .personnes = {"1S"}}, Refus::Nature::Usage),
              (std::vector<std::string>{
                  "aucun sujet pour « indicatif passé simple » parmi les personnes choisies (1S) : il en faut une "
                  "parmi 3S, 3P.",
                  "aucun sujet pour « impératif présent » parmi les personnes choisies (1S) : il en faut une parmi "
                  "2S, 1P, 2P."}));
    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"indicatif présent"}, .personnes = {"4S", "1S"}},
                                Refus::Nature::NomInconnu),
              (std::vector<std::string>{"personne inconnue : \"4S\" (personnes possibles : 1S, 2S, 3S, 1P, 2P, 3P)."}));
    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"indicatif présent"}, .niveau = "CM3"},
                                Refus::Nature::NomInconnu),
              (std::vector<std::string>{"niveau inconnu : \"CM3\". Vouliez-vous dire \"CM1\" ou \"CM2\" ?"}));
}

// Both tables by name, the spelling before 1990 read as the tables write it.
TEST(DeuxTables, LaRequeteConnaitLesDeuxTables)
{
    const Demande d = demande({.groupes = {"3"}, .verbes = {"connaître", "dîner", "s’habiller"},
                               .temps = {"indicatif présent"}});
    for (const char* v : {"connaitre", "diner", "s'habiller", "aller", "venir", "pouvoir"}) {
        EXPECT_TRUE(contient(d.verbes, v)) << v;
    }
    EXPECT_EQ(messages_du_refus({.verbes = {"alller"}, .temps = {"indicatif présent"}}, Refus::Nature::NomInconnu),
              (std::vector<std::string>{"verbe inconnu : \"alller\". Vouliez-vous dire \"aller\" ?"}));
    // "pouvoir" has no imperative: its exercises take the other tenses
    for (const Exercice& e : exercices({.verbes = {"pouvoir"}, .temps = {"impératif présent", "indicatif futur simple"}},
                                       "10")) {
        EXPECT_EQ(e.temps, "indicatif futur simple");
    }
}

// Verbs that hold none of the tenses chosen are refused with the reason, tense by tense;
// a verb among them that holds one is enough to draw.
TEST(DeuxTables, UnVerbeSansAucunDesTempsChoisis)
{
    const Requete imperatifs{.verbes = {"pouvoir"}, .temps = {"impératif présent", "impératif passé"}};
    EXPECT_EQ(messages_du_refus(imperatifs, Refus::Nature::RienAFaire),
              (std::vector<std::string>{
                  "aucun verbe pour « impératif présent » parmi les verbes choisis (pouvoir) : « pouvoir » n'a pas "
                  "d'impératif.",
                  "aucun verbe pour « impératif passé » parmi les verbes choisis (pouvoir) : « pouvoir » n'a pas "
                  "d'impératif."}));
    const std::variant<Demande, Refus> examen = examiner(imperatifs);
    ASSERT_TRUE(std::holds_alternative<Refus>(examen));
    EXPECT_EQ(std::get<Refus>(examen).echec, Echec::AucunExercice);
    // it comes before the persons, which could not help
    EXPECT_EQ(messages_du_refus({.verbes = {"pouvoir"}, .temps = {"impératif présent"}, .personnes = {"3S"}},
                                Refus::Nature::RienAFaire)
                  .size(),
              1u);
    for (const Exercice& e : exercices({.verbes = {"pouvoir", "aller"}, .temps = {"impératif présent"}}, "3")) {
        EXPECT_EQ(e.verbe->infinitif, "aller");
    }
}

// Without the complement, a request knows the window's 181 alone: its groups hold them
// only, the complement's names are unknown, and a selection refused says which of the
// road's failures it is, as the window tells them.
TEST(DeuxTables, SansLeComplementLesVerbesDeLaFenetre)
{
    const Demande d = demande({.groupes = {"1", "3"}, .temps = {"indicatif présent"}, .complement = false});
    EXPECT_EQ(d.verbes, verbes_selectionnes(construire_index_verbes(), {1, 3}, {}));
    EXPECT_FALSE(contient(d.verbes, "aller"));
    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"indicatif présent"}, .complement = false},
                                Refus::Nature::NomInconnu)
                  .size(),
              1u);

    struct Cas {
        Requete requete;
        Echec echec;
    };
    const Cas cas[] = {
        {{.temps = {"indicatif présent"}, .complement = false}, Echec::AucunVerbe},
        {{.verbes = {"aimer"}, .complement = false}, Echec::AucunTemps},
        {{.complement = false}, Echec::AucunVerbe},  // neither: the verbs first
    };
    for (const Cas& c : cas) {
        const std::variant<Demande, Refus> examen = examiner(c.requete);
        ASSERT_TRUE(std::holds_alternative<Refus>(examen));
        EXPECT_EQ(std::get<Refus>(examen).echec, c.echec);
        EXPECT_EQ(std::get<Refus>(examen).messages.front(), message_echec(c.echec).texte);
    }
}

// Without a grade or persons, a request of verbs of the 181 draws exactly what the
// window's road draws from the same seed.
TEST(DeuxTables, SansNiveauLeTirageDeToujours)
{
    const std::vector<std::string> verbes = {"aimer", "finir", "venir", "se promener"};
    const std::vector<std::string> temps = {"indicatif présent", "impératif présent", "indicatif passé simple"};
    Demande d = demande({.verbes = verbes, .temps = temps, .copies = "5", .graine = "1234"});
    Generateur g(1234);
    EXPECT_EQ(exercices_json(tirer_demande(d)), exercices_json(tirer_fiches(d.verbes, d.temps, false, 5, g)));
}

}  // namespace fiches
