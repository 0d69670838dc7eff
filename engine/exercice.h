// SPDX-License-Identifier: GPL-3.0-or-later
// One exercise of a sheet: a subject, a verb and a tense.
#pragma once

#include "donnees_conjugaison.h"

#include <string>

namespace fiches {

/// Number of exercises drawn for one sheet.
inline constexpr int NUM_QUESTIONS = 10;

/// Points at the catalogue's own records; only the drawing creates exercises.
struct Exercice {
    const Sujet* sujet = nullptr;
    const Verbe* verbe = nullptr;
    std::string temps;  ///< one of TOUS_LES_TEMPS
};

}  // namespace fiches
