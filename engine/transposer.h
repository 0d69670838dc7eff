// SPDX-License-Identifier: GPL-3.0-or-later
// The kind "transposer": a whole sentence of the bank given in one tense or with one
// subject, to rewrite below it in another tense (« Réécris au futur. ») or with another
// subject (« Remplace « je » par « nous ». »). The sentence is worded again by the
// sentences' own code, so that possessives, reflexive pronouns, elisions and the agreed
// participle follow the new subject and tense; a frame that cannot take both sentences
// (its persons, its time word, its tenses) is not drawn for that change.
#pragma once

#include "engine/fiche.h"
#include "engine/phrase.h"

#include <span>
#include <string>
#include <string_view>

namespace fiches {

/// The sentences of a sheet. Fewer than the other kinds' ten lines: each takes what it asks,
/// the sentence, and two ruled lines 8 mm apart to write it again by hand (a sentence of the
/// bank is up to 67 characters, some 17 cm in a pupil's hand), and four such fit a half page.
inline constexpr int PHRASES_A_TRANSPOSER = 4;

/// The tenses a sentence is rewritten in and from, the indicative's that a class
/// transposes, in catalogue order.
std::span<const std::string_view> temps_transposables();

/// Whether a class rewrites a sentence from one of these tenses into the other (both ways):
/// présent, imparfait and futur among them, the passé composé with each, the passé simple
/// with the présent, the imparfait and the passé composé, the plus-que-parfait with the
/// passé composé, the futur antérieur with the futur simple.
bool se_transpose(std::string_view de, std::string_view vers);

/// The moments a sentence of `temps` takes facing its pair in `autre`: its tense's own
/// (« Autrefois, »), or when the other sentence says one and this one none, the moment of
/// its own tense that answers it (« Aujourd'hui, », « Demain, », « Ce jour-là, »); the futur
/// simple ends as the futur antérieur does, « avant ce soir ».
MomentsDeLaPhrase moments_face_a(std::string_view temps, std::string_view autre);

/// The sentence to rewrite and its rewriting as the key writes them, the verb set apart.
PartiesCorrection phrase_donnee(const Exercice& ex);
PartiesCorrection phrase_transposee(const Exercice& ex);

/// What the line asks, in the words of a class (`noms`): « Réécris au futur. », « Réécris à
/// l'imparfait en commençant par « Autrefois ». », « Remplace « je » par « nous ». ».
std::string demande_de_transposition(const Exercice& ex, NomsDesTemps noms);

/// PHRASES_A_TRANSPOSER sentences (or the rules' `nombre`), each a verb of the selection
/// (each once while there are enough) in one of its frames, drawn with `choisir` and `melanger` only:
///  - a tense changed: a pair of the selection's tenses that `se_transpose`, both held by
///    the verb, a subject of the pool that fits it, a frame that takes both sentences;
///  - a subject changed: one of the selection's tenses, two personal pronouns of the pool
///    of another person or number (of another gender where a participle agrees with it),
///    a frame that takes both;
/// as `regles.changement` asks, line by line in turn when both, the other change where one
/// cannot be drawn. A tense of `regles.temps_troisiemes_personnes` takes third persons
/// only; a change of tense whose verb keeps its form is not drawn (« il punit »), nor
/// « Ce jour-là, » in a frame that one day cannot hold (one without the passé simple).
/// With a grade (`regles.verbes_nommes`): its named verbs on the first lines, four in ten
/// rounded up, named and other verbs each dealt in turn across the class set (the deal kept
/// in `matiere.reserve`); with `regles.troisiemes_d_abord`, half the sentences to write at
/// a third person. A third person keeping its subject is one of il, elle, ils, elles one
/// time in three. Fewer lines when the selection cannot give more; none: nothing to draw.
std::vector<Exercice> tirer_transposer(const MatiereDeTirage& matiere, Generateur& generateur);

/// The item: what the line asks (`demande`), the sentence given (`enonce.avant`), the
/// rewritten sentence as the key (its verb the answer); for JSON corrige, demande, enonce,
/// numero, reponse (the rewritten verb), sujet, sujet_transpose, temps, temps_transpose, verbe.
Item decrire_transposer(const Exercice& exercice, int numero, const Presentation& presentation);

}  // namespace fiches
