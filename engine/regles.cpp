// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/regles.h"

#include "data/etiquettes.h"
#include "texte/texte.h"

#include <algorithm>
#include <vector>

namespace fiches {

namespace {

bool commence_par_h(std::string_view texte)
{
    const std::string_view t = rogner(texte);
    return !t.empty() && (t.front() == 'h' || t.front() == 'H');
}

// The second argument must be a lowercase ASCII letter: taking away 'a' - 'A', which is 32, gives
// its capital, so 'j' (106) also matches 'J' (74).
bool egal_sans_casse(char octet, char minuscule_ascii)
{
    return octet == minuscule_ascii || octet == minuscule_ascii - ('a' - 'A');
}

// whether a word ending in a mute e ("je", "ne") elides before this form
bool elision_devant(std::optional<std::string_view> forme, bool h_muet)
{
    // An absent form fails the first test, so it never elides and is never dereferenced.
    return forme && (commence_par_voyelle(*forme) || (h_muet && commence_par_h(*forme)));
}

// "personne" as a subject, whatever the case of its ASCII letters
bool est_personne(std::string_view sujet)
{
    constexpr std::string_view mot = "personne";
    // Equal sizes keep sujet[i] within bounds in the loop below.
    if (sujet.size() != mot.size()) {
        return false;
    }
    for (std::size_t i = 0; i < mot.size(); ++i) {
        if (!egal_sans_casse(sujet[i], mot[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool _commence_par_voyelle(std::string_view texte)
{
    return commence_par_voyelle(texte);
}

std::string _elide_je(std::string_view sujet, std::optional<std::string_view> forme, bool h_muet)
{
    if (!elision_devant(forme, h_muet)) {
        return std::string(sujet);
    }
    // Trailing white space is left out of the tests and of an elided result; a subject that does
    // not elide is returned exactly as given.
    const std::string_view t = rogner_fin(sujet);
    const auto finit_par_je = [&] {
        return t.size() >= 2 && egal_sans_casse(t[t.size() - 2], 'j') && egal_sans_casse(t.back(), 'e');
    };
    if (t.size() == 2 && finit_par_je()) {
        return "j'";
    }
    // The space required before "je" keeps a longer word with that ending from eliding. "moi,
    // Julia, je" has 14 bytes: the first 12 are kept, then "j'" is added.
    if (t.size() >= 3 && t[t.size() - 3] == ' ' && finit_par_je()) {
        return std::string(t.substr(0, t.size() - 2)) + "j'";
    }
    return std::string(sujet);
}

std::string sujet_devant_verbe(std::string_view sujet, std::optional<std::string_view> forme, bool h_muet)
{
    const std::string_view t = rogner(sujet);
    if (est_personne(t)) {
        return std::string(t) + (elision_devant(forme, h_muet) ? " n'" : " ne");
    }
    return _elide_je(sujet, forme, h_muet);
}

std::string _accorder_participe_passe(const Exercice& ex, std::string_view forme)
{
    // Returning before the split keeps the stored form's spacing; past this point, runs of white
    // space become single spaces.
    if (!participe_s_accorde(ex.verbe->auxiliaire) || !est_temps_compose(ex.temps)) {
        return std::string(forme);
    }
    // split at runs of white space
    std::vector<std::string> mots;
    std::string mot;
    for (std::size_t i = 0; i < forme.size();) {
        const PointCode p = decoder_utf8(forme, i);
        if (est_espace(p.valeur)) {
            if (!mot.empty()) {
                mots.push_back(std::move(mot));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word is gathered.
                mot.clear();
            }
        } else {
            mot.append(forme.substr(i, p.octets));
        }
        i += p.octets;
    }
    // No white space follows the last word, so the loop leaves it pending. It must be stored,
    // since it is the one that agrees: "venu" in "suis venu".
    if (!mot.empty()) {
        mots.push_back(std::move(mot));
    }
    if (mots.empty()) {
        return std::string(forme);
    }

    // Both conditions are needed: a subject with a settled gender takes its own agreement even
    // when the exercise asks for both.
    if (ex.deux_genres && genre_ouvert(*ex.sujet)) {
        accorder_en_deux_genres(mots.back(), ex.sujet->nombre);
    } else {
        accorder_en_genre(mots.back(), ex.sujet->genre, ex.sujet->nombre);
    }

    std::string resultat;
    for (const std::string& m : mots) {
        if (!resultat.empty()) {
            resultat += ' ';
        }
        resultat += m;
    }
    return resultat;
}

bool _is_imperative(std::string_view temps)
{
    return temps.starts_with("impératif ");
}

bool temps_en_usage(const Verbe& verbe, std::string_view temps)
{
    static constexpr std::string_view SANS_ORDRE[] = {"devoir", "falloir", "pouvoir", "vouloir"};
    // The infinitive is compared whole, so a verb that merely contains one of these is still asked
    // at the imperative.
    return !_is_imperative(temps) ||
           std::find(std::begin(SANS_ORDRE), std::end(SANS_ORDRE), verbe.infinitif) == std::end(SANS_ORDRE);
}

}  // namespace fiches
