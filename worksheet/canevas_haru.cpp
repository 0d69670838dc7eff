// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/canevas_haru.h"

#include "texte/texte.h"

#include <hpdf_utils.h>

#include <algorithm>
#include <cmath>
#include <cstring>

// libharu clears a 512-byte buffer one byte at a time before writing most page operators
// (a colour, a font, a dash), a tenth of a sheet's time. Defined in the program, this
// definition takes the place of the library's own for the library's calls too (they go
// through its procedure linkage table), and does the same with the C library's memset:
// same bytes, and the same result, the end of what was set. Where it would not take the
// library's place, only the speed is lost.
extern "C" void* HPDF_MemSet(void* s, HPDF_BYTE c, HPDF_UINT n)
{
    std::memset(s, c, n);
    return static_cast<HPDF_BYTE*>(s) + n;
}

namespace fiches {

namespace {

// libharu calls this on every error, then returns the error code from the failing call.
// It only keeps the first code: nothing may throw or jump back through libharu's frames.
extern "C" void noter_erreur_haru(HPDF_STATUS erreur, HPDF_STATUS /*detail*/, void* donnees) noexcept
{
    auto* code = static_cast<HPDF_STATUS*>(donnees);
    if (*code == HPDF_OK) {
        *code = erreur;
    }
}

HPDF_REAL reel(double v)
{
    return static_cast<HPDF_REAL>(v);
}

HPDF_UINT16 longueur_tiret(double v)
{
    return static_cast<HPDF_UINT16>(std::clamp(std::lround(v), 0L, 65535L));
}

// libharu's own limit on the length of a string object.
constexpr std::size_t LONGUEUR_MAX_CHAINE = HPDF_LIMIT_MAX_STRING_LEN;

// A text string of the document information: the byte order mark, then UTF-16BE, every
// character whole (surrogate pairs beyond U+FFFF); a control character becomes "?", as
// on the page. Cut between two characters so as to stay within LONGUEUR_MAX_CHAINE bytes.
std::string chaine_utf16(std::string_view utf8)
{
    std::string octets = "\xFE\xFF";
    const auto unite = [&](char32_t u) {
        octets += static_cast<char>(u >> 8);
        octets += static_cast<char>(u & 0xFF);
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const PointCode p = decoder_utf8(utf8, i);
        i += p.octets;
        const char32_t c = est_controle(p.valeur) ? U'?' : p.valeur;
        if (octets.size() + (c > 0xFFFF ? 4 : 2) > LONGUEUR_MAX_CHAINE) {
            break;
        }
        if (c > 0xFFFF) {
            unite(0xD800 + ((c - 0x10000) >> 10));
            unite(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unite(c);
        }
    }
    return octets;
}

}  // namespace

// ---------------------------------------------------------------- canvas

void HaruCanvas::set_fill(Couleur c)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_SetRGBFill(page_, reel(c.r), reel(c.g), reel(c.b));
}

void HaruCanvas::set_stroke(Couleur c)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_SetRGBStroke(page_, reel(c.r), reel(c.g), reel(c.b));
}

void HaruCanvas::set_line_width(double largeur)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_SetLineWidth(page_, reel(largeur));
}

void HaruCanvas::set_dash(double on, double off, double phase)
{
    if (page_ == nullptr) {
        return;
    }
    const HPDF_UINT16 motif[2] = {longueur_tiret(on), longueur_tiret(off)};
    HPDF_Page_SetDash(page_, motif, 2, longueur_tiret(phase));
}

void HaruCanvas::clear_dash()
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_SetDash(page_, nullptr, 0, 0);
}

void HaruCanvas::fill_rect(double x, double y, double largeur, double hauteur)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_Rectangle(page_, reel(x), reel(y), reel(largeur), reel(hauteur));
    HPDF_Page_Fill(page_);
}

void HaruCanvas::line(double x1, double y1, double x2, double y2)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Page_MoveTo(page_, reel(x1), reel(y1));
    HPDF_Page_LineTo(page_, reel(x2), reel(y2));
    HPDF_Page_Stroke(page_);
}

void HaruCanvas::appliquer_police(Police p, double taille)
{
    if (page_ == nullptr) {
        return;
    }
    HPDF_Font police = document_.police(p);
    if (police == nullptr) {
        return;  // the document has recorded why
    }
    HPDF_Page_SetFontAndSize(page_, police, reel(taille));
    police_posee_ = true;
}

void HaruCanvas::text_at(double x, double y, std::string_view utf8)
{
    // an empty run paints nothing: no text object for it
    if (page_ == nullptr || utf8.empty()) {
        return;
    }
    if (!police_posee_) {
        appliquer_police(police(), taille_police());
    }
    const std::string octets = vers_winansi(utf8);  // never holds a NUL byte
    HPDF_Page_BeginText(page_);
    HPDF_Page_MoveTextPos(page_, reel(x), reel(y));
    // libharu refuses longer strings; each piece starts where the one before it ended
    for (std::size_t debut = 0; debut < octets.size(); debut += LONGUEUR_MAX_CHAINE) {
        HPDF_Page_ShowText(page_, octets.substr(debut, LONGUEUR_MAX_CHAINE).c_str());
    }
    HPDF_Page_EndText(page_);
}

// ---------------------------------------------------------------- document

HaruDocument::HaruDocument()
{
    doc_ = HPDF_New(noter_erreur_haru, &erreur_);
    if (doc_ == nullptr) {
        return;
    }
    HPDF_SetCompressionMode(doc_, HPDF_COMP_ALL);
    // With a current encoder, libharu writes the information strings as UTF-16 through
    // that encoder's table, so "é", "œ" and "’" read back as themselves.
    HPDF_SetCurrentEncoder(doc_, "WinAnsiEncoding");
}

HaruDocument::~HaruDocument()
{
    if (doc_ != nullptr) {
        HPDF_Free(doc_);
    }
}

HPDF_Font HaruDocument::police(Police p)
{
    HPDF_Font& f = polices_.at(static_cast<std::size_t>(p));
    if (f != nullptr) {
        return f;
    }
    const std::string_view fichier = fichier_police(p);
    if (fichier.empty()) {
        f = HPDF_GetFont(doc_, std::string(nom_police(p)).c_str(), "WinAnsiEncoding");
        return f;
    }
    // a TrueType font, its glyphs' subset embedded; libharu names it after the font's own name
    const char* nom = HPDF_LoadTTFontFromFile(doc_, std::string(fichier).c_str(), HPDF_TRUE);
    if (nom == nullptr) {
        noter_erreur_haru(HPDF_FILE_OPEN_ERROR, 0, &erreur_);
        return nullptr;
    }
    f = HPDF_GetFont(doc_, nom, "WinAnsiEncoding");
    return f;
}

void HaruDocument::renseigner(std::string_view createur, std::string_view titre)
{
    if (doc_ == nullptr) {
        return;
    }
    std::string octets = vers_winansi(createur);
    octets.resize(std::min(octets.size(), LONGUEUR_MAX_CHAINE));
    // this first entry also makes the information dictionary
    HPDF_SetInfoAttr(doc_, HPDF_INFO_CREATOR, octets.c_str());
    if (doc_->info == nullptr) {
        return;
    }
    // libharu's own strings pass through a one-byte encoding; the title goes in whole,
    // as the same hexadecimal UTF-16 string libharu writes, built here
    std::string utf16 = chaine_utf16(titre);
    HPDF_Dict_Add(doc_->info, "Title",
                  HPDF_Binary_New(doc_->mmgr, reinterpret_cast<HPDF_BYTE*>(utf16.data()),
                                  static_cast<HPDF_UINT>(utf16.size())));
}

HaruCanvas HaruDocument::nouvelle_page()
{
    HPDF_Page page = doc_ != nullptr ? HPDF_AddPage(doc_) : nullptr;
    if (page != nullptr) {
        HPDF_Page_SetWidth(page, reel(A4_WIDTH));
        HPDF_Page_SetHeight(page, reel(A4_HEIGHT));
    }
    return HaruCanvas(*this, page);
}

std::optional<std::string> HaruDocument::octets()
{
    if (doc_ == nullptr || erreur_ != HPDF_OK) {
        return std::nullopt;
    }
    if (HPDF_SaveToStream(doc_) != HPDF_OK) {
        return std::nullopt;
    }
    HPDF_UINT32 taille = HPDF_GetStreamSize(doc_);
    std::string octets(taille, '\0');
    if (taille == 0 || HPDF_ReadFromStream(doc_, reinterpret_cast<HPDF_BYTE*>(octets.data()), &taille) != HPDF_OK
        || erreur_ != HPDF_OK) {
        return std::nullopt;
    }
    octets.resize(taille);
    return octets;
}

}  // namespace fiches
