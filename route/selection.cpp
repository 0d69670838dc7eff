// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/selection.h"

namespace fiches {

std::vector<std::string> verbes_selectionnes(const IndexVerbes& index, const std::set<int>& groupes,
                                             const std::set<std::string>& explicites)
{
    // the index is sorted and has each name once (UTF-8 bytes sort as code points do):
    // one pass gives the union in order
    std::vector<std::string> verbes;
    for (const auto& [infinitif, verbe] : index) {
        if (groupes.contains(verbe->groupe) || explicites.contains(infinitif)) {
            verbes.push_back(infinitif);
        }
    }
    return verbes;
}

std::vector<const Sujet*> sujets_selectionnes(bool pronoms_seulement, std::span<const Sujet> catalogue)
{
    std::vector<const Sujet*> sujets;
    if (pronoms_seulement) {
        sujets = sujets_pronoms(catalogue);
    }
    return sujets.empty() ? tous_les_sujets(catalogue) : sujets;
}

}  // namespace fiches
