#pragma once

// The scale and the barcode reader of the tests that weigh at the station: a
// pseudo-terminal pair stands in for the scale's serial line (the station
// reads /dev/pts/N, the test writes the scale's lines at the other end), and
// the reader types a code's digits and Enter into whatever field has the
// focus, as a keyboard-wedge reader does.

#include "platform/clock/clock.h"

#include <QApplication>
#include <QByteArray>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <pty.h>
#include <unistd.h>

// The scale's end of the line.
class Vaaka {
public:
    Vaaka()
    {
        char nimi[128] = {};
        if (openpty(&m_isanta, &m_laite, nimi, nullptr, nullptr) == 0)
            m_nimi = QString::fromLocal8Bit(nimi);
    }
    ~Vaaka()
    {
        if (m_isanta >= 0)
            ::close(m_isanta);
        if (m_laite >= 0)
            ::close(m_laite);
    }
    Vaaka(const Vaaka &) = delete;
    Vaaka &operator=(const Vaaka &) = delete;

    // The station's port name.
    QString nimi() const { return m_nimi; }
    void kirjoita(const QByteArray &tavut) const
    {
        QVERIFY(::write(m_isanta, tavut.constData(), size_t(tavut.size())) == tavut.size());
    }

private:
    int m_isanta = -1;
    int m_laite = -1;
    QString m_nimi;
};

// A person's keys into `kentta`: the box clicked, its text selected, and
// each key a fifth of a second after the one before on the program's clock,
// so that none is taken for a barcode reader's.
inline void kirjoitaKasin(QWidget *kentta, const QString &merkit)
{
    QTest::mouseClick(kentta, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), kentta);
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    for (QChar c : merkit) {
        Clock::setFixed(Clock::now().addMSecs(200));
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    Clock::setFixed(Clock::now().addMSecs(200));
}

// The reader's keys into whatever field has the focus, one at a time.
inline void nappaile(QWidget &ikkuna, const QString &merkit)
{
    for (QChar c : merkit)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &ikkuna, c.toLatin1());
}

inline void enter(QWidget &ikkuna)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &ikkuna, Qt::Key_Return);
}

// A card read: the code's digits and Enter.
inline void lueKoodi(QWidget &ikkuna, const QString &koodi)
{
    nappaile(ikkuna, koodi);
    enter(ikkuna);
}

// How a queue of keys stands to the keys queued before it.
enum class Jono {
    Kokonaan, // typed later than the keys before, Enter at its end
    Alku,     // typed later than the keys before, no Enter yet
    Jatko,    // typed on from the keys before (`vali` ms after them), Enter at its end
};

// Keys queued for `ikkuna` as the window system queues them, each with the
// time it was typed: `merkit` and Enter, `vali` ms apart. They are handled
// together once all are queued, as after a busy moment of the window, each
// by whichever box has the focus then.
inline void jonoonNappaimet(QWidget &ikkuna, const QString &merkit, int vali, Jono jono = Jono::Kokonaan)
{
    static ulong hetki = 1000000;
    // Every new queue types later than the one before.
    if (jono != Jono::Jatko)
        hetki += 100000;
    QWindow *kohde = ikkuna.windowHandle();
    QVERIFY(kohde);
    const auto jonoon = [&](int koodi, const QString &teksti) {
        for (const QEvent::Type tyyppi : {QEvent::KeyPress, QEvent::KeyRelease}) {
            auto *nappain = new QKeyEvent(tyyppi, koodi, Qt::NoModifier, teksti);
            nappain->setTimestamp(hetki);
            QCoreApplication::postEvent(kohde, nappain);
        }
        hetki += ulong(vali);
    };
    for (const QChar c : merkit)
        jonoon(c.toUpper().unicode(), QString(c));
    if (jono != Jono::Alku)
        jonoon(Qt::Key_Return, QStringLiteral("\r"));
    QCoreApplication::sendPostedEvents(kohde);
}
