// SPDX-License-Identifier: GPL-3.0-or-later
#include "dessin_fiche.h"

namespace fiches {

void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre, std::optional<NumeroCopie> copie)
{
    // one case per kind: the compiler names a kind left out (-Wswitch)
    switch (fiche.genre) {
    case Genre::Conjuguer:
    case Genre::Phrases:  // the same page: each line words its own sentence
        draw_worksheet(c, fiche.exercices, titre, copie, fiche.presentation);
        return;
    }
}

}  // namespace fiches
