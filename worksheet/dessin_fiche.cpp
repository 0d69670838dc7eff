// SPDX-License-Identifier: GPL-3.0-or-later
#include "dessin_fiche.h"

#include "page_infinitif.h"
#include "page_tableau.h"
#include "page_terminaisons.h"

namespace fiches {

// One case per kind in each: the compiler names a kind left out (-Wswitch).

namespace {

// the pupil's heading as the kind prints it: the instruction only where it fits
EnTeteFiche tete_eleve(const Fiche& fiche, const EnTeteFiche& tete)
{
    EnTeteFiche autre = tete;
    if (!consigne_imprimee(fiche.genre)) {
        autre.presentation.consigne = {};
    }
    return autre;
}

}  // namespace

bool consigne_imprimee(Genre genre)
{
    switch (genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:
        return true;
    case Genre::Tableau:
    case Genre::Terminaisons:
    case Genre::Infinitif:
        return false;
    }
    return false;
}

void dessiner_eleve(Canvas& c, const Fiche& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs)
{
    const EnTeteFiche eleve = tete_eleve(fiche, tete);
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:  // the same page: each line words its own sentence
        draw_student_part(c, fiche.exercices, eleve, bas, couleurs);
        return;
    case Genre::Tableau:
        moitie_eleve_tableau(c, fiche.exercices, eleve, bas, couleurs);
        return;
    case Genre::Terminaisons:
        moitie_eleve_terminaisons(c, fiche.exercices, eleve, bas, couleurs);
        return;
    case Genre::Infinitif:
        moitie_eleve_infinitif(c, fiche.exercices, eleve, bas, couleurs);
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
    case Genre::Tableau:
        moitie_corrige_tableau(c, fiche.exercices, tete, haut, couleurs);
        return;
    case Genre::Terminaisons:
        moitie_corrige_terminaisons(c, fiche.exercices, tete, haut, couleurs);
        return;
    case Genre::Infinitif:
        moitie_corrige_infinitif(c, fiche.exercices, tete, haut, couleurs);
        return;
    }
}

double hauteur_corrige_rassemble(const Fiche& fiche)
{
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:
        return gathered_correction_height(fiche.exercices);
    case Genre::Tableau:
    case Genre::Terminaisons:
    case Genre::Infinitif:
        return HALF_HEIGHT - bas_du_corrige(HALF_HEIGHT);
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
