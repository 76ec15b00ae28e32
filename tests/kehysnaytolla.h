#pragma once

// Checks of a window framed by the window manager of a real X display
// (xnaytto.h): its frame, title bar and borders as the window system reports
// them lie on the screen's work area.

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>

// How long the window manager may take to frame a window on a machine
// loaded by the other tests.
constexpr int KehyksenOdotus = 60000;

inline QString kuvaus(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The screen as it stands, saved under `nimi` when VEXARO_KUVAKANSIO names a folder.
inline void tallennaKuva(const QWidget &ikkuna, const QString &nimi)
{
    if (const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO"); !kansio.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(ikkuna.screen()->grabWindow(0).save(
            QDir(kansio).filePath(QString(nimi).replace(u'/', u'-') + QStringLiteral(".png"))));
    }
}

// Waits until the window manager has framed `ikkuna` on a work area of
// `koko`, then until the frame lies wholly on it, and saves the screen
// (tallennaKuva). `nimi` names the window in messages and the picture.
inline void kehysNaytolla(QWidget &ikkuna, const QString &nimi, const QSize &koko)
{
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna, KehyksenOdotus));
    // The platform window asks the window system for the frame each time;
    // the widget's copy of it is brought up to date only by a later move.
    QWindow *w = ikkuna.windowHandle();
    QVERIFY(w);
    QTRY_VERIFY2_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), qPrintable(nimi + QStringLiteral(": ei kehystä")),
                              KehyksenOdotus);
    const QRect alue = ikkuna.screen()->availableGeometry();
    QCOMPARE(alue.size(), koko);
    QTRY_VERIFY2_WITH_TIMEOUT(alue.contains(w->frameGeometry()),
                              qPrintable(nimi + u' ' + kuvaus(w->frameGeometry()) + QStringLiteral(" ikkuna ")
                                         + kuvaus(w->geometry()) + QStringLiteral(" vähintään ")
                                         + kuvaus(QRect(QPoint(), ikkuna.minimumSize())) + QStringLiteral(" näytöllä ")
                                         + kuvaus(alue)),
                              KehyksenOdotus);
    tallennaKuva(ikkuna, nimi);
}
