/*
 * Tests Finnish account numbers and IBANs. The rows cover turning the hyphenated domestic form
 * into the 14-digit machine form and validating it, and looking up bank groups and naming types.
 * They also cover building, checking and formatting IBANs and the mod 97 remainder behind the
 * checks. The IBAN rows are linked: each IBAN built from an account number is fed back to
 * IBANTarkiste, and one Modulo97 row holds the exact digits that checking FI21 1234 5600 0007 85
 * works on. Each *_data slot adds named rows that its partner slot fetches and compares with one
 * call.
 */
#include "banking/iban.h"
#include "banking/tilinumero.h"

#include <QtTest>

class TstTilinumero : public QObject {
    Q_OBJECT
private slots:
    void koneellinen_data();
    void koneellinen();
    void maatunnuksella_data();
    void maatunnuksella();
    void tarkistaTilinumero_data();
    void tarkistaTilinumero();
    void pankkiRyhma_data();
    void pankkiRyhma();
    void nimeamistapa_data();
    void nimeamistapa();
    void ibanTilinumerosta_data();
    void ibanTilinumerosta();
    void ibanTarkiste_data();
    void ibanTarkiste();
    void onkoIBANOikein_data();
    void onkoIBANOikein();
    void modulo97_data();
    void modulo97();
    void modulo97IlmoittaaVirheesta();
    void tilinumeroIBANista();
    void ibanMuotoiltu_data();
    void ibanMuotoiltu();
};

void TstTilinumero::koneellinen_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("kone");
    // The hyphen goes and zeros are inserted to make 14 digits: 123456-785 becomes 123456, 00000,
    // 785.
    QTest::newRow("zeros after six") << "123456-785" << "12345600000785";
    // When the number starts with 4 or 5, the first digit after the hyphen stays in front of the
    // zeros. 423456-7812 becomes 4234567, four zeros, then 812: 7 + 4 + 3 = 14 digits.
    QTest::newRow("starts 4: after seven") << "423456-7812" << "42345670000812";
    QTest::newRow("starts 5: after seven") << "500001-234" << "50000120000034";
    // 712345-67 follows the same rule: 7123456, six zeros, then 7.
    QTest::newRow("starts 71: after seven") << "712345-67" << "71234560000007";
    QTest::newRow("blanks removed") << "1234 56-785" << "12345600000785";
    QTest::newRow("14 digits unchanged") << "12345600000785" << "12345600000785";
    // Input of 14 digits or more is only stripped of blanks and hyphens, never cut.
    QTest::newRow("longer not cut") << "1234-5600000785999" << "12345600000785999";
    // A short number without a hyphen gets its zeros at the end.
    QTest::newRow("short appends") << "12" << "12000000000000";
    QTest::newRow("empty") << "" << "";
}

void TstTilinumero::koneellinen()
{
    QFETCH(QString, tili);
    QFETCH(QString, kone);
    QCOMPARE(KoneellinenTilinumero(tili), kone);
}

void TstTilinumero::maatunnuksella_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("kone");
    // The two-letter country prefix is kept and only the digits after it are converted.
    QTest::newRow("country prefix") << "FI123456-785" << "FI12345600000785";
    QTest::newRow("country prefix, bank 4") << "FI423456-7812" << "FI42345670000812";
    QTest::newRow("empty") << "" << "";
}

void TstTilinumero::maatunnuksella()
{
    QFETCH(QString, tili);
    QFETCH(QString, kone);
    QCOMPARE(KoneellinenTilinumeroMaatunnuksella(tili), kone);
    // KoneellinenIBANTilinumero drops the country code and blanks in either letter case, leaving
    // the 16 digits that go into the barcode.
    QCOMPARE(KoneellinenIBANTilinumero(QStringLiteral("FI21 1234 5600 0007 85")), QStringLiteral("2112345600000785"));
    QCOMPARE(KoneellinenIBANTilinumero(QStringLiteral("fi21 1234 5600 0007 85")), QStringLiteral("2112345600000785"));
}

void TstTilinumero::tarkistaTilinumero_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<bool>("oikein");
    QTest::newRow("valid") << "123456-785" << true;
    QTest::newRow("wrong check digit") << "123456-780" << false;
    QTest::newRow("valid, bank 4") << "423456-7818" << true;
    // Only digits with exactly one hyphen pass. A blank in place of the hyphen, a letter, or a
    // lone hyphen is rejected.
    QTest::newRow("two hyphens") << "123-456-785" << false;
    QTest::newRow("letter") << "12345A-785" << false;
    QTest::newRow("blank") << "123456 785" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("lone hyphen") << "-" << false;
}

void TstTilinumero::tarkistaTilinumero()
{
    QFETCH(QString, tili);
    QFETCH(bool, oikein);
    QCOMPARE(TarkistaTilinumero(tili), oikein);
}

void TstTilinumero::pankkiRyhma_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<int>("ryhma");
    QTest::newRow("1") << "123456-785" << 1;
    QTest::newRow("2") << "223456-785" << 1;
    // Group numbers do not follow prefix order. After 3 a second digit picks groups 2 to 7 or 9,
    // and 4 alone is 8 while 47 is 10. An unknown prefix, a lone 3, a letter after 3 or an IBAN
    // gives 0.
    QTest::newRow("31") << "313456-785" << 2;
    QTest::newRow("32") << "323456-785" << 3;
    QTest::newRow("33") << "333456-785" << 4;
    QTest::newRow("34") << "343456-785" << 5;
    QTest::newRow("35") << "353456-785" << 6;
    QTest::newRow("36") << "363456-785" << 7;
    QTest::newRow("4") << "423456-7812" << 8;
    QTest::newRow("37") << "373456-785" << 9;
    QTest::newRow("47") << "473456-7812" << 10;
    QTest::newRow("5") << "523456-7812" << 11;
    QTest::newRow("6") << "623456-785" << 12;
    QTest::newRow("8") << "823456-785" << 13;
    QTest::newRow("39 unknown") << "393456-785" << 0;
    QTest::newRow("9 unknown") << "923456-785" << 0;
    QTest::newRow("3 and a letter") << "3A3456" << 0;
    QTest::newRow("lone 3") << "3" << 0;
    QTest::newRow("IBAN") << "FI2112345600000785" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TstTilinumero::pankkiRyhma()
{
    QFETCH(QString, tili);
    QFETCH(int, ryhma);
    QCOMPARE(int(PankkiRyhma(tili)), ryhma);
}

void TstTilinumero::nimeamistapa_data()
{
    QTest::addColumn<int>("tyyppi");
    QTest::addColumn<int>("tapa");
    // The two arrays pair up by index and both need 11 entries for the loop. Types 40 and 50 give
    // 5 and 4, out of order, and 90 and 15 give 0.
    const int tyypit[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 15};
    const int tavat[] = {0, 1, 2, 3, 5, 4, 6, 7, 8, 0, 0};
    for (int i = 0; i < 11; ++i)
        QTest::addRow("type %d", tyypit[i]) << tyypit[i] << tavat[i];
}

void TstTilinumero::nimeamistapa()
{
    QFETCH(int, tyyppi);
    QFETCH(int, tapa);
    QCOMPARE(int(NimeamistapaLMPTyypista(tyyppi)), tapa);
}

void TstTilinumero::ibanTilinumerosta_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("iban");
    // The IBAN is FI, two check digits and the 14-digit machine form. Each built IBAN must also
    // make IBANTarkiste report 1.
    QTest::newRow("domestic") << "123456-785" << "FI2112345600000785";
    QTest::newRow("bank 4") << "423456-7812" << "FI0942345670000812";
    QTest::newRow("empty") << "" << "";
}

void TstTilinumero::ibanTilinumerosta()
{
    QFETCH(QString, tili);
    QFETCH(QString, iban);
    QCOMPARE(IBANTilinumerosta(tili), iban);
    if (!iban.isEmpty())
        QCOMPARE(IBANTarkiste(iban), qint16(1));
}

void TstTilinumero::ibanTarkiste_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<int>("koodi");
    // Expected codes are 1 for valid, 2 for wrong check digits, 3 under four characters, 4 for a
    // wrong length and 0 for a non-digit, as the error test below shows. Blanks, tabs, line breaks
    // and lower case do not count against an IBAN. The Swedish row gets 2.
    QTest::newRow("valid") << "FI2112345600000785" << 1;
    QTest::newRow("valid with blanks") << "FI21 1234 5600 0007 85" << 1;
    QTest::newRow("wrong check digits") << "FI2212345600000785" << 2;
    QTest::newRow("empty") << "" << 3;
    QTest::newRow("three characters") << "FI2" << 3;
    QTest::newRow("Swedish") << "SE4550000000058398257466" << 2;
    QTest::newRow("lower case, normalised") << "fi2112345600000785" << 1;
    QTest::newRow("lower case with blanks") << "fi03 8000 1700 0000 12" << 1;
    QTest::newRow("tab and line break") << "FI21\t1234 5600\n0007 85" << 1;
    QTest::newRow("FI and six digits") << "FI123456" << 4;
    QTest::newRow("too long") << "FI21123456000007851" << 4;
}

void TstTilinumero::ibanTarkiste()
{
    QFETCH(QString, iban);
    QFETCH(int, koodi);
    QCOMPARE(int(IBANTarkiste(iban)), koodi);
}

void TstTilinumero::onkoIBANOikein_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("oikein");
    QTest::newRow("valid") << "FI2112345600000785" << true;
    // Blanks at both ends are ignored, but a text of blanks only is not an IBAN.
    QTest::newRow("valid with blanks") << " FI21 1234 5600 0007 85 " << true;
    QTest::newRow("bad check digits") << "FI2212345600000785" << false;
    QTest::newRow("one digit changed") << "FI2112345600000786" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("lower case, normalised") << "fi2112345600000785" << true;
    QTest::newRow("lower case with blanks") << "fi03 8000 1700 0000 12" << true;
    QTest::newRow("lower case, bad check digits") << "fi04 8000 1700 0000 12" << false;
    QTest::newRow("Swedish") << "SE4550000000058398257466" << false;
    QTest::newRow("hyphen inside") << "FI21123456-0000785" << false;
    QTest::newRow("check digits 02") << "FI0212345610000081" << true;
    // 99 and 02 differ by 97, so both texts leave the same mod 97 remainder. The false results for
    // 99, 01 and 00 show that a matching remainder alone is not enough.
    QTest::newRow("check digits 99 (same remainder as 02)") << "FI9912345610000081" << false;
    QTest::newRow("check digits 98") << "FI9812345610000002" << true;
    QTest::newRow("check digits 01 (same remainder as 98)") << "FI0112345610000002" << false;
    QTest::newRow("check digits 00 (same remainder as 97)") << "FI0012345610000020" << false;
}

void TstTilinumero::onkoIBANOikein()
{
    QFETCH(QString, iban);
    QFETCH(bool, oikein);
    QCOMPARE(OnkoIBANOikein(iban), oikein);
}

void TstTilinumero::modulo97_data()
{
    QTest::addColumn<QString>("numerot");
    QTest::addColumn<int>("jaannos");
    // 100 = 97 + 3.
    QTest::newRow("short") << "100" << 3;
    QTest::newRow("seven") << "9999999" << 9999999 % 97;
    QTest::newRow("valid IBAN digits") << "12345600000785151821" << 1;
    // 26 digits are more than a 64-bit integer holds, so this row tests the remainder of a number
    // that long.
    QTest::newRow("26 digits") << "12345678901234567890123456" << 56;
}

void TstTilinumero::modulo97()
{
    QFETCH(QString, numerot);
    QFETCH(int, jaannos);
    // Modulo97 returns std::optional<int>, which holds a value only when the text can be read as
    // digits.
    QCOMPARE(Modulo97(numerot), std::optional<int>(jaannos));
}

// A text with a character that is not a digit has no remainder; the IBAN
// check gives 0 and the text the window shows.
void TstTilinumero::modulo97IlmoittaaVirheesta()
{
    QCOMPARE(Modulo97(QStringLiteral("12A4")), std::nullopt);
    QCOMPARE(Modulo97(QString()), std::nullopt);
    // A letter or an empty text gives no value, while 1234 gives 1234 % 97.
    QCOMPARE(Modulo97(QStringLiteral("1234")), std::optional<int>(1234 % 97));
    QString virhe;
    // The message is written through the optional pointer and compared exactly, \r included. So
    // any change to the message text must be made here too, and the call without a pointer must
    // still return 0.
    QCOMPARE(IBANTarkiste(QStringLiteral("FI21123456000007X5"), &virhe), qint16(0));
    QCOMPARE(virhe, QStringLiteral(
        "Virheellinen tilinumeo. \rTilinumerossa voi olla vain maatunnus (esim FI) ja numeoita."));
    QCOMPARE(IBANTarkiste(QStringLiteral("FI21123456000007X5")), qint16(0));
    virhe.clear();
    // A valid IBAN leaves the message text empty.
    QCOMPARE(IBANTarkiste(QStringLiteral("FI2112345600000785"), &virhe), qint16(1));
    QVERIFY(virhe.isEmpty());
}

void TstTilinumero::tilinumeroIBANista()
{
    // Only the first four characters, country and check digits, are dropped. Blanks after them
    // stay, as the second call shows, and the Swedish IBAN or an empty text gives an empty text.
    QCOMPARE(TilinumeroIBANista(QStringLiteral("FI2112345600000785")), QStringLiteral("12345600000785"));
    QCOMPARE(TilinumeroIBANista(QStringLiteral("FI21 1234 5600")), QStringLiteral(" 1234 5600"));
    QCOMPARE(TilinumeroIBANista(QStringLiteral("SE4550000000058398257466")), QString());
    QCOMPARE(TilinumeroIBANista(QString()), QString());
}

void TstTilinumero::ibanMuotoiltu_data()
{
    QTest::addColumn<QString>("tili");
    QTest::addColumn<QString>("muotoiltu");
    // Groups of four get a blank after each, the last one included. Grouped input is regrouped to
    // the same text, and an empty text gets no blank.
    QTest::newRow("IBAN") << "FI2112345600000785" << "FI21 1234 5600 0007 85 ";
    QTest::newRow("already grouped") << "FI21 1234 5600 0007 85" << "FI21 1234 5600 0007 85 ";
    QTest::newRow("four") << "ABCD" << "ABCD ";
    QTest::newRow("empty") << "" << "";
}

void TstTilinumero::ibanMuotoiltu()
{
    QFETCH(QString, tili);
    QFETCH(QString, muotoiltu);
    QCOMPARE(IBANMuotoiltu(tili), muotoiltu);
}

QTEST_GUILESS_MAIN(TstTilinumero)
#include "tst_tilinumero.moc"
