/*
 * Turns dates and times into text through a pattern language read token by token: format() copies
 * quoted text, turns each run of one letter into a field and recurses into the named short date,
 * long time, short time and long date patterns, at most two levels deep. The short date and long
 * time patterns sit in one process-wide record guarded by a mutex, so any thread can read or
 * replace them; the other two patterns are constants.
 */
#include "platform/format/datetimeformat.h"

#include "platform/format/daynumber.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

const QString DefaultShortDate = QStringLiteral("d.M.yyyy");
const QString DefaultLongTime = QStringLiteral("hh:nn:ss");
const QString DefaultShortTime = QStringLiteral("h:nn");
// The quoted "ta " is copied as is, so 1.3.2016 gives "1. maaliskuuta 2016".
const QString LongDateFormat = QStringLiteral("d. mmmm'ta 'yyyy");

struct Formats {
    QMutex mutex;
    QString shortDate = DefaultShortDate;
    QString longTime = DefaultLongTime;
};

Formats &formats()
{
    static Formats instance;
    return instance;
}

// Pads with zeros to at least width digits and never cuts: number(5, 2) is "05", while
// number(2016, 2) stays "2016".
QString number(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

bool startsWithAt(const QString &text, qsizetype i, QLatin1StringView word)
{
    return text.mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

// Whether the pattern asks for a 12-hour clock (an am/pm marker outside quotes).
bool twelveHourClock(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            // Quoted text is skipped, so a quoted "am/pm" does not switch the clock; an unclosed
            // quote ends the scan.
            const qsizetype close = pattern.indexOf(c, i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if (startsWithAt(pattern, i, QLatin1StringView("am/pm"))
                   || startsWithAt(pattern, i, QLatin1StringView("a/p"))
                   || startsWithAt(pattern, i, QLatin1StringView("ampm"))) {
            return true;
        }
    }
    return false;
}

QString format(const QString &pattern, const QDate &date, const QTime &time, int depth);

QString shortDateAndTime(const QDate &date, const QTime &time, int depth)
{
    QString text = format(ShortDateFormat(), date, time, depth);
    // Only exact midnight drops the time, so 1.3.2016 00:00 gives "1.3.2016".
    if (time.msecsSinceStartOfDay() != 0)
        text += u' ' + format(LongTimeFormat(), date, time, depth);
    return text;
}

QString format(const QString &pattern, const QDate &date, const QTime &time, int depth)
{
    // The named formats may refer to each other; stop a pattern that names itself.
    if (depth > 2)
        return {};
    // Decided once for the whole pattern, so an am/pm marker anywhere makes every hour field
    // 12-hour, even one before the marker.
    const bool twelve = twelveHourClock(pattern);
    QString out;
    QChar lastToken;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        if (c == u'"' || c == u'\'') {
            const qsizetype close = pattern.indexOf(c, i + 1);
            // Quoted text is copied without its quotes; an unclosed quote takes the rest of the
            // pattern.
            const qsizetype end = close < 0 ? pattern.size() : close;
            out += pattern.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (c.toUpper() == u'A') {
            const bool pm = time.hour() >= 12;
            if (startsWithAt(pattern, i, QLatin1StringView("am/pm"))) {
                // The marker keeps the pattern's own case: "AM/PM" gives its first two letters
                // before noon and its last two from 12:00.
                const QString marker = pm ? pattern.mid(i + 3, 2) : pattern.mid(i, 2);
                out += marker;
                i += 5;
                continue;
            }
            if (startsWithAt(pattern, i, QLatin1StringView("a/p"))) {
                out += pm ? pattern.at(i + 2) : pattern.at(i);
                i += 3;
                continue;
            }
            if (startsWithAt(pattern, i, QLatin1StringView("ampm"))) {
                out += pm ? QStringLiteral("ip.") : QStringLiteral("ap.");
                i += 4;
                continue;
            }
        }
        // Counts the run of one letter, ignoring case; a field below may take fewer letters, and
        // the rest starts a new run, so "hhh" gives a two-digit hour and then a one-digit hour.
        qsizetype count = 1;
        while (i + count < pattern.size() && pattern.at(i + count).toUpper() == c.toUpper())
            ++count;
        QChar token = c.toUpper();
        // Only ASCII letters update lastToken, so in "h:mm" the colon leaves H as the last token
        // and mm becomes minutes.
        if (token.isLetter() && token.unicode() < 128) {
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            lastToken = token;
        }
        switch (token.unicode()) {
        case 'Y':
            // y and yy give the last two digits (2016 gives "16"); three or more y's give the full
            // year.
            out += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'M':
            // m gives 3 and mm gives 03 for March; mmm gives the short name, and four or more m's
            // give the long one.
            if (count <= 2)
                out += number(date.month(), int(count));
            else
                out += count == 3 ? ShortMonthName(date.month()) : LongMonthName(date.month());
            break;
        case 'D':
            // Five d's format the short date pattern and six or more the long date, both one level
            // deeper.
            if (count <= 2)
                out += number(date.day(), int(count));
            else if (count == 3)
                out += ShortDayName(date.dayOfWeek());
            else if (count == 4)
                out += LongDayName(date.dayOfWeek());
            else
                out += format(count == 5 ? ShortDateFormat() : LongDateFormat, date, time, depth + 1);
            break;
        case 'H': {
            int hour = time.hour();
            // The 12-hour clock maps 0 and 12 to 12, and 13 to 1.
            if (twelve)
                hour = hour % 12 == 0 ? 12 : hour % 12;
            out += number(hour, count >= 2 ? 2 : 1);
            count = qMin<qsizetype>(count, 2);
            break;
        }
        case 'N':
            out += number(time.minute(), count >= 2 ? 2 : 1);
            count = qMin<qsizetype>(count, 2);
            break;
        case 'S':
            out += number(time.second(), count >= 2 ? 2 : 1);
            count = qMin<qsizetype>(count, 2);
            break;
        case 'Z':
            // z gives 7 ms as "7" and zzz as "007"; a longer run gives three digits and leaves the
            // rest for a new field.
            out += number(time.msec(), count >= 3 ? 3 : 1);
            count = qMin<qsizetype>(count, 3);
            break;
        case 'T':
            // t is the short time and tt the long time; any further t's start another field.
            out += format(count == 1 ? ShortTimeFormat() : LongTimeFormat(), date, time, depth + 1);
            count = qMin<qsizetype>(count, 2);
            break;
        case 'C':
            out += shortDateAndTime(date, time, depth + 1);
            // Each c is its own field, so "cc" writes the date and time twice.
            count = 1;
            break;
        case '/':
            // The date separator is always a period; a colon falls to default and is copied as is.
            out += u'.';
            count = 1;
            break;
        default:
            out += c;
            count = 1;
            break;
        }
        i += count;
    }
    return out;
}

const char *const LongMonths[] = {"tammikuu", "helmikuu", "maaliskuu", "huhtikuu", "toukokuu", "kesäkuu",
                                  "heinäkuu", "elokuu", "syyskuu", "lokakuu", "marraskuu", "joulukuu"};
const char *const ShortMonths[] = {"tammi", "helmi", "maalis", "huhti", "touko", "kesä",
                                   "heinä", "elo", "syys", "loka", "marras", "joulu"};
const char *const LongDays[] = {"maanantai", "tiistai", "keskiviikko", "torstai", "perjantai", "lauantai", "sunnuntai"};
const char *const ShortDays[] = {"ma", "ti", "ke", "to", "pe", "la", "su"};

QString name(const char *const *names, int count, int index)
{
    // Numbers outside 1..count, such as 0 or 13, give an empty string.
    return index >= 1 && index <= count ? QString::fromUtf8(names[index - 1]) : QString();
}

} // namespace

QString FormatDateTime(const QString &pattern, const QDateTime &value)
{
    if (!value.date().isValid())
        return {};
    const QTime time = value.time().isValid() ? value.time() : QTime(0, 0);
    return format(pattern.isEmpty() ? QStringLiteral("c") : pattern, value.date(), time, 0);
}

QString FormatDateTime(const QString &pattern, const QDate &value)
{
    return FormatDateTime(pattern, QDateTime(value, QTime(0, 0)));
}

QString ShortDateFormat()
{
    QMutexLocker lock(&formats().mutex);
    return formats().shortDate;
}

void SetShortDateFormat(const QString &pattern)
{
    QMutexLocker lock(&formats().mutex);
    formats().shortDate = pattern;
}

QString LongTimeFormat()
{
    QMutexLocker lock(&formats().mutex);
    return formats().longTime;
}

void SetLongTimeFormat(const QString &pattern)
{
    QMutexLocker lock(&formats().mutex);
    formats().longTime = pattern;
}

QString ShortTimeFormat()
{
    return DefaultShortTime;
}

void ResetDateTimeFormats()
{
    QMutexLocker lock(&formats().mutex);
    formats().shortDate = DefaultShortDate;
    formats().longTime = DefaultLongTime;
}

QString DateToStr(const QDate &value)
{
    return FormatDateTime(ShortDateFormat(), value);
}

QString TimeToStr(const QTime &value)
{
    // Day 0 only makes a valid date-time; the default long time pattern shows no date fields.
    return FormatDateTime(LongTimeFormat(), QDateTime(DayNumberToDate(0), value));
}

QString DateTimeToStr(const QDateTime &value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

QString LongMonthName(int month) { return name(LongMonths, 12, month); }
QString ShortMonthName(int month) { return name(ShortMonths, 12, month); }
QString LongDayName(int dayOfWeek) { return name(LongDays, 7, dayOfWeek); }
QString ShortDayName(int dayOfWeek) { return name(ShortDays, 7, dayOfWeek); }
