// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet of any kind drawn on a page, from its description (`decrire_fiche`): one table
// of pages, a row per kind, says how each lays out its pupil's part and its key. Where the
// parts go and in what colours is the page's business (`dessiner_jeu`): a kind draws its
// pupil part down to where it is told, and its key where it is told, under the cut line
// or gathered with others.
#pragma once

#include "worksheet/canvas.h"
#include "engine/fiche.h"
#include "engine/transposer.h"
#include "worksheet/mise_en_page.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace fiches {

/// How many items a sheet of a kind may have: lines, or tables.
struct NombreDItems {
    int minimum;
    int maximum;
    int par_defaut;  ///< as many as a half page holds: more, and the sheet takes a whole page
};

inline constexpr NombreDItems LIGNES{5, 20, 10};
inline constexpr NombreDItems TABLEAUX{1, 6, 4};
/// Sentences to rewrite: each takes its line, the sentence and room to write it again.
inline constexpr NombreDItems PHRASES_A_REECRIRE{2, 8, PHRASES_A_TRANSPOSER};

/// How a kind lays out its page.
struct PageDeGenre {
    Genre genre;
    /// The pupil's part, from the top of the page down to `bas`.
    void (*eleve)(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs);
    /// The key in the block that starts at `haut`.
    void (*corrige)(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut, PlaceDuCorrige place,
                    const Palette& couleurs);
    /// The height of the key gathered with others on a page of keys, heading included.
    double (*hauteur_rassemblee)(const FicheDecrite& fiche);
    /// How many items its sheets may have.
    NombreDItems nombre;
    /// Its grid when a presentation gives each line its own height: columns, and lines to
    /// write on for one item (a table: its heading and its six rows).
    int colonnes;
    int lignes_par_item;
};

/// Every kind's page, in the order of Genre.
std::span<const PageDeGenre> pages_de_genre();
const PageDeGenre& page_de_genre(Genre genre);

/// The pupil's part of `fiche` in its kind's layout, from the top of the page down to `bas`.
void dessiner_eleve(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double bas, const Palette& couleurs);

/// The key of `fiche` in its kind's layout, in the block that starts at `haut`.
void dessiner_corrige(Canvas& c, const FicheDecrite& fiche, const EnTeteFiche& tete, double haut,
                      PlaceDuCorrige place, const Palette& couleurs);

/// The items of `fiche` as its page counts them: its tables, or its lines.
std::size_t nombre_d_items(const FicheDecrite& fiche);

/// How many items of `fiche` fit on one pupil's page from `haut` down to `bas` in the
/// presentation `forme`: all of them when its rows share the room.
std::size_t items_par_page(const FicheDecrite& fiche, const MiseEnFormeDeFiche& forme, double haut, double bas);

/// `fiche` cut into parts of at most `par_page` items, in order.
std::vector<FicheDecrite> decouper(const FicheDecrite& fiche, std::size_t par_page);

/// The columns of a kind's grid in a presentation: the kind's, at most the presentation's.
int colonnes_de(const MiseEnFormeDeFiche& forme, int colonnes);

/// The whole page of `fiche`, titled `titre`: its pupil half, the cut line and its key
/// half; with `copie`, its number in a class set on both halves.
void dessiner_fiche(Canvas& c, const Fiche& fiche, std::string_view titre,
                    std::optional<NumeroCopie> copie = std::nullopt, const Palette& couleurs = PALETTE_COULEUR);

}  // namespace fiches
