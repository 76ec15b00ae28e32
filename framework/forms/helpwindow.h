#pragma once

#include <QString>

class QTextBrowser;

// The program's own window for a help page, used when the desktop has no
// program for it. One window serves every page; its links stay inside it.
namespace HelpWindow {

// Shows `page` (a local HTML file) in the window, made when first needed and
// raised after; false when the file cannot be read. While a modal dialog
// runs, the window belongs to it so that it can be read and closed.
bool show(const QString &page);
// The window while it exists, nullptr otherwise.
QTextBrowser *window();
// Closes the window, if any: the program's main window closes it with itself,
// and the window never keeps the program running on its own.
void close();

} // namespace HelpWindow
