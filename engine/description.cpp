// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/description.h"

namespace fiches {

std::string texte_enonce(const Item& item)
{
    // A form to identify comes first, as in "nous irons : " before the blanks.
    std::string texte = item.forme.empty() ? std::string() : item.forme + " : ";
    return texte.append(item.enonce.avant).append(item.enonce.blanc).append(item.enonce.apres);
}

std::string texte_corrige(const Item& item)
{
    return item.corrige.prefixe + item.corrige.reponse + item.corrige.suffixe;
}

std::string_view debut_du_corrige(const Item& item)
{
    // The result is a view into the item's own string, so the item must outlive it. With "nous
    // chantions" and "ions", 14 - 4 bytes leave "nous chant"; an ending that does not match leaves
    // the answer whole.
    const std::string_view reponse = item.corrige.reponse;
    if (!item.terminaison.empty() && reponse.ends_with(item.terminaison)) {
        return reponse.substr(0, reponse.size() - item.terminaison.size());
    }
    return reponse;
}

}  // namespace fiches
