// SPDX-License-Identifier: GPL-3.0-or-later
// fiches-web: the sheets of fiches from a browser, for a classroom or a whole school.
//
//   fiches-web [--adresse ADRESSE] [--port PORT]
//
// Listens on 127.0.0.1:8080 unless told otherwise, says where on stderr once it listens,
// and serves until it is stopped. It writes no file: errors go to stderr.
#include "programme.h"
#include "serveur.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <csignal>
#include <cstdio>
#include <string>

namespace fiches {

namespace {

void signaler(const std::string& texte)
{
    std::fprintf(stderr, "%s\n", texte.c_str());
}

const char* const AIDE_SUITE =
    "\nSans option, le serveur n'écoute que sur cet ordinateur (127.0.0.1:8080) : ouvrez\n"
    "http://127.0.0.1:8080/ dans un navigateur. Avec --adresse 0.0.0.0, tous les appareils\n"
    "qui peuvent joindre cet ordinateur sur le réseau (ceux de l'école, par exemple) peuvent\n"
    "faire des fiches, sans mot de passe : ne le faites que sur un réseau de confiance.\n"
    "\nUne fois à l'écoute, le serveur l'écrit sur la sortie d'erreur :\n"
    "  En service : http://ADRESSE:PORT/\n"
    "Il n'écrit aucun fichier ; ses erreurs vont sur la sortie d'erreur.\n"
    "Code de sortie : 0 à l'arrêt demandé ; 1 si l'adresse ne peut être écoutée ; 2 pour une\n"
    "option ou une valeur invalides.\n";

// "http://127.0.0.1:8080/"; an IPv6 address goes between brackets
std::string url(const std::string& adresse, int port)
{
    const std::string hote = adresse.find(':') != std::string::npos ? "[" + adresse + "]" : adresse;
    return "http://" + hote + ":" + std::to_string(port) + "/";
}

int executer(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Sert les fiches de conjugaison à un navigateur.");
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    const QCommandLineOption version({"v", "version"}, "Affiche la version et la licence.");
    const QCommandLineOption adresse("adresse", "Adresse à écouter (défaut : 127.0.0.1 ; 0.0.0.0 : tout le réseau).",
                                     "ADRESSE", "127.0.0.1");
    const QCommandLineOption port("port", "Port à écouter (défaut : 8080 ; 0 : un port libre).", "PORT", "8080");
    parser.addOptions({aide, version, adresse, port});
    const auto usage = [](const std::string& message) {
        signaler("fiches-web : " + message);
        signaler("« fiches-web --help » détaille les options.");
        return ERREUR_USAGE;
    };
    if (!parser.parse(arguments)) {
        return usage(echapper(parser.errorText().trimmed().toStdString()));
    }
    if (parser.isSet(aide)) {
        std::printf("Usage :\n  fiches-web [OPTIONS…]\n\nSert les fiches de conjugaison à un navigateur : "
                    "le formulaire, les fiches en PDF\net les exercices en JSON, comme « fiches fiche ».\n\n"
                    "Options :\n"
                    "  -h, --help          Affiche cette aide.\n"
                    "  -v, --version       Affiche la version et la licence.\n"
                    "  --adresse ADRESSE   Adresse à écouter (défaut : 127.0.0.1 ; 0.0.0.0 : tout le réseau).\n"
                    "  --port PORT         Port à écouter, de 0 à 65535 (défaut : 8080 ; 0 : un port libre).\n%s",
                    AIDE_SUITE);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? SUCCES : ECHEC;
    }
    if (parser.isSet(version)) {
        std::fputs(texte_version("fiches-web").c_str(), stdout);
        return std::fflush(stdout) == 0 && !std::ferror(stdout) ? SUCCES : ECHEC;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return usage("argument inattendu : \"" + echapper(parser.positionalArguments().front().toStdString()) + "\".");
    }
    bool nombre = false;
    int numero = parser.value(port).toInt(&nombre);
    if (!nombre || numero < 0 || numero > 65535) {
        return usage("port invalide : \"" + echapper(parser.value(port).toStdString()) + "\" (de 0 à 65535).");
    }
    const std::string hote = parser.value(adresse).toStdString();
    if (hote.empty()) {
        return usage("l'adresse est vide.");
    }

    Serveur serveur;
    if (!serveur.lier(hote, numero)) {
        signaler("fiches-web : impossible d'écouter sur " + echapper(hote) + " port " + parser.value(port).toStdString() +
                 " (adresse inconnue de cet ordinateur, port déjà pris, ou réservé à l'administrateur).");
        return ECHEC;
    }
    signaler("En service : " + url(hote, numero));
    return serveur.listen_after_bind() ? SUCCES : ECHEC;
}

}  // namespace

}  // namespace fiches

int main(int argc, char* argv[])
{
    // a browser that goes away mid-answer is that connection's end, not the server's
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("fiches-web");
    // the option parser's own messages ("Option inconnue") in French
    QTranslator traduction_qt;
    if (traduction_qt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&traduction_qt);
    }
    return fiches::executer(QCoreApplication::arguments());
}
