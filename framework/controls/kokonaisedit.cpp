/*
 * Carries the typed text of a whole-value line edit through each way of leaving it: Enter, Tab,
 * focus loss and window commands all call otaKirjoitettu, which calls the subclass's otaKelpaava
 * only when its hylkays finds nothing wrong. m_klikattu links a mouse focus-in to the next
 * release.
 */
#include "framework/controls/kokonaisedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TKokonaisEdit::TKokonaisEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Any edit clears the refusal mark, since the text it judged is gone.
    connect(this, &QLineEdit::textChanged, this, [this] { PoistaHylkays(this); });
}

QString TKokonaisEdit::otaKirjoitettu()
{
    const QString virhe = hylkays();
    if (virhe.isEmpty() && !isReadOnly())
        otaKelpaava();
    return virhe;
}

void TKokonaisEdit::naytaMuodossa(const QString &teksti)
{
    if (text() != teksti)
        setText(teksti);
}

void TKokonaisEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !isReadOnly()) {
        // When EnterHylattyyn returns true, the key goes no further, not even to the base handler.
        if (EnterHylattyyn(this, hylkays(), event))
            return;
        otaKirjoitettu();
    }
    QLineEdit::keyPressEvent(event);
}

void TKokonaisEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    selectAll();
    // The press that brought the focus drops the selection; its release
    // selects again unless the user dragged over a part.
    m_klikattu = event->reason() == Qt::MouseFocusReason;
}

void TKokonaisEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (m_klikattu && event->button() == Qt::LeftButton && !hasSelectedText())
        selectAll();
    // Cleared on every release, so only the first release after a mouse focus-in reselects.
    m_klikattu = false;
}

void TKokonaisEdit::focusOutEvent(QFocusEvent *event)
{
    if (const QString viesti = otaKirjoitettu(); !viesti.isEmpty())
        JataHylatty(this, viesti, event);
    QLineEdit::focusOutEvent(event);
}

bool TKokonaisEdit::focusNextPrevChild(bool next)
{
    // When PysyyHylattyna returns true, the short-circuit skips moving the focus.
    return PysyyHylattyna(this, otaKirjoitettu()) || QLineEdit::focusNextPrevChild(next);
}
