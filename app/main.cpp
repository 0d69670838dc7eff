// Starts the worksheet generator: one main window, shown maximised.
#include "fenetre_principale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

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
