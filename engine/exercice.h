// SPDX-License-Identifier: GPL-3.0-or-later
// One exercise of a sheet: a subject, a verb and a tense, and the sentence it may stand in.
#pragma once

#include "data/donnees_conjugaison.h"

#include <string>

namespace fiches {

struct Cadre;

/// Number of exercises drawn for one sheet.
inline constexpr int NUM_QUESTIONS = 10;

/// Points at the catalogue's own records; only the drawing creates exercises.
struct Exercice {
    const Sujet* sujet = nullptr;
    const Verbe* verbe = nullptr;
    std::string temps;  ///< one of TOUS_LES_TEMPS
    /// The sentence the exercise stands in (`--phrases`), a frame of the bank; none: the
    /// line is the subject, the blank and the hint alone.
    const Cadre* cadre = nullptr;
    /// The key agrees a participle with both genders where the subject leaves its own open
    /// (`genre_ouvert`): « je suis parti(e) ». The sheets of `fiches` and `fiches-web`; the
    /// window's keep one gender.
    bool deux_genres = false;
    /// The subject and the tense the sentence is rewritten with (`transposer`): another
    /// subject, or another tense; none and empty: the exercise's own.
    const Sujet* sujet_transpose = nullptr;
    std::string temps_transpose;
};

}  // namespace fiches
