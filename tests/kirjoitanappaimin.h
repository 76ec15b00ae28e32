#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QWidget>

// Types `teksti` into `kohde` as a keyboard does: each character its own key,
// carrying the character, also the letters beyond Latin-1 and the blanks
// other than the space (QTest::keyClicks types those as nothing).
inline void KirjoitaNappaimin(QWidget *kohde, const QString &teksti)
{
    for (const QChar merkki : teksti)
        QTest::sendKeyEvent(QTest::Click, kohde, Qt::Key(merkki.toUpper().unicode()), QString(merkki), Qt::NoModifier);
}

// Presses the accelerator Alt+`kirjain` in `kohde` and waits for the click it
// starts: a button clicks about 100 ms after its accelerator, held down
// meanwhile, so what the click does is over when this returns. A command the
// window stopped presses no button and is not waited for.
inline void PainaKiihdytinta(QWidget *kohde, QChar kirjain)
{
    const QPointer<QWidget> ikkuna = kohde->window();
    QTest::keyClick(kohde, Qt::Key(kirjain.toUpper().unicode()), Qt::AltModifier);
    const auto alhaalla = [&ikkuna] {
        if (!ikkuna)
            return false;
        for (const QAbstractButton *nappi : ikkuna->findChildren<QAbstractButton *>()) {
            if (nappi->isDown())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!alhaalla(), 5000);
}

// Presses `nappain` and lets it go as a keyboard does: each goes to the
// control that has the focus at that moment, so the release of an Esc that
// closed a drop-down list reaches the box under it; none when the press
// closed the window.
inline void PainaJaPaasta(Qt::Key nappain)
{
    if (QWidget *painettu = QApplication::focusWidget())
        QTest::keyPress(painettu, nappain);
    if (QWidget *paastetty = QApplication::focusWidget())
        QTest::keyRelease(paastetty, nappain);
}
