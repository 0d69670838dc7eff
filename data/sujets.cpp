// SPDX-License-Identifier: GPL-3.0-or-later
// The subject catalogue: 80 subjects, each with person, number and gender.
#include "data/donnees_conjugaison.h"

#include <algorithm>

namespace fiches {

// The list is built on the first call and lives until the program ends, so the pointers that the
// two pool functions take into it stay valid. The gender of a row is the one used for agreement,
// even where the label does not show it: "je", "tu", "nous" and "vous" are filed as masculine. The
// first person singular has one feminine row, number 13, whose label carries a first name to make
// the gender visible.
const std::vector<Sujet>& catalogue_sujets()
{
    // Mixed pairs are masculine plural; "Lucas et Emma" stands twice, which doubles its
    // weight within the third person plural masculine group.
    static const std::vector<Sujet> sujets = {
        {"je", 1, 'S', 'M'},  // 1
        {"tu", 2, 'S', 'M'},  // 2
        {"il", 3, 'S', 'M'},  // 3
        {"elle", 3, 'S', 'F'},  // 4
        {"nous", 1, 'P', 'M'},  // 5
        {"vous", 2, 'P', 'M'},  // 6
        {"ils", 3, 'P', 'M'},  // 7
        {"elles", 3, 'P', 'F'},  // 8
        {"ma voisine", 3, 'S', 'F'},  // 9
        {"mon voisin", 3, 'S', 'M'},  // 10
        {"mes voisines", 3, 'P', 'F'},  // 11
        {"mes voisins", 3, 'P', 'M'},  // 12
        {"moi, Julia, je", 1, 'S', 'F'},  // 13
        {"moi, Jules, je", 1, 'S', 'M'},  // 14
        {"on", 3, 'S', 'M'},  // 15
        {"le chat", 3, 'S', 'M'},  // 16
        {"la chatte", 3, 'S', 'F'},  // 17
        {"mon père", 3, 'S', 'M'},  // 18
        {"ma mère", 3, 'S', 'F'},  // 19
        {"le boulanger", 3, 'S', 'M'},  // 20
        {"la boulangère", 3, 'S', 'F'},  // 21
        {"l'étudiant", 3, 'S', 'M'},  // 22
        {"l'étudiante", 3, 'S', 'F'},  // 23
        {"un enfant", 3, 'S', 'M'},  // 24
        {"le roi", 3, 'S', 'M'},  // 25
        {"la reine", 3, 'S', 'F'},  // 26
        {"les enfants", 3, 'P', 'M'},  // 27
        {"les filles", 3, 'P', 'F'},  // 28
        {"mes parents", 3, 'P', 'M'},  // 29
        {"tes sœurs", 3, 'P', 'F'},  // 30
        {"les professeurs", 3, 'P', 'M'},  // 31
        {"quelques femmes", 3, 'P', 'F'},  // 32
        {"les oiseaux", 3, 'P', 'M'},  // 33
        {"les lionnes", 3, 'P', 'F'},  // 34
        {"le soleil", 3, 'S', 'M'},  // 35
        {"la pluie", 3, 'S', 'F'},  // 36
        {"le vent", 3, 'S', 'M'},  // 37
        {"la montagne", 3, 'S', 'F'},  // 38
        {"les ordinateurs", 3, 'P', 'M'},  // 39
        {"les étoiles", 3, 'P', 'F'},  // 40
        {"le problème", 3, 'S', 'M'},  // 41
        {"la solution", 3, 'S', 'F'},  // 42
        {"tout le monde", 3, 'S', 'M'},  // 43
        {"quelqu'un", 3, 'S', 'M'},  // 44
        {"personne", 3, 'S', 'M'},  // 45
        {"chacun", 3, 'S', 'M'},  // 46
        {"chacune", 3, 'S', 'F'},  // 47
        {"certains", 3, 'P', 'M'},  // 48
        {"certaines", 3, 'P', 'F'},  // 49
        {"plusieurs", 3, 'P', 'M'},  // 50
        {"celui-ci", 3, 'S', 'M'},  // 51
        {"celle-là", 3, 'S', 'F'},  // 52
        {"mon ami et moi", 1, 'P', 'M'},  // 53
        {"mon amie et moi", 1, 'P', 'M'},  // 54
        {"toi et lui", 2, 'P', 'M'},  // 55
        {"toi et elle", 2, 'P', 'M'},  // 56
        {"Pierre et Paul", 3, 'P', 'M'},  // 57
        {"Marie et Julie", 3, 'P', 'F'},  // 58
        {"Paul et Marie", 3, 'P', 'M'},  // 59
        {"le chien et la chatte", 3, 'P', 'M'},  // 60
        {"la pomme et la poire", 3, 'P', 'F'},  // 61
        {"lui et elle", 3, 'P', 'M'},  // 62
        {"Lucas", 3, 'S', 'M'},  // 63
        {"Emma", 3, 'S', 'F'},  // 64
        {"Maxime", 3, 'S', 'M'},  // 65
        {"Camille", 3, 'S', 'F'},  // 66
        {"Benjamin", 3, 'S', 'M'},  // 67
        {"Chloé", 3, 'S', 'F'},  // 68
        {"Samuel", 3, 'S', 'M'},  // 69
        {"Sarah", 3, 'S', 'F'},  // 70
        {"Thomas", 3, 'S', 'M'},  // 71
        {"Léa", 3, 'S', 'F'},  // 72
        {"Louis", 3, 'S', 'M'},  // 73
        {"Jeanne et Pauline", 3, 'P', 'F'},  // 74
        {"Thomas et Louis", 3, 'P', 'M'},  // 75
        {"Chloé et Benjamin", 3, 'P', 'M'},  // 76
        {"Samuel et Sarah", 3, 'P', 'M'},  // 77
        {"Lucas et Emma", 3, 'P', 'M'},  // 78
        {"Maxime et Camille", 3, 'P', 'M'},  // 79
        {"Lucas et Emma", 3, 'P', 'M'},  // 80
    };
    return sujets;
}

// Returns pointers into the caller's catalogue, in its order, and copies no subject: the storage
// behind the span must outlive the pool. A catalogue without pronouns gives an empty pool.
std::vector<const Sujet*> sujets_pronoms(std::span<const Sujet> catalogue)
{
    // "on" is not in this list, although it is a pronoun too, so row 15 stays out of the pool.
    static constexpr std::array<std::string_view, 8> pronoms = {"je", "tu", "il", "elle", "nous", "vous", "ils", "elles"};
    std::vector<const Sujet*> pool;
    for (const Sujet& s : catalogue) {
        // The whole label must match, byte for byte. "moi, Julia, je" ends in a pronoun but is not
        // equal to one, so the catalogue above yields exactly its rows 1 to 8.
        if (std::find(pronoms.begin(), pronoms.end(), s.etiquette) != pronoms.end()) {
            pool.push_back(&s);
        }
    }
    return pool;
}

// Gives the same kind of pool as sujets_pronoms, without the filter, and with the same condition
// on the lifetime of the catalogue. Rows that stand twice are kept twice: the catalogue above
// gives 80 pointers, two of them to separate "Lucas et Emma" rows, which preserves the double
// weight.
std::vector<const Sujet*> tous_les_sujets(std::span<const Sujet> catalogue)
{
    std::vector<const Sujet*> pool;
    pool.reserve(catalogue.size());
    // The loop variable has to be a reference: with a copy, the address stored would be that of a
    // local that is gone after each turn.
    for (const Sujet& s : catalogue) {
        pool.push_back(&s);
    }
    return pool;
}

}  // namespace fiches
