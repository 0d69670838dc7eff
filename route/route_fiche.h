// SPDX-License-Identifier: GPL-3.0-or-later
// The road of a sheet, shared by every front: check the selection, propose a file name,
// draw the sheets, settle the title, render and write. Its messages are in messages.h.
// Each front adds only its own way of asking and telling (message boxes, stderr and an
// exit code, an HTTP answer).
#pragma once

#include "engine/exercice.h"
#include "engine/fiche.h"
#include "worksheet/impression.h"
#include "route/messages.h"
#include "texte/texte.h"  // echapper, for the fronts that show a path
#include "engine/tirage.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fiches {

/// The selection checked in the order the user reads the warnings: verbs first, then
/// tenses. No value when a sheet can be drawn.
std::optional<Echec> verifier_selection(const std::vector<std::string>& verbes, const std::vector<std::string>& temps);

/// The characters of the sheet's title (`titre`, or the stem of `chemin` when it is
/// blank, as `rendre_fiches` settles it) that the page's fonts cannot print even folded,
/// and draw as "?": each once, in the order of the title. Empty when the title prints
/// whole, folded or not ("Le présent\u202F:", "6ᵉ").
std::vector<char32_t> caracteres_remplaces(std::string_view titre, std::string_view chemin);

/// The file name proposed for a title: the title made safe as a file name, then ".pdf"
/// ("Révision : présent" -> "Révision _ présent.pdf", "" -> "fiche_conjugaison.pdf").
std::string nom_propose(std::string_view titre);

/// `copies` sheets drawn one after the other from the same generator, each its own draw.
/// Empty when nothing can be drawn.
JeuDeFiches tirer_fiches(const std::vector<std::string>& verbes, const std::vector<std::string>& temps,
                         bool pronoms_seulement, int copies, Generateur& generateur);

/// The same for sheets of `genre`, from a subject pool of the caller's and with rules of
/// the draw's own (another index of verbs, tenses at the third persons only).
JeuDeFiches tirer_fiches(Genre genre, const std::vector<std::string>& verbes, const std::vector<std::string>& temps,
                         const std::vector<const Sujet*>& sujets, int copies, Generateur& generateur,
                         const ReglesDeTirage& regles);

/// The sheets as PDF bytes, printed as `impression` asks (by default one page each),
/// titled `titre` or, when it is blank, with the stem of `chemin` (`titre_de_fiche`); a
/// class set (more than one sheet) is numbered "n/N" on both parts of each sheet. None
/// when the PDF writer fails. Never throws.
std::optional<std::string> rendre_fiches(const JeuDeFiches& pages, std::string_view titre,
                                         std::string_view chemin, const Impression& impression = {}) noexcept;

/// The title the sheets print: `titre`, or when it is blank the stem of `chemin`, folded
/// for the page's fonts as the PDF prints it ("Le présent\u202F:" -> "Le présent\u00A0:").
std::string titre_imprime(std::string_view titre, std::string_view chemin);

/// The sheets in HTML as `rendre_fiches` prints them, titled the same way, for a preview
/// (`fiches_en_html`).
std::string rendre_apercu(const JeuDeFiches& pages, std::string_view titre, std::string_view chemin,
                          const Impression& impression);

/// The font files a preview sets its presentations in, by their address's name
/// ("andika.ttf", "andika-gras.ttf", "ecolier-court.ttf"): the bytes of the files the PDF
/// embeds, read from their fixed paths once, the first time one is asked for. None for
/// another name or a file that could not be read.
const std::string* police_de_l_apercu(std::string_view nom);

/// Renders the sheets as `rendre_fiches` does and writes them to `chemin`, exactly that
/// path, whole or not at all. No error when the file has been written; otherwise why not
/// (`erreur_rendu()` when the PDF itself could not be made). Never throws.
std::error_code ecrire_fiches(const std::string& chemin, const JeuDeFiches& pages,
                              std::string_view titre, const Impression& impression = {}) noexcept;

/// Writes a one-page worksheet to `filepath`, exactly that path, titled `sheet_title` or
/// the stem of the file. True when the file has been written; false on any failure, and
/// then whatever stood at the path is untouched and no partial file is left. Never throws.
bool generate_pdf(const std::string& filepath, const std::vector<Exercice>& exercices,
                  std::optional<std::string> sheet_title = std::nullopt) noexcept;

/// The same with one page per entry of `pages` (a class set: one sheet per pupil,
/// numbered "n/N" when there is more than one).
bool generate_pdf_pages(const std::string& filepath, const JeuDeFiches& pages,
                        std::optional<std::string> sheet_title = std::nullopt) noexcept;

}  // namespace fiches
