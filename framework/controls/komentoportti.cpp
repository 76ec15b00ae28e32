#include "framework/controls/komentoportti.h"

#include "framework/controls/avoinlista.h"
#include "framework/controls/hylkays.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTextEdit>

namespace {

bool kirjoitettavissa(const QWidget *w)
{
    if (dynamic_cast<const HylkaavaKentta *>(w) || qobject_cast<const QAbstractSpinBox *>(w))
        return true;
    if (const auto *e = qobject_cast<const QLineEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (const auto *e = qobject_cast<const QTextEdit *>(w))
        return !e->isReadOnly();
    if (const auto *c = qobject_cast<const QComboBox *>(w))
        return c->isEditable();
    return false;
}

// The entry box `w` stands for: an open cell editor of a list that writes
// its cells (the list takes it); none for another list's own editor or a
// pop-up's.
QWidget *laatikoksi(QWidget *w)
{
    if (!w || w->window()->windowType() == Qt::Popup)
        return nullptr;
    // The line of a number box or of a combo box stands for the box.
    if (QWidget *p = w->parentWidget(); p && (qobject_cast<QAbstractSpinBox *>(p) || qobject_cast<QComboBox *>(p)))
        w = p;
    if (SolunLista(w))
        return w->isEnabled() ? w : nullptr;
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (qobject_cast<QAbstractItemView *>(p))
            return nullptr;
    }
    return kirjoitettavissa(w) && w->isEnabled() ? w : nullptr;
}

// The box being typed in.
QWidget *kirjoitettava()
{
    return laatikoksi(QApplication::focusWidget());
}

bool sisalla(const QObject *w, const QWidget *laatikko)
{
    for (; w; w = w->parent()) {
        if (w == laatikko)
            return true;
    }
    return false;
}

// A control a click on which starts a command of its window. A check box or
// a radio button is a choice of the form, as another box is: going to it
// leaves the box by the box's own rule.
bool komentoKlikkaus(QWidget *w)
{
    if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
        return false;
    if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QTabBar *>(w) || qobject_cast<QMenuBar *>(w)
        || qobject_cast<QAbstractItemView *>(w))
        return true;
    // A list's rows lie on its viewport.
    return w->parentWidget() && qobject_cast<QAbstractItemView *>(w->parentWidget());
}

// A key that the box left to its window, which makes it a command there.
bool komentoNappain(const QKeyEvent *event)
{
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    return (key >= Qt::Key_F1 && key <= Qt::Key_F35)
           || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Whether a menu's click or key triggers one of its items.
bool valitseeKohdan(QMenu *menu, QEvent *event)
{
    QAction *kohta = nullptr;
    if (event->type() == QEvent::MouseButtonRelease)
        kohta = menu->actionAt(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
            kohta = menu->activeAction();
    }
    return kohta && kohta->isEnabled() && !kohta->isSeparator() && !kohta->menu();
}

class Komentoportti : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject *kohde, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::Close:
            break;
        case QEvent::FocusOut: {
            auto *focus = static_cast<QFocusEvent *>(event);
            return lahtenytJo(kohde, focus) || muistaLahtija(kohde, focus) || ikkunanAlla(kohde, focus);
        }
        case QEvent::FocusIn:
            // The focus back in a window: no menu lies over a box any more.
            if (auto *w = qobject_cast<QWidget *>(kohde); w && w->window()->windowType() != Qt::Popup) {
                m_valikonAlla = nullptr;
                // Entered anew; a box taken or a window left comes back with
                // its text still to be judged.
                if (!m_otetaan && SiirtyyToiseenKenttaan(static_cast<QFocusEvent *>(event)->reason()))
                    MuistaEnnenKirjoitusta(w);
            }
            return false;
        default:
            return false;
        }
        // A take that asks something (a message box) does not start another.
        if (m_otetaan)
            return false;
        // A key comes first to the box its window has the focus in.
        if (auto *w = qobject_cast<QWidget *>(kohde); w && event->type() == QEvent::KeyPress && w->window()->focusWidget() == w)
            AlkaaKirjoittaa(w);
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // A click on a control that takes the focus moved it before the
            // click came: the box has left by its own rule already.
            QPointer<QWidget> lahtija = m_lahtija;
            m_lahtija = nullptr;
            auto *w = qobject_cast<QWidget *>(kohde);
            if (lahtija && w && w->isEnabled() && w->window() == lahtija->window() && komentoKlikkaus(w)
                && QApplication::focusWidget() != lahtija) {
                m_otetaan = true;
                const bool kelpasi = LuopuvaKomento(w, event) ? OtaTaiLuovu(lahtija, true) : LahtoKelpasi(lahtija);
                m_otetaan = false;
                if (!kelpasi)
                    return pysayta(kohde, event);
            }
        }
        QWidget *laatikko = kirjoitettava();
        // A window closed while another is active (its X clicked from
        // there): the box it was left being typed in.
        if (event->type() == QEvent::Close && kohde->isWidgetType()) {
            auto *ikkuna = static_cast<QWidget *>(kohde);
            if (ikkuna->isWindow() && (!laatikko || laatikko->window() != ikkuna))
                laatikko = laatikoksi(ikkuna->focusWidget());
        }
        // A menu over the window: the box it opened over.
        if (!laatikko && qobject_cast<QMenu *>(kohde))
            laatikko = m_valikonAlla;
        const bool luopuva = LuopuvaKomento(kohde, event);
        QWidget *ikkuna = nullptr;
        if (laatikko && komento(kohde, event, laatikko)) {
            // Taken by a command and untouched since (a menu that the
            // command's button opened, its item chosen now; a command a box
            // refused elsewhere stopped): taken already, its rule of leaving
            // is not run again. The window's other boxes are still asked.
            if (laatikko != m_otettu || teksti(laatikko) != m_otettuTeksti) {
                m_otetaan = true;
                m_otettava = laatikko;
                m_otettu = nullptr;
                const bool otettu = luopuva ? OtaTaiLuovu(laatikko, false) : OtaKirjoitettava(laatikko);
                m_otetaan = false;
                if (!otettu)
                    return pysayta(kohde, event);
                m_otettu = m_otettava;
                m_otettuTeksti = teksti(m_otettu);
            }
            ikkuna = laatikko->window();
        } else if (QWidget *muu = luopuva ? luopuvanIkkuna(kohde, event) : komennonIkkuna(kohde, event);
                   !laatikko || muu != laatikko->window()) {
            ikkuna = muu;
        }
        if (!ikkuna || ikkuna->windowType() == Qt::Popup || laatikonOma(kohde))
            return false;
        // A command leaving the window gives up the texts its boxes refused
        // (OtaTaiLuovu did with the box it took).
        if (luopuva) {
            LuovuHylatyista(ikkuna);
            return false;
        }
        // A box of the window left earlier with a text it refused stops a
        // storing command as well, wherever the focus went since.
        m_otetaan = true;
        const bool hylatty = HylattyIkkunassa(ikkuna, laatikko);
        m_otetaan = false;
        return hylatty && pysayta(kohde, event);
    }

private:
    // The window whose command `event` to `kohde` starts while no box is
    // being typed in (the focus on a list, a button or a check box); none
    // for another event.
    static QWidget *komennonIkkuna(QObject *kohde, QEvent *event)
    {
        if (auto *menu = qobject_cast<QMenu *>(kohde))
            return valitseeKohdan(menu, event) && !laatikonValikko(menu) ? QApplication::activeWindow() : nullptr;
        auto *w = qobject_cast<QWidget *>(kohde);
        switch (event->type()) {
        case QEvent::Shortcut:
            return QApplication::activeWindow();
        case QEvent::Close:
            return w && w->isWindow() && w->isVisible() ? w : nullptr;
        case QEvent::KeyPress: {
            QWidget *focus = QApplication::focusWidget();
            if (!w || !focus)
                return nullptr;
            auto *key = static_cast<QKeyEvent *>(event);
            // A button's own keys click it; a key the focused control left
            // goes to its window.
            const bool painettu = w == focus && qobject_cast<QAbstractButton *>(w) && komentoKlikkaus(w)
                                  && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return
                                      || key->key() == Qt::Key_Enter);
            return painettu || (w == focus->parentWidget() && komentoNappain(key)) ? focus->window() : nullptr;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return w && w->isEnabled() && komentoKlikkaus(w) ? w->window() : nullptr;
        default:
            return nullptr;
        }
    }

    // A button of a box's own row (the account picker "..." beside its
    // box) helps to mend the box's text; it is no command of the window.
    static bool laatikonOma(QObject *kohde)
    {
        auto *w = qobject_cast<QWidget *>(kohde);
        return w && w->parentWidget() && w->parentWidget()->property("vxLaatikonRivi").toBool();
    }

    // The context menu of a box (paste, undo) edits the box.
    static bool laatikonValikko(const QMenu *menu)
    {
        for (QWidget *p = menu->parentWidget(); p; p = p->parentWidget()) {
            if (kirjoitettavissa(p))
                return true;
        }
        return false;
    }

    // Stops the command `event` starts: a window asked to close stays open;
    // a key or a click goes no further, as the parents' handlers (a list's
    // view under its rows) would take the box again.
    static bool pysayta(QObject *kohde, QEvent *event)
    {
        // A menu closes without its command.
        if (qobject_cast<QMenu *>(kohde)) {
            while (QWidget *avoin = QApplication::activePopupWidget())
                avoin->close();
        }
        event->setAccepted(event->type() != QEvent::Close);
        return true;
    }

    // The window that `event` to `kohde` leaves without storing, when no box
    // is being typed in; nullptr for another event.
    static QWidget *luopuvanIkkuna(QObject *kohde, QEvent *event)
    {
        if (!LuopuvaKomento(kohde, event))
            return nullptr;
        auto *w = qobject_cast<QWidget *>(kohde);
        switch (event->type()) {
        case QEvent::Close:
        case QEvent::KeyPress:
            return w && w->isWindow() && w->isVisible() ? w : nullptr;
        case QEvent::Shortcut:
            return w ? w->window() : QApplication::activeWindow();
        default:
            return w && w->isEnabled() ? w->window() : nullptr;
        }
    }

    // Whether `event` to `kohde` starts a command of the window of `laatikko`.
    static bool komento(QObject *kohde, QEvent *event, QWidget *laatikko)
    {
        QWidget *ikkuna = laatikko->window();
        // The box's own menu (paste, undo, a step) edits the box.
        if (auto *menu = qobject_cast<QMenu *>(kohde))
            return !sisalla(menu, laatikko) && valitseeKohdan(menu, event);
        auto *w = qobject_cast<QWidget *>(kohde);
        switch (event->type()) {
        case QEvent::Shortcut:
            return ikkuna == QApplication::activeWindow();
        case QEvent::Close:
            return w == ikkuna && ikkuna->isVisible();
        case QEvent::KeyPress: {
            // Handed on by the box: the box did not use the key. Enter in a
            // cell is its list's own: it writes the cell and goes on.
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (SolunLista(laatikko) && (key == Qt::Key_Return || key == Qt::Key_Enter))
                return false;
            return w == laatikko->parentWidget() && komentoNappain(static_cast<QKeyEvent *>(event));
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return w && w->isEnabled() && w->window() == ikkuna && !sisalla(w, laatikko) && komentoKlikkaus(w);
        default:
            return false;
        }
    }

    // A box losing the focus to a click: the click then judges its leaving.
    // A cell's editor, which its list would write and close as it loses the
    // focus, keeps it until a click on a command takes it (true: the focus
    // change is not handed on).
    bool muistaLahtija(QObject *kohde, QFocusEvent *event)
    {
        QWidget *w = laatikoksi(qobject_cast<QWidget *>(kohde));
        if (!w || w != kohde || m_otetaan)
            return false;
        if (event->reason() == Qt::PopupFocusReason) {
            m_valikonAlla = w;
        } else if (event->reason() == Qt::MouseFocusReason) {
            LahteeKomentoon(w);
            m_lahtija = w;
            QWidget *uusi = QApplication::focusWidget();
            return SolunLista(w) && uusi && uusi->window() == w->window() && komentoKlikkaus(uusi);
        }
        return false;
    }

    // A cell's editor under a window or a menu opened over its own (a
    // refusal's message) stays open, as a box keeps its text: the person
    // comes back to it. Its list, which would write and close it, does not
    // see the focus go; the editor itself does.
    static bool ikkunanAlla(QObject *kohde, QFocusEvent *event)
    {
        auto *w = qobject_cast<QWidget *>(kohde);
        if (!w || SiirtyyToiseenKenttaan(event->reason()) || laatikoksi(w) != w || !SolunLista(w))
            return false;
        static_cast<QObject *>(w)->event(event);
        return true;
    }

    // The box leaving for real after a command took it, its text untouched
    // since, or while the take's own rule shows a window over it: it has
    // left already, so its window's rules of leaving (filters, signals) do
    // not run twice (a message shown twice, a rule run again); the box
    // itself still loses the focus.
    bool lahtenytJo(QObject *kohde, QFocusEvent *event)
    {
        const bool kesken = m_otetaan && kohde == m_otettava && event->reason() == Qt::ActiveWindowFocusReason;
        const bool otettu = !m_otetaan && m_otettu && kohde == m_otettu;
        if (!kesken && !otettu)
            return false;
        // A menu opened over the box (by the command's own button) leaves
        // it only while the menu is open, and another window (a message the
        // take showed, its window deactivated by the window manager only
        // after the take) only while it is active: the item chosen there
        // still finds the box taken.
        if (SiirtyyToiseenKenttaan(event->reason()))
            m_otettu = nullptr;
        auto *w = static_cast<QWidget *>(kohde);
        if (!kesken && teksti(w) != m_otettuTeksti)
            return false;
        const QSignalBlocker hiljaa(w);
        static_cast<QObject *>(w)->event(event);
        return true;
    }

    static QString teksti(const QWidget *w)
    {
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            return e->text();
        if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
            return e->text();
        if (const auto *e = qobject_cast<const QComboBox *>(w))
            return e->currentText();
        if (const auto *e = qobject_cast<const QPlainTextEdit *>(w))
            return e->toPlainText();
        if (const auto *e = qobject_cast<const QTextEdit *>(w))
            return e->toPlainText();
        return {};
    }

    bool m_otetaan = false;
    QPointer<QWidget> m_otettava;
    QPointer<QWidget> m_otettu;
    QString m_otettuTeksti;
    QPointer<QWidget> m_lahtija;
    QPointer<QWidget> m_valikonAlla;
};

} // namespace

void AsennaKomentoportti()
{
    static QPointer<QObject> portti;
    if (portti || !qApp)
        return;
    portti = new Komentoportti(qApp);
    qApp->installEventFilter(portti);
    // Filters installed later come first: an Esc of an open list is no
    // command of the window under it.
    AsennaAvoimenListanEsc();
}
