// SPDX-License-Identifier: GPL-3.0-or-later
// The text helpers every module shares: character classes, comma lists, hexadecimal,
// and the escape of text shown back to the user.
#include "texte/texte.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fiches {
namespace {

// What a message may show of any bytes: the printable as they are, everything a terminal
// would obey or hide escaped, byte by byte where the bytes are not a character.
TEST(Texte, EchapperMontreCeQuiSeCacherait)
{
    struct Cas {
        const char* nom;
        std::string octets;
        std::string montre;
    };
    const Cas cas[] = {
        {"imprimable", "élève s’asseoir 😀", "élève s’asseoir 😀"},
        {"sauts et tabulation", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"échappement de terminal", "ici\x1b[31mX", "ici\\x1b[31mX"},
        {"nul et suppression", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"contrôle C1, deux octets", "a\xC2\x9B" "b", "a\\xc2\\x9bb"},
        {"octets qui ne sont pas de l'UTF-8", "\xFF\xC3", "\\xff\\xc3"},
        {"inversion de sens", "fiche\u202Efdp.exe", "fiche\\u{202E}fdp.exe"},
        {"espace sans chasse, trait d'union conditionnel", "a\u200Bb\u00ADc", "a\\u{200B}b\\u{00AD}c"},
        {"étiquette hors du plan de base", "a\U000E0001", "a\\u{E0001}"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(echapper(c.octets), c.montre) << c.nom;
    }
}

TEST(Texte, ClassesDeCaracteres)
{
    for (const char32_t c : {U'\0', U'\x1F', U'\x7F', U'\x80', U'\x9F'}) {
        EXPECT_TRUE(est_controle(c)) << static_cast<unsigned>(c);
    }
    for (const char32_t c : {U' ', U'~', U'\xA0', U'é', U'\u202E'}) {
        EXPECT_FALSE(est_controle(c)) << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(est_format(U'\u202E'));
    EXPECT_FALSE(est_format(U'\x1B'));
}

TEST(Texte, Hexadecimal)
{
    EXPECT_EQ(hexadecimal(0x1B, 2), "1b");
    EXPECT_EQ(hexadecimal(0, 2), "00");
    EXPECT_EQ(hexadecimal(0x0A, 4), "000a");
    EXPECT_EQ(hexadecimal(0xAD, 4, true), "00AD");
    EXPECT_EQ(hexadecimal(0xE0001, 4, true), "E0001");  // more digits than asked when needed
    EXPECT_EQ(hexadecimal(0xFF, 2, true), "FF");
}

TEST(Texte, ElementsDeListe)
{
    struct Cas {
        std::string liste;
        std::vector<std::string> elements;
    };
    const Cas cas[] = {
        {"être, avoir", {"être", "avoir"}},
        {"", {}},
        {" , ,", {}},
        {"se lever,\u00A0aller ,", {"se lever", "aller"}},  // Unicode blanks too
        {"indicatif présent", {"indicatif présent"}},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(elements_de_liste(c.liste), c.elements) << c.liste;
    }
}

}  // namespace
}  // namespace fiches
