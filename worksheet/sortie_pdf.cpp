// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/sortie_pdf.h"

#include "worksheet/canevas_haru.h"
#include "worksheet/impression.h"
#include "texte/texte.h"

namespace fiches {

namespace {

constexpr std::string_view CREATEUR = "fiches-conjugaison";
constexpr std::string_view TITRE_PAR_DEFAUT = "fiche_conjugaison";
constexpr std::string_view INTERDITS_DANS_UN_NOM = "\\/:*?\"<>|";
constexpr std::size_t LONGUEUR_MAX_NOM = 200;     // characters
constexpr std::size_t OCTETS_MAX_NOM = 255 - 4;  // a file name holds 255 bytes, ".pdf" included

// The last path component without its last extension. "a.b.pdf" -> "a.b"; a name
// without a dot, or with only dots before its last one ("..pdf", ".pdf"), stays whole.
std::string_view souche(std::string_view chemin)
{
    const std::size_t barre = chemin.rfind('/');
    const std::string_view nom = barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
    const std::size_t point = nom.rfind('.');
    if (point == std::string_view::npos) {
        return nom;
    }
    const std::string_view avant = nom.substr(0, point);
    if (avant.find_first_not_of('.') == std::string_view::npos) {
        return nom;
    }
    return avant;
}

// What a file name must not hold: the nine characters some systems reserve, the control
// characters, and the invisible format characters, which hide or reorder what is shown
// (U+202E makes "fiche\u202Efdp.exe" display as "ficheexe.pdf", U+200B hides a space).
bool interdit_dans_un_nom(char32_t c)
{
    const bool reserve = c < 0x80 && INTERDITS_DANS_UN_NOM.find(static_cast<char>(c)) != std::string_view::npos;
    return est_controle(c) || est_format(c) || reserve;
}

// `titre` without the dots and white space it starts with: a name that starts with a dot
// is hidden, and "." and ".." name folders.
std::string_view sans_points_en_tete(std::string_view titre)
{
    std::size_t debut = 0;
    while (debut < titre.size()) {
        const PointCode c = decoder_utf8(titre, debut);
        if (c.valeur != U'.' && !est_espace(c.valeur)) {
            break;
        }
        debut += c.octets;
    }
    return titre.substr(debut);
}

bool complet(const Exercice& ex)
{
    return ex.sujet != nullptr && ex.verbe != nullptr;
}

}  // namespace

std::string titre_de_fiche(std::string_view titre, std::string_view chemin)
{
    const std::string_view net = rogner(titre);
    return std::string(net.empty() ? souche(chemin) : net);
}

std::optional<std::string> rendre_pdf(const JeuDeFiches& pages, std::string_view titre,
                                      bool numeroter_copies, const Impression& impression) noexcept
{
    try {
        if (pages.empty()) {
            return std::nullopt;
        }
        for (const Fiche& page : pages) {
            for (const Exercice& ex : page.exercices) {
                if (!complet(ex)) {
                    return std::nullopt;
                }
            }
        }
        HaruDocument document;
        if (!document.cree()) {
            return std::nullopt;
        }
        document.renseigner(CREATEUR, titre);
        std::optional<HaruCanvas> page;  // the page being drawn; the document holds the others
        dessiner_jeu(pages, titre, numeroter_copies, impression, [&]() -> Canvas& {
            page.emplace(document.nouvelle_page());
            return *page;
        });
        return document.octets();
    } catch (...) {
        return std::nullopt;
    }
}

std::string _sanitize_filename(std::optional<std::string_view> s)
{
    const std::string_view rogne = rogner(sans_points_en_tete(s.value_or("")));
    const std::string_view titre = rogne.empty() ? TITRE_PAR_DEFAUT : rogne;
    std::string nom;
    std::size_t caracteres = 0;
    for (std::size_t pos = 0; pos < titre.size() && caracteres < LONGUEUR_MAX_NOM; ++caracteres) {
        const PointCode c = decoder_utf8(titre, pos);
        // an invalid byte decodes as U+FFFD and is kept as it is
        const std::string_view morceau = interdit_dans_un_nom(c.valeur) ? "_" : titre.substr(pos, c.octets);
        if (nom.size() + morceau.size() > OCTETS_MAX_NOM) {
            break;
        }
        nom += morceau;
        pos += c.octets;
    }
    return std::string(rogner(nom));
}

}  // namespace fiches
