// SPDX-License-Identifier: GPL-3.0-or-later
// The conjugation data: the records every module passes around, the tense catalogue,
// the subject catalogue and the verb table. All of it is static: built once, on first
// use, and never changed afterwards.
//
// Conventions kept everywhere:
//  - persons run 1S, 2S, 3S, 1P, 2P, 3P; the two imperative tenses have 2S, 1P, 2P only;
//  - a form is stored under (tense name, person, number); gender is not part of the key;
//  - a key a verb does not hold yields no form (std::nullopt), never an error;
//  - codes: person 1..3, number 'S'/'P', gender 'M'/'F', ordered as text ('P' < 'S', 'F' < 'M').
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fiches {

// ---------------------------------------------------------------- tenses

/// The sixteen tense names, in catalogue order (the order of the tense boxes).
inline constexpr std::array<std::string_view, 16> TOUS_LES_TEMPS = {
    "indicatif présent",          "indicatif imparfait",
    "indicatif passé composé",    "indicatif plus-que-parfait",
    "indicatif passé simple",     "indicatif passé antérieur",
    "indicatif futur simple",     "indicatif futur antérieur",
    "subjonctif présent",         "subjonctif passé",
    "subjonctif imparfait",       "subjonctif plus-que-parfait",
    "conditionnel présent",       "conditionnel passé",
    "impératif présent",          "impératif passé",
};

/// Compound tense -> the simple tense in which its auxiliary is conjugated.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 8> TEMPS_COMPOSES = {{
    {"indicatif passé composé", "indicatif présent"},
    {"indicatif plus-que-parfait", "indicatif imparfait"},
    {"indicatif passé antérieur", "indicatif passé simple"},
    {"indicatif futur antérieur", "indicatif futur simple"},
    {"subjonctif passé", "subjonctif présent"},
    {"subjonctif plus-que-parfait", "subjonctif imparfait"},
    {"conditionnel passé", "conditionnel présent"},
    {"impératif passé", "impératif présent"},
}};

/// Position of a tense name in TOUS_LES_TEMPS, or -1 for a name that is not there.
constexpr int indice_temps(std::string_view temps)
{
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (TOUS_LES_TEMPS[i] == temps) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

/// The auxiliary tense of a compound tense; nullopt for a simple or unknown name.
std::optional<std::string_view> temps_auxiliaire(std::string_view temps);

/// A tense is compound when it is a key of TEMPS_COMPOSES.
inline bool est_temps_compose(std::string_view temps) { return temps_auxiliaire(temps).has_value(); }

/// The six (person, number) pairs in table order, and the three of the imperative.
struct Personne {
    int personne;
    char nombre;
};
inline constexpr std::array<Personne, 6> SIX_PERSONNES = {{{1, 'S'}, {2, 'S'}, {3, 'S'}, {1, 'P'}, {2, 'P'}, {3, 'P'}}};
inline constexpr std::array<Personne, 3> PERSONNES_IMPERATIF = {{{2, 'S'}, {1, 'P'}, {2, 'P'}}};

// ---------------------------------------------------------------- records

/// One grammatical subject of an exercise.
struct Sujet {
    std::string etiquette;  ///< as printed on the sheet: "je", "moi, Julia, je", "tes sœurs"
    int personne = 3;       ///< 1, 2 or 3
    char nombre = 'S';      ///< 'S' or 'P'
    char genre = 'M';       ///< 'M' or 'F'
};

/// A verb's conjugated forms, by form key. Compact: one text buffer per verb and a fixed
/// slot per (tense, person, number); an unset slot is a key the verb does not hold.
class Formes {
public:
    static constexpr std::size_t NB_EMPLACEMENTS = TOUS_LES_TEMPS.size() * 6;

    /// The form stored under the key, or nullopt (unknown tense, person or number included).
    std::optional<std::string_view> trouver(std::string_view temps, int personne, char nombre) const;

    /// Whether a form of the tense at `indice` in TOUS_LES_TEMPS is stored, for any person;
    /// false for an index outside it (indice_temps of an unknown name).
    bool tient(int indice) const;

    /// Stores `forme` under the key; a key outside the catalogue is ignored.
    void definir(std::string_view temps, int personne, char nombre, std::string_view forme);

    std::size_t size() const;
    bool empty() const { return size() == 0; }

    /// Calls f(temps, personne, nombre, forme) for every stored form: tenses in catalogue
    /// order, persons in the order 1S, 2S, 3S, 1P, 2P, 3P.
    void parcourir(const std::function<void(std::string_view, int, char, std::string_view)>& f) const;

    /// Reserves room for `octets` bytes of text (the builder knows roughly how much it needs).
    void reserver(std::size_t octets) { texte_.reserve(octets); }

private:
    static constexpr std::uint32_t ABSENT = 0xFFFFFFFF;
    static int emplacement(std::string_view temps, int personne, char nombre);

    std::string texte_;
    std::array<std::uint32_t, NB_EMPLACEMENTS> debut_ = filled();
    std::array<std::uint16_t, NB_EMPLACEMENTS> taille_{};

    static constexpr std::array<std::uint32_t, NB_EMPLACEMENTS> filled()
    {
        std::array<std::uint32_t, NB_EMPLACEMENTS> a{};
        a.fill(ABSENT);
        return a;
    }
};

/// One verb with its table of forms.
struct Verbe {
    std::string infinitif;   ///< "aimer", "se promener", "s'appeler": the verb's key
    std::string auxiliaire;  ///< "avoir" or "être"
    int groupe = 1;          ///< 1, 2 or 3
    std::string categorie;   ///< unused, always empty in the table
    Formes formes;           ///< stored without subject ("aime", "ai aimé", "me promène")
    bool h_muet = false;     ///< initial h is mute ("habiter"): "je" elides before it
};

/// A pronominal verb: its infinitive begins with its reflexive pronoun ("se lever", "s'appeler").
inline bool est_pronominal(const Verbe& v)
{
    return v.infinitif.starts_with("se ") || v.infinitif.starts_with("s'");
}

/// Form lookup: the stored form or nullopt. The subject's gender is never part of it.
inline std::optional<std::string_view> forme(const Verbe& v, std::string_view temps, int personne, char nombre)
{
    return v.formes.trouver(temps, personne, nombre);
}

// ---------------------------------------------------------------- catalogues

/// The 80 subjects, in catalogue order ("Lucas et Emma" stands twice on purpose).
const std::vector<Sujet>& catalogue_sujets();
/// The 181 verbs; the table is built on first use.
const std::vector<Verbe>& catalogue_verbes();
/// Builds the verb table anew (the catalogue keeps one built copy; benchmarks call this).
std::vector<Verbe> construire_verbes();

/// Read-only view of a static catalogue, usable like a container: `for (auto& v : VERBES)`.
template <class T, const std::vector<T>& (*Source)()>
struct CatalogueStatique {
    const std::vector<T>& liste() const { return Source(); }
    auto begin() const { return Source().begin(); }
    auto end() const { return Source().end(); }
    std::size_t size() const { return Source().size(); }
    const T& operator[](std::size_t i) const { return Source()[i]; }
};

/// The complement of the command line: the verbs of the school programme that the 181
/// lack ("aller", "pouvoir", "partir", "se lever"…), in a table of their own, built
/// on first use by the same tables. No infinitive stands in both tables. The window
/// never shows them: its catalogue is VERBES.
const std::vector<Verbe>& catalogue_complement();
/// Builds the complement anew (benchmarks call this).
std::vector<Verbe> construire_complement();

inline constexpr CatalogueStatique<Sujet, &catalogue_sujets> SUJETS{};
inline constexpr CatalogueStatique<Verbe, &catalogue_verbes> VERBES{};
inline constexpr CatalogueStatique<Verbe, &catalogue_complement> VERBES_COMPLEMENT{};

/// The eight personal pronouns "je" … "elles", as catalogue records, in catalogue order.
std::vector<const Sujet*> sujets_pronoms(std::span<const Sujet> catalogue);
inline std::vector<const Sujet*> sujets_pronoms() { return sujets_pronoms(SUJETS.liste()); }
/// The whole subject catalogue as a pool, in catalogue order.
std::vector<const Sujet*> tous_les_sujets(std::span<const Sujet> catalogue);
inline std::vector<const Sujet*> tous_les_sujets() { return tous_les_sujets(SUJETS.liste()); }

/// Verb index: infinitive -> record, walking the records in order, a later record
/// replacing an earlier one with the same infinitive. Keys iterate in code-point order.
using IndexVerbes = std::map<std::string, const Verbe*, std::less<>>;
IndexVerbes construire_index_verbes(std::span<const Verbe> verbes);
inline IndexVerbes construire_index_verbes() { return construire_index_verbes(VERBES.liste()); }
/// The index of every verb the command line knows: VERBES and VERBES_COMPLEMENT.
IndexVerbes construire_index_tous_les_verbes();

}  // namespace fiches
