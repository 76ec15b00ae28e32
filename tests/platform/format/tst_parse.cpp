/*
 * Checks the readers that turn text into values: IsDigits, the float readers with their
 * DecimalPoint choice, the fixed-point Currency reader, and the date and time readers. Each data
 * function builds a table of rows, and its twin test runs once per row, so a new case is one more
 * newRow line. The Try forms return success and must leave their output untouched on failure,
 * StrToFloatDef returns the default it is given, and the plain forms throw ConvertError with a
 * Finnish message. Date tests pin the clock, and cleanup restores the date format that one test
 * changes.
 */
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/digits.h"
#include "platform/format/parse.h"

#include <QtTest>

// Registers DecimalPoint with Qt's meta-type system; without it, QTest::addColumn<DecimalPoint>
// and QFETCH cannot hold the enum in a data row.
Q_DECLARE_METATYPE(DecimalPoint)

class TestParse : public QObject {
    Q_OBJECT

private slots:
    // Only the ASCII digits 0 to 9 count, and an empty text is not digits: a sign, a blank or a
    // digit of another script makes the answer false.
    void isDigits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("digits");
        QTest::newRow("digits") << "0123456789" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("letter among") << "12a" << false;
        QTest::newRow("blank among") << "1 2" << false;
        QTest::newRow("sign") << "-12" << false;
        QTest::newRow("other script's digit") << QString(QChar(0x0663)) << false;
    }

    void isDigits()
    {
        QFETCH(QString, text);
        QTEST(IsDigits(text), "digits");
    }

    // QtTest calls cleanup after every test function, wherever it is declared. It undoes the
    // SetShortDateFormat calls in strToDateFollowsTheFormatOrder, so later date tests read the
    // default order again.
    void cleanup() { ResetDateTimeFormats(); }

    // Comma accepts only a decimal comma; CommaOrPoint accepts either mark. Blanks group thousands
    // only as a single space, no-break space or narrow no-break space before the decimal mark, and
    // each group after a blank has exactly three digits: "1 234 567" reads 1234567, while "1234
    // 567" (four-digit lead) and "12 34" (two-digit group) fail. An exponent follows the same
    // decimal mark, and a value beyond double's range, as in "1e999", fails.
    void strToFloat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<DecimalPoint>("point");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        const auto comma = DecimalPoint::Comma;
        const auto either = DecimalPoint::CommaOrPoint;

        QTest::newRow("comma") << "12,5" << comma << true << 12.5;
        QTest::newRow("point refused") << "12.5" << comma << false << 0.0;
        QTest::newRow("point where allowed") << "12.5" << either << true << 12.5;
        QTest::newRow("comma where point allowed") << "12,5" << either << true << 12.5;
        QTest::newRow("blanks and sign") << "  -12,5 " << comma << true << -12.5;
        QTest::newRow("plus sign") << "+3" << comma << true << 3.0;
        QTest::newRow("no integer digits") << ",5" << comma << true << 0.5;
        QTest::newRow("trailing comma") << "5," << comma << true << 5.0;
        QTest::newRow("grouped by space") << "1 234,50" << comma << true << 1234.5;
        QTest::newRow("grouped by no-break space") << QString("1\u00A0234,50") << comma << true << 1234.5;
        QTest::newRow("grouped millions") << "1 234 567" << comma << true << 1234567.0;
        QTest::newRow("grouped by narrow no-break space") << QString("1\u202F234,50") << comma << true << 1234.5;
        QTest::newRow("grouped, point allowed") << "1 290.72" << either << true << 1290.72;
        QTest::newRow("grouped by two kinds") << QString("12 345\u00A0678") << comma << true << 12345678.0;
        // A blank stands only between whole thousands before the decimal
        // comma: a comma missed, a digit deleted from a group or a blank
        // typed among the digits is no amount, never another figure.
        QTest::newRow("comma missed") << "71 72" << comma << false << 0.0;
        QTest::newRow("two digits apart") << "2 5" << comma << false << 0.0;
        QTest::newRow("short group") << "12 34" << comma << false << 0.0;
        QTest::newRow("long lead") << "1234 567" << comma << false << 0.0;
        QTest::newRow("long group") << "1 2345" << comma << false << 0.0;
        QTest::newRow("digit deleted from a group") << "3 64,00" << comma << false << 0.0;
        QTest::newRow("digit deleted, no-break space") << QString("1\u00A000,00") << comma << false << 0.0;
        QTest::newRow("digit typed into a group") << "3 6405,00" << comma << false << 0.0;
        QTest::newRow("blank typed between digits") << "3 64 0,00" << comma << false << 0.0;
        QTest::newRow("blanks among decimals") << "1,2 5" << comma << false << 0.0;
        QTest::newRow("blank among three decimals") << "1,234 567" << comma << false << 0.0;
        QTest::newRow("run of blanks") << "1   000" << comma << false << 0.0;
        QTest::newRow("tab between groups") << "1\t000" << comma << false << 0.0;
        QTest::newRow("negative grouped") << "-1 234,5" << comma << true << -1234.5;
        QTest::newRow("blank before the comma") << "3 640 ,00" << comma << false << 0.0;
        QTest::newRow("blank after the comma") << "3 640, 00" << comma << false << 0.0;
        QTest::newRow("blank after the sign") << "- 12" << comma << false << 0.0;
        QTest::newRow("blank in the exponent") << "1e1 2" << comma << false << 0.0;
        QTest::newRow("sign among digits") << "3 64-0,00" << comma << false << 0.0;
        QTest::newRow("second comma") << "3 640,,00" << comma << false << 0.0;
        QTest::newRow("exponent") << "1,5E3" << comma << true << 1500.0;
        QTest::newRow("negative exponent") << "1e-2" << comma << true << 0.01;
        QTest::newRow("empty") << "" << comma << false << 0.0;
        QTest::newRow("blank") << "   " << comma << false << 0.0;
        QTest::newRow("letters") << "abc" << comma << false << 0.0;
        QTest::newRow("two commas") << "1,2,3" << comma << false << 0.0;
        QTest::newRow("sign only") << "-" << comma << false << 0.0;
        QTest::newRow("exponent without digits") << "1e" << comma << false << 0.0;
        QTest::newRow("unit after number") << "12,5 €" << comma << false << 0.0;
        QTest::newRow("overflow") << "1e999" << comma << false << 0.0;
    }

    void strToFloat()
    {
        QFETCH(QString, text);
        QFETCH(DecimalPoint, point);
        QFETCH(bool, ok);
        QFETCH(double, value);
        // Seeded with -99 so the compare below proves TryStrToFloat writes result only on success.
        // StrToFloatDef is checked with -7 for the same reason and must return that default on
        // each failing row.
        double result = -99;
        QCOMPARE(TryStrToFloat(text, result, point), ok);
        QCOMPARE(result, ok ? value : -99.0);
        QCOMPARE(StrToFloatDef(text, -7, point), ok ? value : -7.0);
    }

    // Called without a DecimalPoint, StrToFloat reads the decimal comma; on bad text it throws
    // ConvertError, whose message quotes the text.
    void strToFloatThrows()
    {
        QCOMPARE(StrToFloat("12,5"), 12.5);
        try {
            StrToFloat("abc");
            QFAIL("no error for text that is not a number");
        } catch (const ConvertError &error) {
            QCOMPARE(error.message(), QString("'abc' ei ole kelvollinen luku"));
        }
    }

    // Currency keeps four decimals as a scaled 64-bit integer: "12,3456" gives raw 123456 and "1
    // 234,5" gives 12345000. A fifth decimal rounds half away from zero, so "12,34565" gives
    // 123457 and "-0,00005" gives -1. The largest row reads back the 64-bit maximum
    // 9223372036854775807; one unit more overflows and fails.
    void strToCurr_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("raw");
        QTest::newRow("four decimals") << "12,3456" << true << qint64(123456);
        QTest::newRow("fifth decimal half away") << "12,34565" << true << qint64(123457);
        QTest::newRow("negative half away") << "-0,00005" << true << qint64(-1);
        QTest::newRow("below half") << "0,00004" << true << qint64(0);
        QTest::newRow("grouped") << "1 234,5" << true << qint64(12345000);
        QTest::newRow("group edited short") << "3 64,00" << false << qint64(0);
        QTest::newRow("comma missed") << "71 72" << false << qint64(0);
        QTest::newRow("narrow no-break space") << QString("1\u202F000,00") << true << qint64(10000000);
        QTest::newRow("blank before the comma") << "3 640 ,00" << false << qint64(0);
        QTest::newRow("leading zeros") << "007,5" << true << qint64(75000);
        QTest::newRow("exponent") << "1,5E2" << true << qint64(1500000);
        QTest::newRow("largest") << "922337203685477,5807" << true << qint64(9223372036854775807LL);
        QTest::newRow("too large") << "922337203685477,5808" << false << qint64(0);
        QTest::newRow("letters") << "abc" << false << qint64(0);
    }

    void strToCurr()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, raw);
        // Seeded with raw -99 so a failed parse is seen to leave value unchanged.
        Currency value = Currency::fromRaw(-99);
        QCOMPARE(TryStrToCurr(text, value), ok);
        QCOMPARE(value.raw(), ok ? raw : qint64(-99));
    }

    // An invalid expected date marks a row that must fail. Day, month and year may be split by
    // point, hyphen or slash, with blanks around them. With the clock fixed at 13.12.2026, a
    // missing year gives 2026, a two-digit 76 reads as 1976 and 75 as 2075. A four-digit year is
    // taken as written, so "0075" is year 75.
    void strToDate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");   // invalid: not a date
        QTest::newRow("short date") << "1.3.2016" << QDate(2016, 3, 1);
        QTest::newRow("padded") << "01.03.2016" << QDate(2016, 3, 1);
        QTest::newRow("two-digit year") << "01.03.16" << QDate(2016, 3, 1);
        QTest::newRow("window start") << "1.1.76" << QDate(1976, 1, 1);
        QTest::newRow("window end") << "1.1.75" << QDate(2075, 1, 1);
        QTest::newRow("four-digit small year") << "1.1.0075" << QDate(75, 1, 1);
        QTest::newRow("no year") << "1.3" << QDate(2026, 3, 1);
        QTest::newRow("no year closing point") << "1.3." << QDate(2026, 3, 1);
        QTest::newRow("hyphens") << "1-3-2016" << QDate(2016, 3, 1);
        QTest::newRow("slashes") << "1/3/2016" << QDate(2016, 3, 1);
        QTest::newRow("blanks") << " 1. 3. 2016 " << QDate(2016, 3, 1);
        QTest::newRow("leap day") << "29.2.2016" << QDate(2016, 2, 29);
        QTest::newRow("no such day") << "31.2.2016" << QDate();
        QTest::newRow("day too large") << "32.1.2016" << QDate();
        QTest::newRow("month too large") << "1.13.2016" << QDate();
        QTest::newRow("one number") << "1" << QDate();
        QTest::newRow("four numbers") << "1.3.2016.5" << QDate();
        QTest::newRow("with time") << "1.3.2016 12:00" << QDate();
        QTest::newRow("five-digit year") << "1.3.20160" << QDate();
        QTest::newRow("empty") << "" << QDate();
        QTest::newRow("letters") << "eilen" << QDate();
    }

    void strToDate()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // FixedScope pins the clock for this scope, so rows with no year or a two-digit year give
        // the same answer on every run.
        Clock::FixedScope clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        QDate value(1999, 9, 9);
        QCOMPARE(TryStrToDate(text, value), expected.isValid());
        QCOMPARE(value, expected.isValid() ? expected : QDate(1999, 9, 9));
    }

    // The order of day, month and year comes from the short date format in force, so "3/1/2016" is
    // 1 March under m/d/yyyy; cleanup restores the format afterwards.
    void strToDateFollowsTheFormatOrder()
    {
        Clock::FixedScope clock(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        SetShortDateFormat("yyyy-mm-dd");
        QCOMPARE(StrToDate("2016-03-01"), QDate(2016, 3, 1));
        SetShortDateFormat("m/d/yyyy");
        QCOMPARE(StrToDate("3/1/2016"), QDate(2016, 3, 1));
    }

    // A well-formed date that does not exist throws ConvertError, and its Finnish message quotes
    // the text.
    void strToDateThrows()
    {
        try {
            StrToDate("31.2.2016");
            QFAIL("no error for a date that does not exist");
        } catch (const ConvertError &error) {
            QCOMPARE(error.message(), QString("'31.2.2016' ei ole kelvollinen päivämäärä"));
        }
    }

    // Hours and minutes are required and seconds are optional. Milliseconds may follow a comma or
    // a point. An hour of 25, a lone hour or any trailing text makes the whole time fail.
    void strToTime_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("expected");
        QTest::newRow("minutes") << "14:05" << QTime(14, 5);
        QTest::newRow("short minutes") << "9:5" << QTime(9, 5);
        QTest::newRow("seconds") << "14:05:09" << QTime(14, 5, 9);
        QTest::newRow("milliseconds") << "14:05:09,123" << QTime(14, 5, 9, 123);
        QTest::newRow("milliseconds after point") << "14:05:09.123" << QTime(14, 5, 9, 123);
        QTest::newRow("hour too large") << "25:00" << QTime();
        QTest::newRow("hour only") << "14" << QTime();
        QTest::newRow("trailing text") << "14:05 x" << QTime();
        QTest::newRow("empty") << "" << QTime();
    }

    void strToTime()
    {
        QFETCH(QString, text);
        QFETCH(QTime, expected);
        // On failure only the return value is checked, not what value holds.
        QTime value;
        QCOMPARE(TryStrToTime(text, value), expected.isValid());
        if (expected.isValid())
            QCOMPARE(value, expected);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestParse)
#include "tst_parse.moc"
