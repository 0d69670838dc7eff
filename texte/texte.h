// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8 helpers shared by every module: code points, Unicode white space and control and
// format characters, trimming, comma lists, and text escaped to be shown safely.
// Text is UTF-8 std::string everywhere in the core; invalid bytes never make these fail.
// Composing (NFC) is left to the fronts, which read typed text through Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// One decoded character and the number of bytes it took. An invalid or truncated
/// sequence decodes as U+FFFD over a single byte, so any byte string can be walked.
struct PointCode {
    char32_t valeur;
    std::size_t octets;
};

/// Decodes the character that starts at byte `pos` of `s` (pos < s.size()).
PointCode decoder_utf8(std::string_view s, std::size_t pos);

/// Appends the UTF-8 encoding of `c` to `sortie`.
void ajouter_utf8(std::string& sortie, char32_t c);

/// True for the characters that Unicode classes as white space (property White_Space).
bool est_espace(char32_t c);

/// True for the control characters (category Cc): U+0000 to U+001F, U+007F to U+009F.
bool est_controle(char32_t c);

/// True for the characters that Unicode classes as format characters (category Cf,
/// Unicode 15.1): invisible, they steer how text around them is shown. Among them the
/// direction marks, embeddings and isolates (U+200E, U+061C, U+202E, U+2066), the
/// zero-width characters (U+200B to U+200D, U+2060, U+FEFF) and the soft hyphen.
bool est_format(char32_t c);

/// `s` without white space at both ends, or at its end only.
std::string_view rogner(std::string_view s);
std::string_view rogner_fin(std::string_view s);

/// Number of characters (code points) of `s`.
std::size_t nombre_caracteres(std::string_view s);

/// `s` with its first character in upper case, for the French letters: "les enfants" ->
/// "Les enfants", "écoute" -> "Écoute", "œuf" -> "Œuf"; any other first character stays.
std::string majuscule_initiale(std::string_view s);

/// The items of a comma-separated list, blanks around each dropped, empty ones skipped:
/// "être, avoir,," -> "être", "avoir".
std::vector<std::string> elements_de_liste(std::string_view liste);

/// Names one after the other, as a message lists them: "mixte", "temps", "sujet" ->
/// "mixte, temps, sujet".
std::string enumerer(std::span<const std::string_view> noms);

/// `valeur` in hexadecimal on at least `chiffres` digits, in lower case or, with
/// `majuscules`, in upper case: (0x1B, 2) -> "1b"; (0x202E, 4, true) -> "202E".
std::string hexadecimal(std::uint32_t valeur, int chiffres, bool majuscules = false);

/// `octets` as they may be shown in a message: control characters as \n, \t, \r or \xNN,
/// bytes that are not UTF-8 as \xNN, invisible format characters (the direction controls
/// and marks, the zero-width characters) as \u{202E}, so that a path cannot show reversed
/// or hide a part; everything else unchanged.
std::string echapper(std::string_view octets);

/// `texte` as HTML text or as a quoted attribute value: & < > " ' as character
/// references ("<b>" -> "&lt;b&gt;"); other characters unchanged.
std::string echapper_html(std::string_view texte);

}  // namespace fiches
