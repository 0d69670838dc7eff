// SPDX-License-Identifier: GPL-3.0-or-later
#include "dessin_fiche.h"

#include "page_infinitif.h"
#include "page_tableau.h"
#include "page_terminaisons.h"

namespace fiches {

void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre, std::optional<NumeroCopie> copie)
{
    // one case per kind: the compiler names a kind left out (-Wswitch)
    switch (fiche.genre) {
    case Genre::Conjuguer:
        draw_worksheet(c, fiche.exercices, titre, copie);
        return;
    case Genre::Tableau:
        moitie_eleve_tableau(c, fiche.exercices, titre, copie);
        draw_cut_line(c);
        moitie_corrige_tableau(c, fiche.exercices, titre, copie);
        return;
    case Genre::Terminaisons:
        moitie_eleve_terminaisons(c, fiche.exercices, titre, copie);
        draw_cut_line(c);
        moitie_corrige_terminaisons(c, fiche.exercices, titre, copie);
        return;
    case Genre::Infinitif:
        moitie_eleve_infinitif(c, fiche.exercices, titre, copie);
        draw_cut_line(c);
        moitie_corrige_infinitif(c, fiche.exercices, titre, copie);
        return;
    }
}

}  // namespace fiches
