// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP side of fiches-web, on GNU libmicrohttpd: the answers of routes.h carried on
// GET and HEAD, the limits that keep a client from holding the server, the headers every
// answer carries, and one line of log per request. Connections wait in one event loop
// (epoll): an idle or slow client costs a socket and a few kilobytes, never a thread.
// Sheets are drawn by a small pool of workers while their connection waits aside, the big
// class sets on all but one of them, so that a single sheet always finds a worker.
// Nothing is written anywhere: sheets are made in memory and sent.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fiches {

/// The request line, and all the header lines together, in bytes; beyond, 414 and 431.
inline constexpr std::size_t LIGNE_MAX = 8192;
inline constexpr std::size_t ENTETES_MAX = 8192;
/// The memory a connection may hold while its request is read (the library's own pool):
/// a request that does not fit is refused by the library itself, before it is stored.
inline constexpr std::size_t MEMOIRE_PAR_CONNEXION = 32 * 1024;
/// A request (its line and headers) must be whole this long after its connection opened,
/// or after the previous answer on a kept-alive connection; else the connection is closed,
/// however slowly the request was coming.
inline constexpr std::chrono::seconds DELAI_REQUETE{5};
/// A client that reads nothing of its answer for this long is dropped.
inline constexpr std::chrono::seconds DELAI_INACTIF{10};
/// Connections at once, in all and from one address (the loopback addresses 127.0.0.1 and
/// ::1 aside: a proxy in front, or this computer itself).
inline constexpr unsigned CONNEXIONS_MAX = 1000;
inline constexpr unsigned CONNEXIONS_PAR_ADRESSE = 32;
/// A request for more copies than this waits in the queue of big sets.
inline constexpr int GRANDE_SERIE = 10;
/// Requests waiting for a worker; beyond, 503 with Retry-After.
inline constexpr std::size_t ATTENTE_MAX = 256;
/// Stopped, the server lets the requests under way finish for this long at most.
inline constexpr std::chrono::seconds GRACE_ARRET{3};

/// The headers every answer carries: a strict content policy (the page's own stylesheet
/// and script only; no frame, no other site), no type sniffing, no referrer.
const std::vector<std::pair<std::string, std::string>>& entetes_communs();

/// Why an address could not be listened on, in French ("port déjà pris"), or empty.
struct Ecoute {
    int socket = -1;
    int port = 0;
    std::string erreur;
};

/// A listening socket on `adresse` ("127.0.0.1", "::", "[::1]", a name) and `port` (0: a
/// free one, given back): reused at once after a restart, never shared with another server.
Ecoute ecouter(const std::string& adresse, int port);

/// The server of fiches-web.
class Serveur {
public:
    /// `journal` receives one line per request ("GET /fiche.pdf 200 2097 octets 3 ms"),
    /// with what the client sent escaped; with `acces` false only refused requests (status
    /// 400 and above) and the server's errors. `delai_requete` is the time a request has to
    /// be whole (DELAI_REQUETE; shorter in tests that wait for it).
    using Journal = std::function<void(const std::string& ligne)>;
    explicit Serveur(Journal journal, bool acces = true,
                     std::chrono::milliseconds delai_requete = DELAI_REQUETE);
    ~Serveur();
    Serveur(const Serveur&) = delete;
    Serveur& operator=(const Serveur&) = delete;

    /// Serves on `socket` (from ecouter, now owned); false if the server cannot start.
    bool demarrer(int socket);
    /// Stops taking connections and lets the answers under way finish, for `grace` at
    /// most; then closes everything and returns true. False when some are still being made
    /// after `grace`: the server is left as it is, for the caller to end the process (the
    /// destructor waits for them). Called again after true, does nothing.
    bool arreter(std::chrono::milliseconds grace = GRACE_ARRET);

private:
    struct Etat;
    std::unique_ptr<Etat> etat_;
};

/// The URLs a browser may open for a server listening on `adresse` and `port`: that
/// address itself, or, for every address (0.0.0.0, ::), this computer's own addresses,
/// loopback first (link-local IPv6 left out: a browser cannot open them).
std::vector<std::string> adresses_annoncees(const std::string& adresse, int port);

}  // namespace fiches
