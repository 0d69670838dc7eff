// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_terminaisons.h"

#include <algorithm>

namespace fiches {

namespace {

std::span<const Item> sur_la_page(const FicheDecrite& fiche)
{
    const std::vector<Item>& items = fiche.blocs.front().items;
    return std::span(items).first(std::min<std::size_t>(items.size(), ROWS));
}

}  // namespace

void moitie_eleve_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                               const Palette& couleurs)
{
    const double haut = cadre_eleve(c, tete, couleurs);
    const std::span<const Item> lignes = sur_la_page(fiche);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const double y = base_du_rang(static_cast<int>(k), haut, bas);
        dessiner_ligne_eleve(c, numero_exercice(c, static_cast<int>(k) + 1, X_NUMERO, y, couleurs), y,
                             lignes[k].enonce, couleurs);
    }
    fin_de_moitie(c, couleurs);
}

void moitie_corrige_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                                 PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    const double bas = bas_du_corrige(haut);
    const double debut = cadre_corrige(c, haut, tete, couleurs);
    const std::span<const Item> lignes = sur_la_page(fiche);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const double y = base_du_rang(static_cast<int>(k), debut, bas);
        const double x = numero_exercice(c, static_cast<int>(k) + 1, X_NUMERO, y, couleurs);
        // the answer in green, its ending in bold
        const struct {
            std::string_view debut;
            std::string_view terminaison;
        } d{debut_du_corrige(lignes[k]), lignes[k].terminaison};
        const long largeur =
            largeur_milliemes(d.debut, Police::Helvetica) + largeur_milliemes(d.terminaison, Police::HelveticaBold);
        const double taille = taille_qui_tient(largeur, x, A4_WIDTH - MARGIN, TAILLE_REPONSE);
        c.set_fill(couleurs.reponse);
        c.set_font(Police::Helvetica, taille);
        c.text_at(x, y, d.debut);
        const double apres = x + c.text_width(d.debut);
        c.set_font(Police::HelveticaBold, taille);
        c.text_at(apres, y, d.terminaison);
    }
    fin_de_moitie(c, couleurs);
}

}  // namespace fiches
