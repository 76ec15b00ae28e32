#include "kokopalkka.h"

#include "platform/db/memdataset.h"

#include <QTest>

namespace kokopalkka {

void tarkista(const Laskentatulos &tulos, MemDataset &tulot, MemDataset &kulut, const Dataset &otsake)
{
    QVERIFY(tulos.huomautukset.isEmpty());

    for (const Luku &luku : otsakkeenLuvut()) {
        const double laskettu = otsake.fieldByName(QLatin1String(luku.kentta)).asFloat();
        QVERIFY2(tasmaa(laskettu, luku.arvo), qPrintable(QStringLiteral("%1: %2, odotettu %3")
                                                             .arg(QLatin1String(luku.kentta))
                                                             .arg(laskettu, 0, 'g', 17)
                                                             .arg(luku.arvo, 0, 'g', 17)));
    }

    const QString nbsp(QChar(0x00A0));
    const auto rivi = [&](int pl, const char *kentta) {
        kulut.locate(QStringLiteral("PrPLNro"), pl);
        return kulut.fieldByName(QLatin1String(kentta)).value();
    };
    for (const Rivisumma &summa : rivienSummat())
        QCOMPARE(rivi(summa.plNro, "PrYhteensa").toDouble(), summa.yhteensa);
    QCOMPARE(rivi(8110, "PrSelite").toString(), "2" + nbsp + "000,00 € * 18,5% + 697,25 € * 38%");
    QCOMPARE(rivi(8110, "PrYksikko").toString(), QStringLiteral("kpl"));
    QCOMPARE(rivi(8210, "PrAhinta").toDouble(), -2697.25);
    QCOMPARE(rivi(8210, "PrKerroin").toDouble(), 6.15);
    QCOMPARE(rivi(8210, "PrSelite").toString(), QStringLiteral("Työntekijän"));
    QCOMPARE(rivi(8300, "PrKerroin").toDouble(), 1.6);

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

void kirjoitaJaljitys(PalkanLaskenta &laskenta)
{
    laskenta.setJaljitys(true);
    laskenta.setJaljityksenNaytto([](const QStringList &) {});
}

} // namespace kokopalkka
