/*
 * Qt tests for the tax-payment helpers: the due date for a reporting period, parsing and
 * formatting of Finnish amount texts, the line-by-line breakdown of a transfer, and filling a
 * one-record dataset with a transfer slip. Data-driven cases pair a _data slot, which adds rows,
 * with a slot that fetches each row and compares. The slip tests build a MemDataset with
 * luoTilisiirtotaulu, fill it from the sample record that esimerkki returns, and read fields back
 * by name. One test changes the global short date format and restores it with a scope guard, so
 * the tests that follow see the default formats.
 */
#include "filings/tax/tilisiirtotiedot.h"
#include "platform/db/memdataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QScopeGuard>

#include <QtTest>

class TstTilisiirtotiedot : public QObject {
    Q_OBJECT

private slots:
    void erapaiva_data();
    void erapaiva();
    void summaTeksteista();
    void slipinRaha_data();
    void slipinRaha();
    void erapaivaLyhyestaMuodostaRiippumatta();
    void summaEiLuku();
    void erittely();
    void erittelyIlmanJaksoja();
    void tietue();
    void tietueTyhjentaaEdellisen();
    void viivakoodinPuuttuminen();
};

// Monthly periods fall due on the 12th of the following month, so "12" rolls into January of the
// next year. Quarters fall due on the 12th of the second month after the quarter ends, so Q1 gives
// 12.5.2016 and Q4 gives 12.2.2017.
void TstTilisiirtotiedot::erapaiva_data()
{
    QTest::addColumn<QString>("kausi");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QDate>("odotettu");
    QTest::newRow("tammikuu") << "1" << 2016 << QDate(2016, 2, 12);
    QTest::newRow("marraskuu") << "11" << 2016 << QDate(2016, 12, 12);
    QTest::newRow("joulukuu") << "12" << 2016 << QDate(2017, 1, 12);
    QTest::newRow("Q1") << "Q1" << 2016 << QDate(2016, 5, 12);
    QTest::newRow("Q2") << "Q2" << 2016 << QDate(2016, 8, 12);
    QTest::newRow("Q3") << "Q3" << 2016 << QDate(2016, 11, 12);
    QTest::newRow("Q4") << "Q4" << 2016 << QDate(2017, 2, 12);
    // Month 13, quarter 5 and an empty period each expect a null QDate rather than an exception.
    QTest::newRow("kuukausi 13") << "13" << 2016 << QDate();
    QTest::newRow("Q5") << "Q5" << 2016 << QDate();
    QTest::newRow("tyhjä") << "" << 2016 << QDate();
}

void TstTilisiirtotiedot::erapaiva()
{
    QFETCH(QString, kausi);
    QFETCH(int, vuosi);
    QFETCH(QDate, odotettu);
    QCOMPARE(KausiveroErapaiva(kausi, vuosi), odotettu);
}

void TstTilisiirtotiedot::summaTeksteista()
{
    // Empty texts count as zero: 1234,50 + 0 + 0,25 = 1234,75. An empty list sums to 0.
    QCOMPARE(SummaTeksteista({QStringLiteral("1234,50"), QString(), QStringLiteral("0,25")}), 1234.75);
    QCOMPARE(SummaTeksteista({}), 0.0);
    // The amounts as the window shows them, thousands apart.
    QCOMPARE(SummaTeksteista({SlipinRaha(3640), QStringLiteral("1 290,72"), QStringLiteral(" ")}), 4930.72);
}

// Every amount of the window and the slip in one Finnish form: thousands
// apart with a no-break space, two decimals after a comma.
void TstTilisiirtotiedot::slipinRaha_data()
{
    QTest::addColumn<double>("summa");
    QTest::addColumn<QString>("teksti");
    const QString v(QChar(0x00A0));
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("below a thousand") << 999.99 << "999,99";
    QTest::newRow("a thousand") << 1000.0 << "1" + v + "000,00";
    QTest::newRow("wages") << 3640.0 << "3" + v + "640,00";
    QTest::newRow("cents") << 1290.72 << "1" + v + "290,72";
    // This is the largest amount the barcode takes; viivakoodinPuuttuminen quotes this same limit.
    QTest::newRow("barcode's largest") << 999999.99 << "999" + v + "999,99";
    QTest::newRow("a million") << 1000000.0 << "1" + v + "000" + v + "000,00";
    // The minus sign goes before the first digit group, and grouping counts from the comma.
    QTest::newRow("negative") << -1234.5 << "-1" + v + "234,50";
}
void TstTilisiirtotiedot::slipinRaha()
{
    QFETCH(double, summa);
    QFETCH(QString, teksti);
    QCOMPARE(SlipinRaha(summa), teksti);
    // Parsing the formatted text must give back the same amount, so SummaTeksteista has to accept
    // the no-break separator as well.
    QCOMPARE(SummaTeksteista({teksti}), summa);
}


void TstTilisiirtotiedot::summaEiLuku()
{
    // A text that is not a number throws ConvertError instead of being counted as zero.
    QVERIFY_THROWS_EXCEPTION(ConvertError, SummaTeksteista({QStringLiteral("12a")}));
}

void TstTilisiirtotiedot::erittely()
{
    TilisiirronTiedot t;
    t.palkkaKausi = QStringLiteral("Q4");
    t.palkkaVuosi = QStringLiteral("2016");
    t.ennakonpidatys = QStringLiteral("200,00");
    t.lahdevero = QStringLiteral("0,00");
    t.sairausvakuutusmaksu = QStringLiteral("20,00");
    t.kirjanpitoKausi = QStringLiteral("12");
    t.kirjanpitoVuosi = QStringLiteral("2016");
    t.alv = QStringLiteral("100,00");
    t.yhteensa = QStringLiteral("320,00");
    // Labels, tab counts and the single-space blank lines must match exactly. Lines with no field
    // shown here end in tabs with no value after them.
    const QStringList odotettu{
        QStringLiteral("Vexarion - työnantajasuoritukset"),
        QStringLiteral("Ilmoitusjakso: \t\t\t\t\tQ4 - 2016"),
        QStringLiteral("Ennakonpidätys: \t\t\t\t\t200,00"),
        QStringLiteral("Lähdevero: \t\t\t\t\t0,00"),
        QStringLiteral("Sairausvakuutusmaksu: \t\t\t\t20,00"),
        QStringLiteral(" "),
        QStringLiteral("Kirjanpito - Arvonlisäsuoritukset"),
        QStringLiteral("Ilmoitusjakso: \t\t\t\t\t12 - 2016"),
        QStringLiteral("Maksettava alv: \t\t\t\t\t100,00"),
        QStringLiteral("Muut oma-aloitteiset verot: \t\t\t\t"),
        QStringLiteral("Viivästysseuraamukset: \t\t\t\t"),
        QStringLiteral(" "),
        QStringLiteral("Tilisiirron yhteisumma:"),
        QStringLiteral("Kaikki maksut yhteensä: \t\t\t\t320,00"),
    };
    QCOMPARE(TilisiirronErittely(t), odotettu);
}

// palkkaVuosi and kirjanpitoKausi are left empty, so both period lines must be dropped: the 14
// lines of a full breakdown minus two gives 12.
void TstTilisiirtotiedot::erittelyIlmanJaksoja()
{
    TilisiirronTiedot t;
    t.palkkaKausi = QStringLiteral("3");
    t.kirjanpitoVuosi = QStringLiteral("2016");
    const QStringList rivit = TilisiirronErittely(t);
    for (const QString &rivi : rivit)
        QVERIFY2(!rivi.startsWith(QStringLiteral("Ilmoitusjakso")), qPrintable(rivi));
    QCOMPARE(rivit.size(), 12);
}

namespace {

// TaytaTilisiirtotietue writes to these columns by name, so their names must match what it
// expects.
void luoTilisiirtotaulu(MemDataset &taulu)
{
    for (const char *nimi : {"SaajanTilinumero", "SaajanNimi", "MaksajanNimi", "MaksajanKatuOs", "MaksajanPostiOs",
                             "TililtaNro", "Viitenro", "Erapaiva"})
        taulu.addField(QString::fromLatin1(nimi), FieldType::Alpha, 40);
    taulu.addField(QStringLiteral("Yhteensa"), FieldType::Money);
    taulu.addField(QStringLiteral("Viivakoodi"), FieldType::Alpha, 100);
    taulu.addField(QStringLiteral("BIC"), FieldType::Alpha, 11);
    taulu.addField(QStringLiteral("IBAN"), FieldType::Alpha, 31);
    taulu.addField(QStringLiteral("Pankki"), FieldType::Alpha, 40);
}

// The due date and total here determine the barcode that tietue expects.
Tilisiirtotietue esimerkki()
{
    Tilisiirtotietue t;
    t.pankki = QStringLiteral("Nordea");
    t.maksajanNimi = QStringLiteral("Maatila Oy");
    t.maksajanKatuOs = QStringLiteral("Peltotie 1");
    t.maksajanPostiOs = QStringLiteral("12345 Kylä");
    t.tililtaNro = QStringLiteral("FI49 5000 9420 0287 30");
    t.iban = QStringLiteral("FI21 1234 5600 0007 85");
    t.bic = QStringLiteral("NDEAFIHH");
    t.viite = QStringLiteral("RF18 5390 0754 7034");
    t.erapaiva = QDate(2017, 2, 12);
    t.yhteensa = 1234.50;
    return t;
}

} // namespace

void TstTilisiirtotiedot::tietue()
{
    MemDataset taulu;
    luoTilisiirtotaulu(taulu);
    // Filling writes exactly one record. The recipient name is fixed and the recipient account
    // stays empty, even though iban is set.
    TaytaTilisiirtotietue(taulu, esimerkki());
    QCOMPARE(taulu.recordCount(), 1);
    QCOMPARE(taulu.fieldByName("SaajanNimi").asString(), QStringLiteral("VEROHALLINTO"));
    QCOMPARE(taulu.fieldByName("SaajanTilinumero").asString(), QString());
    QCOMPARE(taulu.fieldByName("Pankki").asString(), QStringLiteral("Nordea"));
    QCOMPARE(taulu.fieldByName("MaksajanPostiOs").asString(), QStringLiteral("12345 Kylä"));
    QCOMPARE(taulu.fieldByName("Viitenro").asString(), QStringLiteral("RF18 5390 0754 7034"));
    // The date is written as d.M.yyyy, with no leading zero on the month.
    QCOMPARE(taulu.fieldByName("Erapaiva").asString(), QStringLiteral("12.2.2017"));
    QCOMPARE(taulu.fieldByName("Yhteensa").asFloat(), 1234.50);
    QCOMPARE(taulu.fieldByName("Viivakoodi").asString(),
             QStringLiteral("521123456000007850012345018000000000539007547034170212"));
}

// The due date is d.M.yyyy on the slip also after the run's short date
// format has been switched to two-digit days and months.
void TstTilisiirtotiedot::erapaivaLyhyestaMuodostaRiippumatta()
{
    SetShortDateFormat(QStringLiteral("dd.mm.yyyy"));
    // The guard restores the formats even when a QCOMPARE fails and returns early, so later tests
    // are not left with the changed format.
    const auto palauta = qScopeGuard([] { ResetDateTimeFormats(); });
    // These dates mix one- and two-digit days and months, so a zero-padded format would fail at
    // least one of them.
    for (const QDate &paiva : {QDate(2017, 2, 12), QDate(2018, 11, 1), QDate(2026, 1, 1), QDate(2026, 12, 31)}) {
        MemDataset taulu;
        luoTilisiirtotaulu(taulu);
        Tilisiirtotietue t = esimerkki();
        t.erapaiva = paiva;
        TaytaTilisiirtotietue(taulu, t);
        QCOMPARE(taulu.fieldByName("Erapaiva").asString(),
                 QStringLiteral("%1.%2.%3").arg(paiva.day()).arg(paiva.month()).arg(paiva.year()));
    }
}

void TstTilisiirtotiedot::tietueTyhjentaaEdellisen()
{
    MemDataset taulu;
    luoTilisiirtotaulu(taulu);
    TaytaTilisiirtotietue(taulu, esimerkki());
    Tilisiirtotietue toinen = esimerkki();
    toinen.yhteensa = 1000000.00;
    // A second fill replaces the first record rather than adding another, so the count stays at 1.
    TaytaTilisiirtotietue(taulu, toinen);
    QCOMPARE(taulu.recordCount(), 1);
    QCOMPARE(taulu.fieldByName("Yhteensa").asFloat(), 1000000.00);
    // 1000000 is above the largest barcode amount, so the amount is stored but the barcode is left
    // empty. The first fill's barcode must not carry over.
    QCOMPARE(taulu.fieldByName("Viivakoodi").asString(), QString());
}

void TstTilisiirtotiedot::viivakoodinPuuttuminen()
{
    // For an amount above the limit, the message quotes the limit. For an amount within it, the
    // message mentions tilinumero instead.
    QVERIFY(ViivakoodiPuuttuu(1000000.00).contains(QStringLiteral("999 999,99")));
    QVERIFY(ViivakoodiPuuttuu(10.00).contains(QStringLiteral("tilinumero")));
}

// The class is declared in this .cpp with Q_OBJECT, so the moc output must be included here. The
// tests run without a GUI.
QTEST_GUILESS_MAIN(TstTilisiirtotiedot)
#include "tst_tilisiirtotiedot.moc"
