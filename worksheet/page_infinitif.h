// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the kind "infinitif": conjugated forms in a grid of two columns (ten in five
// rows on each half). The pupil's cell: the numbered form, then a line for its infinitive
// and one for its tense; the key's cell: the form, then the answer in green.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "worksheet/mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>

namespace fiches {

inline constexpr int COLONNES_INFINITIF = 2;
inline constexpr int RANGEES_INFINITIF = 5;

/// The pupil half: the shared frame, then exercise k in cell k (left to right, top to
/// bottom): "1) nous irons", "infinitif : ________________", "temps : ________________________",
/// in blue, each shrunk to fit its cell.
void moitie_eleve_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                            const Palette& couleurs);

/// The key half: the same cells, "1) nous irons" in blue, then "aller, indicatif futur
/// simple" in green.
void moitie_corrige_infinitif(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                              PlaceDuCorrige place, const Palette& couleurs);

/// The height of its key gathered with others on a page of keys, heading included.
double hauteur_corrige_infinitif(const FicheDecrite& fiche);

}  // namespace fiches
