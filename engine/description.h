// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet described once: its items in blocks, each item the pupil's text, its blank, the
// key's answer and the fields the JSON writes. The PDF's page, the HTML preview and the
// JSON all draw from this description; none of them words an exercise again.
#pragma once

#include "engine/enonce.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fiches {

/// One field of an item as JSON describes it: a text, or a whole number.
struct ChampJson {
    std::string_view cle;
    std::variant<std::string, long long> valeur;
};

/// One item of a sheet: a line of the pupil's part, a row of a table, a form to identify.
struct Item {
    /// The pupil's text in runs: what comes before the blank, the blank, what follows
    /// ("nous chant" "__________" " (chanter, imparfait)"). A form to identify has its
    /// blanks after the form, in `apres`.
    PartiesEnonce enonce;
    /// A form the pupil reads on a line of its own above the blanks ("nous irons"); empty
    /// for the other kinds.
    std::string forme;
    /// The key's line: the answer, with a sentence around it when the kind writes one.
    PartiesCorrection corrige;
    /// The answer's last characters that the key sets apart ("ions" of "nous chantions");
    /// empty when the kind sets nothing apart.
    std::string terminaison;
    /// The item as the JSON writes it, its keys in alphabetical order.
    std::vector<ChampJson> champs;
    /// What this line asks of the pupil, on a line of its own above it (« Réécris au
    /// futur. »); empty when the sheet's instruction says it for every line.
    std::string demande;
};

/// The pupil's text of an item in one string: "nous chant__________ (chanter, imparfait)".
std::string texte_enonce(const Item& item);

/// The key's line of an item in one string: the answer with the sentence around it.
std::string texte_corrige(const Item& item);

/// The key's answer of an item cut before the ending it sets apart: "nous chant" of
/// "nous chantions"; the whole answer when it sets none apart.
std::string_view debut_du_corrige(const Item& item);

/// Items under one heading: a table is its verb and its tense; the kinds of lines have
/// one block of all their items, without a heading.
struct Bloc {
    std::string verbe;         ///< "chanter"; empty: no heading
    std::string_view temps;    ///< as the sheet names it: "indicatif présent", "présent"
    std::vector<Item> items;
};

}  // namespace fiches
