// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's selection turned into what the drawing takes: the same rules for the
// window and the command line.
#pragma once

#include "data/donnees_conjugaison.h"

#include <set>
#include <span>
#include <string>
#include <vector>

namespace fiches {

/// The infinitives of the given groups together with the explicit infinitives that the
/// index knows (others are passed over), once each, in code-point order ("vernir" before
/// "écrire").
std::vector<std::string> verbes_selectionnes(const IndexVerbes& index, const std::set<int>& groupes,
                                             const std::set<std::string>& explicites);

/// The subject pool: the eight personal pronouns, or the whole catalogue when they are
/// not asked for (or were the subset ever empty), in catalogue order.
std::vector<const Sujet*> sujets_selectionnes(bool pronoms_seulement, std::span<const Sujet> catalogue);
inline std::vector<const Sujet*> sujets_selectionnes(bool pronoms_seulement)
{
    return sujets_selectionnes(pronoms_seulement, SUJETS.liste());
}

}  // namespace fiches
