// SPDX-License-Identifier: GPL-3.0-or-later
// How the pages of a set are printed, whatever the kind of sheet: in colour or for a
// photocopier, each key under its sheet or all the keys gathered on pages of their own, and
// in which presentation.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "worksheet/mise_en_page.h"

#include <functional>
#include <span>
#include <string_view>

namespace fiches {

/// The page-level choices of a set; none changes what is drawn, only where, in what colours
/// and in what type.
struct Impression {
    bool noir_et_blanc = false;   // every text and rule black or grey (PALETTE_NOIR_ET_BLANC)
    bool corrige_a_part = false;  // each pupil's sheet a whole page, the keys gathered after them
    MiseEnForme mise_en_forme = MiseEnForme::Standard;  // how the pupil's part is set
    friend bool operator==(const Impression&, const Impression&) = default;
};

/// The colours of the pages: PALETTE_NOIR_ET_BLANC or PALETTE_COULEUR.
const Palette& palette(const Impression& impression);

/// Where the rows of a pupil's whole page end, with the keys apart: 20 mm above the
/// bottom edge, as the side margins. Ten rows from under the title are then 24.9 mm apart.
inline constexpr double BAS_PAGE_ELEVE = 20 * MM;

/// Where they end on a page whose rows have the presentation's own height: 12 mm above the
/// bottom edge, as an exercise book's last line, so that ten cursive lines fit a page.
inline constexpr double BAS_PAGE_REGLEE = 12 * MM;

/// Whether the pupils' sheets take whole pages, the keys gathered after them: asked for,
/// or a presentation that wants it, or a sheet with more items than a half page holds.
bool fiches_sur_pages_entieres(std::span<const FicheDecrite> decrites, const Impression& impression);

/// Draws `pages`, each sheet in its kind's layout, titled `titre`, on canvases asked of
/// `nouvelle_page`, one call per page in print order.
/// - By default, one page per sheet: the pupil half, the cut line, the key half.
/// - With `corrige_a_part` (or `fiches_sur_pages_entieres`), one whole page per sheet for the
///   pupil, rows down to BAS_PAGE_ELEVE and no key, or as many pages as the presentation's
///   rows need, the items numbered on; then the keys in the same order, each headed as the
///   key half is, as many on a page as fit and none cut across two pages.
/// With `numeroter` and more than one sheet, sheet i of N shows "i/N" on its pupil part and
/// on its key. Returns the number of pages drawn.
int dessiner_jeu(const JeuDeFiches& pages, std::string_view titre, bool numeroter,
                 const Impression& impression, const std::function<Canvas&()>& nouvelle_page);

}  // namespace fiches
