// SPDX-License-Identifier: GPL-3.0-or-later
// The form of fiches-web and what comes back from it: the fields of a query string made
// into the road's request, the page of the form with the choices a query holds, and the
// page that says why a request was refused. The fields are the request's (champs.h): the
// command line's options by name, but for the two choices of printing.
#pragma once

#include "route/champs.h"
#include "route/requete.h"

#include <map>
#include <string>
#include <string_view>

namespace fiches {

/// The fields of a query string, decoded, each value under its name, in the order given
/// ("groupes=1&groupes=2" holds two values for "groupes").
using Champs = std::multimap<std::string, std::string>;

/// The fields of a raw query string ("groupes=1&titre=Le+pr%C3%A9sent"), percent-decoded,
/// every pair kept as sent and in its order: a name's value runs from its first "=" to the
/// next "&" ("titre=x=y" is the title "x=y"), a name without "=" has an empty value.
Champs champs_de_requete(std::string_view requete);

/// Where the pages send a user for the lists of names (the form lists them), and the
/// persons named in words, as the form's boxes say them.
inline constexpr Renvois RENVOIS_WEB{
    .verbes = "La liste des verbes est sur la page du formulaire.",
    .temps = "La liste des temps est sur la page du formulaire.",
    .niveaux = "La liste des niveaux est sur la page du formulaire.",
    .personnes_en_mots = true,
    .etiquettes = true,
    .aucun_verbe = "Aucun verbe choisi : choisissez un niveau, ou cochez un groupe ou des verbes dans « Verbes, "
                   "temps et sujets ».",
    .aucun_temps = "Aucun temps choisi : choisissez un niveau, ou cochez des temps dans « Verbes, temps et sujets ».",
};

/// Why sheets of a kind could not be drawn from a selection that holds (verbs that have
/// none of the forms the kind asks for at those tenses: « j'achèterai » for the endings),
/// and what to choose instead.
std::string message_rien_a_tirer(Genre genre);

/// The form's own field beside the request's: the grade whose boxes the page ticked
/// (empty: none), so that a box unticked of it is read as left out.
inline constexpr std::string_view CHAMP_CASES_DU_NIVEAU = "cases-du-niveau";

/// The request's fields an address may hold that the form has no control for: the box of
/// sentences of older pages (now the kind « phrases »), and what is taken out of a grade
/// (the boxes say it).
inline constexpr Champ CHAMPS_SANS_CONTROLE[] = {Champ::Phrases, Champ::Sauf};

/// The longest title the form offers to type, in characters.
inline constexpr int TITRE_MAX_FORMULAIRE = 200;

/// The request the fields ask for, field by field of the request's table: each list
/// field's values as given (repeated or comma lists alike), a check box present unless its
/// value is "0", a single field left empty (copies, seed, kind, title) as none. Texts are
/// composed (NFC), as the road expects them.
Requete requete_de(const Champs& champs);

/// The query string that asks again for what `champs` asked for, percent-encoded
/// ("groupes=1&titre=Le%20pr%C3%A9sent"); empty for no field.
std::string chaine_de_requete(const Champs& champs);

/// The page of the form, with the boxes and fields of `champs` already filled in, and the
/// verbs and tenses of the grade preset it names ticked.
std::string page_formulaire(const Champs& champs);

/// The page of a refused request: its messages, and a link back to the form that keeps
/// the choices of `champs`. `racine` is the way from the refused address to the form's,
/// relative ("./", "../"), as every URL of the pages is: behind a proxy that serves the
/// program under a path of its own ("/fiches/"), an absolute "/" would leave it.
std::string page_refus(std::string_view titre, const std::vector<std::string>& messages, const Champs& champs,
                       std::string_view racine);

}  // namespace fiches
