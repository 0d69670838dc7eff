// SPDX-License-Identifier: GPL-3.0-or-later
// The road's messages: why a sheet could not be made, why a write failed, what a title
// could not print; the same French texts for every front.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fiches {

/// Why a sheet could not be made, in the order the road meets them.
enum class Echec { AucunVerbe, AucunTemps, AucunExercice, EcritureImpossible };

/// What the user is told: the title of the window's box and the text both fronts show.
struct Message {
    std::string_view titre;
    std::string_view texte;
};

/// The message of each failure: the box title and the text, as the table in messages.cpp gives them.
Message message_echec(Echec echec);

/// The message of a written sheet; the path follows the text.
inline constexpr Message FICHE_ENREGISTREE{"PDF créé", "Le fichier a été enregistré :"};

/// What a front tells of the characters a title could not print (`caracteres_remplaces`):
/// "caractères remplacés par « ? » : ≠ 😀". A character
/// that shows nothing by itself (a control, a combining accent, a direction mark) is
/// named by its code point: "U+0301".
std::string message_remplaces(const std::vector<char32_t>& caracteres);

/// The error of a PDF that could not be rendered (the writer failed, memory ran out).
std::error_code erreur_rendu() noexcept;

/// Why a write failed, in French: "dossier introuvable", "permission refusée", "disque
/// plein"… An unknown code still gets a French text, with its number.
std::string raison_ecriture(std::error_code erreur);

/// The text of a failed write followed by its path and reason
/// ("… /chemin/fiche.pdf : dossier introuvable").
/// `chemin` is shown as given: a front that prints it escapes it first.
std::string message_ecriture(std::string_view chemin, std::error_code erreur);

}  // namespace fiches
