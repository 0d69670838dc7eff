// SPDX-License-Identifier: GPL-3.0-or-later
#include "commande_fiche.h"

#include "console.h"
#include "donnees_conjugaison.h"
#include "enonce.h"
#include "noms_proches.h"
#include "route_fiche.h"
#include "selection.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <optional>
#include <set>

namespace fiches {

namespace {

constexpr int COPIES_MAX = 200;
constexpr std::string_view PREFIXE = "fiches fiche : ";
constexpr std::string_view SORTIE_STANDARD = "-";

// Every value of a list option, which may be given more than once: comma-separated
// items, blanks around each dropped, empty ones skipped.
QStringList liste(const QCommandLineParser& p, const QString& option)
{
    QStringList items;
    for (const QString& valeur : p.values(option)) {
        for (const QString& item : valeur.split(u',')) {
            if (const QString t = item.trimmed(); !t.isEmpty()) {
                items << t;
            }
        }
    }
    return items;
}

// The verbs of the named groups together with the named verbs, in code-point order; an
// unknown group or verb is an error here, where the window has none to offer.
std::optional<std::vector<std::string>> verbes_choisis(const QCommandLineParser& p)
{
    bool ok = true;
    std::set<int> groupes;
    for (const QString& g : liste(p, "groupes")) {
        bool nombre = false;
        const int groupe = g.toInt(&nombre);
        if (!nombre || groupe < 1 || groupe > 3) {
            // "1er", "2e groupe", "groupe 3": the number the user meant
            static const QRegularExpression numero(QStringLiteral("^\\D*([123])(?!\\d)"));
            const QRegularExpressionMatch voulu = numero.match(g);
            std::string message = std::string(PREFIXE) + "groupe inconnu : \"" + echapper(utf8(g)) +
                                  "\" (groupes possibles : 1, 2, 3).";
            if (voulu.hasMatch()) {
                const std::string chiffre = utf8(voulu.captured(1));
                message += ' ' + vouliez_vous_dire(std::vector<std::string_view>{chiffre});
            }
            signaler(message);
            ok = false;
        } else {
            groupes.insert(groupe);
        }
    }
    const IndexVerbes index = construire_index_verbes();
    std::vector<std::string_view> infinitifs;
    for (const auto& entree : index) {
        infinitifs.push_back(entree.first);
    }
    std::set<std::string> explicites;
    for (const QString& v : liste(p, "verbes")) {
        const std::string nom = nom_saisi(v);
        if (!index.contains(nom)) {
            signaler(message_inconnu(PREFIXE, "verbe", nom, infinitifs, LISTE_VERBES));
            ok = false;
        }
        explicites.insert(nom);
    }
    if (!ok) {
        return std::nullopt;
    }
    return verbes_selectionnes(index, groupes, explicites);
}

// The named tenses in catalogue order, each once.
std::optional<std::vector<std::string>> temps_choisis(const QCommandLineParser& p)
{
    bool ok = true;
    std::vector<bool> coche(TOUS_LES_TEMPS.size(), p.isSet("tous-les-temps"));
    for (const QString& t : liste(p, "temps")) {
        const std::string nom = nom_saisi(t);
        if (const int i = indice_temps(nom); i >= 0) {
            coche[static_cast<std::size_t>(i)] = true;
        } else {
            signaler(message_inconnu(PREFIXE, "temps", nom, TOUS_LES_TEMPS, LISTE_TEMPS));
            ok = false;
        }
    }
    if (!ok) {
        return std::nullopt;
    }
    std::vector<std::string> temps;
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (coche[i]) {
            temps.emplace_back(TOUS_LES_TEMPS[i]);
        }
    }
    return temps;
}

// The bytes of the last -o/--sortie value as the program was given them: the parser
// sees text, where bytes that are not UTF-8 would all become U+FFFD. The walk reads the
// line as the parser does: "-o X", "-oX", "--sortie X", "--sortie=X"; an option that
// takes a value swallows the next word; after "--" nothing is an option.
std::string octets_sortie(const Arguments& a, const QList<QCommandLineOption>& options)
{
    std::set<QString> avec_valeur;
    for (const QCommandLineOption& o : options) {
        if (!o.valueName().isEmpty()) {
            for (const QString& nom : o.names()) {
                avec_valeur.insert(nom);
            }
        }
    }
    std::string octets;
    for (qsizetype i = 0; i < a.textes.size(); ++i) {
        const QString& mot = a.textes[i];
        const std::string& brut = a.octets[static_cast<std::size_t>(i)];
        const bool suivant = i + 1 < a.textes.size();
        if (mot == "--") {
            break;
        }
        if (mot.startsWith("--")) {
            const qsizetype egal = mot.indexOf('=');
            const QString nom = mot.mid(2, egal < 0 ? -1 : egal - 2);
            if (egal >= 0) {
                if (nom == "sortie") {
                    octets = brut.substr(brut.find('=') + 1);
                }
            } else if (avec_valeur.contains(nom) && suivant) {
                if (nom == "sortie") {
                    octets = a.octets[static_cast<std::size_t>(i) + 1];
                }
                ++i;
            }
        } else if (mot.startsWith('-') && mot.size() > 1) {
            // short options packed together: only -o takes a value, the rest of the word or the next
            if (const qsizetype o = mot.indexOf('o'); o > 0) {
                if (o + 1 < mot.size()) {
                    octets = brut.substr(static_cast<std::size_t>(o) + 1);  // -h and -o are one byte each
                } else if (suivant) {
                    octets = a.octets[static_cast<std::size_t>(i) + 1];
                    ++i;
                }
            }
        }
    }
    return octets;
}

QJsonObject en_json(const std::vector<std::vector<Exercice>>& pages)
{
    QJsonArray liste_pages;
    for (const std::vector<Exercice>& page : pages) {
        QJsonArray exercices;
        int numero = 0;
        for (const Exercice& e : page) {
            exercices.append(QJsonObject{
                {"numero", ++numero},
                {"sujet", qstr(e.sujet->etiquette)},
                {"verbe", qstr(e.verbe->infinitif)},
                {"temps", qstr(e.temps)},
                {"enonce", qstr(_student_text(e))},
                {"corrige", qstr(_correction_parts(e).reponse)},
            });
        }
        liste_pages.append(QJsonObject{{"exercices", exercices}});
    }
    return QJsonObject{{"pages", liste_pages}};
}

std::string aide(const QList<QCommandLineOption>& options)
{
    QString texte = "Usage :\n  fiches fiche [OPTIONS…]\n\n"
                    "Crée une fiche de conjugaison en PDF : dix exercices en haut, le corrigé en bas.\n\nOptions :\n";
    for (const QCommandLineOption& o : options) {
        QString noms;
        for (const QString& nom : o.names()) {
            noms += (noms.isEmpty() ? "" : ", ") + QString(nom.size() == 1 ? "-" : "--") + nom;
        }
        if (!o.valueName().isEmpty()) {
            noms += " " + o.valueName();
        }
        texte += "  " + noms.leftJustified(28) + " " + o.description() + "\n";
    }
    texte += "\n--groupes, --verbes et --temps peuvent être répétées : leurs valeurs s'ajoutent.\n"
             "Les noms des temps : « fiches temps » ; des verbes : « fiches verbes ».\n"
             "\nExemples :\n"
             "  fiches fiche --groupes 1 --temps \"indicatif présent\" --titre \"Le présent\"\n"
             "  fiches fiche --groupes 1,2 --temps \"indicatif présent\" --temps \"indicatif imparfait\" \\\n"
             "      --copies 30 --titre \"Révisions\" -o classe.pdf    (30 fiches numérotées 1/30 à 30/30)\n"
             "  fiches fiche --verbes être,avoir --tous-les-temps -o - | lp\n"
             "\nLe PDF (avec -o -) et le JSON vont sur la sortie standard ; la confirmation et les\n"
             "erreurs sur la sortie d'erreur.\n"
             "Code de sortie : 0 si le fichier est écrit ; 1 si rien ne peut être fait (aucun verbe, aucun\n"
             "temps, écriture impossible, sortie standard perdue) ; 2 pour une option, un verbe, un temps\n"
             "ou un groupe inconnus.\n";
    return utf8(texte);
}

int usage(const std::string& message)
{
    signaler(std::string(PREFIXE) + message);
    signaler("« fiches fiche --help » détaille les options.");
    return ERREUR_USAGE;
}

}  // namespace

int commande_fiche(const Arguments& a)
{
    QCommandLineParser p;
    const QList<QCommandLineOption> options = {
        {{"h", "help"}, "Affiche cette aide."},
        {"groupes", "Groupes de verbes, séparés par des virgules : 1, 2, 3.", "1,2,3"},
        {"verbes", "Verbes précis, séparés par des virgules (ajoutés aux groupes).", "INF,INF…"},
        {"temps", "Temps, séparés par des virgules (la liste : « fiches temps »).", "TEMPS,…"},
        {"tous-les-temps", "Les seize temps."},
        {"pronoms", "Uniquement les sujets pronominaux (je, tu, il/elle, nous, vous, ils/elles)."},
        {"titre", "Titre de la fiche.", "TEXTE"},
        {{"o", "sortie"}, "Fichier PDF, tel quel ; « - » : la sortie standard (défaut : nom tiré du titre).",
         "CHEMIN"},
        {"copies", "Nombre de fiches, une par page, chacune tirée à part et numérotée n/N (1 à 200).", "N", "1"},
        {"graine", "Graine du tirage : même graine et même sélection, même fiche.", "ENTIER"},
        {"json", "Écrit aussi les exercices tirés en JSON (UTF-8) sur la sortie standard."},
    };
    p.addOptions(options);
    if (!p.parse(QStringList{"fiches fiche"} + a.textes)) {
        return usage(echapper(utf8(p.errorText())));
    }
    if (p.isSet("help")) {
        ecrire_sortie(aide(options));
        return SUCCES;
    }
    if (!p.positionalArguments().isEmpty()) {
        return usage("argument inattendu : \"" + echapper(utf8(p.positionalArguments().front())) + "\".");
    }

    // the path as typed, byte for byte; the parser's text only where it cannot differ
    std::string chemin = octets_sortie(a, options);
    if (QFile::decodeName(chemin.c_str()) != p.value("sortie")) {
        chemin = QFile::encodeName(p.value("sortie")).toStdString();
    }
    const bool vers_sortie_standard = p.isSet("sortie") && chemin == SORTIE_STANDARD;
    if (p.isSet("sortie") && chemin.empty()) {
        return usage("le chemin de sortie est vide.");
    }
    if (vers_sortie_standard && p.isSet("json")) {
        return usage("--json et -o - écriraient tous deux sur la sortie standard : choisissez l'un des deux.");
    }

    bool ok = false;
    const int copies = p.value("copies").toInt(&ok);
    if (!ok || copies < 1 || copies > COPIES_MAX) {
        return usage("nombre de copies invalide : \"" + echapper(utf8(p.value("copies"))) + "\" (de 1 à " +
                     std::to_string(COPIES_MAX) + ").");
    }
    Generateur generateur = generateur_aleatoire();
    if (p.isSet("graine")) {
        const qulonglong graine = p.value("graine").toULongLong(&ok);
        if (!ok) {
            return usage("graine invalide : \"" + echapper(utf8(p.value("graine"))) + "\" (un entier positif est attendu).");
        }
        generateur.seed(graine);
    }

    const auto verbes = verbes_choisis(p);
    const auto temps = temps_choisis(p);
    if (!verbes || !temps) {
        return ERREUR_USAGE;
    }
    if (const std::optional<Echec> echec = verifier_selection(*verbes, *temps)) {
        signaler(std::string(PREFIXE) + std::string(message_echec(*echec).texte));
        return ECHEC;
    }

    const std::string titre = utf8(p.value("titre").normalized(QString::NormalizationForm_C));
    if (!p.isSet("sortie")) {
        chemin = nom_propose(titre);
    }
    const auto pages = tirer_fiches(*verbes, *temps, p.isSet("pronoms"), copies, generateur);
    if (pages.empty()) {
        signaler(std::string(PREFIXE) + std::string(message_echec(Echec::AucunExercice).texte));
        return ECHEC;
    }

    if (vers_sortie_standard) {
        // titled like a file of the proposed name when no title is given
        const std::optional<std::string> pdf = rendre_fiches(pages, titre, nom_propose(titre));
        if (!pdf) {
            signaler(std::string(PREFIXE) + message_ecriture("-", erreur_rendu()));
            return ECHEC;
        }
        ecrire_sortie(*pdf);
        return SUCCES;
    }
    if (const std::error_code erreur = ecrire_fiches(chemin, pages, titre)) {
        signaler(std::string(PREFIXE) + message_ecriture(echapper(chemin), erreur));
        return ECHEC;
    }
    if (p.isSet("json")) {
        ecrire_sortie(QJsonDocument(en_json(pages)).toJson(QJsonDocument::Indented).toStdString());
    }
    signaler(std::string(FICHE_ENREGISTREE.texte) + ' ' + echapper(chemin));
    return SUCCES;
}

}  // namespace fiches
