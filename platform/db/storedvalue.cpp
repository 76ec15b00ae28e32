/*
 * Decides whether a value, as SQLite returns it, fits a column of a catalogue type. Private
 * helpers check date and time text character by character, extract a number from an integer or
 * real, and check whole-number ranges. The public fitsColumn overloads choose a check by
 * FieldType. textLength and leftText count a surrogate pair as one character, so the Alpha size
 * limit and truncation agree.
 */
#include "platform/db/storedvalue.h"

#include <QDate>
#include <QTime>

#include <cmath>
#include <limits>

namespace {

// This gives -1 if any position is past the end or not an ASCII digit. For example,
// digits("12:30", 0, 2) gives 12.
int digits(const QString &t, qsizetype from, int count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i >= t.size() || t.at(i) < u'0' || t.at(i) > u'9')
            return -1;
        value = value * 10 + (t.at(i).unicode() - u'0');
    }
    return value;
}

// "HH:MM[:SS[.fff]]" from `at` on, as SQLite reads a time (hours to 24).
bool timeOfDay(const QString &t, qsizetype &at)
{
    // This requires hours 00 to 24, a colon at at+2, and minutes 00 to 59. The size check comes
    // before the colon is read. For example, "09:30" from 0 leaves at at 5.
    if (digits(t, at, 2) < 0 || digits(t, at, 2) > 24 || at + 2 >= t.size() || t.at(at + 2) != u':' || digits(t, at + 3, 2) < 0
        || digits(t, at + 3, 2) > 59)
        return false;
    at += 5;
    if (at < t.size() && t.at(at) == u':') {
        if (digits(t, at + 1, 2) < 0 || digits(t, at + 1, 2) > 59)
            return false;
        at += 3;
        // A fraction is taken only when a digit follows the dot, and it may have any number of
        // digits. In "09:30:15." the dot stays unread, so moment's final end check fails.
        if (at + 1 < t.size() && t.at(at) == u'.' && t.at(at + 1).isDigit()) {
            ++at;
            while (at < t.size() && t.at(at) >= u'0' && t.at(at) <= u'9')
                ++at;
        }
    }
    return true;
}

bool moment(const QVariant &stored)
{
    if (stored.typeId() != QMetaType::QString)
        return false;
    const QString t = stored.toString();
    // A month or day that is not two digits gives -1, and QDate then rejects it, as it does a
    // month of 13.
    if (t.size() < 10 || t.at(4) != u'-' || t.at(7) != u'-' || digits(t, 0, 4) < 0
        || !QDate(digits(t, 0, 4), digits(t, 5, 2), digits(t, 8, 2)).isValid())
        return false;
    qsizetype at = 10;
    const auto skipBlanks = [&t, &at] {
        while (at < t.size() && t.at(at).isSpace())
            ++at;
    };
    // Any run of blanks and 'T' characters may separate the date from the time.
    while (at < t.size() && (t.at(at).isSpace() || t.at(at) == u'T'))
        ++at;
    if (at == t.size())
        return true;
    if (!timeOfDay(t, at))
        return false;
    skipBlanks();
    if (at < t.size() && (t.at(at) == u'Z' || t.at(at) == u'z')) {
        ++at;
    } else if (at < t.size() && (t.at(at) == u'+' || t.at(at) == u'-')) {
        // An offset needs hours 00 to 14, a colon, and minutes 00 to 59, which is six characters
        // in all.
        if (digits(t, at + 1, 2) < 0 || digits(t, at + 1, 2) > 14 || at + 3 >= t.size() || t.at(at + 3) != u':'
            || digits(t, at + 4, 2) < 0 || digits(t, at + 4, 2) > 59)
            return false;
        at += 6;
    }
    skipBlanks();
    // Anything left over after the time, the zone and trailing blanks means the text is not a
    // moment.
    return at == t.size();
}

bool time(const QVariant &stored)
{
    // This accepts a text that Qt's ISO time parser reads, or a full moment.
    return (stored.typeId() == QMetaType::QString && QTime::fromString(stored.toString(), Qt::ISODateWithMs).isValid())
        || moment(stored);
}

// A stored integer or real as a double: 2^53 and beyond lose their last
// digits, far outside every column's bounds.
bool numeric(const QVariant &stored, double *number)
{
    // Only integer and real storage counts, so a text such as "12.5" is not a number here.
    switch (stored.typeId()) {
    case QMetaType::LongLong:
        *number = double(stored.toLongLong());
        return true;
    case QMetaType::Double:
        *number = stored.toDouble();
        return true;
    default:
        return false;
    }
}

// No amount, quantity or price of a payroll comes near these.
constexpr double LargestNumber = 1e15;
constexpr double SmallestNumber = 1e-30;

bool whole(double value, double smallest, double largest)
{
    // For example, 1.5 fails for any range, and 32768 fails for Short.
    return value == std::trunc(value) && value >= smallest && value <= largest;
}

// Any character but U+0000: no key types it, SQLite's own text functions
// end a text there, and zeroed bytes of the file read as it.
bool isText(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QString && !stored.toString().contains(QChar(0));
}

bool isBytes(const QVariant &stored)
{
    return stored.typeId() == QMetaType::QByteArray;
}

} // namespace

bool fitsColumn(FieldType type, double number)
{
    switch (type) {
    case FieldType::Number:
    case FieldType::Money: {
        const double size = std::abs(number);
        // isfinite rejects NaN and infinity. A nonzero size below 1e-30 fails, so 1e-31 fails
        // while -250.5 fits.
        return std::isfinite(size) && size <= LargestNumber && (size == 0 || size >= SmallestNumber);
    }
    case FieldType::Short:
        return whole(number, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return whole(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Logical:
        return whole(number, 0, 1);
    // Text, date, time and byte types hold no numbers.
    default:
        return false;
    }
}

qsizetype textLength(const QString &text)
{
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // The high half of a valid pair is skipped and its low half counted, so "a" followed by an
        // emoji is 3 UTF-16 units but 2 characters. A lone surrogate counts as one character.
        if (!(text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()))
            ++length;
    }
    return length;
}

QString leftText(const QString &text, qsizetype length)
{
    qsizetype i = 0;
    for (qsizetype n = 0; n < length && i < text.size(); ++n)
        i += text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
    return text.left(i);
}

bool fitsColumn(const FieldDef &field, const QVariant &stored)
{
    // NULL fits a column of any type.
    if (stored.isNull())
        return true;
    switch (field.type) {
    case FieldType::Alpha:
        // A size of zero or less puts no limit on the length.
        return isText(stored) && (field.size <= 0 || textLength(stored.toString()) <= field.size);
    case FieldType::Memo:
        return isText(stored) || isBytes(stored);
    case FieldType::Date:
    case FieldType::Timestamp:
        return moment(stored);
    case FieldType::Time:
        return time(stored);
    case FieldType::Number:
    case FieldType::Money: {
        // An integer or a real, as SQLite gives a number back.
        double value = 0;
        return numeric(stored, &value) && fitsColumn(field.type, value);
    }
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
    case FieldType::Logical:
        // An integer only, as SQLite gives a whole number back.
        return stored.typeId() == QMetaType::LongLong && fitsColumn(field.type, double(stored.toLongLong()));
    case FieldType::Binary:
    case FieldType::Graphic:
        return isBytes(stored) || isText(stored);
    }
    // Reached only for a FieldType value that the switch does not list.
    return false;
}
