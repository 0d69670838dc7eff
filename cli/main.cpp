// SPDX-License-Identifier: GPL-3.0-or-later
// fiches: the verb table and the worksheets on the command line.
//
//   fiches verbes                      one line per verb: infinitif, groupe, auxiliaire
//   fiches temps                       the sixteen tense names, in catalogue order
//   fiches niveaux                     the grade presets, their tenses and verbs
//   fiches conjugaison [INFINITIF…]    every stored form of the named verbs (all by default)
//   fiches fiche [OPTIONS…]            worksheets without the window (commande_fiche.h)
//   fiches --version                   version and licence
//
// Each command is one function with its own argument parser; a new command is one more
// row in COMMANDES. Data goes to stdout in UTF-8, fields separated by tabs; messages go to
// stderr, in French. Exit codes in console.h. QString lives only at this edge: the data is
// UTF-8 std::string.
#include "cli/commande_fiche.h"
#include "cli/console.h"
#include "data/donnees_conjugaison.h"
#include "fichier/ecriture_sure.h"
#include "route/niveaux.h"
#include "route/noms_proches.h"
#include "route/requete.h"
#include "route/route_fiche.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

#include <algorithm>
#include <csignal>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fiches {

namespace {

struct Commande {
    const char* nom;
    const char* syntaxe;      // what follows the command name
    const char* description;  // one sentence, in French
    int (*executer)(const Commande& commande, const Arguments& arguments);
};

// The usage line of one command: "  fiches conjugaison [INFINITIF…]".
std::string ligne_usage(const Commande& c)
{
    std::string ligne = std::string("  fiches ") + c.nom;
    if (*c.syntaxe != '\0') {
        ligne += ' ';
        ligne += c.syntaxe;
    }
    return ligne;
}

// Parses the arguments of one command: its own -h/--help, the rest positional.
// Returns -1 to go on, or the exit code when the parsing already settled it.
int analyser(const Commande& c, const Arguments& arguments, QCommandLineParser& parser, const char* aide_detaillee)
{
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    parser.addOption(aide);
    if (!parser.parse(QStringList{QString("fiches ") + c.nom} + arguments.textes)) {
        signaler("fiches " + std::string(c.nom) + " : " + erreur_de_lecture(parser, arguments.textes, {aide}));
        signaler("Usage :\n" + ligne_usage(c));
        return ERREUR_USAGE;
    }
    if (parser.isSet(aide)) {
        ecrire_sortie("Usage :\n" + ligne_usage(c) + "\n\n" + paragraphe_aide(c.description) + aide_detaillee);
        return SUCCES;
    }
    return -1;
}

// A command that takes no argument but its help.
int sans_argument(const Commande& c, const Arguments& arguments, const char* aide_detaillee = "")
{
    QCommandLineParser parser;
    if (const int code = analyser(c, arguments, parser, aide_detaillee); code >= 0) {
        return code;
    }
    if (!parser.positionalArguments().isEmpty()) {
        signaler("fiches " + std::string(c.nom) + " : argument inattendu : \"" +
                 echapper(utf8(parser.positionalArguments().front())) + "\"");
        signaler("Usage :\n" + ligne_usage(c));
        return ERREUR_USAGE;
    }
    return -1;
}

int commande_verbes(const Commande& c, const Arguments& arguments)
{
    if (const int code = sans_argument(c, arguments); code >= 0) {
        return code;
    }
    std::string sortie;
    for (const auto& [infinitif, verbe] : verbes_connus()) {
        sortie += infinitif;
        sortie += '\t';
        sortie += std::to_string(verbe->groupe);
        sortie += '\t';
        sortie += verbe->auxiliaire;
        sortie += '\n';
    }
    ecrire_sortie(sortie);
    return SUCCES;
}

int commande_temps(const Commande& c, const Arguments& arguments)
{
    if (const int code = sans_argument(c, arguments, "\nCe sont les noms que prend « fiches fiche --temps ».\n");
        code >= 0) {
        return code;
    }
    std::string sortie;
    for (std::string_view temps : TOUS_LES_TEMPS) {
        sortie += temps;
        sortie += '\n';
    }
    ecrire_sortie(sortie);
    return SUCCES;
}

// The verbs named, code-point order, each once, all of them when none is: each found as
// people type it, "se promener" unquoted in two words too. None when one is unknown, said.
std::optional<std::map<std::string_view, const Verbe*>> verbes_nommes(const QStringList& noms)
{
    const IndexVerbes& index = verbes_connus();
    std::vector<std::string_view> infinitifs;
    for (const auto& entree : index) {
        infinitifs.push_back(entree.first);
    }
    std::map<std::string_view, const Verbe*> choisis;
    bool inconnu = false;
    for (qsizetype i = 0; i < noms.size(); ++i) {
        const std::string nom = nom_de_verbe(nom_saisi(noms[i]), index);
        auto trouve = index.find(nom);
        // unquoted, "se promener" reaches us as two words
        if (trouve == index.end() && i + 1 < noms.size()) {
            const std::string deux_mots = nom + ' ' + nom_du_catalogue(nom_saisi(noms[i + 1]));
            if (const auto en_deux = index.find(deux_mots); en_deux != index.end()) {
                trouve = en_deux;
                ++i;
            }
        }
        if (trouve == index.end()) {
            signaler("fiches conjugaison : " + message_inconnu("verbe", nom, infinitifs, Renvois{}.verbes));
            inconnu = true;
            continue;
        }
        choisis.emplace(trouve->first, trouve->second);
    }
    if (inconnu) {
        return std::nullopt;
    }
    if (noms.isEmpty()) {
        for (const auto& [infinitif, verbe] : index) {
            choisis.emplace(infinitif, verbe);
        }
    }
    return choisis;
}

// One line per stored form: infinitive, tense, person, number and form, tab-separated.
std::string lignes_des_formes(const std::map<std::string_view, const Verbe*>& verbes)
{
    std::string sortie;
    for (const auto& [nom, verbe] : verbes) {
        const std::string_view infinitif = nom;  // a lambda may not capture a structured binding
        verbe->formes.parcourir([&](std::string_view temps, int personne, char nombre, std::string_view forme) {
            sortie += infinitif;
            sortie += '\t';
            sortie += temps;
            sortie += '\t';
            sortie += static_cast<char>('0' + personne);
            sortie += '\t';
            sortie += nombre;
            sortie += '\t';
            sortie += forme;
            sortie += '\n';
        });
    }
    return sortie;
}

int commande_conjugaison(const Commande& c, const Arguments& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("infinitifs", "Les verbes à conjuguer (tous par défaut).", "[INFINITIF…]");
    const std::string details =
        '\n' + paragraphe_aide("Une ligne par forme : infinitif, temps, personne (1 à 3), nombre (S ou P) et "
                               "forme, séparés par des tabulations. Verbes dans l'ordre alphabétique, les "
                               "lettres accentuées après le z ; temps dans l'ordre du catalogue ; personnes dans "
                               "l'ordre 1S, 2S, 3S, 1P, 2P, 3P. Un verbe pronominal se donne entre guillemets "
                               "(\"se promener\") ou en deux mots (se promener) ; l'apostrophe peut être droite "
                               "ou typographique (s'appeler, s’appeler). « fiches verbes » donne la liste.");
    if (const int code = analyser(c, arguments, parser, details.c_str()); code >= 0) {
        return code;
    }
    const std::optional<std::map<std::string_view, const Verbe*>> verbes = verbes_nommes(parser.positionalArguments());
    if (!verbes) {
        return ERREUR_USAGE;
    }
    ecrire_sortie(lignes_des_formes(*verbes));
    return SUCCES;
}

// "a, b" with "et" before the last: "1, 2 et 3".
std::string enumerer(const std::vector<std::string>& noms)
{
    std::string texte;
    for (std::size_t i = 0; i < noms.size(); ++i) {
        texte += i == 0 ? "" : i + 1 == noms.size() ? " et " : ", ";
        texte += noms[i];
    }
    return texte;
}

// The verbs of a group that every preset leaves out: "munir", "vernir"…
std::vector<std::string> exclus_du_groupe(const std::string& groupe)
{
    std::vector<std::string> exclus;
    for (const std::string& v : elements({std::string(HORS_DES_NIVEAUX)})) {
        const auto it = verbes_connus().find(v);
        if (it != verbes_connus().end() && std::to_string(it->second->groupe) == groupe && !est_pronominal(*it->second)) {
            exclus.push_back(v);
        }
    }
    return exclus;
}

int commande_niveaux(const Commande& c, const Arguments& arguments)
{
    if (const int code = sans_argument(c, arguments,
                                       "\nCe sont les noms que prend « fiches fiche --niveau » ; chaque niveau "
                                       "reprend ceux d'avant.\n");
        code >= 0) {
        return code;
    }
    std::string sortie;
    for (const std::string_view nom : noms_des_niveaux()) {
        const Preselection p = *preselection(nom, verbes_connus());
        std::vector<std::string> temps;
        for (const std::string& t : p.temps) {
            const bool troisiemes = std::find(p.temps_troisiemes_personnes.begin(), p.temps_troisiemes_personnes.end(),
                                              t) != p.temps_troisiemes_personnes.end();
            temps.push_back(troisiemes ? t + " (3S et 3P)" : t);
        }
        std::vector<std::string> verbes = p.verbes_nommes;
        verbes.push_back("les " + std::to_string(p.premier_groupe.size()) + " verbes courants du 1er groupe");
        for (const std::string& g : p.groupes) {
            verbes.push_back("les verbes du " + g + (g == "1" ? "er" : "e") + " groupe non pronominaux sauf " +
                             enumerer(exclus_du_groupe(g)));
        }
        sortie += std::string(nom) + "\n  temps : " + enumerer(temps) + "\n  verbes : " + enumerer(verbes) + " (" +
                  std::to_string(p.verbes.size()) + " verbes)\n  verbes courants du 1er groupe : " + enumerer(p.premier_groupe) +
                  '\n';
    }
    ecrire_sortie(sortie);
    return SUCCES;
}

int commande_fiche(const Commande&, const Arguments& arguments)
{
    return fiches::commande_fiche(arguments);
}

constexpr Commande COMMANDES[] = {
    {"verbes", "", "Liste les verbes : infinitif, groupe et auxiliaire, séparés par des tabulations.",
     &commande_verbes},
    {"temps", "", "Liste les seize temps, dans l'ordre du catalogue, un par ligne.", &commande_temps},
    {"niveaux", "", "Liste les niveaux (CE1 à CM2) avec leurs temps et leurs verbes.", &commande_niveaux},
    {"conjugaison", "[INFINITIF…]", "Affiche toutes les formes conjuguées des verbes nommés, ou de tous les verbes.",
     &commande_conjugaison},
    {"fiche", "[OPTIONS…]", "Crée des fiches de conjugaison en PDF, avec leur corrigé, sans fenêtre.", &commande_fiche},
};

std::string aide_generale()
{
    std::string aide = "Usage : fiches COMMANDE [ARGUMENTS…]\n\n"
                       "Fiches de conjugaison en ligne de commande : la table des verbes et les fiches.\n\nCommandes :\n";
    for (const Commande& c : COMMANDES) {
        aide += ligne_usage(c) + '\n';
        aide += paragraphe_aide(c.description, 6);
    }
    aide += "\nOptions :\n";
    aide += paragraphe_aide("Affiche cette aide ; « fiches COMMANDE --help » détaille une commande.", 16,
                            "  -h, --help");
    aide += paragraphe_aide("Affiche la version et la licence.", 16, "  -v, --version");
    aide += "\nLes noms de temps à donner à « fiches fiche --temps » : « fiches temps ».\n";
    aide += paragraphe_aide("Les verbes : les 181 de la fenêtre, que la fenêtre garde seuls, et ceux du "
                            "programme de l'école qu'ils n'ont pas (aller, pouvoir, voir, devoir, partir…) : "
                            "« fiches verbes ».");
    aide += "Exemple : une fiche numérotée, différente pour chacun des 30 élèves :\n"
            "  fiches fiche --groupes 1 --temps \"indicatif présent\" --copies 30 \\\n"
            "      --titre \"Le présent\" -o classe.pdf\n"
            "\nLes données vont sur la sortie standard, les messages sur la sortie d'erreur.\n";
    aide += paragraphe_aide("Code de sortie : 0 en cas de succès ; 1 si la fiche ne peut être faite ou écrite, "
                            "ou si la sortie standard ne peut être écrite ; 2 pour une commande, une option, un "
                            "verbe, un temps, un groupe, un niveau ou une personne inconnus. Un lecteur parti "
                            "avant la fin (fiches conjugaison | head) arrête fiches sans message, comme cat.");
    return aide;
}

// A mistake on the line, said in one message and a pointer to the help.
int usage_incorrect(const std::string& message)
{
    signaler("fiches : " + message);
    signaler("« fiches --help » liste les commandes et les options.");
    return ERREUR_USAGE;
}

// An unknown command and the nearest ones: « commande inconnue « verbe ». Vouliez-vous
// dire « fiches verbes » ? ».
std::string commande_inconnue(const QString& saisie)
{
    std::vector<std::string_view> noms;
    for (const Commande& c : COMMANDES) {
        noms.emplace_back(c.nom);
    }
    std::vector<std::string> commandes;
    for (const std::string_view nom : noms_proches(utf8(saisie), noms)) {
        commandes.push_back("fiches " + std::string(nom));
    }
    const std::string question =
        vouliez_vous_dire(std::vector<std::string_view>(commandes.begin(), commandes.end()), "« ", " »");
    return "commande inconnue « " + echapper(utf8(saisie)) + " »." + (question.empty() ? "" : " " + question);
}

int executer(const Arguments& ligne)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    const QCommandLineOption version({"v", "version"}, "Affiche la version et la licence.");
    parser.addOptions({aide, version});
    parser.addPositionalArgument("commande", "La commande à exécuter.");
    if (!parser.parse(ligne.textes)) {
        return usage_incorrect(erreur_de_lecture(parser, ligne.textes.mid(1), {aide, version}));
    }
    if (parser.isSet(aide)) {
        ecrire_sortie(aide_generale());
        return SUCCES;
    }
    if (parser.isSet(version)) {
        ecrire_sortie(texte_version("fiches"));
        return SUCCES;
    }
    const QStringList positionnels = parser.positionalArguments();
    if (positionnels.isEmpty()) {
        signaler("fiches : aucune commande donnée.");
        signaler(aide_generale());
        return ERREUR_USAGE;
    }
    // the command's own arguments are the last ones of the line
    const qsizetype debut = ligne.textes.size() - positionnels.size() + 1;
    const Arguments suite{ligne.textes.mid(debut), {ligne.octets.begin() + debut, ligne.octets.end()}};
    for (const Commande& c : COMMANDES) {
        if (positionnels.front() == QLatin1String(c.nom)) {
            return c.executer(c, suite);
        }
    }
    return usage_incorrect(commande_inconnue(positionnels.front()));
}

}  // namespace

}  // namespace fiches

int main(int argc, char* argv[])
{
    fiches::ouvrir_flux_standard();
    // the arguments exactly as they came, before Qt may take some away; a path keeps its bytes
    fiches::Arguments ligne;
    for (int i = 0; i < argc; ++i) {
        ligne.octets.emplace_back(argv[i]);
        ligne.textes << QFile::decodeName(argv[i]);
    }
    // a reader that goes away is noticed as a failed write, and told apart from the other
    // output errors when the program ends (terminer)
    std::signal(SIGPIPE, SIG_IGN);
    // so is a file size limit (ulimit -f): "fichier trop gros", not a death by SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
    // a class set cut short by a signal leaves no temporary file behind
    fiches::installer_nettoyage_sur_signal();

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("fiches");
    // the option parser's own messages ("Option inconnue") in French
    QTranslator traduction_qt;
    if (traduction_qt.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&traduction_qt);
    }
    return fiches::terminer(fiches::executer(ligne));
}
