// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/enonce.h"

#include "engine/phrase.h"
#include "engine/regles.h"

#include <utility>

namespace fiches {

namespace {

std::optional<std::string_view> forme_stockee(const Exercice& ex)
{
    // Empty when the verb has no form for this tense, person and number; both the pupil line and
    // the key start from this lookup.
    return forme(*ex.verbe, ex.temps, ex.sujet->personne, ex.sujet->nombre);
}

}  // namespace

std::string_view nom_du_temps(std::string_view temps, NomsDesTemps noms)
{
    static constexpr std::pair<std::string_view, std::string_view> NOMS_DE_LA_CLASSE[] = {
        {"indicatif présent", "présent"},
        {"indicatif imparfait", "imparfait"},
        {"indicatif futur simple", "futur"},
        {"indicatif passé composé", "passé composé"},
    };
    // A tense outside the table falls through both tests and keeps its catalogue name.
    if (noms == NomsDesTemps::Classe) {
        for (const auto& [catalogue, classe] : NOMS_DE_LA_CLASSE) {
            if (catalogue == temps) {
                return classe;
            }
        }
    }
    // cycle 3 keeps the mood where the tense's name alone is shared: présent, passé
    constexpr std::string_view indicatif = "indicatif ";
    if (noms == NomsDesTemps::Cycle3 && temps.starts_with(indicatif) && temps != "indicatif présent") {
        // Dropping the ten bytes of "indicatif " turns "indicatif passé simple" into "passé
        // simple". The result still points into the caller's text, which must outlive it.
        return temps.substr(indicatif.size());
    }
    return temps;
}

Presentation presentation_de_classe(NomsDesTemps noms)
{
    return {"Conjugue chaque verbe au temps indiqué.", noms, " (corrigé)"};
}

std::string indication(const Exercice& ex, NomsDesTemps noms)
{
    std::string parentheses = " (" + ex.verbe->infinitif + ", " + std::string(nom_du_temps(ex.temps, noms));
    if (_is_imperative(ex.temps)) {
        // no subject before the blank: the label names the person inside the parentheses
        parentheses += ", " + ex.sujet->etiquette;
    }
    return parentheses + ")";
}

PartiesEnonce parties_eleve(const Exercice& ex, NomsDesTemps noms)
{
    // The frame is tested before the mood, so an imperative with a frame is worded as a sentence
    // too.
    if (ex.cadre != nullptr) {
        return phrase_eleve(ex, noms);
    }
    if (_is_imperative(ex.temps)) {
        return {"", blancs, indication(ex, noms)};
    }
    const std::string sujet_affiche = sujet_devant_verbe(ex.sujet->etiquette, forme_stockee(ex), ex.verbe->h_muet);
    // The space is added even after an elided subject, giving "j' " before the blank, whereas the
    // key joins the two.
    return {sujet_affiche + " ", blancs, indication(ex, noms)};
}

std::string _student_text(const Exercice& ex, NomsDesTemps noms)
{
    const PartiesEnonce p = parties_eleve(ex, noms);
    return p.avant + std::string(p.blanc) + p.apres;
}

PartiesCorrection _correction_parts(const Exercice& ex)
{
    if (ex.cadre != nullptr) {
        return phrase_corrigee(ex);
    }
    const bool imperatif = _is_imperative(ex.temps);
    const std::optional<std::string_view> stockee = forme_stockee(ex);
    if (!stockee) {
        return {"", imperatif ? "???" : sujet_devant_verbe(ex.sujet->etiquette, std::nullopt) + " ???", ""};
    }
    std::string forme_accordee = _accorder_participe_passe(ex, *stockee);
    if (imperatif) {
        return {"", std::move(forme_accordee), ""};
    }
    // The subject is fitted to the form after agreement, the one actually printed beside it.
    const std::string sujet_affiche = sujet_devant_verbe(ex.sujet->etiquette, forme_accordee, ex.verbe->h_muet);
    // Only U+0027 counts as an elision here: "j'" and "aime" join as "j'aime", while "je" and
    // "chante" get a space. A subject ending in another apostrophe would be followed by a space.
    const bool elide = sujet_affiche.ends_with('\'');
    return {"", sujet_affiche + (elide ? "" : " ") + forme_accordee, ""};
}

}  // namespace fiches
