// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/json.h"

#include "texte/texte.h"

#include <variant>

namespace fiches {

namespace {

// A JSON string: quotes and backslashes escaped, control characters as \n, \t… or
// \u00XX, everything else as its UTF-8 bytes.
void chaine_json(std::string& sortie, std::string_view texte)
{
    sortie += '"';
    for (const char c : texte) {
        // Where char is signed, the bytes of an accented letter are negative and would pass the
        // test for control characters; é starts with 0xC3, which would read as -61. The unsigned
        // copy keeps them out of the escape branch.
        const auto octet = static_cast<unsigned char>(c);
        switch (c) {
        case '"': sortie += "\\\""; break;
        case '\\': sortie += "\\\\"; break;
        case '\b': sortie += "\\b"; break;
        case '\f': sortie += "\\f"; break;
        case '\n': sortie += "\\n"; break;
        case '\r': sortie += "\\r"; break;
        case '\t': sortie += "\\t"; break;
        default:
            if (octet < 0x20) {
                sortie += "\\u" + hexadecimal(octet, 4);
            } else {
                sortie += c;
            }
        }
    }
    sortie += '"';
}

}  // namespace

std::string exercices_json(const JeuDeFiches& pages, std::string_view titre)
{
    // indented by four spaces a level, keys in alphabetical order
    std::string json = "{\n    \"pages\": [\n";
    // Commas are written by hand after every element but the last, as JSON allows no trailing one.
    // With no pages, the array is simply empty.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        json += "        {\n            \"consigne\": ";
        chaine_json(json, pages[p].presentation.consigne);
        json += ",\n            \"exercice\": ";
        chaine_json(json, genre_de_fiche(pages[p].genre).nom);
        json += ",\n            \"exercices\": [\n";
        // the items in the sheet's order, whatever blocks they are drawn in
        std::vector<const Item*> items;
        // This description must stay a named local for the whole pass: the pointers gathered below
        // refer to items inside its blocks.
        const FicheDecrite decrite = decrire_fiche(pages[p]);
        for (const Bloc& bloc : decrite.blocs) {
            for (const Item& item : bloc.items) {
                items.push_back(&item);
            }
        }
        // Flattening the blocks first lets the comma test see the last item of the page, not the
        // last of a block.
        for (std::size_t i = 0; i < items.size(); ++i) {
            json += "                {\n";
            const std::vector<ChampJson>& champs = items[i]->champs;
            for (std::size_t k = 0; k < champs.size(); ++k) {
                // The key is copied without escaping, so it must hold no quote, backslash or
                // control character. Fields are written in the order the item gives them; nothing
                // sorts them here.
                json += "                    \"";
                json += champs[k].cle;
                json += "\": ";
                if (const auto* texte = std::get_if<std::string>(&champs[k].valeur)) {
                    chaine_json(json, *texte);
                } else {
                    // Numbers go out without quotes. A field is either text or a long long;
                    // std::get would throw for another type.
                    json += std::to_string(std::get<long long>(champs[k].valeur));
                }
                json += k + 1 < champs.size() ? ",\n" : "\n";
            }
            json += i + 1 < items.size() ? "                },\n" : "                }\n";
        }
        json += "            ],\n            \"titre\": ";
        // The same title is repeated in each page's object.
        chaine_json(json, titre);
        json += "\n";
        json += p + 1 < pages.size() ? "        },\n" : "        }\n";
    }
    json += "    ]\n}\n";
    return json;
}

}  // namespace fiches
