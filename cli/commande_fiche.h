// SPDX-License-Identifier: GPL-3.0-or-later
// `fiches fiche`: worksheets without the window, on the window's road (route_fiche.h).
#pragma once

#include <QStringList>

#include <string>
#include <vector>

namespace fiches {

/// A command line twice: as text for the parser, and as the bytes the program was given,
/// entry for entry, for a path that must be used exactly as typed.
struct Arguments {
    QStringList textes;
    std::vector<std::string> octets;
};

/// Runs the command on the arguments that follow "fiche". Returns the process exit code
/// (console.h): 0 when the sheets have been written, 1 when nothing can be made (no verb,
/// no tense, a failed write), 2 for a usage error.
int commande_fiche(const Arguments& arguments);

}  // namespace fiches
