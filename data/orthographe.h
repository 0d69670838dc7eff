// SPDX-License-Identifier: GPL-3.0-or-later
// Spelling rules of French that the verb table and the wording of an exercise share:
// which letters are vowels, and how a past participle agrees with its subject.
#pragma once

#include <string>
#include <string_view>

namespace fiches {

/// The vowels before which French elides a final e: 24 lower-case letters, "y" and "ÿ"
/// included, "h" not (whether an h is mute belongs to the verb: `Verbe::h_muet`).
/// One set serves both elisions of the program, "je" -> "j'" when an answer is worded and
/// "me", "te", "se" -> "m'", "t'", "s'" while the pronominal verbs are built: the words of
/// the table begin with no other vowel than a, e, é, ê, i, o, u of this set.
inline constexpr std::string_view voyelles = "aàâäáeéèêëiîïíoôöóuûüúyÿ";

/// Whether the text, trimmed, begins with a vowel; upper-case vowels count ("É" as "é").
/// "ai aimé" -> true, "  Écoute" -> true, "y" -> true; "chante", "habite", "" -> false.
bool commence_par_voyelle(std::string_view texte);

// Agreement of the past participle of a verb conjugated with "être" with its subject,
// made in two steps on the participle, which stands last in a compound form:
//  - number, when the table is built: "venu" at the singular persons, "venus" at the
//    plural ones ("est venu", "sommes venus");
//  - gender, when an answer is worded, on the participle stored in its number:
//    "venu" -> "venue", "venus" -> "venues" ("suis venue", "étaient venues").
// The participle of a verb conjugated with "avoir" never agrees ("a aimé", "ont aimé").

/// Whether the past participle of a verb conjugated with this auxiliary agrees with its
/// subject: only with "être".
inline bool participe_s_accorde(std::string_view auxiliaire)
{
    return auxiliaire == "être";
}

/// The participle of a plural person takes an s: "venu" -> "venus"; "S" leaves it.
void accorder_en_nombre(std::string& participe, char nombre);

/// The feminine of a participle already in its number: singular, e unless it ends in e
/// ("venu" -> "venue", "née" stays); plural, e before the final s ("venus" -> "venues",
/// "vue" -> "vues", "venues" stays). A masculine subject leaves it as it is.
void accorder_en_genre(std::string& participe, char genre, char nombre);

/// Both genders of a participle already in its number, for a subject that does not show
/// its own (« je », « nous », « Camille »): the e in brackets, before the final s of a plural
/// ("parti" -> "parti(e)", "partis" -> "parti(e)s"); "née" and "nées" stay.
void accorder_en_deux_genres(std::string& participe, char nombre);

}  // namespace fiches
