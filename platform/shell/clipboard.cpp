#include "platform/shell/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace Shell {

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void setClipboardText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace Shell
