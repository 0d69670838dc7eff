// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the window, as the program does it, up to the first shown window; then it
// quits at once. Prints the microseconds from main() to the shown window on stdout.
// The whole process is timed from outside by bench/processus.sh.
#include "app/fenetre_principale.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

int main(int argc, char* argv[])
{
    QElapsedTimer chrono;
    chrono.start();
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));

    fiches::MainWindow fenetre;
    fenetre.showMaximized();
    // the first pass of the event loop paints the shown window
    QTimer::singleShot(0, &app, [&] {
        std::printf("%lld\n", static_cast<long long>(chrono.nsecsElapsed() / 1000));
        app.quit();
    });
    return app.exec();
}
