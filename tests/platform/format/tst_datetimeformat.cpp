/*
 * Checks the pattern-based date and time formatter, its name helpers and the short-date and
 * long-time settings it reads. Output uses Finnish month and day names, '.' between date parts and
 * ':' in times; pattern letters are case-insensitive and quoted text is copied. The short date and
 * long time formats are shared settings changed by SetShortDateFormat and SetLongTimeFormat, and
 * named forms such as "c" and "ddddd" expand to them, so cleanup restores them after every slot to
 * keep one slot's change from reaching the next.
 */
#include "platform/format/datetimeformat.h"

#include <QtTest>

class TestDateTimeFormat : public QObject {
    Q_OBJECT

    // Tuesday 1 March 2016, 14:05:09.123.
    const QDateTime moment{QDate(2016, 3, 1), QTime(14, 5, 9, 123)};

private slots:
    // QtTest calls cleanup after each slot, failed ones included, so the reset still runs when a
    // comparison in logSwitchesTheShortDateFormat returns early.
    void cleanup() { ResetDateTimeFormats(); }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        // Copied so every row streams the same moment; morning has a one-digit hour, minute and
        // second to show where padding applies.
        const QDateTime m = moment;
        const QDateTime morning(QDate(2016, 12, 24), QTime(9, 5, 3, 7));

        QTest::newRow("milliseconds") << "hh:nn:ss:zzz" << m << "14:05:09:123";
        // "m" means month unless it follows an hour part, where it means minutes as "n" does:
        // "hh:mm" gives 14:05, not 14:03.
        QTest::newRow("m after hh is minutes") << "hh:mm" << m << "14:05";
        QTest::newRow("m after h is minutes") << "h:m" << morning << "9:5";
        QTest::newRow("long time with mm") << "hh:mm:ss" << m << "14:05:09";
        QTest::newRow("month name") << "mmmm yyyy" << m << "maaliskuu 2016";
        QTest::newRow("short month name") << "mmm" << m << "maalis";
        QTest::newRow("date") << "dd.mm.yyyy" << m << "01.03.2016";
        QTest::newRow("short parts") << "d.m.yy" << m << "1.3.16";
        // A slash is written as the date separator '.', not copied as it stands.
        QTest::newRow("slash is the date separator") << "dd/mm/yyyy" << m << "01.03.2016";
        QTest::newRow("compact date") << "ddmmyyyy" << m << "01032016";
        QTest::newRow("month and year") << "mmyyyy" << m << "032016";
        QTest::newRow("short month and year") << "mmyy" << m << "0316";
        QTest::newRow("timestamp") << "ddmmyyyyhhmmss" << m << "01032016140509";
        QTest::newRow("year first") << "yymmdd" << m << "160301";
        QTest::newRow("date and minutes") << "dd.mm.yyyy hh:nn" << m << "01.03.2016 14:05";
        QTest::newRow("date and seconds") << "dd.mm.yyyy  hh:nn:ss" << m << "01.03.2016  14:05:09";
        QTest::newRow("day name") << "dddd" << m << "tiistai";
        QTest::newRow("short day name") << "ddd" << m << "ti";
        QTest::newRow("upper case letters") << "DD.MM.YYYY HH:NN" << m << "01.03.2016 14:05";
        QTest::newRow("single quotes") << "'klo' h:nn" << m << "klo 14:05";
        // The quoted "mm" is copied literally while the bare mm after it is still the month.
        QTest::newRow("double quotes") << "\"mm\" mm" << m << "mm 03";
        // Five d's give the short date setting, 1.3.2016 by default; six give the long date with
        // the month in the form maaliskuuta.
        QTest::newRow("short date") << "ddddd" << m << "1.3.2016";
        QTest::newRow("long date") << "dddddd" << m << "1. maaliskuuta 2016";
        QTest::newRow("date and time") << "c" << m << "1.3.2016 14:05:09";
        // "c" leaves out the time when it is exactly midnight, so only the short date remains.
        QTest::newRow("date at midnight") << "c" << QDateTime(QDate(2016, 3, 1), QTime(0, 0)) << "1.3.2016";
        QTest::newRow("short time") << "t" << m << "14:05";
        QTest::newRow("long time") << "tt" << m << "14:05:09";
        // The 12-hour marker keeps the case written in the pattern and turns hour 14 into 2; "a/p"
        // writes one letter.
        QTest::newRow("twelve hours") << "h:nn am/pm" << m << "2:05 pm";
        QTest::newRow("twelve hours morning") << "hh:nn AM/PM" << morning << "09:05 AM";
        QTest::newRow("twelve hours letter") << "h:nn a/p" << m << "2:05 p";
        QTest::newRow("padded hour") << "hh" << morning << "09";
        QTest::newRow("hour") << "h" << morning << "9";
        QTest::newRow("short milliseconds") << "z" << morning << "7";
        QTest::newRow("padded milliseconds") << "zzz" << morning << "007";
        QTest::newRow("seconds") << "s ss" << morning << "3 03";
        QTest::newRow("day zero") << "ddmmyyyy" << QDateTime(QDate(1899, 12, 30), QTime(0, 0)) << "30121899";
        // An invalid QDateTime gives an empty string, and an empty pattern gives the same text as
        // "c".
        QTest::newRow("invalid date") << "dd.mm.yyyy" << QDateTime() << "";
        QTest::newRow("empty pattern") << "" << m << "1.3.2016 14:05:09";
    }

    void formatDateTime()
    {
        QFETCH(QString, pattern);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatDateTime(pattern, value), expected);
    }

    void dateOverload()
    {
        QCOMPARE(FormatDateTime("mmmm yyyy", QDate(2016, 3, 1)), QString("maaliskuu 2016"));
        // The QDate overload formats the date at midnight, so time parts come out as 00:00.
        QCOMPARE(FormatDateTime("dd.mm.yyyy hh:nn", QDate(2016, 3, 1)), QString("01.03.2016 00:00"));
    }

    void names_data()
    {
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");
        const char *longNames[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kesäkuu",
                                   "heinäkuu", "elokuu", "syyskuu", "lokakuu", "marraskuu", "joulukuu"};
        const char *shortNames[] = {"tammi", "helmi", "maalis", "huhti", "touko", "kesä",
                                    "heinä", "elo", "syys", "loka", "marras", "joulu"};
        // Row m reads index m - 1, since months start at 1 and the arrays at 0.
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("%d", m) << m << QString::fromUtf8(longNames[m - 1]) << QString::fromUtf8(shortNames[m - 1]);
    }

    void names()
    {
        QFETCH(int, month);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        const QDate date(2016, month, 1);
        QCOMPARE(FormatDateTime("mmmm", date), longName);
        QCOMPARE(FormatDateTime("mmm", date), shortName);
    }

    void dayNames_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("longName");
        QTest::addColumn<QString>("shortName");
        // 29 February 2016 is a Monday, so the seven consecutive dates cover each weekday once.
        QTest::newRow("monday") << QDate(2016, 2, 29) << "maanantai" << "ma";
        QTest::newRow("tuesday") << QDate(2016, 3, 1) << "tiistai" << "ti";
        QTest::newRow("wednesday") << QDate(2016, 3, 2) << "keskiviikko" << "ke";
        QTest::newRow("thursday") << QDate(2016, 3, 3) << "torstai" << "to";
        QTest::newRow("friday") << QDate(2016, 3, 4) << "perjantai" << "pe";
        QTest::newRow("saturday") << QDate(2016, 3, 5) << "lauantai" << "la";
        QTest::newRow("sunday") << QDate(2016, 3, 6) << "sunnuntai" << "su";
    }

    void dayNames()
    {
        QFETCH(QDate, date);
        QFETCH(QString, longName);
        QFETCH(QString, shortName);
        QCOMPARE(FormatDateTime("dddd", date), longName);
        QCOMPARE(FormatDateTime("ddd", date), shortName);
    }

    void outOfRangeNames()
    {
        // Month 0 and weekday 8 fall outside 1–12 and 1–7, and the helpers give an empty string
        // for them.
        QCOMPARE(LongMonthName(0), QString());
        QCOMPARE(ShortDayName(8), QString());
    }

    void shortDateAndLongTime()
    {
        QCOMPARE(DateToStr(QDate(2016, 3, 1)), QString("1.3.2016"));
        QCOMPARE(DateToStr(QDate()), QString());
        QCOMPARE(TimeToStr(QTime(14, 5, 9)), QString("14:05:09"));
        // The long time format pads the hour, so 9 becomes 09, while the default short date leaves
        // day and month unpadded.
        QCOMPARE(TimeToStr(QTime(9, 5, 9)), QString("09:05:09"));
        QCOMPARE(DateTimeToStr(moment), QString("1.3.2016 14:05:09"));
    }

    void logSwitchesTheShortDateFormat()
    {
        SetShortDateFormat("dd.mm.yyyy");
        SetLongTimeFormat("hh:nn:ss");
        QCOMPARE(ShortDateFormat(), QString("dd.mm.yyyy"));
        QCOMPARE(DateToStr(QDate(2016, 3, 1)), QString("01.03.2016"));
        // "c" picks up the changed short date format as well, so day and month gain leading zeros.
        QCOMPARE(FormatDateTime("c", moment), QString("01.03.2016 14:05:09"));
        ResetDateTimeFormats();
        QCOMPARE(DateToStr(QDate(2016, 3, 1)), QString("1.3.2016"));
    }

    void selfReferringFormatStops()
    {
        // A short date format of "ddddd" refers to itself; the formatter gives an empty string
        // instead of expanding it again.
        SetShortDateFormat("ddddd");
        QCOMPARE(DateToStr(QDate(2016, 3, 1)), QString());
    }
};

QTEST_GUILESS_MAIN(TestDateTimeFormat)
#include "tst_datetimeformat.moc"
