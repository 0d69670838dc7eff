// SPDX-License-Identifier: GPL-3.0-or-later
// Grammar rules and the wording of an exercise for the pupil and the key.
#include "engine/enonce.h"
#include "tests/outils_essai.h"
#include "engine/regles.h"

#include <gtest/gtest.h>

#include <optional>

using namespace fiches;

namespace {

using essai::sujet;
using essai::verbe;

}  // namespace

// The first letter decides, once blanks are skipped, the tab and the no-break space U+00A0 among
// them: "  ai aimé" is read at its a. Accented letters and capitals count as vowels, and so does
// y, while h does not, in "habite" as in "Hais". Empty text, blanks alone, bytes that are not
// valid UTF-8 and an underscore all give false instead of an error.
TEST(Regles, CommenceParVoyelle)
{
    struct Cas {
        const char* texte;
        bool attendu;
    };
    const Cas cas[] = {
        {"ai aimé", true},   {"  ai aimé", true}, {"\u00A0\tai", true}, {"Écrire", true}, {"y", true},
        {"ÿ", true},         {"Ÿ", true},         {"ô", true},          {"Aimer", true},  {"", false},
        {"   ", false},      {"chante", false},   {"me promène", false}, {"habite", false}, {"Hais", false},
        {"\xFF\xFE", false}, {"_", false},
    };
    for (const Cas& c : cas) {
        // The text is printed between quotes on a failure, since rows such as "" and "   " could
        // not be told apart otherwise.
        EXPECT_EQ(_commence_par_voyelle(c.texte), c.attendu) << '"' << c.texte << '"';
    }
}

// Two conditions must hold together: "je" is the last word of the subject, and the form opens with
// a vowel. For "moi, Julia, je" and "ai aimé" both do, so the front is kept and the result is
// "moi, Julia, j'". With "chante" the second fails, with "je suis" the first, and the subject
// comes back as it was.
TEST(Regles, ElisionDuJe)
{
    struct Cas {
        const char* sujet;
        // No value means that the verb has no such form. There is then no first letter to elide
        // before, and "je" stays whole.
        std::optional<std::string_view> forme;
        const char* attendu;
    };
    const Cas cas[] = {
        {"je", "ai aimé", "j'"},
        {"je", "aime", "j'"},
        {"moi, Julia, je", "ai aimé", "moi, Julia, j'"},
        {"moi, Jules, je", "chante", "moi, Jules, je"},
        {"je", "me promène", "je"},
        {"je", "m'appelle", "je"},
        {"je", std::nullopt, "je"},
        {"nous", "avons aimé", "nous"},
        {"Je ", "ai", "j'"},                        // upper case and a trailing space
        {"moi, Julia, je", "aime", "moi, Julia, j'"},
        {"moi,je", "aime", "moi,je"},               // no space before the final je
        {"je suis", "aime", "je suis"},             // je is not the last word
        {"jeje", "aime", "jeje"},
        {"je", "habite", "je"},                     // h is no vowel
        {"je", "Écoute", "j'"},
    };
    for (const Cas& c : cas) {
        // `value_or` is for the failure message alone; the function itself receives the optional,
        // empty or not.
        EXPECT_EQ(_elide_je(c.sujet, c.forme), c.attendu) << c.sujet << " + " << c.forme.value_or("(absent)");
    }
    // mute h: elided only for a verb marked so
    EXPECT_EQ(_elide_je("je", "habite", true), "j'");
    // The third argument lets h act as a vowel. The rule on the last word still holds, so the
    // words in front of "je" are kept here too.
    EXPECT_EQ(_elide_je("moi, Jules, je", "habiterai", true), "moi, Jules, j'");
    // Spelling cannot settle this: "habite" and "hais" both begin with h. The caller has to pass
    // what it knows of the verb.
    EXPECT_EQ(_elide_je("je", "hais", false), "je");
}

// "personne" takes the negation, elided as "je" is; every other subject is left to `_elide_je`.
TEST(Regles, SujetDevantLeVerbe)
{
    struct Cas {
        const char* sujet;
        std::optional<std::string_view> forme;
        // Given by each row because the form does not tell: "habite" with true yields "personne
        // n'", "hait" with false yields "personne ne".
        bool h_muet;
        const char* attendu;
    };
    // The choice between "ne" and "n'" looks at the first letter of the whole form. "est venu"
    // gives "n'" for its e, while "se serait promené" and "s'appelle" give "ne" for their s,
    // whatever the verb behind the pronoun begins with. A missing form gives the full "ne". The
    // capital of "Personne " is kept and its trailing space dropped.
    const Cas cas[] = {
        {"personne", "joue", false, "personne ne"},
        {"personne", "aime", false, "personne n'"},
        {"personne", "a joué", false, "personne n'"},
        {"personne", "est venu", false, "personne n'"},
        {"personne", "Écoute", false, "personne n'"},
        {"personne", "habite", true, "personne n'"},                // mute h
        {"personne", "hait", false, "personne ne"},                 // aspirated h
        {"personne", "se serait promené", false, "personne ne"},
        {"personne", "s'appelle", false, "personne ne"},
        {"personne", std::nullopt, false, "personne ne"},
        {"Personne ", "aime", false, "Personne n'"},
        {"je", "aime", false, "j'"},                                 // the elision of je, unchanged
        {"moi, Julia, je", "habite", true, "moi, Julia, j'"},
        {"tout le monde", "aime", false, "tout le monde"},
        {"quelqu'un", "aime", false, "quelqu'un"},
        {"personnes", "aime", false, "personnes"},                  // not the pronoun
        {"la personne", "aime", false, "la personne"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(sujet_devant_verbe(c.sujet, c.forme, c.h_muet), c.attendu)
            << c.sujet << " + " << c.forme.value_or("(absent)");
    }
}

// A form changes when three things meet: the auxiliary is "être", the tense is a compound one, and
// the subject is feminine. Each of them is taken away in some row: "aimer" has "avoir", "indicatif
// présent" is simple, and "ils" is masculine; the form then comes back untouched.
TEST(Regles, AccordDuParticipePasse)
{
    // The verb matters here for its auxiliary. Rows pair it with forms of other verbs, "sera
    // sorti" or "est née", because the form is passed in and not looked up.
    const Verbe venir{"venir", "être", 3};
    const Verbe aimer{"aimer", "avoir", 1};
    // Person, number (S or P) and gender (M or F) follow the label. The gender cannot be read from
    // the label in general, so the agreement relies on these fields.
    const Sujet fs{"ma voisine", 3, 'S', 'F'};
    const Sujet fp{"elles", 3, 'P', 'F'};
    const Sujet mp{"ils", 3, 'P', 'M'};
    struct Cas {
        // The rows point to the verbs and subjects declared above, which must therefore stay in
        // scope as long as the table is used.
        const Verbe* verbe;
        const char* temps;
        const Sujet* sujet;
        const char* forme;
        const char* attendu;
    };
    // For "elles", "venus" and "venu" both end as "venues", "vue" gains its s, and "venues" is
    // left alone, so a form that already agrees does not get a second ending. For "ma voisine",
    // "suis venu" becomes "suis venue": the participle alone is adjusted, and the auxiliary is
    // kept even where its person does not fit the subject.
    const Cas cas[] = {
        {&venir, "indicatif passé composé", &fs, "suis venu", "suis venue"},
        {&venir, "indicatif futur antérieur", &fs, "sera sorti", "sera sortie"},
        {&venir, "indicatif plus-que-parfait", &fp, "étaient venus", "étaient venues"},
        {&venir, "subjonctif passé", &fp, "soient sortis", "soient sorties"},
        {&venir, "indicatif passé composé", &mp, "sont venus", "sont venus"},
        {&venir, "indicatif présent", &fs, "vient", "vient"},
        {&venir, "indicatif présent", &fp, "viennent", "viennent"},
        {&aimer, "indicatif passé composé", &fs, "a aimé", "a aimé"},
        {&aimer, "indicatif passé composé", &fp, "ont aimé", "ont aimé"},
        // feminine plural: ends in "es" already, ends in "e", no final s
        {&venir, "indicatif passé composé", &fp, "sont venues", "sont venues"},
        {&venir, "indicatif passé composé", &fp, "sont vue", "sont vues"},
        {&venir, "indicatif passé composé", &fp, "sont venu", "sont venues"},
        {&venir, "indicatif passé composé", &fs, "est née", "est née"},
        // pronominal: only the last word changes; white space runs fold to one space
        {&venir, "indicatif plus-que-parfait", &fp, "s’étaient  promenés", "s’étaient promenées"},
        {&venir, "indicatif passé composé", &fs, "", ""},
        {&venir, "indicatif passé composé", &fs, "   ", "   "},
    };
    for (const Cas& c : cas) {
        const Exercice ex{c.sujet, c.verbe, c.temps};
        // A form with no word in it is returned exactly as given. The row of three spaces checks
        // this: folding runs of white space would have left one.
        EXPECT_EQ(_accorder_participe_passe(ex, c.forme), c.attendu) << c.forme << " / " << c.sujet->etiquette;
    }
}

// The mood without a tense, "impératif", is not accepted: the test is on the name of a tense as
// the catalogue writes it.
TEST(Regles, Imperatif)
{
    EXPECT_TRUE(_is_imperative("impératif présent"));
    EXPECT_TRUE(_is_imperative("impératif passé"));
    EXPECT_FALSE(_is_imperative("impératif"));
    EXPECT_FALSE(_is_imperative("indicatif présent"));
    int imperatifs = 0;
    for (std::string_view t : TOUS_LES_TEMPS) {
        // A bool adds 0 or 1, so the sum counts the imperative tenses in the catalogue.
        imperatifs += _is_imperative(t);
    }
    // Both imperatives tested above are expected and no other. A third one added to the catalogue,
    // or one renamed there, fails here although the rows above still pass.
    EXPECT_EQ(imperatifs, 2);
}

// Each row goes through the whole chain: subject and verb are looked up by name, the form is
// found, made to agree and joined to its subject. The pupil's line depends on the hidden form too:
// "je" with "ai aimé" must already read "j'" before the blank, as in "j'ai aimé".
TEST(Enonce, ExemplesDuCatalogue)
{
    struct Cas {
        const char* verbe;
        const char* temps;
        const char* sujet;
        const char* eleve;
        const char* reponse;
    };
    // The label of a subject does not show all that it brings. "moi, Julia, je" is feminine, hence
    // "suis venue"; "toi et lui" conjugates as "vous", hence "ayez recouvert"; "mon ami et moi" as
    // "nous", hence "lançons". An imperative names its subject inside the brackets, for lack of
    // one before the verb, and subjunctive answers are written without "que".
    const Cas cas[] = {
        {"aimer", "indicatif passé composé", "je", "j' ______________________ (aimer, indicatif passé composé)",
         "j'ai aimé"},
        {"aimer", "indicatif présent", "je", "j' ______________________ (aimer, indicatif présent)", "j'aime"},
        {"aimer", "indicatif passé composé", "moi, Julia, je",
         "moi, Julia, j' ______________________ (aimer, indicatif passé composé)", "moi, Julia, j'ai aimé"},
        {"venir", "indicatif passé composé", "moi, Julia, je",
         "moi, Julia, je ______________________ (venir, indicatif passé composé)", "moi, Julia, je suis venue"},
        {"venir", "indicatif plus-que-parfait", "elles",
         "elles ______________________ (venir, indicatif plus-que-parfait)", "elles étaient venues"},
        {"sortir", "indicatif passé composé", "la chatte",
         "la chatte ______________________ (sortir, indicatif passé composé)", "la chatte est sortie"},
        {"venir", "indicatif présent", "elle", "elle ______________________ (venir, indicatif présent)",
         "elle vient"},
        {"se promener", "indicatif présent", "je", "je ______________________ (se promener, indicatif présent)",
         "je me promène"},
        {"finir", "subjonctif présent", "mes parents",
         "mes parents ______________________ (finir, subjonctif présent)", "mes parents finissent"},
        {"recouvrir", "impératif présent", "nous", "______________________ (recouvrir, impératif présent, nous)",
         "recouvrons"},
        {"recouvrir", "impératif passé", "toi et lui",
         "______________________ (recouvrir, impératif passé, toi et lui)", "ayez recouvert"},
        {"passer", "indicatif passé composé", "je", "j' ______________________ (passer, indicatif passé composé)",
         "j'ai passé"},
        {"passer", "impératif présent", "tu", "______________________ (passer, impératif présent, tu)", "passe"},
        {"lancer", "impératif présent", "mon ami et moi",
         "______________________ (lancer, impératif présent, mon ami et moi)", "lançons"},
        {"rouler", "indicatif passé antérieur", "moi, Jules, je",
         "moi, Jules, j' ______________________ (rouler, indicatif passé antérieur)", "moi, Jules, j'eus roulé"},
        // an elided subject before a mute h
        {"habiter", "indicatif présent", "je", "j' ______________________ (habiter, indicatif présent)",
         "j'habite"},
        {"habiter", "indicatif imparfait", "moi, Jules, je",
         "moi, Jules, j' ______________________ (habiter, indicatif imparfait)", "moi, Jules, j'habitais"},
        {"habiter", "indicatif futur simple", "je", "j' ______________________ (habiter, indicatif futur simple)",
         "j'habiterai"},
        {"habiter", "indicatif passé composé", "je",
         "j' ______________________ (habiter, indicatif passé composé)", "j'ai habité"},
        {"haïr", "indicatif présent", "je", "je ______________________ (haïr, indicatif présent)", "je hais"},
        // "personne" takes its negation on both halves, elided before a vowel or a mute h
        {"jouer", "indicatif présent", "personne", "personne ne ______________________ (jouer, indicatif présent)",
         "personne ne joue"},
        {"aimer", "indicatif présent", "personne", "personne n' ______________________ (aimer, indicatif présent)",
         "personne n'aime"},
        {"jouer", "indicatif passé composé", "personne",
         "personne n' ______________________ (jouer, indicatif passé composé)", "personne n'a joué"},
        {"venir", "indicatif passé composé", "personne",
         "personne n' ______________________ (venir, indicatif passé composé)", "personne n'est venu"},
        {"venir", "indicatif plus-que-parfait", "personne",
         "personne n' ______________________ (venir, indicatif plus-que-parfait)", "personne n'était venu"},
        {"habiter", "indicatif présent", "personne",
         "personne n' ______________________ (habiter, indicatif présent)", "personne n'habite"},
        {"haïr", "indicatif présent", "personne", "personne ne ______________________ (haïr, indicatif présent)",
         "personne ne hait"},
        {"se promener", "conditionnel passé", "personne",
         "personne ne ______________________ (se promener, conditionnel passé)", "personne ne se serait promené"},
        // pronominal verbs keep their own apostrophe; the agreement falls on the last word
        {"se promener", "indicatif passé composé", "tu",
         "tu ______________________ (se promener, indicatif passé composé)", "tu t’es promené"},
        {"s'appeler", "indicatif passé composé", "tu",
         "tu ______________________ (s'appeler, indicatif passé composé)", "tu t'es appelé"},
        {"se demander", "indicatif plus-que-parfait", "elle",
         "elle ______________________ (se demander, indicatif plus-que-parfait)", "elle s’était demandée"},
        {"se réjouir", "indicatif passé composé", "elles",
         "elles ______________________ (se réjouir, indicatif passé composé)", "elles se sont réjouies"},
        {"être", "indicatif passé antérieur", "moi, Julia, je",
         "moi, Julia, j' ______________________ (être, indicatif passé antérieur)", "moi, Julia, j'eus été"},
        {"se réjouir", "impératif présent", "vous", "______________________ (se réjouir, impératif présent, vous)",
         "réjouissez-vous"},
        {"lancer", "subjonctif présent", "tes sœurs", "tes sœurs ______________________ (lancer, subjonctif présent)",
         "tes sœurs lancent"},
        {"lancer", "subjonctif imparfait", "il", "il ______________________ (lancer, subjonctif imparfait)",
         "il lançât"},
    };
    for (const Cas& c : cas) {
        // The exercise holds the addresses of its subject and verb, so both must outlive it.
        const Exercice ex{&sujet(c.sujet), &verbe(c.verbe), c.temps};
        EXPECT_EQ(_student_text(ex), c.eleve);
        const PartiesCorrection p = _correction_parts(ex);
        // The whole answer, subject included, is in `reponse`. Text moved into the prefix or the
        // suffix would fail here even if the three parts still read the same when joined.
        EXPECT_EQ(p.prefixe, "");
        EXPECT_EQ(p.reponse, c.reponse);
        EXPECT_EQ(p.suffixe, "");
    }
}

// The tenses as a CE1 or CE2 class names them; the others keep their catalogue names.
TEST(Enonce, LesTempsCommeLaClasseLesNomme)
{
    struct Cas {
        const char* verbe;
        const char* temps;
        const char* sujet;
        const char* eleve;
    };
    // Dropping the mood is not the whole rule: "indicatif futur simple" becomes "futur", and
    // "indicatif passé simple" keeps its full name. The imperative and the conditional keep their
    // mood as well.
    const Cas cas[] = {
        {"chanter", "indicatif présent", "je", "je ______________________ (chanter, présent)"},
        {"aimer", "indicatif imparfait", "je", "j' ______________________ (aimer, imparfait)"},
        {"finir", "indicatif futur simple", "les enfants", "les enfants ______________________ (finir, futur)"},
        {"venir", "indicatif passé composé", "elle", "elle ______________________ (venir, passé composé)"},
        {"venir", "indicatif passé simple", "elle", "elle ______________________ (venir, indicatif passé simple)"},
        {"finir", "impératif présent", "nous", "______________________ (finir, impératif présent, nous)"},
        {"être", "conditionnel présent", "tu", "tu ______________________ (être, conditionnel présent)"},
    };
    for (const Cas& c : cas) {
        const Exercice ex{&sujet(c.sujet), &verbe(c.verbe), c.temps};
        EXPECT_EQ(_student_text(ex, NomsDesTemps::Classe), c.eleve);
        // by default, and on every sheet without a preset, the catalogue's name
        EXPECT_EQ(_student_text(ex), _student_text(ex, NomsDesTemps::Catalogue));
        // The comma and the space fix where the name begins, right after the infinitive. A line
        // with the short ", présent" does not contain ", indicatif présent", so a shortened
        // default would be caught.
        EXPECT_NE(_student_text(ex).find(std::string(", ") + c.temps), std::string::npos) << _student_text(ex);
    }
}

// A verb without the form asked for still gets a full answer line: the subject, unelided,
// and "???"; the imperative, "???" alone. No verb of the table reaches this any more.
TEST(Enonce, FormeAbsente)
{
    // An infinitive in -er of the first group, yet no form is made up from its ending: the lookup
    // finds nothing, and that is the case wanted here.
    const Verbe sans_formes{"zozoter", "avoir", 1};
    struct Cas {
        const char* temps;
        const char* sujet;
        const char* eleve;
        const char* reponse;
    };
    // "personne" still takes its "ne" without a form, in the pupil's line and in the answer alike,
    // whereas "je" has nothing to elide before.
    const Cas cas[] = {
        {"indicatif passé composé", "je", "je ______________________ (zozoter, indicatif passé composé)", "je ???"},
        {"subjonctif présent", "tes sœurs", "tes sœurs ______________________ (zozoter, subjonctif présent)",
         "tes sœurs ???"},
        {"impératif présent", "tu", "______________________ (zozoter, impératif présent, tu)", "???"},
        {"indicatif présent", "personne", "personne ne ______________________ (zozoter, indicatif présent)",
         "personne ne ???"},
    };
    for (const Cas& c : cas) {
        const Exercice ex{&sujet(c.sujet), &sans_formes, c.temps};
        EXPECT_EQ(_student_text(ex), c.eleve);
        EXPECT_EQ(_correction_parts(ex).reponse, c.reponse);
    }
}

TEST(Enonce, ProprietesSurToutesLesCombinaisons)
{
    // Every verb, tense and subject of the catalogues: one blank per line, one space on each
    // side of it outside the imperative, no subject in an imperative answer, and an answer
    // that is never empty, with no space after an elided j'.
    const std::string blanc(blancs);
    for (const Verbe& v : VERBES) {
        for (std::string_view temps : TOUS_LES_TEMPS) {
            for (const Sujet& s : SUJETS) {
                const Exercice ex{&s, &v, std::string(temps)};
                const std::string ligne = _student_text(ex);
                const std::size_t pos = ligne.find(blanc);
                // ASSERT ends the test at the first broken combination, and the line printed with
                // it tells which one it was.
                ASSERT_NE(pos, std::string::npos) << ligne;
                // The search starts right after the blank, so a second blank fails, and so does a
                // first one longer than `blancs`.
                ASSERT_EQ(ligne.find('_', pos + blanc.size()), std::string::npos) << ligne;
                const PartiesCorrection p = _correction_parts(ex);
                ASSERT_FALSE(p.reponse.empty());
                if (_is_imperative(temps)) {
                    ASSERT_EQ(pos, 0u) << ligne;
                    ASSERT_TRUE(ligne.ends_with(", " + s.etiquette + ")")) << ligne;
                    // The space after the label matters: "réjouissez-vous" rightly contains
                    // "vous", and a search for the bare label would reject it.
                    ASSERT_EQ(p.reponse.find(s.etiquette + " "), std::string::npos) << p.reponse;
                } else {
                    ASSERT_EQ(ligne[pos - 1], ' ') << ligne;
                    // In "j' ____", `pos` is 3: index 2 is the single space and index 1 the
                    // apostrophe. A second space would show at `pos - 2`.
                    ASSERT_NE(ligne[pos - 2], ' ') << ligne;
                    ASSERT_EQ(ligne.substr(pos + blanc.size(), 2), " (") << ligne;
                    ASSERT_EQ(p.reponse.find("' "), std::string::npos) << p.reponse;
                    // the answer begins with the pupil line's subject, elided alike, and an
                    // elided subject stands against its verb
                    const std::string devant = ligne.substr(0, pos - 1);
                    ASSERT_TRUE(p.reponse.starts_with(devant)) << ligne << " / " << p.reponse;
                    // With "j'" and "j'aime", the character at index 2 is "a" and the subject ends
                    // in an apostrophe, so both sides are false. With "je" and "je chante" both
                    // are true. The check above makes the index valid, since the answer starts
                    // with `devant`.
                    ASSERT_EQ(p.reponse[devant.size()] == ' ', !devant.ends_with('\'')) << p.reponse;
                    // "personne" is negated, and no other subject is
                    const bool nie = devant.ends_with(" ne") || devant.ends_with(" n'");
                    // The label is compared whole, so a subject that merely contains the word must
                    // stay without a negation.
                    ASSERT_EQ(nie, s.etiquette == "personne") << ligne;
                }
            }
        }
    }
}
