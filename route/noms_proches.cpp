// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/noms_proches.h"

#include "texte/texte.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace fiches {

namespace {

// Finds the catalogue names closest to a typed one and words them as a French question.
// noms_proches folds both sides with replier, then tries an equal name, shared words and edit
// distance in turn, stopping at the first step that finds something. It compares folded copies but
// returns views taken from the catalogue, so the text behind those must outlive the result.
// vouliez_vous_dire works on whatever list it is handed.
constexpr std::size_t PROPOSITIONS_MAX = 3;

// Letters without accents for U+00C0…U+00FF, upper and lower case alike; '*' marks
// the four that are not a single letter (Æ, ×, Þ, ß) and are handled apart.
constexpr std::string_view LATIN1_SANS_ACCENT = "aaaaaa*ceeeeiiiidnooooo*ouuuuy**";

void ajouter_replie(std::string& sortie, char32_t c)
{
    if (c >= U'A' && c <= U'Z') {
        sortie += static_cast<char>(c - U'A' + U'a');
    } else if (c >= 0xC0 && c <= 0xFF && LATIN1_SANS_ACCENT[c & 0x1F] != '*') {
        // A capital and its small letter stand 32 apart, so their low five bits agree: É (0xC9)
        // and é (0xE9) both give index 9, 'e'.
        sortie += LATIN1_SANS_ACCENT[c & 0x1F];
    } else if (c == 0xC6 || c == 0xE6) {
        sortie += "ae";
    } else if (c == 0xDF) {
        sortie += "ss";
    } else if (c == 0x152 || c == 0x153) {
        sortie += "oe";
    } else if (c == 0xFF || c == 0x178) {
        // ÿ shares its table slot with ß, marked '*', so it falls through to here.
        sortie += 'y';
    } else if (c == 0x2019 || c == 0x2018 || c == 0x2BC) {
        sortie += '\'';
    } else if (c >= 0x300 && c <= 0x36F) {
        // a combining accent, as in a name typed decomposed: the letter before it stays
    } else if (c == U'-' || est_espace(c)) {
        // No space is written first or after another; one left at the end is removed by replier.
        if (!sortie.empty() && sortie.back() != ' ') {
            sortie += ' ';
        }
    } else {
        ajouter_utf8(sortie, c);
    }
}

std::u32string points_code(std::string_view s)
{
    std::u32string points;
    for (std::size_t i = 0; i < s.size();) {
        const PointCode p = decoder_utf8(s, i);
        points += p.valeur;
        i += p.octets;
    }
    return points;
}

// Edits from one name to the other: insertions, deletions and substitutions of one
// character, and swaps of two neighbours ("avior" -> "avoir" is one edit), each part of
// the text edited once (the optimal string alignment distance).
std::size_t distance(const std::u32string& a, const std::u32string& b)
{
    // three rows of the table: for a[..i-2], a[..i-1] and a[..i]
    std::vector<std::size_t> avant_derniere(b.size() + 1), derniere(b.size() + 1), ligne(b.size() + 1);
    // Row 0: reaching the first j characters of b from nothing takes j insertions. It is also the
    // answer when a is empty.
    std::iota(ligne.begin(), ligne.end(), std::size_t{0});
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // After both swaps derniere holds row i-1, avant_derniere row i-2, and ligne a stale row
        // overwritten from index 0.
        avant_derniere.swap(derniere);
        derniere.swap(ligne);
        ligne[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            ligne[j] = std::min({derniere[j] + 1, ligne[j - 1] + 1, derniere[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // For "avior" and "avoir" at i = j = 4, this takes the 0 edits between "av" and "av"
            // plus 1, where two substitutions would cost 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                ligne[j] = std::min(ligne[j], avant_derniere[j - 2] + 1);
            }
        }
    }
    return ligne[b.size()];
}

// The words of a folded name, split at spaces and apostrophes ("s'appeler" -> s, appeler).
std::vector<std::string_view> mots(std::string_view replie)
{
    std::vector<std::string_view> liste;
    std::size_t debut = 0;
    for (std::size_t i = 0; i <= replie.size(); ++i) {
        // The extra turn at the end closes the last word; testing the size first keeps replie[i]
        // in range.
        if (i == replie.size() || replie[i] == ' ' || replie[i] == '\'') {
            if (i > debut) {
                liste.push_back(replie.substr(debut, i - debut));
            }
            debut = i + 1;
        }
    }
    return liste;
}

bool contient_les_mots(std::string_view nom_replie, const std::vector<std::string_view>& tapes)
{
    const std::vector<std::string_view> du_nom = mots(nom_replie);
    return std::all_of(tapes.begin(), tapes.end(), [&](std::string_view tape) {
        return std::any_of(du_nom.begin(), du_nom.end(), [&](std::string_view mot) {
            return mot == tape || (nombre_caracteres(tape) >= 3 && mot.starts_with(tape));
        });
    });
}

}  // namespace

std::string replier(std::string_view nom)
{
    std::string replie;
    for (std::size_t i = 0; i < nom.size();) {
        const PointCode p = decoder_utf8(nom, i);
        ajouter_replie(replie, p.valeur);
        i += p.octets;
    }
    if (!replie.empty() && replie.back() == ' ') {
        replie.pop_back();
    }
    return replie;
}

std::vector<std::string_view> noms_proches(std::string_view saisi, std::span<const std::string_view> catalogue)
{
    const std::string tape = replier(saisi);
    if (tape.empty()) {
        return {};
    }
    std::vector<std::string> replies;
    replies.reserve(catalogue.size());
    for (std::string_view nom : catalogue) {
        replies.push_back(replier(nom));
    }

    std::vector<std::string_view> proches;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        // An equal name is returned alone, the first in catalogue order.
        if (replies[i] == tape) {
            return {catalogue[i]};
        }
    }

    const std::vector<std::string_view> mots_tapes = mots(tape);
    for (std::size_t i = 0; i < catalogue.size() && proches.size() < PROPOSITIONS_MAX; ++i) {
        // Typing only apostrophes leaves a folded text without words, and all_of over no words
        // would accept the whole catalogue.
        if (!mots_tapes.empty() && contient_les_mots(replies[i], mots_tapes)) {
            proches.push_back(catalogue[i]);
        }
    }
    if (!proches.empty()) {
        return proches;
    }

    const std::u32string points = points_code(tape);
    // A third of the typed length: 5 characters allow 1 edit, 8 allow 2, 9 or more allow 3.
    const std::size_t seuil = std::clamp<std::size_t>(points.size() / 3, 1, 3);
    std::vector<std::pair<std::size_t, std::size_t>> par_distance;  // (distance, position)
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (const std::size_t d = distance(points, points_code(replies[i])); d <= seuil) {
            par_distance.emplace_back(d, i);
        }
    }
    // Pairs sort by distance, then position, so ties keep catalogue order and the loop below can
    // stop at the first larger distance.
    std::sort(par_distance.begin(), par_distance.end());
    for (const auto& [d, i] : par_distance) {
        if (d > par_distance.front().first || proches.size() == PROPOSITIONS_MAX) {
            break;
        }
        proches.push_back(catalogue[i]);
    }
    return proches;
}

std::string vouliez_vous_dire(std::span<const std::string_view> noms, std::string_view ouvrant,
                              std::string_view fermant)
{
    if (noms.empty()) {
        return {};
    }
    std::string texte = "Vouliez-vous dire ";
    for (std::size_t i = 0; i < noms.size(); ++i) {
        if (i > 0) {
            // Two names are joined by " ou " alone; commas appear from three on.
            texte += i + 1 == noms.size() ? " ou " : ", ";
        }
        texte += ouvrant;
        texte += noms[i];
        texte += fermant;
    }
    texte += " ?";
    return texte;
}

}  // namespace fiches
