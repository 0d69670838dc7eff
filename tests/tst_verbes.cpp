// SPDX-License-Identifier: GPL-3.0-or-later
// The verb table: the conventions every stored form obeys, the forms a grammar book
// gives for the hard cases, and the patterns that related verbs share over all their keys.
#include "data/donnees_conjugaison.h"
#include "tests/outils_essai.h"
#include "texte/texte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace fiches;

namespace {

using namespace essai::noms_des_temps;

// The straight apostrophe takes one byte and U+2019 three in UTF-8, so code that cuts a form after
// one of them has to advance by the separator's size(), not by 1.
const std::string APOSTROPHE = "'";
const std::string GUILLEMET = "\u2019";
// Decides which rules a verb is held to in the convention tests. A pronominal verb missing from
// this set fails the subject check, because a form like "nous appelons" begins with a word that is
// also a subject.
const std::set<std::string> PRONOMINAUX = {"s'appeler", "se demander", "se promener", "se réjouir"};

using essai::verbe;

// Label used in failure messages, ending in person and number such as "3S". The tense is copied
// into a std::string because operator+ does not join a string and a string_view.
std::string cle(const Verbe& v, std::string_view temps, int personne, char nombre)
{
    return v.infinitif + " | " + std::string(temps) + " | " + std::to_string(personne) + nombre;
}

// Calls f(verbe, temps, personne, nombre, forme) for every stored form of the table.
template <class F>
void pour_chaque_forme(F&& f)
{
    // Walks VERBES only; the verbs of VERBES_COMPLEMENT are reached through verifier_classes
    // alone. f is called by name rather than forwarded, since it serves again for the next form.
    for (const Verbe& v : VERBES) {
        v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view forme) { f(v, t, p, n, forme); });
    }
}

// Compares bytes, which is sound for accented text too: in valid UTF-8 a whole character can match
// only where a character starts.
bool contient(std::string_view texte, std::string_view morceau) { return texte.find(morceau) != std::string_view::npos; }

// Without a space, find returns npos and substr keeps the whole form, so a one-word form is its
// own first word.
std::string premier_mot(std::string_view forme) { return std::string(forme.substr(0, forme.find(' '))); }
// Without a space, rfind returns npos and npos + 1 wraps to 0, so a one-word form comes back
// whole.
std::string dernier_mot(std::string_view forme) { return std::string(forme.substr(forme.rfind(' ') + 1)); }

// Counts spaces plus one, which equals the number of words only when there is no leading, trailing
// or double space; CaracteresPermisEspacesEtNfc checks that separately.
std::size_t nombre_de_mots(std::string_view forme) { return std::count(forme.begin(), forme.end(), ' ') + 1u; }

// Index 0..5 of a (person, number) pair in the order 1S, 2S, 3S, 1P, 2P, 3P.
int rang(int personne, char nombre) { return (nombre == 'P' ? 3 : 0) + personne - 1; }

}  // namespace

// ---------------------------------------------------------------- conventions

TEST(ConventionsDesFormes, CaracteresPermisEspacesEtNfc)
{
    // a–z without k and w, â ç è é ê î ï û, space, hyphen-minus, the two apostrophes
    const std::set<char32_t> accentues = {U'â', U'ç', U'è', U'é', U'ê', U'î', U'ï', U'û', U' ', U'-', U'\'', U'\u2019'};
    std::size_t formes = 0;
    pour_chaque_forme([&](const Verbe& v, std::string_view t, int p, char n, std::string_view f) {
        ++formes;
        const std::string ou = cle(v, t, p, n) + " : \"" + std::string(f) + "\"";
        // Has to come before front() and back(), which are undefined on an empty view. The ASSERT
        // leaves the lambda only, so the walk goes on with the next form.
        ASSERT_FALSE(f.empty()) << ou;
        EXPECT_NE(f.front(), ' ') << ou;
        EXPECT_NE(f.back(), ' ') << ou;
        EXPECT_FALSE(contient(f, "  ")) << ou;
        // The header has no increment because the step is the byte length of the decoded
        // character: 2 for "é", 3 for U+2019.
        for (std::size_t i = 0; i < f.size();) {
            const PointCode c = decoder_utf8(f, i);
            i += c.octets;
            // A combining accent would fail the permitted-letters check below as well; testing it
            // apart makes the message name the cause, since "e" followed by U+0301 looks just like
            // "é" on screen.
            EXPECT_FALSE(c.valeur >= 0x300 && c.valeur <= 0x36F) << "accent combinant dans " << ou;
            const bool lettre = c.valeur >= U'a' && c.valeur <= U'z' && c.valeur != U'k' && c.valeur != U'w';
            EXPECT_TRUE(lettre || accentues.count(c.valeur) == 1)
                << "caractère U+" << std::hex << static_cast<unsigned>(c.valeur) << " dans " << ou;
        }
    });
    // 181 verbs of 90 forms each. The exact count also shows that the walk ran; adding a verb to
    // the table means raising it here and in QuatreVingtDixClesPourChaqueVerbe.
    EXPECT_EQ(formes, 16290u);
}

TEST(ConventionsDesFormes, ApostrophesParVerbe)
{
    // These count forms, not apostrophes. Every verb gets an entry even when it has none, because
    // += on a missing key starts from zero and then adds false as 0.
    std::map<std::string, int> droites, courbes;
    int mixtes = 0;
    pour_chaque_forme([&](const Verbe& v, std::string_view, int, char, std::string_view f) {
        const bool droite = contient(f, APOSTROPHE), courbe = contient(f, GUILLEMET);
        droites[v.infinitif] += droite;
        courbes[v.infinitif] += courbe;
        mixtes += droite && courbe;
    });
    EXPECT_EQ(mixtes, 0);
    int total_droites = 0, total_courbes = 0;
    for (const Verbe& v : VERBES) {
        total_droites += droites[v.infinitif];
        total_courbes += courbes[v.infinitif];
    }
    // The totals are the sums of the four counts below, 34 + 6 and 6 + 6, so together they prove
    // that no other verb has an apostrophe in its forms.
    EXPECT_EQ(total_droites, 40);
    EXPECT_EQ(total_courbes, 12);
    // Seven simple tenses elide in 1S, 2S, 3S and 3P, which makes 28. The compound tenses add six:
    // "t'es" and "s'est", then four persons before "étais", "était" and "étaient".
    EXPECT_EQ(droites["s'appeler"], 34);
    // The stem starts with a consonant, so elision happens only before the auxiliary: two forms of
    // the passé composé and four of the plus-que-parfait. The next two verbs reach 6 the same way.
    EXPECT_EQ(droites["se réjouir"], 6);
    EXPECT_EQ(courbes["se promener"], 6);
    EXPECT_EQ(courbes["se demander"], 6);
}

TEST(ConventionsDesFormes, TraitsDUnionSeulementALImperatifPronominal)
{
    // Keyed by rang, which gives 1, 3 and 4 for the three persons of the imperative. A hyphen in
    // another person makes at() throw, which also fails the test.
    const std::map<int, std::string> pronom = {{rang(2, 'S'), "-toi"}, {rang(1, 'P'), "-nous"}, {rang(2, 'P'), "-vous"}};
    int traits = 0;
    pour_chaque_forme([&](const Verbe& v, std::string_view t, int p, char n, std::string_view f) {
        if (!contient(f, "-")) {
            return;
        }
        ++traits;
        EXPECT_TRUE(PRONOMINAUX.count(v.infinitif) == 1 && t == IMP) << cle(v, t, p, n);
        EXPECT_EQ(std::count(f.begin(), f.end(), '-'), 1) << cle(v, t, p, n);
        EXPECT_TRUE(f.ends_with(pronom.at(rang(p, n)))) << cle(v, t, p, n) << " : " << f;
    });
    // Four pronominal verbs by three persons. Forms without a hyphen are skipped above, so this
    // count is what shows that no pronominal imperative has lost its own.
    EXPECT_EQ(traits, 12);
}

TEST(ConventionsDesFormes, NiSujetNiQueUnMotOuAuxiliaireEtParticipe)
{
    const std::set<std::string> sujets = {"je", "j'", "tu", "il", "elle", "on", "nous", "vous", "ils", "elles", "que"};
    pour_chaque_forme([&](const Verbe& v, std::string_view t, int p, char n, std::string_view f) {
        // Pronominal verbs are left out because "nous" and "vous" are their reflexive pronouns as
        // well as subjects, and because the pronoun adds a word to most of their forms.
        if (PRONOMINAUX.count(v.infinitif) == 1) {
            return;
        }
        EXPECT_EQ(sujets.count(premier_mot(f)), 0u) << cle(v, t, p, n) << " : " << f;
        // An elided subject is not separated by a space: "j'aime" is a single word, so the lookup
        // of the first word above would miss it.
        EXPECT_FALSE(f.starts_with("qu'") || f.starts_with("j'")) << cle(v, t, p, n) << " : " << f;
        // Two words for an auxiliary and its participle, as in "ai pris"; one for a simple tense,
        // as in "prend".
        EXPECT_EQ(nombre_de_mots(f), est_temps_compose(t) ? 2u : 1u) << cle(v, t, p, n) << " : " << f;
    });
}

TEST(ClesDesFormes, QuatreVingtDixClesPourChaqueVerbe)
{
    std::size_t total = 0;
    for (const Verbe& v : VERBES) {
        // Fourteen tenses of six persons and two imperatives of three: 84 + 6 = 90. With the lists
        // of persons checked below, this also rules out a tense that is not in TOUS_LES_TEMPS.
        EXPECT_EQ(v.formes.size(), 90u) << v.infinitif;
        total += v.formes.size();
        std::map<std::string_view, std::string> personnes;  // tense -> "1S2S3S1P2P3P"
        v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view) {
            // Appending keeps the order of the visit, so the comparison below catches a repeated
            // or misplaced person as well as a missing one: a second 1S would give "1S1S2S…".
            personnes[t] += std::to_string(p) + n;
        });
        for (const std::string_view t : TOUS_LES_TEMPS) {
            const bool imperatif = t.starts_with("impératif ");
            // A tense the verb lacks is created here as an empty string and so fails the
            // comparison instead of being passed over.
            EXPECT_EQ(personnes[t], imperatif ? "2S1P2P" : "1S2S3S1P2P3P") << v.infinitif << " | " << t;
        }
    }
    EXPECT_EQ(total, 16290u);
}

// The compound forms follow the auxiliary forms the table itself stores for "avoir" and
// "être"; with "être" the participle takes an s in the plural.
TEST(ClesDesFormes, TempsComposesSurLAuxiliaire)
{
    const std::string pleins[6] = {"me ", "te ", "se ", "nous ", "vous ", "se "};
    // An empty entry means that the person has no elided form, which is the case of "nous" and
    // "vous". The apostrophe is added at the comparison, in either of its two kinds.
    const std::string elisions[6] = {"m", "t", "s", "", "", "s"};
    for (const Verbe& v : VERBES) {
        const Verbe& aux = verbe(v.auxiliaire);
        // The participle is read from the verb's own conditionnel passé, "serait venu" giving
        // "venu". A singular person is needed so that the plural s is not already in it. The test
        // thus checks that the compound forms agree with one another; FORMES_ATTENDUES states some
        // participles outright.
        const std::string participe = dernier_mot(*forme(v, COND_PASSE, 3, 'S'));
        const bool pronominal = PRONOMINAUX.count(v.infinitif) == 1;
        v.formes.parcourir([&](std::string_view t, int p, char n, std::string_view f) {
            if (!est_temps_compose(t)) {
                return;
            }
            // For "venir" in the plus-que-parfait, 3P: the auxiliary's own form "étaient", a
            // space, "venu", then "s" because the auxiliary is "être" and the person plural, hence
            // "étaient venus".
            const std::string attendu = std::string(*forme(aux, *temps_auxiliaire(t), p, n)) + " " + participe
                + (v.auxiliaire == "être" && n == 'P' ? "s" : "");
            // The past imperative carries no reflexive pronoun even for a pronominal verb ("soyons
            // promenés"), so it must match in full like the forms of other verbs.
            if (!pronominal || t == IMP_PASSE) {
                EXPECT_EQ(f, attendu) << cle(v, t, p, n);
                return;
            }
            // Guards the subtraction below: if the form were shorter than the expected ending, the
            // unsigned difference would wrap.
            ASSERT_TRUE(f.ends_with(attendu)) << cle(v, t, p, n) << " : " << f;
            // What stands before the auxiliary, with its space or apostrophe: "t’étais demandé"
            // leaves "t’", "me suis promené" leaves "me ".
            const std::string pronom(f.substr(0, f.size() - attendu.size()));
            const int r = rang(p, n);
            // Either apostrophe is accepted here, and so is the full pronoun just below. Which
            // verb uses which apostrophe, and how many forms elide, is fixed by the counts in
            // ApostrophesParVerbe.
            const bool elide = !elisions[r].empty()
                && (pronom == elisions[r] + APOSTROPHE || pronom == elisions[r] + GUILLEMET);
            EXPECT_TRUE(pronom == pleins[r] || elide) << cle(v, t, p, n) << " : " << f;
        });
    }
}

// ---------------------------------------------------------------- forms, one by one

struct Attendu {
    // The infinitive as the table stores it, reflexive pronoun included, since it is used to look
    // the verb up.
    const char* verbe;
    const char* temps;
    const char* personne;  // "1S" … "3P"
    // The form without its subject but with its reflexive pronoun, as stored: "m'appelle", not "je
    // m'appelle".
    const char* forme;
};

// Written out by hand rather than derived, so it stays independent of the rules used by the other
// tests. Apostrophes have to match the verb's own: straight for "s'appeler" and "se réjouir",
// U+2019 for "se promener" and "se demander".
const Attendu FORMES_ATTENDUES[] = {
    // -cer and -ger: ç and ge before a, â, o only
    {"agacer", IND_PRES, "1P", "agaçons"}, {"agacer", IMP, "1P", "agaçons"}, {"agacer", IMPARFAIT, "1P", "agacions"},
    {"agacer", SUBJ_IMP, "1S", "agaçasse"}, {"lancer", PS, "1P", "lançâmes"}, {"lancer", PS, "3P", "lancèrent"},
    {"lancer", IMPARFAIT, "1S", "lançais"}, {"lancer", FUTUR, "1S", "lancerai"},
    {"lancer", COND_PASSE, "1S", "aurais lancé"}, {"lancer", SUBJ, "1P", "lancions"},
    {"lancer", SUBJ, "3P", "lancent"}, {"lancer", SUBJ_IMP, "1S", "lançasse"}, {"lancer", SUBJ_IMP, "3S", "lançât"},
    {"lancer", IMP, "2S", "lance"}, {"lancer", IMP, "1P", "lançons"}, {"lancer", IMP, "2P", "lancez"},
    {"lancer", IMP_PASSE, "1P", "ayons lancé"}, {"changer", IND_PRES, "1P", "changeons"},
    {"changer", IMPARFAIT, "1S", "changeais"}, {"changer", PS, "1P", "changeâmes"},
    {"changer", SUBJ_IMP, "3S", "changeât"}, {"changer", SUBJ, "1P", "changions"},
    {"nager", IMPARFAIT, "1P", "nagions"}, {"nager", PS, "3P", "nagèrent"},
    // -yer and -eler: i and ll before a mute ending, the future included
    {"essayer", IND_PRES, "1S", "essaie"}, {"essayer", IND_PRES, "3P", "essaient"},
    {"essayer", FUTUR, "1S", "essaierai"}, {"essayer", COND, "1S", "essaierais"}, {"essayer", IMP, "2S", "essaie"},
    {"essayer", IND_PRES, "1P", "essayons"}, {"essayer", SUBJ, "2P", "essayiez"}, {"essayer", PS, "1S", "essayai"},
    {"ennuyer", IND_PRES, "2P", "ennuyez"}, {"ennuyer", IMP, "2P", "ennuyez"}, {"ennuyer", IND_PRES, "1S", "ennuie"},
    {"ennuyer", FUTUR, "1S", "ennuierai"}, {"ennuyer", IMPARFAIT, "2P", "ennuyiez"},
    {"employer", COND, "1S", "emploierais"}, {"employer", SUBJ_IMP, "1S", "employasse"},
    {"rappeler", IND_PRES, "3P", "rappellent"}, {"rappeler", FUTUR, "1S", "rappellerai"},
    {"rappeler", IND_PRES, "1P", "rappelons"}, {"rappeler", PC, "1S", "ai rappelé"},
    // é-stem verbs: è in the present before a mute ending; futur and conditionnel by verb
    {"préférer", FUTUR, "1S", "préfèrerai"}, {"préférer", COND, "1S", "préfèrerais"},
    {"préférer", IND_PRES, "3P", "préfèrent"}, {"préférer", SUBJ, "1P", "préférions"},
    {"préférer", SUBJ_IMP, "1S", "préférasse"}, {"préférer", PC, "1S", "ai préféré"},
    {"compléter", FUTUR, "1S", "complèterai"}, {"compléter", COND, "1S", "compléterais"},
    {"compléter", IMP, "2S", "complète"}, {"célébrer", IMP, "2S", "célèbre"}, {"célébrer", FUTUR, "3P", "célèbreront"},
    {"célébrer", COND, "3P", "célébreraient"}, {"protéger", FUTUR, "1S", "protégerai"},
    {"protéger", COND, "1S", "protégerais"}, {"protéger", IND_PRES, "1S", "protège"},
    {"protéger", IND_PRES, "1P", "protégeons"}, {"protéger", IMPARFAIT, "1S", "protégeais"},
    {"protéger", PS, "3S", "protégea"}, {"protéger", SUBJ_IMP, "3S", "protégeât"},
    {"exagérer", COND, "1P", "exagèrerions"}, {"révéler", FUTUR, "2P", "révèlerez"}, {"répéter", IMP, "2S", "répète"},
    // -ier: double i; verbs in no class
    {"oublier", IMPARFAIT, "1P", "oubliions"}, {"oublier", SUBJ, "2P", "oubliiez"}, {"oublier", IND_PRES, "2P", "oubliez"},
    {"colorier", IMPARFAIT, "1P", "coloriions"}, {"colorier", SUBJ, "2P", "coloriiez"},
    {"créer", PC, "1S", "ai créé"}, {"créer", IND_PRES, "1S", "crée"}, {"créer", FUTUR, "1S", "créerai"},
    {"jouer", IMPARFAIT, "1P", "jouions"}, {"expliquer", PS, "1P", "expliquâmes"}, {"diner", IND_PRES, "1S", "dine"},
    {"déménager", IND_PRES, "1S", "déménage"}, {"téléphoner", IND_PRES, "1S", "téléphone"},
    {"aimer", IMP, "2S", "aime"}, {"aimer", SUBJ, "1S", "aime"}, {"aimer", IMP_PASSE, "2S", "aie aimé"},
    {"aimer", PC, "1S", "ai aimé"}, {"aimer", IMP_PASSE, "1P", "ayons aimé"},
    {"passer", PC, "1S", "ai passé"}, {"passer", SUBJ, "2S", "passes"}, {"passer", SUBJ_PQP, "3S", "eût passé"},
    {"passer", IMP, "2S", "passe"}, {"rouler", PA, "1S", "eus roulé"}, {"rouler", SUBJ_IMP, "3S", "roulât"},
    {"rouler", IMP_PASSE, "2P", "ayez roulé"}, {"filmer", FA, "3P", "auront filmé"}, {"filmer", IMP, "1P", "filmons"},
    // second group
    {"finir", SUBJ_IMP, "3S", "finît"}, {"finir", PS, "3S", "finit"}, {"finir", IND_PRES, "3S", "finit"},
    {"bâtir", PS, "1P", "bâtîmes"}, {"bâtir", IND_PRES, "1S", "bâtis"}, {"fraichir", SUBJ_IMP, "3S", "fraichît"},
    {"fraichir", IND_PRES, "1S", "fraichis"}, {"fraichir", PS, "1P", "fraichîmes"},
    // third group: circumflex of the subjonctif imparfait, exceptional forms, stems
    {"venir", SUBJ_IMP, "3S", "vînt"}, {"venir", PS, "3S", "vint"}, {"venir", PS, "1P", "vînmes"},
    {"venir", PS, "2P", "vîntes"}, {"venir", SUBJ_IMP, "1S", "vinsse"}, {"venir", IND_PRES, "3P", "viennent"},
    {"dire", IND_PRES, "2P", "dites"}, {"dire", IMP, "2P", "dites"}, {"dire", SUBJ_IMP, "3S", "dît"},
    {"dire", PS, "3S", "dit"}, {"dire", SUBJ_IMP, "1P", "dissions"}, {"interdire", IND_PRES, "2P", "interdisez"},
    {"interdire", IMP, "2P", "interdisez"}, {"interdire", SUBJ_IMP, "3S", "interdît"},
    {"interdire", PS, "3S", "interdit"}, {"interdire", SUBJ_IMP, "1P", "interdissions"},
    {"interdire", SUBJ_IMP, "2P", "interdissiez"}, {"faire", SUBJ_IMP, "3S", "fît"}, {"faire", PS, "3S", "fit"},
    {"faire", IND_PRES, "1P", "faisons"}, {"faire", IND_PRES, "2P", "faites"}, {"faire", IND_PRES, "3P", "font"},
    {"faire", IMPARFAIT, "1S", "faisais"}, {"faire", FUTUR, "1S", "ferai"}, {"faire", SUBJ, "1S", "fasse"},
    {"faire", SUBJ, "1P", "fassions"}, {"faire", SUBJ, "3P", "fassent"}, {"faire", IMP, "2P", "faites"},
    {"prendre", SUBJ_IMP, "3S", "prît"}, {"prendre", PS, "3S", "prit"}, {"prendre", IND_PRES, "3S", "prend"},
    {"comprendre", IND_PRES, "3S", "comprend"}, {"comprendre", IND_PRES, "3P", "comprennent"},
    {"rendre", IND_PRES, "3S", "rend"}, {"écrire", SUBJ_IMP, "3S", "écrivît"}, {"écrire", PS, "3S", "écrivit"},
    {"haïr", PS, "1P", "haïmes"}, {"haïr", PS, "2P", "haïtes"}, {"haïr", PS, "3S", "haït"},
    {"haïr", SUBJ_IMP, "3S", "haït"}, {"haïr", IND_PRES, "1S", "hais"}, {"haïr", IND_PRES, "3S", "hait"},
    {"haïr", IMP, "2S", "hais"}, {"haïr", IND_PRES, "1P", "haïssons"}, {"haïr", IMPARFAIT, "1S", "haïssais"},
    {"haïr", FUTUR, "1S", "haïrai"}, {"haïr", SUBJ, "1S", "haïsse"}, {"couvrir", IMP, "2S", "couvre"},
    {"recouvrir", IMP, "2S", "recouvre"}, {"recouvrir", PS, "1P", "recouvrîmes"}, {"sortir", IMP, "2S", "sors"},
    {"venir", IMP, "2S", "viens"}, {"rendre", IMP, "2S", "rends"}, {"écrire", IMP, "2S", "écris"},
    {"craindre", IND_PRES, "1S", "crains"}, {"craindre", IND_PRES, "1P", "craignons"},
    {"craindre", FUTUR, "1S", "craindrai"}, {"craindre", PC, "1S", "ai craint"},
    // compound tenses, "être" and "avoir"
    {"être", PC, "1P", "avons été"}, {"être", PA, "1S", "eus été"}, {"être", IMP_PASSE, "2S", "aie été"},
    {"avoir", COND_PASSE, "1P", "aurions eu"}, {"avoir", PA, "1P", "eûmes eu"}, {"avoir", PC, "3P", "ont eu"},
    {"venir", PQP, "3P", "étaient venus"}, {"venir", FA, "2P", "serez venus"}, {"venir", PC, "3S", "est venu"},
    {"venir", IMP_PASSE, "2P", "soyez venus"}, {"sortir", PC, "3P", "sont sortis"},
    {"sortir", IMP_PASSE, "1P", "soyons sortis"}, {"sortir", PC, "1S", "suis sorti"},
    // pronominal verbs: elision with the verb's apostrophe, nous and vous never elided
    {"s'appeler", IND_PRES, "1S", "m'appelle"}, {"s'appeler", IMPARFAIT, "2S", "t'appelais"},
    {"s'appeler", FUTUR, "3P", "s'appelleront"}, {"s'appeler", PS, "3S", "s'appela"},
    {"s'appeler", SUBJ_IMP, "1S", "m'appelasse"}, {"s'appeler", IND_PRES, "1P", "nous appelons"},
    {"s'appeler", PC, "2S", "t'es appelé"}, {"s'appeler", PQP, "3P", "s'étaient appelés"},
    {"s'appeler", PA, "2S", "te fus appelé"}, {"s'appeler", IMP, "2S", "appelle-toi"},
    {"se promener", PC, "2S", "t’es promené"}, {"se promener", PC, "3S", "s’est promené"},
    {"se promener", PQP, "1S", "m’étais promené"}, {"se promener", PQP, "3P", "s’étaient promenés"},
    {"se promener", FUTUR, "1P", "nous promènerons"}, {"se promener", COND, "2P", "vous promèneriez"},
    {"se promener", IND_PRES, "1S", "me promène"}, {"se promener", IND_PRES, "1P", "nous promenons"},
    {"se promener", IMPARFAIT, "1P", "nous promenions"}, {"se promener", PS, "3P", "se promenèrent"},
    {"se promener", SUBJ_IMP, "3S", "se promenât"}, {"se promener", IMP, "2S", "promène-toi"},
    {"se promener", IMP, "1P", "promenons-nous"}, {"se promener", IMP_PASSE, "1P", "soyons promenés"},
    {"se promener", PC, "1S", "me suis promené"}, {"se promener", PC, "2P", "vous êtes promenés"},
    {"se demander", PQP, "3P", "s’étaient demandés"}, {"se demander", PQP, "2S", "t’étais demandé"},
    {"se demander", PC, "3P", "se sont demandés"}, {"se demander", COND_PASSE, "3P", "se seraient demandés"},
    {"se demander", IMP, "2S", "demande-toi"}, {"se réjouir", PC, "3S", "s'est réjoui"},
    {"se réjouir", PQP, "3P", "s'étaient réjouis"}, {"se réjouir", PQP, "1S", "m'étais réjoui"},
    {"se réjouir", IMP, "2P", "réjouissez-vous"}, {"se réjouir", IMP_PASSE, "2S", "sois réjoui"},
    {"se réjouir", FA, "3S", "se sera réjoui"}, {"se réjouir", IND_PRES, "1S", "me réjouis"},
    {"se réjouir", PS, "1S", "me réjouis"}, {"se réjouir", SUBJ, "3S", "se réjouisse"},
    {"se réjouir", SUBJ_IMP, "3S", "se réjouît"}, {"se réjouir", SUBJ_PQP, "2P", "vous fussiez réjouis"},
    {"se réjouir", PQP, "1P", "nous étions réjouis"}, {"se réjouir", PS, "1P", "nous réjouîmes"},
};

TEST(FormesDeLaTable, FormesDesGrammaires)
{
    for (const Attendu& a : FORMES_ATTENDUES) {
        const Verbe& v = verbe(a.verbe);
        // "3P" splits into the digit, turned into 3 by subtracting '0', and the letter 'P'. Both
        // characters are read without a check, so every entry needs exactly this shape.
        const int personne = a.personne[0] - '0';
        const char nombre = a.personne[1];
        // forme returns an optional, and an empty one differs from any string, so a missing key is
        // reported as a failure of its own line.
        EXPECT_EQ(forme(v, a.temps, personne, nombre), a.forme) << cle(v, a.temps, personne, nombre);
    }
}

// ---------------------------------------------------------------- shared patterns

namespace {

// For every key of `v`: `derive(forme de modele)` must equal the form of `v`.
template <class F>
void comparer(const Verbe& v, const Verbe& modele, F&& derive)
{
    // The walk below follows the model's keys, so a key that only v has would go unseen without
    // this comparison of sizes.
    ASSERT_EQ(v.formes.size(), modele.formes.size()) << v.infinitif;
    modele.formes.parcourir([&](std::string_view t, int p, char n, std::string_view f) {
        // An empty result from derive exempts the key from the comparison, which is how callers
        // set aside the forms that do not follow the model.
        const std::optional<std::string> attendu = derive(t, p, n, std::string(f));
        if (attendu) {
            EXPECT_EQ(forme(v, t, p, n), *attendu) << cle(v, t, p, n);
        }
    });
}

// "ai pris" -> "ai compris": the participle, last word, replaced.
std::string avec_participe(const std::string& f, const std::string& participe)
{
    // Cutting one past the last space keeps that space: in "ai pris" it is at index 2, so
    // substr(0, 3) gives "ai ".
    return f.substr(0, f.rfind(' ') + 1) + participe;
}

// `de` must not be empty: it would match at every position and, as the text grows with each
// insertion, the loop would not end.
std::string remplacer_tout(std::string f, const std::string& de, const std::string& par)
{
    // The search resumes after the inserted text, so a replacement that contains `de` is not
    // replaced again.
    for (std::size_t i = f.find(de); i != std::string::npos; i = f.find(de, i + par.size())) {
        f.replace(i, de.size(), par);
    }
    return f;
}

}  // namespace

TEST(MotifsPartages, VerbesComposesDUnVerbeSimple)
{
    struct Paire {
        const char* verbe;
        const char* modele;
        // Goes in front of the model's simple forms only: "com" and "prend" give "comprend".
        const char* prefixe;
        // Given whole because in a compound form the prefix belongs to the second word, not in
        // front of the auxiliary.
        const char* participe;
    };
    for (const Paire& paire : {Paire{"comprendre", "prendre", "com", "compris"},
                               Paire{"recouvrir", "couvrir", "re", "recouvert"},
                               Paire{"interdire", "dire", "inter", "interdit"}}) {
        comparer(verbe(paire.verbe), verbe(paire.modele),
                 [&](std::string_view t, int p, char n, const std::string& f) -> std::optional<std::string> {
                     // Tested first, since adding the prefix to the whole form would turn "ai
                     // pris" into "comai pris".
                     if (est_temps_compose(t)) {
                         return avec_participe(f, paire.participe);
                     }
                     // The name is wrapped in a std::string because == between two const char*
                     // compares addresses, not letters.
                     if (paire.verbe == std::string("interdire") && p == 2 && n == 'P'
                         && (t == IND_PRES || t == IMP)) {
                         return std::nullopt;  // "dites" against "interdisez"
                     }
                     return paire.prefixe + f;
                 });
    }
}

// The four verbs that once held six tenses: every key of a verb of the same class.
TEST(MotifsPartages, FilmerLancerPasserRoulerCommeLeurModele)
{
    struct Paire {
        const char* verbe;
        const char* modele;
        const char* de;
        const char* par;
    };
    // Each stem stops before the letters that vary. "annon" leaves out the c, so the model's own
    // spelling carries over: "annonçons" becomes "lançons". In "ai aimé" only the participle
    // contains "aim", so the auxiliary stays as it is.
    for (const Paire& paire : {Paire{"filmer", "aimer", "aim", "film"}, Paire{"passer", "aimer", "aim", "pass"},
                               Paire{"rouler", "aimer", "aim", "roul"}, Paire{"lancer", "annoncer", "annon", "lan"}}) {
        comparer(verbe(paire.verbe), verbe(paire.modele), [&](std::string_view, int, char, const std::string& f) {
            return std::optional<std::string>(remplacer_tout(f, paire.de, paire.par));
        });
    }
}

TEST(MotifsPartages, CraindreCommePeindre)
{
    // One replacement serves both shapes of the stem and the participle: "peins" gives "crains",
    // "peignons" gives "craignons", "ai peint" gives "ai craint".
    comparer(verbe("craindre"), verbe("peindre"), [](std::string_view, int, char, const std::string& f) {
        return std::optional<std::string>(remplacer_tout(f, "pei", "crai"));
    });
}

// Each pronominal verb is its base verb with the pronoun: checked against a regular verb
// of the table with the same endings. Elided pronouns take the verb's own apostrophe.
TEST(MotifsPartages, PronominauxCommeLeurVerbeDeBase)
{
    struct Paire {
        const char* verbe;
        const char* modele;
        std::string de, par;  // the model's stem turned into the base verb's
        // In the order of rang, with the trailing space or apostrophe included, so that the verb
        // can be appended directly.
        std::array<std::string, 6> pronoms;
    };
    const std::array<std::string, 6> pleins = {"me ", "te ", "se ", "nous ", "vous ", "se "};
    // "se promener" has no pair here; its present and its future and conditional stems are checked
    // in SePromenerAccentGraveDevantToutEMuet.
    const Paire paires[] = {
        {"s'appeler", "rappeler", "rappel", "appel", {"m'", "t'", "s'", "nous ", "vous ", "s'"}},
        {"se demander", "commander", "command", "demand", pleins},
        {"se réjouir", "réunir", "réun", "réjou", pleins},
    };
    const std::map<int, std::string> imperatif = {{rang(2, 'S'), "-toi"}, {rang(1, 'P'), "-nous"}, {rang(2, 'P'), "-vous"}};
    for (const Paire& paire : paires) {
        comparer(verbe(paire.verbe), verbe(paire.modele),
                 [&](std::string_view t, int p, char n, const std::string& f) -> std::optional<std::string> {
                     if (est_temps_compose(t)) {
                         return std::nullopt;  // built with "être": checked above
                     }
                     // Drops the model's stem by its length in bytes, without checking that the
                     // form starts with it. "réun" is 5 bytes long, so "réunissons" leaves
                     // "issons" and becomes "réjouissons".
                     const std::string base = paire.par + f.substr(paire.de.size());
                     // The imperative puts the pronoun after the verb, so it has to be handled
                     // before the general case: "commande" gives "demande-toi".
                     if (t == IMP) {
                         return base + imperatif.at(rang(p, n));
                     }
                     return paire.pronoms[static_cast<std::size_t>(rang(p, n))] + base;
                 });
    }
    // se réjouir: présent and passé simple alike in the singular, subjunctives alike but in 3S
    const Verbe& rejouir = verbe("se réjouir");
    for (const Personne& p : SIX_PERSONNES) {
        if (p.nombre == 'S') {
            // Both tenses give "me réjouis", "te réjouis" and "se réjouit".
            EXPECT_EQ(forme(rejouir, IND_PRES, p.personne, 'S'), forme(rejouir, PS, p.personne, 'S'));
        }
        const bool pareil = forme(rejouir, SUBJ, p.personne, p.nombre) == forme(rejouir, SUBJ_IMP, p.personne, p.nombre);
        // The third person singular is the one that differs, "se réjouisse" against "se réjouît";
        // the test requires that difference as strictly as the equality elsewhere.
        EXPECT_EQ(pareil, !(p.personne == 3 && p.nombre == 'S')) << p.personne << p.nombre;
    }
}

TEST(MotifsPartages, SePromenerAccentGraveDevantToutEMuet)
{
    const Verbe& v = verbe("se promener");
    for (const char* t : {FUTUR, COND}) {
        for (const Personne& p : SIX_PERSONNES) {
            // The r belongs to the search: "promèner" is the stem shared by the future and the
            // conditional, as in "nous promènerons", whereas the present has "promène" without it.
            EXPECT_TRUE(contient(*forme(v, t, p.personne, p.nombre), "promèner")) << cle(v, t, p.personne, p.nombre);
        }
    }
    const std::array<const char*, 6> present = {"me promène", "te promènes", "se promène",
                                                "nous promenons", "vous promenez", "se promènent"};
    // Pairs the two arrays by index, so `present` must list its forms in the order of
    // SIX_PERSONNES.
    for (std::size_t i = 0; i < 6; ++i) {
        const Personne& p = SIX_PERSONNES[i];
        EXPECT_EQ(forme(v, IND_PRES, p.personne, p.nombre), present[i]);
    }
}

// ---------------------------------------------------------------- stem-change classes

namespace {

// -eler and -eter verbs change their stem two ways that their spelling does not tell
// apart: some double the consonant ("appelle", "jette"), others take è ("gèle", "achète").
// Each one of the table must be listed here.
const std::set<std::string> DOUBLENT_LA_CONSONNE = {"appeler", "jeter", "rappeler"};
// Both sets hold base infinitives, without the pronoun, so "s'appeler" is looked up as "appeler".
// A verb ending in -eler or -eter that is in neither set makes verifier_classes fail.
const std::set<std::string> PRENNENT_E_GRAVE = {"acheter"};

// First-group verbs whose future stem their spelling does not give.
const std::map<std::string, std::string> FUTURS_A_PART = {{"envoyer", "enverrai"}};

// Expects one whole letter, not a byte: "é" is two bytes long and is matched as a unit.
bool est_voyelle_ecrite(std::string_view lettre)
{
    static const std::set<std::string_view> voyelles_ecrites = {"a", "e", "i", "o", "u", "y", "à", "â", "é",
                                                                "è", "ê", "ë", "î", "ï", "ô", "û", "ü"};
    return voyelles_ecrites.count(lettre) == 1;
}

// The stem's last vowel and the consonants that follow it, by letters (UTF-8 text each).
// The u of "gu" and "qu" belongs to its consonant: "légu-" ends in é + gu.
std::pair<std::string, std::string> derniere_voyelle(std::string_view radical)
{
    // The stem is cut into letters first so that the backward walk can compare an accented vowel
    // as one item instead of meeting its bytes separately.
    std::vector<std::string> lettres;
    for (std::size_t i = 0; i < radical.size();) {
        const std::size_t n = decoder_utf8(radical, i).octets;
        lettres.emplace_back(radical.substr(i, n));
        i += n;
    }
    // Testing k before decrementing it lets an unsigned index run down to 0 without wrapping, and
    // skips the loop when the stem is empty.
    for (std::size_t k = lettres.size(); k-- > 0;) {
        // In "expliqu" the final u follows a q and is passed over, so the walk stops at the i and
        // returns {"i", "qu"}. The k > 0 test protects the access to the letter before.
        const bool u_consonne = lettres[k] == "u" && k > 0 && (lettres[k - 1] == "g" || lettres[k - 1] == "q");
        if (est_voyelle_ecrite(lettres[k]) && !u_consonne) {
            std::string suite;
            for (std::size_t j = k + 1; j < lettres.size(); ++j) {
                suite += lettres[j];
            }
            // "promen" gives {"e", "n"}, "célébr" gives {"é", "br"} and "cré" gives {"é", ""}.
            return {lettres[k], suite};
        }
    }
    // With no vowel found, the empty first part equals neither "e" nor "é", so the caller applies
    // no change of accent.
    return {"", std::string(radical)};
}

// One consonant, or a group that French treats as one before a vowel: consonant + l or r
// ("célébr-", "sevr-"), or ch, gn, gu, ph, qu, th ("léch-", "légu-").
bool une_consonne(const std::string& suite)
{
    static const std::set<std::string> groupes = {"ch", "gn", "gu", "ph", "qu", "th"};
    // An empty group is not one consonant: "cré" has nothing after its é, so "créer" keeps "crée"
    // instead of taking è.
    if (suite.size() == 1) {
        return true;
    }
    // The sizes are in bytes, which equals letters for these unaccented groups. A doubled
    // consonant such as "ss" matches neither list, so the vowel before it keeps its spelling.
    return suite.size() == 2
        && (groupes.count(suite) == 1 || (std::string("bcdfgptv").find(suite[0]) != std::string::npos
                                          && (suite[1] == 'l' || suite[1] == 'r')));
}

// `de` must occur in the text: rfind would otherwise return npos and replace would throw. Only the
// last occurrence changes, so "préfér" becomes "préfèr" with its first é intact.
std::string remplacer_dernier(std::string texte, const std::string& de, const std::string& par)
{
    return texte.replace(texte.rfind(de), de.size(), par);
}

// The form of a pronominal verb without its reflexive pronoun: "me promène" -> "promène".
std::string sans_pronom(const Verbe& v, std::string_view forme)
{
    // Other verbs are returned whole, so that a space inside one of their forms is not taken for
    // the end of a pronoun.
    if (!v.infinitif.starts_with("se ") && !v.infinitif.starts_with("s'")) {
        return std::string(forme);
    }
    // Meant for simple tenses, the only ones verifier_classes passes: "nous appelons" is cut at
    // its space and "m'appelle" at its apostrophe. A compound form such as "t'es appelé" would be
    // cut at the space and lose its auxiliary.
    for (const std::string& separateur : {std::string(" "), APOSTROPHE, GUILLEMET}) {
        if (const std::size_t i = forme.find(separateur); i != std::string_view::npos) {
            return std::string(forme.substr(i + separateur.size()));
        }
    }
    return std::string(forme);
}


// A first-group verb's spelling tells which stem change it takes; the forms that show the
// change must be in the table: a verb added without its class ("placer" giving "placons",
// "lever" giving "leve") fails here. Returns the number of verbs checked.
int verifier_classes(const std::vector<Verbe>& verbes)
{
    int verifies = 0;
    for (const Verbe& v : verbes) {
        if (v.groupe != 1) {
            continue;
        }
        const std::string_view nom = v.infinitif;
        // Removes "se " (3 bytes) or "s'" (2 bytes), so that the class is judged on the base verb
        // and the expected forms carry no pronoun.
        const std::string base(nom.starts_with("se ") ? nom.substr(3) : nom.starts_with("s'") ? nom.substr(2) : nom);
        // Takes off the two letters of -er: "lancer" gives "lanc".
        const std::string radical = base.substr(0, base.size() - 2);
        const auto [voyelle, suite] = derniere_voyelle(radical);

        // Serves only in the failure message. When a verb belongs to two classes the later one
        // overwrites the earlier, but the expected forms of both are kept.
        std::string classe = "sans changement";
        // What a verb with no stem change gives: "aime", "aimons", "aimerai". The branches below
        // overwrite only the forms that their class alters.
        std::string present_1s = radical + "e", present_1p = radical + "ons", futur_1s = base + "ai";
        const std::string imparfait_1p = radical + "ions";  // "oubliions" for -ier
        // This test and the next stand outside the else-if chain because they touch only the first
        // person plural and can combine with a vowel change: "protéger" takes "protégeons" here
        // and "protège" from the é branch.
        if (base.ends_with("cer")) {
            classe = "-cer";
            // The final c gives way to ç: "lanc" becomes "lançons". The imparfait keeps its c,
            // "lancions", as no cedilla is needed before i.
            present_1p = radical.substr(0, radical.size() - 1) + "çons";
        }
        if (base.ends_with("ger")) {
            classe = "-ger";
            present_1p = radical + "eons";
        }
        if (base.ends_with("yer")) {
            classe = "-yer";
            // The y is dropped and "ie" added, so "essay" gives "essaie", and "essaierai" in the
            // future.
            present_1s = radical.substr(0, radical.size() - 1) + "ie";
            futur_1s = radical.substr(0, radical.size() - 1) + "ierai";
        } else if (base.ends_with("ier")) {
            // Only the label changes, since the default forms already fit: "oublie", "oublions",
            // "oublierai".
            classe = "-ier";
        } else if (base.ends_with("eler") || base.ends_with("eter")) {
            // "compléter" and "répéter" do not come this way: their é is not the byte "e", so they
            // fail the "eter" test and reach the é branch.
            const std::string grave_1s = remplacer_dernier(radical, "e", "è") + "e";
            // back() reads a single byte, which is enough here because the stem ends in l or t:
            // "rappel" gives "rappelle".
            const std::string double_1s = radical + radical.back() + "e";
            if (DOUBLENT_LA_CONSONNE.count(base) == 1) {
                classe = "-eler/-eter, consonne doublée";
                present_1s = double_1s;
                futur_1s = radical + radical.back() + "erai";
            } else if (PRENNENT_E_GRAVE.count(base) == 1) {
                classe = "-eler/-eter, è";
                present_1s = grave_1s;
                futur_1s = remplacer_dernier(radical, "e", "è") + "erai";
            } else {
                // Shows both candidate forms so that the maintainer can pick the set to add the
                // verb to. The verb is then skipped without being counted, so the caller's total
                // fails as well.
                ADD_FAILURE() << nom << " : verbe en -eler/-eter à classer (" << double_1s << " ou " << grave_1s << ")";
                continue;
            }
        } else if (voyelle == "e" && une_consonne(suite)) {
            // The last e of the stem takes a grave accent before a mute ending: "promen" gives
            // "promène" and "promènerai", while the plural "promenons" keeps the default.
            classe = "e + consonne + er";
            present_1s = remplacer_dernier(radical, "e", "è") + "e";
            futur_1s = remplacer_dernier(radical, "e", "è") + "erai";
        } else if (voyelle == "é" && une_consonne(suite)) {
            classe = "é + consonne + er";
            present_1s = remplacer_dernier(radical, "é", "è") + "e";
            futur_1s.clear();  // é or è, chosen verb by verb
        }

        // Has to follow the class branches, which would otherwise overwrite the exception: the
        // -yer rule gives "envoierai" for "envoyer", replaced here by "enverrai".
        if (const auto it = FUTURS_A_PART.find(base); it != FUTURS_A_PART.end()) {
            futur_1s = it->second;
        }

        // A lambda returning void is needed because ASSERT_TRUE contains a bare return, which does
        // not compile in a function returning int. A missing form therefore ends this one
        // comparison, not the check of the verb.
        const auto attendre = [&](const char* temps, int personne, char nombre, const std::string& attendu) {
            // An empty expectation means the spelling does not settle the form, as for the future
            // of the é verbs, and nothing is compared.
            if (attendu.empty()) {
                return;
            }
            const std::optional<std::string_view> f = forme(v, temps, personne, nombre);
            ASSERT_TRUE(f.has_value()) << cle(v, temps, personne, nombre);
            EXPECT_EQ(sans_pronom(v, *f), attendu) << nom << " (" << classe << ") : " << temps << " " << personne << nombre;
        };
        attendre(IND_PRES, 1, 'S', present_1s);
        attendre(IND_PRES, 1, 'P', present_1p);
        attendre(FUTUR, 1, 'S', futur_1s);
        attendre(IMPARFAIT, 1, 'P', imparfait_1p);
        ++verifies;
    }
    return verifies;
}

}  // namespace

TEST(ClassesDuPremierGroupe, LaGraphieDonneLaClasse)
{
    // The exact number guards the filter on groupe: a verb stored under another group would be
    // passed over silently, and only this count would show it.
    EXPECT_EQ(verifier_classes(VERBES.liste()), 129);
}

TEST(ClassesDuPremierGroupe, LaGraphieDonneLaClasseDansLeComplement)
{
    // The same rules applied to the second table, whose forms the convention tests above do not
    // walk.
    EXPECT_EQ(verifier_classes(VERBES_COMPLEMENT.liste()), 36);
}
