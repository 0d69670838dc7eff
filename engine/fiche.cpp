// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fiche.h"

#include "engine/conjuguer.h"
#include "engine/phrase.h"
#include "engine/regles.h"
#include "engine/infinitif.h"
#include "engine/tableau.h"
#include "engine/terminaisons.h"
#include "engine/transposer.h"
#include "texte/table.h"


namespace fiches {

namespace {

// One row per kind, in the order of Genre.
constexpr GenreDeFiche GENRES[] = {
    {Genre::Conjuguer, "conjuguer", "conjuguer dix verbes, chacun avec son sujet et son temps",
     "Conjugue chaque verbe au temps indiqué.", "Conjugaison", tirer_conjuguer, decrire_conjuguer, nullptr, nullptr,
     true, temps_en_usage},
    {Genre::Tableau, "tableau", "compléter quatre tableaux : un verbe, un temps, toutes ses personnes",
     "Complète les tableaux : conjugue chaque verbe au temps indiqué.", "Tableaux de conjugaison", tirer_tableaux,
     decrire_tableau, tableaux_de, nullptr, false, nullptr},
    {Genre::Terminaisons, "terminaisons",
     "écrire la terminaison seule de dix formes des verbes réguliers des 1er et 2e groupes",
     "Écris la terminaison de chaque verbe au temps indiqué.", "Terminaisons", tirer_terminaisons,
     decrire_terminaisons, nullptr, nullptr, false, nullptr, verbe_des_terminaisons,
     "des verbes réguliers du 1er groupe (en -er) ou du 2e groupe (en -ir), non pronominaux",
     "le 1er ou le 2e groupe, ou des verbes comme « chanter » et « finir »"},
    // the forms of the conjugating lines, asked the other way round
    {Genre::Infinitif, "infinitif", "retrouver l'infinitif et le temps de dix formes conjuguées",
     "Écris l'infinitif et le temps de chaque verbe.", "L'infinitif et le temps", tirer_conjuguer,
     decrire_infinitif, nullptr, nullptr, true, temps_en_usage},
    // the conjugating lines, each worded in its sentence
    {Genre::Phrases, "phrases", "conjuguer dix verbes, chacun dans une phrase avec sa majuscule et son point",
     "Complète chaque phrase : conjugue le verbe au temps indiqué.", "Conjugaison en phrases", tirer_phrases,
     decrire_conjuguer, nullptr, choisir_cadres, true, a_des_phrases_au_temps},
    // whole sentences of the bank, each line saying what changes
    {Genre::Transposer, "transposer", "réécrire des phrases entières à un autre temps ou avec un autre sujet",
     "Réécris chaque phrase sur les lignes, comme on te le demande.", "Réécrire des phrases", tirer_transposer,
     decrire_transposer, nullptr, nullptr, false, nullptr},
};
// genre_de_fiche() uses the enum value as an index into GENRES, so a row out of place would hand
// one kind the draw and description of another. Checking it here stops the build instead.
static_assert(une_ligne_par_valeur(GENRES, &GenreDeFiche::genre, NOMBRE_DE_GENRES), "a row per kind, in their order");

}  // namespace

// The span views a constant table with static storage, so a caller may keep it, or a reference to
// one of its rows, for the whole run.
std::span<const GenreDeFiche> genres_de_fiche()
{
    return GENRES;
}

const GenreDeFiche& genre_de_fiche(Genre genre)
{
    // The value of the kind is the index itself, with Genre::Conjuguer at 0 and Genre::Tableau at
    // 1, so `genre` must be one of the enumerators.
    return GENRES[static_cast<std::size_t>(genre)];
}

FicheDecrite decrire_fiche(const Fiche& fiche)
{
    const GenreDeFiche& genre = genre_de_fiche(fiche.genre);
    const std::span<const Exercice> exercices = fiche.exercices;
    FicheDecrite decrite{fiche.genre, fiche.presentation, {}};
    // An item's number is its exercise's distance from the start of the sheet's vector, plus one.
    // `ex` must therefore be a reference into that vector, never a copy, and the spans a kind's
    // `blocs` returns must view the same storage. Numbers then run on from one block to the next:
    // after a first table of six rows, the second starts at 7.
    const auto item = [&](const Exercice& ex) {
        return genre.decrire(ex, static_cast<int>(&ex - exercices.data()) + 1, fiche.presentation);
    };
    // A kind that doesn't cut its items gives exactly one block with its heading left unset, even
    // when the sheet has no exercise; the block is then empty.
    if (genre.blocs == nullptr) {
        Bloc& bloc = decrite.blocs.emplace_back();
        bloc.items.reserve(exercices.size());
        for (const Exercice& ex : exercices) {
            bloc.items.push_back(item(ex));
        }
        return decrite;
    }
    for (const std::span<const Exercice> lignes : genre.blocs(exercices)) {
        Bloc& bloc = decrite.blocs.emplace_back();
        // The heading is read from the first row alone, so a block must hold at least one
        // exercise, and its rows must share their verb and tense.
        bloc.verbe = lignes.front().verbe->infinitif;
        bloc.temps = nom_du_temps(lignes.front().temps, fiche.presentation.noms_des_temps);
        for (const Exercice& ex : lignes) {
            bloc.items.push_back(item(ex));
        }
    }
    return decrite;
}

Fiche tirer_fiche(Genre genre, const MatiereDeTirage& matiere, Generateur& generateur)
{
    // The braces call Fiche's constructor from exercises and a kind, which leaves `presentation`
    // at its default. A caller that wants another one sets it on the result before decrire_fiche()
    // reads it.
    return {genre_de_fiche(genre).tirer(matiere, generateur), genre};
}

}  // namespace fiches
