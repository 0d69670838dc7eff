// SPDX-License-Identifier: GPL-3.0-or-later
// The window keeps no settings: Qt's own save dialog, opened for real and cancelled,
// leaves nothing in the user's configuration folder.
#include "app/interactions.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace fiches;

class TestReglages : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_configuration;  ///< the user's configuration folder for this run

    /// Opens the real save dialog, as the window does, and cancels it once it shows.
    static void ouvrir_et_annuler()
    {
        QTimer annuler;
        QObject::connect(&annuler, &QTimer::timeout, [&annuler] {
            if (auto* dialogue = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                annuler.stop();
                dialogue->reject();
            }
        });
        annuler.start(10);
        Interactions interactions;
        QVERIFY(interactions.chemin_enregistrement(nullptr, "Enregistrer la fiche", "fiche.pdf", "PDF (*.pdf)")
                    .isEmpty());
    }

    QStringList fichiers_de_configuration() const
    {
        return QDir(m_configuration.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_configuration.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
    }

    // Without the program's precaution, Qt writes the dialog's history where this test looks.
    void test_dialogue_qt_ecrit_son_historique()
    {
        ouvrir_et_annuler();
        QCOMPARE(fichiers_de_configuration(), QStringList{"QtProject.conf"});
        QVERIFY(QFile::remove(m_configuration.filePath("QtProject.conf")));
    }

    void test_fenetre_ne_garde_aucun_reglage()
    {
        ne_garder_aucun_reglage();
        ouvrir_et_annuler();
        ouvrir_et_annuler();
        QCOMPARE(fichiers_de_configuration(), QStringList{});
    }
};

QTEST_MAIN(TestReglages)
#include "tst_reglages.moc"
