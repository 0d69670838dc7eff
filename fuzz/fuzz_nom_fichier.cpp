// SPDX-License-Identifier: GPL-3.0-or-later
// Arbitrary bytes as a title and as a path: the proposed file name and the title
// resolution must hold their properties for any input, invalid UTF-8 included.
#include "worksheet/sortie_pdf.h"
#include "texte/texte.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace fiches;

namespace {

void verifier(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string_view entree(reinterpret_cast<const char*>(donnees), taille);

    const std::string nom = _sanitize_filename(entree);
    verifier(!nom.empty());
    verifier(nombre_caracteres(nom) <= 200);
    verifier(nom.size() + 4 <= 255);  // with ".pdf", a name every Linux file system takes
    verifier(nom.find_first_of("\\/:*?\"<>|") == std::string::npos);
    verifier(nom.front() != '.');  // never hidden, never "." or ".."
    for (std::size_t pos = 0; pos < nom.size();) {
        const PointCode c = decoder_utf8(nom, pos);
        verifier(c.valeur >= 0x20 && !(c.valeur >= 0x7F && c.valeur <= 0x9F));  // no control character
        verifier(!est_format(c.valeur));  // nothing invisible that reorders or hides
        pos += c.octets;
    }
    // the name is the title's beginning, with "_" for what a name must not hold
    verifier(nom == "fiche_conjugaison" || nom.size() <= entree.size());
    verifier(rogner(nom) == nom);
    verifier(_sanitize_filename(nom) == nom);  // a proposed name proposes itself

    // the title resolution: a non-blank title is used trimmed, else the file's stem
    const std::size_t milieu = taille / 2;
    const std::string_view chemin = entree.substr(0, milieu);
    const std::string_view titre = entree.substr(milieu);
    const std::string resolu = titre_de_fiche(titre, chemin);
    if (!rogner(titre).empty()) {
        verifier(resolu == rogner(titre));
    } else {
        verifier(resolu.find('/') == std::string::npos);
        verifier(titre_de_fiche("", chemin) == resolu);
    }
    return 0;
}
