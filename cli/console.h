// SPDX-License-Identifier: GPL-3.0-or-later
// The edge of `fiches` with the terminal: data on stdout, messages on stderr, every
// failure of stdout noticed; names read as people type them; typed text shown safely.
#pragma once

#include "route/programme.h"

#include <QCommandLineOption>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

QT_BEGIN_NAMESPACE
class QCommandLineParser;
QT_END_NAMESPACE

namespace fiches {

/// Gives a closed stdin, stdout or stderr /dev/null, before the program opens any file:
/// a file would otherwise take the number of the closed stream and receive its data.
/// Data for a stdout that was closed is then reported lost, as another output error.
void ouvrir_flux_standard();

/// Data for the reader of stdout: tables, JSON, PDF bytes.
void ecrire_sortie(std::string_view octets);
/// A message for the user on stderr, followed by a line break.
void signaler(std::string_view texte);

/// Ends the program: stdout flushed and checked. Returns `code`, or ECHEC after saying why
/// when something written to stdout was lost (a full disk, a closed stdout). A reader that
/// left early (a pipe to head) ends the program quietly, killed by SIGPIPE (status 141).
int terminer(int code);

/// True when `chemin` names the very file open as `fd`, under any name: "/dev/stdout",
/// "/proc/self/fd/1", its own path, a link to it.
bool designe(const std::string& chemin, int fd);

/// Where an option's value stands: word `mot` of the line, from its character `debut`
/// ("--sortie=x": 9; "-ox": 2; the word after the option: 0). What comes before it in its
/// word is an option's name, ASCII: the character is also the byte.
struct ValeurLue {
    qsizetype mot;
    qsizetype debut;
};

/// One option of a command line: the word it stands in, its name as typed without dashes
/// ("sortie", "o", "verbs"), the option it names (none: unknown), and its value when it
/// takes one and has one.
struct OptionLue {
    qsizetype mot;
    bool longue;
    QStringView nom;
    const QCommandLineOption* option;
    std::optional<ValeurLue> valeur;
};

/// Reads `mots` (the words after the command) as QCommandLineParser reads them, calling
/// `voir` on each option, in order, until it returns false: "--nom", "--nom=valeur", short
/// options packed together ("-ho", "-ox"), an option that takes a value swallowing the next
/// word when it has none; after "--" nothing is an option.
void lire_comme_le_parseur(const QStringList& mots, const QList<QCommandLineOption>& options,
                           const std::function<bool(const OptionLue&)>& voir);

/// A paragraph of help cut at spaces into lines of at most 80 columns, each indented by
/// `retrait` spaces; the first begins with `tete` in place of its spaces, or stands alone
/// below it when `tete` is too wide ("  --verbes INF,INF…     Verbes précis, …").
std::string paragraphe_aide(std::string_view texte, std::size_t retrait = 0, std::string_view tete = {});

/// Another name people try for an option, without its dashes: "output" for "sortie".
struct AutreNom {
    std::string_view essaye;
    std::string_view option;  // the option's long name
};

/// Why `parser` could not read `mots` (the words after the command), for stderr, starting
/// in lower case like the other messages. An unknown option is named as it was typed,
/// with the nearest of `options`, their dashes shown: « option inconnue « --verbs ».
/// Vouliez-vous dire « --verbes » ? », "-o/--sortie" for "--output" among `autres_noms`.
std::string erreur_de_lecture(const QCommandLineParser& parser, const QStringList& mots,
                              const QList<QCommandLineOption>& options, std::span<const AutreNom> autres_noms = {});

/// Text as people type it, composed (NFC: "e" + U+0301 -> "é"), as the catalogues write it.
std::string nom_saisi(const QString& nom);

inline std::string utf8(const QString& s)
{
    return s.toStdString();
}

inline QString qstr(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace fiches
