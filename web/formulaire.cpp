// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/formulaire.h"

#include "route/champs.h"
#include "data/donnees_conjugaison.h"
#include "web/html.h"
#include "route/niveaux.h"
#include "route/noms_proches.h"
#include "web/ressources.h"

#include <QString>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace fiches {

namespace {

// Text as the road reads it: composed, "e" + U+0301 -> "é".
std::string compose(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

std::vector<std::string> valeurs(const Champs& champs, const std::string& nom)
{
    std::vector<std::string> v;
    const auto [debut, fin] = champs.equal_range(nom);
    for (auto it = debut; it != fin; ++it) {
        v.push_back(compose(it->second));
    }
    return v;
}

// The name of a field in the form: "groupes", "corrige_a_part".
std::string_view nom_du_champ(Champ champ)
{
    return champ_de_la_requete(champ).formulaire;
}

// The items of a list field, as the form's boxes name them (’ read as ').
std::set<std::string> choisis(const std::vector<std::string>& valeurs)
{
    std::set<std::string> items;
    for (const std::string& item : elements(valeurs)) {
        items.insert(nom_du_catalogue(item));
    }
    return items;
}

// The grade asked for, the last one given; a blank one ("Aucun") is none.
std::optional<std::string> niveau_demande(const Requete& r)
{
    if (r.niveau.empty() || r.niveau.back().empty()) {
        return std::nullopt;
    }
    return r.niveau.back();
}

// The kind the page offers chosen: the one named, today's sheet when none is or the name
// is unknown; a box of sentences with today's sheet is the kind "phrases".
Genre genre_choisi(const Requete& r)
{
    Genre genre = Genre::Conjuguer;
    if (r.exercice) {
        for (const GenreDeFiche& g : genres_de_fiche()) {
            if (replier(std::string(rogner(*r.exercice))) == g.nom) {
                genre = g.genre;
            }
        }
    }
    return r.phrases && genre == Genre::Conjuguer ? Genre::Phrases : genre;
}

// One box of a list: <span class="case"><input …><label …>…</label></span>.
void ajouter_case(std::string& html, std::string_view nom, std::string_view id, std::string_view valeur,
                  std::string_view etiquette, bool coche)
{
    html += R"(<span class="case"><input type="checkbox" id=")";
    html += id;
    html += R"(" name=")";
    html += nom;
    html += R"(" value=")";
    html += echapper_html(valeur);
    html += coche ? "\" checked>" : "\">";
    html += R"(<label for=")";
    html += id;
    html += "\">";
    html += echapper_html(etiquette);
    html += "</label></span>\n";
}

constexpr std::array<std::string_view, 3> NOMS_GROUPES = {"1er groupe", "2e groupe", "3e groupe"};

std::string cases_groupes(const std::set<std::string>& coches)
{
    std::string html;
    for (int g = 1; g <= 3; ++g) {
        const std::string numero = std::to_string(g);
        ajouter_case(html, nom_du_champ(Champ::Groupes), "groupe-" + numero, numero, NOMS_GROUPES[g - 1],
                     coches.contains(numero));
    }
    return html;
}

// The preset a query names, if it is one, without what its "sauf" takes out of it.
std::optional<Preselection> niveau_choisi(const Requete& r)
{
    const std::optional<std::string> choisi = niveau_demande(r);
    std::optional<Preselection> niveau = choisi ? preselection(*choisi, verbes_connus()) : std::nullopt;
    if (niveau) {
        const std::vector<std::string> sauf = elements(r.sauf);
        const auto retire = [&](std::vector<std::string>& noms) {
            std::erase_if(noms, [&](const std::string& n) {
                return std::find(sauf.begin(), sauf.end(), n) != sauf.end();
            });
        };
        retire(niveau->verbes);
        retire(niveau->temps);
    }
    return niveau;
}

// The boxes the page ticks: those the query names, and what its preset holds but for what
// its "sauf" takes out.
struct Coches {
    std::set<std::string> groupes;
    std::set<std::string> verbes;
    std::set<std::string> temps;
};

Coches coches_de(const Requete& r)
{
    Coches coches{choisis(r.groupes), choisis(r.verbes), choisis(r.temps)};
    if (r.tous_les_temps) {
        coches.temps.insert(TOUS_LES_TEMPS.begin(), TOUS_LES_TEMPS.end());
    }
    if (const std::optional<Preselection> niveau = niveau_choisi(r)) {
        coches.verbes.insert(niveau->verbes.begin(), niveau->verbes.end());
        coches.temps.insert(niveau->temps.begin(), niveau->temps.end());
    }
    return coches;
}

// The verbs the request knows, group by group, in dictionary order (accents and case
// aside).
std::string cases_verbes(const std::set<std::string>& coches)
{
    std::vector<std::pair<std::string, const Verbe*>> tries;
    for (const auto& [infinitif, verbe] : verbes_connus()) {
        tries.emplace_back(replier(infinitif), verbe);
    }
    std::sort(tries.begin(), tries.end());
    std::string html;
    int n = 0;
    for (int g = 1; g <= 3; ++g) {
        // a group of boxes named by its heading, which stays in view while its verbs scroll by
        const std::string numero = std::to_string(g);
        html += "<div class=\"groupe-verbes\" role=\"group\" aria-labelledby=\"titre-groupe-" + numero +
                "\">\n<h2 class=\"groupe\" id=\"titre-groupe-" + numero + "\">" + std::string(NOMS_GROUPES[g - 1]) +
                "</h2>\n<div class=\"liste\">\n";
        for (const auto& [cle, verbe] : tries) {
            if (verbe->groupe == g) {
                ajouter_case(html, nom_du_champ(Champ::Verbes), "verbe-" + std::to_string(++n), verbe->infinitif,
                             verbe->infinitif, coches.contains(verbe->infinitif));
            }
        }
        html += "</div>\n</div>\n";
    }
    return html;
}

std::string cases_temps(const std::set<std::string>& coches)
{
    std::string html;
    int n = 0;
    for (std::string_view temps : TOUS_LES_TEMPS) {
        ajouter_case(html, nom_du_champ(Champ::Temps), "temps-" + std::to_string(++n), temps, temps,
                     coches.contains(std::string(temps)));
    }
    return html;
}

// What the folded section holds, said on its heading: "1er groupe, 94 verbes ; 4 temps :
// indicatif présent, …", or that nothing is ticked; the page's script says it again as
// boxes change.
std::string resume(const Coches& coches)
{
    std::string verbes;
    for (int g = 1; g <= 3; ++g) {
        if (coches.groupes.contains(std::to_string(g))) {
            verbes += (verbes.empty() ? "" : ", ") + std::string(NOMS_GROUPES[g - 1]);
        }
    }
    const auto n = std::count_if(coches.verbes.begin(), coches.verbes.end(),
                                 [](const std::string& v) { return verbes_connus().contains(v); });
    if (n > 0) {
        verbes += (verbes.empty() ? "" : ", ") + std::to_string(n) + (n > 1 ? " verbes" : " verbe");
    }
    std::string temps;
    int m = 0;
    for (const std::string_view t : TOUS_LES_TEMPS) {
        if (coches.temps.contains(std::string(t))) {
            temps += (temps.empty() ? "" : ", ") + std::string(t);
            ++m;
        }
    }
    return (verbes.empty() ? "aucun verbe" : verbes) + " ; " +
           (m == 0 ? "aucun temps" : std::to_string(m) + " temps : " + temps);
}

// "a|b|c": a list in a data attribute, for the page's script.
std::string liste_data(const std::vector<std::string>& items)
{
    std::string liste;
    for (const std::string& item : items) {
        liste += (liste.empty() ? "" : "|") + item;
    }
    return echapper_html(liste);
}

// The grade presets: a plain field the server reads, whose options also carry the verbs
// and tenses they tick, for the script that fills the boxes. Without the script, the button
// beside it asks this page again with the grade's boxes ticked; the hidden field says which
// grade the boxes show, so that what is unticked of it is left out (requete_de).
std::string choix_niveau(const Requete& r)
{
    const std::optional<std::string> choisi = niveau_demande(r);
    std::string html = "<div class=\"champ niveau\"><label for=\"niveau\">Niveau</label>\n<div class=\"ligne\">"
                       "<select id=\"niveau\" name=\"niveau\" aria-describedby=\"aide-niveau\">\n"
                       "<option value=\"\">Aucun</option>\n";
    std::string coche_le;  // the grade whose boxes the page ticks, as the table writes it
    for (const std::string_view nom : noms_des_niveaux()) {
        const std::optional<Preselection> p = preselection(nom, verbes_connus());
        if (!p) {
            continue;
        }
        const bool pris = choisi && replier(*choisi) == replier(nom);
        if (pris) {
            coche_le = nom;
        }
        html += "<option value=\"" + std::string(nom) + "\" data-verbes=\"" + liste_data(p->verbes) +
                "\" data-temps=\"" + liste_data(p->temps) + "\"" + (pris ? " selected" : "") + ">" + std::string(nom) +
                "</option>\n";
    }
    html += "</select>\n<button type=\"submit\" formaction=\"./\" class=\"second sans-script\">Cocher ses verbes "
            "et ses temps</button></div>\n<input type=\"hidden\" name=\"" + std::string(CHAMP_CASES_DU_NIVEAU) +
            "\" value=\"" + echapper_html(coche_le) + "\">\n"
            "<p class=\"aide\" id=\"aide-niveau\">Les verbes et les temps du programme jusqu'à cette classe, "
            "à décocher plus bas.</p>\n";
    // what the grade leaves out for the persons chosen, as fiches says it
    if (choisi) {
        const std::variant<Demande, Refus> examen = examiner(r, RENVOIS_WEB);
        if (const Demande* demande = std::get_if<Demande>(&examen)) {
            for (const std::string& avis : demande->avis) {
                html += "<p class=\"aide\">" + echapper_html(avis) + "</p>\n";
            }
        }
    }
    return html + "</div>\n";
}

// The kinds of sheets, from the table of kinds: one choice, today's sheet unless the
// query names another; an older address's box of sentences is the kind "phrases".
std::string choix_exercice(const Requete& r)
{
    const Genre pris = genre_choisi(r);
    std::string html = "<p class=\"champ\"><label for=\"exercice\">Exercice</label>\n<select id=\"exercice\" "
                       "name=\"exercice\">\n";
    for (const GenreDeFiche& g : genres_de_fiche()) {
        html += "<option value=\"" + std::string(g.nom) + "\"" + (g.genre == pris ? " selected" : "") + ">" +
                std::string(g.nom) + " : " + echapper_html(g.description) + "</option>\n";
    }
    return html + "</select></p>\n";
}

// What the sentences to rewrite change: by default the tense or the subject in turn.
std::string choix_changement(const Requete& r)
{
    static constexpr std::pair<std::string_view, std::string_view> CHOIX[] = {
        {"", "le temps ou le sujet, tour à tour"},
        {"temps", "le temps"},
        {"sujet", "le sujet"},
    };
    const std::string choisi = r.changement ? replier(rogner(*r.changement)) : "";
    std::string html = "<p class=\"champ\"><label for=\"changement\">Phrases à réécrire (exercice «\u00a0transposer\u00a0»)\u00a0: "
                       "ce qui change</label>\n<select id=\"changement\" name=\"changement\">\n";
    for (const auto& [valeur, texte] : CHOIX) {
        html += "<option value=\"" + std::string(valeur) + "\"" + (choisi == valeur ? " selected" : "") + ">" +
                std::string(texte) + "</option>\n";
    }
    return html + "</select></p>\n";
}

// The presentations, from their table: one choice, the standard sheet unless the query
// names another; each said in a teacher's words.
std::string choix_presentation(const Requete& r)
{
    std::string html = "<p class=\"champ\"><label for=\"presentation\">Présentation de la fiche de l'élève</label>\n"
                       "<select id=\"presentation\" name=\"presentation\" aria-describedby=\"aide-presentation\">\n";
    for (const MiseEnFormeDeFiche& f : mises_en_forme()) {
        const bool pris = r.presentation ? replier(std::string(rogner(*r.presentation))) == f.nom
                                         : f.mise_en_forme == MiseEnForme::Standard;
        html += "<option value=\"" + std::string(f.nom) + "\"" + (pris ? " selected" : "") + ">" +
                echapper_html(f.libelle) + " : " + echapper_html(f.usage) + "</option>\n";
    }
    return html + "</select></p>\n<p class=\"aide\" id=\"aide-presentation\">Hors de la fiche standard, chaque "
                  "fiche prend une page entière et les corrigés sont à part.</p>\n";
}

// The six persons: none ticked is all six.
std::string cases_personnes(const Requete& r)
{
    std::set<std::string> coches;
    for (const std::string& p : choisis(r.personnes)) {
        std::string code = p;
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::toupper(c); });
        coches.insert(code);
    }
    std::string html = "<p class=\"aide\">Personnes (aucune cochée : toutes les six)</p>\n<div class=\"cases\">\n";
    for (const Personne& p : SIX_PERSONNES) {
        const std::string code = std::to_string(p.personne) + p.nombre;
        ajouter_case(html, nom_du_champ(Champ::Personnes), "personne-" + code, code, personne_en_mots(p),
                     coches.contains(code));
    }
    return html + "</div>\n";
}

}  // namespace

std::string message_rien_a_tirer(Genre genre)
{
    const std::string nom(genre_de_fiche(genre).nom);
    return "Aucun exercice « " + nom + " » ne se tire des verbes et des temps choisis : aucune de leurs formes ne "
           "se prête à cet exercice. Cochez d'autres verbes ou d'autres temps dans « Verbes, temps et sujets », ou "
           "choisissez un autre exercice.";
}

Champs champs_de_requete(std::string_view requete)
{
    Champs champs;
    while (!requete.empty()) {
        const std::size_t fin = requete.find('&');
        const std::string_view paire = requete.substr(0, fin);
        requete = fin == std::string_view::npos ? std::string_view() : requete.substr(fin + 1);
        if (paire.empty()) {
            continue;
        }
        const std::size_t egal = paire.find('=');
        champs.emplace(decoder_pourcent(paire.substr(0, egal), true),
                       egal == std::string_view::npos ? std::string() : decoder_pourcent(paire.substr(egal + 1), true));
    }
    return champs;
}

namespace {

// The boxes of a grade the page ticked (its hidden field names it), read as the form shows
// them: with the same grade still chosen, what is unticked of it is left out ("sauf"), as
// the boxes say; another grade chosen (or none), the boxes it ticked go with it. Without
// that field (an older address, a grade chosen without the page's boxes), the grade is taken
// whole, with the boxes added.
void lire_les_cases_du_niveau(const Champs& champs, Requete& r)
{
    const std::vector<std::string> cases = valeurs(champs, std::string(CHAMP_CASES_DU_NIVEAU));
    if (cases.empty() || rogner(cases.back()).empty()) {
        return;
    }
    const std::optional<Preselection> coche = preselection(rogner(cases.back()), verbes_connus());
    if (!coche) {
        return;
    }
    const std::optional<std::string> choisi = niveau_demande(r);
    const std::set<std::string> verbes = choisis(r.verbes);
    const std::set<std::string> temps = choisis(r.temps);
    if (choisi && replier(*choisi) == replier(coche->nom)) {
        const std::set<std::string> groupes = choisis(r.groupes);
        for (const std::string& v : coche->verbes) {
            const auto verbe = verbes_connus().find(v);
            const bool par_son_groupe =
                verbe != verbes_connus().end() && groupes.contains(std::to_string(verbe->second->groupe));
            if (!verbes.contains(v) && !par_son_groupe) {
                r.sauf.push_back(v);
            }
        }
        for (const std::string& t : coche->temps) {
            if (!temps.contains(t) && !r.tous_les_temps) {
                r.sauf.push_back(t);
            }
        }
        return;
    }
    // the boxes left as the other grade ticked them
    const auto sans = [](const std::set<std::string>& items, const std::vector<std::string>& du_niveau) {
        std::vector<std::string> gardes;
        for (const std::string& item : items) {
            if (std::find(du_niveau.begin(), du_niveau.end(), item) == du_niveau.end()) {
                gardes.push_back(item);
            }
        }
        return gardes;
    };
    r.verbes = sans(verbes, coche->verbes);
    r.temps = sans(temps, coche->temps);
}

}  // namespace

Requete requete_de(const Champs& champs)
{
    Requete r;
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        const std::string nom(c.formulaire);
        std::vector<std::string> v = valeurs(champs, nom);
        if (est_un_drapeau(c)) {
            // a box is ticked by any value but "0"
            std::erase(v, "0");
        } else if (!std::holds_alternative<std::vector<std::string> Requete::*>(c.membre) &&
                   (v.empty() || v.back().empty())) {
            // a single value left empty is none, as a form sends it
            v.clear();
        }
        donner(r, c, std::move(v));
    }
    lire_les_cases_du_niveau(champs, r);
    return r;
}

std::string chaine_de_requete(const Champs& champs)
{
    std::string chaine;
    for (const auto& [nom, valeur] : champs) {
        if (!chaine.empty()) {
            chaine += '&';
        }
        chaine += encoder_pourcent(nom, "-._~");
        chaine += '=';
        chaine += encoder_pourcent(valeur, "-._~");
    }
    return chaine;
}

std::string page_formulaire(const Champs& champs)
{
    const Requete r = requete_de(champs);
    const auto coche = [](bool oui) { return oui ? " checked" : ""; };
    const Coches coches = coches_de(r);
    // the boxes open when the teacher ticked some without a grade, the title when typed
    const bool a_la_main = !r.groupes.empty() || !r.verbes.empty() || !r.temps.empty() || r.tous_les_temps ||
                           r.pronoms || !r.personnes.empty();
    const std::optional<std::string> niveau = niveau_demande(r);
    std::optional<DemandeDuNiveau> du_niveau;
    if (const std::optional<Preselection> p = niveau ? preselection(*niveau, verbes_connus()) : std::nullopt) {
        du_niveau = DemandeDuNiveau{.nom = p->nom};
    }
    return remplir(ressources::PAGE, {
                                         {"exercices", choix_exercice(r)},
                                         {"niveaux", choix_niveau(r)},
                                         {"selection-ouverte", a_la_main && !niveau ? " open" : ""},
                                         {"resume", echapper_html(resume(coches))},
                                         {"groupes", cases_groupes(coches.groupes)},
                                         {"verbes", cases_verbes(coches.verbes)},
                                         {"tous-les-temps", coche(r.tous_les_temps)},
                                         {"temps", cases_temps(coches.temps)},
                                         {"pronoms", coche(r.pronoms)},
                                         {"personnes", cases_personnes(r)},
                                         {"changement", choix_changement(r)},
                                         {"titre-ouvert", r.titre.empty() && !r.graine && !r.presentation && !r.exercices ? "" : " open"},
                                         {"titre-par-defaut", echapper_html(titre_par_defaut(genre_choisi(r), du_niveau))},
                                         {"titre-max", std::to_string(TITRE_MAX_FORMULAIRE)},
                                         {"titre", echapper_html(r.titre)},
                                         {"copies-max", std::to_string(COPIES_MAX)},
                                         {"copies", echapper_html(r.copies.value_or(""))},
                                         {"graine", echapper_html(r.graine.value_or(""))},
                                         {"corrige_a_part", coche(r.corrige_a_part)},
                                         {"noir_et_blanc", coche(r.noir_et_blanc)},
                                         {"presentations", choix_presentation(r)},
                                         {"nombre-exercices", echapper_html(r.exercices.value_or(""))},
                                     });
}

std::string page_refus(std::string_view titre, const std::vector<std::string>& messages, const Champs& champs,
                       std::string_view racine)
{
    std::string liste;
    for (const std::string& message : messages) {
        liste += "<li>" + echapper_html(message) + "</li>\n";
    }
    const std::string chaine = chaine_de_requete(champs);
    const std::string retour = std::string(racine) + (chaine.empty() ? "" : "?" + chaine);
    return remplir(ressources::REFUS, {
                                          {"titre", echapper_html(titre)},
                                          {"messages", liste},
                                          {"racine", echapper_html(racine)},
                                          {"retour", echapper_html(retour)},
                                      });
}

}  // namespace fiches
