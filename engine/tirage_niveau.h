// SPDX-License-Identifier: GPL-3.0-or-later
// The draw of a grade preset's sheets, a draw of its own beside `build_exercises`: the
// grade's named verbs on every sheet, in turn across a class set; the third persons
// first where the grade asks for it; subjects that fit their verb.
#pragma once

#include "engine/exercice.h"
#include "engine/tirage.h"

#include <string>
#include <vector>

namespace fiches {

/// Lines of a sheet that take one of the grade's named verbs ("être", "aller"…).
inline constexpr int LIGNES_NOMMEES = 4;

/// What a preset's draw takes.
struct TirageDuNiveau {
    /// The grade's named verbs: LIGNES_NOMMEES lines of every sheet, each verb in turn
    /// across the copies of a class set.
    std::vector<std::string> verbes_nommes;
    /// The other verbs (the grade's groups and everyday verbs, the verbs added): the other
    /// lines, each verb in turn too.
    std::vector<std::string> autres_verbes;
    std::vector<std::string> temps;
    /// Tenses taken at the third persons only (3S, 3P): a CM1 or CM2 passé simple.
    std::vector<std::string> temps_troisiemes_personnes;
    /// The persons of a sheet: each of the pool's once, then the third persons (true) or
    /// any of them (false) for the other lines.
    bool troisiemes_d_abord = false;
    /// The verbs known by name; none: the window's catalogue (VERBES).
    const IndexVerbes* index = nullptr;
    /// The kind's own test of a verb's tense (`ReglesDeTirage`); none: every tense it holds.
    TempsPermis temps_permis = nullptr;
    /// The lines of a sheet.
    int lignes = NUM_QUESTIONS;
};

/// The exercises of a class set, sheet by sheet, in print order.
using ExercicesDesFiches = std::vector<std::vector<Exercice>>;

/// `copies` sheets of NUM_QUESTIONS exercises drawn from `sujets`, the records the pool's
/// own. On each sheet: no verb in the same tense twice, no verb on more than two lines
/// (as long as the selection holds enough verbs and tenses), every subject fits its verb
/// (`sujet_convient`), the imperative at its persons, the tenses of
/// `temps_troisiemes_personnes` at 3S and 3P. The pronouns il, elle, ils, elles take
/// about a third of the third-person lines. Empty when nothing can be drawn.
ExercicesDesFiches tirer_fiches_du_niveau(const TirageDuNiveau& tirage, const std::vector<const Sujet*>& sujets,
                                          int copies, Generateur& generateur);

}  // namespace fiches
