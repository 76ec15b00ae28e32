/*
 * Tests PankkiViivakoodi, which builds a bank barcode text from an IBAN, a payment reference, a
 * due date and a sum. viivakoodi_data adds one named row per case with the expected text, and
 * viivakoodi fetches each row, calls the function once and compares. An empty expected text marks
 * input the function must reject. Every accepted result must be exactly 54 characters long.
 */
#include "banking/pankkiviivakoodi.h"

#include <QtTest>

class TstPankkiviivakoodi : public QObject {
    Q_OBJECT

private slots:
    void viivakoodi_data();
    void viivakoodi();
};

void TstPankkiviivakoodi::viivakoodi_data()
{
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("viite");
    QTest::addColumn<QDate>("erapaiva");
    QTest::addColumn<double>("summa");
    QTest::addColumn<QString>("odotettu");

    const QString iban = QStringLiteral("FI21 1234 5600 0007 85");
    const QDate paiva(2017, 2, 12);
    // The expected version 5 text is 1 version digit, 16 IBAN digits without FI and blanks, and 8
    // digits of cents (1234.50 gives 00123450). Then come the 2 RF check digits, zeros and
    // reference digits filling 21 places, and the date as yymmdd: 1+16+8+2+21+6 = 54.
    QTest::newRow("RF-viite, versio 5")
        << iban << "RF18 5390 0754 7034" << paiva << 1234.50
        << QStringLiteral("5") + "2112345600000785" + "00123450" + "18" + "000000000" + "539007547034" + "170212";
    // Version 4 puts 3 zeros where version 5 has the RF check digits, and it pads the national
    // reference with zeros in front to 20 digits: 1+16+8+3+20+6 = 54.
    QTest::newRow("kotimainen viite, versio 4")
        << iban << "1232" << paiva << 1234.50
        << QStringLiteral("4") + "2112345600000785" + "00123450" + "000" + QString(16, u'0') + "1232" + "170212";
    // Blanks in the reference are dropped, so this row expects the same text as the plain 1232
    // row.
    QTest::newRow("viite välilyönnein") << iban << "12 32" << paiva << 1234.50
        << QStringLiteral("4") + "2112345600000785" + "00123450" + "000" + QString(16, u'0') + "1232" + "170212";
    // 999999.99 is 99999999 cents, the most the 8-digit sum field holds.
    QTest::newRow("suurin summa") << iban << "1232" << paiva << 999999.99
        << QStringLiteral("4") + "2112345600000785" + "99999999" + "000" + QString(16, u'0') + "1232" + "170212";
    QTest::newRow("nolla") << iban << "1232" << paiva << 0.0
        << QStringLiteral("4") + "2112345600000785" + "00000000" + "000" + QString(16, u'0') + "1232" + "170212";
    // 1000000.00 would need nine digits of cents, so the expected result is an empty text, not a
    // cut sum.
    QTest::newRow("yli suurimman") << iban << "1232" << paiva << 1000000.00 << QString();
    QTest::newRow("negatiivinen") << iban << "1232" << paiva << -1.0 << QString();
    // A missing account, a failing IBAN (only its last digit differs from the valid one) or a
    // missing due date each reject the whole barcode.
    QTest::newRow("ei tiliä") << QString() << "1232" << paiva << 10.0 << QString();
    QTest::newRow("väärä IBAN") << "FI21 1234 5600 0007 86" << "1232" << paiva << 10.0 << QString();
    QTest::newRow("ei eräpäivää") << iban << "1232" << QDate() << 10.0 << QString();
    // 21 digits is one past the 20-digit national field.
    QTest::newRow("liian pitkä viite") << iban << QString(21, u'1') << paiva << 10.0 << QString();
    // After RF and its check digits at most 21 characters fit, so 22 are rejected.
    QTest::newRow("liian pitkä RF-viite") << iban << "RF18" + QString(22, u'1') << paiva << 10.0 << QString();
    QTest::newRow("kirjaimia viitteessä") << iban << "12A3" << paiva << 10.0 << QString();
    // 1233 differs from the valid 1232 only in its check digit, and RF19 from RF18 only in its
    // check digits, so these rows test the checks alone.
    QTest::newRow("väärä tarkiste") << iban << "1233" << paiva << 10.0 << QString();
    QTest::newRow("väärä RF-tarkiste") << iban << "RF19 5390 0754 7034" << paiva << 10.0 << QString();
}

void TstPankkiviivakoodi::viivakoodi()
{
    QFETCH(QString, iban);
    QFETCH(QString, viite);
    QFETCH(QDate, erapaiva);
    QFETCH(double, summa);
    QFETCH(QString, odotettu);
    const QString koodi = PankkiViivakoodi(iban, viite, erapaiva, summa);
    QCOMPARE(koodi, odotettu);
    // The size is checked only for accepted rows, since rejected ones already compared equal to
    // the empty text.
    if (!odotettu.isEmpty())
        QCOMPARE(koodi.size(), 54);
}

QTEST_GUILESS_MAIN(TstPankkiviivakoodi)
#include "tst_pankkiviivakoodi.moc"
