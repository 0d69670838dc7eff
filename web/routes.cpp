// SPDX-License-Identifier: GPL-3.0-or-later
#include "routes.h"

#include "html.h"
#include "requete.h"
#include "ressources.h"
#include "route_fiche.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <variant>

namespace fiches {

namespace {

constexpr std::string_view HTML = "text/html; charset=utf-8";

// Where the page sends a user for the names of verbs and tenses: the form lists them.
constexpr Renvois RENVOIS_WEB{
    .verbes = "La liste des verbes est sur la page du formulaire.",
    .temps = "La liste des temps est sur la page du formulaire.",
    .niveaux = "La liste des niveaux est sur la page du formulaire.",
};

constexpr std::string_view FICHE_IMPOSSIBLE = "La fiche n'a pas pu être faite";

// every route's address is at the top, next to the form's
constexpr std::string_view RACINE = "./";

Reponse refus(int statut, std::string_view titre, const std::vector<std::string>& messages, const Champs& champs,
              std::string_view racine = RACINE)
{
    return {statut, std::string(HTML), page_refus(titre, messages, champs, racine), {}};
}

// The sheets of a request, as PDF or as the JSON of their exercises.
Reponse fiches_demandees(const Champs& champs, bool en_pdf)
{
    const std::variant<Demande, Refus> examen = examiner(requete_de(champs), RENVOIS_WEB);
    if (const Refus* r = std::get_if<Refus>(&examen)) {
        return refus(400, FICHE_IMPOSSIBLE, r->messages, champs);
    }
    const Demande& demande = std::get<Demande>(examen);
    const JeuDeFiches pages = tirer_demande(demande);
    if (pages.empty()) {
        return refus(400, FICHE_IMPOSSIBLE, {std::string(message_echec(Echec::AucunExercice).texte)}, champs);
    }
    if (!en_pdf) {
        return {200, "application/json; charset=utf-8", exercices_json(pages), {}};
    }
    // titled like a file of the proposed name when no title is given, as fiches does
    const std::string nom = nom_propose(demande.titre);
    std::optional<std::string> pdf = rendre_fiches(pages, demande.titre, nom);
    if (!pdf) {
        return refus(500, FICHE_IMPOSSIBLE, {"Le PDF n'a pas pu être créé : réessayez plus tard."}, champs);
    }
    return {200, "application/pdf", std::move(*pdf), disposition_en_ligne(nom)};
}

struct Route {
    std::string_view chemin;
    Reponse (*repondre)(const Champs& champs);
};

constexpr Route ROUTES[] = {
    {"/", [](const Champs& c) { return Reponse{200, std::string(HTML), page_formulaire(c), {}}; }},
    {"/fiche.pdf", [](const Champs& c) { return fiches_demandees(c, true); }},
    {"/exercices.json", [](const Champs& c) { return fiches_demandees(c, false); }},
    {"/sante", [](const Champs&) { return Reponse{200, "text/plain; charset=utf-8", "ok\n", {}}; }},
    {"/style.css", [](const Champs&) { return Reponse{200, "text/css; charset=utf-8", std::string(ressources::STYLE), {}}; }},
    {"/page.js",
     [](const Champs&) { return Reponse{200, "text/javascript; charset=utf-8", std::string(ressources::SCRIPT), {}}; }},
    {"/favicon.ico",
     [](const Champs&) { return Reponse{200, "image/vnd.microsoft.icon", std::string(ressources::ICONE), {}}; }},
    {"/robots.txt",
     [](const Champs&) { return Reponse{200, "text/plain; charset=utf-8", "User-agent: *\nDisallow: /\n", {}}; }},
};

struct Erreur {
    int statut;
    std::string_view titre;
    std::string_view explication;
};

constexpr Erreur ERREURS[] = {
    {400, "Requête invalide", "Le navigateur a envoyé une requête que le serveur ne comprend pas."},
    {404, "Page introuvable", "Cette adresse ne mène à aucune page de ce serveur."},
    {405, "Méthode non permise", "Ce serveur ne répond qu'aux requêtes GET et HEAD."},
    {413, "Requête trop grande", "Ce serveur ne reçoit aucun contenu avec ses requêtes."},
    {414, "Adresse trop longue", "L'adresse demandée dépasse la longueur permise : raccourcissez le titre ou la liste des verbes."},
    {431, "En-têtes trop longs", "Les en-têtes de la requête dépassent la taille permise."},
};

}  // namespace

Reponse repondre(std::string_view chemin, const Champs& champs)
{
    for (const Route& route : ROUTES) {
        if (route.chemin == chemin) {
            return route.repondre(champs);
        }
    }
    return page_erreur(404, chemin);
}

Reponse page_erreur(int statut, std::string_view chemin)
{
    const std::string racine = racine_relative(chemin);
    for (const Erreur& e : ERREURS) {
        if (e.statut == statut) {
            return refus(statut, e.titre, {std::string(e.explication)}, {}, racine);
        }
    }
    return refus(statut, "Erreur du serveur", {"Le serveur n'a pas pu répondre : réessayez plus tard."}, {}, racine);
}

std::string racine_relative(std::string_view chemin)
{
    // a browser resolves "../" against the folder of the page, empty segments included
    const auto dossiers = std::count(chemin.begin(), chemin.end(), '/') - 1;
    if (dossiers <= 0) {
        return std::string(RACINE);
    }
    std::string racine;
    for (auto i = 0; i < dossiers; ++i) {
        racine += "../";
    }
    return racine;
}

std::string disposition_en_ligne(std::string_view nom)
{
    // the ASCII name: accents dropped from their letters, anything else beyond ASCII replaced
    const QString decompose =
        QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size())).normalized(QString::NormalizationForm_D);
    std::string ascii;
    for (const uint u : decompose.toUcs4()) {
        if (QChar::category(u) == QChar::Mark_NonSpacing) {
            continue;
        }
        const bool sur = u >= 0x20 && u < 0x7F && u != '"' && u != '\\' && u != '%';
        ascii += sur ? static_cast<char>(u) : '_';
    }
    // RFC 8187: its attr-char as they are, every other byte as %XX
    return "inline; filename=\"" + ascii + "\"; filename*=UTF-8''" + encoder_pourcent(nom, "!#$&+-.^_`|~");
}

}  // namespace fiches
