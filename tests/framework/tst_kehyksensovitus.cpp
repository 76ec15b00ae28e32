// A base form on a real X display with a window manager (xnaytto.h) that the
// window system maps elsewhere than the program placed it, as happens when
// the window manager takes the window before it has moved it: partly off the
// screen, its title bar above the top or a side beyond an edge. Once framed,
// the form goes back where it was meant to be, with its frame on the screen.
// The window system's place is set past Qt, straight to the X server, before
// the form is shown.

#include "kehysnaytolla.h"
#include "xnaytto.h"

#include "framework/forms/kqformbase.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <xcb/xcb.h>
#include "testimain.h"

namespace {

constexpr QSize Naytto(1024, 768);

QString &nayttovirhe()
{
    static QString virhe;
    return virhe;
}

// Moves the native window of `ikkuna` to `paikka` without Qt knowing.
void siirraOhiQtn(QWidget &ikkuna, const QPoint &paikka)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11);
    const quint32 arvot[] = {quint32(qint32(paikka.x())), quint32(qint32(paikka.y()))};
    xcb_configure_window(x11->connection(), xcb_window_t(ikkuna.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y,
                         arvot);
    xcb_flush(x11->connection());
}

} // namespace

class TstKehyksenSovitus : public QObject {
    Q_OBJECT

public:
    static void initMain() { nayttovirhe() = xnaytto::naytto().kaynnista(Naytto); }

private slots:
    void initTestCase()
    {
        QVERIFY2(nayttovirhe().isEmpty(), qPrintable(nayttovirhe()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    void sovitetaanTakaisin_data()
    {
        QTest::addColumn<QPoint>("paikka");
        QTest::newRow("yläreunan yli") << QPoint(0, 0);
        QTest::newRow("vasemman reunan yli") << QPoint(-150, 200);
        QTest::newRow("oikean reunan yli") << QPoint(Naytto.width() - 200, 200);
        QTest::newRow("alareunan yli") << QPoint(200, Naytto.height() - 100);
    }

    void sovitetaanTakaisin()
    {
        QFETCH(QPoint, paikka);
        TKQFormBase lomake;
        lomake.setWindowTitle(QStringLiteral("Kehyksen sovitus"));
        const QRect toivottu(180, 140, 520, 320);
        lomake.setGeometry(toivottu);
        lomake.show();
        siirraOhiQtn(lomake, paikka);
        kehysNaytolla(lomake, QStringLiteral("kehyksen-sovitus-") + QString::fromUtf8(QTest::currentDataTag()), Naytto);
        QTRY_COMPARE_WITH_TIMEOUT(lomake.windowHandle()->geometry(), toivottu, KehyksenOdotus);
        QCOMPARE(lomake.geometry(), toivottu);
    }
};

VX_TEST_MAIN(TstKehyksenSovitus)
#include "tst_kehyksensovitus.moc"
