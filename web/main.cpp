// SPDX-License-Identifier: GPL-3.0-or-later
// fiches-web: the sheets of fiches from a browser, for a classroom or a whole school.
//
//   fiches-web [--adresse ADRESSE] [--port PORT] [--sans-journal] [--proxy ADRESSE]…
//
// Listens on 127.0.0.1:8080 unless told otherwise, says where on stderr once it listens,
// and serves until SIGTERM, SIGINT or SIGHUP. It writes no file: its log and its errors go
// to stderr.
#include "route/programme.h"
#include "web/serveur.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

namespace fiches {

namespace {

// One line on stderr in one write, so that lines from several threads never mix.
void signaler(const std::string& texte)
{
    const std::string ligne = texte + "\n";
    for (std::size_t ecrit = 0; ecrit < ligne.size();) {
        const ssize_t n = ::write(STDERR_FILENO, ligne.data() + ecrit, ligne.size() - ecrit);
        if (n <= 0) {
            return;
        }
        ecrit += static_cast<std::size_t>(n);
    }
}

const char* const AIDE_SUITE =
    "\nSans option, le serveur n'écoute que sur cet ordinateur (127.0.0.1:8080) :\n"
    "ouvrez http://127.0.0.1:8080/ dans un navigateur. Avec --adresse 0.0.0.0, tous\n"
    "les appareils qui peuvent joindre cet ordinateur sur le réseau (ceux de l'école,\n"
    "par exemple) peuvent faire des fiches, sans mot de passe : ne le faites que sur\n"
    "un réseau de confiance.\n"
    "\nUne fois à l'écoute, le serveur l'écrit sur la sortie d'erreur, avec les\n"
    "adresses de cet ordinateur qu'un navigateur peut ouvrir :\n"
    "  En service : http://ADRESSE:PORT/\n"
    "Puis une ligne par requête : méthode, chemin, statut, octets envoyés,\n"
    "millisecondes (« GET /fiche.pdf 200 2097 octets 3 ms ») ; avec --sans-journal,\n"
    "les refus seulement. Il n'écrit aucun fichier ; ses erreurs vont sur la sortie\n"
    "d'erreur. SIGTERM, SIGINT ou SIGHUP l'arrêtent, après les réponses en cours.\n"
    "Code de sortie : 0 à l'arrêt demandé ; 1 si l'adresse ne peut être écoutée ;\n"
    "2 pour une option ou une valeur invalides.\n";

// The signals that stop the server, taken by sigwait in main's thread only.
sigset_t signaux_d_arret()
{
    sigset_t signaux;
    sigemptyset(&signaux);
    sigaddset(&signaux, SIGTERM);
    sigaddset(&signaux, SIGINT);
    sigaddset(&signaux, SIGHUP);
    return signaux;
}

// What the command line asks for, once read.
struct Options {
    std::string hote;
    int port = 8080;
    bool journal = true;
    std::vector<std::string> proxies;
};

// The command line read: its options, or the exit code when there is nothing to serve
// (the help, the version, a mistake said on stderr).
std::variant<Options, int> lire_options(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Sert les fiches de conjugaison à un navigateur.");
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    const QCommandLineOption version({"v", "version"}, "Affiche la version et la licence.");
    const QCommandLineOption adresse("adresse", "Adresse à écouter (défaut : 127.0.0.1 ; 0.0.0.0 : tout le réseau).",
                                     "ADRESSE", "127.0.0.1");
    const QCommandLineOption port("port", "Port à écouter (défaut : 8080 ; 0 : un port libre).", "PORT", "8080");
    const QCommandLineOption sans_journal("sans-journal", "N'écrit pas une ligne par requête servie.");
    const QCommandLineOption proxy("proxy", "Adresse d'un proxy dont X-Forwarded-For nomme les clients.", "ADRESSE");
    parser.addOptions({aide, version, adresse, port, sans_journal, proxy});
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
                    "le formulaire, les fiches\nen PDF et les exercices en JSON, comme « fiches fiche ».\n\n"
                    "Options :\n"
                    "  -h, --help          Affiche cette aide.\n"
                    "  -v, --version       Affiche la version et la licence.\n"
                    "  --adresse ADRESSE   Adresse à écouter (défaut : 127.0.0.1 ; 0.0.0.0 ou :: :\n"
                    "                      tout le réseau ; une adresse IPv6 avec ou sans crochets).\n"
                    "  --port PORT         Port à écouter, de 0 à 65535 (défaut : 8080 ; 0 : un port\n"
                    "                      libre).\n"
                    "  --sans-journal      N'écrit pas une ligne par requête servie (les refus et les\n"
                    "                      erreurs restent).\n"
                    "  --proxy ADRESSE     L'adresse IP d'un proxy (nginx) qui nomme ses clients dans\n"
                    "                      X-Forwarded-For : chacun a sa part de l'attente. Sans\n"
                    "                      cette option, le proxy compte pour un seul client.\n"
                    "                      Répétable.\n%s",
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
    Options options;
    bool nombre = false;
    options.port = parser.value(port).toInt(&nombre);
    if (!nombre || options.port < 0 || options.port > 65535) {
        return usage("port invalide : \"" + echapper(parser.value(port).toStdString()) + "\" (de 0 à 65535).");
    }
    options.hote = parser.value(adresse).toStdString();
    if (options.hote.empty()) {
        return usage("l'adresse est vide.");
    }
    options.journal = !parser.isSet(sans_journal);
    for (const QString& p : parser.values(proxy)) {
        options.proxies.push_back(p.toStdString());
    }
    return options;
}

// Serves until a signal stops it: the exit code.
int servir(const Options& options)
{
    const Ecoute ecoute = ecouter(options.hote, options.port);
    const std::string ou = echapper(options.hote) + " port " + std::to_string(options.port);
    if (ecoute.socket < 0) {
        signaler("fiches-web : impossible d'écouter sur " + ou + " : " + ecoute.erreur + ".");
        return ECHEC;
    }
    // the signals wait for sigwait below, in every thread started from here on
    const sigset_t signaux = signaux_d_arret();
    pthread_sigmask(SIG_BLOCK, &signaux, nullptr);
    Serveur serveur(signaler, options.journal);
    for (const std::string& proxy : options.proxies) {
        if (!serveur.accepter_proxy(proxy)) {
            ::close(ecoute.socket);
            signaler("fiches-web : adresse de proxy invalide : \"" + echapper(proxy) + "\" (une adresse IP est attendue).");
            signaler("« fiches-web --help » détaille les options.");
            return ERREUR_USAGE;
        }
    }
    if (!serveur.demarrer(ecoute.socket)) {
        signaler("fiches-web : le serveur n'a pas pu démarrer sur " + ou + ".");
        return ECHEC;
    }
    const std::vector<std::string> urls = adresses_annoncees(options.hote, ecoute.port);
    signaler("En service : " + echapper(urls.front()));
    for (std::size_t i = 1; i < urls.size(); ++i) {
        signaler("Aussi : " + echapper(urls[i]));
    }
    int signal = 0;
    sigwait(&signaux, &signal);
    if (!serveur.arreter()) {
        // the grace is over: what is still being made is dropped with the process (what
        // waited has had its 503)
        signaler("fiches-web : arrêt sans attendre les réponses encore en cours.");
        std::_Exit(SUCCES);
    }
    return SUCCES;
}

int executer(const QStringList& arguments)
{
    const std::variant<Options, int> options = lire_options(arguments);
    if (const int* code = std::get_if<int>(&options)) {
        return *code;
    }
    return servir(std::get<Options>(options));
}

}  // namespace

}  // namespace fiches

int main(int argc, char* argv[])
{
    // keep the heap between requests: giving it back after each answer and faulting it in
    // again for the next cost more than the sheets themselves
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    mallopt(M_ARENA_MAX, 4);
    // every connection is a file: take what the system allows
    rlimit fichiers{};
    if (::getrlimit(RLIMIT_NOFILE, &fichiers) == 0 && fichiers.rlim_cur < fichiers.rlim_max) {
        fichiers.rlim_cur = fichiers.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &fichiers);
    }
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
