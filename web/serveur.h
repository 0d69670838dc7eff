// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP side of fiches-web, on cpp-httplib: the routes of routes.h on GET and HEAD,
// the limits that keep one client from holding the server, and the headers every answer
// carries. Nothing is written anywhere: sheets are made in memory and sent.
#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <string>

namespace fiches {

/// Worker threads: as many requests served at once; more wait their turn.
inline constexpr std::size_t FILS_DU_SERVEUR = 8;
/// A client that sends nothing, or reads nothing, for this long is dropped.
inline constexpr std::chrono::seconds DELAI_LECTURE{5};
inline constexpr std::chrono::seconds DELAI_ECRITURE{5};
/// One request per connection: a browser's idle connection would otherwise hold a worker
/// until it timed out, and a few browsers left open would keep everyone else waiting.
inline constexpr std::size_t REQUETES_PAR_CONNEXION = 1;
/// Connections waiting to be accepted; beyond, a client's connection attempt is dropped
/// and retried a second later.
inline constexpr int FILE_D_ATTENTE = 128;
/// All the header lines of a request together, in bytes; beyond, 431. (The library itself
/// refuses a request line over 8 KiB with 414, and a single header line over 8 KiB.)
inline constexpr std::size_t ENTETES_MAX = 8192;

/// The headers every answer carries: a strict content policy (the page's own stylesheet
/// and script only; no frame, no other site), no type sniffing, no referrer, no caching.
const httplib::Headers& entetes_communs();

/// Sets up `serveur`: routes, the French pages of HTTP errors, the limits above, the
/// common headers, a pool of FILS_DU_SERVEUR workers, and 405 for any method but GET and HEAD.
void configurer(httplib::Server& serveur);

/// The server of fiches-web, configured.
class Serveur : public httplib::Server {
public:
    Serveur() { configurer(*this); }

    /// Binds to `adresse` and `port` (0: a free port, written back) and starts to queue
    /// connections, FILE_D_ATTENTE of them (the library itself keeps only 5). False when
    /// the address cannot be had.
    bool lier(const std::string& adresse, int& port);
};

}  // namespace fiches
