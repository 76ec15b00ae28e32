#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

// Gives Qt's own standard dialog buttons their Finnish texts ("OK",
// "Peruuta", "Kyllä", "Ei", "Sulje", ...) in the whole application. The
// program installs it at start-up.
void InstallFinnishButtonTexts(QCoreApplication &app);
// The Finnish text of a standard button's English text ("&Cancel" ->
// "Peruuta"); empty for a text that is no standard button's.
QString FinnishButtonText(const QString &english);

// The confirmation question with OK and Peruuta; true unless the user cancels.
bool AskOkCancel(QWidget *parent, const QString &question);
