// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/fiches_html.h"

#include "worksheet/mise_en_page.h"
#include "texte/texte.h"

#include <vector>

namespace fiches {

namespace {

enum class Partie { Eleve, Corrige };

// An answer, its ending in bold when the kind sets it apart ("nous chant<strong>ions</strong>").
std::string reponse_html(const Item& item)
{
    const std::string_view debut = debut_du_corrige(item);
    const std::string html = echapper_html(item.corrige.prefixe) + echapper_html(debut);
    const std::string suite = echapper_html(item.corrige.suffixe);
    if (debut.size() < item.corrige.reponse.size()) {
        return html + "<strong>" + echapper_html(item.terminaison) + "</strong>" + suite;
    }
    return html + suite;
}

std::string texte_de(const Item& item, Partie partie)
{
    if (partie == Partie::Eleve) {
        // a form to find on its own line, its blanks under it, as the page prints them
        if (!item.forme.empty()) {
            const PartiesEnonce& e = item.enonce;
            return "<span class=\"texte enonce\"><span class=\"forme\">" + echapper_html(item.forme) +
                   "</span><span class=\"separation\"> : </span><span>" +
                   echapper_html(e.avant + std::string(e.blanc) + e.apres) + "</span></span>";
        }
        // what the line asks above its sentence, then the ruled lines to write it again
        if (!item.demande.empty()) {
            return "<span class=\"a-reecrire\"><span class=\"demande\">" + echapper_html(item.demande) +
                   "</span><span class=\"texte enonce\">" + echapper_html(texte_enonce(item)) +
                   "<span class=\"a-ecrire\"></span><span class=\"a-ecrire\"></span></span></span>";
        }
        return "<span class=\"texte enonce\">" + echapper_html(texte_enonce(item)) + "</span>";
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
std::string items_html(const FicheDecrite& fiche, Partie partie, int niveau)
{
    std::string html;
    if (!fiche.blocs.empty() && !fiche.blocs.front().verbe.empty()) {
        const std::string h = "h" + std::to_string(niveau);
        html += "<div class=\"tableaux\">\n";
        int k = 0;
        for (const Bloc& tableau : fiche.blocs) {
            html += "<section class=\"tableau\">\n<" + h + ">" + numero(++k) + " <b>" + echapper_html(tableau.verbe) +
                    "</b>, " + echapper_html(tableau.temps) + "</" + h + ">\n<ol>\n";
            for (const Item& item : tableau.items) {
                html += "<li>" + texte_de(item, partie) + "</li>\n";
            }
            html += "</ol>\n</section>\n";
        }
        return html + "</div>\n";
    }
    html += "<ol class=\"items\">\n";
    int n = 0;
    for (const Bloc& bloc : fiche.blocs) {
        for (const Item& item : bloc.items) {
            // a sentence to rewrite has its number beside what its line asks, at its top
            html += (item.demande.empty() ? "<li>" : "<li class=\"en-haut\">") + numero(++n) + texte_de(item, partie) +
                    "</li>\n";
        }
    }
    return html + "</ol>\n";
}

std::string marque_copie(std::size_t i, std::size_t n)
{
    return n > 1 ? "<p class=\"copie\">Fiche " + std::to_string(i + 1) + "/" + std::to_string(n) + "</p>\n" : "";
}

// The pupil's part: the header band, the number in a class set, the title, the instruction.
std::string partie_eleve(const FicheDecrite& fiche, std::string_view titre, std::size_t i, std::size_t n)
{
    std::string html = "<div class=\"eleve\">\n<p class=\"bande\">";
    for (const std::string_view champ : HEADER_PARTS) {
        html += "<span>" + echapper_html(champ) + "</span>";
    }
    html += "</p>\n" + marque_copie(i, n);
    html += "<h2 class=\"titre\">" + echapper_html(titre) + "</h2>\n";
    if (!fiche.presentation.consigne.empty()) {
        html += "<p class=\"consigne\">" + echapper_html(fiche.presentation.consigne) + "</p>\n";
    }
    return html + items_html(fiche, Partie::Eleve, 3) + "</div>\n";
}

// The key: its heading band ("<title> (correctif)"), the number in a class set, the answers.
std::string partie_corrige(const FicheDecrite& fiche, std::string_view titre, std::size_t i, std::size_t n)
{
    constexpr int niveau = 3;
    const std::string h = "h" + std::to_string(niveau);
    std::string html = "<div class=\"corrige\">\n<" + h + " class=\"tete-corrige\">" + echapper_html(titre) +
                       echapper_html(fiche.presentation.suffixe_du_corrige) + "</" + h + ">\n" + marque_copie(i, n);
    return html + items_html(fiche, Partie::Corrige, niveau + 1) + "</div>\n";
}

}  // namespace

std::string fiches_en_html(const JeuDeFiches& pages, std::string_view titre, const Impression& impression)
{
    const std::size_t n = pages.size();
    // the presentation by its name, as the PDF sets it: its fonts, its ruling, its columns
    const MiseEnFormeDeFiche& forme = mise_en_forme(impression.mise_en_forme);
    const std::string classe = std::string(impression.noir_et_blanc ? "feuille noir-et-blanc" : "feuille") +
                               (forme.mise_en_forme == MiseEnForme::Standard ? "" : " " + std::string(forme.nom));
    std::vector<FicheDecrite> decrites;
    decrites.reserve(n);
    for (const Fiche& fiche : pages) {
        decrites.push_back(decrire_fiche(fiche));
    }
    const bool a_part = fiches_sur_pages_entieres(decrites, impression);

    std::string html;
    for (std::size_t i = 0; i < n; ++i) {
        html += "<section class=\"" + classe + "\" aria-label=\"Fiche " + std::to_string(i + 1) + " sur " +
                std::to_string(n) + "\">\n" + partie_eleve(decrites[i], titre, i, n);
        if (!a_part) {
            html += "<hr class=\"coupe\">\n" + partie_corrige(decrites[i], titre, i, n);
        }
        html += "</section>\n";
    }
    if (a_part) {
        html += "<section class=\"corriges-a-part\" id=\"corriges\">\n<h2>Les corrigés, sur leurs pages</h2>\n";
        for (std::size_t i = 0; i < n; ++i) {
            html += "<div class=\"" + classe + "\">\n" + partie_corrige(decrites[i], titre, i, n) + "</div>\n";
        }
        html += "</section>\n";
    }
    return html;
}

}  // namespace fiches
