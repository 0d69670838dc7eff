// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/impression.h"

#include "worksheet/dessin_fiche.h"

#include <optional>
#include <vector>

namespace fiches {

namespace {

// Pages of keys: the first key starts at the top edge (its band 8 pt below it, as the key
// half's below the cut line), the last ends where the key half's rows end (BAS_CORRIGE).
constexpr double HAUT_DES_CORRIGES = A4_HEIGHT;
constexpr double ECART_ENTRE_CORRIGES = 4;  // with the band 8 pt under a key's top: four keys of ten lines a page

std::optional<NumeroCopie> copie(bool numeroter, std::size_t i, std::size_t total)
{
    if (!numeroter || total < 2) {
        return std::nullopt;
    }
    return NumeroCopie{static_cast<int>(i + 1), static_cast<int>(total)};
}

}  // namespace

const Palette& palette(const Impression& impression)
{
    return impression.noir_et_blanc ? PALETTE_NOIR_ET_BLANC : PALETTE_COULEUR;
}

int dessiner_jeu(const JeuDeFiches& pages, std::string_view titre, bool numeroter,
                 const Impression& impression, const std::function<Canvas&()>& nouvelle_page)
{
    const Palette& couleurs = palette(impression);
    const std::size_t total = pages.size();
    int dessinees = 0;
    if (!impression.corrige_a_part) {
        for (std::size_t i = 0; i < total; ++i) {
            dessiner_fiche(nouvelle_page(), pages[i], titre, copie(numeroter, i, total), couleurs);
            ++dessinees;
        }
        return dessinees;
    }

    // each sheet described once, for its pupil's page and for its key
    std::vector<FicheDecrite> decrites;
    decrites.reserve(total);
    for (std::size_t i = 0; i < total; ++i) {
        decrites.push_back(decrire_fiche(pages[i]));
        dessiner_eleve(nouvelle_page(), decrites[i], {titre, copie(numeroter, i, total), pages[i].presentation},
                       BAS_PAGE_ELEVE, couleurs);
        ++dessinees;
    }

    // The keys, top down; a key that does not fit above the bottom starts the next page.
    Canvas* page = nullptr;
    double haut = HAUT_DES_CORRIGES;
    for (std::size_t i = 0; i < total; ++i) {
        const double hauteur = page_de_genre(pages[i].genre).hauteur_rassemblee(decrites[i]);
        if (page == nullptr || haut - hauteur < BAS_CORRIGE) {
            page = &nouvelle_page();
            ++dessinees;
            haut = HAUT_DES_CORRIGES;
        }
        dessiner_corrige(*page, decrites[i], {titre, copie(numeroter, i, total), pages[i].presentation}, haut,
                         PlaceDuCorrige::Rassemble, couleurs);
        haut -= hauteur + ECART_ENTRE_CORRIGES;
    }
    return dessinees;
}

}  // namespace fiches
