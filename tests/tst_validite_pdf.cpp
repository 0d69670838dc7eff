// SPDX-License-Identifier: GPL-3.0-or-later
// Hundreds of sheets with random selections and hostile titles, each checked by qpdf and
// read back with pdftotext: a valid one-page PDF holding every answer, every time. The
// sheets are rendered in memory and read by the tools in a few runs over many files; a
// few also go through the real write to disk, and come out the same bytes.
#include "engine/enonce.h"
#include "tests/outils_essai.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"
#include "engine/tirage.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fiches;
using essai::executer;

namespace {

std::string sans_espaces(std::string_view s)
{
    std::string r;
    for (char c : s) {
        if (c != ' ' && c != '\n') {
            r += c;
        }
    }
    return r;
}

const std::vector<std::string> MORCEAUX_DE_TITRE = {
    "Révisions", "cœur", "l’été", "s'amuser", "😀", "汉字", "e\u0301cole", "\t", "\x01\x02", "\x7F",
    "   ", "a:b/c?d", "\xFF\xFE", "\xE2\x82", "Œuvre", "« guillemets »", "€", "\u00A0", "%PDF", ")(\\",
};

struct FicheTiree {
    std::vector<Exercice> exercices;
    std::string titre;
};

// Three hundred sheets drawn at random: verbs of every group, tenses, both pools of
// subjects, titles made of hostile pieces, and now and then a title of 1000 letters.
std::vector<FicheTiree> fiches_au_hasard()
{
    Generateur g(20261215);
    const auto hasard = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(g); };
    std::vector<std::string> infinitifs;
    for (const auto& [nom, v] : construire_index_verbes()) {
        infinitifs.push_back(nom);
    }
    std::vector<FicheTiree> fiches;
    constexpr int FICHES = 300;
    for (int n = 0; n < FICHES; ++n) {
        std::vector<std::string> verbes, temps;
        const std::size_t nb_verbes = 1 + hasard(12);
        for (std::size_t i = 0; i < nb_verbes; ++i) {
            verbes.push_back(infinitifs[hasard(infinitifs.size())]);
        }
        for (std::string_view t : TOUS_LES_TEMPS) {
            if (hasard(3) == 0) {
                temps.emplace_back(t);
            }
        }
        if (temps.empty()) {
            temps.emplace_back(TOUS_LES_TEMPS[hasard(16)]);
        }
        const auto pool = hasard(2) ? tous_les_sujets() : sujets_pronoms();
        std::string titre;
        const std::size_t morceaux = hasard(6);
        for (std::size_t i = 0; i < morceaux; ++i) {
            titre += MORCEAUX_DE_TITRE[hasard(MORCEAUX_DE_TITRE.size())];
        }
        if (n % 50 == 7) {
            titre = std::string(1000, 'x');
        }
        fiches.push_back({build_exercises(verbes, temps, pool, g), std::move(titre)});
    }
    return fiches;
}

// The answers of the sheet, in their order, found in the text of its page.
void verifier_reponses(const FicheTiree& fiche, std::string_view texte, const std::string& quelle)
{
    const std::string compact = sans_espaces(texte);
    std::size_t depuis = 0;
    for (const Exercice& e : fiche.exercices) {
        const std::string reponse = sans_espaces(_correction_parts(e).reponse);
        const std::size_t pos = compact.find(reponse, depuis);
        ASSERT_NE(pos, std::string::npos) << quelle << " : " << reponse;
        depuis = pos + reponse.size();
    }
}

bool outils_presents()
{
    return std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") == 0;
}

constexpr const char* SANS_OUTILS = "qpdf ou pdftotext absent : installez qpdf et poppler-utils (scripts/test le fait)";

}  // namespace

// Each sheet's bytes, rendered in memory, put in a folder as they are (no fsync: the
// bytes are the object here, not the write). qpdf reads every file in one run that joins
// their pages, warning about any fault of a file's structure (header, objects,
// cross-reference table, trailer); `qpdf --check` then checks the joined document, every
// page's content stream decoded; pdftotext reads it once, page by page: one page per
// sheet, in their order, each holding its sheet's answers in order.
TEST(ValiditePdf, FichesAleatoiresLuesParQpdfEtPdftotext)
{
    if (!outils_presents()) {
        GTEST_SKIP() << SANS_OUTILS;
    }
    const essai::DossierTemporaire dossier;
    const std::vector<FicheTiree> fiches = fiches_au_hasard();
    // every file kept open at once: past 200 files qpdf would reopen each for each page
    std::vector<std::string> assemblage = {"qpdf", "--keep-files-open=y", "--empty", "--pages"};
    for (std::size_t n = 0; n < fiches.size(); ++n) {
        ASSERT_EQ(fiches[n].exercices.size(), 10u) << n;
        const std::optional<std::string> octets = rendre_pdf({fiches[n].exercices}, fiches[n].titre);
        ASSERT_TRUE(octets) << "fiche " << n;
        const std::string chemin = dossier / ("fiche_" + std::to_string(n) + ".pdf");
        std::ofstream(chemin, std::ios::binary) << *octets;
        assemblage.push_back(chemin);
    }
    const std::string toutes = dossier / "toutes.pdf";
    assemblage.insert(assemblage.end(), {"--", toutes});
    const essai::Execution jointes = executer(assemblage);
    ASSERT_EQ(jointes.code, 0) << jointes.sortie << jointes.erreurs;
    ASSERT_EQ(jointes.erreurs, "");

    const essai::Execution controle = executer({"qpdf", "--check", toutes});
    ASSERT_EQ(controle.code, 0) << controle.sortie << controle.erreurs;
    ASSERT_EQ(controle.erreurs, "");

    const essai::Execution texte = executer({"pdftotext", toutes, "-"});
    ASSERT_EQ(texte.code, 0) << texte.erreurs;
    ASSERT_EQ(texte.erreurs, "");
    // one form feed ends each page: a sheet of two pages, or of none, shifts every later one
    std::vector<std::string_view> pages;
    std::string_view reste = texte.sortie;
    for (std::size_t fin; (fin = reste.find('\f')) != std::string_view::npos; reste.remove_prefix(fin + 1)) {
        pages.push_back(reste.substr(0, fin));
    }
    ASSERT_EQ(pages.size(), fiches.size());
    ASSERT_EQ(sans_espaces(reste), "");
    for (std::size_t n = 0; n < fiches.size(); ++n) {
        verifier_reponses(fiches[n], pages[n], "fiche " + std::to_string(n));
    }
}

// A few of the same sheets through the real write to disk: the file holds the very bytes
// rendered in memory, and each file read alone passes qpdf --check and pdftotext.
TEST(ValiditePdf, QuelquesFichesParLEcritureReelle)
{
    if (!outils_presents()) {
        GTEST_SKIP() << SANS_OUTILS;
    }
    const essai::DossierTemporaire dossier;
    const std::vector<FicheTiree> fiches = fiches_au_hasard();
    for (const std::size_t n : {0u, 7u, 101u, 199u, 299u}) {  // 7: a title of 1000 letters
        const std::string chemin = dossier / ("fiche_" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(generate_pdf(chemin, fiches[n].exercices, fiches[n].titre)) << n;
        // an empty title is taken from the file name, as generate_pdf does
        const std::string titre = titre_de_fiche(fiches[n].titre, chemin);
        EXPECT_EQ(essai::lire_fichier(chemin), rendre_pdf({fiches[n].exercices}, titre).value()) << n;

        const essai::Execution controle = executer({"qpdf", "--check", chemin});
        ASSERT_EQ(controle.code, 0) << "fiche " << n << " : " << controle.sortie << controle.erreurs;
        const essai::Execution texte = executer({"pdftotext", chemin, "-"});
        ASSERT_EQ(texte.code, 0) << texte.erreurs;
        ASSERT_TRUE(texte.erreurs.empty()) << "fiche " << n << " : " << texte.erreurs;
        ASSERT_EQ(std::count(texte.sortie.begin(), texte.sortie.end(), '\f'), 1) << "une seule page, fiche " << n;
        verifier_reponses(fiches[n], texte.sortie, "fiche " + std::to_string(n));
    }
}
