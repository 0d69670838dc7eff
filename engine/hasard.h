// SPDX-License-Identifier: GPL-3.0-or-later
// The two random operations every draw of a sheet uses, the same on every standard
// library: one choice among n, and a shuffle.
#pragma once

#include "tirage.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace fiches {

/// Uniform choice of an index in [0, n), n > 0, taken from the generator's raw output
/// alone: the Mersenne Twister's sequence is fixed by the C++ standard, while the standard
/// distributions differ from one standard library to another. Outputs below 2^64 mod n are
/// drawn again, so the values kept fall evenly into the n classes of x mod n.
inline std::size_t choisir(Generateur& g, std::size_t n)
{
    static_assert(Generateur::min() == 0 && Generateur::max() == std::numeric_limits<std::uint64_t>::max());
    const auto borne = static_cast<std::uint64_t>(n);
    const std::uint64_t rejetes = (0 - borne) % borne;  // 2^64 mod n
    std::uint64_t x = g();
    while (x < rejetes) {
        x = g();
    }
    return static_cast<std::size_t>(x % borne);
}

/// Uniform shuffle (Fisher-Yates), the same on every standard library, unlike std::shuffle.
template <class T>
void melanger(std::vector<T>& v, Generateur& g)
{
    for (std::size_t i = v.size(); i > 1; --i) {
        std::swap(v[i - 1], v[choisir(g, i)]);
    }
}

}  // namespace fiches
