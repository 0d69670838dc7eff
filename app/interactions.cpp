// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interactions.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>

namespace fiches {

QString Interactions::chemin_enregistrement(QWidget* parent, const QString& titre, const QString& nom_propose,
                                            const QString& filtre)
{
    return QFileDialog::getSaveFileName(parent, titre, nom_propose, filtre);
}

void Interactions::information(QWidget* parent, const QString& titre, const QString& texte)
{
    QMessageBox::information(parent, titre, texte);
}

void Interactions::avertissement(QWidget* parent, const QString& titre, const QString& texte)
{
    QMessageBox::warning(parent, titre, texte);
}

void Interactions::erreur(QWidget* parent, const QString& titre, const QString& texte)
{
    QMessageBox::critical(parent, titre, texte);
}

void ne_garder_aucun_reglage()
{
    // Qt offers no switch for the dialog's history; its user settings are sent below
    // /dev/null, where no folder can be made: writing them fails silently, reading finds
    // nothing, and each dialog starts afresh
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
    }
}

bool Interactions::executer(QDialog& dialogue)
{
    return dialogue.exec() == QDialog::Accepted;
}

}  // namespace fiches
