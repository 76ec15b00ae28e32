#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite C API as the benchmarks' reference side calls it. Every return
// code is checked: a call that does not give the code it should prints
// SQLite's message and ends the program, so no reference figure ever comes
// from a failed call.
namespace raw {

// Ends the program unless `rc` is `expected`.
void check(int rc, sqlite3 *db, const char *call, int expected = 0);

// Opens an existing database file for reading and writing, with the
// "FINNISH" collation its text indexes use.
sqlite3 *open(const QString &file);
void close(sqlite3 *db);
void exec(sqlite3 *db, const char *sql);

class Statement {
public:
    Statement(sqlite3 *db, const QByteArray &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int position, qint64 value);
    void bind(int position, double value);
    void bind(int position, const QByteArray &utf8);
    // True for a row, false when done.
    bool step();
    void reset();
    sqlite3_stmt *handle() const { return m_statement; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

// The statements run on a connection while the recorder lives, each with its
// values written in, as SQLite's trace gives them; statements of triggers
// are left out.
class Recorder {
public:
    explicit Recorder(sqlite3 *db);
    ~Recorder();
    Recorder(const Recorder &) = delete;
    Recorder &operator=(const Recorder &) = delete;
    QList<QByteArray> statements;

private:
    static int trace(unsigned, void *self, void *statement, void *text);
    sqlite3 *m_db;
};

// Runs `statements` in their order, every row read column by column: each
// number added to `sum`, each text by its length.
void replay(sqlite3 *db, const QList<QByteArray> &statements, double &sum);

} // namespace raw
