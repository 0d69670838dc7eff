// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/page_transposer.h"

#include "engine/transposer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace fiches {

namespace {

constexpr double BASE_DEMANDE = 11;     // what the line asks: its baseline below the share's top
constexpr double TAILLE_DEMANDE = 10;   // Helvetica, in ink
constexpr double SOUS_LA_DEMANDE = 15;  // from its baseline down to the sentence's
constexpr double PREMIERE_LIGNE = 22;   // from the sentence's baseline down to the first ruled line
constexpr double AU_DESSUS_DU_NUMERO = 12;  // the room the next share's number needs above its baseline
// from the share's top down to its first ruled line
constexpr double JUSQU_A_LA_LIGNE = BASE_DEMANDE + SOUS_LA_DEMANDE + PREMIERE_LIGNE;
constexpr double EPAISSEUR_LIGNE = 0.5;
constexpr double MARGE_DROITE = A4_WIDTH - MARGIN;
constexpr double AU_DESSUS_DU_RANG = 3;  // a row's baseline above its bottom, as the lines' rows

// a ruled line to write on, in the text's colour, thin; the stroke back to ink, width 1
void ligne_a_ecrire(Canvas& c, double x, double y, const Palette& couleurs)
{
    c.set_stroke(couleurs.texte);
    c.set_line_width(EPAISSEUR_LIGNE);
    c.line(x, y, MARGE_DROITE, y);
    c.set_stroke(couleurs.encre);
    c.set_line_width(1);
}

std::span<const Item> sur_la_page(const FicheDecrite& fiche)
{
    return fiche.blocs.front().items;
}

// The shares of the room: one per sentence, as many as a sheet's draw gives at least, so
// that a short sheet keeps the usual room and a longer one shares it.
std::size_t parts(std::span<const Item> items)
{
    return std::max<std::size_t>(items.size(), PHRASES_A_TRANSPOSER);
}

// how far down a share its last ruled line may go: clear of the next share's number
double fond_de_la_part(double hauteur)
{
    return hauteur + BASE_DEMANDE - AU_DESSUS_DU_NUMERO;
}

// the ruled lines a share of that height holds, one at least
int lignes_d_ecriture(double hauteur)
{
    const double place = fond_de_la_part(hauteur) - JUSQU_A_LA_LIGNE;
    return std::clamp(1 + static_cast<int>(std::floor(place / INTERLIGNE_ECRITURE)), 1, LIGNES_D_ECRITURE_MAX);
}

// A share too short for its request, its sentence and one ruled line at their usual
// distances takes them closer, in proportion: the lines never reach the next share.
double resserrement(double hauteur)
{
    return std::min(1.0, fond_de_la_part(hauteur) / JUSQU_A_LA_LIGNE);
}

// A presentation whose rows have their height (large print, cursive, dys): each sentence
// on LIGNES_PAR_PHRASE rows of its grid, the request in the numbers' type, the sentence in
// the pupil's type (going on one line higher when too long, never shrunk), then two rows to
// write on: ruled lines, or on Seyès paper its own ruling.
void eleve_en_rangs(Canvas& c, std::span<const Item> items, const EnTeteFiche& tete, double haut,
                    const Palette& couleurs)
{
    const MiseEnFormeDeFiche& forme = *tete.forme;
    const double pas = forme.pas_de_case;
    const double base = haut - pas + AU_DESSUS_DU_RANG;  // the first row's baseline
    const double fond = haut - static_cast<double>(items.size() * LIGNES_PAR_PHRASE) * pas;
    regler_pour_ecrire(c, forme, haut, fond, base, couleurs);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const double y = base - static_cast<double>(k * LIGNES_PAR_PHRASE) * pas;
        const double x = numero_exercice(c, static_cast<int>(k) + tete.premier, X_NUMERO, y, couleurs, forme);
        const Police police = forme.police_imprimee;
        c.set_fill(couleurs.encre);
        c.set_font(police, taille_qui_tient(largeur_milliemes(items[k].demande, police), x, MARGE_DROITE,
                                            forme.taille_numero));
        c.text_at(x, y, items[k].demande);
        dessiner_ligne_eleve(c, x, y - pas, items[k].enonce, couleurs, forme);
        if (!forme.seyes) {
            for (int l = 2; l < LIGNES_PAR_PHRASE; ++l) {
                ligne_a_ecrire(c, x, y - l * pas, couleurs);
            }
        }
    }
    fin_de_moitie(c, couleurs);
}

}  // namespace

void moitie_eleve_transposer(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                             const Palette& couleurs)
{
    const double haut = cadre_eleve(c, tete, couleurs);
    const std::span<const Item> items = sur_la_page(fiche);
    if (tete.forme->pas > 0) {
        eleve_en_rangs(c, items, tete, haut, couleurs);
        return;
    }
    const double part = (haut - bas) / static_cast<double>(parts(items));
    const int lignes = lignes_d_ecriture(part);
    const double r = resserrement(part);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const double y = haut - static_cast<double>(k) * part - r * BASE_DEMANDE;
        const double x = numero_exercice(c, static_cast<int>(k) + tete.premier, X_NUMERO, y, couleurs);
        c.set_fill(couleurs.encre);
        c.set_font(Police::Helvetica, taille_qui_tient(largeur_milliemes(items[k].demande, Police::Helvetica), x,
                                                       MARGE_DROITE, TAILLE_DEMANDE));
        c.text_at(x, y, items[k].demande);
        const double phrase = y - r * SOUS_LA_DEMANDE;
        dessiner_ligne_eleve(c, x, phrase, items[k].enonce, couleurs);
        for (int l = 0; l < lignes; ++l) {
            ligne_a_ecrire(c, x, phrase - r * PREMIERE_LIGNE - l * INTERLIGNE_ECRITURE, couleurs);
        }
    }
    fin_de_moitie(c, couleurs);
}

void moitie_corrige_transposer(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                               PlaceDuCorrige place, const Palette& couleurs)
{
    dessiner_lignes_corrige(c, sur_la_page(fiche), tete, haut, place, couleurs);
}

}  // namespace fiches
