#include "payroll/calculation/ennakonpidatys.h"

#include <QTest>

Q_DECLARE_METATYPE(VeroJarjestelma)

class TestEnnakonpidatys : public QObject {
    Q_OBJECT
private slots:
    void pidatys_data();
    void pidatys();
    void jaljitysPaivarajalla();
    void kuukausipalkanJaljitys();
    void vuosiraja2KorvataanJaljityksessa();
    void pitkaRiviteksti();
    void verokortitonTeksti_data();
    void verokortitonTeksti();
};

namespace {

const QString Nbsp = QString(QChar(0x00A0));

// Tax card: Dr, R1, R2, p1, p2, p3, J, K.
struct Kortti {
    double pvRaja, vuosiRaja, vuosiRaja2, p1, p2, p3, joMaksettu, kumPidPalkka;
};

VeroLahtotiedot lahtotiedot(VeroJarjestelma jarjestelma, double epa, int pvm, bool kk, const Kortti &k)
{
    VeroLahtotiedot t;
    t.jarjestelma = jarjestelma;
    t.epa = epa;
    t.pvmKpl = pvm;
    t.kkPalkka = kk;
    t.pvRaja = k.pvRaja;
    t.vuosiRaja = k.vuosiRaja;
    t.vuosiRaja2 = k.vuosiRaja2;
    t.perusPros = k.p1;
    t.lisaPros = k.p2;
    t.lisaPros2 = k.p3;
    t.joMaksettu = k.joMaksettu;
    t.kumPidPalkka = k.kumPidPalkka;
    return t;
}

// The heading line of the rule that applied: the last line starting with stars.
QString otsikko(const QStringList &jaljitys)
{
    for (qsizetype i = jaljitys.size() - 1; i >= 0; --i) {
        if (jaljitys[i].startsWith(QLatin1String("*******")))
            return jaljitys[i];
    }
    return {};
}

} // namespace

void TestEnnakonpidatys::pidatys_data()
{
    QTest::addColumn<VeroLahtotiedot>("tiedot");
    QTest::addColumn<double>("W");
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QString>("otsikko");

    const auto kortti = VeroJarjestelma::Verokortti;
    QTest::newRow("daily limit exceeded")
        << lahtotiedot(kortti, 1000, 14, false, {50, 0, 0, 20, 40, 0, 0, 0}) << 260.0
        << "700,00 € * 20% + 300,00 € * 40%"
        << "******* perus- ja lisä-% pidätys EPASTA (Päiväarvo) ****";
    QTest::newRow("daily limit, monthly pay")
        << lahtotiedot(kortti, 1000, 14, true, {50, 0, 0, 20, 40, 0, 0, 0}) << 390.0
        << "50,00 € * 20% + 950,00 € * 40%"
        << "******* perus- ja lisä-% pidätys EPASTA (Päiväarvo) ****";
    QTest::newRow("daily limit not exceeded")
        << lahtotiedot(kortti, 1000, 14, false, {100, 0, 0, 20, 40, 0, 0, 0}) << 200.0
        << "1" + Nbsp + "000,00 € * 20%" << "******* perus--% pidätys EPASTA (Päiväarvo) ****";
    QTest::newRow("no tax days counts one day")
        << lahtotiedot(kortti, 1000, 0, false, {50, 0, 0, 20, 40, 0, 0, 0}) << 390.0
        << "50,00 € * 20% + 950,00 € * 40%"
        << "******* perus- ja lisä-% pidätys EPASTA (Päiväarvo) ****";
    QTest::newRow("annual, at or below R1")
        << lahtotiedot(kortti, 1000, 14, false, {0, 20000, 0, 10, 30, 0, 0, 19000}) << 100.0
        << "1" + Nbsp + "000,00 € * 10%" << "******* perus-% pidätys EPASTA (vuosir.1) ****";
    QTest::newRow("annual test 2, R2 replaced")
        << lahtotiedot(kortti, 1000, 14, false, {0, 20000, 0, 10, 30, 0, 0, 19500}) << 200.0
        << "500,00 € * 10% + 500,00 € * 30%"
        << "******* perus- ja lisä-% pidätys EPASTA (vuosiraja) ****";
    QTest::newRow("annual test 1, B at R1")
        << lahtotiedot(kortti, 1000, 14, false, {0, 20000, 0, 10, 30, 0, 0, 20000}) << 300.0
        << "1" + Nbsp + "000,00 € * 30%" << "******* lisä-% pidätys EPASTA (vuosiraja) ****";
    QTest::newRow("annual test 4")
        << lahtotiedot(kortti, 1000, 14, false, {0, 20000, 25000, 10, 30, 50, 4500, 20000}) << 400.0
        << "500,00 € * 30% + 500,00 € * 50%"
        << "******* lisä- ja kolmas-% pidätys EPASTA (vuosiraja) ****";
    QTest::newRow("annual test 3, above R2")
        << lahtotiedot(kortti, 1000, 14, false, {0, 20000, 25000, 10, 30, 50, 0, 26000}) << 500.0
        << "1" + Nbsp + "000,00 € * 50%"
        << "******* VAIN kolmannella-% pidätys EPASTA(vuosiraja) ****";
    QTest::newRow("annual test 5, across both limits")
        << lahtotiedot(kortti, 7000, 14, false, {0, 20000, 25000, 10, 30, 50, 0, 19000}) << 2100.0
        << "1" + Nbsp + "000,00 € * 10% + 5" + Nbsp + "000,00 € * 30% + 1" + Nbsp + "000,00 € * 50%"
        << "******* perus-,lisä- ja kolmas-% pidätys EPASTA (vuosiraja) ****";
    QTest::newRow("no limits")
        << lahtotiedot(kortti, 1234.56, 14, false, {0, 0, 0, 18.5, 40, 0, 0, 0}) << 228.39
        << "1" + Nbsp + "234,56 € * 18,5%"
        << "******* perus-% pidätys EPASTA (KAIKKI) [pvm=0 ja VR=0] ****";
    QTest::newRow("no limits, zero pay")
        << lahtotiedot(kortti, 0, 14, false, {0, 0, 0, 20, 0, 0, 0, 0}) << 0.0 << "0,00 € * 20%"
        << "******* perus-% pidätys EPASTA (KAIKKI) [pvm=0 ja VR=0] ****";

    const auto sivu = VeroJarjestelma::Sivutoimi;
    QTest::newRow("secondary, no annual limit")
        << lahtotiedot(sivu, 1000, 14, false, {50, 0, 0, 25, 40, 0, 0, 0}) << 250.0
        << "Sivutoimi: 1" + Nbsp + "000,00 € * 25%"
        << "******* perus--% pidätys EPASTA (Sivutoimi) VR=0 ****";
    QTest::newRow("secondary, crossing the limit")
        << lahtotiedot(sivu, 1500, 14, false, {50, 1000, 0, 20, 40, 0, 0, 0}) << 400.0
        << "sivutoimi: 1" + Nbsp + "000,00 € * 20% + 500,00 € * 40%"
        << "******* perus- ja lisä-% pidätys EPASTA (sivutoimi) [perus+lisä-%] ****";
    QTest::newRow("secondary, already above the limit")
        << lahtotiedot(sivu, 1500, 14, false, {0, 1000, 0, 20, 40, 0, 600, 400}) << 600.0
        << "sivutoimi: 1" + Nbsp + "500,00 € * 40%"
        << "******* lisä-% pidätys EPASTA (sivutoimi) [yli VR] ****";
    QTest::newRow("secondary, within the limit")
        << lahtotiedot(sivu, 500, 14, false, {0, 1000, 0, 20, 40, 0, 0, 500}) << 100.0
        << "sivutoimi: 500,00 € * 20%"
        << "******* perus-% pidätys EPASTA (sivutoimi) [ale VR] ****";

    QTest::newRow("source tax ignores the limits")
        << lahtotiedot(VeroJarjestelma::Lahdevero, 1000, 14, false, {50, 100, 200, 35, 60, 80, 0, 500})
        << 350.0 << "Lähdevero: 1" + Nbsp + "000,00 € * 35%"
        << "******* perus--% pidätys EPASTA (Lähdevero) ****";
    // No tax card: the rate for pays without one, whatever the regime but source tax.
    const auto ilmanKorttia = [](VeroLahtotiedot t) {
        t.verokortti = false;
        t.verokortitonPros = 60;
        return t;
    };
    QTest::newRow("no tax card")
        << ilmanKorttia(lahtotiedot(kortti, 1000, 14, false, {0, 0, 0, 0, 0, 0, 0, 0})) << 600.0
        << "Ei verokorttia: 1" + Nbsp + "000,00 € * 60%" << "******* pidätys EPASTA ilman verokorttia ****";
    QTest::newRow("no tax card, secondary employment")
        << ilmanKorttia(lahtotiedot(sivu, 500, 14, false, {0, 0, 0, 0, 0, 0, 0, 0})) << 300.0
        << "Ei verokorttia: 500,00 € * 60%" << "******* pidätys EPASTA ilman verokorttia ****";
    QTest::newRow("no tax card, source tax keeps its percentage")
        << ilmanKorttia(lahtotiedot(VeroJarjestelma::Lahdevero, 1000, 14, false, {0, 0, 0, 35, 0, 0, 0, 0}))
        << 350.0 << "Lähdevero: 1" + Nbsp + "000,00 € * 35%" << "******* perus--% pidätys EPASTA (Lähdevero) ****";
    QTest::newRow("inputs rounded to cents")
        << lahtotiedot(kortti, 100.004, 14, false, {0, 0, 0, 12.345, 0, 0, 0, 0}) << 12.35
        << "100,00 € * 12,35%" << "******* perus-% pidätys EPASTA (KAIKKI) [pvm=0 ja VR=0] ****";
}

void TestEnnakonpidatys::pidatys()
{
    QFETCH(VeroLahtotiedot, tiedot);
    QFETCH(double, W);
    QFETCH(QString, teksti);
    QFETCH(QString, otsikko);
    const Ennakonpidatys tulos = LaskeEnnakonpidatys(tiedot);
    QCOMPARE(tulos.pidatys, W);
    QCOMPARE(tulos.riviteksti, teksti);
    QCOMPARE(::otsikko(tulos.jaljitys), otsikko);
}

void TestEnnakonpidatys::jaljitysPaivarajalla()
{
    VeroLahtotiedot t = lahtotiedot(VeroJarjestelma::Verokortti, 1000, 14, false,
                                    {50, 0, 0, 20, 40, 0, 0, 0});
    t.vahEnEpid = 10;
    t.ulkOpVah = 20;
    const QStringList odotettu = {
        "Verotiedot:",
        "  päiväraja ...............=50",
        "  vuosiraja ...............=0",
        "  vuosiraja 2 .............=0",
        "  pidätys perus-% .........=20 %",
        "  lisä % ..................=40 %",
        "  lis-% 2 .................=0 %",
        "  jo maksettu edell.t.antaj=0",
        "  jo maksettu EPA .........=0",
        "",
        "Lähtötiedot",
        "  EPA .....................=1000",
        "  Vähennys ennen Enn.pid ..=30",
        "  Vähennys ennen UlkoM.Op..=20",
        "  EPA - vähennys ..........=970",
        "  pvm kpl-määrä ...........=14 pvm",
        "",
        "  EPA + Jomaksettu +ed.epa =1000",
        "",
        "",
        "******* perus- ja lisä-% pidätys EPASTA (Päiväarvo) ****",
        "pv-raja*kpl   sum     =700",
        "Alle pv-rajan pid     =140",
        "Yli pv-rajan  sum     =300",
        "Yli pv-rajan  pid     =120",
    };
    QCOMPARE(LaskeEnnakonpidatys(t).jaljitys, odotettu);
}

void TestEnnakonpidatys::kuukausipalkanJaljitys()
{
    const QStringList j = LaskeEnnakonpidatys(lahtotiedot(VeroJarjestelma::Verokortti, 1000, 14,
                                                          true, {2500.5, 0, 0, 20, 40, 0, 300, 700}))
                              .jaljitys;
    QVERIFY(j.contains("  pvm kpl-määrä ...........=1 pvm"));
    QVERIFY(j.contains("  -> KK-palkka kyseessä....=2500,5 €/KK"));
    QVERIFY(j.contains("  EPA + Jomaksettu +ed.epa =2000"));
}

void TestEnnakonpidatys::vuosiraja2KorvataanJaljityksessa()
{
    const QStringList j = LaskeEnnakonpidatys(lahtotiedot(VeroJarjestelma::Verokortti, 1000, 14,
                                                          false, {0, 20000, 0, 10, 30, 0, 0, 19500}))
                              .jaljitys;
    // The card's own value first, then the one the calculation uses.
    QVERIFY(j.contains("  vuosiraja 2 .............=0"));
    const qsizetype korvaus = j.indexOf("Vuosiraja2_e arvoksi laskennassa =1000000");
    QVERIFY(korvaus > 0);
    QCOMPARE(j.mid(korvaus + 1), QStringList({
        "******* perus- ja lisä-% pidätys EPASTA (vuosiraja) ****",
        "vv-raja*alle     sum  =500",
        "Alle vv-rajan    pid  =50",
        "Yli vv-rajan     sum  =500",
        "Yli vv-rajan     pid  =150",
    }));
}

void TestEnnakonpidatys::pitkaRiviteksti()
{
    const Ennakonpidatys tulos = LaskeEnnakonpidatys(lahtotiedot(
        VeroJarjestelma::Verokortti, 7777777.77, 14, false,
        {0, 2222222.22, 5555555.55, 10.1234, 30.5678, 50.9876, 0, 1111111.11}));
    QCOMPARE(tulos.riviteksti.size(), 70);
}

void TestEnnakonpidatys::verokortitonTeksti_data()
{
    QTest::addColumn<QString>("peruste");
    QTest::addColumn<QString>("teksti");
    QTest::newRow("the payment kind names its rule")
        << "ennakkoperintäasetus 1124/1996 3 §"
        << "Työntekijältä puuttuu verokortti: ennakonpidätys on 60 % palkasta (ennakkoperintäasetus 1124/1996 3 §). "
           "Lisää verokortin tiedot kohdassa Perustiedot > Työntekijät.";
    QTest::newRow("a kind without a named rule")
        << ""
        << "Työntekijältä puuttuu verokortti: ennakonpidätys on 60 % palkasta. Lisää verokortin tiedot kohdassa "
           "Perustiedot > Työntekijät.";
}

// What the pay and its approval say of the 60 %, with the rule behind it.
void TestEnnakonpidatys::verokortitonTeksti()
{
    QFETCH(QString, peruste);
    QTEST(VerokortitonPidatysTeksti({60, peruste}), "teksti");
}

QTEST_GUILESS_MAIN(TestEnnakonpidatys)
#include "tst_ennakonpidatys.moc"
