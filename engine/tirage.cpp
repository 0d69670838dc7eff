// SPDX-License-Identifier: GPL-3.0-or-later
#include "tirage.h"

#include "regles.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>

namespace fiches {

namespace {

// (person, number, gender): a std::map over it iterates in the order the rotation needs,
// person ascending, then 'P' before 'S', then 'F' before 'M'.
using Triple = std::tuple<int, char, char>;

Triple triple_de(const Sujet& s)
{
    return {s.personne, s.nombre, s.genre};
}

// Whether the imperative has the person of this triple (2S, 1P, 2P).
bool peut_imperatif(const Triple& t)
{
    return std::any_of(PERSONNES_IMPERATIF.begin(), PERSONNES_IMPERATIF.end(), [&t](const Personne& p) {
        return p.personne == std::get<0>(t) && p.nombre == std::get<1>(t);
    });
}

// Uniform choice of an index in [0, n), n > 0, taken from the generator's raw output
// alone: the Mersenne Twister's sequence is fixed by the C++ standard, while the standard
// distributions differ from one standard library to another. Outputs below 2^64 mod n are
// drawn again, so the values kept fall evenly into the n classes of x mod n.
std::size_t choisir(Generateur& g, std::size_t n)
{
    static_assert(Generateur::min() == 0 && Generateur::max() == std::numeric_limits<std::uint64_t>::max());
    const auto borne = static_cast<std::uint64_t>(n);
    const std::uint64_t rejetes = (0 - borne) % borne;  // 2^64 mod n
    std::uint64_t x = g();
    while (x < rejetes) {
        x = g();
    }
    return static_cast<std::size_t>(x % borne);
}

// Uniform shuffle (Fisher-Yates), the same on every standard library, unlike std::shuffle.
template <class T>
void melanger(std::vector<T>& v, Generateur& g)
{
    for (std::size_t i = v.size(); i > 1; --i) {
        std::swap(v[i - 1], v[choisir(g, i)]);
    }
}

}  // namespace

Generateur generateur_aleatoire()
{
    std::random_device source;
    std::seed_seq graine{source(), source(), source(), source(), source(), source(), source(), source()};
    return Generateur(graine);
}

std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles, Generateur& generateur)
{
    if (selected_verbs.empty() || selected_tenses.empty()) {
        return {};
    }

    const IndexVerbes verbe_map = construire_index_verbes();
    std::vector<const Verbe*> verbes;
    for (const std::string& nom : selected_verbs) {
        if (const auto it = verbe_map.find(nom); it != verbe_map.end()) {
            verbes.push_back(it->second);
        }
    }
    if (verbes.empty()) {
        return {};
    }

    std::map<Triple, std::vector<const Sujet*>> buckets;
    for (const Sujet* s : sujets_possibles) {
        buckets[triple_de(*s)].push_back(s);
    }
    if (buckets.empty()) {
        return {};
    }

    std::vector<Triple> patterns;
    std::vector<Triple> patterns_imperatif;
    for (const auto& [triple, sujets] : buckets) {
        patterns.push_back(triple);
        if (peut_imperatif(triple)) {
            patterns_imperatif.push_back(triple);
        }
    }

    // A pool without any imperative person borrows those of the whole catalogue, for the
    // imperative exercises only.
    if (patterns_imperatif.empty()) {
        for (const Sujet& s : SUJETS) {
            if (peut_imperatif(triple_de(s))) {
                buckets[triple_de(s)].push_back(&s);
            }
        }
        for (const auto& [triple, sujets] : buckets) {
            if (peut_imperatif(triple)) {
                patterns_imperatif.push_back(triple);
            }
        }
    }

    std::size_t idx_pattern = 0;
    std::size_t idx_pattern_imp = 0;
    melanger(verbes, generateur);

    std::vector<Exercice> exercices;
    exercices.reserve(NUM_QUESTIONS);
    for (std::size_t i = 0; i < static_cast<std::size_t>(NUM_QUESTIONS); ++i) {
        const Verbe* verbe = verbes[i % verbes.size()];
        const std::string& temps = selected_tenses[choisir(generateur, selected_tenses.size())];
        const bool imperatif = _is_imperative(temps);
        const std::vector<Triple>& rotation =
            imperatif && !patterns_imperatif.empty() ? patterns_imperatif : patterns;
        std::size_t& compteur = imperatif ? idx_pattern_imp : idx_pattern;
        const Triple triple = rotation[compteur % rotation.size()];
        ++compteur;
        // every pattern of a rotation is the triple of at least one subject
        const std::vector<const Sujet*>& bucket = buckets[triple];
        const Sujet* sujet = bucket[choisir(generateur, bucket.size())];
        exercices.push_back(Exercice{sujet, verbe, temps});
    }

    melanger(exercices, generateur);
    return exercices;
}

std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles)
{
    static thread_local Generateur generateur = generateur_aleatoire();
    return build_exercises(selected_verbs, selected_tenses, sujets_possibles, generateur);
}

}  // namespace fiches
