// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_infinitif.h"

#include "engine/infinitif.h"

#include <string>

namespace fiches {

namespace {

static_assert(COLONNES_INFINITIF * RANGEES_INFINITIF == NUM_QUESTIONS, "one cell for each exercise of a sheet");

constexpr double PREMIERE_BASE = 16;  // the form's baseline, below the cell's top
constexpr double INTERLIGNE = 20;     // from one line of a cell to the next
constexpr double TAILLE = 12;         // every line, shrunk to fit its cell
constexpr double SOUS_LA_BANDE = 8;   // the key's grid starts this much below its room's top

CaseDeGrille cellule(std::size_t k, double haut, double bas)
{
    return case_de_grille(k, COLONNES_INFINITIF, RANGEES_INFINITIF, haut, bas);
}

// one line of a cell in Helvetica, at TAILLE or the largest size that fits
void ligne(Canvas& c, double x, double y, double droite, std::string_view texte, Couleur couleur)
{
    c.set_fill(couleur);
    c.set_font(Police::Helvetica, taille_qui_tient(largeur_milliemes(texte, Police::Helvetica), x, droite, TAILLE));
    c.text_at(x, y, texte);
}

// "1) nous irons": the number and the form in blue; returns where the form starts
double forme(Canvas& c, std::size_t k, const CaseDeGrille& cel, const Item& item, const Palette& couleurs)
{
    const double y = cel.haut - PREMIERE_BASE;
    const double x = numero_exercice(c, static_cast<int>(k) + 1, cel.gauche, y, couleurs);
    ligne(c, x, y, cel.droite, item.forme, couleurs.texte);
    return x;
}

std::span<const Item> sur_la_page(const FicheDecrite& fiche)
{
    const std::vector<Item>& items = fiche.blocs.front().items;
    return std::span(items).first(std::min<std::size_t>(items.size(), NUM_QUESTIONS));
}

}  // namespace

void moitie_eleve_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                            const Palette& couleurs)
{
    const double haut = cadre_eleve(c, tete, couleurs);
    const std::span<const Item> cases = sur_la_page(fiche);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CaseDeGrille cel = cellule(k, haut, bas);
        const double x = forme(c, k, cel, cases[k], couleurs);
        const double y = cel.haut - PREMIERE_BASE;
        ligne(c, x, y - INTERLIGNE, cel.droite, "infinitif : " + std::string(blanc_infinitif), couleurs.texte);
        ligne(c, x, y - 2 * INTERLIGNE, cel.droite, "temps : " + std::string(blanc_temps), couleurs.texte);
    }
    fin_de_moitie(c, couleurs);
}

void moitie_corrige_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                              PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    // the key's room starts inside its band: the grid starts under the band's rule
    const double bas = bas_du_corrige(haut);
    const double debut = cadre_corrige(c, haut, tete, couleurs) - SOUS_LA_BANDE;
    const std::span<const Item> cases = sur_la_page(fiche);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CaseDeGrille cel = cellule(k, debut, bas);
        const double x = forme(c, k, cel, cases[k], couleurs);
        // a form that several tenses share: "ou" and the others on the next line
        const std::string& corrige = cases[k].corrige.reponse;
        const std::size_t ou = corrige.find(" ou ");
        const double y = cel.haut - PREMIERE_BASE - INTERLIGNE;
        ligne(c, x, y, cel.droite, corrige.substr(0, ou), couleurs.reponse);
        if (ou != std::string::npos) {
            ligne(c, x, y - INTERLIGNE, cel.droite, corrige.substr(ou + 1), couleurs.reponse);
        }
    }
    fin_de_moitie(c, couleurs);
}

}  // namespace fiches
