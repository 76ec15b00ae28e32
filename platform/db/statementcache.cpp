#include "platform/db/statementcache.h"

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
        m_statements.erase(m_order.front());
        m_order.pop_front();
    }
    m_order.push_back(sql);
    return m_statements.emplace(sql, std::move(prepared)).first->second;
}

void StatementCache::clear()
{
    m_statements.clear();
    m_order.clear();
}
