// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheet files: the title and the proposed file name, and real PDF files read back
// with poppler's tools. How the file is written is tst_ecriture's.
#include "tests/fixtures_feuille.h"
#include "tests/outils_essai.h"
#include "worksheet/canevas_haru.h"
#include "engine/enonce.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"
#include "texte/texte.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace fiches;
using essai::DossierTemporaire;
using essai::espaces_simples;
using essai::sortie_de;
using essai::texte_pdf;

namespace {

// Reads one field from the text pdfinfo prints, one "Name: value" line per field. The first line
// that matches wins, and its value is trimmed because pdfinfo pads the values into a column.
std::string champ_pdfinfo(const std::string& info, std::string_view nom)
{
    std::istringstream lignes(info);
    std::string ligne;
    while (std::getline(lignes, ligne)) {
        // The colon is part of the prefix, so a name matches only as the whole label: "Page" would
        // not be taken for "Pages:" or "Page size:". The substr below then skips the name and that
        // colon, hence the + 1.
        if (ligne.starts_with(std::string(nom) + ":")) {
            return std::string(rogner(std::string_view(ligne).substr(nom.size() + 1)));
        }
    }
    // A marker rather than an empty string, so a test can tell a field that is missing from one
    // that is there without a value.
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
    // A title that is blank once trimmed, Unicode spaces included, gives way to the last component
    // of the path without its extension. Only the last dot of that component counts: "a.b.pdf"
    // gives "a.b", and the dot of "/dossier.v2/" cuts nothing. A name with nothing but dots before
    // its extension, such as "..pdf", is kept whole.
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
        // No title and an empty title reach the function as the same empty view, so both must fall
        // back to the path. The "<absent>" text serves the failure message alone.
        EXPECT_EQ(titre_de_fiche(c.titre.value_or(""), c.chemin), c.attendu) << c.chemin << " / " << c.titre.value_or("<absent>");
    }
}

TEST(NomDeFichier, NomProposeDepuisLeTitre)
{
    struct Cas {
        const char* nom;
        // A std::string and not a C string, because one case holds a NUL in the middle that a
        // const char* would end at.
        std::optional<std::string> titre;
        std::string attendu;
    };
    // With the space that follows, these 199 letters make exactly 200 characters. The cut falls
    // just after the space, which must then be trimmed, leaving 199.
    const std::string a199(199, 'a');
    // Two limits apply, and the tighter one decides: 200 characters, and 251 bytes. 125 "é" take
    // 250 bytes and a 126th would make 252; 120 "a" and 43 "€" take 249, and one more "€" would
    // make 252; 62 emoji take 248. For 250 plain letters the character limit comes first and
    // leaves 200. A byte that is not valid UTF-8 counts as one character and is kept as it is.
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
        {"octets invalides conserves", "\xFF titre \xC3", "\xFF titre \xC3"},
        {"octets invalides comptes un par un", std::string(250, '\xFF'), std::string(200, '\xFF')},
        // 255 bytes with ".pdf": the name keeps at most 251, whole characters only
        {"140 e accent : 125, 250 octets", essai::repete("é", 140), essai::repete("é", 125)},
        {"euro de 3 octets jamais coupe", std::string(120, 'a') + essai::repete("€", 50), std::string(120, 'a') + essai::repete("€", 43)},
        {"emoji de 4 octets", essai::repete("😀", 70), essai::repete("😀", 62)},
        {"200 caracteres avant 251 octets", std::string(250, 'a') + " b", std::string(200, 'a')},
        {"espace a la coupe en octets", essai::repete("é", 124) + "  " + essai::repete("é", 10), essai::repete("é", 124)},
        // control characters, C0 and C1, and the bidirectional controls
        {"tabulation et retour dedans", "CM1\tCM2\nCE2", "CM1_CM2_CE2"},
        {"NUL", std::string("a\0b", 3), "a_b"},
        {"C0 et DEL", "\x01titre\x1F\x7F!", "_titre__!"},
        {"C1", "a\u0080b\u0085c\u009F", "a_b_c_"},
        {"bidi qui retourne l'extension", "fiche\u202Efdp.exe", "fiche_fdp.exe"},
        {"tous les bidi", "\u202A\u202B\u202C\u202D\u202Ex\u2066\u2067\u2068\u2069", "_____x____"},
        // every invisible format character (Unicode category Cf), not only the bidi controls
        {"marques de direction", "a\u200Eb\u200Fc\u061Cd", "a_b_c_d"},
        {"largeur nulle et BOM", "\uFEFFa\u200Bb\u200Cc\u200Dd\u2060e", "_a_b_c_d_e"},
        {"trait d'union conditionnel et etiquettes", "a\u00ADb\U000E0041c", "a_b_c"},
        {"titre avec LRM", "\u200ELe futur", "_Le futur"},
        {"voisins gardes", "a\u200Ab\u2010c\u2011d\u2065e\u2070", "a\u200Ab\u2010c\u2011d\u2065e\u2070"},
        // a name that starts with a dot hides itself, "." and ".." name folders
        {"un point", ".", "fiche_conjugaison"},
        {"deux points", "..", "fiche_conjugaison"},
        {"points et espaces", " ... ", "fiche_conjugaison"},
        {"points de suspension en tete", "...et maintenant, le futur", "et maintenant, le futur"},
        {"points et espaces en tete", ". . .\u00A0Le futur.", "Le futur."},
        {"point au debut retire", ".x", "x"},
        {"point a la fin garde", "a.", "a."},
        {"points dedans gardes", "v1..2", "v1..2"},
        {"points puis barre", "../", "_"},
    };
    for (const Cas& c : cas) {
        // An absent title is passed on as nullopt, distinct from an empty one, so both entries are
        // exercised. The view points into the table's own string, which outlives the call.
        const std::string nom = _sanitize_filename(c.titre ? std::optional<std::string_view>(*c.titre) : std::nullopt);
        // The rules below are checked on each row as well as the exact name, so a row added to the
        // table is held to them too.
        EXPECT_EQ(nom, c.attendu) << c.nom;
        EXPECT_FALSE(nom.empty()) << c.nom;
        EXPECT_LE(nombre_caracteres(nom), 200u) << c.nom;
        // The 4 bytes are those of ".pdf", which the proposed name does not carry yet.
        EXPECT_LE(nom.size() + 4, 255u) << c.nom;
        EXPECT_EQ(nom.find_first_of("\\/:*?\"<>|"), std::string::npos) << c.nom;
        EXPECT_NE(nom.front(), '.') << c.nom;
        // This catches steps done in the wrong order: if the cut came after the last trimming, a
        // name could end in a space that a second pass would remove.
        EXPECT_EQ(_sanitize_filename(nom), nom) << c.nom;  // a proposed name proposes itself
    }
}

// ---------------------------------------------------------------- real files

TEST(FichierPdf, UnePageA4AvecLesDeuxPolicesEtTousLesTextes)
{
    DossierTemporaire d;
    const std::string chemin = d / "fiche_conjugaison.pdf";
    const std::vector<Exercice> ex = essai::fixture().feuille();
    // No title is given here, so the one expected in the information and on the page comes from
    // the file name.
    ASSERT_TRUE(generate_pdf(chemin, ex));

    const std::string info = sortie_de("pdfinfo '" + chemin + "'");
    EXPECT_EQ(champ_pdfinfo(info, "Pages"), "1");
    EXPECT_EQ(champ_pdfinfo(info, "Page size"), "595.276 x 841.89 pts (A4)");
    EXPECT_EQ(champ_pdfinfo(info, "Title"), "fiche_conjugaison");
    EXPECT_EQ(champ_pdfinfo(info, "Creator"), "fiches-conjugaison");
    // A creation date would make two runs differ, while the same exercises and title must give the
    // same bytes.
    EXPECT_EQ(champ_pdfinfo(info, "CreationDate"), "<absent>");

    // exactly the two base fonts, Type 1 in WinAnsiEncoding, not embedded
    std::istringstream lignes_polices(sortie_de("pdffonts '" + chemin + "'"));
    std::vector<std::string> polices;
    for (std::string ligne; std::getline(lignes_polices, ligne);) {
        // The first two lines of pdffonts are its column heads and a rule of dashes.
        if (!ligne.starts_with("name") && !ligne.starts_with("---")) {
            const std::string l = espaces_simples(ligne);
            // The three "no" are the embedded, subset and Unicode columns. Adding 9 keeps them
            // without the space that follows, which drops the object number at the end of the
            // line, since that is no part of what is checked.
            polices.push_back(l.substr(0, l.find(" no no no ") + 9));
        }
    }
    EXPECT_EQ(polices, (std::vector<std::string>{"Helvetica Type 1 WinAnsi no no no",
                                                 "Helvetica-Bold Type 1 WinAnsi no no no"}));

    // the pupil lines in order, then the key title, then the answers in order
    const std::string texte = espaces_simples(texte_pdf(chemin));
    std::size_t pos = 0;
    // Searches from the end of the previous match, so finding each text also proves the order.
    // After a miss the position stays where it was, and the later texts are still looked for.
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
    // Passing the key title moves the search beyond the pupil part, so an answer cannot be matched
    // by a line printed above it.
    suivant("fiche_conjugaison (correctif)");
    for (std::size_t k = 0; k < ex.size(); ++k) {
        suivant(std::to_string(k + 1) + ") " + _correction_parts(ex[k]).reponse);
    }
    // the two characters WinAnsiEncoding keeps outside Latin-1
    EXPECT_NE(texte.find("3) tes sœurs aiment"), std::string::npos);
    EXPECT_NE(texte.find("2) tu t’es promené"), std::string::npos);

    // the titles start where their centring puts them
    const std::string boites = texte_pdf(chemin, "-bbox");
    // The number is matched as text and stops after two decimals, so the digits beyond them may
    // vary.
    EXPECT_NE(boites.find("xMin=\"231.78"), std::string::npos);  // pupil title at 231.7878
    EXPECT_NE(boites.find("xMin=\"194.70"), std::string::npos);  // key title at 194.7003
}

TEST(FichierPdf, TitreAccentueDansLaPageEtLesInformations)
{
    DossierTemporaire d;
    const std::string chemin = d / "f.pdf";
    // The spaces around the title, the no-break one included, must be gone from the information as
    // well as from the page.
    ASSERT_TRUE(generate_pdf(chemin, essai::fixture().feuille(), "  élève, cœur et s’asseoir 😀 \u00A0"));
    // the information keeps the title whole; the page draws what its fonts cannot as "?"
    EXPECT_EQ(champ_pdfinfo(sortie_de("pdfinfo '" + chemin + "'"), "Title"), "élève, cœur et s’asseoir 😀");
    const std::string texte = espaces_simples(texte_pdf(chemin));
    // The emoji takes four bytes in UTF-8 but gives a single "?", as the replacement goes by
    // character and not by byte.
    EXPECT_NE(texte.find("élève, cœur et s’asseoir ?"), std::string::npos) << texte;
    EXPECT_NE(texte.find("élève, cœur et s’asseoir ? (correctif)"), std::string::npos) << texte;
}

// French typography and ordinals are folded into what the fonts print; the information
// keeps what was typed.
TEST(FichierPdf, TitrePlieDansLaPageEntierDansLesInformations)
{
    DossierTemporaire d;
    const std::string chemin = d / "f.pdf";
    // One character for each kind of folding: the narrow no-break space, the raised "ᵉ", the
    // no-break hyphen and the "ﬁ" ligature each have a printable equivalent. "≠" has none and ends
    // as "?".
    const std::string titre = "Le présent\u202F: 6ᵉ, porte\u2011monnaie, ﬁn ≠";
    ASSERT_TRUE(generate_pdf(chemin, essai::fixture().feuille(), titre));
    EXPECT_EQ(champ_pdfinfo(sortie_de("pdfinfo '" + chemin + "'"), "Title"), titre);
    // pdftotext gives the no-break space as a space
    const std::string texte = espaces_simples(texte_pdf(chemin));
    EXPECT_NE(texte.find("Le présent : 6e, porte-monnaie, fin ? (correctif)"), std::string::npos) << texte;
}

TEST(FichierPdf, MemesExercicesMemeTitreMemesOctets)
{
    const JeuDeFiches pages = {essai::fixture().feuille()};
    const auto a = rendre_pdf(pages, "Révisions");
    const auto b = rendre_pdf(pages, "Révisions");
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->starts_with("%PDF-"));
    EXPECT_EQ(*a, *b);
    // The title must reach the bytes, otherwise the equality above would prove little.
    EXPECT_NE(*a, rendre_pdf(pages, "Révisions 2").value_or(""));

    DossierTemporaire d;
    ASSERT_TRUE(generate_pdf(d / "a.pdf", pages[0].exercices, "Révisions"));
    ASSERT_TRUE(generate_pdf(d / "b.pdf", pages[0].exercices, "Révisions"));
    // The files have different names and yet the same bytes as the document made in memory: once a
    // title is given, the file name leaves no trace in the content.
    EXPECT_EQ(essai::lire_fichier(d / "a.pdf"), *a);
    EXPECT_EQ(essai::lire_fichier(d / "b.pdf"), *a);
}

TEST(FichierPdf, UnePageParEleve)
{
    DossierTemporaire d;
    const std::vector<Exercice> ex = essai::fixture().feuille();
    std::vector<Exercice> autre(ex.rbegin(), ex.rend());
    ASSERT_TRUE(generate_pdf_pages(d / "classe.pdf", {ex, autre, ex}, "Classe"));
    EXPECT_EQ(essai::pages_pdf(d / "classe.pdf"), 3);
    // page 2 holds its own exercises, in its own order
    const std::string page2 = espaces_simples(texte_pdf(d / "classe.pdf", "-f 2 -l 2 -layout"));
    EXPECT_NE(page2.find("1) " + _student_text(autre[0])), std::string::npos) << page2;
    EXPECT_NE(page2.find("1) " + _correction_parts(autre[0]).reponse), std::string::npos) << page2;
}

TEST(FichierPdf, TitreTresLongOuAvecCaracteresDeControle)
{
    DossierTemporaire d;
    // The length is given because the literal holds a NUL, where the constructor would otherwise
    // stop after "a".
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
        // The sound document comes first as a control: it shows that the failure in the second
        // block comes from the bad colour and not from the way the page is set up.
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
        // Drawing goes on after the error on purpose: the call must return normally, and the error
        // must still be recorded afterwards.
        c.text_at(10, 10, "suite");
        EXPECT_NE(doc.erreur(), HPDF_OK);
        // A document with an error yields no bytes at all, so a caller cannot write out a
        // half-drawn page.
        EXPECT_FALSE(doc.octets().has_value());
    }
}
