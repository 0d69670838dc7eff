// `fiches fiche`: worksheets without the window, with the window's selection rules.
#pragma once

#include <QStringList>
#include <QTextStream>

namespace fiches {

/// Runs the command on the arguments that follow "fiche". Returns the process exit code: 0 when the file has been written,
/// 1 when nothing can be made (no verb, no tense, a failed write), 2 for a usage error.
int commande_fiche(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs);

}  // namespace fiches
