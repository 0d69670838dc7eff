// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/impression.h"

#include "worksheet/dessin_fiche.h"

#include <algorithm>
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

// more items than its half page holds
bool deborde(const FicheDecrite& fiche)
{
    return nombre_d_items(fiche) > static_cast<std::size_t>(page_de_genre(fiche.genre).nombre.par_defaut);
}

// A sheet's pupil's part page by page: as many items on each as its rows hold.
struct Partie {
    FicheDecrite fiche;
    int premier;  // the number of its first item
};

// where a pupil's whole page ends
double bas_de_page(const MiseEnFormeDeFiche& forme)
{
    return forme.pas > 0 ? BAS_PAGE_REGLEE : BAS_PAGE_ELEVE;
}

std::vector<Partie> parties_de(const FicheDecrite& fiche, const EnTeteFiche& tete)
{
    const std::size_t par_page = items_par_page(fiche, *tete.forme, haut_des_exercices(tete), bas_de_page(*tete.forme));
    std::vector<Partie> parties;
    int premier = 1;
    for (FicheDecrite& partie : decouper(fiche, par_page)) {
        const auto n = static_cast<int>(nombre_d_items(partie));
        parties.push_back({std::move(partie), premier});
        premier += n;
    }
    return parties;
}

}  // namespace

const Palette& palette(const Impression& impression)
{
    return impression.noir_et_blanc ? PALETTE_NOIR_ET_BLANC : PALETTE_COULEUR;
}

bool fiches_sur_pages_entieres(std::span<const FicheDecrite> decrites, const Impression& impression)
{
    return impression.corrige_a_part || mise_en_forme(impression.mise_en_forme).page_entiere ||
           std::any_of(decrites.begin(), decrites.end(), deborde);
}

int dessiner_jeu(const JeuDeFiches& pages, std::string_view titre, bool numeroter,
                 const Impression& impression, const std::function<Canvas&()>& nouvelle_page)
{
    const Palette& couleurs = palette(impression);
    const MiseEnFormeDeFiche& forme = mise_en_forme(impression.mise_en_forme);
    const std::size_t total = pages.size();
    int dessinees = 0;

    // each sheet described once, for its pupil's page and for its key
    std::vector<FicheDecrite> decrites;
    decrites.reserve(total);
    for (const Fiche& f : pages) {
        decrites.push_back(decrire_fiche(f));
    }
    if (!fiches_sur_pages_entieres(decrites, impression)) {
        for (std::size_t i = 0; i < total; ++i) {
            dessiner_fiche(nouvelle_page(), pages[i], titre, copie(numeroter, i, total), couleurs);
            ++dessinees;
        }
        return dessinees;
    }

    // the pupils' pages, a sheet over as many pages as its rows need
    std::vector<std::vector<Partie>> parties(total);
    for (std::size_t i = 0; i < total; ++i) {
        const EnTeteFiche tete{titre, copie(numeroter, i, total), pages[i].presentation, &forme};
        parties[i] = parties_de(decrites[i], tete);
        for (const Partie& p : parties[i]) {
            EnTeteFiche de_la_partie = tete;
            de_la_partie.premier = p.premier;
            dessiner_eleve(nouvelle_page(), p.fiche, de_la_partie, bas_de_page(forme), couleurs);
            ++dessinees;
        }
    }

    // The keys, top down; a key that does not fit above the bottom starts the next page.
    Canvas* page = nullptr;
    double haut = HAUT_DES_CORRIGES;
    for (std::size_t i = 0; i < total; ++i) {
        for (const Partie& p : parties[i]) {
            const double hauteur = page_de_genre(pages[i].genre).hauteur_rassemblee(p.fiche);
            if (page == nullptr || haut - hauteur < BAS_CORRIGE) {
                page = &nouvelle_page();
                ++dessinees;
                haut = HAUT_DES_CORRIGES;
            }
            dessiner_corrige(*page, p.fiche, {titre, copie(numeroter, i, total), pages[i].presentation, &forme, p.premier},
                             haut, PlaceDuCorrige::Rassemble, couleurs);
            haut -= hauteur + ECART_ENTRE_CORRIGES;
        }
    }
    return dessinees;
}

}  // namespace fiches
