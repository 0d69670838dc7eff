// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/canvas.h"

#include "texte/texte.h"

#include <array>

namespace fiches {

namespace {

// Characters that WinAnsiEncoding places at 0x80..0x9F, where Latin-1 has control codes;
// 0 marks the five codes it leaves empty.
constexpr std::array<char32_t, 32> WINANSI_80_9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // € ‚ ƒ „ … † ‡
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // ˆ ‰ Š ‹ Œ Ž
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // ‘ ’ “ ” • – —
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // ˜ ™ š › œ ž Ÿ
};

}  // namespace

// The two Andika weights share one family name, so the name alone does not tell bold from regular;
// fichier_police gives each its own file.
std::string_view nom_police(Police p)
{
    switch (p) {
    case Police::HelveticaBold: return "Helvetica-Bold";
    case Police::Cursive: return "Ecolier_court";
    case Police::Andika:
    case Police::AndikaGras: return "Andika";
    case Police::Helvetica: break;
    }
    return "Helvetica";
}

std::string_view fichier_police(Police p)
{
    switch (p) {
    case Police::Cursive: return "/usr/share/fonts/truetype/ecolier-court/Ecolier-court.ttf";
    case Police::Andika: return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    case Police::AndikaGras: return "/usr/share/fonts/truetype/andika/Andika-Bold.ttf";
    case Police::Helvetica:
    case Police::HelveticaBold: break;
    }
    return {};
}

std::string_view paquet_police(Police p)
{
    switch (p) {
    case Police::Cursive: return "fonts-ecolier-court";
    case Police::Andika:
    case Police::AndikaGras: return "fonts-sil-andika";
    case Police::Helvetica:
    case Police::HelveticaBold: break;
    }
    return {};
}

// Maps one code point to one byte. U+0153 sits at index 28 of the table, so it becomes 0x80 + 28 =
// 0x9C.
char octet_winansi(char32_t c)
{
    // printable ASCII, and Latin-1 from the no-break space on, keep their code
    if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<char>(c);
    }
    // Code points up to 0xFF must not reach the table: U+0000 would match an empty slot, marked 0,
    // and come back as 0x81 instead of '?'.
    if (c > 0xFF) {
        for (std::size_t i = 0; i < WINANSI_80_9F.size(); ++i) {
            if (WINANSI_80_9F[i] == c) {
                return static_cast<char>(0x80 + i);
            }
        }
    }
    return '?';
}

std::string vers_winansi(std::string_view utf8)
{
    std::string octets;
    // One byte is written per decoded character, so the input's size is enough room.
    octets.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const PointCode p = decoder_utf8(utf8, i);
        octets += octet_winansi(p.valeur);
        i += p.octets;
    }
    return octets;
}

long largeur_milliemes(std::string_view utf8, Police p)
{
    long milliemes = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const PointCode c = decoder_utf8(utf8, i);
        // Measures the byte vers_winansi would write, so a character outside the encoding takes
        // the width of "?".
        milliemes += largeur_glyphe(p, static_cast<unsigned char>(octet_winansi(c.valeur)));
        i += c.octets;
    }
    return milliemes;
}

double largeur_texte(std::string_view utf8, Police p, double taille)
{
    // The sum stays whole until this one scaling: 8780 thousandths at size 15 give 8780 * 15 /
    // 1000 = 131.7 points.
    return static_cast<double>(largeur_milliemes(utf8, p)) * taille / 1000.0;
}

void Canvas::set_font(Police p, double taille)
{
    // Recorded before the canvas's own hook runs; text_width reads these two fields, so measuring
    // does not depend on what the hook does.
    police_ = p;
    taille_ = taille;
    appliquer_police(p, taille);
}

void Canvas::text_centered(double x_centre, double y, std::string_view utf8)
{
    text_at(x_centre - text_width(utf8) / 2, y, utf8);
}

}  // namespace fiches
