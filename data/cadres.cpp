// SPDX-License-Identifier: GPL-3.0-or-later
#include "data/cadres.h"

#include "data/etiquettes.h"
#include "data/orthographe.h"
#include "texte/texte.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

namespace fiches {

namespace {

// Compared with a whole field, so it stands alone: inside a list such as "1S, *" it gets no
// special treatment.
constexpr std::string_view TOUT = "*";

// The tense names of the indicative may go without their mode: "présent", "futur simple".
constexpr std::string_view INDICATIF = "indicatif ";

// A mode names all its tenses: "subjonctif" is the four of them.
constexpr std::array<std::string_view, 4> MODES = {"indicatif", "subjonctif", "conditionnel", "impératif"};

constexpr std::array<std::pair<std::string_view, EtresDuCadre>, 3> ETRES = {{
    {"vivants", EtresDuCadre::Vivants},
    {"humains", EtresDuCadre::Humains},
    {"choses", EtresDuCadre::Choses},
}};

// The subjunctive tenses, worded "Il faut que …" in front of the sentence.
std::bitset<16> temps_du_mode(std::string_view mode)
{
    // Bit i stands for TOUS_LES_TEMPS[i], the numbering that lire_temps and prend_le_temps share.
    // The space required after the mode makes it match as a whole word, and the substr is reached
    // only once starts_with has shown the name to be long enough.
    std::bitset<16> temps;
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (TOUS_LES_TEMPS[i].starts_with(mode) && TOUS_LES_TEMPS[i].substr(mode.size()).starts_with(' ')) {
            temps.set(i);
        }
    }
    return temps;
}

// "a, b ,c" -> "a", "b", "c"; an empty item stays, to be refused
std::vector<std::string_view> items(std::string_view liste)
{
    std::vector<std::string_view> v;
    // An empty list still gives one empty item, and "a," gives "a" and "", so a missing name
    // reaches the caller's checks instead of vanishing. The items are views into the caller's
    // text.
    for (;;) {
        const std::size_t virgule = liste.find(',');
        v.push_back(rogner(liste.substr(0, virgule)));
        if (virgule == std::string_view::npos) {
            return v;
        }
        liste.remove_prefix(virgule + 1);
    }
}

std::size_t occurrences(std::string_view texte, std::string_view motif)
{
    std::size_t n = 0;
    // The search resumes after each match, so matches never overlap: "____" holds "___" once. An
    // empty motif would never move forward.
    for (std::size_t i = texte.find(motif); i != std::string_view::npos; i = texte.find(motif, i + motif.size())) {
        ++n;
    }
    return n;
}

// An empty erreur means the frame was accepted; otherwise cadre may be only partly filled.
struct Lecture {
    Cadre cadre;
    std::string erreur;
};

std::string lire_sujets(std::string_view champ, Cadre& c)
{
    // All six persons stand unless the list names some: "vivants" alone keeps the six, "1S,
    // vivants" keeps only 1S.
    c.personnes.set();
    if (champ == TOUT) {
        return {};
    }
    std::bitset<6> personnes;
    bool nature = false;
    for (const std::string_view item : items(champ)) {
        const auto etre = std::find_if(ETRES.begin(), ETRES.end(), [&](const auto& e) { return e.first == item; });
        if (etre != ETRES.end()) {
            if (nature) {
                return "two kinds of subject";
            }
            nature = true;
            c.etres = etre->second;
            continue;
        }
        // The size is tested first, so an empty item is never indexed. "3P" matches the entry
        // whose personne is 3 and nombre 'P'.
        const auto p = std::find_if(SIX_PERSONNES.begin(), SIX_PERSONNES.end(), [&](const Personne& q) {
            return item.size() == 2 && item[0] == '0' + q.personne && item[1] == q.nombre;
        });
        // A label is looked up only once the item has proved to be neither a kind nor a person
        // code, so those two win over a label spelt the same.
        if (p == SIX_PERSONNES.end() && nature_par_etiquette(item)) {
            c.sujets_nommes.emplace_back(item);
            continue;
        }
        if (p == SIX_PERSONNES.end()) {
            return "unknown subject \"" + std::string(item) +
                   "\" (1S … 3P, vivants, humains, choses, a subject's label, or *)";
        }
        personnes.set(static_cast<std::size_t>(p - SIX_PERSONNES.begin()));
    }
    // Tested after the loop, so the pair is refused in whichever order the list gives it.
    if (nature && !c.sujets_nommes.empty()) {
        return "a kind of subject and named subjects";
    }
    if (personnes.any()) {
        c.personnes = personnes;
    }
    return {};
}

std::string lire_temps(std::string_view champ, Cadre& c)
{
    if (champ == TOUT) {
        c.temps.set();
        return {};
    }
    for (const std::string_view item : items(champ)) {
        if (std::find(MODES.begin(), MODES.end(), item) != MODES.end()) {
            c.temps |= temps_du_mode(item);
            continue;
        }
        // The full name is tried first, then the name with its mode added: "présent" becomes
        // "indicatif présent". Tenses of the other modes must therefore be written in full, or
        // taken together by the mode's name.
        int i = indice_temps(item);
        if (i < 0) {
            i = indice_temps(std::string(INDICATIF).append(item));
        }
        if (i < 0) {
            return "unknown tense \"" + std::string(item) + "\"";
        }
        c.temps.set(static_cast<std::size_t>(i));
    }
    return {};
}

// What a sentence must be: one subject followed by the blank, only the known marks,
// "{ma}" before a consonant, single spaces, a full stop at the end, and the subject
// first when the program puts "Il faut que" in front of it.
std::string lire_phrase(std::string_view phrase, const Cadre& c)
{
    if (occurrences(phrase, MARQUE_SUJET) != 1 || occurrences(phrase, MARQUE_VERBE) != 1) {
        return "a sentence holds one {sujet} and one ___";
    }
    // Either a space follows the blank, or a full stop that ends the sentence. "{sujet} ___ la
    // porte." passes; "{sujet} ne ___ pas." does not, nor does "____", which the count above takes
    // for one blank.
    if (phrase.find(std::string(MARQUE_SUJET) + " " + std::string(MARQUE_VERBE) + " ") == std::string_view::npos &&
        !phrase.ends_with(std::string(MARQUE_SUJET) + " " + std::string(MARQUE_VERBE) + ".")) {
        return "the blank ___ follows {sujet} and a space, alone";
    }
    for (std::size_t i = phrase.find('{'); i != std::string_view::npos; i = phrase.find('{', i + 1)) {
        const std::string_view reste = phrase.substr(i);
        if (!reste.starts_with(MARQUE_SUJET) && !reste.starts_with(MARQUE_MON) && !reste.starts_with(MARQUE_MA) &&
            !reste.starts_with(MARQUE_MES)) {
            return "unknown mark in \"" + std::string(reste.substr(0, reste.find('}') + 1)) + "\"";
        }
    }
    // Every word in h is refused after {ma}, without telling a mute h from an aspirated one.
    for (std::size_t i = phrase.find(MARQUE_MA); i != std::string_view::npos; i = phrase.find(MARQUE_MA, i + 1)) {
        const std::string_view apres = phrase.substr(i + MARQUE_MA.size());
        if (!apres.starts_with(' ') || commence_par_voyelle(apres.substr(1)) || apres.substr(1).starts_with('h')) {
            return "{ma} goes before a consonant (\"{mon} amie\")";
        }
    }
    // lire_ligne leaves everything after the third bar in the sentence, so a fifth field shows up
    // here as a '|'.
    if (phrase.find("  ") != std::string_view::npos || phrase.find(" .") != std::string_view::npos ||
        phrase.find(" ,") != std::string_view::npos || phrase.find('|') != std::string_view::npos) {
        return "double space, or a space before a point or a comma";
    }
    if (!phrase.ends_with('.')) {
        return "a sentence ends with a full stop";
    }
    // Needs c.temps already filled, hence lire_temps before lire_phrase. One subjunctive tense
    // among others is enough, so a frame whose tenses are "*" must start with {sujet} too.
    if ((c.temps & temps_du_mode("subjonctif")).any() && !phrase.starts_with(MARQUE_SUJET)) {
        return "a frame of the subjunctive starts with {sujet}: \"Il faut que\" goes before it";
    }
    return {};
}

Lecture lire_ligne(std::string_view ligne, const IndexVerbes& connus)
{
    Lecture l;
    std::array<std::string_view, 4> champs;
    for (std::size_t i = 0; i < champs.size(); ++i) {
        // The last field looks for no bar and takes the rest of the line; the first three must
        // each end at one.
        const std::size_t barre = i + 1 < champs.size() ? ligne.find('|') : std::string_view::npos;
        if (i + 1 < champs.size() && barre == std::string_view::npos) {
            l.erreur = "four fields are expected: infinitif | sujets | temps | phrase";
            return l;
        }
        champs[i] = rogner(ligne.substr(0, barre));
        ligne.remove_prefix(barre == std::string_view::npos ? ligne.size() : barre + 1);
    }
    l.cadre.infinitif = std::string(champs[0]);
    if (!connus.contains(champs[0])) {
        l.erreur = "unknown verb \"" + l.cadre.infinitif + "\"";
        return l;
    }
    // Each step runs only if the one before found nothing, so a line reports its first mistake
    // alone.
    l.erreur = lire_sujets(champs[1], l.cadre);
    if (l.erreur.empty()) {
        l.erreur = lire_temps(champs[2], l.cadre);
    }
    if (l.erreur.empty()) {
        l.erreur = lire_phrase(champs[3], l.cadre);
    }
    l.cadre.phrase = std::string(champs[3]);
    return l;
}

}  // namespace

bool Cadre::prend_la_personne(int personne, char nombre) const
{
    for (std::size_t i = 0; i < SIX_PERSONNES.size(); ++i) {
        if (SIX_PERSONNES[i].personne == personne && SIX_PERSONNES[i].nombre == nombre) {
            return personnes.test(i);
        }
    }
    return false;
}

bool Cadre::prend_le_temps(std::string_view t) const
{
    // Takes the catalogue's full name: the short forms lire_temps accepts are not completed here.
    // The sign is tested before the cast, so an unknown tense gives false.
    const int i = indice_temps(t);
    return i >= 0 && temps.test(static_cast<std::size_t>(i));
}

BanqueDeCadres lire_cadres(std::string_view texte, const IndexVerbes& connus)
{
    BanqueDeCadres banque;
    std::string dernier;  // the verb of the frame before, for the order of the bank
    int numero = 0;
    while (!texte.empty()) {
        const std::size_t fin = texte.find('\n');
        const std::string_view ligne = rogner(texte.substr(0, fin));
        // A last line without a line break consumes all that is left, which ends the loop.
        texte.remove_prefix(fin == std::string_view::npos ? texte.size() : fin + 1);
        // Counted before blank lines and comments are skipped, so the number is the line's place
        // in the text, from 1.
        ++numero;
        if (ligne.empty() || ligne.starts_with('#')) {
            continue;
        }
        Lecture l = lire_ligne(ligne, connus);
        // Equal verbs pass, since one verb may have several frames. The comparison is by bytes,
        // which in UTF-8 is code-point order: "étudier" goes after "voir".
        if (l.erreur.empty() && l.cadre.infinitif < dernier) {
            l.erreur = "\"" + l.cadre.infinitif + "\" comes after \"" + dernier + "\": verbs go in code-point order";
        }
        if (!l.erreur.empty()) {
            banque.erreurs.push_back({numero, std::move(l.erreur)});
            continue;
        }
        // Only an accepted frame moves the mark, so a refused line does not make the following
        // ones look out of order.
        dernier = l.cadre.infinitif;
        l.cadre.ligne = numero;
        banque.cadres.push_back(std::move(l.cadre));
    }
    return banque;
}

const BanqueDeCadres& banque_de_cadres()
{
    // Read once, at the first call, and kept until the program ends; cadres_du_verbe relies on
    // this for its pointers.
    static const BanqueDeCadres banque = lire_cadres(texte_des_phrases(), construire_index_tous_les_verbes());
    return banque;
}

std::vector<const Cadre*> cadres_du_verbe(std::string_view infinitif)
{
    // The pointers aim into the bank's own vector, which is const and never grows again. Frames of
    // one verb keep the order of the text, and std::less<> lets find take a string_view without
    // building a string.
    static const std::map<std::string, std::vector<const Cadre*>, std::less<>> par_verbe = [] {
        std::map<std::string, std::vector<const Cadre*>, std::less<>> m;
        for (const Cadre& c : banque_de_cadres().cadres) {
            m[c.infinitif].push_back(&c);
        }
        return m;
    }();
    const auto it = par_verbe.find(infinitif);
    // An unknown verb and a verb without frames both give an empty list.
    return it == par_verbe.end() ? std::vector<const Cadre*>{} : it->second;
}

}  // namespace fiches
