// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/selection_verbes.h"

#include "app/interactions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace fiches {

// Shows a grid of check boxes, one per verb, and reports which are ticked. The constructor fills
// the grid from the index and ticks the verbs already chosen, recording each box in _checkboxes
// under its infinitive. The caller runs the dialog and, if it ends accepted, calls selected_verbs
// while the dialog still exists. The caller's own set is never modified, so dropping the dialog
// drops the changes.
VerbeSelectionDialog::VerbeSelectionDialog(QWidget* parent, const IndexVerbes& verbes,
                                           const std::set<std::string>& explicites)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sélection de verbes précis"));
    setMinimumWidth(520);

    auto* consigne = new QLabel(QStringLiteral(
        "Cochez les verbes précis à travailler.\n"
        "- Si aucun groupe n'est coché : seuls ces verbes seront utilisés.\n"
        "- Si certains groupes sont cochés : vous pouvez ajouter des verbes d'autres groupes."));
    consigne->setObjectName(QStringLiteral("consigne"));
    consigne->setWordWrap(true);

    auto* defilement = new QScrollArea;
    defilement->setObjectName(QStringLiteral("defilement_verbes"));
    defilement->setWidgetResizable(true);
    defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    defilement->setMinimumHeight(200);
    defilement->setMaximumHeight(400);
    QGroupBox* groupe = creer_groupe_verbes(verbes, explicites);
    defilement->setWidget(groupe);

    auto* valider = new QPushButton(QStringLiteral("Valider"));
    valider->setObjectName(QStringLiteral("valider"));
    // This is the button that ends the dialog as accepted; closing the window or pressing Escape
    // rejects it, and the main window then keeps its previous verbs.
    connect(valider, &QPushButton::clicked, this, &QDialog::accept);

    auto* disposition = new QVBoxLayout(this);
    disposition->addWidget(consigne);
    disposition->addWidget(defilement);
    disposition->addWidget(valider);

    // with no horizontal bar, open wide enough for all the columns of the grid
    const QMargins marges = disposition->contentsMargins();
    // Room for the vertical bar is counted whether or not it shows, so that its appearance hides
    // no column. For example, a grid of 800, a bar of 15, a frame of 1 and margins of 9 give 800 +
    // 15 + 2 + 18 = 835.
    const int largeur = groupe->sizeHint().width() + defilement->verticalScrollBar()->sizeHint().width() +
                        2 * defilement->frameWidth() + marges.left() + marges.right();
    resize(std::max(minimumWidth(), largeur), sizeHint().height());
}

QGroupBox* VerbeSelectionDialog::creer_groupe_verbes(const IndexVerbes& verbes,
                                                    const std::set<std::string>& explicites)
{
    auto* groupe = new QGroupBox(QStringLiteral("Verbes disponibles"));
    groupe->setObjectName(QStringLiteral("verbes_disponibles"));
    auto* grille = new QGridLayout(groupe);
    // the index's keys run in code-point order: "vernir" comes before "écrire"
    int i = 0;
    for (const auto& [infinitif, verbe] : verbes) {
        auto* case_verbe = new QCheckBox(vers_qstring(infinitif));
        case_verbe->setObjectName(QStringLiteral("verbe:") + vers_qstring(infinitif));
        // Boxes come from `verbes` alone: an entry of `explicites` that is missing from the index
        // gets no box, and so is absent from selected_verbs too.
        case_verbe->setChecked(explicites.contains(infinitif));
        // Fills row by row: with 8 columns, the verb with i = 10 lands in row 1, column 2.
        grille->addWidget(case_verbe, i / COLONNES_VERBES, i % COLONNES_VERBES);
        // The key is the infinitive itself, so selected_verbs never has to read a verb back from a
        // label.
        _checkboxes.emplace(infinitif, case_verbe);
        ++i;
    }
    return groupe;
}

// Reads the boxes at the moment of the call and returns a new set, empty when nothing is ticked.
std::set<std::string> VerbeSelectionDialog::selected_verbs() const
{
    std::set<std::string> coches;
    for (const auto& [infinitif, case_verbe] : _checkboxes) {
        if (case_verbe->isChecked()) {
            coches.insert(infinitif);
        }
    }
    return coches;
}

}  // namespace fiches
