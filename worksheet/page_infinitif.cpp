// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_infinitif.h"

#include "engine/infinitif.h"
#include "worksheet/dessin_fiche.h"

#include <string>

namespace fiches {

namespace {

static_assert(COLONNES_INFINITIF * RANGEES_INFINITIF == NUM_QUESTIONS, "one cell for each exercise of a sheet");

constexpr double PREMIERE_BASE = 16;  // the form's baseline, below the cell's top
constexpr double INTERLIGNE = 20;     // from one line of a cell to the next
constexpr double TAILLE = 12;         // every line, shrunk to fit its cell
constexpr double SOUS_LA_BANDE = 8;   // the key's grid starts this much below its room's top
constexpr int LIGNES_D_UNE_CASE = 3;  // the form, its infinitive, its tense
constexpr double BASE_AU_DESSUS = 3;  // a line's baseline above the bottom of its own height

// The grid of `n` cells in `colonnes` columns.
struct Grille {
    int colonnes;
    int rangees;
};

Grille grille(std::size_t n, int colonnes)
{
    return {colonnes, static_cast<int>(rangees_de_grille(n, colonnes))};
}

// Where the lines of a cell sit: below its top, one under the other.
struct Lignes {
    double premiere;
    double interligne;
};

Lignes lignes_de(const MiseEnFormeDeFiche& forme)
{
    if (forme.pas_de_case > 0) {
        return {forme.pas_de_case - BASE_AU_DESSUS, forme.pas_de_case};
    }
    return {PREMIERE_BASE, INTERLIGNE};
}

// one line of a cell, at `taille` or the largest size that fits
void ligne(Canvas& c, double x, double y, double droite, std::string_view texte, Couleur couleur,
           Police police = Police::Helvetica, double taille = TAILLE)
{
    c.set_fill(couleur);
    c.set_font(police, taille_qui_tient(largeur_milliemes(texte, police), x, droite, taille));
    c.text_at(x, y, texte);
}

// "1) nous irons": the number and the form in blue; returns where the form starts
double forme(Canvas& c, int numero, const CaseDeGrille& cel, const Item& item, const Palette& couleurs,
             const MiseEnFormeDeFiche& mise_en_forme, double premiere = PREMIERE_BASE)
{
    const double y = cel.haut - premiere;
    const double x = numero_exercice(c, numero, cel.gauche, y, couleurs, mise_en_forme);
    ligne(c, x, y, cel.droite, item.forme, couleurs.texte, mise_en_forme.police, mise_en_forme.taille_texte);
    return x;
}

const std::vector<Item>& items_de(const FicheDecrite& fiche)
{
    return fiche.blocs.front().items;
}

}  // namespace

void moitie_eleve_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                            const Palette& couleurs)
{
    const MiseEnFormeDeFiche& mise = *tete.forme;
    const double haut = cadre_eleve(c, tete, couleurs);
    const std::vector<Item>& cases = items_de(fiche);
    const Grille g = grille(cases.size(), colonnes_de(mise, COLONNES_INFINITIF));
    const Lignes l = lignes_de(mise);
    // with lines of their own height, the grid ends under its last row
    const double fin = mise.pas_de_case > 0 ? haut - g.rangees * LIGNES_D_UNE_CASE * mise.pas_de_case : bas;
    regler_pour_ecrire(c, mise, haut, fin, haut - l.premiere, couleurs);
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CaseDeGrille cel = case_de_grille(k, g.colonnes, g.rangees, haut, fin);
        const double x = forme(c, static_cast<int>(k) + tete.premier, cel, cases[k], couleurs, mise, l.premiere);
        const double y = cel.haut - l.premiere;
        // the blanks made shorter rather than the lines smaller, where the presentation wants it
        const auto a_remplir = [&](std::string_view nom, std::string_view blanc) {
            const PartiesEnonce parties{std::string(nom), blanc, ""};
            return mise.sans_retrecir ? blanc_qui_tient(parties, mise.police, mise.taille_texte, cel.droite - x)
                                      : parties.avant + std::string(blanc);
        };
        ligne(c, x, y - l.interligne, cel.droite, a_remplir("infinitif : ", blanc_infinitif), couleurs.texte,
              mise.police, mise.taille_texte);
        ligne(c, x, y - 2 * l.interligne, cel.droite, a_remplir("temps : ", blanc_temps), couleurs.texte,
              mise.police, mise.taille_texte);
    }
    fin_de_moitie(c, couleurs);
}

void moitie_corrige_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                              PlaceDuCorrige /*place*/, const Palette& couleurs)
{
    const MiseEnFormeDeFiche& standard = mise_en_forme(MiseEnForme::Standard);
    const std::vector<Item>& cases = items_de(fiche);
    const Grille g = grille(cases.size(), COLONNES_INFINITIF);
    // the key's room starts inside its band: the grid starts under the band's rule
    const double bas = bas_du_corrige_grille(haut, static_cast<std::size_t>(g.rangees), RANGEES_INFINITIF);
    const double debut = cadre_corrige(c, haut, tete, couleurs) - SOUS_LA_BANDE;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const CaseDeGrille cel = case_de_grille(k, g.colonnes, g.rangees, debut, bas);
        const double x = forme(c, static_cast<int>(k) + tete.premier, cel, cases[k], couleurs, standard);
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

double hauteur_corrige_infinitif(const FicheDecrite& fiche)
{
    return hauteur_corrige_grille(static_cast<std::size_t>(grille(items_de(fiche).size(), COLONNES_INFINITIF).rangees),
                                  RANGEES_INFINITIF);
}

}  // namespace fiches
