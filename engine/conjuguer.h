// SPDX-License-Identifier: GPL-3.0-or-later
// Today's kind of sheet: ten lines to conjugate (subject, blank, infinitive and tense).
// Its draw is `build_exercises`, its wording `_student_text` and `_correction_parts`.
#pragma once

#include "engine/fiche.h"

namespace fiches {

/// NUM_QUESTIONS exercises drawn by `build_exercises` with the rules of `matiere`, the
/// tenses a class asks (`temps_en_usage`) when they name no test of their own.
std::vector<Exercice> tirer_conjuguer(const MatiereDeTirage& matiere, Generateur& generateur);

/// The pupil line in its runs (its tense named as the sheet names it) and the key's line;
/// for JSON: corrige, enonce, numero, sujet, temps, verbe (the key's line, the pupil line,
/// the subject's label, the tense and the infinitive). A line in a sentence
/// (`--phrases`) is its whole sentence, for the pupil and in the key.
Item decrire_conjuguer(const Exercice& exercice, int numero, const Presentation& presentation);

}  // namespace fiches
