// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tirage_niveau.h"

#include "data/etiquettes.h"
#include "engine/regles.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace fiches {

namespace {

bool meme_personne(const Personne& a, const Personne& b)
{
    return a.personne == b.personne && a.nombre == b.nombre;
}

bool parmi(const std::vector<Personne>& personnes, const Personne& p)
{
    return std::any_of(personnes.begin(), personnes.end(), [&](const Personne& q) { return meme_personne(p, q); });
}

bool est_pronom_de_troisieme(const Sujet& s)
{
    static constexpr std::array<std::string_view, 4> PRONOMS = {"il", "elle", "ils", "elles"};
    return std::find(PRONOMS.begin(), PRONOMS.end(), s.etiquette) != PRONOMS.end();
}

// A verb of the draw with the tenses of the draw it holds ("pouvoir": no imperative).
struct VerbeTirable {
    const Verbe* verbe;
    std::vector<const std::string*> temps;
};

std::vector<VerbeTirable> tirables(const std::vector<std::string>& noms, const std::vector<std::string>& temps,
                                   const IndexVerbes& index, TempsPermis permis)
{
    std::vector<VerbeTirable> verbes;
    for (const std::string& nom : noms) {
        const auto it = index.find(nom);
        if (it == index.end()) {
            continue;
        }
        VerbeTirable v{it->second, {}};
        for (const std::string& t : temps) {
            if (tient_le_temps(*v.verbe, t) && (permis == nullptr || permis(*v.verbe, t))) {
                v.temps.push_back(&t);
            }
        }
        if (!v.temps.empty()) {
            verbes.push_back(std::move(v));
        }
    }
    return verbes;
}

// What one sheet holds so far: lines by verb, verb-and-tense pairs.
struct Feuille {
    std::map<const Verbe*, int> lignes;
    std::set<std::pair<const Verbe*, const std::string*>> paires;

    std::vector<const std::string*> temps_libres(const VerbeTirable& v) const
    {
        std::vector<const std::string*> libres;
        for (const std::string* t : v.temps) {
            if (!paires.contains({v.verbe, t})) {
                libres.push_back(t);
            }
        }
        return libres;
    }
    int lignes_de(const Verbe* v) const
    {
        const auto it = lignes.find(v);
        return it == lignes.end() ? 0 : it->second;
    }
};

// How strict a verb's choice is, from the rule down to what a small selection allows:
// each verb once (or twice when the list is short) with a tense it has not had on the
// sheet, then twice at most, then a tense not yet had, then anything.
enum class Exigence { Regle, DeuxLignes, TempsLibre, Aucune };

bool acceptable(const VerbeTirable& v, const Feuille& f, Exigence e, int limite)
{
    switch (e) {
    case Exigence::Regle:
        return f.lignes_de(v.verbe) < limite && !f.temps_libres(v).empty();
    case Exigence::DeuxLignes:
        return f.lignes_de(v.verbe) < 2 && !f.temps_libres(v).empty();
    case Exigence::TempsLibre:
        return !f.temps_libres(v).empty();
    case Exigence::Aucune:
        return true;
    }
    return false;
}

// A list of verbs dealt in turn: each verb once a round, rounds shuffled, across the
// copies of a class set. A verb the sheet cannot take yet waits in its round.
class Tour {
public:
    Tour(std::vector<VerbeTirable> verbes, int lignes_par_fiche)
        : verbes_(std::move(verbes)),
          limite_(verbes_.size() >= static_cast<std::size_t>(lignes_par_fiche) ? 1 : 2)
    {
        for (std::size_t i = 0; i < verbes_.size(); ++i) {
            paquet_.push_back(i);
        }
        position_ = paquet_.size();
    }

    bool vide() const { return verbes_.empty(); }

    const VerbeTirable* suivant(const Feuille& f, Exigence e, Generateur& g)
    {
        for (int essai = 0; essai < 2 && !paquet_.empty(); ++essai) {
            if (position_ == paquet_.size()) {
                melanger(paquet_, g);
                position_ = 0;
            }
            for (std::size_t j = position_; j < paquet_.size(); ++j) {
                if (acceptable(verbes_[paquet_[j]], f, e, limite_)) {
                    std::swap(paquet_[position_], paquet_[j]);
                    return &verbes_[paquet_[position_++]];
                }
            }
            position_ = paquet_.size();  // none of this round fits the sheet: a new round
        }
        return nullptr;
    }

private:
    std::vector<VerbeTirable> verbes_;
    std::vector<std::size_t> paquet_;
    std::size_t position_;
    int limite_;
};

const VerbeTirable* prendre(Tour& premier, Tour& second, const Feuille& f, Generateur& g)
{
    for (const Exigence e : {Exigence::Regle, Exigence::DeuxLignes, Exigence::TempsLibre, Exigence::Aucune}) {
        for (Tour* tour : {&premier, &second}) {
            if (const VerbeTirable* v = tour->suivant(f, e, g)) {
                return v;
            }
        }
    }
    return nullptr;
}

// The persons a tense is drawn at among those of the pool: the imperative's (borrowed
// from the catalogue when the pool has none), the third persons of a passé simple, or all.
std::vector<Personne> personnes_du_temps(std::string_view temps, const std::vector<Personne>& du_pool,
                                         const std::vector<std::string>& troisiemes)
{
    std::vector<Personne> permises;
    if (_is_imperative(temps)) {
        for (const Personne& p : PERSONNES_IMPERATIF) {
            if (parmi(du_pool, p)) {
                permises.push_back(p);
            }
        }
        if (permises.empty()) {
            permises.assign(PERSONNES_IMPERATIF.begin(), PERSONNES_IMPERATIF.end());
        }
        return permises;
    }
    if (std::find(troisiemes.begin(), troisiemes.end(), temps) != troisiemes.end()) {
        for (const Personne& p : du_pool) {
            if (p.personne == 3) {
                permises.push_back(p);
            }
        }
    }
    return permises.empty() ? du_pool : permises;
}

// The persons of a sheet's lines: each person of the pool once, the rest the third
// persons in turn (or any person), shuffled.
std::vector<Personne> plan_des_personnes(const std::vector<Personne>& du_pool, bool troisiemes_d_abord, int lignes,
                                         Generateur& g)
{
    std::vector<Personne> plan;
    std::vector<Personne> troisiemes;
    for (const Personne& p : du_pool) {
        if (p.personne == 3) {
            troisiemes.push_back(p);
        }
    }
    const std::vector<Personne>& en_plus = troisiemes_d_abord && !troisiemes.empty() ? troisiemes : du_pool;
    const std::size_t depart = choisir(g, en_plus.size());
    for (std::size_t i = 0; plan.size() < static_cast<std::size_t>(lignes); ++i) {
        if (i < du_pool.size()) {
            plan.push_back(du_pool[i]);
        } else if (&en_plus == &troisiemes) {
            plan.push_back(en_plus[(depart + i) % en_plus.size()]);
        } else {
            plan.push_back(en_plus[choisir(g, en_plus.size())]);
        }
    }
    melanger(plan, g);
    return plan;
}

// A subject of that person that fits the verb: from the pool, or from the catalogue
// when the pool has none (an imperative borrowed); the pronouns il, elle, ils, elles one
// time in three at the third persons, when the pool holds them. The imperative names its
// person by its pronoun alone, « (chanter, impératif présent, nous) », where there is one.
const Sujet* sujet_pour(const Personne& p, const Verbe& verbe, bool imperatif, const std::vector<const Sujet*>& sujets,
                        Generateur& g)
{
    static constexpr std::array<std::string_view, 3> PRONOMS_IMPERATIF = {"tu", "nous", "vous"};
    std::vector<const Sujet*> pronoms, autres;
    const auto trier = [&](const Sujet* s) {
        if (!meme_personne({s->personne, s->nombre}, p) || !sujet_convient(*s, verbe)) {
            return;
        }
        if (imperatif) {
            const bool pronom = std::find(PRONOMS_IMPERATIF.begin(), PRONOMS_IMPERATIF.end(), s->etiquette) !=
                                PRONOMS_IMPERATIF.end();
            (pronom ? pronoms : autres).push_back(s);
            return;
        }
        (est_pronom_de_troisieme(*s) ? pronoms : autres).push_back(s);
    };
    std::for_each(sujets.begin(), sujets.end(), trier);
    if (pronoms.empty() && autres.empty()) {
        for (const Sujet& s : SUJETS) {
            trier(&s);
        }
    }
    if (pronoms.empty() && autres.empty()) {
        return nullptr;
    }
    const bool pronom = !pronoms.empty() && (imperatif || autres.empty() || choisir(g, 3) == 0);
    const std::vector<const Sujet*>& liste = pronom ? pronoms : autres;
    return liste[choisir(g, liste.size())];
}

struct Ligne {
    const Verbe* verbe;
    const std::string* temps;
    std::vector<Personne> permises;
    std::optional<Personne> personne;
};

// The verbs and tenses of a sheet's lines: the named verbs first, then the others.
std::vector<Ligne> verbes_et_temps(Tour& tour_nommes, Tour& tour_autres, int lignes_nommees,
                                   const std::vector<Personne>& du_pool, const TirageDuNiveau& tirage, Generateur& g)
{
    Feuille feuille;
    std::vector<Ligne> lignes;
    for (int i = 0; i < tirage.lignes; ++i) {
        const VerbeTirable* v = i < lignes_nommees ? prendre(tour_nommes, tour_autres, feuille, g)
                                                   : prendre(tour_autres, tour_nommes, feuille, g);
        std::vector<const std::string*> libres = feuille.temps_libres(*v);
        const std::vector<const std::string*>& possibles = libres.empty() ? v->temps : libres;
        const std::string* temps = possibles[choisir(g, possibles.size())];
        ++feuille.lignes[v->verbe];
        feuille.paires.insert({v->verbe, temps});
        lignes.push_back({v->verbe, temps, personnes_du_temps(*temps, du_pool, tirage.temps_troisiemes_personnes), {}});
    }
    return lignes;
}

// The persons of the lines: the lines bound to some persons first take them from the plan.
void placer_les_personnes(std::vector<Ligne>& lignes, std::vector<Personne> plan, Generateur& g)
{
    std::vector<Ligne*> ordre;
    for (Ligne& l : lignes) {
        ordre.push_back(&l);
    }
    std::stable_sort(ordre.begin(), ordre.end(),
                     [](const Ligne* a, const Ligne* b) { return a->permises.size() < b->permises.size(); });
    for (Ligne* l : ordre) {
        std::vector<std::size_t> dans_le_plan;
        for (std::size_t j = 0; j < plan.size(); ++j) {
            if (parmi(l->permises, plan[j])) {
                dans_le_plan.push_back(j);
            }
        }
        if (!dans_le_plan.empty()) {
            const std::size_t j = dans_le_plan[choisir(g, dans_le_plan.size())];
            l->personne = plan[j];
            plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(j));
            continue;
        }
        // none left in the plan for this tense: one of its own, in place of the person the
        // plan holds most often
        l->personne = l->permises[choisir(g, l->permises.size())];
        std::size_t plus = 0;
        for (std::size_t j = 0; j < plan.size(); ++j) {
            const auto compte = [&](const Personne& p) {
                return std::count_if(plan.begin(), plan.end(), [&](const Personne& q) { return meme_personne(p, q); });
            };
            if (compte(plan[j]) > compte(plan[plus])) {
                plus = j;
            }
        }
        plan.erase(plan.begin() + static_cast<std::ptrdiff_t>(plus));
    }
}

// The subjects of the lines, the lines shuffled; none when a line finds no subject.
std::optional<std::vector<Exercice>> exercices_des_lignes(const std::vector<Ligne>& lignes,
                                                         const std::vector<const Sujet*>& sujets, Generateur& g)
{
    std::vector<Exercice> exercices;
    for (const Ligne& l : lignes) {
        const Sujet* sujet = sujet_pour(*l.personne, *l.verbe, _is_imperative(*l.temps), sujets, g);
        if (sujet == nullptr) {
            return std::nullopt;
        }
        exercices.push_back(Exercice{sujet, l.verbe, *l.temps});
    }
    melanger(exercices, g);
    return exercices;
}

}  // namespace

ExercicesDesFiches tirer_fiches_du_niveau(const TirageDuNiveau& tirage, const std::vector<const Sujet*>& sujets,
                                          int copies, Generateur& generateur)
{
    const IndexVerbes catalogue = tirage.index != nullptr ? IndexVerbes{} : construire_index_verbes();
    const IndexVerbes& index = tirage.index != nullptr ? *tirage.index : catalogue;
    std::vector<Personne> du_pool;
    for (const Personne& p : SIX_PERSONNES) {
        if (std::any_of(sujets.begin(), sujets.end(),
                        [&](const Sujet* s) { return meme_personne({s->personne, s->nombre}, p); })) {
            du_pool.push_back(p);
        }
    }
    std::vector<VerbeTirable> nommes = tirables(tirage.verbes_nommes, tirage.temps, index, tirage.temps_permis);
    std::vector<VerbeTirable> autres = tirables(tirage.autres_verbes, tirage.temps, index, tirage.temps_permis);
    if (du_pool.empty() || (nommes.empty() && autres.empty())) {
        return {};
    }
    const int lignes_nommees = autres.empty() ? tirage.lignes : std::min(LIGNES_NOMMEES, tirage.lignes);
    Tour tour_nommes(std::move(nommes), lignes_nommees);
    Tour tour_autres(std::move(autres), tirage.lignes - lignes_nommees);

    ExercicesDesFiches pages;
    for (int copie = 0; copie < copies; ++copie) {
        std::vector<Ligne> lignes =
            verbes_et_temps(tour_nommes, tour_autres, lignes_nommees, du_pool, tirage, generateur);
        placer_les_personnes(lignes, plan_des_personnes(du_pool, tirage.troisiemes_d_abord, tirage.lignes, generateur), generateur);
        std::optional<std::vector<Exercice>> exercices = exercices_des_lignes(lignes, sujets, generateur);
        if (!exercices) {
            return {};
        }
        pages.push_back(*std::move(exercices));
    }
    return pages;
}

}  // namespace fiches
