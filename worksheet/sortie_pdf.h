// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets as PDF bytes, the title a sheet shows, and the file name proposed from a title.
#pragma once

#include "engine/fiche.h"
#include "worksheet/impression.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// The title a sheet shows: `titre` trimmed, or when it is blank, the stem of the file
/// `chemin`: its last path component without its last extension ("a.b.pdf" -> "a.b"; a
/// component without a dot, or with only dots before its last dot, is used whole).
std::string titre_de_fiche(std::string_view titre, std::string_view chemin);

/// Renders worksheets to PDF bytes in memory, titled `titre`: by default one A4 page per
/// sheet of `pages`, each laid out as its kind lays it out (`dessiner_fiche`); printed
/// otherwise as `impression` asks (`dessiner_jeu`). With
/// `numeroter_copies` and more than one sheet, sheet i of N shows "i/N" on both parts.
/// Returns nullopt when the PDF writer fails, when `pages` is empty or when an exercise
/// lacks its subject or its verb. Same pages, title and printing, same bytes. Never throws.
std::optional<std::string> rendre_pdf(const JeuDeFiches& pages, std::string_view titre,
                                      bool numeroter_copies = false, const Impression& impression = {}) noexcept;

/// File name without extension made from a title: without the dots and white space it
/// starts with (a name that starts with a dot is hidden) and trimmed ("fiche_conjugaison"
/// when nothing is left); each of \ / : * ? " < > |, each control character (Unicode
/// category Cc: U+0000–U+001F, U+007F–U+009F) and each invisible format character
/// (category Cf: the direction marks and controls, the zero-width characters…) made "_";
/// cut to 200 characters and to 251 bytes, so that it fits a file name with ".pdf", at a
/// character boundary; trimmed again. Invalid UTF-8 bytes are kept. Never empty.
std::string _sanitize_filename(std::optional<std::string_view> s);

}  // namespace fiches
