// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tirage.h"

#include "data/etiquettes.h"
#include "engine/regles.h"

#include <algorithm>
#include <iterator>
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

// The known verbs of a selection, in its order, each with the selected tenses it holds
// when it lacks some of them ("pouvoir": no imperative); a verb that holds none is left out.
struct VerbesDuTirage {
    std::vector<const Verbe*> verbes;
    std::map<const Verbe*, std::vector<std::string>> temps_propres;
};

VerbesDuTirage verbes_du_tirage(const std::vector<std::string>& selected_verbs,
                                const std::vector<std::string>& selected_tenses, const IndexVerbes& index,
                                TempsPermis permis)
{
    // each tense looked up once, not once per verb
    std::vector<int> indices;
    indices.reserve(selected_tenses.size());
    for (const std::string& t : selected_tenses) {
        indices.push_back(indice_temps(t));
    }
    VerbesDuTirage v;
    v.verbes.reserve(selected_verbs.size());
    std::vector<bool> tenu;  // of the verb at hand: the tenses of the selection it holds and may be asked in
    auto it = index.end();
    for (const std::string& nom : selected_verbs) {
        // a selection is most often in the index's order: the entry after the last one
        // found is tried before a search
        if (it == index.end() || ++it == index.end() || it->first != nom) {
            it = index.find(nom);
        }
        if (it == index.end()) {
            continue;
        }
        const Verbe& verbe = *it->second;
        const Formes& formes = verbe.formes;
        tenu.assign(indices.size(), false);
        std::size_t tenus = 0;
        for (std::size_t k = 0; k < indices.size(); ++k) {
            tenu[k] = formes.tient(indices[k]) && (permis == nullptr || permis(verbe, selected_tenses[k]));
            tenus += tenu[k];
        }
        if (tenus == 0) {
            continue;
        }
        if (tenus < selected_tenses.size()) {
            std::vector<std::string>& propres = v.temps_propres[it->second];
            propres.reserve(tenus);
            for (std::size_t k = 0; k < indices.size(); ++k) {
                if (tenu[k]) {
                    propres.push_back(selected_tenses[k]);
                }
            }
        }
        v.verbes.push_back(it->second);
    }
    return v;
}

// The pool grouped by (person, number, gender), and the rotations drawn over those
// groups: all of them, the imperative's, the third persons'.
struct Rotations {
    std::map<Triple, std::vector<const Sujet*>> buckets;
    std::vector<Triple> patterns;
    std::vector<Triple> imperatif;
    std::vector<Triple> troisiemes;
};

Rotations rotations(const std::vector<const Sujet*>& sujets_possibles)
{
    Rotations r;
    for (const Sujet* s : sujets_possibles) {
        r.buckets[triple_de(*s)].push_back(s);
    }
    for (const auto& [triple, sujets] : r.buckets) {
        r.patterns.push_back(triple);
        if (peut_imperatif(triple)) {
            r.imperatif.push_back(triple);
        }
        if (std::get<0>(triple) == 3) {
            r.troisiemes.push_back(triple);
        }
    }
    // A pool without any imperative person borrows those of the whole catalogue, for the
    // imperative exercises only.
    if (!r.buckets.empty() && r.imperatif.empty()) {
        for (const Sujet& s : SUJETS) {
            if (peut_imperatif(triple_de(s))) {
                r.buckets[triple_de(s)].push_back(&s);
            }
        }
        for (const auto& [triple, sujets] : r.buckets) {
            if (peut_imperatif(triple)) {
                r.imperatif.push_back(triple);
            }
        }
    }
    return r;
}

}  // namespace

int lignes_du_tirage(const ReglesDeTirage& regles)
{
    return regles.nombre > 0 ? regles.nombre : NUM_QUESTIONS;
}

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

bool tient_le_temps(const Verbe& v, std::string_view temps)
{
    return v.formes.tient(indice_temps(temps));
}

std::vector<Personne> personnes_du_temps(std::string_view temps, const std::vector<std::string>& troisiemes)
{
    if (_is_imperative(temps)) {
        return {PERSONNES_IMPERATIF.begin(), PERSONNES_IMPERATIF.end()};
    }
    if (std::find(troisiemes.begin(), troisiemes.end(), temps) != troisiemes.end()) {
        return {{3, 'S'}, {3, 'P'}};
    }
    return {SIX_PERSONNES.begin(), SIX_PERSONNES.end()};
}

std::vector<const Verbe*> verbes_connus_du_tirage(const std::vector<std::string>& selected_verbs,
                                                  const ReglesDeTirage& regles)
{
    const IndexVerbes catalogue = regles.index != nullptr ? IndexVerbes{} : construire_index_verbes();
    const IndexVerbes& index = regles.index != nullptr ? *regles.index : catalogue;
    std::vector<const Verbe*> verbes;
    for (const std::string& nom : selected_verbs) {
        if (const auto it = index.find(nom); it != index.end()) {
            verbes.push_back(it->second);
        }
    }
    return verbes;
}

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
    return build_exercises(selected_verbs, selected_tenses, sujets_possibles, generateur, ReglesDeTirage{});
}

std::vector<Exercice> build_exercises(const std::vector<std::string>& selected_verbs,
                                      const std::vector<std::string>& selected_tenses,
                                      const std::vector<const Sujet*>& sujets_possibles, Generateur& generateur,
                                      const ReglesDeTirage& regles)
{
    if (selected_verbs.empty() || selected_tenses.empty()) {
        return {};
    }

    const IndexVerbes catalogue = regles.index != nullptr ? IndexVerbes{} : construire_index_verbes();
    VerbesDuTirage v = verbes_du_tirage(selected_verbs, selected_tenses, regles.index ? *regles.index : catalogue,
                                        regles.temps_permis);
    if (v.verbes.empty()) {
        return {};
    }
    Rotations r = rotations(sujets_possibles);
    if (r.buckets.empty()) {
        return {};
    }

    std::size_t idx_pattern = 0;
    std::size_t idx_pattern_imp = 0;
    std::size_t idx_pattern_troisiemes = 0;
    melanger(v.verbes, generateur);

    std::vector<Exercice> exercices;
    const auto lignes = static_cast<std::size_t>(lignes_du_tirage(regles));
    exercices.reserve(lignes);
    for (std::size_t i = 0; i < lignes; ++i) {
        const Verbe* verbe = v.verbes[i % v.verbes.size()];
        const auto propres = v.temps_propres.find(verbe);
        const std::vector<std::string>& temps_possibles =
            propres != v.temps_propres.end() ? propres->second : selected_tenses;
        const std::string& temps = temps_possibles[choisir(generateur, temps_possibles.size())];
        const bool imperatif = _is_imperative(temps);
        const bool troisiemes = !r.troisiemes.empty()
            && std::find(regles.temps_troisiemes_personnes.begin(), regles.temps_troisiemes_personnes.end(), temps)
                != regles.temps_troisiemes_personnes.end();
        const std::vector<Triple>& rotation = troisiemes                   ? r.troisiemes
                                            : imperatif && !r.imperatif.empty() ? r.imperatif
                                                                                : r.patterns;
        std::size_t& compteur = troisiemes ? idx_pattern_troisiemes : imperatif ? idx_pattern_imp : idx_pattern;
        const Triple triple = rotation[compteur % rotation.size()];
        ++compteur;
        // every pattern of a rotation is the triple of at least one subject
        const std::vector<const Sujet*>& bucket = r.buckets[triple];
        const Sujet* sujet = bucket[choisir(generateur, bucket.size())];
        if (regles.sujets_au_verbe && !sujet_convient(*sujet, *verbe)) {
            // another of its group that fits the verb, when the group holds one: a subject
            // that fits is drawn as it always was
            std::vector<const Sujet*> au_verbe;
            std::copy_if(bucket.begin(), bucket.end(), std::back_inserter(au_verbe),
                         [verbe](const Sujet* s) { return sujet_convient(*s, *verbe); });
            if (!au_verbe.empty()) {
                sujet = au_verbe[choisir(generateur, au_verbe.size())];
            }
        }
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
