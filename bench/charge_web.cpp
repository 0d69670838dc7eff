// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded load on fiches-web, over loopback only: CLIENTS clients ask for FICHES sheets
// each, one after the other, every loop limited in count and in time. Prints the sheets
// per second, the latency of a sheet (p50, p99, worst), the failed requests, and the
// server's resident memory at rest and at its peak. Run by hand, never by ctest:
//   build/bench/charge_web [FICHES-WEB] [CLIENTS] [FICHES]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Horloge = std::chrono::steady_clock;
constexpr auto DUREE_MAX = std::chrono::seconds(120);  // the whole load, at most

// "VmRSS" or "VmHWM" of a process, in kB.
long memoire(pid_t pid, const std::string& champ)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string ligne; std::getline(status, ligne);) {
        if (ligne.starts_with(champ + ":")) {
            return std::stol(ligne.substr(champ.size() + 1));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::string programme = argc > 1 ? argv[1] : FICHES_WEB_EXE;
    const int clients = std::clamp(argc > 2 ? std::atoi(argv[2]) : 16, 1, 64);
    const int fiches = std::clamp(argc > 3 ? std::atoi(argv[3]) : 40, 1, 1000);

    int erreurs[2];
    if (::pipe(erreurs) != 0) {
        return 1;
    }
    const pid_t serveur = ::fork();
    if (serveur == 0) {
        ::dup2(erreurs[1], 2);
        ::execl(programme.c_str(), programme.c_str(), "--adresse", "127.0.0.1", "--port", "0", nullptr);
        ::_exit(127);
    }
    ::close(erreurs[1]);
    std::string ligne;
    for (char c; ligne.find('\n') == std::string::npos && ::read(erreurs[0], &c, 1) == 1;) {
        ligne += c;
    }
    std::smatch m;
    if (!std::regex_search(ligne, m, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) {
        std::fprintf(stderr, "fiches-web n'a pas démarré : %s\n", ligne.c_str());
        ::kill(serveur, SIGTERM);
        return 1;
    }
    const int port = std::stoi(m[1]);
    const long repos = memoire(serveur, "VmRSS");

    std::mutex verrou;
    std::vector<double> latences;  // ms
    std::atomic<int> echecs = 0;
    std::atomic<long> octets = 0;
    const auto debut = Horloge::now();
    const auto fin = debut + DUREE_MAX;
    std::vector<std::thread> fils;
    for (int c = 0; c < clients; ++c) {
        fils.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(5);
            client.set_read_timeout(30);
            std::vector<double> miennes;
            for (int i = 0; i < fiches && Horloge::now() < fin; ++i) {
                const std::string cible = "/fiche.pdf?groupes=1,2,3&tous-les-temps=1&titre=Charge&graine=" +
                                          std::to_string(c * 1000 + i);
                const auto avant = Horloge::now();
                const httplib::Result r = client.Get(cible);
                const auto apres = Horloge::now();
                if (!r || r->status != 200 || !r->body.starts_with("%PDF-")) {
                    ++echecs;
                    continue;
                }
                octets += static_cast<long>(r->body.size());
                miennes.push_back(std::chrono::duration<double, std::milli>(apres - avant).count());
            }
            const std::lock_guard garde(verrou);
            latences.insert(latences.end(), miennes.begin(), miennes.end());
        });
    }
    for (std::thread& f : fils) {
        f.join();
    }
    const double secondes = std::chrono::duration<double>(Horloge::now() - debut).count();
    const long pic = memoire(serveur, "VmHWM");
    const long apres = memoire(serveur, "VmRSS");
    ::kill(serveur, SIGTERM);
    ::waitpid(serveur, nullptr, 0);

    std::sort(latences.begin(), latences.end());
    const auto centile = [&](double p) {
        return latences.empty() ? 0.0 : latences[std::min(latences.size() - 1, static_cast<std::size_t>(p * latences.size()))];
    };
    std::printf("clients : %d × %d fiches, en %.2f s\n", clients, fiches, secondes);
    std::printf("fiches servies : %zu, échecs : %d\n", latences.size(), echecs.load());
    std::printf("débit : %.0f fiches/s (%.1f Mo/s)\n", latences.size() / secondes, octets / secondes / 1e6);
    std::printf("latence : p50 %.2f ms, p99 %.2f ms, pire %.2f ms\n", centile(0.50), centile(0.99),
                latences.empty() ? 0.0 : latences.back());
    std::printf("mémoire du serveur : %ld kB au repos, %ld kB après, %ld kB au plus haut\n", repos, apres, pic);
    return echecs == 0 && static_cast<int>(latences.size()) == clients * fiches ? 0 : 1;
}
