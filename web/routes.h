// SPDX-License-Identifier: GPL-3.0-or-later
// What fiches-web answers, without HTTP: a path and its query fields in, a status, a
// media type and a body out. Each route is a few lines: fields -> request -> road ->
// response. The server (serveur.h) only carries these answers.
#pragma once

#include "web/formulaire.h"

#include <functional>
#include <string>
#include <string_view>

namespace fiches {

/// One answer before it goes out.
struct Reponse {
    int statut = 200;
    std::string type;         // Content-Type
    std::string corps;
    std::string disposition;  // Content-Disposition of a file, or empty
    std::string cache = "no-store";  // Cache-Control
    bool corps_omis = false;  // an answer to HEAD whose body was not made: its length unknown
    /// In place of `corps`, bytes that live as long as the program (the style, a font), sent
    /// as they are: a connection that reads slowly holds no copy of them.
    std::string_view corps_fixe = {};
};

/// The answer to a GET of `chemin` with the fields of its query:
///   /                 the form, filled with the choices of the query
///   /fiche.pdf        the sheets, shown in the browser, named after the title; saved
///                     with "telecharger" (the download links and button)
///   /exercices.json   the drawn exercises, as `fiches fiche --json` prints them
///   /apercu           the same sheets in HTML, with links to their PDF (the seed fixed),
///                     to another draw and back to the form (apercu.h)
///   /sante            "ok", for monitoring
///   /style.css, /page.js, /favicon.ico (the program's icon)
///   /polices/ecolier-court.ttf, /polices/andika.ttf, /polices/andika-gras.ttf: the fonts of
///   the preview's presentations, the files the PDF embeds
///   /robots.txt       no page here is for a search engine
/// A refused request is a 400 page with the road's messages; an unknown path a 404 page.
/// The sheets and their JSON may be kept by the browser only when a seed fixes them;
/// the form and its files for a few minutes (going back to the form costs no request).
/// Every URL in the pages is relative, so that the program works under any path a proxy
/// gives it ("/fiches/" served by http://127.0.0.1:8080/).
Reponse repondre(std::string_view chemin, const Champs& champs);

/// The answer to a HEAD: the status and headers a GET would get, without drawing the
/// sheets (their body, and so its length, are not made: `corps_omis`).
Reponse repondre_tete(std::string_view chemin, const Champs& champs);

/// Whether the answer to `chemin` reads the fields of its query (the form, the sheets, the
/// preview): its cost then depends on what the query holds, and the server makes it on a
/// worker, never on the thread that holds the connections. The others are answered at once.
bool lit_sa_requete(std::string_view chemin);

/// An answer in two steps, for the server: the request checked (bounded work, whatever the
/// query holds), then, for sheets, the drawing. `travail` is what the drawing costs, in
/// plain sheets (the copies the check read times the kind's cost): the server chooses its
/// queue from it.
struct Preparation {
    Reponse reponse;  // the answer, when nothing is left to draw
    /// The drawing, when there is one; it asks `abandonne` before drawing and before laying
    /// out the pages, and gives up (an empty answer, status 0) once it says true.
    std::function<Reponse(const std::function<bool()>& abandonne)> dessin;
    int travail = 0;
};

/// The check of a GET (or, with `tete`, a HEAD) of `chemin`: `repondre(chemin, champs)`
/// is `preparer(chemin, champs, false)` followed by its drawing.
Preparation preparer(std::string_view chemin, const Champs& champs, bool tete);

/// The answer of an HTTP error the server meets before any route (405, 414, 431…): a
/// short French page with `statut` and what it means, and a link back to the form from
/// `chemin`, the path asked for ("/" when it is unknown).
Reponse page_erreur(int statut, std::string_view chemin = "/");

/// The relative way from the page at `chemin` to the form: "./" from "/" or "/fiche.pdf",
/// "../" from "/a/b", one "../" for each folder below the top.
std::string racine_relative(std::string_view chemin);

/// The Content-Disposition of a file shown in the browser under `nom`:
/// inline; filename="<ASCII>"; filename*=UTF-8''<percent-encoded UTF-8>. The ASCII name
/// drops accents ("é" -> "e"), puts "_" for any other character beyond ASCII, for control
/// characters and for " \ %, so that nothing in it can end the header or the quotes.
std::string disposition_en_ligne(std::string_view nom);

/// The same, "attachment": the browser saves the file rather than showing it.
std::string disposition_a_telecharger(std::string_view nom);

/// The field of the preview's download links and of the form's download button: the PDF
/// comes as a file to save (`disposition_a_telecharger`), not to show.
inline constexpr std::string_view CHAMP_TELECHARGER = "telecharger";

}  // namespace fiches
