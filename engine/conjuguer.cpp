// SPDX-License-Identifier: GPL-3.0-or-later
#include "conjuguer.h"

#include "enonce.h"
#include "regles.h"

namespace fiches {

std::vector<Exercice> tirer_conjuguer(const MatiereDeTirage& matiere, Generateur& generateur)
{
    ReglesDeTirage regles = matiere.regles;
    if (regles.temps_permis == nullptr) {
        regles.temps_permis = temps_en_usage;  // no « Dois ! »
    }
    return build_exercises(matiere.verbes, matiere.temps, matiere.sujets, generateur, regles);
}

std::vector<ChampJson> decrire_conjuguer(const Exercice& e, int numero, const Presentation& presentation)
{
    return {
        {"corrige", _correction_parts(e).reponse},
        {"enonce", _student_text(e, presentation.noms_des_temps)},
        {"numero", numero},
        {"sujet", e.sujet->etiquette},
        {"temps", e.temps},
        {"verbe", e.verbe->infinitif},
    };
}

}  // namespace fiches
