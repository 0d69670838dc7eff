// The fiches command-line tool, run as a process: output format, order and exit codes.
#include "donnees_conjugaison.h"

#include <QProcess>
#include <QTest>

namespace fiches {

struct Resultat {
    int code;
    QStringList lignes;  // stdout, one entry per line
    QString erreurs;     // stderr
};

class TestCli : public QObject {
    Q_OBJECT

private:
    static Resultat lancer(const QStringList& arguments)
    {
        QProcess processus;
        processus.start(FICHES_EXE, arguments);
        processus.waitForFinished(30000);
        QString sortie = QString::fromUtf8(processus.readAllStandardOutput());
        if (sortie.endsWith('\n')) {
            sortie.chop(1);
        }
        return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
                sortie.isEmpty() ? QStringList{} : sortie.split('\n'),
                QString::fromUtf8(processus.readAllStandardError())};
    }

private slots:
    void test_conjugaison_toute_la_table()
    {
        const Resultat r = lancer({"conjugaison"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lignes.size(), 16290);
        for (const QString& ligne : r.lignes) {
            const QStringList champs = ligne.split('\t');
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
        QCOMPARE(r.lignes.size(), 181);
        QCOMPARE(r.lignes.first(), QString("accepter\t1\tavoir"));
        QVERIFY(r.lignes.contains("se réjouir\t2\têtre"));
        QCOMPARE(r.lignes.last(), QString("être\t3\tavoir"));
    }

    void test_conjugaison_d_un_verbe_dans_l_ordre()
    {
        const Resultat r = lancer({"conjugaison", "aimer"});
        QCOMPARE(r.code, 0);
        QStringList attendues;  // tenses in catalogue order, persons 1S … 3P, imperative 2S, 1P, 2P
        for (const std::string_view temps : TOUS_LES_TEMPS) {
            const bool imperatif = temps.starts_with("impératif ");
            for (const Personne& p : imperatif ? std::span<const Personne>(PERSONNES_IMPERATIF)
                                               : std::span<const Personne>(SIX_PERSONNES)) {
                attendues << QString::fromUtf8(temps.data(), qsizetype(temps.size())) + '\t'
                        + QString::number(p.personne) + '\t' + QChar(p.nombre);
            }
        }
        QCOMPARE(r.lignes.size(), 90);
        for (qsizetype i = 0; i < r.lignes.size(); ++i) {
            QVERIFY2(r.lignes[i].startsWith("aimer\t" + attendues[i] + '\t'), qPrintable(r.lignes[i]));
        }
        QCOMPARE(r.lignes[0], QString("aimer\tindicatif présent\t1\tS\taime"));
        QCOMPARE(r.lignes[89], QString("aimer\timpératif passé\t2\tP\tayez aimé"));
    }

    void test_verbes_nommes_tries_et_pronominal_en_deux_mots()
    {
        const Resultat r = lancer({"conjugaison", "venir", "se", "promener", "aimer"});
        QCOMPARE(r.code, 0);
        QCOMPARE(r.lignes.size(), 270);
        QVERIFY(r.lignes[0].startsWith("aimer\t"));
        QVERIFY(r.lignes[90].startsWith("se promener\t"));
        QVERIFY(r.lignes[180].startsWith("venir\t"));
        QCOMPARE(lancer({"conjugaison", "se promener"}).lignes, r.lignes.mid(90, 90));
    }

    void test_erreurs_code_2()
    {
        const Resultat inconnu = lancer({"conjugaison", "aimer", "xyz"});
        QCOMPARE(inconnu.code, 2);
        QVERIFY(inconnu.lignes.isEmpty());
        QVERIFY2(inconnu.erreurs.contains("\"xyz\""), qPrintable(inconnu.erreurs));

        for (const QStringList& arguments : {QStringList{}, QStringList{"fiche2"}, QStringList{"--inconnue"}}) {
            const Resultat r = lancer(arguments);
            QCOMPARE(r.code, 2);
            QVERIFY(r.lignes.isEmpty());
            QVERIFY2(r.erreurs.contains("Usage") && r.erreurs.contains("conjugaison"), qPrintable(r.erreurs));
        }

        const Resultat aide = lancer({"--help"});
        QCOMPARE(aide.code, 0);
        QVERIFY(aide.lignes.join('\n').contains("fiches verbes"));
        QVERIFY(aide.lignes.join('\n').contains("fiches conjugaison [INFINITIF…]"));
    }
};

}  // namespace fiches

QTEST_GUILESS_MAIN(fiches::TestCli)
#include "tst_cli.moc"
