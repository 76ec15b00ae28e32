/*
 * Checks conversions between dates and day numbers counted from 30 December 1899 as day 0, where a
 * datetime adds the elapsed fraction of its day. Each row is checked in both directions, so the
 * two conversions must invert each other exactly.
 */
#include "platform/format/daynumber.h"

#include <QtTest>

class TestDayNumber : public QObject {
    Q_OBJECT

private slots:
    void dates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("day");
        QTest::newRow("day zero") << QDate(1899, 12, 30) << 0;
        QTest::newRow("day one") << QDate(1899, 12, 31) << 1;
        QTest::newRow("first of 1900") << QDate(1900, 1, 1) << 2;
        QTest::newRow("before day zero") << QDate(1899, 12, 29) << -1;
        QTest::newRow("2000") << QDate(2000, 1, 1) << 36526;
        // 1 March 2016 is day 42430, so noon that day is 42430.5 in dateTimes_data.
        QTest::newRow("march 2016") << QDate(2016, 3, 1) << 42430;
    }

    void dates()
    {
        QFETCH(QDate, date);
        QFETCH(int, day);
        QCOMPARE(DateToDayNumber(date), day);
        QCOMPARE(DayNumberToDate(day), date);
    }

    void dateTimes_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<double>("number");
        QTest::newRow("day zero") << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << 0.0;
        QTest::newRow("noon") << QDateTime(QDate(2016, 3, 1), QTime(12, 0)) << 42430.5;
        QTest::newRow("quarter") << QDateTime(QDate(2016, 3, 1), QTime(6, 0)) << 42430.25;
        // Before day zero the fraction still counts forward from midnight.
        QTest::newRow("before day zero") << QDateTime(QDate(1899, 12, 29), QTime(6, 0)) << -1.25;
    }

    void dateTimes()
    {
        QFETCH(QDateTime, value);
        QFETCH(double, number);
        QCOMPARE(DateTimeToDayNumber(value), number);
        QCOMPARE(DayNumberToDateTime(number), value);
    }

    void roundTripKeepsMilliseconds()
    {
        const QDateTime value(QDate(2016, 3, 1), QTime(14, 5, 9, 123));
        // The day fraction must keep the 123 milliseconds through the round trip as a double.
        QCOMPARE(DayNumberToDateTime(DateTimeToDayNumber(value)), value);
    }

    void fractionRoundingToMidnightMovesToTheNextDay()
    {
        // 0.9999999999 of a day is 86399999.99 milliseconds, which rounds to a full 86400000, so
        // the result rolls over to midnight of day 1, 31 December 1899.
        QCOMPARE(DayNumberToDateTime(0.9999999999), QDateTime(QDate(1899, 12, 31), QTime(0, 0)));
    }
};

QTEST_GUILESS_MAIN(TestDayNumber)
#include "tst_daynumber.moc"
