// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file whole or not at all, as the shell's ">" would allow it. Bytes and paths
// only: what the bytes are is the caller's business.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace fiches {

/// The failures of a write that no errno value tells apart, in the category
/// `categorie_ecriture()`.
enum class ErreurEcriture {
    /// The file may be written, its folder may not: the file is replaced whole, by a new
    /// one made in that folder, where ">" would have written it in place.
    DossierNonModifiable = 1,
    /// The file was there when the write began and has gone, its folder is still there.
    FichierDisparu,
    /// A file of another user in a shared sticky folder (such as /tmp), which the kernel's
    /// fs.protected_regular forbids ">" to open, even to root.
    FichierDAutrui,
    /// The file's folder has the append-only attribute (chattr +a): a name may be added to
    /// it but none replaced or removed, so neither the file nor a temporary could go.
    DossierEnAjoutSeul,
};

}  // namespace fiches

template <>
struct std::is_error_code_enum<fiches::ErreurEcriture> : std::true_type {};

namespace fiches {

/// The category of `ErreurEcriture`, named "fiches.ecriture".
const std::error_category& categorie_ecriture() noexcept;

inline std::error_code make_error_code(ErreurEcriture e) noexcept
{
    return {static_cast<int>(e), categorie_ecriture()};
}

/// Writes `octets` to `chemin`, exactly that path (its bytes, whatever their encoding),
/// whole or not at all, as the shell's ">" would allow it: an existing file only if the
/// caller may open it for writing (the kernel decides, with its protection against links
/// planted in shared sticky folders, and the writer adds the kernel's protection of the
/// files planted there, which only an open with O_CREAT meets), a new one where the
/// caller may make it. A link is followed as open() follows it and stays a link; the file
/// it names is replaced, and a dangling one names the file to make, which appears whole
/// or not at all. Each step acts in the held folder of the file, so that the depth of the
/// folder never matters. The replacement keeps the old file's permission bits, its
/// extended attributes (its ACL, user.* and, where the process may set them, the others;
/// not security.capability, which a write clears) and, where the process may set them,
/// its owner and group; when its ACL cannot be copied, the group gets no more than the
/// ACL gave it. A new file gets 0666 less the umask (or the folder's default ACL).
/// Another hard link to the old file keeps the old content. A file size limit
/// (RLIMIT_FSIZE) is an error, not the end of the process.
///
/// Returns no error when the file has been written; otherwise why not: an errno value of
/// the generic category, the failed call's (EACCES, ENOENT, ENOSPC, EROFS, ELOOP, EFBIG,
/// EAGAIN for a file another program holds a lease on…), EISDIR for a folder, EINVAL for
/// a device, a pipe or a socket, EEXIST when another program put a file at the name
/// during the write (it is left as it is); or an `ErreurEcriture`. Whatever stood at the
/// path is then untouched and no temporary file is left. Never throws.
std::error_code ecrire_fichier(const std::string& chemin, std::string_view octets) noexcept;

/// Makes SIGINT, SIGTERM and SIGHUP remove the hidden temporary file of a write under way
/// before the process ends as the signal would have ended it; a signal already ignored
/// stays ignored. Only a file system without unnamed files (O_TMPFILE) needs a named
/// temporary, and then only a signal handler can remove it: call this once at start-up in
/// a program that has no handler of its own for these signals.
void installer_nettoyage_sur_signal() noexcept;

}  // namespace fiches
