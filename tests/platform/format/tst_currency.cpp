/*
 * Checks the fixed-point Currency type, whose raw value counts ten-thousandths, so 12.345 is
 * stored as 123450 and fromCents(1250) as 125000. Each _data slot feeds rows to the slot of the
 * same name, which QtTest runs once per row; the other slots assert arithmetic, ordering and the
 * cent roundings directly.
 */
#include "platform/format/currency.h"

#include <QtTest>

#include <limits>

class TestCurrency : public QObject {
    Q_OBJECT

private slots:
    void fromDouble_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("cents") << 12.345 << qint64(123450);
        QTest::newRow("negative") << -12.345 << qint64(-123450);
        // The fifth decimal rounds half up: 0.00005 becomes raw 1, while 0.00004 drops to 0.
        QTest::newRow("fifth decimal half") << 0.00005 << qint64(1);
        QTest::newRow("fifth decimal below half") << 0.00004 << qint64(0);
        QTest::newRow("zero") << 0.0 << qint64(0);
        // Expects 10001, the value as the decimal text reads.
        QTest::newRow("decimal half above binary") << 1.00005 << qint64(10001);
        QTest::newRow("fifteen digits") << 12345678901.2346 << qint64(123456789012346LL);
        // Out-of-range input saturates at the largest qint64, and NaN maps to zero.
        QTest::newRow("beyond range") << 1e300 << std::numeric_limits<qint64>::max();
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    }

    void fromDouble()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QCOMPARE(Currency::fromDouble(value).raw(), raw);
    }

    void arithmeticIsExact()
    {
        // Ten additions of 0.1 must equal exactly 1.0, which also shows the default value is zero.
        Currency sum;
        for (int i = 0; i < 10; ++i)
            sum += Currency::fromDouble(0.1);
        QCOMPARE(sum, Currency::fromDouble(1.0));
        QCOMPARE(Currency::fromDouble(0.1) + Currency::fromDouble(0.2), Currency::fromDouble(0.3));
        QCOMPARE((Currency::fromRaw(5) - Currency::fromRaw(7)).raw(), qint64(-2));
        Currency left = Currency::fromRaw(10);
        left -= Currency::fromRaw(4);
        QCOMPARE(left.raw(), qint64(6));
        QCOMPARE((-Currency::fromRaw(3)).raw(), qint64(-3));
        QVERIFY(Currency::fromRaw(1) < Currency::fromRaw(2));
        QVERIFY(Currency::fromRaw(-2) < Currency::fromRaw(1));
        QCOMPARE(Currency::fromCents(1250).raw(), qint64(125000));
        QCOMPARE(Currency::fromRaw(125000).toDouble(), 12.5);
    }

    void roundings_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<qint64>("awayFromZero");
        // Raw 123450 is 12.3450: half-even keeps the even cent digit 4 and gives 123400, while
        // away-from-zero gives 123500.
        QTest::newRow("half to even down") << qint64(123450) << qint64(123400) << qint64(123500);
        QTest::newRow("half to even up") << qint64(123550) << qint64(123600) << qint64(123600);
        QTest::newRow("negative half to even down") << qint64(-123450) << qint64(-123400) << qint64(-123500);
        QTest::newRow("negative half to even up") << qint64(-123550) << qint64(-123600) << qint64(-123600);
        QTest::newRow("above half") << qint64(123451) << qint64(123500) << qint64(123500);
        QTest::newRow("below half") << qint64(123449) << qint64(123400) << qint64(123400);
        QTest::newRow("half a cent") << qint64(50) << qint64(0) << qint64(100);
        QTest::newRow("whole cents") << qint64(123400) << qint64(123400) << qint64(123400);
    }

    void roundings()
    {
        QFETCH(qint64, raw);
        QFETCH(qint64, halfEven);
        QFETCH(qint64, awayFromZero);
        const Currency value = Currency::fromRaw(raw);
        QCOMPARE(value.roundedToCents().raw(), halfEven);
        // cents() follows the half-even rounding, so 123450 gives 1234.
        QCOMPARE(value.cents(), halfEven / 100);
        QCOMPARE(value.roundedToCentsAwayFromZero().raw(), awayFromZero);
    }

    void centsOfTheTaxFileExamples()
    {
        // 12.345 becomes raw 123450 and rounds half-even to 1234 cents; 12.355 becomes 123550 and
        // rounds to 1236.
        QCOMPARE(Currency::fromDouble(12.345).cents(), qint64(1234));
        QCOMPARE(Currency::fromDouble(12.355).cents(), qint64(1236));
        QCOMPARE(Currency::fromDouble(-12.5).cents(), qint64(-1250));
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
