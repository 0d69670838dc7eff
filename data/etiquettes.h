// SPDX-License-Identifier: GPL-3.0-or-later
// What a subject names and what a verb needs as its subject, so that a drawn line reads
// as a pupil's sentence: « le chat dort », never « la pluie embrasse ». A table of its
// own beside the catalogues: the records the window uses do not change.
#pragma once

#include "data/donnees_conjugaison.h"

#include <optional>
#include <string_view>

namespace fiches {

/// What a subject names.
enum class NatureSujet { Personne, Animal, Chose };

/// What a verb needs as its subject: a person, a living being (a person or an animal),
/// or any subject, a thing included (« la pluie tombe »).
enum class SujetDuVerbe { Personne, Vivant, Tout };

/// The subject's nature by its label, nullopt for a label the table does not hold.
std::optional<NatureSujet> nature_par_etiquette(std::string_view etiquette);
/// The verb's need by its infinitive, nullopt for an infinitive the table does not hold.
std::optional<SujetDuVerbe> besoin_par_infinitif(std::string_view infinitif);

/// The subject's nature; a label outside the table counts as a thing, the strictest.
NatureSujet nature_du_sujet(const Sujet& s);
/// The verb's need; an infinitive outside the table needs a person, the strictest.
SujetDuVerbe sujet_du_verbe(const Verbe& v);

/// Whether the subject leaves its gender open: « je », « tu », « nous », « vous », « mon amie
/// et moi », « toi et elle » (a girl or a boy says them), « Camille » (a girl's name and a
/// boy's). A key agrees a participle with both: « je suis parti(e) ».
bool genre_ouvert(const Sujet& s);

/// The subject reads right with the verb: a person fits every verb (the pronouns
/// "il", "elle", "ils", "elles" are persons), an animal a verb of the living, a thing
/// a verb that takes any subject.
bool sujet_convient(const Sujet& s, const Verbe& v);

}  // namespace fiches
