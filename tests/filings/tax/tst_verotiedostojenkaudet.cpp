/*
 * Checks two free functions on the periods each tax file is accepted for. EiVastaanotetaViesti
 * gives an empty text when the file's period is accepted, and otherwise a refusal naming it.
 * ViimeisinVastaanotettava suggests a month to file for, given today's date. kausi checks each
 * bound with the month on either side, and the texts a refusal must and must not hold. ehdotus
 * checks the suggestion before, inside and after each file's range.
 */
#include "filings/tax/verotiedostojenkaudet.h"

#include <QtTest>

// The periods the tax administration takes each file for, on both sides:
// the monthly notice from 1/2002 to 12/2009, the periodic return from 1/2010
// to 12/2018, the annual notification from 2015 to 2018; the month on each
// side of every bound, and what the refusal tells the user.
class TstVerotiedostojenKaudet : public QObject {
    Q_OBJECT

private slots:
    void kausi_data();
    void kausi();
    void ehdotus_data();
    void ehdotus();
};

namespace {

// Every refusal in the rows must leave this word out, except those after a file's last period,
// which hold EiTehda and contain it.
const QString Tulorekisteri = QStringLiteral("tulorekisteri");
// Expected only once a file's last period has passed, from 1/2019 or the year 2019.
const QString EiTehda = QStringLiteral("eikä tämä ohjelma tee tulorekisterin ilmoituksia");

} // namespace

void TstVerotiedostojenKaudet::kausi_data()
{
    QTest::addColumn<int>("tiedosto");
    QTest::addColumn<QDate>("kuukausi");
    // Empty when the period is taken; else the texts the refusal holds.
    QTest::addColumn<QStringList>("osat");
    // Texts the refusal must not hold.
    QTest::addColumn<QStringList>("eiOsia");

    // Kept as int in the data columns and cast back to Verotiedosto in the test bodies.
    const int kk = int(Verotiedosto::Valvontailmoitus);
    const QString kkEi = QStringLiteral("Valvontailmoitusta ei anneta Verohallinnolle kaudelta %1");
    const QString kkViimeinen = QStringLiteral("viimeinen annetaan kaudelta 12/2009");
    const QString kausiveroilmoitus = QStringLiteral("kausiveroilmoituksella (Ilmoitukset > Työnantajasuoritukset)");
    // Amounts in euro cents: nothing before the euro alone, 1/2002.
    const QString kkEnsimmainen = QStringLiteral("ensimmäinen annetaan kaudelta 1/2002");
    const QString markat = QStringLiteral("markkoina");
    // Before 1/2002 the refusal points to the first period and says the amounts would be in
    // markkaa. The 1800 and 1990 rows also forbid any mention of the last period.
    QTest::newRow("kk-ilmoitus 1/1800") << kk << QDate(1800, 1, 1) << QStringList{kkEi.arg("1/1800"), kkEnsimmainen, markat}
                                        << QStringList{Tulorekisteri, kkViimeinen};
    QTest::newRow("kk-ilmoitus 1/1990") << kk << QDate(1990, 1, 1) << QStringList{kkEi.arg("1/1990"), kkEnsimmainen, markat}
                                        << QStringList{Tulorekisteri, kkViimeinen};
    QTest::newRow("kk-ilmoitus 1/2000") << kk << QDate(2000, 1, 1) << QStringList{kkEi.arg("1/2000"), kkEnsimmainen, markat}
                                        << QStringList{Tulorekisteri};
    QTest::newRow("kk-ilmoitus 1/2001") << kk << QDate(2001, 1, 15) << QStringList{kkEi.arg("1/2001"), kkEnsimmainen, markat}
                                        << QStringList{Tulorekisteri};
    QTest::newRow("kk-ilmoitus 12/2001") << kk << QDate(2001, 12, 31)
                                         << QStringList{kkEi.arg("12/2001"), kkEnsimmainen, markat}
                                         << QStringList{Tulorekisteri};
    // The accepted range is 1/2002 to 12/2009. Any day of a month counts as that month.
    QTest::newRow("kk-ilmoitus 1/2002") << kk << QDate(2002, 1, 1) << QStringList() << QStringList();
    QTest::newRow("kk-ilmoitus 2/2002") << kk << QDate(2002, 2, 28) << QStringList() << QStringList();
    QTest::newRow("kk-ilmoitus 11/2009") << kk << QDate(2009, 11, 30) << QStringList() << QStringList();
    QTest::newRow("kk-ilmoitus 12/2009") << kk << QDate(2009, 12, 31) << QStringList() << QStringList();
    // After 12/2009 the refusal gives the last period and points to the periodic return and its
    // menu path.
    QTest::newRow("kk-ilmoitus 1/2010") << kk << QDate(2010, 1, 1)
                                        << QStringList{kkEi.arg("1/2010"), kkViimeinen, kausiveroilmoitus}
                                        << QStringList{Tulorekisteri};
    QTest::newRow("kk-ilmoitus 3/2016") << kk << QDate(2016, 3, 15)
                                        << QStringList{kkEi.arg("3/2016"), kkViimeinen, kausiveroilmoitus}
                                        << QStringList{Tulorekisteri};
    QTest::newRow("kk-ilmoitus 12/2018") << kk << QDate(2018, 12, 31)
                                         << QStringList{kkEi.arg("12/2018"), kkViimeinen, kausiveroilmoitus}
                                         << QStringList{Tulorekisteri};
    QTest::newRow("kk-ilmoitus 1/2019") << kk << QDate(2019, 1, 1)
                                        << QStringList{kkEi.arg("1/2019"), kkViimeinen, kausiveroilmoitus, EiTehda}
                                        << QStringList();
    QTest::newRow("kk-ilmoitus 12/2026") << kk << QDate(2026, 12, 1)
                                         << QStringList{kkEi.arg("12/2026"), kkViimeinen, kausiveroilmoitus, EiTehda}
                                         << QStringList();

    const int kv = int(Verotiedosto::Tyonantajasuoritukset);
    const QString kvEi = QStringLiteral("Työnantajasuoritusten veroilmoitusta ei anneta Verohallinnolle kaudelta %1");
    const QString kvEnsimmainen = QStringLiteral("ensimmäinen annetaan kaudelta 1/2010");
    const QString valvontailmoitus = QStringLiteral("valvontailmoituksella");
    // The monthly report's entry that every pay year shows; Ilmoitukset >
    // "Valvontailmoitus..." is hidden from pay year 2010 on.
    const QString kuukausiraportti = QStringLiteral("ikkunassa Tulosteet > \"Kuukausiraportti\",");
    const QString piilotettu = QStringLiteral("Valvontailmoitus...");
    // Before 1/2010 the periodic-return refusal points to the monthly notice through the monthly
    // report. It must not name the menu entry hidden from 2010.
    QTest::newRow("kausivero 6/2009") << kv << QDate(2009, 6, 1)
                                      << QStringList{kvEi.arg("6/2009"), kvEnsimmainen, valvontailmoitus, kuukausiraportti}
                                      << QStringList{Tulorekisteri, piilotettu};
    QTest::newRow("kausivero 12/2009") << kv << QDate(2009, 12, 31)
                                       << QStringList{kvEi.arg("12/2009"), kvEnsimmainen, valvontailmoitus,
                                                      kuukausiraportti}
                                       << QStringList{Tulorekisteri, piilotettu};
    QTest::newRow("kausivero 1/2010") << kv << QDate(2010, 1, 1) << QStringList() << QStringList();
    QTest::newRow("kausivero 2/2010") << kv << QDate(2010, 2, 28) << QStringList() << QStringList();
    QTest::newRow("kausivero 11/2018") << kv << QDate(2018, 11, 30) << QStringList() << QStringList();
    QTest::newRow("kausivero 12/2018") << kv << QDate(2018, 12, 31) << QStringList() << QStringList();
    // After 12/2018 the refusal must not send the user back to the monthly notice.
    QTest::newRow("kausivero 1/2019") << kv << QDate(2019, 1, 1)
                                      << QStringList{kvEi.arg("1/2019"), QStringLiteral("viimeinen annetaan kaudelta 12/2018"),
                                                     EiTehda}
                                      << QStringList{valvontailmoitus};
    // A year of three digits is a period long before the first.
    QTest::newRow("kausivero vuosi 218") << kv << QDate(218, 12, 1)
                                         << QStringList{kvEi.arg("12/218"), kvEnsimmainen} << QStringList{Tulorekisteri};
    // An invalid date is still refused, with an empty period in the text.
    QTest::newRow("kausivero ei päivää") << kv << QDate() << QStringList{kvEi.arg(QString())} << QStringList();

    const int vi = int(Verotiedosto::VuosiIlmoitus);
    const QString viEi = QStringLiteral("Vuosi-ilmoitusta palkoista ei anneta Verohallinnolle vuodelta %1");
    // The layout written before 2016 is that of the year 2015.
    const QString viEnsimmainen = QStringLiteral("ensimmäinen annetaan vuodelta 2015");
    const QString tietuekuvaus = QStringLiteral("vuoden 2015 tietuekuvauksen");
    // The annual notification is accepted for 2015 to 2018. Before that, the refusal names 2015
    // and its layout.
    QTest::newRow("vuosi-ilmoitus 1000") << vi << QDate(1000, 12, 1)
                                         << QStringList{viEi.arg("12/1000"), viEnsimmainen, tietuekuvaus}
                                         << QStringList{Tulorekisteri};
    QTest::newRow("vuosi-ilmoitus 2009") << vi << QDate(2009, 12, 1)
                                         << QStringList{viEi.arg("12/2009"), viEnsimmainen, tietuekuvaus}
                                         << QStringList{Tulorekisteri};
    QTest::newRow("vuosi-ilmoitus 2014") << vi << QDate(2014, 12, 1)
                                         << QStringList{viEi.arg("12/2014"), viEnsimmainen, tietuekuvaus}
                                         << QStringList{Tulorekisteri};
    QTest::newRow("vuosi-ilmoitus 2015") << vi << QDate(2015, 1, 1) << QStringList() << QStringList();
    QTest::newRow("vuosi-ilmoitus 2016") << vi << QDate(2016, 12, 1) << QStringList() << QStringList();
    QTest::newRow("vuosi-ilmoitus 2018") << vi << QDate(2018, 12, 1) << QStringList() << QStringList();
    // After 2018 the refusal gives the last year and that this program makes no income register
    // filings.
    QTest::newRow("vuosi-ilmoitus 2019") << vi << QDate(2019, 12, 1)
                                         << QStringList{viEi.arg("12/2019"), QStringLiteral("viimeinen annetaan vuodelta 2018"),
                                                        EiTehda}
                                         << QStringList();
}

void TstVerotiedostojenKaudet::kausi()
{
    QFETCH(int, tiedosto);
    QFETCH(QDate, kuukausi);
    QFETCH(QStringList, osat);
    QFETCH(QStringList, eiOsia);
    // The period text has no zero padding: 15.1.2001 gives "1/2001". An invalid date gives an
    // empty text.
    const QString kausi = kuukausi.isValid() ? QStringLiteral("%1/%2").arg(kuukausi.month()).arg(kuukausi.year()) : QString();
    const QString viesti = EiVastaanotetaViesti(Verotiedosto(tiedosto), kuukausi, kausi);
    // The message is empty exactly when the row expects the period accepted.
    QCOMPARE(viesti.isEmpty(), osat.isEmpty());
    for (const QString &osa : osat)
        QVERIFY2(viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
    for (const QString &osa : eiOsia)
        QVERIFY2(!viesti.contains(osa), qPrintable(osa + u'\n' + viesti));
}

void TstVerotiedostojenKaudet::ehdotus_data()
{
    QTest::addColumn<int>("tiedosto");
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<QDate>("ehdotettu");
    const int kk = int(Verotiedosto::Valvontailmoitus);
    const int kv = int(Verotiedosto::Tyonantajasuoritukset);
    // Before the first accepted month, the first one is suggested: 20.12.2001 gives 1.1.2002.
    QTest::newRow("kk-ilmoitus 12/2001") << kk << QDate(2001, 12, 20) << QDate(2002, 1, 1);
    QTest::newRow("kk-ilmoitus 1/2002") << kk << QDate(2002, 1, 20) << QDate(2002, 1, 1);
    // Inside the range, the first day of today's month is suggested.
    QTest::newRow("kk-ilmoitus 4/2009") << kk << QDate(2009, 4, 20) << QDate(2009, 4, 1);
    QTest::newRow("kk-ilmoitus 12/2009") << kk << QDate(2009, 12, 31) << QDate(2009, 12, 1);
    // After the range, the last accepted month stays the suggestion, however late today is.
    QTest::newRow("kk-ilmoitus 1/2010") << kk << QDate(2010, 1, 5) << QDate(2009, 12, 1);
    QTest::newRow("kk-ilmoitus 12/2026") << kk << QDate(2026, 12, 15) << QDate(2009, 12, 1);
    QTest::newRow("kausivero 12/2009") << kv << QDate(2009, 12, 31) << QDate(2010, 1, 1);
    QTest::newRow("kausivero 1/2010") << kv << QDate(2010, 1, 12) << QDate(2010, 1, 1);
    QTest::newRow("kausivero 12/2018") << kv << QDate(2018, 12, 31) << QDate(2018, 12, 1);
    QTest::newRow("kausivero 1/2019") << kv << QDate(2019, 1, 8) << QDate(2018, 12, 1);
    const int vi = int(Verotiedosto::VuosiIlmoitus);
    // For the annual notification, 2014 gives 1.1.2015. 2015 gives the first of today's month.
    // 2019 gives 1.12.2018.
    QTest::newRow("vuosi-ilmoitus 2014") << vi << QDate(2014, 12, 1) << QDate(2015, 1, 1);
    QTest::newRow("vuosi-ilmoitus 2015") << vi << QDate(2015, 12, 1) << QDate(2015, 12, 1);
    QTest::newRow("vuosi-ilmoitus 2019") << vi << QDate(2019, 12, 1) << QDate(2018, 12, 1);
}

void TstVerotiedostojenKaudet::ehdotus()
{
    QFETCH(int, tiedosto);
    QFETCH(QDate, tanaan);
    // QTEST compares the suggestion with the row's "ehdotettu" column.
    QTEST(ViimeisinVastaanotettava(Verotiedosto(tiedosto), tanaan), "ehdotettu");
}

QTEST_GUILESS_MAIN(TstVerotiedostojenKaudet)
#include "tst_verotiedostojenkaudet.moc"
