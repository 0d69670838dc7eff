// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/tableau.h"

#include "engine/enonce.h"
#include "engine/regles.h"

#include <algorithm>
#include <numeric>
#include <optional>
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

// Whether the verb can give a table: a tense of the selection in use with a row (as `lignes`).
bool donne_un_tableau(const Verbe& verbe, const MatiereDeTirage& matiere)
{
    for (const std::string& temps : matiere.temps) {
        if (!temps_en_usage(verbe, temps)) {
            continue;
        }
        for (const Personne& p : personnes_du_temps(temps, matiere.regles.temps_troisiemes_personnes)) {
            if (dans_le_pool(matiere.sujets, p) && forme(verbe, temps, p.personne, p.nombre)) {
                return true;
            }
        }
    }
    return false;
}

// What the kind works out once for the sheets of a set, kept in the draw's matter.
struct Reserve {
    // the verbs that can give a table, in the selection's order
    std::vector<const Verbe*> verbes;
    // of each of them, its tables in the order of the selected tenses: worked out when the
    // verb is first drawn
    std::vector<std::optional<std::vector<std::vector<Exercice>>>> tableaux;
};

Reserve preparer(const MatiereDeTirage& matiere)
{
    Reserve reserve;
    for (const Verbe* v : verbes_connus_du_tirage(matiere.verbes, matiere.regles)) {
        if (donne_un_tableau(*v, matiere)) {
            reserve.verbes.push_back(v);
        }
    }
    reserve.tableaux.resize(reserve.verbes.size());
    return reserve;
}

// The tables of the reserve's verb `n`.
const std::vector<std::vector<Exercice>>& tableaux_du_verbe(Reserve& reserve, std::size_t n,
                                                            const MatiereDeTirage& matiere)
{
    std::optional<std::vector<std::vector<Exercice>>>& tableaux = reserve.tableaux[n];
    if (!tableaux) {
        tableaux.emplace();
        for (const std::string& t : matiere.temps) {
            if (std::vector<Exercice> rangs = lignes(*reserve.verbes[n], t, matiere.sujets, matiere.regles);
                !rangs.empty()) {
                tableaux->push_back(std::move(rangs));
            }
        }
    }
    return *tableaux;
}

}  // namespace

std::vector<Exercice> tirer_tableaux(const MatiereDeTirage& matiere, Generateur& generateur)
{
    // the verbs that can give a table, worked out for the set's first sheet
    Reserve* reserve = std::any_cast<Reserve>(&matiere.reserve);
    if (reserve == nullptr) {
        reserve = &matiere.reserve.emplace<Reserve>(preparer(matiere));
    }
    // the verbs shuffled as their positions; each drawn verb with the positions of the
    // tables it can still give
    std::vector<std::size_t> ordre(reserve->verbes.size());
    std::iota(ordre.begin(), ordre.end(), std::size_t{0});
    melanger(ordre, generateur);
    std::vector<std::pair<std::size_t, std::vector<std::size_t>>> entames;

    std::vector<Exercice> tirees;
    std::size_t i = 0;
    const int tableaux = matiere.regles.nombre > 0 ? matiere.regles.nombre : NB_TABLEAUX;
    for (int nombre = 0; nombre < tableaux && !ordre.empty(); ++nombre) {
        i %= ordre.size();
        const std::size_t n = ordre[i];
        const std::vector<std::vector<Exercice>>& possibles = tableaux_du_verbe(*reserve, n, matiere);
        auto entame = std::find_if(entames.begin(), entames.end(), [n](const auto& e) { return e.first == n; });
        if (entame == entames.end()) {
            entame = entames.insert(entames.end(), {n, std::vector<std::size_t>(possibles.size())});
            std::iota(entame->second.begin(), entame->second.end(), std::size_t{0});
        }
        std::vector<std::size_t>& restent = entame->second;
        const std::size_t choisi = choisir(generateur, restent.size());
        const std::vector<Exercice>& rangs = possibles[restent[choisi]];
        tirees.insert(tirees.end(), rangs.begin(), rangs.end());
        restent.erase(restent.begin() + static_cast<std::ptrdiff_t>(choisi));
        if (restent.empty()) {
            ordre.erase(ordre.begin() + static_cast<std::ptrdiff_t>(i));  // the next verb takes its place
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
        return {sujet_devant_verbe(ligne.sujet->etiquette, f, ligne.verbe->h_muet) + " ", blancs, ""};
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
