// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/dessin_fiche.h"

#include "worksheet/page_infinitif.h"
#include "worksheet/page_tableau.h"
#include "worksheet/page_terminaisons.h"
#include "worksheet/page_transposer.h"
#include "texte/table.h"


namespace fiches {

namespace {

// The kinds of lines: every item on its row, the key's rows as the window's sheet has them.
void eleve_lignes(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs)
{
    dessiner_lignes_eleve(c, fiche.blocs.front().items, tete, bas, couleurs);
}

void corrige_lignes(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut, PlaceDuCorrige place,
                    const Palette& couleurs)
{
    dessiner_lignes_corrige(c, fiche.blocs.front().items, tete, haut, place, couleurs);
}

double hauteur_lignes(const FicheDecrite& /*fiche*/)
{
    return hauteur_corrige_rassemble();
}

// The kinds laid out in a grid keep, gathered, the room their key has in the lower half.
double hauteur_demi_page(const FicheDecrite& /*fiche*/)
{
    return HALF_HEIGHT - bas_du_corrige(HALF_HEIGHT);
}

// One row per kind, in the order of Genre.
constexpr PageDeGenre PAGES[] = {
    {Genre::Conjuguer, eleve_lignes, corrige_lignes, hauteur_lignes},
    {Genre::Tableau, moitie_eleve_tableau, moitie_corrige_tableau, hauteur_demi_page},
    {Genre::Terminaisons, moitie_eleve_terminaisons, moitie_corrige_terminaisons, hauteur_demi_page},
    {Genre::Infinitif, moitie_eleve_infinitif, moitie_corrige_infinitif, hauteur_demi_page},
    // the same page as the conjugating lines: each line words its own sentence
    {Genre::Phrases, eleve_lignes, corrige_lignes, hauteur_lignes},
    // each sentence read, then written again by hand on ruled lines; the key as the lines'
    {Genre::Transposer, moitie_eleve_transposer, moitie_corrige_transposer, hauteur_lignes},
};
static_assert(une_ligne_par_valeur(PAGES, &PageDeGenre::genre, NOMBRE_DE_GENRES), "a row per kind, in their order");

}  // namespace

std::span<const PageDeGenre> pages_de_genre()
{
    return PAGES;
}

const PageDeGenre& page_de_genre(Genre genre)
{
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
    const FicheDecrite decrite = decrire_fiche(fiche);
    const EnTeteFiche tete{titre, copie, fiche.presentation};
    dessiner_eleve(c, decrite, tete, BAS_MOITIE_ELEVE, couleurs);
    dessiner_ligne_de_coupe(c, couleurs);
    dessiner_corrige(c, decrite, tete, HALF_HEIGHT, PlaceDuCorrige::DemiPage, couleurs);
}

}  // namespace fiches
