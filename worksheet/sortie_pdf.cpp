#include "sortie_pdf.h"

#include "canevas_haru.h"
#include "mise_en_page.h"
#include "texte.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fiches {

namespace {

constexpr std::string_view CREATEUR = "fiches-conjugaison";
constexpr std::string_view TITRE_PAR_DEFAUT = "fiche_conjugaison";
constexpr std::string_view INTERDITS_DANS_UN_NOM = "\\/:*?\"<>|";
constexpr std::size_t LONGUEUR_MAX_NOM = 200;

// The last path component without its last extension. "a.b.pdf" -> "a.b"; a name
// without a dot, or with only dots before its last one ("..pdf", ".pdf"), stays whole.
std::string_view souche(std::string_view chemin)
{
    const std::size_t barre = chemin.rfind('/');
    const std::string_view nom = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
    const std::size_t point = nom.rfind('.');
    if (point == std::string_view::npos) {
        return nom;
    }
    const std::string_view avant = nom.substr(0, point);
    if (avant.find_first_not_of('.') == std::string_view::npos) {
        return nom;
    }
    return avant;
}

// The file mode a newly created file gets: 0666 less the process's umask. Read from
// /proc where it is shown, so as not to change the mask even for a moment.
mode_t mode_nouveau_fichier()
{
    std::ifstream statut("/proc/self/status");
    std::string ligne;
    while (std::getline(statut, ligne)) {
        if (ligne.starts_with("Umask:")) {
            return 0666 & ~static_cast<mode_t>(std::strtoul(ligne.c_str() + 6, nullptr, 8));
        }
    }
    const mode_t masque = ::umask(022);
    ::umask(masque);
    return 0666 & ~masque;
}

bool tout_ecrire(int fd, std::string_view octets)
{
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The reason of the last failed system call, as an error code.
std::error_code erreur_systeme()
{
    return {errno, std::generic_category()};
}

bool complet(const Exercice& ex)
{
    return ex.sujet != nullptr && ex.verbe != nullptr;
}

}  // namespace

std::string resoudre_titre(std::string_view filepath, std::optional<std::string_view> sheet_title)
{
    if (sheet_title) {
        const std::string_view titre = rogner(*sheet_title);
        if (!titre.empty()) {
            return std::string(titre);
        }
    }
    return std::string(souche(filepath));
}

std::error_code ecrire_pdf(const std::string& filepath, std::string_view octets) noexcept
{
    std::string cible = filepath;
    if (cible.empty() || cible.back() == '/') {
        return std::make_error_code(std::errc::is_a_directory);  // no file name
    }
    // a link is followed: the file it points at is replaced, the link stays
    struct stat infos {};
    if (::lstat(cible.c_str(), &infos) == 0 && S_ISLNK(infos.st_mode)) {
        if (char* reel = ::realpath(cible.c_str(), nullptr)) {
            cible = reel;
            std::free(reel);
        }
    }
    // only a regular file is replaced: never a folder, a device or a pipe
    if (::stat(cible.c_str(), &infos) == 0 && !S_ISREG(infos.st_mode)) {
        return std::make_error_code(S_ISDIR(infos.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
    }

    const std::size_t barre = cible.rfind('/');
    const std::string dossier = barre == std::string::npos ? "." : barre == 0 ? "/" : cible.substr(0, barre);
    std::string temporaire = dossier + "/.fiche-XXXXXX";
    const int fd = ::mkostemp(temporaire.data(), O_CLOEXEC);
    if (fd < 0) {
        return erreur_systeme();  // missing folder, a file where a folder should be, no room, no right
    }
    std::error_code erreur;
    if (!tout_ecrire(fd, octets) || ::fchmod(fd, mode_nouveau_fichier()) != 0 || ::fsync(fd) != 0) {
        erreur = erreur_systeme();
    }
    if (::close(fd) != 0 && !erreur) {
        erreur = erreur_systeme();
    }
    if (!erreur && ::rename(temporaire.c_str(), cible.c_str()) != 0) {
        erreur = erreur_systeme();
    }
    if (erreur) {
        ::unlink(temporaire.c_str());
    }
    return erreur;
}

std::optional<std::string> rendre_pdf(const std::vector<std::vector<Exercice>>& pages, std::string_view titre,
                                      bool numeroter_copies) noexcept
{
    try {
        if (pages.empty()) {
            return std::nullopt;
        }
        for (const auto& page : pages) {
            for (const Exercice& ex : page) {
                if (!complet(ex)) {
                    return std::nullopt;
                }
            }
        }
        HaruDocument document;
        if (!document.cree()) {
            return std::nullopt;
        }
        document.renseigner(CREATEUR, titre);
        const bool numeroter = numeroter_copies && pages.size() > 1;
        const int total = static_cast<int>(pages.size());
        for (int i = 0; i < total; ++i) {
            HaruCanvas canevas = document.nouvelle_page();
            const auto copie = numeroter ? std::optional<NumeroCopie>({i + 1, total}) : std::nullopt;
            draw_worksheet(canevas, pages[static_cast<std::size_t>(i)], titre, copie);
        }
        return document.octets();
    } catch (...) {
        return std::nullopt;
    }
}

bool generate_pdf_pages(const std::string& filepath, const std::vector<std::vector<Exercice>>& pages,
                        std::optional<std::string> sheet_title, bool numeroter_copies) noexcept
{
    try {
        const std::string titre = resoudre_titre(
            filepath, sheet_title ? std::optional<std::string_view>(*sheet_title) : std::nullopt);
        const std::optional<std::string> octets = rendre_pdf(pages, titre, numeroter_copies);
        return octets && !ecrire_pdf(filepath, *octets);
    } catch (...) {
        return false;
    }
}

bool generate_pdf(const std::string& filepath, const std::vector<Exercice>& exercices,
                  std::optional<std::string> sheet_title) noexcept
{
    try {
        return generate_pdf_pages(filepath, {exercices}, std::move(sheet_title));
    } catch (...) {
        return false;
    }
}

std::string _sanitize_filename(std::optional<std::string_view> s)
{
    const std::string_view rogne = rogner(s.value_or(""));
    std::string nom(rogne.empty() ? TITRE_PAR_DEFAUT : rogne);
    // the nine characters are ASCII: no byte of a multi-byte character can match them
    for (char& octet : nom) {
        if (INTERDITS_DANS_UN_NOM.find(octet) != std::string_view::npos) {
            octet = '_';
        }
    }
    return std::string(rogner(premiers_caracteres(nom, LONGUEUR_MAX_NOM)));
}

}  // namespace fiches
