// SPDX-License-Identifier: GPL-3.0-or-later
// Exercises in sentences (`--phrases`): which frames of the bank an exercise may stand in,
// the choice of one with the draw, and the sentence for the pupil and for the key:
// « Demain, les enfants ______ (aller, futur simple) à la piscine. » and
// « Demain, les enfants iront à la piscine. »
#pragma once

#include "data/cadres.h"
#include "engine/enonce.h"
#include "engine/exercice.h"
#include "engine/fiche.h"
#include "engine/tirage.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// Whether the subject is of a kind the frame's complement suits ("à l'école": people); a
/// thing only in a frame written for things (EtresDuCadre::Choses).
bool etres_conviennent(EtresDuCadre etres, const Sujet& sujet);

/// Whether the frame reads right with the exercise: its verb, which suits the subject
/// (`sujet_convient`), the subject's person, its kind or its label among those the frame
/// names, and the tense.
bool cadre_convient(const Cadre& cadre, const Exercice& ex);

/// The frames of the bank that read right with the exercise, in the bank's order.
std::vector<const Cadre*> cadres_possibles(const Exercice& ex);

/// Whether the bank holds frames for the verb.
bool a_des_phrases(std::string_view infinitif);

/// Whether some frame of the verb takes that tense: a sheet in sentences draws the verb at
/// no other ("devoir", "naitre" or "tomber" at the imperative read wrong).
bool a_des_phrases_au_temps(const Verbe& verbe, std::string_view temps);

/// The sheets of `--phrases`: the exercises of `build_exercises` with the rules of
/// `matiere`, each subject that does not suit its verb ("la pluie" with "manger") drawn
/// again among the pool's subjects of its person, number and gender that do (of its person
/// and number when none does), then a frame for each (`choisir_cadres`).
std::vector<Exercice> tirer_phrases(const MatiereDeTirage& matiere, Generateur& generateur);

/// Gives each exercise a frame drawn uniformly among those that read right with it, one
/// draw of `generateur` per exercise, in their order. A subject no frame of its verb reads
/// right with is first drawn again among the subjects of its person, number (and gender
/// when it can) that one does; an exercise still without a frame keeps none and is worded
/// as a line without a sentence.
void choisir_cadres(std::span<Exercice> exercices, Generateur& generateur);

/// The words of the sentence around the verb, before the person's possessives: "Il faut
/// que" or "Il fallait que" in front of the subjunctive's present and past, or of its
/// imperfect and pluperfect; nothing else.
std::string_view introduction_du_subjonctif(std::string_view temps);

/// A frame that starts with its subject gets the moment its tense is used with: « Autrefois, »
/// before the imparfait, « Ce jour-là, » before the passé simple, « La veille, » before the
/// plus-que-parfait, « avant ce soir » after the futur antérieur and the past imperative.
/// The moment put before the sentence, with its comma and space; empty for the other tenses.
std::string_view moment_devant(std::string_view temps);

/// The moments a sentence is worded with in place of its tense's own, when it is one of a
/// pair of sentences (`transposer`): `devant` before a frame that starts with its subject
/// (« Aujourd'hui, » facing « Autrefois, »), `fin` before the full stop of a frame that names
/// no moment of its own (« avant ce soir »). Empty: none.
struct MomentsDeLaPhrase {
    std::string_view devant;
    std::string_view fin;
};

/// The pupil line of an exercise with a frame, in the runs of `parties_eleve`: the
/// sentence's start with its capital and the subject as printed before its verb
/// ("Demain, les enfants ", "Il faut qu'il ", "J' "; the imperative has none), the blank,
/// then the hint and the rest of the sentence (" (aller, futur simple) à la piscine.";
/// with NomsDesTemps::Classe " (aller, futur) à la piscine.").
PartiesEnonce phrase_eleve(const Exercice& ex, NomsDesTemps noms = NomsDesTemps::Catalogue);

/// The key of an exercise with a frame: the sentence before the verb, the agreed form, the
/// sentence after it: ("Demain, les enfants ", "iront", " à la piscine."), ("Hier, Julia
/// ", "est allée", " au marché."), ("", "Range", " ta chambre.").
PartiesCorrection phrase_corrigee(const Exercice& ex);

/// The same with the moments of a pair of sentences in place of the tense's own.
PartiesCorrection phrase_corrigee(const Exercice& ex, const MomentsDeLaPhrase& moments);

}  // namespace fiches
