// Worksheet files: the title and the proposed file name, real PDF files read back with
// poppler's tools, and writes that must fail without harming what was there.
#include "dossiers_hostiles.h"
#include "fixtures_feuille.h"
#include "canevas_haru.h"
#include "enonce.h"
#include "sortie_pdf.h"
#include "texte.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace fiches;
namespace fs = std::filesystem;

namespace {

// A fresh folder under the system's temporary folder, removed with its contents.
class DossierTemporaire {
public:
    DossierTemporaire()
    {
        std::string modele = (fs::temp_directory_path() / "tst_pdf-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            throw std::runtime_error("mkdtemp");
        }
        chemin_ = modele;
    }
    ~DossierTemporaire()
    {
        std::error_code e;
        fs::remove_all(chemin_, e);
    }
    std::string operator/(std::string_view nom) const { return (chemin_ / nom).string(); }
    const fs::path& chemin() const { return chemin_; }

private:
    fs::path chemin_;
};

std::string lire(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void ecrire(const std::string& chemin, std::string_view contenu)
{
    std::ofstream(chemin, std::ios::binary) << contenu;
}

std::set<std::string> contenu_du_dossier(const fs::path& dossier)
{
    std::set<std::string> noms;
    for (const auto& entree : fs::directory_iterator(dossier)) {
        noms.insert(entree.path().filename().string());
    }
    return noms;
}

// Standard output of a shell command (file names here never need quoting beyond '').
std::string sortie_de(const std::string& commande)
{
    std::string sortie;
    if (FILE* p = ::popen(commande.c_str(), "r")) {
        char tampon[4096];
        std::size_t n;
        while ((n = std::fread(tampon, 1, sizeof tampon, p)) > 0) {
            sortie.append(tampon, n);
        }
        ::pclose(p);
    }
    return sortie;
}

// Runs of white space made one space, so that a line reads the same whatever the
// column layout pdftotext chose.
std::string espaces_simples(std::string_view s)
{
    std::string r;
    bool espace = false;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\f') {
            espace = true;
            continue;
        }
        if (espace && !r.empty()) {
            r += ' ';
        }
        espace = false;
        r += c;
    }
    return r;
}

std::string champ_pdfinfo(const std::string& info, std::string_view nom)
{
    std::istringstream lignes(info);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        if (ligne.starts_with(std::string(nom) + ":")) {
            return std::string(rogner(std::string_view(ligne).substr(nom.size() + 1)));
        }
    }
    return "<absent>";
}

}  // namespace

// ---------------------------------------------------------------- title and file name

TEST(Titre, ResolutionDuTitre)
{
    struct Cas {
        const char* chemin;
        std::optional<std::string_view> titre;
        const char* attendu;
    };
    const Cas cas[] = {
        {"/dossier/fiche_conjugaison.pdf", std::nullopt, "fiche_conjugaison"},
        {"/dossier/fiche_conjugaison.pdf", "", "fiche_conjugaison"},
        {"/dossier/fiche_conjugaison.pdf", " \t\n ", "fiche_conjugaison"},
        {"/dossier/fiche_conjugaison.pdf", "\u00A0\u2003\u3000", "fiche_conjugaison"},  // Unicode white space
        {"/dossier/x.pdf", "  Les verbes en -er  ", "Les verbes en -er"},
        {"/dossier/x.pdf", "\u202FÉté\u00A0", "Été"},
        {"/dossier/x.pdf", "a.b", "a.b"},
        {"/dossier/a.b.pdf", std::nullopt, "a.b"},
        {"/dossier/a..pdf", std::nullopt, "a."},
        {"/dossier/sans_point", std::nullopt, "sans_point"},
        {"/dossier/..pdf", std::nullopt, "..pdf"},
        {"/dossier/.pdf", std::nullopt, ".pdf"},
        {"/dossier.v2/fiche", std::nullopt, "fiche"},
        {"/dossier.v2/sous.dossier/fiche.finale.pdf", "  ", "fiche.finale"},
        {"fiche.pdf", std::nullopt, "fiche"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(resoudre_titre(c.chemin, c.titre), c.attendu) << c.chemin << " / " << c.titre.value_or("<absent>");
    }
}

TEST(NomDeFichier, NomProposeDepuisLeTitre)
{
    struct Cas {
        const char* nom;
        std::optional<std::string> titre;
        std::string attendu;
    };
    const std::string a199(199, 'a');
    std::string e_accent_250;
    for (int i = 0; i < 250; ++i) {
        e_accent_250 += "é";
    }
    const Cas cas[] = {
        {"absent", std::nullopt, "fiche_conjugaison"},
        {"vide", "", "fiche_conjugaison"},
        {"blanc", " \t ", "fiche_conjugaison"},
        {"blanc Unicode", "\u00A0\u2009", "fiche_conjugaison"},
        {"espaces autour", "  Mon titre  ", "Mon titre"},
        {"deux-points barre et point d'interrogation", "CM1: verbes/temps?", "CM1_ verbes_temps_"},
        {"les neuf", "\\/:*?\"<>|", "_________"},
        {"le reste intact", "Révision « être » — v1.2. fin", "Révision « être » — v1.2. fin"},
        {"250 caracteres puis espace a la coupe", a199 + " " + std::string(50, 'b'), a199},
        {"coupe en caracteres, pas en octets", e_accent_250, e_accent_250.substr(0, 400)},
        {"octets invalides conserves", "\xFF titre \xC3", "\xFF titre \xC3"},
        {"octets invalides comptes un par un", std::string(250, '\xFF'), std::string(200, '\xFF')},
    };
    for (const Cas& c : cas) {
        const std::string nom = _sanitize_filename(c.titre ? std::optional<std::string_view>(*c.titre) : std::nullopt);
        EXPECT_EQ(nom, c.attendu) << c.nom;
        EXPECT_FALSE(nom.empty()) << c.nom;
        EXPECT_LE(nombre_caracteres(nom), 200u) << c.nom;
        EXPECT_EQ(nom.find_first_of("\\/:*?\"<>|"), std::string::npos) << c.nom;
    }
}

// ---------------------------------------------------------------- real files

TEST(FichierPdf, UnePageA4AvecLesDeuxPolicesEtTousLesTextes)
{
    DossierTemporaire d;
    const std::string chemin = d / "fiche_conjugaison.pdf";
    const std::vector<Exercice> ex = essai::fixture().feuille();
    ASSERT_TRUE(generate_pdf(chemin, ex));

    const std::string info = sortie_de("pdfinfo '" + chemin + "'");
    EXPECT_EQ(champ_pdfinfo(info, "Pages"), "1");
    EXPECT_EQ(champ_pdfinfo(info, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_EQ(champ_pdfinfo(info, "Title"), "fiche_conjugaison");
    EXPECT_EQ(champ_pdfinfo(info, "Creator"), "fiches-conjugaison");
    EXPECT_EQ(champ_pdfinfo(info, "CreationDate"), "<absent>");

    // exactly the two base fonts, Type 1 in WinAnsiEncoding, not embedded
    std::istringstream lignes_polices(sortie_de("pdffonts '" + chemin + "'"));
    std::vector<std::string> polices;
    for (std::string ligne; std::getline(lignes_polices, ligne);) {
        if (!ligne.starts_with("name") && !ligne.starts_with("---")) {
            const std::string l = espaces_simples(ligne);
            polices.push_back(l.substr(0, l.find(" no no no ") + 9));
        }
    }
    EXPECT_EQ(polices, (std::vector<std::string>{"Helvetica Type 1 WinAnsi no no no",
                                                 "Helvetica-Bold Type 1 WinAnsi no no no"}));

    // the pupil lines in order, then the key title, then the answers in order
    const std::string texte = espaces_simples(sortie_de("pdftotext -layout '" + chemin + "' -"));
    std::size_t pos = 0;
    const auto suivant = [&](const std::string& attendu) {
        const std::size_t trouve = texte.find(espaces_simples(attendu), pos);
        EXPECT_NE(trouve, std::string::npos) << "not found after offset " << pos << ": " << attendu << "\n" << texte;
        if (trouve != std::string::npos) {
            pos = trouve + attendu.size();
        }
    };
    suivant("N° : ___");
    suivant("fiche_conjugaison");
    for (std::size_t k = 0; k < ex.size(); ++k) {
        suivant(std::to_string(k + 1) + ") " + _student_text(ex[k]));
    }
    suivant("fiche_conjugaison (correctif)");
    for (std::size_t k = 0; k < ex.size(); ++k) {
        suivant(std::to_string(k + 1) + ") " + _correction_parts(ex[k]).reponse);
    }
    // the two characters WinAnsiEncoding keeps outside Latin-1
    EXPECT_NE(texte.find("3) tes sœurs aiment"), std::string::npos);
    EXPECT_NE(texte.find("2) tu t’es promené"), std::string::npos);

    // the titles start where their centring puts them
    const std::string boites = sortie_de("pdftotext -bbox '" + chemin + "' -");
    EXPECT_NE(boites.find("xMin=\"231.78"), std::string::npos);  // pupil title at 231.7878
    EXPECT_NE(boites.find("xMin=\"194.70"), std::string::npos);  // key title at 194.7003
}

TEST(FichierPdf, TitreAccentueDansLaPageEtLesInformations)
{
    DossierTemporaire d;
    const std::string chemin = d / "f.pdf";
    ASSERT_TRUE(generate_pdf(chemin, essai::fixture().feuille(), "  élève, cœur et s’asseoir 😀 \u00A0"));
    EXPECT_EQ(champ_pdfinfo(sortie_de("pdfinfo '" + chemin + "'"), "Title"), "élève, cœur et s’asseoir ?");
    const std::string texte = espaces_simples(sortie_de("pdftotext -layout '" + chemin + "' -"));
    EXPECT_NE(texte.find("élève, cœur et s’asseoir ?"), std::string::npos) << texte;
    EXPECT_NE(texte.find("élève, cœur et s’asseoir ? (correctif)"), std::string::npos) << texte;
}

TEST(FichierPdf, MemesExercicesMemeTitreMemesOctets)
{
    const std::vector<std::vector<Exercice>> pages = {essai::fixture().feuille()};
    const auto a = rendre_pdf(pages, "Révisions");
    const auto b = rendre_pdf(pages, "Révisions");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->starts_with("%PDF-"));
    EXPECT_EQ(*a, *b);
    EXPECT_NE(*a, rendre_pdf(pages, "Révisions 2").value_or(""));

    DossierTemporaire d;
    ASSERT_TRUE(generate_pdf(d / "a.pdf", pages[0], "Révisions"));
    ASSERT_TRUE(generate_pdf(d / "b.pdf", pages[0], "Révisions"));
    EXPECT_EQ(lire(d / "a.pdf"), *a);
    EXPECT_EQ(lire(d / "b.pdf"), *a);
}

TEST(FichierPdf, UnePageParEleve)
{
    DossierTemporaire d;
    const std::vector<Exercice> ex = essai::fixture().feuille();
    std::vector<Exercice> autre(ex.rbegin(), ex.rend());
    ASSERT_TRUE(generate_pdf_pages(d / "classe.pdf", {ex, autre, ex}, "Classe"));
    EXPECT_EQ(champ_pdfinfo(sortie_de("pdfinfo '" + (d / "classe.pdf") + "'"), "Pages"), "3");
    // page 2 holds its own exercises, in its own order
    const std::string page2 = espaces_simples(sortie_de("pdftotext -f 2 -l 2 -layout '" + (d / "classe.pdf") + "' -"));
    EXPECT_NE(page2.find("1) " + _student_text(autre[0])), std::string::npos) << page2;
    EXPECT_NE(page2.find("1) " + _correction_parts(autre[0]).reponse), std::string::npos) << page2;
}

// ---------------------------------------------------------------- writing safely

TEST(Ecriture, LeCheminTelQuelRemplaceLeFichierEnPlace)
{
    DossierTemporaire d;
    const std::vector<Exercice> ex = essai::fixture().feuille();

    // no extension is added
    ASSERT_TRUE(generate_pdf(d / "fiche", ex));
    EXPECT_EQ(contenu_du_dossier(d.chemin()), std::set<std::string>{"fiche"});
    EXPECT_TRUE(lire(d / "fiche").starts_with("%PDF-"));

    // an existing file is replaced
    ecrire(d / "ancien.pdf", "ancien contenu");
    ASSERT_TRUE(generate_pdf(d / "ancien.pdf", ex, "Nouveau"));
    EXPECT_EQ(lire(d / "ancien.pdf"), rendre_pdf({ex}, "Nouveau").value());
    EXPECT_EQ(contenu_du_dossier(d.chemin()), (std::set<std::string>{"ancien.pdf", "fiche"}));

    // a link stays a link; the file it points at gets the sheet
    ecrire(d / "cible.pdf", "x");
    fs::create_symlink("cible.pdf", d / "lien.pdf");
    ASSERT_TRUE(generate_pdf(d / "lien.pdf", ex, "Lien"));
    EXPECT_TRUE(fs::is_symlink(d / "lien.pdf"));
    EXPECT_EQ(lire(d / "cible.pdf"), rendre_pdf({ex}, "Lien").value());

    // a relative path is taken from the working folder
    const fs::path ici = fs::current_path();
    fs::current_path(d.chemin());
    const bool relatif = generate_pdf("relatif.pdf", ex);
    fs::current_path(ici);
    EXPECT_TRUE(relatif);
    EXPECT_TRUE(lire(d / "relatif.pdf").starts_with("%PDF-"));
}

TEST(Ecriture, ModeNormalDUnNouveauFichier)
{
    DossierTemporaire d;
    const mode_t avant = ::umask(027);
    const bool ecrit = generate_pdf(d / "f.pdf", essai::fixture().feuille());
    ::umask(avant);
    ASSERT_TRUE(ecrit);
    struct stat infos {};
    ASSERT_EQ(::stat((d / "f.pdf").c_str(), &infos), 0);
    EXPECT_EQ(infos.st_mode & 07777, 0640u);  // the mkstemp file was 0600
}

// Each failure returns false, leaves no temporary file beside the target and leaves an
// existing file there as it was.
TEST(Ecriture, EchecsSansDegats)
{
    DossierTemporaire d;
    const std::vector<Exercice> ex = essai::fixture().feuille();
    ecrire(d / "texte.txt", "je suis un fichier ordinaire");
    fs::create_directory(d / "dossier.pdf");
    ecrire(d / "dossier.pdf/dedans.txt", "garde-moi");
    ecrire(d / "existant.pdf", "version précédente");
    std::vector<Exercice> incomplet = ex;
    incomplet[3].verbe = nullptr;

    struct Cas {
        const char* nom;
        std::string chemin;
        std::vector<std::vector<Exercice>> pages;
    };
    const Cas cas[] = {
        {"dossier absent", d / "absent/fiche.pdf", {ex}},
        {"dossier qui est un fichier", d / "texte.txt/fiche.pdf", {ex}},
        {"cible qui est un dossier", d / "dossier.pdf", {ex}},
        {"chemin qui finit par une barre", d / "existant.pdf/", {ex}},
        {"chemin vide", "", {ex}},
        {"aucune page, fichier existant", d / "existant.pdf", {}},
        {"exercice incomplet, fichier existant", d / "existant.pdf", {incomplet}},
    };
    const std::set<std::string> avant = contenu_du_dossier(d.chemin());
    for (const Cas& c : cas) {
        EXPECT_FALSE(generate_pdf_pages(c.chemin, c.pages)) << c.nom;
        EXPECT_EQ(contenu_du_dossier(d.chemin()), avant) << c.nom;
        EXPECT_EQ(contenu_du_dossier(d / "dossier.pdf"), std::set<std::string>{"dedans.txt"}) << c.nom;
        EXPECT_EQ(lire(d / "existant.pdf"), "version précédente") << c.nom;
        EXPECT_EQ(lire(d / "texte.txt"), "je suis un fichier ordinaire") << c.nom;
    }
    EXPECT_FALSE(generate_pdf(d / "absent/fiche.pdf", ex, "titre"));
}

// A disk that fills up half way: the write itself fails, here through a file size limit.
TEST(Ecriture, DisquePleinEnCoursDEcriture)
{
    DossierTemporaire d;
    ecrire(d / "existant.pdf", "version précédente");
    const auto ancien_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit ancienne{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &ancienne), 0);
    rlimit petite = ancienne;
    petite.rlim_cur = 512;  // a sheet is several times larger
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &petite), 0);
    const bool ecrit = generate_pdf(d / "existant.pdf", essai::fixture().feuille());
    ::setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, ancien_signal);

    EXPECT_FALSE(ecrit);
    EXPECT_EQ(lire(d / "existant.pdf"), "version précédente");
    EXPECT_EQ(contenu_du_dossier(d.chemin()), std::set<std::string>{"existant.pdf"});
}

// A folder nobody may change and a disk with no room left: false, and the file that was
// there keeps its bytes, with no temporary file beside it.
TEST(Ecriture, DossierImmuableEtDisquePlein)
{
    DossierTemporaire d;
    for (const auto sorte : {essai::DossierHostile::Sorte::Immuable, essai::DossierHostile::Sorte::DisquePlein}) {
        essai::DossierHostile hostile(sorte, d.chemin());
        if (!hostile.pret()) {
            std::cout << "[  SKIPPED ] " << hostile.raison() << std::endl;
            continue;
        }
        EXPECT_FALSE(generate_pdf(hostile.fichier(), essai::fixture().feuille(), "Titre"));
        EXPECT_TRUE(hostile.intact());
    }
}

TEST(FichierPdf, TitreTresLongOuAvecCaracteresDeControle)
{
    DossierTemporaire d;
    std::string titre("a\0b\x01\x7F", 5);
    titre += std::string(70000, 'x');  // longer than a PDF string object may be
    ASSERT_TRUE(generate_pdf(d / "long.pdf", essai::fixture().feuille(), titre));
    const std::string info_titre = champ_pdfinfo(sortie_de("pdfinfo '" + (d / "long.pdf") + "'"), "Title");
    EXPECT_TRUE(info_titre.starts_with("a?b??xxx")) << info_titre.substr(0, 20);
}

// libharu's errors are recorded, never thrown, and fail the document as a whole.
TEST(FichierPdf, ErreurDeLibharuFaitEchouerLeDocument)
{
    {
        HaruDocument doc;
        ASSERT_TRUE(doc.cree());
        HaruCanvas c = doc.nouvelle_page();
        c.set_fill({0.5, 0.5, 0.5});
        c.line(0, 0, 10, 10);
        EXPECT_EQ(doc.erreur(), HPDF_OK);
        EXPECT_TRUE(doc.octets().has_value());
    }
    {
        HaruDocument doc;
        HaruCanvas c = doc.nouvelle_page();
        c.set_fill({2, 0, 0});  // out of range for libharu
        c.text_at(10, 10, "suite");
        EXPECT_NE(doc.erreur(), HPDF_OK);
        EXPECT_FALSE(doc.octets().has_value());
    }
}
