/*
 * Wraps one prepared SQLite statement: the constructor prepares it and the destructor finalizes
 * it, and a move hands the handle over. Binding turns a QVariant into an SQLite value in one of
 * three ways: dates and times are written as fixed-format text straight into a stack buffer;
 * doubles, ints and strings are bound directly; everything else goes through toStorageValue and
 * then bindStored. Reading maps each column's storage class to qint64, double, QString or
 * QByteArray, and parseStoredDate reads the date text back. Every SQLite failure is thrown through
 * throwSqliteError with the connection handle.
 */
#include "platform/db/statement.h"

#include "platform/db/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <sqlite3.h>

Statement::Statement(sqlite3 *db, const QString &sql)
    : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    // The byte length is passed explicitly, and the tail pointer is null, so only the first
    // statement in the text is compiled.
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_finalize accepts a null handle. The handle is cleared before the throw because
        // the destructor does not run for a constructor that throws.
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throwSqliteError(db, rc);
    }
    // Text that holds only blanks or comments prepares with SQLITE_OK but gives no handle.
    // Throwing here means every other member can rely on a non-null m_stmt.
    if (!m_stmt)
        throw DatabaseError(QStringLiteral("Tyhjä SQL-lause"));
}

Statement::~Statement()
{
    sqlite3_finalize(m_stmt);
}

Statement::Statement(Statement &&other) noexcept
    : m_db(other.m_db)
    , m_stmt(other.m_stmt)
{
    // The moved-from object keeps m_db but gets a null handle, so its destructor's finalize does
    // nothing.
    other.m_stmt = nullptr;
}

Statement &Statement::operator=(Statement &&other) noexcept
{
    // Without this check, a self-move would finalize the handle and then keep it.
    if (this != &other) {
        sqlite3_finalize(m_stmt);
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        other.m_stmt = nullptr;
    }
    return *this;
}

// Null and invalid variants become an invalid QVariant, which bindStored binds as NULL. Only the
// date and time parts of a QDateTime are written; its offset or zone is not.
QVariant toStorageValue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QTime:
        return value.toTime().toString(Qt::ISODateWithMs);
    case QMetaType::QDateTime: {
        const QDateTime moment = value.toDateTime();
        return moment.date().toString(Qt::ISODate) + u' ' + moment.time().toString(Qt::ISODateWithMs);
    }
    case QMetaType::Bool:
        return qint64(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return value.toLongLong();
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        // Unsigned 64-bit types are cast to qint64, because SQLite integers are signed 64-bit.
        return qint64(value.toULongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        // Byte arrays are returned unchanged, so bindStored binds them as blobs.
        return value;
    default:
        // Every other type is stored as its QVariant::toString text.
        return value.toString();
    }
}

namespace {

// Writes `value` as `digits` decimal digits at `out`.
char *putDigits(char *out, int value, int digits)
{
    // Digits are filled from the right, so a short value is zero-padded and a long one keeps only
    // its low digits. For example, value 7 with digits 3 writes "007". No terminator is written.
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + digits;
}

// 'YYYY-MM-DD', 'HH:MM:SS.zzz' or both with a blank between; gives the length.
int storedText(const QVariant &value, char *out)
{
    // The longest output is 23 bytes (10 for the date, 1 blank, 12 for the time), which fits the
    // 32-byte buffer in bind.
    char *p = out;
    QDate date;
    QTime time;
    switch (value.typeId()) {
    case QMetaType::QDate:
        date = value.toDate();
        break;
    case QMetaType::QTime:
        time = value.toTime();
        break;
    // Any other type is read as a QDateTime. An invalid time becomes midnight, so a timestamp
    // always has both parts.
    default:
        date = value.toDateTime().date();
        time = value.toDateTime().time();
        if (!time.isValid())
            time = QTime(0, 0);
    }
    if (date.isValid()) {
        // A year outside 1..9999 does not fit four digits, and a negative one would write
        // non-digit characters. It returns -1, which bind stores as NULL.
        if (date.year() < 1 || date.year() > 9999)
            return -1;
        p = putDigits(p, date.year(), 4);
        *p++ = '-';
        p = putDigits(p, date.month(), 2);
        *p++ = '-';
        p = putDigits(p, date.day(), 2);
        // The blank is written only when a time follows. A lone QDate gives 10 bytes, a lone QTime
        // 12, and an invalid date or time alone gives 0, which is also bound as NULL.
        if (time.isValid())
            *p++ = ' ';
    }
    if (time.isValid()) {
        p = putDigits(p, time.hour(), 2);
        *p++ = ':';
        p = putDigits(p, time.minute(), 2);
        *p++ = ':';
        p = putDigits(p, time.second(), 2);
        *p++ = '.';
        p = putDigits(p, time.msec(), 3);
    }
    return int(p - out);
}

} // namespace

QDate parseStoredDate(QByteArrayView text)
{
    // The size check comes first, so the indexing below never reads past the view. Anything after
    // the tenth byte is ignored, which lets a timestamp's date part be read.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-')
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < lengths[i]; ++k) {
            const char c = text[starts[i] + k];
            if (c < '0' || c > '9')
                return {};
            parts[i] = parts[i] * 10 + (c - '0');
        }
    }
    // QDate validates the numbers itself, so a month of 13 or a day past the month's end gives an
    // invalid date.
    return QDate(parts[0], parts[1], parts[2]);
}

void Statement::bind(int position, const QVariant &value)
{
    const int type = value.typeId();
    // Non-null date and time values are formatted into the stack buffer without building a
    // QString. Null ones fall through to toStorageValue, which binds them as NULL.
    if ((type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime) && !value.isNull()) {
        char text[32];
        const int length = storedText(value, text);
        const int rc = length <= 0 ? sqlite3_bind_null(m_stmt, position)
                                   : sqlite3_bind_text(m_stmt, position, text, length, SQLITE_TRANSIENT);
        if (rc != SQLITE_OK)
            throwSqliteError(m_db, rc, QStringLiteral("Parametri %1").arg(position));
        return;
    }
    int rc;
    switch (type) {
    case QMetaType::Double:
        // The exact type ids are read straight from constData, which skips a conversion. Any other
        // numeric type takes the default path.
        rc = sqlite3_bind_double(m_stmt, position, *static_cast<const double *>(value.constData()));
        break;
    case QMetaType::Int:
        rc = sqlite3_bind_int64(m_stmt, position, *static_cast<const int *>(value.constData()));
        break;
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(value.constData());
        // A null QString binds NULL, while an empty but non-null one binds an empty text.
        if (text.isNull()) {
            rc = sqlite3_bind_null(m_stmt, position);
            break;
        }
        const QByteArray utf8 = text.toUtf8();
        // The text is copied because utf8 is destroyed when this block ends.
        rc = sqlite3_bind_text64(m_stmt, position, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    default:
        rc = bindStored(position, toStorageValue(value));
    }
    if (rc != SQLITE_OK)
        throwSqliteError(m_db, rc, QStringLiteral("Parametri %1").arg(position));
}

// This handles exactly the types toStorageValue produces; the default case takes QString.
int Statement::bindStored(int position, const QVariant &stored)
{
    int rc;
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_stmt, position);
        break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(m_stmt, position, stored.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_stmt, position, stored.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = stored.toByteArray();
        rc = sqlite3_bind_blob64(m_stmt, position, bytes.constData(), sqlite3_uint64(bytes.size()),
                                 SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = stored.toString().toUtf8();
        rc = sqlite3_bind_text64(m_stmt, position, text.constData(), sqlite3_uint64(text.size()),
                                 SQLITE_TRANSIENT, SQLITE_UTF8);
        break;
    }
    }
    return rc;
}

void Statement::bind(const QString &name, const QVariant &value)
{
    QString key = name;
    // A bare name gets a colon, so "id" is looked up as ":id", while "@id" and "$id" are kept as
    // given.
    if (!key.startsWith(u':') && !key.startsWith(u'@') && !key.startsWith(u'$'))
        key.prepend(u':');
    const int position = sqlite3_bind_parameter_index(m_stmt, key.toUtf8().constData());
    // SQLite gives index 0 for a name the statement does not have.
    if (position == 0)
        throw DatabaseError(QStringLiteral("Parametria %1 ei löydy").arg(name), DatabaseError::Kind::NotFound);
    bind(position, value);
}

int Statement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_stmt);
}

QString Statement::parameterName(int position) const
{
    const char *name = sqlite3_bind_parameter_name(m_stmt, position);
    // The first character, the prefix, is skipped. A nameless "?" parameter gives null, so an
    // empty QString is returned.
    return name ? QString::fromUtf8(name + 1) : QString();
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The statement is reset before the throw so that a cached statement can be stepped again
    // later.
    sqlite3_reset(m_stmt);
    throwSqliteError(m_db, rc);
}

int Statement::execute()
{
    while (step()) {
    }
    // sqlite3_changes counts the rows of the connection's last completed INSERT, UPDATE or DELETE.
    // For a statement that changes no rows, it still gives that earlier count.
    return sqlite3_changes(m_db);
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
}

void Statement::clearBindings()
{
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QString Statement::columnDeclaredType(int column) const
{
    const char *type = sqlite3_column_decltype(m_stmt, column);
    return type ? QString::fromUtf8(type) : QString();
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 Statement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString Statement::text(int column) const
{
    // sqlite3_column_text is called before sqlite3_column_bytes so that the byte count is the
    // length of the UTF-8 text.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return data ? QString::fromUtf8(data, bytes) : QString();
}

QByteArray Statement::blob(int column) const
{
    // An empty blob gives a null pointer and 0 bytes, which makes an empty QByteArray.
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    return QByteArray(data, bytes);
}

QByteArrayView Statement::utf8(int column) const
{
    // A NULL column gives a null pointer and size 0, which is an empty view.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
}

QVariant Statement::value(int column) const
{
    // SQLITE_NULL falls to the default case and gives an invalid QVariant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
        return blob(column);
    default:
        return {};
    }
}

QString Statement::sql() const
{
    return QString::fromUtf8(sqlite3_sql(m_stmt));
}
