#include "rawsqlite.h"

#include "platform/db/collation.h"

#include <cstdio>
#include <cstdlib>
#include <sqlite3.h>

namespace raw {

void check(int rc, sqlite3 *db, const char *call, int expected)
{
    if (rc == expected)
        return;
    std::fprintf(stderr, "%s: SQLite %d: %s\n", call, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    std::exit(3);
}

sqlite3 *open(const QString &file)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    check(rc, db, "sqlite3_open_v2");
    Collation::registerOn(db);
    return db;
}

void close(sqlite3 *db)
{
    check(sqlite3_close(db), db, "sqlite3_close");
}

void exec(sqlite3 *db, const char *sql)
{
    check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

Statement::Statement(sqlite3 *db, const QByteArray &sql)
    : m_db(db)
{
    check(sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &m_statement, nullptr), db, "sqlite3_prepare_v2");
}

Statement::~Statement()
{
    // Finalizing gives the code of the last step again; that one was checked.
    sqlite3_finalize(m_statement);
}

void Statement::bind(int position, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, position, value), m_db, "sqlite3_bind_int64");
}

void Statement::bind(int position, double value)
{
    check(sqlite3_bind_double(m_statement, position, value), m_db, "sqlite3_bind_double");
}

void Statement::bind(int position, const QByteArray &utf8)
{
    check(sqlite3_bind_text(m_statement, position, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT), m_db,
          "sqlite3_bind_text");
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    check(rc, m_db, "sqlite3_step", SQLITE_DONE);
    return false;
}

void Statement::reset()
{
    check(sqlite3_reset(m_statement), m_db, "sqlite3_reset");
}

Recorder::Recorder(sqlite3 *db)
    : m_db(db)
{
    check(sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Recorder::trace, this), db, "sqlite3_trace_v2");
}

Recorder::~Recorder()
{
    sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
}

int Recorder::trace(unsigned, void *self, void *statement, void *text)
{
    if (const char *t = static_cast<const char *>(text); t && t[0] == '-' && t[1] == '-')
        return 0;
    if (char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
        static_cast<Recorder *>(self)->statements << QByteArray(expanded);
        sqlite3_free(expanded);
    }
    return 0;
}

void replay(sqlite3 *db, const QList<QByteArray> &statements, double &sum)
{
    for (const QByteArray &sql : statements) {
        Statement s(db, sql);
        while (s.step()) {
            for (int c = 0; c < sqlite3_column_count(s.handle()); ++c)
                sum += sqlite3_column_type(s.handle(), c) == SQLITE_TEXT ? double(sqlite3_column_bytes(s.handle(), c))
                                                                         : sqlite3_column_double(s.handle(), c);
        }
    }
}

} // namespace raw
