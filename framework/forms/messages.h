#pragma once

#include <QString>

class QMessageBox;
class QWidget;

// Gives a message box's standard buttons their Finnish texts ("OK",
// "Peruuta", "Kyllä", "Ei", "Sulje", ...).
void SetFinnishButtonTexts(QMessageBox &box);

// The confirmation question with OK and Peruuta; true unless the user cancels.
bool AskOkCancel(QWidget *parent, const QString &question);
