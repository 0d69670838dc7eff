// SPDX-License-Identifier: GPL-3.0-or-later
// The fiches command-line tool, run as a process: output format, order, names as people
// type them, French messages and exit codes.
#include "data/donnees_conjugaison.h"
#include "tests/outils_essai.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <algorithm>

namespace fiches {

// Runs the built command-line program as a child process and checks what a user or a script would
// see. A test hands its arguments to one launcher, which returns the exit code, stdout cut into
// lines and stderr. Expected values come partly from the conjugation tables compiled into the
// test, partly from literals written here. The tests share no state, so they can run singly or in
// a different order; the error cases are driven by a table of rows.
struct Resultat {
    int code;
    QStringList lignes;  // stdout, one entry per line
    QString erreurs;     // stderr
};

// Qt Test runs the private slots as tests. The launcher sits in the plain private section so that
// it is not taken for one, and test_erreurs_data is paired with test_erreurs through its _data
// suffix.
class TestCli : public QObject {
    Q_OBJECT

private:
    static Resultat lancer(const QStringList& arguments)
    {
        // The program path takes the place of argv[0]; the caller's arguments follow as UTF-8,
        // without a shell, so spaces and apostrophes need no quoting.
        std::vector<std::string> argv = {FICHES_EXE};
        for (const QString& a : arguments) {
            argv.push_back(a.toStdString());
        }
        const essai::Execution r = essai::executer(argv);
        QString sortie = QString::fromStdString(r.sortie);
        // Without this the split would add an empty last entry and the line counts would be one
        // too high. One newline goes, so an extra blank line at the end still shows.
        if (sortie.endsWith('\n')) {
            sortie.chop(1);
        }
        // Splitting an empty QString gives a list of one empty string, so no output is mapped to
        // an empty list; test_erreurs relies on isEmpty() for this.
        return {r.code, sortie.isEmpty() ? QStringList{} : sortie.split('\n'), QString::fromStdString(r.erreurs)};
    }

private slots:
    void test_conjugaison_toute_la_table()
    {
        const Resultat r = lancer({"conjugaison"});
        QCOMPARE(r.code, 0);
        // the window's 16,290 forms and those of the complement
        std::size_t complement = 0;
        // The complement is counted from its table, so a verb added there needs no change here,
        // while the window's total is a fixed 181 × 90 = 16290.
        for (const Verbe& v : VERBES_COMPLEMENT) {
            complement += v.formes.size();
        }
        QCOMPARE(r.lignes.size(), qsizetype(16290 + complement));
        for (const QString& ligne : r.lignes) {
            const QStringList champs = ligne.split('\t');
            // split() keeps empty parts, so a line with nothing after its last tab still counts
            // five fields; the form is therefore tested for emptiness on its own below.
            QVERIFY2(champs.size() == 5, qPrintable(ligne));
            QVERIFY2(QStringList({"1", "2", "3"}).contains(champs[2]), qPrintable(ligne));
            QVERIFY2(champs[3] == "S" || champs[3] == "P", qPrintable(ligne));
            QVERIFY2(!champs[4].isEmpty(), qPrintable(ligne));
        }
        QCOMPARE(r.lignes.last(), QString("être\timpératif passé\t2\tP\tayez été"));
    }

    void test_verbes_en_ordre_des_points_de_code()
    {
        const Resultat r = lancer({"verbes"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lignes.size(), qsizetype(181 + VERBES_COMPLEMENT.size()));  // the window's and the complement
        QCOMPARE(r.lignes.first(), QString("accepter\t1\tavoir"));
        QVERIFY(r.lignes.contains("se réjouir\t2\têtre"));
        QVERIFY(r.lignes.contains("aller\t3\têtre"));
        QVERIFY(r.lignes.contains("se lever\t1\têtre"));
        // The infinitive alone is the key. It is compared as UTF-8 bytes, whose order is that of
        // the code points; a locale's collation would put "être" among the e's.
        QVERIFY(std::is_sorted(r.lignes.begin(), r.lignes.end(), [](const QString& a, const QString& b) {
            return a.section('\t', 0, 0).toStdString() < b.section('\t', 0, 0).toStdString();
        }));
        // The "ê" starts with byte 0xC3, above the ASCII letters, so "être" comes after the verbs
        // in s, t and v.
        QCOMPARE(r.lignes.last(), QString("être\t3\tavoir"));
    }

    void test_conjugaison_d_un_verbe_dans_l_ordre()
    {
        const Resultat r = lancer({"conjugaison", "aimer"});
        QCOMPARE(r.code, 0);
        // Builds the expected tense, person and number of each line from the tables; the forms
        // themselves are checked only on the first and last lines.
        QStringList attendues;  // tenses in catalogue order, persons 1S … 3P, imperative 2S, 1P, 2P
        for (const std::string_view temps : TOUS_LES_TEMPS) {
            const bool imperatif = temps.starts_with("impératif ");
            // Both branches are turned into spans because the two tables differ in length, and a
            // conditional expression needs one common type.
            for (const Personne& p : imperatif ? std::span<const Personne>(PERSONNES_IMPERATIF)
                                               : std::span<const Personne>(SIX_PERSONNES)) {
                // The length is passed because a string_view promises no terminating null.
                attendues << QString::fromUtf8(temps.data(), qsizetype(temps.size())) + '\t'
                        + QString::number(p.personne) + '\t' + QChar(p.nombre);
            }
        }
        // Fourteen tenses of six persons and two imperatives of three: 84 + 6 = 90. QCOMPARE
        // leaves the function on a mismatch, so the fixed index 89 below is read only when the
        // line exists.
        QCOMPARE(r.lignes.size(), 90);
        for (qsizetype i = 0; i < r.lignes.size(); ++i) {
            // The tab after the number closes the prefix, so that field has to match whole.
            QVERIFY2(r.lignes[i].startsWith("aimer\t" + attendues[i] + '\t'), qPrintable(r.lignes[i]));
        }
        QCOMPARE(r.lignes[0], QString("aimer\tindicatif présent\t1\tS\taime"));
        QCOMPARE(r.lignes[89], QString("aimer\timpératif passé\t2\tP\tayez aimé"));
    }

    void test_verbes_nommes_tries_et_pronominal_en_deux_mots()
    {
        // Four arguments name three verbs, since "se" joins the word after it. Output follows the
        // sorted infinitives, not the arguments: aimer at 0 to 89, se promener at 90 to 179, venir
        // at 180 to 269.
        const Resultat r = lancer({"conjugaison", "venir", "se", "promener", "aimer"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lignes.size(), 270);
        QVERIFY(r.lignes[0].startsWith("aimer\t"));
        QVERIFY(r.lignes[90].startsWith("se promener\t"));
        QVERIFY(r.lignes[180].startsWith("venir\t"));
        // The pronominal verb given as one argument must yield the same 90 lines as the two-word
        // spelling.
        QCOMPARE(lancer({"conjugaison", "se promener"}).lignes, r.lignes.mid(90, 90));
    }

    // The presets with their everyday first-group verbs, and what every preset leaves out.
    void test_niveaux_et_leurs_verbes_courants()
    {
        const Resultat r = lancer({"niveaux"});
        QCOMPARE(r.code, 0);
        // Level names are the lines that start without a space; details are indented, so an
        // unindented detail would fail here.
        QCOMPARE(r.lignes.filter(QRegularExpression("^\\S")), (QStringList{"CE1", "CE2", "CM1", "CM2"}));
        // filter() keeps the order of the output, so with one such line per level, index 0 is CE1
        // and index 2 is CM1.
        const QStringList courants = r.lignes.filter("  verbes courants du 1er groupe : ");
        QCOMPARE(courants.size(), 4);
        QVERIFY(courants[0].contains("chanter, chercher") && !courants[0].contains("payer"));
        QVERIFY(courants[2].contains("payer"));
        for (const QString& l : r.lignes) {
            // A plain substring search over the whole output, so a longer word containing one of
            // these would fail too.
            for (const char* absent : {"fumer", "épouser", "révéler", "se demander"}) {
                QVERIFY2(!l.contains(absent), qPrintable(l));
            }
        }
        QVERIFY(r.lignes.filter("sauf munir, vernir, fraichir, dégarnir, investir et déguérir").size() == 3);
    }

    void test_temps_dans_l_ordre_du_catalogue()
    {
        const Resultat r = lancer({"temps"});
        QCOMPARE(r.code, 0);
        QStringList attendus;
        for (const std::string_view t : TOUS_LES_TEMPS) {
            attendus << QString::fromUtf8(t.data(), qsizetype(t.size()));
        }
        // Comparing whole lists catches a missing, repeated or displaced tense at once.
        QCOMPARE(r.lignes, attendus);
        QVERIFY(r.erreurs.isEmpty());
        // the helps point to it
        QVERIFY(lancer({"--help"}).lignes.join('\n').contains("« fiches temps »"));
        QVERIFY(lancer({"fiche", "--help"}).lignes.join('\n').contains("« fiches temps »"));
    }

    // "s’appeler" with a curly apostrophe, "être" with a combining accent: as people type them.
    void test_noms_tels_qu_on_les_tape()
    {
        const Resultat apostrophe = lancer({"conjugaison", "s’appeler"});
        QCOMPARE(apostrophe.code, 0);
        // Both spellings must give identical output, and the next check shows that the straight
        // apostrophe is the one printed.
        QCOMPARE(apostrophe.lignes, lancer({"conjugaison", "s'appeler"}).lignes);
        QCOMPARE(apostrophe.lignes.first(), QString("s'appeler\tindicatif présent\t1\tS\tm'appelle"));
        // Here "ê" is two code points, e and U+0302; the program must find the verb and print it
        // with the single precomposed character.
        const Resultat accent = lancer({"conjugaison", "e\u0302tre"});
        QCOMPARE(accent.code, 0);
        QCOMPARE(accent.lignes.first(), QString("être\tindicatif présent\t1\tS\tsuis"));
    }

    // Each row: the arguments, the exit code, the start of stderr; stdout stays empty.
    void test_erreurs_data()
    {
        // Column names and types must match the QFETCH calls in test_erreurs, and a row streams
        // its values in this order.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("debut");
        QTest::newRow("verbe inconnu") << QStringList{"conjugaison", "aimer", "xyz"} << 2
                                       << "fiches conjugaison : verbe inconnu : \"xyz\". « fiches verbes » donne la liste.\n";
        // A near miss is suggested but not accepted: the exit code remains 2.
        QTest::newRow("verbe sans accent")
            << QStringList{"conjugaison", "etre"} << 2
            << "fiches conjugaison : verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?\n";
        QTest::newRow("verbe sans son pronom")
            << QStringList{"conjugaison", "promener"} << 2
            << "fiches conjugaison : verbe inconnu : \"promener\". Vouliez-vous dire \"se promener\" ?\n";
        // The escape byte must come back as the four visible characters \x1b, so that the message
        // cannot change the terminal's colours.
        QTest::newRow("caractères de contrôle") << QStringList{"conjugaison", "a\x1b[31mb"} << 2
                                                << "fiches conjugaison : verbe inconnu : \"a\\x1b[31mb\". « fiches verbes » donne la liste.\n";
        // This row gives only the beginning of the message; its ending "Usage : fiches" is what
        // makes test_erreurs compare a prefix.
        QTest::newRow("aucune commande") << QStringList{} << 2 << "fiches : aucune commande donnée.\nUsage : fiches";
        // a short message with the nearest names, and where the help is
        const QString aide = "\n« fiches --help » liste les commandes et les options.\n";
        QTest::newRow("commande inconnue") << QStringList{"xyz"} << 2 << "fiches : commande inconnue « xyz »." + aide;
        QTest::newRow("commande mal tapée")
            << QStringList{"fiche2"} << 2 << "fiches : commande inconnue « fiche2 ». Vouliez-vous dire « fiches fiche » ?" + aide;
        QTest::newRow("commande au singulier")
            << QStringList{"verbe"} << 2 << "fiches : commande inconnue « verbe ». Vouliez-vous dire « fiches verbes » ?" + aide;
        QTest::newRow("option inconnue") << QStringList{"--inconnue"} << 2 << "fiches : option inconnue « --inconnue »." + aide;
        QTest::newRow("option mal tapée")
            << QStringList{"--verison"} << 2 << "fiches : option inconnue « --verison ». Vouliez-vous dire « -v/--version » ?" + aide;
        // After a known command, the error is followed by that command's own usage instead of the
        // pointer to the general help.
        QTest::newRow("option inconnue d'une commande")
            << QStringList{"verbes", "-x"} << 2 << "fiches verbes : option inconnue « -x ».\nUsage :\n  fiches verbes\n";
        QTest::newRow("argument en trop") << QStringList{"temps", "présent"} << 2
                                          << "fiches temps : argument inattendu : \"présent\"\nUsage :\n  fiches temps\n";
    }

    void test_erreurs()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, debut);
        const Resultat r = lancer(arguments);
        QCOMPARE(r.code, code);
        QVERIFY(r.lignes.isEmpty());
        // the whole message, but where the row ends with the help's first words
        if (debut.endsWith("Usage : fiches")) {
            QVERIFY2(r.erreurs.startsWith(debut), qPrintable(r.erreurs));
        } else {
            QCOMPARE(r.erreurs, debut);
        }
    }

    // Every help fits a terminal of 80 columns.
    void test_aides_sur_80_colonnes()
    {
        for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"verbes", "--help"},
                                             QStringList{"temps", "--help"}, QStringList{"conjugaison", "--help"},
                                             QStringList{"fiche", "--help"}}) {
            const Resultat aide = lancer(arguments);
            QCOMPARE(aide.code, 0);
            for (const QString& ligne : aide.lignes) {
                // QString counts UTF-16 units, so an "é" counts as one column; a count of UTF-8
                // bytes would make it two.
                QVERIFY2(ligne.size() <= 80, qPrintable(arguments.join(' ') + " : " + ligne));
            }
        }
    }

    // A reader that leaves early (a pipe to head) ends fiches quietly, by SIGPIPE, as cat.
    // The table is far larger than a pipe holds: fiches is still writing when head leaves.
    void test_lecteur_parti_tot()
    {
        // Bash is named because PIPESTATUS is not in plain sh: it gives the status of fiches,
        // where $? would give head's. The executable arrives as $0, and head's ten bytes are
        // discarded so that stdout holds the status alone.
        const essai::Execution r = essai::executer(
            {"bash", "-c", "\"$0\" conjugaison | head -c 10 >/dev/null; echo \"${PIPESTATUS[0]}\"", FICHES_EXE});
        // A shell reports death by a signal as 128 plus its number; SIGPIPE is 13, hence 141.
        QCOMPARE(r.sortie, std::string("141\n"));
        QCOMPARE(r.erreurs, std::string());
    }

    void test_aide()
    {
        // Help that was asked for goes to stdout with code 0, whereas the usage shown after a
        // mistake goes to stderr with code 2.
        const Resultat aide = lancer({"--help"});
        QCOMPARE(aide.code, 0);
        QVERIFY(aide.erreurs.isEmpty());
        const QString texte = aide.lignes.join('\n');
        QVERIFY(texte.contains("fiches verbes"));
        QVERIFY(texte.contains("fiches conjugaison [INFINITIF…]"));
        QVERIFY(texte.contains("--copies 30"));
    }
};

}  // namespace fiches

// Builds main() around a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(fiches::TestCli)
#include "tst_cli.moc"
