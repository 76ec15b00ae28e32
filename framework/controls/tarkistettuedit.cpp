#include "framework/controls/tarkistettuedit.h"

#include <QFocusEvent>
#include <QKeyEvent>

TTarkistettuEdit::TTarkistettuEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // The mark goes with the text typed or set; leaving the box marks it again.
    connect(this, &QLineEdit::textChanged, this, [this] { PoistaHylkays(this); });
}

QString TTarkistettuEdit::arvo() const
{
    return m_lukutapa ? m_lukutapa(text()) : text();
}

QString TTarkistettuEdit::hylkays() const
{
    return m_tarkistus && !isReadOnly() ? m_tarkistus(arvo()) : QString();
}

QString TTarkistettuEdit::otaKirjoitettu()
{
    const QString virhe = hylkays();
    if (virhe.isEmpty() && arvo() != text())
        setText(arvo());
    return virhe;
}

void TTarkistettuEdit::keyPressEvent(QKeyEvent *event)
{
    // The rule is asked at Enter only, not at every key typed.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && EnterHylattyyn(this, hylkays(), event))
        return;
    QLineEdit::keyPressEvent(event);
}

void TTarkistettuEdit::focusOutEvent(QFocusEvent *event)
{
    if (const QString viesti = TTarkistettuEdit::otaKirjoitettu(); !viesti.isEmpty())
        JataHylatty(this, viesti, event);
    QLineEdit::focusOutEvent(event);
}

bool TTarkistettuEdit::focusNextPrevChild(bool next)
{
    return PysyyHylattyna(this, hylkays()) || QLineEdit::focusNextPrevChild(next);
}
