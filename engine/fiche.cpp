// SPDX-License-Identifier: GPL-3.0-or-later
#include "fiche.h"

#include "conjuguer.h"
#include "phrase.h"
#include "regles.h"
#include "infinitif.h"
#include "tableau.h"
#include "terminaisons.h"

#include <iterator>

namespace fiches {

namespace {

// One row per kind, in the order of Genre.
constexpr GenreDeFiche GENRES[] = {
    {Genre::Conjuguer, "conjuguer", "conjuguer dix verbes, chacun avec son sujet et son temps", tirer_conjuguer,
     decrire_conjuguer, nullptr, true, temps_en_usage},
    {Genre::Tableau, "tableau", "compléter quatre tableaux : un verbe, un temps, toutes ses personnes",
     tirer_tableaux, decrire_tableau, nullptr, false, nullptr},
    {Genre::Terminaisons, "terminaisons",
     "écrire la terminaison seule de dix formes des verbes réguliers des 1er et 2e groupes", tirer_terminaisons,
     decrire_terminaisons, nullptr, false, nullptr},
    // the forms of the conjugating lines, asked the other way round
    {Genre::Infinitif, "infinitif", "retrouver l'infinitif et le temps de dix formes conjuguées", tirer_conjuguer,
     decrire_infinitif, nullptr, true, temps_en_usage},
    {Genre::Phrases, "phrases", "conjuguer dix verbes, chacun dans une phrase avec sa majuscule et son point",
     tirer_phrases, decrire_phrases, choisir_cadres, true, a_des_phrases_au_temps},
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
