// fiches: the verb table on the command line.
//
//   fiches verbes                      one line per verb: infinitif, groupe, auxiliaire
//   fiches conjugaison [INFINITIF…]    every stored form of the named verbs (all by default)
//   fiches fiche [OPTIONS…]            worksheets without the window (commande_fiche.h)
//
// Each command is one function with its own argument parser; a new command is one more
// row in COMMANDES. Output is UTF-8, fields separated by tabs. Exit code 0 on success,
// 2 on a usage error or an unknown verb. QString lives only at this edge: the data is
// UTF-8 std::string.
#include "commande_fiche.h"
#include "donnees_conjugaison.h"
#include "sortie_pdf.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <string_view>

namespace fiches {

namespace {

constexpr int SUCCES = 0;
constexpr int ERREUR_USAGE = 2;

struct Commande {
    const char* nom;
    const char* syntaxe;      // what follows the command name
    const char* description;  // one sentence, in French
    int (*executer)(const Commande& commande, const QStringList& arguments);
};

void ecrire(std::FILE* flux, std::string_view texte)
{
    std::fwrite(texte.data(), 1, texte.size(), flux);
}

void ecrire(std::FILE* flux, const QString& texte)
{
    ecrire(flux, std::string_view(texte.toUtf8().toStdString()));
}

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
int analyser(const Commande& c, const QStringList& arguments, QCommandLineParser& parser,
             const char* aide_detaillee)
{
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    parser.addOption(aide);
    if (!parser.parse(QStringList{QString("fiches ") + c.nom} + arguments)) {
        ecrire(stderr, "fiches " + QString(c.nom) + " : " + parser.errorText() + '\n');
        ecrire(stderr, "Usage :\n" + ligne_usage(c) + '\n');
        return ERREUR_USAGE;
    }
    if (parser.isSet(aide)) {
        ecrire(stdout, "Usage :\n" + ligne_usage(c) + "\n\n" + c.description + '\n' + aide_detaillee);
        return SUCCES;
    }
    return -1;
}

int commande_verbes(const Commande& c, const QStringList& arguments)
{
    QCommandLineParser parser;
    if (const int code = analyser(c, arguments, parser, ""); code >= 0) {
        return code;
    }
    if (!parser.positionalArguments().isEmpty()) {
        ecrire(stderr, "fiches verbes : argument inattendu : \"" + parser.positionalArguments().front() + "\"\n");
        ecrire(stderr, "Usage :\n" + ligne_usage(c) + '\n');
        return ERREUR_USAGE;
    }
    std::string sortie;
    for (const auto& [infinitif, verbe] : construire_index_verbes()) {
        sortie += infinitif;
        sortie += '\t';
        sortie += std::to_string(verbe->groupe);
        sortie += '\t';
        sortie += verbe->auxiliaire;
        sortie += '\n';
    }
    ecrire(stdout, sortie);
    return SUCCES;
}

int commande_conjugaison(const Commande& c, const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("infinitifs", "Les verbes à conjuguer (tous par défaut).", "[INFINITIF…]");
    const char* details =
        "\nUne ligne par forme : infinitif, temps, personne (1 à 3), nombre (S ou P) et forme,\n"
        "séparés par des tabulations. Verbes dans l'ordre des points de code, temps dans l'ordre\n"
        "du catalogue, personnes dans l'ordre 1S, 2S, 3S, 1P, 2P, 3P. Un verbe pronominal se\n"
        "donne entre guillemets (\"se promener\") ou en deux mots (se promener).\n";
    if (const int code = analyser(c, arguments, parser, details); code >= 0) {
        return code;
    }

    const IndexVerbes index = construire_index_verbes();
    std::map<std::string_view, const Verbe*> choisis;  // code-point order, each verb once
    const QStringList noms = parser.positionalArguments();
    bool inconnu = false;
    for (qsizetype i = 0; i < noms.size(); ++i) {
        const std::string nom = noms[i].toStdString();
        auto trouve = index.find(nom);
        // unquoted, "se promener" reaches us as two words
        if (trouve == index.end() && i + 1 < noms.size()) {
            if (auto deux_mots = index.find(nom + ' ' + noms[i + 1].toStdString()); deux_mots != index.end()) {
                trouve = deux_mots;
                ++i;
            }
        }
        if (trouve == index.end()) {
            ecrire(stderr, "Verbe inconnu : \"" + nom + "\"\n");
            inconnu = true;
            continue;
        }
        choisis.emplace(trouve->first, trouve->second);
    }
    if (inconnu) {
        return ERREUR_USAGE;
    }
    if (noms.isEmpty()) {
        for (const auto& [infinitif, verbe] : index) {
            choisis.emplace(infinitif, verbe);
        }
    }

    std::string sortie;
    for (const auto& [infinitif, verbe] : choisis) {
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
    ecrire(stdout, sortie);
    return SUCCES;
}

int commande_fiche(const Commande&, const QStringList& arguments)
{
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    return fiches::commande_fiche(arguments, sortie, erreurs);
}

constexpr Commande COMMANDES[] = {
    {"verbes", "", "Liste les verbes : infinitif, groupe et auxiliaire, séparés par des tabulations.",
     &commande_verbes},
    {"conjugaison", "[INFINITIF…]", "Affiche toutes les formes conjuguées des verbes nommés, ou de tous les verbes.",
     &commande_conjugaison},
    {"fiche", "[OPTIONS…]", "Crée des fiches de conjugaison en PDF, avec leur corrigé, sans fenêtre.", &commande_fiche},
};

std::string aide_generale()
{
    std::string aide = "Usage : fiches COMMANDE [ARGUMENTS…]\n\n"
                       "Fiches de conjugaison en ligne de commande : la table des verbes et les fiches.\n\nCommandes :\n";
    for (const Commande& c : COMMANDES) {
        aide += ligne_usage(c);
        aide += "\n      ";
        aide += c.description;
        aide += '\n';
    }
    aide += "\nOptions :\n  -h, --help    Affiche cette aide ; « fiches COMMANDE --help » détaille une commande.\n"
            "\nCode de sortie : 0 en cas de succès, 1 si la fiche ne peut être faite, 2 pour une commande,\n"
            "une option, un verbe ou un temps inconnus.\n";
    return aide;
}

int usage_incorrect(const QString& message)
{
    if (!message.isEmpty()) {
        ecrire(stderr, "fiches : " + message + '\n');
    }
    ecrire(stderr, aide_generale());
    return ERREUR_USAGE;
}

int executer(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption aide({"h", "help"}, "Affiche cette aide.");
    parser.addOption(aide);
    parser.addPositionalArgument("commande", "La commande à exécuter.");
    if (!parser.parse(arguments)) {
        return usage_incorrect(parser.errorText());
    }
    if (parser.isSet(aide)) {
        ecrire(stdout, aide_generale());
        return SUCCES;
    }
    const QStringList positionnels = parser.positionalArguments();
    if (positionnels.isEmpty()) {
        return usage_incorrect("aucune commande donnée.");
    }
    for (const Commande& c : COMMANDES) {
        if (positionnels.front() == QLatin1String(c.nom)) {
            return c.executer(c, positionnels.mid(1));
        }
    }
    return usage_incorrect("commande inconnue : \"" + positionnels.front() + "\"");
}

}  // namespace

}  // namespace fiches

int main(int argc, char* argv[])
{
    fiches::installer_nettoyage_sur_signal();
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName("fiches");
    return fiches::executer(QCoreApplication::arguments());
}
