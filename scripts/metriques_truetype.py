#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes worksheet/metriques_truetype.cpp: the advance widths of the TrueType fonts the
# sheets embed, by WinAnsiEncoding byte, in thousandths of the font size, as libharu
# computes them (advance * 1000 / unitsPerEm, cut to an integer; a character the font
# lacks takes glyph 0's). Read from the font files of the Debian packages:
#   python3 scripts/metriques_truetype.py > worksheet/metriques_truetype.cpp
import struct
import sys

POLICES = [
    ("ECOLIER_COURT", "/usr/share/fonts/truetype/ecolier-court/Ecolier-court.ttf"),
    ("ANDIKA", "/usr/share/fonts/truetype/andika/Andika-Regular.ttf"),
    ("ANDIKA_GRAS", "/usr/share/fonts/truetype/andika/Andika-Bold.ttf"),
]

# WinAnsiEncoding 0x80..0x9F; None where the encoding leaves the code empty
WINANSI_80_9F = [
    0x20AC, None, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, None, 0x017D, None,
    None, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, None, 0x017E, 0x0178,
]


def tables(octets):
    n = struct.unpack(">H", octets[4:6])[0]
    t = {}
    for i in range(n):
        tag, _, debut, longueur = struct.unpack(">4sIII", octets[12 + 16 * i: 28 + 16 * i])
        t[tag.decode()] = octets[debut: debut + longueur]
    return t


def cmap_unicode(cmap):
    n = struct.unpack(">H", cmap[2:4])[0]
    choix = None
    for i in range(n):
        plateforme, codage, decalage = struct.unpack(">HHI", cmap[4 + 8 * i: 12 + 8 * i])
        if (plateforme, codage) in ((3, 1), (0, 3)) and struct.unpack(">H", cmap[decalage: decalage + 2])[0] == 4:
            choix = decalage
            break
    s = cmap[choix:]
    segments = struct.unpack(">H", s[6:8])[0] // 2
    fins = struct.unpack(">%dH" % segments, s[14: 14 + 2 * segments])
    o = 16 + 2 * segments
    debuts = struct.unpack(">%dH" % segments, s[o: o + 2 * segments])
    deltas = struct.unpack(">%dh" % segments, s[o + 2 * segments: o + 4 * segments])
    base_offsets = o + 4 * segments
    offsets = struct.unpack(">%dH" % segments, s[base_offsets: base_offsets + 2 * segments])

    def glyphe(u):
        for i in range(segments):
            if debuts[i] <= u <= fins[i]:
                if offsets[i] == 0:
                    return (u + deltas[i]) & 0xFFFF
                adresse = base_offsets + 2 * i + offsets[i] + 2 * (u - debuts[i])
                g = struct.unpack(">H", s[adresse: adresse + 2])[0]
                return (g + deltas[i]) & 0xFFFF if g else 0
        return 0
    return glyphe


def largeurs(chemin):
    octets = open(chemin, "rb").read()
    t = tables(octets)
    upem = struct.unpack(">H", t["head"][18:20])[0]
    metriques = struct.unpack(">H", t["hhea"][34:36])[0]
    avances = [struct.unpack(">H", t["hmtx"][4 * i: 4 * i + 2])[0] for i in range(metriques)]
    glyphe = cmap_unicode(t["cmap"])
    resultat = []
    for b in range(0x20, 0x100):
        u = b if not 0x80 <= b <= 0x9F else WINANSI_80_9F[b - 0x80]
        if b == 0x7F or u is None:
            resultat.append(0)
            continue
        g = glyphe(u)
        avance = avances[min(g, metriques - 1)]
        resultat.append(avance * 1000 // upem)
    return resultat


def main():
    sortie = sys.stdout
    sortie.write("// SPDX-License-Identifier: GPL-3.0-or-later\n")
    sortie.write("// Written by scripts/metriques_truetype.py from the font files; do not edit.\n")
    sortie.write("// Advance widths by WinAnsiEncoding byte from 0x20 to 0xFF, in thousandths of the font\n")
    sortie.write("// size, as libharu measures and embeds them; 0 for the codes the encoding leaves empty.\n")
    sortie.write('#include "worksheet/metriques_truetype.h"\n\nnamespace fiches {\n\n')
    for nom, chemin in POLICES:
        l = largeurs(chemin)
        sortie.write("// %s\nconst std::array<short, 224> %s = {\n" % (chemin, nom))
        for ligne in range(14):
            valeurs = ", ".join("%4d" % v for v in l[16 * ligne: 16 * ligne + 16])
            sortie.write("    %s,  // 0x%X0\n" % (valeurs, ligne + 2))
        sortie.write("};\n\n")
    sortie.write("}  // namespace fiches\n")


main()
