// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP side of fiches-web, on GNU libmicrohttpd: the answers of routes.h carried on
// GET and HEAD, the limits that keep a client from holding the server, the headers every
// answer carries, and one line of log per request. Connections wait in one event loop
// (epoll): an idle or slow client costs a socket and a few kilobytes, never a thread.
// Whatever reads the query (the form, the sheets) is checked and drawn by a small pool of
// workers while its connection waits aside: the heavy class sets on all but one of them,
// so that a single sheet always finds a worker, and a few waiting per client at most.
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
/// The fields of a query, at most (a form holds far fewer); beyond, 414.
inline constexpr std::size_t CHAMPS_MAX = 1000;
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
/// ::1 aside: a proxy in front, or this computer itself). An idle connection costs a few
/// kilobytes: the open files allowed (the unit's LimitNOFILE) are the real bound.
inline constexpr unsigned CONNEXIONS_MAX = 10000;
inline constexpr unsigned CONNEXIONS_PAR_ADRESSE = 32;
/// Connections the system keeps waiting to be accepted.
inline constexpr int FILE_D_ACCUEIL = 4096;
/// The bytes of its answer a connection may hold in the system's buffers: a slow reader of
/// a big answer holds this much, not megabytes.
inline constexpr std::size_t TAMPON_ENVOI = 64 * 1024;
/// A request's drawing at most this costly (in plain sheets: copies times the kind's cost)
/// is light; heavier ones wait in the heavy queue, which one worker never takes.
inline constexpr int TRAVAIL_LEGER = 20;
/// Requests waiting for a worker, in all and from one client; beyond, 503 with Retry-After.
inline constexpr std::size_t ATTENTE_MAX = 256;
inline constexpr unsigned ATTENTE_PAR_CLIENT = 4;
/// Log lines waiting to be written; beyond, they are counted and the count said.
inline constexpr std::size_t JOURNAL_MAX = 4096;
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

    /// Trusts the proxy at `adresse` ("127.0.0.1", "::1") to name its clients: a request
    /// from it counts against the last address of its X-Forwarded-For. False if `adresse`
    /// is not an IP address. Before `demarrer`.
    bool accepter_proxy(const std::string& adresse);

    /// Serves on `socket` (from ecouter, now owned); false if the server cannot start.
    bool demarrer(int socket);
    /// Stops taking connections, answers the requests waiting 503 (with Retry-After), and
    /// lets the answers under way finish, for `grace` at most; past it, what is being drawn
    /// is given up at its next step and answered 503, a second more. Then closes everything
    /// and returns true. False when some are still being made after that: the server is
    /// left as it is, for the caller to end the process (the destructor waits for them).
    /// Called again after true, does nothing.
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
