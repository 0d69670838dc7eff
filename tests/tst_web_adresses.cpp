// SPDX-License-Identifier: GPL-3.0-or-later
// The addresses of fiches-web's pages: every URL a page gives is relative, so that the
// program works under a path of a reverse proxy; the icon a browser asks for and the
// answer to crawlers.
#include "web/formulaire.h"
#include "web/ressources.h"
#include "web/routes.h"

#include <gtest/gtest.h>

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace fiches {
namespace {

// where a proxy serves the program: location /fiches/ { proxy_pass http://127.0.0.1:8080/; }
const QUrl SOUS_CHEMIN("http://ecole.example/fiches/");

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Every URL in a page's attributes (links, the stylesheet, the script, the form's actions).
std::vector<std::string> urls_de(const std::string& html)
{
    static const std::regex attribut(R"re(\b(href|src|action|formaction)="([^"]*)")re");
    std::vector<std::string> urls;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), attribut); it != std::sregex_iterator(); ++it) {
        // the page escapes & in attributes; a URL holds no other reference
        urls.push_back(std::regex_replace((*it)[2].str(), std::regex("&amp;"), "&"));
    }
    return urls;
}

// The fields of a query as the browser would send them.
Champs champs_de(const QUrl& url)
{
    Champs champs;
    for (const auto& [nom, valeur] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
        champs.emplace(nom.toStdString(), valeur.toStdString());
    }
    return champs;
}

TEST(Adresses, ChaqueUrlDesPagesResteSousLeCheminDuProxy)
{
    const Champs refusee{{"groupes", "9"}, {"temps", "indicatif présent"}, {"titre", "CE2 & CM1"}};
    struct Page {
        const char* nom;
        std::string chemin;  // the address the page was served at, below the proxy's path
        Reponse reponse;
    };
    const Page pages[] = {
        {"formulaire", "/", repondre("/", Champs{{"groupes", "1"}, {"titre", "Été"}})},
        {"fiche refusée", "/fiche.pdf", repondre("/fiche.pdf", refusee)},
        {"exercices refusés", "/exercices.json", repondre("/exercices.json", refusee)},
        {"page inconnue", "/fiche", repondre("/fiche", {})},
        {"page inconnue plus bas", "/a/b/c.pdf", repondre("/a/b/c.pdf", {})},
        {"dossier vide dans le chemin", "/a//b", repondre("/a//b", {})},
        {"méthode refusée plus bas", "/a/b", page_erreur(405, "/a/b")},
        {"en-têtes trop longs", "/", page_erreur(431)},
    };
    for (const Page& page : pages) {
        SCOPED_TRACE(page.nom);
        const QUrl adresse = SOUS_CHEMIN.resolved(QUrl(qs(page.chemin.substr(1))));
        ASSERT_EQ(adresse.path().toStdString(), "/fiches" + page.chemin);
        const std::vector<std::string> urls = urls_de(page.reponse.corps);
        EXPECT_FALSE(urls.empty()) << page.reponse.corps;
        for (const std::string& url : urls) {
            SCOPED_TRACE(url);
            EXPECT_TRUE(QUrl(qs(url)).isRelative());
            EXPECT_FALSE(url.starts_with("/"));
            // followed from this page, the URL stays below /fiches/ and reaches a page of ours
            const QUrl suivie = adresse.resolved(QUrl(qs(url)));
            ASSERT_TRUE(suivie.path().startsWith("/fiches/")) << suivie.toString().toStdString();
            const std::string chemin = suivie.path().mid(static_cast<qsizetype>(std::string("/fiches").size())).toStdString();
            // (a sheet asked for with no field is refused, by our own page)
            EXPECT_NE(repondre(chemin, {}).statut, 404) << chemin;
            // the way back to the form keeps the refused choices
            if (chemin == "/" && page.reponse.statut == 400) {
                EXPECT_EQ(champs_de(suivie), refusee);
            }
        }
    }
}

TEST(Adresses, NiLeScriptNiLeStyleNeNommentUneAdresseAbsolue)
{
    // a script or a stylesheet that fetched "/…" would leave the proxy's path
    for (const std::string_view texte : {ressources::SCRIPT, ressources::STYLE}) {
        for (const char* absolue : {"\"/", "'/", "`/", "url(/", "url(\"/", "url('/", "://"}) {
            EXPECT_EQ(texte.find(absolue), std::string_view::npos) << absolue;
        }
    }
}

TEST(Adresses, LesCheminsRelatifsVersLeFormulaire)
{
    const std::pair<const char*, const char*> cas[] = {
        {"/", "./"}, {"/fiche.pdf", "./"}, {"", "./"}, {"/a/", "../"}, {"/a/b", "../"}, {"/a/b/c", "../../"}, {"//", "../"},
    };
    for (const auto& [chemin, racine] : cas) {
        EXPECT_EQ(racine_relative(chemin), racine) << chemin;
    }
}

std::uint32_t le(const std::string_view octets, std::size_t position, std::size_t taille)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = taille; i-- > 0;) {
        valeur = valeur << 8 | static_cast<unsigned char>(octets.at(position + i));
    }
    return valeur;
}

std::uint32_t be32(const std::string_view octets, std::size_t position)
{
    std::uint32_t valeur = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        valeur = valeur << 8 | static_cast<unsigned char>(octets.at(position + i));
    }
    return valeur;
}

std::string lire(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(Adresses, LIconeDuProgrammeEnIco)
{
    const Reponse r = repondre("/favicon.ico", {});
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "image/vnd.microsoft.icon");
    const std::string_view ico = r.corps;
    // the ICO directory: reserved 0, type 1 (icon), its images
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(le(ico, 0, 2), 0u);
    EXPECT_EQ(le(ico, 2, 2), 1u);
    const std::uint32_t images = le(ico, 4, 2);
    ASSERT_GE(images, 1u);
    std::size_t fin_attendue = 6 + 16 * images;
    std::vector<std::uint32_t> cotes;
    for (std::uint32_t i = 0; i < images; ++i) {
        const std::size_t entree = 6 + 16 * i;
        const std::uint32_t cote = le(ico, entree, 1) == 0 ? 256 : le(ico, entree, 1);
        SCOPED_TRACE(cote);
        EXPECT_EQ(le(ico, entree + 1, 1) == 0 ? 256 : le(ico, entree + 1, 1), cote);  // square
        EXPECT_EQ(le(ico, entree + 4, 2), 1u);                                       // planes
        EXPECT_EQ(le(ico, entree + 6, 2), 32u);                                      // RGBA
        const std::uint32_t taille = le(ico, entree + 8, 4);
        const std::uint32_t position = le(ico, entree + 12, 4);
        // the images follow the directory one after the other
        EXPECT_EQ(position, fin_attendue);
        ASSERT_LE(std::size_t{position} + taille, ico.size());
        fin_attendue = std::size_t{position} + taille;
        // each one is the program's own PNG of that size, as packaged for the desktop
        const std::string_view png = ico.substr(position, taille);
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(be32(png, 16), cote);  // IHDR width
        EXPECT_EQ(be32(png, 20), cote);  // IHDR height
        const std::string chemin = std::string(FICHES_ICONES) + "/" + std::to_string(cote) + "x" + std::to_string(cote) +
                                   "/org.fiches_conjugaison.FichesConjugaison.png";
        EXPECT_TRUE(png == lire(chemin)) << chemin;
        cotes.push_back(cote);
    }
    EXPECT_EQ(fin_attendue, ico.size());
    // what a browser picks from for a tab: 16 and 32 pixels
    for (const std::uint32_t cote : {16u, 32u}) {
        EXPECT_NE(std::find(cotes.begin(), cotes.end(), cote), cotes.end()) << cote;
    }
}

TEST(Adresses, AucunePagePourLesMoteursDeRecherche)
{
    const Reponse r = repondre("/robots.txt", {});
    ASSERT_EQ(r.statut, 200);
    EXPECT_EQ(r.type, "text/plain; charset=utf-8");
    // one group for every crawler, which forbids the whole site
    std::istringstream lignes(r.corps);
    std::vector<std::string> regles;
    for (std::string ligne; std::getline(lignes, ligne);) {
        regles.push_back(ligne);
    }
    const auto tous = std::find(regles.begin(), regles.end(), "User-agent: *");
    ASSERT_NE(tous, regles.end()) << r.corps;
    EXPECT_NE(std::find(tous, regles.end(), "Disallow: /"), regles.end()) << r.corps;
    EXPECT_EQ(std::count_if(regles.begin(), regles.end(), [](const std::string& l) { return l.starts_with("Allow"); }), 0);
}

}  // namespace
}  // namespace fiches
