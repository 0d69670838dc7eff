// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/console.h"

#include "route/noms_proches.h"
#include "route/route_fiche.h"
#include "texte/texte.h"

#include <QCommandLineParser>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fiches {

namespace {

// Once set it stays set: ecrire_sortie writes nothing more, and terminer turns it into the exit
// code.
std::error_code erreur_sortie;  // the first write to stdout that failed
// Needed because /dev/null then stands in for stdout, where writes succeed and would hide the
// loss.
bool sortie_fermee = false;     // the program was started with stdout closed

// The option of `options` called `nom` (without dashes), or none.
const QCommandLineOption* option_nommee(const QList<QCommandLineOption>& options, QStringView nom)
{
    for (const QCommandLineOption& o : options) {
        if (o.names().contains(nom)) {
            // The pointer goes into the caller's list, which must outlive it unchanged.
            return &o;
        }
    }
    return nullptr;
}

// The first word of `mots` that names an unknown option, as typed: "--verbs" (of
// "--verbs=x" too), "-verbes".
std::optional<QString> mot_inconnu(const QStringList& mots, const QList<QCommandLineOption>& options)
{
    std::optional<QString> inconnu;
    lire_comme_le_parseur(mots, options, [&](const OptionLue& lue) {
        if (lue.option == nullptr) {
            // A long name stops before "=", while an unknown letter in a packed word reports the
            // whole word, as "-verbes".
            inconnu = lue.longue ? "--" + lue.nom.toString() : mots[lue.mot];
        }
        return !inconnu;
    });
    return inconnu;
}

// "-o/--sortie", "--verbes": an option's names as the help shows them.
std::string noms_avec_tirets(const QCommandLineOption& option)
{
    std::string noms;
    for (const QString& nom : option.names()) {
        noms += noms.empty() ? "" : "/";
        noms += nom.size() == 1 ? "-" : "--";
        noms += utf8(nom);
    }
    return noms;
}

}  // namespace

// Calls `voir` on each option in order until it returns false. A value is given as a word index
// and an offset, not as text, so that octets_sortie can cut the same place out of the raw bytes;
// the two offsets agree as long as what precedes the value is ASCII.
void lire_comme_le_parseur(const QStringList& mots, const QList<QCommandLineOption>& options,
                           const std::function<bool(const OptionLue&)>& voir)
{
    for (qsizetype i = 0; i < mots.size(); ++i) {
        const QString& mot = mots[i];
        if (mot == QLatin1String("--")) {
            // After "--" every word is a plain argument, even one that starts with a dash.
            return;
        }
        if (mot.startsWith(QLatin1String("--"))) {
            const qsizetype egal = mot.indexOf('=');
            // For "--verbs=x", `egal` is 7 and the name is the 5 characters from index 2; without
            // "=", -1 takes the rest of the word.
            OptionLue lue{i, true, QStringView(mot).mid(2, egal < 0 ? -1 : egal - 2), nullptr, std::nullopt};
            lue.option = option_nommee(options, lue.nom);
            if (lue.option != nullptr && !lue.option->valueName().isEmpty()) {
                if (egal >= 0) {
                    lue.valeur = ValeurLue{i, egal + 1};
                } else if (i + 1 < mots.size()) {
                    // The next word is the value even if it starts with a dash, as in "--sortie
                    // -"; moving `i` past it keeps it from being read as an option. `lue.mot`
                    // still holds the option's own word.
                    lue.valeur = ValeurLue{++i, 0};
                }
            }
            if (!voir(lue)) {
                return;
            }
        } else if (mot.startsWith('-') && mot.size() > 1) {
            // short options packed together ("-ho"); the first that takes a value takes the
            // rest of the word, or the next word
            for (qsizetype k = 1; k < mot.size(); ++k) {
                OptionLue lue{i, false, QStringView(mot).mid(k, 1), nullptr, std::nullopt};
                lue.option = option_nommee(options, lue.nom);
                const bool prend_valeur = lue.option != nullptr && !lue.option->valueName().isEmpty();
                if (prend_valeur) {
                    if (k + 1 < mot.size()) {
                        // "-oclasse.pdf" gives the value at offset 2; in "-ho x", `o` ends the
                        // word and takes "x".
                        lue.valeur = ValeurLue{i, k + 1};
                    } else if (i + 1 < mots.size()) {
                        lue.valeur = ValeurLue{++i, 0};
                    }
                }
                if (!voir(lue)) {
                    return;
                }
                if (prend_valeur) {
                    // The letters left belong to the value and must not be read as options.
                    break;
                }
            }
        }
    }
}

// Must run before anything else is opened: a new file takes the lowest free descriptor, so it
// could become 1 or 2 and receive the program's output or messages.
void ouvrir_flux_standard()
{
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) {
            continue;
        }
        const int nul = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        // Going up from 0, open normally returns `fd` itself; the copy is for when it lands
        // elsewhere.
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
    // stat follows symbolic links, and device plus inode identify a file whatever path leads to
    // it. A path that does not exist yet gives false.
    return ::stat(chemin.c_str(), &nomme) == 0 && ::fstat(fd, &ouvert) == 0 && nomme.st_dev == ouvert.st_dev &&
           nomme.st_ino == ouvert.st_ino;
}

void ecrire_sortie(std::string_view octets)
{
    if (sortie_fermee && !octets.empty() && !erreur_sortie) {
        erreur_sortie = std::make_error_code(std::errc::bad_file_descriptor);
    }
    // stdout is buffered, so a full disk or a closed pipe may show only at the flush in terminer.
    if (!erreur_sortie && std::fwrite(octets.data(), 1, octets.size(), stdout) != octets.size()) {
        erreur_sortie = {errno, std::generic_category()};
    }
}

void signaler(std::string_view texte)
{
    std::fwrite(texte.data(), 1, texte.size(), stderr);
    std::fputc('\n', stderr);
}

// To be called last, with the command's own exit code: a failed write to stdout replaces even a
// success.
int terminer(int code)
{
    if (std::fflush(stdout) != 0 && !erreur_sortie) {
        erreur_sortie = {errno, std::generic_category()};
    }
    if (!erreur_sortie) {
        return code;
    }
    if (erreur_sortie == std::errc::broken_pipe) {
        // the reader left early (fiches conjugaison | head): no error of ours, and it is
        // gone; end quietly, as cat or grep would, by the signal a pipe without reader sends
        std::signal(SIGPIPE, SIG_DFL);
        // The write returned an error instead of killing the process, so the signal was not at its
        // default action, hence the reset above. If it is blocked, raise returns and the message
        // below is printed.
        std::raise(SIGPIPE);
    }
    signaler("fiches : impossible d'écrire sur la sortie standard : " + raison_ecriture(erreur_sortie) + '.');
    return ECHEC;
}

std::string paragraphe_aide(std::string_view texte, std::size_t retrait, std::string_view tete)
{
    constexpr std::size_t COLONNES = 80;
    const std::string marge(retrait, ' ');
    std::string aide;
    std::string ligne = marge;
    if (!tete.empty()) {
        // With an indent of 23, "  -h, --help" is 12 characters wide and gets 11 spaces; a head of
        // 23 or more goes on a line of its own.
        const std::size_t largeur = nombre_caracteres(tete);
        if (largeur < retrait) {
            ligne = std::string(tete) + std::string(retrait - largeur, ' ');
        } else {
            aide = std::string(tete) + '\n';
        }
    }
    bool vide = true;  // no word on the line yet
    for (std::size_t debut = 0; debut < texte.size();) {
        const std::size_t fin = std::min(texte.find(' ', debut), texte.size());
        const std::string_view mot = texte.substr(debut, fin - debut);
        debut = fin + 1;
        if (mot.empty()) {
            continue;
        }
        // Counts characters, not bytes, so accents do not shorten lines: 74 + 1 + 5 fits in 80,
        // one more wraps. A word too long for any line is kept whole, and `vide` avoids a blank
        // line before it.
        if (!vide && nombre_caracteres(ligne) + 1 + nombre_caracteres(mot) > COLONNES) {
            aide += ligne + '\n';
            ligne = marge;
            vide = true;
        }
        ligne += vide ? "" : " ";
        ligne += mot;
        vide = false;
    }
    return aide + ligne + '\n';
}

std::string erreur_de_lecture(const QCommandLineParser& parser, const QStringList& mots,
                              const QList<QCommandLineOption>& options, std::span<const AutreNom> autres_noms)
{
    // Other errors, such as a missing value, keep the parser's own text, with a small first letter
    // since it follows a prefix.
    if (parser.unknownOptionNames().isEmpty()) {
        QString texte = parser.errorText();
        if (!texte.isEmpty()) {
            texte[0] = texte[0].toLower();
        }
        return echapper(utf8(texte));
    }
    const QString tape = mot_inconnu(mots, options).value_or("--" + parser.unknownOptionNames().front());

    // the long names, then the other names people try, each leading to its option
    std::vector<std::string> noms;
    // Parallel to `noms`: each name added to one needs its option added to the other at the same
    // index.
    std::vector<const QCommandLineOption*> options_des_noms;
    for (const QCommandLineOption& o : options) {
        for (const QString& nom : o.names()) {
            if (nom.size() > 1) {
                noms.push_back(utf8(nom));
                options_des_noms.push_back(&o);
            }
        }
    }
    for (const AutreNom& autre : autres_noms) {
        if (const QCommandLineOption* o = option_nommee(options, qstr(autre.option))) {
            noms.emplace_back(autre.essaye);
            options_des_noms.push_back(o);
        }
    }
    // These views point into `noms`, which must not grow from here on.
    const std::vector<std::string_view> catalogue(noms.begin(), noms.end());
    const std::string sans_tirets = utf8(tape.mid(tape.startsWith(QLatin1String("--")) ? 2 : 1));
    std::vector<std::string> proposees;  // each option once, "--verbes" and "verbs" alike
    for (const std::string_view proche : noms_proches(sans_tirets, catalogue)) {
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            // Compares addresses, not text: this relies on noms_proches returning views taken from
            // `catalogue`, and leads each one back to its index.
            if (catalogue[i].data() == proche.data()) {
                std::string option = noms_avec_tirets(*options_des_noms[i]);
                if (std::find(proposees.begin(), proposees.end(), option) == proposees.end()) {
                    proposees.push_back(std::move(option));
                }
            }
        }
    }
    const std::vector<std::string_view> vues(proposees.begin(), proposees.end());
    const std::string question = vouliez_vous_dire(vues, "« ", " »");
    return "option inconnue « " + echapper(utf8(tape)) + " »." + (question.empty() ? "" : " " + question);
}

std::string nom_saisi(const QString& nom)
{
    // Composes accents, so that an "e" followed by a combining accent becomes the single character
    // "é" and equal names compare equal.
    return utf8(nom.normalized(QString::NormalizationForm_C));
}

}  // namespace fiches
