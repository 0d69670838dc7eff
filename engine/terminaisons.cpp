// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/terminaisons.h"

#include "data/etiquettes.h"
#include "data/orthographe.h"
#include "engine/regles.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <numeric>
#include <span>
#include <string_view>
#include <tuple>

namespace fiches {

bool verbe_des_terminaisons(const Verbe& v)
{
    const bool finale = (v.groupe == 1 && v.infinitif.ends_with("er")) || (v.groupe == 2 && v.infinitif.ends_with("ir"));
    return finale && !est_pronominal(v);
}

namespace {

// What the stem of a tense is made of.
enum class Radical {
    Infinitif,     // chanter-, finir-: the future and the conditional
    SansFinale,    // chant-, fin-: the infinitive without -er or -ir
    Allonge,       // finiss-: the second group's stem with -iss- (imparfait, subjonctif présent)
};

// The endings of one group in one simple tense, at the persons of the tense in table order
// (three for the imperative).
struct Terminaisons {
    int groupe;
    std::string_view temps;
    Radical radical;
    std::array<std::string_view, 6> finales;
};

// The endings as the grammar book gives them to the class. 1st group on "chanter",
// 2nd group on "finir".
constexpr Terminaisons TABLE[] = {
    {1, "indicatif présent", Radical::SansFinale, {"e", "es", "e", "ons", "ez", "ent"}},        // je chante
    {1, "indicatif imparfait", Radical::SansFinale, {"ais", "ais", "ait", "ions", "iez", "aient"}},  // je chantais
    {1, "indicatif passé simple", Radical::SansFinale, {"ai", "as", "a", "âmes", "âtes", "èrent"}},  // je chantai
    {1, "indicatif futur simple", Radical::Infinitif, {"ai", "as", "a", "ons", "ez", "ont"}},    // je chanterai
    {1, "subjonctif présent", Radical::SansFinale, {"e", "es", "e", "ions", "iez", "ent"}},       // que je chante
    {1, "subjonctif imparfait", Radical::SansFinale, {"asse", "asses", "ât", "assions", "assiez", "assent"}},
    {1, "conditionnel présent", Radical::Infinitif, {"ais", "ais", "ait", "ions", "iez", "aient"}},  // je chanterais
    {1, "impératif présent", Radical::SansFinale, {"e", "ons", "ez"}},                           // chante
    {2, "indicatif présent", Radical::SansFinale, {"is", "is", "it", "issons", "issez", "issent"}},  // je finis
    {2, "indicatif imparfait", Radical::Allonge, {"ais", "ais", "ait", "ions", "iez", "aient"}},   // je finissais
    {2, "indicatif passé simple", Radical::SansFinale, {"is", "is", "it", "îmes", "îtes", "irent"}},  // je finis
    {2, "indicatif futur simple", Radical::Infinitif, {"ai", "as", "a", "ons", "ez", "ont"}},     // je finirai
    {2, "subjonctif présent", Radical::Allonge, {"e", "es", "e", "ions", "iez", "ent"}},          // que je finisse
    {2, "subjonctif imparfait", Radical::SansFinale, {"isse", "isses", "ît", "issions", "issiez", "issent"}},
    {2, "conditionnel présent", Radical::Infinitif, {"ais", "ais", "ait", "ions", "iez", "aient"}},  // je finirais
    {2, "impératif présent", Radical::SansFinale, {"is", "issons", "issez"}},                     // finis
};

// The past participle of each group: chant-é, fin-i.
constexpr std::array<std::string_view, 2> PARTICIPES = {"é", "i"};

// The index of a person among those of its tense (the imperative has three).
std::optional<std::size_t> rang(std::string_view temps, int personne, char nombre)
{
    using Personnes = std::span<const Personne>;
    const Personnes personnes = _is_imperative(temps) ? Personnes(PERSONNES_IMPERATIF) : Personnes(SIX_PERSONNES);
    for (std::size_t i = 0; i < personnes.size(); ++i) {
        if (personnes[i].personne == personne && personnes[i].nombre == nombre) {
            return i;
        }
    }
    return std::nullopt;
}

std::string radical(const Verbe& v, Radical r)
{
    const std::string sans_finale = v.infinitif.substr(0, v.infinitif.size() - 2);
    switch (r) {
    case Radical::Infinitif: return v.infinitif;
    case Radical::SansFinale: return sans_finale;
    case Radical::Allonge: return sans_finale + "iss";
    }
    return sans_finale;
}

// The stem and ending the class learns for the exercise, before any check against the table.
std::optional<std::pair<std::string, std::string>> attendu(const Exercice& ex)
{
    const Verbe& v = *ex.verbe;
    if (est_temps_compose(ex.temps)) {
        std::string participe(PARTICIPES[static_cast<std::size_t>(v.groupe - 1)]);
        if (participe_s_accorde(v.auxiliaire)) {
            accorder_en_nombre(participe, ex.sujet->nombre);
            accorder_en_genre(participe, ex.sujet->genre, ex.sujet->nombre);
        }
        return std::pair{radical(v, Radical::SansFinale), participe};
    }
    const auto t = std::find_if(std::begin(TABLE), std::end(TABLE),
                                [&](const Terminaisons& e) { return e.groupe == v.groupe && e.temps == ex.temps; });
    const std::optional<std::size_t> i = rang(ex.temps, ex.sujet->personne, ex.sujet->nombre);
    if (t == std::end(TABLE) || !i) {
        return std::nullopt;
    }
    return std::pair{radical(v, t->radical), std::string(t->finales[*i])};
}

// The ending of the exercise's form when the form splits cleanly into the stem and
// ending the class learns: the test of `decouper`, without wording the answer.
std::optional<std::string> terminaison_propre(const Exercice& ex)
{
    if (!verbe_des_terminaisons(*ex.verbe)) {
        return std::nullopt;
    }
    std::optional<std::pair<std::string, std::string>> a = attendu(ex);
    const std::optional<std::string_view> stockee = forme(*ex.verbe, ex.temps, ex.sujet->personne, ex.sujet->nombre);
    if (!a || !stockee) {
        return std::nullopt;
    }
    // the form, agreed with its subject, ends with the word stem + ending
    Exercice un_genre = ex;
    un_genre.deux_genres = false;
    const std::string accordee = _accorder_participe_passe(un_genre, *stockee);
    const std::string_view debut = a->first;
    const std::string_view fin = a->second;
    const std::size_t taille = debut.size() + fin.size();
    const bool propre = accordee.ends_with(fin) && accordee.size() >= taille &&
                        std::string_view(accordee).substr(accordee.size() - taille, debut.size()) == debut &&
                        (accordee.size() == taille || accordee[accordee.size() - taille - 1] == ' ');
    if (!propre) {
        return std::nullopt;
    }
    return std::move(a->second);
}

// (person, number, gender): the groups of the pool, as the conjugating draw makes them.
using Triple = std::tuple<int, char, char>;

// A verb's tenses that have a clean form, each with the subject groups that have one.
using Propres = std::vector<std::pair<const std::string*, std::vector<Triple>>>;

// What the kind works out once for the sheets of a set, kept in the draw's matter.
struct Reserve {
    std::map<Triple, std::vector<const Sujet*>> groupes;
    // the groups each selected tense is drawn at (the imperative at its persons, a
    // preset's third-person tenses at the third persons), in the order of the tenses
    std::vector<std::vector<Triple>> groupes_du_temps;
    // the verbs that have at least one clean form, in the selection's order
    std::vector<const Verbe*> verbes;
    // of each of them, its tenses with a clean form: worked out when the verb is first drawn
    std::vector<std::optional<Propres>> propres;
};

// The tenses of `v` with a clean form, each with its groups that have one (tested on the
// group's first subject: a group shares person and gender); with `premier`, no more than
// the first such tense and group found.
Propres propres_du_verbe(const Verbe& v, const MatiereDeTirage& matiere, const Reserve& reserve, bool premier)
{
    Propres propres;
    if (!verbe_des_terminaisons(v)) {
        return propres;
    }
    for (std::size_t k = 0; k < matiere.temps.size(); ++k) {
        const std::string& t = matiere.temps[k];
        std::vector<Triple> triples;
        for (const Triple& triple : reserve.groupes_du_temps[k]) {
            if (terminaison_propre(Exercice{reserve.groupes.at(triple).front(), &v, t})) {
                triples.push_back(triple);
                if (premier) {
                    break;
                }
            }
        }
        if (!triples.empty()) {
            propres.emplace_back(&t, std::move(triples));
            if (premier) {
                break;
            }
        }
    }
    return propres;
}

Reserve preparer(const MatiereDeTirage& matiere)
{
    Reserve reserve;
    for (const Sujet* s : matiere.sujets) {
        reserve.groupes[{s->personne, s->nombre, s->genre}].push_back(s);
    }
    for (const std::string& t : matiere.temps) {
        const std::vector<Personne> personnes = personnes_du_temps(t, matiere.regles.temps_troisiemes_personnes);
        std::vector<Triple>& triples = reserve.groupes_du_temps.emplace_back();
        for (const auto& [triple, membres] : reserve.groupes) {
            // named again for the lambda: clang before 16 cannot capture a structured binding
            const bool du_temps = std::any_of(personnes.begin(), personnes.end(), [&g = triple](const Personne& p) {
                return p.personne == std::get<0>(g) && p.nombre == std::get<1>(g);
            });
            if (du_temps) {
                triples.push_back(triple);
            }
        }
    }
    for (const Verbe* v : verbes_connus_du_tirage(matiere.verbes, matiere.regles)) {
        if (!propres_du_verbe(*v, matiere, reserve, true).empty()) {
            reserve.verbes.push_back(v);
        }
    }
    reserve.propres.resize(reserve.verbes.size());
    return reserve;
}

}  // namespace

std::optional<Decoupe> decouper(const Exercice& ex)
{
    std::optional<std::string> terminaison = terminaison_propre(ex);
    if (!terminaison) {
        return std::nullopt;
    }
    Exercice un_genre = ex;
    un_genre.deux_genres = false;
    const std::string reponse = _correction_parts(un_genre).reponse;
    std::string debut = reponse.substr(0, reponse.size() - terminaison->size());
    if (!ex.deux_genres) {
        return Decoupe{std::move(debut), std::move(*terminaison)};
    }
    // a key with both genders carries them in the ending: « je suis arriv-é(e) »
    std::string fin = _correction_parts(ex).reponse.substr(debut.size());
    return Decoupe{std::move(debut), std::move(fin)};
}

std::vector<Exercice> tirer_terminaisons(const MatiereDeTirage& matiere, Generateur& generateur)
{
    // the verbs and groups that can be drawn, worked out for the set's first sheet
    Reserve* reserve = std::any_cast<Reserve>(&matiere.reserve);
    if (reserve == nullptr) {
        reserve = &matiere.reserve.emplace<Reserve>(preparer(matiere));
    }
    if (reserve->verbes.empty()) {
        return {};
    }
    // the verbs shuffled as their positions
    std::vector<std::size_t> ordre(reserve->verbes.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    melanger(ordre, generateur);

    std::vector<Exercice> exercices;
    const auto lignes = static_cast<std::size_t>(lignes_du_tirage(matiere.regles));
    for (std::size_t i = 0; i < lignes; ++i) {
        const std::size_t n = ordre[i % ordre.size()];
        const Verbe& v = *reserve->verbes[n];
        std::optional<Propres>& propres = reserve->propres[n];
        if (!propres) {
            propres = propres_du_verbe(v, matiere, *reserve, false);
        }
        const auto& [t, triples] = (*propres)[choisir(generateur, propres->size())];
        const std::vector<const Sujet*>& membres = reserve->groupes.at(triples[choisir(generateur, triples.size())]);
        // a subject that suits the verb (not « la pluie décida »); the group's pronoun always does
        std::vector<const Sujet*> convenables;
        std::copy_if(membres.begin(), membres.end(), std::back_inserter(convenables),
                     [&v](const Sujet* s) { return sujet_convient(*s, v); });
        const std::vector<const Sujet*>& parmi = convenables.empty() ? membres : convenables;
        exercices.push_back(Exercice{parmi[choisir(generateur, parmi.size())], &v, *t});
    }
    melanger(exercices, generateur);
    return exercices;
}

std::string indication_terminaison(const Exercice& ex, NomsDesTemps noms)
{
    if (!_is_imperative(ex.temps)) {
        return parties_eleve(ex, noms).apres;
    }
    // the person the class names, whoever the draw's subject is ("mon ami et moi": nous)
    const Sujet personne{ex.sujet->personne == 1 ? "nous" : ex.sujet->nombre == 'S' ? "tu" : "vous",
                         ex.sujet->personne, ex.sujet->nombre, ex.sujet->genre};
    return indication(Exercice{&personne, ex.verbe, ex.temps}, noms);
}

PartiesEnonce parties_terminaison(const Exercice& ex, NomsDesTemps noms)
{
    const std::optional<Decoupe> d = decouper(ex);
    return {d ? d->debut : "", blanc_terminaison, indication_terminaison(ex, noms)};
}

std::string enonce_terminaison(const Exercice& ex, NomsDesTemps noms)
{
    const PartiesEnonce p = parties_terminaison(ex, noms);
    return p.avant + std::string(p.blanc) + p.apres;
}

Item decrire_terminaisons(const Exercice& ex, int numero, const Presentation& presentation)
{
    const std::optional<Decoupe> d = decouper(ex);
    Item item{{d ? d->debut : "", blanc_terminaison, indication_terminaison(ex, presentation.noms_des_temps)},
              {},
              {"", d ? d->debut + d->terminaison : _correction_parts(ex).reponse, ""},
              d ? d->terminaison : "",
              {}};
    item.champs = {
        {"corrige", texte_corrige(item)},
        {"enonce", texte_enonce(item)},
        {"numero", numero},
        {"sujet", ex.sujet->etiquette},
        {"temps", ex.temps},
        {"terminaison", item.terminaison},
        {"verbe", ex.verbe->infinitif},
    };
    return item;
}

}  // namespace fiches
