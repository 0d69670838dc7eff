// Writing worksheets to PDF files, and the file name proposed from a title.
#pragma once

#include "exercice.h"

#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fiches {

/// The title a sheet shows: `sheet_title` trimmed, or when it is absent or blank, the stem
/// of the file: its last path component without its last extension ("a.b.pdf" -> "a.b";
/// a component without a dot, or with only dots before its last dot, is used whole).
std::string resoudre_titre(std::string_view filepath, std::optional<std::string_view> sheet_title);

/// Renders worksheets to PDF bytes in memory: one A4 page per entry of `pages`, each the
/// pupil half, the cut line and the key for that entry's exercises, titled `titre`. With
/// `numeroter_copies` and more than one page, page i of N shows "i/N" on both halves.
/// Returns nullopt when the PDF writer fails, when `pages` is empty or when an exercise
/// lacks its subject or its verb. Same pages and title, same bytes. Never throws.
std::optional<std::string> rendre_pdf(const std::vector<std::vector<Exercice>>& pages, std::string_view titre,
                                      bool numeroter_copies = false) noexcept;

/// Writes `octets` to `filepath`, exactly that path, whole or not at all. Returns no error
/// when the file has been written; otherwise why not (an errno value of the generic
/// category), and then whatever stood at the path is untouched and no partial file is
/// left. Never throws.
std::error_code ecrire_pdf(const std::string& filepath, std::string_view octets) noexcept;

/// Writes a one-page worksheet to `filepath`, exactly that path. True when the file has
/// been written; false on any failure, and then whatever stood at the path is untouched
/// and no partial file is left. Never throws.
bool generate_pdf(const std::string& filepath, const std::vector<Exercice>& exercices,
                  std::optional<std::string> sheet_title = std::nullopt) noexcept;

/// The same with one page per entry of `pages` (a class set: one sheet per pupil),
/// numbered "i/N" on both halves with `numeroter_copies`, as `rendre_pdf` does.
bool generate_pdf_pages(const std::string& filepath, const std::vector<std::vector<Exercice>>& pages,
                        std::optional<std::string> sheet_title = std::nullopt,
                        bool numeroter_copies = false) noexcept;

/// File name without extension made from a title: trimmed ("fiche_conjugaison" when
/// nothing is left), each of \ / : * ? " < > | made "_", cut to 200 characters and
/// trimmed again. Never empty.
std::string _sanitize_filename(std::optional<std::string_view> s);

}  // namespace fiches
