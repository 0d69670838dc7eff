// SPDX-License-Identifier: GPL-3.0-or-later
// French grammar applied when an exercise is worded, beyond the stored forms.
// Pure functions: they change nothing and cannot fail.
#pragma once

#include "engine/exercice.h"
#include "data/orthographe.h"

#include <optional>
#include <string>
#include <string_view>

namespace fiches {

/// `commence_par_voyelle` of orthographe.h, where the vowels of French elision are stated.
bool _commence_par_voyelle(std::string_view texte);

/// Elision of a final "je" before a form beginning with a vowel:
/// ("je", "ai aimé") -> "j'"; ("moi, Julia, je", "aime") -> "moi, Julia, j'";
/// ("je", "me promène") -> "je"; ("je", absent) -> "je".
/// With `h_muet` a form beginning with "h" counts as a vowel too: ("je", "habite") -> "j'"
/// for "habiter", while "haïr" keeps its aspirated h: "je hais".
std::string _elide_je(std::string_view sujet, std::optional<std::string_view> forme, bool h_muet = false);

/// The subject as printed before its verb. "personne" takes the negation "ne", which
/// elides as "je" does, before a vowel and, with `h_muet`, before a mute h:
/// ("personne", "joue") -> "personne ne"; ("personne", "aime") -> "personne n'";
/// ("personne", "a joué") -> "personne n'"; ("personne", "habite", true) -> "personne n'";
/// ("personne", "se serait promené") -> "personne ne"; ("personne", absent) -> "personne ne".
/// Every other subject goes through `_elide_je`. A result ending in an apostrophe is
/// written against its verb: "personne n'aime", "j'aime".
std::string sujet_devant_verbe(std::string_view sujet, std::optional<std::string_view> forme, bool h_muet = false);

/// Agreement of the past participle with a feminine subject in a compound tense, for the
/// verbs whose participle agrees (orthographe.h states the rule; the number is in the
/// stored form already, the gender is given here to the last word, the participle):
/// "suis venu" + "moi, Julia, je" -> "suis venue"; "étaient venus" + "elles" -> "étaient venues";
/// "a aimé" (avoir) and "vient" (simple tense) stay as they are. An exercise that asks
/// for both genders (`deux_genres`) with a subject that leaves its own open gets both:
/// "suis venu" + "je" -> "suis venu(e)", "sommes venus" + "nous" -> "sommes venu(e)s".
std::string _accorder_participe_passe(const Exercice& ex, std::string_view forme);

/// True for the tense names that begin with "impératif " (the word and one space).
bool _is_imperative(std::string_view temps);

/// Whether a class asks the verb at that tense: not at the imperative for the verbs that
/// give no order a pupil would follow, « Dois ! », « Veuillons ! » (devoir, vouloir, and
/// pouvoir, falloir, which hold none); every other tense. A `TempsPermis` of the draw.
bool temps_en_usage(const Verbe& verbe, std::string_view temps);

}  // namespace fiches
