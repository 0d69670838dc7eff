// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_tableau.h"

#include "engine/tableau.h"  // NB_TABLEAUX
#include "worksheet/dessin_fiche.h"

#include <algorithm>
#include <string>

namespace fiches {

namespace {

static_assert(COLONNES_TABLEAUX * RANGEES_TABLEAUX == NB_TABLEAUX, "one cell of the grid for each table of a sheet");

constexpr double TETE_BASE = 18;         // the heading's baseline, below the cell's top
constexpr double LIGNES_SOUS_TETE = 22;  // the rows' room starts this far below the cell's top
constexpr double ESPACE_DESSOUS = 10;    // and ends this far above the cell's bottom
constexpr int LIGNES_MAX = LIGNES_MAX_TABLEAU;
constexpr double BASE_AU_DESSUS = 3;     // a row's baseline above the bottom of its line
constexpr double TAILLE_TETE = 12;       // the heading, shrunk to fit its cell
constexpr double SOUS_LA_BANDE = 8;      // the key's grid starts this much below its room's top

using Ligne = std::string (*)(const Item&);

// "1) chanter, indicatif présent": the number, the verb in bold and the tense as the sheet
// names it, in blue, shrunk together to fit the cell; `base` below the cell's top
void tete_du_tableau(Canvas& c, int numero, const CaseDeGrille& cel, const Bloc& tableau, const Palette& couleurs,
                     const MiseEnFormeDeFiche& forme, double base)
{
    const double y = cel.haut - base;
    const double x = numero_exercice(c, numero, cel.gauche, y, couleurs, forme);
    const Police police = forme.police_imprimee;
    const Police grasse = forme.police_grasse;
    const double taille_tete = forme.mise_en_forme == MiseEnForme::Standard ? TAILLE_TETE : forme.taille_numero;
    const std::string& verbe = tableau.verbe;
    const std::string temps = ", " + std::string(tableau.temps);
    const long largeur = largeur_milliemes(verbe, grasse) + largeur_milliemes(temps, police);
    const double taille = taille_qui_tient(largeur, x, cel.droite, taille_tete);
    c.set_fill(couleurs.texte);
    c.set_font(grasse, taille);
    c.text_at(x, y, verbe);
    const double apres = x + c.text_width(verbe);
    c.set_font(police, taille);
    c.text_at(apres, y, temps);
}

// The tables of `fiche` in a grid of `colonnes` from `haut` down to `bas`, in the
// presentation's font and size; with rows of the presentation's own height, each table is
// its heading and LIGNES_MAX rows, one under the other.
void grille(Canvas& c, const FicheDecrite& fiche, double haut, double bas, Ligne ligne, Couleur couleur,
            const Palette& couleurs, const EnTeteFiche& tete, const MiseEnFormeDeFiche& forme, int colonnes,
            std::size_t rangees)
{
    const std::vector<Bloc>& tableaux = fiche.blocs;
    for (std::size_t k = 0; k < tableaux.size(); ++k) {
        const CaseDeGrille cel = case_de_grille(k, colonnes, static_cast<int>(rangees), haut, bas);
        const double base_tete = forme.pas_de_case > 0 ? forme.pas_de_case - BASE_AU_DESSUS : TETE_BASE;
        tete_du_tableau(c, static_cast<int>(k) + tete.premier, cel, tableaux[k], couleurs, forme, base_tete);
        const double pas = forme.pas_de_case > 0 ? forme.pas_de_case
                                                 : (cel.hauteur - LIGNES_SOUS_TETE - ESPACE_DESSOUS) / LIGNES_MAX;
        const double sous_tete = forme.pas_de_case > 0 ? forme.pas_de_case : LIGNES_SOUS_TETE;
        const std::vector<Item>& lignes = tableaux[k].items;
        const double taille_ligne = forme.taille_texte;  // a row, shrunk to fit its cell
        for (std::size_t i = 0; i < lignes.size() && i < static_cast<std::size_t>(LIGNES_MAX); ++i) {
            // the pupil's blank made shorter rather than the row smaller
            const bool raccourcir = forme.sans_retrecir && ligne == &texte_enonce;
            const std::string texte =
                raccourcir ? blanc_qui_tient(lignes[i].enonce, forme.police, taille_ligne, cel.droite - cel.gauche)
                           : ligne(lignes[i]);
            const double y = cel.haut - sous_tete - static_cast<double>(i + 1) * pas + BASE_AU_DESSUS;
            c.set_fill(couleur);
            c.set_font(forme.police,
                       taille_qui_tient(largeur_milliemes(texte, forme.police), cel.gauche, cel.droite, taille_ligne));
            c.text_at(cel.gauche, y, texte);
        }
    }
    fin_de_moitie(c, couleurs);
}

}  // namespace

void moitie_eleve_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                          const Palette& couleurs)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    const int colonnes = colonnes_de(forme, COLONNES_TABLEAUX);
    // as many rows as a half page has, or more
    const std::size_t rangees = std::max(rangees_de_grille(fiche.blocs.size(), colonnes),
                                         forme.pas_de_case > 0 ? 1 : static_cast<std::size_t>(RANGEES_TABLEAUX));
    const double haut = cadre_eleve(c, tete, couleurs);
    const double fin =
        forme.pas_de_case > 0 ? haut - static_cast<double>(rangees) * (1 + LIGNES_MAX) * forme.pas_de_case : bas;
    regler_pour_ecrire(c, forme, haut, fin, haut - forme.pas_de_case + BASE_AU_DESSUS, couleurs);
    grille(c, fiche, haut, fin, texte_enonce, couleurs.texte, couleurs, tete, forme, colonnes, rangees);
}

void moitie_corrige_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                            PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    const std::size_t rangees =
        std::max(rangees_de_grille(fiche.blocs.size(), COLONNES_TABLEAUX), static_cast<std::size_t>(RANGEES_TABLEAUX));
    // the key's room starts inside its band: the grid starts under the band's rule
    const double bas = bas_du_corrige_grille(haut, rangees, RANGEES_TABLEAUX);
    grille(c, fiche, cadre_corrige(c, haut, tete, couleurs) - SOUS_LA_BANDE, bas, texte_corrige, couleurs.reponse,
           couleurs, tete, mise_en_forme(MiseEnForme::Standard), COLONNES_TABLEAUX, rangees);
}

double hauteur_corrige_tableau(const FicheDecrite& fiche)
{
    return hauteur_corrige_grille(rangees_de_grille(fiche.blocs.size(), COLONNES_TABLEAUX), RANGEES_TABLEAUX);
}

}  // namespace fiches
