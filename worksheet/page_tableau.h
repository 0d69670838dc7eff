// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the kind "tableau": the tables in a grid of two columns (two by two on each half), each
// headed by its number, its verb in bold and its tense; the pupil's rows in blue with
// their blank, the key's rows in green, filled in.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "worksheet/mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>

namespace fiches {

inline constexpr int COLONNES_TABLEAUX = 2;
inline constexpr int RANGEES_TABLEAUX = 2;
inline constexpr int LIGNES_MAX_TABLEAU = 6;  // rows of the tallest table

/// The pupil half: the shared frame, then table k in cell k of the grid (left to right,
/// top to bottom), its heading at the top of the cell and its rows below, on the room's
/// lines whatever the number of rows (the imperative's three use the first three).
void moitie_eleve_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                          const Palette& couleurs);

/// The key half: the key's frame, then the same grid with each row filled in.
void moitie_corrige_tableau(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                            PlaceDuCorrige place, const Palette& couleurs);

/// The height of its key gathered with others on a page of keys, heading included.
double hauteur_corrige_tableau(const FicheDecrite& fiche);

}  // namespace fiches
