// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a worksheet file for real: a file is replaced only as the shell's ">" would
// allow it, keeps its mode and owner, links are followed as open() follows them, every
// failure says why and harms nothing, and no temporary file outlives the process, even
// one killed in the middle of a class set.
//
// Many cases need root: to plant a link as another user, to give files away, to run a
// write as the unprivileged user nobody (uid and gid 65534, no supplementary groups, as
// `setpriv --reuid=65534 --regid=65534 --clear-groups` does), to mount. They skip, saying
// why, where the machine refuses. The suites named …Systeme change the machine for a
// moment (kernel settings, mounts, folder attributes, seccomp filters): they run only
// when FICHES_ESSAIS_SYSTEME=1 asks, and a guardian process puts everything back. A write
// is interrupted at each of its steps by a tracer (ptrace), never at a moment left to
// chance.
#include "tests/fixtures_feuille.h"
#include "tests/outils_essai.h"
#include "fichier/ecriture_sure.h"
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <optional>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/un.h>
#include <sys/xattr.h>

using namespace fiches;
using essai::DossierTemporaire;
using essai::lire_fichier;
using essai::noms_dans;
namespace fs = std::filesystem;

namespace {

constexpr uid_t NOBODY = 65534;
constexpr uid_t AUTRE_UTILISATEUR = 4242;  // owns the planted links
constexpr std::string_view NOUVEAU = "%PDF-1.3\nla nouvelle fiche\n%%EOF\n";
constexpr std::string_view ANCIEN = "version précédente, à garder";

bool root()
{
    return ::geteuid() == 0;
}

void ecrire(const std::string& chemin, std::string_view contenu)
{
    std::ofstream(chemin, std::ios::binary) << contenu;
}

// The writer's own reasons as codes apart from errno values (all below 134), so that a
// child process may return them as its exit status.
constexpr int propre(ErreurEcriture e)
{
    return 200 + static_cast<int>(e);
}

// The errno value of a write, 0 when it succeeded, or `propre()` of the writer's own reason.
int code_de(const std::string& chemin, std::string_view octets = NOUVEAU)
{
    const std::error_code erreur = ecrire_fichier(chemin, octets);
    return erreur.category() == categorie_ecriture() ? propre(static_cast<ErreurEcriture>(erreur.value()))
                                                     : erreur.value();
}

struct stat infos_de(const std::string& chemin)
{
    struct stat infos {};
    EXPECT_EQ(::lstat(chemin.c_str(), &infos), 0) << chemin;
    return infos;
}

// Runs `essai` in a child process, as nobody when `en_nobody`, and returns what it
// returned (0 to 254), or 255 when the child could not take nobody's identity.
int dans_un_processus(bool en_nobody, const std::function<int()>& essai)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (en_nobody && (::setgroups(0, nullptr) != 0 || ::setresgid(NOBODY, NOBODY, NOBODY) != 0 ||
                          ::setresuid(NOBODY, NOBODY, NOBODY) != 0)) {
            ::_exit(255);
        }
        ::_exit(essai());
    }
    int statut = 0;
    return pid > 0 && ::waitpid(pid, &statut, 0) == pid && WIFEXITED(statut) ? WEXITSTATUS(statut) : 255;
}

// The errno value of a write made by nobody.
int code_en_nobody(const std::string& chemin)
{
    return dans_un_processus(true, [&] { return code_de(chemin); });
}

// A folder that nobody owns (mode 0755), under a temporary folder nobody may enter.
std::string dossier_de_nobody(const DossierTemporaire& d, const std::string& nom)
{
    fs::permissions(d.chemin(), fs::perms(0755));
    const std::string chemin = d / nom;
    fs::create_directory(chemin);
    EXPECT_EQ(::chown(chemin.c_str(), NOBODY, NOBODY), 0);
    return chemin;
}

// Sets a setting of the kernel (/proc/sys/fs/…) for its lifetime, and puts back what was
// there, by a guardian process: even when the test is killed.
class ReglageNoyau {
public:
    ReglageNoyau(std::string chemin, std::string_view valeur) : chemin_(std::move(chemin))
    {
        avant_ = lire_fichier(chemin_);
        if (!avant_.empty()) {
            gardien_.emplace([chemin = chemin_, avant = avant_] {
                const int fd = ::open(chemin.c_str(), O_WRONLY | O_CLOEXEC);
                if (fd >= 0 && ::write(fd, avant.data(), avant.size()) < 0) {
                    // nothing more a guardian can do
                }
                ::close(fd);
            });
        }
        regler(valeur);
    }
    ReglageNoyau(const ReglageNoyau&) = delete;
    ReglageNoyau& operator=(const ReglageNoyau&) = delete;

    // Sets `valeur`; false when the kernel did not take it.
    bool regler(std::string_view valeur)
    {
        std::ofstream(chemin_) << valeur << '\n';
        actif_ = lire_fichier(chemin_) == std::string(valeur) + '\n';
        return actif_;
    }
    bool actif() const { return actif_; }

private:
    std::string chemin_;
    std::string avant_;
    std::optional<essai::Gardien> gardien_;
    bool actif_ = false;
};

#if defined(__x86_64__)
#define FILTRE_SECCOMP AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define FILTRE_SECCOMP AUDIT_ARCH_AARCH64
#endif

// Installs a seccomp filter for the calls of this architecture, after the check that a
// call is of it (any other is let through). False where seccomp cannot be used. For a
// child process: a filter cannot be taken off. For the system cases only.
bool filtrer_appels(std::initializer_list<sock_filter> appels)
{
#ifdef FILTRE_SECCOMP
    std::vector<sock_filter> filtre = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, FILTRE_SECCOMP, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    filtre.insert(filtre.end(), appels);
    const sock_fprog programme{static_cast<unsigned short>(filtre.size()), filtre.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programme) == 0;
#else
    (void)appels;
    return false;
#endif
}

// Makes every later call of the system call `numero` fail with `erreur`.
bool refuser_appel(long numero, int erreur)
{
    return filtrer_appels({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(numero), 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<std::uint32_t>(erreur)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

// Makes every later open() with O_TMPFILE fail with EOPNOTSUPP, as on a file system that
// has no unnamed files (vfat, older network file systems).
bool refuser_o_tmpfile()
{
    constexpr std::uint32_t BIT_TMPFILE = O_TMPFILE & ~O_DIRECTORY;
    return filtrer_appels({
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),  // the flags' low half
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, BIT_TMPFILE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    });
}

bool cache(const std::string& nom)
{
    return nom.starts_with(".fiche-");
}

}  // namespace

// ---------------------------------------------------------------- the path as given

TEST(Ecriture, LeCheminTelQuelRemplaceLeFichierEnPlace)
{
    DossierTemporaire d;
    const std::vector<Exercice> ex = essai::fixture().feuille();

    // no extension is added
    ASSERT_TRUE(generate_pdf(d / "fiche", ex));
    EXPECT_EQ(noms_dans(d.chemin()), std::set<std::string>{"fiche"});
    EXPECT_TRUE(lire_fichier(d / "fiche").starts_with("%PDF-"));

    // an existing file is replaced
    ecrire(d / "ancien.pdf", "ancien contenu");
    ASSERT_TRUE(generate_pdf(d / "ancien.pdf", ex, "Nouveau"));
    EXPECT_EQ(lire_fichier(d / "ancien.pdf"), rendre_pdf({ex}, "Nouveau").value());
    EXPECT_EQ(noms_dans(d.chemin()), (std::set<std::string>{"ancien.pdf", "fiche"}));

    // a link stays a link; the file it points at gets the sheet
    ecrire(d / "cible.pdf", "x");
    fs::create_symlink("cible.pdf", d / "lien.pdf");
    ASSERT_TRUE(generate_pdf(d / "lien.pdf", ex, "Lien"));
    EXPECT_TRUE(fs::is_symlink(d / "lien.pdf"));
    EXPECT_EQ(lire_fichier(d / "cible.pdf"), rendre_pdf({ex}, "Lien").value());

    // a relative path is taken from the working folder
    const fs::path ici = fs::current_path();
    fs::current_path(d.chemin());
    const bool relatif = generate_pdf("relatif.pdf", ex);
    fs::current_path(ici);
    EXPECT_TRUE(relatif);
    EXPECT_TRUE(lire_fichier(d / "relatif.pdf").starts_with("%PDF-"));
}

// The bytes of the path are the name, whatever their encoding.
TEST(Ecriture, NomQuiNEstPasDeLUtf8)
{
    DossierTemporaire d;
    const std::string nom = "fiche \xE9t\xE9 \xFF\xFE.pdf";  // Latin-1 "été" and two stray bytes
    ASSERT_EQ(code_de(d / nom), 0);
    EXPECT_EQ(noms_dans(d.chemin()), std::set<std::string>{nom});
    EXPECT_EQ(lire_fichier(d / nom), NOUVEAU);
    ASSERT_EQ(code_de(d / nom, "encore"), 0);
    EXPECT_EQ(lire_fichier(d / nom), "encore");
}

// Another name of the same file keeps the old content, as after any editor's safe save.
TEST(Ecriture, LienDurRemplaceCommeUnAutreFichier)
{
    DossierTemporaire d;
    ecrire(d / "original.pdf", ANCIEN);
    fs::create_hard_link(d / "original.pdf", d / "autre_nom.pdf");
    ASSERT_EQ(code_de(d / "autre_nom.pdf"), 0);
    EXPECT_EQ(lire_fichier(d / "autre_nom.pdf"), NOUVEAU);
    EXPECT_EQ(lire_fichier(d / "original.pdf"), ANCIEN);
    EXPECT_EQ(infos_de(d / "original.pdf").st_nlink, 1u);
    EXPECT_EQ(noms_dans(d.chemin()), (std::set<std::string>{"autre_nom.pdf", "original.pdf"}));
}

// ---------------------------------------------------------------- links

// A dangling link names the file to make: it is made where the link points, and the link
// stays. Run by root and by nobody in a folder of their own.
TEST(Ecriture, LienPendantCreeLaCible)
{
    DossierTemporaire d;
    const bool nobody_possible = root();
    for (const bool en_nobody : {false, true}) {
        if (en_nobody && !nobody_possible) {
            std::cout << "[  SKIPPED ] pas root : lien pendant non essayé en tant que nobody" << std::endl;
            continue;
        }
        const std::string dossier = en_nobody ? dossier_de_nobody(d, "nobody") : d / "root";
        fs::create_directories(dossier + "/sous");
        // the link is relative to its own folder, not to the working folder
        fs::create_symlink("sous/cible.pdf", dossier + "/lien.pdf");
        fs::create_symlink("lien.pdf", dossier + "/lien_de_lien.pdf");
        fs::create_symlink("absent/cible.pdf", dossier + "/lien_vers_rien.pdf");
        if (en_nobody) {
            for (const char* nom : {"/sous", "/lien.pdf", "/lien_de_lien.pdf", "/lien_vers_rien.pdf"}) {
                ASSERT_EQ(::lchown((dossier + nom).c_str(), NOBODY, NOBODY), 0);
            }
        }
        const mode_t masque = ::umask(022);
        const auto ecrit = [&](const std::string& chemin) {
            return en_nobody ? code_en_nobody(chemin) : code_de(chemin);
        };
        EXPECT_EQ(ecrit(dossier + "/lien_de_lien.pdf"), 0) << en_nobody;
        EXPECT_EQ(ecrit(dossier + "/lien_vers_rien.pdf"), ENOENT) << en_nobody;
        ::umask(masque);

        EXPECT_EQ(fs::read_symlink(dossier + "/lien.pdf"), "sous/cible.pdf");
        EXPECT_EQ(fs::read_symlink(dossier + "/lien_de_lien.pdf"), "lien.pdf");
        EXPECT_EQ(lire_fichier(dossier + "/sous/cible.pdf"), NOUVEAU);
        const struct stat cible = infos_de(dossier + "/sous/cible.pdf");
        EXPECT_EQ(cible.st_mode & 07777, 0644u) << en_nobody;
        EXPECT_EQ(cible.st_uid, en_nobody ? NOBODY : ::geteuid());
        EXPECT_EQ(noms_dans(dossier), (std::set<std::string>{"lien.pdf", "lien_de_lien.pdf", "lien_vers_rien.pdf", "sous"}));
        EXPECT_EQ(noms_dans(dossier + "/sous"), std::set<std::string>{"cible.pdf"});
    }
}

// A link planted by another user in a shared sticky folder (such as /tmp) is not followed
// where the kernel forbids it: neither the file it names nor a file it would make is
// touched, whether root or nobody writes, through the library or through fiches.
TEST(EcritureSysteme, LienPiegeDansUnDossierPartage)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    if (!root()) {
        GTEST_SKIP() << "pas root : impossible de poser un lien au nom d'un autre utilisateur";
    }
    const ReglageNoyau protection("/proc/sys/fs/protected_symlinks", "1");
    if (!protection.actif()) {
        GTEST_SKIP() << "fs.protected_symlinks est à 0 et ne peut être mis à 1 ici : lien piégé non testé";
    }
    DossierTemporaire d;
    const std::string a_nobody = dossier_de_nobody(d, "a_nobody");
    const std::string victime = a_nobody + "/notes.txt";
    ecrire(victime, ANCIEN);
    ASSERT_EQ(::chown(victime.c_str(), NOBODY, NOBODY), 0);

    const std::string partage = d / "partage";
    fs::create_directory(partage);
    fs::permissions(partage, fs::perms(01777));
    const std::string piege = partage + "/fiche.pdf";
    const std::string piege_pendant = partage + "/neuve.pdf";
    fs::create_symlink(victime, piege);
    fs::create_symlink(a_nobody + "/creee.txt", piege_pendant);
    for (const std::string& lien : {piege, piege_pendant}) {
        ASSERT_EQ(::lchown(lien.c_str(), AUTRE_UTILISATEUR, AUTRE_UTILISATEUR), 0);
    }

    const auto rien_n_a_change = [&](const std::string& qui) {
        EXPECT_EQ(lire_fichier(victime), ANCIEN) << qui;
        EXPECT_EQ(noms_dans(a_nobody), std::set<std::string>{"notes.txt"}) << qui;
        EXPECT_EQ(noms_dans(partage), (std::set<std::string>{"fiche.pdf", "neuve.pdf"})) << qui;
        EXPECT_EQ(fs::read_symlink(piege), victime) << qui;
    };
    EXPECT_EQ(code_de(piege), EACCES);
    EXPECT_EQ(code_de(piege_pendant), EACCES);
    rien_n_a_change("root");
    EXPECT_EQ(code_en_nobody(piege), EACCES);
    EXPECT_EQ(code_en_nobody(piege_pendant), EACCES);
    rien_n_a_change("nobody");

    const std::vector<std::string> fiche = {FICHES_EXE, "fiche", "--groupes", "1", "--tous-les-temps", "-o"};
    const std::vector<std::string> en_nobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    for (const std::string& cible : {piege, piege_pendant}) {
        std::vector<std::string> argv = fiche;
        argv.push_back(cible);
        EXPECT_EQ(essai::executer(argv).code, 1) << cible;
        argv.insert(argv.begin(), en_nobody.begin(), en_nobody.end());
        EXPECT_EQ(essai::executer(argv).code, 1) << cible;
    }
    rien_n_a_change("fiches");
}

// A file planted by another user in a shared sticky folder is refused where the kernel's
// fs.protected_regular forbids ">" to open it, root included: the planter would own the
// sheet and could change it later. The shell's own verdict (">>", which opens with
// O_CREAT and truncates nothing) is the reference, case by case.
TEST(EcritureSysteme, FichierPlanteDansUnDossierPartage)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    if (!root()) {
        GTEST_SKIP() << "pas root : impossible de poser un fichier au nom d'un autre utilisateur";
    }
    ReglageNoyau protection("/proc/sys/fs/protected_regular", "2");
    if (!protection.actif()) {
        GTEST_SKIP() << "fs.protected_regular ne peut être réglé ici : fichier planté non testé";
    }
    DossierTemporaire d;
    fs::permissions(d.chemin(), fs::perms(0755));
    const std::string partage = d / "partage";  // owned by nobody, as /tmp is by root
    fs::create_directory(partage);
    ASSERT_EQ(::chown(partage.c_str(), NOBODY, NOBODY), 0);
    struct Cas {
        const char* nom;
        const char* reglage;
        mode_t dossier;
        uid_t proprietaire;
        bool refuse;
    };
    const Cas cas[] = {
        {"2, ouvert a tous", "2", 01777, AUTRE_UTILISATEUR, true},
        {"2, ouvert au groupe", "2", 01770, AUTRE_UTILISATEUR, true},
        {"1, ouvert a tous", "1", 01777, AUTRE_UTILISATEUR, true},
        {"1, ouvert au groupe", "1", 01770, AUTRE_UTILISATEUR, false},
        {"0, ouvert a tous", "0", 01777, AUTRE_UTILISATEUR, false},
        {"2, sans bit collant", "2", 00777, AUTRE_UTILISATEUR, false},
        {"2, fichier du proprietaire du dossier", "2", 01777, NOBODY, false},
        {"2, fichier de celui qui ecrit", "2", 01777, 0, false},
    };
    const std::string fichier = partage + "/fiche.pdf";
    for (const Cas& c : cas) {
        ASSERT_TRUE(protection.regler(c.reglage)) << c.nom;
        fs::permissions(partage, fs::perms(c.dossier));
        ecrire(fichier, ANCIEN);
        ASSERT_EQ(::chown(fichier.c_str(), c.proprietaire, c.proprietaire), 0);
        ASSERT_EQ(::chmod(fichier.c_str(), 0666), 0);
        const bool shell_refuse = essai::executer({"/bin/sh", "-c", ": >>\"$1\"", "sh", fichier}).code != 0;
        EXPECT_EQ(shell_refuse, c.refuse) << c.nom;
        EXPECT_EQ(code_de(fichier), c.refuse ? propre(ErreurEcriture::FichierDAutrui) : 0) << c.nom;
        EXPECT_EQ(lire_fichier(fichier), c.refuse ? ANCIEN : NOUVEAU) << c.nom;
        EXPECT_EQ(infos_de(fichier).st_uid, c.proprietaire) << c.nom;
        EXPECT_EQ(noms_dans(partage), std::set<std::string>{"fiche.pdf"}) << c.nom;
        fs::remove(fichier);
    }
    // nobody is refused too, and fiches says why
    ASSERT_TRUE(protection.regler("1"));
    fs::permissions(partage, fs::perms(01777));
    ecrire(fichier, ANCIEN);
    ASSERT_EQ(::chown(fichier.c_str(), AUTRE_UTILISATEUR, AUTRE_UTILISATEUR), 0);
    ASSERT_EQ(::chmod(fichier.c_str(), 0666), 0);
    EXPECT_EQ(code_en_nobody(fichier), propre(ErreurEcriture::FichierDAutrui));
    const essai::Execution r =
        essai::executer({FICHES_EXE, "fiche", "--groupes", "1", "--tous-les-temps", "-o", fichier});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs, "fiches fiche : Impossible de créer le fichier PDF. " + fichier +
                             " : fichier d'un autre utilisateur dans un dossier partagé : le système interdit de "
                             "le remplacer\n");
    EXPECT_EQ(lire_fichier(fichier), ANCIEN);
    EXPECT_EQ(infos_de(fichier).st_uid, AUTRE_UTILISATEUR);
}

// ---------------------------------------------------------------- mode and owner

TEST(Ecriture, ModeNormalDUnNouveauFichier)
{
    DossierTemporaire d;
    const mode_t avant = ::umask(027);
    const bool ecrit = generate_pdf(d / "f.pdf", essai::fixture().feuille());
    ::umask(avant);
    ASSERT_TRUE(ecrit);
    EXPECT_EQ(infos_de(d / "f.pdf").st_mode & 07777, 0640u);
}

// The replacement keeps the old file's permission bits, and its owner and group where the
// writer may set them: root always, nobody only its own. Set-id bits go, as a write
// through ">" clears them.
TEST(Ecriture, ModeEtProprietaireGardes)
{
    if (!root()) {
        GTEST_SKIP() << "pas root : impossible de donner un fichier à un autre utilisateur";
    }
    DossierTemporaire d;
    const std::string a_nobody = dossier_de_nobody(d, "a_nobody");
    struct Cas {
        const char* nom;
        bool en_nobody;
        uid_t proprietaire;
        gid_t groupe;
        mode_t mode;
        uid_t proprietaire_apres;
        gid_t groupe_apres;
        mode_t mode_apres;
    };
    const Cas cas[] = {
        {"root, fichier de nobody", false, NOBODY, NOBODY, 0640, NOBODY, NOBODY, 0640},
        {"root, fichier d'un autre, groupe a part", false, AUTRE_UTILISATEUR, 100, 0604, AUTRE_UTILISATEUR, 100, 0604},
        {"root, fichier en lecture seule", false, 0, 0, 0444, 0, 0, 0444},
        {"root, bits set-id", false, 0, 0, 06755, 0, 0, 0755},
        {"nobody, fichier prive", true, NOBODY, NOBODY, 0600, NOBODY, NOBODY, 0600},
        {"nobody, fichier de root ouvert a tous", true, 0, NOBODY, 0666, NOBODY, NOBODY, 0666},
    };
    for (const Cas& c : cas) {
        const std::string chemin = a_nobody + "/fiche.pdf";
        ecrire(chemin, ANCIEN);
        ASSERT_EQ(::chown(chemin.c_str(), c.proprietaire, c.groupe), 0);
        ASSERT_EQ(::chmod(chemin.c_str(), c.mode), 0);
        EXPECT_EQ(c.en_nobody ? code_en_nobody(chemin) : code_de(chemin), 0) << c.nom;
        EXPECT_EQ(lire_fichier(chemin), NOUVEAU) << c.nom;
        const struct stat apres = infos_de(chemin);
        EXPECT_EQ(apres.st_uid, c.proprietaire_apres) << c.nom;
        EXPECT_EQ(apres.st_gid, c.groupe_apres) << c.nom;
        EXPECT_EQ(apres.st_mode & 07777, c.mode_apres) << c.nom;
        EXPECT_EQ(noms_dans(a_nobody), std::set<std::string>{"fiche.pdf"}) << c.nom;
        fs::remove(chemin);
    }
}

namespace {

// The ACL of a file as getfacl prints it, numeric ids, without the comment header.
std::string acl_de(const std::string& chemin)
{
    return essai::executer({"getfacl", "--omit-header", "--numeric", chemin}).sortie;
}

// The value of the extended attribute `nom` of a file, none when it has none.
std::optional<std::string> attribut(const std::string& chemin, const char* nom)
{
    std::string valeur(256, '\0');
    const ssize_t n = ::getxattr(chemin.c_str(), nom, valeur.data(), valeur.size());
    if (n < 0) {
        return std::nullopt;
    }
    valeur.resize(static_cast<std::size_t>(n));
    return valeur;
}

}  // namespace

// A replaced file keeps its ACL and its other extended attributes, whoever writes it. An
// ACL the new file would take from its folder's default ACL goes when the old file had
// none; and when the ACL cannot be copied, the file is no more open than it was.
TEST(Ecriture, AclEtAttributsGardes)
{
    DossierTemporaire d;
    const std::string essai_acl = d / "essai";
    ecrire(essai_acl, "");
    if (essai::executer({"setfacl", "-m", "u:4242:rw", essai_acl}).code != 0) {
        GTEST_SKIP() << "setfacl absent, ou pas d'ACL sur ce système de fichiers : ACL non testées";
    }
    fs::remove(essai_acl);
    fs::permissions(d.chemin(), fs::perms(0755));
    const std::string dossier = root() ? dossier_de_nobody(d, "a_nobody") : d / "a_soi";
    fs::create_directories(dossier);
    const std::string fichier = dossier + "/fiche.pdf";
    const auto preparer = [&] {
        fs::remove(fichier);
        ecrire(fichier, ANCIEN);
        if (root()) {
            EXPECT_EQ(::chown(fichier.c_str(), NOBODY, NOBODY), 0);
        }
        EXPECT_EQ(::chmod(fichier.c_str(), 0640), 0);
        EXPECT_EQ(essai::executer({"setfacl", "-m", "u:4242:rw", fichier}).code, 0);
        EXPECT_EQ(::setxattr(fichier.c_str(), "user.origine", "manuel", 6, 0), 0);
    };

    preparer();
    const std::string acl = acl_de(fichier);
    ASSERT_NE(acl.find("user:4242:rw-"), std::string::npos) << acl;
    ASSERT_EQ(infos_de(fichier).st_mode & 0777, 0660u);  // the group bits show the ACL's mask
    for (const bool en_nobody : {false, true}) {
        if (en_nobody && !root()) {
            std::cout << "[  SKIPPED ] pas root : ACL non essayées en tant que nobody" << std::endl;
            continue;
        }
        preparer();
        EXPECT_EQ(en_nobody ? code_en_nobody(fichier) : code_de(fichier), 0) << en_nobody;
        EXPECT_EQ(lire_fichier(fichier), NOUVEAU) << en_nobody;
        EXPECT_EQ(acl_de(fichier), acl) << en_nobody;
        EXPECT_EQ(attribut(fichier, "user.origine"), "manuel") << en_nobody;
        EXPECT_EQ(infos_de(fichier).st_mode & 0777, 0660u) << en_nobody;
    }

    // a folder whose default ACL opens new files to user 4242: a file that had no ACL
    // does not take that one on being replaced, a new file does
    fs::remove(fichier);
    ASSERT_EQ(essai::executer({"setfacl", "-d", "-m", "u:4242:rw", dossier}).code, 0);
    ecrire(fichier, ANCIEN);
    ASSERT_EQ(::chmod(fichier.c_str(), 0640), 0);
    ASSERT_EQ(essai::executer({"setfacl", "-b", fichier}).code, 0);
    EXPECT_EQ(code_de(fichier), 0);
    EXPECT_EQ(attribut(fichier, "system.posix_acl_access"), std::nullopt) << acl_de(fichier);
    EXPECT_EQ(infos_de(fichier).st_mode & 0777, 0640u);
    EXPECT_EQ(code_de(dossier + "/neuve.pdf"), 0);
    EXPECT_NE(acl_de(dossier + "/neuve.pdf").find("user:4242:rw-"), std::string::npos);
}

// The ACL cannot be set (a filter makes every fsetxattr fail, as on a file system without
// attributes): the group keeps only its own read right, the user named in the ACL loses
// its own, nobody gains one.
TEST(EcritureSysteme, AclNonCopiableJamaisPlusOuvert)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    DossierTemporaire d;
    const std::string fichier = d / "fiche.pdf";
    ecrire(fichier, ANCIEN);
    ASSERT_EQ(::chmod(fichier.c_str(), 0640), 0);
    if (essai::executer({"setfacl", "-m", "u:4242:rw", fichier}).code != 0) {
        GTEST_SKIP() << "setfacl absent, ou pas d'ACL sur ce système de fichiers : ACL non testées";
    }
    ASSERT_EQ(infos_de(fichier).st_mode & 0777, 0660u);  // the group bits show the ACL's mask
    const int code = dans_un_processus(false, [&] {
        return refuser_appel(__NR_fsetxattr, EOPNOTSUPP) ? code_de(fichier) : 254;
    });
    if (code == 254) {
        GTEST_SKIP() << "filtre seccomp impossible ici : ACL non copiable non testée";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(lire_fichier(fichier), NOUVEAU);
    EXPECT_EQ(infos_de(fichier).st_mode & 0777, 0640u);
    EXPECT_EQ(attribut(fichier, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(noms_dans(d.chemin()), std::set<std::string>{"fiche.pdf"});
}

// A read-only file is refused to its owner, as ">" refuses it, and left as it was; root,
// whom ">" lets through, replaces it and it stays read-only (ModeEtProprietaireGardes).
TEST(Ecriture, FichierEnLectureSeuleRefuse)
{
    if (!root()) {
        GTEST_SKIP() << "pas root : impossible d'écrire en tant que nobody";
    }
    DossierTemporaire d;
    const std::string a_nobody = dossier_de_nobody(d, "a_nobody");
    const std::string chemin = a_nobody + "/lecture_seule.pdf";
    ecrire(chemin, ANCIEN);
    ASSERT_EQ(::chown(chemin.c_str(), NOBODY, NOBODY), 0);
    ASSERT_EQ(::chmod(chemin.c_str(), 0444), 0);
    EXPECT_EQ(code_en_nobody(chemin), EACCES);
    EXPECT_EQ(lire_fichier(chemin), ANCIEN);
    EXPECT_EQ(infos_de(chemin).st_mode & 07777, 0444u);
    EXPECT_EQ(noms_dans(a_nobody), std::set<std::string>{"lecture_seule.pdf"});
    // nor may nobody write in a folder that is not its own, not even over its own file
    // there: ">" would write that file in place, but only a new file renamed over the old
    // one makes the write whole or nothing
    const std::string a_soi = d / "a_soi_dans_le_dossier_de_root.pdf";
    ecrire(a_soi, ANCIEN);
    ASSERT_EQ(::chown(a_soi.c_str(), NOBODY, NOBODY), 0);
    EXPECT_EQ(code_en_nobody(d / "nouveau.pdf"), EACCES);
    EXPECT_EQ(code_en_nobody(a_soi), propre(ErreurEcriture::DossierNonModifiable));
    EXPECT_EQ(lire_fichier(a_soi), ANCIEN);
    EXPECT_EQ(noms_dans(d.chemin()), (std::set<std::string>{"a_nobody", "a_soi_dans_le_dossier_de_root.pdf"}));
}

// ---------------------------------------------------------------- failures

// Each failure says why, leaves no temporary file and leaves what was there as it was.
TEST(Ecriture, EchecsSansDegatsAvecLeurRaison)
{
    DossierTemporaire d;
    ecrire(d / "texte.txt", "je suis un fichier ordinaire");
    fs::create_directory(d / "dossier.pdf");
    ecrire(d / "dossier.pdf/dedans.txt", "garde-moi");
    ecrire(d / "existant.pdf", ANCIEN);
    ASSERT_EQ(::mkfifo((d / "tube.pdf").c_str(), 0644), 0);
    const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::string chemin_prise = d / "prise.pdf";
    ASSERT_LT(chemin_prise.size(), sizeof adresse.sun_path);
    std::memcpy(adresse.sun_path, chemin_prise.c_str(), chemin_prise.size() + 1);
    ASSERT_EQ(::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
    fs::create_directory_symlink("dossier.pdf", d / "lien_dossier.pdf");
    fs::create_symlink("boucle_b.pdf", d / "boucle_a.pdf");
    fs::create_symlink("boucle_a.pdf", d / "boucle_b.pdf");

    struct Cas {
        const char* nom;
        std::string chemin;
        int attendu;
    };
    const Cas cas[] = {
        {"chemin vide", "", ENOENT},
        {"dossier absent", d / "absent/fiche.pdf", ENOENT},
        {"dossier qui est un fichier", d / "texte.txt/fiche.pdf", ENOTDIR},
        {"cible qui est un dossier", d / "dossier.pdf", EISDIR},
        {"dossier avec barre finale", d / "dossier.pdf/", EISDIR},
        {"nom absent avec barre finale", d / "absent.pdf/", EISDIR},
        {"fichier avec barre finale", d / "existant.pdf/", ENOTDIR},
        {"lien vers un dossier", d / "lien_dossier.pdf", EISDIR},
        {"tube nomme, sans lecteur", d / "tube.pdf", EINVAL},
        {"prise Unix", chemin_prise, EINVAL},
        {"peripherique", "/dev/null", EINVAL},
        {"boucle de liens", d / "boucle_a.pdf", ELOOP},
        {"nom de 256 octets", d / std::string(252, 'n') + ".pdf", ENAMETOOLONG},
    };
    const std::set<std::string> avant = noms_dans(d.chemin());
    for (const Cas& c : cas) {
        EXPECT_EQ(code_de(c.chemin), c.attendu) << c.nom << " : " << std::strerror(code_de(c.chemin));
        EXPECT_EQ(noms_dans(d.chemin()), avant) << c.nom;
        EXPECT_EQ(noms_dans(d / "dossier.pdf"), std::set<std::string>{"dedans.txt"}) << c.nom;
        EXPECT_EQ(lire_fichier(d / "existant.pdf"), ANCIEN) << c.nom;
        EXPECT_EQ(lire_fichier(d / "texte.txt"), "je suis un fichier ordinaire") << c.nom;
    }
    EXPECT_TRUE(fs::is_fifo(d / "tube.pdf"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    ::close(prise);

    // generate_pdf says only yes or no, and a sheet that cannot be made writes nothing
    std::vector<Exercice> incomplet = essai::fixture().feuille();
    incomplet[3].verbe = nullptr;
    EXPECT_FALSE(generate_pdf(d / "absent/fiche.pdf", essai::fixture().feuille(), "titre"));
    EXPECT_FALSE(generate_pdf_pages(d / "existant.pdf", {}));
    EXPECT_FALSE(generate_pdf_pages(d / "existant.pdf", {incomplet}));
    EXPECT_EQ(lire_fichier(d / "existant.pdf"), ANCIEN);
    EXPECT_EQ(noms_dans(d.chemin()), avant);
}

// A file size limit (ulimit -f) reached half way: the write fails with EFBIG and the
// SIGXFSZ the kernel sends with it does not end the process, which keeps its own handling
// of the signal.
TEST(Ecriture, LimiteDeTailleEnCoursDEcriture)
{
    DossierTemporaire d;
    ecrire(d / "existant.pdf", ANCIEN);
    const std::string fiche = rendre_pdf({essai::fixture().feuille()}, "t").value();
    const int code = dans_un_processus(false, [&] {
        const rlimit petite{512, RLIM_INFINITY};  // a sheet is several times larger
        ::setrlimit(RLIMIT_FSIZE, &petite);
        const int existant = code_de(d / "existant.pdf", fiche);
        const int nouveau = code_de(d / "nouveau.pdf", fiche);
        return existant == EFBIG && nouveau == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(code, 0);  // 255: killed by SIGXFSZ
    EXPECT_EQ(lire_fichier(d / "existant.pdf"), ANCIEN);
    EXPECT_EQ(noms_dans(d.chemin()), std::set<std::string>{"existant.pdf"});
}

// A folder nobody may change (EPERM) and a disk with no room left (ENOSPC): the file that
// was there keeps its bytes, with no temporary file beside it.
TEST(EcritureSysteme, DossierImmuableEtDisquePlein)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    DossierTemporaire d;
    essai::pour_chaque_dossier_hostile(d.chemin(), [](const essai::DossierHostile& hostile) {
        const int code = code_de(hostile.fichier(), rendre_pdf({essai::fixture().feuille()}, "Titre").value());
        EXPECT_TRUE(code == EPERM || code == ENOSPC) << std::strerror(code);
        EXPECT_TRUE(hostile.intact());
        EXPECT_FALSE(generate_pdf(hostile.fichier(), essai::fixture().feuille(), "Titre"));
        EXPECT_TRUE(hostile.intact());
    });
}

TEST(EcritureSysteme, SystemeDeFichiersEnLectureSeule)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    DossierTemporaire d;
    const std::string monte = d / "ro";
    fs::create_directory(monte);
    const essai::Gardien gardien([monte] { ::umount2(monte.c_str(), MNT_DETACH); });
    if (::mount("tmpfs", monte.c_str(), "tmpfs", 0, "size=64k") != 0) {
        GTEST_SKIP() << "impossible de monter un tmpfs (" << std::strerror(errno) << ") : EROFS non testé";
    }
    ecrire(monte + "/existant.pdf", ANCIEN);
    ASSERT_EQ(::mount(nullptr, monte.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
    EXPECT_EQ(code_de(monte + "/existant.pdf"), EROFS);
    EXPECT_EQ(code_de(monte + "/nouveau.pdf"), EROFS);
    EXPECT_EQ(lire_fichier(monte + "/existant.pdf"), ANCIEN);
    EXPECT_EQ(noms_dans(monte), std::set<std::string>{"existant.pdf"});
}

// A folder with the append-only attribute (chattr +a) lets a name be added, never replaced
// nor removed: a replacement is refused with its own reason before any file is made, the
// old file keeps its bytes and nothing is left beside it. A new file still appears there
// whole; without unnamed files, where a hidden name could never be taken away, it is
// refused too.
TEST(EcritureSysteme, DossierEnAjoutSeul)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    DossierTemporaire d;
    const std::string dossier = d / "ajout_seul";
    const std::string fiche = dossier + "/fiche.pdf";
    fs::create_directory(dossier);
    ecrire(fiche, ANCIEN);
    const essai::Gardien gardien([dossier] { essai::changer_attributs(dossier, FS_APPEND_FL, false); });
    if (!essai::changer_attributs(dossier, FS_APPEND_FL, true)) {
        GTEST_SKIP() << "attribut « a » impossible ici : dossier en ajout seul non testé";
    }
    const std::string raison =
        "dossier en ajout seul (attribut « a ») : un fichier ne peut y être ni remplacé ni supprimé";
    EXPECT_EQ(code_de(fiche), propre(ErreurEcriture::DossierEnAjoutSeul));
    EXPECT_EQ(raison_ecriture(ecrire_fichier(fiche, NOUVEAU)), raison);
    const essai::Execution r = essai::executer({FICHES_EXE, "fiche", "--groupes", "1", "--tous-les-temps", "-o", fiche});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.erreurs, "fiches fiche : Impossible de créer le fichier PDF. " + fiche + " : " + raison + "\n");
    EXPECT_EQ(lire_fichier(fiche), ANCIEN);
    EXPECT_EQ(noms_dans(dossier), std::set<std::string>{"fiche.pdf"});

    EXPECT_EQ(code_de(dossier + "/neuve.pdf"), 0);
    EXPECT_EQ(lire_fichier(dossier + "/neuve.pdf"), NOUVEAU);
    const int sans_anonyme = dans_un_processus(false, [&] {
        return refuser_o_tmpfile() ? code_de(dossier + "/autre.pdf") : 254;
    });
    EXPECT_EQ(sans_anonyme, propre(ErreurEcriture::DossierEnAjoutSeul));
    EXPECT_EQ(lire_fichier(fiche), ANCIEN);
    EXPECT_EQ(noms_dans(dossier), (std::set<std::string>{"fiche.pdf", "neuve.pdf"}));
}

namespace {

// Removes the folder `nom` of `dossier` and all it holds, by descriptors: its full path may
// be longer than any path the kernel takes.
void effacer_par_descripteurs(int dossier, const char* nom)
{
    const int fd = ::openat(dossier, nom, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (DIR* flux = fd >= 0 ? ::fdopendir(fd) : nullptr) {
        while (const dirent* entree = ::readdir(flux)) {
            const std::string_view n = entree->d_name;
            if (n == "." || n == "..") {
                continue;
            }
            if (entree->d_type == DT_DIR) {
                effacer_par_descripteurs(fd, entree->d_name);
            } else {
                ::unlinkat(fd, entree->d_name, 0);
            }
        }
        ::closedir(flux);
    }
    ::unlinkat(dossier, nom, AT_REMOVEDIR);
}

}  // namespace

// A folder whose full path is longer than PATH_MAX, reached from its parent as a shell's
// "cd" would: a file is saved there, then replaced again and again, also through a link,
// as ">" allows.
TEST(Ecriture, DossierPlusProfondQuePathMax)
{
    DossierTemporaire d;
    const std::string nom(200, 'p');
    const int code = dans_un_processus(false, [&] {
        if (::chdir(d.chemin().c_str()) != 0) {
            return 250;
        }
        std::string complet = d.chemin().string();
        while (complet.size() <= PATH_MAX) {
            if (::mkdir(nom.c_str(), 0755) != 0 || ::chdir(nom.c_str()) != 0) {
                return 251;
            }
            complet += '/' + nom;
        }
        // the kernel itself no longer takes the folder's full path
        if (::open(complet.c_str(), O_PATH | O_CLOEXEC) >= 0 || errno != ENAMETOOLONG) {
            return 252;
        }
        for (const char* contenu : {"premier", "deuxième", "troisième"}) {
            if (const int c = code_de("fiche.pdf", contenu)) {
                return c;
            }
        }
        if (::symlink("fiche.pdf", "lien.pdf") != 0 || ::symlink("absente.pdf", "pendant.pdf") != 0) {
            return 253;
        }
        if (const int c = code_de("lien.pdf", "par le lien")) {
            return c;
        }
        if (const int c = code_de("pendant.pdf", "par le lien pendant")) {
            return c;
        }
        return lire_fichier("fiche.pdf") == "par le lien" && lire_fichier("absente.pdf") == "par le lien pendant" &&
                       noms_dans(".") == std::set<std::string>{"absente.pdf", "fiche.pdf", "lien.pdf", "pendant.pdf"}
                   ? 0
                   : 254;
    });
    EXPECT_EQ(code, 0) << (code < 200 ? std::strerror(code) : "");
    const int dossier = ::open(d.chemin().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    effacer_par_descripteurs(dossier, nom.c_str());
    ::close(dossier);
}

// Another program holds a lease on the file (a file server, an indexer): the kernel asks
// it to let go, and the write says so instead of waiting.
TEST(Ecriture, FichierRetenuParUnBail)
{
    DossierTemporaire d;
    const std::string chemin = d / "tenu.pdf";
    ecrire(chemin, ANCIEN);
    const auto ancien_signal = std::signal(SIGIO, SIG_IGN);  // the holder is told by SIGIO
    const int tenu = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (::fcntl(tenu, F_SETLEASE, F_RDLCK) != 0) {
        ::close(tenu);
        std::signal(SIGIO, ancien_signal);
        GTEST_SKIP() << "bail impossible ici (" << std::strerror(errno) << ") : fichier retenu non testé";
    }
    EXPECT_EQ(code_de(chemin), EAGAIN);
    EXPECT_EQ(raison_ecriture(ecrire_fichier(chemin, NOUVEAU)), "fichier retenu par un autre programme (bail ou verrou)");
    ::fcntl(tenu, F_SETLEASE, F_UNLCK);
    ::close(tenu);
    std::signal(SIGIO, ancien_signal);
    EXPECT_EQ(lire_fichier(chemin), ANCIEN);
    EXPECT_EQ(noms_dans(d.chemin()), std::set<std::string>{"tenu.pdf"});
}

// ---------------------------------------------------------------- without unnamed files

// On a file system without O_TMPFILE the write goes through a hidden named file, which
// never stays: not after success, not after a failure.
TEST(EcritureSysteme, SansFichierAnonymeUnTemporaireNommeQuiNeRestePas)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    DossierTemporaire d;
    ecrire(d / "existant.pdf", ANCIEN);
    ASSERT_EQ(::chmod((d / "existant.pdf").c_str(), 0604), 0);
    const int code = dans_un_processus(false, [&] {
        if (!refuser_o_tmpfile()) {
            return 254;
        }
        // the filter works: O_TMPFILE is refused as on a file system without it
        if (::open(d.chemin().c_str(), O_TMPFILE | O_WRONLY, 0600) >= 0 || errno != EOPNOTSUPP) {
            return 253;
        }
        ::umask(022);
        if (const int c = code_de(d / "nouveau.pdf")) {
            return c;
        }
        if (const int c = code_de(d / "existant.pdf")) {
            return c;
        }
        // a write that fails half way removes its hidden file, even on a file size limit
        const rlimit petite{8, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &petite);
        return code_de(d / "echec.pdf") == EFBIG ? 0 : 252;
    });
    if (code == 254) {
        GTEST_SKIP() << "filtre seccomp impossible ici : écriture sans O_TMPFILE non testée";
    }
    ASSERT_EQ(code, 0) << std::strerror(code);
    EXPECT_EQ(noms_dans(d.chemin()), (std::set<std::string>{"existant.pdf", "nouveau.pdf"}));
    EXPECT_EQ(lire_fichier(d / "nouveau.pdf"), NOUVEAU);
    EXPECT_EQ(lire_fichier(d / "existant.pdf"), NOUVEAU);
    EXPECT_EQ(infos_de(d / "nouveau.pdf").st_mode & 07777, 0644u);
    EXPECT_EQ(infos_de(d / "existant.pdf").st_mode & 07777, 0604u);
}

// ---------------------------------------------------------------- a write stopped at one of its steps

namespace {

// The steps of a write, each begun by one system call of the writer: the temporary file
// is made (an unnamed one, or a hidden ".fiche-…" where O_TMPFILE is refused), written,
// flushed, linked (under the target's name, or under a hidden one before the rename),
// renamed over the target.
enum class Etape { Creation, Ecriture, Fsync, Lien, Renommage };

constexpr const char* NOMS_DES_ETAPES[] = {"création", "écriture", "fsync", "lien", "renommage"};

constexpr int SANS_PTRACE = 125;  // the child could not be traced

// The path a traced process passed at `adresse`, read from its memory page by page ("" when
// it cannot be read).
std::string chemin_du_processus(pid_t pid, std::uint64_t adresse)
{
    const auto page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
    std::string chemin;
    while (chemin.size() < PATH_MAX) {
        char tampon[512];
        const std::size_t taille = std::min<std::uint64_t>(sizeof tampon, page - adresse % page);
        const iovec local{tampon, taille};
        const iovec distant{reinterpret_cast<void*>(adresse), taille};
        const ssize_t n = ::process_vm_readv(pid, &local, 1, &distant, 1, 0);
        if (n <= 0) {
            return {};
        }
        const std::string_view lu(tampon, static_cast<std::size_t>(n));
        const std::size_t fin = lu.find('\0');
        chemin += lu.substr(0, fin);
        if (fin != std::string_view::npos) {
            break;
        }
        adresse += static_cast<std::uint64_t>(n);
    }
    return chemin;
}

// The step that system call begins, if any, for a write whose temporary file has the
// descriptor `temporaire` (-1 before it is made). `sans_anonyme`: the temporary is the
// hidden named file, not an unnamed one.
std::optional<Etape> etape_de(pid_t pid, const __ptrace_syscall_info& appel, long temporaire, bool sans_anonyme)
{
    const auto& a = appel.entry.args;
    const auto numero = static_cast<long>(appel.entry.nr);
    if (numero == SYS_openat && temporaire < 0) {
        if (sans_anonyme) {
            const std::string chemin = chemin_du_processus(pid, a[1]);
            return cache(chemin.substr(chemin.rfind('/') + 1)) ? std::optional(Etape::Creation) : std::nullopt;
        }
        return (a[2] & O_TMPFILE) == O_TMPFILE ? std::optional(Etape::Creation) : std::nullopt;
    }
    if (temporaire < 0) {
        return std::nullopt;
    }
    const bool sur_le_temporaire = static_cast<long>(a[0]) == temporaire;
    if (numero == SYS_write && sur_le_temporaire) {
        return Etape::Ecriture;
    }
    if (numero == SYS_fsync && sur_le_temporaire) {
        return Etape::Fsync;
    }
    if (numero == SYS_linkat) {
        return Etape::Lien;
    }
#ifdef SYS_renameat
    if (numero == SYS_renameat) {
        return Etape::Renommage;
    }
#endif
    if (numero == SYS_renameat2) {
        return Etape::Renommage;
    }
    return std::nullopt;
}

struct Arret {
    int statut = 0;         // the child's wait status at its end
    bool atteinte = false;  // the child was stopped at the step
};

// Runs `enfant` (which returns an exit code, or execs) in a child process traced from its
// start, stopped at the entry of the system call that begins `etape` of its first write;
// `pendant(pid)` runs while the child stands there, then the child goes on, no longer
// traced, to its end. The same stop on every run: no timing decides where it falls. A
// child that never reaches the step runs to its end.
Arret arreter_a(Etape etape, bool sans_anonyme, const std::function<int()>& enfant,
                const std::function<void(pid_t)>& pendant)
{
    Arret r;
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
            ::_exit(SANS_PTRACE);
        }
        ::raise(SIGSTOP);
        ::_exit(enfant());
    }
    if (::waitpid(pid, &r.statut, 0) != pid || !WIFSTOPPED(r.statut)) {
        return r;
    }
    // the child dies with this process, whatever ends it
    ::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACEEXEC | PTRACE_O_EXITKILL);
    long temporaire = -1;
    bool creation_en_cours = false;
    for (int signal = 0; ::ptrace(PTRACE_SYSCALL, pid, nullptr, signal) == 0;) {
        signal = 0;
        if (::waitpid(pid, &r.statut, 0) != pid || !WIFSTOPPED(r.statut)) {
            return r;  // the end of the child
        }
        if (WSTOPSIG(r.statut) != (SIGTRAP | 0x80)) {
            // a signal for the child is passed on; the stop of an exec is not one
            signal = r.statut >> 16 == 0 ? WSTOPSIG(r.statut) : 0;
            continue;
        }
        __ptrace_syscall_info appel{};
        if (::ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof appel, &appel) <= 0) {
            break;
        }
        if (appel.op == PTRACE_SYSCALL_INFO_EXIT) {
            if (creation_en_cours && appel.exit.rval >= 0) {
                temporaire = static_cast<long>(appel.exit.rval);
            }
            creation_en_cours = false;
            continue;
        }
        if (appel.op != PTRACE_SYSCALL_INFO_ENTRY) {
            continue;
        }
        const std::optional<Etape> vue = etape_de(pid, appel, temporaire, sans_anonyme);
        creation_en_cours = vue == Etape::Creation;
        if (vue == etape) {
            r.atteinte = true;
            pendant(pid);
            ::ptrace(PTRACE_DETACH, pid, nullptr, nullptr);
            ::waitpid(pid, &r.statut, 0);
            return r;
        }
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &r.statut, 0);
    return r;
}

// The child could not be traced (ptrace refused by the machine).
bool sans_ptrace(const Arret& arret)
{
    return WIFEXITED(arret.statut) && WEXITSTATUS(arret.statut) == SANS_PTRACE;
}

constexpr const char* PTRACE_IMPOSSIBLE = "ptrace impossible ici : écriture arrêtée à une étape non testée";

// Another program puts a file at the name, or takes the old one away, while the sheet is
// being written: the writer, stopped when its bytes are written (at its fsync), finds it
// when it looks again right before the new file takes the name, leaves the other
// program's work as it is and says so.
void nom_change_pendant_l_ecriture(bool sans_anonyme)
{
    DossierTemporaire d;
    const std::string cible = d / "fiche.pdf";
    struct Cas {
        const char* nom;
        bool existait;
        std::function<void()> autre_programme;
        int attendu;
        std::optional<std::string> reste;  // what the name holds at the end
    };
    const auto remplacer = [&] {
        ecrire(d / "autre", "l'autre programme");
        fs::rename(d / "autre", cible);
    };
    const Cas cas[] = {
        {"ancien remplace par un autre", true, remplacer, EEXIST, "l'autre programme"},
        {"ancien efface", true, [&] { fs::remove(cible); }, propre(ErreurEcriture::FichierDisparu), std::nullopt},
        {"nouveau cree par un autre", false, [&] { ecrire(cible, "l'autre programme"); }, EEXIST,
         "l'autre programme"},
    };
    for (const Cas& c : cas) {
        fs::remove(cible);
        if (c.existait) {
            ecrire(cible, ANCIEN);
        }
        const Arret arret = arreter_a(
            Etape::Fsync, sans_anonyme,
            [&] { return sans_anonyme && !refuser_o_tmpfile() ? 254 : code_de(cible); },
            [&](pid_t) { c.autre_programme(); });
        if (sans_ptrace(arret)) {
            GTEST_SKIP() << PTRACE_IMPOSSIBLE;
        }
        ASSERT_TRUE(WIFEXITED(arret.statut)) << c.nom;
        if (WEXITSTATUS(arret.statut) == 254) {
            GTEST_SKIP() << "filtre seccomp impossible ici : nom changé pendant l'écriture non testé";
        }
        EXPECT_TRUE(arret.atteinte) << c.nom;
        EXPECT_EQ(WEXITSTATUS(arret.statut), c.attendu) << c.nom;
        EXPECT_EQ(fs::exists(cible) ? std::optional(lire_fichier(cible)) : std::nullopt, c.reste) << c.nom;
        EXPECT_EQ(noms_dans(d.chemin()), c.reste ? std::set<std::string>{"fiche.pdf"} : std::set<std::string>{})
            << c.nom;
    }
}

}  // namespace

TEST(Ecriture, NomChangePendantLEcriture)
{
    nom_change_pendant_l_ecriture(false);
}

// The same through a hidden named file, as on a file system without O_TMPFILE.
TEST(EcritureSysteme, NomChangePendantLEcritureSansFichierAnonyme)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    nom_change_pendant_l_ecriture(true);
}

// ---------------------------------------------------------------- a class set cut short

namespace {

constexpr int COPIES = 3;

// Runs `fiches fiche` making a class set into `sortie` in this (child) process, with the
// default action for every signal and nothing on its terminal; without O_TMPFILE if asked
// (126: the filter could not be installed).
int executer_classe(const std::string& sortie, bool sans_fichier_anonyme)
{
    const std::string copies = std::to_string(COPIES);
    const std::array<std::string, 9> arguments = {
        FICHES_EXE, "fiche", "--groupes", "1,2,3", "--tous-les-temps", "--copies", copies, "-o", sortie};
    std::array<char*, 10> argv{};
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        argv[i] = const_cast<char*>(arguments[i].c_str());
    }
    for (const int numero : {SIGINT, SIGTERM, SIGHUP}) {
        ::signal(numero, SIG_DFL);
    }
    sigset_t aucun;
    sigemptyset(&aucun);
    ::sigprocmask(SIG_SETMASK, &aucun, nullptr);
    const int nul = ::open("/dev/null", O_RDWR);
    ::dup2(nul, 1);
    ::dup2(nul, 2);
    if (sans_fichier_anonyme && !refuser_o_tmpfile()) {
        return 126;
    }
    ::execv(argv[0], argv.data());
    return 127;
}

// What stood at the path before the run.
enum class Avant { Rien, Ancien, LienPendant };

// What a hidden temporary left in the folder holds: there is none, it is empty, or it is
// the whole class set.
enum class Cache { Aucun, Vide, Entier };

struct Interruption {
    Avant avant;
    Etape etape;
    int signal;
    bool classe_en_place;  // the path then holds the new class set, whole
    Cache cache;           // what a SIGKILL, which nothing can catch, leaves hidden
};

// fiches killed at each step of its write by each ending signal, onto a new file, over an
// old one and through a dangling link: the same stop and the same verdict on every run.
// The path holds what stood there (nothing, or the old bytes) or the whole class set,
// never an empty or cut one. An ending signal caught by fiches (TERM, INT, HUP) never
// leaves a hidden file; SIGKILL, which nothing catches, leaves one where it falls after
// the hidden name is made and before the rename takes it.
void interrompre(bool sans_anonyme, std::initializer_list<Interruption> cas)
{
    DossierTemporaire d;
    const std::string sous = d / "sous";
    fs::create_directory(sous);
    fs::create_symlink("sous/cible.pdf", d / "lien.pdf");

    // not stopped (nor traced: a leak checker at its end traces it itself): the whole
    // class set, and nothing else
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(executer_classe(d / "classe.pdf", sans_anonyme));
    }
    int statut = 0;
    ASSERT_EQ(::waitpid(pid, &statut, 0), pid);
    if (WIFEXITED(statut) && WEXITSTATUS(statut) == 126) {
        GTEST_SKIP() << "filtre seccomp impossible ici : arrêt sans O_TMPFILE non testé";
    }
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    ASSERT_EQ(essai::pages_pdf(d / "classe.pdf"), COPIES);
    EXPECT_EQ(noms_dans(d.chemin()), (std::set<std::string>{"classe.pdf", "lien.pdf", "sous"}));
    fs::remove(d / "classe.pdf");

    for (const Interruption& c : cas) {
        const bool par_lien = c.avant == Avant::LienPendant;
        const std::string dossier = par_lien ? sous : d.chemin().string();
        const std::string cible = par_lien ? sous + "/cible.pdf" : d / "classe.pdf";
        const std::string quand = std::string(strsignal(c.signal)) + " à l'étape " +
                                  NOMS_DES_ETAPES[static_cast<int>(c.etape)] +
                                  (c.avant == Avant::Ancien ? ", sur un ancien fichier"
                                   : par_lien             ? ", par un lien pendant"
                                                          : ", vers un nouveau fichier");
        for (const std::string& nom : noms_dans(dossier)) {
            if (nom != "lien.pdf" && nom != "sous") {
                fs::remove(fs::path(dossier) / nom);
            }
        }
        if (c.avant == Avant::Ancien) {
            ecrire(cible, ANCIEN);
        }
        const Arret arret = arreter_a(
            c.etape, sans_anonyme,
            [&] { return executer_classe(par_lien ? d / "lien.pdf" : cible, sans_anonyme); },
            [&](pid_t pid) { ::kill(pid, c.signal); });
        if (sans_ptrace(arret)) {
            GTEST_SKIP() << PTRACE_IMPOSSIBLE;
        }
        ASSERT_TRUE(arret.atteinte) << quand << " : étape jamais atteinte";
        EXPECT_TRUE(WIFSIGNALED(arret.statut) && WTERMSIG(arret.statut) == c.signal) << quand << " : " << arret.statut;

        if (c.classe_en_place) {
            EXPECT_EQ(essai::pages_pdf(cible), COPIES) << quand;
        } else if (c.avant == Avant::Ancien) {
            EXPECT_EQ(lire_fichier(cible), ANCIEN) << quand;
        } else {
            EXPECT_FALSE(fs::exists(cible)) << quand;
        }
        std::set<std::string> caches, autres;
        for (const std::string& nom : noms_dans(dossier)) {
            (cache(nom) ? caches : autres).insert(nom);
        }
        std::set<std::string> attendus;
        if (fs::exists(cible)) {
            attendus.insert(fs::path(cible).filename().string());
        }
        if (!par_lien) {
            attendus.insert({"lien.pdf", "sous"});
        }
        EXPECT_EQ(autres, attendus) << quand;
        ASSERT_EQ(caches.size(), c.cache == Cache::Aucun ? 0u : 1u) << quand;
        if (c.cache == Cache::Vide) {
            EXPECT_EQ(lire_fichier(dossier + "/" + *caches.begin()), "") << quand;
        } else if (c.cache == Cache::Entier) {
            EXPECT_EQ(essai::pages_pdf(dossier + "/" + *caches.begin()), COPIES) << quand;
        }
        EXPECT_TRUE(fs::is_symlink(d / "lien.pdf")) << quand;
    }
}

}  // namespace

// With unnamed files (O_TMPFILE), as on most file systems: nothing has a name until the
// class set is whole. Only over an old file is it linked under a hidden name, then renamed:
// a SIGKILL between those two calls leaves that hidden copy, whole.
TEST(FicheInterrompue, ArreteeAChaqueEtapeDeLEcriture)
{
    using enum Avant;
    using enum Etape;
    using enum Cache;
    interrompre(false, {
        {Rien, Creation, SIGKILL, false, Aucun},
        {Rien, Creation, SIGTERM, false, Aucun},
        {Rien, Ecriture, SIGKILL, false, Aucun},
        {Rien, Ecriture, SIGINT, false, Aucun},
        {Rien, Fsync, SIGKILL, false, Aucun},
        {Rien, Fsync, SIGHUP, false, Aucun},
        {Rien, Lien, SIGKILL, false, Aucun},
        {Rien, Lien, SIGTERM, true, Aucun},  // the link is made, then the signal ends fiches
        {Ancien, Creation, SIGKILL, false, Aucun},
        {Ancien, Ecriture, SIGTERM, false, Aucun},
        {Ancien, Fsync, SIGKILL, false, Aucun},
        {Ancien, Fsync, SIGTERM, false, Aucun},
        {Ancien, Lien, SIGKILL, false, Aucun},
        {Ancien, Lien, SIGTERM, false, Aucun},  // the hidden name, made, is removed by the handler
        {Ancien, Renommage, SIGKILL, false, Entier},
        {Ancien, Renommage, SIGTERM, true, Aucun},
        {LienPendant, Fsync, SIGKILL, false, Aucun},
        {LienPendant, Lien, SIGKILL, false, Aucun},
        {LienPendant, Lien, SIGTERM, true, Aucun},
    });
}

// Without unnamed files, fiches writes through a hidden named file from the start: an
// ending signal it catches (TERM, INT, HUP) at any step still leaves nothing behind.
TEST(FicheInterrompueSysteme, ArreteeAChaqueEtapeSansFichierAnonyme)
{
    if (!essai::essais_systeme()) {
        GTEST_SKIP() << essai::SANS_ESSAIS_SYSTEME;
    }
    using enum Avant;
    using enum Etape;
    using enum Cache;
    interrompre(true, {
        {Rien, Creation, SIGKILL, false, Aucun},
        {Rien, Creation, SIGTERM, false, Aucun},
        {Rien, Ecriture, SIGKILL, false, Vide},
        {Rien, Ecriture, SIGTERM, false, Aucun},
        {Rien, Fsync, SIGINT, false, Aucun},
        {Rien, Fsync, SIGKILL, false, Entier},
        {Rien, Renommage, SIGKILL, false, Entier},
        {Rien, Renommage, SIGHUP, true, Aucun},
        {Ancien, Creation, SIGHUP, false, Aucun},
        {Ancien, Ecriture, SIGINT, false, Aucun},
        {Ancien, Ecriture, SIGKILL, false, Vide},
        {Ancien, Fsync, SIGTERM, false, Aucun},
        {Ancien, Renommage, SIGKILL, false, Entier},
        {Ancien, Renommage, SIGTERM, true, Aucun},
        {LienPendant, Ecriture, SIGTERM, false, Aucun},
        {LienPendant, Renommage, SIGTERM, true, Aucun},
    });
}
