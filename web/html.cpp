// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/html.h"

#include "texte/texte.h"

namespace fiches {

// Fills marked templates and converts text to and from percent-encoding, in three functions that
// share no state and each build a new string in one pass from left to right.
std::string remplir(std::string_view modele, std::initializer_list<std::pair<std::string_view, std::string_view>> valeurs)
{
    std::string page;
    page.reserve(modele.size());
    std::size_t debut = 0;
    while (true) {
        const std::size_t marque = modele.find("{{", debut);
        // Without an opening mark there is no closing one to look for; a "{{" never closed also
        // gives npos, so the rest, braces included, is copied as it stands.
        const std::size_t fin = marque == std::string_view::npos ? marque : modele.find("}}", marque + 2);
        if (fin == std::string_view::npos) {
            page += modele.substr(debut);
            return page;
        }
        page += modele.substr(debut, marque - debut);
        const std::string_view nom = modele.substr(marque + 2, fin - marque - 2);
        // Names must match exactly, spaces included, and the first match wins if a name is given
        // twice.
        for (const auto& [cle, valeur] : valeurs) {
            if (cle == nom) {
                page += valeur;
                break;
            }
        }
        debut = fin + 2;
    }
}

std::string encoder_pourcent(std::string_view texte, std::string_view tels_quels)
{
    std::string encode;
    encode.reserve(texte.size());
    for (const char c : texte) {
        // Where char is signed, a byte of "é" (C3 A9) would be negative; unsigned, it is 195, then
        // 169.
        const auto octet = static_cast<unsigned char>(c);
        if ((octet >= 'A' && octet <= 'Z') || (octet >= 'a' && octet <= 'z') || (octet >= '0' && octet <= '9') ||
            tels_quels.find(c) != std::string_view::npos) {
            encode += c;
        } else {
            encode += '%' + hexadecimal(octet, 2, true);
        }
    }
    return encode;
}

std::string decoder_pourcent(std::string_view texte, bool plus_espace)
{
    const auto chiffre = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    std::string decode;
    decode.reserve(texte.size());
    for (std::size_t i = 0; i < texte.size(); ++i) {
        const char c = texte[i];
        // Both digits must lie within the text: "%4" at the end is copied unchanged.
        if (c == '%' && i + 2 < texte.size() && chiffre(texte[i + 1]) >= 0 && chiffre(texte[i + 2]) >= 0) {
            decode += static_cast<char>(chiffre(texte[i + 1]) * 16 + chiffre(texte[i + 2]));
            // The loop's own step passes the "%". A decoded byte is not read again, so "%2B" stays
            // a plus and "%2541" gives "%41".
            i += 2;
        } else {
            decode += plus_espace && c == '+' ? ' ' : c;
        }
    }
    return decode;
}

}  // namespace fiches
