// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/pliage_winansi.h"

#include "worksheet/canvas.h"
#include "texte/texte.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fiches {

namespace {

struct Pli {
    char32_t de;
    std::string_view vers;  // UTF-8, in WinAnsiEncoding; empty: prints nothing
};

// Characters outside WinAnsiEncoding with a faithful equivalent inside it, in code-point
// order (looked up by halving).
constexpr std::array PLIS = {
    Pli{0x02B0, "h"},  Pli{0x02B2, "j"},   Pli{0x02B3, "r"},   Pli{0x02B7, "w"},   Pli{0x02B8, "y"},  // ʰ ʲ ʳ ʷ ʸ
    Pli{0x02BC, "’"},                                                                           // ʼ apostrophe
    Pli{0x02E1, "l"},  Pli{0x02E2, "s"},   Pli{0x02E3, "x"},                                     // ˡ ˢ ˣ
    Pli{0x1D43, "a"},  Pli{0x1D47, "b"},   Pli{0x1D48, "d"},   Pli{0x1D49, "e"},   Pli{0x1D4D, "g"},  // ᵃ ᵇ ᵈ ᵉ ᵍ
    Pli{0x1D4F, "k"},  Pli{0x1D50, "m"},   Pli{0x1D52, "o"},   Pli{0x1D56, "p"},   Pli{0x1D57, "t"},  // ᵏ ᵐ ᵒ ᵖ ᵗ
    Pli{0x1D58, "u"},  Pli{0x1D5B, "v"},   Pli{0x1D9C, "c"},   Pli{0x1DA0, "f"},   Pli{0x1DBB, "z"},  // ᵘ ᵛ ᶜ ᶠ ᶻ
    Pli{0x2000, " "},  Pli{0x2001, " "},   Pli{0x2002, " "},   Pli{0x2003, " "},                     // en quad … em space
    Pli{0x2004, " "},  Pli{0x2005, " "},   Pli{0x2006, " "},                                     // three-, four-, six-per-em
    Pli{0x2007, "\u00A0"},                                                                      // figure space: no break
    Pli{0x2008, " "},                                                                           // punctuation space
    Pli{0x2009, "\u00A0"}, Pli{0x200A, "\u00A0"},                                               // thin, hair: before ; ! ?
    Pli{0x200B, ""},   Pli{0x200C, ""},    Pli{0x200D, ""},                                      // zero-width
    Pli{0x2010, "-"},  Pli{0x2011, "-"},   Pli{0x2012, "–"},   Pli{0x2015, "—"},                  // ‐ ‑ ‒ ―
    Pli{0x202F, "\u00A0"},                                                                      // narrow no-break space
    Pli{0x205F, " "},  Pli{0x2060, ""},                                                         // math space, word joiner
    Pli{0x2070, "0"},  Pli{0x2071, "i"},   Pli{0x2074, "4"},   Pli{0x2075, "5"},   Pli{0x2076, "6"},  // ⁰ ⁱ ⁴ ⁵ ⁶
    Pli{0x2077, "7"},  Pli{0x2078, "8"},   Pli{0x2079, "9"},   Pli{0x207F, "n"},                  // ⁷ ⁸ ⁹ ⁿ
    Pli{0x2080, "0"},  Pli{0x2081, "1"},   Pli{0x2082, "2"},   Pli{0x2083, "3"},   Pli{0x2084, "4"},  // ₀ … ₄
    Pli{0x2085, "5"},  Pli{0x2086, "6"},   Pli{0x2087, "7"},   Pli{0x2088, "8"},   Pli{0x2089, "9"},  // ₅ … ₉
    Pli{0x2212, "-"},                                                                           // minus sign
    Pli{0x3000, " "},                                                                           // ideographic space
    Pli{0xFB00, "ff"}, Pli{0xFB01, "fi"},  Pli{0xFB02, "fl"},  Pli{0xFB03, "ffi"}, Pli{0xFB04, "ffl"},
    Pli{0xFB05, "st"}, Pli{0xFB06, "st"},                                                       // ﬅ ﬆ
    Pli{0xFE00, ""},   Pli{0xFE01, ""},    Pli{0xFE02, ""},    Pli{0xFE03, ""},                  // variation selectors
    Pli{0xFE04, ""},   Pli{0xFE05, ""},    Pli{0xFE06, ""},    Pli{0xFE07, ""},
    Pli{0xFE08, ""},   Pli{0xFE09, ""},    Pli{0xFE0A, ""},    Pli{0xFE0B, ""},
    Pli{0xFE0C, ""},   Pli{0xFE0D, ""},    Pli{0xFE0E, ""},    Pli{0xFE0F, ""},
    Pli{0xFEFF, ""},                                                                            // zero-width no-break
};
static_assert(std::ranges::is_sorted(PLIS, {}, &Pli::de));

// the full-width forms of printable ASCII, U+FF01 "！" to U+FF5E "～"
constexpr char32_t PLEINE_CHASSE_DEBUT = 0xFF01;
constexpr char32_t PLEINE_CHASSE_FIN = 0xFF5E;
constexpr char32_t PLEINE_CHASSE_DECALAGE = PLEINE_CHASSE_DEBUT - U'!';

std::optional<std::string_view> pli(char32_t c)
{
    const auto it = std::ranges::lower_bound(PLIS, c, {}, &Pli::de);
    if (it != PLIS.end() && it->de == c) {
        return it->vers;
    }
    return std::nullopt;
}

}  // namespace

TextePlie plier_pour_winansi(std::string_view utf8)
{
    TextePlie plie;
    plie.texte.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const PointCode p = decoder_utf8(utf8, i);
        if (octet_winansi(p.valeur) != '?' || p.valeur == U'?') {
            plie.texte.append(utf8.substr(i, p.octets));
        } else if (p.valeur >= PLEINE_CHASSE_DEBUT && p.valeur <= PLEINE_CHASSE_FIN) {
            plie.texte += static_cast<char>(p.valeur - PLEINE_CHASSE_DECALAGE);
        } else if (const std::optional<std::string_view> vers = pli(p.valeur)) {
            plie.texte.append(*vers);
        } else {
            plie.texte += '?';
            if (std::ranges::find(plie.remplaces, p.valeur) == plie.remplaces.end()) {
                plie.remplaces.push_back(p.valeur);
            }
        }
        i += p.octets;
    }
    return plie;
}

}  // namespace fiches
