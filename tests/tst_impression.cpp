// SPDX-License-Identifier: GPL-3.0-or-later
// Sets printed with the page options, as the files come out: valid for qpdf, their pages
// in order as pdftotext reads them, every word inside the margins, and in black and white
// no colour operator in the page content but grey ones.
#include "engine/enonce.h"
#include "tests/outils_essai.h"
#include "route/json.h"
#include "route/requete.h"
#include "route/route_fiche.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

using namespace fiches;
using essai::espaces_simples;
using essai::executer;

namespace {

bool outils_presents()
{
    return std::system("command -v qpdf >/dev/null && command -v pdftotext >/dev/null && "
                       "command -v pdfinfo >/dev/null") == 0;
}

// A class set drawn as the fronts draw it, from a checked request with a seed.
JeuDeFiches jeu(int copies)
{
    Requete r;
    r.groupes = {"1,2,3"};
    r.tous_les_temps = true;
    r.copies = std::to_string(copies);
    r.graine = "2027";
    const auto examen = examiner(r);
    return tirer_demande(std::get<Demande>(examen));
}

// The text of each page, white space made single spaces.
std::vector<std::string> pages_lues(const std::string& chemin)
{
    const std::string texte = essai::texte_pdf(chemin, "");
    std::vector<std::string> pages;
    for (std::size_t debut = 0, fin; (fin = texte.find('\f', debut)) != std::string::npos; debut = fin + 1) {
        pages.push_back(espaces_simples(texte.substr(debut, fin - debut)));
    }
    return pages;
}

// `mots` in `texte` as whole words: "parle" is not in "(parler,".
bool contient_mots(const std::string& texte, const std::string& mots)
{
    for (std::size_t i = texte.find(mots); i != std::string::npos; i = texte.find(mots, i + 1)) {
        const bool debut = i == 0 || texte[i - 1] == ' ';
        const bool fin = i + mots.size() == texte.size() || texte[i + mots.size()] == ' ';
        if (debut && fin) {
            return true;
        }
    }
    return false;
}

// The colour operators of every page's content, uncompressed by qpdf: each as its operands
// and its name ("0.15 0.35 0.65 rg").
std::vector<std::string> operateurs_de_couleur(const std::string& chemin, const std::string& qdf)
{
    const essai::Execution e = executer({"qpdf", "--qdf", "--object-streams=disable", chemin, qdf});
    EXPECT_EQ(e.code, 0) << e.erreurs;
    std::ifstream flux(qdf, std::ios::binary);
    std::vector<std::string> operateurs;
    for (std::string ligne; std::getline(flux, ligne);) {
        const std::size_t espace = ligne.rfind(' ');
        const std::string nom = espace == std::string::npos ? ligne : ligne.substr(espace + 1);
        for (const char* op : {"rg", "RG", "g", "G", "k", "K", "cs", "CS", "sc", "SC", "scn", "SCN"}) {
            if (nom == op) {
                operateurs.push_back(ligne);
            }
        }
    }
    return operateurs;
}

// A grey: "g"/"G", or "rg"/"RG" with three equal operands.
bool gris(const std::string& operateur)
{
    std::istringstream lu(operateur);
    std::vector<std::string> mots;
    for (std::string m; lu >> m;) {
        mots.push_back(m);
    }
    if (mots.size() == 2 && (mots[1] == "g" || mots[1] == "G")) {
        return true;
    }
    return mots.size() == 4 && (mots[3] == "rg" || mots[3] == "RG") && mots[0] == mots[1] && mots[1] == mots[2];
}

}  // namespace

// Four ways to print × one sheet and a class of 28, from the same draw.
TEST(Impression, JeuxImprimesLusDansLeFichier)
{
    if (!outils_presents()) {
        GTEST_SKIP() << "qpdf, pdftotext ou pdfinfo absent : installez qpdf et poppler-utils (scripts/test le fait)";
    }
    const essai::DossierTemporaire dossier;
    const std::string titre = "Révisions";
    for (const int n : {1, 28}) {
        const JeuDeFiches pages = jeu(n);
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(n));
        for (const bool noir_et_blanc : {false, true}) {
            for (const bool a_part : {false, true}) {
                const std::string nom = std::string(noir_et_blanc ? "noir et blanc" : "couleur") +
                                        (a_part ? ", corrigés à part, " : ", ") + std::to_string(n) + " fiche(s)";
                const Impression impression{.noir_et_blanc = noir_et_blanc, .corrige_a_part = a_part};
                const std::optional<std::string> pdf = rendre_fiches(pages, titre, "x.pdf", impression);
                ASSERT_TRUE(pdf) << nom;
                const std::string chemin = dossier / "jeu.pdf";
                std::ofstream(chemin, std::ios::binary | std::ios::trunc) << *pdf;

                const essai::Execution controle = executer({"qpdf", "--check", chemin});
                ASSERT_EQ(controle.code, 0) << nom << " : " << controle.sortie << controle.erreurs;
                const int pages_de_corriges = a_part ? (n + 3) / 4 : 0;
                ASSERT_EQ(essai::pages_pdf(chemin), n + pages_de_corriges) << nom;
                const std::vector<std::string> lues = pages_lues(chemin);
                ASSERT_EQ(lues.size(), static_cast<std::size_t>(n + pages_de_corriges)) << nom;

                // the pupil pages: each its own lines; its answers under the cut line, or none
                for (int i = 0; i < n; ++i) {
                    const std::string& texte = lues[static_cast<std::size_t>(i)];
                    for (const Exercice& ex : pages[static_cast<std::size_t>(i)].exercices) {
                        EXPECT_NE(texte.find(espaces_simples(_student_text(ex))), std::string::npos)
                            << nom << ", page " << i + 1;
                    }
                    for (const auto& feuille : pages) {
                        const bool la_sienne = &feuille == &pages[static_cast<std::size_t>(i)];
                        for (const Exercice& ex : feuille.exercices) {
                            const std::string reponse = espaces_simples(_correction_parts(ex).reponse);
                            if (a_part) {
                                EXPECT_FALSE(contient_mots(texte, reponse)) << nom << ", page " << i + 1 << " : " << reponse;
                            } else if (la_sienne) {
                                EXPECT_TRUE(contient_mots(texte, reponse)) << nom << ", page " << i + 1 << " : " << reponse;
                            }
                        }
                    }
                    EXPECT_EQ(texte.find("(correctif)") != std::string::npos, !a_part) << nom << ", page " << i + 1;
                }

                // the keys apart: in the order of the sheets, each headed by the title and its number
                if (a_part) {
                    std::string corriges;
                    for (std::size_t p = static_cast<std::size_t>(n); p < lues.size(); ++p) {
                        corriges += lues[p] + " ";
                    }
                    std::size_t depuis = 0;
                    const auto suivre = [&](const std::string& attendu) {
                        const std::size_t pos = corriges.find(attendu, depuis);
                        EXPECT_NE(pos, std::string::npos) << nom << " : " << attendu << " après " << depuis;
                        depuis = pos == std::string::npos ? depuis : pos + attendu.size();
                    };
                    for (int i = 0; i < n; ++i) {
                        suivre(titre + " (correctif)");
                        if (n > 1) {
                            suivre(std::to_string(i + 1) + "/" + std::to_string(n));
                        }
                        for (std::size_t k = 0; k < 10; ++k) {
                            const Exercice& ex = pages[static_cast<std::size_t>(i)].exercices[k];
                            suivre(std::to_string(k + 1) + ") " + espaces_simples(_correction_parts(ex).reponse));
                        }
                    }
                }

                // every word between the side margins, above the bottom of the key's rows
                const std::vector<std::vector<essai::Mot>> mots = essai::mots_des_pages(chemin);
                ASSERT_EQ(mots.size(), lues.size()) << nom;
                for (std::size_t p = 0; p < mots.size(); ++p) {
                    for (const essai::Mot& m : mots[p]) {
                        EXPECT_GE(m.x_min, 56.6929 - 0.5) << nom << ", page " << p + 1 << " : " << m.texte;
                        EXPECT_LE(m.x_max, 538.5827 + 0.5) << nom << ", page " << p + 1 << " : " << m.texte;
                        EXPECT_GE(m.y_min, 0) << nom << ", page " << p + 1 << " : " << m.texte;
                        EXPECT_LE(m.y_max, A4_HEIGHT - 24) << nom << ", page " << p + 1 << " : " << m.texte;
                    }
                }

                // black and white: grey operators only; in colour, some that are not
                const std::vector<std::string> operateurs = operateurs_de_couleur(chemin, dossier / "qdf.pdf");
                ASSERT_FALSE(operateurs.empty()) << nom;
                if (noir_et_blanc) {
                    for (const std::string& op : operateurs) {
                        EXPECT_TRUE(gris(op)) << nom << " : " << op;
                    }
                } else {
                    EXPECT_FALSE(std::all_of(operateurs.begin(), operateurs.end(), gris)) << nom;
                }
            }
        }
    }
}

// The printing changes the pages, never the draw: the same request gives the same
// exercises, and printed by default, the same bytes as a set rendered without options.
TEST(Impression, LeTirageNeDependPasDeLImpression)
{
    const JeuDeFiches pages = jeu(3);
    EXPECT_EQ(rendre_fiches(pages, "t", "x.pdf", Impression{}), rendre_fiches(pages, "t", "x.pdf"));
    std::set<std::string> octets;
    for (const bool noir_et_blanc : {false, true}) {
        for (const bool a_part : {false, true}) {
            octets.insert(rendre_fiches(pages, "t", "x.pdf", {.noir_et_blanc = noir_et_blanc, .corrige_a_part = a_part})
                              .value_or(""));
        }
    }
    EXPECT_EQ(octets.size(), 4u);
    EXPECT_FALSE(octets.contains(""));

    Requete r;
    r.groupes = {"1,2,3"};
    r.tous_les_temps = true;
    r.copies = "3";
    r.graine = "2027";
    r.corrige_a_part = true;
    r.noir_et_blanc = true;
    const auto examen = examiner(r);
    const Demande& demande = std::get<Demande>(examen);
    EXPECT_EQ(demande.impression, (Impression{.noir_et_blanc = true, .corrige_a_part = true}));
    EXPECT_EQ(exercices_json(tirer_demande(demande), "t"), exercices_json(pages, "t"));
}

// Every kind of sheet × the two page options, for a class of three drawn by a grade
// preset: a valid PDF; with the keys apart, pupil pages with no key heading and none of
// their answers, then each sheet's key in order; in black and white, grey only; every word
// inside the margins.
TEST(Impression, ChaqueGenreDeChaqueFacon)
{
    if (!outils_presents()) {
        GTEST_SKIP() << "qpdf, pdftotext ou pdfinfo absent : installez qpdf et poppler-utils (scripts/test le fait)";
    }
    const essai::DossierTemporaire dossier;
    const int n = 3;
    for (const GenreDeFiche& g : genres_de_fiche()) {
        Requete r;
        r.exercice = std::string(g.nom);
        r.niveau = {"CM1"};
        r.copies = std::to_string(n);
        r.graine = "31";
        const auto examen = examiner(r);
        ASSERT_TRUE(std::holds_alternative<Demande>(examen)) << g.nom;
        const JeuDeFiches pages = tirer_demande(std::get<Demande>(examen));
        ASSERT_EQ(pages.size(), static_cast<std::size_t>(n)) << g.nom;
        for (const bool noir_et_blanc : {false, true}) {
            for (const bool a_part : {false, true}) {
                const std::string nom = std::string(g.nom) + (noir_et_blanc ? ", noir et blanc" : ", couleur") +
                                        (a_part ? ", corrigés à part" : "");
                const std::optional<std::string> pdf = rendre_fiches(
                    pages, "Révisions", "x.pdf", {.noir_et_blanc = noir_et_blanc, .corrige_a_part = a_part});
                ASSERT_TRUE(pdf) << nom;
                const std::string chemin = dossier / "genre.pdf";
                std::ofstream(chemin, std::ios::binary | std::ios::trunc) << *pdf;
                const essai::Execution controle = executer({"qpdf", "--check", chemin});
                ASSERT_EQ(controle.code, 0) << nom << " : " << controle.sortie << controle.erreurs;
                const std::vector<std::string> lues = pages_lues(chemin);
                ASSERT_EQ(lues.size() > static_cast<std::size_t>(n), a_part) << nom;

                for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
                    const std::string& texte = lues[i];
                    EXPECT_EQ(texte.find("Révisions (corrigé)") != std::string::npos, !a_part) << nom << ", page " << i + 1;
                    // its answers under its cut line, or nowhere on it (an answer naming several
                    // tenses may wrap after the first)
                    for (const Exercice& ex : pages[i].exercices) {
                        std::string corrige =
                            std::get<std::string>(g.decrire(ex, 1, pages[i].presentation).champs.front().valeur);
                        corrige = corrige.substr(0, corrige.find(" ou "));
                        EXPECT_EQ(contient_mots(texte, espaces_simples(corrige)), !a_part)
                            << nom << ", page " << i + 1 << " : " << corrige;
                    }
                }
                if (a_part) {
                    std::string corriges;
                    for (std::size_t p = static_cast<std::size_t>(n); p < lues.size(); ++p) {
                        corriges += lues[p] + " ";
                    }
                    std::size_t depuis = 0;
                    for (int i = 1; i <= n; ++i) {
                        const std::string attendu = "Révisions (corrigé) " + std::to_string(i) + "/" + std::to_string(n);
                        const std::size_t pos = corriges.find(attendu, depuis);
                        EXPECT_NE(pos, std::string::npos) << nom << " : " << attendu;
                        depuis = pos == std::string::npos ? depuis : pos + attendu.size();
                    }
                }

                const std::vector<std::vector<essai::Mot>> mots = essai::mots_des_pages(chemin);
                for (std::size_t p = 0; p < mots.size(); ++p) {
                    for (const essai::Mot& m : mots[p]) {
                        EXPECT_GE(m.x_min, 56.6929 - 0.5) << nom << ", page " << p + 1 << " : " << m.texte;
                        EXPECT_LE(m.x_max, 538.5827 + 0.5) << nom << ", page " << p + 1 << " : " << m.texte;
                        EXPECT_LE(m.y_max, A4_HEIGHT - 24) << nom << ", page " << p + 1 << " : " << m.texte;
                    }
                }
                const std::vector<std::string> operateurs = operateurs_de_couleur(chemin, dossier / "qdf.pdf");
                if (noir_et_blanc) {
                    for (const std::string& op : operateurs) {
                        EXPECT_TRUE(gris(op)) << nom << " : " << op;
                    }
                } else {
                    EXPECT_FALSE(std::all_of(operateurs.begin(), operateurs.end(), gris)) << nom;
                }
            }
        }
    }
}
