// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of any kind drawn on a page: each kind has its own layout, chosen here.
#pragma once

#include "canvas.h"
#include "fiche.h"
#include "mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>

namespace fiches {

/// How a kind paints each half of its page: the pupil's, the key's (the frame they share
/// is `cadre_eleve`, `cadre_corrige`). A half takes the sheet's exercises, its title, in a
/// class set its number, and its presentation.
struct MoitiesDeFiche {
    using Moitie = void (*)(Canvas& c, std::span<const Exercice> exercices, std::string_view titre,
                            std::optional<NumeroCopie> copie, const Presentation& presentation);
    Moitie eleve;
    Moitie corrige;
};

/// The halves of a kind: today's `draw_student_half` and `draw_correction_half` for
/// "conjuguer", each other kind's from its own page file.
MoitiesDeFiche moities_de_fiche(Genre genre);

/// The whole page of `fiche` in the layout of its kind: the pupil half, the cut line, the
/// key; titled `titre`; with `copie`, its number in a class set on both halves.
void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre,
                    std::optional<NumeroCopie> copie = std::nullopt);

}  // namespace fiches
