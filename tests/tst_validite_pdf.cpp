// SPDX-License-Identifier: GPL-3.0-or-later
// Hundreds of sheets with random selections and hostile titles, each checked by qpdf and
// read back with pdftotext: a valid one-page PDF holding every answer, every time.
#include "enonce.h"
#include "outils_essai.h"
#include "route_fiche.h"
#include "tirage.h"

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

}  // namespace

TEST(ValiditePdf, FichesAleatoiresLuesParQpdfEtPdftotext)
{
    if (std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null") != 0) {
        GTEST_SKIP() << "qpdf ou pdftotext absent : installez qpdf et poppler-utils (scripts/test le fait)";
    }
    const essai::DossierTemporaire dossier;

    Generateur g(20261215);
    const auto hasard = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(g); };
    std::vector<std::string> infinitifs;
    for (const auto& [nom, v] : construire_index_verbes()) {
        infinitifs.push_back(nom);
    }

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

        const auto exercices = build_exercises(verbes, temps, pool, g);
        ASSERT_EQ(exercices.size(), 10u);
        const std::string chemin = dossier / ("fiche_" + std::to_string(n) + ".pdf");
        ASSERT_TRUE(generate_pdf(chemin, exercices, titre)) << n;

        const essai::Execution controle = executer({"qpdf", "--check", chemin});
        ASSERT_EQ(controle.code, 0) << "fiche " << n << " : " << controle.sortie << controle.erreurs;

        const essai::Execution texte = executer({"pdftotext", chemin, "-"});
        ASSERT_EQ(texte.code, 0) << texte.erreurs;
        ASSERT_TRUE(texte.erreurs.empty()) << "fiche " << n << " : " << texte.erreurs;
        ASSERT_EQ(std::count(texte.sortie.begin(), texte.sortie.end(), '\f'), 1) << "une seule page, fiche " << n;
        const std::string compact = sans_espaces(texte.sortie);
        std::size_t depuis = 0;
        for (const Exercice& e : exercices) {
            const std::string reponse = sans_espaces(_correction_parts(e).reponse);
            const std::size_t pos = compact.find(reponse, depuis);
            ASSERT_NE(pos, std::string::npos) << "fiche " << n << " : " << reponse;
            depuis = pos + reponse.size();
        }
    }
}
