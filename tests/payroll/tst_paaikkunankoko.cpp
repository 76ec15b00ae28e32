#include "payroll/paa/palkkalista.h"
#include "payroll/paaikkunakehys.h"

#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollBar>
#include <QtTest>
#include "testimain.h"

// The main window's first size on a 1366x768 screen (the offscreen screen is
// made that size; under a display the display's own screen serves): the
// window with room for its title bar wholly on the screen, and every column
// of the pay list in view, nothing to scroll sideways to reach the stage,
// the bookkeeping stage or the mark.
class TstPaaikkunanKoko : public QObject {
    Q_OBJECT

public:
    static QString nayttotiedosto()
    {
        return QDir::temp().filePath(QStringLiteral("vexaro-naytto-%1.json").arg(QCoreApplication::applicationPid()));
    }

    // Before the application exists: the offscreen platform's screen.
    static void initMain()
    {
        if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith(QLatin1String("offscreen")))
            return;
        QFile asetus(nayttotiedosto());
        if (!asetus.open(QIODevice::WriteOnly))
            return;
        asetus.write(R"({"screens": [{"name": "1366x768", "x": 0, "y": 0, "width": 1366, "height": 768,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        asetus.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + nayttotiedosto().toLocal8Bit());
    }

private slots:
    void cleanupTestCase() { QFile::remove(nayttotiedosto()); }

    void ensimmainenKokoMahtuuNaytolle()
    {
        PaaIkkunaKehys kehys;
        QVERIFY(kehys.ok);
        kehys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Kauppinen-Väisänen', Etunimet = 'Maria Johanna' "
                                 "WHERE TekijaNro = 1"));
        for (int nro = 1; nro <= 3; ++nro)
            kehys.lisaaPalkka(nro, PaaIkkunaKehys::Vuosi, 1, nro - 1, nro == 3 ? 1 : 0,
                              QDate(PaaIkkunaKehys::Vuosi, nro, 15));
        kehys.sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNimi = 'Kauppinen-Väisänen Maria Johanna', "
                                 "Brutto = 123456.78, LuonEdYhteensa = 1234.5, Vero = 45678.9, VeroVapYht = 1234.56"));
        TFormPaa &paa = kehys.avaa();
        QVERIFY(QTest::qWaitForWindowExposed(&paa));
        const QRect alue = paa.screen()->availableGeometry();
        QCOMPARE(alue.size(), QSize(1366, 768));
        const QRect ikkunanAla = paa.frameGeometry();
        const QString paikka = QStringLiteral("%1,%2 %3x%4")
                                   .arg(ikkunanAla.x())
                                   .arg(ikkunanAla.y())
                                   .arg(ikkunanAla.width())
                                   .arg(ikkunanAla.height());
        QVERIFY2(alue.contains(ikkunanAla), qPrintable(paikka));
        // Where no frame is drawn yet (no window manager), room is left for a
        // title bar and borders.
        if (ikkunanAla == paa.geometry())
            QVERIFY2(ikkunanAla.height() + 40 <= alue.height() && ikkunanAla.width() + 16 <= alue.width(),
                     qPrintable(paikka));
        TPalkkaGrid &lista = *paa.DBGridEH_palkat;
        QTRY_COMPARE(lista.horizontalScrollBar()->maximum(), 0);
        QVERIFY(lista.columnViewportPosition(ValittuSarake) + lista.columnWidth(ValittuSarake)
                <= lista.viewport()->width());
        // With VEXARO_KUVAKANSIO set, the screen as it stands is saved there to look at.
        if (const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO"); !kansio.isEmpty()) {
            QCoreApplication::processEvents();
            QVERIFY(paa.screen()->grabWindow(0).save(QDir(kansio).filePath(QStringLiteral("paaikkuna.png"))));
        }
    }
};

VX_TEST_MAIN(TstPaaikkunanKoko)
#include "tst_paaikkunankoko.moc"
