// SPDX-License-Identifier: GPL-3.0-or-later
// The page of the kind "transposer": each sentence to rewrite under what its line asks,
// with ruled lines under it to write the sentence by hand; the key writes each sentence
// rewritten on a line of its own, the verb set apart as the other kinds set it.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "worksheet/mise_en_page.h"

namespace fiches {

/// Between two lines a pupil writes on: a Seyès ruling's heavy lines, 8 mm apart.
inline constexpr double INTERLIGNE_ECRITURE = 8 * MM;

/// Ruled lines under a sentence at most, on a pupil's whole page.
inline constexpr int LIGNES_D_ECRITURE_MAX = 3;

/// The rows of a sentence in a presentation that gives each row its height: what the line
/// asks, the sentence, and two rows to write it again (on a Seyès ruling, its lines).
inline constexpr int LIGNES_PAR_PHRASE = 4;

/// The pupil's part, from under the heading down to `bas`, the room shared evenly among the
/// sentences (PHRASES_A_TRANSPOSER shares at least, one per sentence past that). In each share: the number and what the line asks (« Réécris au futur. ») in
/// ink, the sentence in the text colour under it, then as many ruled lines as the share
/// holds, INTERLIGNE_ECRITURE apart, from where the sentence starts to
/// the right margin: two on a half page, three on a whole one. In a presentation whose rows
/// have their own height, each sentence takes LIGNES_PAR_PHRASE of them, in its fonts.
void moitie_eleve_transposer(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas,
                             const Palette& couleurs);

/// The key: the rewritten sentences as the key of a sheet of lines writes its lines.
void moitie_corrige_transposer(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                               PlaceDuCorrige place, const Palette& couleurs);

}  // namespace fiches
