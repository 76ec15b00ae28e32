#pragma once

#include <QString>
#include <stdexcept>

// A failure of the database itself (SQLite or the dataset layer's own checks).
// Callers tell a key violation apart from other errors by kind().
class DatabaseError : public std::runtime_error {
public:
    enum class Kind {
        General,       // any other failure
        KeyViolation,  // duplicate primary key or unique index value
        ValueTooLong,  // a text longer than its Alpha field
        NotFound,      // unknown table, field or connection
        Busy,          // the file is locked by another user
        Corrupt,       // the file is damaged or not a database
        ReadOnly,      // the file or its folder cannot be written
        CannotOpen,    // the file is missing or cannot be read
    };

    explicit DatabaseError(const QString &message, Kind kind = Kind::General, int sqliteCode = 0);

    QString message() const { return m_message; }
    Kind kind() const { return m_kind; }
    bool isKeyViolation() const { return m_kind == Kind::KeyViolation; }
    // SQLite's extended result code, 0 when the layer raised the error itself.
    int sqliteCode() const { return m_sqliteCode; }

private:
    QString m_message;
    Kind m_kind;
    int m_sqliteCode;
};

// Raised by an event handler to cancel the operation that fired it without a
// message (a "silent abort"). The operation leaves the data unchanged.
class SilentAbort : public std::exception {
public:
    const char *what() const noexcept override { return "silent abort"; }
};

struct sqlite3;
// The Finnish text of a damaged, read-only or unreadable database for an
// SQLite result code; empty for other codes, whose own text is kept.
QString sqliteProblem(int rc);
// Throws a DatabaseError for result code `rc` of `db` with `context` first.
[[noreturn]] void throwSqliteError(sqlite3 *db, int rc, const QString &context = {});
