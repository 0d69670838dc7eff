// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets drawn, as JSON text: what `fiches fiche --json` prints and `fiches-web`
// answers at /exercices.json.
#pragma once

#include "engine/fiche.h"

#include <string>

namespace fiches {

/// The drawn exercises as JSON text, pages by pages, as `fiches fiche --json` prints
/// them and scripts read them: each page with what its pupil reads above the items (its
/// "titre", as printed, and its "consigne", empty when it has none), its kind's name
/// ("exercice": "tableau") and its items, each with the fields its kind describes,
/// "enonce" and "corrige" among them (today's: numero, sujet, verbe, temps, enonce,
/// corrige).
std::string exercices_json(const JeuDeFiches& pages, std::string_view titre);

}  // namespace fiches
