// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "noms_proches.h"
#include "route_fiche.h"
#include "texte.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

std::string echapper(std::string_view octets)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string sur;
    for (std::size_t i = 0; i < octets.size();) {
        const PointCode p = decoder_utf8(octets, i);
        const bool controle = p.valeur < 0x20 || (p.valeur >= 0x7F && p.valeur < 0xA0);
        const bool invalide = p.valeur == U'\uFFFD' && p.octets == 1;
        if (p.valeur == U'\n') {
            sur += "\\n";
        } else if (p.valeur == U'\t') {
            sur += "\\t";
        } else if (p.valeur == U'\r') {
            sur += "\\r";
        } else if (controle || invalide) {
            // a C1 control is two bytes of UTF-8: each is shown
            for (std::size_t k = i; k < i + p.octets; ++k) {
                const auto b = static_cast<unsigned char>(octets[k]);
                sur += "\\x";
                sur += HEX[b >> 4];
                sur += HEX[b & 0xF];
            }
        } else {
            sur.append(octets.substr(i, p.octets));
        }
        i += p.octets;
    }
    return sur;
}

std::string message_inconnu(std::string_view prefixe, std::string_view quoi, const std::string& saisi,
                            std::span<const std::string_view> catalogue, std::string_view sinon)
{
    const std::string proches = vouliez_vous_dire(noms_proches(saisi, catalogue));
    return std::string(prefixe) + std::string(quoi) + " inconnu : \"" + echapper(saisi) + "\". " +
           (proches.empty() ? std::string(sinon) : proches);
}

std::string nom_saisi(const QString& nom)
{
    return utf8(nom.normalized(QString::NormalizationForm_C).replace(QChar(0x2019), QLatin1Char('\'')));
}

}  // namespace fiches
