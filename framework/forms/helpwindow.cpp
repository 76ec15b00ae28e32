#include "framework/forms/helpwindow.h"

#include "framework/forms/formutils.h"

#include <QApplication>
#include <QFileInfo>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>

namespace HelpWindow {

namespace {

QPointer<QTextBrowser> &current()
{
    static QPointer<QTextBrowser> browser;
    return browser;
}

} // namespace

bool show(const QString &page)
{
    const QFileInfo file(page);
    if (!file.isFile() || !file.isReadable())
        return false;
    // A window of the modal dialog that asked for help is not blocked by it.
    QWidget *owner = QApplication::activeModalWidget();
    QPointer<QTextBrowser> &browser = current();
    if (browser && browser->parentWidget() != owner)
        browser->setParent(owner, Qt::Window);
    if (!browser) {
        browser = new QTextBrowser(owner);
        browser->setWindowFlag(Qt::Window);
        browser->setAttribute(Qt::WA_DeleteOnClose);
        browser->setAttribute(Qt::WA_QuitOnClose, false);
        browser->setWindowTitle(QStringLiteral("Ohje"));
        browser->setOpenExternalLinks(true);
        browser->resize(720, 560);
        // Centred on the screen of the window that asked, and wholly on it.
        const QWidget *asker = owner ? owner : QApplication::activeWindow();
        if (const QScreen *screen = asker ? asker->screen() : QGuiApplication::primaryScreen())
            browser->move(screen->availableGeometry().center() - browser->rect().center());
        KeepOnScreen(*browser);
    }
    browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    browser->show();
    browser->raise();
    browser->activateWindow();
    return true;
}

QTextBrowser *window()
{
    return current();
}

void close()
{
    if (QTextBrowser *browser = current())
        browser->close();
}

} // namespace HelpWindow
