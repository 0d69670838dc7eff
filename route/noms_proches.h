// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue names nearest a name the user typed wrong: "etre" -> "être", "present"
// -> "indicatif présent", "chanterr" -> "chanter". Compared without accents and case.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// A name as it is compared: lower case, without accents ("Être" -> "etre", "sœur" ->
/// "soeur", a combining accent dropped), ’ read as ', hyphens and runs of white space
/// made one space, none at the ends ("plus-que-parfait" -> "plus que parfait").
std::string replier(std::string_view nom);

/// Up to three names of `catalogue`, in its order, nearest `saisi`, by the first rule that
/// finds any:
///  1. the name equal to `saisi` once both are folded ("etre" -> "être");
///  2. the names in which every typed word is a word, or begins one when it has three
///     letters or more ("present" -> "indicatif présent", "subjonctif présent", …;
///     "passe compose" -> "indicatif passé composé"; "appeler" -> "s'appeler");
///  3. the names fewest edits away, within one edit for a short name and up to three for
///     a long one ("chanterr" -> "chanter", not also "changer", two edits away); two
///     letters swapped are one edit ("avior" -> "avoir").
/// Empty when nothing is near.
std::vector<std::string_view> noms_proches(std::string_view saisi, std::span<const std::string_view> catalogue);

/// « Vouliez-vous dire "a", "b" ou "c" ? », or the empty text for no name. The names are
/// set between `ouvrant` and `fermant`: « Vouliez-vous dire « --verbes » ? » for the
/// program's own commands and options.
std::string vouliez_vous_dire(std::span<const std::string_view> noms, std::string_view ouvrant = "\"",
                              std::string_view fermant = "\"");

}  // namespace fiches
