// SPDX-License-Identifier: GPL-3.0-or-later
// The files of the page and its icon, embedded in the program at build time as they stand in web/:
// nothing is read from disk or fetched from elsewhere while serving.
#pragma once

#include <string_view>

namespace fiches::ressources {

extern const std::string_view PAGE;    // page.html: the form, with {{marks}} to fill
extern const std::string_view REFUS;   // refus.html: why a request was refused
extern const std::string_view APERCU;  // apercu.html: the preview of the sheets
extern const std::string_view STYLE;   // style.css
extern const std::string_view SCRIPT;  // page.js
extern const std::string_view ICONE;   // favicon.ico: the program's icon at 16, 32 and 48 pixels

}  // namespace fiches::ressources
