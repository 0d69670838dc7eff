// SPDX-License-Identifier: GPL-3.0-or-later
// The kind "transposer": a sentence of the bank rewritten in another tense or with another
// subject. Its wording against the grammar book (possessives, reflexive pronouns, the
// participle after « être », the moments of the tenses), its draws over every grade, the
// frames it must leave out, its page on the recording canvas, the request and fiches run
// as a process.
#include "tests/canevas_enregistreur.h"
#include "engine/phrase.h"
#include "engine/tirage_niveau.h"
#include "engine/transposer.h"
#include "route/json.h"
#include "route/requete.h"
#include "route/route_fiche.h"
#include "tests/outils_essai.h"
#include "worksheet/dessin_fiche.h"
#include "worksheet/impression.h"
#include "worksheet/page_transposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace fiches;
using namespace fiches::essai;
using namespace fiches::essai::noms_des_temps;

namespace {

const Verbe* v(const std::string& infinitif)
{
    return verbes_connus().at(infinitif);
}

// The frame of the bank with that sentence.
const Cadre* cadre(const std::string& infinitif, std::string_view phrase)
{
    for (const Cadre* c : cadres_du_verbe(infinitif)) {
        if (c->phrase == phrase) {
            return c;
        }
    }
    ADD_FAILURE() << "pas de phrase « " << phrase << " » pour " << infinitif;
    return nullptr;
}

std::string entiere(const PartiesCorrection& p)
{
    return p.prefixe + p.reponse + p.suffixe;
}

// the line's sentence rewritten at once: its other subject, its other tense
Exercice transposee(const Exercice& e)
{
    Exercice t = e;
    t.sujet = e.sujet_transpose != nullptr ? e.sujet_transpose : e.sujet;
    t.temps = e.temps_transpose.empty() ? e.temps : e.temps_transpose;
    return t;
}

JeuDeFiches jeu_demande(Requete r)
{
    const auto examen = examiner(r);
    if (!std::holds_alternative<Demande>(examen)) {
        ADD_FAILURE() << std::get<Refus>(examen).messages.front();
        return {};
    }
    return tirer_demande(std::get<Demande>(examen));
}

bool est_pronom(const Sujet& s)
{
    const std::set<std::string> pronoms = {"je", "tu", "il", "elle", "nous", "vous", "ils", "elles"};
    return pronoms.contains(s.etiquette);
}

}  // namespace

// ------------------------------------------------------------------ wording

// Each sentence and its rewriting as a grammar book writes them: the possessive, the
// reflexive pronoun and the participle follow the new subject, « je » elides, the moment
// of the new tense comes with it and the line says so.
TEST(Transposer, PhrasesDuManuel)
{
    struct Cas {
        const char* nom;
        const char* sujet;
        const char* verbe;
        const char* temps;
        const char* phrase;
        const char* vers_temps;  // empty: the same
        const char* vers_sujet;  // empty: the same
        NomsDesTemps noms;
        const char* demande;
        const char* donnee;
        const char* corrige;
        const char* reponse;
    };
    const auto C = NomsDesTemps::Classe;
    const auto C3 = NomsDesTemps::Cycle3;
    const Cas cas[] = {
        {"futur, cycle 2", "je", "ranger", IND_PRES, "{sujet} ___ {ma} chambre.", FUTUR, "", C, "Réécris au futur.",
         "Je range ma chambre.", "Je rangerai ma chambre.", "rangerai"},
        {"futur, cycle 3", "je", "ranger", IND_PRES, "{sujet} ___ {ma} chambre.", FUTUR, "", C3,
         "Réécris au futur simple.", "Je range ma chambre.", "Je rangerai ma chambre.", "rangerai"},
        {"possessif", "je", "ranger", IND_PRES, "{sujet} ___ {ma} chambre.", "", "nous", C,
         "Remplace « je » par « nous ».", "Je range ma chambre.", "Nous rangeons notre chambre.", "rangeons"},
        {"possessif au pluriel", "tu", "finir", FUTUR, "{sujet} ___ {mon} assiette.", "", "ils", C,
         "Remplace « tu » par « ils ».", "Tu finiras ton assiette.", "Ils finiront leur assiette.", "finiront"},
        {"pronom réfléchi", "je", "se lever", PC, "{sujet} ___ tôt.", "", "vous", C,
         "Remplace « je » par « vous ».", "Je me suis levé tôt.", "Vous vous êtes levés tôt.", "vous êtes levés"},
        {"réfléchi élidé", "nous", "s'habiller", IND_PRES, "{sujet} ___ chaudement.", "", "il", C,
         "Remplace « nous » par « il ».", "Nous nous habillons chaudement.", "Il s'habille chaudement.",
         "s'habille"},
        {"participe au féminin", "il", "aller", PC, "{sujet} ___ à l'école.", "", "elle", C,
         "Remplace « il » par « elle ».", "Il est allé à l'école.", "Elle est allée à l'école.", "est allée"},
        {"participe au féminin pluriel", "je", "partir", PC, "{sujet} ___ en vacances.", "", "elles", C,
         "Remplace « je » par « elles ».", "Je suis parti en vacances.", "Elles sont parties en vacances.",
         "sont parties"},
        {"élision", "nous", "aimer", IND_PRES, "{sujet} ___ la nature.", "", "je", C, "Remplace « nous » par « je ».",
         "Nous aimons la nature.", "J'aime la nature.", "aime"},
        // the moments: the imparfait's « Autrefois » answered by « Aujourd'hui », the line saying it
        {"imparfait vers présent", "je", "ranger", IMPARFAIT, "{sujet} ___ {ma} chambre.", IND_PRES, "", C,
         "Réécris au présent en commençant par « Aujourd'hui ».", "Autrefois, je rangeais ma chambre.",
         "Aujourd'hui, je range ma chambre.", "range"},
        {"présent vers imparfait", "elle", "jouer", IND_PRES, "{sujet} ___ au ballon.", IMPARFAIT, "", C,
         "Réécris à l'imparfait en commençant par « Autrefois ».", "Aujourd'hui, elle joue au ballon.",
         "Autrefois, elle jouait au ballon.", "jouait"},
        {"passé composé vers plus-que-parfait", "tu", "ranger", PC, "{sujet} ___ {ma} chambre.", PQP, "", C3,
         "Réécris au plus-que-parfait en commençant par « La veille ».", "Ce jour-là, tu as rangé ta chambre.",
         "La veille, tu avais rangé ta chambre.", "avais rangé"},
        {"même moment", "elle", "aller", PC, "{sujet} ___ à l'école.", PS, "", C3, "Réécris au passé simple.",
         "Ce jour-là, elle est allée à l'école.", "Ce jour-là, elle alla à l'école.", "alla"},
        {"futur antérieur", "tu", "ranger", FUTUR, "{sujet} ___ les jouets.", FA, "", C3,
         "Réécris au futur antérieur.", "Tu rangeras les jouets avant ce soir.",
         "Tu auras rangé les jouets avant ce soir.", "auras rangé"},
        // neither tense says a moment: none is added
        {"présent vers passé composé", "les enfants", "jouer", IND_PRES, "{sujet} ___ dans le jardin.", PC, "", C,
         "Réécris au passé composé.", "Les enfants jouent dans le jardin.", "Les enfants ont joué dans le jardin.",
         "ont joué"},
    };
    for (const Cas& c : cas) {
        Exercice e{&sujet(c.sujet), v(c.verbe), c.temps, cadre(c.verbe, c.phrase)};
        ASSERT_NE(e.cadre, nullptr) << c.nom;
        e.temps_transpose = c.vers_temps;
        if (*c.vers_sujet != '\0') {
            e.sujet_transpose = &sujet(c.vers_sujet);
        }
        e.deux_genres = true;  // as the fronts draw it: the sentences keep one gender all the same
        const Item item = decrire_transposer(e, 3, {"", c.noms});
        EXPECT_EQ(item.demande, c.demande) << c.nom;
        EXPECT_EQ(texte_enonce(item), c.donnee) << c.nom;
        EXPECT_EQ(texte_corrige(item), c.corrige) << c.nom;
        EXPECT_EQ(item.corrige.reponse, c.reponse) << c.nom;
    }
}

// The moments of a pair: each tense keeps its own, answers the other's, or says none.
TEST(Transposer, MomentsFaceALAutreTemps)
{
    struct Cas {
        const char* temps;
        const char* autre;
        const char* devant;
        const char* fin;
    };
    const Cas cas[] = {
        {IND_PRES, FUTUR, "", ""},
        {IND_PRES, IMPARFAIT, "Aujourd'hui, ", ""},
        {FUTUR, IMPARFAIT, "Demain, ", ""},
        {PC, PS, "Ce jour-là, ", ""},
        {PC, IND_PRES, "", ""},
        {IMPARFAIT, IND_PRES, "Autrefois, ", ""},
        {PQP, PC, "La veille, ", ""},
        {FA, FUTUR, "", " avant ce soir"},
        {FUTUR, FA, "", " avant ce soir"},
        {IND_PRES, FA, "", ""},
    };
    for (const Cas& c : cas) {
        const MomentsDeLaPhrase m = moments_face_a(c.temps, c.autre);
        EXPECT_EQ(m.devant, c.devant) << c.temps << " / " << c.autre;
        EXPECT_EQ(m.fin, c.fin) << c.temps << " / " << c.autre;
    }
    // every pair a class practises is a pair both ways, and a tense is no pair with itself
    for (const std::string_view a : temps_transposables()) {
        EXPECT_FALSE(se_transpose(a, a)) << a;
        for (const std::string_view b : temps_transposables()) {
            EXPECT_EQ(se_transpose(a, b), se_transpose(b, a)) << a << " / " << b;
        }
    }
    EXPECT_FALSE(se_transpose(IND_PRES, PQP));
    EXPECT_FALSE(se_transpose(IND_PRES, SUBJ));
}

// ------------------------------------------------------------------ draws

// Over every grade and without one, many sheets: each line changes one thing, a change the
// class practises, drawn in a frame that reads right with both sentences, with the grade's
// tenses and the passé simple at the third persons; no verb twice on a sheet.
TEST(Transposer, ChaqueLigneTireeSeReecritBien)
{
    for (const char* niveau : {"", "CE1", "CE2", "CM1", "CM2"}) {
        Requete r;
        if (*niveau != '\0') {
            r.niveau = {niveau};
        } else {
            r.groupes = {"1,2,3"};
            r.tous_les_temps = true;
        }
        r.exercice = "transposer";
        r.copies = "60";
        r.graine = "5";
        const Demande d = std::get<Demande>(examiner(r));
        const JeuDeFiches jeu = tirer_demande(d);
        ASSERT_EQ(jeu.size(), 60u) << niveau;
        int temps_changes = 0;
        int sujets_changes = 0;
        for (const Fiche& f : jeu) {
            ASSERT_EQ(f.exercices.size(), static_cast<std::size_t>(PHRASES_A_TRANSPOSER)) << niveau;
            std::set<const Verbe*> verbes;
            for (const Exercice& e : f.exercices) {
                const std::string ligne = std::string(niveau) + " : " + e.verbe->infinitif + ", " + e.temps;
                EXPECT_TRUE(verbes.insert(e.verbe).second) << ligne;
                ASSERT_NE(e.cadre, nullptr) << ligne;
                const Exercice t = transposee(e);
                // one change, and a real one
                EXPECT_NE(e.sujet_transpose == nullptr, e.temps_transpose.empty()) << ligne;
                if (!e.temps_transpose.empty()) {
                    ++temps_changes;
                    EXPECT_TRUE(se_transpose(e.temps, e.temps_transpose)) << ligne << " -> " << e.temps_transpose;
                } else {
                    ++sujets_changes;
                    EXPECT_TRUE(est_pronom(*e.sujet) && est_pronom(*t.sujet)) << ligne;
                    EXPECT_TRUE(e.sujet->personne != t.sujet->personne || e.sujet->nombre != t.sujet->nombre ||
                                entiere(phrase_donnee(e)) != entiere(phrase_transposee(e)))
                        << ligne << " : " << e.sujet->etiquette << " -> " << t.sujet->etiquette;
                }
                for (const Exercice* x : {&e, &t}) {
                    EXPECT_NE(std::find(d.temps.begin(), d.temps.end(), x->temps), d.temps.end()) << ligne;
                    EXPECT_TRUE(cadre_convient(*e.cadre, *x)) << ligne << " : " << e.cadre->phrase;
                    if (x->temps == PS && std::string_view(niveau).starts_with("CM")) {
                        EXPECT_EQ(x->sujet->personne, 3) << ligne;
                    }
                }
                const std::string donnee = entiere(phrase_donnee(e));
                const std::string corrige = entiere(phrase_transposee(e));
                EXPECT_NE(donnee, corrige) << ligne;
                // a new tense the verb shows, not the time word alone (« il punit »)
                if (!e.temps_transpose.empty()) {
                    EXPECT_NE(phrase_donnee(e).reponse, phrase_transposee(e).reponse) << ligne << " : " << corrige;
                }
                // « Ce jour-là, » only where one day holds the event: a frame that takes the
                // passé simple, not « Ce jour-là, elle a habité à la campagne. »
                for (const Exercice* x : {&e, &t}) {
                    const std::string phrase = x == &e ? donnee : corrige;
                    Exercice passe_simple = *x;
                    passe_simple.temps = PS;
                    EXPECT_TRUE(!phrase.starts_with("Ce jour-là") || cadre_convient(*e.cadre, passe_simple))
                        << ligne << " : " << phrase;
                }
                EXPECT_EQ(corrige.find("???"), std::string::npos) << ligne;
                EXPECT_FALSE(corrige.starts_with("Hier") && t.temps != PC) << corrige;
                EXPECT_FALSE(corrige.starts_with("Demain") && t.temps != FUTUR) << corrige;
            }
        }
        // both changes, line by line in turn
        EXPECT_GT(temps_changes, 60) << niveau;
        EXPECT_GT(sujets_changes, 60) << niveau;
    }
}

// A grade's sheets are drawn as its other sheets are: its named verbs on the first lines
// of every sheet, about four in ten, each in turn across a class set; in cycle 2 at least
// half of a sheet's sentences to write at a third person, the pronouns il, elle, ils,
// elles among them; a CM passé simple at the third persons only.
TEST(Transposer, UnNiveauTireCommeSesAutresFiches)
{
    const std::vector<std::string> nommes_ce1 = {"être",    "avoir",   "aller", "dire", "faire",
                                                 "pouvoir", "prendre", "venir", "voir", "vouloir"};
    const auto plus = [](std::vector<std::string> v, std::initializer_list<const char*> ajout) {
        v.insert(v.end(), ajout.begin(), ajout.end());
        return v;
    };
    struct Cas {
        const char* niveau;
        std::vector<std::string> nommes;
        bool troisiemes_d_abord;
        const char* changement;
    };
    const Cas cas[] = {
        {"CE1", nommes_ce1, true, "mixte"},
        {"CE2", plus(nommes_ce1, {"partir"}), true, "mixte"},
        {"CE2", plus(nommes_ce1, {"partir"}), true, "sujet"},
        {"CM1", plus(nommes_ce1, {"partir", "devoir"}), false, "temps"},
        {"CM2", plus(nommes_ce1, {"partir", "devoir"}), false, "mixte"},
    };
    const auto contient = [](const std::vector<std::string>& v, const std::string& x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    };
    for (const Cas& c : cas) {
        for (const char* graine : {"1", "7", "19"}) {
            SCOPED_TRACE(std::string(c.niveau) + ", " + c.changement + ", graine " + graine);
            const JeuDeFiches jeu = jeu_demande(
                {.exercice = {"transposer"}, .changement = {c.changement}, .copies = {"200"}, .graine = {graine},
                 .niveau = {c.niveau}});
            ASSERT_EQ(jeu.size(), 200u);
            std::map<std::string, int> nommes_sur_30;
            std::map<std::string, int> pronoms;
            int lignes = 0;
            for (std::size_t n = 0; n < jeu.size(); ++n) {
                ASSERT_EQ(jeu[n].exercices.size(), static_cast<std::size_t>(PHRASES_A_TRANSPOSER));
                int nommees = 0, troisiemes = 0;
                for (const Exercice& e : jeu[n].exercices) {
                    ++lignes;
                    const Exercice t = transposee(e);
                    if (contient(c.nommes, e.verbe->infinitif)) {
                        ++nommees;
                        nommes_sur_30[e.verbe->infinitif] += n < 30;
                    }
                    troisiemes += t.sujet->personne == 3;
                    if (t.sujet->personne == 3 && est_pronom(*t.sujet)) {
                        ++pronoms[t.sujet->etiquette];
                    }
                    for (const Exercice* x : {&e, &t}) {
                        if (x->temps == PS) {
                            EXPECT_EQ(x->sujet->personne, 3) << x->sujet->etiquette << " + " << e.verbe->infinitif;
                        }
                    }
                }
                // four named lines in ten on the other sheets: two in four here
                EXPECT_GE(10 * nommees, LIGNES_NOMMEES * PHRASES_A_TRANSPOSER) << "fiche " << n;
                if (c.troisiemes_d_abord) {
                    EXPECT_GE(2 * troisiemes, PHRASES_A_TRANSPOSER) << "fiche " << n;
                }
            }
            // a 30-sheet set: every named verb has its share, none twice another's
            const auto [moins, plus_] = std::minmax_element(
                nommes_sur_30.begin(), nommes_sur_30.end(),
                [](const auto& a, const auto& b) { return a.second < b.second; });
            EXPECT_EQ(nommes_sur_30.size(), c.nommes.size());
            EXPECT_LE(plus_->second, 2 * moins->second) << plus_->first << " / " << moins->first;
            for (const char* p : {"il", "elle", "ils", "elles"}) {
                EXPECT_GE(pronoms[p] * 100, lignes) << p;  // at least 1 % of the lines each
            }
        }
    }
}

// The teacher's choice of change is kept on every line; a seed redraws the same sheets.
TEST(Transposer, LeChangementChoisiSurChaqueLigne)
{
    for (const char* changement : {"temps", "sujet"}) {
        Requete r;
        r.niveau = {"CE2"};
        r.changement = changement;
        r.copies = "20";
        r.graine = "9";
        const JeuDeFiches jeu = jeu_demande(r);
        const JeuDeFiches encore = jeu_demande(r);
        ASSERT_EQ(jeu.size(), 20u) << changement;
        for (std::size_t i = 0; i < jeu.size(); ++i) {
            EXPECT_EQ(jeu[i].genre, Genre::Transposer);
            ASSERT_EQ(jeu[i].exercices.size(), encore[i].exercices.size());
            for (std::size_t k = 0; k < jeu[i].exercices.size(); ++k) {
                const Exercice& e = jeu[i].exercices[k];
                EXPECT_EQ(std::string_view(changement) == "temps", !e.temps_transpose.empty());
                EXPECT_EQ(std::string_view(changement) == "sujet", e.sujet_transpose != nullptr);
                EXPECT_EQ(entiere(phrase_transposee(e)), entiere(phrase_transposee(encore[i].exercices[k])));
            }
        }
    }
}

// A frame whose other words hang on the subject or the tense, and that the bank says so
// of, is left out for that change: « Hier, tu es venu chez nous. » never gets « nous » or
// « je », « Demain, … » never a tense other than the future; the same frames are drawn
// for the changes they can make.
TEST(Transposer, UnCadreNEstPasTirePourUnChangementQuIlNeSupportePas)
{
    const Cadre* chez_nous = cadre("venir", "Hier, {sujet} ___ chez nous.");
    const Cadre* demain = cadre("ranger", "Demain, {sujet} ___ {mon} cartable.");
    ASSERT_NE(chez_nous, nullptr);
    ASSERT_NE(demain, nullptr);
    const std::vector<std::string> verbes{"venir", "ranger"};
    const std::vector<std::string> temps{IND_PRES, FUTUR, PC};
    const std::vector<const Sujet*> pronoms = sujets_pronoms();
    int chez_nous_tire = 0;
    int demain_tire = 0;
    for (const Changement changement : {Changement::Sujet, Changement::Temps}) {
        const ReglesDeTirage regles{&verbes_connus(), {}, nullptr, true, changement};
        for (std::uint64_t graine = 1; graine <= 300; ++graine) {
            Generateur g(graine);
            for (const Exercice& e : tirer_transposer({verbes, temps, pronoms, regles}, g)) {
                const Exercice t = transposee(e);
                if (e.cadre == chez_nous) {
                    ++chez_nous_tire;
                    EXPECT_NE(e.sujet->personne, 1) << e.sujet->etiquette;
                    EXPECT_NE(t.sujet->personne, 1) << t.sujet->etiquette;
                }
                if (e.cadre == demain) {
                    ++demain_tire;
                    EXPECT_EQ(e.temps, FUTUR);
                    EXPECT_EQ(t.temps, FUTUR);
                }
            }
        }
    }
    EXPECT_GT(chez_nous_tire, 0);
    EXPECT_GT(demain_tire, 0);
}

// ------------------------------------------------------------------ the request

TEST(Transposer, LaDemandeNommeLeChangement)
{
    struct Cas {
        std::optional<std::string> exercice;
        std::optional<std::string> changement;
        std::vector<std::string> temps;
        std::optional<Changement> attendu;  // none: refused with `message`
        std::string message;
        std::vector<std::string> personnes = {};
    };
    const Cas cas[] = {
        {"transposer", std::nullopt, {IND_PRES, FUTUR}, Changement::Mixte, ""},
        {std::nullopt, "temps", {IND_PRES, FUTUR}, Changement::Temps, ""},
        {"transposer", " Sujet ", {IND_PRES}, Changement::Sujet, ""},
        {"transposer", "mixte", {IND_PRES}, Changement::Mixte, ""},
        {"transposer", "genre", {IND_PRES}, std::nullopt,
         "changement inconnu : \"genre\" (changements possibles : mixte, temps, sujet)."},
        {"tableau", "temps", {IND_PRES}, std::nullopt,
         "le changement des phrases ne se fait qu'avec l'exercice « transposer », pas avec « tableau »."},
        {"conjuguer", "temps", {IND_PRES}, std::nullopt,
         "le changement des phrases ne se fait qu'avec l'exercice « transposer », pas avec « conjuguer »."},
        {"transposer", std::nullopt, {SUBJ, COND}, std::nullopt,
         "aucun temps choisi ne se prête aux phrases à réécrire : il en faut un parmi « indicatif présent », "
         "« indicatif imparfait », « indicatif passé simple », « indicatif futur simple », « indicatif passé "
         "composé », « indicatif plus-que-parfait », « indicatif futur antérieur »."},
        {"transposer", "temps", {IND_PRES, PQP}, std::nullopt,
         "pour changer le temps des phrases, il faut deux temps choisis qui se répondent, comme « indicatif "
         "présent » et « indicatif futur simple »."},
        {"transposer", "sujet", {IND_PRES}, std::nullopt,
         "pour changer le sujet des phrases, il faut au moins deux personnes parmi celles choisies (3S).", {"3S"}},
        {"transposer", "temps", {IND_PRES, FUTUR}, Changement::Temps, "", {"3S"}},
    };
    for (const Cas& c : cas) {
        Requete r;
        r.exercice = c.exercice;
        r.changement = c.changement;
        r.groupes = {"1"};
        r.temps = c.temps;
        r.personnes = c.personnes;
        const auto examen = examiner(r);
        const std::string nom = c.changement.value_or("(aucun)") + " / " + c.exercice.value_or("(aucun)");
        if (c.attendu) {
            ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << nom << " : " << std::get<Refus>(examen).messages.front();
            EXPECT_EQ(std::get<Demande>(examen).genre, Genre::Transposer) << nom;
            EXPECT_EQ(std::get<Demande>(examen).changement, *c.attendu) << nom;
        } else {
            ASSERT_TRUE(std::holds_alternative<Refus>(examen)) << nom;
            EXPECT_EQ(std::get<Refus>(examen).messages, std::vector<std::string>{c.message}) << nom;
        }
    }
}

// ------------------------------------------------------------------ the page

namespace {

struct PageLue {
    std::vector<Trace> textes;
    std::vector<Trace> lignes;  // the ruled lines to write on
};

// The pupil's part of `fiche` down to `bas`, read off the recording canvas below the heading.
PageLue partie_eleve(const Fiche& fiche, double bas, double haut_des_items)
{
    CanevasEnregistreur c;
    const FicheDecrite decrite = decrire_fiche(fiche);
    dessiner_eleve(c, decrite, {"Essai", std::nullopt, fiche.presentation}, bas, PALETTE_COULEUR);
    PageLue p;
    for (const Trace& t : c.traces) {
        if (t.y1 >= haut_des_items) {
            continue;  // the header, the title, the instruction and their rules
        }
        if (t.genre == Trace::Texte && !t.texte.empty()) {
            p.textes.push_back(t);
        } else if (t.genre == Trace::Ligne) {
            p.lignes.push_back(t);
        }
    }
    return p;
}

}  // namespace

// Each sentence under its number and what it asks, then its ruled lines, long enough and
// low enough to write it by hand, before the next one starts; two on a half page, three on
// a whole one; the key writes each rewritten sentence with its verb in the answer's colour.
TEST(Transposer, LaPageDonneChaquePhraseSesLignesEtSonCorrige)
{
    Requete r;
    r.niveau = {"CM2"};
    r.exercice = "transposer";
    r.graine = "8";
    const JeuDeFiches jeu = jeu_demande(r);
    ASSERT_EQ(jeu.size(), 1u);
    const Fiche& fiche = jeu.front();
    const FicheDecrite decrite = decrire_fiche(fiche);
    const std::vector<Item>& items = decrite.blocs.front().items;
    ASSERT_EQ(items.size(), static_cast<std::size_t>(PHRASES_A_TRANSPOSER));

    // the heading ends above the instruction's rule: the items start under it
    CanevasEnregistreur tete;
    const double haut = cadre_eleve(tete, {"Essai", std::nullopt, fiche.presentation}, PALETTE_COULEUR);
    for (const auto& [bas, par_phrase] : {std::pair{BAS_MOITIE_ELEVE, 2}, std::pair{BAS_PAGE_ELEVE, 3}}) {
        const PageLue p = partie_eleve(fiche, bas, haut);
        ASSERT_EQ(p.textes.size(), 3 * items.size()) << bas;
        ASSERT_EQ(p.lignes.size(), par_phrase * items.size()) << bas;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Trace& numero = p.textes[3 * k];
            const Trace& demande = p.textes[3 * k + 1];
            const Trace& phrase = p.textes[3 * k + 2];
            EXPECT_EQ(numero.texte, std::to_string(k + 1) + ") ");
            EXPECT_EQ(demande.texte, items[k].demande);
            EXPECT_EQ(phrase.texte, items[k].enonce.avant);
            EXPECT_LT(phrase.y1, demande.y1);
            EXPECT_GE(phrase.etat.taille, TAILLE_TEXTE_MIN);
            const double fin_de_part = k + 1 < items.size() ? p.textes[3 * (k + 1)].y1 + 10 : bas;
            double au_dessus = phrase.y1;
            double longueur = 0;
            for (int l = 0; l < par_phrase; ++l) {
                const Trace& ligne = p.lignes[par_phrase * k + l];
                EXPECT_DOUBLE_EQ(ligne.y1, ligne.y2);
                EXPECT_DOUBLE_EQ(ligne.x1, phrase.x1);
                EXPECT_NEAR(ligne.x2, A4_WIDTH - 20 * MM, 1e-6);
                // room for a hand: a Seyès line's height below the text above it
                EXPECT_GE(au_dessus - ligne.y1, 20) << k << ", " << l;
                EXPECT_GT(ligne.y1, fin_de_part) << k << ", " << l;
                longueur += ligne.x2 - ligne.x1;
                au_dessus = ligne.y1;
            }
            // a hand writes wider than the type: the lines hold twice the typed sentence
            EXPECT_GT(longueur, 2 * largeur_texte(phrase.texte, Police::Helvetica, TAILLE_TEXTE)) << phrase.texte;
        }
    }

    // the key: each rewritten sentence, its verb in green between the rest in blue
    CanevasEnregistreur c;
    dessiner_corrige(c, decrite, {"Essai", std::nullopt, fiche.presentation}, HALF_HEIGHT, PlaceDuCorrige::DemiPage,
                     PALETTE_COULEUR);
    std::vector<Trace> reponses;
    for (const Trace& t : c.textes()) {
        if (t.etat.fill == PDF_ANSWER_GREEN) {
            reponses.push_back(t);
        }
    }
    ASSERT_EQ(reponses.size(), items.size());
    for (std::size_t k = 0; k < items.size(); ++k) {
        EXPECT_EQ(reponses[k].texte, items[k].corrige.reponse);
    }
}

// The preview shows what the page prints: each line's request, its sentence and its ruled
// lines; the JSON gives the item's own texts.
TEST(Transposer, ApercuEtJsonDisentLaMemeChose)
{
    Requete r;
    r.niveau = {"CE2"};
    r.exercice = "transposer";
    r.graine = "2";
    const JeuDeFiches jeu = jeu_demande(r);
    ASSERT_EQ(jeu.size(), 1u);
    const std::string html = rendre_apercu(jeu, "Essai", "", {});
    const std::string json = exercices_json(jeu, "Essai");
    const FicheDecrite decrite = decrire_fiche(jeu.front());
    for (const Item& item : decrite.blocs.front().items) {
        EXPECT_NE(html.find("<span class=\"demande\">" + echapper_html(item.demande) + "</span>"), std::string::npos)
            << item.demande;
        EXPECT_NE(html.find(echapper_html(item.enonce.avant)), std::string::npos) << item.enonce.avant;
        EXPECT_NE(json.find("\"demande\": \"" + item.demande + "\""), std::string::npos) << item.demande;
        EXPECT_NE(json.find("\"corrige\": \"" + texte_corrige(item) + "\""), std::string::npos);
        EXPECT_NE(json.find("\"reponse\": \"" + item.corrige.reponse + "\""), std::string::npos);
    }
    std::size_t lignes = 0;
    for (std::size_t i = html.find("class=\"a-ecrire\""); i != std::string::npos;
         i = html.find("class=\"a-ecrire\"", i + 1)) {
        ++lignes;
    }
    EXPECT_EQ(lignes, 2 * decrite.blocs.front().items.size());
}

// fiches as a teacher runs it: a class set in black and white with the keys apart, its
// JSON the sheets it wrote, and a request the kind cannot serve refused in French.
TEST(Transposer, FichesDeBoutEnBout)
{
    DossierTemporaire dossier;
    const std::string pdf = dossier / "transposer.pdf";
    const Execution e = executer({FICHES_EXE, "fiche", "--exercice", "transposer", "--niveau", "CM1", "--changement",
                                  "temps", "--copies", "3", "--graine", "4", "--noir-et-blanc", "--corrige-a-part",
                                  "--json", "-o", pdf});
    ASSERT_EQ(e.code, 0) << e.erreurs;
    EXPECT_TRUE(e.sortie.starts_with("{")) << e.sortie;
    EXPECT_NE(e.sortie.find("\"exercice\": \"transposer\""), std::string::npos);
    EXPECT_NE(e.sortie.find("\"temps_transpose\": "), std::string::npos);
    // a change of tense alone: each line keeps its subject
    const std::regex sujets(R"x("sujet": "([^"]*)",\s*"sujet_transpose": "([^"]*)")x");
    int lignes = 0;
    for (auto it = std::sregex_iterator(e.sortie.begin(), e.sortie.end(), sujets); it != std::sregex_iterator(); ++it) {
        EXPECT_EQ((*it)[1], (*it)[2]);
        ++lignes;
    }
    EXPECT_EQ(lignes, 3 * PHRASES_A_TRANSPOSER);
    EXPECT_EQ(lire_fichier(pdf).substr(0, 5), "%PDF-");

    const Execution refus = executer({FICHES_EXE, "fiche", "--exercice", "tableau", "--changement", "sujet",
                                      "--groupes", "1", "--temps", "indicatif présent", "-o", dossier / "non.pdf"});
    EXPECT_NE(refus.code, 0);
    EXPECT_NE(refus.erreurs.find("ne se fait qu'avec l'exercice « transposer »"), std::string::npos) << refus.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier / "non.pdf"));
}

// A sheet of more sentences than a draw gives today (when the number of items is asked)
// shares the same room, closer: each sentence, its request and at least one ruled line
// inside its share, the line under the sentence and above the next one's number, none
// below the part's bottom.
TEST(Transposer, PlusDePhrasesSePartagentLaPlace)
{
    Requete r;
    r.niveau = {"CE2"};
    r.exercice = "transposer";
    r.copies = "2";
    r.graine = "6";
    const JeuDeFiches jeu = jeu_demande(r);
    ASSERT_EQ(jeu.size(), 2u);
    Fiche longue = jeu[0];
    longue.exercices.insert(longue.exercices.end(), jeu[1].exercices.begin(), jeu[1].exercices.begin() + 3);
    const std::size_t n = longue.exercices.size();
    ASSERT_GT(n, static_cast<std::size_t>(PHRASES_A_TRANSPOSER));
    CanevasEnregistreur tete;
    const double haut = cadre_eleve(tete, {"Essai", std::nullopt, longue.presentation}, PALETTE_COULEUR);
    const PageLue p = partie_eleve(longue, BAS_MOITIE_ELEVE, haut);
    ASSERT_EQ(p.textes.size(), 3 * n);
    ASSERT_GE(p.lignes.size(), n);
    const std::size_t par_phrase = p.lignes.size() / n;
    ASSERT_EQ(p.lignes.size(), par_phrase * n);
    for (std::size_t k = 0; k < n; ++k) {
        const double phrase = p.textes[3 * k + 2].y1;
        const double suivante = k + 1 < n ? p.textes[3 * (k + 1)].y1 + 10 : BAS_MOITIE_ELEVE;
        for (std::size_t l = 0; l < par_phrase; ++l) {
            const double y = p.lignes[par_phrase * k + l].y1;
            EXPECT_LT(y, phrase - TAILLE_TEXTE) << k;
            EXPECT_GT(y, suivante) << k;
        }
    }
}
