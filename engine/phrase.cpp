// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/phrase.h"

#include "engine/conjuguer.h"
#include "data/etiquettes.h"
#include "data/orthographe.h"
#include "engine/regles.h"
#include "texte/texte.h"

#include <algorithm>
#include <array>
#include <optional>

namespace fiches {

namespace {

// The possessives by person, in the order of SIX_PERSONNES: before a masculine noun or a
// vowel, before a feminine noun, before a plural.
struct Possessifs {
    std::string_view mon, ma, mes;
};
constexpr std::array<Possessifs, 6> POSSESSIFS = {{
    {"mon", "ma", "mes"},
    {"ton", "ta", "tes"},
    {"son", "sa", "ses"},
    {"notre", "notre", "nos"},
    {"votre", "votre", "vos"},
    {"leur", "leur", "leurs"},
}};

const Possessifs& possessifs(const Sujet& s)
{
    for (std::size_t i = 0; i < SIX_PERSONNES.size(); ++i) {
        if (SIX_PERSONNES[i].personne == s.personne && SIX_PERSONNES[i].nombre == s.nombre) {
            return POSSESSIFS[i];
        }
    }
    return POSSESSIFS[2];  // a subject outside the six persons: the third singular
}

// A part of a frame's sentence with its possessives agreed with the subject.
std::string accorder_possessifs(std::string_view texte, const Sujet& s)
{
    const Possessifs& p = possessifs(s);
    std::string resultat;
    while (!texte.empty()) {
        const std::size_t accolade = texte.find('{');
        resultat.append(texte.substr(0, accolade));
        if (accolade == std::string_view::npos) {
            break;
        }
        texte.remove_prefix(accolade);
        if (texte.starts_with(MARQUE_MON)) {
            resultat += p.mon;
            texte.remove_prefix(MARQUE_MON.size());
        } else if (texte.starts_with(MARQUE_MA)) {
            resultat += p.ma;
            texte.remove_prefix(MARQUE_MA.size());
        } else if (texte.starts_with(MARQUE_MES)) {
            resultat += p.mes;
            texte.remove_prefix(MARQUE_MES.size());
        } else {
            resultat += '{';  // not a mark of the bank's: the reader refuses such a frame
            texte.remove_prefix(1);
        }
    }
    return resultat;
}

// A frame's sentence cut around its subject and its verb, the possessives agreed:
// "Demain, " and " à la piscine." around "{sujet} ___".
struct Morceaux {
    std::string debut;
    std::string fin;
};

// a moment said at the end of a sentence that names none of its own: « avant ce soir »
void moment_a_la_fin(std::string& fin, std::string_view moment)
{
    if (!moment.empty() && fin.ends_with('.') && fin.find(" avant ") == std::string::npos &&
        fin.find(" d'ici ") == std::string::npos) {
        fin.insert(fin.size() - 1, moment);
    }
}

Morceaux morceaux(const Exercice& ex, const MomentsDeLaPhrase& moments)
{
    const std::string_view phrase = ex.cadre->phrase;
    const std::size_t sujet = phrase.find(MARQUE_SUJET);
    const std::size_t verbe = phrase.find(MARQUE_VERBE, sujet);
    Morceaux m{accorder_possessifs(phrase.substr(0, sujet), *ex.sujet),
               accorder_possessifs(phrase.substr(verbe + MARQUE_VERBE.size()), *ex.sujet)};
    if (m.debut.empty()) {
        m.debut = moments.devant;
    }
    moment_a_la_fin(m.fin, moments.fin);
    return m;
}

// the moments of the tense itself
MomentsDeLaPhrase moments_du_temps(std::string_view temps)
{
    // the past imperative and the futur antérieur ask for a thing done by a later moment:
    // « Aie rangé ta chambre avant ce soir. », « Tu auras rangé ta chambre avant ce soir. »
    const bool avant_un_moment = temps == "impératif passé" || temps == "indicatif futur antérieur";
    return {moment_devant(temps), avant_un_moment ? " avant ce soir" : ""};
}

Morceaux morceaux(const Exercice& ex)
{
    return morceaux(ex, moments_du_temps(ex.temps));
}

// The start of the sentence up to the subject as printed before its verb, with "Il faut
// que" in front of a subjunctive ("qu'" before a vowel: "Il faut qu'elle"), the capital
// put: "Demain, les enfants", "Il faut qu'il", "J'", "Personne n'".
std::string avant_le_verbe(const Exercice& ex, const std::string& debut, const std::string& sujet_affiche)
{
    std::string avant = debut;
    if (const std::string_view que = introduction_du_subjonctif(ex.temps); !que.empty()) {
        avant += que;
        avant += commence_par_voyelle(sujet_affiche) ? "qu'" : "que ";
    }
    return majuscule_initiale(avant + sujet_affiche);
}

std::optional<std::string_view> forme_stockee(const Exercice& ex)
{
    return forme(*ex.verbe, ex.temps, ex.sujet->personne, ex.sujet->nombre);
}

// A subject of the pool, of the exercise's person and number, and gender when it can, that
// `convient` takes, for a subject that will not do; none when the pool has none.
template <typename Critere>
const Sujet* autre_sujet(const Exercice& ex, const std::vector<const Sujet*>& pool, Critere convient,
                         Generateur& generateur)
{
    std::vector<const Sujet*> memes, proches;
    for (const Sujet* s : pool) {
        if (s->personne != ex.sujet->personne || s->nombre != ex.sujet->nombre || !convient(*s)) {
            continue;
        }
        (s->genre == ex.sujet->genre ? memes : proches).push_back(s);
    }
    const std::vector<const Sujet*>& parmi = memes.empty() ? proches : memes;
    return parmi.empty() ? nullptr : parmi[choisir(generateur, parmi.size())];
}

}  // namespace

// The moment a tense of the past or of the future is used with, put before a frame that
// starts with its subject: the imparfait says what lasted or came back (« Autrefois, tu
// jouais dans le jardin. »), the passé simple an event of a told story (« Ce jour-là, le roi
// prit le bus. »), the plus-que-parfait what came before another moment (« La veille, tu
// avais rangé ta chambre. »).
std::string_view moment_devant(std::string_view temps)
{
    static constexpr std::pair<std::string_view, std::string_view> MOMENTS[] = {
        {"indicatif imparfait", "Autrefois, "},
        {"indicatif passé simple", "Ce jour-là, "},
        {"indicatif plus-que-parfait", "La veille, "},
    };
    for (const auto& [t, moment] : MOMENTS) {
        if (t == temps) {
            return moment;
        }
    }
    return {};
}

std::vector<Exercice> tirer_phrases(const MatiereDeTirage& matiere, Generateur& generateur)
{
    ReglesDeTirage regles = matiere.regles;
    regles.temps_permis = a_des_phrases_au_temps;
    std::vector<Exercice> exercices =
        build_exercises(matiere.verbes, matiere.temps, matiere.sujets, generateur, regles);
    for (Exercice& ex : exercices) {
        if (!sujet_convient(*ex.sujet, *ex.verbe)) {
            const auto au_verbe = [&ex](const Sujet& s) { return sujet_convient(s, *ex.verbe); };
            if (const Sujet* s = autre_sujet(ex, matiere.sujets, au_verbe, generateur)) {
                ex.sujet = s;
            }
        }
    }
    choisir_cadres(exercices, generateur);
    return exercices;
}

bool etres_conviennent(EtresDuCadre etres, const Sujet& sujet)
{
    switch (etres) {
    case EtresDuCadre::Tous:
        // a thing only where the frame is written for it: « Les ordinateurs fleuriront au
        // printemps. » means nothing
        return nature_du_sujet(sujet) != NatureSujet::Chose;
    case EtresDuCadre::Vivants:
        return nature_du_sujet(sujet) != NatureSujet::Chose;
    case EtresDuCadre::Humains:
        return nature_du_sujet(sujet) == NatureSujet::Personne;
    case EtresDuCadre::Choses:
        return nature_du_sujet(sujet) == NatureSujet::Chose;
    }
    return false;
}

bool cadre_convient(const Cadre& cadre, const Exercice& ex)
{
    const std::vector<std::string>& nommes = cadre.sujets_nommes;
    const bool sujet_du_cadre = nommes.empty() ? etres_conviennent(cadre.etres, *ex.sujet)
                                               : std::find(nommes.begin(), nommes.end(), ex.sujet->etiquette) != nommes.end();
    return cadre.infinitif == ex.verbe->infinitif && sujet_convient(*ex.sujet, *ex.verbe) &&
           cadre.prend_la_personne(ex.sujet->personne, ex.sujet->nombre) && sujet_du_cadre &&
           cadre.prend_le_temps(ex.temps);
}

std::vector<const Cadre*> cadres_possibles(const Exercice& ex)
{
    std::vector<const Cadre*> possibles;
    for (const Cadre* c : cadres_du_verbe(ex.verbe->infinitif)) {
        if (cadre_convient(*c, ex)) {
            possibles.push_back(c);
        }
    }
    return possibles;
}

bool a_des_phrases(std::string_view infinitif)
{
    return !cadres_du_verbe(infinitif).empty();
}

bool a_des_phrases_au_temps(const Verbe& verbe, std::string_view temps)
{
    const std::vector<const Cadre*> cadres = cadres_du_verbe(verbe.infinitif);
    return std::any_of(cadres.begin(), cadres.end(), [&](const Cadre* c) { return c->prend_le_temps(temps); });
}

void choisir_cadres(std::span<Exercice> exercices, Generateur& generateur)
{
    static const std::vector<const Sujet*> tous = tous_les_sujets();
    for (Exercice& ex : exercices) {
        std::vector<const Cadre*> possibles = cadres_possibles(ex);
        if (possibles.empty()) {
            // a subject no frame of the verb speaks of ("le chat" and "fleurir"): another that
            // some frame does
            const auto dans_un_cadre = [&ex](const Sujet& s) {
                Exercice autre = ex;
                autre.sujet = &s;
                return !cadres_possibles(autre).empty();
            };
            if (const Sujet* s = autre_sujet(ex, tous, dans_un_cadre, generateur)) {
                ex.sujet = s;
                possibles = cadres_possibles(ex);
            }
        }
        ex.cadre = possibles.empty() ? nullptr : possibles[choisir(generateur, possibles.size())];
    }
}

std::string_view introduction_du_subjonctif(std::string_view temps)
{
    if (temps == "subjonctif présent" || temps == "subjonctif passé") {
        return "Il faut ";
    }
    if (temps == "subjonctif imparfait" || temps == "subjonctif plus-que-parfait") {
        return "Il fallait ";
    }
    return {};
}

PartiesEnonce phrase_eleve(const Exercice& ex, NomsDesTemps noms)
{
    const Morceaux m = morceaux(ex);
    if (_is_imperative(ex.temps)) {
        // no subject: the sentence starts with the blank, or with its time word
        return {majuscule_initiale(m.debut), blancs, indication(ex, noms) + m.fin};
    }
    const std::string sujet = sujet_devant_verbe(ex.sujet->etiquette, forme_stockee(ex), ex.verbe->h_muet);
    return {avant_le_verbe(ex, m.debut, sujet) + " ", blancs, indication(ex, noms) + m.fin};
}

PartiesCorrection phrase_corrigee(const Exercice& ex)
{
    return phrase_corrigee(ex, moments_du_temps(ex.temps));
}

PartiesCorrection phrase_corrigee(const Exercice& ex, const MomentsDeLaPhrase& moments)
{
    const Morceaux m = morceaux(ex, moments);
    const std::optional<std::string_view> stockee = forme_stockee(ex);
    std::string forme_accordee = stockee ? _accorder_participe_passe(ex, *stockee) : std::string("???");
    if (_is_imperative(ex.temps)) {
        if (m.debut.empty()) {
            return {"", majuscule_initiale(forme_accordee), m.fin};
        }
        return {majuscule_initiale(m.debut), std::move(forme_accordee), m.fin};
    }
    const std::string sujet = sujet_devant_verbe(
        ex.sujet->etiquette, stockee ? std::optional<std::string_view>(forme_accordee) : std::nullopt, ex.verbe->h_muet);
    std::string avant = avant_le_verbe(ex, m.debut, sujet);
    if (!avant.ends_with('\'')) {
        avant += ' ';
    }
    return {std::move(avant), std::move(forme_accordee), m.fin};
}

}  // namespace fiches
