// SPDX-License-Identifier: GPL-3.0-or-later
// What the suites share: running a program and reading what it printed, reading a PDF
// back with poppler's tools, and folders where writing really fails, even for root (for
// whom permission bits stop nothing): an immutable folder and a full disk; files and
// folders read back, and the catalogues' verbs and subjects by name. The system cases
// (a kernel setting, a mount, a folder's attributes, a filter of system calls) run only
// when FICHES_ESSAIS_SYSTEME=1 asks for them, and a guardian process puts the machine
// back whatever ends the test.
#pragma once

#include "data/donnees_conjugaison.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <iostream>
#include <linux/fs.h>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fiches::essai {

struct Execution {
    int code = -1;  // the exit status, or -1 when the program did not exit normally
    std::string sortie;
    std::string erreurs;
};

/// Runs `argv` (no shell) in `dossier` (the current one when empty) with `entree` on its
/// standard input, and collects its two output streams apart.
inline Execution executer(const std::vector<std::string>& argv, const std::string& dossier = {},
                          const std::string& entree = {})
{
    Execution r;
    int vers_enfant[2], sortie[2], erreurs[2];
    if (argv.empty() || ::pipe2(vers_enfant, O_CLOEXEC) != 0 || ::pipe2(sortie, O_CLOEXEC) != 0 ||
        ::pipe2(erreurs, O_CLOEXEC) != 0) {
        return r;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(vers_enfant[0], 0);
        ::dup2(sortie[1], 1);
        ::dup2(erreurs[1], 2);
        if (!dossier.empty() && ::chdir(dossier.c_str()) != 0) {
            ::_exit(127);
        }
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ::close(vers_enfant[0]);
    ::close(sortie[1]);
    ::close(erreurs[1]);
    // the input is small enough for the pipe; a program that does not read it is no harm
    ::signal(SIGPIPE, SIG_IGN);
    if (!entree.empty() && ::write(vers_enfant[1], entree.data(), entree.size()) < 0) {
        // the child closed its input early: nothing more to give it
    }
    ::close(vers_enfant[1]);
    pollfd fds[2] = {{sortie[0], POLLIN, 0}, {erreurs[0], POLLIN, 0}};
    std::string* cibles[2] = {&r.sortie, &r.erreurs};
    for (int ouverts = 2; ouverts > 0;) {
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char tampon[4096];
            const ssize_t n = ::read(fds[i].fd, tampon, sizeof tampon);
            if (n > 0) {
                cibles[i]->append(tampon, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --ouverts;
            }
        }
    }
    int statut = 0;
    if (pid > 0 && ::waitpid(pid, &statut, 0) == pid && WIFEXITED(statut)) {
        r.code = WEXITSTATUS(statut);
    }
    return r;
}

/// Standard output of a shell command (paths in it quoted with '' by the caller).
inline std::string sortie_de(const std::string& commande)
{
    return executer({"/bin/sh", "-c", commande}).sortie;
}

/// The text of a PDF as pdftotext reads it, with the given options ("-layout", "-f 2 -l 2
/// -layout", "-bbox"); empty when it cannot be read.
inline std::string texte_pdf(const std::string& chemin, const std::string& options = "-layout")
{
    return sortie_de("pdftotext " + options + " '" + chemin + "' - 2>/dev/null");
}

/// The page count pdfinfo reports, or -1.
inline int pages_pdf(const std::string& chemin)
{
    std::istringstream infos(sortie_de("pdfinfo '" + chemin + "' 2>/dev/null"));
    for (std::string ligne; std::getline(infos, ligne);) {
        if (ligne.starts_with("Pages:")) {
            return std::atoi(ligne.c_str() + 6);
        }
    }
    return -1;
}

/// A word of a PDF page as pdftotext reads it; y counts down from the top of the page.
struct Mot {
    std::string texte;
    double x_min, y_min, x_max, y_max;
};

/// The words of a PDF, page by page, as pdftotext reads them with `options` ("-f 2 -l 3").
inline std::vector<std::vector<Mot>> mots_des_pages(const std::string& chemin, const std::string& options = {})
{
    const std::string boites = texte_pdf(chemin, "-bbox " + options);
    // <page width="595.275590" height="841.889770">
    // <word xMin="56.692910" yMin="14.820000" xMax="67.912910" yMax="24.070000">N°</word>
    std::vector<std::vector<Mot>> pages;
    for (std::size_t i = 0; (i = boites.find('<', i)) != std::string::npos; ++i) {
        if (boites.compare(i, 6, "<page ") == 0) {
            pages.emplace_back();
            continue;
        }
        if (boites.compare(i, 6, "<word ") != 0 || pages.empty()) {
            continue;
        }
        const auto attribut = [&](std::string_view nom) {
            const std::size_t debut = boites.find(nom, i) + nom.size() + 2;
            return std::stod(boites.substr(debut, boites.find('"', debut) - debut));
        };
        const std::size_t texte = boites.find('>', i) + 1;
        const std::size_t fin = boites.find("</word>", texte);
        pages.back().push_back({boites.substr(texte, fin - texte), attribut("xMin"), attribut("yMin"),
                                attribut("xMax"), attribut("yMax")});
        i = fin;
    }
    return pages;
}

/// The words of page `page` (from 1) of a PDF.
inline std::vector<Mot> mots_pdf(const std::string& chemin, int page)
{
    const std::string p = std::to_string(page);
    std::vector<std::vector<Mot>> pages = mots_des_pages(chemin, "-f " + p + " -l " + p);
    return pages.empty() ? std::vector<Mot>{} : std::move(pages.front());
}

/// `morceau` written `fois` times one after the other.
inline std::string repete(std::string_view morceau, int fois)
{
    std::string r;
    for (int i = 0; i < fois; ++i) {
        r += morceau;
    }
    return r;
}

/// Runs of white space made one space, so that a line reads the same whatever the column
/// layout pdftotext chose.
inline std::string espaces_simples(std::string_view s)
{
    std::string r;
    bool espace = false;
    for (char c : s) {
        if (c == ' ' || c == '\n' || c == '\t' || c == '\f') {
            espace = true;
            continue;
        }
        if (espace && !r.empty()) {
            r += ' ';
        }
        espace = false;
        r += c;
    }
    return r;
}

/// The bytes of a file; empty when it cannot be read.
inline std::string lire_fichier(const std::string& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

/// A field of a process's /proc/PID/status in kB: "VmRSS" (resident memory now), "VmHWM"
/// (its peak); -1 when the process or the field is not there.
inline long memoire_processus(pid_t pid, const std::string& champ)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string ligne; std::getline(status, ligne);) {
        if (ligne.starts_with(champ + ":")) {
            return std::stol(ligne.substr(champ.size() + 1));
        }
    }
    return -1;
}

/// The names in a folder, hidden ones included.
inline std::set<std::string> noms_dans(const std::filesystem::path& dossier)
{
    std::set<std::string> noms;
    for (const auto& entree : std::filesystem::directory_iterator(dossier)) {
        noms.insert(entree.path().filename().string());
    }
    return noms;
}

/// Short names of the tenses, for the tables of cases.
namespace noms_des_temps {
inline constexpr const char* IND_PRES = "indicatif présent";
inline constexpr const char* IMPARFAIT = "indicatif imparfait";
inline constexpr const char* PC = "indicatif passé composé";
inline constexpr const char* PQP = "indicatif plus-que-parfait";
inline constexpr const char* PS = "indicatif passé simple";
inline constexpr const char* PA = "indicatif passé antérieur";
inline constexpr const char* FUTUR = "indicatif futur simple";
inline constexpr const char* FA = "indicatif futur antérieur";
inline constexpr const char* SUBJ = "subjonctif présent";
inline constexpr const char* SUBJ_IMP = "subjonctif imparfait";
inline constexpr const char* SUBJ_PQP = "subjonctif plus-que-parfait";
inline constexpr const char* COND = "conditionnel présent";
inline constexpr const char* COND_PASSE = "conditionnel passé";
inline constexpr const char* IMP = "impératif présent";
inline constexpr const char* IMP_PASSE = "impératif passé";
}  // namespace noms_des_temps

/// The catalogue's verb of this infinitive, or its subject of this label; a name the
/// catalogues do not hold is a fault of the test itself (std::out_of_range).
inline const Verbe& verbe(const std::string& infinitif)
{
    static const IndexVerbes index = construire_index_verbes();
    return *index.at(infinitif);
}

inline const Sujet& sujet(const std::string& etiquette)
{
    for (const Sujet& s : SUJETS) {
        if (s.etiquette == etiquette) {
            return s;
        }
    }
    throw std::out_of_range(etiquette);
}

/// Whether the system cases were asked for (FICHES_ESSAIS_SYSTEME=1): those that change a
/// setting of the whole machine (fs.protected_*), mount a file system, set a folder's
/// attributes (chattr) or filter a process's system calls (seccomp).
inline bool essais_systeme()
{
    const char* valeur = std::getenv("FICHES_ESSAIS_SYSTEME");
    return valeur != nullptr && std::string_view(valeur) == "1";
}

/// Why a system case did not run.
inline constexpr const char* SANS_ESSAIS_SYSTEME =
    "essai système (réglage du noyau, montage, attributs de dossier ou filtre d'appels) : "
    "lancé seulement avec FICHES_ESSAIS_SYSTEME=1";

/// Puts back what a test changed on the machine, whatever ends the test: `remettre` runs
/// in a process of its own, out of the test's process tree, session and terminal
/// signals, once the test's end of a pipe closes, that is when the Gardien goes or when
/// the test process dies, even by SIGKILL or a runner's time-out that kills its whole
/// tree. Made before the change it undoes; its destructor returns once it is undone.
/// `remettre` makes system calls only (no shell: the guardian keeps no open file).
class Gardien {
public:
    explicit Gardien(const std::function<void()>& remettre)
    {
        int fin_du_test[2], remis[2];
        if (::pipe2(fin_du_test, O_CLOEXEC) != 0 || ::pipe2(remis, O_CLOEXEC) != 0) {
            throw std::runtime_error("pipe2");
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::setsid();
            if (::fork() != 0) {
                ::_exit(0);  // the guardian is reparented away from the test's tree
            }
            for (const int numero : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
                ::signal(numero, SIG_IGN);
            }
            // only its two ends of the pipes: no other test's pipe is held open by it
            ::dup2(fin_du_test[0], 0);
            ::dup2(remis[1], 1);
            ::close_range(2, ~0U, 0);
            char octet;
            while (::read(0, &octet, 1) != 0 && errno == EINTR) {
            }
            remettre();
            ::_exit(0);
        }
        ::close(fin_du_test[0]);
        ::close(remis[1]);
        int statut = 0;
        ::waitpid(pid, &statut, 0);
        fin_du_test_ = fin_du_test[1];
        remis_ = remis[0];
    }
    ~Gardien()
    {
        ::close(fin_du_test_);
        // bounded: a guardian that hangs does not hang the suite
        pollfd attente{remis_, POLLIN, 0};
        char octet;
        while (::poll(&attente, 1, 10000) > 0 && ::read(remis_, &octet, 1) > 0) {
        }
        ::close(remis_);
    }
    Gardien(const Gardien&) = delete;
    Gardien& operator=(const Gardien&) = delete;

private:
    int fin_du_test_ = -1;
    int remis_ = -1;
};

/// Sets or clears the attributes `drapeaux` (FS_IMMUTABLE_FL, FS_APPEND_FL) of a file or
/// folder, as chattr does; false where the file system has none or refuses.
inline bool changer_attributs(const std::string& chemin, int drapeaux, bool mettre)
{
    const int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    int attributs = 0;
    bool fait = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &attributs) == 0;
    if (fait) {
        attributs = mettre ? (attributs | drapeaux) : (attributs & ~drapeaux);
        fait = ::ioctl(fd, FS_IOC_SETFLAGS, &attributs) == 0;
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return fait;
}

/// A folder where writing fails even for root. Each holds a file "fiche.pdf" whose bytes
/// must survive a failed write. A system case: made only when FICHES_ESSAIS_SYSTEME=1
/// asks, and undone by a guardian whatever ends the test. When it is not asked for, or
/// the machine cannot make one (no attributes, no right to mount), `raison()` says why.
class DossierHostile {
public:
    enum class Sorte { Immuable, DisquePlein };

    static constexpr const char* CONTENU = "version précédente, à garder";

    DossierHostile(Sorte sorte, const std::filesystem::path& parent)
        : sorte_(sorte), chemin_(parent / (sorte == Sorte::Immuable ? "immuable" : "plein"))
    {
        if (!essais_systeme()) {
            raison_ = SANS_ESSAIS_SYSTEME;
            return;
        }
        std::filesystem::create_directories(chemin_);
        const std::string chemin = chemin_.string();
        gardien_.emplace([chemin] {
            changer_attributs(chemin, FS_IMMUTABLE_FL, false);
            ::umount2(chemin.c_str(), MNT_DETACH);
        });
        if (sorte_ == Sorte::DisquePlein) {
            if (::mount("tmpfs", chemin.c_str(), "tmpfs", 0, "size=64k") != 0) {
                raison_ = "impossible de monter un tmpfs (mount refusé) : disque plein non testé";
                return;
            }
        }
        std::ofstream(chemin_ / "fiche.pdf", std::ios::binary) << CONTENU;
        if (sorte_ == Sorte::DisquePlein) {
            // fill the disk to its last block
            std::ofstream remplissage(chemin_ / "remplissage", std::ios::binary);
            const std::string bloc(4096, '\0');
            while (remplissage.write(bloc.data(), static_cast<std::streamsize>(bloc.size()))) {
            }
        } else if (!changer_attributs(chemin, FS_IMMUTABLE_FL, true)) {
            raison_ = "attribut immuable impossible ici : dossier immuable non testé";
            return;
        }
        pret_ = true;
    }

    ~DossierHostile()
    {
        gardien_.reset();
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }

    DossierHostile(const DossierHostile&) = delete;
    DossierHostile& operator=(const DossierHostile&) = delete;

    bool pret() const { return pret_; }
    const std::string& raison() const { return raison_; }
    std::string fichier() const { return (chemin_ / "fiche.pdf").string(); }

    /// The existing file is byte-identical and nothing else was left in the folder.
    bool intact() const
    {
        const std::set<std::string> attendus = sorte_ == Sorte::Immuable
            ? std::set<std::string>{"fiche.pdf"}
            : std::set<std::string>{"fiche.pdf", "remplissage"};
        return lire_fichier(fichier()) == CONTENU && noms_dans(chemin_) == attendus;
    }

private:
    Sorte sorte_;
    std::filesystem::path chemin_;
    std::optional<Gardien> gardien_;
    bool pret_ = false;
    std::string raison_;
};

/// Runs `essai` in an immutable folder, then on a full disk, made under `parent`; a kind
/// the machine cannot make is reported as skipped and passed over. Callers skip the
/// whole case first when `essais_systeme()` is false.
inline void pour_chaque_dossier_hostile(const std::filesystem::path& parent,
                                        const std::function<void(const DossierHostile&)>& essai)
{
    for (const auto sorte : {DossierHostile::Sorte::Immuable, DossierHostile::Sorte::DisquePlein}) {
        const DossierHostile hostile(sorte, parent);
        if (!hostile.pret()) {
            std::cout << "[  SKIPPED ] " << hostile.raison() << std::endl;
            continue;
        }
        essai(hostile);
    }
}

/// A fresh folder under the system's temporary folder, removed with its contents.
class DossierTemporaire {
public:
    DossierTemporaire()
    {
        std::string modele = (std::filesystem::temp_directory_path() / "fiches-essai-XXXXXX").string();
        if (::mkdtemp(modele.data()) == nullptr) {
            throw std::runtime_error("mkdtemp");
        }
        chemin_ = modele;
    }
    ~DossierTemporaire()
    {
        std::error_code e;
        std::filesystem::remove_all(chemin_, e);
    }
    DossierTemporaire(const DossierTemporaire&) = delete;
    DossierTemporaire& operator=(const DossierTemporaire&) = delete;

    std::string operator/(std::string_view nom) const { return (chemin_ / nom).string(); }
    const std::filesystem::path& chemin() const { return chemin_; }

private:
    std::filesystem::path chemin_;
};

}  // namespace fiches::essai
