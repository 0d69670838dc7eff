// SPDX-License-Identifier: GPL-3.0-or-later
// The kind "infinitif": a conjugated form with its subject ("nous irons", "elles avaient
// fini"); the pupil finds its infinitive and its tense, the key gives both ("aller,
// indicatif futur simple"). The exercises are drawn as the conjugating lines are
// (`build_exercises`): the same seed gives the same forms, asked the other way round.
#pragma once

#include "engine/enonce.h"
#include "engine/exercice.h"
#include "engine/fiche.h"

#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// The two blanks of a line: the infinitive's, 16 underscores, and the tense's, 24.
inline constexpr std::string_view blanc_infinitif = "________________";
inline constexpr std::string_view blanc_temps = "________________________";

/// The blanks after the form, as one line says them: "infinitif ________________, temps
/// ________________________".
struct BlancsInfinitif {
    std::string_view avant;
    std::string_view blanc;
    std::string_view apres;
};
inline constexpr BlancsInfinitif BLANCS_INFINITIF{"infinitif ", blanc_infinitif, ", temps ________________________"};
static_assert(BLANCS_INFINITIF.apres.ends_with(blanc_temps));

/// The form the pupil reads: the key's answer of the conjugating line ("nous irons",
/// "j'ai fini"), after « que » at the subjunctive ("qu'elle ait"), the imperative as an
/// order ("Recouvrons !"); "???" when the verb holds no form for it.
std::string forme_a_trouver(const Exercice& ex);

/// The pupil line as text: "nous irons : infinitif ________________, temps ________________________".
std::string enonce_infinitif(const Exercice& ex);

/// The tenses of the catalogue, in its order, in which the verb has the same form with the
/// same subject: the drawn tense alone ("nous irons": indicatif futur simple), or every
/// tense the pupil may rightly name ("il finit": indicatif présent and indicatif passé
/// simple; "que je chante" is the subjunctive's alone).
std::vector<std::string_view> temps_de_la_forme(const Exercice& ex);

/// One reading of a form: a verb and the tenses it has that form in.
struct Lecture {
    const Verbe* verbe;
    std::vector<std::string_view> temps;
};

/// Every reading of the form the pupil reads, among the verbs the program knows: the drawn
/// verb first with `temps_de_la_forme`, then each other verb with the same form for the
/// same subject ("je suis": être, then suivre; "il vit": vivre, then voir at the passé
/// simple), in the order of the infinitives.
std::vector<Lecture> lectures_de_la_forme(const Exercice& ex);

/// The key: "aller, indicatif futur simple"; a form that several tenses share names them
/// all: "finir, indicatif présent ou indicatif passé simple", and a form of several verbs
/// each: "être, indicatif présent ou suivre, indicatif présent". With NomsDesTemps::Classe,
/// the tenses as a grade's sheet names them: "aller, futur".
std::string corrige_infinitif(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// The form to identify and its two blanks ("infinitif ________________, temps …"), the
/// key (its tenses named as the presentation names them); for JSON: corrige, enonce (the
/// form, " : " and the blanks), forme ("nous irons"), numero, sujet, temps (the drawn
/// one), verbe.
Item decrire_infinitif(const Exercice& ex, int numero, const Presentation& presentation);

}  // namespace fiches
