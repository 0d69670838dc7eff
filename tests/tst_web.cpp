// SPDX-License-Identifier: GPL-3.0-or-later
// fiches-web: its answers in-process (the routes, and the whole HTTP exchange through the
// server's own request handling, with no socket), then the program itself on loopback.
#include "formulaire.h"
#include "html.h"
#include "niveaux.h"
#include "outils_essai.h"
#include "route_fiche.h"
#include "routes.h"
#include "serveur.h"

#include "donnees_conjugaison.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <map>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <thread>

namespace fiches {
namespace {

using essai::DossierTemporaire;
using essai::Execution;

const std::string FICHES = FICHES_EXE;
const std::string FICHES_WEB = FICHES_WEB_EXE;

// ------------------------------------------------------------------ HTTP without a socket

// A connection whose client has written `requete` and then waits: what the server
// answers piles up in `reponse`.
class FluxEssai : public httplib::Stream {
public:
    explicit FluxEssai(std::string requete) : requete_(std::move(requete)) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    ssize_t read(char* ptr, size_t size) override
    {
        const std::size_t n = std::min(size, requete_.size() - lu_);
        requete_.copy(ptr, n, lu_);
        lu_ += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(const char* ptr, size_t size) override
    {
        reponse.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 40000; }
    void get_local_ip_and_port(std::string& ip, int& port) const override { ip = "127.0.0.1", port = 8080; }
    socket_t socket() const override { return INVALID_SOCKET; }

    std::string reponse;

private:
    std::string requete_;
    std::size_t lu_ = 0;
};

struct ReponseHttp {
    int statut = 0;
    std::multimap<std::string, std::string> entetes;  // names in lower case
    std::string corps;
    std::string brute;

    std::string entete(const std::string& nom) const
    {
        const auto it = entetes.find(nom);
        return it == entetes.end() ? std::string() : it->second;
    }
};

// The server configured as fiches-web runs it, fed one raw request.
class ServeurEssai : public Serveur {
public:
    ReponseHttp echanger(const std::string& requete)
    {
        FluxEssai flux(requete);
        bool ferme = false;
        process_request(flux, true, ferme, nullptr);
        return lire(flux.reponse);
    }
    ReponseHttp get(const std::string& cible) { return echanger("GET " + cible + " HTTP/1.1\r\nHost: essai\r\n\r\n"); }

private:
    static ReponseHttp lire(const std::string& brute)
    {
        ReponseHttp r;
        r.brute = brute;
        const std::size_t fin = brute.find("\r\n\r\n");
        std::istringstream tete(brute.substr(0, fin));
        std::string ligne;
        std::getline(tete, ligne);
        r.statut = std::atoi(ligne.c_str() + std::string_view("HTTP/1.1 ").size());
        while (std::getline(tete, ligne)) {
            const std::size_t deux_points = ligne.find(':');
            std::string nom = ligne.substr(0, deux_points);
            std::transform(nom.begin(), nom.end(), nom.begin(), [](unsigned char c) { return std::tolower(c); });
            std::string valeur = ligne.substr(deux_points + 2);
            if (!valeur.empty() && valeur.back() == '\r') {
                valeur.pop_back();
            }
            r.entetes.emplace(nom, valeur);
        }
        r.corps = fin == std::string::npos ? std::string() : brute.substr(fin + 4);
        return r;
    }
};

ServeurEssai& serveur()
{
    static ServeurEssai s;
    return s;
}

Champs champs(std::initializer_list<std::pair<const std::string, std::string>> liste)
{
    return Champs(liste);
}

const Champs SELECTION = champs({{"groupes", "1"}, {"temps", "indicatif présent"}});

// ------------------------------------------------------------------ the form

TEST(Formulaire, OffreTousLesChoixChacunAvecSonEtiquette)
{
    const Reponse r = repondre("/", {});
    EXPECT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "text/html; charset=utf-8");
    EXPECT_NE(r.corps.find("<html lang=\"fr\">"), std::string::npos);
    // every verb of the table the request checks, and every tense, as a box
    const auto compter = [&](const std::string& motif) {
        const std::regex re(motif);
        return std::distance(std::sregex_iterator(r.corps.begin(), r.corps.end(), re), std::sregex_iterator());
    };
    EXPECT_EQ(compter(R"(name="verbes")"), static_cast<long>(verbes_connus().size()));
    EXPECT_EQ(compter(R"(name="temps")"), static_cast<long>(TOUS_LES_TEMPS.size()));
    EXPECT_EQ(compter(R"(name="groupes")"), 3);
    for (std::string_view temps : TOUS_LES_TEMPS) {
        EXPECT_NE(r.corps.find("value=\"" + std::string(temps) + "\""), std::string::npos) << temps;
    }
    for (const char* champ : {"tous-les-temps", "pronoms", "phrases", "titre", "copies", "graine"}) {
        EXPECT_NE(r.corps.find("name=\"" + std::string(champ) + "\""), std::string::npos) << champ;
    }
    // every control has its label
    const std::regex controle(R"re(<(input|select)[^>]*\bid="([^"]+)")re");
    long controles = 0;
    for (auto it = std::sregex_iterator(r.corps.begin(), r.corps.end(), controle); it != std::sregex_iterator();
         ++it, ++controles) {
        EXPECT_NE(r.corps.find("<label for=\"" + (*it)[2].str() + "\">"), std::string::npos) << (*it)[2];
    }
    EXPECT_GT(controles, 200);
    // a plain GET form, and nothing from another site
    EXPECT_NE(r.corps.find(R"(<form method="get" action="fiche.pdf">)"), std::string::npos);
    EXPECT_EQ(r.corps.find("//"), std::string::npos);
}

TEST(Formulaire, GardeLesChoixDeLaRequete)
{
    const Reponse r = repondre("/", champs({{"groupes", "2,3"},
                                           {"verbes", "s’appeler"},
                                           {"temps", "indicatif imparfait"},
                                           {"pronoms", "1"},
                                           {"phrases", "1"},
                                           {"titre", "Révision \"<b>\""},
                                           {"copies", "30"},
                                           {"graine", "7"}}));
    const auto coche = [&](const std::string& valeur) {
        const std::size_t i = r.corps.find("value=\"" + valeur + "\"");
        return i != std::string::npos && r.corps.compare(i + valeur.size() + 8, 9, " checked>") == 0;
    };
    EXPECT_FALSE(coche("1"));
    EXPECT_TRUE(coche("2"));
    EXPECT_TRUE(coche("3"));
    EXPECT_TRUE(coche("s&#39;appeler"));
    EXPECT_TRUE(coche("indicatif imparfait"));
    EXPECT_FALSE(coche("indicatif présent"));
    EXPECT_NE(r.corps.find(R"(name="pronoms" value="1" checked>)"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="phrases" value="1" checked>)"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(value="Révision &quot;&lt;b&gt;&quot;")"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="copies" min="1" max="200" value="30")"), std::string::npos);
    EXPECT_NE(r.corps.find(R"(name="graine" inputmode="numeric" value="7")"), std::string::npos);
}

TEST(Formulaire, RequeteDesChamps)
{
    // repeated fields and comma lists alike; a decomposed accent composed; empty fields none
    const Requete r = requete_de(champs({{"groupes", "1"},
                                         {"groupes", "2,3"},
                                         {"verbes", "e\xCC\x82tre"},
                                         {"tous-les-temps", "1"},
                                         {"pronoms", "0"},
                                         {"titre", "Le pre\xCC\x81sent"},
                                         {"copies", ""},
                                         {"graine", "12"}}));
    EXPECT_EQ(r.groupes, (std::vector<std::string>{"1", "2,3"}));
    EXPECT_EQ(r.verbes, (std::vector<std::string>{"être"}));
    EXPECT_TRUE(r.tous_les_temps);
    EXPECT_FALSE(r.pronoms);
    EXPECT_EQ(r.genre, Genre::Conjuguer);
    EXPECT_EQ(requete_de(champs({{"phrases", "1"}})).genre, Genre::Phrases);
    EXPECT_EQ(r.titre, "Le présent");
    EXPECT_FALSE(r.copies);
    EXPECT_EQ(r.graine, "12");
}

// ------------------------------------------------------------------ the sheets

// The same sheet from fiches, written to the file `nom` of the folder (which titles a sheet
// without a title): its exit, and its JSON.
Execution fiche_cli(const DossierTemporaire& dossier, const std::string& nom, std::vector<std::string> options)
{
    std::vector<std::string> argv = {FICHES, "fiche"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), {"-o", dossier / nom});
    return essai::executer(argv);
}

TEST(Fiche, LesMemesOctetsQueFichesPourLaMemeGraine)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/fiche.pdf", champs({{"groupes", "1"},
                                                     {"temps", "indicatif présent,indicatif imparfait"},
                                                     {"titre", "Le présent"},
                                                     {"graine", "7"}}));
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "application/pdf");
    EXPECT_EQ(r.disposition, "inline; filename=\"Le present.pdf\"; filename*=UTF-8''Le%20pr%C3%A9sent.pdf");
    const Execution cli = fiche_cli(dossier, "cli.pdf", {"--groupes", "1", "--temps", "indicatif présent,indicatif imparfait",
                                              "--titre", "Le présent", "--graine", "7"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_TRUE(r.corps == essai::lire_fichier(dossier / "cli.pdf"));
    // the link gives the same sheet again; another seed another sheet
    EXPECT_TRUE(repondre("/fiche.pdf", champs({{"groupes", "1"},
                                             {"temps", "indicatif présent"},
                                             {"temps", "indicatif imparfait"},
                                             {"titre", "Le présent"},
                                             {"graine", "7"}}))
                    .corps == r.corps);
}

TEST(Fiche, UneSerieNumeroteePourLaClasse)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/fiche.pdf", champs({{"groupes", "2"},
                                                     {"tous-les-temps", "1"},
                                                     {"copies", "3"},
                                                     {"graine", "5"},
                                                     {"titre", ""}}));
    ASSERT_EQ(r.statut, 200);
    // no title: named and titled as fiches names a sheet without one
    EXPECT_EQ(r.disposition, "inline; filename=\"fiche_conjugaison.pdf\"; filename*=UTF-8''fiche_conjugaison.pdf");
    const std::string chemin = dossier / "serie.pdf";
    std::ofstream(chemin, std::ios::binary) << r.corps;
    EXPECT_EQ(essai::pages_pdf(chemin), 3);
    const std::string texte = essai::texte_pdf(chemin);
    for (const char* numero : {"1/3", "2/3", "3/3"}) {
        EXPECT_NE(texte.find(numero), std::string::npos) << numero;
    }
}

TEST(Fiche, LeJsonDeFichesPourLaMemeGraine)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/exercices.json", champs({{"verbes", "être,avoir,s'appeler"},
                                                          {"groupes", "3"},
                                                          {"tous-les-temps", "1"},
                                                          {"pronoms", "1"},
                                                          {"copies", "2"},
                                                          {"graine", "42"}}));
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "application/json; charset=utf-8");
    const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf", {"--verbes", "être,avoir,s'appeler", "--groupes", "3", "--tous-les-temps",
                                              "--pronoms", "--copies", "2", "--graine", "42", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_EQ(r.corps, cli.sortie);
    // and the PDF of the same address holds the same draw
    const Reponse pdf = repondre("/fiche.pdf", champs({{"verbes", "être,avoir,s'appeler"},
                                                       {"groupes", "3"},
                                                       {"tous-les-temps", "1"},
                                                       {"pronoms", "1"},
                                                       {"copies", "2"},
                                                       {"graine", "42"}}));
    EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / "fiche_conjugaison.pdf"));
}

// Sentences: the same JSON and the same PDF as fiches --phrases, with and without a grade.
TEST(Fiche, PhrasesCommeFiches)
{
    DossierTemporaire dossier;
    for (const bool niveau : {false, true}) {
        std::vector<std::pair<std::string, std::string>> v = {{"phrases", "1"}, {"copies", "3"}, {"graine", "5"}};
        std::vector<std::string> options = {"--phrases", "--copies", "3", "--graine", "5", "--json"};
        if (niveau) {
            v.emplace_back("niveau", "CE2");
            options.insert(options.end(), {"--niveau", "CE2"});
        } else {
            v.emplace_back("verbes", "aller,être,se lever");
            v.emplace_back("temps", "indicatif futur simple,subjonctif présent,impératif présent");
            options.insert(options.end(), {"--verbes", "aller,être,se lever", "--temps",
                                           "indicatif futur simple,subjonctif présent,impératif présent"});
        }
        Champs c;
        for (const auto& [nom, valeur] : v) {
            c.emplace(nom, valeur);
        }
        const Reponse r = repondre("/exercices.json", c);
        ASSERT_EQ(r.statut, 200) << r.corps;
        const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf", options);
        ASSERT_EQ(cli.code, 0) << cli.erreurs;
        EXPECT_EQ(r.corps, cli.sortie);
        EXPECT_NE(r.corps.find(".\",\n"), std::string::npos) << r.corps;  // a sentence's full stop
        const Reponse pdf = repondre("/fiche.pdf", c);
        EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / "fiche_conjugaison.pdf")) << niveau;
    }
}

TEST(Fiche, NiveauEtPersonnesCommeFiches)
{
    DossierTemporaire dossier;
    const Reponse r = repondre("/exercices.json", champs({{"niveau", "CM1"},
                                                          {"personnes", "3S"},
                                                          {"personnes", "1p,3P"},
                                                          {"copies", "4"},
                                                          {"graine", "11"}}));
    ASSERT_EQ(r.statut, 200) << r.corps;
    const Execution cli = fiche_cli(dossier, "fiche_conjugaison.pdf",
                                    {"--niveau", "CM1", "--personnes", "3S,1P,3P", "--copies", "4", "--graine", "11", "--json"});
    ASSERT_EQ(cli.code, 0) << cli.erreurs;
    EXPECT_EQ(r.corps, cli.sortie);
}

TEST(Formulaire, UnNiveauCocheSesTempsEtSesVerbes)
{
    const Reponse r = repondre("/", champs({{"niveau", "ce2"}}));
    EXPECT_NE(r.corps.find(R"(<option value="CE2" data-verbes=")"), std::string::npos);
    const std::optional<Preselection> ce2 = preselection("CE2", verbes_connus());
    ASSERT_TRUE(ce2);
    // the option carries what the script ticks; the page from the server ticks the same
    const std::size_t option = r.corps.find(R"(<option value="CE2")");
    const std::size_t fin = r.corps.find("</option>", option);
    std::string verbes, temps;
    for (const std::string& v : ce2->verbes) {
        verbes += (verbes.empty() ? "" : "|") + v;
    }
    for (const std::string& t : ce2->temps) {
        temps += (temps.empty() ? "" : "|") + t;
    }
    const std::string attendu = "<option value=\"CE2\" data-verbes=\"" + echapper_html(verbes) + "\" data-temps=\"" +
                                echapper_html(temps) + "\" selected>CE2";
    EXPECT_EQ(r.corps.substr(option, fin - option), attendu);
    for (const std::string& v : ce2->verbes) {
        EXPECT_NE(r.corps.find("value=\"" + echapper_html(v) + "\" checked>"), std::string::npos) << v;
    }
    for (const std::string& t : ce2->temps) {
        EXPECT_NE(r.corps.find("value=\"" + t + "\" checked>"), std::string::npos) << t;
    }
    EXPECT_EQ(r.corps.find(R"(value="indicatif passé simple" checked>)"), std::string::npos);
}

// ------------------------------------------------------------------ mistakes

struct Erreur {
    const char* nom;
    Champs champs;
    std::vector<std::string> messages;
};

TEST(Refus, ChaqueErreurAvecLeMessageDeFichesEtLeRetourAuFormulaire)
{
    const std::vector<Erreur> erreurs = {
        {"rien", {}, {"Veuillez sélectionner au moins un verbe.", "Veuillez sélectionner au moins un temps de conjugaison."}},
        {"aucun verbe", champs({{"temps", "indicatif présent"}}), {"Veuillez sélectionner au moins un verbe."}},
        {"aucun temps", champs({{"groupes", "1"}}), {"Veuillez sélectionner au moins un temps de conjugaison."}},
        {"verbe presque juste",
         champs({{"verbes", "etre"}, {"temps", "indicatif présent"}}),
         {"verbe inconnu : \"etre\". Vouliez-vous dire \"être\" ?"}},
        {"verbe inconnu",
         champs({{"verbes", "zzzz"}, {"temps", "indicatif présent"}}),
         {"verbe inconnu : \"zzzz\". La liste des verbes est sur la page du formulaire."}},
        {"temps inconnu et groupe en mots",
         champs({{"groupes", "2e groupe"}, {"temps", "qqqq"}}),
         {"groupe inconnu : \"2e groupe\" (groupes possibles : 1, 2, 3). Vouliez-vous dire \"2\" ?",
          "temps inconnu : \"qqqq\". La liste des temps est sur la page du formulaire."}},
        {"trop de copies",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", "201"}}),
         {"nombre de copies invalide : \"201\" (de 1 à 200)."}},
        {"copies nulles",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"copies", "0"}}),
         {"nombre de copies invalide : \"0\" (de 1 à 200)."}},
        {"niveau inconnu",
         champs({{"niveau", "zz"}}),
         {"niveau inconnu : \"zz\". La liste des niveaux est sur la page du formulaire."}},
        {"personne inconnue",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"personnes", "1S,4P"}}),
         {"personne inconnue : \"4P\" (personnes possibles : 1S, 2S, 3S, 1P, 2P, 3P)."}},
        {"graine invalide",
         champs({{"groupes", "1"}, {"temps", "indicatif présent"}, {"graine", "-3"}}),
         {"graine invalide : \"-3\" (un entier positif est attendu)."}},
    };
    for (const Erreur& e : erreurs) {
        for (const char* chemin : {"/fiche.pdf", "/exercices.json"}) {
            const Reponse r = repondre(chemin, e.champs);
            EXPECT_EQ(r.statut, 400) << e.nom;
            EXPECT_EQ(r.type, "text/html; charset=utf-8") << e.nom;
            EXPECT_TRUE(r.disposition.empty()) << e.nom;
            std::string liste;
            for (const std::string& m : e.messages) {
                liste += "<li>" + echapper_html(m) + "</li>\n";
            }
            EXPECT_NE(r.corps.find("<ul class=\"messages\">\n" + liste + "\n</ul>"), std::string::npos)
                << e.nom << '\n' << r.corps;
            // back to the form, which holds the same choices (the bare form for none)
            const std::string chaine = chaine_de_requete(e.champs);
            const std::string retour = chaine.empty() ? "./" : "./?" + chaine;
            EXPECT_NE(r.corps.find("<a href=\"" + echapper_html(retour) + "\">"), std::string::npos) << e.nom;
        }
    }
}

TEST(Refus, CheminsInconnus)
{
    for (const char* chemin : {"/fiche", "/index.html", "/../etc/passwd", "/fiche.pdf/"}) {
        EXPECT_EQ(repondre(chemin, SELECTION).statut, 404) << chemin;
    }
}

TEST(Echappement, RienDeCeQueLeClientEnvoieNeDevientDuHtml)
{
    const std::string piege = "\"><script>alert('x')</script>&amp;";
    const std::string echappe = "&quot;&gt;&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;amp;";
    EXPECT_EQ(echapper_html(piege), echappe);
    const Champs c = champs({{"verbes", piege}, {"temps", piege}, {"titre", piege}, {"copies", piege}});
    for (const Reponse& r : {repondre("/", c), repondre("/fiche.pdf", c), repondre("/fiche.pdf", champs({{"graine", piege}}))}) {
        EXPECT_EQ(r.corps.find("<script>"), std::string::npos) << r.corps;
        EXPECT_EQ(r.corps.find("'x'"), std::string::npos);
    }
    EXPECT_NE(repondre("/", c).corps.find("value=\"" + echappe + "\""), std::string::npos);
    // the link back is built from the decoded fields, percent-encoded again
    EXPECT_EQ(chaine_de_requete(champs({{"titre", "a&b=c d\"é"}})), "titre=a%26b%3Dc%20d%22%C3%A9");
}

TEST(Echappement, NomDuFichierDansSonEntete)
{
    const std::pair<const char*, const char*> cas[] = {
        {"Révision _ présent.pdf", "inline; filename=\"Revision _ present.pdf\"; "
                                   "filename*=UTF-8''R%C3%A9vision%20_%20pr%C3%A9sent.pdf"},
        {"cœur \"1\" 100% \\.pdf", "inline; filename=\"c_ur _1_ 100_ _.pdf\"; "
                                    "filename*=UTF-8''c%C5%93ur%20%221%22%20100%25%20%5C.pdf"},
        {"a\r\nSet-Cookie: x.pdf", "inline; filename=\"a__Set-Cookie: x.pdf\"; filename*=UTF-8''a%0D%0ASet-Cookie%3A%20x.pdf"},
        {"été 🙂.pdf", "inline; filename=\"ete _.pdf\"; filename*=UTF-8''%C3%A9t%C3%A9%20%F0%9F%99%82.pdf"},
    };
    for (const auto& [nom, attendu] : cas) {
        EXPECT_EQ(disposition_en_ligne(nom), attendu);
    }
}

// ------------------------------------------------------------------ the HTTP exchange

TEST(Http, EntetesCommunsSurChaqueReponse)
{
    const std::string selection = "groupes=1&temps=indicatif%20pr%C3%A9sent";
    for (const std::string& cible : std::vector<std::string>{"/", "/style.css", "/page.js", "/sante", "/fiche.pdf?" + selection,
                                     "/exercices.json?" + selection, "/fiche.pdf", "/inconnu"}) {
        const ReponseHttp r = serveur().get(cible);
        EXPECT_NE(r.statut, 0) << cible;
        EXPECT_EQ(r.entete("x-content-type-options"), "nosniff") << cible;
        EXPECT_EQ(r.entete("referrer-policy"), "no-referrer") << cible;
        const std::string csp = r.entete("content-security-policy");
        EXPECT_NE(csp.find("default-src 'none'"), std::string::npos) << cible;
        EXPECT_NE(csp.find("frame-ancestors 'none'"), std::string::npos) << cible;
    }
    const ReponseHttp sante = serveur().get("/sante");
    EXPECT_EQ(sante.statut, 200);
    EXPECT_EQ(sante.corps, "ok\n");
    EXPECT_EQ(serveur().get("/inconnu").statut, 404);
}

TEST(Http, SeulsGetEtHead)
{
    const ReponseHttp tete = serveur().echanger("HEAD /fiche.pdf?groupes=1&tous-les-temps=1 HTTP/1.1\r\nHost: e\r\n\r\n");
    EXPECT_EQ(tete.statut, 200);
    EXPECT_EQ(tete.entete("content-type"), "application/pdf");
    EXPECT_TRUE(tete.corps.empty());
    for (const char* methode : {"POST", "PUT", "DELETE", "PATCH", "OPTIONS"}) {
        const ReponseHttp r = serveur().echanger(std::string(methode) +
                                                 " /fiche.pdf HTTP/1.1\r\nHost: e\r\nContent-Length: 5\r\n\r\nabcde");
        EXPECT_EQ(r.statut, 405) << methode;
        EXPECT_EQ(r.entete("allow"), "GET, HEAD") << methode;
        EXPECT_NE(r.corps.find("Méthode non permise"), std::string::npos) << methode;
    }
    // methods the library does not know are refused alike
    for (const char* methode : {"BREW", "PROPFIND"}) {
        const ReponseHttp r = serveur().echanger(std::string(methode) + " / HTTP/1.1\r\nHost: e\r\n\r\n");
        EXPECT_EQ(r.statut, 405) << methode;
        EXPECT_EQ(r.entete("allow"), "GET, HEAD") << methode;
    }
    // a request line that is not one stays a bad request
    EXPECT_EQ(serveur().echanger("GET\r\n\r\n").statut, 400);
}

TEST(Http, UnTitreAvecRetourALaLigneNAjouteAucunEntete)
{
    const ReponseHttp r = serveur().get(
        "/fiche.pdf?groupes=1&temps=indicatif%20pr%C3%A9sent&graine=1&titre=a%0D%0ASet-Cookie:%20x%3D1%0D%0A%0D%0A<b>");
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.entetes.count("set-cookie"), 0u);
    // the header lines are the server's own, one each, the file named as fiches names it
    const std::string tete = r.brute.substr(0, r.brute.find("\r\n\r\n"));
    EXPECT_EQ(tete.find("\nSet-Cookie"), std::string::npos) << tete;
    EXPECT_EQ(r.entetes.count("content-disposition"), 1u);
    EXPECT_EQ(r.entete("content-disposition"), disposition_en_ligne(nom_propose("a\r\nSet-Cookie: x=1\r\n\r\n<b>")));
    EXPECT_EQ(r.entete("content-disposition").find_first_of("\r\n"), std::string::npos);
    EXPECT_TRUE(r.corps.starts_with("%PDF-"));
}

TEST(Http, RequetesTropLongues)
{
    // the request line: 414, with its page
    const ReponseHttp adresse = serveur().get("/fiche.pdf?titre=" + essai::repete("a", 9000));
    EXPECT_EQ(adresse.statut, 414);
    EXPECT_NE(adresse.corps.find("Adresse trop longue"), std::string::npos);
    // the header lines together: 431
    std::string entetes;
    for (int i = 0; i < 5; ++i) {
        entetes += "X-Essai-" + std::to_string(i) + ": " + essai::repete("b", 2000) + "\r\n";
    }
    const ReponseHttp tetes = serveur().echanger("GET /sante HTTP/1.1\r\nHost: e\r\n" + entetes + "\r\n");
    EXPECT_EQ(tetes.statut, 431);
    EXPECT_NE(tetes.corps.find("En-têtes trop longs"), std::string::npos);
    // a long title that fits in the request is a sheet, its title fitted to the page
    const ReponseHttp titre = serveur().get("/fiche.pdf?groupes=1&temps=indicatif%20futur%20simple&titre=" +
                                            essai::repete("%C3%A9t%C3%A9%20", 500));
    EXPECT_EQ(titre.statut, 200);
    EXPECT_TRUE(titre.corps.starts_with("%PDF-"));
}

// ------------------------------------------------------------------ the program, on loopback

// fiches-web started on a free loopback port, stopped at the end.
class Processus {
public:
    explicit Processus(std::vector<std::string> options)
    {
        int erreurs[2];
        if (::pipe2(erreurs, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> argv = {FICHES_WEB};
        argv.insert(argv.end(), options.begin(), options.end());
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(erreurs[1], 2);
            std::vector<char*> args;
            for (std::string& a : argv) {
                args.push_back(a.data());
            }
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
        ::close(erreurs[1]);
        erreurs_ = erreurs[0];
        // its first line, at most ten seconds away
        pollfd p{erreurs_, POLLIN, 0};
        while (premiere_ligne.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
            char c;
            if (::read(erreurs_, &c, 1) != 1) {
                break;
            }
            premiere_ligne += c;
        }
    }
    ~Processus()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (erreurs_ >= 0) {
            ::close(erreurs_);
        }
    }
    int port() const
    {
        std::smatch m;
        return std::regex_search(premiere_ligne, m, std::regex(R"(:(\d+)/\n$)")) ? std::stoi(m[1]) : -1;
    }

    std::string premiere_ligne;

private:
    pid_t pid_ = -1;
    int erreurs_ = -1;
};

int connecter(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in adresse{};
    adresse.sin_family = AF_INET;
    adresse.sin_port = htons(static_cast<std::uint16_t>(port));
    adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
        ::close(s);
        return -1;
    }
    return s;
}

// What the server sends until it closes, or until `limite` passes.
std::string lire_jusqua_fermeture(int s, std::chrono::seconds limite, bool& ferme)
{
    std::string recu;
    const auto fin = std::chrono::steady_clock::now() + limite;
    ferme = false;
    while (std::chrono::steady_clock::now() < fin) {
        pollfd p{s, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) {
            continue;
        }
        char tampon[4096];
        const ssize_t n = ::recv(s, tampon, sizeof tampon, 0);
        if (n <= 0) {
            ferme = true;
            break;
        }
        recu.append(tampon, static_cast<std::size_t>(n));
    }
    return recu;
}

TEST(Programme, ServiceSurLaBoucleLocale)
{
    Processus web({"--port", "0"});
    ASSERT_GT(web.port(), 0) << web.premiere_ligne;
    EXPECT_EQ(web.premiere_ligne, "En service : http://127.0.0.1:" + std::to_string(web.port()) + "/\n");

    const int s = connecter(web.port());
    ASSERT_GE(s, 0);
    const std::string requete = "GET /sante HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::send(s, requete.data(), requete.size(), MSG_NOSIGNAL), static_cast<ssize_t>(requete.size()));
    bool ferme = false;
    const std::string reponse = lire_jusqua_fermeture(s, std::chrono::seconds(10), ferme);
    ::close(s);
    EXPECT_TRUE(reponse.starts_with("HTTP/1.1 200 OK\r\n")) << reponse;
    EXPECT_TRUE(reponse.ends_with("\r\n\r\nok\n")) << reponse;

    // a client that never finishes its request is dropped within the read timeout
    const int lent = connecter(web.port());
    ASSERT_GE(lent, 0);
    const std::string debut = "GET /fiche.pdf?groupes=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Suite:";
    ASSERT_EQ(::send(lent, debut.data(), debut.size(), MSG_NOSIGNAL), static_cast<ssize_t>(debut.size()));
    const auto avant = std::chrono::steady_clock::now();
    lire_jusqua_fermeture(lent, DELAI_LECTURE * 3, ferme);
    ::close(lent);
    EXPECT_TRUE(ferme);
    EXPECT_LT(std::chrono::steady_clock::now() - avant, DELAI_LECTURE * 3);

    // the port it holds cannot be taken twice
    const Execution deux = essai::executer({FICHES_WEB, "--port", std::to_string(web.port())});
    EXPECT_EQ(deux.code, 1);
    EXPECT_TRUE(deux.erreurs.starts_with("fiches-web : impossible d'écouter sur 127.0.0.1 port " +
                                         std::to_string(web.port())))
        << deux.erreurs;
}

TEST(Programme, OptionsInvalides)
{
    const std::pair<std::vector<std::string>, std::string> cas[] = {
        {{"--port", "65536"}, "fiches-web : port invalide : \"65536\" (de 0 à 65535).\n"},
        {{"--port", "http"}, "fiches-web : port invalide : \"http\" (de 0 à 65535).\n"},
        {{"--adresse", ""}, "fiches-web : l'adresse est vide.\n"},
        {{"--ecouter"}, "fiches-web : Option inconnue \"ecouter\".\n"},
        {{"ici"}, "fiches-web : argument inattendu : \"ici\".\n"},
    };
    for (const auto& [options, message] : cas) {
        std::vector<std::string> argv = {FICHES_WEB};
        argv.insert(argv.end(), options.begin(), options.end());
        const Execution r = essai::executer(argv);
        EXPECT_EQ(r.code, 2) << message;
        EXPECT_EQ(r.erreurs, message + "« fiches-web --help » détaille les options.\n");
        EXPECT_TRUE(r.sortie.empty());
    }
    const Execution aide = essai::executer({FICHES_WEB, "--help"});
    EXPECT_EQ(aide.code, 0);
    EXPECT_TRUE(aide.sortie.starts_with("Usage :\n  fiches-web [OPTIONS…]\n")) << aide.sortie;
    EXPECT_NE(aide.sortie.find("--adresse 0.0.0.0"), std::string::npos);
}

}  // namespace
}  // namespace fiches
