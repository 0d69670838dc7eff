// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/infinitif.h"

#include "data/orthographe.h"
#include "engine/regles.h"
#include "texte/texte.h"

#include <map>
#include <tuple>

namespace fiches {

namespace {

// Every verb the program knows at every tense and person, by its stored form: where to
// look for the other verbs a form may be read as (« il vit »: vivre and voir).
using Homographes = std::map<std::tuple<int, char, std::string_view>, std::vector<const Verbe*>, std::less<>>;

// Built on the first call and kept for the rest of the run. The keys hold views of the stored
// forms, not copies, so the verbs' text must live as long as the table.
const Homographes& homographes()
{
    // Declared before the table because the table's initialiser walks it.
    static const IndexVerbes index = construire_index_tous_les_verbes();
    static const Homographes table = [] {
        Homographes t;
        for (const auto& [nom, verbe] : index) {
            for (std::string_view temps : TOUS_LES_TEMPS) {
                for (const Personne& p : SIX_PERSONNES) {
                    if (const std::optional<std::string_view> f = forme(*verbe, temps, p.personne, p.nombre)) {
                        std::vector<const Verbe*>& verbes = t[{p.personne, p.nombre, *f}];
                        // The tense is not part of the key, so one verb can reach the same entry
                        // several times: « finit » comes up for finir at the présent, then again
                        // at the passé simple. It is listed once, and temps_du_verbe() finds the
                        // tenses again later.
                        if (std::find(verbes.begin(), verbes.end(), verbe) == verbes.end()) {
                            verbes.push_back(verbe);
                        }
                    }
                }
            }
        }
        return t;
    }();
    return table;
}

// The tenses of the catalogue in which `verbe` reads as `lue` with the exercise's subject.
std::vector<std::string_view> temps_du_verbe(const Exercice& ex, const Verbe& verbe, std::string_view lue)
{
    std::vector<std::string_view> temps;
    for (std::string_view t : TOUS_LES_TEMPS) {
        // Only the verb and the tense change in the copy; the subject stays, so both texts are
        // built under the same conditions.
        Exercice autre = ex;
        autre.verbe = &verbe;
        autre.temps = std::string(t);
        if ((&verbe == ex.verbe && t == ex.temps) ||
            (forme(verbe, t, ex.sujet->personne, ex.sujet->nombre) && forme_a_trouver(autre) == lue)) {
            temps.push_back(t);
        }
    }
    return temps;
}

}  // namespace

std::string forme_a_trouver(const Exercice& ex)
{
    std::string forme = _correction_parts(ex).reponse;
    // the subjunctive as the class reads it, after « que », so that the form tells its mode
    if (ex.temps.starts_with("subjonctif")) {
        // The answer already begins with its subject, so the elision depends on the subject's
        // first letter: "elle ait" gives "qu'elle ait".
        forme.insert(0, commence_par_voyelle(forme) ? "qu'" : "que ");
    }
    // the imperative as an order, so that « nage » is not read as a present
    if (_is_imperative(ex.temps) && forme != "???") {
        forme = majuscule_initiale(forme) + " !";
    }
    return forme;
}

std::string enonce_infinitif(const Exercice& ex)
{
    return forme_a_trouver(ex) + " : " + std::string(BLANCS_INFINITIF.avant) + std::string(BLANCS_INFINITIF.blanc) +
           std::string(BLANCS_INFINITIF.apres);
}

std::vector<std::string_view> temps_de_la_forme(const Exercice& ex)
{
    // The same call gives lectures_de_la_forme() its first reading, so the two agree on the drawn
    // verb's tenses.
    return temps_du_verbe(ex, *ex.verbe, forme_a_trouver(ex));
}

std::vector<Lecture> lectures_de_la_forme(const Exercice& ex)
{
    const std::string lue = forme_a_trouver(ex);
    std::vector<Lecture> lectures = {{ex.verbe, temps_du_verbe(ex, *ex.verbe, lue)}};
    // The table is keyed by stored forms, not by the text the pupil reads, so the lookup only
    // proposes candidates. Without a stored form there is nothing to look up and the drawn verb is
    // the sole reading.
    const std::optional<std::string_view> stockee = forme(*ex.verbe, ex.temps, ex.sujet->personne, ex.sujet->nombre);
    if (!stockee) {
        return lectures;
    }
    const auto it = homographes().find(std::make_tuple(ex.sujet->personne, ex.sujet->nombre, *stockee));
    if (it == homographes().end()) {
        return lectures;
    }
    for (const Verbe* autre : it->second) {
        // The drawn verb is already first in the list. Comparing infinitives rather than addresses
        // also skips another record of the same verb.
        if (autre->infinitif == ex.verbe->infinitif) {
            continue;
        }
        // Sharing a stored form is not enough: a candidate whose text differs from `lue` at every
        // tense comes back with an empty list and is dropped.
        if (std::vector<std::string_view> temps = temps_du_verbe(ex, *autre, lue); !temps.empty()) {
            lectures.push_back({autre, std::move(temps)});
        }
    }
    return lectures;
}

Item decrire_infinitif(const Exercice& ex, int numero, const Presentation& presentation)
{
    Item item{{std::string(BLANCS_INFINITIF.avant), BLANCS_INFINITIF.blanc, std::string(BLANCS_INFINITIF.apres)},
              forme_a_trouver(ex),
              {"", corrige_infinitif(ex, presentation.noms_des_temps), ""},
              {},
              {}};
    // Filled after the item is built, because texte_corrige() and texte_enonce() read its parts.
    item.champs = {
        {"corrige", texte_corrige(item)},
        {"enonce", texte_enonce(item)},
        {"forme", item.forme},
        {"numero", numero},
        {"sujet", ex.sujet->etiquette},
        {"temps", ex.temps},
        {"verbe", ex.verbe->infinitif},
    };
    return item;
}

std::string corrige_infinitif(const Exercice& ex, NomsDesTemps noms)
{
    std::string corrige;
    for (const Lecture& l : lectures_de_la_forme(ex)) {
        // " ou " separates verbs as well as tenses; the infinitive and its comma show where a new
        // verb begins. Each reading has at least one tense, so no infinitive is left with nothing
        // after its comma.
        corrige += (corrige.empty() ? "" : " ou ") + l.verbe->infinitif + ", ";
        for (std::size_t i = 0; i < l.temps.size(); ++i) {
            corrige += (i > 0 ? " ou " : "") + std::string(nom_du_temps(l.temps[i], noms));
        }
    }
    return corrige;
}

}  // namespace fiches
