// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/fenetre_principale.h"

#include "route/requete.h"
#include "route/route_fiche.h"
#include "route/selection.h"
#include "app/selection_verbes.h"

#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace fiches {

namespace {

// Builds the main window's widgets, keeps related boxes in step, and turns their state into a
// saved worksheet. The constructor calls one creer_ helper per box of options, and the helpers
// store the widgets that are read later in members. Ticked boxes hold the selection, except for
// the single verbs, which live in explicit_verbs and are only displayed by a label. A click on the
// generate button gathers this state through requete, has it checked, asks for a path, draws the
// exercises and writes them, stopping at the first step that fails or is cancelled.
const QString AUCUN_VERBE_PRECIS = QStringLiteral("Verbes précis sélectionnés : (aucun)");

}  // namespace

const std::map<int, QString>& MainWindow::libelles_groupes()
{
    // The keys are the group numbers that get_selected_verbs passes on, so they carry meaning
    // beyond display. The map's ascending order also sets the order of the boxes, from left to
    // right.
    static const std::map<int, QString> libelles = {
        {1, QStringLiteral("1er groupe (-er)")},
        {2, QStringLiteral("2e groupe (-ir)")},
        {3, QStringLiteral("3e groupe")},
    };
    return libelles;
}

// A null `interactions` is replaced by the default implementation, so interactions_ is set from
// here on and the handlers use it without a check. The verb index is const: it is built once here
// and shared by the selection and the verb picker.
MainWindow::MainWindow(std::unique_ptr<Interactions> interactions, QWidget* parent)
    : QMainWindow(parent),
      verbe_par_nom(construire_index_verbes()),
      interactions_(interactions ? std::move(interactions) : std::make_unique<Interactions>())
{
    setWindowTitle(QStringLiteral("Générateur de fiches de conjugaison"));
    setMinimumSize(480, 560);

    auto* centre = new QWidget;
    centre->setObjectName(QStringLiteral("centre"));
    // The layout is installed on `centre` at once, so each widget added to it becomes a child of
    // `centre` and is deleted with it. The raw pointers kept in members therefore own nothing.
    auto* disposition = new QVBoxLayout(centre);

    auto* titre = new QLabel(QStringLiteral("Conjugaison"));
    titre->setObjectName(QStringLiteral("titre_fenetre"));
    titre->setFont(QFont(QStringLiteral("Segoe UI"), 14, QFont::Bold));
    titre->setAlignment(Qt::AlignCenter);
    disposition->addWidget(titre);

    disposition->addWidget(creer_groupe_verbes());
    disposition->addWidget(creer_groupe_verbes_precis());

    auto* defilement_temps = new QScrollArea;
    defilement_temps->setObjectName(QStringLiteral("defilement_temps"));
    defilement_temps->setWidgetResizable(true);
    defilement_temps->setMaximumHeight(400);
    defilement_temps->setWidget(creer_groupe_temps());
    disposition->addWidget(defilement_temps);

    cb_pronominaux = new QCheckBox(
        QStringLiteral("Utiliser uniquement les sujets pronominaux (je, tu, il/elle, nous, vous, ils/elles)"));
    cb_pronominaux->setObjectName(QStringLiteral("cb_pronominaux"));
    disposition->addWidget(cb_pronominaux);

    disposition->addWidget(creer_groupe_titre());

    gen_btn = new QPushButton(QStringLiteral("Générer le PDF (10 exercices)"));
    gen_btn->setObjectName(QStringLiteral("gen_btn"));
    gen_btn->setMinimumHeight(44);
    gen_btn->setFont(QFont(QStringLiteral("Segoe UI"), 11));
    connect(gen_btn, &QPushButton::clicked, this, &MainWindow::on_generate);
    disposition->addWidget(gen_btn);

    disposition->addStretch(1);

    auto* pied = new QLabel(QStringLiteral("10 exercices par fiche, corrigé inclus"));
    pied->setObjectName(QStringLiteral("pied"));
    pied->setAlignment(Qt::AlignCenter);
    pied->setStyleSheet(QStringLiteral("color: #666; font-size: 10px;"));
    disposition->addWidget(pied);

    // The window takes ownership of `centre`. This comes before the resize below because the
    // window's size hint takes its central widget into account.
    setCentralWidget(centre);

    // Un-maximised, the window opens large enough to show every tense box: a scroll
    // area's own size hint stops short of a grid as wide as this one.
    const int cadre = 2 * defilement_temps->frameWidth();
    const QSize grille = defilement_temps->widget()->sizeHint() + QSize(cadre, cadre);
    // The height is capped at 400, the scroll area's own maximum, while the width is left free.
    // For example, a grid of 700 x 450 with a scroll area hint of 500 x 300 is bounded to 700 x
    // 400, which leaves 200 x 100 missing.
    const QSize manque = grille.boundedTo(QSize(QWIDGETSIZE_MAX, 400)) - defilement_temps->sizeHint();
    // Only a shortfall enlarges the window: a difference of (200, -30) counts as (200, 0), so a
    // scroll area with height to spare does not shrink the rest.
    resize(sizeHint() + manque.expandedTo(QSize(0, 0)));
}

MainWindow::~MainWindow() = default;

QGroupBox* MainWindow::creer_groupe_verbes()
{
    auto* groupe = new QGroupBox(QStringLiteral("Groupes de verbes (base du tirage)"));
    groupe->setObjectName(QStringLiteral("groupes_verbes"));
    auto* grille = new QGridLayout(groupe);
    int colonne = 0;
    for (const auto& [numero, libelle] : libelles_groupes()) {
        auto* case_groupe = new QCheckBox(libelle);
        case_groupe->setObjectName(QStringLiteral("groupe_%1").arg(numero));
        grille->addWidget(case_groupe, 0, colonne++);
        // Filed under the group number, so that the handlers find out which groups are ticked
        // without reading the labels.
        group_checkboxes[numero] = case_groupe;
    }
    return groupe;
}

QGroupBox* MainWindow::creer_groupe_verbes_precis()
{
    auto* groupe = new QGroupBox(QStringLiteral("Verbes précis (optionnel)"));
    groupe->setObjectName(QStringLiteral("groupe_verbes_precis"));
    auto* colonne = new QVBoxLayout(groupe);

    // explicit_verbs starts empty, so this text is already right; afterwards
    // _update_verbes_precis_label has to run whenever the set changes.
    label_verbes_precis = new QLabel(AUCUN_VERBE_PRECIS);
    label_verbes_precis->setObjectName(QStringLiteral("label_verbes_precis"));
    label_verbes_precis->setWordWrap(false);
    colonne->addWidget(label_verbes_precis);

    btn_verbes_precis = new QPushButton(QStringLiteral("Ajouter / modifier des verbes précis…"));
    btn_verbes_precis->setObjectName(QStringLiteral("btn_verbes_precis"));
    connect(btn_verbes_precis, &QPushButton::clicked, this, &MainWindow::_open_verbes_dialog);
    colonne->addWidget(btn_verbes_precis);
    return groupe;
}

QGroupBox* MainWindow::creer_groupe_temps()
{
    auto* groupe = new QGroupBox(QStringLiteral("Temps de conjugaison"));
    groupe->setObjectName(QStringLiteral("groupe_temps"));
    auto* grille = new QGridLayout(groupe);

    cb_tous_temps = new QCheckBox(QStringLiteral("Tous les temps"));
    cb_tous_temps->setObjectName(QStringLiteral("cb_tous_temps"));
    // stateChanged fires for changes made by code as well as by the user, which is why
    // _sync_tous_temps blocks this box's signals before setting it.
    connect(cb_tous_temps, &QCheckBox::stateChanged, this, &MainWindow::_on_tous_temps_changed);
    grille->addWidget(cb_tous_temps, 0, 0, 1, 3);

    // three tenses to a row, under "Tous les temps", in catalogue order
    int i = 0;
    for (std::string_view temps : TOUS_LES_TEMPS) {
        auto* case_temps = new QCheckBox(vers_qstring(temps));
        case_temps->setObjectName(QStringLiteral("temps_%1").arg(i));
        connect(case_temps, &QCheckBox::stateChanged, this, &MainWindow::_sync_tous_temps);
        // Row 0 belongs to "Tous les temps", hence the + 1: the box with i = 4 goes to row 2,
        // column 1.
        grille->addWidget(case_temps, i / 3 + 1, i % 3);
        // The position in this vector is the link to the tense: box i stands for
        // TOUS_LES_TEMPS[i], and get_selected_tenses relies on it. Boxes must be added in
        // catalogue order, with none skipped.
        checkboxes_temps.push_back(case_temps);
        ++i;
    }
    return groupe;
}

QGroupBox* MainWindow::creer_groupe_titre()
{
    auto* groupe = new QGroupBox(QStringLiteral("Titre de la fiche"));
    groupe->setObjectName(QStringLiteral("groupe_titre"));
    auto* colonne = new QVBoxLayout(groupe);
    title_edit = new QLineEdit;
    title_edit->setObjectName(QStringLiteral("title_edit"));
    title_edit->setPlaceholderText(QStringLiteral("Ex. Fiche de conjugaison (présent / imparfait)"));
    colonne->addWidget(title_edit);
    return groupe;
}

void MainWindow::_on_tous_temps_changed()
{
    // each box's own change runs _sync_tous_temps, which may untick "Tous les temps"
    // along the way without coming back here; the last one settles it
    const bool tous = cb_tous_temps->isChecked();
    // The loop uses the state saved beforehand, not the box itself. When everything is unticked
    // and the user ticks "Tous les temps", the first tense ticked makes _sync_tous_temps clear
    // that box again, since the others are still empty; reading it anew would then untick the
    // rest.
    for (QCheckBox* case_temps : checkboxes_temps) {
        case_temps->setChecked(tous);
    }
}

void MainWindow::_sync_tous_temps()
{
    const bool tous = std::all_of(checkboxes_temps.begin(), checkboxes_temps.end(),
                                  [](const QCheckBox* case_temps) { return case_temps->isChecked(); });
    // Without the blocker, unticking one tense would untick "Tous les temps", whose handler would
    // in turn untick all the other tenses. Signals resume when this goes out of scope.
    const QSignalBlocker bloque(cb_tous_temps);
    cb_tous_temps->setChecked(tous);
}

std::vector<std::string> MainWindow::get_selected_verbs() const
{
    std::set<int> groupes;
    for (const auto& [numero, case_groupe] : group_checkboxes) {
        if (case_groupe->isChecked()) {
            groupes.insert(numero);
        }
    }
    // The groups and the single verbs go in together, so single verbs count even when no group is
    // ticked.
    return verbes_selectionnes(verbe_par_nom, groupes, explicit_verbs);
}

std::vector<std::string> MainWindow::get_selected_tenses() const
{
    // the box's label is for reading only: a desktop may add an "&" accelerator to it
    std::vector<std::string> temps;
    for (std::size_t i = 0; i < checkboxes_temps.size(); ++i) {
        if (checkboxes_temps[i]->isChecked()) {
            // Makes a string of its own from the catalogue's name, so the result does not depend
            // on the widgets.
            temps.emplace_back(TOUS_LES_TEMPS[i]);
        }
    }
    return temps;
}

void MainWindow::_open_verbes_dialog()
{
    const bool tous_les_groupes = std::all_of(group_checkboxes.begin(), group_checkboxes.end(),
                                              [](const auto& entree) { return entree.second->isChecked(); });
    // With every group ticked there is nothing to add, so the picker stays closed; explicit_verbs
    // keeps what it held and counts again if a group is unticked.
    if (tous_les_groupes) {
        interactions_->information(this, QStringLiteral("Tous les groupes sélectionnés"),
                                   QStringLiteral("Tous les groupes de verbes sont sélectionnés.\n"
                                                  "Il n'y a pas d'autres verbes à ajouter."));
        return;
    }
    VerbeSelectionDialog dialogue(this, verbe_par_nom, explicit_verbs);
    if (interactions_->executer(dialogue)) {
        // The picker opens with the current verbs ticked and its answer replaces the whole set, so
        // unticking a verb there removes it. If the dialog is not accepted, both the set and the
        // label stay as they were.
        explicit_verbs = dialogue.selected_verbs();
        _update_verbes_precis_label();
    }
}

void MainWindow::_update_verbes_precis_label()
{
    if (explicit_verbs.empty()) {
        label_verbes_precis->setText(AUCUN_VERBE_PRECIS);
        return;
    }
    // the set runs in code-point order
    QStringList noms;
    for (const std::string& infinitif : explicit_verbs) {
        noms << vers_qstring(infinitif);
    }
    label_verbes_precis->setText(QStringLiteral("Verbes précis sélectionnés : ") + noms.join(QStringLiteral(", ")));
}

Requete MainWindow::requete() const
{
    Requete r;
    r.complement = false;  // the window's own catalogue of 181
    r.feuille_de_la_fenetre = true;
    // The groups are already resolved into infinitives here, so the request carries a list of
    // verbs and no group numbers.
    r.verbes = get_selected_verbs();
    r.temps = get_selected_tenses();
    r.pronoms = cb_pronominaux->isChecked();
    // a title typed with combining accents ("e" + U+0301) is printed with its accents
    r.titre = title_edit->text().normalized(QString::NormalizationForm_C).toStdString();
    // The test is on the presence of a seed, not its value: a seed of 0 is passed on like any
    // other.
    if (graine) {
        r.graine = std::to_string(*graine);
    }
    return r;
}

// The order of steps matters: the selection is checked before the save dialog opens, so nobody
// picks a file for a request that is refused, and the draw waits for a path, so cancelling costs
// no work.
void MainWindow::on_generate()
{
    const auto erreur = [this](Echec echec) {
        const Message m = message_echec(echec);
        interactions_->erreur(this, vers_qstring(m.titre), vers_qstring(m.texte));
    };
    const std::variant<Demande, Refus> examen = examiner(requete());
    if (const Refus* refus = std::get_if<Refus>(&examen)) {
        // the boxes hold only the window's names: the selection is all that can be refused
        const Echec echec = refus->echec.value_or(Echec::AucunExercice);
        // An empty choice of verbs or tenses is something the user can put right in the window, so
        // it gets a warning; any other refusal is shown as an error.
        if (echec == Echec::AucunVerbe || echec == Echec::AucunTemps) {
            const Message m = message_echec(echec);
            interactions_->avertissement(this, vers_qstring(m.titre), vers_qstring(m.texte));
        } else {
            erreur(echec);
        }
        return;
    }
    // The refusal has returned above, so the variant holds a Demande. This is a reference into
    // `examen`, which must stay alive until the sheet is written.
    const Demande& demande = std::get<Demande>(examen);

    const QString chemin = interactions_->chemin_enregistrement(this, QStringLiteral("Enregistrer le PDF"),
                                                                vers_qstring(nom_propose(demande.titre)),
                                                                QStringLiteral("PDF (*.pdf)"));
    // An empty path means the user cancelled, so the handler ends without a message.
    if (chemin.isEmpty()) {
        return;
    }

    const JeuDeFiches pages = tirer_demande(demande);
    // A request that passed the check can still yield no exercise; stopping here means no file is
    // written for it.
    if (pages.empty()) {
        erreur(Echec::AucunExercice);
        return;
    }
    // the path exactly as the dialog gave it: no extension is added
    if (ecrire_fiches(QFile::encodeName(chemin).toStdString(), pages, demande.titre)) {
        // A result that tests true is the failure, the opposite of a success flag. The message of
        // success below is reached only when the write reported none.
        erreur(Echec::EcritureImpossible);
        return;
    }
    interactions_->information(this, vers_qstring(FICHE_ENREGISTREE.titre),
                               vers_qstring(FICHE_ENREGISTREE.texte) + QLatin1Char('\n') + chemin);
}

}  // namespace fiches
