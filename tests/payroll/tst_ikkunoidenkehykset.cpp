// The main window and the basic-data window on a real X display with a
// window manager: the whole window, title bar and borders as the window
// system reports its frame, lies on the screen at the first start and after
// a restart. The display is 1366x768 with the window manager's own theme;
// VEXARO_KEHYSNAYTTO gives another size ("1024x768") and
// VEXARO_OTSIKKOKIRJASIN the title bars' font size (26 makes them about 50
// pixels tall). With VEXARO_KUVAKANSIO set, each screen is saved there to
// look at.

#include "paaikkunakehys.h"
#include "kehysnaytolla.h"
#include "xnaytto.h"

#include "framework/forms/formstorage.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/ltiedotedit.h"
#include "valikkokierros.h"
#include "../framework/dialogfixture.h"

#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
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

// The size of the display the test runs on.
QSize nayttokoko()
{
    const QStringList osat = qEnvironmentVariable("VEXARO_KEHYSNAYTTO", QStringLiteral("1366x768")).split(u'x');
    return osat.size() == 2 ? QSize(osat[0].toInt(), osat[1].toInt()) : QSize();
}

// Opens the basic-data window on `sivu` from a new main window and runs
// `toimi` on it once it is active; the window is closed after.
void perustiedoissa(TFormPerus::Sivu sivu, const std::function<void(TFormPerus &)> &toimi)
{
    PaaIkkunaKehys kehys;
    QVERIFY(kehys.ok);
    TFormPaa &paa = kehys.avaa();
    QVERIFY(QTest::qWaitForWindowExposed(&paa));
    bool nahty = false;
    kunAuki<TFormPerus>([&](TFormPerus &perus) {
        const auto sulje = qScopeGuard([&perus] { perus.close(); });
        toimi(perus);
        nahty = true;
    });
    TFormPerus::Avaa(&paa, sivu);
    QVERIFY(nahty);
}

} // namespace

class TstIkkunoidenKehykset : public QObject {
    Q_OBJECT

public:
    // Before the application exists: the display it is to use.
    static void initMain()
    {
        nayttovirhe() = xnaytto::naytto().kaynnista(nayttokoko(), qEnvironmentVariableIntValue("VEXARO_OTSIKKOKIRJASIN"));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(nayttovirhe().isEmpty(), qPrintable(nayttovirhe()));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    }

    // The first start places the window itself; the restart places it where
    // the first run left it, as it was.
    void paaikkuna()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna"), nayttokoko());
        const QRect paikka = kehys.ikkuna->geometry();
        QVERIFY(kehys.ikkuna->close());
        QVERIFY(FormStorage::writePlacements());
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna-uudelleen"), nayttokoko());
        QTRY_COMPARE_WITH_TIMEOUT(kehys.ikkuna->geometry(), paikka, KehyksenOdotus);
        QCOMPARE(kehys.ikkuna->windowHandle()->geometry(), paikka);
    }

    // A placement kept that fits the screen with the frame the window
    // manager draws comes back as it was, wherever it lies: in the middle,
    // near a corner, or with the frame on the screen's edges, where a frame
    // guessed before the window manager's is known might not fit.
    void paaikkunaTallennetusta_data()
    {
        QTest::addColumn<QMargins>("reunoilta");
        QTest::newRow("keskella") << QMargins(150, 120, 150, 120);
        QTest::newRow("vasen-ylakulma") << QMargins(8, 60, 300, 200);
        QTest::newRow("oikea-alakulma") << QMargins(300, 200, 8, 8);
        QTest::newRow("reunoilla") << QMargins();
    }

    void paaikkunaTallennetusta()
    {
        QFETCH(QMargins, reunoilta);
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        // The frame the window manager draws, from a first run.
        TFormPaa &ensimmainen = kehys.avaa();
        kehysNaytolla(ensimmainen, QStringLiteral("paaikkuna-kehys"), nayttokoko());
        const QMargins reunus = ensimmainen.windowHandle()->frameMargins();
        QVERIFY(ensimmainen.close());
        QVERIFY(FormStorage::writePlacements());
        const QRect paikka = QRect(QPoint(), nayttokoko()).marginsRemoved(reunoilta.isNull() ? reunus : reunoilta);
        FormStorage varasto(QStringLiteral("FormPaa"));
        for (const auto &[nimi, arvo] : {std::pair {"Left", paikka.x()}, {"Top", paikka.y()}, {"Width", paikka.width()},
                                         {"Height", paikka.height()}})
            QVERIFY(varasto.writeInteger(QString::fromLatin1(nimi), arvo));
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna-tallennetusta-") + QString::fromLatin1(QTest::currentDataTag()),
                      nayttokoko());
        QTRY_COMPARE_WITH_TIMEOUT(kehys.ikkuna->geometry(), paikka, KehyksenOdotus);
    }

    // A placement kept by a run that left the title bar above the screen
    // (the window at the top edge, its frame not counted) is mended at the
    // next start.
    void paaikkunaYlareunasta()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        FormStorage varasto(QStringLiteral("FormPaa"));
        const int leveys = nayttokoko().width() - 168;
        for (const auto &[nimi, arvo] : {std::pair {"Left", 76}, {"Top", 0}, {"Width", leveys}, {"Height", 728}})
            QVERIFY(varasto.writeInteger(QString::fromLatin1(nimi), arvo));
        kehysNaytolla(kehys.avaa(), QStringLiteral("paaikkuna-ylareunasta"), nayttokoko());
        QCOMPARE(kehys.ikkuna->width(), leveys);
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
                kehysNaytolla(perus, nimi, nayttokoko());
                nahty = true;
            });
            TFormPerus::Avaa(&paa, TFormPerus::Yritystiedot);
            QVERIFY(nahty);
            QVERIFY(FormStorage::writePlacements());
        }
    }

    // The calculation-data window of the pay year, opened from the
    // basic-data window's Laskentatiedot page with all its boxes: framed, it
    // lies on the screen with every button wholly on it.
    void laskentatiedot()
    {
        bool nahty = false;
        perustiedoissa(TFormPerus::Laskentatiedot, [&](TFormPerus &perus) {
            kunAuki<TFormLTiedot>([&](TFormLTiedot &lt) {
                const auto peruuta = qScopeGuard([&lt] { lt.Act_PeruutaExecute(); });
                kehysNaytolla(lt, QStringLiteral("laskentatiedot"), nayttokoko());
                const QRect alue = lt.screen()->availableGeometry();
                for (QPushButton *nappi : lt.findChildren<QPushButton *>()) {
                    if (!nappi->isVisibleTo(&lt))
                        continue;
                    const QRect paikka(nappi->mapToGlobal(QPoint(0, 0)), nappi->size());
                    QVERIFY2(alue.contains(paikka), qPrintable(nappi->text() + u' ' + kuvaus(paikka)));
                }
                nahty = true;
            });
            QVERIFY(valikkokierros::napsauta(perus.findChild<QMenuBar *>(), QStringLiteral("Toiminnot > Muokkaa")));
        });
        QVERIFY(nahty);
    }

    // Once framed and fitted, the basic-data window goes where it is moved,
    // even partly off the screen as a person may drag it.
    void perustiedotSiirretaan()
    {
        perustiedoissa(TFormPerus::Yritystiedot, [&](TFormPerus &perus) {
            kehysNaytolla(perus, QStringLiteral("perustiedot-ennen-siirtoa"), nayttokoko());
            // The window inside the frame: the widget's copy of the frame
            // may lag behind the window system's.
            const QRect ennen = perus.geometry();
            const QPoint paikka(nayttokoko().width() - 300, ennen.y() + 20);
            perus.setGeometry(QRect(paikka, ennen.size()));
            QCOMPARE(perus.geometry().topLeft(), paikka);
            QTRY_COMPARE_WITH_TIMEOUT(perus.windowHandle()->geometry().topLeft(), paikka, KehyksenOdotus);
            QCOMPARE(perus.geometry().topLeft(), paikka);
            tallennaKuva(perus, QStringLiteral("perustiedot-siirretty"));
        });
    }
};

VX_TEST_MAIN(TstIkkunoidenKehykset)
#include "tst_ikkunoidenkehykset.moc"
