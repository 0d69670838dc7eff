// SPDX-License-Identifier: GPL-3.0-or-later
// Text into HTML and URLs: every text a page shows that it did not write itself goes
// through echapper_html (texte.h, shared with the sheets' preview), a page is its template
// with the marked places filled, and every byte that is not plainly safe in a URL or a
// header parameter is percent-encoded.
#pragma once

#include "texte/texte.h"  // echapper_html

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace fiches {

/// `modele` with each "{{nom}}" replaced by the value given for it, already HTML; a mark
/// without a value is left out. Values are not searched for marks again.
std::string remplir(std::string_view modele, std::initializer_list<std::pair<std::string_view, std::string_view>> valeurs);

/// `texte` with every byte but ASCII letters, digits and the characters of `tels_quels`
/// as %XX ("é ?" with "-._~" -> "%C3%A9%20%3F").
std::string encoder_pourcent(std::string_view texte, std::string_view tels_quels);

/// `texte` with each %XX as its byte, and "+" as a space when `plus_espace` (a query's
/// fields, as forms send them); a "%" not followed by two hexadecimal digits stays as it is.
std::string decoder_pourcent(std::string_view texte, bool plus_espace);

}  // namespace fiches
