// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of any kind drawn on a page: each kind has its own layout, chosen here.
#pragma once

#include "canvas.h"
#include "fiche.h"
#include "mise_en_page.h"

#include <optional>
#include <string_view>

namespace fiches {

/// The whole page of `fiche` in the layout of its kind, titled `titre`; with `copie`, its
/// number in a class set on both halves.
void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre,
                    std::optional<NumeroCopie> copie = std::nullopt);

}  // namespace fiches
