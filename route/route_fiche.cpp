// SPDX-License-Identifier: GPL-3.0-or-later
#include "route/route_fiche.h"

#include "fichier/ecriture_sure.h"
#include "worksheet/fiches_html.h"
#include "worksheet/pliage_winansi.h"
#include "route/selection.h"
#include "worksheet/sortie_pdf.h"

#include <array>
#include <fstream>
#include <iterator>
#include <utility>

namespace fiches {

// Takes a sheet from the user's selection to a file. The selection is checked, a set of sheets is
// drawn from it, and that same set then feeds either the HTML preview or the PDF. Both outputs
// settle their title through `titre_de_fiche`, so a blank title falls back on the path in each.
// The functions that make or write the PDF are `noexcept` and report failure by their return
// value, while drawing and previewing let exceptions through.
std::optional<Echec> verifier_selection(const std::vector<std::string>& verbes, const std::vector<std::string>& temps)
{
    if (verbes.empty()) {
        return Echec::AucunVerbe;
    }
    if (temps.empty()) {
        return Echec::AucunTemps;
    }
    return std::nullopt;
}

// Runs the same folding as `titre_imprime` and keeps the other half of its result, so the
// characters reported are those replaced in the printed title. Change the two together.
std::vector<char32_t> caracteres_remplaces(std::string_view titre, std::string_view chemin)
{
    return plier_pour_winansi(titre_de_fiche(titre, chemin)).remplaces;
}

std::string nom_propose(std::string_view titre)
{
    return _sanitize_filename(titre) + ".pdf";
}

JeuDeFiches tirer_fiches(const std::vector<std::string>& verbes, const std::vector<std::string>& temps,
                         bool pronoms_seulement, int copies, Generateur& generateur)
{
    // The pronoun flag becomes a subject pool here, and the rules stay at their defaults.
    return tirer_fiches(Genre::Conjuguer, verbes, temps, sujets_selectionnes(pronoms_seulement), copies, generateur,
                        ReglesDeTirage{});
}

JeuDeFiches tirer_fiches(Genre genre, const std::vector<std::string>& verbes, const std::vector<std::string>& temps,
                         const std::vector<const Sujet*>& sujets, int copies, Generateur& generateur,
                         const ReglesDeTirage& regles)
{
    const MatiereDeTirage matiere{verbes, temps, sujets, regles};
    JeuDeFiches pages;
    for (int i = 0; i < copies; ++i) {
        pages.push_back(tirer_fiche(genre, matiere, generateur));
        // One empty sheet discards the whole set, even the sheets already drawn: callers get
        // `copies` sheets or none. With `copies` at 0 or below the loop never runs and the set is
        // empty too.
        if (pages.back().exercices.empty()) {
            return {};
        }
    }
    return pages;
}

std::string titre_imprime(std::string_view titre, std::string_view chemin)
{
    return plier_pour_winansi(titre_de_fiche(titre, chemin)).texte;
}

std::string rendre_apercu(const JeuDeFiches& pages, std::string_view titre, std::string_view chemin,
                          const Impression& impression)
{
    return fiches_en_html(pages, titre_imprime(titre, chemin), impression);
}

const std::string* police_de_l_apercu(std::string_view nom)
{
    // `OCTETS` is filled and looked up by position in this table, so an index means the same font
    // in both.
    static constexpr std::pair<std::string_view, Police> POLICES[] = {
        {"ecolier-court.ttf", Police::Cursive},
        {"andika.ttf", Police::Andika},
        {"andika-gras.ttf", Police::AndikaGras},
    };
    // the files read once, when a preview first asks for a font, and kept: a request for a
    // font costs no reading
    static const std::array<std::optional<std::string>, std::size(POLICES)> OCTETS = [] {
        std::array<std::optional<std::string>, std::size(POLICES)> lus;
        for (std::size_t i = 0; i < std::size(POLICES); ++i) {
            std::ifstream f{std::string(fichier_police(POLICES[i].second)), std::ios::binary};
            std::string octets{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
            // A file that does not open sets failbit, which `bad()` ignores; the empty test
            // catches it. The slot then stays without a value until the program ends, as nothing
            // reads it again.
            if (!f.bad() && !octets.empty()) {
                lus[i] = std::move(octets);
            }
        }
        return lus;
    }();
    for (std::size_t i = 0; i < std::size(POLICES); ++i) {
        if (POLICES[i].first == nom) {
            // The pointer leads into the static array: callers must not free it.
            return OCTETS[i] ? &*OCTETS[i] : nullptr;
        }
    }
    return nullptr;
}

std::optional<std::string> rendre_fiches(const JeuDeFiches& pages, std::string_view titre,
                                         std::string_view chemin, const Impression& impression) noexcept
{
    // An exception leaving a `noexcept` function would end the program, so each becomes an empty
    // result.
    try {
        // a class set is numbered, so that each pupil's copy can be told apart
        return rendre_pdf(pages, titre_de_fiche(titre, chemin), pages.size() > 1, impression);
    } catch (...) {
        return std::nullopt;
    }
}

std::error_code ecrire_fiches(const std::string& chemin, const JeuDeFiches& pages,
                              std::string_view titre, const Impression& impression) noexcept
{
    // The PDF is complete in memory before the path is touched, so a failed rendering leaves an
    // existing file as it was.
    const std::optional<std::string> octets = rendre_fiches(pages, titre, chemin, impression);
    if (!octets) {
        return erreur_rendu();
    }
    return ecrire_fichier(chemin, *octets);
}

bool generate_pdf_pages(const std::string& filepath, const JeuDeFiches& pages,
                        std::optional<std::string> sheet_title) noexcept
{
    // An `error_code` is true on error, hence the negation.
    return !ecrire_fiches(filepath, pages, sheet_title.value_or(""));
}

bool generate_pdf(const std::string& filepath, const std::vector<Exercice>& exercices,
                  std::optional<std::string> sheet_title) noexcept
{
    // Copying the exercises into a set can throw before `generate_pdf_pages` is entered, so its
    // own handling would not cover it.
    try {
        return generate_pdf_pages(filepath, JeuDeFiches{Fiche(exercices)}, std::move(sheet_title));
    } catch (...) {
        return false;
    }
}

}  // namespace fiches
