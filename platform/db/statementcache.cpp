#include "platform/db/statementcache.h"

#include <sqlite3.h>

#include <algorithm>

StatementCache::StatementCache(std::size_t capacity)
    : m_capacity(capacity)
{
}

Statement &StatementCache::statement(sqlite3 *db, const QString &sql)
{
    if (const auto found = m_statements.find(sql); found != m_statements.end()) {
        found->second.reset();
        found->second.clearBindings();
        return found->second;
    }
    Statement prepared(db, sql);
    if (m_statements.size() >= m_capacity) {
        // A statement whose rows are still being read stays valid for its
        // reader: the oldest of the others gives way.
        const auto oldest = std::find_if(m_order.begin(), m_order.end(), [this](const QString &text) {
            return !sqlite3_stmt_busy(m_statements.at(text).handle());
        });
        if (oldest != m_order.end()) {
            m_statements.erase(*oldest);
            m_order.erase(oldest);
        }
    }
    m_order.push_back(sql);
    return m_statements.emplace(sql, std::move(prepared)).first->second;
}

void StatementCache::clear()
{
    m_statements.clear();
    m_order.clear();
}
