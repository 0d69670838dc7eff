// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, as the shell's ">" would allow it. Bytes and paths
// only: what the bytes are is the caller's business.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace fiches {

/// Writes `octets` to `chemin`, exactly that path (its bytes, whatever their encoding),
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
std::error_code ecrire_fichier(const std::string& chemin, std::string_view octets) noexcept;

/// Makes SIGINT, SIGTERM and SIGHUP remove the hidden temporary file of a write under way
/// before the process ends as the signal would have ended it; a signal already ignored
/// stays ignored. Only a file system without unnamed files (O_TMPFILE) needs a named
/// temporary, and then only a signal handler can remove it: call this once at start-up in
/// a program that has no handler of its own for these signals.
void installer_nettoyage_sur_signal() noexcept;

}  // namespace fiches
