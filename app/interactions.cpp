// SPDX-License-Identifier: GPL-3.0-or-later
#include "interactions.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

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

bool Interactions::executer(QDialog& dialogue)
{
    return dialogue.exec() == QDialog::Accepted;
}

}  // namespace fiches
