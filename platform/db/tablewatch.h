#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

class Database;

// Tells whether a table of a connection's main database may have been
// written since a moment, so that values read from it can be kept until
// then: a write through any table, query or statement of the connection
// (SQLite's update hook, through the connection's ChangeLog), a rollback,
// a reconnection, or a commit by another connection to the file (the data
// version) counts as written.
class TableWatch {
public:
    TableWatch(Database &db, const QByteArray &table) : m_db(db), m_table(table) {}

    // Marks now as the moment the kept values are read.
    void mark();
    // True when the table is known to be unwritten since mark(); false
    // before the first mark and while the connection is closed.
    bool unchanged();

private:
    Database &m_db;
    QByteArray m_table;
    bool m_marked = false;
    quint64 m_seen = 0;
    qint64 m_version = 0;
    std::vector<qint64> m_rows;
};
