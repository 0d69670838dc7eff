// SPDX-License-Identifier: GPL-3.0-or-later
// A whole sheet with an arbitrary title: the writer returns a one-page PDF (two with the
// key apart) in memory and on disk, or false; it never throws and never crashes.
#include "route/route_fiche.h"
#include "worksheet/sortie_pdf.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace fiches;

namespace {

void verifier(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

std::size_t occurrences(std::string_view texte, std::string_view motif)
{
    std::size_t n = 0;
    for (std::size_t pos = texte.find(motif); pos != std::string_view::npos; pos = texte.find(motif, pos + 1)) {
        ++n;
    }
    return n;
}

const std::vector<Exercice>& exercices()
{
    static const std::vector<Exercice> liste = [] {
        const IndexVerbes index = construire_index_verbes();
        const char* verbes[] = {"aimer", "se promener", "venir", "finir", "être",
                                "s'appeler", "haïr", "habiter", "faire", "passer"};
        std::vector<Exercice> l;
        for (int i = 0; i < NUM_QUESTIONS; ++i) {
            l.push_back({&SUJETS[static_cast<std::size_t>(i * 7 % 80)], index.at(verbes[i]),
                         std::string(TOUS_LES_TEMPS[static_cast<std::size_t>(i * 5 % 16)])});
        }
        return l;
    }();
    return liste;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille)
{
    const std::string titre(reinterpret_cast<const char*>(donnees), taille);

    const std::optional<std::string> pdf = rendre_pdf({exercices()}, titre);
    verifier(pdf.has_value());
    verifier(pdf->starts_with("%PDF-"));
    verifier(occurrences(*pdf, "/Type /Page") - occurrences(*pdf, "/Type /Pages") == 1);
    verifier(pdf->find("%%EOF") != std::string::npos);

    // with the key on a page of its own, in black and white: the title heads both pages
    if (taille % 4 == 1) {
        const std::optional<std::string> apart =
            rendre_pdf({exercices()}, titre, false, {.noir_et_blanc = true, .corrige_a_part = true});
        verifier(apart.has_value());
        verifier(occurrences(*apart, "/Type /Page") - occurrences(*apart, "/Type /Pages") == 2);
    }

    // and through a real file, now and then (the disk is slower than memory)
    if (taille % 16 == 0) {
        char modele[] = "/tmp/fuzz_fiche_XXXXXX";
        const int fd = mkstemp(modele);
        verifier(fd >= 0);
        close(fd);
        const bool ecrit = generate_pdf(modele, exercices(), titre);
        verifier(ecrit);
        std::FILE* f = std::fopen(modele, "rb");
        verifier(f != nullptr);
        char tete[5] = {};
        verifier(std::fread(tete, 1, 5, f) == 5 && std::string_view(tete, 5) == "%PDF-");
        std::fclose(f);
        std::remove(modele);
    }
    return 0;
}
