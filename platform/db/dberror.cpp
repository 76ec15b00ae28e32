/*
 * Turns SQLite result codes into DatabaseError values. throwSqliteError settles on one result
 * code, lets kindOf classify it, takes a Finnish message from sqliteProblem or else SQLite's own
 * text, and throws. sqliteProblem can also be used alone for a bare code.
 */
#include "platform/db/dberror.h"

#include <sqlite3.h>

#include <cerrno>

DatabaseError::DatabaseError(const QString &message, Kind kind, int sqliteCode)
    : std::runtime_error(message.toStdString())
    , m_message(message)
    , m_kind(kind)
    , m_sqliteCode(sqliteCode)
{
}

// Exact extended codes are tried first, then the primary code in the low byte.
// SQLITE_BUSY_SNAPSHOT counts as Busy, while SQLITE_CONSTRAINT_NOTNULL has a primary code that no
// case lists, so it is General.
static DatabaseError::Kind kindOf(int extended)
{
    switch (extended) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID:
        return DatabaseError::Kind::KeyViolation;
    case SQLITE_CONSTRAINT_CHECK:   // the only checks are the Alpha lengths
        return DatabaseError::Kind::ValueTooLong;
    }
    switch (extended & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseError::Kind::Busy;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatabaseError::Kind::Corrupt;
    case SQLITE_READONLY:
        return DatabaseError::Kind::ReadOnly;
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return DatabaseError::Kind::CannotOpen;
    }
    return DatabaseError::Kind::General;
}

QString sqliteProblem(int rc)
{
    // A full disk has no Kind of its own, so it is tested on the primary code before kindOf is
    // asked.
    if ((rc & 0xff) == SQLITE_FULL)
        return QStringLiteral("levy on täynnä. Vapauta levytilaa ja yritä uudelleen");
    switch (kindOf(rc)) {
    case DatabaseError::Kind::Corrupt:
        return QStringLiteral("tiedosto on vahingoittunut tai se ei ole tietokanta");
    case DatabaseError::Kind::ReadOnly:
        return QStringLiteral("tiedostoon tai sen kansioon ei voi kirjoittaa");
    case DatabaseError::Kind::CannotOpen:
        return QStringLiteral("tiedostoa ei ole tai sitä ei voi lukea");
    case DatabaseError::Kind::Busy:
        return QStringLiteral("tietokanta on toisen ohjelman käytössä. Sulje muut ohjelmat, jotka käyttävät samaa "
                              "tietokantaa (toinen Vexaro tai Tarmelo, myös toisella koneella), ja yritä uudelleen");
    default:
        return {};
    }
}

void throwSqliteError(sqlite3 *db, int rc, const QString &context)
{
    const int extended = db ? sqlite3_extended_errcode(db) : rc;
    // The connection's extended code is used only when its primary part agrees with rc; otherwise
    // rc stands as given.
    int code = (extended & 0xff) == (rc & 0xff) ? extended : rc;
    // A write the full disk refuses may come back as an I/O error (a
    // truncate or a size hint of the log, say): the system's error tells.
    if ((code & 0xff) == SQLITE_IOERR && db) {
        const int system = sqlite3_system_errno(db);
        if (system == ENOSPC || system == EDQUOT || system == EFBIG)
            code = SQLITE_FULL;
    }
    const DatabaseError::Kind kind = kindOf(code);
    QString text = sqliteProblem(code);
    if (text.isEmpty())
        text = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    if (kind == DatabaseError::Kind::KeyViolation)
        text = QStringLiteral("Avainrikkomus: ") + text;
    if (!context.isEmpty())
        text = context + QStringLiteral(": ") + text;
    // The code stored is the one that was classified, which is SQLITE_FULL after the I/O remapping
    // above.
    throw DatabaseError(text, kind, code);
}
