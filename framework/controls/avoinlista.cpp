/*
 * Installs one application-wide event filter that gives an Esc typed while a pop-up is open to the
 * pop-up alone. The filter watches ShortcutOverride, Shortcut, KeyPress and KeyRelease for Esc. It
 * keeps in m_ponnahdukselle whether the current Esc belongs to a pop-up. With that flag, a
 * window's Esc shortcut closes the pop-up instead of running, and the later release is eaten
 * outside the pop-up.
 */
#include "framework/controls/avoinlista.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcutEvent>
#include <QWidget>

namespace {

bool ponnahduksessa(const QObject *kohde)
{
    const auto *w = qobject_cast<const QWidget *>(kohde);
    // True for a widget inside a pop-up window, such as an open list or menu.
    return w && w->window()->windowType() == Qt::Popup;
}

bool esc(const QEvent *event)
{
    // Called only for key events, where this cast holds.
    return static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Escape;
}

class AvoimenListanEsc : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *kohde, QEvent *event) override
    {
        switch (event->type()) {
        // Asked first whether the key is a shortcut: a list may close on
        // that already, before the window's shortcut would run.
        case QEvent::ShortcutOverride:
            if (esc(event))
                m_ponnahdukselle = ponnahduksessa(kohde) || QApplication::activePopupWidget();
            // The override is left unaccepted, so the key still goes on as a shortcut or a key
            // press.
            return false;
        case QEvent::Shortcut: {
            // An Esc shortcut delivered inside the pop-up itself is left alone.
            if (static_cast<QShortcutEvent *>(event)->key() != QKeySequence(Qt::Key_Escape) || ponnahduksessa(kohde))
                return false;
            QWidget *avoin = QApplication::activePopupWidget();
            // With no pop-up open now and none at the override, the window's Esc shortcut runs as
            // usual.
            if (!avoin && !m_ponnahdukselle)
                return false;
            m_ponnahdukselle = true;
            if (avoin)
                avoin->close();
            // The event is consumed, so the window's shortcut action does not fire.
            return true;
        }
        case QEvent::KeyPress:
            if (esc(event) && ponnahduksessa(kohde))
                m_ponnahdukselle = true;
            return false;
        case QEvent::KeyRelease:
            if (!esc(event) || !m_ponnahdukselle)
                return false;
            m_ponnahdukselle = false;
            // The flag clears on the release it was set for; that release is eaten unless it goes
            // to a pop-up.
            return !ponnahduksessa(kohde);
        default:
            return false;
        }
    }

private:
    // The Esc being typed is a pop-up's: pressed while one was open.
    bool m_ponnahdukselle = false;
};

} // namespace

void AsennaAvoimenListanEsc()
{
    static QPointer<QObject> suodatin;
    // The filter is installed at most once, since the QPointer keeps hold of it, and never before
    // an application object exists.
    if (suodatin || !qApp)
        return;
    suodatin = new AvoimenListanEsc(qApp);
    qApp->installEventFilter(suodatin);
}
