// SPDX-License-Identifier: GPL-3.0-or-later
// Text typed by a user, made printable in the base fonts of the sheet. Those fonts print
// WinAnsiEncoding (Windows code page 1252) only; French typography and ordinals often
// bring characters it lacks ("Le présent : " with a narrow no-break space, "6ᵉ", "ﬁ").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// Text that the page's fonts print as it stands.
struct TextePlie {
    std::string texte;                // UTF-8, each character in WinAnsiEncoding
    std::vector<char32_t> remplaces;  // those that had no equivalent, each once, in order
};

/// `utf8` with each character WinAnsiEncoding lacks folded into what prints the same:
///  - spaces: the narrow no-break space U+202F, the thin, figure and hair spaces into the
///    no-break space U+00A0 ("Le présent : " keeps its space against the colon); the
///    other wide spaces (U+2000–U+2006, U+2008, U+205F, U+3000) into " ";
///  - hyphens and dashes: U+2010, U+2011 (non-breaking) and the minus sign U+2212 into
///    "-"; the figure dash into "–", the horizontal bar into "—";
///  - compatibility forms into their letters: superscript and modifier letters
///    ("6ᵉ" -> "6e", "1ʳᵉ" -> "1re", "2ᵈ" -> "2d"), superscript and subscript digits
///    that Latin-1 lacks ("10⁴" -> "104"; "²" stays), the ligatures ("ﬁ" -> "fi"), the
///    full-width forms ("Ａ" -> "A"), the modifier apostrophe U+02BC into "’";
///  - zero-width characters (U+200B–U+200D, U+2060, U+FEFF) and variation selectors
///    (U+FE00–U+FE0F), which print nothing, into nothing.
/// Every other character the encoding lacks becomes "?" and is listed in `remplaces`
/// ("≠", "😀", a control character); an invalid UTF-8 byte counts as U+FFFD.
/// Text the encoding holds whole comes back unchanged, with `remplaces` empty.
TextePlie plier_pour_winansi(std::string_view utf8);

}  // namespace fiches
