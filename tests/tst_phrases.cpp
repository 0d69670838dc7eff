// SPDX-License-Identifier: GPL-3.0-or-later
// Sentences (`--phrases`): the bank of frames and its reader, the sentence of an exercise
// for the pupil and the key, the choice of a frame with the draw, and every sentence the
// bank can give, spelled as the 1990 dictionary spells and keyed with the table's form.
#include "data/cadres.h"
#include "engine/conjuguer.h"
#include "engine/enonce.h"
#include "data/etiquettes.h"
#include "tests/outils_essai.h"
#include "engine/phrase.h"
#include "engine/regles.h"
#include "route/requete.h"
#include "texte/texte.h"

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

const Verbe& verbe(const std::string& infinitif)
{
    return *index_complet().at(infinitif);
}

using essai::sujet;

// One frame read from a line of its own, kept alive for the exercises that point at it.
const Cadre& cadre(const std::string& ligne)
{
    static std::map<std::string, BanqueDeCadres> lues;
    auto [it, nouveau] = lues.try_emplace(ligne);
    if (nouveau) {
        it->second = lire_cadres(ligne, index_complet());
    }
    if (it->second.cadres.size() != 1) {
        throw std::invalid_argument("not one frame: " + ligne);
    }
    return it->second.cadres.front();
}

std::string eleve(const Exercice& ex)
{
    return _student_text(ex);
}

std::string corrige(const Exercice& ex)
{
    const PartiesCorrection p = _correction_parts(ex);
    return p.prefixe + p.reponse + p.suffixe;
}

// The subjects of the catalogue, each label once.
std::vector<const Sujet*> sujets_distincts()
{
    std::vector<const Sujet*> v;
    std::set<std::string> vus;
    for (const Sujet& s : SUJETS) {
        if (vus.insert(s.etiquette).second) {
            v.push_back(&s);
        }
    }
    return v;
}

// Whether a text begins with an upper-case letter (ASCII or a Latin-1 capital).
bool commence_par_majuscule(std::string_view texte)
{
    if (texte.empty()) {
        return false;
    }
    const char32_t c = decoder_utf8(texte, 0).valeur;
    return (c >= U'A' && c <= U'Z') || (c >= U'\u00C0' && c <= U'\u00DE' && c != U'\u00D7') || c == U'\u0152';
}

// Every exercise a frame reads right with: the subjects its verb takes (the imperative's
// persons only for an imperative), the tenses it allows that the verb holds.
std::vector<Exercice> exercices_du_cadre(const Cadre& c)
{
    std::vector<Exercice> v;
    const Verbe& vb = verbe(c.infinitif);
    for (const std::string_view temps : TOUS_LES_TEMPS) {
        for (const Sujet* s : sujets_distincts()) {
            Exercice ex{s, &vb, std::string(temps), &c};
            if (sujet_convient(*s, vb) && forme(vb, temps, s->personne, s->nombre) && cadre_convient(c, ex)) {
                v.push_back(std::move(ex));
            }
        }
    }
    return v;
}

// Whether a sentence starts with one of `debuts`, holds one of `mots`.
bool debut(const std::string& phrase, std::initializer_list<std::string_view> debuts)
{
    return std::any_of(debuts.begin(), debuts.end(), [&](std::string_view d) { return phrase.starts_with(d); });
}

bool dedans(const std::string& phrase, std::initializer_list<std::string_view> mots)
{
    return std::any_of(mots.begin(), mots.end(), [&](std::string_view m) { return phrase.find(m) != std::string::npos; });
}

}  // namespace

TEST(Cadres, LaBanqueSeLitEntiere)
{
    const BanqueDeCadres& banque = banque_de_cadres();
    for (const ErreurCadre& e : banque.erreurs) {
        ADD_FAILURE() << "data/phrases.txt:" << e.ligne << ": " << e.message;
    }
    ASSERT_FALSE(banque.cadres.empty());
    for (const Cadre& c : banque.cadres) {
        EXPECT_TRUE(index_complet().contains(c.infinitif)) << c.ligne;
        EXPECT_TRUE(c.temps.any()) << c.ligne;
        EXPECT_TRUE(c.personnes.any()) << c.ligne;
    }
}

TEST(Cadres, LecteurRefuseLesLignesFautives)
{
    struct Cas {
        const char* ligne;
        const char* raison;  // a word of the message
    };
    const Cas cas[] = {
        {"aller | * | * ", "four fields"},
        {"alller | * | * | {sujet} ___ là.", "unknown verb"},
        {"aller | 4S | * | {sujet} ___ là.", "unknown subject"},
        {"aller | 1s | * | {sujet} ___ là.", "unknown subject"},
        {"aller | humains, vivants | * | {sujet} ___ là.", "two kinds"},
        {"aller | vivants, la chatte | * | {sujet} ___ là.", "named subjects"},
        {"aller | le dragon | * | {sujet} ___ là.", "unknown subject"},
        {"aller | * | futur | {sujet} ___ là.", "unknown tense"},
        {"aller | * | présent, | {sujet} ___ là.", "unknown tense"},
        {"aller | * | * | {sujet} là.", "one {sujet} and one ___"},
        {"aller | * | * | {sujet} ___ là ___.", "one {sujet} and one ___"},
        {"aller | * | * | ___ {sujet} là.", "follows {sujet}"},
        {"aller | * | * | {sujet} ____ là.", "follows {sujet}"},
        {"aller | * | * | {sujet} ___ chez {ton} oncle.", "unknown mark"},
        {"aller | * | * | {sujet} ___ chez {ma} amie.", "{ma}"},
        {"aller | * | * | {sujet} ___ chez {ma} histoire.", "{ma}"},
        {"aller | * | * | {sujet} ___ là", "full stop"},
        {"aller | * | * | {sujet} ___  là.", "double space"},
        {"aller | * | * | {sujet} ___ là .", "double space"},
        {"aller | * | * | Demain, {sujet} ___ là.", "subjunctive"},
        {"aller | * | subjonctif passé | Hier, {sujet} ___ là.", "subjunctive"},
        {"aller | * | * | {sujet} ___ là | ici.", "double space, or"},
    };
    for (const Cas& c : cas) {
        const BanqueDeCadres b = lire_cadres(c.ligne, index_complet());
        EXPECT_TRUE(b.cadres.empty()) << c.ligne;
        ASSERT_EQ(b.erreurs.size(), 1u) << c.ligne;
        EXPECT_EQ(b.erreurs[0].ligne, 1);
        EXPECT_NE(b.erreurs[0].message.find(c.raison), std::string::npos) << c.ligne << " -> " << b.erreurs[0].message;
    }

    // the verbs in code-point order, a verb's frames together; comments and blank lines skipped
    const BanqueDeCadres b = lire_cadres("# aller\n\naller | * | * | {sujet} ___ là.\n"
                                         "être | * | * | {sujet} ___ là.\n"
                                         "aller | * | * | {sujet} ___ ici.\n"
                                         "  # indented comment\n"
                                         "être | * | * | {sujet} ___ ici.\n",
                                         index_complet());
    ASSERT_EQ(b.cadres.size(), 3u);
    EXPECT_EQ(b.cadres[0].ligne, 3);
    EXPECT_EQ(b.cadres[2].ligne, 7);
    ASSERT_EQ(b.erreurs.size(), 1u);
    EXPECT_EQ(b.erreurs[0].ligne, 5);
    EXPECT_NE(b.erreurs[0].message.find("code-point order"), std::string::npos);
}

TEST(Cadres, LecteurLitPersonnesEtresEtTemps)
{
    struct Cas {
        const char* ligne;
        const char* personnes;  // in the order 1S 2S 3S 1P 2P 3P
        EtresDuCadre etres;
        std::vector<std::string_view> temps;  // empty: all sixteen
    };
    const Cas cas[] = {
        {"aller | * | * | {sujet} ___ là.", "111111", EtresDuCadre::Tous, {}},
        {"aller | 3S,3P | présent | {sujet} ___ là.", "001001", EtresDuCadre::Tous, {"indicatif présent"}},
        {"aller | humains | passé composé, imparfait | Hier, {sujet} ___ là.", "111111", EtresDuCadre::Humains,
         {"indicatif imparfait", "indicatif passé composé"}},
        {"aller | vivants, 1P | futur simple, indicatif futur antérieur | Demain, {sujet} ___ là.", "000100",
         EtresDuCadre::Vivants, {"indicatif futur simple", "indicatif futur antérieur"}},
        {"aller | 2S | subjonctif | {sujet} ___ là.", "010000", EtresDuCadre::Tous,
         {"subjonctif présent", "subjonctif passé", "subjonctif imparfait", "subjonctif plus-que-parfait"}},
        {"aller | * | conditionnel, impératif présent | {sujet} ___ là.", "111111", EtresDuCadre::Tous,
         {"conditionnel présent", "conditionnel passé", "impératif présent"}},
    };
    for (const Cas& c : cas) {
        const Cadre& cd = cadre(c.ligne);
        for (std::size_t i = 0; i < SIX_PERSONNES.size(); ++i) {
            EXPECT_EQ(cd.prend_la_personne(SIX_PERSONNES[i].personne, SIX_PERSONNES[i].nombre), c.personnes[i] == '1')
                << c.ligne << " " << i;
        }
        EXPECT_EQ(cd.etres, c.etres) << c.ligne;
        for (const std::string_view t : TOUS_LES_TEMPS) {
            const bool attendu =
                c.temps.empty() || std::find(c.temps.begin(), c.temps.end(), t) != c.temps.end();
            EXPECT_EQ(cd.prend_le_temps(t), attendu) << c.ligne << " / " << t;
        }
        EXPECT_FALSE(cd.prend_le_temps("futur"));
        EXPECT_TRUE(cd.sujets_nommes.empty()) << c.ligne;
    }

    // a frame that names its subjects takes those alone, things included, at its persons
    const Cadre& nomme = cadre("tomber | la pluie, la pomme et la poire, 3S | * | {sujet} ___ du ciel.");
    EXPECT_EQ(nomme.sujets_nommes, (std::vector<std::string>{"la pluie", "la pomme et la poire"}));
    const auto convient = [&](const char* s) {
        return cadre_convient(nomme, Exercice{&sujet(s), &verbe("tomber"), "indicatif présent", &nomme});
    };
    EXPECT_TRUE(convient("la pluie"));
    EXPECT_FALSE(convient("la pomme et la poire"));  // 3P, out of its persons
    EXPECT_FALSE(convient("le vent"));
    EXPECT_FALSE(convient("il"));
}

// The sentences of a small bank, written out: each rule of the wording in one row.
TEST(Phrases, EleveEtCorrige)
{
    struct Cas {
        const char* cadre;
        const char* verbe;
        const char* temps;
        const char* sujet;
        const char* eleve;
        const char* corrige;
    };
    const Cas cas[] = {
        // a time word; the hint right after the blank
        {"aller | * | futur simple | Demain, {sujet} ___ à la piscine.", "aller", "indicatif futur simple",
         "les enfants", "Demain, les enfants ______________________ (aller, indicatif futur simple) à la piscine.",
         "Demain, les enfants iront à la piscine."},
        // the capital on the subject; the participle agreed; "je" elided
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif passé composé", "Emma",
         "Emma ______________________ (aller, indicatif passé composé) au marché.", "Emma est allée au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif présent", "elles",
         "Elles ______________________ (aller, indicatif présent) au marché.", "Elles vont au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif futur simple", "je",
         "J' ______________________ (aller, indicatif futur simple) au marché.", "J'irai au marché."},
        // the moment a tense is used with, before a frame that starts with its subject
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif plus-que-parfait", "moi, Julia, je",
         "La veille, moi, Julia, j' ______________________ (aller, indicatif plus-que-parfait) au marché.",
         "La veille, moi, Julia, j'étais allée au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif imparfait", "personne",
         "Autrefois, personne n' ______________________ (aller, indicatif imparfait) au marché.",
         "Autrefois, personne n'allait au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "indicatif passé simple", "le roi",
         "Ce jour-là, le roi ______________________ (aller, indicatif passé simple) au marché.",
         "Ce jour-là, le roi alla au marché."},
        {"ranger | * | * | {sujet} ___ {ma} chambre.", "ranger", "indicatif futur antérieur", "tu",
         "Tu ______________________ (ranger, indicatif futur antérieur) ta chambre avant ce soir.",
         "Tu auras rangé ta chambre avant ce soir."},
        {"ranger | * | * | {sujet} ___ {ma} chambre d'ici demain.", "ranger", "indicatif futur antérieur", "tu",
         "Tu ______________________ (ranger, indicatif futur antérieur) ta chambre d'ici demain.",
         "Tu auras rangé ta chambre d'ici demain."},
        {"aller | * | imparfait | Chaque été, {sujet} ___ à la mer.", "aller", "indicatif imparfait", "nous",
         "Chaque été, nous ______________________ (aller, indicatif imparfait) à la mer.",
         "Chaque été, nous allions à la mer."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "conditionnel présent", "l'étudiante",
         "L'étudiante ______________________ (aller, conditionnel présent) au marché.",
         "L'étudiante irait au marché."},
        // the subjunctive behind "Il faut que" or "Il fallait que", "qu'" before a vowel
        {"aller | * | * | {sujet} ___ au marché.", "aller", "subjonctif présent", "il",
         "Il faut qu'il ______________________ (aller, subjonctif présent) au marché.",
         "Il faut qu'il aille au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "subjonctif passé", "Emma",
         "Il faut qu'Emma ______________________ (aller, subjonctif passé) au marché.",
         "Il faut qu'Emma soit allée au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "subjonctif imparfait", "les filles",
         "Il fallait que les filles ______________________ (aller, subjonctif imparfait) au marché.",
         "Il fallait que les filles allassent au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "subjonctif plus-que-parfait", "je",
         "Il fallait que je ______________________ (aller, subjonctif plus-que-parfait) au marché.",
         "Il fallait que je fusse allé au marché."},
        {"aller | * | * | {sujet} ___ au marché.", "aller", "subjonctif présent", "je",
         "Il faut que j' ______________________ (aller, subjonctif présent) au marché.",
         "Il faut que j'aille au marché."},
        // the imperative without its subject, its person named in the hint; a capital on the form
        {"ranger | * | * | {sujet} ___ {ma} chambre.", "ranger", "impératif présent", "tu",
         "______________________ (ranger, impératif présent, tu) ta chambre.", "Range ta chambre."},
        {"ranger | * | * | {sujet} ___ {ma} chambre.", "ranger", "impératif présent", "toi et lui",
         "______________________ (ranger, impératif présent, toi et lui) votre chambre.",
         "Rangez votre chambre."},
        {"écouter | * | * | {sujet} ___ {mes} amis.", "écouter", "impératif présent", "nous",
         "______________________ (écouter, impératif présent, nous) nos amis.", "Écoutons nos amis."},
        {"aller | * | impératif présent | Maintenant, {sujet} ___ au lit.", "aller", "impératif présent", "vous",
         "Maintenant, ______________________ (aller, impératif présent, vous) au lit.",
         "Maintenant, allez au lit."},
        // the possessives of every person
        {"ranger | * | * | {sujet} ___ {mon} cartable et {mes} livres.", "ranger", "indicatif présent",
         "moi, Jules, je", "Moi, Jules, je ______________________ (ranger, indicatif présent) mon cartable et mes livres.",
         "Moi, Jules, je range mon cartable et mes livres."},
        {"ranger | * | * | {sujet} ___ {mon} cartable et {mes} livres.", "ranger", "indicatif présent", "on",
         "On ______________________ (ranger, indicatif présent) son cartable et ses livres.",
         "On range son cartable et ses livres."},
        {"ranger | * | * | {sujet} ___ {ma} chambre.", "ranger", "indicatif présent", "mon amie et moi",
         "Mon amie et moi ______________________ (ranger, indicatif présent) notre chambre.",
         "Mon amie et moi rangeons notre chambre."},
        {"ranger | * | * | {sujet} ___ {mes} livres.", "ranger", "indicatif présent", "Lucas et Emma",
         "Lucas et Emma ______________________ (ranger, indicatif présent) leurs livres.",
         "Lucas et Emma rangent leurs livres."},
        {"ranger | * | * | {sujet} ___ {ma} chambre.", "ranger", "indicatif présent", "tes sœurs",
         "Tes sœurs ______________________ (ranger, indicatif présent) leur chambre.",
         "Tes sœurs rangent leur chambre."},
        // a pronominal verb: its pronoun is in its form; the participle agrees with a woman
        {"se lever | * | * | {sujet} ___ tôt.", "se lever", "indicatif passé composé", "la reine",
         "La reine ______________________ (se lever, indicatif passé composé) tôt.", "La reine s'est levée tôt."},
        {"se lever | * | * | {sujet} ___ tôt.", "se lever", "impératif présent", "tu",
         "______________________ (se lever, impératif présent, tu) tôt.", "Lève-toi tôt."},
        // a mute h elides "je"; the sentence may end with the verb
        {"habiter | * | * | {sujet} ___ ici.", "habiter", "indicatif présent", "je",
         "J' ______________________ (habiter, indicatif présent) ici.", "J'habite ici."},
        {"venir | * | futur simple | Demain, {sujet} ___.", "venir", "indicatif futur simple", "personne",
         "Demain, personne ne ______________________ (venir, indicatif futur simple).", "Demain, personne ne viendra."},
    };
    for (const Cas& c : cas) {
        const Exercice ex{&sujet(c.sujet), &verbe(c.verbe), c.temps, &cadre(c.cadre)};
        EXPECT_EQ(eleve(ex), c.eleve) << c.cadre << " / " << c.sujet;
        EXPECT_EQ(corrige(ex), c.corrige) << c.cadre << " / " << c.sujet;
    }
}

TEST(Phrases, CorrigeEnTroisMorceauxLaFormeAuMilieu)
{
    const Exercice futur{&sujet("les enfants"), &verbe("aller"), "indicatif futur simple",
                         &cadre("aller | * | futur simple | Demain, {sujet} ___ à la piscine.")};
    const PartiesCorrection p = _correction_parts(futur);
    EXPECT_EQ(p.prefixe, "Demain, les enfants ");
    EXPECT_EQ(p.reponse, "iront");
    EXPECT_EQ(p.suffixe, " à la piscine.");

    const Exercice elide{&sujet("je"), &verbe("aimer"), "indicatif présent",
                         &cadre("aimer | * | * | {sujet} ___ le chocolat.")};
    const PartiesCorrection q = _correction_parts(elide);
    EXPECT_EQ(q.prefixe, "J'");
    EXPECT_EQ(q.reponse, "aime");

    const PartiesEnonce e = parties_eleve(futur);
    EXPECT_EQ(e.avant, "Demain, les enfants ");
    EXPECT_EQ(e.blanc, blancs);
    EXPECT_EQ(e.apres, " (aller, indicatif futur simple) à la piscine.");
}

TEST(Phrases, SansCadreLaLigneResteCeQuElleEtait)
{
    // the frame is the only thing that makes a sentence: without it, today's line and answer
    const Exercice ex{&sujet("les enfants"), &verbe("aller"), "indicatif futur simple"};
    EXPECT_EQ(eleve(ex), "les enfants ______________________ (aller, indicatif futur simple)");
    EXPECT_EQ(corrige(ex), "les enfants iront");
    EXPECT_EQ(_correction_parts(ex).prefixe, "");
    EXPECT_EQ(_correction_parts(ex).suffixe, "");
}

TEST(Phrases, ChoixDuCadreReproductibleEtConvenable)
{
    // three exercises: two that several frames fit, one whose subject none fits (it takes
    // another subject of its person and number)
    std::vector<Exercice> exercices = {
        {&sujet("les oiseaux"), &verbe("aller"), "indicatif présent"},
        {&sujet("tu"), &verbe("aller"), "impératif présent"},
        {&sujet("la pluie"), &verbe("aimer"), "indicatif présent"},
    };
    std::map<const Cadre*, int> vus;
    for (std::uint64_t graine = 0; graine < 200; ++graine) {
        Generateur g1(graine), g2(graine);
        std::vector<Exercice> a = exercices, b = exercices;
        choisir_cadres(a, g1);
        choisir_cadres(b, g2);
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].cadre, b[i].cadre) << graine;
            if (a[i].cadre != nullptr) {
                EXPECT_TRUE(cadre_convient(*a[i].cadre, a[i])) << a[i].cadre->ligne;
                ++vus[a[i].cadre];
            }
        }
        ASSERT_NE(a[2].cadre, nullptr) << graine;
        EXPECT_NE(a[2].sujet, exercices[2].sujet);
        EXPECT_EQ(a[2].sujet->personne, 3);
        EXPECT_EQ(a[2].sujet->nombre, 'S');
        EXPECT_EQ(a[2].sujet, b[2].sujet);
    }
    // every frame that fits is drawn sooner or later
    for (std::size_t i = 0; i < 2; ++i) {
        for (const Cadre* c : cadres_possibles(exercices[i])) {
            EXPECT_GT(vus[c], 0) << c->ligne;
        }
    }
}

TEST(Phrases, EtresDuCadre)
{
    struct Cas {
        const char* sujet;
        bool tous, vivants, humains, choses;
    };
    const Cas cas[] = {
        {"il", true, true, true, false},          {"Lucas et Emma", true, true, true, false},
        {"le chat", true, true, false, false},    {"les oiseaux", true, true, false, false},
        {"la pluie", false, false, false, true},  {"le problème", false, false, false, true},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(etres_conviennent(EtresDuCadre::Tous, sujet(c.sujet)), c.tous) << c.sujet;
        EXPECT_EQ(etres_conviennent(EtresDuCadre::Vivants, sujet(c.sujet)), c.vivants) << c.sujet;
        EXPECT_EQ(etres_conviennent(EtresDuCadre::Humains, sujet(c.sujet)), c.humains) << c.sujet;
        EXPECT_EQ(etres_conviennent(EtresDuCadre::Choses, sujet(c.sujet)), c.choses) << c.sujet;
    }
}

// What a teacher asked of the bank: frames for every verb of the grades and of the
// programme's complement, for every tense one without a time word but where the verb's use
// cannot show the tense's (the imperative: an order some verbs do not make; the futur
// antérieur of a state or a wish, « Tu auras habité à la campagne avant ce soir. »; an order
// to die), and a frame for every exercise a draw can make of a verb of the bank, at every
// subject that suits it.
TEST(Banque, ChaqueVerbeAAssezDePhrasesPourChaqueExercice)
{
    std::set<std::string> exiges = {"être", "avoir", "aller", "dire", "faire", "pouvoir",
                                    "prendre", "venir", "voir", "vouloir", "partir", "devoir"};
    for (const Verbe& v : VERBES_COMPLEMENT) {
        exiges.insert(v.infinitif);
    }
    const std::set<std::string> etats = {"aimer", "avoir", "connaitre", "croire", "devoir", "espérer", "garder",
                                         "habiter", "pouvoir", "préférer", "savoir", "vivre", "vouloir"};
    for (const std::string& infinitif : exiges) {
        const std::vector<const Cadre*> cadres = cadres_du_verbe(infinitif);
        EXPECT_GE(cadres.size(), 3u) << infinitif;
        for (const std::string_view t : TOUS_LES_TEMPS) {
            const bool sans_usage = _is_imperative(t) ||
                                    (t == "indicatif futur antérieur" && etats.contains(infinitif)) ||
                                    (t.starts_with("subjonctif") && infinitif == "mourir");
            const bool sans_mot_de_temps = std::any_of(cadres.begin(), cadres.end(), [t](const Cadre* c) {
                return c->phrase.starts_with(MARQUE_SUJET) && c->prend_le_temps(t);
            });
            if (!sans_usage) {
                EXPECT_TRUE(sans_mot_de_temps) << infinitif << ": no frame at " << t;
            } else if (!_is_imperative(t)) {
                // and so the verb is not drawn at that tense in sentences
                EXPECT_FALSE(a_des_phrases_au_temps(verbe(infinitif), t)) << infinitif << " is drawn at " << t;
            }
        }
    }

    std::set<std::string> verbes_de_la_banque;
    for (const Cadre& c : banque_de_cadres().cadres) {
        verbes_de_la_banque.insert(c.infinitif);
    }
    for (const std::string& infinitif : verbes_de_la_banque) {
        const Verbe& v = verbe(infinitif);
        EXPECT_GE(cadres_du_verbe(infinitif).size(), 2u) << infinitif;
        for (const std::string_view temps : TOUS_LES_TEMPS) {
            for (const Sujet* s : sujets_distincts()) {
                if (!sujet_convient(*s, v) || !forme(v, temps, s->personne, s->nombre) ||
                    !a_des_phrases_au_temps(v, temps)) {
                    continue;
                }
                // a frame, or one for a subject of the same person and number
                Exercice ex{s, &v, std::string(temps)};
                Generateur g(1);
                choisir_cadres(std::span<Exercice>(&ex, 1), g);
                EXPECT_NE(ex.cadre, nullptr) << infinitif << " / " << temps << " / " << s->etiquette << ": no frame";
                EXPECT_EQ(ex.sujet->personne, s->personne);
                EXPECT_EQ(ex.sujet->nombre, s->nombre);
            }
        }
    }
}

// Every frame with every subject it reads right with, in every tense it allows: a
// sentence for the pupil and for the key, each word of which the French dictionary of
// the 1990 spelling knows, with the table's form at the blank.
TEST(Banque, ToutesLesPhrasesSontJustes)
{
    std::map<std::string, std::string> mots;  // a word -> a sentence it stands in
    std::size_t phrases = 0;
    for (const Cadre& c : banque_de_cadres().cadres) {
        const std::vector<Exercice> exercices = exercices_du_cadre(c);
        EXPECT_FALSE(exercices.empty()) << "data/phrases.txt:" << c.ligne << ": no subject or tense fits it";
        for (const Exercice& ex : exercices) {
            const std::string ou = "data/phrases.txt:" + std::to_string(c.ligne) + " " + ex.sujet->etiquette + " / " + ex.temps;
            const PartiesEnonce e = parties_eleve(ex);
            const PartiesCorrection k = _correction_parts(ex);
            const std::string ligne = e.avant + std::string(e.blanc) + e.apres;
            const std::string cle = k.prefixe + k.reponse + k.suffixe;
            ++phrases;

            // one blank, the hint right after it, a capital and a full stop
            EXPECT_EQ(ligne.find(blancs), ligne.rfind(blancs)) << ou;
            EXPECT_TRUE(e.apres.starts_with(indication(ex))) << ou;
            const bool sans_debut = _is_imperative(ex.temps) && e.avant.empty();
            EXPECT_TRUE(sans_debut || commence_par_majuscule(e.avant)) << ou << ": " << ligne;
            EXPECT_TRUE(ligne.ends_with('.')) << ou;
            EXPECT_TRUE(commence_par_majuscule(cle)) << ou << ": " << cle;
            EXPECT_TRUE(cle.ends_with('.')) << ou;
            EXPECT_EQ(cle.find("  "), std::string::npos) << ou << ": " << cle;
            EXPECT_EQ(cle.find('{'), std::string::npos) << ou << ": " << cle;

            // the key's form is the line's answer without its frame: the table's form,
            // agreed, after the same subject
            Exercice sans_cadre = ex;
            sans_cadre.cadre = nullptr;
            const std::string reponse = _correction_parts(sans_cadre).reponse;
            const std::string forme_accordee =
                _accorder_participe_passe(ex, *forme(*ex.verbe, ex.temps, ex.sujet->personne, ex.sujet->nombre));
            if (_is_imperative(ex.temps)) {
                EXPECT_EQ(reponse, forme_accordee) << ou;
                EXPECT_EQ(k.reponse, sans_debut ? majuscule_initiale(forme_accordee) : forme_accordee) << ou;
            } else {
                EXPECT_EQ(k.reponse, forme_accordee) << ou;
                // "les enfants iront" in "Demain, les enfants iront à la piscine."
                EXPECT_TRUE(cle.find(reponse) != std::string::npos ||
                            cle.find(majuscule_initiale(reponse)) != std::string::npos)
                    << ou << ": " << cle << " lacks " << reponse;
            }

            // the sentence the pupil reads is the key's with the blank and the hint for the form
            std::string lue = e.avant;
            if (lue.ends_with("' ")) {
                lue.pop_back();  // "J' ___" is keyed "J'irai"
            }
            EXPECT_EQ(lue + k.reponse + e.apres.substr(indication(ex).size()), cle) << ou;

            std::string_view reste = cle;
            while (!reste.empty()) {
                const std::size_t espace = reste.find(' ');
                mots.try_emplace(std::string(reste.substr(0, espace)), cle);
                reste.remove_prefix(espace == std::string_view::npos ? reste.size() : espace + 1);
            }
        }
    }
    ASSERT_GT(phrases, 0u);

    // one run of the dictionary over every word of every sentence
    std::string entree;
    for (const auto& [mot, phrase] : mots) {
        entree += mot + "\n";
    }
    const essai::Execution h = essai::executer({"hunspell", "-d", "fr_FR", "-l"}, {}, entree);
    ASSERT_EQ(h.code, 0) << "hunspell -d fr_FR (packages hunspell, hunspell-fr-revised): " << h.erreurs;
    std::istringstream inconnus(h.sortie);
    for (std::string inconnu; std::getline(inconnus, inconnu);) {
        const auto it = std::find_if(mots.begin(), mots.end(), [&](const auto& m) {
            return m.first.find(inconnu) != std::string::npos;
        });
        ADD_FAILURE() << "unknown to the dictionary: \"" << inconnu << "\" in « "
                      << (it != mots.end() ? it->second : std::string("?")) << " »";
    }
}

// Every sentence the bank can give uses its tense as the class teaches it, and says
// nothing a teacher would strike out: one check a row, each over every frame with every
// subject it reads right with, in every tense it allows.
TEST(Banque, ChaqueTempsDansSonUsage)
{
    struct Regle {
        const char* nom;
        bool (*fautive)(const Exercice& ex, const std::string& cle, const std::string& apres);
    };
    const Regle regles[] = {
        // the imparfait of what lasted or came back, never of a one-off day
        {"imparfait sans cadre d'habitude",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.temps == "indicatif imparfait" &&
                    !debut(cle, {"Autrefois, ", "Chaque ", "Tous les ", "L'an dernier, ", "L'été dernier, ",
                                 "Pendant ", "Quand "});
         }},
        {"« Hier » avec un autre temps que le passé composé",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return debut(cle, {"Hier, "}) && ex.temps != "indicatif passé composé";
         }},
        {"passé simple hors d'un récit",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.temps == "indicatif passé simple" &&
                    debut(cle, {"Hier", "Aujourd'hui", "Demain", "Ce matin", "Ce soir", "Maintenant"});
         }},
        {"plus-que-parfait sans moment d'avant",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.temps == "indicatif plus-que-parfait" && !dedans(cle, {"La veille", "déjà", "avant ", "Quand "});
         }},
        {"futur antérieur sans moment d'après",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return (ex.temps == "indicatif futur antérieur" || ex.temps == "impératif passé") &&
                    !dedans(cle, {"avant ", "d'ici ", "Quand "});
         }},
        {"adverbe après le participe",
         [](const Exercice& ex, const std::string&, const std::string& apres) {
             return est_temps_compose(ex.temps) && debut(apres, {" toujours", " souvent", " enfin", " encore", " bien.", " mal.",
                                                 " déjà", " jamais"});
         }},
        {"« avoir été » pour « être allé »",
         [](const Exercice& ex, const std::string&, const std::string& apres) {
             return ex.verbe->infinitif == "être" && est_temps_compose(ex.temps) &&
                    debut(apres, {" à ", " au ", " aux ", " dans ", " chez ", " en vacances"});
         }},
        {"une première personne qui vient « chez nous »",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.sujet->personne == 1 && dedans(cle, {"chez nous", "chez moi"}) &&
                    (ex.verbe->infinitif == "venir" || ex.verbe->infinitif == "revenir");
         }},
        {"un être qui vole et n'est pas un oiseau",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.verbe->infinitif == "voler" && ex.sujet->etiquette != "les oiseaux" &&
                    !dedans(cle, {" en montgolfière", " en planeur"});
         }},
        {"des personnes qui nourrissent leurs petits",
         [](const Exercice& ex, const std::string& cle, const std::string&) {
             return ex.verbe->infinitif == "nourrir" && dedans(cle, {" petits"}) &&
                    nature_du_sujet(*ex.sujet) == NatureSujet::Personne;
         }},
        {"un ordre de mourir",
         [](const Exercice& ex, const std::string&, const std::string&) {
             return ex.verbe->infinitif == "mourir" && ex.temps.starts_with("subjonctif");
         }},
        {"une chose dans une phrase écrite pour d'autres",
         [](const Exercice& ex, const std::string&, const std::string&) {
             const std::vector<std::string>& nommes = ex.cadre->sujets_nommes;
             return nature_du_sujet(*ex.sujet) == NatureSujet::Chose && ex.cadre->etres != EtresDuCadre::Choses &&
                    std::find(nommes.begin(), nommes.end(), ex.sujet->etiquette) == nommes.end();
         }},
    };
    std::map<std::string, int> fautes;
    for (const Cadre& c : banque_de_cadres().cadres) {
        for (const Exercice& ex : exercices_du_cadre(c)) {
            const PartiesCorrection k = _correction_parts(ex);
            const std::string cle = k.prefixe + k.reponse + k.suffixe;
            for (const Regle& r : regles) {
                if (r.fautive(ex, cle, k.suffixe) && fautes[r.nom]++ < 3) {
                    ADD_FAILURE() << r.nom << ": « " << cle << " » (data/phrases.txt:" << c.ligne << ", "
                                  << ex.sujet->etiquette << ", " << ex.temps << ")";
                }
            }
        }
    }
    for (const auto& [nom, n] : fautes) {
        ADD_FAILURE() << nom << ": " << n << " sentences";
    }
    // a child's body weight is no matter for a sheet
    for (const char* v : {"maigrir", "grossir", "mincir"}) {
        EXPECT_TRUE(cadres_du_verbe(v).empty()) << v;
    }
}

// The draw of a sheet in sentences: the exercises of the usual draw, in its order, the same
// verbs, tenses and persons, each subject suiting its verb and each exercise in a frame
// that reads right with it; the same seed gives the same sheet.
TEST(TiragePhrases, LeTirageHabituelMisEnPhrases)
{
    const std::vector<std::string> verbes = {"aller", "manger", "se lever", "tomber", "être"};
    const std::vector<std::string> temps(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    const std::vector<const Sujet*> sujets = tous_les_sujets();
    const ReglesDeTirage regles{&index_complet(), {}};
    const MatiereDeTirage matiere{verbes, temps, sujets, regles};
    // the usual draw, at the tenses the bank words for each verb ("tomber" makes no order)
    const ReglesDeTirage usuelles{&index_complet(), {}, a_des_phrases_au_temps};
    int remplaces = 0;
    for (std::uint64_t graine = 0; graine < 100; ++graine) {
        Generateur g(graine), h(graine), k(graine);
        const std::vector<Exercice> phrases = tirer_phrases(matiere, g);
        const std::vector<Exercice> habituels = build_exercises(verbes, temps, sujets, h, usuelles);
        const std::vector<Exercice> encore = tirer_phrases(matiere, k);
        ASSERT_EQ(phrases.size(), habituels.size());
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            const Exercice& p = phrases[i];
            EXPECT_EQ(p.verbe, habituels[i].verbe);
            EXPECT_EQ(p.temps, habituels[i].temps);
            EXPECT_EQ(p.sujet->personne, habituels[i].sujet->personne);
            EXPECT_EQ(p.sujet->nombre, habituels[i].sujet->nombre);
            remplaces += p.sujet != habituels[i].sujet;
            EXPECT_TRUE(sujet_convient(*p.sujet, *p.verbe)) << p.sujet->etiquette << " / " << p.verbe->infinitif;
            ASSERT_NE(p.cadre, nullptr) << p.sujet->etiquette << " / " << p.verbe->infinitif << " / " << p.temps;
            EXPECT_TRUE(cadre_convient(*p.cadre, p));
            EXPECT_EQ(p.sujet, encore[i].sujet);
            EXPECT_EQ(p.cadre, encore[i].cadre);
        }
    }
    EXPECT_GT(remplaces, 0);  // "la pluie" met "manger" and was drawn again

    // described as the usual kind, the pupil line and the key whole sentences
    Generateur g(1);
    const std::vector<Exercice> feuille = tirer_phrases(matiere, g);
    ASSERT_NE(feuille[0].cadre, nullptr);
    const Item item = genre_de_fiche(Genre::Phrases).decrire(feuille[0], 1, {});
    const PartiesCorrection k = _correction_parts(feuille[0]);
    ASSERT_FALSE(k.prefixe.empty() && k.suffixe.empty());
    std::map<std::string_view, std::variant<std::string, long long>> champs;
    for (const ChampJson& c : item.champs) {
        champs.emplace(c.cle, c.valeur);
    }
    using V = std::variant<std::string, long long>;
    EXPECT_EQ(champs["corrige"], V(k.prefixe + k.reponse + k.suffixe));
    EXPECT_EQ(champs["enonce"], V(_student_text(feuille[0])));
    EXPECT_EQ(champs["verbe"], V(feuille[0].verbe->infinitif));
}

// Orders a verb cannot give are not drawn: the imperative of "devoir", "mourir", "naitre"
// or "tomber" makes no sentence a teacher would print, and the past imperative names the
// moment the thing must be done by.
TEST(TiragePhrases, LesOrdresQueLeVerbeDonne)
{
    const std::vector<std::string> verbes = {"chanter", "devoir", "mourir", "naitre", "tomber"};
    const std::vector<std::string> temps = {"impératif présent", "impératif passé"};
    const std::vector<const Sujet*> sujets = tous_les_sujets();
    const ReglesDeTirage regles{&index_complet(), {}};
    for (std::uint64_t graine = 0; graine < 20; ++graine) {
        Generateur g(graine);
        const std::vector<Exercice> feuille = tirer_phrases({verbes, temps, sujets, regles}, g);
        ASSERT_FALSE(feuille.empty());
        for (const Exercice& ex : feuille) {
            EXPECT_EQ(ex.verbe->infinitif, "chanter") << ex.temps;
            const PartiesCorrection k = _correction_parts(ex);
            const std::string phrase = k.prefixe + k.reponse + k.suffixe;
            EXPECT_EQ(phrase.ends_with(" avant ce soir."), ex.temps == "impératif passé") << phrase;
        }
    }
    // none of them at all: nothing to draw
    Generateur g(1);
    const std::vector<std::string> sans_ordre = {"devoir", "tomber"};
    EXPECT_TRUE(tirer_phrases({sans_ordre, temps, sujets, regles}, g).empty());
}

// A grade preset's sheets in sentences: every line in a frame that reads right with it.
TEST(TiragePhrases, LesFichesDesNiveaux)
{
    // a verb the teacher names is said left out, with a grade too
    Requete nomme;
    nomme.niveau = {"CM2"};
    nomme.verbes = {"munir"};
    nomme.phrases = true;
    const auto avec = examiner(nomme);
    ASSERT_TRUE(std::holds_alternative<Demande>(avec));
    EXPECT_EQ(std::get<Demande>(avec).avis,
              std::vector<std::string>{"pas de phrases pour « munir » : ce verbe n'est pas tiré."});

    for (const char* niveau : {"CE1", "CE2", "CM1", "CM2"}) {
        Requete r;
        r.niveau = {niveau};
        r.phrases = true;
        r.copies = "40";
        r.graine = "3";
        const auto examen = examiner(r);
        ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << niveau;
        // the grade's verbs without sentences go without a notice: the teacher named none of them
        EXPECT_TRUE(std::get<Demande>(examen).avis.empty()) << niveau;
        for (const Fiche& f : tirer_demande(std::get<Demande>(examen))) {
            EXPECT_EQ(f.genre, Genre::Phrases);
            for (const Exercice& ex : f.exercices) {
                ASSERT_NE(ex.cadre, nullptr) << niveau << " : " << ex.verbe->infinitif << ", " << ex.temps;
                EXPECT_TRUE(cadre_convient(*ex.cadre, ex)) << niveau << " : " << ex.verbe->infinitif;
            }
        }
    }
}
