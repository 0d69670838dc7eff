// SPDX-License-Identifier: GPL-3.0-or-later
// The request of `fiches` beyond the window: both verb tables, the grade presets, the
// persons chosen, and a draw left as it was when none of them is asked for.
#include "data/etiquettes.h"
#include "route/niveaux.h"
#include "engine/regles.h"
#include "route/json.h"
#include "route/requete.h"
#include "route/route_fiche.h"
#include "route/selection.h"
#include "engine/tirage_niveau.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// The sheets of a seeded class set of `r`.
JeuDeFiches fiches_de(Requete r, const char* copies, const char* graine)
{
    r.copies = copies;
    r.graine = graine;
    return tirer_demande(demande(r));
}

bool est_troisieme(const Sujet& s) { return s.personne == 3; }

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
          "manger", "chercher", "jouer"},
         {"partir", "finir", "devoir", "se lever", "s'appeler", "mettre", "payer", "fumer", "épouser", "révéler",
          "bronzer"},
         {}},
        {"CE2",
         {"indicatif présent", "indicatif imparfait", "indicatif passé composé", "indicatif futur simple"},
         {"partir", "finir", "aller", "chanter", "rougir"},
         {"devoir", "se réjouir", "se laver", "munir", "vernir", "fraichir", "dégarnir", "investir", "déguérir"},
         {}},
        {"CM1",
         {"indicatif présent", "indicatif imparfait", "indicatif passé composé", "indicatif passé simple",
          "indicatif futur simple", "impératif présent"},
         {"devoir", "partir", "voir", "payer", "acheter", "jeter"},
         {"savoir", "se lever", "se demander", "fumer"},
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
        const Demande d = demande({.niveau = {c.niveau}});
        EXPECT_EQ(d.temps, c.temps) << c.niveau;
        for (const std::string& v : c.avec) {
            EXPECT_TRUE(contient(d.verbes, v)) << c.niveau << " : " << v;
        }
        for (const std::string& v : c.sans) {
            EXPECT_FALSE(contient(d.verbes, v)) << c.niveau << " : " << v;
        }
        EXPECT_EQ(d.temps_troisiemes_personnes, c.troisiemes) << c.niveau;
    }
    // every name of the table is a name of the catalogues; the everyday verbs are verbs of
    // the first group, none pronominal; what every preset leaves out is in none
    const std::vector<std::string> exclus = elements({std::string(HORS_DES_NIVEAUX)});
    for (const Niveau& n : NIVEAUX) {
        const std::optional<Preselection> p = preselection(n.nom, verbes_connus());
        ASSERT_TRUE(p) << n.nom;
        for (const std::string& v : p->verbes_nommes) {
            EXPECT_TRUE(verbes_connus().contains(v)) << n.nom << " : " << v;
        }
        for (const std::string& v : p->premier_groupe) {
            const auto it = verbes_connus().find(v);
            ASSERT_NE(it, verbes_connus().end()) << n.nom << " : " << v;
            EXPECT_EQ(it->second->groupe, 1) << v;
            EXPECT_FALSE(est_pronominal(*it->second)) << v;
        }
        for (const std::string& v : p->verbes) {
            EXPECT_FALSE(contient(exclus, v)) << n.nom << " : " << v;
            EXPECT_FALSE(est_pronominal(*verbes_connus().at(v))) << n.nom << " : " << v;
        }
    }
    EXPECT_GE(preselection("CE1", verbes_connus())->premier_groupe.size(), 40u);
}

// A preset draws only its tenses and its verbs; at CM1 and CM2 its passé simple only at
// the third persons, and the other tenses at every person still.
TEST(Niveaux, ChaqueNiveauNeTireQueSesTempsEtSesVerbes)
{
    for (const char* niveau : {"CE1", "CE2", "CM1", "CM2"}) {
        const Demande d = demande({.niveau = {niveau}});
        std::set<std::string> personnes_hors_passe_simple;
        int passes_simples = 0;
        for (const Exercice& e : exercices({.niveau = {niveau}})) {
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
        {.verbes = {"se lever"}, .temps = {"subjonctif présent"}, .niveau = {"CE1"}, .personnes = {"3P,1S"}});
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
    // a preset's tense without a subject among them is left out, and said; asked for by
    // name, it is refused
    const Demande cm1 = demande({.niveau = {"CM1"}, .personnes = {"1S"}});
    EXPECT_FALSE(contient(cm1.temps, "indicatif passé simple"));
    EXPECT_FALSE(contient(cm1.temps, "impératif présent"));
    EXPECT_TRUE(contient(cm1.temps, "indicatif présent"));
    EXPECT_EQ(cm1.avis,
              (std::vector<std::string>{
                  "temps du niveau laissé de côté : « indicatif passé simple », sans sujet parmi les personnes "
                  "choisies (1S) : il en faut une parmi 3S, 3P.",
                  "temps du niveau laissé de côté : « impératif présent », sans sujet parmi les personnes choisies "
                  "(1S) : il en faut une parmi 2S, 1P, 2P."}));
    EXPECT_TRUE(demande({.niveau = {"CM1"}}).avis.empty());
    EXPECT_EQ(messages_du_refus({.temps = {"impératif présent"}, .niveau = {"CM1"}, .personnes = {"1S"}},
                                Refus::Nature::Usage),
              (std::vector<std::string>{"aucun sujet pour « impératif présent » parmi les personnes choisies (1S) : "
                                        "il en faut une parmi 2S, 1P, 2P."}));
    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"indicatif présent"}, .personnes = {"4S", "1S"}},
                                Refus::Nature::NomInconnu),
              (std::vector<std::string>{"personne inconnue : \"4S\" (personnes possibles : 1S, 2S, 3S, 1P, 2P, 3P)."}));
    EXPECT_EQ(messages_du_refus({.verbes = {"aller"}, .temps = {"indicatif présent"}, .niveau = {"CM3"}},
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
    // a pronominal verb of the complement has an impératif présent, no impératif passé
    EXPECT_EQ(messages_du_refus({.verbes = {"se lever"}, .temps = {"impératif passé"}}, Refus::Nature::RienAFaire),
              (std::vector<std::string>{"aucun verbe pour « impératif passé » parmi les verbes choisis (se lever) : « se "
                                        "lever » n'a pas d'impératif passé."}));
    for (const Exercice& e : exercices({.verbes = {"se lever"}, .temps = {"impératif présent", "impératif passé"}}, "3")) {
        EXPECT_EQ(e.temps, "impératif présent");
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
    // each subject fitted to its verb, as every sheet of the fronts but the window's
    const ReglesDeTirage au_verbe{nullptr, {}, nullptr, true};
    JeuDeFiches fenetre = tirer_fiches(Genre::Conjuguer, d.verbes, d.temps, sujets_selectionnes(false), 5, g, au_verbe);
    for (Fiche& fiche : fenetre) {
        fiche.presentation.consigne = "Conjugue chaque verbe au temps indiqué.";  // what the other fronts add
    }
    EXPECT_EQ(exercices_json(tirer_demande(d), "t"), exercices_json(fenetre, "t"));
}

}  // namespace fiches

namespace fiches {
namespace {

const std::vector<std::string> NOMMES_CE1 = {"être", "avoir", "aller", "dire",    "faire",
                                             "pouvoir", "prendre", "venir", "voir", "vouloir"};

std::vector<std::string> plus(std::vector<std::string> v, std::initializer_list<const char*> ajout)
{
    v.insert(v.end(), ajout.begin(), ajout.end());
    return v;
}

}  // namespace

// What a preset's class set asks of pupils, grade by grade: the grade's named verbs on
// every sheet and in turn, the third persons first in cycle 2, subjects that fit their
// verb, no verb asked twice in the same tense nor on more than two lines.
TEST(TirageDesNiveaux, ProprietesDesJeuxDeClasse)
{
    struct Cas {
        const char* niveau;
        std::vector<std::string> nommes;
        bool troisiemes_d_abord;
    };
    const Cas cas[] = {
        {"CE1", NOMMES_CE1, true},
        {"CE2", plus(NOMMES_CE1, {"partir"}), true},
        {"CM1", plus(NOMMES_CE1, {"partir", "devoir"}), false},
        {"CM2", plus(NOMMES_CE1, {"partir", "devoir"}), false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.niveau);
        const auto pages = fiches_de({.niveau = {c.niveau}}, "200", "3");
        ASSERT_EQ(pages.size(), 200u);
        std::map<std::string, int> nommes_sur_30;
        std::map<std::string, int> pronoms;
        int troisiemes = 0, fiches_aux_six_personnes = 0, lignes = 0;
        for (std::size_t n = 0; n < pages.size(); ++n) {
            std::map<std::string, int> par_verbe;
            std::set<std::pair<std::string, std::string>> paires;
            std::set<std::pair<int, char>> personnes;
            int nommees = 0;
            EXPECT_EQ(pages[n].presentation.consigne, "Conjugue chaque verbe au temps indiqué.");
            EXPECT_EQ(pages[n].presentation.suffixe_du_corrige, " (corrigé)");
            EXPECT_EQ(pages[n].presentation.noms_des_temps,
                      c.troisiemes_d_abord ? NomsDesTemps::Classe : NomsDesTemps::Cycle3);
            for (const Exercice& e : pages[n].exercices) {
                ++lignes;
                const std::string& v = e.verbe->infinitif;
                EXPECT_TRUE(sujet_convient(*e.sujet, *e.verbe)) << e.sujet->etiquette << " + " << v;
                EXPECT_TRUE(paires.insert({v, e.temps}).second) << "fiche " << n << " : " << v << ", " << e.temps;
                EXPECT_LE(++par_verbe[v], 2) << "fiche " << n << " : " << v;
                if (e.temps == "indicatif passé simple") {
                    EXPECT_TRUE(est_troisieme(*e.sujet)) << e.sujet->etiquette;
                }
                if (_is_imperative(e.temps)) {
                    EXPECT_NE(e.sujet->personne, 3) << e.sujet->etiquette;
                }
                if (contient(c.nommes, v)) {
                    ++nommees;
                    nommes_sur_30[v] += n < 30;
                }
                troisiemes += est_troisieme(*e.sujet);
                personnes.insert({e.sujet->personne, e.sujet->nombre});
                if (e.sujet->etiquette == "il" || e.sujet->etiquette == "elle" || e.sujet->etiquette == "ils" ||
                    e.sujet->etiquette == "elles") {
                    ++pronoms[e.sujet->etiquette];
                }
            }
            EXPECT_GE(nommees, LIGNES_NOMMEES) << "fiche " << n;
            fiches_aux_six_personnes += personnes.size() == 6;
        }
        // a 30-sheet set: every named verb has its share, none twice another's
        const auto [moins, plus_] = std::minmax_element(nommes_sur_30.begin(), nommes_sur_30.end(),
                                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_EQ(nommes_sur_30.size(), c.nommes.size());
        EXPECT_LE(plus_->second, 2 * moins->second) << plus_->first << " / " << moins->first;
        // the persons: the third first in cycle 2, the pronouns themselves drawn, the
        // six on most sheets
        if (c.troisiemes_d_abord) {
            EXPECT_GE(2 * troisiemes, lignes);
        }
        for (const char* p : {"il", "elle", "ils", "elles"}) {
            EXPECT_GE(pronoms[p] * 100, lignes) << p;  // at least 1 % of the lines each
        }
        EXPECT_GT(2 * fiches_aux_six_personnes, static_cast<int>(pages.size()));
    }
}

// A preset narrowed: the persons, the pronouns, tenses and verbs taken out.
TEST(TirageDesNiveaux, UnNiveauRestreint)
{
    struct Cas {
        const char* nom;
        Requete requete;
        bool (*tient)(const Exercice&);
    };
    const Cas cas[] = {
        {"troisièmes personnes", {.niveau = {"CM1"}, .personnes = {"3S,3P"}},
         [](const Exercice& e) { return est_troisieme(*e.sujet) && !_is_imperative(e.temps); }},
        {"pronoms", {.pronoms = true, .niveau = {"CE2"}},
         [](const Exercice& e) { return e.sujet->etiquette.find(' ') == std::string::npos && e.sujet->etiquette != "on"; }},
        {"sans un verbe : le passé simple reste aux troisièmes", {.niveau = {"CM1"}, .sauf = {"aller"}},
         [](const Exercice& e) {
             return e.verbe->infinitif != "aller" && (e.temps != "indicatif passé simple" || est_troisieme(*e.sujet));
         }},
        {"sans un temps ni un verbe", {.niveau = {"CE1"}, .sauf = {"indicatif imparfait, être", "avoir"}},
         [](const Exercice& e) {
             return e.temps != "indicatif imparfait" && e.verbe->infinitif != "être" && e.verbe->infinitif != "avoir";
         }},
        {"sans aucun verbe nommé", {.niveau = {"CE1"}, .sauf = NOMMES_CE1},
         [](const Exercice& e) { return !contient(NOMMES_CE1, e.verbe->infinitif); }},
        {"l'apostrophe typographique", {.niveau = {"CM2"}, .sauf = {"impératif présent", "s’appeler"}},
         [](const Exercice& e) { return !_is_imperative(e.temps); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const auto pages = fiches_de(c.requete, "30", "5");
        ASSERT_EQ(pages.size(), 30u);
        for (const Fiche& page : pages) {
            ASSERT_EQ(page.exercices.size(), static_cast<std::size_t>(NUM_QUESTIONS));
            for (const Exercice& e : page.exercices) {
                EXPECT_TRUE(c.tient(e)) << e.sujet->etiquette << " | " << e.verbe->infinitif << " | " << e.temps;
                EXPECT_TRUE(sujet_convient(*e.sujet, *e.verbe)) << e.sujet->etiquette << " + " << e.verbe->infinitif;
            }
        }
    }
}

// One grade at a time; `sauf` knows tenses and verbs, and suggests.
TEST(TirageDesNiveaux, NiveauxRepetesEtNomsDeSauf)
{
    EXPECT_EQ(messages_du_refus({.niveau = {"CE1", " cm2"}}, Refus::Nature::Usage),
              (std::vector<std::string>{"un seul niveau à la fois : \"CE1\" et \"cm2\" sont demandés."}));
    EXPECT_EQ(demande({.niveau = {"CE1", "ce1 "}}).niveau->nom, "CE1");
    EXPECT_EQ(demande({.niveau = {"", "CM1"}}).niveau->nom, "CM1");  // a blank value is no grade
    EXPECT_FALSE(demande({.verbes = {"aller"}, .temps = {"indicatif présent"}, .niveau = {" "}}).niveau.has_value());
    EXPECT_FALSE(demande({.verbes = {"aller"}, .temps = {"indicatif présent"}}).niveau.has_value());
    EXPECT_EQ(messages_du_refus({.niveau = {"CE1"}, .sauf = {"imparfait", "etre"}}, Refus::Nature::NomInconnu),
              (std::vector<std::string>{
                  "temps ou verbe inconnu : \"imparfait\". Vouliez-vous dire \"indicatif imparfait\" ou \"subjonctif "
                  "imparfait\" ?",
                  "temps ou verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?"}));
    // all a preset's tenses taken out: nothing to draw
    EXPECT_EQ(messages_du_refus({.niveau = {"CE1"}, .sauf = CE1_TEMPS}, Refus::Nature::RienAFaire).size(), 1u);
}

// A draw without a preset is the one it always was: this sheet was drawn before presets
// had a draw of their own.
TEST(TirageDesNiveaux, SansNiveauLaFicheEpingleeNeChangePas)
{
    const std::vector<std::string> epinglee = {
        "mon amie et moi|discuter|impératif présent",
        "moi, Jules, je|sembler|indicatif passé simple",
        "le chien et la chatte|se réveiller|indicatif passé simple",
        "Sarah|diner|indicatif passé simple",
        "moi, Julia, je|désirer|indicatif présent",
        "toi et elle|embrasser|impératif présent",
        "toi et lui|dégarnir|indicatif présent",
        "nous|regarder|indicatif passé simple",
        "tu|éviter|indicatif présent",
        "tes sœurs|penser|indicatif présent",
    };
    const auto pages = fiches_de({.groupes = {"1,2"}, .verbes = {"aller"},
                                  .temps = {"indicatif présent,impératif présent,indicatif passé simple"}},
                                 "1", "7");
    ASSERT_EQ(pages.size(), 1u);
    // told what to do, as every sheet of the fronts but the window's
    EXPECT_EQ(pages.front().presentation.consigne, "Conjugue chaque verbe au temps indiqué.");
    EXPECT_EQ(pages.front().presentation.suffixe_du_corrige, " (correctif)");
    std::vector<std::string> lignes;
    for (const Exercice& e : pages.front().exercices) {
        lignes.push_back(e.sujet->etiquette + "|" + e.verbe->infinitif + "|" + e.temps);
    }
    EXPECT_EQ(lignes, epinglee);
}

}  // namespace fiches
