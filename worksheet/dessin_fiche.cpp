// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/dessin_fiche.h"

#include "worksheet/page_infinitif.h"
#include "worksheet/page_tableau.h"
#include "worksheet/page_terminaisons.h"
#include "worksheet/page_transposer.h"
#include "texte/table.h"

#include <algorithm>
#include <cmath>


namespace fiches {

namespace {

// The kinds of lines: every item on its row, the key's rows as the window's sheet has them.
void eleve_lignes(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs)
{
    // Lines live in the first block only, so the sheet must have at least one block, even if it
    // holds no items.
    dessiner_lignes_eleve(c, fiche.blocs.front().items, tete, bas, couleurs);
}

void corrige_lignes(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut, PlaceDuCorrige place,
                    const Palette& couleurs)
{
    dessiner_lignes_corrige(c, fiche.blocs.front().items, tete, haut, place, couleurs);
}

double hauteur_lignes(const FicheDecrite& fiche)
{
    // The height depends on the number of items alone, so a part cut by decouper gets a key sized
    // for its own lines.
    return hauteur_corrige_rassemble(fiche.blocs.front().items.size());
}

// One row per kind, in the order of Genre.
constexpr PageDeGenre PAGES[] = {
    {Genre::Conjuguer, eleve_lignes, corrige_lignes, hauteur_lignes, LIGNES, 1, 1},
    {Genre::Tableau, moitie_eleve_tableau, moitie_corrige_tableau, hauteur_corrige_tableau, TABLEAUX,
     COLONNES_TABLEAUX, 1 + LIGNES_MAX_TABLEAU},
    {Genre::Terminaisons, moitie_eleve_terminaisons, moitie_corrige_terminaisons, hauteur_corrige_terminaisons, LIGNES,
     1, 1},
    {Genre::Infinitif, moitie_eleve_infinitif, moitie_corrige_infinitif, hauteur_corrige_infinitif, LIGNES,
     COLONNES_INFINITIF, 3},
    // the same page as the conjugating lines: each line words its own sentence
    {Genre::Phrases, eleve_lignes, corrige_lignes, hauteur_lignes, LIGNES, 1, 1},
    // each sentence read, then written again by hand on ruled lines; the key as the lines'
    {Genre::Transposer, moitie_eleve_transposer, moitie_corrige_transposer, hauteur_lignes, PHRASES_A_REECRIRE, 1,
     LIGNES_PAR_PHRASE},
};
// page_de_genre indexes this table by the value of the kind, so a row out of place would draw one
// kind with another's functions; the build stops instead.
static_assert(une_ligne_par_valeur(PAGES, &PageDeGenre::genre, NOMBRE_DE_GENRES), "a row per kind, in their order");

}  // namespace

// The first block decides how to count: with a verb, each block is a table and counts as one item;
// without, its lines are the items. Four tables of six rows count as 4, not 24.
std::size_t nombre_d_items(const FicheDecrite& fiche)
{
    if (fiche.blocs.empty()) {
        return 0;
    }
    return fiche.blocs.front().verbe.empty() ? fiche.blocs.front().items.size() : fiche.blocs.size();
}

int colonnes_de(const MiseEnFormeDeFiche& forme, int colonnes)
{
    // A maximum of 0 or less sets no limit. A kind with 3 columns gets 2 under a maximum of 2, and
    // keeps 3 under a maximum of 0.
    return forme.colonnes_max > 0 ? std::min(colonnes, forme.colonnes_max) : colonnes;
}

std::size_t items_par_page(const FicheDecrite& fiche, const MiseEnFormeDeFiche& forme, double haut, double bas)
{
    const std::size_t n = nombre_d_items(fiche);
    if (forme.pas <= 0) {
        // Without a fixed step everything goes on one page; an empty sheet still answers 1, so the
        // result is never 0.
        return std::max<std::size_t>(n, 1);
    }
    const PageDeGenre& page = page_de_genre(fiche.genre);
    // an item of several lines is a grid's cell
    const double pas = page.lignes_par_item > 1 ? forme.pas_de_case : forme.pas;
    // Only whole rows count: 600 points at a step of 30 with 3 lines per item give floor(600 / 90)
    // = 6 rows. The top must not lie below the bottom, since a negative count cannot be converted
    // to size_t.
    const auto rangs = static_cast<std::size_t>(std::floor((haut - bas) / (pas * page.lignes_par_item)));
    // A page too short for one row still takes one, so that cutting the sheet always moves
    // forward.
    return std::max<std::size_t>(rangs, 1) * static_cast<std::size_t>(colonnes_de(forme, page.colonnes));
}

std::vector<FicheDecrite> decouper(const FicheDecrite& fiche, std::size_t par_page)
{
    const std::size_t n = nombre_d_items(fiche);
    // A zero page size returns the sheet whole, as the loop below would never advance. Past this
    // point there are at least two items, hence a first block to read.
    if (n <= par_page || par_page == 0) {
        return {fiche};
    }
    std::vector<FicheDecrite> parties;
    const bool en_blocs = !fiche.blocs.front().verbe.empty();
    for (std::size_t debut = 0; debut < n; debut += par_page) {
        // Each part keeps the kind and presentation, so it can be drawn and measured like a full
        // sheet.
        FicheDecrite partie{fiche.genre, fiche.presentation, {}};
        // The last part takes what remains: 12 items by 5 give the ranges 0-5, 5-10 and 10-12, the
        // end excluded.
        const std::size_t fin = std::min(n, debut + par_page);
        if (en_blocs) {
            partie.blocs.assign(fiche.blocs.begin() + static_cast<std::ptrdiff_t>(debut),
                                fiche.blocs.begin() + static_cast<std::ptrdiff_t>(fin));
        } else {
            const std::vector<Item>& items = fiche.blocs.front().items;
            // The new block has no verb, so nombre_d_items goes on counting the part by its lines.
            partie.blocs.push_back(Bloc{{}, {}, {items.begin() + static_cast<std::ptrdiff_t>(debut),
                                                 items.begin() + static_cast<std::ptrdiff_t>(fin)}});
        }
        parties.push_back(std::move(partie));
    }
    return parties;
}

std::span<const PageDeGenre> pages_de_genre()
{
    return PAGES;
}

const PageDeGenre& page_de_genre(Genre genre)
{
    // No range check: the kind must be one of the enumerators that have a row.
    return PAGES[static_cast<std::size_t>(genre)];
}

void dessiner_eleve(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs)
{
    page_de_genre(fiche.genre).eleve(c, fiche, tete, bas, couleurs);
}

void dessiner_corrige(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                      PlaceDuCorrige place, const Palette& couleurs)
{
    page_de_genre(fiche.genre).corrige(c, fiche, tete, haut, place, couleurs);
}

void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre, std::optional<NumeroCopie> copie,
                    const Palette& couleurs)
{
    // Both halves are drawn from this one description, so the key answers the very items the pupil
    // sees.
    const FicheDecrite decrite = decrire_fiche(fiche);
    // The layout and first item number are not given here, so they keep their defaults;
    // dessiner_jeu fills them in when sheets take whole pages.
    const EnTeteFiche tete{titre, copie, fiche.presentation};
    dessiner_eleve(c, decrite, tete, BAS_MOITIE_ELEVE, couleurs);
    dessiner_ligne_de_coupe(c, couleurs);
    dessiner_corrige(c, decrite, tete, HALF_HEIGHT, PlaceDuCorrige::DemiPage, couleurs);
}

}  // namespace fiches
