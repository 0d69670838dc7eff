// SPDX-License-Identifier: GPL-3.0-or-later
// The presentations of a sheet and the number of its items: the TrueType widths as libharu
// embeds them, each presentation of each kind as the recording canvas sees it (its fonts and
// sizes, one column for dys, the Seyès ruling under the cursive, the items numbered on over
// pages), the items a teacher asks for in the JSON and the PDF, the fonts embedded, and the
// refusals of a bad name or number.
#include "route/requete.h"
#include "tests/canevas_enregistreur.h"
#include "tests/outils_essai.h"
#include "worksheet/impression.h"
#include "worksheet/mise_en_forme.h"
#include "worksheet/mise_en_page.h"

#include <hpdf.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <cmath>
#include <memory>
#include <regex>
#include <set>

namespace fiches {
namespace {

using essai::CanevasEnregistreur;
using essai::Trace;

const std::string FICHES = FICHES_EXE;

// The TrueType fonts measure as libharu measures the font it embeds, byte by byte: the PDF's
// widths are libharu's, the layout's are ours.
TEST(Presentations, LargeursTrueTypeCommeLibharu)
{
    HPDF_Doc brut = HPDF_New(nullptr, nullptr);
    ASSERT_NE(brut, nullptr);
    HPDF_Encoder encodeur = HPDF_GetEncoder(brut, "WinAnsiEncoding");
    for (const Police p : {Police::Cursive, Police::Andika, Police::AndikaGras}) {
        const char* nom = HPDF_LoadTTFontFromFile(brut, std::string(fichier_police(p)).c_str(), HPDF_TRUE);
        ASSERT_NE(nom, nullptr) << fichier_police(p);
        HPDF_Font police = HPDF_GetFont(brut, nom, "WinAnsiEncoding");
        ASSERT_NE(police, nullptr) << nom;
        for (int octet = 0x20; octet <= 0xFF; ++octet) {
            if (HPDF_Encoder_GetUnicode(encodeur, static_cast<HPDF_UINT16>(octet)) == 0) {
                continue;  // a code the encoding leaves empty: never drawn
            }
            const auto b = static_cast<HPDF_BYTE>(octet);
            EXPECT_EQ(largeur_glyphe(p, b), static_cast<int>(HPDF_Font_TextWidth(police, &b, 1).width))
                << nom << " 0x" << std::hex << octet;
        }
    }
    HPDF_Free(brut);
}

// A sheet drawn as the fronts draw it, from a checked request with a seed.
JeuDeFiches jeu(std::string_view genre, std::string_view presentation, int exercices = 0)
{
    Requete r;
    r.exercice = std::string(genre);
    r.presentation = std::string(presentation);
    r.groupes = {"1,3"};
    r.temps = {"indicatif présent,indicatif futur simple,indicatif imparfait"};
    r.graine = "36";
    if (exercices > 0) {
        r.exercices = std::to_string(exercices);
    }
    const auto examen = examiner(r);
    const Demande* demande = std::get_if<Demande>(&examen);
    EXPECT_NE(demande, nullptr) << genre << ' ' << presentation;
    return demande != nullptr ? tirer_demande(*demande) : JeuDeFiches{};
}

// The pages of a set on recording canvases.
std::vector<std::unique_ptr<CanevasEnregistreur>> pages_dessinees(const JeuDeFiches& pages, MiseEnForme forme,
                                                                  bool noir_et_blanc = false)
{
    std::vector<std::unique_ptr<CanevasEnregistreur>> canevas;
    Impression impression;
    impression.mise_en_forme = forme;
    impression.noir_et_blanc = noir_et_blanc;
    dessiner_jeu(pages, "Essai", false, impression, [&]() -> Canvas& {
        canevas.push_back(std::make_unique<CanevasEnregistreur>());
        return *canevas.back();
    });
    return canevas;
}

// A page of keys: a key's heading on it.
bool page_de_corriges(const CanevasEnregistreur& c)
{
    const std::vector<Trace> t = c.textes();
    return std::any_of(t.begin(), t.end(), [](const Trace& x) { return x.texte.ends_with("(correctif)"); });
}

bool est_numero(const std::string& texte)
{
    static const std::regex numero(R"(\d+\) )");
    return std::regex_match(texte, numero);
}

const std::string_view GENRES[] = {"conjuguer", "tableau", "terminaisons", "infinitif", "phrases", "transposer"};

// Every presentation of every kind, on its pupils' pages: the items in the presentation's
// font at its size (14 pt and more but for today's sheet), numbered 1 to N over as many
// pages as they need; dys in one column; the cursive's items on the heavy lines of a Seyès
// ruling 8 mm apart; the keys after the pupils' pages in print.
TEST(Presentations, ChaquePresentationDeChaqueGenre)
{
    for (const MiseEnFormeDeFiche& forme : mises_en_forme()) {
        for (const std::string_view genre : GENRES) {
            const std::string cas = std::string(forme.nom) + " " + std::string(genre);
            const JeuDeFiches fiches = jeu(genre, forme.nom);
            ASSERT_EQ(fiches.size(), 1U) << cas;
            const auto pages = pages_dessinees(fiches, forme.mise_en_forme);
            ASSERT_FALSE(pages.empty()) << cas;
            if (forme.mise_en_forme == MiseEnForme::Standard) {
                EXPECT_EQ(pages.size(), 1U) << cas << " : la fiche et son corrigé sur une page";
                continue;
            }
            // the pupils' pages first, then the keys
            std::size_t eleve = 0;
            while (eleve < pages.size() && !page_de_corriges(*pages[eleve])) {
                ++eleve;
            }
            EXPECT_GE(eleve, 1U) << cas;
            EXPECT_LT(eleve, pages.size()) << cas << " : les corrigés rassemblés après";
            for (std::size_t i = eleve; i < pages.size(); ++i) {
                for (const Trace& t : pages[i]->textes()) {
                    EXPECT_TRUE(t.etat.police == Police::Helvetica || t.etat.police == Police::HelveticaBold)
                        << cas << " : corrigé en « " << t.texte << " »";
                }
            }

            std::vector<int> numeros;
            std::set<double> colonnes;
            for (std::size_t i = 0; i < eleve; ++i) {
                const CanevasEnregistreur& page = *pages[i];
                std::vector<double> fortes;
                for (const Trace& t : page.traces) {
                    if (t.genre == Trace::Ligne && t.etat.stroke == SEYES_FORT) {
                        fortes.push_back(t.y1);
                    }
                }
                std::sort(fortes.begin(), fortes.end());
                EXPECT_EQ(!fortes.empty(), forme.seyes) << cas << " : réglure Seyès";
                for (std::size_t k = 1; k < fortes.size(); ++k) {
                    EXPECT_NEAR(fortes[k] - fortes[k - 1], INTERLIGNE_SEYES, 1e-6) << cas;
                }
                bool dans_sa_police = false;
                for (const Trace& t : page.textes()) {
                    if (est_numero(t.texte)) {
                        numeros.push_back(std::stoi(t.texte));
                        colonnes.insert(t.x1);
                    }
                    if (t.etat.fill != PDF_TEXT_BLUE) {
                        continue;  // the fields, the title, the instruction
                    }
                    // the pupil's items: at 14 pt or more, never shrunk below
                    EXPECT_GE(t.etat.taille, 14) << cas << " : « " << t.texte << " »";
                    dans_sa_police = dans_sa_police || t.etat.police == forme.police;
                    if (forme.mise_en_forme == MiseEnForme::Dys) {
                        EXPECT_TRUE(t.etat.police == Police::Andika || t.etat.police == Police::AndikaGras)
                            << cas << " : « " << t.texte << " »";
                    }
                    if (forme.seyes && t.etat.police == forme.police) {
                        const bool sur_une_ligne = std::any_of(fortes.begin(), fortes.end(), [&](double y) {
                            return std::abs(y - t.y1) < 1e-6;
                        });
                        EXPECT_TRUE(sur_une_ligne) << cas << " : « " << t.texte << " » à y = " << t.y1;
                    }
                }
                EXPECT_TRUE(dans_sa_police) << cas << " : page " << i + 1;
            }
            std::vector<int> attendus(numeros.size());
            std::iota(attendus.begin(), attendus.end(), 1);
            EXPECT_EQ(numeros, attendus) << cas << " : numérotés à la suite d'une page à l'autre";
            if (forme.colonnes_max == 1) {
                EXPECT_EQ(colonnes.size(), 1U) << cas << " : une seule colonne";
            }
        }
    }
}

// For the photocopier, the ruling in greys too.
TEST(Presentations, SeyesEnGrisPourLaPhotocopieuse)
{
    const auto pages = pages_dessinees(jeu("conjuguer", "cursive"), MiseEnForme::Cursive, true);
    ASSERT_FALSE(pages.empty());
    bool gris = false;
    for (const Couleur& c : pages.front()->couleurs) {
        EXPECT_NE(c, SEYES_FORT);
        EXPECT_NE(c, SEYES_MARGE);
        gris = gris || c == SEYES_FORT_GRIS;
    }
    EXPECT_TRUE(gris);
}

// A line that does not fit goes on under itself, at most as wide as it is given, every word
// kept in order.
TEST(Presentations, UneLigneTropLongueContinueDessous)
{
    const struct {
        std::string texte;
        double largeur;
        std::vector<std::string> lignes;
    } cas[] = {
        {"nous ______ (chanter, futur)", 1000, {"nous ______ (chanter, futur)"}},
        {"nous ______ (chanter, futur)", 120, {"nous ______", "(chanter, futur)"}},
        // a word wider than the room stays whole, alone on its line
        {"anticonstitutionnellement oui", 50, {"anticonstitutionnellement", "oui"}},
        {"", 100, {""}},
    };
    for (const auto& c : cas) {
        const std::vector<std::string> lignes = couper_en_lignes(c.texte, Police::Andika, 14, c.largeur);
        EXPECT_EQ(lignes, c.lignes) << c.texte;
        for (std::size_t i = 0; i + 1 < lignes.size(); ++i) {
            if (lignes[i].find(' ') != std::string::npos) {
                EXPECT_LE(largeur_texte(lignes[i], Police::Andika, 14), c.largeur) << lignes[i];
            }
        }
    }
}

// The items of the JSON: one per line, a table's rows under one verb and tense.
std::size_t items_json(const std::string& json, bool tableaux)
{
    static const std::regex numero(R"re("numero": \d+)re");
    static const std::regex verbe_temps(R"re("temps": "([^"]*)",\s*"verbe": "([^"]*)")re");
    if (!tableaux) {
        return static_cast<std::size_t>(std::distance(std::sregex_iterator(json.begin(), json.end(), numero),
                                                      std::sregex_iterator()));
    }
    std::size_t n = 0;
    std::string avant;
    for (auto it = std::sregex_iterator(json.begin(), json.end(), verbe_temps); it != std::sregex_iterator(); ++it) {
        const std::string cle = (*it)[1].str() + "|" + (*it)[2].str();
        n += cle != avant;
        avant = cle;
    }
    return n;
}

// As many items as the teacher asks, for every kind and presentation: in the JSON, and in
// the PDF as pdftotext reads its numbers, "N)" the last; none asked, ten lines, four tables
// or four sentences to rewrite.
TEST(Presentations, AutantDExercicesQueDemandes)
{
    essai::DossierTemporaire dossier;
    for (const std::string_view genre : GENRES) {
        const bool tableaux = genre == "tableau";
        // a sheet's own number when none is asked: four tables, four sentences to rewrite, ten lines
        const std::size_t par_defaut = tableaux || genre == "transposer" ? 4 : 10;
        const std::vector<int> nombres = tableaux                ? std::vector<int>{0, 1, 5, 6}
                                         : genre == "transposer" ? std::vector<int>{0, 2, 6, 8}
                                                                 : std::vector<int>{0, 5, 15, 20};
        for (const std::string_view presentation : {"standard", "grand", "cursive", "dys"}) {
            for (const int n : nombres) {
                const std::string cas = std::string(genre) + " " + std::string(presentation) + " " + std::to_string(n);
                const std::string pdf = dossier / "f.pdf";
                std::vector<std::string> arguments = {FICHES, "fiche", "--exercice", std::string(genre), "--groupes",
                                                      "1,3", "--temps", "indicatif présent,indicatif imparfait",
                                                      "--graine", "8", "--presentation", std::string(presentation),
                                                      "-o", pdf, "--json"};
                if (n > 0) {
                    arguments.insert(arguments.end(), {"--exercices", std::to_string(n)});
                }
                const essai::Execution e = essai::executer(arguments);
                ASSERT_EQ(e.code, 0) << cas << " : " << e.erreurs;
                const std::size_t attendu = n > 0 ? static_cast<std::size_t>(n) : par_defaut;
                EXPECT_EQ(items_json(e.sortie, tableaux), attendu) << cas;
                // the pupil's numbers: "N)" printed, "N+1)" not
                const std::string texte = essai::espaces_simples(essai::texte_pdf(pdf, ""));
                const auto numero = [&](std::size_t k) {
                    return std::regex_search(texte, std::regex("(^| )" + std::to_string(k) + "\\)"));
                };
                EXPECT_TRUE(numero(attendu)) << cas;
                EXPECT_FALSE(numero(attendu + 1)) << cas;
                if (presentation == "standard" && attendu <= par_defaut) {
                    EXPECT_EQ(essai::pages_pdf(pdf), 1) << cas << " : sur sa demi-page";
                }
            }
        }
    }
}

// pdffonts: the cursive's and the dys's fonts embedded as subsets; today's sheet embeds none.
TEST(Presentations, PolicesIncluses)
{
    essai::DossierTemporaire dossier;
    const struct {
        std::string_view presentation;
        std::vector<std::string> incluses;
    } cas[] = {
        {"standard", {}},
        {"grand", {}},
        {"cursive", {"Ecolier_court"}},
        {"dys", {"Andika", "Andika-Bold"}},
    };
    for (const auto& c : cas) {
        const std::string pdf = dossier / "f.pdf";
        const essai::Execution e = essai::executer({FICHES, "fiche", "--niveau", "CE1", "--graine", "3", "--presentation",
                                                    std::string(c.presentation), "-o", pdf});
        ASSERT_EQ(e.code, 0) << e.erreurs;
        // "HPDFAA+Andika   TrueType   WinAnsi   yes yes no   7  0"
        std::vector<std::string> incluses;
        const std::string polices = essai::sortie_de("pdffonts '" + pdf + "'");
        static const std::regex ligne(R"(\n[A-Z]{6}\+([^ ,]+)\S*\s+TrueType\s+WinAnsi\s+yes\s+yes)");
        for (auto it = std::sregex_iterator(polices.begin(), polices.end(), ligne); it != std::sregex_iterator(); ++it) {
            incluses.push_back((*it)[1]);
        }
        std::sort(incluses.begin(), incluses.end());
        EXPECT_EQ(incluses, c.incluses) << c.presentation << "\n" << polices;
    }
}

// A bad presentation or number of items is refused in French, with what is possible.
TEST(Presentations, NomsEtNombresRefuses)
{
    const struct {
        std::string_view exercice;
        std::optional<std::string> presentation;
        std::optional<std::string> exercices;
        std::string message;
    } cas[] = {
        {"conjuguer", "dyss", {}, "présentation inconnue : \"dyss\". Vouliez-vous dire « dys » ?"},
        {"conjuguer", "gothique", {}, "présentation inconnue : \"gothique\". Présentations possibles : standard, grand, "
                                      "cursive, dys."},
        {"conjuguer", {}, "4", "nombre d'exercices invalide : \"4\" (de 5 à 20 lignes pour l'exercice « conjuguer »)."},
        {"infinitif", {}, "21", "nombre d'exercices invalide : \"21\" (de 5 à 20 lignes pour l'exercice « infinitif »)."},
        {"tableau", {}, "7", "nombre d'exercices invalide : \"7\" (de 1 à 6 tableaux pour l'exercice « tableau »)."},
        {"tableau", {}, "0", "nombre d'exercices invalide : \"0\" (de 1 à 6 tableaux pour l'exercice « tableau »)."},
        {"transposer", {}, "9",
         "nombre d'exercices invalide : \"9\" (de 2 à 8 phrases pour l'exercice « transposer »)."},
        {"phrases", {}, "dix", "nombre d'exercices invalide : \"dix\" (de 5 à 20 lignes pour l'exercice « phrases »)."},
    };
    for (const auto& c : cas) {
        Requete r;
        r.exercice = std::string(c.exercice);
        r.presentation = c.presentation;
        r.exercices = c.exercices;
        r.groupes = {"1"};
        r.tous_les_temps = true;
        const auto examen = examiner(r);
        const Refus* refus = std::get_if<Refus>(&examen);
        ASSERT_NE(refus, nullptr) << c.message;
        EXPECT_EQ(refus->messages, std::vector<std::string>{c.message});
    }
    // the names as typed: blanks and case aside
    Requete r;
    r.presentation = " Cursive ";
    r.exercices = " 12";
    r.groupes = {"1"};
    r.tous_les_temps = true;
    const auto examen = examiner(r);
    const Demande* demande = std::get_if<Demande>(&examen);
    ASSERT_NE(demande, nullptr);
    EXPECT_EQ(demande->impression.mise_en_forme, MiseEnForme::Cursive);
    EXPECT_EQ(demande->exercices, 12);
}

// A font whose file cannot be read, seen by fiches alone (an empty file mounted over it in a
// mount namespace of its own): the request is refused in French naming the file and its
// package, nothing is written; today's sheet, which needs it not, is still made.
TEST(PresentationsSysteme, UnePoliceIntrouvable)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    if (::geteuid() != 0 || essai::executer({"/usr/bin/unshare", "-m", "true"}).code != 0) {
        GTEST_SKIP() << "pas root, ou pas d'espace de montage à soi : police manquante non testée";
    }
    essai::DossierTemporaire dossier;
    const std::string vide = dossier / "vide.ttf";
    essai::executer({"/usr/bin/touch", vide});
    const std::string police(fichier_police(Police::Andika));
    const auto fiche = [&](const std::string& presentation, const std::string& pdf) {
        return essai::executer({"/usr/bin/unshare", "-m", "/bin/sh", "-c",
                                "mount --bind \"$1\" \"$2\" && exec \"$3\" fiche --niveau CE1 --presentation \"$4\" -o \"$5\"",
                                "sh", vide, police, FICHES, presentation, pdf});
    };
    const essai::Execution dys = fiche("dys", dossier / "dys.pdf");
    EXPECT_EQ(dys.code, 1);
    EXPECT_NE(dys.erreurs.find("police introuvable : " + police + " (paquet fonts-sil-andika) ; la présentation « dys » "
                               "ne peut pas être imprimée."),
              std::string::npos)
        << dys.erreurs;
    EXPECT_FALSE(std::filesystem::exists(dossier / "dys.pdf"));
    const essai::Execution standard = fiche("standard", dossier / "standard.pdf");
    EXPECT_EQ(standard.code, 0) << standard.erreurs;
    EXPECT_TRUE(std::filesystem::exists(dossier / "standard.pdf"));
}

}  // namespace
}  // namespace fiches
