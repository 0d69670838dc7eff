// SPDX-License-Identifier: GPL-3.0-or-later
// The kind "tableau": whole tables to fill in, each one verb in one tense at its persons
// ("je ______" … "ils / elles ______"), the key the same tables filled in.
//
// A sheet of tables is held as exercises, one per row: a table is a run of rows of the
// same verb and tense, each row's subject the catalogue's pronoun of its person ("je",
// "tu", "il", "nous", "vous", "ils"). The third persons name both pronouns on the page.
#pragma once

#include "engine/exercice.h"
#include "engine/fiche.h"

#include <span>
#include <string>
#include <vector>

namespace fiches {

/// Tables on one sheet, when the selection holds that many verbs and tenses.
inline constexpr int NB_TABLEAUX = 4;

/// The tables of one sheet, as rows. Up to NB_TABLEAUX tables, no two of the same verb
/// and tense: verbs dealt in turn from one shuffle of the known selected verbs, each
/// taking a tense drawn among its selected tenses not yet in a table; a verb that has
/// none left gives its turn. A table's rows are the persons of its tense (the
/// imperative's three, a preset's third persons, or all six) that the pool holds, in
/// table order. Empty when nothing can be drawn.
std::vector<Exercice> tirer_tableaux(const MatiereDeTirage& matiere, Generateur& generateur);

/// The rows of a sheet cut into its tables: runs of the same verb and tense.
std::vector<std::span<const Exercice>> tableaux_de(std::span<const Exercice> lignes);

/// The pronoun of a row as the table names it: "je", "tu", "il / elle", "nous", "vous",
/// "ils / elles"; for the imperative, "(tu)", "(nous)", "(vous)".
std::string pronom_de_ligne(const Exercice& ligne);

/// The pupil's row: "je ______________________", "j' ______________________" where the
/// key's form elides ("j'arriverai"), "il / elle ______________________", imperative
/// "______________________ (tu)".
std::string enonce_ligne_tableau(const Exercice& ligne);

/// The key's row, elided and with the pronominal pronoun as an answer writes it: "j'ai",
/// "je me lève", "il / elle a chanté"; both third persons in full where the participle
/// agrees: "il est venu / elle est venue", "ils sont venus / elles sont venues";
/// imperative "chante (tu)". "???" for a form the verb lacks.
std::string corrige_ligne_tableau(const Exercice& ligne);

/// The pupil's row in the runs of a line: "je " "______________________" "", imperative
/// "" "______________________" " (tu)".
PartiesEnonce parties_ligne_tableau(const Exercice& ligne);

/// A row: its runs and the key's row; for JSON: corrige, enonce, numero (the row's, on
/// the page), sujet ("il / elle"), temps, verbe.
Item decrire_tableau(const Exercice& ligne, int numero, const Presentation& presentation);

}  // namespace fiches
