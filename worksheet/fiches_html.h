// SPDX-License-Identifier: GPL-3.0-or-later
// The sheets in HTML, as their PDF prints them: the header band, the title, the
// instruction where the kind prints it, the pupil's items, the cut line, the key. Drawn
// from the same description as the PDF's page (`decrire_fiche`), for a preview.
#pragma once

#include "engine/fiche.h"
#include "worksheet/impression.h"

#include <string>
#include <string_view>

namespace fiches {

/// The sheets of `pages` titled `titre` (as the PDF prints it: settled and folded), a
/// <section> per sheet, the pupil's part then its key; with `corrige_a_part`, every
/// pupil's part, then the keys together in a section of their own. Each pupil's item is
/// its text (`texte_enonce`, a form to identify on its own line above its blanks) and
/// each answer its key's line, the ending the kind sets apart in bold; a table's rows
/// under their heading. In black and white, the sections say so by their class, and a
/// presentation other than the standard one by its name ("feuille dys"); its keys apart
/// when its pupils' sheets take whole pages (`fiches_sur_pages_entieres`).
std::string fiches_en_html(const JeuDeFiches& pages, std::string_view titre, const Impression& impression);

}  // namespace fiches
