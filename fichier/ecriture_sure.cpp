// SPDX-License-Identifier: GPL-3.0-or-later
#include "fichier/ecriture_sure.h"

#include "fichier/attributs.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fiches {

namespace {

// Writes all of `octets`. Past the file size limit (RLIMIT_FSIZE) the kernel fails the
// write with EFBIG and also sends SIGXFSZ, which would end the process: the signal is
// held back during the write, and the one the write raised is taken away.
bool tout_ecrire(int fd, std::string_view octets)
{
    sigset_t xfsz, avant, en_attente;
    sigemptyset(&xfsz);
    sigaddset(&xfsz, SIGXFSZ);
    ::pthread_sigmask(SIG_BLOCK, &xfsz, &avant);
    const bool deja_en_attente = ::sigpending(&en_attente) == 0 && sigismember(&en_attente, SIGXFSZ) == 1;
    bool ecrit = true;
    while (!octets.empty()) {
        const ssize_t n = ::write(fd, octets.data(), octets.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ecrit = false;
            break;
        }
        octets.remove_prefix(static_cast<std::size_t>(n));
    }
    const int erreur = errno;
    if (!ecrit && erreur == EFBIG && !deja_en_attente) {
        const timespec tout_de_suite{};
        ::sigtimedwait(&xfsz, nullptr, &tout_de_suite);
    }
    ::pthread_sigmask(SIG_SETMASK, &avant, nullptr);
    errno = erreur;
    return ecrit;
}

// The reason of the last failed system call, as an error code.
std::error_code erreur_systeme()
{
    return {errno, std::generic_category()};
}

// A file descriptor, closed when it goes out of scope.
class Descripteur {
public:
    explicit Descripteur(int fd = -1) noexcept : fd_(fd) {}
    Descripteur(const Descripteur&) = delete;
    Descripteur& operator=(const Descripteur&) = delete;
    Descripteur& operator=(Descripteur&& autre) noexcept
    {
        std::swap(fd_, autre.fd_);  // the old descriptor is closed with `autre`
        return *this;
    }
    ~Descripteur()
    {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int get() const noexcept { return fd_; }
    explicit operator bool() const noexcept { return fd_ >= 0; }

private:
    int fd_;
};

// The signals that end a program run from a terminal, a service manager or a session.
constexpr int SIGNAUX_DE_FIN[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t signaux_de_fin()
{
    sigset_t ensemble;
    sigemptyset(&ensemble);
    for (const int numero : SIGNAUX_DE_FIN) {
        sigaddset(&ensemble, numero);
    }
    return ensemble;
}

// Holds the ending signals back while it lives: the handler then never sees a file made
// but not yet known to it, nor one known but already renamed.
class SignauxRetenus {
public:
    SignauxRetenus() noexcept
    {
        const sigset_t ensemble = signaux_de_fin();
        ::pthread_sigmask(SIG_BLOCK, &ensemble, &avant_);
    }
    ~SignauxRetenus() { ::pthread_sigmask(SIG_SETMASK, &avant_, nullptr); }
    SignauxRetenus(const SignauxRetenus&) = delete;
    SignauxRetenus& operator=(const SignauxRetenus&) = delete;

private:
    sigset_t avant_;
};

// The hidden temporary that a write has in its target's folder right now, for the signal
// handler. Set and cleared only while the ending signals are held back; it knows the file
// of one write at a time, which is all a program writing one file at a time needs.
constexpr std::size_t TAILLE_NOM_CACHE = 20;  // ".fiche-", twelve letters or digits, NUL
volatile std::sig_atomic_t cache_connu = 0;
int dossier_du_cache = -1;
char nom_du_cache[TAILLE_NOM_CACHE];

// Removes the hidden temporary, then ends the process as the signal would have
// (SA_RESETHAND has restored the default action). Async-signal-safe calls only.
void effacer_cache_et_finir(int numero)
{
    if (cache_connu) {
        ::unlinkat(dossier_du_cache, nom_du_cache, 0);
    }
    ::raise(numero);
}

// ".fiche-" and twelve random letters and digits.
void choisir_nom_cache(char (&nom)[TAILLE_NOM_CACHE])
{
    static constexpr char SIGNES[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    constexpr std::string_view PREFIXE = ".fiche-";
    unsigned char hasard[TAILLE_NOM_CACHE - PREFIXE.size() - 1];
    if (::getrandom(hasard, sizeof hasard, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof hasard)) {
        // no random source yet: the clock will do, a name already taken is only skipped
        const auto instant = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < sizeof hasard; ++i) {
            hasard[i] = static_cast<unsigned char>(instant >> (5 * i));
        }
    }
    std::memcpy(nom, PREFIXE.data(), PREFIXE.size());
    for (std::size_t i = 0; i < sizeof hasard; ++i) {
        nom[PREFIXE.size() + i] = SIGNES[hasard[i] % (sizeof SIGNES - 1)];
    }
    nom[TAILLE_NOM_CACHE - 1] = '\0';
}

// A hidden name ".fiche-…" in the target's folder, held by the temporary file until it is
// renamed over the target, and removed if it is not, even when an ending signal comes.
class NomCache {
public:
    explicit NomCache(int dossier) noexcept : dossier_(dossier) {}
    NomCache(const NomCache&) = delete;
    NomCache& operator=(const NomCache&) = delete;
    ~NomCache()
    {
        if (existe_) {
            const SignauxRetenus retenus;
            ::unlinkat(dossier_, nom_, 0);
            cache_connu = 0;
        }
    }

    bool existe() const noexcept { return existe_; }

    // Makes the file under a fresh hidden name with `creer(nom)`, which returns 0, or -1
    // with errno set (EEXIST: the name is taken, another one is tried).
    template <typename Creer>
    std::error_code creer(Creer&& creer)
    {
        for (int essai = 0; essai < 100; ++essai) {
            choisir_nom_cache(nom_);
            const SignauxRetenus retenus;
            if (creer(static_cast<const char*>(nom_)) == 0) {
                existe_ = true;
                std::memcpy(nom_du_cache, nom_, sizeof nom_);
                dossier_du_cache = dossier_;
                cache_connu = 1;
                return {};
            }
            if (errno != EEXIST) {
                return erreur_systeme();
            }
        }
        return std::make_error_code(std::errc::file_exists);
    }

    // Renames the hidden file to `cible` in the same folder; when `sans_remplacer`, only
    // if nothing stands there. On failure the hidden file is removed.
    std::error_code renommer(const char* cible, bool sans_remplacer)
    {
        const SignauxRetenus retenus;
        int resultat = sans_remplacer ? ::renameat2(dossier_, nom_, dossier_, cible, RENAME_NOREPLACE) : -1;
        if (!sans_remplacer || (resultat != 0 && errno == EINVAL)) {
            resultat = ::renameat(dossier_, nom_, dossier_, cible);  // EINVAL: a file system without the flag
        }
        const std::error_code erreur = resultat == 0 ? std::error_code() : erreur_systeme();
        if (erreur) {
            ::unlinkat(dossier_, nom_, 0);
        }
        existe_ = false;
        cache_connu = 0;
        return erreur;
    }

private:
    int dossier_;
    bool existe_ = false;
    char nom_[TAILLE_NOM_CACHE] = {};
};

// Gives the unnamed file `fd` the name `nom` in `dossier`: 0, or -1 and errno.
int lier(int fd, int dossier, const char* nom)
{
    const std::string soi = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, soi.c_str(), dossier, nom, AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    const int erreur = errno;
    if (erreur == ENOENT && ::access("/proc/self/fd", F_OK) != 0) {
        return ::linkat(fd, "", dossier, nom, AT_EMPTY_PATH);  // no /proc: this needs CAP_DAC_READ_SEARCH
    }
    errno = erreur;
    return -1;
}


// A setting of the kernel under /proc/sys, or `sinon` where it cannot be read.
int reglage_noyau(const char* chemin, int sinon)
{
    const Descripteur fd(::open(chemin, O_RDONLY | O_CLOEXEC));
    char texte[16] = {};
    if (!fd || ::read(fd.get(), texte, sizeof texte - 1) <= 0) {
        return sinon;
    }
    return std::atoi(texte);
}

// The kernel's protection of shared sticky folders such as /tmp, where anyone may plant a
// link or a file for another user to write through. Nobody, root included, follows a
// link planted there by a third user (fs.protected_symlinks), nor opens with O_CREAT, as
// ">" does, a file planted there by a third user (fs.protected_regular: 1 in folders
// writable by all, 2 in folders writable by their group too). Where a setting cannot be
// read, the protection is taken as on, as most systems set it.
bool lien_protege(const struct stat& dossier, const struct stat& lien)
{
    const bool partage = (dossier.st_mode & S_ISVTX) != 0 && (dossier.st_mode & S_IWOTH) != 0;
    return partage && lien.st_uid != ::geteuid() && lien.st_uid != dossier.st_uid &&
           reglage_noyau("/proc/sys/fs/protected_symlinks", 1) != 0;
}

bool fichier_protege(const struct stat& dossier, const struct stat& fichier)
{
    if ((dossier.st_mode & S_ISVTX) == 0 || fichier.st_uid == ::geteuid() || fichier.st_uid == dossier.st_uid) {
        return false;
    }
    const int niveau = reglage_noyau("/proc/sys/fs/protected_regular", 1);
    return (niveau >= 1 && (dossier.st_mode & S_IWOTH) != 0) || (niveau >= 2 && (dossier.st_mode & S_IWGRP) != 0);
}

// Where a write lands: the folder, held open so that every step acts in that very folder
// whatever its depth, the name in it, and the file that stood there, if any, with the
// descriptor the kernel gave for writing to it.
struct Destination {
    Descripteur dossier;
    std::string nom;
    std::optional<struct stat> ancien;
    Descripteur fichier;
};

// Opens the folder of `chemin`, taken from the folder `depuis` (or AT_FDCWD), as the
// destination's folder, and takes its last component as the name.
std::error_code ouvrir_dossier(int depuis, std::string_view chemin, Destination& d)
{
    const std::size_t barre = chemin.rfind('/');
    const std::string nom(chemin.substr(barre == std::string_view::npos ? 0 : barre + 1));
    if (nom.empty()) {
        return std::make_error_code(std::errc::is_a_directory);  // "dossier/" names no file
    }
    const std::string dossier =
        barre == std::string_view::npos ? "." : std::string(chemin.substr(0, barre == 0 ? 1 : barre));
    Descripteur ouvert(::openat(depuis, dossier.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!ouvert) {
        return erreur_systeme();
    }
    d.dossier = std::move(ouvert);
    d.nom = nom;
    return {};
}

constexpr int LIENS_MAX = 40;  // the kernel's own limit

// Finds where `chemin` may be written, as the shell's ">" would allow it: an existing file
// only if the caller may open it for writing, a new one where the caller may make it.
std::error_code trouver_destination(const std::string& chemin, Destination& d)
{
    if (chemin.empty()) {
        return std::make_error_code(std::errc::no_such_file_or_directory);
    }
    // a folder, a device, a pipe or a socket is refused before anything opens it
    struct stat infos {};
    if (::stat(chemin.c_str(), &infos) == 0 && !S_ISREG(infos.st_mode)) {
        return std::make_error_code(S_ISDIR(infos.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
    }
    // The kernel says whether the caller may write to the file, by its own rules: it
    // follows each link, and refuses one planted in a shared sticky folder even when the
    // file it names is missing. Nothing is truncated and nothing is made: an open with
    // O_CREAT would leave an empty file through a dangling link.
    d.fichier = Descripteur(::open(chemin.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    struct stat ouvert {};
    if (d.fichier ? ::fstat(d.fichier.get(), &ouvert) != 0 : errno != ENOENT) {
        return erreur_systeme();
    }
    if (d.fichier && !S_ISREG(ouvert.st_mode)) {
        return std::make_error_code(std::errc::invalid_argument);
    }
    // The same walk again, link by link from held folder to held folder, to the name the
    // file has, or will have at the end of a dangling link: the new file lands there.
    if (const std::error_code erreur = ouvrir_dossier(AT_FDCWD, chemin, d)) {
        return erreur;
    }
    for (int liens = 0;; ++liens) {
        struct stat dossier {}, la {};
        if (::fstat(d.dossier.get(), &dossier) != 0) {
            return erreur_systeme();
        }
        if (::fstatat(d.dossier.get(), d.nom.c_str(), &la, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                return erreur_systeme();
            }
            // a new file, unless the one opened above went meanwhile
            return d.fichier ? ErreurEcriture::FichierDisparu : std::error_code();
        }
        if (S_ISLNK(la.st_mode)) {
            if (liens == LIENS_MAX) {
                return std::make_error_code(std::errc::too_many_symbolic_link_levels);
            }
            if (lien_protege(dossier, la)) {
                return std::make_error_code(std::errc::permission_denied);  // planted after the kernel looked
            }
            std::string cible(PATH_MAX, '\0');
            const ssize_t n = ::readlinkat(d.dossier.get(), d.nom.c_str(), cible.data(), cible.size());
            if (n < 0) {
                return erreur_systeme();
            }
            if (n == 0 || static_cast<std::size_t>(n) == cible.size()) {
                return std::make_error_code(n == 0 ? std::errc::no_such_file_or_directory : std::errc::filename_too_long);
            }
            cible.resize(static_cast<std::size_t>(n));
            if (const std::error_code erreur = ouvrir_dossier(d.dossier.get(), cible, d)) {
                return erreur;
            }
            continue;
        }
        if (!S_ISREG(la.st_mode)) {
            return std::make_error_code(S_ISDIR(la.st_mode) ? std::errc::is_a_directory : std::errc::invalid_argument);
        }
        if (!d.fichier || la.st_dev != ouvert.st_dev || la.st_ino != ouvert.st_ino) {
            return std::make_error_code(std::errc::file_exists);  // another file came meanwhile
        }
        if (fichier_protege(dossier, la)) {
            return ErreurEcriture::FichierDAutrui;
        }
        d.ancien = la;
        return {};
    }
}

// Right before the new file takes the name: the name must still hold what stood there
// when the write began, the old file or nothing. Another program's file is left alone.
std::error_code verifier_nom(const Destination& d)
{
    struct stat la {};
    if (::fstatat(d.dossier.get(), d.nom.c_str(), &la, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            return erreur_systeme();
        }
        return d.ancien ? std::error_code(ErreurEcriture::FichierDisparu) : std::error_code();
    }
    const bool le_meme = d.ancien && la.st_dev == d.ancien->st_dev && la.st_ino == d.ancien->st_ino;
    return le_meme ? std::error_code() : std::make_error_code(std::errc::file_exists);
}

// Whether the folder has the append-only attribute: names may be added to it, none
// replaced or removed. False where its attributes cannot be read (a folder the caller may
// not read, a file system without attributes): the write then goes on as elsewhere.
bool en_ajout_seul(int dossier)
{
    const Descripteur lu(::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
    int attributs = 0;
    return lu && ::ioctl(lu.get(), FS_IOC_GETFLAGS, &attributs) == 0 && (attributs & FS_APPEND_FL) != 0;
}

// Writes `octets` to a new file in the destination's folder and puts it in place whole.
std::error_code remplacer(const Destination& d, std::string_view octets)
{
    const int dossier = d.dossier.get();
    // In an append-only folder the old file cannot be replaced, and a hidden name once
    // made could never be taken away: refused before any file is made. A new file still
    // appears there whole, an unnamed one given its name in one step.
    const bool ajout_seul = en_ajout_seul(dossier);
    if (ajout_seul && d.ancien) {
        return ErreurEcriture::DossierEnAjoutSeul;
    }
    // the file may be written but only a new file in its folder makes the write whole
    const auto creation = [&](std::error_code erreur) {
        return d.ancien && erreur == std::errc::permission_denied ? ErreurEcriture::DossierNonModifiable : erreur;
    };
    // A new file gets the usual mode (0666 less the umask, or the folder's default ACL);
    // a replacing one stays private until it takes the old file's owner and mode.
    const mode_t mode = d.ancien ? 0600 : 0666;
    NomCache cache(dossier);
    // an unnamed file, which vanishes with the process whatever stops it
    Descripteur temporaire(::openat(dossier, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (!temporaire && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        // none on this file system: a hidden named one, removed on failure and on an ending signal
        if (ajout_seul) {
            return ErreurEcriture::DossierEnAjoutSeul;
        }
        const std::error_code erreur = cache.creer([&](const char* nom) {
            temporaire = Descripteur(::openat(dossier, nom, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
            return temporaire ? 0 : -1;
        });
        if (erreur) {
            return creation(erreur);
        }
    }
    if (!temporaire) {
        return creation(erreur_systeme());
    }
    const int fd = temporaire.get();
    if (!tout_ecrire(fd, octets)) {
        return erreur_systeme();
    }
    if (d.ancien) {
        // the old owner and group where the process may give them (only root may give a
        // file away; a member of the group may keep it), its attributes, then its mode
        if (::fchown(fd, d.ancien->st_uid, d.ancien->st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), d.ancien->st_gid) != 0) {
            // neither: the file is the caller's, as any file the caller makes
        }
        if (::fchmod(fd, copier_attributs(d.fichier.get(), fd, d.ancien->st_mode & 0777)) != 0) {
            return erreur_systeme();
        }
    }
    // on disk before it takes the target's name: a crash never leaves an empty file in its place
    if (::fsync(fd) != 0) {
        return erreur_systeme();
    }
    if (const std::error_code erreur = verifier_nom(d)) {
        return erreur;
    }
    if (!cache.existe()) {
        if (!d.ancien) {
            // a new file appears whole in one step, and never over one made meanwhile
            return lier(fd, dossier, d.nom.c_str()) == 0 ? std::error_code() : creation(erreur_systeme());
        }
        // rename() replaces atomically but moves only a name: a hidden one, for an instant
        if (const std::error_code erreur = cache.creer([&](const char* nom) { return lier(fd, dossier, nom); })) {
            return creation(erreur);
        }
    }
    return cache.renommer(d.nom.c_str(), !d.ancien);
}

class CategorieEcriture : public std::error_category {
public:
    const char* name() const noexcept override { return "fiches.ecriture"; }
    std::string message(int code) const override
    {
        switch (static_cast<ErreurEcriture>(code)) {
        case ErreurEcriture::DossierNonModifiable:
            return "the file's folder cannot be written to";
        case ErreurEcriture::FichierDisparu:
            return "the file went away during the write";
        case ErreurEcriture::FichierDAutrui:
            return "another user's file in a shared sticky folder";
        case ErreurEcriture::DossierEnAjoutSeul:
            return "the file's folder is append-only";
        }
        return "unknown write error";
    }
};

}  // namespace

const std::error_category& categorie_ecriture() noexcept
{
    static const CategorieEcriture categorie;
    return categorie;
}

std::error_code ecrire_fichier(const std::string& chemin, std::string_view octets) noexcept
{
    try {
        Destination d;
        if (const std::error_code erreur = trouver_destination(chemin, d)) {
            return erreur;
        }
        return remplacer(d, octets);
    } catch (...) {
        return std::make_error_code(std::errc::not_enough_memory);
    }
}

void installer_nettoyage_sur_signal() noexcept
{
    struct sigaction action {};
    action.sa_handler = effacer_cache_et_finir;
    action.sa_mask = signaux_de_fin();
    action.sa_flags = SA_RESETHAND;
    for (const int numero : SIGNAUX_DE_FIN) {
        struct sigaction actuelle {};
        // a signal the caller chose to ignore (nohup) stays ignored
        if (::sigaction(numero, nullptr, &actuelle) == 0 && actuelle.sa_handler == SIG_DFL) {
            ::sigaction(numero, &action, nullptr);
        }
    }
}

}  // namespace fiches
