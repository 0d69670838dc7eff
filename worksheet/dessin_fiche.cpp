// SPDX-License-Identifier: GPL-3.0-or-later
#include "dessin_fiche.h"

#include "page_infinitif.h"
#include "page_tableau.h"
#include "page_terminaisons.h"

namespace fiches {

MoitiesDeFiche moities_de_fiche(Genre genre)
{
    // one case per kind: the compiler names a kind left out (-Wswitch)
    switch (genre) {
    case Genre::Conjuguer:
        return {draw_student_half, draw_correction_half};
    case Genre::Tableau:
        return {moitie_eleve_tableau, moitie_corrige_tableau};
    case Genre::Terminaisons:
        return {moitie_eleve_terminaisons, moitie_corrige_terminaisons};
    case Genre::Infinitif:
        return {moitie_eleve_infinitif, moitie_corrige_infinitif};
    }
    return {draw_student_half, draw_correction_half};
}

void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre, std::optional<NumeroCopie> copie)
{
    // a preset's instruction tells the pupil to conjugate each verb: the other kinds keep
    // the rest of the presentation (the key's heading) without it
    Presentation presentation = fiche.presentation;
    if (fiche.genre != Genre::Conjuguer) {
        presentation.consigne = {};
    }
    const MoitiesDeFiche moities = moities_de_fiche(fiche.genre);
    moities.eleve(c, fiche.exercices, titre, copie, presentation);
    draw_cut_line(c);
    moities.corrige(c, fiche.exercices, titre, copie, presentation);
}

}  // namespace fiches
