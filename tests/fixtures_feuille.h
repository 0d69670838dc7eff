// SPDX-License-Identifier: GPL-3.0-or-later
// A small sheet for the worksheet tests: a few verbs with the forms they need and ten
// exercises that cover elision, feminine agreement, the imperative, a missing form, and
// the two characters of WinAnsiEncoding outside Latin-1 ("œ" and "’").
//
//   row  verb          tense                        subject          answer
//    1   aimer         indicatif présent            je               j'aime
//    2   se promener   indicatif passé composé      tu               tu t’es promené
//    3   aimer         indicatif présent            tes sœurs        tes sœurs aiment
//    4   venir         indicatif passé composé      moi, Julia, je   moi, Julia, je suis venue
//    5   venir         indicatif plus-que-parfait   ils              ils étaient venus
//    6   recouvrir     impératif présent            nous             recouvrons
//    7   recouvrir     impératif passé              toi et lui       ayez recouvert
//    8   passer        indicatif passé composé      je               je ???
//    9   se promener   indicatif présent            je               je me promène
//   10   aimer         indicatif passé composé      la chatte        la chatte a aimé
#pragma once

#include "engine/exercice.h"

#include <vector>

namespace fiches::essai {

struct Fixture {
    Sujet je{"je", 1, 'S', 'M'};
    Sujet tu{"tu", 2, 'S', 'M'};
    Sujet tes_soeurs{"tes sœurs", 3, 'P', 'F'};
    Sujet julia{"moi, Julia, je", 1, 'S', 'F'};
    Sujet ils{"ils", 3, 'P', 'M'};
    Sujet nous{"nous", 1, 'P', 'M'};
    Sujet toi_et_lui{"toi et lui", 2, 'P', 'M'};
    Sujet la_chatte{"la chatte", 3, 'S', 'F'};

    Verbe aimer{"aimer", "avoir", 1};
    Verbe se_promener{"se promener", "être", 1};
    Verbe venir{"venir", "être", 3};
    Verbe recouvrir{"recouvrir", "avoir", 3};
    Verbe passer{"passer", "avoir", 1};  // no forms at all

    Fixture()
    {
        aimer.formes.definir("indicatif présent", 1, 'S', "aime");
        aimer.formes.definir("indicatif présent", 3, 'P', "aiment");
        aimer.formes.definir("indicatif passé composé", 3, 'S', "a aimé");
        se_promener.formes.definir("indicatif présent", 1, 'S', "me promène");
        se_promener.formes.definir("indicatif passé composé", 2, 'S', "t’es promené");
        venir.formes.definir("indicatif passé composé", 1, 'S', "suis venu");
        venir.formes.definir("indicatif plus-que-parfait", 3, 'P', "étaient venus");
        recouvrir.formes.definir("impératif présent", 1, 'P', "recouvrons");
        recouvrir.formes.definir("impératif passé", 2, 'P', "ayez recouvert");
    }

    std::vector<Exercice> feuille() const
    {
        return {
            {&je, &aimer, "indicatif présent"},
            {&tu, &se_promener, "indicatif passé composé"},
            {&tes_soeurs, &aimer, "indicatif présent"},
            {&julia, &venir, "indicatif passé composé"},
            {&ils, &venir, "indicatif plus-que-parfait"},
            {&nous, &recouvrir, "impératif présent"},
            {&toi_et_lui, &recouvrir, "impératif passé"},
            {&je, &passer, "indicatif passé composé"},
            {&je, &se_promener, "indicatif présent"},
            {&la_chatte, &aimer, "indicatif passé composé"},
        };
    }
};

/// The records live as long as the program: exercises only point at them.
inline const Fixture& fixture()
{
    static const Fixture f;
    return f;
}

}  // namespace fiches::essai
