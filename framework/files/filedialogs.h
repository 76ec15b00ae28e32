#pragma once

#include <QString>

class QWidget;

// The file dialogs of the programs. A dialog opens in the folder it is given
// when that exists, else in the folder last chosen in any file dialog of this
// run, else in the user's home; never in the folder the program was started
// from. What the user chooses becomes the folder last chosen.

// Where a dialog given `start` opens: a folder, or a file name in a folder
// (a bare or misplaced file name is kept and put in the fallback folder).
QString FileDialogStart(const QString &start);

// The folder chosen, empty when cancelled.
QString ChooseFolder(QWidget *parent, const QString &caption, const QString &start);
// The existing file chosen to open, empty when cancelled.
QString ChooseOpenFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter);
// The file name chosen to save to, empty when cancelled; `selectedFilter`,
// when given, receives the filter chosen.
QString ChooseSaveFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter,
                       QString *selectedFilter = nullptr);
