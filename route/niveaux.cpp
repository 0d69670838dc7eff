// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/niveaux.h"

#include "texte/texte.h"

#include <algorithm>
#include <set>

namespace fiches {

namespace {

// Compares names without regard to case, for ASCII letters only and independently of the locale:
// "ce2" equals "CE2". Names of different lengths are never equal.
bool meme_nom(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return (x >= 'a' && x <= 'z' ? x - ('a' - 'A') : x) == (y >= 'a' && y <= 'z' ? y - ('a' - 'A') : y);
    });
}

}  // namespace

std::vector<std::string_view> noms_des_niveaux()
{
    std::vector<std::string_view> noms;
    for (const Niveau& n : NIVEAUX) {
        noms.push_back(n.nom);
    }
    return noms;
}

std::optional<Preselection> preselection(std::string_view nom, const IndexVerbes& index)
{
    const auto fin = std::find_if(std::begin(NIVEAUX), std::end(NIVEAUX),
                                  [&](const Niveau& n) { return meme_nom(n.nom, nom); });
    if (fin == std::end(NIVEAUX)) {
        return std::nullopt;
    }
    Preselection p;
    // The name and the two flags come from the requested grade alone, unlike the lists below,
    // which accumulate: CM1 has both flags false although CE1 and CE2 set them.
    p.nom = fin->nom;
    p.troisiemes_d_abord = fin->troisiemes_d_abord;
    p.noms_de_la_classe = fin->noms_de_la_classe;
    std::set<std::string_view> temps, troisiemes;
    std::set<std::string> verbes;
    std::set<int> groupes;
    // The bound is inclusive, and the order of the table is the order of the grades: CM1 gathers
    // CE1, CE2 and CM1.
    for (auto n = std::begin(NIVEAUX); n <= fin; ++n) {
        for (const std::string& t : elements_de_liste(n->temps)) {
            // The set holds views, so it takes the catalogue's own name; `t` is destroyed with its
            // list. The index is used unchecked, so the table must spell each tense as the
            // catalogue does.
            temps.insert(TOUS_LES_TEMPS[static_cast<std::size_t>(indice_temps(t))]);
        }
        for (const std::string& t : elements_de_liste(n->temps_troisiemes_personnes)) {
            troisiemes.insert(TOUS_LES_TEMPS[static_cast<std::size_t>(indice_temps(t))]);
        }
        for (std::string& v : elements_de_liste(n->verbes)) {
            // The set takes its copy before the move below empties `v`. A verb missing from the
            // index is still kept among the named ones.
            if (index.contains(v)) {
                verbes.insert(v);
            }
            p.verbes_nommes.push_back(std::move(v));
        }
        for (std::string& v : elements_de_liste(n->premier_groupe)) {
            if (index.contains(v)) {
                verbes.insert(v);
            }
            p.premier_groupe.push_back(std::move(v));
        }
        for (std::string& g : elements_de_liste(n->groupes)) {
            // Only the first character is read, so a group must be a single digit: "2" gives 2.
            groupes.insert(g.front() - '0');
            p.groupes.push_back(std::move(g));
        }
    }
    const std::vector<std::string> exclus = elements_de_liste(HORS_DES_NIVEAUX);
    for (const auto& [infinitif, verbe] : index) {
        // The exclusions and the pronominal test apply only to verbs that come in through a whole
        // group; those listed by name were inserted earlier without them.
        if (groupes.contains(verbe->groupe) && !est_pronominal(*verbe) &&
            std::find(exclus.begin(), exclus.end(), infinitif) == exclus.end()) {
            verbes.insert(infinitif);
        }
    }
    // The sets are sorted by text, so walking the catalogue restores its order. The two tests are
    // independent: at CM1, « indicatif passé simple » enters both lists.
    for (const std::string_view t : TOUS_LES_TEMPS) {
        if (temps.contains(t)) {
            p.temps.emplace_back(t);
        }
        if (troisiemes.contains(t)) {
            p.temps_troisiemes_personnes.emplace_back(t);
        }
    }
    // The set has removed duplicates and sorted by bytes, so "être" comes after "voyager".
    p.verbes.assign(verbes.begin(), verbes.end());
    return p;
}

}  // namespace fiches
