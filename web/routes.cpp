// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/routes.h"

#include "web/apercu.h"
#include "web/html.h"
#include "route/json.h"
#include "route/requete.h"
#include "web/ressources.h"
#include "route/route_fiche.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <variant>

namespace fiches {

namespace {

constexpr std::string_view HTML = "text/html; charset=utf-8";

constexpr std::string_view FICHE_IMPOSSIBLE = "La fiche n'a pas pu être faite";

// every route's address is at the top, next to the form's
constexpr std::string_view RACINE = "./";

Reponse refus(int statut, std::string_view titre, const std::vector<std::string>& messages, const Champs& champs,
              std::string_view racine = RACINE)
{
    return {statut, std::string(HTML), page_refus(titre, messages, champs, racine), {}};
}

// A page the browser may keep a few minutes: going back to the form costs no request.
constexpr std::string_view CACHE_COURT = "private, max-age=300";
// Sheets that a seed fixes: the same address is the same bytes.
constexpr std::string_view CACHE_FIXE = "private, max-age=86400";

enum class Format { Pdf, Json };

// The sheets of a checked request, drawn, unless the client has gone by then: the PDF is
// laid out only for someone still there. Status 0 when given up.
JeuDeFiches tirer_si_attendu(const Demande& demande, const std::function<bool()>& abandonne)
{
    return abandonne() ? JeuDeFiches() : tirer_demande(demande);
}

// The sheets of a request, as PDF or as the JSON of their exercises; with `dessiner`
// false (HEAD), the request is checked and its headers made, but nothing is drawn.
Preparation fiches_demandees(const Champs& champs, Format format, bool dessiner)
{
    const std::variant<Demande, Refus> examen = examiner(requete_de(champs), RENVOIS_WEB);
    if (const Refus* r = std::get_if<Refus>(&examen)) {
        return {refus(400, FICHE_IMPOSSIBLE, r->messages, champs), {}, 0};
    }
    const Demande& demande = std::get<Demande>(examen);
    // titled like a file of the proposed name when no title is given, as fiches does
    const std::string nom = format == Format::Pdf ? nom_propose(demande.titre) : std::string();
    // a link or button that says "Télécharger" saves the file; any other address shows it
    const bool a_telecharger = champs.contains(std::string(CHAMP_TELECHARGER));
    Reponse reponse{200,
                    format == Format::Pdf ? "application/pdf" : "application/json; charset=utf-8",
                    {},
                    format != Format::Pdf ? std::string()
                    : a_telecharger       ? disposition_a_telecharger(nom)
                                          : disposition_en_ligne(nom),
                    std::string(demande.graine ? CACHE_FIXE : "no-store")};
    if (!dessiner) {
        reponse.corps_omis = true;
        return {std::move(reponse), {}, 0};
    }
    // what the server weighs a request by: its sheets, every kind drawn and laid out at about
    // a plain sheet's cost (bench_genres)
    const int travail = demande.copies;
    auto dessin = [demande, champs, format, nom, reponse](const std::function<bool()>& abandonne) mutable {
        const JeuDeFiches pages = tirer_si_attendu(demande, abandonne);
        if (abandonne()) {
            return Reponse{0, {}, {}, {}};
        }
        if (pages.empty()) {
            return refus(400, FICHE_IMPOSSIBLE, {message_rien_a_tirer(demande.genre)}, champs);
        }
        if (format == Format::Json) {
            reponse.corps = exercices_json(pages, titre_imprime(demande.titre, nom));
            return reponse;
        }
        std::optional<std::string> pdf = rendre_fiches(pages, demande.titre, nom, demande.impression);
        if (!pdf) {
            return refus(500, FICHE_IMPOSSIBLE, {"Le PDF n'a pas pu être créé : réessayez plus tard."}, champs);
        }
        reponse.corps = std::move(*pdf);
        return reponse;
    };
    return {{}, std::move(dessin), travail};
}

// The preview of the sheets a request asks for, drawn with its seed, or with a new one that
// the page shows and its links keep.
Preparation apercu_demande(const Champs& champs, bool dessiner)
{
    const std::variant<Demande, Refus> examen = examiner(requete_de(champs), RENVOIS_WEB);
    if (const Refus* r = std::get_if<Refus>(&examen)) {
        return {refus(400, FICHE_IMPOSSIBLE, r->messages, champs), {}, 0};
    }
    const Demande& demande = std::get<Demande>(examen);
    Reponse reponse{200, std::string(HTML), {}, {}, std::string(demande.graine ? CACHE_FIXE : "no-store")};
    if (!dessiner) {
        reponse.corps_omis = true;
        return {std::move(reponse), {}, 0};
    }
    // what the server weighs a request by: its sheets, every kind drawn and laid out at about
    // a plain sheet's cost (bench_genres)
    const int travail = demande.copies;
    auto dessin = [demande = Demande(demande), champs, reponse](const std::function<bool()>& abandonne) mutable {
        if (!demande.graine) {
            demande.graine = graine_nouvelle();
        }
        const JeuDeFiches pages = tirer_si_attendu(demande, abandonne);
        if (abandonne()) {
            return Reponse{0, {}, {}, {}};
        }
        if (pages.empty()) {
            return refus(400, FICHE_IMPOSSIBLE, {message_rien_a_tirer(demande.genre)}, champs);
        }
        // another draw is another seed
        std::uint64_t autre = graine_nouvelle();
        if (autre == *demande.graine) {
            autre = autre % 999'999 + 1;
        }
        reponse.corps =
            page_apercu(pages, {demande.titre, demande.impression, *demande.graine, champs, autre, demande.avis});
        return reponse;
    };
    return {{}, std::move(dessin), travail};
}

Preparation tout_de_suite(Reponse reponse)
{
    return {std::move(reponse), {}, 0};
}

Reponse fichier(std::string_view type, std::string_view contenu)
{
    return {200, std::string(type), std::string(contenu), {}, std::string(CACHE_COURT)};
}

// One of the program's own files, whose bytes stay for its whole life.
Reponse fichier_fixe(std::string_view type, std::string_view contenu)
{
    Reponse reponse{200, std::string(type), {}, {}, std::string(CACHE_COURT)};
    reponse.corps_fixe = contenu;
    return reponse;
}

// A font of the preview, from the file the PDF embeds; missing, the error page.
Reponse police(std::string_view nom, std::string_view chemin)
{
    if (const std::string* octets = police_de_l_apercu(nom)) {
        return fichier_fixe("font/ttf", *octets);
    }
    return page_erreur(404, chemin);
}

struct Route {
    std::string_view chemin;
    Preparation (*preparer)(const Champs& champs, bool dessiner);
    bool lit_sa_requete;  // its cost depends on the query
};

constexpr Route ROUTES[] = {
    {"/", [](const Champs& c, bool) { return tout_de_suite(fichier(HTML, page_formulaire(c))); }, true},
    {"/fiche.pdf", [](const Champs& c, bool d) { return fiches_demandees(c, Format::Pdf, d); }, true},
    {"/exercices.json", [](const Champs& c, bool d) { return fiches_demandees(c, Format::Json, d); }, true},
    {"/apercu", [](const Champs& c, bool d) { return apercu_demande(c, d); }, true},
    {"/sante", [](const Champs&, bool) { return tout_de_suite({200, "text/plain; charset=utf-8", "ok\n", {}}); }, false},
    {"/style.css", [](const Champs&, bool) { return tout_de_suite(fichier_fixe("text/css; charset=utf-8", ressources::STYLE)); }, false},
    {"/page.js", [](const Champs&, bool) { return tout_de_suite(fichier_fixe("text/javascript; charset=utf-8", ressources::SCRIPT)); }, false},
    {"/favicon.ico", [](const Champs&, bool) { return tout_de_suite(fichier("image/vnd.microsoft.icon", ressources::ICONE)); }, false},
    {"/polices/ecolier-court.ttf",
     [](const Champs&, bool) { return tout_de_suite(police("ecolier-court.ttf", "/polices/ecolier-court.ttf")); }, false},
    {"/polices/andika.ttf", [](const Champs&, bool) { return tout_de_suite(police("andika.ttf", "/polices/andika.ttf")); },
     false},
    {"/polices/andika-gras.ttf",
     [](const Champs&, bool) { return tout_de_suite(police("andika-gras.ttf", "/polices/andika-gras.ttf")); }, false},
    {"/robots.txt", [](const Champs&, bool) { return tout_de_suite(fichier("text/plain; charset=utf-8", "User-agent: *\nDisallow: /\n")); }, false},
};

const Route* route_de(std::string_view chemin)
{
    for (const Route& route : ROUTES) {
        if (route.chemin == chemin) {
            return &route;
        }
    }
    return nullptr;
}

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
    {503, "Serveur occupé", "Le serveur fait déjà beaucoup de fiches : réessayez dans quelques secondes."},
};

}  // namespace

Preparation preparer(std::string_view chemin, const Champs& champs, bool tete)
{
    const Route* route = route_de(chemin);
    return route ? route->preparer(champs, !tete) : tout_de_suite(page_erreur(404, chemin));
}

Reponse repondre(std::string_view chemin, const Champs& champs)
{
    Preparation p = preparer(chemin, champs, false);
    return p.dessin ? p.dessin([] { return false; }) : std::move(p.reponse);
}

Reponse repondre_tete(std::string_view chemin, const Champs& champs)
{
    return preparer(chemin, champs, true).reponse;
}

bool lit_sa_requete(std::string_view chemin)
{
    const Route* route = route_de(chemin);
    return route && route->lit_sa_requete;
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

namespace {

std::string disposition(std::string_view type, std::string_view nom)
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
    return std::string(type) + "; filename=\"" + ascii + "\"; filename*=UTF-8''" + encoder_pourcent(nom, "!#$&+-.^_`|~");
}

}  // namespace

std::string disposition_en_ligne(std::string_view nom)
{
    return disposition("inline", nom);
}

std::string disposition_a_telecharger(std::string_view nom)
{
    return disposition("attachment", nom);
}

}  // namespace fiches
