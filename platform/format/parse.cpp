/*
 * Reads numbers, dates and times from typed text. scanNumber splits a text into sign, integer
 * digits, fraction digits and exponent, allowing blanks only as exact three-digit thousands
 * groups. TryStrToFloat turns those parts into a double, and TryStrToCurr rounds them to four
 * decimals through DecimalDigits into a Currency. A date is two or three numeric parts, read in
 * the order set by the short date format's first D, M or Y, with short years placed in a sliding
 * century. Each Try function leaves its output untouched on failure; the Str forms throw
 * ConvertError with a Finnish message.
 */
#include "platform/format/parse.h"

#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/decimaldigits.h"

#include <QList>

#include <cmath>
#include <limits>

namespace {

// A blank as typed or as the grouped formats write it: a space, a tab, a
// no-break space or a narrow no-break space.
bool isBlank(QChar c)
{
    // Unlike IsThousandBlank this also takes a tab; it is used around date parts only.
    return c == u' ' || c == u'\t' || c == QChar(0x00A0) || c == QChar(0x202F);
}

bool isDigit(const QString &text, qsizetype i)
{
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

// A number split into its parts, as read from the text.
struct ScannedNumber {
    bool negative = false;
    QByteArray integer;
    QByteArray fraction;
    int exponent = 0;
};

// Fails unless the trimmed text ends exactly where the sign, digits, groups, fraction and exponent
// end.
bool scanNumber(const QString &input, DecimalPoint point, ScannedNumber &number)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    auto readDigits = [&](QByteArray &into) {
        while (isDigit(text, i))
            into += char(text.at(i++).unicode());
    };
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        number.negative = text.at(i++) == u'-';
    readDigits(number.integer);
    // Thousands apart, as the grouped formats write them: a lead of one to
    // three digits, then a blank and exactly three digits, again and again.
    // Any other blank ("71 72", "1 00,00", "1,2 5") is no amount: a digit
    // deleted or a comma missed never reads as another figure.
    if (number.integer.size() <= 3) {
        // For example, "1 234 567,5" reads integer "1234567" and fraction "5". In "12 34" the
        // group has two digits, so the loop stops at the blank and the text fails. "1234 567" has
        // a four-digit lead and fails too.
        while (i < text.size() && IsThousandBlank(text.at(i)) && isDigit(text, i + 1) && isDigit(text, i + 2)
               && isDigit(text, i + 3) && !isDigit(text, i + 4)) {
            ++i;
            readDigits(number.integer);
        }
    }
    // ',' is always the decimal separator; '.' is one only with CommaOrPoint.
    if (i < text.size() && (text.at(i) == u',' || (point == DecimalPoint::CommaOrPoint && text.at(i) == u'.'))) {
        ++i;
        readDigits(number.fraction);
    }
    // At least one digit is needed: "," and "-" fail, while ",5" and "5," read.
    if (number.integer.isEmpty() && number.fraction.isEmpty())
        return false;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            negativeExponent = text.at(i++) == u'-';
        QByteArray digits;
        readDigits(digits);
        // The exponent needs one to four digits, so "1e" and "1e12345" fail.
        if (digits.isEmpty() || digits.size() > 4)
            return false;
        number.exponent = negativeExponent ? -digits.toInt() : digits.toInt();
    }
    return i == text.size();
}

QString quoted(const QString &text)
{
    return u'\'' + text + u'\'';
}

} // namespace

// No tab here, so a tab never joins thousands.
bool IsThousandBlank(QChar c)
{
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

ConvertError::ConvertError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString ConvertError::message() const
{
    return QString::fromStdString(what());
}

bool TryStrToFloat(const QString &text, double &value, DecimalPoint point)
{
    ScannedNumber number;
    if (!scanNumber(text, point, number))
        return false;
    QByteArray c = number.negative ? "-" : "";
    c += (number.integer.isEmpty() ? QByteArray("0") : number.integer) + '.' + number.fraction + "0e"
        + QByteArray::number(number.exponent);
    bool ok = false;
    const double result = c.toDouble(&ok);
    // Overflow such as "1e400" fails here, through a false ok or an infinite result.
    if (!ok || !std::isfinite(result))
        return false;
    value = result;
    return true;
}

double StrToFloat(const QString &text, DecimalPoint point)
{
    double value = 0;
    if (!TryStrToFloat(text, value, point))
        throw ConvertError(quoted(text) + QStringLiteral(" ei ole kelvollinen luku"));
    return value;
}

double StrToFloatDef(const QString &text, double fallback, DecimalPoint point)
{
    double value = fallback;
    return TryStrToFloat(text, value, point) ? value : fallback;
}

bool TryStrToCurr(const QString &text, Currency &value, DecimalPoint point)
{
    ScannedNumber number;
    if (!scanNumber(text, point, number))
        return false;
    DecimalDigits d;
    d.negative = number.negative;
    // Digits and exponent are set so that the value is 0.digits times 10^exponent. For "12,5" that
    // is digits "125" and exponent 2. Rounded to four decimals and joined, integer "12" and
    // fraction "5000" give the raw count 125000, the value times 10000.
    d.digits = number.integer + number.fraction;
    d.exponent = int(number.integer.size()) + number.exponent;
    d.roundToDecimals(4);
    const QString scaled = d.integerDigits() + d.fractionDigits(4);
    bool ok = true;
    // A count too long for qint64 fails in toLongLong, and the whole read fails.
    const qint64 magnitude = scaled.isEmpty() ? 0 : scaled.toLongLong(&ok);
    if (!ok)
        return false;
    value = Currency::fromRaw(d.negative ? -magnitude : magnitude);
    return true;
}

namespace {

// The order of day, month and year in the short date format: the first of
// the letters D, M and Y decides (D day-month-year, Y year-month-day, M month-day-year).
enum class DateOrder { DMY, MDY, YMD };

// Letters are compared case-insensitively; a format with none of them counts as month-day-year.
DateOrder dateOrder()
{
    for (const QChar c : ShortDateFormat()) {
        switch (c.toUpper().unicode()) {
        case 'D': return DateOrder::DMY;
        case 'Y': return DateOrder::YMD;
        case 'M': return DateOrder::MDY;
        default: break;
        }
    }
    return DateOrder::MDY;
}

struct DatePart {
    int value = 0;
    int digits = 0;
};

int fullYear(const DatePart &year)
{
    if (year.digits > 2)
        return year.value;
    // Years of one or two digits land in the hundred years that start 50 years before Clock's
    // current year. With a window start of 1976, 80 gives 1980 and 75 gives 2075. Three or four
    // typed digits are taken as they stand.
    const int windowStart = Clock::today().year() - 50;
    int result = year.value + windowStart / 100 * 100;
    if (result < windowStart)
        result += 100;
    return result;
}

bool isDateSeparator(QChar c)
{
    return c == u'.' || c == u'-' || c == u'/';
}

} // namespace

bool TryStrToDate(const QString &text, QDate &value)
{
    QList<DatePart> parts;
    qsizetype i = 0;
    auto skipBlanks = [&] { while (i < text.size() && isBlank(text.at(i))) ++i; };
    while (true) {
        skipBlanks();
        DatePart part;
        // Each part has one to four digits; a fifth digit makes the text fail.
        while (isDigit(text, i) && part.digits < 4) {
            part.value = part.value * 10 + text.at(i++).digitValue();
            ++part.digits;
        }
        if (part.digits == 0 || isDigit(text, i))
            return false;
        parts.append(part);
        skipBlanks();
        // Reading stops after three parts; only blanks and one closing separator may follow.
        if (i == text.size() || parts.size() == 3)
            break;
        if (!isDateSeparator(text.at(i)))
            return false;
        ++i;
        skipBlanks();
        if (i == text.size())
            break;  // a closing separator, as in "1.3."
    }
    skipBlanks();
    if (i < text.size() && isDateSeparator(text.at(i)))
        ++i;
    skipBlanks();
    if (i != text.size() || parts.size() < 2)
        return false;

    const DateOrder order = dateOrder();
    int day = 0, month = 0, year = Clock::today().year();
    // Two parts take the current year; in year-first order they read as month then day.
    if (parts.size() == 2) {
        if (order == DateOrder::MDY) {
            month = parts[0].value;
            day = parts[1].value;
        } else {
            day = order == DateOrder::DMY ? parts[0].value : parts[1].value;
            month = order == DateOrder::DMY ? parts[1].value : parts[0].value;
        }
    } else if (order == DateOrder::DMY) {
        day = parts[0].value, month = parts[1].value, year = fullYear(parts[2]);
    } else if (order == DateOrder::MDY) {
        month = parts[0].value, day = parts[1].value, year = fullYear(parts[2]);
    } else {
        year = fullYear(parts[0]), month = parts[1].value, day = parts[2].value;
    }
    // Impossible dates such as 31.2 fail here instead of rolling over.
    if (!QDate::isValid(year, month, day))
        return false;
    value = QDate(year, month, day);
    return true;
}

QDate StrToDate(const QString &text)
{
    QDate value;
    if (!TryStrToDate(text, value))
        throw ConvertError(quoted(text) + QStringLiteral(" ei ole kelvollinen päivämäärä"));
    return value;
}

bool TryStrToTime(const QString &input, QTime &value)
{
    const QString text = input.trimmed();
    qsizetype i = 0;
    // Fails when there is no digit or when more digits follow than allowed, so "123:00" fails.
    auto readNumber = [&](int maxDigits, int &into) {
        int digits = 0;
        into = 0;
        while (isDigit(text, i) && digits < maxDigits) {
            into = into * 10 + text.at(i++).digitValue();
            ++digits;
        }
        return digits > 0 && !isDigit(text, i);
    };
    int hour = 0, minute = 0, second = 0, msec = 0;
    // Hour and minute need a colon between them and one or two digits each, so "7:5" reads as
    // 07:05. Seconds are optional, and milliseconds, after ',' or '.', come only after seconds.
    if (!readNumber(2, hour) || i >= text.size() || text.at(i++) != u':' || !readNumber(2, minute))
        return false;
    if (i < text.size() && text.at(i) == u':') {
        ++i;
        if (!readNumber(2, second))
            return false;
        if (i < text.size() && (text.at(i) == u',' || text.at(i) == u'.')) {
            ++i;
            if (!readNumber(3, msec))
                return false;
        }
    }
    // QTime::isValid refuses values such as 24:00 or 12:60.
    if (i != text.size() || !QTime::isValid(hour, minute, second, msec))
        return false;
    value = QTime(hour, minute, second, msec);
    return true;
}
