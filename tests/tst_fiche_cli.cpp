// `fiches fiche` run as a process: reproducible draws, class sets, JSON, errors, and a
// failed write that leaves what stood at the path untouched.
#include "dossiers_hostiles.h"
#include "enonce.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace fiches {

namespace {

struct Resultat {
    int code;
    QByteArray sortie;
    QString erreurs;
};

Resultat lancer(const QStringList& arguments, const QString& dossier = QString())
{
    QProcess processus;
    if (!dossier.isEmpty()) {
        processus.setWorkingDirectory(dossier);
    }
    processus.start(FICHES_EXE, QStringList{"fiche"} + arguments);
    processus.waitForFinished(60000);
    return {processus.exitStatus() == QProcess::NormalExit ? processus.exitCode() : -1,
            processus.readAllStandardOutput(), QString::fromUtf8(processus.readAllStandardError())};
}

QByteArray contenu(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int pages_pdf(const QString& chemin)
{
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {chemin});
    pdfinfo.waitForFinished(30000);
    for (const QByteArray& ligne : pdfinfo.readAllStandardOutput().split('\n')) {
        if (ligne.startsWith("Pages:")) {
            return ligne.mid(6).trimmed().toInt();
        }
    }
    return -1;
}

}  // namespace

class TestFicheCli : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;
    QString chemin(const QString& nom) const { return dossier.filePath(nom); }

private slots:
    void test_meme_graine_meme_fiche_autre_graine_autre_fiche()
    {
        const QStringList selection = {"--groupes", "1,3", "--tous-les-temps", "--json", "--titre", "Révisions"};
        const Resultat a = lancer(selection + QStringList{"--graine", "7", "-o", chemin("a.pdf")});
        const Resultat b = lancer(selection + QStringList{"--graine", "7", "-o", chemin("b.pdf")});
        const Resultat c = lancer(selection + QStringList{"--graine", "8", "-o", chemin("c.pdf")});
        QCOMPARE(a.code, 0);
        QCOMPARE(a.sortie, b.sortie);
        QVERIFY(a.sortie != c.sortie);
        QCOMPARE(contenu(chemin("a.pdf")), contenu(chemin("b.pdf")));
        QVERIFY(contenu(chemin("a.pdf")) != contenu(chemin("c.pdf")));
        // without a seed every run differs
        const Resultat d = lancer({"--groupes", "1,3", "--tous-les-temps", "--json", "-o", chemin("d.pdf")});
        const Resultat e = lancer({"--groupes", "1,3", "--tous-les-temps", "--json", "-o", chemin("e.pdf")});
        QVERIFY(d.sortie != e.sortie);
    }

    void test_jeu_de_classe_pages_independantes()
    {
        const QString pdf = chemin("classe.pdf");
        const Resultat r = lancer({"--groupes", "1", "--tous-les-temps", "--copies", "30", "--titre", "Révisions",
                                   "-o", pdf, "--json", "--graine", "1"});
        QCOMPARE(r.code, 0);
        QCOMPARE(pages_pdf(pdf), 30);
        const QJsonArray pages = QJsonDocument::fromJson(r.sortie).object()["pages"].toArray();
        QCOMPARE(pages.size(), 30);
        QSet<QString> distinctes;
        for (const QJsonValue& page : pages) {
            QCOMPARE(page["exercices"].toArray().size(), 10);
            distinctes.insert(QJsonDocument(page.toObject()).toJson());
        }
        QCOMPARE(distinctes.size(), 30);
        // one copy is the one-page worksheet of the window
        QCOMPARE(lancer({"--groupes", "1", "--temps", "indicatif présent", "-o", chemin("une.pdf")}).code, 0);
        QCOMPARE(pages_pdf(chemin("une.pdf")), 1);
    }

    void test_json_fidele_au_corrige()
    {
        // pronominal verbs (with ’) and the whole catalogue (with "tes sœurs"), many pages
        const Resultat r = lancer({"--verbes", "se promener,se demander,s'appeler,venir", "--temps",
                                   "indicatif passé composé, indicatif plus-que-parfait", "--copies", "200",
                                   "--graine", "3", "--json", "-o", chemin("json.pdf")});
        QCOMPARE(r.code, 0);
        const IndexVerbes index = construire_index_verbes();
        bool soeurs = false, apostrophe_typographique = false;
        for (const QJsonValue& page : QJsonDocument::fromJson(r.sortie).object()["pages"].toArray()) {
            int numero = 0;
            for (const QJsonValue& ex : page["exercices"].toArray()) {
                QCOMPARE(ex["numero"].toInt(), ++numero);
                const std::string etiquette = ex["sujet"].toString().toStdString();
                const Sujet* sujet = nullptr;
                for (const Sujet& s : SUJETS) {
                    if (s.etiquette == etiquette) {
                        sujet = &s;
                    }
                }
                QVERIFY2(sujet, etiquette.c_str());
                const Exercice e{sujet, index.at(ex["verbe"].toString().toStdString()), ex["temps"].toString().toStdString()};
                QCOMPARE(ex["enonce"].toString(), QString::fromStdString(_student_text(e)));
                QCOMPARE(ex["corrige"].toString(), QString::fromStdString(_correction_parts(e).reponse));
                soeurs |= etiquette == "tes sœurs";
                apostrophe_typographique |= ex["corrige"].toString().contains(QChar(0x2019));
            }
        }
        QVERIFY(soeurs);
        QVERIFY(apostrophe_typographique);
    }

    void test_erreurs_de_selection_et_d_options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("aucun verbe") << QStringList{"--tous-les-temps"} << 1
                                     << "Veuillez sélectionner au moins un verbe.";
        QTest::newRow("aucun temps") << QStringList{"--groupes", "2"} << 1
                                     << "Veuillez sélectionner au moins un temps de conjugaison.";
        QTest::newRow("verbe inconnu") << QStringList{"--verbes", "aimer,chanterr", "--tous-les-temps"} << 2
                                       << "\"chanterr\"";
        QTest::newRow("temps inconnu") << QStringList{"--groupes", "1", "--temps", "indicatif présent,futur"} << 2
                                       << "\"futur\"";
        QTest::newRow("groupe inconnu") << QStringList{"--groupes", "4", "--tous-les-temps"} << 2 << "\"4\"";
        QTest::newRow("zéro copie") << QStringList{"--groupes", "1", "--tous-les-temps", "--copies", "0"} << 2
                                    << "copies";
        QTest::newRow("trop de copies") << QStringList{"--groupes", "1", "--tous-les-temps", "--copies", "201"} << 2
                                        << "copies";
        QTest::newRow("graine invalide") << QStringList{"--groupes", "1", "--tous-les-temps", "--graine", "x"} << 2
                                         << "Graine";
        QTest::newRow("option inconnue") << QStringList{"--groupe", "1"} << 2 << "groupe";
    }

    void test_erreurs_de_selection_et_d_options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        const Resultat r = lancer(arguments + QStringList{"-o", chemin("jamais.pdf")});
        QCOMPARE(r.code, code);
        QVERIFY2(r.erreurs.contains(message), qPrintable(r.erreurs));
        QVERIFY(r.sortie.isEmpty());
        QVERIFY(!QFile::exists(chemin("jamais.pdf")));
    }

    void test_nom_propose_dans_le_dossier_courant()
    {
        QTemporaryDir ici;
        const Resultat r = lancer({"--groupes", "2", "--tous-les-temps", "--titre", "  a:b  "}, ici.path());
        QCOMPARE(r.code, 0);
        QVERIFY(QFile::exists(ici.filePath("a_b.pdf")));
        QCOMPARE(pages_pdf(ici.filePath("a_b.pdf")), 1);
        QCOMPARE(lancer({"--groupes", "2", "--tous-les-temps"}, ici.path()).code, 0);
        QVERIFY(QFile::exists(ici.filePath("fiche_conjugaison.pdf")));
    }

    void test_ecriture_impossible_laisse_le_fichier_intact()
    {
        // the folder of the path is a regular file: the write fails for root too
        const QString fichier = chemin("pas_un_dossier");
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("contenu d'origine");
        f.close();
        const Resultat r = lancer({"--groupes", "1", "--tous-les-temps", "-o", fichier + "/fiche.pdf"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.erreurs.contains("Impossible de créer le fichier PDF."), qPrintable(r.erreurs));
        QCOMPARE(contenu(fichier), QByteArray("contenu d'origine"));
        const Resultat dossier_absent = lancer({"--groupes", "1", "--tous-les-temps", "-o", chemin("absent/fiche.pdf")});
        QCOMPARE(dossier_absent.code, 1);
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).filter(".tmp").size(), 0);
    }

    void test_dossier_immuable_ou_disque_plein()
    {
        for (const auto sorte : {essai::DossierHostile::Sorte::Immuable, essai::DossierHostile::Sorte::DisquePlein}) {
            essai::DossierHostile hostile(sorte, dossier.path().toStdString());
            if (!hostile.pret()) {
                qInfo("%s", hostile.raison().c_str());
                continue;
            }
            const Resultat r = lancer({"--groupes", "3", "--tous-les-temps", "--copies", "5", "-o",
                                       QString::fromStdString(hostile.fichier())});
            QCOMPARE(r.code, 1);
            QVERIFY2(r.erreurs.contains("Impossible de créer le fichier PDF."), qPrintable(r.erreurs));
            QVERIFY(hostile.intact());
        }
    }
};

}  // namespace fiches

QTEST_GUILESS_MAIN(fiches::TestFicheCli)
#include "tst_fiche_cli.moc"
