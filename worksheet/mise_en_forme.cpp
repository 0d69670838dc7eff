// SPDX-License-Identifier: GPL-3.0-or-later
#include "worksheet/mise_en_forme.h"

#include "worksheet/mise_en_page.h"
#include "texte/table.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace fiches {

namespace {

// One row per presentation, in the order of MiseEnForme. Sizes in points.
constexpr MiseEnFormeDeFiche MISES_EN_FORME[] = {
    {MiseEnForme::Standard, "standard", "Standard",
     "la fiche habituelle, en haut de la page, son corrigé en bas", Police::Helvetica,
     Police::HelveticaBold, Police::Helvetica, 12, 9, 10, 15, 11, 0, 0, 0, false, false, false, 0},
    // at least 12 mm to write on, as a seven-year-old writes; a line too long goes on under
    // itself at 1.6 times its size
    {MiseEnForme::Grand, "grand", "Grands caractères",
     "textes en 16 points, lignes de 16 mm pour écrire, la fiche sur une page entière", Police::Helvetica,
     Police::HelveticaBold, Police::Helvetica, 16, 14, 12, 18, 14, 16 * MM, 16 * MM, 0, false, true, true, 1.6 * 16},
    // a row is three heavy lines of the ruling, the text on the lowest, a line too long goes
    // on one heavy line higher; a table's row, two
    {MiseEnForme::Cursive, "cursive", "Cursive sur lignes Seyès",
     "textes en écriture cursive, espaces pour écrire réglés comme un cahier Seyès, la fiche sur une page entière",
     Police::Cursive, Police::HelveticaBold, Police::Helvetica, 26, 14, 12, 18, 22, 3 * 8 * MM, 2 * 8 * MM, 0,
     true, true, true, 8 * MM},
    // 14 pt and more, one column, no italics, room for a line that goes on under itself at
    // 1.6 times its size
    {MiseEnForme::Dys, "dys", "Adaptée aux élèves dyslexiques",
     "police Andika, faite pour les lecteurs débutants, en 14 points, une seule colonne, lignes espacées, "
     "rien de rapetissé, la fiche sur une page entière",
     Police::Andika, Police::AndikaGras, Police::Andika, 14, 14, 12, 18, 14, 15 * MM, 15 * MM, 1, false, true,
     true, 1.6 * 14},
};
static_assert(une_ligne_par_valeur(MISES_EN_FORME, &MiseEnFormeDeFiche::mise_en_forme, NOMBRE_DE_MISES_EN_FORME),
              "a row per presentation, in their order");

constexpr double EPAISSEUR_FORTE = 0.6;  // the ruling's heavy lines
constexpr double EPAISSEUR_FINE = 0.3;   // its fine lines and margin

}  // namespace

std::span<const MiseEnFormeDeFiche> mises_en_forme()
{
    return MISES_EN_FORME;
}

const MiseEnFormeDeFiche& mise_en_forme(MiseEnForme forme)
{
    return MISES_EN_FORME[static_cast<std::size_t>(forme)];
}

std::optional<MiseEnForme> mise_en_forme_nommee(std::string_view nom)
{
    for (const MiseEnFormeDeFiche& f : MISES_EN_FORME) {
        if (nom == f.nom) {
            return f.mise_en_forme;
        }
    }
    return std::nullopt;
}

std::vector<Police> polices_de(const MiseEnFormeDeFiche& forme)
{
    std::vector<Police> polices{Police::Helvetica, Police::HelveticaBold};
    for (const Police p : {forme.police, forme.police_grasse}) {
        if (std::find(polices.begin(), polices.end(), p) == polices.end()) {
            polices.push_back(p);
        }
    }
    return polices;
}

std::vector<Police> polices_manquantes(const MiseEnFormeDeFiche& forme)
{
    std::vector<Police> manquantes;
    for (const Police p : polices_de(forme)) {
        if (const std::string_view fichier = fichier_police(p); !fichier.empty()) {
            std::ifstream f{std::string(fichier), std::ios::binary};
            if (!f || f.peek() == std::ifstream::traits_type::eof()) {
                manquantes.push_back(p);
            }
        }
    }
    return manquantes;
}

void regler_seyes(Canvas& c, double haut, double bas, double base, double marge, bool gris)
{
    const double fine = INTERLIGNE_SEYES / 4;
    // the first fine line at or under the top, on the grid the baselines set
    const double premiere = base + std::floor((haut - base) / fine) * fine;
    int k = static_cast<int>(std::lround((premiere - base) / fine));
    for (double y = premiere; y >= bas - 0.01; y -= fine, --k) {
        const bool forte = k % 4 == 0;
        c.set_stroke(forte ? (gris ? SEYES_FORT_GRIS : SEYES_FORT) : (gris ? SEYES_FIN_GRIS : SEYES_FIN));
        c.set_line_width(forte ? EPAISSEUR_FORTE : EPAISSEUR_FINE);
        c.line(MARGIN, y, A4_WIDTH - MARGIN, y);
    }
    c.set_stroke(gris ? SEYES_MARGE_GRIS : SEYES_MARGE);
    c.set_line_width(EPAISSEUR_FORTE);
    c.line(marge, haut, marge, bas);
    c.set_stroke({0, 0, 0});
    c.set_line_width(1);
}

}  // namespace fiches
