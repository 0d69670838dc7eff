// SPDX-License-Identifier: GPL-3.0-or-later
#include "html.h"

#include "texte.h"

namespace fiches {

std::string echapper_html(std::string_view texte)
{
    std::string html;
    html.reserve(texte.size());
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

std::string remplir(std::string_view modele, std::initializer_list<std::pair<std::string_view, std::string_view>> valeurs)
{
    std::string page;
    page.reserve(modele.size());
    std::size_t debut = 0;
    while (true) {
        const std::size_t marque = modele.find("{{", debut);
        const std::size_t fin = marque == std::string_view::npos ? marque : modele.find("}}", marque + 2);
        if (fin == std::string_view::npos) {
            page += modele.substr(debut);
            return page;
        }
        page += modele.substr(debut, marque - debut);
        const std::string_view nom = modele.substr(marque + 2, fin - marque - 2);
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

}  // namespace fiches
