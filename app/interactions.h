// SPDX-License-Identifier: GPL-3.0-or-later
// What the main window asks of the user: a save path, a message box, a modal dialog.
// The window goes through this class so that tests can answer in its place.
#pragma once

#include <QString>

#include <string_view>

QT_BEGIN_NAMESPACE
class QDialog;
class QWidget;
QT_END_NAMESPACE

namespace fiches {

/// The default implementation shows the real modal dialogs and message boxes.
class Interactions {
public:
    virtual ~Interactions() = default;

    /// The path chosen in a save dialog, or an empty text when the user cancels.
    /// The dialog asks before replacing an existing file.
    virtual QString chemin_enregistrement(QWidget* parent, const QString& titre, const QString& nom_propose,
                                          const QString& filtre);

    /// Modal message boxes with a single OK button.
    virtual void information(QWidget* parent, const QString& titre, const QString& texte);
    virtual void avertissement(QWidget* parent, const QString& titre, const QString& texte);
    virtual void erreur(QWidget* parent, const QString& titre, const QString& texte);

    /// Runs the dialog modally; true when it ends accepted.
    virtual bool executer(QDialog& dialogue);
};

/// Keeps Qt's own user settings from being read or written: Qt's save dialog would
/// otherwise keep its history and last folder in ~/.config/QtProject.conf, and this
/// program keeps no settings. Called once, before the first dialog.
void ne_garder_aucun_reglage();

/// UTF-8 text of the core modules to QString and back.
inline QString vers_qstring(std::string_view texte)
{
    return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

}  // namespace fiches
