#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

// Gives Qt's own texts (file dialogs, edit menus, ...) their Finnish
// translations where the system has them (qtbase_fi), and the standard dialog
// buttons our Finnish texts ("OK", "Peruuta", "Kyllä", "Ei", "Sulje", ...),
// in the whole application. False when Qt's translations could not be
// loaded; the buttons are Finnish even then. The program installs it at
// start-up.
bool InstallFinnishQtTexts(QCoreApplication &app);
// The Finnish text of a standard button's English text ("&Cancel" ->
// "Peruuta"); empty for a text that is no standard button's.
QString FinnishButtonText(const QString &english);

// The confirmation question with OK and Peruuta; true unless the user cancels.
bool AskOkCancel(QWidget *parent, const QString &question);
