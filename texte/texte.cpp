// SPDX-License-Identifier: GPL-3.0-or-later
#include "texte/texte.h"

namespace fiches {

// Reads, writes, trims, counts and escapes UTF-8 text held as plain bytes. The walking functions
// decode at a byte position with decoder_utf8, classify the value with est_espace, est_controle or
// est_format, then advance by the byte count returned; that count is at least 1, so the loops end
// on malformed input too. No state is kept between calls. The trimming functions return views into
// the caller's bytes, which must outlive them, while the listing and escaping functions build new
// strings.
PointCode decoder_utf8(std::string_view s, std::size_t pos)
{
    // A failure consumes one byte, so the walk resumes at the very next one: the bytes C3 41 give
    // U+FFFD, then "A".
    constexpr PointCode invalide{U'\uFFFD', 1};
    // Where char is signed, a byte such as 0xC3 would be negative and pass the ASCII test below
    // without this cast.
    const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = octet(pos);
    if (b0 < 0x80) {
        return {b0, 1};
    }
    std::size_t n;
    char32_t c;
    char32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        // `minimum` is the smallest value that needs n bytes, for the overlong test at the end: C0
        // 80 decodes to 0, below 0x80, and is refused.
        n = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        return invalide;
    }
    // Must come before the loop, which reads up to n - 1 bytes after pos.
    if (pos + n > s.size()) {
        return invalide;
    }
    for (std::size_t i = 1; i < n; ++i) {
        const unsigned char b = octet(pos + i);
        if ((b & 0xC0) != 0x80) {
            return invalide;
        }
        // Each continuation byte adds six bits: for C3 A9, (0x03 << 6) | 0x29 is 0xE9, "é".
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return invalide;
    }
    return {c, n};
}

// The thresholds match the minimums of decoder_utf8, so the shortest form is written: U+0152 gives
// 0xC0 | 5 = C5, then 0x80 | 0x12 = 92.
void ajouter_utf8(std::string& sortie, char32_t c)
{
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xF0 | (c >> 18));
        sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool est_espace(char32_t c)
{
    // Includes the no-break spaces U+00A0 and U+202F, so trimming removes them; the zero-width
    // space U+200B belongs to est_format instead.
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F
        || c == 0x205F || c == 0x3000;
}

bool est_controle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

bool est_format(char32_t c)
{
    struct Plage {
        char32_t debut, fin;
    };
    // Both bounds of a range are inclusive, and a single character is a range whose ends are
    // equal.
    static constexpr Plage FORMAT[] = {
        {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD}, {0x070F, 0x070F},
        {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x202A, 0x202E},
        {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD},
        {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
        {0xE0020, 0xE007F},
    };
    for (const Plage& p : FORMAT) {
        if (c >= p.debut && c <= p.fin) {
            return true;
        }
    }
    return false;
}

namespace {

// Byte length of the white space that ends `s` (walking back over whole characters).
std::size_t espace_final(std::string_view s)
{
    std::size_t fin = s.size();
    while (fin > 0) {
        std::size_t debut = fin - 1;
        // step back to the first byte of the last character (at most 3 continuation bytes)
        while (debut > 0 && fin - debut < 4 && (static_cast<unsigned char>(s[debut]) & 0xC0) == 0x80) {
            --debut;
        }
        const PointCode p = decoder_utf8(s, debut);
        // The decoded character must end exactly at `fin`. For the bytes 20 A0, the step back
        // lands on the space, which covers one byte of the two: the stray A0 is kept, not trimmed
        // along with it.
        if (debut + p.octets != fin || !est_espace(p.valeur)) {
            break;
        }
        fin = debut;
    }
    return s.size() - fin;
}

}  // namespace

std::string_view rogner_fin(std::string_view s)
{
    return s.substr(0, s.size() - espace_final(s));
}

std::string_view rogner(std::string_view s)
{
    std::size_t debut = 0;
    // A malformed byte decodes as U+FFFD, which is not white space, so it stops the trimming. On
    // an all-blank string `debut` reaches s.size(), where substr still gives an empty view.
    while (debut < s.size()) {
        const PointCode p = decoder_utf8(s, debut);
        if (!est_espace(p.valeur)) {
            break;
        }
        debut += p.octets;
    }
    return rogner_fin(s.substr(debut));
}

std::size_t nombre_caracteres(std::string_view s)
{
    std::size_t n = 0;
    // Each byte of a malformed sequence counts as one character.
    for (std::size_t i = 0; i < s.size(); i += decoder_utf8(s, i).octets) {
        ++n;
    }
    return n;
}

std::string majuscule_initiale(std::string_view s)
{
    if (s.empty()) {
        return {};
    }
    const PointCode p = decoder_utf8(s, 0);
    char32_t c = p.valeur;
    // U+00F7 is the division sign, and 0x20 below it is the multiplication sign, not a capital.
    // "ÿ" and "œ" are handled apart because their capitals do not lie 0x20 lower.
    if ((c >= U'a' && c <= U'z') || (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7')) {
        c -= 0x20;  // ASCII and Latin-1: "à" U+00E0 -> "À" U+00C0
    } else if (c == U'\u0153' || c == U'\u00FF') {
        c = c == U'\u0153' ? U'\u0152' : U'\u0178';  // "œ" -> "Œ", "ÿ" -> "Ÿ"
    } else {
        return std::string(s);  // bytes that are not UTF-8 stay as they are
    }
    std::string resultat;
    ajouter_utf8(resultat, c);
    resultat.append(s.substr(p.octets));
    return resultat;
}

std::vector<std::string> elements_de_liste(std::string_view liste)
{
    std::vector<std::string> items;
    for (;;) {
        const std::size_t virgule = liste.find(',');
        // With no comma left, `virgule` is npos and substr takes the whole rest, so the last item
        // is added before the return below.
        if (const std::string_view item = rogner(liste.substr(0, virgule)); !item.empty()) {
            items.emplace_back(item);
        }
        if (virgule == std::string_view::npos) {
            return items;
        }
        liste.remove_prefix(virgule + 1);
    }
}

std::string enumerer(std::span<const std::string_view> noms)
{
    std::string texte;
    for (const std::string_view nom : noms) {
        // The separator depends on the text so far, not on the index: an empty first name leaves
        // no leading comma.
        texte += (texte.empty() ? "" : ", ") + std::string(nom);
    }
    return texte;
}

std::string hexadecimal(std::uint32_t valeur, int chiffres, bool majuscules)
{
    const std::string_view signes = majuscules ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string hex;
    // Runs until the value is used up and the minimum width is reached, so larger values are not
    // cut: 0xE0001 on 4 digits gives five. Zero on 0 digits gives an empty string.
    for (; valeur != 0 || chiffres > 0; valeur >>= 4, --chiffres) {
        // Digits come lowest first, hence the insertion at the front: 0x1B gives "b", then "1b".
        hex.insert(hex.begin(), signes[valeur & 0xF]);
    }
    return hex;
}

std::string echapper(std::string_view octets)
{
    std::string sur;
    for (std::size_t i = 0; i < octets.size();) {
        const PointCode p = decoder_utf8(octets, i);
        // A genuine U+FFFD in the text takes three bytes, so the length tells it from a decoding
        // failure and it is shown unchanged.
        const bool invalide = p.valeur == U'\uFFFD' && p.octets == 1;
        if (p.valeur == U'\n') {
            sur += "\\n";
        } else if (p.valeur == U'\t') {
            sur += "\\t";
        } else if (p.valeur == U'\r') {
            sur += "\\r";
        } else if (est_format(p.valeur)) {
            // invisible, it could hide or reverse what follows: "\u{202E}"
            sur += "\\u{" + hexadecimal(p.valeur, 4, true) + "}";
        } else if (est_controle(p.valeur) || invalide) {
            // a C1 control is two bytes of UTF-8: each is shown
            for (std::size_t k = i; k < i + p.octets; ++k) {
                // Without the cast, a negative char would widen to 0xFFFFFFC2 instead of 0xC2.
                // U+0085 is shown as "\xc2\x85".
                sur += "\\x" + hexadecimal(static_cast<unsigned char>(octets[k]), 2);
            }
        } else {
            sur.append(octets.substr(i, p.octets));
        }
        i += p.octets;
    }
    return sur;
}

std::string echapper_html(std::string_view texte)
{
    std::string html;
    html.reserve(texte.size());
    // Going byte by byte is enough: the five characters are ASCII, and every byte of a longer
    // UTF-8 sequence is 0x80 or more. One pass also keeps the "&" of a reference just written from
    // being escaped again.
    for (const char c : texte) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        default: html += c;
        }
    }
    return html;
}

}  // namespace fiches
