/*
 * Keeps a dataset's open state and current row across a report run, counting nested begin/end
 * pairs.
 */
#include "platform/report/connection.h"

#include "platform/db/dataset.h"

namespace report {

void Connection::begin()
{
    // Only the outermost begin acts: begin, begin, end, end opens and restores once.
    if (!m_dataset || m_depth++ > 0)
        return;
    m_opened = !m_dataset->isActive();
    if (m_opened)
        m_dataset->open();
    else
        m_bookmark = m_dataset->bookmark();
}

void Connection::end()
{
    if (!m_dataset || m_depth == 0 || --m_depth > 0)
        return;
    if (m_opened) {
        m_dataset->close();
        m_opened = false;
    } else if (m_dataset->isActive() && m_dataset->bookmarkValid(m_bookmark)) {
        m_dataset->gotoBookmark(m_bookmark);
    }
    m_bookmark = Bookmark();
}

} // namespace report
