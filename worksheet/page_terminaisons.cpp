// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_terminaisons.h"

#include "worksheet/dessin_fiche.h"

#include <algorithm>

namespace fiches {

namespace {

// Draws a sheet whose exercises are numbered lines, as a pupil half with blanks and a key half
// with the answers. Both halves read the items of the sheet's first block, so the sheet must hold
// at least one block; later blocks are not drawn. Row k has the same number, k plus
// `tete.premier`, in both halves, which lets an answer be matched to its line.
const std::vector<Item>& lignes_de(const FicheDecrite& fiche)
{
    return fiche.blocs.front().items;
}

}  // namespace

void moitie_eleve_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                               const Palette& couleurs)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    const double haut = cadre_eleve(c, tete, couleurs);
    const std::vector<Item>& lignes = lignes_de(fiche);
    const auto rangs = static_cast<int>(lignes.size());
    // with rows of their own height, the room ends under the last
    const double fin = forme.pas > 0 ? haut - rangs * forme.pas : bas;
    // The base given here uses the same top, bottom and row count as the loop below, so the ruling
    // and the first line of text share one baseline.
    regler_pour_ecrire(c, forme, haut, fin, base_du_rang(0, haut, fin, rangs), couleurs);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const double y = base_du_rang(static_cast<int>(k), haut, fin, rangs);
        ligne_numerotee(c, static_cast<int>(k) + tete.premier, X_NUMERO, y, lignes[k].enonce, couleurs, forme);
    }
    fin_de_moitie(c, couleurs);
}

void moitie_corrige_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                                 PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    const std::vector<Item>& lignes = lignes_de(fiche);
    const auto rangs = static_cast<int>(lignes.size());
    // The row count and default are the pair `hauteur_corrige_terminaisons` passes; change them
    // together, or the height announced and the room drawn may differ.
    const double bas = bas_du_corrige_grille(haut, lignes.size(), static_cast<std::size_t>(LIGNES.par_defaut));
    const double debut = cadre_corrige(c, haut, tete, couleurs);
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        const double y = base_du_rang(static_cast<int>(k), debut, bas, rangs);
        const double x = numero_exercice(c, static_cast<int>(k) + tete.premier, X_NUMERO, y, couleurs);
        // the answer in green, its ending in bold
        const struct {
            std::string_view debut;
            std::string_view terminaison;
        } d{debut_du_corrige(lignes[k]), lignes[k].terminaison};
        // Each part is measured in its own font, then one size is chosen for the sum, so the
        // beginning and the ending match in height and fit together between the number and the
        // right margin.
        const long largeur =
            largeur_milliemes(d.debut, Police::Helvetica) + largeur_milliemes(d.terminaison, Police::HelveticaBold);
        const double taille = taille_qui_tient(largeur, x, A4_WIDTH - MARGIN, TAILLE_REPONSE);
        c.set_fill(couleurs.reponse);
        c.set_font(Police::Helvetica, taille);
        c.text_at(x, y, d.debut);
        // Measured while Helvetica is still the current font: after the switch to bold, the ending
        // would start at the wrong place.
        const double apres = x + c.text_width(d.debut);
        c.set_font(Police::HelveticaBold, taille);
        c.text_at(apres, y, d.terminaison);
    }
    fin_de_moitie(c, couleurs);
}

double hauteur_corrige_terminaisons(const FicheDecrite& fiche)
{
    return hauteur_corrige_grille(lignes_de(fiche).size(), static_cast<std::size_t>(LIGNES.par_defaut));
}

}  // namespace fiches
