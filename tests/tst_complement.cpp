// SPDX-License-Identifier: GPL-3.0-or-later
// The complement of the command line: every simple form and participle against a second,
// independent conjugator, the forms a teacher checks first, agreement with "être", and
// the two tables kept apart (the window's 181 unchanged).
#include "data/donnees_conjugaison.h"
#include "engine/enonce.h"
#include "data/orthographe.h"
#include "tests/outils_essai.h"
#include "texte/texte.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

using namespace fiches;

namespace {

using namespace essai::noms_des_temps;
using essai::sujet;

const Verbe& verbe(const std::string& infinitif)
{
    static const IndexVerbes index = construire_index_tous_les_verbes();
    return *index.at(infinitif);
}

// "se lever" -> "lever", "s'habiller" -> "habiller".
std::string verbe_de_base(const Verbe& v)
{
    return v.infinitif.substr(v.infinitif.starts_with("se ") ? 3 : est_pronominal(v) ? 2 : 0);
}

// A form of a pronominal verb without its pronoun: "me lève" -> "lève", "m'habille" ->
// "habille", "lève-toi" -> "lève".
std::string sans_pronom(const Verbe& v, std::string_view t, std::string_view f)
{
    if (!est_pronominal(v)) {
        return std::string(f);
    }
    if (t == IMP) {
        return std::string(f.substr(0, f.rfind('-')));
    }
    const std::size_t espace = f.find(' '), apostrophe = f.find('\'');
    return std::string(f.substr(std::min(espace, apostrophe) + 1));
}

// The participle stored in a compound form: its last word ("suis allé" -> "allé").
std::string participe(const Verbe& v, char nombre)
{
    const std::string_view f = *forme(v, PC, 3, nombre);
    return std::string(f.substr(f.rfind(' ') + 1));
}

// ---------------------------------------------------------------- the other conjugator

// The forms as the table spells them compared with the forms of a conjugator that keeps the
// spelling before 1990: without the circumflex on i and u ("connait", "connaît"). The
// circumflex that the reform keeps ("dû", "connûmes") is checked by the quoted forms.
std::string sans_circonflexe(std::string f)
{
    for (const auto& [de, par] : {std::pair<std::string, std::string>{"î", "i"}, {"û", "u"}}) {
        for (std::size_t i = f.find(de); i != std::string::npos; i = f.find(de, i)) {
            f.replace(i, de.size(), par);
        }
    }
    return f;
}

// Its tenses, as it names them, and ours; the participle is checked apart.
const std::map<std::string, std::string> TEMPS_DU_CONJUGUEUR = {
    {"indicative present", IND_PRES}, {"indicative imperfect", IMPARFAIT},  {"indicative future", FUTUR},
    {"indicative past", PS},          {"conditional present", COND},        {"subjunctive present", SUBJ},
    {"subjunctive imperfect", SUBJ_IMP}, {"imperative present", IMP},
};

// A verb as the conjugator gives it: tense -> forms in the order 1S … 3P (the imperative
// 2S, 1P, 2P; the participle m.s., m.pl., f.s., f.pl.) -> accepted spellings; an empty
// list means no form.
using Conjugaison = std::map<std::string, std::vector<std::vector<std::string>>>;

// The conjugator's names of the verbs that the table writes in the 1990 spelling.
const std::map<std::string, std::string> NOMS_CLASSIQUES = {{"connaitre", "connaître"}, {"naitre", "naître"}};

std::string nom_pour_le_conjugueur(const Verbe& v)
{
    const std::string base = verbe_de_base(v);
    const auto it = NOMS_CLASSIQUES.find(base);
    return it != NOMS_CLASSIQUES.end() ? it->second : base;
}

std::vector<std::string> variantes(const std::string& ligne)
{
    std::vector<std::string> v;
    for (std::size_t debut = 0; debut <= ligne.size();) {
        std::size_t fin = ligne.find(", ", debut);
        if (fin == std::string::npos) {
            fin = ligne.size();
        }
        if (fin > debut) {
            v.push_back(sans_circonflexe(ligne.substr(debut, fin - debut)));
        }
        debut = fin + 2;
    }
    return v;
}

// Its output for a list of verbs: "- indicative present:" then one line per person, a
// verb ending with a line "-" (a verb it does not know gives that line alone).
std::vector<Conjugaison> lire_conjugaisons(const std::string& texte)
{
    std::vector<Conjugaison> verbes(1);
    std::string temps;
    for (std::size_t debut = 0; debut < texte.size();) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) {
            fin = texte.size();
        }
        const std::string ligne = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (ligne == "-") {
            verbes.emplace_back();
            temps.clear();
        } else if (ligne.starts_with("- ") && ligne.ends_with(":")) {
            temps = ligne.substr(2, ligne.size() - 3);
            verbes.back()[temps];
        } else if (!temps.empty()) {
            verbes.back()[temps].push_back(variantes(ligne));
        }
    }
    verbes.pop_back();
    return verbes;
}

// A form of the table that the conjugator spells otherwise, and why the table is right.
struct Ecart {
    const char* verbe;
    const char* temps;  // ours, or "participe passé"
    int rang;           // 0 = 1S … 5 = 3P; the imperative 0 = 2S, 1 = 1P, 2 = 2P
    const char* forme;
    const char* raison;
};

// None today: every form of the complement agrees with it. A difference found later
// goes here with the grammar that settles it, e.g. {"payer", IND_PRES, 0, "paie", "…"}.
const std::vector<Ecart> ECARTS_ADMIS = {};

const Ecart* ecart_admis(const Verbe& v, std::string_view temps, int rang, std::string_view f)
{
    for (const Ecart& e : ECARTS_ADMIS) {
        if (e.verbe == v.infinitif && e.temps == temps && e.rang == rang && e.forme == f) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace

// Every simple-tense form and participle of the complement as a second conjugator, written
// apart from this one, gives it (Debian's french-conjugator, package verbiste): any of its
// spellings is accepted, pronominal verbs are compared through their base verb, and a form
// that differs fails unless ECARTS_ADMIS lists it with its reason.
TEST(ConjugueurIndependant, ChaqueFormeSimpleEtParticipeDuComplement)
{
    std::vector<std::string> commande = {"french-conjugator"};
    for (const Verbe& v : VERBES_COMPLEMENT) {
        commande.push_back(nom_pour_le_conjugueur(v));
    }
    const essai::Execution sortie = essai::executer(commande);
    ASSERT_EQ(sortie.code, 0) << "french-conjugator n'a pas pu être lancé (statut " << sortie.code
                              << ") : installez le paquet verbiste (les scripts du projet l'installent).\n"
                              << sortie.erreurs;
    const std::vector<Conjugaison> conjugaisons = lire_conjugaisons(sortie.sortie);
    ASSERT_EQ(conjugaisons.size(), VERBES_COMPLEMENT.size()) << sortie.sortie << sortie.erreurs;

    std::set<const Ecart*> servis;
    std::size_t comparees = 0;
    for (std::size_t k = 0; k < VERBES_COMPLEMENT.size(); ++k) {
        const Verbe& v = VERBES_COMPLEMENT[k];
        const Conjugaison& autre = conjugaisons[k];
        ASSERT_FALSE(autre.empty()) << v.infinitif << " : inconnu de french-conjugator";
        const auto comparer = [&](std::string_view temps, int rang, const std::optional<std::string>& notre,
                                  const std::vector<std::string>& siennes) {
            ++comparees;
            const std::string ou = v.infinitif + " | " + std::string(temps) + " | " + std::to_string(rang);
            if (!notre || siennes.empty()) {
                EXPECT_EQ(notre.has_value(), !siennes.empty()) << ou << " : une forme d'un côté seulement";
                return;
            }
            if (std::find(siennes.begin(), siennes.end(), sans_circonflexe(*notre)) != siennes.end()) {
                return;
            }
            const Ecart* e = ecart_admis(v, temps, rang, *notre);
            EXPECT_NE(e, nullptr) << ou << " : « " << *notre << " », french-conjugator : « " << siennes.front() << " »";
            servis.insert(e);
        };
        for (const auto& [son_temps, notre_temps] : TEMPS_DU_CONJUGUEUR) {
            ASSERT_TRUE(autre.contains(son_temps)) << v.infinitif << " | " << son_temps;
            const auto& formes = autre.at(son_temps);
            const bool imperatif = notre_temps == IMP;
            ASSERT_EQ(formes.size(), imperatif ? 3u : 6u) << v.infinitif << " | " << son_temps;
            for (std::size_t i = 0; i < formes.size(); ++i) {
                const Personne p = imperatif ? PERSONNES_IMPERATIF[i] : SIX_PERSONNES[i];
                std::optional<std::string> notre;
                if (const auto f = forme(v, notre_temps, p.personne, p.nombre)) {
                    notre = sans_pronom(v, notre_temps, *f);
                }
                comparer(notre_temps, static_cast<int>(i), notre, formes[i]);
            }
        }
        // the participle: masculine singular; with "être" all four, as agreement makes them
        const auto& participes = autre.at("participle past");
        ASSERT_EQ(participes.size(), 4u) << v.infinitif;
        std::string ms = participe(v, 'S'), mp = participe(v, 'P');
        comparer("participe passé", 0, ms, participes[0]);
        if (v.auxiliaire == "être") {
            std::string fs = ms, fp = mp;
            accorder_en_genre(fs, 'F', 'S');
            accorder_en_genre(fp, 'F', 'P');
            comparer("participe passé", 1, mp, participes[1]);
            comparer("participe passé", 2, fs, participes[2]);
            comparer("participe passé", 3, fp, participes[3]);
        }
    }
    EXPECT_GT(comparees, VERBES_COMPLEMENT.size() * 45);
    // a listed difference the table no longer has is taken off the list
    for (const Ecart& e : ECARTS_ADMIS) {
        EXPECT_TRUE(servis.contains(&e)) << "écart admis sans objet : " << e.verbe << " | " << e.temps << " | " << e.forme;
    }
}

// ---------------------------------------------------------------- forms a teacher checks

namespace {

// A key answer the wording must give: verb, tense, subject, and the whole answer.
struct Corrige {
    const char* verbe;
    const char* temps;
    const char* sujet;
    const char* corrige;
};

void verifier_corriges(std::span<const Corrige> cas)
{
    for (const Corrige& c : cas) {
        const Exercice ex{&sujet(c.sujet), &verbe(c.verbe), c.temps};
        EXPECT_EQ(_correction_parts(ex).reponse, c.corrige) << c.verbe << " | " << c.temps << " | " << c.sujet;
    }
}

// The complement follows the 1990 spelling throughout, never mixed with the classical one
// within a verb: the futur and the conditionnel share one stem (« espèrerai »,
// « espèrerais »), and no circumflex stays on i or u outside the passé simple and the
// subjunctive's imperfect, where the reform keeps it (« il connait », « nous vînmes »), and
// the participle « dû », which keeps it to stay apart from « du ».
TEST(DeuxTables, LeComplementEnOrthographeDe1990)
{
    const auto sans_fin = [](std::string_view f, std::size_t fin) { return std::string(f.substr(0, f.size() - fin)); };
    for (const Verbe& v : VERBES_COMPLEMENT) {
        const std::optional<std::string_view> futur = forme(v, "indicatif futur simple", 1, 'S');
        const std::optional<std::string_view> conditionnel = forme(v, "conditionnel présent", 1, 'S');
        if (futur && conditionnel) {
            EXPECT_EQ(sans_fin(*futur, 2), sans_fin(*conditionnel, 3)) << v.infinitif;  // -ai, -ais
        }
        v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view f) {
            const bool garde = t == "indicatif passé simple" || t == "indicatif passé antérieur" ||
                               t.starts_with("subjonctif imparfait") || t == "subjonctif plus-que-parfait";
            if (!garde && !f.ends_with(" dû")) {
                EXPECT_EQ(f.find("î"), std::string_view::npos) << v.infinitif << " | " << t << " | " << p << n << " : " << f;
                EXPECT_EQ(f.find("û"), std::string_view::npos) << v.infinitif << " | " << t << " | " << p << n << " : " << f;
            }
        });
    }
}

}  // namespace

// The answer of the key for a subject of the catalogue; the subjunctive's "que" is the
// sheet's business, not the answer's: « que nous allions » is "nous allions".
TEST(FormesCitees, CorrigesDesFormesQuUnMaitreVerifieDAbord)
{
    const Corrige cas[] = {
        {"aller", IND_PRES, "je", "je vais"},
        {"aller", IND_PRES, "ils", "ils vont"},
        {"aller", FUTUR, "je", "j'irai"},
        {"aller", SUBJ, "nous", "nous allions"},
        {"aller", IMP, "tu", "va"},
        {"aller", PS, "elles", "elles allèrent"},
        {"devoir", PC, "il", "il a dû"},
        {"devoir", PQP, "elles", "elles avaient dû"},
        {"savoir", IMP, "tu", "sache"},
        {"savoir", SUBJ, "je", "je sache"},
        {"pouvoir", IND_PRES, "je", "je peux"},
        {"pouvoir", SUBJ, "vous", "vous puissiez"},
        {"vouloir", IMP, "vous", "veuillez"},
        {"vouloir", SUBJ, "nous", "nous voulions"},
        {"voir", FUTUR, "nous", "nous verrons"},
        {"mourir", PC, "il", "il est mort"},
        {"mourir", PC, "elle", "elle est morte"},
        {"naitre", PS, "il", "il naquit"},
        {"naitre", PC, "elles", "elles sont nées"},
        {"naitre", IND_PRES, "il", "il nait"},
        {"connaitre", IND_PRES, "elle", "elle connait"},
        {"connaitre", PS, "nous", "nous connûmes"},
        {"connaitre", FUTUR, "je", "je connaitrai"},
        {"envoyer", FUTUR, "je", "j'enverrai"},
        {"envoyer", COND, "vous", "vous enverriez"},
        {"envoyer", IND_PRES, "ils", "ils envoient"},
        {"acheter", IND_PRES, "je", "j'achète"},
        {"acheter", FUTUR, "nous", "nous achèterons"},
        {"jeter", IND_PRES, "il", "il jette"},
        {"jeter", FUTUR, "tu", "tu jetteras"},
        {"jeter", IND_PRES, "nous", "nous jetons"},
        {"commencer", IND_PRES, "nous", "nous commençons"},
        {"commencer", IMPARFAIT, "ils", "ils commençaient"},
        {"manger", IMPARFAIT, "je", "je mangeais"},
        {"manger", PS, "nous", "nous mangeâmes"},
        {"recevoir", IND_PRES, "ils", "ils reçoivent"},
        {"recevoir", PC, "tu", "tu as reçu"},
        {"se lever", IMP, "tu", "lève-toi"},
        {"se lever", IND_PRES, "je", "je me lève"},
        {"se lever", PC, "elle", "elle s'est levée"},
        {"s'habiller", IND_PRES, "je", "je m'habille"},
        {"s'habiller", PC, "nous", "nous nous sommes habillés"},
        {"s'habiller", IMP, "vous", "habillez-vous"},
        {"payer", FUTUR, "je", "je paierai"},
        {"espérer", FUTUR, "il", "il espèrera"},
        {"rire", IMPARFAIT, "nous", "nous riions"},
        {"croire", SUBJ_IMP, "il", "il crût"},
        {"partir", PC, "elles", "elles sont parties"},
        {"aller", PC, "elle", "elle est allée"},
        {"descendre", PC, "je", "je suis descendu"},
        {"tenir", PS, "ils", "ils tinrent"},
        {"vivre", PS, "il", "il vécut"},
    };
    verifier_corriges(cas);
}

// "être" makes the participle agree with the subject on the verbs of movement and of
// being, every compound tense and every kind of subject: « elle est allée ».
TEST(AccordAvecEtre, ParticipeDesVerbesDuComplementAvecEtre)
{
    const Corrige cas[] = {
        {"aller", PC, "elle", "elle est allée"},
        {"partir", PC, "elles", "elles sont parties"},
        {"partir", PC, "ils", "ils sont partis"},
        {"arriver", PQP, "moi, Julia, je", "moi, Julia, j'étais arrivée"},
        {"tomber", "conditionnel passé", "mes voisines", "mes voisines seraient tombées"},
        {"rester", "subjonctif passé", "la chatte", "la chatte soit restée"},
        {"devenir", "indicatif futur antérieur", "nous", "nous serons devenus"},
        {"revenir", "indicatif passé antérieur", "ma mère", "ma mère fut revenue"},
        {"naitre", PC, "ma voisine", "ma voisine est née"},
        {"se coucher", PC, "elles", "elles se sont couchées"},
        {"se réveiller", PQP, "moi, Julia, je", "moi, Julia, je m'étais réveillée"},
        {"entrer", IMP_PASSE, "vous", "soyez entrés"},
        {"monter", PC, "le chat", "le chat est monté"},
    };
    verifier_corriges(cas);
}

// ---------------------------------------------------------------- the two tables

TEST(DeuxTables, LeComplementAPartEtLes181Intacts)
{
    ASSERT_EQ(VERBES.size(), 181u);
    std::set<std::string> du_catalogue;
    std::size_t formes_du_catalogue = 0;
    for (const Verbe& v : VERBES) {
        du_catalogue.insert(v.infinitif);
        formes_du_catalogue += v.formes.size();
    }
    EXPECT_EQ(formes_du_catalogue, 16290u);

    std::set<std::string> du_complement;
    for (const Verbe& v : VERBES_COMPLEMENT) {
        EXPECT_TRUE(du_complement.insert(v.infinitif).second) << v.infinitif << " deux fois";
        EXPECT_FALSE(du_catalogue.contains(v.infinitif)) << v.infinitif << " dans les deux tables";
        // every key, but "pouvoir" has no imperative (90 - 3 présent - 3 passé), and a
        // pronominal verb no impératif passé (« sois levé » is a passive without its pronoun)
        EXPECT_EQ(v.formes.size(), v.infinitif == "pouvoir" ? 84u : est_pronominal(v) ? 87u : 90u) << v.infinitif;
        EXPECT_EQ(v.formes.trouver("impératif passé", 2, 'S').has_value(), !est_pronominal(v) && v.infinitif != "pouvoir")
            << v.infinitif;
        EXPECT_TRUE(v.groupe == 1 || v.groupe == 3) << v.infinitif;
        EXPECT_EQ(v.auxiliaire == "être", est_pronominal(v) || v.formes.trouver(PC, 1, 'S')->starts_with("suis "))
            << v.infinitif;
    }
    for (const char* programme : {"aller", "pouvoir", "vouloir", "voir", "devoir", "partir", "savoir", "mettre",
                                  "lire", "manger", "acheter", "se lever", "s'habiller"}) {
        EXPECT_TRUE(du_complement.contains(programme)) << programme;
    }
    EXPECT_GE(du_complement.size(), 60u);

    const IndexVerbes tous = construire_index_tous_les_verbes();
    EXPECT_EQ(tous.size(), du_catalogue.size() + du_complement.size());
    for (const Verbe& v : VERBES) {
        EXPECT_EQ(tous.at(v.infinitif), &v) << v.infinitif;  // the catalogue's own records
    }
    for (const Verbe& v : VERBES_COMPLEMENT) {
        EXPECT_EQ(tous.at(v.infinitif), &v) << v.infinitif;
    }
}

// The groups as school grammars give them, and "être" for the verbs of movement.
TEST(DeuxTables, GroupesEtAuxiliairesDesVerbesDuProgramme)
{
    struct Cas {
        const char* verbe;
        int groupe;
        const char* auxiliaire;
    };
    const Cas cas[] = {
        {"aller", 3, "être"},   {"partir", 3, "être"},    {"venir", 3, "être"},    {"naitre", 3, "être"},
        {"mourir", 3, "être"},  {"descendre", 3, "être"}, {"tomber", 1, "être"},   {"rentrer", 1, "être"},
        {"pouvoir", 3, "avoir"}, {"voir", 3, "avoir"},    {"manger", 1, "avoir"},  {"envoyer", 1, "avoir"},
        {"se lever", 1, "être"}, {"s'habiller", 1, "être"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(verbe(c.verbe).groupe, c.groupe) << c.verbe;
        EXPECT_EQ(verbe(c.verbe).auxiliaire, c.auxiliaire) << c.verbe;
    }
}

// The conventions of the 181 hold in the complement: the same letters, one word a simple
// form, and every compound form the auxiliary's own form, one space, the participle (in
// the plural with "être"), after the pronoun of a pronominal verb.
TEST(DeuxTables, LeComplementSuitLesConventionsDes181)
{
    const std::set<char32_t> permis = {U'â', U'ç', U'è', U'é', U'ê', U'î', U'ï', U'û', U' ', U'-', U'\''};
    for (const Verbe& v : VERBES_COMPLEMENT) {
        const Verbe& aux = verbe(v.auxiliaire);
        const std::string ms = participe(v, 'S');
        v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view f) {
            const std::string ou = v.infinitif + " | " + std::string(t) + " | " + std::to_string(p) + n + " : " + std::string(f);
            for (std::size_t i = 0; i < f.size();) {
                const PointCode c = decoder_utf8(f, i);
                i += c.octets;
                EXPECT_TRUE((c.valeur >= U'a' && c.valeur <= U'z') || permis.contains(c.valeur)) << ou;
            }
            const std::string nu = sans_pronom(v, t, f);
            if (!est_temps_compose(t)) {
                EXPECT_EQ(nu.find(' '), std::string::npos) << ou;
                return;
            }
            const std::string attendu = std::string(*forme(aux, *temps_auxiliaire(t), p, n)) + " " + ms
                + (v.auxiliaire == "être" && n == 'P' ? "s" : "");
            EXPECT_EQ(t == IMP_PASSE ? std::string(f) : nu, attendu) << ou;
        });
    }
}
