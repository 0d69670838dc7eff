// SPDX-License-Identifier: GPL-3.0-or-later
#include "infinitif.h"

#include "orthographe.h"

namespace fiches {

std::string forme_a_trouver(const Exercice& ex)
{
    std::string forme = _correction_parts(ex).reponse;
    // the subjunctive as the class reads it, after « que », so that the form tells its mode
    if (ex.temps.starts_with("subjonctif")) {
        forme.insert(0, commence_par_voyelle(forme) ? "qu'" : "que ");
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
    const std::string lue = forme_a_trouver(ex);
    std::vector<std::string_view> temps;
    for (std::string_view t : TOUS_LES_TEMPS) {
        const Exercice autre{ex.sujet, ex.verbe, std::string(t)};
        if (t == ex.temps || (forme(*ex.verbe, t, ex.sujet->personne, ex.sujet->nombre) && forme_a_trouver(autre) == lue)) {
            temps.push_back(t);
        }
    }
    return temps;
}

Item decrire_infinitif(const Exercice& ex, int numero, const Presentation& presentation)
{
    Item item{{std::string(BLANCS_INFINITIF.avant), BLANCS_INFINITIF.blanc, std::string(BLANCS_INFINITIF.apres)},
              forme_a_trouver(ex),
              {"", corrige_infinitif(ex, presentation.noms_des_temps), ""},
              {},
              {}};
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
    std::string corrige = ex.verbe->infinitif + ", ";
    const std::vector<std::string_view> temps = temps_de_la_forme(ex);
    for (std::size_t i = 0; i < temps.size(); ++i) {
        corrige += (i > 0 ? " ou " : "") + std::string(nom_du_temps(temps[i], noms));
    }
    return corrige;
}

}  // namespace fiches
