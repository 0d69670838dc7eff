// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "route_fiche.h"
#include "texte.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fiches {

namespace {

std::error_code erreur_sortie;  // the first write to stdout that failed
bool sortie_fermee = false;     // the program was started with stdout closed

}  // namespace

void ouvrir_flux_standard()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        const int nul = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (nul >= 0 && nul != fd) {
            ::dup2(nul, fd);
            ::close(nul);
        }
        sortie_fermee |= fd == 1;
    }
}

bool designe(const std::string& chemin, int fd)
{
    struct stat nomme {}, ouvert {};
    return ::stat(chemin.c_str(), &nomme) == 0 && ::fstat(fd, &ouvert) == 0 && nomme.st_dev == ouvert.st_dev &&
           nomme.st_ino == ouvert.st_ino;
}

void ecrire_sortie(std::string_view octets)
{
    if (sortie_fermee && !octets.empty() && !erreur_sortie) {
        erreur_sortie = std::make_error_code(std::errc::bad_file_descriptor);
    }
    if (!erreur_sortie && std::fwrite(octets.data(), 1, octets.size(), stdout) != octets.size()) {
        erreur_sortie = {errno, std::generic_category()};
    }
}

void signaler(std::string_view texte)
{
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    std::fputc('\n', stderr);
}

int terminer(int code)
{
    if (std::fflush(stdout) != 0 && !erreur_sortie) {
        erreur_sortie = {errno, std::generic_category()};
    }
    if (!erreur_sortie) {
        return code;
    }
    signaler("fiches : impossible d'écrire sur la sortie standard : " + raison_ecriture(erreur_sortie) + '.');
    return ECHEC;
}

std::string nom_saisi(const QString& nom)
{
    return utf8(nom.normalized(QString::NormalizationForm_C));
}

}  // namespace fiches
