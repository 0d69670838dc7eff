// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/serveur.h"

#include "web/formulaire.h"
#include "web/html.h"
#include "route/route_fiche.h"
#include "web/routes.h"

#include <microhttpd.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <linux/tcp.h>  // tcp_info with the bytes acknowledged
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace fiches {

namespace {

using Horloge = std::chrono::steady_clock;

// One request, from its request line to its answer's end; owned by its connection.
struct Echange {
    std::string uri;      // as sent, query included
    std::string methode;  // empty until the request is whole
    Horloge::time_point debut = Horloge::now();
    int statut = 0;       // 0: no answer queued
    std::size_t octets = 0;     // the body's bytes sent, as the log says them
    std::size_t a_envoyer = 0;  // the body's bytes queued
    std::uint64_t acquittes = 0;  // the connection's bytes acknowledged when the answer was queued
    bool journalise = false;
    bool en_attente = false;  // answered, or handed to a worker
    // the request handed to the workers: checked, then drawn; its answer once made
    std::string chemin;
    std::string client;  // whom it counts against in the queues
    int fd = -1;         // its connection's socket, to see whether the client is still there
    bool examine = false;
    Preparation preparation;
    bool pret = false;
    bool repris = false;     // resumed with its answer: counted until it ends
    bool abandonne = false;  // its client left before it was drawn
    Reponse reponse;
};

// One connection: the deadline of the request it is reading, and its current request.
struct Connexion {
    MHD_Connection* mhd = nullptr;
    int fd = -1;
    std::string adresse;  // the client's address, as bytes; empty for loopback
    std::string client;   // the client's address, as bytes, loopback included
    Horloge::time_point echeance;
    bool en_lecture = true;  // reading a request: the deadline holds
    bool coupee = false;
    std::unique_ptr<Echange> echange;
};

// An address as bytes: 4 for IPv4 (also mapped in IPv6), 16 for IPv6.
std::string octets_adresse(const sockaddr* adresse)
{
    if (adresse->sa_family == AF_INET) {
        const auto* a = reinterpret_cast<const sockaddr_in*>(adresse);
        return std::string(reinterpret_cast<const char*>(&a->sin_addr), 4);
    }
    if (adresse->sa_family == AF_INET6) {
        const auto* a = reinterpret_cast<const sockaddr_in6*>(adresse);
        if (IN6_IS_ADDR_V4MAPPED(&a->sin6_addr)) {
            return std::string(reinterpret_cast<const char*>(a->sin6_addr.s6_addr + 12), 4);
        }
        return std::string(reinterpret_cast<const char*>(&a->sin6_addr), 16);
    }
    return "?";
}

// The client's address as a key of the connections it holds: its bytes; empty for
// 127.0.0.1 and ::1, which count no connections.
std::string cle_adresse(const sockaddr* adresse)
{
    std::string octets = octets_adresse(adresse);
    static const std::string boucle4("\x7f\0\0\x01", 4);
    static const std::string boucle6(std::string(15, '\0') + '\x01');
    return octets == boucle4 || octets == boucle6 ? std::string() : octets;
}

// An address written as text ("192.0.2.7", "2001:db8::1"), as bytes; empty if it is none.
std::string octets_du_texte(std::string_view texte)
{
    const std::string t(texte);
    unsigned char octets[16] = {};
    if (::inet_pton(AF_INET, t.c_str(), octets) == 1) {
        return std::string(reinterpret_cast<const char*>(octets), 4);
    }
    if (::inet_pton(AF_INET6, t.c_str(), octets) == 1) {
        sockaddr_in6 a{};
        a.sin6_family = AF_INET6;
        std::memcpy(&a.sin6_addr, octets, 16);
        return octets_adresse(reinterpret_cast<const sockaddr*>(&a));
    }
    return {};
}

// The bytes of a connection its client's system has acknowledged (0 if unknown).
std::uint64_t octets_acquittes(int fd)
{
    tcp_info info{};
    socklen_t taille = sizeof info;
    if (fd < 0 || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &taille) != 0) {
        return 0;
    }
    return info.tcpi_bytes_acked;
}

// Whether the client has closed its connection (or shut its side of it): nothing it
// asked for is worth drawing then.
bool client_parti(int fd)
{
    pollfd p{fd, POLLRDHUP, 0};
    return fd >= 0 && ::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

std::string_view entete(MHD_Connection* c, const char* nom)
{
    const char* valeur = MHD_lookup_connection_value(c, MHD_HEADER_KIND, nom);
    return valeur ? std::string_view(valeur) : std::string_view();
}

// What a log line echoes of the request: `echapper`, and a backslash doubled, so that a
// sent "\x1b" (four characters) cannot pass for an escaped escape byte.
std::string echo_journal(std::string_view envoye)
{
    std::string echo;
    for (;;) {
        const std::size_t barre = envoye.find('\\');
        echo += echapper(envoye.substr(0, barre));
        if (barre == std::string_view::npos) {
            return echo;
        }
        echo += "\\\\";
        envoye.remove_prefix(barre + 1);
    }
}

}  // namespace

const std::vector<std::pair<std::string, std::string>>& entetes_communs()
{
    static const std::vector<std::pair<std::string, std::string>> entetes = {
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'self'; script-src 'self'; img-src 'self'; font-src 'self'; form-action 'self'; "
         "base-uri 'none'; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
    };
    return entetes;
}

struct Serveur::Etat {
    Journal journal;
    bool acces = true;
    std::chrono::milliseconds delai_requete = DELAI_REQUETE;
    std::vector<std::string> proxies;  // their addresses as bytes
    MHD_Daemon* daemon = nullptr;

    // connections, their deadlines and their count per address
    std::mutex verrou_connexions;
    std::unordered_set<Connexion*> connexions;
    std::unordered_map<std::string, unsigned> par_adresse;
    Horloge::time_point dernier_refus{};  // the last refused connection said in the log

    // The workers. A request that reads its query waits in the light queue, where it is
    // checked; a light one is drawn at once, a heavy one waits again in the heavy queue.
    // One worker takes the light queue only, so that a single sheet always finds one.
    std::mutex verrou_travail;
    std::condition_variable travail_pret;
    std::condition_variable travail_fini;
    std::deque<std::pair<MHD_Connection*, Echange*>> legers, lourds;
    std::unordered_map<std::string, unsigned> en_file_par_client;
    std::unordered_map<Echange*, MHD_Connection*> en_dessin;  // taken by a worker, not yet answered
    int en_cours = 0;
    int en_route = 0;      // answers resumed, not yet ended
    bool arret = false;    // stopping: nothing more is taken
    bool fin = false;      // the workers leave
    std::atomic<bool> abandon{false};  // stopped past the grace: what is drawn is given up
    std::vector<std::thread> travailleurs;

    std::thread surveillant;
    std::mutex verrou_surveillant;
    std::condition_variable reveil;
    bool arret_surveillant = false;
    bool arrete = false;  // quiesced: no new connection
    int ecoute = -1;

    // the log, written by a thread of its own: a stalled journal stalls no connection
    std::thread ecrivain;
    std::mutex verrou_journal;
    std::condition_variable journal_pret, journal_vide;
    std::deque<std::string> a_ecrire;
    std::size_t perdues = 0;
    bool ecrivain_en_cours = false;
    bool fin_journal = false;

    void noter(std::string ligne)
    {
        if (!journal) {
            return;
        }
        {
            const std::lock_guard garde(verrou_journal);
            if (a_ecrire.size() >= JOURNAL_MAX) {
                ++perdues;
                return;
            }
            a_ecrire.push_back(std::move(ligne));
        }
        journal_pret.notify_one();
    }

    void ecrire_journal()
    {
        std::unique_lock verrou(verrou_journal);
        while (true) {
            journal_pret.wait(verrou, [&] { return fin_journal || !a_ecrire.empty() || perdues > 0; });
            if (a_ecrire.empty() && perdues == 0) {
                return;  // fin_journal, all written
            }
            std::deque<std::string> lot;
            lot.swap(a_ecrire);
            const std::size_t n = std::exchange(perdues, 0);
            ecrivain_en_cours = true;
            verrou.unlock();
            for (const std::string& ligne : lot) {
                journal(ligne);
            }
            if (n > 0) {
                journal("fiches-web : " + std::to_string(n) + (n == 1 ? " ligne du journal perdue" : " lignes du journal perdues") +
                        " (le journal n'avançait plus).");
            }
            verrou.lock();
            ecrivain_en_cours = false;
            journal_vide.notify_all();
        }
    }

    // Waits, `limite` at most, until every line noted so far is written.
    void vider_journal(std::chrono::milliseconds limite)
    {
        std::unique_lock verrou(verrou_journal);
        journal_vide.wait_for(verrou, limite, [&] { return a_ecrire.empty() && perdues == 0 && !ecrivain_en_cours; });
    }

    void journaliser(Echange& e)
    {
        if (e.journalise) {
            return;
        }
        e.journalise = true;
        if (!acces && e.statut > 0 && e.statut < 400) {
            return;
        }
        const std::string_view uri = e.uri;
        const std::string_view chemin = uri.substr(0, uri.find('?'));
        const long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Horloge::now() - e.debut).count();
        noter((e.methode.empty() ? std::string("-") : echo_journal(e.methode)) + ' ' + echo_journal(chemin) + ' ' +
              (e.statut ? std::to_string(e.statut) : std::string("-")) + ' ' + std::to_string(e.octets) + " octets " +
              std::to_string(ms) + " ms");
    }

    Connexion* connexion_de(MHD_Connection* c)
    {
        const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
        return info ? static_cast<Connexion*>(info->socket_context) : nullptr;
    }

    // Whom a request counts against: its connection's address, or, from a proxy declared,
    // the last address of its X-Forwarded-For (the one that proxy wrote).
    std::string client_de(MHD_Connection* c, const Connexion& connexion) const
    {
        if (std::find(proxies.begin(), proxies.end(), connexion.client) == proxies.end()) {
            return connexion.client;
        }
        std::string_view transmis = entete(c, "X-Forwarded-For");
        if (const std::size_t virgule = transmis.rfind(','); virgule != std::string_view::npos) {
            transmis.remove_prefix(virgule + 1);
        }
        while (!transmis.empty() && (transmis.front() == ' ' || transmis.front() == '\t')) {
            transmis.remove_prefix(1);
        }
        while (!transmis.empty() && (transmis.back() == ' ' || transmis.back() == '\t')) {
            transmis.remove_suffix(1);
        }
        const std::string octets = octets_du_texte(transmis);
        return octets.empty() ? connexion.client : octets;
    }

    // ---------------------------------------------------------------- the library's callbacks

    static MHD_Result accepter(void* cls, const sockaddr* adresse, socklen_t)
    {
        auto* etat = static_cast<Etat*>(cls);
        const std::string cle = cle_adresse(adresse);
        if (cle.empty()) {
            return MHD_YES;
        }
        {
            const std::lock_guard garde(etat->verrou_connexions);
            const auto it = etat->par_adresse.find(cle);
            if (it == etat->par_adresse.end() || it->second < CONNEXIONS_PAR_ADRESSE) {
                return MHD_YES;
            }
        }
        // refused: said at most once a second, so that a flood cannot flood the log
        const auto maintenant = Horloge::now();
        if (maintenant - etat->dernier_refus >= std::chrono::seconds(1)) {
            etat->dernier_refus = maintenant;
            char texte[INET6_ADDRSTRLEN] = {};
            ::inet_ntop(cle.size() == 4 ? AF_INET : AF_INET6, cle.data(), texte, sizeof texte);
            etat->noter(std::string("fiches-web : connexion refusée à ") + texte + " : " +
                        std::to_string(CONNEXIONS_PAR_ADRESSE) + " connexions déjà ouvertes.");
        }
        return MHD_NO;
    }

    static void connexion_notifiee(void* cls, MHD_Connection* c, void** contexte, MHD_ConnectionNotificationCode code)
    {
        auto* etat = static_cast<Etat*>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            auto* connexion = new Connexion;
            connexion->mhd = c;
            connexion->echeance = Horloge::now() + etat->delai_requete;
            if (const MHD_ConnectionInfo* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) {
                connexion->fd = fd->connect_fd;
                // the end of an answer goes at once, not after the client's delayed
                // acknowledgement of its previous segment (40 ms on Linux)
                const int oui = 1;
                ::setsockopt(connexion->fd, IPPROTO_TCP, TCP_NODELAY, &oui, sizeof oui);
                // a slow reader holds this much of its answer in the system's buffers, not megabytes
                const int tampon = static_cast<int>(TAMPON_ENVOI);
                ::setsockopt(connexion->fd, SOL_SOCKET, SO_SNDBUF, &tampon, sizeof tampon);
            }
            if (const MHD_ConnectionInfo* client = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
                connexion->adresse = cle_adresse(client->client_addr);
                connexion->client = octets_adresse(client->client_addr);
            }
            *contexte = connexion;
            const std::lock_guard garde(etat->verrou_connexions);
            etat->connexions.insert(connexion);
            if (!connexion->adresse.empty()) {
                ++etat->par_adresse[connexion->adresse];
            }
            return;
        }
        auto* connexion = static_cast<Connexion*>(*contexte);
        if (!connexion) {
            return;
        }
        {
            // before the library closes the socket: the watch must not cut a reused one
            const std::lock_guard garde(etat->verrou_connexions);
            etat->connexions.erase(connexion);
            if (!connexion->adresse.empty()) {
                const auto it = etat->par_adresse.find(connexion->adresse);
                if (it != etat->par_adresse.end() && --it->second == 0) {
                    etat->par_adresse.erase(it);
                }
            }
        }
        // a request cut before its answer: still one line
        if (connexion->echange) {
            etat->journaliser(*connexion->echange);
        }
        delete connexion;
        *contexte = nullptr;
    }

    // The request line has come: the request starts.
    static void* uri_recue(void* cls, const char* uri, MHD_Connection* c)
    {
        auto* etat = static_cast<Etat*>(cls);
        Connexion* connexion = etat->connexion_de(c);
        if (!connexion) {
            return nullptr;
        }
        if (connexion->echange) {
            etat->journaliser(*connexion->echange);
        }
        connexion->echange = std::make_unique<Echange>();
        connexion->echange->uri = uri;
        connexion->echange->fd = connexion->fd;
        // The query is read from this copy only. The library would store each of its fields
        // in the connection's memory, and a query of a few hundred overruns it (the library
        // then closes without a word): its own copy, in its buffer, is emptied after the "?".
        if (char* question = std::strchr(const_cast<char*>(uri), '?')) {
            question[1] = '\0';
        }
        return connexion->echange.get();
    }

    static void requete_terminee(void* cls, MHD_Connection* c, void** contexte, MHD_RequestTerminationCode code)
    {
        auto* etat = static_cast<Etat*>(cls);
        auto* e = static_cast<Echange*>(*contexte);
        if (e) {
            if (e->statut == 0 && !e->abandonne) {
                // an answer the library made itself (a request too big to store, or not one)
                if (const MHD_ConnectionInfo* i = MHD_get_connection_info(c, MHD_CONNECTION_INFO_HTTP_STATUS)) {
                    e->statut = static_cast<int>(i->http_status);
                }
            }
            if (code == MHD_REQUEST_TERMINATED_COMPLETED_OK) {
                e->octets = e->a_envoyer;
            } else if (e->a_envoyer > 0) {
                // cut while it was sent: what the client's system acknowledged, at most the body
                const std::uint64_t acquittes = octets_acquittes(e->fd);
                e->octets = static_cast<std::size_t>(
                    std::min<std::uint64_t>(e->a_envoyer, acquittes > e->acquittes ? acquittes - e->acquittes : 0));
            }
            etat->journaliser(*e);
            if (e->repris) {
                e->repris = false;
                {
                    const std::lock_guard garde(etat->verrou_travail);
                    --etat->en_route;
                }
                etat->travail_fini.notify_all();
            }
        }
        // a kept-alive connection has the same time for its next request
        if (Connexion* connexion = etat->connexion_de(c)) {
            const std::lock_guard garde(etat->verrou_connexions);
            connexion->echeance = Horloge::now() + etat->delai_requete;
            connexion->en_lecture = true;
        }
    }

    static MHD_Result repondre_requete(void* cls, MHD_Connection* c, const char*, const char* methode, const char* version,
                                       const char*, std::size_t* taille_envoyee, void** contexte)
    {
        auto* etat = static_cast<Etat*>(cls);
        auto* e = static_cast<Echange*>(*contexte);
        if (!e) {
            return MHD_NO;
        }
        if (e->pret) {
            // back from a worker; the client gone, nothing to send, and its connection ends
            e->pret = false;
            if (e->abandonne) {
                return MHD_NO;
            }
            return etat->envoyer(c, *e, std::move(e->reponse));
        }
        if (e->statut != 0 || e->en_attente) {
            *taille_envoyee = 0;  // a body nobody asked for, after the answer is queued: ignored
            return MHD_YES;
        }
        try {
            if (e->methode.empty()) {
                // the header lines are in: a refusal goes at once (and the connection closes,
                // its body unread); an answer waits for the request's end, so that the
                // connection may be kept
                e->methode = methode;
                if (Connexion* connexion = etat->connexion_de(c)) {
                    const std::lock_guard garde(etat->verrou_connexions);
                    connexion->en_lecture = false;
                }
                return etat->examiner_entete(c, *e, version);
            }
            return etat->traiter(c, *e);
        } catch (const std::exception& erreur) {
            etat->noter(std::string("fiches-web : erreur en répondant : ") + erreur.what());
        } catch (...) {
            etat->noter("fiches-web : erreur en répondant.");
        }
        return etat->envoyer(c, *e, page_erreur(500, e->chemin));
    }

    // ---------------------------------------------------------------- answers

    MHD_Result examiner_entete(MHD_Connection* c, Echange& e, const char* version)
    {
        const std::string_view uri = e.uri;
        e.chemin = decoder_pourcent(uri.substr(0, uri.find('?')), false);
        if (e.methode != "HEAD" && e.methode != "GET") {
            return envoyer(c, e, page_erreur(405, e.chemin));
        }
        if (e.methode.size() + e.uri.size() + std::strlen(version) + 2 > LIGNE_MAX) {
            return envoyer(c, e, page_erreur(414, e.chemin));
        }
        std::size_t entetes = 0;
        MHD_get_connection_values(
            c, MHD_HEADER_KIND,
            [](void* cls, MHD_ValueKind, const char* nom, const char* valeur) {
                *static_cast<std::size_t*>(cls) += std::strlen(nom) + (valeur ? std::strlen(valeur) : 0) + 4;
                return MHD_YES;
            },
            &entetes);
        if (entetes > ENTETES_MAX) {
            return envoyer(c, e, page_erreur(431, e.chemin));
        }
        if (std::count(e.uri.begin(), e.uri.end(), '&') >= static_cast<long>(CHAMPS_MAX)) {
            return envoyer(c, e, page_erreur(414, e.chemin));
        }
        // HTTP/1.1 names the site it asks
        if (std::strcmp(version, MHD_HTTP_VERSION_1_1) == 0 &&
            !MHD_lookup_connection_value(c, MHD_HEADER_KIND, MHD_HTTP_HEADER_HOST)) {
            return envoyer(c, e, page_erreur(400, e.chemin));
        }
        const std::string_view longueur = entete(c, MHD_HTTP_HEADER_CONTENT_LENGTH);
        if ((!longueur.empty() && longueur.find_first_not_of('0') != std::string_view::npos) ||
            !entete(c, MHD_HTTP_HEADER_TRANSFER_ENCODING).empty()) {
            return envoyer(c, e, page_erreur(413, e.chemin));
        }
        return MHD_YES;
    }

    MHD_Result traiter(MHD_Connection* c, Echange& e)
    {
        e.en_attente = true;
        if (!lit_sa_requete(e.chemin)) {
            // a file, "ok" or a 404: the same answer whatever the query, made here at once
            return envoyer(c, e, preparer(e.chemin, {}, e.methode == "HEAD").reponse);
        }
        // the rest is checked and drawn by the workers, its cost depending on what is asked
        if (Connexion* connexion = connexion_de(c)) {
            e.client = client_de(c, *connexion);
        }
        {
            const std::lock_guard garde(verrou_travail);
            if (!admettre(legers, c, e)) {
                return envoyer(c, e, page_erreur(503, e.chemin));
            }
            MHD_suspend_connection(c);
        }
        travail_pret.notify_all();
        return MHD_YES;
    }

    // Puts a request in `file`, unless the server stops, its queues are full, or its client
    // already has its share of them waiting. Under verrou_travail.
    bool admettre(std::deque<std::pair<MHD_Connection*, Echange*>>& file, MHD_Connection* c, Echange& e)
    {
        if (arret || legers.size() + lourds.size() >= ATTENTE_MAX) {
            return false;
        }
        unsigned& du_client = en_file_par_client[e.client];
        if (du_client >= ATTENTE_PAR_CLIENT) {
            return false;
        }
        ++du_client;
        file.emplace_back(c, &e);
        return true;
    }

    // The request at the head of `file`, taken out of it and of its client's count.
    // Under verrou_travail.
    std::pair<MHD_Connection*, Echange*> prendre(std::deque<std::pair<MHD_Connection*, Echange*>>& file)
    {
        const auto suivante = file.front();
        file.pop_front();
        const auto it = en_file_par_client.find(suivante.second->client);
        if (it != en_file_par_client.end() && --it->second == 0) {
            en_file_par_client.erase(it);
        }
        return suivante;
    }

    // Hands an answer made aside back to its connection. Under verrou_travail.
    void rendre(MHD_Connection* c, Echange& e, Reponse reponse)
    {
        e.abandonne = reponse.statut == 0;
        e.reponse = std::move(reponse);
        e.pret = true;
        e.repris = true;
        ++en_route;
        MHD_resume_connection(c);
    }

    MHD_Result envoyer(MHD_Connection* c, Echange& e, Reponse reponse)
    {
        MHD_Response* r = nullptr;
        if (reponse.corps_omis) {
            // HEAD of a sheet: nothing drawn, so no length to give; the connection closes
            // after the headers (the library would otherwise end a chunked HEAD with a
            // terminating chunk, which a kept-alive client would read as the next answer)
            r = MHD_create_response_from_callback(
                MHD_SIZE_UNKNOWN, 1024, [](void*, std::uint64_t, char*, std::size_t) -> ssize_t { return MHD_CONTENT_READER_END_OF_STREAM; },
                nullptr, nullptr);
            if (r) {
                MHD_set_response_options(r, MHD_RF_HTTP_1_0_COMPATIBLE_STRICT, MHD_RO_END);
            }
        } else if (!reponse.corps_fixe.empty()) {
            // the program's own bytes: no copy per connection
            r = MHD_create_response_from_buffer(reponse.corps_fixe.size(),
                                                const_cast<char*>(reponse.corps_fixe.data()), MHD_RESPMEM_PERSISTENT);
            if (r && e.methode != "HEAD") {
                e.a_envoyer = reponse.corps_fixe.size();
                e.acquittes = octets_acquittes(e.fd);
            }
        } else {
            auto* corps = new std::string(std::move(reponse.corps));
            r = MHD_create_response_from_buffer_with_free_callback_cls(
                corps->size(), corps->data(), [](void* p) { delete static_cast<std::string*>(p); }, corps);
            if (!r) {
                delete corps;
            } else if (e.methode != "HEAD") {
                e.a_envoyer = corps->size();
                e.acquittes = octets_acquittes(e.fd);
            }
        }
        if (!r) {
            return MHD_NO;
        }
        for (const auto& [nom, valeur] : entetes_communs()) {
            MHD_add_response_header(r, nom.c_str(), valeur.c_str());
        }
        MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_TYPE, reponse.type.c_str());
        MHD_add_response_header(r, MHD_HTTP_HEADER_CACHE_CONTROL, reponse.cache.c_str());
        if (!reponse.disposition.empty()) {
            MHD_add_response_header(r, MHD_HTTP_HEADER_CONTENT_DISPOSITION, reponse.disposition.c_str());
        }
        if (reponse.statut == 405) {
            MHD_add_response_header(r, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
        }
        if (reponse.statut == 503) {
            MHD_add_response_header(r, MHD_HTTP_HEADER_RETRY_AFTER, "5");
        }
        e.statut = reponse.statut;
        const MHD_Result resultat = MHD_queue_response(c, static_cast<unsigned>(reponse.statut), r);
        MHD_destroy_response(r);
        return resultat;
    }

    // ---------------------------------------------------------------- workers and watch

    // What a worker needs of a request, copied out of it: a request cut by the stop may end,
    // and its connection go, while its drawing still runs.
    struct Tache {
        std::string uri;
        std::string chemin;
        bool tete = false;
        int fd = -1;
        bool examine = false;
        Preparation preparation;
    };

    // The answer to a request that reads its query: checked first (true once it is heavy:
    // it waits again, in the heavy queue), a light one drawn here and now.
    bool faire(Tache& t, std::optional<Reponse>& reponse)
    {
        if (!t.examine) {
            t.examine = true;
            const std::string_view uri = t.uri;
            const std::size_t question = uri.find('?');
            const Champs champs = question == std::string_view::npos ? Champs() : champs_de_requete(uri.substr(question + 1));
            t.preparation = preparer(t.chemin, champs, t.tete);
            if (t.preparation.dessin && t.preparation.travail > TRAVAIL_LEGER) {
                return true;
            }
        }
        if (!t.preparation.dessin) {
            reponse = std::move(t.preparation.reponse);
            return false;
        }
        const int fd = t.fd;
        reponse = t.preparation.dessin([this, fd] { return abandon.load() || client_parti(fd); });
        if (reponse->statut == 0 && abandon && !client_parti(fd)) {
            // given up for the stop, not for its client: who is still there is told to come back
            reponse = page_erreur(503, t.chemin);
        }
        return false;
    }

    void travailler(bool leger_seulement)
    {
        std::unique_lock verrou(verrou_travail);
        while (true) {
            travail_pret.wait(verrou, [&] { return fin || !legers.empty() || (!leger_seulement && !lourds.empty()); });
            if (fin) {
                return;
            }
            const auto [c, e] = prendre(!legers.empty() ? legers : lourds);
            Tache t{e->uri, e->chemin, e->methode == "HEAD", e->fd, e->examine, std::move(e->preparation)};
            en_dessin.emplace(e, c);
            ++en_cours;
            verrou.unlock();
            std::optional<Reponse> reponse;
            bool lourd = false;
            try {
                lourd = faire(t, reponse);
            } catch (const std::exception& erreur) {
                noter(std::string("fiches-web : erreur en répondant : ") + erreur.what());
                reponse = page_erreur(500, t.chemin);
            } catch (...) {
                noter("fiches-web : erreur en répondant.");
                reponse = page_erreur(500, t.chemin);
            }
            verrou.lock();
            if (lourd && arret && en_dessin.count(e) > 0) {
                // taken before the stop: drawn now, as what is under way
                verrou.unlock();
                lourd = false;
                try {
                    faire(t, reponse);
                } catch (...) {
                    reponse = page_erreur(500, t.chemin);
                }
                verrou.lock();
            }
            // unless the stop has answered it already
            if (en_dessin.erase(e) > 0) {
                if (!lourd) {
                    rendre(c, *e, std::move(*reponse));
                } else {
                    e->examine = true;
                    e->preparation = std::move(t.preparation);
                    if (admettre(lourds, c, *e)) {
                        travail_pret.notify_all();
                    } else {
                        rendre(c, *e, page_erreur(503, e->chemin));
                    }
                }
            }
            --en_cours;
            travail_fini.notify_all();
        }
    }

    // Cuts the connections whose request is not whole by its deadline.
    void surveiller()
    {
        std::unique_lock attente(verrou_surveillant);
        while (!reveil.wait_for(attente, std::chrono::milliseconds(200), [&] { return arret_surveillant; })) {
            const auto maintenant = Horloge::now();
            const std::lock_guard garde(verrou_connexions);
            for (Connexion* connexion : connexions) {
                if (connexion->en_lecture && !connexion->coupee && connexion->echeance < maintenant && connexion->fd >= 0) {
                    // the library sees the end of the connection and closes it itself
                    ::shutdown(connexion->fd, SHUT_RDWR);
                    connexion->coupee = true;
                }
            }
        }
    }
};

Serveur::Serveur(Journal journal, bool acces, std::chrono::milliseconds delai_requete)
    : etat_(std::make_unique<Etat>())
{
    etat_->journal = std::move(journal);
    etat_->acces = acces;
    etat_->delai_requete = delai_requete;
    etat_->ecrivain = std::thread([etat = etat_.get()] { etat->ecrire_journal(); });
}

Serveur::~Serveur()
{
    // what still waits is told to come back; what is being made is given up
    Etat& etat = *etat_;
    if (!arreter(std::chrono::milliseconds(0))) {
        etat.abandon = true;
        while (!arreter(GRACE_ARRET)) {
        }
    }
    {
        const std::lock_guard garde(etat.verrou_journal);
        etat.fin_journal = true;
    }
    etat.journal_pret.notify_all();
    etat.ecrivain.join();
}

bool Serveur::accepter_proxy(const std::string& adresse)
{
    std::string hote = adresse;
    if (hote.size() >= 2 && hote.front() == '[' && hote.back() == ']') {
        hote = hote.substr(1, hote.size() - 2);
    }
    const std::string octets = octets_du_texte(hote);
    if (octets.empty()) {
        return false;
    }
    etat_->proxies.push_back(octets);
    return true;
}

bool Serveur::demarrer(int socket)
{
    Etat& etat = *etat_;
    // as many connections as the open files allow, within CONNEXIONS_MAX
    rlimit fichiers{};
    unsigned limite = CONNEXIONS_MAX;
    if (::getrlimit(RLIMIT_NOFILE, &fichiers) == 0 && fichiers.rlim_cur != RLIM_INFINITY) {
        limite = static_cast<unsigned>(std::clamp<rlim_t>(fichiers.rlim_cur, 64, CONNEXIONS_MAX + 64) - 48);
    }
    etat.daemon = MHD_start_daemon(
        MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_TURBO, 0, &Etat::accepter, &etat,
        &Etat::repondre_requete, &etat, MHD_OPTION_LISTEN_SOCKET, socket, MHD_OPTION_CONNECTION_LIMIT, limite,
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(DELAI_INACTIF.count()), MHD_OPTION_CONNECTION_MEMORY_LIMIT,
        MEMOIRE_PAR_CONNEXION, MHD_OPTION_NOTIFY_CONNECTION, &Etat::connexion_notifiee, &etat,
        MHD_OPTION_URI_LOG_CALLBACK, &Etat::uri_recue, &etat, MHD_OPTION_NOTIFY_COMPLETED, &Etat::requete_terminee, &etat,
        MHD_OPTION_END);
    if (!etat.daemon) {
        ::close(socket);
        return false;
    }
    etat.ecoute = socket;
    // one worker per core, and one more kept for the light queue
    const unsigned coeurs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i <= coeurs; ++i) {
        etat.travailleurs.emplace_back([&etat, i] { etat.travailler(i == 0); });
    }
    etat.surveillant = std::thread([&etat] { etat.surveiller(); });
    return true;
}

bool Serveur::arreter(std::chrono::milliseconds grace)
{
    Etat& etat = *etat_;
    if (!etat.daemon) {
        return true;
    }
    if (!etat.arrete) {
        // no new connection; the connections open are still served
        etat.arrete = true;
        MHD_quiesce_daemon(etat.daemon);
    }
    {
        std::unique_lock verrou(etat.verrou_travail);
        // what waits is told to come back, now; what is under way finishes, and goes out
        etat.arret = true;
        for (auto* file : {&etat.legers, &etat.lourds}) {
            while (!file->empty()) {
                const auto [c, e] = etat.prendre(*file);
                etat.rendre(c, *e, page_erreur(503, e->chemin));
            }
        }
        const auto fini = [&] { return etat.en_cours == 0 && etat.en_route == 0; };
        if (!etat.travail_fini.wait_for(verrou, grace, fini)) {
            // past the grace, what is drawn is given up at its next step, and its client told
            // to come back, for a moment more; what is still being made then is cut
            etat.abandon = true;
            if (!etat.travail_fini.wait_for(verrou, std::chrono::seconds(1), fini)) {
                // still drawn: answered 503 now, their drawing ends with the process
                for (const auto& [e, c] : etat.en_dessin) {
                    etat.rendre(c, *e, page_erreur(503, e->chemin));
                }
                etat.en_dessin.clear();
                etat.travail_fini.wait_for(verrou, std::chrono::seconds(1), [&] { return etat.en_route == 0; });
                verrou.unlock();
                etat.vider_journal(std::chrono::seconds(1));
                return false;
            }
        }
        etat.fin = true;
    }
    etat.travail_pret.notify_all();
    for (std::thread& t : etat.travailleurs) {
        t.join();
    }
    etat.travailleurs.clear();
    {
        const std::lock_guard garde(etat.verrou_surveillant);
        etat.arret_surveillant = true;
    }
    etat.reveil.notify_all();
    etat.surveillant.join();
    MHD_stop_daemon(etat.daemon);
    ::close(etat.ecoute);
    etat.daemon = nullptr;
    etat.vider_journal(std::chrono::seconds(1));
    return true;
}

Ecoute ecouter(const std::string& adresse, int port)
{
    Ecoute resultat;
    std::string hote = adresse;
    if (hote.size() >= 2 && hote.front() == '[' && hote.back() == ']') {
        hote = hote.substr(1, hote.size() - 2);
    }
    addrinfo indices{};
    indices.ai_family = AF_UNSPEC;
    indices.ai_socktype = SOCK_STREAM;
    indices.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* adresses = nullptr;
    if (hote.empty() || ::getaddrinfo(hote.c_str(), std::to_string(port).c_str(), &indices, &adresses) != 0 || !adresses) {
        resultat.erreur = "adresse inconnue";
        return resultat;
    }
    const int s = ::socket(adresses->ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    int erreur = s < 0 ? errno : 0;
    if (s >= 0) {
        const int oui = 1;
        const int non = 0;
        // a restart may take the port back at once, but a second server may not share it
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &oui, sizeof oui);
        if (adresses->ai_family == AF_INET6) {
            // "::" takes IPv4 too
            ::setsockopt(s, IPPROTO_IPV6, IPV6_V6ONLY, &non, sizeof non);
        }
        if (::bind(s, adresses->ai_addr, adresses->ai_addrlen) != 0 || ::listen(s, FILE_D_ACCUEIL) != 0) {
            erreur = errno;
        }
    }
    ::freeaddrinfo(adresses);
    if (erreur != 0) {
        if (s >= 0) {
            ::close(s);
        }
        switch (erreur) {
        case EADDRINUSE: resultat.erreur = "port déjà pris"; break;
        case EACCES: resultat.erreur = "port réservé à l'administrateur"; break;
        case EADDRNOTAVAIL: resultat.erreur = "pas une adresse de cet ordinateur"; break;
        default: resultat.erreur = std::strerror(erreur);
        }
        return resultat;
    }
    sockaddr_storage lie{};
    socklen_t taille = sizeof lie;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&lie), &taille);
    resultat.port = ntohs(lie.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&lie)->sin6_port
                                                    : reinterpret_cast<sockaddr_in*>(&lie)->sin_port);
    resultat.socket = s;
    return resultat;
}

std::vector<std::string> adresses_annoncees(const std::string& adresse, int port)
{
    const auto url = [port](const std::string& hote) {
        const bool v6 = hote.find(':') != std::string::npos && !hote.starts_with('[');
        return "http://" + (v6 ? "[" + hote + "]" : hote) + ":" + std::to_string(port) + "/";
    };
    const bool toutes4 = adresse == "0.0.0.0";
    const bool toutes6 = adresse == "::" || adresse == "[::]";
    if (!toutes4 && !toutes6) {
        return {url(adresse)};
    }
    std::vector<std::string> boucle, reseau;
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) == 0) {
        for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
            if (!i->ifa_addr || !(i->ifa_flags & IFF_UP)) {
                continue;
            }
            char texte[INET6_ADDRSTRLEN] = {};
            if (i->ifa_addr->sa_family == AF_INET) {
                ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr, texte, sizeof texte);
            } else if (i->ifa_addr->sa_family == AF_INET6 && toutes6) {
                const in6_addr& a6 = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr;
                if (IN6_IS_ADDR_LINKLOCAL(&a6)) {
                    continue;
                }
                ::inet_ntop(AF_INET6, &a6, texte, sizeof texte);
            } else {
                continue;
            }
            std::vector<std::string>& liste = (i->ifa_flags & IFF_LOOPBACK) ? boucle : reseau;
            if (std::find(liste.begin(), liste.end(), url(texte)) == liste.end()) {
                liste.push_back(url(texte));
            }
        }
        ::freeifaddrs(interfaces);
    }
    if (boucle.empty()) {
        boucle.push_back(url(toutes6 ? "::1" : "127.0.0.1"));
    }
    boucle.insert(boucle.end(), reseau.begin(), reseau.end());
    return boucle;
}

}  // namespace fiches
