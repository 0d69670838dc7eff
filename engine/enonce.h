// SPDX-License-Identifier: GPL-3.0-or-later
// Wording of an exercise: the pupil line and the answer of the key.
#pragma once

#include "exercice.h"

#include <string>
#include <string_view>

namespace fiches {

/// The blank the pupil fills in: 22 underscores, whatever the answer.
inline constexpr std::string_view blancs = "______________________";

/// The answer of the key as drawn on its line: prefix, answer, suffix. The prefix and the
/// suffix are always empty; the answer is never empty.
struct PartiesCorrection {
    std::string prefixe;
    std::string reponse;
    std::string suffixe;
};

/// The pupil line in three runs: the subject with the space after it ("j' ", "personne ne ";
/// empty for the imperative), the blank, and the hint with the space before it
/// (" (aimer, indicatif présent)", " (recouvrir, impératif présent, nous)").
struct PartiesEnonce {
    std::string avant;
    std::string_view blanc;
    std::string apres;
};

/// The hint after the blank, with the space before it: " (aimer, indicatif présent)",
/// " (recouvrir, impératif présent, nous)": the imperative names its person.
std::string _indication(const Exercice& ex);

/// The runs of `_student_text`, which is their concatenation. An exercise with a frame
/// is worded as its sentence (`_phrase_eleve`).
PartiesEnonce _student_parts(const Exercice& ex);

/// Pupil line: "j' ______________________ (aimer, indicatif présent)",
/// "personne ne ______________________ (jouer, indicatif présent)", or for the
/// imperative "______________________ (recouvrir, impératif présent, nous)".
std::string _student_text(const Exercice& ex);

/// Answer: "j'aime", "personne n'aime", "moi, Julia, je suis venue", "recouvrons"; "je ???",
/// "personne ne ???" or "???" when the verb holds no form for the key. An exercise with a
/// frame gets its sentence around the form (`_phrase_corrigee`).
PartiesCorrection _correction_parts(const Exercice& ex);

}  // namespace fiches
