// SPDX-License-Identifier: GPL-3.0-or-later
#include "apercu.h"

#include "dessin_fiche.h"
#include "html.h"
#include "mise_en_page.h"
#include "pliage_winansi.h"
#include "ressources.h"
#include "route_fiche.h"
#include "sortie_pdf.h"
#include "tableau.h"

#include <random>
#include <span>
#include <variant>
#include <vector>

namespace fiches {

namespace {

// One item of a sheet as its JSON describes it: the pupil's line and the key's answer,
// the ending alone when the kind sets it apart in the key, the form to find when the key
// recalls it above its answer.
struct Item {
    std::string enonce;
    std::string corrige;
    std::string terminaison;
    std::string forme;
};

std::vector<Item> items_de(const Fiche& fiche)
{
    const GenreDeFiche& genre = genre_de_fiche(fiche.genre);
    std::vector<Item> items;
    for (std::size_t i = 0; i < fiche.exercices.size(); ++i) {
        Item& item = items.emplace_back();
        for (const ChampJson& champ : genre.decrire(fiche.exercices[i], static_cast<int>(i + 1), fiche.presentation)) {
            const std::string* texte = std::get_if<std::string>(&champ.valeur);
            if (!texte) {
                continue;
            }
            if (champ.cle == "enonce") {
                item.enonce = *texte;
            } else if (champ.cle == "corrige") {
                item.corrige = *texte;
            } else if (champ.cle == "terminaison") {
                item.terminaison = *texte;
            } else if (champ.cle == "forme") {
                item.forme = *texte;
            }
        }
    }
    return items;
}

enum class Partie { Eleve, Corrige };

// An answer, its ending in bold when the kind sets it apart ("nous chant<strong>ions</strong>").
std::string reponse_html(const Item& item)
{
    const std::string& c = item.corrige;
    const std::string& t = item.terminaison;
    if (!t.empty() && c.size() > t.size() && c.compare(c.size() - t.size(), t.size(), t) == 0) {
        return echapper_html(std::string_view(c).substr(0, c.size() - t.size())) + "<strong>" + echapper_html(t) +
               "</strong>";
    }
    return echapper_html(c);
}

std::string texte_de(const Item& item, Partie partie)
{
    if (partie == Partie::Eleve) {
        // a form to find on its own line, its blanks under it, as the page prints them
        const std::string avant = item.forme + " : ";
        if (!item.forme.empty() && item.enonce.starts_with(avant)) {
            return "<span class=\"texte enonce\"><span class=\"forme\">" + echapper_html(item.forme) +
                   "</span><span class=\"separation\"> : </span><span>" +
                   echapper_html(std::string_view(item.enonce).substr(avant.size())) + "</span></span>";
        }
        return "<span class=\"texte enonce\">" + echapper_html(item.enonce) + "</span>";
    }
    const std::string forme = item.forme.empty() ? "" : "<span class=\"forme\">" + echapper_html(item.forme) + "</span>";
    return "<span>" + forme + "<span class=\"texte reponse\">" + reponse_html(item) + "</span></span>";
}

std::string numero(int n)
{
    return "<span class=\"numero\" aria-hidden=\"true\">" + std::to_string(n) + ")</span>";
}

// The items of one part: numbered lines, or for tables each table under its heading
// ("1) chanter, indicatif présent", the tense named as the sheet names it), its rows
// unnumbered. `niveau` is the tables' heading level.
std::string items_html(const Fiche& fiche, const std::vector<Item>& items, Partie partie, int niveau)
{
    std::string html;
    if (fiche.genre == Genre::Tableau) {
        const std::string h = "h" + std::to_string(niveau);
        html += "<div class=\"tableaux\">\n";
        int k = 0;
        for (const std::span<const Exercice> tableau : tableaux_de(fiche.exercices)) {
            const Exercice& premiere = tableau.front();
            const std::string_view temps = nom_du_temps(premiere.temps, fiche.presentation.noms_des_temps);
            html += "<section class=\"tableau\">\n<" + h + ">" + numero(++k) + " <b>" +
                    echapper_html(premiere.verbe->infinitif) + "</b>, " + echapper_html(temps) + "</" + h + ">\n<ol>\n";
            const auto debut = static_cast<std::size_t>(tableau.data() - fiche.exercices.data());
            for (std::size_t i = debut; i < debut + tableau.size(); ++i) {
                html += "<li>" + texte_de(items[i], partie) + "</li>\n";
            }
            html += "</ol>\n</section>\n";
        }
        return html + "</div>\n";
    }
    html += "<ol class=\"items\">\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        html += "<li>" + numero(static_cast<int>(i + 1)) + texte_de(items[i], partie) + "</li>\n";
    }
    return html + "</ol>\n";
}

std::string marque_copie(std::size_t i, std::size_t n)
{
    return n > 1 ? "<p class=\"copie\">Fiche " + std::to_string(i + 1) + "/" + std::to_string(n) + "</p>\n" : "";
}

// The pupil's part: the header band, the number in a class set, the title, the instruction.
std::string partie_eleve(const Fiche& fiche, const std::vector<Item>& items, std::string_view titre, std::size_t i,
                         std::size_t n)
{
    std::string html = "<div class=\"eleve\">\n<p class=\"bande\">";
    for (const std::string_view champ : HEADER_PARTS) {
        html += "<span>" + echapper_html(champ) + "</span>";
    }
    html += "</p>\n" + marque_copie(i, n);
    html += "<h2 class=\"titre\">" + echapper_html(titre) + "</h2>\n";
    if (!fiche.presentation.consigne.empty() && consigne_imprimee(fiche.genre)) {
        html += "<p class=\"consigne\">" + echapper_html(fiche.presentation.consigne) + "</p>\n";
    }
    return html + items_html(fiche, items, Partie::Eleve, 3) + "</div>\n";
}

// The key: its heading band ("<title> (correctif)"), the number in a class set, the answers.
std::string partie_corrige(const Fiche& fiche, const std::vector<Item>& items, std::string_view titre, std::size_t i,
                           std::size_t n, int niveau)
{
    const std::string h = "h" + std::to_string(niveau);
    std::string html = "<div class=\"corrige\">\n<" + h + " class=\"tete-corrige\">" + echapper_html(titre) +
                       echapper_html(fiche.presentation.suffixe_du_corrige) + "</" + h + ">\n" + marque_copie(i, n);
    return html + items_html(fiche, items, Partie::Corrige, niveau + 1) + "</div>\n";
}

std::string lien(std::string_view chemin, const Champs& champs)
{
    const std::string chaine = chaine_de_requete(champs);
    return echapper_html(std::string(chemin) + (chaine.empty() ? "" : "?" + chaine));
}

std::string pluriel(std::size_t n, std::string_view mot)
{
    return std::to_string(n) + " " + std::string(mot) + (n > 1 ? "s" : "");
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
    return std::uniform_int_distribution<std::uint64_t>(1, 999'999)(generateur);
}

std::string page_apercu(const JeuDeFiches& pages, const Apercu& apercu)
{
    // the title as the PDF prints it: the file's stem when blank, folded for its fonts
    const std::string titre = plier_pour_winansi(titre_de_fiche(apercu.titre, nom_propose(apercu.titre))).texte;
    const std::size_t n = pages.size();
    const std::string classe = apercu.impression.noir_et_blanc ? "feuille noir-et-blanc" : "feuille";
    std::vector<std::vector<Item>> items;
    for (const Fiche& fiche : pages) {
        items.push_back(items_de(fiche));
    }

    std::string fiches;
    for (std::size_t i = 0; i < n; ++i) {
        fiches += "<section class=\"" + classe + "\" aria-label=\"Fiche " + std::to_string(i + 1) + " sur " +
                  std::to_string(n) + "\">\n" + partie_eleve(pages[i], items[i], titre, i, n);
        if (!apercu.impression.corrige_a_part) {
            fiches += "<hr class=\"coupe\">\n" + partie_corrige(pages[i], items[i], titre, i, n, 3);
        }
        fiches += "</section>\n";
    }
    if (apercu.impression.corrige_a_part) {
        fiches += "<section class=\"corriges-a-part\">\n<h2>Les corrigés, sur leurs pages</h2>\n";
        for (std::size_t i = 0; i < n; ++i) {
            fiches += "<div class=\"" + classe + "\">\n" + partie_corrige(pages[i], items[i], titre, i, n, 3) + "</div>\n";
        }
        fiches += "</section>\n";
    }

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
        avis += "<p class=\"aide\">" + echapper_html(a) + "</p>\n";
    }
    return remplir(ressources::APERCU,
                   {
                       {"titre", echapper_html(titre)},
                       {"infos", echapper_html(infos)},
                       {"avis", avis},
                       {"telecharger", n > 1 ? "Télécharger ces " + std::to_string(n) + " fiches (PDF)"
                                             : std::string("Télécharger cette fiche (PDF)")},
                       {"pdf", lien("fiche.pdf", avec_graine(apercu.champs, apercu.graine))},
                       {"autre", lien("apercu", avec_graine(apercu.champs, apercu.autre_graine))},
                       {"retour", lien("./", apercu.champs)},
                       {"fiches", fiches},
                   });
}

}  // namespace fiches
