#pragma once

#include <QString>

// The system clipboard as text. Needs the GUI application object.
namespace Shell {

QString clipboardText();
void setClipboardText(const QString &text);

} // namespace Shell
