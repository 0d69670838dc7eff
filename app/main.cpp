// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the worksheet generator: one main window, shown maximised.
#include "app/fenetre_principale.h"
#include "fichier/ecriture_sure.h"
#include "app/interactions.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    // a sheet being written when the session ends leaves no temporary file behind
    fiches::installer_nettoyage_sur_signal();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    // no settings kept, not even the save dialog's history
    fiches::ne_garder_aucun_reglage();
    // the desktop entry this window belongs to, and its icon at every size it is drawn in
    QApplication::setDesktopFileName(QStringLiteral(FICHES_ID));
    QIcon icone;
    for (QDirIterator png(QStringLiteral(":/icones"), QDir::Files, QDirIterator::Subdirectories); png.hasNext();) {
        icone.addFile(png.next());
    }
    QApplication::setWindowIcon(icone);

    // The program speaks French throughout: Qt's own save dialog and buttons too,
    // when Qt's French translations are installed.
    QTranslator traduction_qt;
    if (traduction_qt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&traduction_qt);
    }

    fiches::MainWindow fenetre;
    fenetre.showMaximized();
    return app.exec();
}
