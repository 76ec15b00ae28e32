// The main window and the basic-data window on a real 1366x768 X display
// with a window manager: the whole window, title bar and borders as the
// window system reports its frame, lies on the screen at the first start and
// after a restart. With VEXARO_KUVAKANSIO set, each screen is saved there to
// look at.

#include "paaikkunakehys.h"
#include "xnaytto.h"

#include "framework/forms/formstorage.h"
#include "payroll/perus/formperus.h"
#include "../framework/dialogfixture.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QWindow>
#include "testimain.h"

namespace {

QString &nayttovirhe()
{
    static QString virhe;
    return virhe;
}

QString kuvaus(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The screen as it stands, saved under `nimi` when VEXARO_KUVAKANSIO names a folder.
void tallennaKuva(const QWidget &ikkuna, const QString &nimi)
{
    if (const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO"); !kansio.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(ikkuna.screen()->grabWindow(0).save(QDir(kansio).filePath(nimi + QStringLiteral(".png"))));
    }
}

// How long the window manager may take to frame a window on a machine
// loaded by the other tests.
constexpr int KehyksenOdotus = 60000;

// Waits until the window manager has framed the window, then checks that
// the frame lies wholly on the work area.
void kehysNaytolla(QWidget &ikkuna, const QString &nimi)
{
    QVERIFY(QTest::qWaitForWindowExposed(&ikkuna, KehyksenOdotus));
    // The platform window asks the window system for the frame each time;
    // the widget's copy of it is brought up to date only by a later move.
    QWindow *w = ikkuna.windowHandle();
    QVERIFY(w);
    QTRY_VERIFY2_WITH_TIMEOUT(w->frameGeometry() != w->geometry(), qPrintable(nimi + QStringLiteral(": ei kehystä")),
                              KehyksenOdotus);
    const QRect alue = ikkuna.screen()->availableGeometry();
    QCOMPARE(alue.size(), QSize(1366, 768));
    QTRY_VERIFY2_WITH_TIMEOUT(alue.contains(w->frameGeometry()),
                              qPrintable(nimi + u' ' + kuvaus(w->frameGeometry()) + QStringLiteral(" ikkuna ")
                                         + kuvaus(w->geometry())),
                              KehyksenOdotus);
    tallennaKuva(ikkuna, nimi);
}

} // namespace

class TstIkkunoidenKehykset : public QObject {
    Q_OBJECT

public:
    // Before the application exists: the display it is to use.
    static void initMain() { nayttovirhe() = xnaytto::naytto().kaynnista(QSize(1366, 768)); }

private slots:
    void initTestCase()
    {
        QVERIFY2(nayttovirhe().isEmpty(), qPrintable(nayttovirhe()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // The first start places the window itself; the restart places it where
    // the first run left it.
    void paaikkuna()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna"));
        QVERIFY(kehys.ikkuna->close());
        QVERIFY(FormStorage::writePlacements());
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna-uudelleen"));
    }

    // A placement kept by a run that left the title bar above the screen
    // (the window at the top edge, its frame not counted) is mended at the
    // next start.
    void paaikkunaYlareunasta()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        FormStorage varasto(QStringLiteral("FormPaa"));
        for (const auto &[nimi, arvo] : {std::pair {"Left", 76}, {"Top", 0}, {"Width", 1198}, {"Height", 728}})
            QVERIFY(varasto.writeInteger(QString::fromLatin1(nimi), arvo));
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna-ylareunasta"));
        QCOMPARE(kehys.ikkuna->width(), 1198);
    }

    // The basic-data window opened from the main window, the first time and
    // again where it was closed.
    void perustiedot()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        TFormPaa &paa = kehys.avaa();
        QVERIFY(QTest::qWaitForWindowExposed(&paa));
        for (const QString &nimi : {QStringLiteral("perustiedot"), QStringLiteral("perustiedot-uudelleen")}) {
            bool nahty = false;
            kunAuki<TFormPerus>([&](TFormPerus &perus) {
                const auto sulje = qScopeGuard([&perus] { perus.close(); });
                kehysNaytolla(perus, nimi);
                nahty = true;
            });
            TFormPerus::Avaa(&paa, TFormPerus::Yritystiedot);
            QVERIFY(nahty);
            QVERIFY(FormStorage::writePlacements());
        }
    }
};

VX_TEST_MAIN(TstIkkunoidenKehykset)
#include "tst_ikkunoidenkehykset.moc"
