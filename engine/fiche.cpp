// SPDX-License-Identifier: GPL-3.0-or-later
#include "fiche.h"

#include "conjuguer.h"
#include "phrase.h"

#include <iterator>

namespace fiches {

namespace {

// One row per kind, in the order of Genre.
constexpr GenreDeFiche GENRES[] = {
    {Genre::Conjuguer, "conjuguer", tirer_conjuguer, decrire_conjuguer, nullptr},
    {Genre::Phrases, "phrases", tirer_phrases, decrire_phrases, choisir_cadres},
};
static_assert([] {
    for (std::size_t i = 0; i < std::size(GENRES); ++i) {
        if (GENRES[i].genre != static_cast<Genre>(i)) {
            return false;
        }
    }
    return true;
}(), "GENRES runs in the order of Genre");
static_assert(std::size(GENRES) == static_cast<std::size_t>(Genre::Phrases) + 1, "one row per kind: the last kind here");

}  // namespace

std::span<const GenreDeFiche> genres_de_fiche()
{
    return GENRES;
}

const GenreDeFiche& genre_de_fiche(Genre genre)
{
    return GENRES[static_cast<std::size_t>(genre)];
}

Fiche tirer_fiche(Genre genre, const MatiereDeTirage& matiere, Generateur& generateur)
{
    return {genre_de_fiche(genre).tirer(matiere, generateur), genre};
}

}  // namespace fiches
