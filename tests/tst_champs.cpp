// SPDX-License-Identifier: GPL-3.0-or-later
// The table of the request's fields, as every front and page shows it: fiches's help,
// fiches-web's form, the two manual pages; and each field, given to either front, asks
// for the same sheets.
#include "route/champs.h"
#include "web/formulaire.h"
#include "route/niveaux.h"
#include "tests/outils_essai.h"
#include "web/ressources.h"
#include "web/routes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fiches {
namespace {

using essai::DossierTemporaire;
using essai::Execution;

const std::string FICHES = FICHES_EXE;
const std::filesystem::path PAQUETS = FICHES_PAQUETS;

// A manual page's source, its escaped hyphens read as hyphens.
std::string page_de_manuel(const char* nom)
{
    std::string texte = essai::lire_fichier((PAQUETS / nom).string());
    for (std::size_t i = texte.find("\\-"); i != std::string::npos; i = texte.find("\\-", i)) {
        texte.erase(i, 1);
    }
    return texte;
}

// The lines of `texte` from the first that holds `debut` to the first after it that holds `fin`.
std::vector<std::string> lignes_entre(const std::string& texte, std::string_view debut, std::string_view fin)
{
    std::vector<std::string> lignes;
    std::istringstream flux(texte);
    bool dedans = false;
    for (std::string ligne; std::getline(flux, ligne);) {
        if (!dedans && ligne.find(debut) != std::string::npos) {
            dedans = true;
        } else if (dedans && ligne.find(fin) != std::string::npos) {
            break;
        }
        if (dedans) {
            lignes.push_back(ligne);
        }
    }
    return lignes;
}

std::vector<std::string> noms_des_genres_de_la_table()
{
    std::vector<std::string> noms;
    for (const GenreDeFiche& g : genres_de_fiche()) {
        noms.emplace_back(g.nom);
    }
    return noms;
}

// fiches fiche --help: the paragraph of an option, its lines joined.
std::string paragraphe_de_l_option(const std::string& aide, const std::string& option)
{
    std::string paragraphe;
    for (const std::string& ligne : lignes_entre(aide, "  --" + option + " ", "\n")) {
        if (!paragraphe.empty() && ligne.starts_with("  -")) {
            break;
        }
        paragraphe += ligne.substr(ligne.find_first_not_of(' ')) + ' ';
    }
    return paragraphe;
}

TEST(Champs, LAideDeFichesDonneChaqueChampEtChaqueNom)
{
    const Execution aide = essai::executer({FICHES, "fiche", "--help"});
    ASSERT_EQ(aide.code, 0) << aide.erreurs;
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        const std::string tete = "\n  --" + std::string(c.option) + (c.argument.empty() ? "" : " " + std::string(c.argument));
        EXPECT_NE(aide.sortie.find(tete + ' '), std::string::npos) << tete;
    }
    // the names an option takes, every one of the tables
    const std::string exercice = paragraphe_de_l_option(aide.sortie, "exercice");
    for (const std::string& genre : noms_des_genres_de_la_table()) {
        EXPECT_TRUE(std::regex_search(exercice, std::regex("[ :,]" + genre + "[ ,.]"))) << genre << " : " << exercice;
    }
    const std::string niveau = paragraphe_de_l_option(aide.sortie, "niveau");
    for (const std::string_view n : noms_des_niveaux()) {
        EXPECT_NE(niveau.find(std::string(n)), std::string::npos) << n << " : " << niveau;
    }
}

// The form's fields are the table's, but for those an address may hold without a control
// on the page, and with the page's own field that names the grade its boxes show.
TEST(Champs, LeFormulaireAChaqueChampEtRienDAutre)
{
    std::set<std::string> noms;
    const std::string page = page_formulaire({});
    const std::regex du_html(R"x(<(?:input|select|textarea)\b[^>]*\bname="([^"]+)")x");
    for (auto it = std::sregex_iterator(page.begin(), page.end(), du_html); it != std::sregex_iterator(); ++it) {
        noms.insert((*it)[1]);
    }
    std::set<std::string> attendus = {std::string(CHAMP_CASES_DU_NIVEAU)};
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        if (std::find(std::begin(CHAMPS_SANS_CONTROLE), std::end(CHAMPS_SANS_CONTROLE), c.champ) ==
            std::end(CHAMPS_SANS_CONTROLE)) {
            attendus.emplace(c.formulaire);
        }
    }
    EXPECT_EQ(noms, attendus);
}

// fiches.1: each field in the synopsis and in a paragraph of its own, its value named as
// the help names it; the paragraphs of the command's options name no other; every kind in
// the paragraph of --exercice, in the table's order.
TEST(Champs, LaPageDeFichesSuitLaTable)
{
    const std::string page = page_de_manuel("fiches.1.in");
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        const std::string option = "--" + std::string(c.option);
        const std::string synopsis = c.argument.empty() ? "\n.RB [ " + option + " ]\n"
                                                        : "\n.RB [ " + option + "\n.IR " + std::string(c.argument) + " ]\n";
        EXPECT_NE(page.find(synopsis), std::string::npos) << synopsis;
        const std::string paragraphe = c.argument.empty() ? "\n.TP\n.B " + option + "\n"
                                                          : "\n.TP\n.BI " + option + " \" " + std::string(c.argument) + "\"\n";
        EXPECT_NE(page.find(paragraphe), std::string::npos) << paragraphe;
    }
    std::set<std::string> options_de_la_page;
    const std::vector<std::string> section = lignes_entre(page, ".SH OPTIONS DE LA COMMANDE FICHE", ".SH ");
    const std::regex tete(R"(^\.(?:B|BI|BR) --([a-z-]+)\b.*)");
    for (std::size_t i = 1; i < section.size(); ++i) {
        std::smatch m;
        if (section[i - 1].starts_with(".TP") && std::regex_match(section[i], m, tete)) {
            options_de_la_page.insert(m[1]);
        }
    }
    // the command's own: --json, and -h/--help and -o/--sortie, whose paragraphs begin with
    // their short name
    std::set<std::string> options = {"json"};
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        options.emplace(c.option);
    }
    EXPECT_EQ(options_de_la_page, options);

    std::vector<std::string> genres;
    const std::vector<std::string> exercice = lignes_entre(page, ".BI --exercice", ".RE");
    for (std::size_t i = 1; i < exercice.size(); ++i) {
        if (exercice[i - 1].starts_with(".TP") && exercice[i].starts_with(".B ")) {
            genres.push_back(exercice[i].substr(3));
        }
    }
    EXPECT_EQ(genres, noms_des_genres_de_la_table());
}

// fiches-web.1: its list of the form's fields names each field of the table, and no other;
// the kinds, in the table's order, after the field exercice.
TEST(Champs, LaPageDeFichesWebSuitLaTable)
{
    const std::string page = page_de_manuel("fiches-web.1.in");
    const std::vector<std::string> liste = lignes_entre(page, "Les champs portent le nom", "Une adresse qui porte");
    ASSERT_FALSE(liste.empty());
    std::set<std::string> champs;
    const std::regex nom(R"(^\.BR? ([a-z][a-z_-]*)( .*)?$)");
    for (const std::string& ligne : liste) {
        std::smatch m;
        if (std::regex_match(ligne, m, nom)) {
            champs.insert(m[1]);
        }
    }
    std::set<std::string> attendus;
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        attendus.emplace(c.formulaire);
    }
    EXPECT_EQ(champs, attendus);

    // "(conjuguer, tableau, terminaisons, infinitif ou phrases\~:"
    const auto exercice = std::find(liste.begin(), liste.end(), ".B exercice");
    ASSERT_TRUE(exercice != liste.end() && exercice + 1 != liste.end());
    const std::string& noms = exercice[1];
    ASSERT_TRUE(noms.starts_with("(") && noms.find("\\~:") != std::string::npos) << noms;
    std::vector<std::string> genres;
    const std::regex mot("[a-z]+");
    const std::string entre = noms.substr(1, noms.find("\\~:") - 1);
    for (auto it = std::sregex_iterator(entre.begin(), entre.end(), mot); it != std::sregex_iterator(); ++it) {
        if (it->str() != "ou") {
            genres.push_back(it->str());
        }
    }
    EXPECT_EQ(genres, noms_des_genres_de_la_table());
}

// A value for each field, that changes the sheets of the request below, and where the
// request keeps it.
struct Exemple {
    Champ champ;
    std::string valeur;  // none for a flag
    bool (*lu)(const Requete& r);
};
const Exemple EXEMPLES[] = {
    {Champ::Exercice, "tableau", [](const Requete& r) { return r.exercice == "tableau"; }},
    {Champ::Groupes, "2", [](const Requete& r) { return r.groupes == std::vector<std::string>{"1", "2"}; }},
    {Champ::Verbes, "aller,s’appeler",
     [](const Requete& r) { return r.verbes == std::vector<std::string>{"finir", "aller,s’appeler"}; }},
    {Champ::Temps, "indicatif imparfait",
     [](const Requete& r) { return r.temps == std::vector<std::string>{"indicatif présent", "indicatif imparfait"}; }},
    {Champ::TousLesTemps, "", [](const Requete& r) { return r.tous_les_temps; }},
    {Champ::Pronoms, "", [](const Requete& r) { return r.pronoms; }},
    {Champ::Niveau, "CE2", [](const Requete& r) { return r.niveau == std::vector<std::string>{"CE2"}; }},
    {Champ::Personnes, "3s,3P", [](const Requete& r) { return r.personnes == std::vector<std::string>{"3s,3P"}; }},
    {Champ::Sauf, "finir", [](const Requete& r) { return r.sauf == std::vector<std::string>{"finir"}; }},
    {Champ::Phrases, "", [](const Requete& r) { return r.phrases; }},
    {Champ::Changement, "sujet", [](const Requete& r) { return r.changement == "sujet"; }},
    {Champ::Exercices, "6", [](const Requete& r) { return r.exercices == "6"; }},
    {Champ::Titre, "Révisions", [](const Requete& r) { return r.titre == "Révisions"; }},
    {Champ::Copies, " +3", [](const Requete& r) { return r.copies == " +3"; }},
    {Champ::Graine, "12", [](const Requete& r) { return r.graine == "12"; }},
    {Champ::CorrigeAPart, "", [](const Requete& r) { return r.corrige_a_part; }},
    {Champ::NoirEtBlanc, "", [](const Requete& r) { return r.noir_et_blanc; }},
    {Champ::Presentation, "dys", [](const Requete& r) { return r.presentation == "dys"; }},
};

// Each field, given to fiches as an option and to fiches-web as a field of the form, is
// kept where the request keeps it, and asks both for the same sheets (PDF and JSON), and
// for others than without it: a field read by neither front, or by one alone, or into
// another, fails here.
TEST(Champs, ChaqueChampDonneLesMemesFichesParLesDeuxFronts)
{
    DossierTemporaire dossier;
    const std::vector<std::pair<std::string, std::string>> base = {
        {"groupes", "1"}, {"verbes", "finir"}, {"temps", "indicatif présent"}, {"graine", "4"}, {"titre", "Essai"}};
    const auto demander = [&](const Exemple* exemple, const std::string& nom) {
        Champs champs;
        std::vector<std::string> arguments = {FICHES, "fiche", "-o", dossier / (nom + ".pdf"), "--json"};
        for (const auto& [champ, valeur] : base) {
            champs.emplace(champ, valeur);
            arguments.insert(arguments.end(), {"--" + champ, valeur});
        }
        if (exemple != nullptr) {
            const ChampDeRequete& c = champ_de_la_requete(exemple->champ);
            champs.emplace(c.formulaire, est_un_drapeau(c) ? "1" : exemple->valeur);
            arguments.push_back("--" + std::string(c.option));
            if (!est_un_drapeau(c)) {
                arguments.push_back(exemple->valeur);
            }
        }
        if (exemple != nullptr) {
            EXPECT_TRUE(exemple->lu(requete_de(champs))) << nom << " : lu ailleurs";
        }
        const Execution cli = essai::executer(arguments);
        EXPECT_EQ(cli.code, 0) << nom << " : " << cli.erreurs;
        const Reponse pdf = repondre("/fiche.pdf", champs);
        const Reponse json = repondre("/exercices.json", champs);
        EXPECT_EQ(pdf.statut, 200) << nom << " : " << pdf.corps;
        EXPECT_TRUE(pdf.corps == essai::lire_fichier(dossier / (nom + ".pdf"))) << nom << " : PDF";
        EXPECT_EQ(json.corps, cli.sortie) << nom << " : JSON";
        return pdf.corps;
    };
    const std::string sans = demander(nullptr, "sans");
    for (const Exemple& e : EXEMPLES) {
        EXPECT_FALSE(e.lu(requete_de(Champs(base.begin(), base.end())))) << champ_de_la_requete(e.champ).option;
    }
    std::set<Champ> essayes;
    for (const Exemple& e : EXEMPLES) {
        const std::string nom(champ_de_la_requete(e.champ).option);
        EXPECT_NE(demander(&e, nom), sans) << nom << " ne change rien";
        essayes.insert(e.champ);
    }
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        EXPECT_TRUE(essayes.contains(c.champ)) << c.option << " : aucun exemple";
    }
}

}  // namespace
}  // namespace fiches
