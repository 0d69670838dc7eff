// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/apercu.h"

#include "web/html.h"
#include "web/routes.h"
#include "web/ressources.h"
#include "route/route_fiche.h"

#include <random>

namespace fiches {

namespace {

// Builds the HTML preview page of sheets already drawn, by filling a template with the rendered
// sheets, a summary, notices and links. The links are made from the query fields: the download and
// the new draw each get their seed through avec_graine, while the way back to the form carries the
// fields as sent. The field helpers change copies, so one set of fields serves all three links.
std::string lien(std::string_view chemin, const Champs& champs)
{
    const std::string chaine = chaine_de_requete(champs);
    // Escaping comes after the join, so the "&" between fields becomes "&amp;", as an href
    // attribute needs.
    return echapper_html(std::string(chemin) + (chaine.empty() ? "" : "?" + chaine));
}

std::string pluriel(std::size_t n, std::string_view mot)
{
    // French keeps the singular for zero: "0 fiche", "1 fiche", "2 fiches".
    return std::to_string(n) + " " + std::string(mot) + (n > 1 ? "s" : "");
}

// The same fields, asking for the file to be saved.
Champs a_telecharger(Champs champs)
{
    // Erasing first leaves a single value under this name, whatever the query held.
    champs.erase(std::string(CHAMP_TELECHARGER));
    champs.emplace(CHAMP_TELECHARGER, "1");
    return champs;
}

}  // namespace

Champs avec_graine(const Champs& champs, std::uint64_t graine)
{
    Champs fixes = champs;
    fixes.erase("graine");
    fixes.emplace("graine", std::to_string(graine));
    return fixes;
}

std::uint64_t graine_nouvelle()
{
    Generateur generateur = generateur_aleatoire();
    // Both bounds are inclusive, so 0 is never drawn.
    return std::uniform_int_distribution<std::uint64_t>(1, 999'999)(generateur);
}

std::string page_apercu(const JeuDeFiches& pages, const Apercu& apercu)
{
    // the title as the PDF prints it: the file's stem when blank, folded for its fonts
    const std::string nom = nom_propose(apercu.titre);
    const std::string titre = titre_imprime(apercu.titre, nom);
    const std::size_t n = pages.size();
    const std::string fiches = rendre_apercu(pages, apercu.titre, nom, apercu.impression);

    // The number shown is the seed the PDF link carries, so typing it again or downloading gives
    // the same draw.
    std::string infos = pluriel(n, "fiche") + ", numéro de tirage " + std::to_string(apercu.graine) +
                        " : le même numéro redonne la même fiche.";
    if (apercu.impression.corrige_a_part) {
        infos += " Corrigés à part.";
    }
    if (apercu.impression.noir_et_blanc) {
        infos += " Noir et blanc.";
    }
    std::string avis;
    for (const std::string& a : apercu.avis) {
        // Each notice is escaped here because `avis` goes into the page as markup; `infos` stays
        // plain text until the template is filled.
        avis += "<p class=\"aide\">" + echapper_html(a) + "</p>\n";
    }
    // The values are ready for HTML: plain text is escaped on the spot, links within lien, and
    // `avis` and `fiches` are already markup that a second escaping would show as tags.
    return remplir(ressources::APERCU,
                   {
                       {"titre", echapper_html(titre)},
                       {"infos", echapper_html(infos)},
                       {"avis", avis},
                       {"telecharger", n > 1 ? "Télécharger ces " + std::to_string(n) + " fiches (PDF)"
                                             : std::string("Télécharger cette fiche (PDF)")},
                       {"pdf", lien("fiche.pdf", a_telecharger(avec_graine(apercu.champs, apercu.graine)))},
                       {"aller-aux-corriges", apercu.impression.corrige_a_part
                                                  ? "<a class=\"bouton second\" href=\"#corriges\">Aller aux corrigés</a>\n"
                                                  : ""},
                       {"autre", lien("apercu", avec_graine(apercu.champs, apercu.autre_graine))},
                       {"retour", lien("./", apercu.champs)},
                       {"fiches", fiches},
                   });
}

}  // namespace fiches
