// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the kind "terminaisons": numbered lines as the conjugating sheet has
// them, the blank where the ending goes; the key gives the whole form in green, its
// ending in bold.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "worksheet/mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>

namespace fiches {

/// The pupil half: the shared frame and one line per exercise ("nous chant__________
/// (chanter, indicatif imparfait)"), fitted as a conjugating line is.
void moitie_eleve_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                               const Palette& couleurs);

/// The key half: row k gives the answer of row k, its beginning in Helvetica and its
/// ending in Helvetica-Bold, both green at TAILLE_REPONSE or the largest size that fits.
void moitie_corrige_terminaisons(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                                 PlaceDuCorrige place, const Palette& couleurs);

/// The height of its key gathered with others on a page of keys, heading included.
double hauteur_corrige_terminaisons(const FicheDecrite& fiche);

}  // namespace fiches
