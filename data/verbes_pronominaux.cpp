// SPDX-License-Identifier: GPL-3.0-or-later
// The pronominal verbs: four of the catalogue, five of the complement of the command line.
// Each is built on a base verb of its group, conjugated with "être", and carries the
// reflexive pronoun of its person in every form:
//  - in front of the seven simple and seven compound non-imperative tenses ("me promène",
//    "nous sommes promenés"); me, te, se are elided before a vowel or a mute h
//    ("m'appelle", "t’es promené", "s'habille"), nous and vous never are ("nous appelons",
//    "vous êtes promenés");
//  - after the impératif présent, joined by a hyphen ("promène-toi", "réjouissez-vous");
//  - not at all in the impératif passé ("sois promené", "soyons promenés"), which the
//    complement's five do not have: grammars give a pronominal verb no impératif passé.
#include "data/orthographe.h"
#include "data/interne/verbes_internes.h"

namespace fiches::interne {

namespace {

constexpr std::string_view APOSTROPHE = "'";                  // U+0027
constexpr std::string_view GUILLEMET_APOSTROPHE = "\u2019";   // U+2019, right single quotation mark

constexpr VerbePronominal VERBES_PRONOMINAUX[] = {
    {"se promener", "promener", GUILLEMET_APOSTROPHE},
    {"s'appeler", "appeler", APOSTROPHE},
    {"se demander", "demander", GUILLEMET_APOSTROPHE},
    {"se réjouir", "réjouir", APOSTROPHE},
    // the complement of the command line
    {"s'habiller", "habiller", APOSTROPHE, H_MUET, SANS_IMPERATIF_PASSE},
    {"se coucher", "coucher", APOSTROPHE, false, SANS_IMPERATIF_PASSE},
    {"se laver", "laver", APOSTROPHE, false, SANS_IMPERATIF_PASSE},
    {"se lever", "lever", APOSTROPHE, false, SANS_IMPERATIF_PASSE},
    {"se réveiller", "réveiller", APOSTROPHE, false, SANS_IMPERATIF_PASSE},
};

struct Pronom {
    std::string_view reflechi;   // "me"
    std::string_view elide;      // "m", followed by the verb's apostrophe; empty: never elided
    std::string_view imperatif;  // "toi"; empty: no imperative at this person
};

// 1S, 2S, 3S, 1P, 2P, 3P
constexpr std::array<Pronom, 6> PRONOMS = {{
    {"me", "m", ""},
    {"te", "t", "toi"},
    {"se", "s", ""},
    {"nous", "", "nous"},
    {"vous", "", "vous"},
    {"se", "s", ""},
}};

// "promène" -> "me promène"; "appelle" -> "m'appelle"; "appelons" -> "nous appelons";
// with a mute h, "habille" -> "m'habille".
void joindre_pronom(const Pronom& pronom, const VerbePronominal& verbe, std::string& forme)
{
    const bool voyelle = commence_par_voyelle(forme) || (verbe.h_muet && forme.starts_with('h'));
    if (!pronom.elide.empty() && voyelle) {
        forme.insert(0, verbe.apostrophe);
        forme.insert(0, pronom.elide);
    } else {
        forme.insert(0, 1, ' ');
        forme.insert(0, pronom.reflechi);
    }
}

}  // namespace

const VerbePronominal* trouver_pronominal(std::string_view infinitif)
{
    for (const VerbePronominal& v : VERBES_PRONOMINAUX) {
        if (v.infinitif == infinitif) {
            return &v;
        }
    }
    return nullptr;
}

void pronominaliser(const VerbePronominal& verbe, Conjugaison& c)
{
    for (int t = 0; t < static_cast<int>(TOUS_LES_TEMPS.size()); ++t) {
        if (t == IMPERATIF_PASSE) {
            if (!verbe.imperatif_passe) {
                for (int i = 0; i < 6; ++i) {
                    c.forme(t, i).clear();
                }
            }
            continue;
        }
        for (int i = 0; i < 6; ++i) {
            std::string& f = c.forme(t, i);
            const Pronom& pronom = PRONOMS[static_cast<std::size_t>(i)];
            if (t == IMPERATIF_PRESENT) {
                if (!f.empty()) {
                    f += '-';
                    f += pronom.imperatif;
                }
            } else {
                joindre_pronom(pronom, verbe, f);
            }
        }
    }
}

}  // namespace fiches::interne
