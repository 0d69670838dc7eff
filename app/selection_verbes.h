// SPDX-License-Identifier: GPL-3.0-or-later
// The verb picker: one check box per verb of the catalogue, to pick single verbs.
#pragma once

#include "data/donnees_conjugaison.h"

#include <QDialog>

#include <map>
#include <set>
#include <string>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QGroupBox;
QT_END_NAMESPACE

namespace fiches {

class VerbeSelectionDialog : public QDialog {
    Q_OBJECT

public:
    /// Number of columns of the grid of verbs.
    static constexpr int COLONNES_VERBES = 8;

    /// Lists every infinitive of `verbes` in code-point order, row by row, with those
    /// of `explicites` ticked. Neither is kept or changed.
    VerbeSelectionDialog(QWidget* parent, const IndexVerbes& verbes, const std::set<std::string>& explicites);

    /// The infinitives ticked now.
    std::set<std::string> selected_verbs() const;

    /// Infinitive -> its check box.
    std::map<std::string, QCheckBox*> _checkboxes;

private:
    QGroupBox* creer_groupe_verbes(const IndexVerbes& verbes, const std::set<std::string>& explicites);
};

}  // namespace fiches
