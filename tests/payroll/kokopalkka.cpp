#include "kokopalkka.h"

#include "platform/db/memdataset.h"

#include <QDate>
#include <QTest>

namespace kokopalkka {

LaskennanTyontekija tyontekija()
{
    LaskennanTyontekija tekija;
    tekija.nimi = QStringLiteral("Mäkinen Maija");
    tekija.syntymaaika = QDate(1980, 6, 15);
    tekija.elakeVakuutus = 1;
    tekija.hloLaskeTVM = 1;
    tekija.vuosiRaja = 30000;
    tekija.perusPros = 18.5;
    tekija.lisaPros = 38;
    tekija.kumPidPalkka = 28000;
    return tekija;
}

void taytaOtsake(Dataset &otsake)
{
    otsake.fieldByName(QStringLiteral("TekijaNro")).setValue(1);
    otsake.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(1100);
    otsake.fieldByName(QStringLiteral("AlkaaPvm")).setValue(QDate(2017, 3, 1));
    otsake.fieldByName(QStringLiteral("LoppuuPvm")).setValue(QDate(2017, 3, 31));
    otsake.fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2017, 4, 5));
}

QList<Rivi> rivit()
{
    return {
        {true, 1111, 160, 14.85},     // hourly pay       2 376.00
        {true, 1120, 1250, 0.137},    // piece work         171.25
        {true, 1410, 1, 150},         // holiday bonus      150.00
        {false, 5100, 2, 41},         // daily allowance     82.00
        {false, 5600, 235, 0.41},     // km allowance        96.35
        {false, 8410, 1, 30.75},      // union fee          -30.75
        {false, 8110, 0, 0},          // withholding, pension and unemployment
        {false, 8210, 0, 0},          // rows, added empty before a calculation
        {false, 8300, 0, 0},
    };
}

void lisaaRivi(PalkanLaskenta &laskenta, MemDataset &rivit, const Dataset &palkkalaji,
               double klTunnus, const Rivi &rivi)
{
    QVariantMap arvot = {{"PrPLNro", rivi.plNro}, {"PrMaara", rivi.maara}, {"PrAhinta", rivi.ahinta},
                         {"PrYksikko", palkkalaji["PLYks"].value()},
                         {"Palkkalajinimi", palkkalaji["PLNimi"].value()},
                         {"KLTunnus", klTunnus}};
    for (const char *kentta : {"PLTyyppi", "PLPlusMiinus", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake",
                               "PLLaskeTVM", "PLVuosiIlmKoodi", "PLRiviEdit"})
        arvot.insert(QLatin1String(kentta), palkkalaji[QLatin1String(kentta)].value());
    rivit.appendRecord(arvot);
    rivit.last();
    laskenta.LaskeRivi(rivit);
    rivit.post();
}

void tarkista(const Laskentatulos &tulos, MemDataset &tulot, MemDataset &kulut, const Dataset &otsake)
{
    QVERIFY(tulos.huomautukset.isEmpty());

    // Money pay 2376.00 + 171.25 + 150.00 = 2697.25, all of it in every base.
    const auto o = [&](const char *kentta) { return otsake.fieldByName(QLatin1String(kentta)).asFloat(); };
    QCOMPARE(otsake.fieldByName("Pvm_kpl").asInteger(), 31);
    QCOMPARE(o("Brutto"), 2697.25);
    QCOMPARE(o("EPA"), 2697.25);
    QCOMPARE(o("EPASotu"), 2697.25);
    QCOMPARE(o("EPATVM"), 2697.25);
    QCOMPARE(o("EPAElakePalkka"), 2697.25);
    QCOMPARE(o("EPASotuton"), 0.0);
    QCOMPARE(o("Lomaraha"), 150.0);
    // Tax card: 28 000.00 earned, annual limit 30 000.00. This pay crosses it:
    // 2 000.00 x 18.5 % = 370.00 and 697.25 x 38 % = 264.955; 634.955 -> 634.96.
    QCOMPARE(o("Vero"), 634.96);
    // 2017: TyEL 6.15 % / employer 18.00 %, unemployment 1.60 % / 0.80 %,
    // social security 1.08 %, daily allowance 1.58 %, each of 2697.25:
    QCOMPARE(o("TELTt"), 165.88);          // 165.880875
    QCOMPARE(o("TELTa"), 485.51);          // 485.505
    QCOMPARE(o("TVMTt"), 43.16);           // 43.156
    QCOMPARE(o("TVMTa"), 21.58);           // 21.578
    QCOMPARE(o("Sotu"), 29.13);            // 29.1303
    QCOMPARE(o("PvRahaMaksu"), 42.62);     // 42.61655
    QCOMPARE(o("Tja16"), 209.04);          // 43.16 + 165.88
    // Tax-free: 82.00 daily allowance + 96.35 kilometre allowance (235 km).
    QCOMPARE(o("KokoPvRaha"), 82.0);
    QCOMPARE(o("KmRahana"), 96.35);
    QCOMPARE(o("KmYhteensa"), 235.0);
    QCOMPARE(o("VeroVapYht"), 178.35);
    QCOMPARE(o("AyMaksu"), 30.75);
    // Paid: 2697.25 + 178.35 - 30.75 - 634.96 - 165.88 - 43.16 = 2000.85.
    QCOMPARE(o("SaaRahaa"), 2000.85);

    const QString nbsp(QChar(0x00A0));
    const auto rivi = [&](int pl, const char *kentta) {
        kulut.locate(QStringLiteral("PrPLNro"), pl);
        return kulut.fieldByName(QLatin1String(kentta)).value();
    };
    QCOMPARE(rivi(8110, "PrYhteensa").toDouble(), -634.96);
    QCOMPARE(rivi(8110, "PrSelite").toString(), "2" + nbsp + "000,00 € * 18,5% + 697,25 € * 38%");
    QCOMPARE(rivi(8110, "PrYksikko").toString(), QStringLiteral("kpl"));
    QCOMPARE(rivi(8210, "PrYhteensa").toDouble(), -165.88);
    QCOMPARE(rivi(8210, "PrAhinta").toDouble(), -2697.25);
    QCOMPARE(rivi(8210, "PrKerroin").toDouble(), 6.15);
    QCOMPARE(rivi(8210, "PrSelite").toString(), QStringLiteral("Työntekijän"));
    QCOMPARE(rivi(8300, "PrYhteensa").toDouble(), -43.16);
    QCOMPARE(rivi(8300, "PrKerroin").toDouble(), 1.6);
    QCOMPARE(rivi(8410, "PrYhteensa").toDouble(), -30.75);

    // The net pay is the rounded sum of every row total.
    double summa = 0;
    for (MemDataset *r : {&tulot, &kulut})
        for (int i = 0; i < r->recordCount(); ++i)
            summa += r->valueAt(i, r->fieldByName("PrYhteensa").index()).toDouble();
    QCOMPARE(qRound64(summa * 100), qint64(200085));

    QCOMPARE(tulos.jaljitys.mid(tulos.jaljitys.size() - 6, 4), QStringList({
        "Rahapalkka ................=2697,25",
        "Luontaisedut yhteensä .....=0",
        "Verovapaat yhteensä .......=178,35",
        "Saa rahaa  ................=2000,85",
    }));
}

} // namespace kokopalkka
