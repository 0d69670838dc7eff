// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: verb groups, single verbs, tenses, the pronoun option, the title,
// and the button that makes a worksheet.
#pragma once

#include "data/donnees_conjugaison.h"
#include "app/interactions.h"
#include "route/requete.h"

#include <QMainWindow>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

QT_BEGIN_NAMESPACE
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
QT_END_NAMESPACE

namespace fiches {

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    /// `interactions` answers for the user (save path, message boxes, the verb picker);
    /// without one the window shows the real dialogs.
    explicit MainWindow(std::unique_ptr<Interactions> interactions = nullptr, QWidget* parent = nullptr);
    ~MainWindow() override;

    /// Infinitives of the ticked groups and the known explicit verbs, once each, in
    /// code-point order ("vernir" before "écrire").
    std::vector<std::string> get_selected_verbs() const;
    /// Names of the ticked tenses, in catalogue order.
    std::vector<std::string> get_selected_tenses() const;

    /// "Tous les temps" changed: every tense box takes its state.
    void _on_tous_temps_changed();
    /// A tense box changed: "Tous les temps" shows whether all sixteen are ticked.
    void _sync_tous_temps();
    /// The button of single verbs: runs the verb picker.
    void _open_verbes_dialog();
    /// Rewrites the label that lists the explicit verbs.
    void _update_verbes_precis_label();
    /// The generate button: checks the selection, asks where to save, writes the worksheet.
    /// Reads the window's state and changes none of it.
    void on_generate();

    /// Group labels by group number.
    static const std::map<int, QString>& libelles_groupes();

    // The window's state, read by the handlers above.
    const IndexVerbes verbe_par_nom;
    std::set<std::string> explicit_verbs;
    std::map<int, QCheckBox*> group_checkboxes;
    std::vector<QCheckBox*> checkboxes_temps;
    QCheckBox* cb_tous_temps = nullptr;
    QCheckBox* cb_pronominaux = nullptr;
    QLineEdit* title_edit = nullptr;
    QLabel* label_verbes_precis = nullptr;
    QPushButton* btn_verbes_precis = nullptr;
    QPushButton* gen_btn = nullptr;
    /// The seed of every draw, so that a test gets the same sheet again; none: each click
    /// draws a new sheet.
    std::optional<std::uint64_t> graine;

private:
    /// The request of the boxes as they stand, for the road's check.
    Requete requete() const;

    QGroupBox* creer_groupe_verbes();
    QGroupBox* creer_groupe_verbes_precis();
    QGroupBox* creer_groupe_temps();
    QGroupBox* creer_groupe_titre();

    std::unique_ptr<Interactions> interactions_;
};

}  // namespace fiches
