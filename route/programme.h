// SPDX-License-Identifier: GPL-3.0-or-later
// What the programs say the same way, whatever their front: their exit codes, their
// version and licence, and typed text echoed back to the user made safe to show.
#pragma once

#include "texte/texte.h"  // echapper: what a program echoes of its arguments goes through it

#include <string>
#include <string_view>

namespace fiches {

inline constexpr int SUCCES = 0;
inline constexpr int ECHEC = 1;         // nothing could be made, or its output not written
inline constexpr int ERREUR_USAGE = 2;  // unknown command, option, verb, tense or group; a bad value

/// What `--version` prints for `programme` ("fiches", "fiches-web"): its name with the
/// project's and the version, the copyright, the licence and the warranty, in French.
std::string texte_version(std::string_view programme);

}  // namespace fiches
