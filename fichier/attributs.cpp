// SPDX-License-Identifier: GPL-3.0-or-later
#include "fichier/attributs.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <vector>

namespace fiches {

namespace {

constexpr const char* ACL_ACCES = "system.posix_acl_access";
constexpr std::string_view CAPACITES = "security.capability";

// What `lire(tampon, taille)` gives, asked first for its size, again if it grew meanwhile.
template <typename Lire>
std::optional<std::string> lire_attribut(Lire&& lire)
{
    for (int essai = 0; essai < 4; ++essai) {
        const ssize_t taille = lire(nullptr, 0);
        if (taille < 0) {
            return std::nullopt;
        }
        std::string tampon(static_cast<std::size_t>(taille), '\0');
        const ssize_t lu = lire(tampon.data(), tampon.size());
        if (lu >= 0) {
            tampon.resize(static_cast<std::size_t>(lu));
            return tampon;
        }
        if (errno != ERANGE) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The names of the attributes of `fd`: the kernel lists them each ended by a NUL.
std::vector<std::string> noms_attributs(int fd)
{
    const std::string liste =
        lire_attribut([&](char* tampon, std::size_t taille) { return ::flistxattr(fd, tampon, taille); }).value_or("");
    std::vector<std::string> noms;
    std::string_view reste = liste;
    while (!reste.empty()) {
        const std::size_t fin = reste.find('\0');
        noms.emplace_back(reste.substr(0, fin));
        reste.remove_prefix(fin == std::string_view::npos ? reste.size() : fin + 1);
    }
    return noms;
}

// The group bits an ACL gives the file's group: its group entry within its mask. The
// kernel's form of an ACL is a 4-byte version, then 8-byte entries, little-endian: a
// 16-bit tag, 16-bit permissions (rwx), a 32-bit user or group id.
mode_t droits_du_groupe(std::string_view acl)
{
    constexpr std::uint16_t GROUPE_DU_FICHIER = 0x04, MASQUE = 0x10;
    const auto mot = [&](std::size_t pos) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(acl[pos]) |
                                          static_cast<unsigned char>(acl[pos + 1]) << 8);
    };
    unsigned groupe = 0, masque = 07;
    for (std::size_t pos = 4; pos + 8 <= acl.size(); pos += 8) {
        if (mot(pos) == GROUPE_DU_FICHIER) {
            groupe = mot(pos + 2) & 07u;
        } else if (mot(pos) == MASQUE) {
            masque = mot(pos + 2) & 07u;
        }
    }
    return static_cast<mode_t>((groupe & masque) << 3);
}

}  // namespace

mode_t copier_attributs(int ancien, int nouveau, mode_t mode)
{
    bool acl_ancienne = false;
    bool acl_copiee = false;
    mode_t groupe_selon_acl = 0;  // nothing, when the old ACL cannot even be read
    for (const std::string& nom : noms_attributs(ancien)) {
        if (nom == CAPACITES) {
            continue;  // a write clears it, as it clears the set-id bits
        }
        const std::optional<std::string> valeur = lire_attribut(
            [&](char* tampon, std::size_t taille) { return ::fgetxattr(ancien, nom.c_str(), tampon, taille); });
        const bool copie = valeur && ::fsetxattr(nouveau, nom.c_str(), valeur->data(), valeur->size(), 0) == 0;
        if (nom == ACL_ACCES) {
            acl_ancienne = true;
            acl_copiee = copie;
            groupe_selon_acl = valeur ? droits_du_groupe(*valeur) : 0;
        }
    }
    if (!acl_copiee) {
        ::fremovexattr(nouveau, ACL_ACCES);  // one taken from the folder's default ACL
    }
    if (acl_ancienne && !acl_copiee) {
        return (mode & ~static_cast<mode_t>(S_IRWXG)) | (mode & groupe_selon_acl);
    }
    return mode;
}

}  // namespace fiches
