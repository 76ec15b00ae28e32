/*
 * Converts values to a field's type before they are written, refuses values the column cannot
 * hold, and reads the current row's value back in the form a caller asks for. A Field keeps no
 * value itself: every read and write goes to its dataset by the field's index. A write runs
 * converted for the type rules, then convert's column check, then the dataset's setFieldValue.
 * fromStorage turns what SQLite returns into the same types that converted produces, and
 * formatted, together with the text handlers, gives the text that is shown and edited.
 */
#include "platform/db/field.h"

#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/fieldlabels.h"
#include "platform/db/statement.h"
#include "platform/db/storedvalue.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "platform/format/parse.h"

#include <cmath>

namespace {

// A process-wide source of display labels. It is read only when a Field is constructed, so fields
// made before setFieldLabelSource keep an empty label and show their name.
FieldLabelSource &labelSource()
{
    static FieldLabelSource source = nullptr;
    return source;
}

[[noreturn]] void cannotConvert(const Field &field, const QVariant &value)
{
    throw DatabaseError(QStringLiteral("'%1' ei ole kelvollinen arvo kenttään %2").arg(value.toString(), field.displayLabel()));
}

// Text is tried first as an ISO date in its first ten characters, which drops any time part, then
// as a whole through TryStrToDate. Other types, or text that neither accepts, set ok to false.
QDate dateFrom(const QVariant &value, bool *ok)
{
    *ok = true;
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate();
    case QMetaType::QDateTime:
        return value.toDateTime().date();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid() || TryStrToDate(text, date))
            return date;
        break;
    }
    default:
        break;
    }
    *ok = false;
    return {};
}

// Text is tried first in the stored form with milliseconds, then through TryStrToTime.
QTime timeFrom(const QVariant &value, bool *ok)
{
    *ok = true;
    switch (value.typeId()) {
    case QMetaType::QTime:
        return value.toTime();
    case QMetaType::QDateTime:
        return value.toDateTime().time();
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QTime time = QTime::fromString(text, QStringLiteral("HH:mm:ss.zzz"));
        if (time.isValid() || TryStrToTime(text, time))
            return time;
        break;
    }
    default:
        break;
    }
    *ok = false;
    return {};
}

// A date alone gives midnight. Text is tried in the full stored form first, then split at its
// first space into a date and an optional time, each parsed by the functions above. Text with no
// space is a date at midnight.
QDateTime dateTimeFrom(const QVariant &value, bool *ok)
{
    *ok = true;
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        QDateTime moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (moment.isValid())
            return moment;
        const QDate date = dateFrom(text.section(u' ', 0, 0), ok);
        if (*ok) {
            const QString timeText = text.section(u' ', 1);
            if (timeText.isEmpty())
                return QDateTime(date, QTime(0, 0));
            const QTime time = timeFrom(timeText, ok);
            if (*ok)
                return QDateTime(date, time);
        }
        break;
    }
    default:
        break;
    }
    *ok = false;
    return {};
}

double numberFrom(const QVariant &value, bool *ok)
{
    switch (value.typeId()) {
    case QMetaType::Double:
        *ok = true;
        return *static_cast<const double *>(value.constData());
    case QMetaType::Int:
        *ok = true;
        return *static_cast<const int *>(value.constData());
    default:
        break;
    }
    if (value.typeId() == QMetaType::QString) {
        double number = 0;
        *ok = TryStrToFloat(value.toString(), number, DecimalPoint::CommaOrPoint);
        return number;
    }
    return value.toDouble(ok);
}

// The value in the form of the field's type; a DatabaseError when it has none.
QVariant converted(const Field &field, const QVariant &value)
{
    // Null, invalid and empty text all become null, so a blank value is stored as NULL whatever
    // the field type.
    if (!value.isValid() || value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    bool ok = true;
    switch (field.type()) {
    case FieldType::Alpha:
    case FieldType::Memo: {
        QString text;
        // Numbers and dates put into a text field are written through the program's own formatting
        // functions, not QVariant's text.
        switch (value.typeId()) {
        case QMetaType::Double:
            text = FloatToStr(value.toDouble());
            break;
        case QMetaType::QDate:
            text = DateToStr(value.toDate());
            break;
        case QMetaType::QDateTime:
            text = DateTimeToStr(value.toDateTime());
            break;
        default:
            text = value.toString();
        }
        // Text that comes out empty after conversion is stored as null too.
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case FieldType::Number:
    case FieldType::Money: {
        const double number = numberFrom(value, &ok);
        if (!ok)
            cannotConvert(field, value);
        return number;
    }
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement: {
        const double number = numberFrom(value, &ok);
        // Only whole numbers pass, so 2.5 is refused. Short holds -32768 to 32767 and the other
        // integer types -2147483648 to 2147483647, so 40000 put into a Short throws with the
        // field's name.
        if (!ok || number != std::trunc(number))
            cannotConvert(field, value);
        const qint64 limit = field.type() == FieldType::Short ? 32767 : 2147483647;
        if (number > double(limit) || number < -double(limit) - 1)
            throw DatabaseError(QStringLiteral("Arvo %1 ei mahdu kenttään %2").arg(value.toString(), field.name()));
        return int(number);
    }
    case FieldType::Logical:
        // Text is trimmed and lowered and must be one of the listed words; any other text is
        // refused. A non-text value goes through QVariant::toBool.
        if (value.typeId() == QMetaType::QString) {
            const QString text = value.toString().trimmed().toLower();
            if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("kyllä") || text == QLatin1String("k"))
                return true;
            if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("ei") || text == QLatin1String("e"))
                return false;
            cannotConvert(field, value);
        }
        return value.toBool();
    case FieldType::Date: {
        const QDate date = dateFrom(value, &ok);
        if (!ok)
            cannotConvert(field, value);
        // An invalid date that still converted, such as one from an invalid QDate, is stored as
        // null.
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case FieldType::Time: {
        const QTime time = timeFrom(value, &ok);
        if (!ok)
            cannotConvert(field, value);
        // Unlike Date and Timestamp, an invalid time is returned as it is rather than as null.
        return time;
    }
    case FieldType::Timestamp: {
        const QDateTime moment = dateTimeFrom(value, &ok);
        if (!ok)
            cannotConvert(field, value);
        return moment.isValid() ? QVariant(moment) : QVariant();
    }
    case FieldType::Binary:
    case FieldType::Graphic:
        return value.toByteArray();
    }
    // Types that no case names pass through unchanged.
    return value;
}

} // namespace

// A blank value stays null. Text columns may come back as other variants and are turned to text,
// and Logical is true for any nonzero number. A Timestamp's date is its first ten characters and
// its time is what follows the separator at position ten, so stored text with no valid time gives
// midnight.
QVariant fromStorage(const QVariant &stored, FieldType type)
{
    if (stored.isNull())
        return {};
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return stored.typeId() == QMetaType::QString ? stored : QVariant(stored.toString());
    case FieldType::Number:
    case FieldType::Money:
        return stored.toDouble();
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return stored.toInt();
    case FieldType::Logical:
        return stored.toLongLong() != 0;
    case FieldType::Date:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case FieldType::Time:
        return QTime::fromString(stored.toString(), Qt::ISODateWithMs);
    case FieldType::Timestamp: {
        const QString text = stored.toString();
        const QTime time = QTime::fromString(text.mid(11), Qt::ISODateWithMs);
        return QDateTime(QDate::fromString(text.left(10), Qt::ISODate), time.isValid() ? time : QTime(0, 0));
    }
    case FieldType::Binary:
    case FieldType::Graphic:
        return stored.toByteArray();
    }
    return stored;
}

Field::Field(Dataset *dataset, const QString &name, FieldType type, int size, FieldKind kind)
    : m_dataset(dataset)
    , m_name(name)
    , m_type(type)
    , m_size(size)
    , m_kind(kind)
{
    // When set, the label source names the field once here; m_index is not set here and keeps its
    // default of -1.
    if (labelSource())
        m_displayLabel = labelSource()(name);
}

void setFieldLabelSource(FieldLabelSource source)
{
    labelSource() = source;
}

QVariant Field::convert(const QVariant &value) const
{
    const QVariant result = converted(*this, value);
    // What the column cannot hold is refused here, by the rule the repair
    // tool checks stored rows with: a number as it stands, anything else in
    // the form it is stored in.
    bool fits = false;
    // Int and Double results are checked as numbers against the type. Every other result,
    // including a Logical's bool, is checked in its storage form together with the field's name,
    // type and size.
    switch (result.typeId()) {
    case QMetaType::Double:
        fits = fitsColumn(m_type, *static_cast<const double *>(result.constData()));
        break;
    case QMetaType::Int:
        fits = fitsColumn(m_type, *static_cast<const int *>(result.constData()));
        break;
    default:
        fits = fitsColumn(FieldDef {m_name, m_type, m_size}, toStorageValue(result));
    }
    // Among refused values, text containing a NUL character is reported first, then an over-long
    // Alpha text with its size and the ValueTooLong kind. Anything else gets the general message.
    if (!fits) {
        if (result.typeId() == QMetaType::QString && result.toString().contains(QChar(0)))
            throw DatabaseError(QStringLiteral("Kentän %1 tekstissä on tyhjämerkki (NUL), jota ei voi tallentaa. Poista se tekstistä.")
                                    .arg(displayLabel()));
        if (m_type == FieldType::Alpha)
            throw DatabaseError(QStringLiteral("Teksti on liian pitkä kenttään %1: siihen mahtuu enintään %2 merkkiä.")
                                    .arg(displayLabel())
                                    .arg(m_size),
                                DatabaseError::Kind::ValueTooLong);
        throw DatabaseError(QStringLiteral("Arvo %1 ei mahdu kenttään %2").arg(value.toString(), displayLabel()));
    }
    return result;
}

QVariant Field::value() const
{
    return m_dataset->fieldValue(m_index);
}

bool Field::isNull() const
{
    return m_dataset->fieldValue(m_index).isNull();
}

void Field::setValue(const QVariant &value)
{
    // The value is converted and checked before the dataset is called, so a refused value never
    // reaches setFieldValue.
    m_dataset->setFieldValue(*this, convert(value));
}

void Field::clear()
{
    // Clearing skips convert and writes null directly.
    m_dataset->setFieldValue(*this, QVariant());
}

QString Field::asString() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    if (v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Number:
    case FieldType::Money:
        return FloatToStr(v.toDouble());
    case FieldType::Date:
        return DateToStr(v.toDate());
    case FieldType::Time:
        return TimeToStr(v.toTime());
    case FieldType::Timestamp:
        return DateTimeToStr(v.toDateTime());
    case FieldType::Logical:
        // Logical text is always the fixed English True or False.
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

void Field::setAsString(const QString &text)
{
    // Goes through setValue, so empty text clears the field and any other text is parsed by the
    // field's type.
    setValue(text);
}

int Field::asInteger() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    switch (v.typeId()) {
    case QMetaType::Int:
        return *static_cast<const int *>(v.constData());
    case QMetaType::Double:
        // Doubles round to the nearest integer with halves away from zero: 2.5 gives 3 and -2.5
        // gives -3.
        return int(std::lround(*static_cast<const double *>(v.constData())));
    case QMetaType::QString: {
        bool ok = false;
        // Text must be a plain integer after trimming, so "2,5" is refused rather than rounded.
        const int number = v.toString().trimmed().toInt(&ok);
        if (!ok)
            cannotConvert(*this, v);
        return number;
    }
    default:
        return int(std::lround(v.toDouble()));
    }
}

double Field::asFloat() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    // Unlike asInteger, a null value of any type reads as 0 before any parsing is tried.
    if (v.isNull())
        return 0;
    bool ok = true;
    const double number = numberFrom(v, &ok);
    if (!ok)
        cannotConvert(*this, v);
    return number;
}

bool Field::asBoolean() const
{
    return m_dataset->fieldValue(m_index).toBool();
}

QDate Field::asDate() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    bool ok = true;
    // A null value and a value that cannot be read both give an invalid date; the ok flag is not
    // looked at. asTime and asDateTime follow the same rule.
    return v.isNull() ? QDate() : dateFrom(v, &ok);
}

QTime Field::asTime() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    bool ok = true;
    return v.isNull() ? QTime() : timeFrom(v, &ok);
}

QDateTime Field::asDateTime() const
{
    const QVariant &v = m_dataset->fieldValue(m_index);
    bool ok = true;
    return v.isNull() ? QDateTime() : dateTimeFrom(v, &ok);
}

QString Field::formatted(bool forDisplay) const
{
    // Showing uses the display format and editing uses the edit format. With no pattern, or with a
    // null value, the plain asString text is used instead.
    const QString pattern = forDisplay ? m_displayFormat : (m_editFormat.isEmpty() ? QString() : m_editFormat);
    const QVariant &v = m_dataset->fieldValue(m_index);
    if (pattern.isEmpty() || v.isNull())
        return asString();
    switch (m_type) {
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        // Integer types are formatted as numbers too, through their double value.
        return FormatFloat(pattern, v.toDouble());
    case FieldType::Date:
        return FormatDateTime(pattern, v.toDate());
    case FieldType::Timestamp:
        return FormatDateTime(pattern, v.toDateTime());
    case FieldType::Time:
        // A time is passed as a QDateTime on a fixed date, so any date parts in a pattern show
        // that fixed day.
        return FormatDateTime(pattern, QDateTime(QDate(1899, 12, 30), v.toTime()));
    default:
        return asString();
    }
}

QString Field::displayText() const
{
    QString text = formatted(true);
    // The handler receives the formatted text and may replace it; true marks the text as display
    // text.
    if (onGetText)
        onGetText(const_cast<Field &>(*this), text, true);
    return text;
}

QString Field::text() const
{
    QString text = formatted(false);
    // Same as displayText, but with the edit format and false passed to the handler.
    if (onGetText)
        onGetText(const_cast<Field &>(*this), text, false);
    return text;
}
