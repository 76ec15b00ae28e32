#pragma once

#include <QString>
#include <QByteArrayView>
#include <QDate>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement. Values are always bound, never spliced into
// the text. Dates, times and timestamps are bound in their stored text form
// ('YYYY-MM-DD', 'HH:MM:SS.zzz', 'YYYY-MM-DD HH:MM:SS.zzz'), Booleans as 0/1
// and a null or invalid variant as NULL.
class Statement {
public:
    Statement(sqlite3 *db, const QString &sql);
    ~Statement();
    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds by 1-based position or by name (":name", "@name" or "$name";
    // a bare name gets the ":" prefix).
    void bind(int position, const QVariant &value);
    void bind(const QString &name, const QVariant &value);
    int parameterCount() const;
    QString parameterName(int position) const;   // without its prefix character

    // Steps once; true while a row is available.
    bool step();
    // Runs a statement that returns no rows; gives the number of changed rows.
    int execute();
    void reset();           // keeps the bindings
    void clearBindings();

    int columnCount() const;
    QString columnName(int column) const;
    QString columnDeclaredType(int column) const;
    bool isNull(int column) const;
    qint64 integer(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    // The column's text as SQLite keeps it (UTF-8), valid until the next step.
    QByteArrayView utf8(int column) const;
    // The column's value in its stored form: qint64, double, QString, QByteArray or null.
    QVariant value(int column) const;

    sqlite3_stmt *handle() const { return m_stmt; }
    QString sql() const;

private:
    int bindStored(int position, const QVariant &stored);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
};

// Converts a program value to the form it is bound and stored in.
QVariant toStorageValue(const QVariant &value);
// Reads a stored date 'YYYY-MM-DD' (or the date part of a timestamp); an invalid date for other text.
QDate parseStoredDate(QByteArrayView text);
