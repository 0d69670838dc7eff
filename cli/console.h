// SPDX-License-Identifier: GPL-3.0-or-later
// The edge of `fiches` with the terminal: data on stdout, messages on stderr, every
// failure of stdout noticed; names read as people type them; typed text shown safely.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace fiches {

inline constexpr int SUCCES = 0;
inline constexpr int ECHEC = 1;          // nothing could be made, or its output not written
inline constexpr int ERREUR_USAGE = 2;   // unknown command, option, verb, tense or group

/// Gives a closed stdin, stdout or stderr /dev/null, before the program opens any file:
/// a file would otherwise take the number of the closed stream and receive its data.
/// Data for a stdout that was closed is then reported lost, as another output error.
void ouvrir_flux_standard();

/// Data for the reader of stdout: tables, JSON, PDF bytes.
void ecrire_sortie(std::string_view octets);
/// A message for the user on stderr, followed by a line break.
void signaler(std::string_view texte);

/// Ends the program: stdout flushed and checked. Returns `code`, or ECHEC after saying why
/// when something written to stdout was lost (a full disk, a closed pipe).
int terminer(int code);

/// True when `chemin` names the very file open as `fd`, under any name: "/dev/stdout",
/// "/proc/self/fd/1", its own path, a link to it.
bool designe(const std::string& chemin, int fd);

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
