// SPDX-License-Identifier: GPL-3.0-or-later
// Sentence frames: the sentences an exercise of a verb may stand in ("Demain, {sujet}
// ___ à la piscine."), with the persons, the kind of subject and the tenses each one
// reads right with. The bank is data/phrases.txt, built into the program and read once;
// its first lines describe the format.
#pragma once

#include "data/donnees_conjugaison.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

/// The subjects a frame's complement suits, beyond the verb's own needs: "à l'école" wants
/// a person, "dans le jardin" a person or an animal, "là" a person or an animal; a thing
/// only where the frame is written for things (« Le vent tourne autour de la maison. »).
enum class EtresDuCadre { Tous, Vivants, Humains, Choses };

/// One frame of the bank.
struct Cadre {
    std::string infinitif;              ///< a verb of the command line's index
    std::bitset<6> personnes;           ///< by SIX_PERSONNES order; all set: every person
    EtresDuCadre etres = EtresDuCadre::Tous;
    /// The subjects the frame names, by their labels ("la chatte", "les oiseaux"): it takes
    /// those alone; none: the subjects of `etres`, things only when `etres` is Choses.
    std::vector<std::string> sujets_nommes;
    std::bitset<16> temps;              ///< by TOUS_LES_TEMPS order
    std::string phrase;                 ///< "Demain, {sujet} ___ à la piscine."
    int ligne = 0;                      ///< its line in the bank, from 1

    bool prend_la_personne(int personne, char nombre) const;
    bool prend_le_temps(std::string_view temps) const;
};

/// The marks of a frame's sentence: the subject, the verb's blank, and the possessives
/// that agree with the subject ("{mon}" -> mon, ton, son, notre, votre, leur).
inline constexpr std::string_view MARQUE_SUJET = "{sujet}";
inline constexpr std::string_view MARQUE_VERBE = "___";
inline constexpr std::string_view MARQUE_MON = "{mon}";
inline constexpr std::string_view MARQUE_MA = "{ma}";
inline constexpr std::string_view MARQUE_MES = "{mes}";

/// A line of a bank that could not be read, and why.
struct ErreurCadre {
    int ligne;
    std::string message;
};

struct BanqueDeCadres {
    std::vector<Cadre> cadres;          ///< in the bank's order
    std::vector<ErreurCadre> erreurs;   ///< the lines left out
};

/// Reads a bank: one frame a line, "infinitif | sujets | temps | phrase"; "#" comments
/// and blank lines skipped. A line that breaks the format, names a verb `connus` lacks
/// or comes out of the verbs' code-point order is left out with its reason.
BanqueDeCadres lire_cadres(std::string_view texte, const IndexVerbes& connus);

/// The text of data/phrases.txt, as it was built into the program.
std::string_view texte_des_phrases();

/// The program's bank, read once from `texte_des_phrases()` over every verb the command
/// line knows.
const BanqueDeCadres& banque_de_cadres();

/// The frames of one verb, in the bank's order; empty for a verb without any.
std::vector<const Cadre*> cadres_du_verbe(std::string_view infinitif);

}  // namespace fiches
