// SPDX-License-Identifier: GPL-3.0-or-later
// Tense catalogue, form storage and the verb index.
#include "data/donnees_conjugaison.h"

#include <algorithm>
#include <limits>

namespace fiches {

// Keeps each verb's conjugated forms behind a slot number computed from tense, person and number.
// Writing appends the text to one buffer and records its offset and length; reading returns a view
// into that buffer. Separate lookups give a compound tense its auxiliary's tense and an infinitive
// its record.
std::optional<std::string_view> temps_auxiliaire(std::string_view temps)
{
    for (const auto& [compose, auxiliaire] : TEMPS_COMPOSES) {
        if (compose == temps) {
            return auxiliaire;
        }
    }
    return std::nullopt;
}

int Formes::emplacement(std::string_view temps, int personne, char nombre)
{
    const int t = indice_temps(temps);
    if (t < 0 || personne < 1 || personne > 3 || (nombre != 'S' && nombre != 'P')) {
        return -1;
    }
    // Six slots a tense, singular first: "indicatif imparfait" (index 1), 2P gives 1 * 6 + 3 + 1 =
    // 10.
    return t * 6 + (nombre == 'P' ? 3 : 0) + (personne - 1);
}

std::optional<std::string_view> Formes::trouver(std::string_view temps, int personne, char nombre) const
{
    const int e = emplacement(temps, personne, nombre);
    if (e < 0 || debut_[e] == ABSENT) {
        return std::nullopt;
    }
    // The view points into texte_, so a later definir may invalidate it.
    return std::string_view(texte_).substr(debut_[e], taille_[e]);
}

bool Formes::tient(int indice) const
{
    if (indice < 0 || static_cast<std::size_t>(indice) >= TOUS_LES_TEMPS.size()) {
        return false;
    }
    const auto debut = debut_.begin() + indice * 6;
    return std::any_of(debut, debut + 6, [](std::uint32_t d) { return d != ABSENT; });
}

void Formes::definir(std::string_view temps, int personne, char nombre, std::string_view forme)
{
    const int e = emplacement(temps, personne, nombre);
    // Lengths are kept in 16 bits, so a form over 65535 bytes is dropped whole.
    if (e < 0 || forme.size() > std::numeric_limits<std::uint16_t>::max()) {
        return;
    }
    // The offset must be taken before the append. Redefining a key repoints its slot; the old
    // bytes stay in the buffer.
    debut_[e] = static_cast<std::uint32_t>(texte_.size());
    taille_[e] = static_cast<std::uint16_t>(forme.size());
    texte_ += forme;
}

std::size_t Formes::size() const
{
    std::size_t n = 0;
    for (const std::uint32_t d : debut_) {
        n += d != ABSENT;
    }
    return n;
}

void Formes::parcourir(const std::function<void(std::string_view, int, char, std::string_view)>& f) const
{
    for (std::size_t e = 0; e < NB_EMPLACEMENTS; ++e) {
        if (debut_[e] != ABSENT) {
            const Personne p = SIX_PERSONNES[e % 6];
            f(TOUS_LES_TEMPS[e / 6], p.personne, p.nombre, std::string_view(texte_).substr(debut_[e], taille_[e]));
        }
    }
}

IndexVerbes construire_index_verbes(std::span<const Verbe> verbes)
{
    IndexVerbes index;
    for (const Verbe& v : verbes) {
        // The index keeps addresses of the span's records, which must outlive it and not move.
        index.insert_or_assign(v.infinitif, &v);
    }
    return index;
}

}  // namespace fiches
