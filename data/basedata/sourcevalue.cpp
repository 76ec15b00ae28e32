/*
 * Converts one text of a source file into a QVariant of the type its catalogue field declares, and
 * throws BaseDataError naming the place, the field and the text when the text does not fit. Each
 * FieldType has its own case in one switch, and integer checks the range of the integer types.
 */
#include "data/basedata/sourcevalue.h"

#include "data/basedata/sourcetable.h"
#include "platform/format/parse.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <limits>

namespace basedata {

namespace {

// Being noreturn, fail lets each case call it without a return after the call.
[[noreturn]] void fail(const FieldDef &field, const QString &text, const QString &place, const QString &what)
{
    throw BaseDataError(QStringLiteral("%1: kentän %2 arvo '%3' %4").arg(place, field.name, text, what));
}

// Example: "40000" for a Short field parses but exceeds 32767 and fails, while "1.0" fails as not
// an integer. A value that passes is returned as a qint64 whatever the field's width.
QVariant integer(const FieldDef &field, const QString &text, const QString &place, qint64 low, qint64 high)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        fail(field, text, place, QStringLiteral("ei ole kokonaisluku"));
    if (value < low || value > high)
        fail(field, text, place, QStringLiteral("ei mahdu kenttään"));
    return value;
}

} // namespace

QVariant sourceValue(const FieldDef &field, const QString &text, const QString &place)
{
    // Empty text becomes null before the type is looked at, so even a Binary field accepts it.
    if (text.isEmpty())
        return {};
    switch (field.type) {
    case FieldType::Alpha:
        // A size of 0 or less sets no limit. The length is counted in UTF-16 units.
        if (field.size > 0 && text.size() > field.size)
            fail(field, text, place, QStringLiteral("on yli %1 merkkiä").arg(field.size));
        return text;
    case FieldType::Memo:
        return text;
    case FieldType::Number:
    case FieldType::Money: {
        double value = 0;
        if (!TryStrToFloat(text, value, DecimalPoint::CommaOrPoint))
            fail(field, text, place, QStringLiteral("ei ole luku"));
        return value;
    }
    case FieldType::Short:
        return integer(field, text, place, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max());
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return integer(field, text, place, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    case FieldType::Logical:
        // Only exactly "0" or "1" is accepted.
        if (text != u"0" && text != u"1")
            fail(field, text, place, QStringLiteral("ei ole 0 tai 1"));
        return text == u"1";
    case FieldType::Date: {
        const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            fail(field, text, place, QStringLiteral("ei ole päivämäärä vvvv-kk-pp"));
        return date;
    }
    case FieldType::Time: {
        const QTime time = QTime::fromString(text, QStringLiteral("hh:mm:ss"));
        if (!time.isValid())
            fail(field, text, place, QStringLiteral("ei ole kellonaika hh:mm:ss"));
        return time;
    }
    case FieldType::Timestamp: {
        const QDateTime stamp = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (!stamp.isValid())
            fail(field, text, place, QStringLiteral("ei ole aikaleima vvvv-kk-pp hh:mm:ss"));
        return stamp;
    }
    // Binary and Graphic fields, like any type value not listed, reach the final fail when the
    // text is not empty.
    case FieldType::Binary:
    case FieldType::Graphic:
        break;
    }
    fail(field, text, place, QStringLiteral("on tyyppiä, jota lähdetiedostot eivät tue"));
}

} // namespace basedata
