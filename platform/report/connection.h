#pragma once

#include "platform/db/dataset.h"

#include <QPointer>
#include <QString>

class Dataset;

namespace report {

// A named report connection over one dataset. A run takes the connection
// with begin(): the dataset is opened when it is closed and its current row
// remembered; end() returns it to that state (closed again, or back on the
// remembered row).
class Connection {
public:
    Connection() = default;
    Connection(const QString &name, Dataset *dataset) : m_name(name), m_dataset(dataset) {}

    const QString &name() const { return m_name; }
    Dataset *dataset() const { return m_dataset.data(); }
    void rebind(Dataset *dataset) { m_dataset = dataset; }

    void begin();
    void end();

private:
    QString m_name;
    QPointer<Dataset> m_dataset;
    bool m_opened = false;
    Bookmark m_bookmark;
    int m_depth = 0;
};

} // namespace report
