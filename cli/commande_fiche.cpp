#include "commande_fiche.h"

#include "enonce.h"
#include "selection.h"
#include "sortie_pdf.h"
#include "tirage.h"

#include <QCommandLineParser>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <optional>
#include <set>

namespace fiches {

namespace {

constexpr int COPIES_MAX = 200;

std::string utf8(const QString& s)
{
    return s.toStdString();
}

QString qstr(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Comma-separated list; blanks around each item are dropped, empty items skipped.
QStringList liste(const QString& valeur)
{
    QStringList items;
    for (const QString& item : valeur.split(u',')) {
        if (const QString t = item.trimmed(); !t.isEmpty()) {
            items << t.normalized(QString::NormalizationForm_C);
        }
    }
    return items;
}

struct Selection {
    std::vector<std::string> verbes;
    std::vector<std::string> temps;
};

// The verbs of the named groups together with the named verbs, in code-point order; an
// unknown group or verb is an error here, where the window has none to offer.
std::optional<std::vector<std::string>> verbes_choisis(const QCommandLineParser& p, QTextStream& erreurs)
{
    const IndexVerbes index = construire_index_verbes();
    std::set<int> groupes;
    for (const QString& g : liste(p.value("groupes"))) {
        bool ok = false;
        const int groupe = g.toInt(&ok);
        if (!ok || groupe < 1 || groupe > 3) {
            erreurs << "Groupe inconnu : \"" << g << "\" (groupes possibles : 1, 2, 3).\n";
            return std::nullopt;
        }
        groupes.insert(groupe);
    }
    std::set<std::string> explicites;
    for (const QString& v : liste(p.value("verbes"))) {
        if (!index.contains(utf8(v))) {
            erreurs << "Verbe inconnu : \"" << v << "\".\n";
            return std::nullopt;
        }
        explicites.insert(utf8(v));
    }
    return verbes_selectionnes(index, groupes, explicites);
}

// The named tenses in catalogue order, each once.
std::optional<std::vector<std::string>> temps_choisis(const QCommandLineParser& p, QTextStream& erreurs)
{
    std::vector<bool> coche(TOUS_LES_TEMPS.size(), p.isSet("tous-les-temps"));
    for (const QString& t : liste(p.value("temps"))) {
        const int i = indice_temps(utf8(t));
        if (i < 0) {
            erreurs << "Temps inconnu : \"" << t << "\".\n";
            return std::nullopt;
        }
        coche[static_cast<std::size_t>(i)] = true;
    }
    std::vector<std::string> temps;
    for (std::size_t i = 0; i < TOUS_LES_TEMPS.size(); ++i) {
        if (coche[i]) {
            temps.emplace_back(TOUS_LES_TEMPS[i]);
        }
    }
    return temps;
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

}  // namespace

int commande_fiche(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs)
{
    QCommandLineParser p;
    const QList<QCommandLineOption> options = {
        {{"h", "help"}, "Affiche cette aide."},
        {"groupes", "Groupes de verbes, séparés par des virgules : 1, 2, 3.", "1,2,3"},
        {"verbes", "Verbes précis, séparés par des virgules (ajoutés aux groupes).", "INF,INF…"},
        {"temps", "Temps, séparés par des virgules : \"indicatif présent,indicatif imparfait\".", "TEMPS,…"},
        {"tous-les-temps", "Les seize temps."},
        {"pronoms", "Uniquement les sujets pronominaux (je, tu, il/elle, nous, vous, ils/elles)."},
        {"titre", "Titre de la fiche.", "TEXTE"},
        {{"o", "sortie"}, "Fichier PDF à écrire, tel quel (par défaut : le nom tiré du titre, ici).", "CHEMIN"},
        {"copies", "Nombre de fiches, une par page, chacune tirée à part (1 à 200).", "N", "1"},
        {"graine", "Graine du tirage : même graine et même sélection, même fiche.", "ENTIER"},
        {"json", "Écrit aussi les exercices tirés en JSON (UTF-8) sur la sortie standard."},
    };
    p.addOptions(options);
    if (!p.parse(QStringList{"fiches fiche"} + arguments)) {
        erreurs << "fiches fiche : " << p.errorText() << "\n";
        return 2;
    }
    if (p.isSet("help")) {
        sortie << "Usage :\n  fiches fiche [OPTIONS…]\n\n"
                  "Crée une fiche de conjugaison en PDF : dix exercices en haut, le corrigé en bas.\n\nOptions :\n";
        for (const QCommandLineOption& o : options) {
            QString noms;
            for (const QString& nom : o.names()) {
                noms += (noms.isEmpty() ? "" : ", ") + QString(nom.size() == 1 ? "-" : "--") + nom;
            }
            if (!o.valueName().isEmpty()) {
                noms += " " + o.valueName();
            }
            sortie << "  " << noms.leftJustified(28) << " " << o.description() << "\n";
        }
        sortie << "\nCode de sortie : 0 si le fichier est écrit, 1 si rien ne peut être fait, 2 pour une\n"
                  "option, un verbe ou un temps inconnus.\n";
        return 0;
    }
    if (!p.positionalArguments().isEmpty()) {
        erreurs << "fiches fiche : argument inattendu : \"" << p.positionalArguments().front() << "\"\n";
        return 2;
    }

    bool ok = false;
    const int copies = p.value("copies").toInt(&ok);
    if (!ok || copies < 1 || copies > COPIES_MAX) {
        erreurs << "Nombre de copies invalide : \"" << p.value("copies") << "\" (de 1 à " << COPIES_MAX << ").\n";
        return 2;
    }
    std::optional<Generateur> generateur;
    if (p.isSet("graine")) {
        const qulonglong graine = p.value("graine").toULongLong(&ok);
        if (!ok) {
            erreurs << "Graine invalide : \"" << p.value("graine") << "\" (un entier positif est attendu).\n";
            return 2;
        }
        generateur.emplace(graine);
    } else {
        generateur.emplace(generateur_aleatoire());
    }

    const auto verbes = verbes_choisis(p, erreurs);
    const auto temps = temps_choisis(p, erreurs);
    if (!verbes || !temps) {
        return 2;
    }
    if (verbes->empty()) {
        erreurs << "Veuillez sélectionner au moins un verbe.\n";
        return 1;
    }
    if (temps->empty()) {
        erreurs << "Veuillez sélectionner au moins un temps de conjugaison.\n";
        return 1;
    }
    const std::vector<const Sujet*> sujets = sujets_selectionnes(p.isSet("pronoms"));

    const QString titre = p.value("titre").normalized(QString::NormalizationForm_C);
    const QString chemin = p.isSet("sortie") ? p.value("sortie")
                                             : qstr(_sanitize_filename(utf8(titre))) + ".pdf";

    std::vector<std::vector<Exercice>> pages;
    for (int i = 0; i < copies; ++i) {
        pages.push_back(build_exercises(*verbes, *temps, sujets, *generateur));
        if (pages.back().empty()) {
            erreurs << "Impossible de générer les exercices (vérifiez vos sélections).\n";
            return 1;
        }
    }

    const QString titre_rogne = titre.trimmed();
    const std::optional<std::string> titre_fiche =
        titre_rogne.isEmpty() ? std::nullopt : std::optional<std::string>(utf8(titre_rogne));
    if (chemin.isEmpty() || !generate_pdf_pages(QFile::encodeName(chemin).toStdString(), pages, titre_fiche)) {
        erreurs << "Impossible de créer le fichier PDF.\n";
        return 1;
    }
    if (p.isSet("json")) {
        sortie << QString::fromUtf8(QJsonDocument(en_json(pages)).toJson(QJsonDocument::Indented));
    } else {
        sortie << "Le fichier a été enregistré : " << chemin << "\n";
    }
    return 0;
}

}  // namespace fiches
