// SPDX-License-Identifier: GPL-3.0-or-later
#include "selection.h"

namespace fiches {

std::vector<std::string> verbes_selectionnes(const IndexVerbes& index, const std::set<int>& groupes,
                                             const std::set<std::string>& explicites)
{
    // The set also removes duplicates: a verb named in `explicites` whose group is selected too
    // comes out once.
    std::set<std::string> verbes;  // UTF-8 bytes sort as code points do
    for (const auto& [infinitif, verbe] : index) {
        if (groupes.contains(verbe->groupe)) {
            verbes.insert(infinitif);
        }
    }
    for (const std::string& infinitif : explicites) {
        // A requested verb the index does not hold is dropped silently, so the result can be
        // empty.
        if (index.contains(infinitif)) {
            verbes.insert(infinitif);
        }
    }
    return {verbes.begin(), verbes.end()};
}

std::vector<const Sujet*> sujets_selectionnes(bool pronoms_seulement, std::span<const Sujet> catalogue)
{
    std::vector<const Sujet*> sujets;
    if (pronoms_seulement) {
        sujets = sujets_pronoms(catalogue);
    }
    // A catalogue without pronouns falls back to all its subjects, even when only pronouns were
    // asked for.
    return sujets.empty() ? tous_les_sujets(catalogue) : sujets;
}

}  // namespace fiches
