// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of any kind drawn on a page: each kind has its own layout, chosen here, one
// dispatch per part of a page. Where the parts go and in what colours is the page's
// business (`dessiner_jeu`): a kind draws its pupil part down to where it is told, and its
// key where it is told, under the cut line or gathered with others.
#pragma once

#include "canvas.h"
#include "fiche.h"
#include "mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>

namespace fiches {

/// Whether the pupil's part of a sheet of `genre` prints its presentation's instruction
/// (« Conjugue chaque verbe au temps indiqué. »): the conjugating kinds do; the others keep
/// a preset's presentation but that instruction.
bool consigne_imprimee(Genre genre);

/// The pupil's part of `fiche` in its kind's layout, from the top of the page down to `bas`.
/// A preset's instruction tells the pupil to conjugate each verb: the other kinds keep the
/// rest of the presentation (the key's heading) without it.
void dessiner_eleve(Canvas& c, const Fiche& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs);

/// The key of `fiche` in its kind's layout, in the block that starts at `haut`.
void dessiner_corrige(Canvas& c, const Fiche& fiche, const EnTeteFiche& tete, double haut, PlaceDuCorrige place,
                      const Palette& couleurs);

/// The height of the key of `fiche` gathered with others on a page of keys, heading included:
/// the other kinds' keys keep the room they have in the lower half.
double hauteur_corrige_rassemble(const Fiche& fiche);

/// The whole page of `fiche`, titled `titre`: its pupil half, the cut line and its key
/// half; with `copie`, its number in a class set on both halves.
void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre,
                    std::optional<NumeroCopie> copie = std::nullopt, const Palette& couleurs = PALETTE_COULEUR);

}  // namespace fiches
