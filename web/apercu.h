// SPDX-License-Identifier: GPL-3.0-or-later
// The preview of fiches-web: the drawn sheets in HTML as the PDF prints them (the header
// band, the title, the pupil's lines, the cut line, the key), from the same items the
// JSON describes, with the links that download exactly these sheets, draw others, and
// go back to the form.
#pragma once

#include "web/formulaire.h"
#include "route/route_fiche.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// What the preview page shows besides the sheets.
struct Apercu {
    std::string_view titre;     // the sheets' title as asked for (blank: the file's stem)
    Impression impression;      // the keys apart, black and white
    std::uint64_t graine;       // the seed the sheets were drawn with
    const Champs& champs;       // the query as sent, for the way back to the form
    std::uint64_t autre_graine; // the seed of the link to another draw
    const std::vector<std::string>& avis;  // what the check left out, said as fiches says it
};

/// The preview page of `pages`: a section per sheet, the pupil's part then its key (with
/// `corrige_a_part`, every pupil's part, then the keys together). Each pupil's line is its
/// item's "enonce" and each answer its "corrige", as `exercices_json` writes them; a
/// table's rows under their heading. Its links are relative: "fiche.pdf?…&graine=N" gives
/// these very sheets, "apercu?…&graine=M" another draw, "./?…" the form with the choices.
std::string page_apercu(const JeuDeFiches& pages, const Apercu& apercu);

/// `champs` with its seed, if any, replaced by `graine`.
Champs avec_graine(const Champs& champs, std::uint64_t graine);

/// A new seed that a teacher can read and type again: from 1 to 999,999.
std::uint64_t graine_nouvelle();

}  // namespace fiches
