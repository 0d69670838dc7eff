// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/commande_fiche.h"

#include "route/champs.h"
#include "cli/console.h"
#include "route/json.h"
#include "route/requete.h"
#include "route/route_fiche.h"

#include <QCommandLineParser>
#include <QFile>

#include <optional>
#include <unistd.h>
#include <variant>
#include <vector>

namespace fiches {

namespace {

constexpr std::string_view PREFIXE = "fiches fiche : ";
constexpr std::string_view SORTIE_STANDARD = "-";

// What the command line asks for: the request, and where its sheets go.
struct LigneFiche {
    Requete requete;
    std::optional<std::string> sortie;  // the path's bytes as typed; none: named after the title
    bool sortie_standard = false;       // "-", or a path to the file open as stdout
    bool json = false;
};

// The bytes of the last -o/--sortie value, under any of its spellings, as the program was
// given them: the parser sees text, where bytes that are not UTF-8 would all become U+FFFD.
std::string octets_sortie(const Arguments& a, const QList<QCommandLineOption>& options)
{
    std::string octets;
    lire_comme_le_parseur(a.textes, options, [&](const OptionLue& lue) {
        if (lue.valeur && lue.option->names().contains("sortie")) {
            const std::string& mot = a.octets[static_cast<std::size_t>(lue.valeur->mot)];
            octets = mot.substr(static_cast<std::size_t>(lue.valeur->debut));
        }
        return true;
    });
    return octets;
}

// The kinds --exercice takes, one paragraph each, from the table of kinds.
std::string genres_aide()
{
    std::string texte = paragraphe_aide("--exercice choisit le genre de la fiche :");
    for (const GenreDeFiche& g : genres_de_fiche()) {
        texte += paragraphe_aide(std::string(g.description) + ".", 18, "  " + std::string(g.nom));
    }
    return texte;
}

std::string aide(const QList<QCommandLineOption>& options)
{
    std::string texte = "Usage :\n  fiches fiche [OPTIONS…]\n\n" +
                        paragraphe_aide("Crée une fiche de conjugaison en PDF : dix exercices en haut, le "
                                        "corrigé en bas.") +
                        "\nOptions :\n";
    for (const QCommandLineOption& o : options) {
        QString noms;
        for (const QString& nom : o.names()) {
            noms += (noms.isEmpty() ? "" : ", ") + QString(nom.size() == 1 ? "-" : "--") + nom;
        }
        if (!o.valueName().isEmpty()) {
            noms += " " + o.valueName();
        }
        texte += paragraphe_aide(utf8(o.description()), 23, utf8("  " + noms));
    }
    texte += '\n' +
             paragraphe_aide("--groupes, --verbes et --temps peuvent être répétées : leurs valeurs s'ajoutent, et "
                             "s'ajoutent aux temps et aux verbes de --niveau ; --personnes restreint les sujets (à "
                             "l'impératif, aux personnes de l'impératif parmi elles). Aux niveaux CM1 et CM2, le "
                             "passé simple se travaille aux troisièmes personnes seulement.") +
             genres_aide() +
             paragraphe_aide("Les noms des temps : « fiches temps » ; des verbes : « fiches verbes » (les 181 "
                             "verbes de la fenêtre et ceux du programme qu'elle n'a pas : aller, pouvoir, voir…).") +
             "\nExemples :\n"
             "  fiches fiche --groupes 1 --temps \"indicatif présent\" --titre \"Le présent\"\n"
             "  fiches fiche --groupes 1,2 --temps \"indicatif présent\" \\\n"
             "      --temps \"indicatif imparfait\" --copies 30 --titre \"Révisions\" \\\n"
             "      -o classe.pdf    (30 fiches numérotées 1/30 à 30/30)\n"
             "  fiches fiche --verbes être,avoir --tous-les-temps -o - | lp\n"
             "  fiches fiche --niveau CE2 --copies 30 -o ce2.pdf\n"
             "  fiches fiche --niveau CE1 --copies 28 --corrige-a-part --noir-et-blanc \\\n"
             "      -o ce1.pdf    (28 fiches, puis leurs corrigés, pour la photocopieuse)\n"
             "  fiches fiche --niveau CE2 --exercice tableau --titre \"Mes tableaux\"\n"
             "  fiches fiche --niveau CM1 --personnes 3S,3P --titre \"Les troisièmes personnes\"\n"
             "  fiches fiche --niveau CE1 --phrases --copies 30 -o ce1.pdf\n"
             "\n" +
             paragraphe_aide("Le PDF (avec -o -) et le JSON vont sur la sortie standard ; la confirmation et "
                             "les erreurs sur la sortie d'erreur.") +
             paragraphe_aide("Code de sortie : 0 si le fichier est écrit ; 1 si rien ne peut être fait (aucun "
                             "verbe, aucun temps, écriture impossible, sortie standard perdue) ; 2 pour une "
                             "option, un verbe, un temps, un groupe, un niveau ou une personne inconnus, des "
                             "personnes qui ne laissent aucun sujet à un temps, ou si rien n'est demandé.");
    return texte;
}

int usage(const std::string& message)
{
    signaler(std::string(PREFIXE) + message);
    signaler("« fiches fiche --help » détaille les options.");
    return ERREUR_USAGE;
}

// The options of the command: the request's fields, and where its sheets go.
QList<QCommandLineOption> options_fiche()
{
    QList<QCommandLineOption> options{{{"h", "help"}, "Affiche cette aide."}};
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        options.append(QCommandLineOption(qstr(c.option), qstr(aide_du_champ(c)), qstr(c.argument)));
        if (c.champ == Champ::Titre) {
            // the file after the title it is named after by default
            options.append(QCommandLineOption(
                {"o", "sortie"}, "Fichier PDF, tel quel ; « - » : la sortie standard (défaut : nom tiré du titre).",
                "CHEMIN"));
        }
    }
    options.append(
        QCommandLineOption("json", "Écrit aussi les exercices tirés en JSON (UTF-8) sur la sortie standard."));
    return options;
}

// Names people try for the options, English ones mostly: each leads to its option.
constexpr AutreNom AUTRES_NOMS[] = {
    {"output", "sortie"}, {"out", "sortie"},         {"verbs", "verbes"},
    {"tenses", "temps"},  {"groups", "groupes"},     {"all-tenses", "tous-les-temps"},
    {"title", "titre"},   {"pronouns", "pronoms"},   {"seed", "graine"},
    {"exercise", "exercice"}, {"kind", "exercice"}, {"genre", "exercice"},
    {"sentences", "phrases"},
};

// Where the sheets go: the path of -o/--sortie, byte for byte, and whether it is stdout;
// --json beside it. Returns -1 to go on, or the exit code of a usage error said.
int lire_sortie(const QCommandLineParser& p, const Arguments& a, const QList<QCommandLineOption>& options,
                LigneFiche& ligne)
{
    if (p.isSet("sortie")) {
        // the path as typed, byte for byte; the parser's text only where it cannot differ
        std::string chemin = octets_sortie(a, options);
        if (QFile::decodeName(chemin.c_str()) != p.value("sortie")) {
            chemin = QFile::encodeName(p.value("sortie")).toStdString();
        }
        if (chemin.empty()) {
            return usage("le chemin de sortie est vide.");
        }
        ligne.sortie = std::move(chemin);
    }
    ligne.json = p.isSet("json");
    if (ligne.sortie) {
        // a path to the file open as stdout ("/dev/stdout", "/proc/self/fd/1") is stdout:
        // replacing that file would take it from the program reading it; the file where
        // the messages go is never replaced
        ligne.sortie_standard = ligne.sortie == SORTIE_STANDARD || designe(*ligne.sortie, STDOUT_FILENO);
        if (!ligne.sortie_standard && designe(*ligne.sortie, STDERR_FILENO)) {
            return usage("le chemin de sortie \"" + echapper(*ligne.sortie) +
                         "\" est le fichier de la sortie d'erreur, où vont les messages : choisissez-en un autre.");
        }
    }
    if (ligne.sortie_standard && ligne.json) {
        return usage("--json et -o " + echapper(*ligne.sortie) +
                     " écriraient tous deux sur la sortie standard : choisissez l'un des deux.");
    }
    if (ligne.sortie_standard && ::isatty(STDOUT_FILENO)) {
        return usage("la sortie standard est un terminal, qui n'affiche pas un PDF : redirigez-la vers un fichier "
                     "(-o - > fiche.pdf) ou un programme (-o - | lp).");
    }
    return -1;
}

// The request's fields, each option's values as typed, composed.
Requete lire_requete(const QCommandLineParser& p)
{
    Requete r;
    for (const ChampDeRequete& c : champs_de_la_requete()) {
        const QString option = qstr(c.option);
        std::vector<std::string> valeurs;
        if (est_un_drapeau(c)) {
            if (p.isSet(option)) {
                valeurs.emplace_back();
            }
        } else {
            for (const QString& valeur : p.values(option)) {
                valeurs.push_back(nom_saisi(valeur));
            }
        }
        donner(r, c, std::move(valeurs));
    }
    return r;
}

// Reads the command line into `ligne`. Returns -1 to go on, or the exit code when the
// reading already settled it (help shown, a usage error said).
int lire_options(const Arguments& a, LigneFiche& ligne)
{
    QCommandLineParser p;
    const QList<QCommandLineOption> options = options_fiche();
    p.addOptions(options);
    if (!p.parse(QStringList{"fiches fiche"} + a.textes)) {
        return usage(erreur_de_lecture(p, a.textes, options, AUTRES_NOMS));
    }
    if (p.isSet("help")) {
        ecrire_sortie(aide(options));
        return SUCCES;
    }
    if (!p.positionalArguments().isEmpty()) {
        return usage("argument inattendu : \"" + echapper(utf8(p.positionalArguments().front())) + "\".");
    }
    if (const int code = lire_sortie(p, a, options, ligne); code >= 0) {
        return code;
    }
    ligne.requete = lire_requete(p);
    return -1;
}

// Names what the page's fonts could not print in the sheet's title, if anything.
void signaler_remplaces(std::string_view titre, std::string_view chemin)
{
    const std::vector<char32_t> remplaces = caracteres_remplaces(titre, chemin);
    if (!remplaces.empty()) {
        signaler(std::string(PREFIXE) + message_remplaces(remplaces));
    }
}

// Says why a request is refused; returns the exit code.
int refuser(const Refus& refus)
{
    for (const std::string& message : refus.messages) {
        signaler(std::string(PREFIXE) + message);
    }
    switch (refus.nature) {
    case Refus::Nature::Usage:
        signaler("« fiches fiche --help » détaille les options.");
        return ERREUR_USAGE;
    case Refus::Nature::NomInconnu:
        return ERREUR_USAGE;
    case Refus::Nature::RienAFaire:
        break;
    }
    return ECHEC;
}

}  // namespace

int commande_fiche(const Arguments& a)
{
    LigneFiche ligne;
    if (const int code = lire_options(a, ligne); code >= 0) {
        return code;
    }
    const std::variant<Demande, Refus> examen = examiner(ligne.requete);
    if (const Refus* refus = std::get_if<Refus>(&examen)) {
        return refuser(*refus);
    }
    const Demande& demande = std::get<Demande>(examen);
    for (const std::string& avis : demande.avis) {
        signaler(std::string(PREFIXE) + avis);
    }
    const auto pages = tirer_demande(demande);
    if (pages.empty()) {
        signaler(std::string(PREFIXE) + std::string(message_echec(Echec::AucunExercice).texte));
        return ECHEC;
    }

    // without -o, the file is named after the title, in the current folder
    const std::string chemin = ligne.sortie.value_or(nom_propose(demande.titre));
    if (ligne.sortie_standard) {
        // titled like a file of the proposed name when no title is given
        const std::optional<std::string> pdf = rendre_fiches(pages, demande.titre, nom_propose(demande.titre), demande.impression);
        if (!pdf) {
            signaler(std::string(PREFIXE) + message_ecriture(echapper(chemin), erreur_rendu()));
            return ECHEC;
        }
        ecrire_sortie(*pdf);
        signaler_remplaces(demande.titre, nom_propose(demande.titre));
        return SUCCES;
    }
    if (const std::error_code erreur = ecrire_fiches(chemin, pages, demande.titre, demande.impression)) {
        signaler(std::string(PREFIXE) + message_ecriture(echapper(chemin), erreur));
        return ECHEC;
    }
    if (ligne.json) {
        ecrire_sortie(exercices_json(pages, titre_imprime(demande.titre, chemin)));
    }
    signaler(std::string(FICHE_ENREGISTREE.texte) + ' ' + echapper(chemin));
    signaler_remplaces(demande.titre, chemin);
    return SUCCES;
}

}  // namespace fiches
