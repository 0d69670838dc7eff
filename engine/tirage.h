// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing the ten exercises of a sheet from the teacher's selection.
#pragma once

#include "engine/exercice.h"

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fiches {

/// The random source of the drawing. The program seeds it from the system's entropy;
/// tests and the command line seed it with a number to make a draw reproducible.
using Generateur = std::mt19937_64;

/// Whether the verb holds a form of that tense ("pouvoir" holds no imperative).
bool tient_le_temps(const Verbe& v, std::string_view temps);

/// A generator seeded from std::random_device.
Generateur generateur_aleatoire();

/// Uniform choice of an index in [0, n), n > 0, taken from the generator's raw output
/// alone: the Mersenne Twister's sequence is fixed by the C++ standard, while the standard
/// distributions differ from one standard library to another. Outputs below 2^64 mod n are
/// drawn again, so the values kept fall evenly into the n classes of x mod n.
std::size_t choisir(Generateur& g, std::size_t n);

/// Uniform shuffle (Fisher-Yates), the same on every standard library, unlike std::shuffle.
template <class T>
void melanger(std::vector<T>& v, Generateur& g)
{
    for (std::size_t i = v.size(); i > 1; --i) {
        std::swap(v[i - 1], v[choisir(g, i)]);
    }
}

/// What a draw may be told beyond the selection; the defaults draw as the window does.
/// A kind's own test of a verb's tense, beside the forms the verb holds: the sheet in
/// sentences keeps the tenses its frames word for the verb (no « Meurs de faim. »).
using TempsPermis = bool (*)(const Verbe& verbe, std::string_view temps);

/// What the lines of a sheet to rewrite (`transposer`) change: the tense, the subject, or
/// either, line by line.
enum class Changement { Temps, Sujet, Mixte };

struct ReglesDeTirage {
    /// The verbs known by name; none: the window's catalogue of 181 (VERBES).
    const IndexVerbes* index = nullptr;
    /// Tenses whose exercises take third-person subjects only (3S, 3P): the passé simple
    /// of a CM1 or CM2 preset. They rotate over those persons with a counter of their own.
    std::vector<std::string> temps_troisiemes_personnes;
    /// None: every tense the verb holds.
    TempsPermis temps_permis = nullptr;
    /// A subject that does not fit its verb (`sujet_convient`: no « la pluie écrit ») drawn
    /// again among those of its group that do, when the group holds one; false: as the
    /// window draws.
    bool sujets_au_verbe = false;
    /// What a sentence to rewrite changes (`transposer`).
    Changement changement = Changement::Mixte;
    /// The items of a sheet: its lines, or for the tables' kind its tables; 0: the kind's
    /// own number (NUM_QUESTIONS lines, NB_TABLEAUX tables).
    int nombre = 0;
    /// A grade's named verbs, for a kind that draws its own lines from the grade's verbs
    /// (`transposer`): they come first on each sheet, in turn across a class set.
    std::vector<std::string> verbes_nommes = {};
    /// The third persons first (cycle 2), for such a kind: at least half of a sheet's lines.
    bool troisiemes_d_abord = false;
};

/// The lines a draw makes: the rules' number, NUM_QUESTIONS by default.
int lignes_du_tirage(const ReglesDeTirage& regles);

/// Draws NUM_QUESTIONS exercises in random order, or returns an empty list when nothing
/// can be drawn (no verb, no tense, no known infinitive, empty pool).
///  - verbs are dealt in turn from one shuffle of the known selected infinitives;
///  - each exercise draws its tense uniformly among `selected_tenses`, those its verb
///    holds ("pouvoir" has no imperative; a verb that holds none of them is left out);
///  - subjects rotate over the pool's (person, number, gender) groups, sorted as text,
///    imperative exercises over the imperative persons with a counter of their own;
///  - the ten are shuffled at the end.
/// The records in the result are the catalogue's own (the pool's pointers).
std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles, Generateur& generateur);

/// The same with rules of its own: another index, tenses at the third persons only.
std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles, Generateur& generateur,
                                      const ReglesDeTirage& regles);

/// The persons at which an exercise of `temps` is drawn, in table order: the imperative's
/// three (2S, 1P, 2P), the third persons (3S, 3P) of a tense of `troisiemes` (a preset's
/// passé simple), or all six.
std::vector<Personne> personnes_du_temps(std::string_view temps, const std::vector<std::string>& troisiemes);

/// The records of the selected infinitives that the rules' index (or the window's
/// catalogue) knows, in the selection's order; the others are passed over.
std::vector<const Verbe*> verbes_connus_du_tirage(const std::vector<std::string>& selected_verbs,
                                                  const ReglesDeTirage& regles);

/// The same with a freshly seeded generator: successive sheets are drawn independently.
std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles);

}  // namespace fiches
