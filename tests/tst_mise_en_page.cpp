// SPDX-License-Identifier: GPL-3.0-or-later
// The page layout, painted on a canvas that records every call, and the text conversion
// and string widths shared by every canvas.
#include "tests/canevas_enregistreur.h"
#include "worksheet/canevas_haru.h"
#include "data/cadres.h"
#include "engine/enonce.h"
#include "data/etiquettes.h"
#include "tests/fixtures_feuille.h"
#include "worksheet/impression.h"
#include "worksheet/mise_en_page.h"
#include "tests/outils_essai.h"
#include "engine/phrase.h"
#include "worksheet/pliage_winansi.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"
#include "texte/texte.h"
#include "engine/tirage.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace fiches;
using namespace fiches::essai;

namespace {

constexpr double PRECISION = 0.001;  // points

// Starts from colours, width and font that no element leaves, so that what an element
// sets is seen. Lines start solid on a page, and only the cut line dashes them.
CanevasEnregistreur canevas_sale()
{
    CanevasEnregistreur c;
    c.set_fill({0.5, 0.5, 0.5});
    c.set_stroke({0.3, 0.2, 0.1});
    c.set_line_width(7);
    c.set_font(Police::HelveticaBold, 33);
    return c;
}

void attendre_texte(const Trace& t, double x, double y, Police p, double taille, Couleur fill, std::string_view texte)
{
    EXPECT_EQ(t.genre, Trace::Texte);
    EXPECT_NEAR(t.x1, x, PRECISION) << texte;
    EXPECT_NEAR(t.y1, y, PRECISION) << texte;
    EXPECT_EQ(t.etat.police, p) << texte;
    EXPECT_EQ(t.etat.taille, taille) << texte;
    EXPECT_EQ(t.etat.fill, fill) << texte;
    EXPECT_EQ(t.texte, texte);
}

// "n) " in black Helvetica 9 at the left of row k
void attendre_numero(const Trace& t, int k, double y)
{
    attendre_texte(t, 64.6929, y, Police::Helvetica, 9, PDF_BLACK, std::to_string(k + 1) + ") ");
}

// where the text of row k starts, after its number label: two digits push row 10 right
double x_apres_numero(int k)
{
    return k < 9 ? 75.1959 : 80.1999;
}

// a grey band across the whole page, from y up
void attendre_bande(const Trace& t, double y, double hauteur)
{
    EXPECT_EQ(t.genre, Trace::Rect);
    EXPECT_NEAR(t.x1, 0, PRECISION);
    EXPECT_NEAR(t.y1, y, PRECISION);
    EXPECT_NEAR(t.x2, 595.2756, PRECISION);
    EXPECT_NEAR(t.y2, hauteur, PRECISION);
    EXPECT_EQ(t.etat.fill, PDF_HEADER_BG);
}

// a horizontal line at y from x1 to x2, in that stroke
void attendre_ligne(const Trace& t, double x1, double x2, double y, Couleur stroke, double largeur)
{
    EXPECT_EQ(t.genre, Trace::Ligne);
    EXPECT_NEAR(t.x1, x1, PRECISION);
    EXPECT_NEAR(t.x2, x2, PRECISION);
    EXPECT_NEAR(t.y1, y, PRECISION);
    EXPECT_NEAR(t.y2, y, PRECISION);
    EXPECT_EQ(t.etat.stroke, stroke);
    EXPECT_EQ(t.etat.line_width, largeur);
}

// a light solid rule from margin to margin at y
void attendre_trait_clair(const Trace& t, double y)
{
    attendre_ligne(t, 56.6929, 538.5827, y, PDF_LINE_LIGHT, 0.5);
    EXPECT_FALSE(t.etat.dash.has_value());
}

// What a reader of the page sees, in the order painted: every rectangle and line, and
// every text that inks something (an empty text leaves no mark, wherever it is drawn).
std::vector<Trace> visibles(const CanevasEnregistreur& c)
{
    std::vector<Trace> v;
    for (const Trace& t : c.traces) {
        if (t.genre != Trace::Texte || !t.texte.empty()) {
            v.push_back(t);
        }
    }
    return v;
}

// A text the reader sees lies whole between the left and right margins.
void attendre_entre_les_marges(const Trace& t)
{
    ASSERT_EQ(t.genre, Trace::Texte);
    EXPECT_GE(t.x1, MARGIN - PRECISION) << t.texte;
    EXPECT_LE(t.x1 + largeur_texte(t.texte, t.etat.police, t.etat.taille), A4_WIDTH - MARGIN + PRECISION) << t.texte;
}

void attendre_repos(const CanevasEnregistreur& c)
{
    EXPECT_EQ(c.etat.stroke, PDF_BLACK);
    EXPECT_EQ(c.etat.line_width, 1);
    EXPECT_EQ(c.etat.fill, PDF_BLACK);
    EXPECT_EQ(c.etat.police, Police::Helvetica);
    EXPECT_EQ(c.etat.taille, 10);
}

// Row baselines of the two halves, rows 1 to 10.
constexpr double BASES_ELEVE[10] = {733.4740, 702.2315, 670.9890, 639.7465, 608.5039,
                                    577.2614, 546.0189, 514.7764, 483.5339, 452.2913};
constexpr double BASES_CORRIGE[10] = {348.3504, 312.7559, 277.1614, 241.5669, 205.9724,
                                      170.3780, 134.7835, 99.1890, 63.5945, 28.0000};

}  // namespace

// ---------------------------------------------------------------- text conversion

TEST(Encodage, CaracteresDuTexteEtSubstituts)
{
    struct Cas {
        const char* nom;
        std::string utf8;
        std::string winansi;
    };
    const Cas cas[] = {
        {"accents", "élève", "\xE9l\xE8ve"},
        {"ligature oe", "cœur", "c\x9Cur"},
        {"apostrophe typographique", "s’asseoir", "s\x92" "asseoir"},
        {"apostrophe droite", "j'aime", "j'aime"},
        {"degre du numero", "N° : ___", "N\xB0 : ___"},
        {"table 0x80-0x9F", "€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ", "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
        {"espace insecable et y trema", "a\u00A0\u00FF", "a\xA0\xFF"},
        {"emoji", "a😀b", "a?b"},
        {"chinois", "中文", "??"},
        {"accent combinant", "e\u0301", "e?"},
        {"octet invalide", "a\xFF" "b", "a?b"},
        {"sequence tronquee", "\xC3", "?"},
        {"surrogate encode", "\xED\xA0\x80", "???"},
        {"controles", "\t\n\x01\x7F", "????"},
        {"controle C1", "\u0085\u0092", "??"},
        {"octet nul", std::string("a\0b", 3), "a?b"},
        {"vide", "", ""},
    };
    for (const Cas& c : cas) {
        const std::string octets = vers_winansi(c.utf8);
        EXPECT_EQ(octets, c.winansi) << c.nom;
        EXPECT_EQ(octets.find('\0'), std::string::npos) << c.nom;
        // a substituted character is measured as the "?" it is drawn as
        long milliemes = 0;
        for (unsigned char o : octets) {
            milliemes += largeur_glyphe(Police::Helvetica, o);
        }
        EXPECT_DOUBLE_EQ(largeur_texte(c.utf8, Police::Helvetica, 12), milliemes * 12 / 1000.0) << c.nom;
    }
}

// What the fonts lack is folded into what prints the same, or made "?" and named.
TEST(Pliage, CaracteresPliesOuNommes)
{
    struct Cas {
        const char* nom;
        std::string utf8;
        std::string plie;
        std::vector<char32_t> remplaces;
    };
    const Cas cas[] = {
        {"espace fine insecable", "Le présent\u202F:", "Le présent\u00A0:", {}},
        {"espace fine", "Quoi\u2009?", "Quoi\u00A0?", {}},
        {"espaces larges", "a\u2003b\u3000c", "a b c", {}},
        {"ordinaux", "6ᵉ, 2ᵉ trimestre, 1ʳᵉ, 2ᵈ", "6e, 2e trimestre, 1re, 2d", {}},
        {"traits d'union", "porte\u2011monnaie, demi\u2010heure, 3 \u2212 1", "porte-monnaie, demi-heure, 3 - 1", {}},
        {"ligatures", "ﬁn ﬂeur ﬀ ﬃ ﬄ", "fin fleur ff ffi ffl", {}},
        {"exposants", "10⁴ m² x³ ⁰", "104 m² x³ 0", {}},
        {"indices", "H₂O", "H2O", {}},
        {"pleine chasse", "Ａｂｃ！～", "Abc!~", {}},
        {"apostrophe lettre", "l\u02BCécole", "l’école", {}},
        {"invisibles", "a\u200Bb\u2060c\uFEFFd", "abcd", {}},
        {"selecteur de variante", "\u2665\uFE0F", "?", {0x2665}},
        {"deja imprimable", "élève, cœur, s’asseoir € … « » ¹ ½ ?", "élève, cœur, s’asseoir € … « » ¹ ½ ?", {}},
        {"nommes une fois", "1 ≠ 2 😀 ≠", "1 ? 2 ? ?", {U'≠', U'😀'}},
        {"lettre sans equivalent", "Ōsaka", "?saka", {U'Ō'}},
        {"controle", "a\x01" "b", "a?b", {0x01}},
        {"octet invalide", "a\xFF" "b", "a?b", {0xFFFD}},
        {"vide", "", "", {}},
    };
    for (const Cas& c : cas) {
        const TextePlie p = plier_pour_winansi(c.utf8);
        EXPECT_EQ(p.texte, c.plie) << c.nom;
        EXPECT_EQ(p.remplaces, c.remplaces) << c.nom;
    }
}

// Over every character of the first three planes: the folded text prints as it stands,
// a character the encoding holds is kept as it is, and "?" appears exactly for the
// characters named.
TEST(Pliage, ToutCeQuiSortSImprime)
{
    int plies = 0;
    for (char32_t c = 1; c < 0x30000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;  // surrogates are no characters
        }
        std::string utf8;
        ajouter_utf8(utf8, c);
        const TextePlie p = plier_pour_winansi(utf8);
        for (std::size_t i = 0; i < p.texte.size();) {
            const PointCode q = decoder_utf8(p.texte, i);
            ASSERT_TRUE(octet_winansi(q.valeur) != '?' || q.valeur == U'?') << std::hex << static_cast<long>(c);
            i += q.octets;
        }
        if (octet_winansi(c) != '?') {
            ASSERT_EQ(p.texte, utf8) << std::hex << static_cast<long>(c);
        }
        const bool nomme = p.remplaces == std::vector<char32_t>{c};
        ASSERT_TRUE(nomme || p.remplaces.empty()) << std::hex << static_cast<long>(c);
        // "?" only for a character named, and for the question marks themselves
        const bool point_d_interrogation = c == U'?' || c == U'？';
        ASSERT_EQ(p.texte.find('?') != std::string::npos, nomme || point_d_interrogation)
            << std::hex << static_cast<long>(c);
        if (nomme) {
            ASSERT_EQ(p.texte, "?") << std::hex << static_cast<long>(c);
        }
        plies += !nomme && octet_winansi(c) == '?';
    }
    EXPECT_GT(plies, 150);  // the table and the full-width forms all took part
}

// The conversion and the widths agree with libharu's own WinAnsiEncoding table and
// base-font metrics, byte for byte: what is measured is what the file shows.
TEST(Encodage, AccordAvecLaTableEtLesMetriquesDeLibharu)
{
    HPDF_Doc brut = HPDF_New(nullptr, nullptr);
    ASSERT_NE(brut, nullptr);
    HPDF_Encoder encodeur = HPDF_GetEncoder(brut, "WinAnsiEncoding");
    HPDF_Font polices[] = {HPDF_GetFont(brut, "Helvetica", "WinAnsiEncoding"),
                           HPDF_GetFont(brut, "Helvetica-Bold", "WinAnsiEncoding")};
    std::vector<bool> encode(0x3000, false);
    int codes = 0;
    for (int octet = 0x20; octet <= 0xFF; ++octet) {
        const HPDF_UNICODE u = HPDF_Encoder_GetUnicode(encodeur, static_cast<HPDF_UINT16>(octet));
        if (u == 0) {
            continue;  // a code the encoding leaves empty
        }
        ++codes;
        ASSERT_LT(u, encode.size());
        encode[u] = true;
        EXPECT_EQ(static_cast<unsigned char>(octet_winansi(u)), octet) << std::hex << u;
        const HPDF_BYTE b = static_cast<HPDF_BYTE>(octet);
        EXPECT_EQ(largeur_glyphe(Police::Helvetica, b), static_cast<int>(HPDF_Font_TextWidth(polices[0], &b, 1).width)) << octet;
        EXPECT_EQ(largeur_glyphe(Police::HelveticaBold, b), static_cast<int>(HPDF_Font_TextWidth(polices[1], &b, 1).width)) << octet;
    }
    EXPECT_EQ(codes, 218);
    for (char32_t u = 0; u < encode.size(); ++u) {
        if (!encode[u]) {
            EXPECT_EQ(octet_winansi(u), '?') << std::hex << static_cast<unsigned>(u);
        }
    }
    HPDF_Free(brut);
}

TEST(Metriques, LargeursStandardSansCrenage)
{
    struct Cas {
        std::string_view texte;
        Police police;
        double taille;
        double largeur;
    };
    const Cas cas[] = {
        {"fiche_conjugaison", Police::HelveticaBold, 15, 131.7},
        {"fiche_conjugaison (correctif)", Police::HelveticaBold, 15, 205.875},
        {"N° : ___", Police::Helvetica, 10, 36.24},
        {"Prénom : _______________", Police::Helvetica, 10, 126.75},
        {"Date : ________________________", Police::Helvetica, 10, 162.9},
        {"Classe : ____", Police::Helvetica, 10, 61.14},
        {"1) ", Police::Helvetica, 9, 10.503},
        {"10) ", Police::Helvetica, 9, 15.507},
        {"'", Police::Helvetica, 1000, 191},  // the straight quote glyph, not a typographic one
        {"'", Police::HelveticaBold, 1000, 238},
        {"AV", Police::Helvetica, 1000, 1334},  // no kerning pair applied
        {"😀", Police::Helvetica, 1000, 556},  // drawn as "?"
    };
    for (const Cas& c : cas) {
        EXPECT_NEAR(largeur_texte(c.texte, c.police, c.taille), c.largeur, 1e-9) << c.texte;
    }
}

// ---------------------------------------------------------------- layout

TEST(MiseEnPage, EnTeteBandeChampsEtTrait)
{
    CanevasEnregistreur c = canevas_sale();
    _draw_header_full_width(c, 819.8898);
    // the band, the four fields on it from left to right, the rule under them; nothing else
    const std::vector<Trace> v = visibles(c);
    ASSERT_EQ(v.size(), 6u);

    attendre_bande(v[0], 803.8898, 32);

    const double x_champs[4] = {56.6929, 124.5528, 282.9228, 477.4427};
    for (int i = 0; i < 4; ++i) {
        attendre_texte(v[1 + i], x_champs[i], 819.8898, Police::Helvetica, 10, PDF_BLACK, HEADER_PARTS[i]);
        attendre_entre_les_marges(v[1 + i]);
    }
    // the last field ends on the right margin
    EXPECT_NEAR(v[4].x1 + largeur_texte(HEADER_PARTS[3], Police::Helvetica, 10), 538.5827, PRECISION);

    attendre_trait_clair(v[5], 801.8898);
    EXPECT_EQ(c.etat.stroke, PDF_BLACK);
    EXPECT_EQ(c.etat.line_width, 1);
}

TEST(MiseEnPage, MoitieEleve)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    CanevasEnregistreur c = canevas_sale();
    draw_student_half(c, ex, "fiche_conjugaison");
    // what the pupil sees, top down: the header (band, 4 fields, rule), the title and its
    // rule, then 10 rows of a number and a line; nothing else
    const std::vector<Trace> v = visibles(c);
    ASSERT_EQ(v.size(), 6u + 2 + 20);

    attendre_texte(v[6], 231.7878, 779.7165, Police::HelveticaBold, 15, PDF_TITLE_RED, "fiche_conjugaison");
    attendre_entre_les_marges(v[6]);
    attendre_trait_clair(v[7], 769.7165);

    for (int k = 0; k < 10; ++k) {
        attendre_numero(v[8 + 2 * k], k, BASES_ELEVE[k]);
        attendre_texte(v[9 + 2 * k], x_apres_numero(k), BASES_ELEVE[k], Police::Helvetica, 12, PDF_TEXT_BLUE,
                       _student_text(ex[k]));
        attendre_entre_les_marges(v[9 + 2 * k]);
        // each row below the title's rule and under the row before it
        EXPECT_LT(v[8 + 2 * k].y1, k == 0 ? v[7].y1 : v[6 + 2 * k].y1) << k;
    }
    // the two-digit label pushes row 10's text right
    EXPECT_NEAR(v[27].x1 - v[25].x1, 5.004, PRECISION);
    // 10 mm + 3 pt above the cut line
    EXPECT_NEAR(v[27].y1 - HALF_HEIGHT, 10 * 72 / 25.4 + 3, PRECISION);
    attendre_repos(c);
}

// A preset's sheet speaks to its class: an instruction under the title, the tenses as a
// CE1 class names them, the key titled "(corrigé)"; the rows make room and stay above the
// cut line, the instruction between the margins.
TEST(MiseEnPage, ConsigneEtNomsDeLaClasse)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    const Presentation classe = presentation_de_classe(NomsDesTemps::Classe);
    CanevasEnregistreur c = canevas_sale();
    draw_student_half(c, ex, "fiche_conjugaison", std::nullopt, classe);
    // header (band, 4 fields, rule), title, instruction, title rule, 10 × (number, line)
    ASSERT_EQ(c.traces.size(), 6u + 3 + 20);
    attendre_texte(c.traces[6], 231.7878, 779.7165, Police::HelveticaBold, 15, PDF_TITLE_RED, "fiche_conjugaison");
    // the instruction from the left margin, 14 pt under the title's bottom, then the rule
    // 4 pt under its own bottom
    attendre_texte(c.traces[7], 56.6929, 759.7165, Police::Helvetica, TAILLE_CONSIGNE, PDF_BLACK,
                   "Conjugue chaque verbe au temps indiqué.");
    EXPECT_LE(56.6929 + largeur_texte(c.traces[7].texte, Police::Helvetica, TAILLE_CONSIGNE), 538.5827);
    attendre_trait_clair(c.traces[8], 751.7165);
    double avant = 751.7165;
    for (int k = 0; k < 10; ++k) {
        const Trace& ligne = c.traces[10 + 2 * k];
        EXPECT_EQ(ligne.texte, _student_text(ex[k], NomsDesTemps::Classe));
        EXPECT_LT(ligne.y1, avant - 12);  // a line's height below the one before
        avant = ligne.y1;
    }
    // the last row as far above the cut line as without an instruction
    EXPECT_NEAR(c.traces[28].y1 - HALF_HEIGHT, 10 * 72 / 25.4 + 3, PRECISION);
    attendre_repos(c);

    CanevasEnregistreur corrige = canevas_sale();
    draw_correction_half(corrige, ex, "fiche_conjugaison", std::nullopt, classe);
    EXPECT_EQ(corrige.traces[1].texte, "fiche_conjugaison (corrigé)");

    // the default presentation is the sheet as it always was
    CanevasEnregistreur defaut = canevas_sale(), sans = canevas_sale();
    dessiner_feuille(defaut, ex, "fiche_conjugaison", std::nullopt, Presentation{});
    dessiner_feuille(sans, ex, "fiche_conjugaison");
    ASSERT_EQ(defaut.traces.size(), sans.traces.size());
    for (std::size_t i = 0; i < sans.traces.size(); ++i) {
        EXPECT_EQ(defaut.traces[i].texte, sans.traces[i].texte);
        EXPECT_EQ(defaut.traces[i].y1, sans.traces[i].y1);
    }
}

TEST(MiseEnPage, LigneDeCoupe)
{
    CanevasEnregistreur c = canevas_sale();
    dessiner_ligne_de_coupe(c);
    // one dashed line, alone, across the whole page, not between the margins
    const std::vector<Trace> v = visibles(c);
    ASSERT_EQ(v.size(), 1u);
    attendre_ligne(v[0], 0, 595.2756, 420.9449, PDF_DASHED_SEPARATOR, 1);
    EXPECT_EQ(v[0].etat.dash, (Dash{4, 4, 0}));
    EXPECT_FALSE(c.etat.dash.has_value());
    EXPECT_EQ(c.etat.stroke, PDF_BLACK);
    EXPECT_EQ(c.etat.line_width, 1);
}

TEST(MiseEnPage, MoitieCorrige)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    CanevasEnregistreur c = canevas_sale();
    draw_correction_half(c, ex, "fiche_conjugaison");
    // what the teacher sees, top down: the band, the title on it, its rule, then 10 rows of
    // a number and the answer in green, right after the number; nothing else
    const std::vector<Trace> v = visibles(c);
    ASSERT_EQ(v.size(), 3u + 20);

    attendre_bande(v[0], 376.9449, 36);

    attendre_texte(v[1], 194.7003, 396.9449, Police::HelveticaBold, 15, PDF_TITLE_RED, "fiche_conjugaison (correctif)");
    attendre_entre_les_marges(v[1]);
    attendre_trait_clair(v[2], 374.9449);

    for (int k = 0; k < 10; ++k) {
        const Trace* t = &v[3 + 2 * k];
        const PartiesCorrection parties = _correction_parts(ex[k]);
        const double y = BASES_CORRIGE[k];
        attendre_numero(t[0], k, y);
        attendre_texte(t[1], x_apres_numero(k), y, Police::Helvetica, 14, PDF_ANSWER_GREEN, parties.reponse);
        attendre_entre_les_marges(t[1]);
        // each row below the rule and under the row before it, above the page's foot
        EXPECT_LT(y, k == 0 ? v[2].y1 : BASES_CORRIGE[k - 1]) << k;
        EXPECT_GT(y - 0.225 * TAILLE_REPONSE, 0) << k;
    }
    attendre_repos(c);
}

TEST(MiseEnPage, OrdreDePeintureDeLaFeuille)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    CanevasEnregistreur c = canevas_sale();
    dessiner_feuille(c, ex, "Mes verbes");

    // what a reader sees, one letter per element: R rectangle, L line, T text
    const std::vector<Trace> v = visibles(c);
    std::string genres;
    for (const Trace& t : v) {
        genres += t.genre == Trace::Rect ? 'R' : t.genre == Trace::Ligne ? 'L' : 'T';
    }
    std::string attendu = "RTTTTL" "T" "L";  // header band, fields, rule; title, rule
    for (int k = 0; k < 10; ++k) {
        attendu += "TT";  // number, line
    }
    attendu += "L";      // cut line
    attendu += "RTL";    // key band, key title, rule
    for (int k = 0; k < 10; ++k) {
        attendu += "TT";  // number, answer
    }
    EXPECT_EQ(genres, attendu);

    // pupil rows run from the top; the cut line sits between the halves
    const std::vector<Trace> textes = c.textes();
    EXPECT_EQ(textes[4].texte, "Mes verbes");
    EXPECT_EQ(textes[25].texte, "Mes verbes (correctif)");
    EXPECT_EQ(v[28].etat.dash, (Dash{4, 4, 0}));
    for (std::size_t i = 0; i < v.size(); ++i) {
        const Trace& t = v[i];
        if (i < 28) {
            EXPECT_GT(t.y1, HALF_HEIGHT) << i;
        } else if (i > 28) {
            EXPECT_LT(t.genre == Trace::Rect ? t.y1 + t.y2 : t.y1, HALF_HEIGHT) << i;
        }
        if (t.genre == Trace::Texte) {
            attendre_entre_les_marges(t);
        }
    }
    // nothing but the cut line is dashed
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(v[i].etat.dash.has_value(), i == 28) << i;
    }
    attendre_repos(c);
}

// Fewer exercises leave rows empty; more than the page holds are left out, so that
// nothing runs over the cut line or off the bottom of the page.
TEST(MiseEnPage, NombreDExercicesAutreQueDix)
{
    const std::vector<Exercice> dix = essai::fixture().feuille();
    std::vector<Exercice> douze = dix;
    douze.push_back(dix[0]);
    douze.push_back(dix[1]);
    struct Cas {
        const char* nom;
        std::span<const Exercice> exercices;
        std::size_t rangs;
    };
    const Cas cas[] = {
        {"aucun", {}, 0},
        {"trois", std::span(dix).first(3), 3},
        {"douze", douze, 10},
    };
    for (const Cas& k : cas) {
        CanevasEnregistreur c;
        dessiner_feuille(c, k.exercices, "t");
        // what a reader sees: 4 fields + title + a number and a line per pupil row, then
        // the key's title + a number and an answer per key row, the rows numbered in order
        std::vector<std::string> numeros;
        std::size_t textes_vus = 0;
        for (const Trace& t : visibles(c)) {
            if (t.genre != Trace::Texte) {
                continue;
            }
            ++textes_vus;
            attendre_entre_les_marges(t);
            if (t.texte.ends_with(") ")) {
                numeros.push_back(t.texte);
            }
        }
        EXPECT_EQ(textes_vus, 4 + 1 + 2 * k.rangs + 1 + 2 * k.rangs) << k.nom;
        std::vector<std::string> attendus;
        for (int moitie = 0; moitie < 2; ++moitie) {
            for (std::size_t r = 1; r <= k.rangs; ++r) {
                attendus.push_back(std::to_string(r) + ") ");
            }
        }
        EXPECT_EQ(numeros, attendus) << k.nom;
        for (const Trace& t : c.textes()) {
            EXPECT_GT(t.y1, 25) << k.nom << ": " << t.texte;
        }
    }
}

// ---------------------------------------------------------------- copy numbers

namespace {

// A text's box as its glyphs can ink it: Helvetica reaches 0.225 of the size below the
// baseline (the underscore) and under 0.75 above it.
struct Boite {
    double gauche, bas, droite, haut;
};

Boite boite(const Trace& t)
{
    const double largeur = largeur_texte(t.texte, t.etat.police, t.etat.taille);
    return {t.x1, t.y1 - 0.225 * t.etat.taille, t.x1 + largeur, t.y1 + 0.75 * t.etat.taille};
}

bool chevauchent(const Boite& a, const Boite& b)
{
    return a.gauche < b.droite && b.gauche < a.droite && a.bas < b.haut && b.bas < a.haut;
}

std::vector<Trace> marques(const CanevasEnregistreur& c, std::string_view texte)
{
    std::vector<Trace> m;
    for (const Trace& t : c.textes()) {
        if (t.texte == texte) {
            m.push_back(t);
        }
    }
    return m;
}

}  // namespace

// "n/N" on both halves, ending on the right margin inside each grey band, clear of the
// header fields and of the key title whatever its width.
TEST(NumeroDeCopie, SurLesDeuxMoitiesDansLesBandes)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    const std::string long_titre(60, 'W');  // cut to the margins: the mark must still sit clear below it
    for (const std::string& titre : {std::string("fiche_conjugaison"), long_titre}) {
        CanevasEnregistreur c = canevas_sale();
        dessiner_feuille(c, ex, titre, NumeroCopie{12, 28});
        const std::vector<Trace> m = marques(c, "12/28");
        ASSERT_EQ(m.size(), 2u) << titre;
        const std::vector<Trace> textes = c.textes();
        for (const Trace& t : m) {
            EXPECT_EQ(t.etat.police, Police::Helvetica);
            EXPECT_EQ(t.etat.taille, 9);
            EXPECT_EQ(t.etat.fill, PDF_COPY_MARK_GREY);
            const Boite b = boite(t);
            EXPECT_NEAR(b.droite, 538.5827, PRECISION);
            EXPECT_GT(b.gauche, 56.6929);
        }
        const Boite eleve = boite(m[0]);
        EXPECT_GT(eleve.bas, 803.8898);  // inside the header band
        EXPECT_LT(eleve.haut, 835.8898);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(chevauchent(eleve, boite(textes[i]))) << HEADER_PARTS[i];
        }
        const Boite corrige = boite(m[1]);
        EXPECT_GT(corrige.bas, 376.9449);  // inside the key's title band
        EXPECT_LT(corrige.haut, 412.9449);
        const Trace& titre_corrige = textes[26];  // 4 fields, mark, title, 20 lines, key title
        ASSERT_EQ(titre_corrige.texte, ajuster_titre(titre, " (correctif)").texte);
        EXPECT_LT(corrige.haut, boite(titre_corrige).bas);  // below the title's descenders
        attendre_repos(c);
    }
}

// The mark is only added: everything else is painted as on a sheet without it.
TEST(NumeroDeCopie, AbsenteSansNumeroEtRienDAutreNeChange)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    CanevasEnregistreur sans = canevas_sale();
    dessiner_feuille(sans, ex, "Mes verbes");
    CanevasEnregistreur avec = canevas_sale();
    dessiner_feuille(avec, ex, "Mes verbes", NumeroCopie{1, 2});

    std::vector<Trace> reste;
    for (const Trace& t : avec.traces) {
        if (t.texte != "1/2") {
            reste.push_back(t);
        }
    }
    ASSERT_EQ(reste.size(), sans.traces.size());
    ASSERT_EQ(avec.traces.size(), sans.traces.size() + 2);
    for (std::size_t i = 0; i < reste.size(); ++i) {
        EXPECT_EQ(reste[i].genre, sans.traces[i].genre) << i;
        EXPECT_EQ(reste[i].texte, sans.traces[i].texte) << i;
        EXPECT_EQ(reste[i].x1, sans.traces[i].x1) << i;
        EXPECT_EQ(reste[i].y1, sans.traces[i].y1) << i;
        if (reste[i].genre == Trace::Texte) {
            EXPECT_EQ(reste[i].etat.fill, sans.traces[i].etat.fill) << i;
            EXPECT_EQ(reste[i].etat.police, sans.traces[i].etat.police) << i;
            EXPECT_EQ(reste[i].etat.taille, sans.traces[i].etat.taille) << i;
        } else {
            EXPECT_EQ(reste[i].etat.stroke, sans.traces[i].etat.stroke) << i;
            EXPECT_EQ(reste[i].etat.line_width, sans.traces[i].etat.line_width) << i;
        }
    }
    for (const Trace& t : sans.textes()) {
        EXPECT_EQ(t.texte.find('/'), std::string::npos) << t.texte;
    }
}

// In the file: each page of a numbered class set shows its own "i/N" twice, inside the
// margins; one sheet, or a set not asked to be numbered, is the same bytes as before.
TEST(NumeroDeCopie, DansLeFichier)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    EXPECT_EQ(rendre_pdf({ex}, "Classe", true), rendre_pdf({ex}, "Classe"));
    EXPECT_NE(rendre_pdf({ex, ex}, "Classe", true), rendre_pdf({ex, ex}, "Classe"));

    if (std::system("command -v pdftotext >/dev/null") != 0) {
        GTEST_SKIP() << "pdftotext absent : installez poppler-utils (scripts/test le fait)";
    }
    const std::string chemin =
        (std::filesystem::temp_directory_path() / ("copies_" + std::to_string(getpid()) + ".pdf")).string();
    ASSERT_TRUE(generate_pdf_pages(chemin, {ex, ex, ex}, "Classe"));
    for (int page = 1; page <= 3; ++page) {
        std::vector<essai::Mot> marques;
        for (const essai::Mot& m : essai::mots_pdf(chemin, page)) {
            if (m.texte.find('/') != std::string::npos) {
                marques.push_back(m);
            }
        }
        ASSERT_EQ(marques.size(), 2u) << page;
        for (const essai::Mot& m : marques) {
            EXPECT_EQ(m.texte, std::to_string(page) + "/3");
            EXPECT_NEAR(m.x_max, 538.5827, 0.5);
        }
        EXPECT_LT(marques[0].y_max, A4_HEIGHT - 803.8898);  // in the header band
        EXPECT_GT(marques[1].y_min, HALF_HEIGHT);           // in the key half
    }
    std::filesystem::remove(chemin);
}

// ---------------------------------------------------------------- long titles

namespace {

// Bold thousandths: "W" 944; " (correctif)" 4945. Between the margins lie 481.8898 pt.
const std::string REVISIONS =
    "Révisions de conjugaison pour la classe de CM2 B : présent, imparfait, passé composé et futur simple";

}  // namespace

// A title line wider than the space between the margins shrinks, by tenths of a point,
// down to 9 pt, and past that is cut after a whole character and ended with "…", the
// key keeping its " (correctif)". A line that fits is drawn as it always was.
TEST(TitreLong, TientEntreLesMarges)
{
    enum Rendu { Entier, Reduit, Coupe };
    struct Cas {
        const char* nom;
        std::string titre;
        Rendu eleve;
        Rendu corrige;
    };
    const Cas cas[] = {
        {"court", "fiche_conjugaison", Entier, Entier},
        {"correctif a la limite", essai::repete("W", 28), Entier, Entier},  // 396.48 + 74.175 = 470.655 pt
        {"correctif de trop", essai::repete("W", 29), Entier, Reduit},      // 410.64 + 74.175 = 484.815 pt
        {"titre a la limite", essai::repete("W", 34), Entier, Reduit},      // 481.44 pt
        {"titre juste trop", essai::repete("W", 35), Reduit, Reduit},       // 495.6 pt
        {"100 caracteres", REVISIONS, Reduit, Coupe},
        {"1000 caracteres", essai::repete("Révisions ", 100), Coupe, Coupe},
        {"ligatures", essai::repete("œ", 400), Coupe, Coupe},              // two bytes each
        {"apostrophes typographiques", essai::repete("l’", 400), Coupe, Coupe},  // three bytes
        {"emoji", essai::repete("😀", 300), Coupe, Coupe},                 // four bytes, drawn "?"
    };
    const double place = 538.5827 - 56.6929;
    for (const Cas& k : cas) {
        CanevasEnregistreur c;
        dessiner_feuille(c, essai::fixture().feuille(), k.titre);
        const std::vector<Trace> textes = c.textes();
        struct Ligne {
            const Trace& trace;
            double y;
            std::string suffixe;
            Rendu rendu;
        };
        for (const Ligne& l : {Ligne{textes[4], 779.7165, "", k.eleve},
                               Ligne{textes[25], 396.9449, " (correctif)", k.corrige}}) {
            const Trace& t = l.trace;
            const std::string nom = k.nom + l.suffixe;
            const double largeur = largeur_texte(t.texte, Police::HelveticaBold, t.etat.taille);
            EXPECT_EQ(t.etat.police, Police::HelveticaBold) << nom;
            EXPECT_EQ(t.etat.fill, PDF_TITLE_RED) << nom;
            EXPECT_NEAR(t.y1, l.y, PRECISION) << nom;
            EXPECT_NEAR(t.x1 + largeur / 2, 297.6378, PRECISION) << nom;
            EXPECT_GE(t.x1, 56.6929 - PRECISION) << nom;
            EXPECT_LE(t.x1 + largeur, 538.5827 + PRECISION) << nom;
            switch (l.rendu) {
            case Entier:
                EXPECT_EQ(t.etat.taille, 15) << nom;
                EXPECT_EQ(t.texte, k.titre + l.suffixe) << nom;
                break;
            case Reduit:
                // the largest tenth of a point that fits
                EXPECT_EQ(t.texte, k.titre + l.suffixe) << nom;
                EXPECT_GE(t.etat.taille, 9) << nom;
                EXPECT_LT(t.etat.taille, 15) << nom;
                EXPECT_NEAR(t.etat.taille * 10, std::round(t.etat.taille * 10), 1e-9) << nom;
                EXPECT_GT(largeur_texte(t.texte, Police::HelveticaBold, t.etat.taille + 0.1), place) << nom;
                break;
            case Coupe: {
                EXPECT_EQ(t.etat.taille, 9) << nom;
                const std::string fin = "…" + l.suffixe;
                ASSERT_TRUE(t.texte.ends_with(fin)) << nom << ": " << t.texte;
                const std::string debut = t.texte.substr(0, t.texte.size() - fin.size());
                const std::string plie = plier_pour_winansi(k.titre).texte;  // what the page can print
                EXPECT_TRUE(plie.starts_with(debut)) << nom;
                // cut between two characters, never inside one
                EXPECT_NE(static_cast<unsigned char>(plie[debut.size()]) & 0xC0, 0x80) << nom;
                EXPECT_EQ(rogner_fin(debut), debut) << nom;
                // as full as the line allows: one more character would not fit
                EXPECT_GT(largeur + 9.0, place) << nom;
                break;
            }
            }
        }
    }
}

// A title is drawn folded on both halves, and still fitted: "6ᵉ" is as wide as "6e".
TEST(TitreLong, TitrePlieSurLesDeuxMoities)
{
    CanevasEnregistreur c;
    dessiner_feuille(c, essai::fixture().feuille(), "Le présent\u202F: 6ᵉ ≠ 😀");
    const std::vector<Trace> textes = c.textes();
    EXPECT_EQ(textes[4].texte, "Le présent\u00A0: 6e ? ?");
    EXPECT_EQ(textes[4].etat.taille, 15);
    EXPECT_EQ(textes[25].texte, "Le présent\u00A0: 6e ? ? (correctif)");

    const std::string long_titre = essai::repete("6ᵉ ", 60);
    const LigneTitre plie = ajuster_titre(long_titre);
    EXPECT_EQ(plie.taille, ajuster_titre(essai::repete("6e ", 60)).taille);
    EXPECT_EQ(plie.texte.find("ᵉ"), std::string::npos) << plie.texte;
}

// ---------------------------------------------------------------- lines within the margins

// A drawn line of exercise k: its runs (number label left out), in drawing order.
struct LigneDessinee {
    std::vector<Trace> morceaux;
    std::string texte() const
    {
        std::string t;
        for (const Trace& m : morceaux) {
            t += m.texte;
        }
        return t;
    }
};

// The exercise lines of a sheet, by half and by row, from what was painted: the runs in
// blue or green that follow each number label on its baseline.
std::array<std::vector<LigneDessinee>, 2> lignes_dessinees(const CanevasEnregistreur& c)
{
    std::array<std::vector<LigneDessinee>, 2> moities;
    for (const Trace& t : c.traces) {
        if (t.genre != Trace::Texte) {
            continue;
        }
        const int moitie = t.y1 > HALF_HEIGHT ? 0 : 1;
        if (t.etat.fill == PDF_BLACK && t.etat.taille == 9 && t.texte.ends_with(") ")) {
            moities[moitie].emplace_back();  // a number label starts a line
        } else if ((t.etat.fill == PDF_TEXT_BLUE || t.etat.fill == PDF_ANSWER_GREEN) && !moities[moitie].empty()) {
            moities[moitie].back().morceaux.push_back(t);
        }
    }
    return moities;
}

// How many words of these runs end past the right margin or start before the left one.
int mots_hors_des_marges(const std::vector<Trace>& morceaux)
{
    int hors = 0;
    for (const Trace& m : morceaux) {
        // each word ends where the text up to its end ends
        for (std::size_t fin = 0; fin < m.texte.size();) {
            std::size_t suivant = m.texte.find(' ', fin + 1);
            if (suivant == std::string::npos) {
                suivant = m.texte.size();
            }
            const double droite = m.x1 + largeur_texte(m.texte.substr(0, suivant), m.etat.police, m.etat.taille);
            hors += droite > 538.5827 + 1e-9 || m.x1 < 56.6929;
            fin = suivant;
        }
    }
    return hors;
}

// Sheets of the longest verbs in the compound tenses, over the whole subject catalogue.
std::vector<std::vector<Exercice>> feuilles_longues(int nombre)
{
    std::vector<std::string> verbes;
    for (const Verbe& v : VERBES) {
        if (nombre_caracteres(v.infinitif) >= 11) {
            verbes.push_back(v.infinitif);
        }
    }
    std::vector<std::string> temps;
    for (const auto& [compose, auxiliaire] : TEMPS_COMPOSES) {
        temps.emplace_back(compose);
    }
    Generateur g(19);
    std::vector<std::vector<Exercice>> feuilles;
    for (int i = 0; i < nombre; ++i) {
        feuilles.push_back(build_exercises(verbes, temps, tous_les_sujets(), g));
    }
    return feuilles;
}

// In 100 sheets of long verbs and compound tenses, every word of every line, on both
// halves, stays between the margins. A pupil line that fits is one run at 12 pt, as it
// always was; one that does not keeps its blank at 12 pt, its hint in parentheses shrinks
// first, then its subject, never under 9 pt, each by tenths of a point and no more than
// needed. A key answer that does not fit shrinks the same way from 14 pt.
TEST(LignesDansLesMarges, CentFeuillesDeVerbesLongs)
{
    const double droite = 538.5827;
    int pupilles_reduites = 0, reponses_reduites = 0;
    for (const std::vector<Exercice>& feuille : feuilles_longues(100)) {
        CanevasEnregistreur c;
        dessiner_feuille(c, feuille, "Verbes longs");
        const auto moities = lignes_dessinees(c);
        ASSERT_EQ(moities[0].size(), feuille.size());
        ASSERT_EQ(moities[1].size(), feuille.size());
        for (std::size_t k = 0; k < feuille.size(); ++k) {
            const Exercice& ex = feuille[k];
            ASSERT_FALSE(moities[0][k].morceaux.empty());
            const double x = moities[0][k].morceaux[0].x1;
            EXPECT_NEAR(x, x_apres_numero(static_cast<int>(k)), PRECISION);

            // pupil half
            const LigneDessinee& eleve = moities[0][k];
            const std::string texte = _student_text(ex);
            ASSERT_EQ(eleve.texte(), texte);
            EXPECT_EQ(mots_hors_des_marges(eleve.morceaux), 0) << texte;
            if (x + largeur_texte(texte, Police::Helvetica, 12) <= droite) {
                ASSERT_EQ(eleve.morceaux.size(), 1u) << texte;
                EXPECT_EQ(eleve.morceaux[0].etat.taille, 12) << texte;
            } else {
                ++pupilles_reduites;
                const PartiesEnonce parties = parties_eleve(ex);
                ASSERT_EQ(eleve.morceaux.size(), 3u) << texte;
                const Trace& sujet = eleve.morceaux[0];
                const Trace& blanc = eleve.morceaux[1];
                const Trace& indice = eleve.morceaux[2];
                EXPECT_EQ(sujet.texte, parties.avant);
                EXPECT_EQ(blanc.texte, blancs);
                EXPECT_EQ(blanc.etat.taille, 12) << texte;  // the blank keeps its length
                EXPECT_GE(sujet.etat.taille, 9) << texte;
                EXPECT_GE(indice.etat.taille, 9) << texte;
                EXPECT_LT(indice.etat.taille, 12) << texte;
                // the hint goes down to 9 pt before the subject shrinks
                EXPECT_TRUE(sujet.etat.taille == 12 || indice.etat.taille == 9) << texte;
                for (const Trace* t : {&sujet, &indice}) {
                    EXPECT_NEAR(t->etat.taille * 10, std::round(t->etat.taille * 10), 1e-9) << texte;
                }
                // each run starts where the one before it ends
                EXPECT_NEAR(sujet.x1, x, PRECISION);
                EXPECT_NEAR(blanc.x1, x + largeur_texte(sujet.texte, Police::Helvetica, sujet.etat.taille), PRECISION);
                EXPECT_NEAR(indice.x1, blanc.x1 + largeur_texte(blancs, Police::Helvetica, 12), PRECISION);
                // no more than needed: a tenth more on the run that shrank last would not fit
                const Trace& dernier = sujet.etat.taille < 12 ? sujet : indice;
                const double fin = indice.x1 + largeur_texte(indice.texte, Police::Helvetica, indice.etat.taille);
                EXPECT_GT(fin + largeur_texte(dernier.texte, Police::Helvetica, 0.1), droite) << texte;
            }

            // key half
            const LigneDessinee& corrige = moities[1][k];
            const std::string reponse = _correction_parts(ex).reponse;
            ASSERT_EQ(corrige.texte(), reponse);
            EXPECT_EQ(mots_hors_des_marges(corrige.morceaux), 0) << reponse;
            ASSERT_EQ(corrige.morceaux.size(), 3u);
            const double taille = corrige.morceaux[1].etat.taille;
            if (x + largeur_texte(reponse, Police::Helvetica, 14) <= droite) {
                EXPECT_EQ(taille, 14) << reponse;
            } else {
                ++reponses_reduites;
                EXPECT_GE(taille, 9) << reponse;
                EXPECT_NEAR(taille * 10, std::round(taille * 10), 1e-9) << reponse;
                EXPECT_GT(x + largeur_texte(reponse, Police::Helvetica, taille + 0.1), droite) << reponse;
            }
        }
    }
    // the sweep met lines too long (20 in these 100 sheets); no answer of the catalogues is
    // too long for the key, which the next test checks with a made-up one
    EXPECT_GT(pupilles_reduites, 10);
    EXPECT_EQ(reponses_reduites, 0);
}

// What shrinks, and to what, on lines made up to need each step: the hint, then the
// subject; an answer from 14 pt. Drawn, every run stays inside the margins.
TEST(LignesDansLesMarges, CeQuiRetrecitEtDeCombien)
{
    const Verbe collectionner{"collectionner", "avoir", 1};
    Verbe long_verbe{"collectionner", "avoir", 1};
    const std::string longue_reponse = "aurait collectionné et recollectionné et recollectionné encore";
    long_verbe.formes.definir("subjonctif plus-que-parfait", 3, 'S', longue_reponse);
    const Sujet chien_chatte{"le chien et la chatte", 3, 'P', 'M'};
    const Sujet long_sujet{"le chien et la chatte de la voisine", 3, 'S', 'M'};
    const Sujet tres_long{essai::repete("le chien et la chatte ", 6), 3, 'S', 'M'};
    const Sujet amie{"mon amie et moi", 1, 'P', 'M'};
    struct Cas {
        const char* nom;
        Exercice ex;
        int rang;  // 0 to 9
        double avant, apres;  // the sizes of the subject and of the hint
    };
    const essai::Fixture& f = essai::fixture();
    const Cas cas[] = {
        {"tient", f.feuille()[3], 9, 12, 12},
        {"indice reduit", {&chien_chatte, &collectionner, "subjonctif plus-que-parfait"}, 0, 12, 11.3},
        {"indice reduit au dixieme rang", {&chien_chatte, &collectionner, "subjonctif plus-que-parfait"}, 9, 12, 11},
        {"imperatif", {&amie, &collectionner, "impératif passé"}, 9, 12, 12},
        {"sujet reduit apres l'indice", {&long_sujet, &collectionner, "subjonctif plus-que-parfait"}, 9, 9.8, 9},
    };
    for (const Cas& c : cas) {
        const double x = x_apres_numero(c.rang);
        const TaillesEleve t = ajuster_ligne_eleve(parties_eleve(c.ex), x);
        EXPECT_DOUBLE_EQ(t.avant, c.avant) << c.nom;
        EXPECT_DOUBLE_EQ(t.apres, c.apres) << c.nom;
    }

    // a line too long even at 9 pt: the whole line at one size, the largest tenth that fits
    {
        const Exercice ex{&tres_long, &collectionner, "subjonctif plus-que-parfait"};
        const double x = x_apres_numero(0);
        const TaillesEleve t = ajuster_ligne_eleve(parties_eleve(ex), x);
        EXPECT_LT(t.avant, 9);
        EXPECT_EQ(t.blanc, t.avant);
        EXPECT_EQ(t.apres, t.avant);
        EXPECT_LE(x + largeur_texte(_student_text(ex), Police::Helvetica, t.avant), 538.5827);
        EXPECT_GT(x + largeur_texte(_student_text(ex), Police::Helvetica, t.avant + 0.1), 538.5827);
    }

    // an answer: 14 pt when it fits, else the largest tenth that does
    EXPECT_EQ(ajuster_reponse("la pomme et la poire se seraient demandées", x_apres_numero(9)), 14);
    const double taille = ajuster_reponse("le chien et la chatte " + longue_reponse, x_apres_numero(9));
    EXPECT_LT(taille, 14);
    EXPECT_GE(taille, 9);

    // drawn in the tenth row, on both halves, inside the margins
    std::vector<Exercice> feuille = f.feuille();
    feuille[9] = {&long_sujet, &long_verbe, "subjonctif plus-que-parfait"};
    CanevasEnregistreur c;
    dessiner_feuille(c, feuille, "Longues lignes");
    const auto moities = lignes_dessinees(c);
    const LigneDessinee& eleve = moities[0][9];
    ASSERT_EQ(eleve.morceaux.size(), 3u);
    EXPECT_DOUBLE_EQ(eleve.morceaux[0].etat.taille, 9.8);
    EXPECT_EQ(eleve.morceaux[1].etat.taille, 12);
    EXPECT_DOUBLE_EQ(eleve.morceaux[2].etat.taille, 9);
    EXPECT_EQ(mots_hors_des_marges(eleve.morceaux), 0);
    const Trace& indice = eleve.morceaux[2];
    EXPECT_GT(indice.x1 + largeur_texte(indice.texte, Police::Helvetica, 9)
                  + largeur_texte(eleve.morceaux[0].texte, Police::Helvetica, 0.1),
              538.5827);  // a tenth more on the subject would not fit
    const LigneDessinee& corrige = moities[1][9];
    ASSERT_EQ(corrige.morceaux.size(), 3u);
    EXPECT_EQ(corrige.morceaux[1].texte, "le chien et la chatte de la voisine " + longue_reponse);
    EXPECT_LT(corrige.morceaux[1].etat.taille, 14);
    EXPECT_EQ(mots_hors_des_marges(corrige.morceaux), 0);
    EXPECT_GT(corrige.morceaux[1].x1 + largeur_texte(corrige.morceaux[1].texte, Police::Helvetica,
                                                     corrige.morceaux[1].etat.taille + 0.1),
              538.5827);
    // the other rows are drawn as they always were
    for (int k = 0; k < 9; ++k) {
        ASSERT_EQ(moities[0][k].morceaux.size(), 1u) << k;
        EXPECT_EQ(moities[0][k].morceaux[0].etat.taille, 12) << k;
        EXPECT_EQ(moities[1][k].morceaux[1].etat.taille, 14) << k;
    }
}

// Every subject, verb and tense of the catalogues, in the row that starts furthest right:
// the line fits at 9 pt at the most, and the answer too, so that no sheet runs past a margin.
TEST(LignesDansLesMarges, ToutLeCatalogueTientEnDixiemeLigne)
{
    const double place = 538.5827 - x_apres_numero(9);
    for (const Verbe& v : VERBES) {
        for (std::string_view temps : TOUS_LES_TEMPS) {
            for (const Sujet& s : SUJETS) {
                const Exercice ex{&s, &v, std::string(temps)};
                const PartiesEnonce p = parties_eleve(ex);
                const double minimum = largeur_texte(p.avant, Police::Helvetica, 9)
                                       + largeur_texte(p.blanc, Police::Helvetica, 12)
                                       + largeur_texte(p.apres, Police::Helvetica, 9);
                ASSERT_LE(minimum, place) << _student_text(ex);
                ASSERT_LE(largeur_texte(_correction_parts(ex).reponse, Police::Helvetica, 9), place);
            }
        }
    }
}

// Pupil lines of growing length, each fitted in the tenth row: the steps come in their
// order (the hint, the subject, the blank, then the whole line), each by tenths of a point
// and no more than needed, and the line ends by the right margin.
TEST(LignesDansLesMarges, LesEtapesDansLeurOrdre)
{
    const double x = x_apres_numero(9);
    const double droite = 538.5827;
    const PartiesEnonce base{"", blancs, " (collectionner, subjonctif plus-que-parfait)"};
    int etapes[5] = {};  // fits, then each step
    for (int n = 0; n < 40; ++n) {
        const PartiesEnonce p{essai::repete("la chatte ", n), blancs, base.apres};
        const TaillesEleve t = ajuster_ligne_eleve(p, x);
        const double fin = x + largeur_texte(p.avant, Police::Helvetica, t.avant) +
                           largeur_texte(p.blanc, Police::Helvetica, t.blanc) +
                           largeur_texte(p.apres, Police::Helvetica, t.apres);
        EXPECT_LE(fin, droite + 1e-9) << n;
        for (const double taille : {t.avant, t.blanc, t.apres}) {
            EXPECT_NEAR(taille * 10, std::round(taille * 10), 1e-9) << n;
        }
        EXPECT_TRUE(t.avant == 12 || t.apres <= 9) << n;                    // the hint first
        EXPECT_TRUE(t.blanc == 12 || (t.avant <= 9 && t.apres <= 9)) << n;  // the blank after both
        const bool une_taille = t.avant < 9 || t.apres < 9 || t.blanc < 9;
        EXPECT_TRUE(!une_taille || (t.avant == t.blanc && t.apres == t.blanc)) << n;
        // a tenth more on what shrank last would not fit
        const std::string tout = p.avant + std::string(p.blanc) + p.apres;
        const std::string_view dernier = une_taille   ? std::string_view(tout)
                                         : t.blanc < 12 ? p.blanc
                                         : t.avant < 12 ? std::string_view(p.avant)
                                                        : std::string_view(p.apres);
        if (t.apres < 12) {
            EXPECT_GT(fin + largeur_texte(dernier, Police::Helvetica, 0.1), droite) << n;
        }
        const int etape = une_taille ? 4 : t.blanc < 12 ? 3 : t.avant < 12 ? 2 : t.apres < 12 ? 1 : 0;
        ++etapes[etape];
    }
    for (const int e : etapes) {
        EXPECT_GT(e, 0);  // the sweep met every step
    }
}

// Every sentence the bank gives, in the row that starts furthest right, fits between the
// margins once fitted; the widest pupil lines and keys, drawn on a sheet, stay inside.
TEST(LignesDansLesMarges, ToutesLesPhrasesTiennent)
{
    const IndexVerbes index = construire_index_tous_les_verbes();
    const double x = x_apres_numero(9);
    const double droite = 538.5827;
    std::vector<std::pair<double, Exercice>> eleves, corriges;
    for (const Cadre& c : banque_de_cadres().cadres) {
        const Verbe& v = *index.at(c.infinitif);
        for (const std::string_view temps : TOUS_LES_TEMPS) {
            for (const Sujet& s : SUJETS) {
                const Exercice ex{&s, &v, std::string(temps), &c};
                if (!sujet_convient(s, v) || !forme(v, temps, s.personne, s.nombre) || !cadre_convient(c, ex)) {
                    continue;
                }
                const PartiesEnonce p = parties_eleve(ex);
                const TaillesEleve t = ajuster_ligne_eleve(p, x);
                const double fin = x + largeur_texte(p.avant, Police::Helvetica, t.avant) +
                                   largeur_texte(p.blanc, Police::Helvetica, t.blanc) +
                                   largeur_texte(p.apres, Police::Helvetica, t.apres);
                ASSERT_LE(fin, droite + 1e-9) << _student_text(ex);
                eleves.emplace_back(largeur_texte(_student_text(ex), Police::Helvetica, 12), ex);

                const PartiesCorrection k = _correction_parts(ex);
                const TaillesCorrige tk = ajuster_ligne_corrigee(k, x);
                const double fin_k = x + largeur_texte(k.prefixe + k.suffixe, Police::Helvetica, tk.autour) +
                                     largeur_texte(k.reponse, Police::Helvetica, tk.reponse);
                ASSERT_LE(fin_k, droite + 1e-9) << k.prefixe << k.reponse << k.suffixe;
                corriges.emplace_back(largeur_texte(k.prefixe + k.suffixe, Police::Helvetica, 12) +
                                          largeur_texte(k.reponse, Police::Helvetica, 14),
                                      ex);
            }
        }
    }
    ASSERT_GE(eleves.size(), 10u);
    const auto plus_larges = [](std::vector<std::pair<double, Exercice>>& v) {
        std::partial_sort(v.begin(), v.begin() + 10, v.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<Exercice> feuille;
        for (std::size_t i = 0; i < 10; ++i) {
            feuille.push_back(v[i].second);
        }
        return feuille;
    };
    for (const std::vector<Exercice>& feuille : {plus_larges(eleves), plus_larges(corriges)}) {
        CanevasEnregistreur c;
        dessiner_feuille(c, feuille, "Phrases longues");
        const auto moities = lignes_dessinees(c);
        for (std::size_t k = 0; k < feuille.size(); ++k) {
            EXPECT_EQ(moities[0][k].texte(), _student_text(feuille[k]));
            EXPECT_EQ(mots_hors_des_marges(moities[0][k].morceaux), 0) << _student_text(feuille[k]);
            const PartiesCorrection p = _correction_parts(feuille[k]);
            EXPECT_EQ(moities[1][k].texte(), p.prefixe + p.reponse + p.suffixe);
            EXPECT_EQ(mots_hors_des_marges(moities[1][k].morceaux), 0) << p.prefixe << p.reponse << p.suffixe;
            // the form in green, its sentence in blue around it
            ASSERT_EQ(moities[1][k].morceaux.size(), 3u);
            EXPECT_EQ(moities[1][k].morceaux[1].texte, p.reponse);
            EXPECT_EQ(moities[1][k].morceaux[1].etat.fill, PDF_ANSWER_GREEN);
            EXPECT_EQ(moities[1][k].morceaux[2].etat.fill, PDF_TEXT_BLUE);
        }
    }
}

// White space before the cut is dropped, wherever the cut falls: "Révisions de…".
TEST(TitreLong, PasDEspaceAvantLesPointsDeSuspension)
{
    for (int n = 50; n < 60; ++n) {
        const std::string titre = essai::repete("W", n) + " " + essai::repete("W", 100);
        const LigneTitre ligne = ajuster_titre(titre);
        ASSERT_EQ(ligne.taille, 9) << n;
        EXPECT_EQ(ligne.texte.find(" …"), std::string::npos) << n << ": " << ligne.texte;
        EXPECT_TRUE(ligne.texte.ends_with("W…")) << n;
    }
}

// In the file: the long title is drawn inside the margins, shrunk on the pupil half and
// cut on the key; the document's Title keeps it whole.
TEST(TitreLong, DansLeFichier)
{
    if (std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") != 0) {
        GTEST_SKIP() << "pdftotext ou pdfinfo absent : installez poppler-utils (scripts/test le fait)";
    }
    const std::string chemin =
        (std::filesystem::temp_directory_path() / ("titre_long_" + std::to_string(getpid()) + ".pdf")).string();
    ASSERT_TRUE(generate_pdf(chemin, essai::fixture().feuille(), REVISIONS));

    const std::string infos = essai::sortie_de("pdfinfo '" + chemin + "'");
    EXPECT_NE(infos.find("Title:           " + REVISIONS + "\n"), std::string::npos) << infos;

    const std::vector<essai::Mot> mots = essai::mots_pdf(chemin, 1);
    ASSERT_FALSE(mots.empty());
    std::string texte;
    for (const essai::Mot& m : mots) {
        EXPECT_GE(m.x_min, 56.6929 - 0.5) << m.texte;
        EXPECT_LE(m.x_max, 538.5827 + 0.5) << m.texte;
        texte += m.texte + " ";
    }
    EXPECT_NE(texte.find(REVISIONS + " 1)"), std::string::npos) << texte;
    EXPECT_NE(texte.find("… (correctif)"), std::string::npos) << texte;
    std::filesystem::remove(chemin);
}

// ---------------------------------------------------------------- printing: colours, keys apart

namespace {

// The pages of a numbered set as drawn, one recording canvas each.
std::deque<CanevasEnregistreur> jeu_dessine(const std::vector<std::vector<Exercice>>& feuilles, std::string_view titre,
                                            const Impression& impression)
{
    const JeuDeFiches jeu(feuilles.begin(), feuilles.end());
    std::deque<CanevasEnregistreur> pages;
    const int dessinees = dessiner_jeu(jeu, titre, true, impression, [&]() -> Canvas& { return pages.emplace_back(); });
    EXPECT_EQ(dessinees, static_cast<int>(pages.size()));
    return pages;
}

// What a page reads, in drawing order: one item per text, but a run that goes on from
// the end of the one before it on the same baseline joins it ("3) " and its line, the
// three runs of a line that shrank, a key's prefix, answer and suffix).
std::vector<std::string> lecture(const CanevasEnregistreur& c)
{
    std::vector<std::string> items;
    double y = NAN, fin = NAN;
    for (const Trace& t : c.textes()) {
        if (!items.empty() && t.y1 == y && std::abs(t.x1 - fin) < PRECISION) {
            items.back() += t.texte;
        } else {
            items.push_back(t.texte);
        }
        y = t.y1;
        fin = t.x1 + largeur_texte(t.texte, t.etat.police, t.etat.taille);
    }
    return items;
}

std::string marque_de(std::size_t i, std::size_t n)
{
    return std::to_string(i + 1) + "/" + std::to_string(n);
}

// What the pupil part of sheet i of n reads: the header fields, its number in a class
// set, the title, then each numbered line.
std::vector<std::string> attendu_eleve(const std::vector<Exercice>& feuille, std::string_view titre, std::size_t i,
                                       std::size_t n)
{
    std::vector<std::string> items(HEADER_PARTS.begin(), HEADER_PARTS.end());
    if (n > 1) {
        items.push_back(marque_de(i, n));
    }
    items.emplace_back(titre);
    for (std::size_t k = 0; k < feuille.size(); ++k) {
        items.push_back(std::to_string(k + 1) + ") " + _student_text(feuille[k]));
    }
    return items;
}

// What the key of sheet i of n reads: its heading, its number in a class set, then each
// numbered answer.
std::vector<std::string> attendu_corrige(const std::vector<Exercice>& feuille, std::string_view titre, std::size_t i,
                                         std::size_t n)
{
    std::vector<std::string> items{std::string(titre) + " (correctif)"};
    if (n > 1) {
        items.push_back(marque_de(i, n));
    }
    for (std::size_t k = 0; k < feuille.size(); ++k) {
        items.push_back(std::to_string(k + 1) + ") " + _correction_parts(feuille[k]).reponse);
    }
    return items;
}

bool gris(const Couleur& c)
{
    return c.r == c.g && c.g == c.b;
}

// Everything on the page: bands and lines on the sheet, texts between the side margins
// and above the key's bottom row, no two texts overlapping, no solid rule through a
// text, no exercise or answer line in a grey band.
void verifier_page(const CanevasEnregistreur& c, const std::string& nom)
{
    std::vector<Boite> boites, lignes_numerotees;
    for (const Trace& t : c.textes()) {
        const Boite b = boite(t);
        EXPECT_GE(b.gauche, 56.6929 - 1e-9) << nom << ": " << t.texte;
        EXPECT_LE(b.droite, 538.5827 + 1e-9) << nom << ": " << t.texte;
        EXPECT_GE(t.y1, 25) << nom << ": " << t.texte;
        EXPECT_LE(b.haut, A4_HEIGHT) << nom << ": " << t.texte;
        boites.push_back(b);
        if (!t.texte.empty() && t.texte.ends_with(") ") && t.etat.taille == 9) {
            lignes_numerotees.push_back({b.gauche, b.bas, 538.5827, b.haut});
        }
    }
    for (std::size_t i = 0; i < boites.size(); ++i) {
        for (std::size_t j = i + 1; j < boites.size(); ++j) {
            EXPECT_FALSE(chevauchent(boites[i], boites[j])) << nom << ": " << c.textes()[i].texte << " / "
                                                            << c.textes()[j].texte;
        }
    }
    for (const Trace& t : c.traces) {
        if (t.genre == Trace::Rect) {
            EXPECT_GE(t.x1, 0) << nom;
            EXPECT_GE(t.y1, 0) << nom;
            EXPECT_LE(t.x1 + t.x2, A4_WIDTH + 1e-9) << nom;
            EXPECT_LE(t.y1 + t.y2, A4_HEIGHT + 1e-9) << nom;
            const Boite bande{t.x1, t.y1, t.x1 + t.x2, t.y1 + t.y2};
            for (const Boite& l : lignes_numerotees) {
                EXPECT_FALSE(chevauchent(bande, l)) << nom << ": une ligne dans la bande de " << t.y1;
            }
        } else if (t.genre == Trace::Ligne) {
            EXPECT_GE(std::min(t.y1, t.y2), 0) << nom;
            EXPECT_LE(std::max(t.y1, t.y2), A4_HEIGHT) << nom;
            if (t.etat.dash) {
                continue;  // the cut line, between the halves
            }
            const Boite trait{t.x1, t.y1 - t.etat.line_width / 2, t.x2, t.y1 + t.etat.line_width / 2};
            for (std::size_t i = 0; i < boites.size(); ++i) {
                EXPECT_FALSE(chevauchent(trait, boites[i])) << nom << ": trait à " << t.y1 << " / "
                                                            << c.textes()[i].texte;
            }
        }
    }
}

}  // namespace

// Over the four ways to print × one sheet, a set that leaves a page of keys part full, and
// a class of 28: the pages in order, each reading what it must, inside its margins, in
// grey only when black and white is asked. With the keys apart, a pupil page holds its
// sheet alone; the keys follow in the order of the sheets, four to a page, each headed by
// the title and its "n/N", never cut across two pages.
TEST(Impression, PagesDUnJeuSelonLesOptions)
{
    const std::vector<std::vector<Exercice>> toutes = feuilles_longues(28);
    const std::string titre = "Révisions";
    for (const bool noir_et_blanc : {false, true}) {
        for (const bool a_part : {false, true}) {
            for (const std::size_t n : {std::size_t{1}, std::size_t{9}, std::size_t{28}}) {
                const std::string nom = std::string(noir_et_blanc ? "noir et blanc" : "couleur") +
                                        (a_part ? ", corrigés à part, " : ", ") + std::to_string(n) + " fiche(s)";
                const std::vector<std::vector<Exercice>> feuilles(toutes.begin(), toutes.begin() + static_cast<long>(n));
                const std::deque<CanevasEnregistreur> pages =
                    jeu_dessine(feuilles, titre, {.noir_et_blanc = noir_et_blanc, .corrige_a_part = a_part});

                const std::size_t pages_de_corriges = a_part ? (n + 3) / 4 : 0;
                ASSERT_EQ(pages.size(), n + pages_de_corriges) << nom;
                std::vector<std::string> corriges_lus, corriges_attendus;
                for (std::size_t i = 0; i < n; ++i) {
                    std::vector<std::string> attendu = attendu_eleve(feuilles[i], titre, i, n);
                    const std::vector<std::string> corrige = attendu_corrige(feuilles[i], titre, i, n);
                    if (a_part) {
                        corriges_attendus.insert(corriges_attendus.end(), corrige.begin(), corrige.end());
                    } else {
                        attendu.insert(attendu.end(), corrige.begin(), corrige.end());
                    }
                    EXPECT_EQ(lecture(pages[i]), attendu) << nom << ", page " << i + 1;
                }
                for (std::size_t p = n; p < pages.size(); ++p) {
                    const std::vector<std::string> lu = lecture(pages[p]);
                    // four keys a page, but on the last
                    const auto titres = std::count(lu.begin(), lu.end(), titre + " (correctif)");
                    EXPECT_EQ(static_cast<std::size_t>(titres), std::min<std::size_t>(4, n - 4 * (p - n))) << nom;
                    corriges_lus.insert(corriges_lus.end(), lu.begin(), lu.end());
                }
                EXPECT_EQ(corriges_lus, corriges_attendus) << nom;

                for (std::size_t p = 0; p < pages.size(); ++p) {
                    verifier_page(pages[p], nom + ", page " + std::to_string(p + 1));
                    const std::vector<Couleur>& couleurs = pages[p].couleurs;
                    const auto nombre_gris = std::count_if(couleurs.begin(), couleurs.end(), gris);
                    if (noir_et_blanc) {
                        EXPECT_EQ(static_cast<std::size_t>(nombre_gris), couleurs.size()) << nom << ", page " << p + 1;
                    } else {
                        EXPECT_LT(static_cast<std::size_t>(nombre_gris), couleurs.size()) << nom << ", page " << p + 1;
                    }
                }
            }
        }
    }
}

// Printed by default, each page is the sheet as it always was, call for call; in black and
// white, the same layout call for call, only its colours grey: the key is told apart by
// its band and heading, the larger answers, and its place under the cut line.
TEST(Impression, ParDefautLaFeuilleDeToujoursEtEnNoirLaMemeMiseEnPage)
{
    const std::vector<std::vector<Exercice>> feuilles = feuilles_longues(3);
    const std::deque<CanevasEnregistreur> couleur = jeu_dessine(feuilles, "Mes verbes", {});
    const std::deque<CanevasEnregistreur> noir = jeu_dessine(feuilles, "Mes verbes", {.noir_et_blanc = true});
    ASSERT_EQ(couleur.size(), 3u);
    ASSERT_EQ(noir.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        CanevasEnregistreur seule;
        dessiner_feuille(seule, feuilles[i], "Mes verbes", NumeroCopie{static_cast<int>(i) + 1, 3});
        ASSERT_EQ(couleur[i].traces.size(), seule.traces.size());
        ASSERT_EQ(noir[i].traces.size(), seule.traces.size());
        EXPECT_EQ(couleur[i].couleurs, seule.couleurs);
        for (std::size_t k = 0; k < seule.traces.size(); ++k) {
            for (const Trace* t : {&couleur[i].traces[k], &noir[i].traces[k]}) {
                EXPECT_EQ(t->genre, seule.traces[k].genre) << k;
                EXPECT_EQ(t->texte, seule.traces[k].texte) << k;
                EXPECT_EQ(t->x1, seule.traces[k].x1) << k;
                EXPECT_EQ(t->y1, seule.traces[k].y1) << k;
                EXPECT_EQ(t->x2, seule.traces[k].x2) << k;
                EXPECT_EQ(t->y2, seule.traces[k].y2) << k;
                EXPECT_EQ(t->etat.police, seule.traces[k].etat.police) << k;
                EXPECT_EQ(t->etat.taille, seule.traces[k].etat.taille) << k;
                EXPECT_EQ(t->etat.line_width, seule.traces[k].etat.line_width) << k;
                EXPECT_EQ(t->etat.dash, seule.traces[k].etat.dash) << k;
            }
            const Trace& c = couleur[i].traces[k];
            EXPECT_EQ(c.etat.fill, seule.traces[k].etat.fill) << k;
            EXPECT_EQ(c.etat.stroke, seule.traces[k].etat.stroke) << k;
            // in black and white, every text is black but the copy number, grey as ever
            const Trace& n = noir[i].traces[k];
            if (n.genre == Trace::Texte) {
                EXPECT_EQ(n.etat.fill, c.etat.fill == PDF_COPY_MARK_GREY ? PDF_COPY_MARK_GREY : PDF_BLACK) << n.texte;
            }
        }
    }
}

// With the keys apart, the pupil's page keeps the header and title where every sheet has
// them and spreads its ten rows down to 20 mm above the bottom edge: 24.9 mm from line to
// line, where a CE1 hand needs some 10 mm. The page of keys starts with a band at its top,
// its answers at 12 pt, 15 pt apart, from under the heading's rule.
TEST(Impression, PageEleveEntiereEtPageDeCorriges)
{
    const std::vector<Exercice> ex = essai::fixture().feuille();
    const std::deque<CanevasEnregistreur> pages = jeu_dessine({ex}, "fiche_conjugaison", {.corrige_a_part = true});
    ASSERT_EQ(pages.size(), 2u);

    CanevasEnregistreur demi;
    draw_student_half(demi, ex, "fiche_conjugaison");
    const CanevasEnregistreur& eleve = pages[0];
    ASSERT_EQ(eleve.traces.size(), demi.traces.size());
    for (std::size_t k = 0; k < 8; ++k) {  // header and title, as on the half page
        EXPECT_EQ(eleve.traces[k].texte, demi.traces[k].texte) << k;
        EXPECT_EQ(eleve.traces[k].y1, demi.traces[k].y1) << k;
    }
    const double pas = (761.7165 - 20 * MM) / 10;
    EXPECT_GT(pas, 2 * 10 * MM);
    for (int k = 0; k < 10; ++k) {
        const Trace& numero = eleve.traces[8 + 2 * static_cast<std::size_t>(k)];
        attendre_numero(numero, k, 761.7165 - (k + 1) * pas + 3);
        const Trace& ligne = eleve.traces[9 + 2 * static_cast<std::size_t>(k)];
        attendre_texte(ligne, x_apres_numero(k), numero.y1, Police::Helvetica, 12, PDF_TEXT_BLUE,
                       _student_text(ex[static_cast<std::size_t>(k)]));
    }
    attendre_repos(eleve);

    const CanevasEnregistreur& cle = pages[1];
    ASSERT_EQ(cle.traces.size(), 3u + 40);
    attendre_bande(cle.traces[0], A4_HEIGHT - 44, 36);
    attendre_texte(cle.traces[1], 194.7003, A4_HEIGHT - 24, Police::HelveticaBold, 15, PDF_TITLE_RED,
                   "fiche_conjugaison (correctif)");
    attendre_trait_clair(cle.traces[2], A4_HEIGHT - 46);
    for (int k = 0; k < 10; ++k) {
        const Trace* t = &cle.traces[3 + 4 * static_cast<std::size_t>(k)];
        const double y = A4_HEIGHT - 46 - 4 - (k + 1) * 15 + 3;
        attendre_numero(t[0], k, y);
        attendre_texte(t[2], x_apres_numero(k), y, Police::Helvetica, 12, PDF_ANSWER_GREEN,
                       _correction_parts(ex[static_cast<std::size_t>(k)]).reponse);
    }
    EXPECT_DOUBLE_EQ(hauteur_corrige_rassemble(), 46 + 4 + 150.0);
    attendre_repos(cle);
}
