// SPDX-License-Identifier: GPL-3.0-or-later
// Wording of an exercise: the pupil line and the answer of the key.
#pragma once

#include "engine/exercice.h"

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

/// How a sheet names its tenses in the pupil's hints: by their catalogue names, as a CE1
/// or CE2 class names them, or as a CM1 or CM2 class does.
enum class NomsDesTemps { Catalogue, Classe, Cycle3 };

/// How a whole sheet speaks to its class. By default as every sheet always did; a grade
/// preset's sheets as `presentation_de_classe` gives it.
struct Presentation {
    std::string_view consigne;  ///< a line under the title that tells the pupil what to do; empty: none
    NomsDesTemps noms_des_temps = NomsDesTemps::Catalogue;
    std::string_view suffixe_du_corrige = " (correctif)";  ///< after the title, on the key
};

/// A grade preset's sheet: the instruction « Conjugue chaque verbe au temps indiqué. », the
/// tenses named as given, the key titled « … (corrigé) ».
Presentation presentation_de_classe(NomsDesTemps noms);

/// The name of `temps` in a hint: with NomsDesTemps::Classe, "indicatif présent" ->
/// "présent", "indicatif imparfait" -> "imparfait", "indicatif futur simple" -> "futur",
/// "indicatif passé composé" -> "passé composé"; with NomsDesTemps::Cycle3, an indicative
/// tense without its mood where its name alone says it ("indicatif futur antérieur" ->
/// "futur antérieur", "indicatif passé simple" -> "passé simple"), the présent with it, as
/// the imperative's and the conditional's keep theirs; every other name as it is.
std::string_view nom_du_temps(std::string_view temps, NomsDesTemps noms);

/// The hint after the blank, with the space before it: " (aimer, indicatif présent)",
/// " (recouvrir, impératif présent, nous)": the imperative names its person; with
/// NomsDesTemps::Classe " (chercher, présent)".
std::string indication(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// The runs of `_student_text`, which is their concatenation. An exercise with a frame
/// is worded as its sentence (`phrase_eleve`).
PartiesEnonce parties_eleve(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// Pupil line: "j' ______________________ (aimer, indicatif présent)",
/// "personne ne ______________________ (jouer, indicatif présent)", or for the
/// imperative "______________________ (recouvrir, impératif présent, nous)".
/// With NomsDesTemps::Classe: "je ______________________ (chercher, présent)".
std::string _student_text(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// Answer: "j'aime", "personne n'aime", "moi, Julia, je suis venue", "recouvrons"; "je ???",
/// "personne ne ???" or "???" when the verb holds no form for the key. An exercise with a
/// frame gets its sentence around the form (`phrase_corrigee`).
PartiesCorrection _correction_parts(const Exercice& ex);

}  // namespace fiches
