// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/programme.h"

namespace fiches {

// Builds the text a program gives about itself, the name passed in coming first; FICHES_VERSION
// must be a macro for a string literal, since it is joined to its neighbours at compile time.
std::string texte_version(std::string_view programme)
{
    return std::string(programme) + " (fiches-conjugaison) " FICHES_VERSION "\n"
           "Copyright © 2026 les auteurs de fiches-conjugaison.\n"
           "Licence GPL-3.0-or-later : <https://gnu.org/licenses/gpl.html>.\n"
           "Ceci est un logiciel libre : vous êtes libre de le modifier et de le redistribuer.\n"
           "Il n'y a AUCUNE GARANTIE, dans les limites permises par la loi.\n";
}

}  // namespace fiches
