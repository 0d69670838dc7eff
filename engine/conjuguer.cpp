// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/conjuguer.h"

#include "engine/enonce.h"
#include "engine/regles.h"

namespace fiches {

std::vector<Exercice> tirer_conjuguer(const MatiereDeTirage& matiere, Generateur& generateur)
{
    // Works on a copy because matiere is const: the default test goes in only when the pointer is
    // null, so a test supplied by the caller stays in force.
    ReglesDeTirage regles = matiere.regles;
    if (regles.temps_permis == nullptr) {
        regles.temps_permis = temps_en_usage;  // no « Dois ! »
    }
    return build_exercises(matiere.verbes, matiere.temps, matiere.sujets, generateur, regles);
}

Item decrire_conjuguer(const Exercice& e, int numero, const Presentation& presentation)
{
    // The runs must be filled before champs, since texte_corrige and texte_enonce read them back
    // from this item; forme is still empty, so enonce starts directly with the pupil line.
    Item item{parties_eleve(e, presentation.noms_des_temps), {}, _correction_parts(e), {}, {}};
    item.champs = {
        {"corrige", texte_corrige(item)},
        {"enonce", texte_enonce(item)},
        {"numero", numero},
        {"sujet", e.sujet->etiquette},
        {"temps", e.temps},
        {"verbe", e.verbe->infinitif},
    };
    return item;
}

}  // namespace fiches
