/*
 * Completes and checks date and time texts typed into a box, following the short date and time
 * formats. flags reads those formats for the field order, the leading zeros, a four-digit year and
 * the shown midnight. fixDateText and fixTimeText put separators into a partly typed text.
 * completeDate and completeTime then fill the missing parts from a default date or from midnight.
 * complete runs a fix followed by its completion, and isValidText completes against today before
 * parsing with TryStrToDate or TryStrToTime.
 */
#include "framework/controls/datetext.h"

#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QStringList>

namespace DateText {

Flags flags()
{
    Flags f;
    // The format is lower-cased, so "MM" and "mm" both count as a month with a leading zero.
    const QString date = ShortDateFormat().toLower().left(15);
    const QString time = ShortTimeFormat().toLower();
    f.dayLeadingZero = date.contains(u"dd");
    f.monthLeadingZero = date.contains(u"mm");
    f.fourDigitYear = date.contains(u"yyyy");
    f.hourLeadingZero = time.contains(u"hh");
    f.zeroTime = FormatDateTime(ShortTimeFormat(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    // The first of d, y or m met sets the order, so "yyyy-mm-dd" gives YearMonthDay; with none of
    // them the order keeps its default.
    for (const QChar c : date) {
        if (c == u'd') {
            f.order = Order::DayMonthYear;
            break;
        }
        if (c == u'y') {
            f.order = Order::YearMonthDay;
            break;
        }
        if (c == u'm') {
            f.order = Order::MonthDayYear;
            break;
        }
    }
    return f;
}

int maxLength()
{
    // The date has a two-digit day and month and a four-digit year, so its formatted length is the
    // longest the format gives.
    return FormatDateTime(ShortDateFormat(), QDate(1999, 12, 30)).size();
}

QString normalizeSeparators(QChar separator, const QString &text, int *p1, int *p2)
{
    QString result;
    int first = 0;
    int second = 0;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            result += c;
            continue;
        }
        if (second != 0)
            continue;
        result += separator;
        if (first == 0)
            first = int(result.size());
        else
            second = int(result.size());
    }
    if (p1)
        *p1 = first;
    if (p2)
        *p2 = second;
    return result;
}

QString fixDateText(const QString &text)
{
    const Flags f = flags();
    const QChar sep = f.dateSeparator;
    // The width of the first field plus its separator: 3 for a day or month, 5 for a leading
    // four-digit year.
    const int maxFirst = (f.order == Order::YearMonthDay && f.fourDigitYear) ? 5 : 3;
    int p1 = 0;
    int p2 = 0;
    QString s = normalizeSeparators(sep, text, &p1, &p2);
    const auto renormalize = [&] { s = normalizeSeparators(sep, s, &p1, &p2); };

    // With no separator yet and the first field full, a separator goes in: "1503" becomes "15.03"
    // when maxFirst is 3.
    if (p1 == 0 && s.size() >= maxFirst) {
        s.insert(maxFirst - 1, sep);
        renormalize();
    }
    // A leading separator gets a 1 before it, so ".3" becomes "1.3".
    if (s.startsWith(sep)) {
        s.prepend(u'1');
        renormalize();
    }
    // For example, "123.4." becomes "12.4.", while "123.4" with no second separator becomes
    // "12.3.4".
    if (p1 > maxFirst) {
        if (p2 != 0) {
            // The first field grew beyond its width: the characters just
            // before the separator give way so that the other fields stay.
            s.remove(maxFirst - 1, p1 - maxFirst);
        } else {
            s.insert(maxFirst - 1, sep);
        }
        renormalize();
    }
    // Two separators side by side get a 1 between them, so "12..34" becomes "12.1.34".
    if (p2 != 0 && p2 == p1 + 1) {
        s.insert(p1, u'1');
        renormalize();
    } else if (p2 != 0 && p2 - p1 - 1 > 2) {
        s.remove(p2 - 1, 1);
        s.insert(p1 + 2, sep);
        renormalize();
    }
    // A middle field still open past two characters gets the second separator: "15.0324" becomes
    // "15.03.24".
    if (p1 != 0 && p2 == 0 && s.size() - p1 > 2) {
        s.insert(p1 + 2, sep);
        renormalize();
    }
    return s;
}

namespace {

// The three parts of a date text in the order the format writes them.
QStringList splitParts(const QString &text, QChar sep)
{
    // Missing parts become empty and extra parts are dropped; the day and month are cut to 10
    // characters and the year to 4.
    QStringList parts = text.split(sep);
    while (parts.size() < 3)
        parts.append(QString());
    if (parts.size() > 3)
        parts = parts.mid(0, 3);
    parts[0] = parts[0].left(10);
    parts[1] = parts[1].left(10);
    parts[2] = parts[2].left(4);
    return parts;
}

struct Positions {
    int day, month, year;
};

Positions positions(Order order)
{
    switch (order) {
    case Order::DayMonthYear:
        return {0, 1, 2};
    case Order::MonthDayYear:
        return {1, 0, 2};
    case Order::YearMonthDay:
        return {2, 1, 0};
    }
    return {0, 1, 2};
}

QString padded(const QString &part, bool leadingZero)
{
    return (leadingZero && part.size() == 1) ? u'0' + part : part;
}

} // namespace

QString completeDate(const QString &text, const QDate &defaultDate)
{
    const Flags f = flags();
    const Positions at = positions(f.order);
    const QStringList def = splitParts(FormatDateTime(ShortDateFormat(), defaultDate), f.dateSeparator);
    QStringList parts = splitParts(text, f.dateSeparator);

    QString &day = parts[at.day];
    QString &month = parts[at.month];
    QString &year = parts[at.year];
    // An empty day or month comes from the default date; a single digit gets its zero only where
    // the format writes one.
    day = day.isEmpty() ? def[at.day] : padded(day, f.dayLeadingZero);
    month = month.isEmpty() ? def[at.month] : padded(month, f.monthLeadingZero);
    const QString &defYear = def[at.year];
    // A short year takes its leading digits from the default year: a two-digit year gains the
    // first two digits of a four-digit default.
    if (year.size() < defYear.size())
        year = defYear.left(defYear.size() - year.size()) + year;
    return parts.join(f.dateSeparator);
}

QString fixTimeText(const QString &text)
{
    const Flags f = flags();
    const QChar sep = f.timeSeparator;
    QString s = text;
    // p is one past the separator's index, and 0 when there is none.
    const int p = int(s.indexOf(sep)) + 1;
    if (p == 0) {
        // With no separator, one goes in after two characters, so "0730" becomes "07:30" when the
        // separator is a colon.
        if (s.size() > 2)
            s.insert(2, sep);
    } else if (p == 1) {
        // A leading separator gets a 0 hour before it, so ":30" becomes "0:30".
        s.prepend(u'0');
    } else if (p == 2) {
        if (f.hourLeadingZero)
            s.prepend(u'0');
    } else if (p > 3) {
        // An hour longer than two digits has the separator moved after the first two: "123:4"
        // becomes "12:34".
        s.remove(p - 1, 1);
        s.insert(2, sep);
    }
    return s;
}

QString completeTime(const QString &text)
{
    if (text.isEmpty())
        return text;
    const Flags f = flags();
    const QString &zero = f.zeroTime;
    const int zeroSep = int(zero.indexOf(f.timeSeparator));
    const int sep = int(text.indexOf(f.timeSeparator));
    // The tail is taken from midnight aligned on the first separator, so an
    // hour of one or two digits completes the same way.
    const int from = sep < 0 ? zeroSep : zeroSep + int(text.size()) - sep;
    // With a shown midnight of "00:00", "7" gives "7:00" and "7:3" gives "7:30". A text as long as
    // that midnight or longer is returned unchanged.
    return from >= 0 && from < zero.size() ? text + zero.mid(from) : text;
}

QString complete(const QString &text, bool timeStyle, const QDate &defaultDate)
{
    if (timeStyle)
        return completeTime(fixTimeText(text));
    return completeDate(fixDateText(text), defaultDate);
}

bool toDate(const QString &text, QDate &value)
{
    return TryStrToDate(text, value);
}

bool toTime(const QString &text, QTime &value)
{
    return TryStrToTime(text, value);
}

bool isValidText(const QString &text, bool timeStyle)
{
    // An empty text is valid and is left for the caller to handle.
    if (text.isEmpty())
        return true;
    // Dates are completed against today, so a day and month alone read as this year's date.
    const QString completed = complete(text, timeStyle, Clock::today());
    if (timeStyle) {
        QTime t;
        return toTime(completed, t);
    }
    QDate d;
    return toDate(completed, d);
}

int isoWeekNumber(const QDate &date)
{
    // The ISO 8601 week number, as QDate computes it.
    return date.weekNumber();
}

} // namespace DateText
