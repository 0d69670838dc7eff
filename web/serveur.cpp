// SPDX-License-Identifier: GPL-3.0-or-later
#include "serveur.h"

#include "routes.h"

#include <cstdio>
#include <sys/socket.h>
#include <exception>

namespace fiches {

namespace {

void envoyer(const Reponse& reponse, httplib::Response& res)
{
    res.status = reponse.statut;
    if (!reponse.disposition.empty()) {
        res.set_header("Content-Disposition", reponse.disposition);
    }
    res.set_content(reponse.corps, reponse.type.c_str());
}

std::size_t taille_entetes(const httplib::Headers& entetes)
{
    std::size_t taille = 0;
    for (const auto& [nom, valeur] : entetes) {
        taille += nom.size() + valeur.size() + 4;  // "nom: valeur\r\n"
    }
    return taille;
}

}  // namespace

const httplib::Headers& entetes_communs()
{
    static const httplib::Headers entetes = {
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; script-src 'self'; img-src 'self'; form-action 'self'; "
         "base-uri 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    };
    return entetes;
}

void configurer(httplib::Server& serveur)
{
    serveur.new_task_queue = [] { return new httplib::ThreadPool(FILS_DU_SERVEUR); };
    serveur.set_read_timeout(DELAI_LECTURE);
    serveur.set_write_timeout(DELAI_ECRITURE);
    serveur.set_keep_alive_max_count(REQUETES_PAR_CONNEXION);
    serveur.set_payload_max_length(0);  // GET and HEAD carry nothing
    serveur.set_tcp_nodelay(true);
    // a restart may take the port back at once, but a second server may not share it
    // (the library's own default also sets SO_REUSEPORT)
    serveur.set_socket_options([](socket_t s) {
        const int oui = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
    });
    serveur.set_default_headers(entetes_communs());

    serveur.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.method != "GET" && req.method != "HEAD") {
            res.set_header("Allow", "GET, HEAD");
            envoyer(page_erreur(405), res);
            return httplib::Server::HandlerResponse::Handled;
        }
        if (taille_entetes(req.headers) > ENTETES_MAX) {
            envoyer(page_erreur(431), res);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    serveur.Get(".*", [](const httplib::Request& req, httplib::Response& res) {
        envoyer(repondre(req.path, req.params), res);
    });
    // the errors the library answers itself (a request it cannot read, 413, 414) get a French
    // page too; a method it does not know ("BREW") is refused as another method would be
    serveur.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (res.status == 400 && !req.method.empty() && req.method != "GET" && req.method != "HEAD") {
            res.status = 405;
            res.set_header("Allow", "GET, HEAD");
        }
        if (res.body.empty()) {
            envoyer(page_erreur(res.status), res);
        }
    });
    serveur.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr erreur) {
        try {
            std::rethrow_exception(erreur);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "fiches-web : erreur en répondant : %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "fiches-web : erreur en répondant.\n");
        }
        envoyer(page_erreur(500), res);
    });
}

bool Serveur::lier(const std::string& adresse, int& port)
{
    const bool lie = port == 0 ? (port = bind_to_any_port(adresse)) > 0 : bind_to_port(adresse, port);
    // listening again on a listening socket only sets the length of its queue
    return lie && ::listen(svr_sock_, FILE_D_ATTENTE) == 0;
}

}  // namespace fiches
