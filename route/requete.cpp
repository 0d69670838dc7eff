// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/requete.h"

#include "data/donnees_conjugaison.h"
#include "route/champs.h"
#include "route/niveaux.h"
#include "worksheet/dessin_fiche.h"
#include "worksheet/mise_en_forme.h"
#include "engine/regles.h"
#include "route/noms_proches.h"
#include "engine/phrase.h"
#include "engine/transposer.h"
#include "route/route_fiche.h"
#include "route/selection.h"
#include "texte/texte.h"
#include "engine/tirage_niveau.h"

#include <algorithm>
#include <array>
#include <set>
#include <tuple>

namespace fiches {

namespace {

constexpr std::string_view APOSTROPHE_TYPOGRAPHIQUE = "\u2019";

bool est_chiffre(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number as people type it: blanks around it, a "+" in front; digits only, in
// base 10, and no larger than `maximum`.
std::optional<std::uint64_t> entier(std::string_view texte, std::uint64_t maximum)
{
    texte = rogner(texte);
    if (texte.starts_with('+')) {
        texte.remove_prefix(1);
    }
    if (texte.empty()) {
        return std::nullopt;
    }
    std::uint64_t valeur = 0;
    for (const char c : texte) {
        const auto chiffre = static_cast<std::uint64_t>(c - '0');
        if (!est_chiffre(c) || chiffre > maximum || valeur > (maximum - chiffre) / 10) {
            return std::nullopt;
        }
        valeur = valeur * 10 + chiffre;
    }
    return valeur;
}

// The group number a mistyped group meant: the first digit 1 to 3 standing alone, after
// anything but digits ("1er", "2e groupe", "groupe 3").
std::optional<char> groupe_voulu(std::string_view saisi)
{
    const std::size_t chiffre = saisi.find_first_of("0123456789");
    if (chiffre == std::string_view::npos || saisi[chiffre] < '1' || saisi[chiffre] > '3' ||
        (chiffre + 1 < saisi.size() && est_chiffre(saisi[chiffre + 1]))) {
        return std::nullopt;
    }
    return saisi[chiffre];
}

Refus usage(std::string message)
{
    return {Refus::Nature::Usage, {std::move(message)}};
}

// "1S" … "3P", as the persons are written on the command line and in the messages.
std::string code_personne(const Personne& p)
{
    return std::string(1, static_cast<char>('0' + p.personne)) + p.nombre;
}

// "2S, 1P", or in words "2e personne du singulier (tu), 1re personne du pluriel (nous)".
std::string codes_personnes(std::span<const Personne> personnes, bool en_mots = false)
{
    std::string codes;
    for (const Personne& p : personnes) {
        codes += (codes.empty() ? "" : ", ") + (en_mots ? std::string(personne_en_mots(p)) : code_personne(p));
    }
    return codes;
}

bool parmi(std::span<const Personne> personnes, const Personne& p)
{
    return std::any_of(personnes.begin(), personnes.end(),
                       [&](const Personne& q) { return q.personne == p.personne && q.nombre == p.nombre; });
}

// "î" and "û" without their circumflex: "connaître" -> "connaitre".
std::string sans_circonflexe(std::string_view nom)
{
    std::string texte(nom);
    for (const auto& [de, par] : {std::pair<std::string_view, std::string_view>{"î", "i"}, {"û", "u"}}) {
        for (std::size_t i = texte.find(de); i != std::string::npos; i = texte.find(de, i)) {
            texte.replace(i, de.size(), par);
        }
    }
    return texte;
}

}  // namespace

std::string_view personne_en_mots(const Personne& personne)
{
    static constexpr std::array<std::string_view, 6> MOTS = {
        "1re personne du singulier (je)", "2e personne du singulier (tu)", "3e personne du singulier (il, elle)",
        "1re personne du pluriel (nous)", "2e personne du pluriel (vous)", "3e personne du pluriel (ils, elles)",
    };
    return MOTS[static_cast<std::size_t>(personne.personne - 1 + (personne.nombre == 'P' ? 3 : 0))];
}

std::string nom_du_catalogue(std::string_view saisi)
{
    std::string nom;
    for (std::size_t debut = 0;;) {
        const std::size_t trouve = saisi.find(APOSTROPHE_TYPOGRAPHIQUE, debut);
        nom.append(saisi.substr(debut, trouve - debut));
        if (trouve == std::string_view::npos) {
            return nom;
        }
        nom += '\'';
        debut = trouve + APOSTROPHE_TYPOGRAPHIQUE.size();
    }
}

std::string nom_de_verbe(std::string_view saisi, const IndexVerbes& index)
{
    std::string nom = nom_du_catalogue(saisi);
    if (!index.contains(nom)) {
        if (std::string rectifie = sans_circonflexe(nom); index.contains(rectifie)) {
            return rectifie;
        }
    }
    return nom;
}

const IndexVerbes& verbes_connus()
{
    static const IndexVerbes index = construire_index_tous_les_verbes();
    return index;
}

const IndexVerbes& verbes_offerts(bool complement)
{
    static const IndexVerbes catalogue = construire_index_verbes();
    return complement ? verbes_connus() : catalogue;
}

std::string message_inconnu(std::string_view quoi, const std::string& saisi,
                            std::span<const std::string_view> catalogue, std::string_view sinon)
{
    const std::string proches = vouliez_vous_dire(noms_proches(saisi, catalogue));
    return std::string(quoi) + " inconnu : \"" + echapper(saisi) + "\". " +
           (proches.empty() ? std::string(sinon) : proches);
}

std::vector<std::string_view> noms_des_genres()
{
    std::vector<std::string_view> noms;
    for (const GenreDeFiche& g : genres_de_fiche()) {
        noms.push_back(g.nom);
    }
    return noms;
}

namespace {

constexpr std::pair<std::string_view, Changement> CHANGEMENTS[] = {
    {"mixte", Changement::Mixte},
    {"temps", Changement::Temps},
    {"sujet", Changement::Sujet},
};

}  // namespace

std::vector<std::string_view> noms_des_changements_de_phrase()
{
    std::vector<std::string_view> noms;
    for (const auto& [nom, changement] : CHANGEMENTS) {
        noms.push_back(nom);
    }
    return noms;
}

std::vector<std::string> elements(const std::vector<std::string>& valeurs)
{
    std::vector<std::string> items;
    for (const std::string& valeur : valeurs) {
        std::vector<std::string> de_la_valeur = elements_de_liste(valeur);
        items.insert(items.end(), std::make_move_iterator(de_la_valeur.begin()),
                     std::make_move_iterator(de_la_valeur.end()));
    }
    return items;
}

namespace {

// The unknown names of a request, said as they are met, so that no query costs much
// however many it holds: a name said twice is said once, the first few distinct names
// with the names near them (each searched once), the next without, and past a screenful
// only counted (« … et 1 297 autres noms inconnus. »).
constexpr std::size_t NOMS_CHERCHES_MAX = 3;
constexpr std::size_t INCONNUS_DITS_MAX = 12;

class Inconnus {
public:
    void push_back(std::string message)
    {
        if (messages_.size() < INCONNUS_DITS_MAX) {
            messages_.push_back(std::move(message));
        } else {
            ++autres_;
        }
    }
    // `nom`, unknown among the names of `catalogue`: "verbe inconnu : "etre". Vouliez-vous
    // dire "être" ?", or `sinon` once the names searched are enough
    void nom(std::string_view quoi, const std::string& nom, std::span<const std::string_view> catalogue,
             std::string_view sinon)
    {
        if (!dits_.emplace(quoi, nom).second) {
            return;
        }
        if (cherches_ < NOMS_CHERCHES_MAX && messages_.size() < INCONNUS_DITS_MAX) {
            ++cherches_;
            push_back(message_inconnu(quoi, nom, catalogue, sinon));
        } else {
            push_back(std::string(quoi) + " inconnu : \"" + echapper(nom) + "\". " + std::string(sinon));
        }
    }
    bool empty() const { return messages_.empty(); }
    std::vector<std::string> liste() &&
    {
        if (autres_ > 0) {
            messages_.push_back("… et " + nombre_en_chiffres(autres_) +
                                (autres_ == 1 ? " autre nom inconnu." : " autres noms inconnus."));
        }
        return std::move(messages_);
    }

private:
    // 1297 -> "1 297"
    static std::string nombre_en_chiffres(std::size_t n)
    {
        std::string chiffres = std::to_string(n);
        for (std::size_t i = chiffres.size(); i > 3; i -= 3) {
            chiffres.insert(i - 3, " ");
        }
        return chiffres;
    }

    std::vector<std::string> messages_;
    std::set<std::pair<std::string, std::string>> dits_;
    std::size_t cherches_ = 0;
    std::size_t autres_ = 0;
};

// A bad number in a form's words: « « Nombre de fiches » : "0" ne convient pas ; écrivez
// un nombre de 1 à 200. »
Refus nombre_refuse(Champ champ, const std::string& saisi, std::string_view attendu)
{
    return usage("« " + std::string(champ_de_la_requete(champ).etiquette) + " » : \"" + echapper(saisi) +
                 "\" ne convient pas ; écrivez " + std::string(attendu) + ".");
}

// The copies and the seed; a bad value is refused at once.
std::optional<Refus> lire_nombres(const Requete& r, const Renvois& renvois, Demande& demande)
{
    if (r.copies) {
        const std::optional<std::uint64_t> copies = entier(*r.copies, COPIES_MAX);
        if (!copies || *copies < 1) {
            const std::string plage = "de 1 à " + std::to_string(COPIES_MAX);
            return renvois.etiquettes
                       ? nombre_refuse(Champ::Copies, *r.copies, "un nombre " + plage + ", une fiche par élève")
                       : usage("nombre de copies invalide : \"" + echapper(*r.copies) + "\" (" + plage + ").");
        }
        demande.copies = static_cast<int>(*copies);
    }
    if (r.graine) {
        demande.graine = entier(*r.graine, UINT64_MAX);
        if (!demande.graine) {
            return renvois.etiquettes
                       ? nombre_refuse(Champ::Graine, *r.graine,
                                       "un nombre entier positif, ou rien pour un tirage au hasard")
                       : usage("graine invalide : \"" + echapper(*r.graine) + "\" (un entier positif est attendu).");
        }
    }
    return std::nullopt;
}

// `nom`, none of `noms`: what it is not with the nearest names, or all of them when none is
// near: "exercice inconnu : "tablaeu". Vouliez-vous dire « tableau » ?".
std::string nom_hors_liste(std::string_view inconnu, const std::string& nom, std::span<const std::string_view> noms,
                           std::string_view possibles)
{
    const std::string proches = vouliez_vous_dire(noms_proches(nom, noms), "« ", " »");
    return std::string(inconnu) + " : \"" + echapper(nom) + "\". " +
           (proches.empty() ? std::string(possibles) + " : " + enumerer(noms) + "." : proches);
}

// The presentation named, blanks and case aside; an unknown one is said in `inconnus`
// with the nearest names.
MiseEnForme lire_presentation(const std::optional<std::string>& saisi, Inconnus& inconnus)
{
    if (!saisi) {
        return MiseEnForme::Standard;
    }
    const std::string nom(rogner(*saisi));
    if (const std::optional<MiseEnForme> forme = mise_en_forme_nommee(replier(nom))) {
        return *forme;
    }
    std::vector<std::string_view> noms;
    for (const MiseEnFormeDeFiche& f : mises_en_forme()) {
        noms.push_back(f.nom);
    }
    inconnus.push_back(nom_hors_liste("présentation inconnue", nom, noms, "Présentations possibles"));
    return MiseEnForme::Standard;
}

// The number of items of a sheet, within its kind's bounds.
std::optional<Refus> lire_exercices(const Requete& r, Demande& demande)
{
    if (!r.exercices) {
        return std::nullopt;
    }
    const auto [minimum, maximum] = bornes_des_exercices(demande.genre);
    const std::optional<std::uint64_t> n = entier(*r.exercices, static_cast<std::uint64_t>(maximum));
    if (!n || *n < static_cast<std::uint64_t>(minimum)) {
        const std::string_view items = demande.genre == Genre::Tableau      ? " tableaux"
                                       : demande.genre == Genre::Transposer ? " phrases"
                                                                            : " lignes";
        return usage("nombre d'exercices invalide : \"" + echapper(*r.exercices) + "\" (de " + std::to_string(minimum) +
                     " à " + std::to_string(maximum) + std::string(items) + " pour l'exercice « " +
                     std::string(genre_de_fiche(demande.genre).nom) + " »).");
    }
    demande.exercices = static_cast<int>(*n);
    return std::nullopt;
}

// The kind named, by its name as the fronts give it, blanks and case aside; an unknown
// one is said in `inconnus` with the nearest kinds, as the fronts name their own words.
Genre lire_genre(const std::optional<std::string>& saisi, Inconnus& inconnus)
{
    if (!saisi) {
        return Genre::Conjuguer;
    }
    const std::string nom(rogner(*saisi));
    for (const GenreDeFiche& g : genres_de_fiche()) {
        if (replier(nom) == g.nom) {
            return g.genre;
        }
    }
    inconnus.push_back(nom_hors_liste("exercice inconnu", nom, noms_des_genres(), "Exercices possibles"));
    return Genre::Conjuguer;
}

// The groups named; what is not one is said in `inconnus`, with the number meant.
std::set<int> lire_groupes(const std::vector<std::string>& valeurs, Inconnus& inconnus)
{
    std::set<int> groupes;
    for (const std::string& g : elements(valeurs)) {
        const std::optional<std::uint64_t> groupe = entier(g, 3);
        if (groupe && *groupe >= 1) {
            groupes.insert(static_cast<int>(*groupe));
            continue;
        }
        std::string message = "groupe inconnu : \"" + echapper(g) + "\" (groupes possibles : 1, 2, 3).";
        if (const std::optional<char> voulu = groupe_voulu(g)) {
            const std::string chiffre(1, *voulu);
            message += ' ' + vouliez_vous_dire(std::vector<std::string_view>{chiffre});
        }
        inconnus.push_back(std::move(message));
    }
    return groupes;
}

// The verbs named, as the index writes them; an unknown one is said with the nearest.
std::set<std::string> lire_verbes(const std::vector<std::string>& valeurs, const IndexVerbes& index,
                                  const Renvois& renvois, Inconnus& inconnus)
{
    std::vector<std::string_view> infinitifs;
    for (const auto& entree : index) {
        infinitifs.push_back(entree.first);
    }
    std::set<std::string> explicites;
    for (const std::string& v : elements(valeurs)) {
        std::string nom = nom_de_verbe(v, index);
        if (!index.contains(nom)) {
            inconnus.nom("verbe", nom, infinitifs, renvois.verbes);
        }
        explicites.insert(std::move(nom));
    }
    return explicites;
}

// Which tenses of the catalogue are asked for, all of them with "tous les temps".
std::vector<bool> lire_temps(const Requete& r, const Renvois& renvois, Inconnus& inconnus)
{
    std::vector<bool> coche(TOUS_LES_TEMPS.size(), r.tous_les_temps);
    for (const std::string& t : elements(r.temps)) {
        const std::string nom = nom_du_catalogue(t);
        if (const int i = indice_temps(nom); i >= 0) {
            coche[static_cast<std::size_t>(i)] = true;
        } else {
            inconnus.nom("temps", nom, TOUS_LES_TEMPS, renvois.temps);
        }
    }
    return coche;
}

// The persons named ("3s" as "3S"), each once, in the order 1S … 3P.
std::vector<Personne> lire_personnes(const std::vector<std::string>& valeurs, bool en_mots,
                                     Inconnus& inconnus)
{
    std::vector<Personne> personnes;
    for (const std::string& p : elements(valeurs)) {
        const auto trouvee = std::find_if(SIX_PERSONNES.begin(), SIX_PERSONNES.end(), [&](const Personne& q) {
            return p.size() == 2 && p[0] == '0' + q.personne && (p[1] == q.nombre || p[1] == q.nombre + ('a' - 'A'));
        });
        if (trouvee == SIX_PERSONNES.end()) {
            inconnus.push_back("personne inconnue : \"" + echapper(p) + "\" (personnes possibles : " +
                               codes_personnes(SIX_PERSONNES, en_mots) + ").");
        } else if (!parmi(personnes, *trouvee)) {
            personnes.push_back(*trouvee);
        }
    }
    std::sort(personnes.begin(), personnes.end(), [](const Personne& a, const Personne& b) {
        return std::tuple(a.nombre == 'P', a.personne) < std::tuple(b.nombre == 'P', b.personne);
    });
    return personnes;
}

// What `sauf` takes out: tense names and verbs; an unknown name is said with the
// nearest of both.
struct Exclus {
    std::set<std::string> temps;
    std::set<std::string> verbes;
};

Exclus lire_sauf(const std::vector<std::string>& valeurs, const IndexVerbes& index, const Renvois& renvois,
                 Inconnus& inconnus)
{
    Exclus exclus;
    std::vector<std::string_view> noms(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    for (const auto& entree : index) {
        noms.push_back(entree.first);
    }
    for (const std::string& saisi : elements(valeurs)) {
        const std::string nom = nom_du_catalogue(saisi);
        if (indice_temps(nom) >= 0) {
            exclus.temps.insert(nom);
        } else if (std::string verbe = nom_de_verbe(nom, index); index.contains(verbe)) {
            exclus.verbes.insert(std::move(verbe));
        } else {
            inconnus.nom("temps ou verbe", nom, noms, std::string(renvois.temps) + ' ' + std::string(renvois.verbes));
        }
    }
    return exclus;
}

// The grade named, one at most: the same name given twice is one grade, two names are
// refused. None when no grade is asked for (a blank value: the form's "Aucun").
std::variant<std::optional<std::string>, Refus> lire_niveau(const std::vector<std::string>& valeurs)
{
    std::vector<std::string> noms;
    for (const std::string& v : valeurs) {
        std::string nom(rogner(v));
        if (!nom.empty() && std::none_of(noms.begin(), noms.end(), [&](const std::string& n) { return replier(n) == replier(nom); })) {
            noms.push_back(std::move(nom));
        }
    }
    if (noms.size() > 1) {
        std::string liste;
        for (std::size_t i = 0; i < noms.size(); ++i) {
            liste += (i == 0 ? "" : i + 1 == noms.size() ? " et " : ", ") + ("\"" + echapper(noms[i]) + "\"");
        }
        return usage("un seul niveau à la fois : " + liste + " sont demandés.");
    }
    if (noms.empty()) {
        return std::optional<std::string>{};
    }
    return std::optional<std::string>{noms.front()};
}

// "parmi les personnes choisies (3S, 3P) : il en faut une parmi 2S, 1P, 2P.", in words
// "parmi les personnes choisies : 3e personne du singulier (il, elle) ; il en faut une
// parmi : 2e personne du singulier (tu), …", or an empty text when the persons chosen (all
// six when none is) can take the tense.
std::string sans_sujet(const std::string& temps, const Demande& demande, bool en_mots)
{
    const std::vector<Personne> possibles = personnes_du_temps(temps, demande.temps_troisiemes_personnes);
    if (demande.personnes.empty() || std::any_of(possibles.begin(), possibles.end(), [&](const Personne& p) {
            return parmi(demande.personnes, p);
        })) {
        return {};
    }
    if (en_mots) {
        return "parmi les personnes choisies : " + codes_personnes(demande.personnes, true) +
               " ; il en faut une parmi : " + codes_personnes(possibles, true) + ".";
    }
    return "parmi les personnes choisies (" + codes_personnes(demande.personnes) + ") : il en faut une parmi " +
           codes_personnes(possibles) + ".";
}

// "« pouvoir »", "« pouvoir » et « falloir »": verbs named in a sentence.
std::string noms_cites(const std::vector<const Verbe*>& verbes)
{
    std::string noms;
    for (std::size_t i = 0; i < verbes.size(); ++i) {
        noms += i == 0 ? "" : i + 1 < verbes.size() ? ", " : " et ";
        noms += "« " + verbes[i]->infinitif + " »";
    }
    return noms;
}

// Verbs that hold none of the tenses chosen draw nothing: "pouvoir" has no imperative.
// Each tense is refused with the verbs chosen, which all lack it.
std::optional<Refus> verifier_temps_tenus(const Demande& demande, const Renvois& renvois)
{
    const IndexVerbes& index = verbes_offerts(demande.complement);
    std::vector<const Verbe*> verbes;
    for (const std::string& nom : demande.verbes) {
        if (const auto it = index.find(nom); it != index.end()) {
            verbes.push_back(it->second);
        }
    }
    const bool un_tenu = std::any_of(verbes.begin(), verbes.end(), [&](const Verbe* v) {
        return std::any_of(demande.temps.begin(), demande.temps.end(),
                           [v](const std::string& t) { return tient_le_temps(*v, t); });
    });
    if (un_tenu || verbes.empty()) {
        return std::nullopt;
    }
    Refus refus{Refus::Nature::RienAFaire, {}, Echec::AucunExercice};
    std::string choisis;
    for (const Verbe* v : verbes) {
        choisis += (choisis.empty() ? "" : ", ") + v->infinitif;
    }
    const std::string accord = verbes.size() > 1 ? " n'ont pas " : " n'a pas ";
    // "se lever" has an impératif présent, no impératif passé; "pouvoir" neither
    const bool imperatif_present =
        std::any_of(verbes.begin(), verbes.end(), [](const Verbe* v) { return tient_le_temps(*v, "impératif présent"); });
    for (const std::string& t : demande.temps) {
        refus.messages.push_back("aucun verbe pour « " + t + " » parmi les verbes choisis (" + choisis + ") : " +
                                 noms_cites(verbes) + accord +
                                 (!_is_imperative(t) ? "de forme à ce temps."
                                  : imperatif_present ? "d'impératif passé."
                                                      : "d'impératif.") +
                                 (renvois.etiquettes ? " Cochez un autre temps ou d'autres verbes." : ""));
    }
    return refus;
}

// No verb or no tense, as the front says it.
std::string message_manque(Echec echec, const Renvois& renvois)
{
    const std::string_view propre = echec == Echec::AucunVerbe ? renvois.aucun_verbe : renvois.aucun_temps;
    return std::string(propre.empty() ? message_echec(echec).texte : propre);
}

// A kind that takes only some verbs (the endings: regular verbs of the first two groups),
// none of the chosen among them: what it takes, and what to choose.
std::optional<Refus> verifier_verbes_du_genre(const Demande& demande)
{
    const GenreDeFiche& genre = genre_de_fiche(demande.genre);
    if (genre.verbe_pris == nullptr) {
        return std::nullopt;
    }
    const IndexVerbes& index = verbes_offerts(demande.complement);
    if (std::any_of(demande.verbes.begin(), demande.verbes.end(), [&](const std::string& nom) {
            const auto it = index.find(nom);
            return it != index.end() && genre.verbe_pris(*it->second);
        })) {
        return std::nullopt;
    }
    return Refus{Refus::Nature::RienAFaire,
                 {"aucun des verbes choisis ne convient à l'exercice « " + std::string(genre.nom) +
                  " », qui ne prend que " + std::string(genre.verbes_pris) + " : choisissez " +
                  std::string(genre.a_choisir) + "."},
                 Echec::AucunExercice};
}

// What a selection of known names may still lack: nothing asked for at all (a request
// misread, both missing choices named), no verb or no tense, no verb the kind takes, or a
// tense that none of the persons chosen can take.
std::optional<Refus> verifier_demande(const Demande& demande, const Renvois& renvois)
{
    const bool en_mots = renvois.personnes_en_mots;
    if (demande.verbes.empty() && demande.temps.empty()) {
        return Refus{Refus::Nature::Usage,
                     {message_manque(Echec::AucunVerbe, renvois), message_manque(Echec::AucunTemps, renvois)},
                     Echec::AucunVerbe};
    }
    if (const std::optional<Echec> echec = verifier_selection(demande.verbes, demande.temps)) {
        return Refus{Refus::Nature::RienAFaire, {message_manque(*echec, renvois)}, *echec};
    }
    if (std::optional<Refus> refus = verifier_verbes_du_genre(demande)) {
        return refus;
    }
    if (std::optional<Refus> refus = verifier_temps_tenus(demande, renvois)) {
        return refus;
    }
    Refus refus{Refus::Nature::Usage, {}};
    for (const std::string& t : demande.temps) {
        if (const std::string raison = sans_sujet(t, demande, en_mots); !raison.empty()) {
            refus.messages.push_back("aucun sujet pour « " + t + " » " + raison);
        }
    }
    if (refus.messages.empty()) {
        return std::nullopt;
    }
    return refus;
}

// "« bâtir », « munir »", the first ten names and how many more.
std::string noms_cites(const std::vector<std::string>& noms)
{
    constexpr std::size_t CITES = 10;
    std::string texte;
    for (std::size_t i = 0; i < noms.size() && i < CITES; ++i) {
        texte += (i == 0 ? "« " : ", « ") + noms[i] + " »";
    }
    if (noms.size() > CITES) {
        texte += " et " + std::to_string(noms.size() - CITES) + " autres";
    }
    return texte;
}

// The verbs of a sheet in sentences: those the bank holds sentences for. The others are
// left out with a notice; none left, the request is refused.
std::optional<Refus> garder_les_verbes_a_phrases(Demande& demande, std::span<const std::string> du_niveau,
                                                 const Renvois& renvois)
{
    std::vector<std::string> sans;
    std::erase_if(demande.verbes, [&](const std::string& v) {
        if (a_des_phrases(v)) {
            return false;
        }
        sans.push_back(v);
        return true;
    });
    if (sans.empty()) {
        return std::nullopt;
    }
    if (demande.verbes.empty()) {
        return Refus{Refus::Nature::RienAFaire,
                     {"aucun des verbes choisis n'a de phrases : " + noms_cites(sans) + "." +
                      (renvois.etiquettes ? " Cochez d'autres verbes, ou choisissez un autre exercice." : "")}};
    }
    // a grade's own verbs without sentences are left out without a word: the teacher named
    // the grade, not them
    std::erase_if(sans, [&](const std::string& v) {
        return std::find(du_niveau.begin(), du_niveau.end(), v) != du_niveau.end();
    });
    if (sans.empty()) {
        return std::nullopt;
    }
    demande.avis.push_back("pas de phrases pour " + noms_cites(sans) +
                           (sans.size() == 1 ? " : ce verbe n'est pas tiré." : " : ces verbes ne sont pas tirés."));
    return std::nullopt;
}

// What a request names, every name found: the grade's preset, the groups, the verbs and
// tenses named, what `sauf` takes out.
struct NomsLus {
    std::optional<Preselection> niveau;
    std::set<int> groupes;
    std::set<std::string> verbes;
    std::vector<bool> temps;  // by index in the catalogue: asked for by name or by "tous"
    Exclus exclus;
};

// Reads the request's values into `demande` and its names into what it returns: a bad
// number, two grades or sentences with another kind refused at once, then every unknown
// name at once, in the order of the fields.
std::variant<NomsLus, Refus> lire_noms(const Requete& r, const Renvois& renvois, Demande& demande)
{
    if (std::optional<Refus> refus = lire_nombres(r, renvois, demande)) {
        return *std::move(refus);
    }
    const std::variant<std::optional<std::string>, Refus> nom_du_niveau = lire_niveau(r.niveau);
    if (const Refus* refus = std::get_if<Refus>(&nom_du_niveau)) {
        return *refus;
    }

    // every unknown name at once, in the order of the fields
    Inconnus inconnus;
    demande.genre = lire_genre(r.exercice, inconnus);
    demande.impression.mise_en_forme = lire_presentation(r.presentation, inconnus);
    if (r.phrases) {
        if (demande.genre == Genre::Conjuguer) {
            demande.genre = Genre::Phrases;
        } else if (demande.genre != Genre::Phrases) {
            const std::string autre(genre_de_fiche(demande.genre).nom);
            // a form names its kinds in one list, the sentences among them
            return Refus{Refus::Nature::Usage,
                         {renvois.etiquettes
                              ? "l'exercice « phrases » et l'exercice « " + autre +
                                    " » sont demandés ensemble : choisissez-en un seul dans « Exercice »."
                              : "les phrases complètes ne se font qu'avec l'exercice « conjuguer », pas avec « " +
                                    autre + " »."}};
        }
    }
    if (r.changement) {
        // a change named asks for sentences to rewrite, unless another kind is named
        const std::string nom = replier(rogner(*r.changement));
        const auto it = std::find_if(std::begin(CHANGEMENTS), std::end(CHANGEMENTS),
                                     [&](const auto& c) { return c.first == nom; });
        if (it == std::end(CHANGEMENTS)) {
            return usage("changement inconnu : \"" + echapper(*r.changement) + "\" (changements possibles : " +
                         enumerer(noms_des_changements_de_phrase()) + ").");
        }
        if (demande.genre == Genre::Conjuguer && !r.exercice) {
            demande.genre = Genre::Transposer;
        } else if (demande.genre != Genre::Transposer) {
            return usage("le changement des phrases ne se fait qu'avec l'exercice « transposer », pas avec « " +
                         std::string(genre_de_fiche(demande.genre).nom) + " ».");
        }
        demande.changement = it->second;
    }
    if (inconnus.empty()) {
        if (std::optional<Refus> refus = lire_exercices(r, demande)) {
            return *std::move(refus);
        }
    }
    const IndexVerbes& index = verbes_offerts(r.complement);
    NomsLus lus;
    if (const std::optional<std::string>& nom = std::get<std::optional<std::string>>(nom_du_niveau)) {
        lus.niveau = preselection(*nom, index);
        if (!lus.niveau) {
            inconnus.nom("niveau", *nom, noms_des_niveaux(), renvois.niveaux);
        }
    }
    lus.groupes = lire_groupes(r.groupes, inconnus);
    lus.verbes = lire_verbes(r.verbes, index, renvois, inconnus);
    lus.temps = lire_temps(r, renvois, inconnus);
    demande.personnes = lire_personnes(r.personnes, renvois.personnes_en_mots, inconnus);
    lus.exclus = lire_sauf(r.sauf, index, renvois, inconnus);
    if (!inconnus.empty()) {
        return Refus{Refus::Nature::NomInconnu, std::move(inconnus).liste()};
    }
    demande.complement = r.complement;
    demande.pronoms = r.pronoms;
    demande.feuille_de_la_fenetre = r.feuille_de_la_fenetre;
    demande.titre = r.titre;
    demande.impression.noir_et_blanc = r.noir_et_blanc;
    demande.impression.corrige_a_part = r.corrige_a_part;
    return lus;
}

// The grade's own: its tenses left without a subject by the persons chosen left out with
// a notice, unless asked for by name too; its rules and its named verbs still drawn.
void garder_le_niveau(const Preselection& niveau, const std::vector<bool>& par_nom, bool en_mots, Demande& demande)
{
    std::erase_if(demande.temps, [&](const std::string& t) {
        const std::string raison =
            par_nom[static_cast<std::size_t>(indice_temps(t))] ? "" : sans_sujet(t, demande, en_mots);
        if (raison.empty()) {
            return false;
        }
        demande.avis.push_back("temps du niveau laissé de côté : « " + t + " », sans sujet " + raison);
        return true;
    });
    DemandeDuNiveau& d = demande.niveau.emplace();
    d.nom = niveau.nom;
    d.troisiemes_d_abord = niveau.troisiemes_d_abord;
    d.noms_de_la_classe = niveau.noms_de_la_classe;
    for (const std::string& v : niveau.verbes_nommes) {
        if (std::binary_search(demande.verbes.begin(), demande.verbes.end(), v)) {
            d.verbes_nommes.push_back(v);
        }
    }
}

// The selection: a grade's tenses and verbs, to which the names given add theirs, less
// what `sauf` takes out.
// Returns the grade's own verbs, none without a grade.
std::vector<std::string> composer_selection(NomsLus lus, bool complement, bool en_mots, Demande& demande)
{
    const std::vector<bool> par_nom = lus.temps;  // the tenses asked for by name
    if (lus.niveau) {
        lus.verbes.insert(lus.niveau->verbes.begin(), lus.niveau->verbes.end());
        for (const std::string& t : lus.niveau->temps) {
            lus.temps[static_cast<std::size_t>(indice_temps(t))] = true;
        }
        demande.temps_troisiemes_personnes = lus.niveau->temps_troisiemes_personnes;
    }
    demande.verbes = verbes_selectionnes(verbes_offerts(complement), lus.groupes, lus.verbes);
    std::erase_if(demande.verbes, [&](const std::string& v) { return lus.exclus.verbes.contains(v); });
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (lus.temps[i] && !lus.exclus.temps.contains(std::string(TOUS_LES_TEMPS[i]))) {
            demande.temps.emplace_back(TOUS_LES_TEMPS[i]);
        }
    }
    if (!lus.niveau) {
        return {};
    }
    garder_le_niveau(*lus.niveau, par_nom, en_mots, demande);
    return std::move(lus.niveau->verbes);
}

// Sentences to rewrite need a tense of those a class transposes, two that answer each
// other for a change of tense alone, and two persons for a change of subject alone.
std::optional<Refus> verifier_transposition(const Demande& demande, bool en_mots)
{
    std::vector<std::string_view> temps;
    for (const std::string& t : demande.temps) {
        if (std::find(temps_transposables().begin(), temps_transposables().end(), t) != temps_transposables().end()) {
            temps.push_back(t);
        }
    }
    if (temps.empty()) {
        std::string noms;
        for (const std::string_view t : temps_transposables()) {
            noms += (noms.empty() ? "« " : ", « ") + std::string(t) + " »";
        }
        return Refus{Refus::Nature::RienAFaire,
                     {"aucun temps choisi ne se prête aux phrases à réécrire : il en faut un parmi " + noms + "."}};
    }
    const bool une_paire = std::any_of(temps.begin(), temps.end(), [&](std::string_view a) {
        return std::any_of(temps.begin(), temps.end(), [&](std::string_view b) { return se_transpose(a, b); });
    });
    if (demande.changement == Changement::Temps && !une_paire) {
        return Refus{Refus::Nature::RienAFaire,
                     {"pour changer le temps des phrases, il faut deux temps choisis qui se répondent, comme "
                      "« indicatif présent » et « indicatif futur simple »."}};
    }
    if (demande.changement == Changement::Sujet && demande.personnes.size() == 1) {
        return Refus{Refus::Nature::RienAFaire,
                     {"pour changer le sujet des phrases, il faut au moins deux personnes parmi celles choisies (" +
                      codes_personnes(demande.personnes, en_mots) + ")."}};
    }
    return std::nullopt;
}

// The selection composed, checked: a sheet in sentences keeps the verbs that have some,
// then what may still be missing (verifier_demande).
std::optional<Refus> verifier_selection_composee(Demande& demande, std::span<const std::string> du_niveau,
                                                const Renvois& renvois)
{
    if (demande.genre == Genre::Phrases || demande.genre == Genre::Transposer) {
        if (std::optional<Refus> refus = garder_les_verbes_a_phrases(demande, du_niveau, renvois)) {
            return refus;
        }
    }
    if (std::optional<Refus> refus = verifier_demande(demande, renvois)) {
        return refus;
    }
    if (demande.genre == Genre::Transposer) {
        return verifier_transposition(demande, renvois.personnes_en_mots);
    }
    return std::nullopt;
}

}  // namespace

std::pair<int, int> bornes_des_exercices(Genre genre)
{
    const NombreDItems& nombre = page_de_genre(genre).nombre;
    return {nombre.minimum, nombre.maximum};
}

namespace {

// The fonts of the presentation that cannot be read: « police introuvable : … ».
std::optional<Refus> verifier_polices(MiseEnForme forme)
{
    const std::vector<Police> manquantes = polices_manquantes(mise_en_forme(forme));
    if (manquantes.empty()) {
        return std::nullopt;
    }
    Refus refus{Refus::Nature::RienAFaire, {}};
    for (const Police p : manquantes) {
        refus.messages.push_back("police introuvable : " + std::string(fichier_police(p)) + " (paquet " +
                                 std::string(paquet_police(p)) + ") ; la présentation « " +
                                 std::string(mise_en_forme(forme).nom) + " » ne peut pas être imprimée.");
    }
    return refus;
}

}  // namespace

std::string titre_par_defaut(Genre genre, const std::optional<DemandeDuNiveau>& niveau)
{
    std::string titre(genre_de_fiche(genre).titre);
    return niveau ? titre + " — " + niveau->nom : titre;
}

std::variant<Demande, Refus> examiner(const Requete& r, const Renvois& renvois)
{
    Demande demande;
    std::variant<NomsLus, Refus> lus = lire_noms(r, renvois, demande);
    if (Refus* refus = std::get_if<Refus>(&lus)) {
        return std::move(*refus);
    }
    const std::vector<std::string> du_niveau =
        composer_selection(std::get<NomsLus>(std::move(lus)), r.complement, renvois.personnes_en_mots, demande);
    if (std::optional<Refus> refus = verifier_selection_composee(demande, du_niveau, renvois)) {
        return *std::move(refus);
    }
    if (std::optional<Refus> refus = verifier_polices(demande.impression.mise_en_forme)) {
        return *std::move(refus);
    }
    // without a title, the kind's and the grade's; the window's keeps its file's stem
    if (rogner(demande.titre).empty() && !demande.feuille_de_la_fenetre) {
        demande.titre = titre_par_defaut(demande.genre, demande.niveau);
    }
    return demande;
}

JeuDeFiches tirer_demande(const Demande& demande)
{
    // a seed fixes the draw: the system's entropy is read only without one
    Generateur generateur = demande.graine ? Generateur(*demande.graine) : generateur_aleatoire();
    std::vector<const Sujet*> sujets = sujets_selectionnes(demande.pronoms);
    if (!demande.personnes.empty()) {
        std::erase_if(sujets, [&](const Sujet* s) { return !parmi(demande.personnes, {s->personne, s->nombre}); });
    }
    const IndexVerbes& index = verbes_offerts(demande.complement);
    const GenreDeFiche& genre = genre_de_fiche(demande.genre);
    // the window's sheets are drawn and worded as they always were; the other fronts' fit
    // each subject to its verb (no « la pluie écrit »)
    const bool fenetre = demande.feuille_de_la_fenetre;
    ReglesDeTirage regles{&index, demande.temps_troisiemes_personnes, nullptr, !fenetre, demande.changement,
                          demande.exercices};
    if (demande.niveau) {
        regles.verbes_nommes = demande.niveau->verbes_nommes;
        regles.troisiemes_d_abord = demande.niveau->troisiemes_d_abord;
    }
    JeuDeFiches pages;
    if (!demande.niveau || !genre.lignes_conjuguees) {
        // the kind's own draw; a grade's tables and endings draw so over its verbs and tenses
        pages = tirer_fiches(demande.genre, demande.verbes, demande.temps, sujets, demande.copies, generateur, regles);
    } else {
        TirageDuNiveau tirage{demande.niveau->verbes_nommes, {}, demande.temps, demande.temps_troisiemes_personnes,
                              demande.niveau->troisiemes_d_abord, &index, genre.temps_permis,
                              demande.exercices > 0 ? demande.exercices : NUM_QUESTIONS};
        for (const std::string& v : demande.verbes) {
            if (std::find(tirage.verbes_nommes.begin(), tirage.verbes_nommes.end(), v) == tirage.verbes_nommes.end()) {
                tirage.autres_verbes.push_back(v);
            }
        }
        for (std::vector<Exercice>& exercices : tirer_fiches_du_niveau(tirage, sujets, demande.copies, generateur)) {
            if (genre.completer != nullptr) {
                genre.completer(exercices, generateur);
            }
            pages.emplace_back(std::move(exercices), demande.genre);
        }
    }
    // worded as the grade's class does, and telling the pupil what to do, but the window's
    Presentation presentation;
    if (demande.niveau) {
        presentation =
            presentation_de_classe(demande.niveau->noms_de_la_classe ? NomsDesTemps::Classe : NomsDesTemps::Cycle3);
    }
    presentation.consigne = fenetre ? std::string_view() : genre.consigne;
    for (Fiche& fiche : pages) {
        fiche.presentation = presentation;
        // the other fronts' keys agree a participle with both genders where the subject
        // leaves its own open (« je suis parti(e) »); the window's keep one
        for (Exercice& e : fiche.exercices) {
            e.deux_genres = !fenetre;
        }
    }
    return pages;
}

}  // namespace fiches
