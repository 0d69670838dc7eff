// SPDX-License-Identifier: GPL-3.0-or-later
#include "dessin_fiche.h"

namespace fiches {

// One case per kind in each: the compiler names a kind left out (-Wswitch).

void dessiner_eleve(Canvas& c, const Fiche& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs)
{
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:  // the same page: each line words its own sentence
        draw_student_part(c, fiche.exercices, tete, bas, couleurs);
        return;
    }
}

void dessiner_corrige(Canvas& c, const Fiche& fiche, const EnTeteFiche& tete, double haut, PlaceDuCorrige place,
                      const Palette& couleurs)
{
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:
        draw_correction_part(c, fiche.exercices, tete, haut, place, couleurs);
        return;
    }
}

double hauteur_corrige_rassemble(const Fiche& fiche)
{
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:
        return gathered_correction_height(fiche.exercices);
    }
    return 0;
}

void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre, std::optional<NumeroCopie> copie,
                    const Palette& couleurs)
{
    const EnTeteFiche tete{titre, copie, fiche.presentation};
    dessiner_eleve(c, fiche, tete, PUPIL_HALF_BOTTOM, couleurs);
    draw_cut_line(c, couleurs);
    dessiner_corrige(c, fiche, tete, HALF_HEIGHT, PlaceDuCorrige::DemiPage, couleurs);
}

}  // namespace fiches
