// SPDX-License-Identifier: GPL-3.0-or-later
// The main window, the verb picker and the generate command, driven offscreen.
// The user's answers (save path, message boxes, the picker) come from a recording fake.
#include "app/fenetre_principale.h"
#include "tests/outils_essai.h"
#include "route/selection.h"
#include "app/selection_verbes.h"
#include "worksheet/sortie_pdf.h"
#include "engine/tirage.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpacerItem>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace fiches;

namespace {

/// Answers for the user and keeps a record of what the window asked.
class FaussesInteractions : public Interactions {
public:
    // One entry for each box the window raises, in the order of the calls. The three overrides
    // below differ only in the genre they store, so a test can check the count first and then read
    // the kind and the wording.
    struct Message {
        QString genre;  ///< "information", "avertissement" or "erreur"
        QString titre;
        QString texte;
    };
    // The arguments of one save request, without the parent widget. When the list of these stays
    // empty after a click, the window stopped before it ever asked for a path.
    struct DemandeChemin {
        QString titre;
        QString nom_propose;
        QString filtre;
    };

    // Nothing in this class empties the record between two clicks. A test that clicks twice
    // therefore sees the sum: a count that is still 1 after the second click means the second
    // click raised no box.
    std::vector<Message> messages;
    std::vector<DemandeChemin> demandes_chemin;
    QString chemin_repondu;  ///< empty: the user cancels the save dialog
    /// Acts on the verb picker in the user's place; the picker ends as the dialog's result says.
    std::function<void(VerbeSelectionDialog&)> sur_dialogue;
    // Counts each dialog handed to executer, whatever its class and whether or not sur_dialogue is
    // set.
    int dialogues_ouverts = 0;

    // The request is recorded before the answer is given, so a cancelled save still leaves its
    // trace. The answer goes back exactly as the test set it; any change to the path would have to
    // come from the window.
    QString chemin_enregistrement(QWidget*, const QString& titre, const QString& nom_propose,
                                  const QString& filtre) override
    {
        demandes_chemin.push_back({titre, nom_propose, filtre});
        return chemin_repondu;
    }
    void information(QWidget*, const QString& titre, const QString& texte) override
    {
        messages.push_back({QStringLiteral("information"), titre, texte});
    }
    void avertissement(QWidget*, const QString& titre, const QString& texte) override
    {
        messages.push_back({QStringLiteral("avertissement"), titre, texte});
    }
    void erreur(QWidget*, const QString& titre, const QString& texte) override
    {
        messages.push_back({QStringLiteral("erreur"), titre, texte});
    }
    // No event loop runs here. The callback acts on the dialog at once, and its clicks, accept()
    // or reject() set the result that is read at the end. A dialog that nothing accepts counts as
    // cancelled, because the result of a QDialog starts as Rejected.
    bool executer(QDialog& dialogue) override
    {
        ++dialogues_ouverts;
        // The cast gives null for another kind of dialog; the callback is then skipped, and only
        // the counter shows that something was opened.
        auto* selection = qobject_cast<VerbeSelectionDialog*>(&dialogue);
        if (selection != nullptr && sur_dialogue) {
            sur_dialogue(*selection);
        }
        return dialogue.result() == QDialog::Accepted;
    }
};

/// A fresh main window whose user is a FaussesInteractions.
struct Banc {
    // The unique_ptr handed to the window takes ownership, so this raw pointer only observes and
    // must not be deleted here. It has to stay declared above fenetre: members are initialised in
    // declaration order, and the window's initialiser reads it.
    FaussesInteractions* utilisateur = new FaussesInteractions;
    MainWindow fenetre{std::unique_ptr<Interactions>(utilisateur)};
};

QString qs(const std::string& texte) { return QString::fromStdString(texte); }

// Order and duplicates are kept, so comparing two such lists also compares the order. As a
// QStringList, a failed QCOMPARE can report the first element that differs.
QStringList en_liste(const std::vector<std::string>& textes)
{
    QStringList liste;
    for (const auto& t : textes) {
        liste << qs(t);
    }
    return liste;
}

// The texts come in the order of the vector, not in the order of the clicks, and they are the
// labels as shown, accelerators included.
QStringList cochees(const std::vector<QCheckBox*>& cases)
{
    QStringList liste;
    for (const QCheckBox* c : cases) {
        if (c->isChecked()) {
            liste << c->text();
        }
    }
    return liste;
}

/// Row and column of a widget in its grid.
std::pair<int, int> position(QGridLayout* grille, QWidget* w)
{
    // The pair stays (-1, -1) when the widget is not in the grid, so callers can tell a stray
    // widget from one in the first cell. The two spans are read because getItemPosition asks for
    // them, then dropped.
    int ligne = -1, colonne = -1, lignes = 0, colonnes = 0;
    const int indice = grille->indexOf(w);
    if (indice >= 0) {
        grille->getItemPosition(indice, &ligne, &colonne, &lignes, &colonnes);
    }
    return {ligne, colonne};
}

/// The infinitives of one group, straight from the verb table.
std::set<std::string> infinitifs_du_groupe(int groupe)
{
    // Built from the table alone, without the window's own selection code, so that a size taken
    // from here is an independent reference.
    std::set<std::string> noms;
    for (const Verbe& v : VERBES) {
        if (v.groupe == groupe) {
            noms.insert(v.infinitif);
        }
    }
    return noms;
}

int pages_pdf(const QString& chemin)
{
    return essai::pages_pdf(chemin.toStdString());
}

/// The text lines of a PDF, each trimmed, empty ones left out.
QStringList lignes_pdf(const QString& chemin)
{
    // Trimmed lines let the tests look for a whole line with contains(), or anchor a pattern with
    // ^ and $, without caring about the indentation on the page.
    QStringList lignes;
    const QString texte = QString::fromStdString(essai::texte_pdf(chemin.toStdString()));
    for (const QString& l : texte.split(QLatin1Char('\n'))) {
        if (!l.trimmed().isEmpty()) {
            lignes << l.trimmed();
        }
    }
    return lignes;
}

/// What a generate run leaves behind in the window, to compare before and after.
struct Choix {
    // The group boxes are not stored themselves; they show through the verbs they bring in. The
    // explicit set is stored beside the list because a name such as "zozoter" adds nothing to the
    // selected verbs, and its loss would otherwise go unseen.
    std::vector<std::string> verbes;
    std::vector<std::string> temps;
    std::set<std::string> explicites;
    bool pronoms;
    QString titre;
    // The defaulted comparison goes member by member, so a field added to this struct is compared
    // too, provided choix_de fills it.
    bool operator==(const Choix&) const = default;
};

Choix choix_de(const MainWindow& f)
{
    // The values must follow the order in which Choix declares its fields, since this is aggregate
    // initialisation. Taking the snapshot only reads the window.
    return {f.get_selected_verbs(), f.get_selected_tenses(), f.explicit_verbs, f.cb_pronominaux->isChecked(),
            f.title_edit->text()};
}

/// Ticks one group and one tense: enough for a sheet.
void selection_minimale(MainWindow& f)
{
    // The 2 is the group's key in the map, while the 0 on the next line is a position in the
    // vector, "indicatif présent". click() toggles, so calling this twice on the same window would
    // leave both boxes unticked.
    f.group_checkboxes.at(2)->click();
    f.checkboxes_temps[0]->click();
}

}  // namespace

// Qt Test runs the private slots in declaration order. A slot whose name ends in _data is not a
// test: it fills the table of the slot with the same name, which then runs once per row, so the
// two names must change together. The class has no fields, so each slot builds the window or
// dialog it needs.
class TestFenetre : public QObject {
    Q_OBJECT

private slots:
    void test_fenetre_widgets_dans_l_ordre();
    void test_fenetre_etat_initial();
    void test_temps_grille();
    void test_tous_les_temps_coche_et_decoche_tout();
    void test_tous_les_temps_suit_les_cases();
    void test_tous_les_temps_a_la_seizieme_case();
    void test_verbes_selectionnes();
    void test_temps_selectionnes_ordre_du_catalogue();

    void test_choix_tous_les_groupes_sans_dialogue();
    void test_choix_valider_remplace_fermer_garde();
    void test_choix_reouverture_montre_les_verbes();
    void test_choix_grille_des_verbes();
    void test_choix_libelle_ordre_des_codes();
    void test_choix_colonnes_visibles();

    void test_generer_controles_data();
    void test_generer_controles();
    void test_generer_annulation();
    void test_generer_fichier_data();
    void test_generer_fichier();
    void test_generer_dossier_absent();
    void test_generer_dossier_immuable_ou_disque_plein();
    void test_generer_sujets_data();
    void test_generer_sujets();
    void test_generer_graine_data();
    void test_generer_graine();
};

// Walks the central layout by index, from top to bottom. Each cast is followed by a QVERIFY
// because a widget of another class gives null, and QVERIFY leaves the function before that
// pointer is used.
void TestFenetre::test_fenetre_widgets_dans_l_ordre()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    QCOMPARE(f.windowTitle(), QStringLiteral("Générateur de fiches de conjugaison"));
    QCOMPARE(f.minimumSize(), QSize(480, 560));

    auto* colonne = qobject_cast<QVBoxLayout*>(f.centralWidget()->layout());
    QVERIFY(colonne != nullptr);
    // Eight widgets and one spacer. The indices 0 to 8 used below depend on this count, so a
    // widget inserted in the window shifts all those after it.
    QCOMPARE(colonne->count(), 9);

    auto* titre = qobject_cast<QLabel*>(colonne->itemAt(0)->widget());
    QVERIFY(titre != nullptr);
    QCOMPARE(titre->text(), QStringLiteral("Conjugaison"));
    QCOMPARE(titre->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(titre->font().pointSize(), 14);
    QVERIFY(titre->font().bold());
    QCOMPARE(titre->alignment(), Qt::AlignCenter);

    auto* groupes = qobject_cast<QGroupBox*>(colonne->itemAt(1)->widget());
    QVERIFY(groupes != nullptr);
    QCOMPARE(groupes->title(), QStringLiteral("Groupes de verbes (base du tirage)"));
    auto* grille_groupes = qobject_cast<QGridLayout*>(groupes->layout());
    QVERIFY(grille_groupes != nullptr);
    const QStringList libelles = {QStringLiteral("1er groupe (-er)"), QStringLiteral("2e groupe (-ir)"),
                                  QStringLiteral("3e groupe")};
    QCOMPARE(f.group_checkboxes.size(), 3u);
    for (int numero = 1; numero <= 3; ++numero) {
        QCheckBox* c = f.group_checkboxes.at(numero);
        // Group numbers start at 1, labels and columns at 0: group 2 reads libelles[1] and sits in
        // column 1 of row 0.
        QCOMPARE(c->text(), libelles[numero - 1]);
        QCOMPARE(position(grille_groupes, c), std::make_pair(0, numero - 1));
        // The boxes are also reachable by object name, "groupe_1" to "groupe_3", and the name must
        // lead to the very same box as the map.
        QCOMPARE(f.findChild<QCheckBox*>(QStringLiteral("groupe_%1").arg(numero)), c);
    }

    auto* precis = qobject_cast<QGroupBox*>(colonne->itemAt(2)->widget());
    QVERIFY(precis != nullptr);
    QCOMPARE(precis->title(), QStringLiteral("Verbes précis (optionnel)"));
    auto* colonne_precis = qobject_cast<QVBoxLayout*>(precis->layout());
    QVERIFY(colonne_precis != nullptr);
    QCOMPARE(colonne_precis->itemAt(0)->widget(), f.label_verbes_precis);
    QCOMPARE(colonne_precis->itemAt(1)->widget(), f.btn_verbes_precis);
    QCOMPARE(f.btn_verbes_precis->text(), QStringLiteral("Ajouter / modifier des verbes précis\u2026"));
    QVERIFY(!f.label_verbes_precis->wordWrap());

    auto* defilement = qobject_cast<QScrollArea*>(colonne->itemAt(3)->widget());
    QVERIFY(defilement != nullptr);
    // With a resizable widget the group box follows the width of the scroll area, while the
    // maximum height below makes the list scroll instead of stretching the window.
    QVERIFY(defilement->widgetResizable());
    QCOMPARE(defilement->maximumHeight(), 400);
    auto* temps = qobject_cast<QGroupBox*>(defilement->widget());
    QVERIFY(temps != nullptr);
    QCOMPARE(temps->title(), QStringLiteral("Temps de conjugaison"));
    QVERIFY(temps->isAncestorOf(f.cb_tous_temps));

    QCOMPARE(colonne->itemAt(4)->widget(), f.cb_pronominaux);
    QCOMPARE(f.cb_pronominaux->text(),
             QStringLiteral("Utiliser uniquement les sujets pronominaux (je, tu, il/elle, nous, vous, ils/elles)"));

    auto* titre_fiche = qobject_cast<QGroupBox*>(colonne->itemAt(5)->widget());
    QVERIFY(titre_fiche != nullptr);
    QCOMPARE(titre_fiche->title(), QStringLiteral("Titre de la fiche"));
    QVERIFY(titre_fiche->isAncestorOf(f.title_edit));
    QCOMPARE(f.title_edit->placeholderText(), QStringLiteral("Ex. Fiche de conjugaison (présent / imparfait)"));

    QCOMPARE(colonne->itemAt(6)->widget(), f.gen_btn);
    QCOMPARE(f.gen_btn->text(), QStringLiteral("Générer le PDF (10 exercices)"));
    QVERIFY(f.gen_btn->minimumHeight() >= 44);
    QCOMPARE(f.gen_btn->font().family(), QStringLiteral("Segoe UI"));
    QCOMPARE(f.gen_btn->font().pointSize(), 11);

    // Item 7 holds no widget, so widget() would give null here. Its stretch of 1 lets it take up
    // spare height between the button and the footer.
    QVERIFY(colonne->itemAt(7)->spacerItem() != nullptr);
    QCOMPARE(colonne->stretch(7), 1);

    auto* pied = qobject_cast<QLabel*>(colonne->itemAt(8)->widget());
    QVERIFY(pied != nullptr);
    QVERIFY(!pied->text().isEmpty());
    QCOMPARE(pied->alignment(), Qt::AlignCenter);
    QCOMPARE(pied->styleSheet(), QStringLiteral("color: #666; font-size: 10px;"));
}

void TestFenetre::test_fenetre_etat_initial()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    // The size of the whole catalogue. The picker's grid and the selection with all three groups
    // ticked are checked against the same number, so adding a verb to the table means changing it
    // in each of those tests.
    QCOMPARE(f.verbe_par_nom.size(), 181u);
    QVERIFY(f.explicit_verbs.empty());
    for (const auto& [numero, c] : f.group_checkboxes) {
        QVERIFY2(!c->isChecked(), qPrintable(c->text()));
    }
    QVERIFY(cochees(f.checkboxes_temps).isEmpty());
    QVERIFY(!f.cb_tous_temps->isChecked());
    QVERIFY(!f.cb_pronominaux->isChecked());
    QVERIFY(f.title_edit->text().isEmpty());
    QCOMPARE(f.label_verbes_precis->text(), QStringLiteral("Verbes précis sélectionnés : (aucun)"));
    QVERIFY(f.get_selected_verbs().empty());
    QVERIFY(f.get_selected_tenses().empty());
}

void TestFenetre::test_temps_grille()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    // The window has no member for this grid, so it is reached through the parent of one of its
    // boxes.
    auto* grille = qobject_cast<QGridLayout*>(f.cb_tous_temps->parentWidget()->layout());
    QVERIFY(grille != nullptr);
    QCOMPARE(f.cb_tous_temps->text(), QStringLiteral("Tous les temps"));
    int ligne = 0, colonne = 0, lignes = 0, colonnes = 0;
    // position() drops the spans, and the span matters here: the box covers all three columns of
    // row 0, which is why the tenses start in row 1.
    grille->getItemPosition(grille->indexOf(f.cb_tous_temps), &ligne, &colonne, &lignes, &colonnes);
    QCOMPARE(ligne, 0);
    QCOMPARE(colonne, 0);
    QCOMPARE(colonnes, 3);

    //  row 1: indicatif présent          | indicatif imparfait    | indicatif passé composé
    //  row 2: indicatif plus-que-parfait | indicatif passé simple | indicatif passé antérieur
    //  ...
    //  row 6: impératif passé
    const struct {
        const char* temps;
        int ligne, colonne;
    } attendu[] = {
        {"indicatif présent", 1, 0},          {"indicatif imparfait", 1, 1},
        {"indicatif passé composé", 1, 2},    {"indicatif plus-que-parfait", 2, 0},
        {"indicatif passé simple", 2, 1},     {"indicatif passé antérieur", 2, 2},
        {"indicatif futur simple", 3, 0},     {"indicatif futur antérieur", 3, 1},
        {"subjonctif présent", 3, 2},         {"subjonctif passé", 4, 0},
        {"subjonctif imparfait", 4, 1},       {"subjonctif plus-que-parfait", 4, 2},
        {"conditionnel présent", 5, 0},       {"conditionnel passé", 5, 1},
        {"impératif présent", 5, 2},          {"impératif passé", 6, 0},
    };
    // The tenses fill rows of three: index i sits in row 1 + i / 3, column i % 3. Index 9 gives
    // row 4, column 0, "subjonctif passé". Other tests pick tenses by these indices, so this table
    // is also their key.
    QCOMPARE(f.checkboxes_temps.size(), std::size(attendu));
    for (std::size_t i = 0; i < std::size(attendu); ++i) {
        QCheckBox* c = f.checkboxes_temps[i];
        // The expected names are plain char literals in UTF-8 and must be decoded as such for the
        // accents to match.
        QCOMPARE(c->text(), QString::fromUtf8(attendu[i].temps));
        QCOMPARE(position(grille, c), std::make_pair(attendu[i].ligne, attendu[i].colonne));
    }
}

void TestFenetre::test_tous_les_temps_coche_et_decoche_tout()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    f.checkboxes_temps[4]->click();  // one already ticked must not be flipped back

    f.cb_tous_temps->click();
    QVERIFY(f.cb_tous_temps->isChecked());
    // If the master box merely toggled each tense, the one ticked beforehand would go off and the
    // count would be 15.
    QCOMPARE(cochees(f.checkboxes_temps).size(), 16);

    f.cb_tous_temps->click();
    QVERIFY(!f.cb_tous_temps->isChecked());
    QVERIFY(cochees(f.checkboxes_temps).isEmpty());
}

void TestFenetre::test_tous_les_temps_suit_les_cases()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    f.cb_tous_temps->click();

    QCheckBox* subjonctif_passe = f.checkboxes_temps[9];
    // Unticking one tense must clear the master box without that change running back down to the
    // others: a cascade would leave 0 boxes ticked, not 15.
    subjonctif_passe->click();
    QVERIFY(!f.cb_tous_temps->isChecked());
    const QStringList quinze = cochees(f.checkboxes_temps);
    QCOMPARE(quinze.size(), 15);
    QVERIFY(!quinze.contains(QStringLiteral("subjonctif passé")));

    // The way back: the box that completes the sixteen ticks the master again, with no click on
    // the master itself.
    subjonctif_passe->click();
    QVERIFY(f.cb_tous_temps->isChecked());
    QCOMPARE(cochees(f.checkboxes_temps).size(), 16);
}

void TestFenetre::test_tous_les_temps_a_la_seizieme_case()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    // in an order of its own: last row first
    for (int i = 15; i >= 0; --i) {
        // Checked before each click, so the master must be off with 0 to 15 tenses ticked. In the
        // last round, i = 0, fifteen are ticked and it must still be off. The message gives the
        // index about to be clicked.
        QVERIFY2(!f.cb_tous_temps->isChecked(), qPrintable(QString::number(i)));
        f.checkboxes_temps[i]->click();
    }
    QVERIFY(f.cb_tous_temps->isChecked());
    QCOMPARE(cochees(f.checkboxes_temps).size(), 16);
}

// The rules of the selection have their own table in the engine suite; here, only that the
// window hands them what its boxes and its picker hold.
void TestFenetre::test_verbes_selectionnes()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    QVERIFY(f.get_selected_verbs().empty());

    f.group_checkboxes.at(2)->click();
    // One name for each case: "finir" is already in the ticked group and must not count twice,
    // "aimer" comes from another group, and "zozoter" is not in the table. Hence the size of the
    // second group plus one, checked below.
    f.explicit_verbs = {"finir", "aimer", "zozoter"};
    QCOMPARE(en_liste(f.get_selected_verbs()),
             en_liste(verbes_selectionnes(construire_index_verbes(), {2}, {"finir", "aimer", "zozoter"})));
    QVERIFY(f.get_selected_verbs().size() == infinitifs_du_groupe(2).size() + 1);

    f.group_checkboxes.at(1)->click();
    f.group_checkboxes.at(3)->click();
    // With all three groups ticked the selection is the full catalogue, and the explicit names add
    // nothing to it.
    QCOMPARE(f.get_selected_verbs().size(), std::size_t{181});
    f.group_checkboxes.at(3)->click();  // unticked again: the third group goes
    QVERIFY(!en_liste(f.get_selected_verbs()).contains("être"));
}

void TestFenetre::test_temps_selectionnes_ordre_du_catalogue()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    // Ticked out of order on purpose: 15, 2, 9, 0, 13 must come back as 0, 2, 9, 13, 15, the order
    // of the catalogue.
    for (int i : {15, 2, 9, 0, 13}) {
        f.checkboxes_temps[i]->click();
    }
    QCOMPARE(en_liste(f.get_selected_tenses()),
             (QStringList{"indicatif présent", "indicatif passé composé", "subjonctif passé", "conditionnel passé",
                          "impératif passé"}));
    // A second click on index 2 unticks "indicatif passé composé", and the four others keep their
    // order.
    f.checkboxes_temps[2]->click();
    QCOMPARE(en_liste(f.get_selected_tenses()),
             (QStringList{"indicatif présent", "subjonctif passé", "conditionnel passé", "impératif passé"}));

    // a desktop that puts accelerators into the labels changes no tense name, and the
    // sheet still has every answer
    f.checkboxes_temps[9]->setText(QStringLiteral("&subjonctif passé"));
    f.checkboxes_temps[0]->setText(QStringLiteral("indicatif pr&ésent"));
    QCOMPARE(en_liste(f.get_selected_tenses()),
             (QStringList{"indicatif présent", "subjonctif passé", "conditionnel passé", "impératif passé"}));
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // So far only tenses are ticked. Without a verb the run would end in a warning and no PDF
    // would be written.
    f.group_checkboxes.at(1)->click();
    banc.utilisateur->chemin_repondu = dossier.filePath(QStringLiteral("f.pdf"));
    f.gen_btn->click();
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    QCOMPARE(banc.utilisateur->messages[0].genre, QStringLiteral("information"));
    // The lines are joined into one text so that a failure prints the whole sheet, not just the
    // line at fault.
    const QString texte = lignes_pdf(banc.utilisateur->chemin_repondu).join(QLatin1Char('\n'));
    QVERIFY2(!texte.contains(QStringLiteral("???")) && !texte.contains(QLatin1Char('&')), qPrintable(texte));
}

// ------------------------------------------------------------------ verb picker

void TestFenetre::test_choix_tous_les_groupes_sans_dialogue()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    f.explicit_verbs = {"dire"};
    // One click on each box of a fresh window ticks all three groups, the case in which the picker
    // has nothing to add.
    for (auto& [numero, c] : f.group_checkboxes) {
        c->click();
    }
    f.btn_verbes_precis->click();
    QCOMPARE(banc.utilisateur->dialogues_ouverts, 0);
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    const auto& m = banc.utilisateur->messages.front();
    QCOMPARE(m.genre, QStringLiteral("information"));
    QCOMPARE(m.titre, QStringLiteral("Tous les groupes sélectionnés"));
    QCOMPARE(m.texte, QStringLiteral("Tous les groupes de verbes sont sélectionnés.\n"
                                     "Il n'y a pas d'autres verbes à ajouter."));
    // The early exit must leave the explicit verbs alone, even though the ticked groups already
    // cover "dire".
    QCOMPARE(f.explicit_verbs, (std::set<std::string>{"dire"}));

    // two groups: the picker opens, with every verb of the catalogue
    f.group_checkboxes.at(3)->click();
    std::size_t cases = 0;
    // The callback only counts the boxes and accepts nothing, so this opening ends as a cancel.
    // The capture by reference is fine because the click below returns before the local variable
    // goes away.
    banc.utilisateur->sur_dialogue = [&](VerbeSelectionDialog& d) { cases = d._checkboxes.size(); };
    f.btn_verbes_precis->click();
    QCOMPARE(banc.utilisateur->dialogues_ouverts, 1);
    QCOMPARE(cases, 181u);
    // Still the single message of the first click: opening the picker raises no box.
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
}

void TestFenetre::test_choix_valider_remplace_fermer_garde()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    f.group_checkboxes.at(1)->click();
    f.explicit_verbs = {"aimer", "finir"};
    // Writing to explicit_verbs directly goes past the picker, so the label has to be refreshed by
    // hand before its text can be compared.
    f._update_verbes_precis_label();

    // ticks and unticks, then closes the window: nothing changes
    banc.utilisateur->sur_dialogue = [](VerbeSelectionDialog& d) {
        // "aimer" starts ticked, so this click removes it, while the click on "dire" adds it. A
        // picker that wrote straight into the window's set would be caught here, since close()
        // does not accept the dialog.
        d._checkboxes.at("aimer")->click();
        d._checkboxes.at("dire")->click();
        d.close();
    };
    f.btn_verbes_precis->click();
    QCOMPARE(f.explicit_verbs, (std::set<std::string>{"aimer", "finir"}));
    QCOMPARE(f.label_verbes_precis->text(), QStringLiteral("Verbes précis sélectionnés : aimer, finir"));

    // the same, then "Valider": the dialog's choice replaces the set
    banc.utilisateur->sur_dialogue = [](VerbeSelectionDialog& d) {
        d._checkboxes.at("aimer")->click();
        d._checkboxes.at("dire")->click();
        // findChild without a name works because "Valider" is the dialog's only push button;
        // test_choix_grille_des_verbes checks that count. A second button would make this line
        // ambiguous.
        d.findChild<QPushButton*>()->click();
    };
    f.btn_verbes_precis->click();
    // From {aimer, finir}, minus "aimer", plus "dire": the dialog's choice replaces the set, it is
    // not merged into it. A merge would have kept "aimer".
    QCOMPARE(f.explicit_verbs, (std::set<std::string>{"finir", "dire"}));
    QCOMPARE(f.label_verbes_precis->text(), QStringLiteral("Verbes précis sélectionnés : dire, finir"));
    // Unticking an explicit verb of the first group does not touch the group boxes: the two ways
    // of choosing stay separate.
    QVERIFY(f.group_checkboxes.at(1)->isChecked());
    QVERIFY(!f.group_checkboxes.at(2)->isChecked());

    // everything unticked, then "Valider": no explicit verb any more
    banc.utilisateur->sur_dialogue = [](VerbeSelectionDialog& d) {
        for (auto& [nom, c] : d._checkboxes) {
            // setChecked(false) and not click(): a click would tick each box that was off.
            c->setChecked(false);
        }
        d.findChild<QPushButton*>()->click();
    };
    f.btn_verbes_precis->click();
    QVERIFY(f.explicit_verbs.empty());
    QCOMPARE(f.label_verbes_precis->text(), QStringLiteral("Verbes précis sélectionnés : (aucun)"));
}

void TestFenetre::test_choix_reouverture_montre_les_verbes()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    banc.utilisateur->sur_dialogue = [](VerbeSelectionDialog& d) {
        d._checkboxes.at("être")->click();
        d._checkboxes.at("s'appeler")->click();
        // accept() ends the dialog as accepted without going through the button, which is enough
        // here since the test is about what the next opening shows.
        d.accept();
    };
    f.btn_verbes_precis->click();

    std::set<std::string> vues;
    std::set<std::string> choisies;
    banc.utilisateur->sur_dialogue = [&](VerbeSelectionDialog& d) {
        // The ticked boxes are collected one by one and compared with selected_verbs(), so that
        // what the user sees and what the dialog reports are checked against each other as well as
        // against the first choice.
        for (const auto& [nom, c] : d._checkboxes) {
            if (c->isChecked()) {
                vues.insert(nom);
            }
        }
        choisies = d.selected_verbs();
        d.reject();
    };
    f.btn_verbes_precis->click();
    QCOMPARE(vues, (std::set<std::string>{"s'appeler", "être"}));
    QCOMPARE(choisies, vues);
}

void TestFenetre::test_choix_grille_des_verbes()
{
    const IndexVerbes index = construire_index_verbes();
    // "inconnu" is not in the index. It must neither get a box nor come back in selected_verbs().
    VerbeSelectionDialog d(nullptr, index, {"aimer", "vernir", "inconnu"});
    QCOMPARE(d.windowTitle(), QStringLiteral("Sélection de verbes précis"));
    QCOMPARE(d.minimumWidth(), 520);
    QCOMPARE(VerbeSelectionDialog::COLONNES_VERBES, 8);

    auto* colonne = qobject_cast<QVBoxLayout*>(d.layout());
    QVERIFY(colonne != nullptr);
    QCOMPARE(colonne->count(), 3);
    auto* consigne = qobject_cast<QLabel*>(colonne->itemAt(0)->widget());
    QVERIFY(consigne != nullptr);
    QVERIFY(consigne->wordWrap());
    QCOMPARE(consigne->text(),
             QStringLiteral("Cochez les verbes précis à travailler.\n"
                            "- Si aucun groupe n'est coché : seuls ces verbes seront utilisés.\n"
                            "- Si certains groupes sont cochés : vous pouvez ajouter des verbes d'autres groupes."));
    auto* defilement = qobject_cast<QScrollArea*>(colonne->itemAt(1)->widget());
    QVERIFY(defilement != nullptr);
    QVERIFY(defilement->widgetResizable());
    QCOMPARE(defilement->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(defilement->minimumHeight(), 200);
    QCOMPARE(defilement->maximumHeight(), 400);
    auto* groupe = qobject_cast<QGroupBox*>(defilement->widget());
    QVERIFY(groupe != nullptr);
    QCOMPARE(groupe->title(), QStringLiteral("Verbes disponibles"));
    auto* valider = qobject_cast<QPushButton*>(colonne->itemAt(2)->widget());
    QVERIFY(valider != nullptr);
    QCOMPARE(valider->text(), QStringLiteral("Valider"));
    // More than a detail of layout: the tests that press "Valider" look for the first push button
    // without naming it.
    QCOMPARE(d.findChildren<QPushButton*>().size(), 1);

    auto* grille = qobject_cast<QGridLayout*>(groupe->layout());
    QVERIFY(grille != nullptr);
    const QList<QCheckBox*> cases = groupe->findChildren<QCheckBox*>();
    QCOMPARE(cases.size(), 181);
    QCOMPARE(d._checkboxes.size(), 181u);
    // 181 verbs in rows of 8 make 22 full rows, 176 boxes, and a last row of 5, so 23 rows.
    QCOMPARE(grille->rowCount(), 23);
    QCOMPARE(grille->columnCount(), 8);

    // a grid of the texts, row by row
    std::vector<QStringList> lignes(23);
    for (QCheckBox* c : cases) {
        // findChildren gives the boxes without any promise about the grid, so each one is placed
        // by its real cell. A box outside the grid has row -1 and must stop the test before it is
        // used as an index.
        const auto [ligne, col] = position(grille, c);
        QVERIFY(ligne >= 0);
        // A row grows only as far as its last filled column, so its length tells how many columns
        // are used, and a hole in the middle would show as an empty text.
        if (lignes[ligne].size() <= col) {
            lignes[ligne].resize(col + 1);
        }
        lignes[ligne][col] = c->text();
    }
    QCOMPARE(lignes.front(), (QStringList{"accepter", "accomplir", "admirer", "adorer", "agacer", "agir", "aider",
                                          "aimer"}));
    for (int l = 0; l < 22; ++l) {
        QCOMPARE(lignes[l].size(), 8);
    }
    // The accented verbs end the list because the order is that of the UTF-8 bytes, not of a
    // dictionary: the first byte of "é" comes after "z", and "é" comes before "ê", which puts
    // "éviter" ahead of "être".
    QCOMPARE(lignes.back(), (QStringList{"écrire", "épouser", "établir", "éviter", "être"}));

    // only the explicit verbs start ticked; an unknown one is simply not there
    QCOMPARE(d.selected_verbs(), (std::set<std::string>{"aimer", "vernir"}));
    QVERIFY(d._checkboxes.at("aimer")->isChecked());
    QVERIFY(!d._checkboxes.at("admirer")->isChecked());
}

void TestFenetre::test_choix_libelle_ordre_des_codes()
{
    Banc banc;
    MainWindow& f = banc.fenetre;
    banc.utilisateur->sur_dialogue = [](VerbeSelectionDialog& d) {
        // The clicks come in a mixed order, so the label below can only be right if it is sorted.
        // By byte order "saluer" precedes "se promener", and "écrire" and "être" follow "vernir".
        for (const char* nom : {"écrire", "vernir", "être", "se promener", "saluer", "aimer"}) {
            d._checkboxes.at(nom)->click();
        }
        d.accept();
    };
    f.btn_verbes_precis->click();
    QCOMPARE(f.label_verbes_precis->text(),
             QStringLiteral("Verbes précis sélectionnés : aimer, saluer, se promener, vernir, écrire, être"));
    // Checked again with six verbs in the label, since a long text must not switch wrapping on.
    QVERIFY(!f.label_verbes_precis->wordWrap());
}

void TestFenetre::test_choix_colonnes_visibles()
{
    // the grid has no horizontal bar: every column must fit in the scroll area as it opens
    const IndexVerbes index = construire_index_verbes();
    VerbeSelectionDialog d(nullptr, index, {});
    d.show();
    // The layout gets its final geometry when the window is shown; positions measured earlier
    // would not be those the user sees.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.width() >= 520);
    auto* defilement = d.findChild<QScrollArea*>();
    // The viewport leaves out the vertical scroll bar, so a box partly hidden behind that bar
    // counts as cut off.
    QWidget* vue = defilement->viewport();
    for (const auto& [nom, c] : d._checkboxes) {
        // The box's rectangle in viewport coordinates. Only its left and right edges are checked,
        // since the lower rows may lie outside the view until the user scrolls.
        const QRect dans_la_vue(c->mapTo(vue, QPoint(0, 0)), c->size());
        // QRect::right() is left + width - 1, so the strict comparison is exact: a box 60 wide at
        // 0 in a view 60 wide has its right edge at 59 and fits.
        QVERIFY2(dans_la_vue.left() >= 0 && dans_la_vue.right() < vue->width(), nom.c_str());
    }
}

// ------------------------------------------------------------------ generate command

void TestFenetre::test_generer_controles_data()
{
    // The groups are given by number, 1 to 3, and the tenses by index in checkboxes_temps. The
    // names and types here must match the QFETCH lines of the test.
    QTest::addColumn<QList<int>>("groupes");
    QTest::addColumn<QStringList>("explicites");
    QTest::addColumn<QList<int>>("temps");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");

    const QString aucun_verbe = QStringLiteral("Aucun verbe");
    const QString aucun_temps = QStringLiteral("Aucun temps");
    const QString texte_verbe = QStringLiteral("Veuillez sélectionner au moins un verbe.");
    const QString texte_temps = QStringLiteral("Veuillez sélectionner au moins un temps de conjugaison.");
    // With neither a verb nor a tense, the warning is about the verb: that check comes first, and
    // only one box is raised.
    QTest::newRow("rien de coché") << QList<int>{} << QStringList{} << QList<int>{} << aucun_verbe << texte_verbe;
    QTest::newRow("des temps, pas de verbe") << QList<int>{} << QStringList{} << QList<int>{0, 5} << aucun_verbe
                                             << texte_verbe;
    // The check bears on the verbs that were found, not on the size of the explicit set: one
    // unknown name amounts to no verb.
    QTest::newRow("verbe inconnu seul") << QList<int>{} << QStringList{"zozoter"} << QList<int>{0} << aucun_verbe
                                        << texte_verbe;
    QTest::newRow("un groupe, pas de temps") << QList<int>{3} << QStringList{} << QList<int>{} << aucun_temps
                                             << texte_temps;
    QTest::newRow("un verbe précis, pas de temps") << QList<int>{} << QStringList{"aimer"} << QList<int>{}
                                                   << aucun_temps << texte_temps;
}

void TestFenetre::test_generer_controles()
{
    QFETCH(QList<int>, groupes);
    QFETCH(QStringList, explicites);
    QFETCH(QList<int>, temps);
    QFETCH(QString, titre);
    QFETCH(QString, texte);
    Banc banc;
    MainWindow& f = banc.fenetre;
    for (int g : groupes) {
        f.group_checkboxes.at(g)->click();
    }
    for (const QString& e : explicites) {
        f.explicit_verbs.insert(e.toStdString());
    }
    for (int t : temps) {
        f.checkboxes_temps[t]->click();
    }
    // A usable answer is ready on purpose. If the window did go on to the save dialog, the run
    // would not be taken for a cancel.
    banc.utilisateur->chemin_repondu = QStringLiteral("/tmp/jamais.pdf");
    const Choix avant = choix_de(f);

    f.gen_btn->click();
    // The checks come before the save dialog: the user is not asked for a path when no sheet can
    // be made.
    QVERIFY(banc.utilisateur->demandes_chemin.empty());
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    QCOMPARE(banc.utilisateur->messages[0].genre, QStringLiteral("avertissement"));
    QCOMPARE(banc.utilisateur->messages[0].titre, titre);
    QCOMPARE(banc.utilisateur->messages[0].texte, texte);
    QVERIFY(choix_de(f) == avant);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/jamais.pdf")));
}

void TestFenetre::test_generer_annulation()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // The test moves into an empty folder so that a file written under a relative name, such as
    // the proposed one, would land there and be seen by the last check.
    const QString ici = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dossier.path()));
    Banc banc;
    MainWindow& f = banc.fenetre;
    selection_minimale(f);
    f.title_edit->setText(QStringLiteral("Annulée"));

    f.gen_btn->click();
    // Restored before the checks, because a failed QCOMPARE returns at once and would leave the
    // later tests in a folder that is being deleted.
    QDir::setCurrent(ici);
    QCOMPARE(banc.utilisateur->demandes_chemin.size(), 1u);
    // A cancel is not an error: the path was asked for once, chemin_repondu was empty, and no box
    // follows.
    QVERIFY(banc.utilisateur->messages.empty());
    QVERIFY(QDir(dossier.path()).isEmpty());
}

void TestFenetre::test_generer_fichier_data()
{
    // In order: the title typed, the file name the user answers with, the name the window must
    // propose, and the title expected on the page.
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("nom_propose");
    QTest::addColumn<QString>("titre_fiche");

    // Without a title the proposed name is a fixed one, and the sheet takes its title from the
    // file chosen, less its extension: "sortie.pdf" gives "sortie".
    QTest::newRow("titre vide") << QString() << "sortie.pdf" << "fiche_conjugaison.pdf" << "sortie";
    // Blanks count as no title, and only the last extension goes: "ma fiche.v2.pdf" gives "ma
    // fiche.v2".
    QTest::newRow("titre blanc, deux points dans le nom")
        << "   " << "ma fiche.v2.pdf" << "fiche_conjugaison.pdf" << "ma fiche.v2";
    // The colon is replaced in the proposed file name only; the sheet keeps the title as typed.
    QTest::newRow("deux-points") << "Révision : présent" << "revision.pdf" << "Révision _ présent.pdf"
                                 << "Révision : présent";
    QTest::newRow("espaces autour") << "  Le futur  " << "futur.pdf" << "Le futur.pdf" << "Le futur";
    QTest::newRow("sans extension") << "Sans extension" << "fiche_sans_extension" << "Sans extension.pdf"
                                    << "Sans extension";
    // "e" followed by the combining acute accent, as some keyboards and pastes give it
    QTest::newRow("accent décomposé") << QString::fromUtf8("Fiche re\u0301vision") << "r.pdf"
                                      << "Fiche révision.pdf" << "Fiche révision";
    // folded for the page's fonts (the no-break space reads back as a space), or said
    QTest::newRow("typographie pliée") << QString::fromUtf8("Le présent\u202F: 6ᵉ") << "p.pdf"
                                       << QString::fromUtf8("Le présent\u202F_ 6ᵉ.pdf") << "Le présent : 6e"
                                      ;
    // The file name keeps these signs, the page shows one question mark for each. The emoji takes
    // two UTF-16 units in a QString but must still give a single mark.
    QTest::newRow("caractères sans équivalent")
        << QString::fromUtf8("Les signes ≠ et 😀") << "n.pdf" << QString::fromUtf8("Les signes ≠ et 😀.pdf")
        << "Les signes ? et ?";
}

void TestFenetre::test_generer_fichier()
{
    QFETCH(QString, titre);
    QFETCH(QString, fichier);
    QFETCH(QString, nom_propose);
    QFETCH(QString, titre_fiche);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(fichier);

    Banc banc;
    MainWindow& f = banc.fenetre;
    selection_minimale(f);
    // Two verbs outside the ticked second group, so the run and the snapshot cover groups and
    // explicit verbs together.
    f.explicit_verbs = {"aimer", "être"};
    f.checkboxes_temps[8]->click();
    f.title_edit->setText(titre);
    banc.utilisateur->chemin_repondu = chemin;
    // Taken after the last change and before the click, so that any difference at the end comes
    // from the generate run.
    const Choix avant = choix_de(f);

    f.gen_btn->click();
    QCOMPARE(banc.utilisateur->demandes_chemin.size(), 1u);
    const auto& demande = banc.utilisateur->demandes_chemin[0];
    QCOMPARE(demande.titre, QStringLiteral("Enregistrer le PDF"));
    QCOMPARE(demande.nom_propose, nom_propose);
    QCOMPARE(demande.filtre, QStringLiteral("PDF (*.pdf)"));

    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    const auto& m = banc.utilisateur->messages[0];
    QCOMPARE(m.genre, QStringLiteral("information"));
    QCOMPARE(m.titre, QStringLiteral("PDF créé"));
    QCOMPARE(m.texte, QStringLiteral("Le fichier a été enregistré :\n") + chemin);

    // exactly the chosen path, nothing added to it
    QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::NoDotAndDotDot), QStringList{fichier});
    // The exercises and their answers share one page, which is why both the title and the title
    // with " (correctif)" are looked for in the same text.
    QCOMPARE(pages_pdf(chemin), 1);
    const QStringList lignes = lignes_pdf(chemin);
    // contains() on the list compares whole lines, so a title with something added or cut would
    // not pass. A failure prints all the lines.
    QVERIFY2(lignes.contains(titre_fiche), qPrintable(lignes.join(QLatin1Char('|'))));
    QVERIFY(lignes.contains(titre_fiche + QStringLiteral(" (correctif)")));

    QVERIFY(choix_de(f) == avant);
}

void TestFenetre::test_generer_dossier_absent()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    // The subfolder "absent" is never created, so the write has to fail, and the window must not
    // create the folder to make it succeed.
    const QString chemin = dossier.filePath(QStringLiteral("absent/fiche.pdf"));
    Banc banc;
    MainWindow& f = banc.fenetre;
    selection_minimale(f);
    // Ticked so that the snapshot holds something other than the default, and a reset of this box
    // after the error would show.
    f.cb_pronominaux->click();
    f.title_edit->setText(QStringLiteral("Le présent"));
    banc.utilisateur->chemin_repondu = chemin;
    const Choix avant = choix_de(f);

    f.gen_btn->click();
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    const auto& m = banc.utilisateur->messages[0];
    QCOMPARE(m.genre, QStringLiteral("erreur"));
    QCOMPARE(m.titre, QStringLiteral("Erreur"));
    QCOMPARE(m.texte, QStringLiteral("Impossible de créer le fichier PDF."));
    QVERIFY(!QFileInfo::exists(chemin));
    QVERIFY(choix_de(f) == avant);
}

// A folder nobody may change, a disk with no room left: the error box, the choices kept,
// and the file that stood at the path keeps its bytes.
void TestFenetre::test_generer_dossier_immuable_ou_disque_plein()
{
    if (!essai::essais_systeme()) {
        QSKIP(essai::SANS_ESSAIS_SYSTEME);
    }
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    essai::pour_chaque_dossier_hostile(dossier.path().toStdString(), [](const essai::DossierHostile& hostile) {
        // A new window for each folder, so the count of messages starts from zero. QCOMPARE and
        // QVERIFY return from this lambda only: a failure is recorded, but does not by itself end
        // the enclosing test.
        Banc banc;
        MainWindow& f = banc.fenetre;
        selection_minimale(f);
        banc.utilisateur->chemin_repondu = QString::fromStdString(hostile.fichier());
        const Choix avant = choix_de(f);

        f.gen_btn->click();
        QCOMPARE(banc.utilisateur->messages.size(), 1u);
        QCOMPARE(banc.utilisateur->messages[0].titre, QStringLiteral("Erreur"));
        QCOMPARE(banc.utilisateur->messages[0].texte, QStringLiteral("Impossible de créer le fichier PDF."));
        QVERIFY(hostile.intact());
        QVERIFY(choix_de(f) == avant);
    });
}

void TestFenetre::test_generer_sujets_data()
{
    QTest::addColumn<bool>("pronoms");
    QTest::newRow("sujets pronominaux") << true;
    QTest::newRow("tout le catalogue") << false;
}

void TestFenetre::test_generer_sujets()
{
    QFETCH(bool, pronoms);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("sujets.pdf"));
    Banc banc;
    MainWindow& f = banc.fenetre;
    // All three groups are ticked, so the draw has the whole verb catalogue and the kinds of
    // subject are not limited by a small choice of verbs.
    for (auto& [numero, c] : f.group_checkboxes) {
        c->click();
    }
    f.checkboxes_temps[1]->click();  // one tense that is not imperative: every line starts with its subject
    if (pronoms) {
        f.cb_pronominaux->click();
    }
    banc.utilisateur->chemin_repondu = chemin;
    f.gen_btn->click();
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    QCOMPARE(banc.utilisateur->messages[0].titre, QStringLiteral("PDF créé"));

    // pupil lines: "3) elles ______________________ (finir, indicatif imparfait)"
    const QRegularExpression ligne_eleve(QStringLiteral("^(\\d+)\\)\\s+(.+?) _{22} \\((.+), indicatif imparfait\\)$"));
    // Eight pronouns in nine spellings: "j'" is "je" before a vowel or a mute h, and without it a
    // correct line would count as a foreign subject.
    const QSet<QString> huit = {"je", "j'", "tu", "il", "elle", "nous", "vous", "ils", "elles"};
    QStringList sujets;
    for (const QString& l : lignes_pdf(chemin)) {
        // Lines without the 22 underscores, such as titles, do not match and are skipped. The
        // second capture is lazy, so it stops at the blank and holds the whole subject, spaces
        // included, as in "moi, Julia, je".
        const auto trouve = ligne_eleve.match(l);
        if (trouve.hasMatch()) {
            sujets << trouve.captured(2);
        }
    }
    // One subject per question. This also guards the counts below: if the pattern matched nothing,
    // zero foreign subjects would look like a success.
    QCOMPARE(sujets.size(), 10);
    const auto hors_pronoms = std::count_if(sujets.begin(), sujets.end(),
                                            [&](const QString& s) { return !huit.contains(s); });
    if (pronoms) {
        QVERIFY2(hors_pronoms == 0, qPrintable(sujets.join(QLatin1Char('|'))));
    } else {
        // the whole catalogue rotates over nine kinds of subject, one of them "moi, Julia, je" alone
        QVERIFY2(hors_pronoms > 0, qPrintable(sujets.join(QLatin1Char('|'))));
    }
}

void TestFenetre::test_generer_graine_data()
{
    // The second row has an empty title, so it also covers the title taken from the file name.
    QTest::addColumn<bool>("pronoms");
    QTest::addColumn<QString>("titre");
    QTest::newRow("tous les sujets") << false << QStringLiteral("Révisions");
    QTest::newRow("sujets pronominaux") << true << QString();
}

// A pinned seed gives the window's sheet again, byte for byte: the draw of build_exercises
// over the window's catalogue and subject pool, on the page rendre_pdf makes.
void TestFenetre::test_generer_graine()
{
    QFETCH(bool, pronoms);
    QFETCH(QString, titre);
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString chemin = dossier.filePath(QStringLiteral("graine.pdf"));

    Banc banc;
    MainWindow& f = banc.fenetre;
    f.group_checkboxes.at(1)->click();
    f.group_checkboxes.at(3)->click();
    // "finir" belongs to the second group, which stays unticked, so the draw mixes two groups and
    // one explicit verb.
    f.explicit_verbs = {"finir"};
    for (const int t : {0, 4, 8, 13}) {
        f.checkboxes_temps[static_cast<std::size_t>(t)]->click();
    }
    if (pronoms) {
        f.cb_pronominaux->click();
    }
    f.title_edit->setText(titre);
    // Must be set before the click, since the draw happens during the generate run.
    f.graine = 20260;
    banc.utilisateur->chemin_repondu = chemin;
    f.gen_btn->click();
    QCOMPARE(banc.utilisateur->messages.size(), 1u);
    QCOMPARE(banc.utilisateur->messages[0].genre, QStringLiteral("information"));

    // A generator of the test's own, started from the same seed. It is used for one draw only,
    // because drawing moves its state on.
    Generateur g(20260);
    // The verbs and tenses are read back from the window, so both draws work on the same lists in
    // the same order.
    const std::vector<Exercice> attendus =
        build_exercises(f.get_selected_verbs(), f.get_selected_tenses(), sujets_selectionnes(pronoms), g);
    QCOMPARE(attendus.size(), static_cast<std::size_t>(NUM_QUESTIONS));
    // The title goes through titre_de_fiche with the bare file name, as the page's title must:
    // when it is empty, the name "graine.pdf" supplies it.
    const std::optional<std::string> octets = rendre_pdf({attendus}, titre_de_fiche(titre.toStdString(), "graine.pdf"));
    QVERIFY(octets.has_value());
    // Equality of all bytes is stricter than equal text: a creation time or a random identifier in
    // the PDF would break it.
    QCOMPARE(essai::lire_fichier(chemin.toStdString()), *octets);

    // the same seed, the same sheet again
    QVERIFY(QFile::remove(chemin));
    // The second click must start again from the seed. A generator that carried on from where the
    // first run left it would draw another sheet.
    f.gen_btn->click();
    QCOMPARE(essai::lire_fichier(chemin.toStdString()), *octets);
}

// Makes the main function, with the application object that widgets need before any window is
// built. The moc output is included after it because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_MAIN(TestFenetre)
#include "tst_fenetre.moc"
