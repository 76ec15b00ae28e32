#pragma once

#include "platform/db/statement.h"

#include <QString>
#include <deque>
#include <unordered_map>

// Prepared statements of one connection kept by their SQL text, so that a
// statement run again and again (a row written per pay, a transaction's
// BEGIN and COMMIT) is parsed once. The oldest statement gives way when the
// cache is full, unless its rows are still being read. SQLite prepares a
// kept statement again by itself when the schema of the file has changed.
class StatementCache {
public:
    explicit StatementCache(std::size_t capacity = 64);

    // The statement for `sql`, reset and with no values bound.
    Statement &statement(sqlite3 *db, const QString &sql);
    // Finalizes every kept statement (before the connection closes).
    void clear();

private:
    std::size_t m_capacity;
    std::unordered_map<QString, Statement> m_statements;
    std::deque<QString> m_order;
};
