/*
 * Data-driven tests of the check functions for identity codes, business IDs, account numbers and
 * LEL numbers, and of TunnisteenTyyppi, which classifies an identifier text. Each *_data slot
 * builds a table of inputs and expected results, and the matching slot fetches one row at a time
 * and compares. initTestCase points YritysHakemisto at a temporary folder and logs to a file
 * there. It also replaces the error dialog with a handler that ignores its text, so failing inputs
 * raise no dialog during the run.
 */
#include "data/dialogit.h"
#include "data/tarkistukset.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"

#include <QTemporaryDir>
#include <QTest>

class TestTarkistukset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void hetu_data();
    void hetu();
    void hetunTarkistusmerkki();
    void syntymaaika_data();
    void syntymaaika();
    void ytunnus_data();
    void ytunnus();
    void tilinumero_data();
    void tilinumero();
    void lelNumero_data();
    void lelNumero();
    void tunnisteenTyyppi_data();
    void tunnisteenTyyppi();

private:
    QTemporaryDir m_dir;
};

void TestTarkistukset::initTestCase()
{
    QVERIFY(m_dir.isValid());
    YritysHakemisto = m_dir.path() + u'/';
    SetLogEngine(llInfo, m_dir.filePath(QStringLiteral("loki.xml")), QString(), {}, true);
    AsetaVirheDialogi([](const QString &) {});
}

void TestTarkistukset::hetu_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<bool>("kelpaa");

    // These are eleven characters: six date digits, a century sign, three digits and a check
    // character. As the syntymaaika rows show, '-' selects the 1900s, 'A' the 2000s and '+' the
    // 1800s.
    QTest::newRow("1900s") << "131052-308T" << true;
    QTest::newRow("2000s") << "010105A984F" << true;
    QTest::newRow("1800s") << "010185+123B" << true;
    // Only the last character differs from the valid 1900s row, so the check character alone
    // decides this row.
    QTest::newRow("wrong check character") << "131052-308U" << false;
    // Century signs and check characters are compared case-sensitively; lower case is refused, not
    // folded.
    QTest::newRow("lower-case century sign") << "010105a984F" << false;
    QTest::newRow("digit check character, century sign Y") << "010594Y9032" << true;
    QTest::newRow("lower-case check character") << "131052-308t" << false;
    QTest::newRow("unknown century sign") << "131052*308T" << false;
    QTest::newRow("temporary code") << "010190-UUUU" << true;
    // A temporary code is a birth date that exists, its century sign and "UUUU".
    QTest::newRow("any text ending UUUU") << "abcdefgUUUU" << false;
    // The seventh character here is a digit, not a century sign, so a real date followed by UUUU
    // is still refused.
    QTest::newRow("temporary code, no century sign") << "0101901UUUU" << false;
    // The date must exist, so 31 February fails even in a temporary code.
    QTest::newRow("temporary code, 31 February") << "310290-UUUU" << false;
    QTest::newRow("too short") << "131052-308" << false;
    QTest::newRow("too long") << "131052-308TT" << false;
    QTest::newRow("month 13") << "011352-308T" << false;
    QTest::newRow("letters in the date") << "1310x2-308T" << false;
    QTest::newRow("empty") << "" << false;
    // The signs in use since 2023 for the 1900s and 2000s.
    QTest::newRow("sign Y") << "010594Y9032" << true;
    QTest::newRow("sign X") << "010594X9032" << true;
    QTest::newRow("sign W") << "010594W9032" << true;
    QTest::newRow("sign V") << "010594V9032" << true;
    QTest::newRow("sign U") << "010594U9032" << true;
    QTest::newRow("sign B") << "020523B909K" << true;
    QTest::newRow("sign F") << "020523F909K" << true;
    // G is not among the accepted century signs.
    QTest::newRow("sign G unknown") << "020523G909K" << false;
}

void TestTarkistukset::hetu()
{
    QFETCH(QString, hetu);
    QFETCH(bool, kelpaa);
    QCOMPARE(TarkistaHetu(hetu), kelpaa);
}

void TestTarkistukset::hetunTarkistusmerkki()
{
    // For a valid code, HetuTarkistusMerkki returns that code's own last character; when the date
    // part is not digits, it returns QChar(0).
    QCOMPARE(HetuTarkistusMerkki(QStringLiteral("131052-308T")), QChar(u'T'));
    QCOMPARE(HetuTarkistusMerkki(QStringLiteral("010594Y9032")), QChar(u'2'));
    QCOMPARE(HetuTarkistusMerkki(QStringLiteral("xx0594Y9032")), QChar(0));
}

void TestTarkistukset::syntymaaika_data()
{
    // HetunSyntymaaika reads DDMMYY plus a century sign, or an eight-digit DDMMYYYY text. Any
    // other length, an unknown sign, non-digits or an impossible date give a null QDate.
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QDate>("pvm");

    QTest::newRow("1900s with -") << "131052-308T" << QDate(1952, 10, 13);
    QTest::newRow("1915") << "010115-1239" << QDate(1915, 1, 1);
    QTest::newRow("2023 with A") << "020523A909K" << QDate(2023, 5, 2);
    // The newer signs B and Y give the same centuries as A and '-': 2023 and 1994 here.
    QTest::newRow("2023 with new sign B") << "020523B909K" << QDate(2023, 5, 2);
    QTest::newRow("1994 with new sign Y") << "010594Y9032" << QDate(1994, 5, 1);
    QTest::newRow("1800s") << "010185+123B" << QDate(1885, 1, 1);
    // The UUUU tail is ignored, and only the date part is read.
    QTest::newRow("temporary code keeps the date") << "010190-UUUU" << QDate(1990, 1, 1);
    QTest::newRow("eight characters DDMMYYYY") << "24121960" << QDate(1960, 12, 24);
    QTest::newRow("no such day") << "310299-123A" << QDate();
    QTest::newRow("unknown sign") << "010190?123A" << QDate();
    QTest::newRow("nine characters") << "010190-12" << QDate();
    QTest::newRow("not digits") << "0a0190-123A" << QDate();
}

void TestTarkistukset::syntymaaika()
{
    QFETCH(QString, teksti);
    QFETCH(QDate, pvm);
    QCOMPARE(HetunSyntymaaika(teksti), pvm);
}

void TestTarkistukset::ytunnus_data()
{
    QTest::addColumn<QString>("ytunnus");
    QTest::addColumn<bool>("kelpaa");
    // tarkiste is what YTunnusTarkiste computes from the first seven digits. A wrong check digit
    // still yields the correct one ('0737546-3' gives '2'), while letters, a too-short text or
    // remainder 1 give QChar(0).
    QTest::addColumn<QChar>("tarkiste");

    QTest::newRow("remainder 10 gives 1") << "1234567-1" << true << QChar(u'1');
    QTest::newRow("remainder 0 gives 0") << "0000000-0" << true << QChar(u'0');
    QTest::newRow("ordinary") << "0737546-2" << true << QChar(u'2');
    QTest::newRow("wrong digit") << "0737546-3" << false << QChar(u'2');
    // 2 * 6 = 12 leaves remainder 1.
    QTest::newRow("remainder 1 is never valid") << "0000006-0" << false << QChar(0);
    // Without the hyphen the check digit is still computed as '1', but the ID is refused.
    QTest::newRow("no hyphen") << "12345671" << false << QChar(u'1');
    QTest::newRow("letters") << "12a4567-1" << false << QChar(0);
    QTest::newRow("short") << "123456" << false << QChar(0);
}

void TestTarkistukset::ytunnus()
{
    QFETCH(QString, ytunnus);
    QFETCH(bool, kelpaa);
    QFETCH(QChar, tarkiste);
    QCOMPARE(TarkistaYTunnus(ytunnus), kelpaa);
    QCOMPARE(YTunnusTarkiste(ytunnus), tarkiste);
}

void TestTarkistukset::tilinumero_data()
{
    QTest::addColumn<QString>("tili");
    // TilinumeroKoneelliseksi pads to the 14-character machine form. Tracing '123456-785':
    // '123456' is kept and '785' is padded to eight characters as '00000785'.
    QTest::addColumn<QString>("koneellinen");
    QTest::addColumn<bool>("kelpaa");

    QTest::newRow("zeros after the 6th digit") << "123456-785" << "12345600000785" << true;
    // For these rows the seventh digit moves before the zeros: '500001-1234' becomes '5000011' +
    // '0000234', and TarkistaTiliNro still refuses this row.
    QTest::newRow("4 and 5: after the 7th digit") << "500001-1234" << "50000110000234" << false;
    // '712345-678' becomes '7123456' + '0000078'.
    QTest::newRow("71: after the 7th digit") << "712345-678" << "71234560000078" << false;
    // The conversion drops the blanks, but the check refuses the untrimmed text.
    QTest::newRow("blanks at the ends") << "  123456-785 " << "12345600000785" << false;
    // A text already in the 14-digit machine form comes back unchanged.
    QTest::newRow("machine form given") << "12345600000785" << "12345600000785" << true;
    QTest::newRow("wrong check digit") << "123456-786" << "12345600000786" << false;
    // The conversion ignores the extra hyphen and, in the next row, keeps the letter; only
    // TarkistaTiliNro refuses them.
    QTest::newRow("two hyphens") << "123-456-785" << "12345600000785" << false;
    QTest::newRow("letter") << "12345a-785" << "12345a00000785" << false;
    QTest::newRow("empty") << "" << "" << false;
    // Input longer than the machine form passes through unchanged and fails the check.
    QTest::newRow("longer than the machine form") << "123456000007851" << "123456000007851" << false;
}

void TestTarkistukset::tilinumero()
{
    QFETCH(QString, tili);
    QFETCH(QString, koneellinen);
    QFETCH(bool, kelpaa);
    QCOMPARE(TilinumeroKoneelliseksi(tili), koneellinen);
    QCOMPARE(TarkistaTiliNro(tili), kelpaa);
}

void TestTarkistukset::lelNumero_data()
{
    QTest::addColumn<QString>("numero");
    QTest::addColumn<bool>("kelpaa");
    // TarkistaLELNro may rewrite its argument in place; jalkeen is the expected text of numero
    // after the call.
    QTest::addColumn<QString>("jalkeen");

    // Digits 1234567: 1 + 4 + 3 + 8 + 5 + (12 - 9) + 7 = 31, check digit 9.
    QTest::newRow("full form") << "12345679-01" << true << "12345679-01";
    // An eight-digit number is completed with '-00'.
    QTest::newRow("eight digits completed") << "12345679" << true << "12345679-00";
    QTest::newRow("wrong check digit") << "12345670-00" << false << "12345670-00";
    // With no hyphen and eleven digits, nothing is appended.
    QTest::newRow("no hyphen") << "12345679001" << false << "12345679001";
    // The '-00' suffix is appended even though the number is then refused.
    QTest::newRow("letters") << "1234567a" << false << "1234567a-00";
}

void TestTarkistukset::lelNumero()
{
    QFETCH(QString, numero);
    QFETCH(bool, kelpaa);
    QFETCH(QString, jalkeen);
    QCOMPARE(TarkistaLELNro(numero), kelpaa);
    QCOMPARE(numero, jalkeen);
    // This check is the same in every row: the digit sum 31 of the comment above, raised to the
    // next multiple of ten, 40, leaves 9.
    QCOMPARE(LELTarkiste(QStringLiteral("1234567")), QChar(u'9'));
}

void TestTarkistukset::tunnisteenTyyppi_data()
{
    QTest::addColumn<QString>("tunniste");
    // TunnisteenTyyppi returns 1 for a valid business ID, 2 for a valid or temporary identity
    // code, 3 for an eight-digit birth date and 0 for anything else, including codes whose date or
    // check character fails.
    QTest::addColumn<int>("tyyppi");

    // '0000000-0' passes as a business ID because remainder 0 gives check digit 0.
    QTest::newRow("empty business ID") << "0000000-0" << 1;
    QTest::newRow("business ID") << "1234567-1" << 1;
    QTest::newRow("identity code") << "131052-308T" << 2;
    QTest::newRow("temporary code") << "131052-UUUU" << 2;
    QTest::newRow("temporary code without a birth date") << "abcdefgUUUU" << 0;
    QTest::newRow("letters only") << "ABCDEFGHIJK" << 0;
    // Day 00 makes the date invalid, so the text is not classed as an identity code.
    QTest::newRow("identity code, day 00") << "000203-4563" << 0;
    QTest::newRow("birth date") << "13101952" << 3;
    QTest::newRow("nothing") << "abc" << 0;
    // The century signs of 2023 beside "-" and "A".
    QTest::newRow("identity code, sign Y") << "010195Y123X" << 2;
    QTest::newRow("identity code, sign B") << "150623B4565" << 2;
    QTest::newRow("identity code, sign F") << "150623F4565" << 2;
    QTest::newRow("identity code, lower-case sign") << "150623b4565" << 0;
    QTest::newRow("identity code, wrong check character") << "010170-1234" << 0;
    QTest::newRow("identity code, no such day") << "310285-123H" << 0;
    QTest::newRow("business ID, wrong check digit") << "2345678-9" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTarkistukset::tunnisteenTyyppi()
{
    QFETCH(QString, tunniste);
    QFETCH(int, tyyppi);
    QCOMPARE(TunnisteenTyyppi(tunniste), tyyppi);
}

QTEST_GUILESS_MAIN(TestTarkistukset)
#include "tst_tarkistukset.moc"
