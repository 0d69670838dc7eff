// SPDX-License-Identifier: GPL-3.0-or-later
// Advance widths of the TrueType fonts the sheets embed (metriques_truetype.cpp, written
// from the font files by scripts/metriques_truetype.py), by WinAnsiEncoding byte from 0x20.
#pragma once

#include <array>

namespace fiches {

extern const std::array<short, 224> ECOLIER_COURT;
extern const std::array<short, 224> ANDIKA;
extern const std::array<short, 224> ANDIKA_GRAS;

}  // namespace fiches
