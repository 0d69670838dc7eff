// Starts the worksheet generator: one main window, shown maximised.
#include "fenetre_principale.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    fiches::MainWindow fenetre;
    fenetre.showMaximized();
    return app.exec();
}
