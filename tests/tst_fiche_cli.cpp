// SPDX-License-Identifier: GPL-3.0-or-later
// `fiches fiche` run as a process: reproducible draws, numbered class sets, JSON, the PDF
// on stdout, French messages on stderr with their exit codes, and failed writes that say
// why and leave what stood at the path untouched.
#include "engine/enonce.h"
#include "tests/outils_essai.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace fiches {

namespace {

using essai::Execution;

// Starts the program with the `fiche` subcommand already in place, so that a test passes only its
// options. `dossier` goes to the child as its working folder: tests that give a relative -o, or
// none, look for the sheet there.
Execution fiche(const QStringList& arguments, const QString& dossier = QString())
{
    // The arguments go as a list, with no shell to split or unquote them, so spaces, accents and
    // line breaks arrive as typed. toStdString() gives UTF-8, so a lone byte such as \xff cannot
    // pass through here: the test of non-UTF-8 paths builds its own argv.
    std::vector<std::string> argv = {FICHES_EXE, "fiche"};
    for (const QString& a : arguments) {
        argv.push_back(a.toStdString());
    }
    return essai::executer(argv, dossier.toStdString());
}

// The bytes of a file, and every entry of a folder, hidden ones included: what a failed
// write could leave.
QByteArray contenu(const QString& chemin)
{
    // The bytes travel with their length and are never decoded, so a PDF full of NULs and non-text
    // bytes compares whole.
    return QByteArray::fromStdString(essai::lire_fichier(chemin.toStdString()));
}

// The comparisons below are with lists in a fixed order, so they count on the names coming sorted
// by byte: "Conjugaison.pdf" stands before "a_b.pdf", capitals first.
QStringList entrees(const QString& dossier)
{
    QStringList noms;
    for (const std::string& nom : essai::noms_dans(dossier.toStdString())) {
        noms << QString::fromStdString(nom);
    }
    return noms;
}

// Decodes stderr as UTF-8 so that the French messages compare as text and print readably when a
// check fails. Tests that build their expected text as std::string use `r.erreurs` directly.
QString erreurs(const Execution& r)
{
    return QString::fromStdString(r.erreurs);
}

// The shortest selection that makes a sheet: one choice of verbs and one of tenses, since leaving
// out either is an error. It sets neither seed nor title, so a test that needs the same draw
// twice, or a known title, has to add them.
const QStringList SELECTION = {"--groupes", "1", "--tous-les-temps"};

}  // namespace

// Qt Test runs these slots in order on one object, so `dossier` is shared and what one test writes
// stays there for the next ones: a new test needs file names of its own. Tests that check the
// whole content of a folder make a fresh `ici` instead. A slot named like another with `_data`
// added fills the rows the other one runs on.
class TestFicheCli : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;
    // Joins the name to the folder and creates nothing: a file found there later was made by the
    // program.
    QString chemin(const QString& nom) const { return dossier.filePath(nom); }

private slots:
    void test_meme_graine_meme_fiche_autre_graine_autre_fiche()
    {
        // With --json and -o together, one run gives both things to compare: the draw as JSON on
        // stdout and the PDF in its file.
        const QStringList selection = {"--groupes", "1,3", "--tous-les-temps", "--json", "--titre", "Révisions"};
        const Execution a = fiche(selection + QStringList{"--graine", "7", "-o", chemin("a.pdf")});
        const Execution b = fiche(selection + QStringList{"--graine", "7", "-o", chemin("b.pdf")});
        const Execution c = fiche(selection + QStringList{"--graine", "8", "-o", chemin("c.pdf")});
        QCOMPARE(a.code, 0);
        QCOMPARE(a.sortie, b.sortie);
        QVERIFY(a.sortie != c.sortie);
        // The two runs differ by their output path and their moment, so neither of these, nor
        // anything else that changes from run to run, may get into the PDF. A creation time
        // written in it would break this line.
        QCOMPARE(contenu(chemin("a.pdf")), contenu(chemin("b.pdf")));
        QVERIFY(contenu(chemin("a.pdf")) != contenu(chemin("c.pdf")));
        // without a seed every run differs
        const Execution d = fiche({"--groupes", "1,3", "--tous-les-temps", "--json", "-o", chemin("d.pdf")});
        const Execution e = fiche({"--groupes", "1,3", "--tous-les-temps", "--json", "-o", chemin("e.pdf")});
        // Compares the JSON and not the PDFs, so that the difference has to be in the exercises
        // drawn and not in some detail of the file.
        QVERIFY(d.sortie != e.sortie);
    }

    // Page n of a class set of N shows "n/N" on the pupil half and on the key; a single
    // sheet shows no number.
    void test_jeu_de_classe_numerote()
    {
        const QString pdf = chemin("classe.pdf");
        // The title is not decoration: the text of each page is cut further down at "Révisions
        // (correctif)", the heading of its key. The seed keeps the 30 pages the same at each run
        // of the test.
        const Execution r = fiche(SELECTION + QStringList{"--copies", "30", "--titre", "Révisions", "-o", pdf,
                                                          "--json", "--graine", "1"});
        QCOMPARE(r.code, 0);
        QCOMPARE(essai::pages_pdf(pdf.toStdString()), 30);
        const QJsonArray pages = QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie))["pages"].toArray();
        QCOMPARE(pages.size(), 30);
        QSet<QString> distinctes;
        for (const QJsonValue& page : pages) {
            QCOMPARE(page["exercices"].toArray().size(), 10);
            // Each page becomes its JSON text, a value a set can hold. Two pages with the same
            // content would fall together and leave fewer than 30 entries, 29 for one repeated
            // page.
            distinctes.insert(QJsonDocument(page.toObject()).toJson());
        }
        QCOMPARE(distinctes.size(), 30);

        // The look-arounds refuse a digit or a slash on either side, so that a number is taken
        // whole or not at all. "17/30" matches; "12/05/2024" gives nothing, because "12/05" is
        // followed by a slash and "05/2024" is preceded by one.
        const QRegularExpression numero(QStringLiteral("(?<![\\d/])(\\d+)/(\\d+)(?![\\d/])"));
        // The first page, one in the middle and the last: enough to catch a count that starts at
        // 0, stands still or stops early.
        for (const int n : {1, 17, 30}) {
            // -f and -l are the first and last page to extract; the same number for both gives the
            // text of page n alone.
            const QString page = QString::fromStdString(
                essai::texte_pdf(pdf.toStdString(), "-layout -f " + std::to_string(n) + " -l " + std::to_string(n)));
            // The key's heading is the border between the two halves: what comes before it in the
            // text is the pupil's, the rest is the key.
            const qsizetype coupe = page.indexOf(QStringLiteral("Révisions (correctif)"));
            // Greater than 0 and not merely found: -1 would mean no key on the page, and 0 a key
            // with no pupil half before it.
            QVERIFY2(coupe > 0, qPrintable(page));
            // Lists each "n/N" found in one half. The checks compare the whole list with a list of
            // one item, so a number that is missing, wrong or printed twice fails alike. For n =
            // 17, both halves must give exactly "17/30".
            const auto marques = [&](const QString& moitie) {
                QStringList trouvees;
                for (auto it = numero.globalMatch(moitie); it.hasNext();) {
                    trouvees << it.next().captured(0);
                }
                return trouvees;
            };
            const QString attendue = QStringLiteral("%1/30").arg(n);
            QCOMPARE(marques(page.left(coupe)), QStringList{attendue});
            QCOMPARE(marques(page.mid(coupe)), QStringList{attendue});
        }

        // No --copies here: one page is the default, and its text must hold nothing that `numero`
        // matches, on either half.
        QCOMPARE(fiche({"--groupes", "1", "--temps", "indicatif présent", "-o", chemin("une.pdf")}).code, 0);
        QCOMPARE(essai::pages_pdf(chemin("une.pdf").toStdString()), 1);
        const QString une = QString::fromStdString(essai::texte_pdf(chemin("une.pdf").toStdString()));
        QVERIFY2(!une.contains(numero), qPrintable(une));
    }

    // The printing options change the pages, never the draw: the JSON is the same, the PDF
    // has its pupil pages then its pages of keys, and -o - sends the same bytes as the file.
    void test_options_d_impression()
    {
        // The fixed seed is what makes the runs below comparable: without it each would draw other
        // exercises, and a JSON that differs would say nothing about the printing options.
        const QStringList jeu = SELECTION + QStringList{"--copies", "28", "--graine", "4", "--titre", "Révisions"};
        const Execution sans = fiche(jeu + QStringList{"--json", "-o", chemin("sans.pdf")});
        QCOMPARE(sans.code, 0);
        struct Cas {
            QStringList options;
            int pages;
        };
        // The expected page counts. With the keys apart, the 28 pupil pages are followed by 7
        // pages of keys, four keys to a page, 35 in all. Black and white alone leaves the count at
        // 28.
        const Cas cas[] = {
            {{"--corrige-a-part"}, 28 + 7},
            {{"--noir-et-blanc"}, 28},
            {{"--noir-et-blanc", "--corrige-a-part"}, 28 + 7},
        };
        for (const Cas& c : cas) {
            const QString pdf = chemin("options.pdf");
            const Execution r = fiche(jeu + c.options + QStringList{"--json", "-o", pdf});
            QCOMPARE(r.code, 0);
            // stdout holds only the JSON here, as the PDF goes to its file, so equality with the
            // run without options means the same draw, page for page.
            QCOMPARE(r.sortie, sans.sortie);
            QCOMPARE(essai::pages_pdf(pdf.toStdString()), c.pages);
            // Proves that the option did something. For --noir-et-blanc this is the only check
            // that would notice it being ignored, since the page count stays at 28 and the JSON
            // must not change.
            QVERIFY(contenu(pdf) != contenu(chemin("sans.pdf")));
            // Same draw and same options but without --json, which is refused together with -o -
            // because both would write to stdout.
            const Execution flux = fiche(jeu + c.options + QStringList{"-o", "-"});
            QCOMPARE(flux.code, 0);
            QVERIFY(QByteArray::fromStdString(flux.sortie) == contenu(pdf));
        }
    }

    // Rebuilds each exercise from its JSON fields with the engine's own functions and compares the
    // texts, so no French form is written out here. 200 copies is the most the program accepts,
    // which gives rare cases a chance to come up. The space after the comma in --temps is
    // deliberate input: the list must bear it.
    void test_json_fidele_au_corrige()
    {
        // pronominal verbs (with ’) and the whole catalogue (with "tes sœurs"), many pages
        const Execution r = fiche({"--verbes", "se promener,se demander,s'appeler,venir", "--temps",
                                   "indicatif passé composé, indicatif plus-que-parfait", "--copies", "200",
                                   "--graine", "3", "--json", "-o", chemin("json.pdf")});
        QCOMPARE(r.code, 0);
        const IndexVerbes index = construire_index_verbes();
        bool soeurs = false, apostrophe_typographique = false;
        for (const QJsonValue& page : QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie))["pages"].toArray()) {
            // Starts again on each page: the exercises are numbered from 1 within their page, not
            // through the whole set.
            int numero = 0;
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                QCOMPARE(ex["numero"].toInt(), ++numero);
                const std::string etiquette = ex["sujet"].toString().toStdString();
                // The JSON gives the subject by its label, while an Exercice wants a pointer to
                // the subject, so the label is looked up in SUJETS. It stays null for an unknown
                // label, and the check after the loop must come before the pointer is used.
                const Sujet* sujet = nullptr;
                for (const Sujet& s : SUJETS) {
                    if (s.etiquette == etiquette) {
                        sujet = &s;
                    }
                }
                QVERIFY2(sujet, etiquette.c_str());
                Exercice e{sujet, index.at(ex["verbe"].toString().toStdString()), ex["temps"].toString().toStdString()};
                e.deux_genres = true;  // « vous étiez venu(e)s »: the key of fiches gives both
                QCOMPARE(ex["enonce"].toString(), QString::fromStdString(_student_text(e)));
                QCOMPARE(ex["corrige"].toString(), QString::fromStdString(_correction_parts(e).reponse));
                soeurs |= etiquette == "tes sœurs";
                apostrophe_typographique |= ex["corrige"].toString().contains(QChar(0x2019));
            }
        }
        // The two flags guard the test itself: the loop would pass just as well if no page had
        // drawn "tes sœurs" or an answer with a typographic apostrophe, and these cases would then
        // go untested without a word. If the seed or the catalogue changes, this may be what
        // fails.
        QVERIFY(soeurs);
        QVERIFY(apostrophe_typographique);
        // byte for byte what Qt's own writer makes of the same document, as scripts saw it before
        const QJsonDocument relu = QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie));
        // The output is parsed, written again by Qt and compared with itself, so this judges
        // layout and not content. QJsonObject keeps its keys sorted, so the program has to write
        // them in that order too, with Qt's indentation, escapes and final newline.
        QCOMPARE(QByteArray::fromStdString(r.sortie), relu.toJson(QJsonDocument::Indented));
        // data on stdout, the confirmation on stderr
        QCOMPARE(erreurs(r), QStringLiteral("Le fichier a été enregistré : ") + chemin("json.pdf") + '\n');
    }

    // --phrases: a verb without sentences named and left out; each item a sentence around
    // the form its line would have had, with its capital and its full stop
    void test_phrases()
    {
        // Three verbs chosen for their differences: one plain, one pronominal, and "munir", which
        // has no sentences. Leaving one out is a notice and not an error as long as others remain:
        // the exit code is 0.
        const Execution r = fiche({"--phrases", "--verbes", "aller,munir,se lever", "--temps",
                                   "indicatif passé composé,subjonctif présent,impératif présent", "--copies", "20",
                                   "--graine", "8", "--json", "-o", chemin("phrases.pdf")});
        QCOMPARE(r.code, 0);
        // The whole of stderr, in order: the notice about the verb comes before the line that
        // confirms the file.
        QCOMPARE(erreurs(r), "fiches fiche : pas de phrases pour « munir » : ce verbe n'est pas tiré.\n"
                             "Le fichier a été enregistré : " + chemin("phrases.pdf") + '\n');
        const IndexVerbes index = construire_index_tous_les_verbes();
        int imperatifs = 0, subjonctifs = 0;
        for (const QJsonValue& page : QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie))["pages"].toArray()) {
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                const QString verbe = ex["verbe"].toString();
                QVERIFY(verbe == "aller" || verbe == "se lever");
                const Sujet* sujet = nullptr;
                for (const Sujet& s : SUJETS) {
                    sujet = s.etiquette == ex["sujet"].toString().toStdString() ? &s : sujet;
                }
                QVERIFY(sujet);
                // The same exercise without a sentence around it. Its hint and its answer are what
                // the sentence has to contain, which ties the two kinds of sheet to the same
                // engine.
                Exercice sans_phrase{sujet, index.at(verbe.toStdString()), ex["temps"].toString().toStdString()};
                sans_phrase.deux_genres = true;
                const QString enonce = ex["enonce"].toString();
                const QString corrige = ex["corrige"].toString();
                // The blank and the hint must stand side by side, in that order, in the middle of
                // the sentence: looking for each alone would accept a hint that has strayed
                // elsewhere.
                QVERIFY2(enonce.contains(QString::fromStdString(std::string(blancs) + indication(sans_phrase))),
                         qPrintable(enonce));
                QVERIFY2(corrige.at(0).isUpper() && corrige.endsWith('.'), qPrintable(corrige));
                QVERIFY2(enonce.endsWith('.'), qPrintable(enonce));
                const QString reponse = QString::fromStdString(_correction_parts(sans_phrase).reponse);
                // The form may open the sentence, as an imperative does, and then takes its
                // capital. So "va" is accepted as "va" or as "Va"; only the first letter may
                // change.
                QVERIFY2(corrige.contains(reponse) || corrige.contains(reponse.at(0).toUpper() + reponse.mid(1)),
                         qPrintable(corrige + " / " + reponse));
                imperatifs += ex["temps"].toString().startsWith("impératif");
                // A bool added to an int counts one for true. The prefix stops at "qu" so that it
                // fits both "Il faut que" and "Il faut qu'".
                subjonctifs += corrige.startsWith("Il faut qu");
            }
        }
        // Without these counts the test could pass on a draw with no imperative or no subjunctive,
        // the two tenses whose sentences are built in a way of their own.
        QVERIFY(imperatifs > 0);
        QVERIFY(subjonctifs > 0);
    }

    // Each row: the arguments (after a path that must never be made), the exit code,
    // and the whole of stderr; stdout stays empty.
    void test_erreurs_de_selection_et_d_options_data()
    {
        // The column names are the link with the test: QFETCH finds a value by this exact name and
        // type, and each row must give its values in this order.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // The pointer to the help ends the messages about the way the command is written. The rows
        // that name an unknown verb, tense or group go without it, as do those with exit code 1,
        // where the command reads well but leaves nothing to draw.
        const QString aide = "\n« fiches fiche --help » détaille les options.\n";
        QTest::newRow("aucun verbe") << QStringList{"--tous-les-temps"} << 1
                                     << "fiches fiche : Veuillez sélectionner au moins un verbe.\n";
        // One choice missing gives exit code 1 and one message. With both missing, in the row "ni
        // verbe ni temps" below, the code is 2, both messages come out and the help is pointed to.
        QTest::newRow("aucun temps") << QStringList{"--groupes", "2"} << 1
                                     << "fiches fiche : Veuillez sélectionner au moins un temps de conjugaison.\n";
        // a verb that holds none of the tenses chosen: nothing to draw, and why
        QTest::newRow("pouvoir sans impératif")
            << QStringList{"--verbes", "pouvoir", "--temps", "impératif présent"} << 1
            << "fiches fiche : aucun verbe pour « impératif présent » parmi les verbes choisis (pouvoir) : "
               "« pouvoir » n'a pas d'impératif.\n";
        QTest::newRow("verbe sans accent")
            << QStringList{"--verbes", "etre", "--tous-les-temps"} << 2
            << "fiches fiche : verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?\n";
        QTest::newRow("verbe mal tapé")
            << QStringList{"--verbes", "aimer,chanterr", "--tous-les-temps"} << 2
            << "fiches fiche : verbe inconnu : \"chanterr\". Vouliez-vous dire \"chanter\" ?\n";
        QTest::newRow("verbe lointain")
            << QStringList{"--verbes", "xyz", "--tous-les-temps"} << 2
            << "fiches fiche : verbe inconnu : \"xyz\". « fiches verbes » donne la liste.\n";
        QTest::newRow("temps sans mode")
            << QStringList{"--groupes", "1", "--temps", "present"} << 2
            << "fiches fiche : temps inconnu : \"present\". Vouliez-vous dire \"indicatif présent\", "
               "\"subjonctif présent\" ou \"conditionnel présent\" ?\n";
        QTest::newRow("temps sans accents")
            << QStringList{"--groupes", "1", "--temps", "passe compose"} << 2
            << "fiches fiche : temps inconnu : \"passe compose\". Vouliez-vous dire \"indicatif passé composé\" ?\n";
        QTest::newRow("temps lointain") << QStringList{"--groupes", "1", "--temps", "indicatif présent,xyz"} << 2
                                        << "fiches fiche : temps inconnu : \"xyz\". « fiches temps » donne la liste.\n";
        // The check does not stop at the first bad name: each unknown one gets its own line, verbs
        // before tenses, so that the user can mend the command in one go.
        QTest::newRow("deux inconnus, deux messages")
            << QStringList{"--verbes", "etre", "--temps", "xyz"} << 2
            << "fiches fiche : verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?\n"
               "fiches fiche : temps inconnu : \"xyz\". « fiches temps » donne la liste.\n";
        QTest::newRow("groupe inconnu") << QStringList{"--groupes", "4", "--tous-les-temps"} << 2
                                        << "fiches fiche : groupe inconnu : \"4\" (groupes possibles : 1, 2, 3).\n";
        QTest::newRow("groupe en toutes lettres")
            << QStringList{"--groupes", "2e groupe", "--tous-les-temps"} << 2
            << "fiches fiche : groupe inconnu : \"2e groupe\" (groupes possibles : 1, 2, 3). Vouliez-vous dire \"2\" ?\n";
        // The literal is cut in two after \x01 because a hexadecimal escape in C++ takes every hex
        // digit that follows: "\x01b" would be the single character 0x1b and not 0x01 then "b".
        // The message must show each control character as an escape and let none through to the
        // terminal.
        QTest::newRow("caractères de contrôle échappés")
            << QStringList{"--verbes", "a\x01" "b\tc\nd\x7f", "--tous-les-temps"} << 2
            << "fiches fiche : verbe inconnu : \"a\\x01b\\tc\\nd\\x7f\". « fiches verbes » donne la liste.\n";
        // 0 and 201 lie just outside the accepted range of 1 to 200, one at each end.
        QTest::newRow("zéro copie") << SELECTION + QStringList{"--copies", "0"} << 2
                                    << "fiches fiche : nombre de copies invalide : \"0\" (de 1 à 200)." + aide;
        QTest::newRow("trop de copies") << SELECTION + QStringList{"--copies", "201"} << 2
                                        << "fiches fiche : nombre de copies invalide : \"201\" (de 1 à 200)." + aide;
        QTest::newRow("graine invalide")
            << SELECTION + QStringList{"--graine", "x"} << 2
            << "fiches fiche : graine invalide : \"x\" (un entier positif est attendu)." + aide;
        // an unknown option as typed, and the nearest, by spelling or by the name people try
        QTest::newRow("option inconnue") << QStringList{"--nimporte"} << 2
                                         << "fiches fiche : option inconnue « --nimporte »." + aide;
        QTest::newRow("option mal tapée") << QStringList{"--verbs", "être"} << 2
                                          << "fiches fiche : option inconnue « --verbs ». Vouliez-vous dire « --verbes » ?" + aide;
        QTest::newRow("option en anglais") << QStringList{"--output=x.pdf"} << 2
                                           << "fiches fiche : option inconnue « --output ». Vouliez-vous dire « -o/--sortie » ?" + aide;
        // --pronoms takes no value, so "-verbes" after it is read as an option, and an unknown
        // one. After an option that wants a value it would have been taken as that value.
        QTest::newRow("option à un tiret") << QStringList{"--pronoms", "-verbes", "être"} << 2
                                           << "fiches fiche : option inconnue « -verbes ». Vouliez-vous dire « --verbes » ?" + aide;
        QTest::newRow("début d'option")
            << QStringList{"--temp", "indicatif présent"} << 2
            << "fiches fiche : option inconnue « --temp ». Vouliez-vous dire « --temps » ou « --tous-les-temps » ?" + aide;
        // --titre takes the next argument whatever it looks like, so "--verbs" is the title here
        // and only "--nimporte" is reported. The row after it has nothing left to take, which is
        // the missing value.
        QTest::newRow("valeur qui ressemble à une option") << QStringList{"--titre", "--verbs", "--nimporte"} << 2
                                                           << "fiches fiche : option inconnue « --nimporte »." + aide;
        QTest::newRow("valeur manquante") << QStringList{"--groupes", "1", "--titre"} << 2
                                          << "fiches fiche : valeur manquante après \"--titre\"." + aide;
        QTest::newRow("valeur de trop") << QStringList{"--pronoms=oui"} << 2
                                        << "fiches fiche : valeur inattendue après \"--pronoms\"." + aide;
        // nothing asked for: both missing choices, and where to read about them
        QTest::newRow("ni verbe ni temps") << QStringList{"--titre", "Révisions"} << 2
                                           << "fiches fiche : Veuillez sélectionner au moins un verbe.\n"
                                              "fiches fiche : Veuillez sélectionner au moins un temps de conjugaison." +
                                                  aide;
        // Unlike the lists --verbes, --temps and --groupes, whose repeats add up, a level given
        // twice is refused: neither one silently wins.
        QTest::newRow("deux niveaux") << QStringList{"--niveau", "CE1", "--niveau", "CM2"} << 2
                                      << "fiches fiche : un seul niveau à la fois : \"CE1\" et \"CM2\" sont demandés." +
                                             aide;
        QTest::newRow("sauf inconnu") << QStringList{"--niveau", "CM1", "--sauf", "imperatif"} << 2
                                      << "fiches fiche : temps ou verbe inconnu : \"imperatif\". Vouliez-vous dire "
                                         "\"impératif présent\" ou \"impératif passé\" ?\n";
        // A tense named by --temps that the chosen persons leave without a subject is an error.
        // The same tense coming from the level's preset is only left out with a notice, as
        // test_niveau_restreint_aux_troisiemes_personnes shows.
        QTest::newRow("temps nommé sans sujet")
            << QStringList{"--niveau", "CM1", "--personnes", "3S,3P", "--temps", "impératif présent"} << 2
            << "fiches fiche : aucun sujet pour « impératif présent » parmi les personnes choisies (3S, 3P) : il en "
               "faut une parmi 2S, 1P, 2P." + aide;
        QTest::newRow("argument en trop") << QStringList{"bof"} << 2
                                          << "fiches fiche : argument inattendu : \"bof\"." + aide;
        // The test puts its own -o before these arguments, so this row gives the option twice and
        // the later, empty one is judged. The row with "-o -" further down counts on the same
        // rule.
        QTest::newRow("chemin vide") << SELECTION + QStringList{"-o", ""} << 2
                                     << "fiches fiche : le chemin de sortie est vide." + aide;
        // Exit code 1, where test_phrases gets 0: here no verb is left once those without
        // sentences are put aside. The message does not name them in the order typed.
        QTest::newRow("phrases : aucun verbe qui en ait")
            << QStringList{"--phrases", "--verbes", "vernir,munir", "--tous-les-temps"} << 1
            << "fiches fiche : aucun des verbes choisis n'a de phrases : « munir », « vernir ».\n";
        QTest::newRow("JSON et PDF sur la sortie standard")
            << SELECTION + QStringList{"--json", "-o", "-"} << 2
            << "fiches fiche : --json et -o - écriraient tous deux sur la sortie standard : choisissez l'un des "
               "deux." + aide;
    }

    void test_erreurs_de_selection_et_d_options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // A new folder for each row serves both as the place of the -o path and as the working
        // folder, so the final check catches "jamais.pdf" as well as a sheet saved under its
        // proposed name.
        QTemporaryDir ici;
        const Execution r = fiche(QStringList{"-o", ici.filePath("jamais.pdf")} + arguments, ici.path());
        QCOMPARE(r.code, code);
        QCOMPARE(erreurs(r), message);
        QVERIFY(r.sortie.empty());
        QCOMPARE(entrees(ici.path()), QStringList{});
    }

    // "s’appeler" with a curly apostrophe, "être" with a combining accent: the names
    // people type. A list option given twice adds up.
    void test_noms_tels_qu_on_les_tape_et_options_repetees()
    {
        // Both spellings differ in bytes from the catalogue's: U+2019 for the straight apostrophe,
        // and "e" followed by U+0302 for the single character "ê". The JSON must give back the
        // catalogue's own names, which is what the sets below compare.
        const Execution r = fiche({"--verbes", "s’appeler", "--verbes", "e\u0302tre", "--temps", "indicatif présent",
                                   "--temps", "subjonctif passé", "--graine", "5", "--copies", "20", "--json", "-o",
                                   chemin("noms.pdf")});
        QCOMPARE(r.code, 0);
        std::set<QString> verbes, temps;
        for (const QJsonValue& page : QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie))["pages"].toArray()) {
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                verbes.insert(ex["verbe"].toString());
                temps.insert(ex["temps"].toString());
            }
        }
        QCOMPARE(verbes, (std::set<QString>{"s'appeler", "être"}));
        QCOMPARE(temps, (std::set<QString>{"indicatif présent", "subjonctif passé"}));

        const Execution groupes = fiche({"--groupes", "2", "--groupes", "3", "--tous-les-temps", "--graine", "5",
                                         "--copies", "30", "--json", "-o", chemin("groupes.pdf")});
        QCOMPARE(groupes.code, 0);
        std::set<int> vus;
        const IndexVerbes index = construire_index_tous_les_verbes();
        for (const QJsonValue& page : QJsonDocument::fromJson(QByteArray::fromStdString(groupes.sortie))["pages"].toArray()) {
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                vus.insert(index.at(ex["verbe"].toString().toStdString())->groupe);
            }
        }
        // Exactly both groups: if a second --groupes replaced the first, the set would be {3} and
        // not {2, 3}.
        QCOMPARE(vus, (std::set<int>{2, 3}));
    }

    // The help's own example: a preset's tense that the persons leave without a subject
    // is left out, in one line on stderr, and the sheet is made.
    void test_niveau_restreint_aux_troisiemes_personnes()
    {
        // There is no -o in this run, so the file takes its name from the title and lands in the
        // working folder. The message then gives that bare name with no folder.
        QTemporaryDir ici;
        const Execution r = fiche({"--niveau", "CM1", "--personnes", "3S,3P", "--titre", "Les troisièmes personnes",
                                   "--json"},
                                  ici.path());
        QCOMPARE(r.code, 0);
        QCOMPARE(erreurs(r), "fiches fiche : temps du niveau laissé de côté : « impératif présent », sans sujet parmi "
                             "les personnes choisies (3S, 3P) : il en faut une parmi 2S, 1P, 2P.\n"
                             "Le fichier a été enregistré : Les troisièmes personnes.pdf\n");
        QCOMPARE(entrees(ici.path()), QStringList{"Les troisièmes personnes.pdf"});
        for (const QJsonValue& page : QJsonDocument::fromJson(QByteArray::fromStdString(r.sortie))["pages"].toArray()) {
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                QVERIFY(!ex["temps"].toString().startsWith("impératif"));
            }
        }
    }

    // -o - : the PDF on stdout and nothing else; qpdf reads it back whole.
    void test_pdf_sur_la_sortie_standard()
    {
        QTemporaryDir ici;
        // Run in an empty folder so that a file really named "-" would show up in the listing.
        const Execution r = fiche(SELECTION + QStringList{"--copies", "2", "-o", "-"}, ici.path());
        QCOMPARE(r.code, 0);
        // With the PDF on stdout there is no file to confirm, so stderr stays empty.
        QCOMPARE(r.erreurs, std::string());
        QVERIFY(r.sortie.starts_with("%PDF-"));
        // Has to come before "lu.pdf" is written a few lines down, as it expects the folder to be
        // empty.
        QCOMPARE(entrees(ici.path()), QStringList{});  // no file named "-"
        const std::string pdf = ici.filePath("lu.pdf").toStdString();
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before qpdf opens it. Held in a named variable, it could leave the
        // last bytes in its buffer.
        std::ofstream(pdf, std::ios::binary) << r.sortie;
        QCOMPARE(essai::executer({"qpdf", "--check", pdf}).code, 0);
        QCOMPARE(essai::pages_pdf(pdf), 2);
        // without a title, the sheet takes its kind's
        QVERIFY(QString::fromStdString(essai::texte_pdf(pdf)).contains("Conjugaison (correctif)"));
    }

    // Output that cannot be written is an error, with its reason: a full device, a closed
    // stream. A closed stdout that nothing is written to is no error.
    void test_sortie_standard_impossible()
    {
        const std::string fiches = "'" + std::string(FICHES_EXE) + "' ";
        // Two outputs in one command: the PDF goes to "sortie.pdf", the JSON to stdout, and it is
        // stdout that each row spoils. The single quotes keep a path with spaces in one piece for
        // the shell.
        const std::string fiche_json = fiches + "fiche --groupes 1 --tous-les-temps --json -o '" +
                                       chemin("sortie.pdf").toStdString() + "'";
        // Three ways to lose stdout. /dev/full answers each write with "no space left"; `ulimit -f
        // 1` lets a file grow by one block only, less than five pages need; `>&-` starts the
        // program with descriptor 1 closed. The last row closes it too, but has nothing to write
        // there and must succeed.
        const struct {
            std::string commande;
            int code;
            std::string raison;
        } cas[] = {
            {fiches + "verbes >/dev/full", 1, "plus de place sur le disque"},
            {fiches + "fiche --groupes 1 --tous-les-temps -o - >/dev/full", 1, "plus de place sur le disque"},
            {fiche_json + " >/dev/full", 1, "plus de place sur le disque"},
            {"ulimit -f 1; " + fiches + "fiche --groupes 1 --tous-les-temps --copies 5 -o - >'" +
                 chemin("limite.pdf").toStdString() + "'",
             1, "fichier trop gros"},
            {fiches + "verbes >&-", 1, "la sortie est fermée"},
            {fiche_json + " >&-", 1, "la sortie est fermée"},
            {fiches + "fiche --groupes 1 --tous-les-temps -o - >&-", 1, "la sortie est fermée"},
            {fiches + "fiche --groupes 1 --tous-les-temps -o '" + chemin("ferme.pdf").toStdString() + "' >&-", 0, ""},
        };
        for (const auto& c : cas) {
            const Execution r = essai::executer({"/bin/sh", "-c", c.commande});
            QVERIFY2(r.code == c.code, c.commande.c_str());
            if (c.code != 0) {
                // Only the end of stderr is compared, since other lines may come before the error.
                // The prefix is "fiches :" and not "fiches fiche :", the same for both commands in
                // the table.
                QVERIFY2(r.erreurs.ends_with("fiches : impossible d'écrire sur la sortie standard : " + c.raison + ".\n"),
                         r.erreurs.c_str());
            }
        }
        // the file itself was written: only the JSON was lost
        QCOMPARE(essai::pages_pdf(chemin("sortie.pdf").toStdString()), 1);
        // When descriptor 1 is closed, the next file a process opens is given that number. The PDF
        // must still come out whole with its one page, whatever number its file got.
        QCOMPARE(essai::pages_pdf(chemin("ferme.pdf").toStdString()), 1);
    }

    // A path to the file open as stdout is stdout, as "-o -" is: "--json" is refused with
    // it, and the file the JSON goes to is never replaced by the PDF. The file where the
    // messages go is never replaced either. A terminal gets no PDF.
    void test_chemin_de_la_sortie_standard()
    {
        QTemporaryDir ici;
        // The `cd` lets the rows use short relative names, which the messages then repeat as
        // typed. With `&&`, the program does not run at all if the folder cannot be entered.
        const std::string dans = "cd '" + ici.path().toStdString() + "' && '" + FICHES_EXE +
                                 "' fiche --groupes 1 --tous-les-temps ";
        const std::string aide = "\n« fiches fiche --help » détaille les options.\n";
        // The first three rows name one file in three ways, so comparing the text of paths would
        // not do: what counts is which file is open. In the fourth, stderr goes to "messages.txt";
        // the exit code is kept in `r` before `cat` overwrites `$?`, and `cat` sends the messages
        // back to stderr for the test to read.
        const struct {
            std::string commande;
            int code;
            std::string erreurs;
        } cas[] = {
            {dans + "--json -o /dev/stdout >sortie.json", 2,
             "fiches fiche : --json et -o /dev/stdout écriraient tous deux sur la sortie standard : choisissez "
             "l'un des deux." + aide},
            {dans + "--json -o /proc/self/fd/1 >sortie.json", 2,
             "fiches fiche : --json et -o /proc/self/fd/1 écriraient tous deux sur la sortie standard : choisissez "
             "l'un des deux." + aide},
            {dans + "--json -o sortie.json >sortie.json", 2,
             "fiches fiche : --json et -o sortie.json écriraient tous deux sur la sortie standard : choisissez "
             "l'un des deux." + aide},
            {dans + "-o messages.txt 2>messages.txt; r=$?; cat messages.txt >&2; exit $r", 2,
             "fiches fiche : le chemin de sortie \"messages.txt\" est le fichier de la sortie d'erreur, où vont les "
             "messages : choisissez-en un autre." + aide},
            {dans + "-o /dev/stdout >sortie.pdf", 0, ""},
        };
        for (const auto& c : cas) {
            const Execution r = essai::executer({"/bin/sh", "-c", c.commande});
            QVERIFY2(r.code == c.code, c.commande.c_str());
            QCOMPARE(r.erreurs, c.erreurs);
            // The rows share one folder, so their order matters: the row that succeeds makes
            // "sortie.pdf" and must stay last, or these checks for no PDF would find it.
            // "sortie.json" is empty because the shell creates it before the program starts; the
            // fourth row finds the one left by the rows before.
            if (c.code == 2) {
                QCOMPARE(entrees(ici.path()).filter(".pdf"), QStringList{});
                QCOMPARE(contenu(ici.filePath("sortie.json")), QByteArray());
            }
        }
        QCOMPARE(essai::pages_pdf(ici.filePath("sortie.pdf").toStdString()), 1);
        QCOMPARE(essai::executer({"qpdf", "--check", ici.filePath("sortie.pdf").toStdString()}).code, 0);

        // a terminal (here the one script(1) opens) is refused, as compressors refuse it
        const Execution terminal = essai::executer(
            {"script", "--quiet", "--return", "--command", dans + "-o -", "/dev/null"});
        // --return makes script(1) exit with the code of the command it ran; without it, this
        // would not be the program's code.
        QCOMPARE(terminal.code, 2);
        // A terminal mixes stdout and stderr into one stream and ends its lines with a carriage
        // return as well, so the message is looked for inside the captured output, not compared as
        // a whole.
        QVERIFY2(terminal.sortie.find("fiches fiche : la sortie standard est un terminal, qui n'affiche pas un PDF : "
                                      "redirigez-la vers un fichier (-o - > fiche.pdf) ou un programme (-o - | lp).") !=
                     std::string::npos,
                 terminal.sortie.c_str());
        QVERIFY(terminal.sortie.find("%PDF") == std::string::npos);
    }

    // A file size limit (ulimit -f) is a reason like another: no death by SIGXFSZ, nothing left.
    void test_limite_de_taille()
    {
        QTemporaryDir ici;
        // The limit set by `ulimit` is inherited by the program, and `exec` puts the program in
        // the shell's place, so the code or signal read here is its own and not the shell's
        // account of it. Five copies make a PDF larger than the one block allowed.
        const Execution r = essai::executer({"/bin/sh", "-c",
                                             "ulimit -f 1; exec '" + std::string(FICHES_EXE) +
                                                 "' fiche --groupes 1 --tous-les-temps --copies 5 -o f.pdf"},
                                            ici.path().toStdString());
        QCOMPARE(r.code, 1);
        QCOMPARE(erreurs(r), QStringLiteral("fiches fiche : Impossible de créer le fichier PDF. f.pdf : fichier trop gros\n"));
        QCOMPARE(entrees(ici.path()), QStringList{});
    }

    void test_nom_propose_dans_le_dossier_courant()
    {
        QTemporaryDir ici;
        // The title loses its outer spaces and its colon becomes an underscore: "  a:b  " gives
        // "a_b.pdf".
        const Execution r = fiche({"--groupes", "2", "--tous-les-temps", "--titre", "  a:b  "}, ici.path());
        QCOMPARE(r.code, 0);
        QCOMPARE(erreurs(r), QStringLiteral("Le fichier a été enregistré : a_b.pdf\n"));
        QCOMPARE(essai::pages_pdf(ici.filePath("a_b.pdf").toStdString()), 1);
        QCOMPARE(fiche({"--groupes", "2", "--tous-les-temps"}, ici.path()).code, 0);
        // The second run had no title, hence "Conjugaison.pdf". The list also shows that neither
        // run left a temporary file behind.
        QCOMPARE(entrees(ici.path()), (QStringList{"Conjugaison.pdf", "a_b.pdf"}));  // named by its kind
    }

    // What the fonts cannot print in the title is said on stderr, named once each; the sheet
    // is still made (exit 0). What folds, or prints, says nothing.
    void test_caracteres_remplaces_nommes()
    {
        QTemporaryDir ici;
        struct Cas {
            QStringList arguments;
            QString erreurs;
        };
        // In the first row ≠ stands twice in the title but is named once, and the characters come
        // in order of first appearance. The second has a narrow no-break space and a raised "e",
        // which must raise no message. In the last the PDF goes to stdout, so the warning is all
        // there is on stderr.
        const Cas cas[] = {
            {{"--titre", "a ≠ b 😀 ≠", "-o", "n.pdf"},
             "Le fichier a été enregistré : n.pdf\nfiches fiche : caractères remplacés par « ? » : ≠ 😀\n"},
            {{"--titre", "Le présent\u202F: 6ᵉ", "-o", "p.pdf"}, "Le fichier a été enregistré : p.pdf\n"},
            {{"-o", "x ≤ y.pdf"},  // no title: the kind's, whatever the file's name
             "Le fichier a été enregistré : x ≤ y.pdf\n"},
            {{"--titre", "≠", "-o", "-"}, "fiches fiche : caractères remplacés par « ? » : ≠\n"},
        };
        for (const Cas& c : cas) {
            const Execution r = fiche(QStringList{"--groupes", "1", "--temps", "indicatif présent"} + c.arguments,
                                      ici.path());
            QCOMPARE(r.code, 0);
            QCOMPARE(erreurs(r), c.erreurs);
        }
        // Three files for four runs: the last one wrote to stdout. The name "x ≤ y.pdf" keeps its
        // sign, as the replacement concerns what is printed and not file names.
        QCOMPARE(entrees(ici.path()), (QStringList{"n.pdf", "p.pdf", "x ≤ y.pdf"}));
    }

    // The path's bytes are the file's name, even when they are not UTF-8: two names that
    // differ only there are two files. Every way of giving -o reads the same bytes.
    void test_chemin_non_utf8_octet_pour_octet()
    {
        QTemporaryDir ici;
        const std::string base = ici.path().toStdString() + "/";
        // Seven ways of giving the path: short and long option, value apart or attached, and the
        // shortened "--o". Each has a different stray byte, so two paths decoded to the same
        // replacement character would end in one file and the final set would come up short.
        const std::vector<std::vector<std::string>> formes = {
            {"-o", base + "a\xff.pdf"},
            {"-o" + base + "a\xfe.pdf"},
            {"--sortie", base + "a\xe9.pdf"},
            {"--sortie=" + base + "a\xe8.pdf"},
            {"--o", base + "a\xfd.pdf"},
            {"--o=" + base + "a\xfc.pdf"},
            {"--titre", "-o", "-o", base + "a\x80.pdf"},  // the first -o is the title
        };
        for (const auto& forme : formes) {
            std::vector<std::string> argv = {FICHES_EXE, "fiche", "--groupes", "1", "--tous-les-temps"};
            argv.insert(argv.end(), forme.begin(), forme.end());
            const Execution r = essai::executer(argv);
            QCOMPARE(r.code, 0);
            // The last argument may carry the option in front of the path, as in "--sortie="
            // followed by the folder. Cutting at the place where `base` begins leaves the path
            // alone; when the value is apart, that place is 0 and nothing is cut.
            const std::string attendu = forme.back().substr(forme.back().find(base));
            QVERIFY2(std::filesystem::is_regular_file(attendu), r.erreurs.c_str());
            // shown with the bytes that are not UTF-8 escaped
            QVERIFY2(r.erreurs.starts_with("Le fichier a été enregistré : " + base + "a\\x"), r.erreurs.c_str());
        }
        std::set<std::string> noms;
        for (const auto& e : std::filesystem::directory_iterator(base)) {
            noms.insert(e.path().filename().string());
        }
        QCOMPARE(noms, (std::set<std::string>{"a\xff.pdf", "a\xfe.pdf", "a\xe9.pdf", "a\xe8.pdf", "a\xfd.pdf", "a\xfc.pdf",
                                              "a\x80.pdf"}));
        std::filesystem::remove_all(base);  // names QTemporaryDir cannot spell
    }

    // Each failed write names its path and its reason, leaves what stood there as it was
    // and nothing beside it (the writer's temporaries are hidden files).
    void test_ecriture_impossible_dit_pourquoi_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::addColumn<QString>("raison");
        QTest::newRow("dossier absent") << "absent/fiche.pdf" << "dossier introuvable";
        // "fichier" is a regular file the test creates, so the path goes through something that is
        // not a folder: another reason than a folder that is missing.
        QTest::newRow("un fichier au lieu d'un dossier") << "fichier/fiche.pdf"
                                                         << "un élément du chemin n'est pas un dossier";
        QTest::newRow("un dossier pour cible") << "dossier" << "c'est un dossier";
        // 300 characters, above the 255 bytes that the usual Linux file systems allow for one
        // name.
        QTest::newRow("nom trop long") << QString(300, 'n') << "nom trop long";
        // This row and the two after it fail for a plain reason, a missing folder. What they test
        // is the message, which has to show the hidden character of the path as an escape.
        QTest::newRow("contrôle dans le nom") << "absent\n/fiche.pdf" << "dossier introuvable";
        QTest::newRow("direction dans le nom") << "absent\u202E/fdp.exe" << "dossier introuvable";
        QTest::newRow("largeur nulle dans le nom") << "absent\u200B\uFEFF/fiche.pdf" << "dossier introuvable";
    }

    void test_ecriture_impossible_dit_pourquoi()
    {
        QFETCH(QString, cible);
        QFETCH(QString, raison);
        QTemporaryDir ici;
        // A file with known content and an empty folder stand in `ici` before each row. They are
        // the obstacles that some rows aim at, and the witnesses that a failed write changed
        // nothing.
        QFile f(ici.filePath("fichier"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("contenu d'origine");
        f.close();
        QVERIFY(QDir(ici.path()).mkdir("dossier"));
        const QString chemin_cible = ici.filePath(cible);
        const Execution r = fiche(SELECTION + QStringList{"-o", chemin_cible});
        QCOMPARE(r.code, 1);
        // invisible characters shown, so that the path cannot display reversed or hide a part
        const QString montre = QString(chemin_cible)
                                   .replace('\n', "\\n")
                                   .replace(QChar(0x202E), "\\u{202E}")
                                   .replace(QChar(0x200B), "\\u{200B}")
                                   .replace(QChar(0xFEFF), "\\u{FEFF}");
        QCOMPARE(erreurs(r), "fiches fiche : Impossible de créer le fichier PDF. " + montre + " : " + raison + '\n');
        QVERIFY(r.sortie.empty());
        QCOMPARE(contenu(ici.filePath("fichier")), QByteArray("contenu d'origine"));
        QCOMPARE(entrees(ici.path()), (QStringList{"dossier", "fichier"}));
        // Looks inside the target folder as well: a temporary file dropped there would not appear
        // in the listing of `ici`.
        QCOMPARE(entrees(ici.filePath("dossier")), QStringList{});
    }

    void test_dossier_immuable_ou_disque_plein()
    {
        if (!essai::essais_systeme()) {
            QSKIP(essai::SANS_ESSAIS_SYSTEME);
        }
        // The lambda runs once for each folder the helper prepares. The Qt Test macros leave by
        // `return`, so a check that fails ends the lambda for that folder and not the test
        // function itself.
        essai::pour_chaque_dossier_hostile(dossier.path().toStdString(), [](const essai::DossierHostile& hostile) {
            const Execution r = fiche({"--groupes", "3", "--tous-les-temps", "--copies", "5", "-o",
                                       QString::fromStdString(hostile.fichier())});
            QCOMPARE(r.code, 1);
            const QString attendu = "fiches fiche : Impossible de créer le fichier PDF. " +
                                    QString::fromStdString(hostile.fichier()) + " : ";
            // One check serves both kinds of folder, so either reason is accepted: "operation not
            // permitted" for the immutable one, "no space left" for the full disk.
            QVERIFY2(erreurs(r) == attendu + "opération non permise\n" ||
                         erreurs(r) == attendu + "plus de place sur le disque\n",
                     r.erreurs.c_str());
            QVERIFY(hostile.intact());
        });
    }
};

}  // namespace fiches

// The guiless main creates a QCoreApplication, so the tests run with no display; the sheets are
// made by the child processes. The .moc include below is needed because a class with Q_OBJECT is
// defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(fiches::TestFicheCli)
#include "tst_fiche_cli.moc"
