// SPDX-License-Identifier: GPL-3.0-or-later
// The complement: the verbs of the school programme that the catalogue of 181 lacks
// (aller, pouvoir, voir, devoir, partir, the verbs of movement with "être", the first
// group's spelling changes, everyday pronominal verbs). The command line offers them
// beside the 181; the window keeps its catalogue. Built by the same tables: a verb here
// is one line, and its class, principal parts or base verb one line of those tables.
//
// Spelling of the 1990 reform, as the programmes teach it: "naitre", "connaitre" ("il
// connait"), "espèrerai". Groups as school grammars give them: "aller" is in group 3.
#include "data/interne/verbes_internes.h"

namespace fiches {

namespace {

using namespace interne;

constexpr Fiche COMPLEMENT[] = {
        // group 1, "avoir" (24)
        {"acheter", "avoir", 1}, {"appeler", "avoir", 1}, {"bouger", "avoir", 1}, {"chercher", "avoir", 1},
        {"commencer", "avoir", 1}, {"crier", "avoir", 1}, {"emmener", "avoir", 1}, {"envoyer", "avoir", 1},
        {"espérer", "avoir", 1}, {"essuyer", "avoir", 1}, {"étudier", "avoir", 1}, {"jeter", "avoir", 1},
        {"lever", "avoir", 1}, {"manger", "avoir", 1}, {"marcher", "avoir", 1}, {"mener", "avoir", 1},
        {"nettoyer", "avoir", 1}, {"parler", "avoir", 1}, {"payer", "avoir", 1}, {"placer", "avoir", 1},
        {"pleurer", "avoir", 1}, {"ranger", "avoir", 1}, {"trouver", "avoir", 1}, {"voyager", "avoir", 1},
        // group 1, "être" (7)
        {"arriver", "être", 1}, {"entrer", "être", 1}, {"monter", "être", 1}, {"rentrer", "être", 1},
        {"rester", "être", 1}, {"retourner", "être", 1}, {"tomber", "être", 1},
        // group 1, "être", pronominal (5)
        {"s'habiller", "être", 1, H_MUET}, {"se coucher", "être", 1}, {"se laver", "être", 1},
        {"se lever", "être", 1}, {"se réveiller", "être", 1},
        // group 3, "avoir" (34)
        {"apprendre", "avoir", 3}, {"attendre", "avoir", 3}, {"boire", "avoir", 3}, {"conduire", "avoir", 3},
        {"connaitre", "avoir", 3}, {"construire", "avoir", 3}, {"courir", "avoir", 3}, {"croire", "avoir", 3},
        {"cueillir", "avoir", 3}, {"devoir", "avoir", 3}, {"dormir", "avoir", 3}, {"entendre", "avoir", 3},
        {"lire", "avoir", 3}, {"mettre", "avoir", 3}, {"offrir", "avoir", 3}, {"ouvrir", "avoir", 3},
        {"perdre", "avoir", 3}, {"permettre", "avoir", 3}, {"pouvoir", "avoir", 3}, {"promettre", "avoir", 3},
        {"recevoir", "avoir", 3}, {"répondre", "avoir", 3}, {"revoir", "avoir", 3}, {"rire", "avoir", 3},
        {"savoir", "avoir", 3}, {"sentir", "avoir", 3}, {"servir", "avoir", 3}, {"sourire", "avoir", 3},
        {"suivre", "avoir", 3}, {"tenir", "avoir", 3}, {"vendre", "avoir", 3}, {"vivre", "avoir", 3},
        {"voir", "avoir", 3}, {"vouloir", "avoir", 3},
        // group 3, "être" (7)
        {"aller", "être", 3}, {"descendre", "être", 3}, {"devenir", "être", 3}, {"mourir", "être", 3},
        {"naitre", "être", 3}, {"partir", "être", 3}, {"revenir", "être", 3},
};

}  // namespace

std::vector<Verbe> construire_complement()
{
    return construire_table(COMPLEMENT);
}

const std::vector<Verbe>& catalogue_complement()
{
    static const std::vector<Verbe> verbes = construire_complement();
    return verbes;
}

IndexVerbes construire_index_tous_les_verbes()
{
    IndexVerbes index = construire_index_verbes(VERBES.liste());
    for (const Verbe& v : VERBES_COMPLEMENT) {
        index.emplace(v.infinitif, &v);
    }
    return index;
}

}  // namespace fiches
