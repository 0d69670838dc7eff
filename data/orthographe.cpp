// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/orthographe.h"

#include "texte/texte.h"

namespace fiches {

namespace {

// Simple lower-case mapping, enough for every letter that can lower-case to a vowel.
char32_t minuscule(char32_t c)
{
    // In both ranges the lower-case letter lies 0x20 above its capital: "É" U+00C9 gives U+00E9.
    // U+00D7, the multiplication sign, sits among the capitals without being a letter.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) {
        return c + 0x20;
    }
    if (c == 0x178) {  // Ÿ
        return 0xFF;
    }
    return c;
}

bool est_voyelle(char32_t c)
{
    // The index advances by whole code points, since an accented vowel takes more than one byte of
    // the UTF-8 set.
    for (std::size_t i = 0; i < voyelles.size();) {
        const PointCode v = decoder_utf8(voyelles, i);
        if (v.valeur == c) {
            return true;
        }
        i += v.octets;
    }
    return false;
}

}  // namespace

bool commence_par_voyelle(std::string_view texte)
{
    const std::string_view t = rogner(texte);
    // The emptiness test comes first, so that blank text yields false and nothing is decoded.
    return !t.empty() && est_voyelle(minuscule(decoder_utf8(t, 0).valeur));
}

void accorder_en_nombre(std::string& participe, char nombre)
{
    if (nombre == 'P') {
        participe += 's';
    }
}

void accorder_en_genre(std::string& participe, char genre, char nombre)
{
    if (genre != 'F') {
        return;
    }
    const bool pluriel = nombre == 'P';
    // The s comes off first, so that the test for a final e sees the singular: "nées" -> "née" ->
    // "nées", "venus" -> "venu" -> "venue" -> "venues".
    if (pluriel && participe.ends_with('s')) {
        participe.pop_back();
    }
    if (!participe.ends_with('e')) {
        participe += 'e';
    }
    if (pluriel) {
        participe += 's';
    }
}

void accorder_en_deux_genres(std::string& participe, char nombre)
{
    // Unlike in accorder_en_genre, the s is put back only if it was there: "parti" with 'P' gives
    // "parti(e)".
    const bool pluriel = nombre == 'P' && participe.ends_with('s');
    if (pluriel) {
        participe.pop_back();
    }
    if (!participe.ends_with('e')) {
        participe += "(e)";
    }
    if (pluriel) {
        participe += 's';
    }
}

}  // namespace fiches
