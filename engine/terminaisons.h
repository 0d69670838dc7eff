// SPDX-License-Identifier: GPL-3.0-or-later
// The kind "terminaisons": the pupil writes the ending only ("nous chant______ (chanter,
// indicatif imparfait)"), the key gives the whole form with the ending set apart.
//
// Only forms that split cleanly into what the class learns as a stem and an ending are
// drawn: the verbs of the first and second groups that are not pronominal, in the simple
// tenses whose endings the grammar book gives below, and the past participle of every
// compound tense ("elles sont arriv-ées", "j'ai fin-i"). A form of the verb table that is
// not the stem followed by that ending (a spelling change: "nous mangeons", "j'appelle",
// "il commença") is left out; the other persons of the same verb stay.
#pragma once

#include "engine/enonce.h"
#include "engine/exercice.h"
#include "engine/fiche.h"

#include <optional>
#include <string>
#include <vector>

namespace fiches {

/// The verbs of the kind: first group in -er, second in -ir, not pronominal.
bool verbe_des_terminaisons(const Verbe& v);

/// The key's answer cut before its ending: "nous chant" + "ions", "elles sont arriv" +
/// "ées", "j'ai fin" + "i", "chant" + "ons" (imperative); with both genders (`deux_genres`)
/// "je suis arriv" + "é(e)".
struct Decoupe {
    std::string debut;
    std::string terminaison;
};

/// The answer of the exercise (`_correction_parts`) cut before the ending the class
/// learns; none when the verb is not of the kind's, the tense has no ending in the table,
/// or the stored form is not a clean split.
std::optional<Decoupe> decouper(const Exercice& ex);

/// NUM_QUESTIONS exercises whose form splits cleanly: verbs dealt in turn from one shuffle
/// of those that have such a form, each taking a tense drawn among its tenses that have
/// one, then a subject group drawn among those with a clean form in that tense (the imperative at its persons, a preset's third-person tenses at the
/// third persons), then a subject of that group; shuffled at the end. Empty when no verb
/// of the selection has a clean form in the selected tenses for the pool.
std::vector<Exercice> tirer_terminaisons(const MatiereDeTirage& matiere, Generateur& generateur);

/// The blank where the ending goes: 10 underscores.
inline constexpr std::string_view blanc_terminaison = "__________";

/// The hint of a line, as the conjugating line gives it (" (chanter, indicatif imparfait)",
/// the tense named as the sheet names it), but an imperative's person by its pronoun:
/// " (chanter, impératif présent, nous)" whatever the subject drawn.
std::string indication_terminaison(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// The pupil line in three runs: the beginning of the answer, the blank, the hint
/// (`indication_terminaison`): "nous chant" "__________" " (chanter, indicatif imparfait)".
PartiesEnonce parties_terminaison(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// Their concatenation.
std::string enonce_terminaison(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// An exercise: its runs, the whole answer with its ending set apart; for JSON: corrige
/// (the whole answer), enonce, numero, sujet, temps, terminaison (the ending alone), verbe.
Item decrire_terminaisons(const Exercice& ex, int numero, const Presentation& presentation);

}  // namespace fiches
