/*
 * Tests the helpers that turn a Finnish IBAN into a bank code, a BIC or a bank name.
 * PankkikoodiIBANista reads the code from a compact IBAN. BICTaiPankkiKoodilla maps a code and a
 * date to a BIC or a name. HaeBICTaiPankki uses the Clock's current date; when no code can be
 * read, it looks the account up in the company database's PTILIT table. OnTunnettuBIC checks a BIC
 * against a fixed list, and the last test ties all mapped BICs to that list.
 */
#include "filings/payments/bic.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QtTest>

namespace {

// A company folder whose bank-account table holds a few accounts.
void luoPankkitilit(const QString &kansio)
{
    // The table has only the columns the lookup reads. Each row goes through a bound insert so
    // that the quote characters in the last account are stored as written.
    Database tietokanta;
    tietokanta.open(kansio);
    tietokanta.execute(QStringLiteral("CREATE TABLE PTILIT (Nro INTEGER PRIMARY KEY, IBANTilinumero TEXT, BICKoodi TEXT)"));
    const QString lisays = QStringLiteral("INSERT INTO PTILIT (IBANTilinumero, BICKoodi) VALUES (?, ?)");
    tietokanta.execute(lisays, {QStringLiteral("FI21 1234 5600 0007 85"), QStringLiteral("TESTFIHH")});
    tietokanta.execute(lisays, {QStringLiteral("SE4550000000058398257466"), QStringLiteral("ESSESESS")});
    // The identical second row makes this IBAN match twice, which pankkitilitaulu expects to be
    // answered with an empty string.
    tietokanta.execute(lisays, {QStringLiteral("SE4550000000058398257466"), QStringLiteral("ESSESESS")});
    tietokanta.execute(lisays, {QStringLiteral("\" OR 1=1 --"), QStringLiteral("XXXXXXXX")});
}

// A date after both BIC switches tested in paivanVaihdot, so bicJaPankki checks the current
// mapping.
const QDate Uusi(2016, 1, 1);

} // namespace

class TstBic : public QObject {
    Q_OBJECT
private slots:
    void pankkikoodi_data();
    void pankkikoodi();
    void bicJaPankki_data();
    void bicJaPankki();
    void paivanVaihdot_data();
    void paivanVaihdot();
    void haeBICTaiPankkiTanaan();
    void pankkitilitaulu();
    void pankkitilitauluPuuttuu();
    void onTunnettuBIC_data();
    void onTunnettuBIC();
    void jokainenAnnettuBICOnTunnettu();
};

// The code comes from the digits after "FI" and the two check digits. Prefixes 3x and 47 give two
// digits, 4055 gives four and 715 gives three; any other prefix gives its first digit alone. So
// "FI2140550000000785" reads "4055", while "FI2140540000000785" falls back to 4. Input that is not
// an 18-character compact FI IBAN, or has a letter where a code digit is read, gives 0.
void TstBic::pankkikoodi_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<int>("koodi");
    QTest::newRow("Nordea") << "FI2112345600000785" << 1;
    QTest::newRow("two digits for 3x") << "FI2133345600000785" << 33;
    QTest::newRow("two digits for 47") << "FI2147345600000785" << 47;
    QTest::newRow("four digits for 4055") << "FI2140550000000785" << 4055;
    QTest::newRow("4054 is code 4") << "FI2140540000000785" << 4;
    QTest::newRow("three digits for 715") << "FI2171500000000785" << 715;
    QTest::newRow("716 is code 7") << "FI2171600000000785" << 7;
    QTest::newRow("3 and a letter") << "FI213A000000000000" << 0;
    QTest::newRow("with blanks") << "FI21 1234 5600 0007 85" << 0;
    QTest::newRow("too short") << "FI211234560000078" << 0;
    QTest::newRow("foreign") << "SE4550000000058398257466" << 0;
    QTest::newRow("domestic") << "123456-785" << 0;
}

void TstBic::pankkikoodi()
{
    QFETCH(QString, tili);
    QFETCH(int, koodi);
    QCOMPARE(PankkikoodiIBANista(tili), koodi);
}

// Different codes can share a BIC, as 1 and 2 do. Code 35 has a name but no BIC. Unknown codes
// return empty strings in both modes.
void TstBic::bicJaPankki_data()
{
    QTest::addColumn<int>("koodi");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("pankki");
    QTest::newRow("1") << 1 << "NDEAFIHH" << "Nordea Pankki";
    QTest::newRow("2") << 2 << "NDEAFIHH" << "Nordea Pankki";
    QTest::newRow("4") << 4 << "ITELFIHH" << "Säästöpankit";
    QTest::newRow("5") << 5 << "OKOYFIHH" << "OP";
    QTest::newRow("6") << 6 << "AABAFI22" << "Ålandsbanken";
    QTest::newRow("7") << 7 << "CITIFIXX" << "Citibank";
    QTest::newRow("8") << 8 << "DABAFIHH" << "Danske Bank";
    QTest::newRow("31") << 31 << "HANDFIHH" << "Handelsbanken";
    QTest::newRow("33") << 33 << "ESSEFIHX" << "SEB";
    QTest::newRow("34") << 34 << "DABAFIHX" << "Danske Bank";
    QTest::newRow("35 has no BIC") << 35 << "" << "Unibank";
    QTest::newRow("36") << 36 << "SBANFIHH" << "S-Pankki";
    QTest::newRow("37") << 37 << "DNBAFIHX" << "DnB NOR";
    QTest::newRow("38") << 38 << "SWEDFIHH" << "Swedbank";
    QTest::newRow("39") << 39 << "SBANFIHH" << "S-Pankki";
    QTest::newRow("47") << 47 << "POPFFI22" << "POP Pankki";
    QTest::newRow("715") << 715 << "ITELFIHH" << "Itella Pankki Oy";
    QTest::newRow("4055") << 4055 << "HELSFIHH" << "Aktia Pankki";
    QTest::newRow("3 unknown") << 3 << "" << "";
    QTest::newRow("9 unknown") << 9 << "" << "";
    QTest::newRow("32 unknown") << 32 << "" << "";
}

void TstBic::bicJaPankki()
{
    QFETCH(int, koodi);
    QFETCH(QString, bic);
    QFETCH(QString, pankki);
    // The bool picks the BIC when true and the bank name when false.
    QCOMPARE(BICTaiPankkiKoodilla(koodi, true, Uusi), bic);
    QCOMPARE(BICTaiPankkiKoodilla(koodi, false, Uusi), pankki);
}

// Each pair straddles the day a code's BIC changed: the day before returns the old BIC and the
// switch day itself the new one, so the switch date counts as changed. Code 4055 is checked on an
// early date to show it keeps one BIC.
void TstBic::paivanVaihdot_data()
{
    QTest::addColumn<int>("koodi");
    QTest::addColumn<QDate>("paiva");
    QTest::addColumn<QString>("bic");
    QTest::newRow("savings banks before") << 4 << QDate(2014, 10, 31) << "HELSFIHH";
    QTest::newRow("savings banks on 1.11.2014") << 4 << QDate(2014, 11, 1) << "ITELFIHH";
    QTest::newRow("POP before") << 47 << QDate(2015, 2, 6) << "HELSFIHH";
    QTest::newRow("POP on 7.2.2015") << 47 << QDate(2015, 2, 7) << "POPFFI22";
    QTest::newRow("Aktia unaffected") << 4055 << QDate(2014, 1, 1) << "HELSFIHH";
}

void TstBic::paivanVaihdot()
{
    QFETCH(int, koodi);
    QFETCH(QDate, paiva);
    QFETCH(QString, bic);
    QCOMPARE(BICTaiPankkiKoodilla(koodi, true, paiva), bic);
    // Only emptiness is checked for the name, because these rows pin BICs, not names, across the
    // switch.
    QCOMPARE(BICTaiPankkiKoodilla(koodi, false, paiva).isEmpty(), false);
}

void TstBic::haeBICTaiPankkiTanaan()
{
    {
        // FixedScope pins the clock only while it lives. This inner block ends before the second
        // scope is made, so the two never overlap.
        Clock::FixedScope kello(QDateTime(QDate(2015, 2, 6), QTime(12, 0)));
        QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2147345600000785"), true, QString()), QStringLiteral("HELSFIHH"));
        // On the day before the POP switch, code 4 already has its new BIC, because its own switch
        // came earlier.
        QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2140540000000785"), true, QString()), QStringLiteral("ITELFIHH"));
    }
    // Midnight on the switch day already counts as that day.
    Clock::FixedScope kello(QDateTime(QDate(2015, 2, 7), QTime(0, 0)));
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2147345600000785"), true, QString()), QStringLiteral("POPFFI22"));
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2147345600000785"), false, QString()), QStringLiteral("POP Pankki"));
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2171600000000785"), true, QString()), QStringLiteral("CITIFIXX"));
    // Prefix "32" reads as code 32, which is unknown, so the answer is empty. The empty company
    // folder is not touched here, while an unreadable IBAN with no folder throws in
    // pankkitilitauluPuuttuu.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2132345600000785"), true, QString()), QString());
}

void TstBic::pankkitilitaulu()
{
    QTemporaryDir kansio;
    luoPankkitilit(kansio.path());
    const QString yritys = kansio.path();

    // An IBAN written with blanks is looked up as written, in both modes.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI21 1234 5600 0007 85"), true, yritys), QStringLiteral("TESTFIHH"));
    // The table holds no bank names, so name mode also returns the BICKoodi column.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI21 1234 5600 0007 85"), false, yritys), QStringLiteral("TESTFIHH"));
    // Two matching accounts, or none, answer empty.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("SE4550000000058398257466"), true, yritys), QString());
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("123456-785"), true, yritys), QString());
    // The account is a value, never part of the statement.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("\" OR 1=1 --"), true, yritys), QStringLiteral("XXXXXXXX"));
    // A different quoting pattern must find no row, just as an ordinary unknown account would.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("x\" OR \"\"=\""), true, yritys), QString());

    // The database may also be named by its open connection.
    Database yhteys(QStringLiteral("DBVN"));
    yhteys.open(yritys);
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI21 1234 5600 0007 85"), true, QStringLiteral("dbvn")),
             QStringLiteral("TESTFIHH"));
}

void TstBic::pankkitilitauluPuuttuu()
{
    QTemporaryDir tyhja;
    QVERIFY_THROWS_EXCEPTION(DatabaseError, HaeBICTaiPankki(QStringLiteral("FI21 1234"), true, tyhja.path()));
    // A failed lookup must not leave a new database file behind in the folder.
    QVERIFY(!QFileInfo::exists(tyhja.filePath(Database::FileName)));
    // With no company folder at all, an unreadable IBAN still ends in DatabaseError rather than an
    // empty answer.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, HaeBICTaiPankki(QStringLiteral("FI21 1234"), true, QString()));
    // A readable bank code needs no database.
    QCOMPARE(HaeBICTaiPankki(QStringLiteral("FI2112345600000785"), true, tyhja.path()), QStringLiteral("NDEAFIHH"));
}

// The list is matched exactly: lower case, foreign and empty BICs are all unknown.
void TstBic::onTunnettuBIC_data()
{
    QTest::addColumn<QString>("bic");
    QTest::addColumn<bool>("tunnettu");
    const char *tunnetut[] = {"NDEAFIHH", "HANDFIHH", "ESSEFIHX", "DABAFIHX", "TAPIFI22", "DNBAFIHX", "HELSFIHH",
                              "OKOYFIHH", "AABAFI22", "DABAFIHH", "SBANFIHH", "SWEDFIHH", "ITELFIHH", "CITIFIXX",
                              "POPFFI22"};
    for (const char *bic : tunnetut)
        QTest::newRow(bic) << QString::fromLatin1(bic) << true;
    QTest::newRow("lower case") << "ndeafihh" << false;
    QTest::newRow("foreign") << "ESSESESS" << false;
    QTest::newRow("empty") << "" << false;
}

void TstBic::onTunnettuBIC()
{
    QFETCH(QString, bic);
    QFETCH(bool, tunnettu);
    QCOMPARE(OnTunnettuBIC(bic), tunnettu);
}

void TstBic::jokainenAnnettuBICOnTunnettu()
{
    const QDate paivat[] = {QDate(2014, 1, 1), QDate(2016, 1, 1)};
    for (const QDate &paiva : paivat) {
        // Codes up to 9999 cover the four-digit prefixes. Both dates are used so that BICs from
        // before and after the switches are checked.
        for (int koodi = 0; koodi < 10000; ++koodi) {
            const QString bic = BICTaiPankkiKoodilla(koodi, true, paiva);
            if (!bic.isEmpty())
                QVERIFY2(OnTunnettuBIC(bic), qPrintable(bic));
        }
    }
}

QTEST_GUILESS_MAIN(TstBic)
#include "tst_bic.moc"
