#include "platform/db/tablewatch.h"

#include "platform/db/database.h"

void TableWatch::mark()
{
    m_marked = m_db.isOpen();
    if (!m_marked)
        return;
    // Asking for the serial first takes in the changes the log has not seen yet.
    m_seen = m_db.changes().serial();
    m_version = m_db.dataVersion();
}

bool TableWatch::unchanged()
{
    if (!m_marked || !m_db.isOpen())
        return false;
    ChangeLog &changes = m_db.changes();
    changes.serial();
    return m_seen >= changes.resetSerial() && m_version == m_db.dataVersion()
        && changes.changesSince(m_table, m_seen, m_rows) == ChangeLog::Answer::None;
}
