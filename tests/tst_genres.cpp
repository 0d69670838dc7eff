// SPDX-License-Identifier: GPL-3.0-or-later
// The kinds of sheets beyond today's: tables to fill, endings to write, the infinitive and
// tense to find. Their wording against the grammar book, their keys against the answers of
// the conjugating lines, their draws, their pages on the recording canvas and in a PDF,
// and the request that names them.
#include "tests/canevas_enregistreur.h"
#include "worksheet/dessin_fiche.h"
#include "engine/enonce.h"
#include "data/etiquettes.h"
#include "engine/infinitif.h"
#include "route/json.h"
#include "tests/outils_essai.h"
#include "engine/regles.h"
#include "route/requete.h"
#include "route/route_fiche.h"
#include "route/selection.h"
#include "engine/tableau.h"
#include "engine/terminaisons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace fiches;
using namespace fiches::essai;
using namespace fiches::essai::noms_des_temps;

namespace {

constexpr double MARGE_GAUCHE = 56.6929;
constexpr double MARGE_DROITE = 538.5827;

const IndexVerbes& tous_les_verbes()
{
    static const IndexVerbes index = construire_index_tous_les_verbes();
    return index;
}

const Verbe* v(const std::string& infinitif)
{
    return tous_les_verbes().at(infinitif);
}

const Sujet* s(const std::string& etiquette)
{
    return &sujet(etiquette);
}

std::vector<std::string> infinitifs()
{
    std::vector<std::string> noms;
    for (const auto& [nom, verbe] : tous_les_verbes()) {
        noms.push_back(nom);
    }
    return noms;
}

const std::vector<std::string> SEIZE_TEMPS(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());

// The rows of the one table of a verb in a tense, at the persons of `pool`.
std::vector<Exercice> table(const std::string& verbe, const std::string& temps,
                            const std::vector<const Sujet*>& pool = sujets_pronoms(),
                            const std::vector<std::string>& troisiemes = {})
{
    const ReglesDeTirage regles{&tous_les_verbes(), troisiemes};
    const std::vector<std::string> verbes{verbe}, tous{temps};
    Generateur g(1);
    return tirer_tableaux({verbes, tous, pool, regles}, g);
}

}  // namespace

// ------------------------------------------------------------------ tables

// The key's rows as a grammar book fills them in: elision, the pronominal pronoun, both
// third persons in full where the participle agrees, the imperative's person.
TEST(Tableau, LignesDuManuel)
{
    struct Cas {
        const char* verbe;
        const char* temps;
        int rang;  // among the table's rows
        const char* enonce;
        const char* corrige;
    };
    const Cas cas[] = {
        {"avoir", IND_PRES, 0, "j' ______________________", "j'ai"},
        {"arriver", FUTUR, 0, "j' ______________________", "j'arriverai"},
        {"arriver", PC, 0, "je ______________________", "je suis arrivé"},
        {"se lever", IND_PRES, 0, "je ______________________", "je me lève"},
        {"se lever", PC, 0, "je ______________________", "je me suis levé"},
        {"chanter", PC, 2, "il / elle ______________________", "il / elle a chanté"},
        {"chanter", IND_PRES, 5, "ils / elles ______________________", "ils / elles chantent"},
        {"venir", PC, 2, "il / elle ______________________", "il est venu / elle est venue"},
        {"venir", PC, 5, "ils / elles ______________________", "ils sont venus / elles sont venues"},
        {"venir", PQP, 3, "nous ______________________", "nous étions venus"},
        {"finir", IMPARFAIT, 3, "nous ______________________", "nous finissions"},
        {"aller", FUTUR, 4, "vous ______________________", "vous irez"},
        {"habiter", IND_PRES, 0, "j' ______________________", "j'habite"},
        {"haïr", IND_PRES, 0, "je ______________________", "je hais"},
        {"chanter", IMP, 0, "______________________ (tu)", "chante (tu)"},
        {"finir", IMP, 1, "______________________ (nous)", "finissons (nous)"},
    };
    for (const Cas& c : cas) {
        const std::vector<Exercice> rangs = table(c.verbe, c.temps);
        ASSERT_GT(rangs.size(), static_cast<std::size_t>(c.rang)) << c.verbe << ", " << c.temps;
        EXPECT_EQ(enonce_ligne_tableau(rangs[c.rang]), c.enonce) << c.verbe << ", " << c.temps;
        EXPECT_EQ(corrige_ligne_tableau(rangs[c.rang]), c.corrige) << c.verbe << ", " << c.temps;
    }
}

// Over every verb and tense: a table has the persons of its tense in table order, and
// each row of its key is the answer the conjugating line gives that pronoun, for both
// pronouns of a third person.
TEST(Tableau, ChaqueRangEstLaReponseDeSonPronom)
{
    const auto reponse = [](const char* pronom, const Exercice& e) {
        return _correction_parts(Exercice{s(pronom), e.verbe, e.temps}).reponse;
    };
    for (const std::string& infinitif : infinitifs()) {
        for (const std::string& temps : SEIZE_TEMPS) {
            const std::vector<Exercice> rangs = table(infinitif, temps);
            const bool imperatif = temps.starts_with("impératif");
            const std::vector<std::string> pronoms = imperatif ? std::vector<std::string>{"tu", "nous", "vous"}
                                                               : std::vector<std::string>{"je", "tu", "il", "nous", "vous", "ils"};
            // no table only for a tense the verb does not hold ("pouvoir" has no imperative) or
            // a class does not ask it at (« Dois ! »)
            EXPECT_EQ(rangs.empty(), !tient_le_temps(*v(infinitif), temps) || !temps_en_usage(*v(infinitif), temps))
                << infinitif << ", " << temps;
            if (rangs.empty()) {
                continue;
            }
            ASSERT_EQ(rangs.size(), pronoms.size()) << infinitif << ", " << temps;
            for (std::size_t i = 0; i < rangs.size(); ++i) {
                const Exercice& r = rangs[i];
                EXPECT_EQ(r.sujet->etiquette, pronoms[i]);
                const std::string corrige = corrige_ligne_tableau(r);
                EXPECT_EQ(corrige.find("???"), std::string::npos) << corrige;
                if (imperatif) {
                    EXPECT_EQ(corrige, reponse(pronoms[i].c_str(), r) + " (" + pronoms[i] + ")");
                } else if (pronoms[i] == "il" || pronoms[i] == "ils") {
                    const std::string masculin = reponse(pronoms[i].c_str(), r);
                    const std::string feminin = reponse(pronoms[i] == "il" ? "elle" : "elles", r);
                    const std::string forme = masculin.substr(pronoms[i].size() + 1);
                    EXPECT_EQ(corrige, feminin.ends_with(" " + forme)
                                           ? pronoms[i] + " / " + (pronoms[i] == "il" ? "elle " : "elles ") + forme
                                           : masculin + " / " + feminin);
                } else {
                    EXPECT_EQ(corrige, reponse(pronoms[i].c_str(), r));
                }
            }
        }
    }
}

// Up to four tables, never the same verb and tense twice, verbs dealt in turn; the rows
// keep to the persons the request leaves and to a preset's third persons.
TEST(Tableau, TirageSansDoublonAuxPersonnesChoisies)
{
    const ReglesDeTirage regles{&tous_les_verbes(), {PS}};
    const std::vector<std::string> verbes = {"chanter", "finir", "venir", "aller", "être"};
    const std::vector<std::string> temps = {IND_PRES, PS, IMP};
    const auto pool = tous_les_sujets();
    for (std::uint64_t graine = 1; graine <= 40; ++graine) {
        Generateur g(graine), h(graine);
        const std::vector<Exercice> lignes = tirer_tableaux({verbes, temps, pool, regles}, g);
        const std::vector<Exercice> encore = tirer_tableaux({verbes, temps, pool, regles}, h);
        ASSERT_EQ(lignes.size(), encore.size());
        const std::vector<std::span<const Exercice>> tableaux = tableaux_de(lignes);
        ASSERT_EQ(tableaux.size(), 4u) << graine;
        std::set<const Verbe*> verbes_vus;
        for (const auto& t : tableaux) {
            EXPECT_TRUE(verbes_vus.insert(t.front().verbe).second) << "deux tableaux d'un verbe, graine " << graine;
            const std::size_t attendues = t.front().temps == IMP ? 3 : t.front().temps == PS ? 2 : 6;
            EXPECT_EQ(t.size(), attendues) << t.front().verbe->infinitif << ", " << t.front().temps;
        }
        for (std::size_t i = 0; i < lignes.size(); ++i) {
            EXPECT_EQ(lignes[i].verbe, encore[i].verbe);
            EXPECT_EQ(lignes[i].temps, encore[i].temps);
        }
    }
    // one verb, two tenses: two tables, each tense once
    Generateur g(3);
    const std::vector<std::string> un{"chanter"}, deux{IND_PRES, IMPARFAIT};
    const std::vector<Exercice> deux_lignes = tirer_tableaux({un, deux, pool, regles}, g);  // the tables' rows live on
    const auto deux_tables = tableaux_de(deux_lignes);
    ASSERT_EQ(deux_tables.size(), 2u);
    EXPECT_NE(deux_tables[0].front().temps, deux_tables[1].front().temps);
    // the third persons only: two rows, both pronouns named
    std::vector<const Sujet*> troisiemes = pool;
    std::erase_if(troisiemes, [](const Sujet* x) { return x->personne != 3; });
    const std::vector<Exercice> rangs = table("chanter", IND_PRES, troisiemes);
    ASSERT_EQ(rangs.size(), 2u);
    EXPECT_EQ(enonce_ligne_tableau(rangs[0]), "il / elle ______________________");
    EXPECT_EQ(enonce_ligne_tableau(rangs[1]), "ils / elles ______________________");
}

// Over a class set, every verb and tense of the selection that has a row makes a table,
// and nothing else does.
TEST(Tableau, UnJeuAtteintChaqueTableau)
{
    const std::vector<std::string> verbes = {"chanter", "pouvoir", "venir", "aller"};
    const std::vector<std::string> temps = {IND_PRES, IMP, PC, SUBJ_IMP};
    // no imperative person in the pool of the second case
    std::vector<const Sujet*> troisiemes = sujets_pronoms();
    std::erase_if(troisiemes, [](const Sujet* x) { return x->personne != 3; });
    for (const auto& [pool, nombre] : {std::pair{sujets_pronoms(), 15u}, std::pair{troisiemes, 12u}}) {
        std::set<std::pair<std::string, std::string>> attendus;
        for (const std::string& verbe : verbes) {
            for (const std::string& t : temps) {
                for (const Personne& p : personnes_du_temps(t, {})) {
                    const bool du_pool = std::any_of(pool.begin(), pool.end(), [&p](const Sujet* x) {
                        return x->personne == p.personne && x->nombre == p.nombre;
                    });
                    if (du_pool && forme(*v(verbe), t, p.personne, p.nombre)) {
                        attendus.insert({verbe, t});
                    }
                }
            }
        }
        // pouvoir has no imperative
        ASSERT_EQ(attendus.size(), nombre);
        Generateur g(5);
        std::set<std::pair<std::string, std::string>> tires;
        for (const Fiche& f : tirer_fiches(Genre::Tableau, verbes, temps, pool, 100, g,
                                           ReglesDeTirage{&tous_les_verbes(), {}})) {
            for (const Exercice& e : f.exercices) {
                tires.insert({e.verbe->infinitif, e.temps});
            }
        }
        EXPECT_EQ(tires, attendus);
    }
}

// ------------------------------------------------------------------ endings

TEST(Terminaisons, DecoupesDuManuel)
{
    struct Cas {
        const char* verbe;
        const char* temps;
        const char* sujet;
        const char* debut;        // nullptr: not drawn
        const char* terminaison;
    };
    const Cas cas[] = {
        {"chanter", IMPARFAIT, "nous", "nous chant", "ions"},
        {"chanter", FUTUR, "je", "je chanter", "ai"},
        {"chanter", PS, "ils", "ils chant", "èrent"},
        {"aimer", IND_PRES, "je", "j'aim", "e"},
        {"finir", IND_PRES, "nous", "nous fin", "issons"},
        {"finir", IMPARFAIT, "je", "je finiss", "ais"},
        {"finir", SUBJ_IMP, "il", "il fin", "ît"},
        {"finir", PC, "je", "j'ai fin", "i"},
        {"arriver", PC, "elles", "elles sont arriv", "ées"},
        {"arriver", PQP, "moi, Julia, je", "moi, Julia, j'étais arriv", "ée"},
        {"arriver", PC, "ils", "ils sont arriv", "és"},
        {"chanter", IMP, "nous", "chant", "ons"},
        {"manger", IND_PRES, "je", "je mang", "e"},
        {"manger", IND_PRES, "nous", nullptr, nullptr},     // nous mangeons
        {"commencer", PS, "il", nullptr, nullptr},          // il commença
        {"appeler", IND_PRES, "je", nullptr, nullptr},      // j'appelle
        {"appeler", IND_PRES, "nous", "nous appel", "ons"},
        {"acheter", FUTUR, "tu", nullptr, nullptr},         // tu achèteras
        {"venir", IND_PRES, "je", nullptr, nullptr},        // third group
        {"se lever", IND_PRES, "nous", nullptr, nullptr},   // pronominal
        {"chanter", "indicatif passé", "je", nullptr, nullptr},  // no such tense
    };
    for (const Cas& c : cas) {
        const Exercice e{s(c.sujet), v(c.verbe), c.temps};
        const std::optional<Decoupe> d = decouper(e);
        if (c.debut == nullptr) {
            EXPECT_FALSE(d) << c.verbe << ", " << c.temps << ", " << c.sujet << ": " << d->debut;
            continue;
        }
        ASSERT_TRUE(d) << c.verbe << ", " << c.temps << ", " << c.sujet;
        EXPECT_EQ(d->debut, c.debut);
        EXPECT_EQ(d->terminaison, c.terminaison);
        const PartiesEnonce p = parties_terminaison(e);
        EXPECT_EQ(p.avant, c.debut);
        EXPECT_EQ(p.blanc, "__________");
        EXPECT_EQ(p.apres, parties_eleve(e).apres);
    }
    EXPECT_EQ(enonce_terminaison({s("nous"), v("chanter"), IMPARFAIT}),
              "nous chant__________ (chanter, indicatif imparfait)");
    // as a CE1 or CE2 class names its tenses
    EXPECT_EQ(enonce_terminaison({s("nous"), v("chanter"), IMPARFAIT}, NomsDesTemps::Classe),
              "nous chant__________ (chanter, imparfait)");
}

// Every clean split gives back the whole answer, for verbs of the first and second
// groups only, and what the draw deals is always one of them.
TEST(Terminaisons, ChaqueDecoupeRedonneLaReponse)
{
    const std::vector<const Sujet*> sujets = {s("je"), s("tu"), s("elle"), s("nous"), s("vous"), s("elles"),
                                              s("moi, Julia, je"), s("les enfants")};
    for (const auto& [nom, verbe] : tous_les_verbes()) {
        for (const std::string& temps : SEIZE_TEMPS) {
            for (const Sujet* sujet : sujets) {
                const Exercice e{sujet, verbe, temps};
                if (const std::optional<Decoupe> d = decouper(e)) {
                    EXPECT_TRUE(verbe->groupe == 1 || verbe->groupe == 2) << nom;
                    EXPECT_FALSE(est_pronominal(*verbe)) << nom;
                    EXPECT_FALSE(d->terminaison.empty()) << nom << ", " << temps;
                    EXPECT_EQ(d->debut + d->terminaison, _correction_parts(e).reponse) << nom << ", " << temps;
                }
            }
        }
    }
    const ReglesDeTirage regles{&tous_les_verbes(), {}};
    const std::vector<std::string> verbes = infinitifs();
    const auto pool = tous_les_sujets();
    for (std::uint64_t graine = 1; graine <= 30; ++graine) {
        Generateur g(graine);
        const std::vector<Exercice> tirees = tirer_terminaisons({verbes, SEIZE_TEMPS, pool, regles}, g);
        ASSERT_EQ(tirees.size(), static_cast<std::size_t>(NUM_QUESTIONS));
        for (const Exercice& e : tirees) {
            EXPECT_TRUE(decouper(e)) << e.verbe->infinitif << ", " << e.temps << ", " << e.sujet->etiquette;
        }
    }
    // nothing clean to draw: a third-group verb, or "nous mangeons" alone
    Generateur g(1);
    const std::vector<std::string> venir{"venir"}, manger{"manger"}, present{IND_PRES};
    EXPECT_TRUE(tirer_terminaisons({venir, SEIZE_TEMPS, pool, regles}, g).empty());
    const std::vector<const Sujet*> nous{s("nous")};
    EXPECT_TRUE(tirer_terminaisons({manger, present, nous, regles}, g).empty());
}

// Over a class set, the draw reaches every form of the selection that splits cleanly, at
// every group of subjects (person, number, gender) that has one, and no other.
TEST(Terminaisons, UnJeuAtteintChaqueFormePropre)
{
    const std::vector<std::string> verbes = {"chanter", "finir", "manger", "arriver", "venir"};
    const std::vector<std::string> temps = {IND_PRES, PS, PC, IMP};
    const std::vector<const Sujet*> pool = sujets_pronoms();
    using Forme = std::tuple<std::string, std::string, int, char, char>;
    std::set<Forme> propres;
    for (const std::string& verbe : verbes) {
        for (const std::string& t : temps) {
            for (const Sujet* sujet : pool) {
                if (decouper({sujet, v(verbe), t})) {
                    propres.insert({verbe, t, sujet->personne, sujet->nombre, sujet->genre});
                }
            }
        }
    }
    ASSERT_GT(propres.size(), 60u);
    Generateur g(5);
    std::set<Forme> tirees;
    for (const Fiche& f : tirer_fiches(Genre::Terminaisons, verbes, temps, pool, 200, g,
                                       ReglesDeTirage{&tous_les_verbes(), {}})) {
        for (const Exercice& e : f.exercices) {
            tirees.insert({e.verbe->infinitif, e.temps, e.sujet->personne, e.sujet->nombre, e.sujet->genre});
        }
    }
    EXPECT_EQ(tirees, propres);
}

// ------------------------------------------------------------------ infinitive and tense

TEST(Infinitif, CorrigesDuManuel)
{
    struct Cas {
        const char* verbe;
        const char* temps;
        const char* sujet;
        const char* forme;
        const char* corrige;
    };
    const Cas cas[] = {
        {"aller", FUTUR, "nous", "nous irons", "aller, indicatif futur simple"},
        {"finir", PQP, "elles", "elles avaient fini", "finir, indicatif plus-que-parfait"},
        {"venir", PC, "moi, Julia, je", "moi, Julia, je suis venue", "venir, indicatif passé composé"},
        {"se lever", IND_PRES, "je", "je me lève", "se lever, indicatif présent"},
        {"se lever", "subjonctif présent", "je", "que je me lève", "se lever, subjonctif présent"},
        {"avoir", "subjonctif présent", "elle", "qu'elle ait", "avoir, subjonctif présent"},
        {"oublier", "subjonctif imparfait", "il", "qu'il oubliât", "oublier, subjonctif imparfait"},
        {"finir", IND_PRES, "il", "il finit", "finir, indicatif présent ou indicatif passé simple"},
        {"finir", PS, "il", "il finit", "finir, indicatif présent ou indicatif passé simple"},
        // the imperative as an order, not a bare word read as a present
        {"chanter", IMP, "nous", "Chantons !", "chanter, impératif présent"},
        {"nager", IMP, "tu", "Nage !", "nager, impératif présent"},
        {"se lever", IMP, "vous", "Levez-vous !", "se lever, impératif présent"},
        // a form of two verbs: the key names both
        {"être", IND_PRES, "je", "je suis", "être, indicatif présent ou suivre, indicatif présent"},
        {"suivre", IND_PRES, "je", "je suis", "suivre, indicatif présent ou être, indicatif présent"},
        {"vivre", IND_PRES, "il", "il vit", "vivre, indicatif présent ou voir, indicatif passé simple"},
        {"voir", PS, "Chloé", "Chloé vit", "voir, indicatif passé simple ou vivre, indicatif présent"},
        {"suivre", IMP, "tu", "Suis !", "suivre, impératif présent"},
        {"suivre", IND_PRES, "il", "il suit", "suivre, indicatif présent"},
    };
    for (const Cas& c : cas) {
        const Exercice e{s(c.sujet), v(c.verbe), c.temps};
        EXPECT_EQ(forme_a_trouver(e), c.forme);
        EXPECT_EQ(corrige_infinitif(e), c.corrige);  // the drawn verb first
    }
    EXPECT_EQ(enonce_infinitif({s("nous"), v("aller"), FUTUR}),
              "nous irons : infinitif ________________, temps ________________________");
}

// The drawn tense is always among those the key names, and every tense it names gives the
// very form the pupil reads.
TEST(Infinitif, LeCorrigeNommeChaqueTempsDeLaForme)
{
    for (const auto& [nom, verbe] : tous_les_verbes()) {
        for (const std::string& temps : SEIZE_TEMPS) {
            for (const Sujet* sujet : {s("je"), s("il"), s("nous"), s("elles")}) {
                const Exercice e{sujet, verbe, temps};
                if (!forme(*verbe, temps, sujet->personne, sujet->nombre)) {
                    continue;
                }
                const std::vector<std::string_view> noms = temps_de_la_forme(e);
                EXPECT_NE(std::find(noms.begin(), noms.end(), temps), noms.end()) << nom << ", " << temps;
                for (const std::string_view t : noms) {
                    EXPECT_EQ(forme_a_trouver({sujet, verbe, std::string(t)}), forme_a_trouver(e)) << nom << ", " << t;
                }
                EXPECT_TRUE(corrige_infinitif(e).starts_with(nom + ", ")) << nom;
            }
        }
    }
}

// Every reading of a form among the verbs the program knows, found by looking at all of
// them: the key names each verb that gives the very form the pupil reads with that
// subject, and each of its tenses.
TEST(Infinitif, LeCorrigeNommeChaqueVerbeDeLaForme)
{
    std::map<std::string, std::vector<std::pair<const Verbe*, std::string>>> par_forme;
    const std::vector<const Sujet*> sujets = {s("je"), s("tu"), s("il"), s("nous"), s("vous"), s("elles")};
    for (const Sujet* sujet : sujets) {
        for (const auto& [nom, verbe] : tous_les_verbes()) {
            for (const std::string& temps : SEIZE_TEMPS) {
                if (forme(*verbe, temps, sujet->personne, sujet->nombre)) {
                    par_forme[forme_a_trouver({sujet, verbe, temps})].emplace_back(verbe, temps);
                }
            }
        }
    }
    int plusieurs_verbes = 0;
    for (const auto& [lue, lectures] : par_forme) {
        std::set<const Verbe*> verbes;
        for (const auto& [verbe, temps] : lectures) {
            verbes.insert(verbe);
        }
        plusieurs_verbes += verbes.size() > 1;
        for (const auto& [verbe, temps] : lectures) {
            const Sujet* sujet = nullptr;
            for (const Sujet* candidat : sujets) {
                if (forme(*verbe, temps, candidat->personne, candidat->nombre) &&
                    forme_a_trouver({candidat, verbe, temps}) == lue) {
                    sujet = candidat;
                }
            }
            ASSERT_NE(sujet, nullptr);
            const std::string corrige = corrige_infinitif({sujet, verbe, temps});
            for (const auto& [autre, t] : lectures) {
                const std::string lecture = autre->infinitif + ", ";
                const std::size_t ou = corrige.find(lecture) == 0 ? 0 : corrige.find(" ou " + lecture);
                ASSERT_NE(ou, std::string::npos) << lue << " : « " << corrige << " » lacks " << autre->infinitif;
                EXPECT_NE(corrige.find(t, ou), std::string::npos) << lue << " : « " << corrige << " » lacks " << t;
            }
        }
    }
    EXPECT_GT(plusieurs_verbes, 0);  // « je suis », « il vit » at least
}

// No order a verb does not give: devoir and vouloir are never asked at the imperative,
// whatever the kind, the grade or the selection.
TEST(Genres, AucunOrdreQueLeVerbeNeDonnePas)
{
    for (const GenreDeFiche& genre : genres_de_fiche()) {
        for (const char* niveau : {"", "CM1", "CM2"}) {
            Requete r;
            if (*niveau != '\0') {
                r.niveau = {niveau};
            } else {
                r.verbes = {"devoir", "vouloir", "chanter"};
                r.temps = {IMP, IND_PRES};
            }
            r.exercice = std::string(genre.nom);
            r.copies = "40";
            r.graine = "7";
            const auto examen = examiner(r);
            if (!std::holds_alternative<Demande>(examen)) {
                continue;  // endings: no irregular verb to draw
            }
            for (const Fiche& f : tirer_demande(std::get<Demande>(examen))) {
                for (const Exercice& e : f.exercices) {
                    EXPECT_TRUE(temps_en_usage(*e.verbe, e.temps))
                        << genre.nom << " " << niveau << " : " << e.verbe->infinitif << ", " << e.temps;
                }
            }
        }
    }
    EXPECT_FALSE(temps_en_usage(*v("devoir"), IMP));
    EXPECT_FALSE(temps_en_usage(*v("vouloir"), "impératif passé"));
    EXPECT_TRUE(temps_en_usage(*v("vouloir"), IND_PRES));
    EXPECT_TRUE(temps_en_usage(*v("venir"), IMP));
}

// The keys of `fiches` and `fiches-web` give both genders where the subject leaves its own
// open; the window's sheet, drawn from its own catalogue, keeps the one it always gave.
TEST(Genres, LesDeuxGenresOuLeSujetNeLeDitPas)
{
    struct Cas {
        const char* sujet;
        const char* temps;
        const char* corrige;  // of "partir"
    };
    const Cas cas[] = {
        {"je", PC, "je suis parti(e)"},
        {"tu", FA, "tu seras parti(e)"},
        {"nous", PC, "nous sommes parti(e)s"},
        {"vous", PQP, "vous étiez parti(e)s"},
        {"mon amie et moi", PC, "mon amie et moi sommes parti(e)s"},
        {"toi et elle", PC, "toi et elle êtes parti(e)s"},
        {"Camille", PC, "Camille est parti(e)"},
        {"toi et lui", PC, "toi et lui êtes partis"},
        {"moi, Julia, je", PC, "moi, Julia, je suis partie"},
        {"elles", PC, "elles sont parties"},
        {"je", IND_PRES, "je pars"},
    };
    for (const Cas& c : cas) {
        Exercice e{s(c.sujet), v("partir"), c.temps};
        e.deux_genres = true;
        EXPECT_EQ(_correction_parts(e).reponse, c.corrige) << c.sujet;
    }
    Exercice e{s("je"), v("partir"), PC};
    EXPECT_EQ(_correction_parts(e).reponse, "je suis parti");  // as the window words it

    // the road: every sheet of the other fronts asks for both, the window's for one
    for (const bool fenetre : {false, true}) {
        Requete r;
        r.verbes = {"venir", "sortir"};
        r.temps = {PC};
        r.pronoms = true;
        r.complement = !fenetre;
        r.feuille_de_la_fenetre = fenetre;
        r.copies = "3";
        r.graine = "5";
        const auto examen = examiner(r);
        ASSERT_TRUE(std::holds_alternative<Demande>(examen));
        for (const Fiche& f : tirer_demande(std::get<Demande>(examen))) {
            for (const Exercice& x : f.exercices) {
                EXPECT_EQ(x.deux_genres, !fenetre);
                const bool ouvert = !fenetre && genre_ouvert(*x.sujet);
                EXPECT_EQ(_correction_parts(x).reponse.find("(e)") != std::string::npos, ouvert)
                    << x.sujet->etiquette << " " << _correction_parts(x).reponse;
            }
        }
    }
}

// On every sheet of `fiches` and `fiches-web`, with a grade or without, each subject fits
// its verb: no « la pluie écrit », « les lionnes téléphonent ».
TEST(Genres, ChaqueSujetConvientASonVerbe)
{
    for (const GenreDeFiche& genre : genres_de_fiche()) {
        Requete r;
        r.groupes = {"1,2,3"};
        r.tous_les_temps = true;
        r.exercice = std::string(genre.nom);
        r.copies = "30";
        r.graine = "11";
        const auto examen = examiner(r);
        ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << genre.nom;
        for (const Fiche& f : tirer_demande(std::get<Demande>(examen))) {
            for (const Exercice& e : f.exercices) {
                EXPECT_TRUE(sujet_convient(*e.sujet, *e.verbe))
                    << genre.nom << " : " << e.sujet->etiquette << " / " << e.verbe->infinitif;
                // a sentence rewritten with another subject: that one too
                EXPECT_TRUE(e.sujet_transpose == nullptr || sujet_convient(*e.sujet_transpose, *e.verbe))
                    << genre.nom << " : " << e.sujet_transpose->etiquette << " / " << e.verbe->infinitif;
            }
        }
    }
}

// ------------------------------------------------------------------ the request

TEST(Genres, NomDuGenreLuOuRefuseAvecLesPlusProches)
{
    struct Cas {
        std::optional<std::string> saisi;
        std::optional<Genre> genre;  // none: refused with `message`
        std::string message;
        bool phrases = false;  // --phrases
    };
    const Cas cas[] = {
        {std::nullopt, Genre::Conjuguer, ""},
        {"conjuguer", Genre::Conjuguer, ""},
        {"tableau", Genre::Tableau, ""},
        {" Terminaisons ", Genre::Terminaisons, ""},
        {"INFINITIF", Genre::Infinitif, ""},
        {"tablau", std::nullopt, "exercice inconnu : \"tablau\". Vouliez-vous dire « tableau » ?"},
        {"terminaison", std::nullopt, "exercice inconnu : \"terminaison\". Vouliez-vous dire « terminaisons » ?"},
        {"zzz", std::nullopt,
         "exercice inconnu : \"zzz\". Exercices possibles : conjuguer, tableau, terminaisons, infinitif, phrases, "
         "transposer."},
        {"phrases", Genre::Phrases, ""},
        // the sentences' own flag, alone, with their kind or with conjuguer, and with another kind
        {std::nullopt, Genre::Phrases, "", true},
        {"conjuguer", Genre::Phrases, "", true},
        {"phrases", Genre::Phrases, "", true},
        {"tableau", std::nullopt, "les phrases complètes ne se font qu'avec l'exercice « conjuguer », pas avec « tableau ».",
         true},
    };
    for (const Cas& c : cas) {
        Requete r;
        r.exercice = c.saisi;
        r.phrases = c.phrases;
        r.groupes = {"1"};
        r.temps = {IND_PRES};
        const auto examen = examiner(r);
        if (c.genre) {
            ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << c.saisi.value_or("(aucun)");
            EXPECT_EQ(std::get<Demande>(examen).genre, *c.genre);
        } else {
            ASSERT_TRUE(std::holds_alternative<Refus>(examen)) << *c.saisi;
            EXPECT_EQ(std::get<Refus>(examen).messages, std::vector<std::string>{c.message});
        }
    }
}

// A grade preset with each kind: the kind's own items, from the grade's verbs and tenses.
TEST(Genres, UnNiveauTireChaqueGenreDeSesVerbes)
{
    for (const GenreDeFiche& genre : genres_de_fiche()) {
        for (const char* niveau : {"CE1", "CM2"}) {
            Requete r;
            r.niveau = {niveau};
            r.exercice = std::string(genre.nom);
            r.copies = "5";
            r.graine = "11";
            const auto examen = examiner(r);
            ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << genre.nom << ", " << niveau;
            const Demande& d = std::get<Demande>(examen);
            const JeuDeFiches jeu = tirer_demande(d);
            ASSERT_EQ(jeu.size(), 5u) << genre.nom << ", " << niveau;
            for (const Fiche& f : jeu) {
                EXPECT_EQ(f.genre, genre.genre);
                ASSERT_FALSE(f.exercices.empty());
                for (const Exercice& e : f.exercices) {
                    EXPECT_TRUE(std::binary_search(d.verbes.begin(), d.verbes.end(), e.verbe->infinitif))
                        << genre.nom << ", " << niveau << " : " << e.verbe->infinitif;
                    EXPECT_NE(std::find(d.temps.begin(), d.temps.end(), e.temps), d.temps.end()) << e.temps;
                    EXPECT_TRUE(sujet_convient(*e.sujet, *e.verbe))
                        << genre.nom << ", " << niveau << " : " << e.sujet->etiquette << " / " << e.verbe->infinitif;
                }
                if (genre.genre == Genre::Tableau) {
                    // four whole tables, not ten loose lines
                    EXPECT_EQ(tableaux_de(f.exercices).size(), 4u) << niveau;
                    for (const auto& t : tableaux_de(f.exercices)) {
                        EXPECT_GE(t.size(), 2u) << niveau << " : " << t.front().verbe->infinitif;
                    }
                }
                if (genre.genre == Genre::Terminaisons) {
                    for (const Exercice& e : f.exercices) {
                        EXPECT_TRUE(decouper(e)) << niveau << " : " << e.verbe->infinitif << ", " << e.temps;
                    }
                }
            }
        }
    }
}

// The sheets of a set are drawn from one matter, which keeps what a kind works out for the
// first sheet (the verbs that can give a table, the forms that split cleanly); each must be
// the sheet a draw from a fresh matter gives with the same generator: nothing a sheet takes
// is missing from the next (a verb's tables run out within a sheet, never across sheets).
TEST(Genres, ChaqueFicheDUnJeuCommeTireeSeule)
{
    struct Cas {
        const char* nom;
        std::vector<std::string> verbes;
        std::vector<std::string> temps;
        std::vector<const Sujet*> pool;
        std::vector<std::string> troisiemes;
    };
    std::vector<const Sujet*> sans_je = tous_les_sujets();
    std::erase_if(sans_je, [](const Sujet* x) { return x->personne == 1 && x->nombre == 'S'; });
    const Cas cas[] = {
        {"tout", infinitifs(), SEIZE_TEMPS, tous_les_sujets(), {}},
        // five tables in all: a sheet takes four, the next sheet finds them all again
        {"peu de tableaux", {"chanter", "arriver"}, {IND_PRES, IMP, PS}, sans_je, {PS}},
        {"peu de formes propres", {"manger", "arriver", "venir"}, {IND_PRES, PC, IMP}, sujets_pronoms(), {}},
    };
    for (const Cas& c : cas) {
        const ReglesDeTirage regles{&tous_les_verbes(), c.troisiemes};
        for (const GenreDeFiche& genre : genres_de_fiche()) {
            Generateur g(7), h(7);
            const JeuDeFiches jeu = tirer_fiches(genre.genre, c.verbes, c.temps, c.pool, 30, g, regles);
            ASSERT_EQ(jeu.size(), 30u) << c.nom << ", " << genre.nom;
            for (std::size_t i = 0; i < jeu.size(); ++i) {
                const Fiche seule = tirer_fiche(genre.genre, {c.verbes, c.temps, c.pool, regles}, h);
                ASSERT_EQ(jeu[i].exercices.size(), seule.exercices.size()) << c.nom << ", " << genre.nom << ", " << i;
                for (std::size_t k = 0; k < seule.exercices.size(); ++k) {
                    const Exercice& a = jeu[i].exercices[k];
                    const Exercice& b = seule.exercices[k];
                    EXPECT_TRUE(a.sujet == b.sujet && a.verbe == b.verbe && a.temps == b.temps && a.cadre == b.cadre)
                        << c.nom << ", " << genre.nom << ", fiche " << i << ", ligne " << k << " : "
                        << a.verbe->infinitif << " / " << b.verbe->infinitif << ", " << a.temps << " / " << b.temps;
                }
            }
        }
    }
}

// ------------------------------------------------------------------ the pages

namespace {

// What a kind's page shows for one request, read off the recording canvas: the texts of
// each half, top to bottom, the title band and header fields aside.
struct Page {
    std::vector<std::string> eleve;
    std::vector<std::string> corrige;
    std::vector<Trace> textes;
};

Page page_de(const Fiche& fiche)
{
    CanevasEnregistreur c;
    dessiner_fiche(c, fiche, "Essai");
    Page p;
    p.textes = c.textes();
    for (const Trace& t : p.textes) {
        const bool cadre = t.texte == "Essai" || t.texte == "Essai (correctif)" ||
                           std::find(HEADER_PARTS.begin(), HEADER_PARTS.end(), t.texte) != HEADER_PARTS.end();
        if (!cadre) {
            (t.y1 > HALF_HEIGHT ? p.eleve : p.corrige).push_back(t.texte);
        }
    }
    return p;
}

Fiche fiche_demandee(Requete r)
{
    r.graine = "4";
    const auto examen = examiner(r);
    if (!std::holds_alternative<Demande>(examen)) {
        ADD_FAILURE() << std::get<Refus>(examen).messages.front();
        return {};
    }
    const JeuDeFiches jeu = tirer_demande(std::get<Demande>(examen));
    return jeu.empty() ? Fiche{} : jeu.front();
}

// `fois` times the same runs
std::vector<std::string> repetes(const std::vector<std::string>& morceaux, int fois)
{
    std::vector<std::string> tout;
    for (int i = 1; i <= fois; ++i) {
        tout.push_back(std::to_string(i) + ") ");
        tout.insert(tout.end(), morceaux.begin(), morceaux.end());
    }
    return tout;
}

}  // namespace

// For selections narrow enough that a seed leaves nothing to chance, every text each half
// of each kind shows, in the order it is painted.
TEST(PageDesGenres, TextesDeChaqueMoitie)
{
    struct Cas {
        const char* exercice;
        std::vector<std::string> verbes, temps, personnes;
        std::string consigne;  // under the title, before the items
        std::vector<std::string> eleve, corrige;
    };
    const std::string blanc = "______________________";
    const std::vector<Cas> cas = {
        {"conjuguer", {"chanter"}, {IND_PRES}, {"1P"}, "Conjugue chaque verbe au temps indiqué.",
         repetes({"nous " + blanc + " (chanter, indicatif présent)"}, 10), repetes({"", "nous chantons", ""}, 10)},
        {"tableau", {"venir"}, {PC}, {}, "Complète les tableaux : conjugue chaque verbe au temps indiqué.",
         {"1) ", "venir", ", indicatif passé composé", "je " + blanc, "tu " + blanc, "il / elle " + blanc,
          "nous " + blanc, "vous " + blanc, "ils / elles " + blanc},
         {"1) ", "venir", ", indicatif passé composé", "je suis venu(e)", "tu es venu(e)",
          "il est venu / elle est venue", "nous sommes venu(e)s", "vous êtes venu(e)s",
          "ils sont venus / elles sont venues"}},
        {"tableau", {"aimer"}, {FUTUR}, {}, "Complète les tableaux : conjugue chaque verbe au temps indiqué.",
         {"1) ", "aimer", ", indicatif futur simple", "j' " + blanc, "tu " + blanc, "il / elle " + blanc,
          "nous " + blanc, "vous " + blanc, "ils / elles " + blanc},
         {"1) ", "aimer", ", indicatif futur simple", "j'aimerai", "tu aimeras", "il / elle aimera",
          "nous aimerons", "vous aimerez", "ils / elles aimeront"}},
        {"terminaisons", {"chanter"}, {IMPARFAIT}, {"1P"}, "Écris la terminaison de chaque verbe au temps indiqué.",
         repetes({"nous chant__________ (chanter, indicatif imparfait)"}, 10), repetes({"nous chant", "ions"}, 10)},
        {"infinitif", {"aller"}, {FUTUR}, {"1P"}, "Écris l'infinitif et le temps de chaque verbe.",
         repetes({"nous irons", "infinitif : ________________", "temps : ________________________"}, 10),
         repetes({"nous irons", "aller, indicatif futur simple"}, 10)},
        {"infinitif", {"nager"}, {IMP}, {"2S"}, "Écris l'infinitif et le temps de chaque verbe.",
         repetes({"Nage !", "infinitif : ________________", "temps : ________________________"}, 10),
         repetes({"Nage !", "nager, impératif présent"}, 10)},
        {"infinitif", {"être"}, {IND_PRES}, {"1S"}, "Écris l'infinitif et le temps de chaque verbe.",
         repetes({"je suis", "infinitif : ________________", "temps : ________________________"}, 10),
         repetes({"je suis", "être, indicatif présent", "ou suivre, indicatif présent"}, 10)},
    };
    for (const Cas& c : cas) {
        Requete r;
        r.exercice = c.exercice;
        r.verbes = c.verbes;
        r.temps = c.temps;
        r.personnes = c.personnes;
        r.pronoms = true;
        const Page p = page_de(fiche_demandee(r));
        std::vector<std::string> eleve = {c.consigne};
        eleve.insert(eleve.end(), c.eleve.begin(), c.eleve.end());
        EXPECT_EQ(p.eleve, eleve) << c.exercice;
        EXPECT_EQ(p.corrige, c.corrige) << c.exercice;
    }
}

namespace {

// Sheets of `genre` that together hold every verb in every tense, each with the subject of
// its person, number and gender whose label is the widest: the longest lines a kind can draw.
JeuDeFiches fiches_les_plus_longues(Genre genre)
{
    std::map<std::tuple<int, char, char>, const Sujet*> plus_longs;
    for (const Sujet& x : SUJETS) {
        const Sujet*& pris = plus_longs[{x.personne, x.nombre, x.genre}];
        if (pris == nullptr || largeur_texte(x.etiquette, Police::Helvetica, 12) >
                                   largeur_texte(pris->etiquette, Police::Helvetica, 12)) {
            pris = &x;
        }
    }
    std::vector<Exercice> tous;
    for (const auto& [nom, verbe] : tous_les_verbes()) {
        for (const std::string& temps : SEIZE_TEMPS) {
            if (genre == Genre::Tableau) {
                const std::vector<Exercice> rangs = table(nom, temps);
                tous.insert(tous.end(), rangs.begin(), rangs.end());
                continue;
            }
            for (const auto& [triple, sujet] : plus_longs) {
                const Exercice e{sujet, verbe, temps};
                const bool tient = forme(*verbe, temps, sujet->personne, sujet->nombre).has_value() &&
                                   (!temps.starts_with("impératif") || sujet->personne != 3);
                if (tient && (genre != Genre::Terminaisons || decouper(e))) {
                    tous.push_back(e);
                }
            }
        }
    }
    JeuDeFiches jeu;
    if (genre == Genre::Tableau) {
        for (const std::span<const Exercice> t : tableaux_de(tous)) {
            if (jeu.empty() || tableaux_de(jeu.back().exercices).size() == static_cast<std::size_t>(NB_TABLEAUX)) {
                jeu.emplace_back(std::vector<Exercice>{}, genre);
            }
            jeu.back().exercices.insert(jeu.back().exercices.end(), t.begin(), t.end());
        }
        return jeu;
    }
    for (std::size_t i = 0; i < tous.size(); i += NUM_QUESTIONS) {
        const std::size_t fin = std::min(tous.size(), i + NUM_QUESTIONS);
        jeu.emplace_back(std::vector<Exercice>(tous.begin() + static_cast<std::ptrdiff_t>(i),
                                               tous.begin() + static_cast<std::ptrdiff_t>(fin)),
                         genre);
    }
    return jeu;
}

// The box a text takes on the page: its advance, from its descenders to its ascenders.
struct Boite {
    double gauche, droite, bas, haut;
};

Boite boite(const Trace& t)
{
    const double largeur = largeur_texte(t.texte, t.etat.police, t.etat.taille);
    return {t.x1, t.x1 + largeur, t.y1 - 0.21 * t.etat.taille, t.y1 + 0.72 * t.etat.taille};
}

}  // namespace

// The longest verb, tense and subject each kind can draw: every text between the margins,
// in its own half, at no less than the smallest size, and no two texts on each other.
TEST(PageDesGenres, LeCatalogueEntierTientSansChevauchement)
{
    for (const Genre genre : {Genre::Tableau, Genre::Terminaisons, Genre::Infinitif}) {
        const std::string_view nom = genre_de_fiche(genre).nom;
        const JeuDeFiches jeu = fiches_les_plus_longues(genre);
        ASSERT_FALSE(jeu.empty()) << nom;
        int fautes = 0;
        for (const Fiche& f : jeu) {
            const Page p = page_de(f);
            std::vector<Boite> boites;
            for (const Trace& t : p.textes) {
                if (t.texte.empty() || t.y1 > 790) {
                    continue;  // the header's fields and band, checked with today's sheet
                }
                const Boite b = boite(t);
                const bool eleve = t.y1 > HALF_HEIGHT;
                const bool dedans = b.gauche >= MARGE_GAUCHE - 1e-6 && b.droite <= MARGE_DROITE + 1e-6 &&
                                    (eleve ? b.bas > HALF_HEIGHT : b.haut < HALF_HEIGHT) && b.bas > 0 &&
                                    t.etat.taille >= 9;
                for (const Boite& autre : boites) {
                    const bool sur = b.gauche < autre.droite - 1e-6 && autre.gauche < b.droite - 1e-6 &&
                                     b.bas < autre.haut - 1e-6 && autre.bas < b.haut - 1e-6;
                    if (sur && fautes < 5) {
                        ADD_FAILURE() << nom << ": « " << t.texte << " » chevauche un autre texte";
                    }
                    fautes += sur;
                }
                if (!dedans && fautes < 5) {
                    ADD_FAILURE() << nom << ": « " << t.texte << " » hors de sa place (" << b.gauche << ", " << b.droite
                                  << ", " << t.y1 << ", " << t.etat.taille << " pt)";
                }
                fautes += !dedans;
                boites.push_back(b);
            }
        }
        EXPECT_EQ(fautes, 0) << nom;
    }
}

// A class set of each kind is a valid PDF whose pages say what the page shows.
// A CE1 or CE2 sheet names its tenses as the class does, in every kind's halves: no
// "indicatif" in a table's heading or an ending's hint.
TEST(PageDesGenres, LesTempsNommesCommeEnClasse)
{
    for (const GenreDeFiche& g : genres_de_fiche()) {
        Requete r;
        r.exercice = std::string(g.nom);
        r.niveau = {"CE1"};
        const Fiche fiche = fiche_demandee(r);
        ASSERT_FALSE(fiche.exercices.empty()) << g.nom;
        const Page p = page_de(fiche);
        for (const std::vector<std::string>* moitie : {&p.eleve, &p.corrige}) {
            ASSERT_FALSE(moitie->empty()) << g.nom;
            for (const std::string& texte : *moitie) {
                EXPECT_EQ(texte.find("indicatif"), std::string::npos) << g.nom << " : " << texte;
            }
        }
    }
}

// A CM1 or CM2 sheet names its tenses as cycle 3 does: the mood only where the tense's
// name alone is shared by several.
TEST(PageDesGenres, LesTempsNommesCommeAuCycle3)
{
    const std::pair<std::string_view, std::string_view> noms[] = {
        {"indicatif présent", "indicatif présent"},     {"indicatif imparfait", "imparfait"},
        {"indicatif futur simple", "futur simple"},     {"indicatif passé composé", "passé composé"},
        {"indicatif passé simple", "passé simple"},     {"indicatif plus-que-parfait", "plus-que-parfait"},
        {"indicatif futur antérieur", "futur antérieur"}, {"conditionnel présent", "conditionnel présent"},
        {"impératif présent", "impératif présent"},     {"subjonctif imparfait", "subjonctif imparfait"},
    };
    for (const auto& [catalogue, classe] : noms) {
        EXPECT_EQ(nom_du_temps(catalogue, NomsDesTemps::Cycle3), classe);
    }
    for (const GenreDeFiche& g : genres_de_fiche()) {
        Requete r;
        r.exercice = std::string(g.nom);
        r.niveau = {"CM2"};
        r.copies = "20";
        r.graine = "3";
        for (const Fiche& fiche : tirer_demande(std::get<Demande>(examiner(r)))) {
            const Page p = page_de(fiche);
            for (const std::vector<std::string>* moitie : {&p.eleve, &p.corrige}) {
                for (const std::string& texte : *moitie) {
                    const std::size_t i = texte.find("indicatif ");
                    EXPECT_TRUE(i == std::string::npos || texte.compare(i, 18, "indicatif présent") == 0)
                        << g.nom << " : " << texte;
                }
            }
        }
    }
}

// Every sheet of the fronts tells the pupil what to do and, without a title, is titled by
// its kind and grade, on the page as in its JSON; the window's sheet keeps its own rule.
TEST(Genres, ConsigneEtTitreDeChaqueGenre)
{
    for (const GenreDeFiche& g : genres_de_fiche()) {
        ASSERT_FALSE(g.consigne.empty()) << g.nom;
        ASSERT_FALSE(g.titre.empty()) << g.nom;
        for (const std::vector<std::string>& niveau : {std::vector<std::string>{}, std::vector<std::string>{"CE2"}}) {
            Requete r;
            r.exercice = std::string(g.nom);
            r.niveau = niveau;
            r.groupes = {"1"};
            r.temps = {"indicatif présent"};
            r.titre = "  ";
            const Demande d = std::get<Demande>(examiner(r));
            const std::string titre = std::string(g.titre) + (niveau.empty() ? "" : " — CE2");
            EXPECT_EQ(d.titre, titre);
            const JeuDeFiches jeu = tirer_demande(d);
            ASSERT_FALSE(jeu.empty()) << g.nom;
            EXPECT_EQ(jeu[0].presentation.consigne, g.consigne);
            const Page p = page_de(jeu[0]);
            ASSERT_FALSE(p.eleve.empty());
            EXPECT_EQ(p.eleve.front(), g.consigne);
            const std::string json = exercices_json(jeu, titre_imprime(d.titre, ""));
            EXPECT_NE(json.find("\"consigne\": \"" + std::string(g.consigne) + "\""), std::string::npos) << json;
            EXPECT_NE(json.find("\"titre\": \"" + titre + "\""), std::string::npos) << json;
        }
    }
    Requete fenetre;
    fenetre.groupes = {"1"};
    fenetre.temps = {"indicatif présent"};
    fenetre.feuille_de_la_fenetre = true;
    const Demande d = std::get<Demande>(examiner(fenetre));
    EXPECT_EQ(d.titre, "");  // the file's stem, as the window has it
    for (const Fiche& fiche : tirer_demande(d)) {
        EXPECT_TRUE(fiche.presentation.consigne.empty());
    }
}

// The person of an imperative in an endings sheet is the one the class names, whatever
// subject the draw gave its line.
TEST(Terminaisons, LaPersonneDeLImperatifParSonPronom)
{
    const Verbe* chanter = verbes_connus().at("chanter");
    for (const auto& [etiquette, pronom] : std::vector<std::pair<std::string, std::string>>{
             {"mon ami et moi", "nous"}, {"toi et elle", "vous"}, {"tu", "tu"}}) {
        const Sujet* sujet = nullptr;
        for (const Sujet& s : SUJETS.liste()) {
            if (s.etiquette == etiquette) {
                sujet = &s;
            }
        }
        ASSERT_NE(sujet, nullptr) << etiquette;
        const Exercice ex{sujet, chanter, "impératif présent"};
        EXPECT_EQ(parties_terminaison(ex).apres, " (chanter, impératif présent, " + pronom + ")");
    }
}

TEST(PageDesGenres, PdfValideDeChaqueGenre)
{
    if (std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") != 0) {
        GTEST_SKIP() << "qpdf ou pdftotext absent : installez qpdf et poppler-utils (scripts/test le fait)";
    }
    DossierTemporaire dossier;
    for (const GenreDeFiche& g : genres_de_fiche()) {
        Requete r;
        r.exercice = std::string(g.nom);
        r.niveau = {"CM2"};
        r.copies = "3";
        r.graine = "12";
        const Demande d = std::get<Demande>(examiner(r));
        const JeuDeFiches jeu = tirer_demande(d);
        ASSERT_EQ(jeu.size(), 3u) << g.nom;
        const std::optional<std::string> pdf = rendre_fiches(jeu, "Révisions", "");
        ASSERT_TRUE(pdf) << g.nom;
        const std::string chemin = dossier / (std::string(g.nom) + ".pdf");
        std::ofstream(chemin, std::ios::binary) << *pdf;
        const Execution controle = executer({"qpdf", "--check", chemin});
        EXPECT_EQ(controle.code, 0) << g.nom << '\n' << controle.sortie << controle.erreurs;
        EXPECT_EQ(pages_pdf(chemin), 3) << g.nom;
        const std::string texte = espaces_simples(texte_pdf(chemin, "-f 2 -l 2 -raw"));
        EXPECT_NE(texte.find("Révisions (corrigé)"), std::string::npos) << g.nom;  // a preset's key
        EXPECT_NE(texte.find("2/3"), std::string::npos) << g.nom;
        // the first item's key, as JSON gives it (tenses named as the grade names them), is
        // printed on the page
        const std::string corrige = std::get<std::string>(
            g.decrire(jeu[1].exercices.front(), 1, jeu[1].presentation).champs.front().valeur);
        const std::string premiere_ligne = corrige.substr(0, corrige.find(" ou "));
        EXPECT_NE(texte.find(premiere_ligne), std::string::npos) << g.nom << ": " << premiere_ligne << '\n' << texte;
    }
}
