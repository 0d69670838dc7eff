// SPDX-License-Identifier: GPL-3.0-or-later
#include "tableau.h"

#include "enonce.h"
#include "regles.h"

#include <algorithm>
#include <utility>

namespace fiches {

namespace {

// The catalogue's eight pronouns, looked up once: a table's rows ask for them for every
// person of every tense of every verb.
const std::vector<const Sujet*>& pronoms()
{
    static const std::vector<const Sujet*> liste = sujets_pronoms();
    return liste;
}

// The catalogue's pronoun of a person, the masculine one at the third persons: the
// subject of a table's row ("je", "tu", "il", "nous", "vous", "ils").
const Sujet* pronom(const Personne& p)
{
    for (const Sujet* s : pronoms()) {
        if (s->personne == p.personne && s->nombre == p.nombre && s->genre == 'M') {
            return s;
        }
    }
    return nullptr;
}

// The feminine pronoun of the third person of a row ("elle", "elles").
const Sujet* pronom_feminin(const Sujet& masculin)
{
    for (const Sujet* s : pronoms()) {
        if (s->personne == masculin.personne && s->nombre == masculin.nombre && s->genre == 'F') {
            return s;
        }
    }
    return nullptr;
}

bool dans_le_pool(const std::vector<const Sujet*>& sujets, const Personne& p)
{
    return std::any_of(sujets.begin(), sujets.end(),
                       [&](const Sujet* s) { return s->personne == p.personne && s->nombre == p.nombre; });
}

// The rows of a table: its tense's persons that the pool holds and the verb has a form for
// (a verb with a gap in a tense keeps the rows it can fill).
std::vector<Exercice> lignes(const Verbe& verbe, const std::string& temps, const std::vector<const Sujet*>& sujets,
                             const ReglesDeTirage& regles)
{
    std::vector<Exercice> rangs;
    if (!temps_en_usage(verbe, temps)) {
        return rangs;  // no table of « Dois ! »
    }
    for (const Personne& p : personnes_du_temps(temps, regles.temps_troisiemes_personnes)) {
        if (dans_le_pool(sujets, p) && forme(verbe, temps, p.personne, p.nombre)) {
            rangs.push_back(Exercice{pronom(p), &verbe, temps});
        }
    }
    return rangs;
}

// The answer of a row's subject without that subject: "il a chanté" -> "a chanté".
std::string forme_apres(const Exercice& ex)
{
    const std::string reponse = _correction_parts(ex).reponse;
    return reponse.substr(std::min(reponse.size(), ex.sujet->etiquette.size() + 1));
}

}  // namespace

std::vector<Exercice> tirer_tableaux(const MatiereDeTirage& matiere, Generateur& generateur)
{
    const ReglesDeTirage& regles = matiere.regles;
    // each verb with the tables it can still give, in the order of the selected tenses
    std::vector<std::pair<const Verbe*, std::vector<std::vector<Exercice>>>> reste;
    for (const Verbe* v : verbes_connus_du_tirage(matiere.verbes, regles)) {
        std::vector<std::vector<Exercice>> possibles;
        for (const std::string& t : matiere.temps) {
            if (std::vector<Exercice> rangs = lignes(*v, t, matiere.sujets, regles); !rangs.empty()) {
                possibles.push_back(std::move(rangs));
            }
        }
        if (!possibles.empty()) {
            reste.emplace_back(v, std::move(possibles));
        }
    }
    melanger(reste, generateur);

    std::vector<Exercice> tirees;
    std::size_t i = 0;
    for (int nombre = 0; nombre < NB_TABLEAUX && !reste.empty(); ++nombre) {
        i %= reste.size();
        std::vector<std::vector<Exercice>>& possibles = reste[i].second;
        const std::size_t choisi = choisir(generateur, possibles.size());
        tirees.insert(tirees.end(), possibles[choisi].begin(), possibles[choisi].end());
        possibles.erase(possibles.begin() + static_cast<std::ptrdiff_t>(choisi));
        if (possibles.empty()) {
            reste.erase(reste.begin() + static_cast<std::ptrdiff_t>(i));  // the next verb takes its place
        } else {
            ++i;
        }
    }
    return tirees;
}

std::vector<std::span<const Exercice>> tableaux_de(std::span<const Exercice> lignes)
{
    std::vector<std::span<const Exercice>> tableaux;
    std::size_t debut = 0;
    for (std::size_t i = 1; i <= lignes.size(); ++i) {
        if (i == lignes.size() || lignes[i].verbe != lignes[debut].verbe || lignes[i].temps != lignes[debut].temps) {
            if (i > debut) {
                tableaux.push_back(lignes.subspan(debut, i - debut));
            }
            debut = i;
        }
    }
    return tableaux;
}

std::string pronom_de_ligne(const Exercice& ligne)
{
    if (_is_imperative(ligne.temps)) {
        return "(" + ligne.sujet->etiquette + ")";
    }
    if (const Sujet* f = ligne.sujet->personne == 3 ? pronom_feminin(*ligne.sujet) : nullptr) {
        return ligne.sujet->etiquette + " / " + f->etiquette;
    }
    return ligne.sujet->etiquette;
}

PartiesEnonce parties_ligne_tableau(const Exercice& ligne)
{
    if (_is_imperative(ligne.temps)) {
        return {"", blancs, " " + pronom_de_ligne(ligne)};
    }
    if (ligne.sujet->personne == 1 && ligne.sujet->nombre == 'S') {
        // the pronoun elides as the key's does: « j' ______ » for « j'arriverai »
        const std::optional<std::string_view> f = forme(*ligne.verbe, ligne.temps, 1, 'S');
        return {_sujet_devant_verbe(ligne.sujet->etiquette, f, ligne.verbe->h_muet) + " ", blancs, ""};
    }
    return {pronom_de_ligne(ligne) + " ", blancs, ""};
}

std::string enonce_ligne_tableau(const Exercice& ligne)
{
    const PartiesEnonce p = parties_ligne_tableau(ligne);
    return p.avant + std::string(p.blanc) + p.apres;
}

std::string corrige_ligne_tableau(const Exercice& ligne)
{
    const std::string reponse = _correction_parts(ligne).reponse;
    if (_is_imperative(ligne.temps)) {
        return reponse + " " + pronom_de_ligne(ligne);
    }
    const Sujet* f = ligne.sujet->personne == 3 ? pronom_feminin(*ligne.sujet) : nullptr;
    if (f == nullptr) {
        return reponse;
    }
    const Exercice feminin{f, ligne.verbe, ligne.temps};
    const std::string forme_f = forme_apres(feminin);
    if (forme_f == forme_apres(ligne)) {
        return pronom_de_ligne(ligne) + " " + forme_f;
    }
    // the participle agrees: each pronoun with its own form
    return reponse + " / " + _correction_parts(feminin).reponse;
}

Item decrire_tableau(const Exercice& ligne, int numero, const Presentation&)
{
    Item item{parties_ligne_tableau(ligne), {}, {"", corrige_ligne_tableau(ligne), ""}, {}, {}};
    item.champs = {
        {"corrige", texte_corrige(item)},
        {"enonce", texte_enonce(item)},
        {"numero", numero},
        {"sujet", pronom_de_ligne(ligne)},
        {"temps", ligne.temps},
        {"verbe", ligne.verbe->infinitif},
    };
    return item;
}

}  // namespace fiches
