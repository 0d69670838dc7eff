// SPDX-License-Identifier: GPL-3.0-or-later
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

/// Writes `octets` to `filepath`, exactly that path (its bytes, whatever their encoding),
/// whole or not at all, as the shell's ">" would allow it: an existing file only if the
/// caller may open it for writing (the kernel decides, with its protection against links
/// planted in shared sticky folders), a new one where the caller may make it. A link is
/// followed as open() follows it and stays a link; the file it names is replaced, and a
/// dangling one names the file to make. The replacement keeps the old file's permission
/// bits and, where the process may set them, its owner and group; a new file gets 0666
/// less the umask. Another hard link to the old file keeps the old content.
///
/// Returns no error when the file has been written; otherwise why not, an errno value of
/// the generic category: the failed call's (EACCES, ENOENT, ENOSPC, EROFS, ELOOP…), or
/// EISDIR for a folder and EINVAL for a device, a pipe or a socket. Whatever stood at the
/// path is then untouched and no temporary file is left. Never throws.
std::error_code ecrire_pdf(const std::string& filepath, std::string_view octets) noexcept;

/// Makes SIGINT, SIGTERM and SIGHUP remove the hidden temporary file of a write under way
/// before the process ends as the signal would have ended it; a signal already ignored
/// stays ignored. Only a file system without unnamed files (O_TMPFILE) needs a named
/// temporary, and then only a signal handler can remove it: call this once at start-up in
/// a program that has no handler of its own for these signals.
void installer_nettoyage_sur_signal() noexcept;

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
/// nothing is left); each of \ / : * ? " < > |, each control character (U+0000–U+001F,
/// U+007F–U+009F) and each bidirectional control (U+202A–U+202E, U+2066–U+2069) made "_";
/// cut to 200 characters and to 251 bytes, so that it fits a file name with ".pdf", at a
/// character boundary; trimmed again; "fiche_conjugaison" if only dots are left. Invalid
/// UTF-8 bytes are kept. Never empty.
std::string _sanitize_filename(std::optional<std::string_view> s);

}  // namespace fiches
