// SPDX-License-Identifier: GPL-3.0-or-later
// The program's tables indexed by an enumeration (the kinds of sheets, their pages, the
// fields of a request): one row per enumerator, row i holding enumerator i, so that a row is
// found by its enumerator and a table left short fails to compile.
#pragma once

#include <cstddef>

namespace fiches {

/// Whether `table` has `nombre` rows, row i holding enumerator i in its member `cle`:
/// `static_assert(une_ligne_par_valeur(GENRES, &GenreDeFiche::genre, NOMBRE_DE_GENRES))`.
template <typename Ligne, typename Enum, std::size_t N>
constexpr bool une_ligne_par_valeur(const Ligne (&table)[N], Enum Ligne::*cle, std::size_t nombre)
{
    if (N != nombre) {
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) {
        if (table[i].*cle != static_cast<Enum>(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace fiches
