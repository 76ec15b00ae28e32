#include "payroll/calculation/elakemaksut.h"

#include "laskentakehys.h"

#include "data/oletukset.h"

#include <QTest>

class TestElakemaksut : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { AsetaOhjelmanOletukset(); }
    void elakemaksu_data();
    void elakemaksu();
    void eiTyel();
    void tyottomyysvakuutus_data();
    void tyottomyysvakuutus();
    void sotuJaPaivarahamaksu_data();
    void sotuJaPaivarahamaksu();
};

namespace {

// A TyEL employee of 30 with 1000.00 in every base, in 2017, withholding 200.00.
MaksuLahtotiedot perus()
{
    MaksuLahtotiedot t;
    t.prosentit = laskentatiedot2017();
    t.ika = {18, 30};
    t.elakeVakuutus = 1;
    t.hloLaskeTVM = 1;
    t.suorituslaji = 1100;
    t.epaTVM = t.epaSotu = t.epaElakePalkka = 1000;
    t.vero = 200;
    return t;
}

} // namespace

void TestElakemaksut::elakemaksu_data()
{
    QTest::addColumn<int>("vakuutus");
    QTest::addColumn<int>("ryhma");
    QTest::addColumn<double>("tekija");       // employee's contribution
    QTest::addColumn<double>("tantaja");      // employer's contribution
    QTest::addColumn<double>("kerroin");      // percentage on the row
    QTest::addColumn<int>("palkkalaji");

    QTest::newRow("TyEL, group 18") << 1 << 18 << 61.5 << 180.0 << 6.15 << 8210;
    // 7.65 - 6.15 = 1.5 comes off the employer's 18.0.
    QTest::newRow("TyEL, group 53") << 1 << 53 << 76.5 << 165.0 << 7.65 << 8210;
    QTest::newRow("TyEL, group 0") << 1 << 0 << 0.0 << 0.0 << 0.0 << 8210;
    QTest::newRow("LEL, group 18") << 2 << 18 << 61.5 << 180.0 << 6.15 << 8220;
    QTest::newRow("LEL, group 53") << 2 << 53 << 76.5 << 165.0 << 7.65 << 8220;
    QTest::newRow("TaEL, group 18") << 3 << 18 << 61.5 << 180.0 << 6.15 << 8230;
    QTest::newRow("TaEL, group 53") << 3 << 53 << 76.5 << 165.0 << 7.65 << 8230;
}

void TestElakemaksut::elakemaksu()
{
    QFETCH(int, vakuutus);
    QFETCH(int, ryhma);
    QFETCH(double, tekija);
    QFETCH(double, tantaja);
    QFETCH(double, kerroin);
    QFETCH(int, palkkalaji);

    MaksuLahtotiedot t = perus();
    t.elakeVakuutus = vakuutus;
    t.ika.ryhma = ryhma;
    const Maksut m = LaskeMaksut(t);
    const double tt[] = {m.TELTt, m.LELTt, m.TaELtt};
    const double ta[] = {m.TELTa, m.LELTa, m.TaELTa};
    QCOMPARE(tt[vakuutus - 1], tekija);
    QCOMPARE(ta[vakuutus - 1], tantaja);
    QCOMPARE(m.TVMTt, 16.0);
    QCOMPARE(m.Tja16, 16.0 + tekija);
    QVERIFY(m.elakeRivi);
    QCOMPARE(m.elakeRivi->palkkalaji, palkkalaji);
    QCOMPARE(m.elakeRivi->selite, QStringLiteral("Työntekijän"));
    QCOMPARE(m.elakeRivi->yhteensa, tekija);
    QCOMPARE(m.elakeRivi->kerroin, kerroin);
    QCOMPARE(m.elakeRivi->ahinta, 1000.0);
}

void TestElakemaksut::eiTyel()
{
    MaksuLahtotiedot t = perus();
    t.eiTyel = 1;
    const Maksut m = LaskeMaksut(t);
    QCOMPARE(m.TELTt, 0.0);
    QCOMPARE(m.TELTa, 0.0);
    QCOMPARE(m.epaElakePalkka, 0.0);
    QCOMPARE(m.Tja16, m.TVMTt);
    QVERIFY(m.elakeRivi);
    QCOMPARE(m.elakeRivi->selite, QStringLiteral("Työntekijän (ei peritty)"));
    QCOMPARE(m.elakeRivi->yhteensa, 0.0);
    QCOMPARE(m.elakeRivi->ahinta, 0.0);
}

void TestElakemaksut::tyottomyysvakuutus_data()
{
    QTest::addColumn<int>("vakuutus");
    QTest::addColumn<int>("laskeTVM");
    QTest::addColumn<int>("ika");
    QTest::addColumn<int>("alaraja");     // youngest age charged on the pay day
    QTest::addColumn<double>("TVMTt");
    QTest::addColumn<double>("TVMTa");
    QTest::addColumn<double>("kerroin");   // -1: the row is removed
    QTest::addColumn<double>("Tja16");

    QTest::newRow("employee") << 1 << 1 << 30 << 17 << 16.0 << 8.0 << 1.6 << 77.5;
    QTest::newRow("part-owner") << 1 << 2 << 30 << 17 << 6.5 << 8.0 << 0.65 << 68.0;
    QTest::newRow("none: row removed") << 1 << 0 << 30 << 17 << 0.0 << 0.0 << -1.0 << 61.5;
    QTest::newRow("age 65 keeps the percentages") << 1 << 1 << 65 << 17 << 16.0 << 8.0 << 1.6 << 77.5;
    QTest::newRow("age 66 clears them") << 1 << 1 << 66 << 17 << 0.0 << 0.0 << 0.0 << 61.5;
    QTest::newRow("age 16 clears them") << 1 << 1 << 16 << 17 << 0.0 << 0.0 << 0.0 << 61.5;
    QTest::newRow("age 17 keeps them before August 2022") << 1 << 1 << 17 << 17 << 16.0 << 8.0 << 1.6 << 77.5;
    QTest::newRow("age 17 clears them from August 2022") << 1 << 1 << 17 << 18 << 0.0 << 0.0 << 0.0 << 61.5;
    QTest::newRow("age 18 keeps them from August 2022") << 1 << 1 << 18 << 18 << 16.0 << 8.0 << 1.6 << 77.5;
    // YEL: no pension row, Kohta 16 is the unemployment contribution alone.
    QTest::newRow("YEL") << 4 << 1 << 30 << 17 << 16.0 << 8.0 << 1.6 << 16.0;
    QTest::newRow("YEL without unemployment insurance") << 4 << 0 << 30 << 17 << 0.0 << 0.0 << -1.0 << 0.0;
}

void TestElakemaksut::tyottomyysvakuutus()
{
    QFETCH(int, vakuutus);
    QFETCH(int, laskeTVM);
    QFETCH(int, ika);
    QFETCH(int, alaraja);
    QFETCH(double, TVMTt);
    QFETCH(double, TVMTa);
    QFETCH(double, kerroin);
    QFETCH(double, Tja16);

    MaksuLahtotiedot t = perus();
    t.elakeVakuutus = vakuutus;
    t.hloLaskeTVM = laskeTVM;
    t.ika.ika = ika;
    t.tvmAlaikaraja = alaraja;
    const Maksut m = LaskeMaksut(t);
    QCOMPARE(m.TVMTt, TVMTt);
    QCOMPARE(m.TVMTa, TVMTa);
    QCOMPARE(m.Tja16, Tja16);
    QCOMPARE(m.poistaTvmRivi, kerroin < 0);
    QCOMPARE(bool(m.tvmRivi), kerroin >= 0);
    if (m.tvmRivi) {
        QCOMPARE(m.tvmRivi->palkkalaji, 8300);
        QCOMPARE(m.tvmRivi->selite, QStringLiteral("Työntekijän"));
        QCOMPARE(m.tvmRivi->kerroin, kerroin);
        QCOMPARE(m.tvmRivi->ahinta, 1000.0);
        QCOMPARE(m.tvmRivi->yhteensa, TVMTt);
    }
    QCOMPARE(bool(m.elakeRivi), vakuutus <= 3);
}

void TestElakemaksut::sotuJaPaivarahamaksu_data()
{
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<double>("epaSotu");
    QTest::addColumn<double>("vero");
    QTest::addColumn<double>("Sotu");
    QTest::addColumn<double>("PvRahaMaksu");

    // Sotu 1.08 %, daily allowance 1.58 % of 1000.00; EPASotuton is 400.00.
    QTest::newRow("ordinary") << 1100 << 1000.0 << 200.0 << 10.8 << 15.8;
    QTest::newRow("1310 no daily allowance") << 1310 << 1000.0 << 200.0 << 10.8 << 0.0;
    QTest::newRow("1320 no base") << 1320 << 0.0 << 200.0 << 0.0 << 0.0;
    QTest::newRow("3130") << 3130 << 1000.0 << 200.0 << 10.8 << 0.0;
    QTest::newRow("3131") << 3131 << 1000.0 << 200.0 << 10.8 << 0.0;
    QTest::newRow("3141") << 3141 << 1000.0 << 200.0 << 10.8 << 0.0;
    QTest::newRow("3500 on the base free of sotu") << 3500 << 1000.0 << 200.0 << 10.8 << 6.32;
    QTest::newRow("3550 on the base free of sotu") << 3550 << 1000.0 << 200.0 << 10.8 << 6.32;
    QTest::newRow("withholding below 0.10") << 1100 << 1000.0 << 0.09 << 10.8 << 0.0;
    QTest::newRow("withholding 0.10") << 1100 << 1000.0 << 0.10 << 10.8 << 15.8;
    // A correcting pay gives back what was withheld, the contribution with
    // it: -22.00 x 1.58 % = -0.3476, -22.00 x 1.08 % = -0.2376. The small-pay
    // rule goes by the size of the withholding given back.
    QTest::newRow("correcting pay") << 1100 << -22.0 << -4.40 << -0.24 << -0.35;
    QTest::newRow("withholding given back below 0.10") << 1100 << -1000.0 << -0.09 << -10.8 << 0.0;
    QTest::newRow("withholding given back 0.10") << 1100 << -1000.0 << -0.10 << -10.8 << -15.8;
    QTest::newRow("rounded") << 1100 << 1234.56 << 200.0 << 13.33 << 19.51;
}

void TestElakemaksut::sotuJaPaivarahamaksu()
{
    QFETCH(int, suorituslaji);
    QFETCH(double, epaSotu);
    QFETCH(double, vero);
    QFETCH(double, Sotu);
    QFETCH(double, PvRahaMaksu);

    MaksuLahtotiedot t = perus();
    t.suorituslaji = suorituslaji;
    t.epaSotu = epaSotu;
    t.epaSotuton = 400;
    t.vero = vero;
    const Maksut m = LaskeMaksut(t);
    QCOMPARE(m.Sotu, Sotu);
    QCOMPARE(m.PvRahaMaksu, PvRahaMaksu);
}

QTEST_GUILESS_MAIN(TestElakemaksut)
#include "tst_elakemaksut.moc"
