// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_tableau.h"

#include "engine/tableau.h"  // NB_TABLEAUX

#include <string>

namespace fiches {

namespace {

static_assert(COLONNES_TABLEAUX * RANGEES_TABLEAUX == NB_TABLEAUX, "one cell of the grid for each table of a sheet");

constexpr double TETE_BASE = 18;         // the heading's baseline, below the cell's top
constexpr double LIGNES_SOUS_TETE = 22;  // the rows' room starts this far below the cell's top
constexpr double ESPACE_DESSOUS = 10;    // and ends this far above the cell's bottom
constexpr int LIGNES_MAX = 6;            // rows of the tallest table
constexpr double BASE_AU_DESSUS = 3;     // a row's baseline above the bottom of its line
constexpr double TAILLE_TETE = 12;       // the heading, shrunk to fit its cell
constexpr double TAILLE_LIGNE = 12;      // a row, shrunk to fit its cell
constexpr double SOUS_LA_BANDE = 8;      // the key's grid starts this much below its room's top

using Ligne = std::string (*)(const Item&);

// "1) chanter, indicatif présent": the number, the verb in bold and the tense as the sheet
// names it, in blue, shrunk together to fit the cell
void tete_du_tableau(Canvas& c, std::size_t k, const CaseDeGrille& cel, const Bloc& tableau, const Palette& couleurs)
{
    const double y = cel.haut - TETE_BASE;
    const double x = numero_exercice(c, static_cast<int>(k) + 1, cel.gauche, y, couleurs);
    const std::string& verbe = tableau.verbe;
    const std::string temps = ", " + std::string(tableau.temps);
    const long largeur = largeur_milliemes(verbe, Police::HelveticaBold) + largeur_milliemes(temps, Police::Helvetica);
    const double taille = taille_qui_tient(largeur, x, cel.droite, TAILLE_TETE);
    c.set_fill(couleurs.texte);
    c.set_font(Police::HelveticaBold, taille);
    c.text_at(x, y, verbe);
    const double apres = x + c.text_width(verbe);
    c.set_font(Police::Helvetica, taille);
    c.text_at(apres, y, temps);
}

void grille(Canvas& c, const FicheDecrite& fiche, double haut, double bas, Ligne ligne, Couleur couleur,
            const Palette& couleurs)
{
    const std::vector<Bloc>& tableaux = fiche.blocs;
    for (std::size_t k = 0; k < tableaux.size() && k < static_cast<std::size_t>(NB_TABLEAUX); ++k) {
        const CaseDeGrille cel = case_de_grille(k, COLONNES_TABLEAUX, RANGEES_TABLEAUX, haut, bas);
        tete_du_tableau(c, k, cel, tableaux[k], couleurs);
        const double pas = (cel.hauteur - LIGNES_SOUS_TETE - ESPACE_DESSOUS) / LIGNES_MAX;
        const std::vector<Item>& lignes = tableaux[k].items;
        for (std::size_t i = 0; i < lignes.size() && i < static_cast<std::size_t>(LIGNES_MAX); ++i) {
            const std::string texte = ligne(lignes[i]);
            const double y = cel.haut - LIGNES_SOUS_TETE - static_cast<double>(i + 1) * pas + BASE_AU_DESSUS;
            c.set_fill(couleur);
            c.set_font(Police::Helvetica,
                       taille_qui_tient(largeur_milliemes(texte, Police::Helvetica), cel.gauche, cel.droite, TAILLE_LIGNE));
            c.text_at(cel.gauche, y, texte);
        }
    }
    fin_de_moitie(c, couleurs);
}

}  // namespace

void moitie_eleve_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                          const Palette& couleurs)
{
    grille(c, fiche, cadre_eleve(c, tete, couleurs), bas, texte_enonce, couleurs.texte, couleurs);
}

void moitie_corrige_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                            PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    // the key's room starts inside its band: the grid starts under the band's rule
    const double bas = bas_du_corrige(haut);
    grille(c, fiche, cadre_corrige(c, haut, tete, couleurs) - SOUS_LA_BANDE, bas, texte_corrige, couleurs.reponse,
           couleurs);
}

}  // namespace fiches
