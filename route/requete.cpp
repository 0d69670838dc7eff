// SPDX-License-Identifier: GPL-3.0-or-later
#include "requete.h"

#include "donnees_conjugaison.h"
#include "enonce.h"
#include "noms_proches.h"
#include "route_fiche.h"
#include "selection.h"
#include "texte.h"

#include <set>

namespace fiches {

namespace {

constexpr std::string_view APOSTROPHE_TYPOGRAPHIQUE = "\u2019";

bool est_chiffre(char c)
{
    return c >= '0' && c <= '9';
}

// A whole number as people type it: blanks around it, a "+" in front; digits only, in
// base 10, and no larger than `maximum`.
std::optional<std::uint64_t> entier(std::string_view texte, std::uint64_t maximum)
{
    texte = rogner(texte);
    if (texte.starts_with('+')) {
        texte.remove_prefix(1);
    }
    if (texte.empty()) {
        return std::nullopt;
    }
    std::uint64_t valeur = 0;
    for (const char c : texte) {
        const auto chiffre = static_cast<std::uint64_t>(c - '0');
        if (!est_chiffre(c) || chiffre > maximum || valeur > (maximum - chiffre) / 10) {
            return std::nullopt;
        }
        valeur = valeur * 10 + chiffre;
    }
    return valeur;
}

// The group number a mistyped group meant: the first digit 1 to 3 standing alone, after
// anything but digits ("1er", "2e groupe", "groupe 3").
std::optional<char> groupe_voulu(std::string_view saisi)
{
    const std::size_t chiffre = saisi.find_first_of("0123456789");
    if (chiffre == std::string_view::npos || saisi[chiffre] < '1' || saisi[chiffre] > '3' ||
        (chiffre + 1 < saisi.size() && est_chiffre(saisi[chiffre + 1]))) {
        return std::nullopt;
    }
    return saisi[chiffre];
}

// A JSON string: quotes and backslashes escaped, control characters as \n, \t… or
// \u00XX, everything else as its UTF-8 bytes.
void chaine_json(std::string& sortie, std::string_view texte)
{
    static constexpr char HEX[] = "0123456789abcdef";
    sortie += '"';
    for (const char c : texte) {
        const auto octet = static_cast<unsigned char>(c);
        switch (c) {
        case '"': sortie += "\\\""; break;
        case '\\': sortie += "\\\\"; break;
        case '\b': sortie += "\\b"; break;
        case '\f': sortie += "\\f"; break;
        case '\n': sortie += "\\n"; break;
        case '\r': sortie += "\\r"; break;
        case '\t': sortie += "\\t"; break;
        default:
            if (octet < 0x20) {
                sortie += "\\u00";
                sortie += HEX[octet >> 4];
                sortie += HEX[octet & 0xF];
            } else {
                sortie += c;
            }
        }
    }
    sortie += '"';
}

Refus usage(std::string message)
{
    return {Refus::Nature::Usage, {std::move(message)}};
}

}  // namespace

std::string nom_du_catalogue(std::string_view saisi)
{
    std::string nom;
    for (std::size_t debut = 0;;) {
        const std::size_t trouve = saisi.find(APOSTROPHE_TYPOGRAPHIQUE, debut);
        nom.append(saisi.substr(debut, trouve - debut));
        if (trouve == std::string_view::npos) {
            return nom;
        }
        nom += '\'';
        debut = trouve + APOSTROPHE_TYPOGRAPHIQUE.size();
    }
}

std::string message_inconnu(std::string_view quoi, const std::string& saisi,
                            std::span<const std::string_view> catalogue, std::string_view sinon)
{
    const std::string proches = vouliez_vous_dire(noms_proches(saisi, catalogue));
    return std::string(quoi) + " inconnu : \"" + echapper(saisi) + "\". " +
           (proches.empty() ? std::string(sinon) : proches);
}

std::vector<std::string> elements(const std::vector<std::string>& valeurs)
{
    std::vector<std::string> items;
    for (const std::string& valeur : valeurs) {
        std::string_view reste = valeur;
        for (;;) {
            const std::size_t virgule = reste.find(',');
            if (const std::string_view item = rogner(reste.substr(0, virgule)); !item.empty()) {
                items.emplace_back(item);
            }
            if (virgule == std::string_view::npos) {
                break;
            }
            reste.remove_prefix(virgule + 1);
        }
    }
    return items;
}

std::variant<Demande, Refus> examiner(const Requete& r, const Renvois& renvois)
{
    Demande demande;
    if (r.copies) {
        const std::optional<std::uint64_t> copies = entier(*r.copies, COPIES_MAX);
        if (!copies || *copies < 1) {
            return usage("nombre de copies invalide : \"" + echapper(*r.copies) + "\" (de 1 à " +
                         std::to_string(COPIES_MAX) + ").");
        }
        demande.copies = static_cast<int>(*copies);
    }
    if (r.graine) {
        demande.graine = entier(*r.graine, UINT64_MAX);
        if (!demande.graine) {
            return usage("graine invalide : \"" + echapper(*r.graine) + "\" (un entier positif est attendu).");
        }
    }

    Refus inconnus{Refus::Nature::NomInconnu, {}};
    std::set<int> groupes;
    for (const std::string& g : elements(r.groupes)) {
        const std::optional<std::uint64_t> groupe = entier(g, 3);
        if (groupe && *groupe >= 1) {
            groupes.insert(static_cast<int>(*groupe));
            continue;
        }
        std::string message = "groupe inconnu : \"" + echapper(g) + "\" (groupes possibles : 1, 2, 3).";
        if (const std::optional<char> voulu = groupe_voulu(g)) {
            const std::string chiffre(1, *voulu);
            message += ' ' + vouliez_vous_dire(std::vector<std::string_view>{chiffre});
        }
        inconnus.messages.push_back(std::move(message));
    }
    const IndexVerbes index = construire_index_verbes();
    std::vector<std::string_view> infinitifs;
    for (const auto& entree : index) {
        infinitifs.push_back(entree.first);
    }
    std::set<std::string> explicites;
    for (const std::string& v : elements(r.verbes)) {
        std::string nom = nom_du_catalogue(v);
        if (!index.contains(nom)) {
            inconnus.messages.push_back(message_inconnu("verbe", nom, infinitifs, renvois.verbes));
        }
        explicites.insert(std::move(nom));
    }
    std::vector<bool> coche(TOUS_LES_TEMPS.size(), r.tous_les_temps);
    for (const std::string& t : elements(r.temps)) {
        const std::string nom = nom_du_catalogue(t);
        if (const int i = indice_temps(nom); i >= 0) {
            coche[static_cast<std::size_t>(i)] = true;
        } else {
            inconnus.messages.push_back(message_inconnu("temps", nom, TOUS_LES_TEMPS, renvois.temps));
        }
    }
    if (!inconnus.messages.empty()) {
        return inconnus;
    }

    demande.verbes = verbes_selectionnes(index, groupes, explicites);
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (coche[i]) {
            demande.temps.emplace_back(TOUS_LES_TEMPS[i]);
        }
    }
    if (demande.verbes.empty() && demande.temps.empty()) {
        // nothing asked for at all: a request misread, both missing choices named
        return Refus{Refus::Nature::Usage,
                     {std::string(message_echec(Echec::AucunVerbe).texte),
                      std::string(message_echec(Echec::AucunTemps).texte)}};
    }
    if (const std::optional<Echec> echec = verifier_selection(demande.verbes, demande.temps)) {
        return Refus{Refus::Nature::RienAFaire, {std::string(message_echec(*echec).texte)}};
    }
    demande.pronoms = r.pronoms;
    demande.titre = r.titre;
    return demande;
}

std::vector<std::vector<Exercice>> tirer_demande(const Demande& demande)
{
    Generateur generateur = generateur_aleatoire();
    if (demande.graine) {
        generateur.seed(*demande.graine);
    }
    return tirer_fiches(demande.verbes, demande.temps, demande.pronoms, demande.copies, generateur);
}

std::string exercices_json(const std::vector<std::vector<Exercice>>& pages)
{
    // indented by four spaces a level, keys in alphabetical order
    std::string json = "{\n    \"pages\": [\n";
    for (std::size_t p = 0; p < pages.size(); ++p) {
        json += "        {\n            \"exercices\": [\n";
        for (std::size_t i = 0; i < pages[p].size(); ++i) {
            const Exercice& e = pages[p][i];
            const auto champ = [&json](std::string_view cle, std::string_view valeur, bool dernier = false) {
                json += "                    \"";
                json += cle;
                json += "\": ";
                chaine_json(json, valeur);
                json += dernier ? "\n" : ",\n";
            };
            json += "                {\n";
            champ("corrige", _correction_parts(e).reponse);
            champ("enonce", _student_text(e));
            json += "                    \"numero\": " + std::to_string(i + 1) + ",\n";
            champ("sujet", e.sujet->etiquette);
            champ("temps", e.temps);
            champ("verbe", e.verbe->infinitif, true);
            json += i + 1 < pages[p].size() ? "                },\n" : "                }\n";
        }
        json += "            ]\n";
        json += p + 1 < pages.size() ? "        },\n" : "        }\n";
    }
    json += "    ]\n}\n";
    return json;
}

}  // namespace fiches
