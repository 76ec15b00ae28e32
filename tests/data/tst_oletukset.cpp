/*
 * Checks program defaults: the fixed pay type and payment kind numbers that AsetaOhjelmanOletukset
 * leaves in globals, and OnTilikaudella, which is asked whether a date lies in the financial
 * period written as keys into a temporary company's data file. The rows cover no keys, both edges
 * of a calendar year, a broken year, and STVKirjaus=K.
 */
#include "data/oletukset.h"
#include "data/tilikausi.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "platform/ini/inifile.h"

#include <QTemporaryDir>
#include <QTest>

class TestOletukset : public QObject {
    Q_OBJECT
private slots:
    void vakiot();
    void tilikausi_data();
    void tilikausi();
};

void TestOletukset::vakiot()
{
    // The globals are compared only after this call has set them.
    AsetaOhjelmanOletukset();
    QCOMPARE(ElakePalkkalajit, (std::array<int, 5> {8210, 8220, 8230, 8240, 8250}));
    QCOMPARE(PalkkalajiTVM, 8300);
    QCOMPARE(PalkkalajiENN, 8110);
    QCOMPARE(PalkkalajiLAH, 8120);
    QCOMPARE(TuntipalkkaPalkkalaji, 1111);
    QCOMPARE(SotutonSuorituslaji, 1320);
    QCOMPARE(SvMaksuSuorituslaji, 1310);
    QCOMPARE(SvMaksuPalkkalaji, 0);
    QCOMPARE(LomaketilanYritysnimi, QStringLiteral("Quenvik Oy"));
}

void TestOletukset::tilikausi_data()
{
    QTest::addColumn<QStringList>("avaimet");   // key=value lines of [Fenmora]
    QTest::addColumn<QDate>("pvm");
    QTest::addColumn<bool>("kaudella");

    const QStringList kalenteri = {"TKAlkuVuosi=2016", "TKAlkuKuukausi=1", "TKLoppuVuosi=2016", "TKLoppuKuukausi=12"};
    const QStringList murtovuosi = {"TKAlkuVuosi=2015", "TKAlkuKuukausi=5", "TKLoppuVuosi=2016", "TKLoppuKuukausi=4",
                                    "STKAlkuVuosi=2016", "STKAlkuKuukausi=7", "STKLoppuVuosi=2016", "STKLoppuKuukausi=9"};
    QTest::newRow("no keys: always outside") << QStringList() << QDate(2016, 6, 1) << false;
    QTest::newRow("first day") << kalenteri << QDate(2016, 1, 1) << true;
    QTest::newRow("last day") << kalenteri << QDate(2016, 12, 31) << true;
    QTest::newRow("after") << kalenteri << QDate(2017, 1, 1) << false;
    // The broken year runs from 1.5.2015 to 30.4.2016, so the leap day 29.2.2016 is inside and
    // 30.4.2015 is just before it.
    QTest::newRow("broken year, end of February") << murtovuosi << QDate(2016, 2, 29) << true;
    QTest::newRow("broken year, before") << murtovuosi << QDate(2015, 4, 30) << false;
    // With STVKirjaus=K the STK keys, July to September 2016, decide: 30.9 is their last day, and
    // 1.2.2016, inside the TK period, counts as outside.
    QTest::newRow("separate ledger uses its own keys")
        << (murtovuosi + QStringList {"STVKirjaus=K"}) << QDate(2016, 9, 30) << true;
    QTest::newRow("separate ledger, outside its period")
        << (murtovuosi + QStringList {"STVKirjaus=K"}) << QDate(2016, 2, 1) << false;
}

void TestOletukset::tilikausi()
{
    QFETCH(QStringList, avaimet);
    QFETCH(QDate, pvm);
    QFETCH(bool, kaudella);
    QTemporaryDir dir;
    // The date alone is passed to OnTilikaudella, so the global company folder points at the
    // temporary directory here and is cleared at the end, before the directory goes.
    YritysHakemisto = dir.path() + u'/';
    IniFile tiedot(TiedotDatPath(YritysHakemisto));
    tiedot.writeString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), QStringLiteral("Testi"));
    for (const QString &rivi : avaimet)
        QVERIFY(tiedot.writeString(QStringLiteral("FENMORA"), rivi.section(u'=', 0, 0), rivi.section(u'=', 1)));
    QCOMPARE(OnTilikaudella(pvm), kaudella);
    YritysHakemisto.clear();
}

QTEST_GUILESS_MAIN(TestOletukset)
#include "tst_oletukset.moc"
