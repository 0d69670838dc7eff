// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded load on an HTTP server over loopback only: CONNEXIONS clients send REQUETES
// requests each, one after the other on a kept-alive connection (a new one when the
// server closes it), every loop limited in count and in time. Prints the requests and
// sheets per second, the latency (p50, p99, worst), the failures, and the server's
// resident memory at rest and at its peak. Run by hand (or by charge_web.sh), never by ctest:
//   build/bench/charge_web --port PORT [--pid PID] [--connexions N] [--requetes N]
//                          [--cible CHEMIN] [--pages N]
// "{n}" in the target is replaced by a number of its own for each request, so that each
// sheet is drawn afresh (a seed). bench/charge_web.sh starts the servers and runs it.
#include "tests/outils_essai.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
constexpr auto DUREE_MAX = std::chrono::seconds(120);  // the whole load, at most
constexpr int ATTENTE_MAX_MS = 30000;                   // one answer, at most

// The processor time a process has used, user and system, in seconds.
double temps_processeur(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string tout((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t fin_nom = tout.rfind(')');
    if (fin_nom == std::string::npos) {
        return -1;
    }
    std::istringstream champs(tout.substr(fin_nom + 2));
    std::string champ;
    double utime = 0, stime = 0;
    for (int i = 3; i <= 15 && champs >> champ; ++i) {
        if (i == 14) {
            utime = std::stod(champ);
        } else if (i == 15) {
            stime = std::stod(champ);
        }
    }
    return (utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

int connecter(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<std::uint16_t>(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const int oui = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui);
    if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// One answer read whole: its status, its body, whether the server keeps the connection.
struct Reponse {
    int statut = 0;
    std::string corps;
    bool garde = false;
};

// Reads one answer of Content-Length on `s`; none on a closed connection or a timeout.
std::optional<Reponse> lire_reponse(int s, std::string& tampon)
{
    const auto recevoir = [&] {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, ATTENTE_MAX_MS) <= 0) {
            return false;
        }
        char bloc[65536];
        const ssize_t n = ::recv(s, bloc, sizeof bloc, 0);
        if (n <= 0) {
            return false;
        }
        tampon.append(bloc, static_cast<std::size_t>(n));
        return true;
    };
    std::size_t fin_tete;
    while ((fin_tete = tampon.find("\r\n\r\n")) == std::string::npos) {
        if (tampon.size() > 65536 || !recevoir()) {
            return std::nullopt;
        }
    }
    std::string tete = tampon.substr(0, fin_tete);
    std::transform(tete.begin(), tete.end(), tete.begin(), [](unsigned char c) { return std::tolower(c); });
    Reponse r;
    r.statut = std::atoi(tete.c_str() + 9);
    const std::size_t longueur = tete.find("\r\ncontent-length:");
    if (longueur == std::string::npos) {
        return std::nullopt;
    }
    const std::size_t taille = std::strtoul(tete.c_str() + longueur + 17, nullptr, 10);
    r.garde = tete.starts_with("http/1.1") && tete.find("\r\nconnection: close") == std::string::npos;
    while (tampon.size() < fin_tete + 4 + taille) {
        if (!recevoir()) {
            return std::nullopt;
        }
    }
    r.corps = tampon.substr(fin_tete + 4, taille);
    tampon.erase(0, fin_tete + 4 + taille);
    return r;
}

std::string remplacer_numero(std::string cible, long n)
{
    const std::size_t i = cible.find("{n}");
    return i == std::string::npos ? cible : cible.replace(i, 3, std::to_string(n));
}

}  // namespace

int main(int argc, char* argv[])
{
    int port = 0;
    pid_t serveur = -1;
    int connexions = 16;
    int requetes = 400;
    int pages = 1;
    std::string cible = "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&titre=Charge&graine={n}";
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string valeur = argv[i + 1];
        if (option == "--port") {
            port = std::atoi(valeur.c_str());
        } else if (option == "--pid") {
            serveur = std::atoi(valeur.c_str());
        } else if (option == "--connexions") {
            connexions = std::clamp(std::atoi(valeur.c_str()), 1, 256);
        } else if (option == "--requetes") {
            requetes = std::clamp(std::atoi(valeur.c_str()), 1, 100000);
        } else if (option == "--cible") {
            cible = valeur;
        } else if (option == "--pages") {
            pages = std::clamp(std::atoi(valeur.c_str()), 1, 200);
        } else {
            std::fprintf(stderr, "option inconnue : %s\n", option.c_str());
            return 2;
        }
    }
    if (port <= 0) {
        std::fprintf(stderr, "usage : charge_web --port PORT [--pid PID] [--connexions N] [--requetes N] [--cible CHEMIN] [--pages N]\n");
        return 2;
    }
    const long repos = serveur > 0 ? fiches::essai::memoire_processus(serveur, "VmRSS") : -1;
    const double processeur_avant = serveur > 0 ? temps_processeur(serveur) : -1;

    std::mutex verrou;
    std::vector<double> latences;  // ms
    std::atomic<int> echecs = 0;
    std::atomic<long> octets = 0;
    std::atomic<long> numero = 0;
    const auto debut = Horloge::now();
    const auto fin = debut + DUREE_MAX;
    std::vector<std::thread> fils;
    for (int c = 0; c < connexions; ++c) {
        fils.emplace_back([&] {
            std::vector<double> miennes;
            int s = -1;
            std::string tampon;
            for (int i = 0; i < requetes && Horloge::now() < fin; ++i) {
                const std::string requete = "GET " + remplacer_numero(cible, numero++) +
                                            " HTTP/1.1\r\nHost: 127.0.0.1\r\nUser-Agent: charge_web\r\n\r\n";
                const auto avant = Horloge::now();
                if (s < 0) {
                    s = connecter(port);
                    tampon.clear();
                }
                std::optional<Reponse> r;
                if (s >= 0 && ::send(s, requete.data(), requete.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(requete.size())) {
                    r = lire_reponse(s, tampon);
                }
                const auto apres = Horloge::now();
                if (!r || !r->garde) {
                    if (s >= 0) {
                        ::close(s);
                    }
                    s = -1;
                }
                if (!r || r->statut != 200 || !r->corps.starts_with("%PDF-")) {
                    ++echecs;
                    continue;
                }
                octets += static_cast<long>(r->corps.size());
                miennes.push_back(std::chrono::duration<double, std::milli>(apres - avant).count());
            }
            if (s >= 0) {
                ::close(s);
            }
            const std::lock_guard garde(verrou);
            latences.insert(latences.end(), miennes.begin(), miennes.end());
        });
    }
    for (std::thread& f : fils) {
        f.join();
    }
    const double secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    const long pic = serveur > 0 ? fiches::essai::memoire_processus(serveur, "VmHWM") : -1;
    const double processeur = serveur > 0 ? temps_processeur(serveur) - processeur_avant : -1;
    const long apres = serveur > 0 ? fiches::essai::memoire_processus(serveur, "VmRSS") : -1;

    std::sort(latences.begin(), latences.end());
    const auto centile = [&](double p) {
        return latences.empty() ? 0.0 : latences[std::min(latences.size() - 1, static_cast<std::size_t>(p * latences.size()))];
    };
    const double par_seconde = static_cast<double>(latences.size()) / secondes;
    std::printf("connexions : %d × %d requêtes de %d page(s), en %.2f s\n", connexions, requetes, pages, secondes);
    std::printf("requêtes servies : %zu, échecs : %d\n", latences.size(), echecs.load());
    std::printf("débit : %.0f requêtes/s, %.0f fiches/s (%.1f Mo/s)\n", par_seconde, par_seconde * pages,
                static_cast<double>(octets) / secondes / 1e6);
    std::printf("latence : p50 %.2f ms, p99 %.2f ms, pire %.2f ms\n", centile(0.50), centile(0.99),
                latences.empty() ? 0.0 : latences.back());
    std::printf("mémoire du serveur : %ld kB au repos, %ld kB après, %ld kB au plus haut\n", repos, apres, pic);
    // the server's own processor time: a figure that other loads on the machine change less
    const double par_seconde_processeur =
        processeur > 0 ? static_cast<double>(latences.size()) * pages / processeur : 0.0;
    std::printf("processeur du serveur : %.2f s, %.0f fiches par seconde de processeur\n", processeur,
                par_seconde_processeur);
    // one line for scripts: sheets/s p50 p99 peak-kB sheets-per-cpu-second
    std::printf("resultat %.0f %.2f %.2f %ld %.0f\n", par_seconde * pages, centile(0.50), centile(0.99), pic,
                par_seconde_processeur);
    return echecs == 0 && static_cast<int>(latences.size()) == connexions * requetes ? 0 : 1;
}
