#pragma once

#include <QList>
#include <QVariant>
#include <memory>

// One row of a dataset: a value per field (data fields first, then the
// calculated and lookup fields) in the program's form: QString for text,
// double for numbers, int for integers, QDate/QTime/QDateTime, bool, QByteArray.
struct Record {
    QList<QVariant> values;
    qint64 rowid = 0;   // where the row lives in its table; 0 for rows not stored
    // False while only the rowid is known: the values are read when first needed.
    bool loaded = true;
    // False while the calculated and lookup fields wait to be filled when first read.
    bool calculated = true;
    quint64 fetchMark = 0;   // which reading of a table's row this is, to give up the oldest first
};

using RecordPtr = std::shared_ptr<Record>;

// A position in a dataset that stays valid while the row exists: a stored
// row of a dataset read on demand is found again by its rowid, a row held in
// memory (or one not yet stored) by the row itself.
class Bookmark {
public:
    Bookmark() = default;
    bool isNull() const { return !m_stored && m_record.expired(); }

private:
    friend class Dataset;
    explicit Bookmark(const RecordPtr &record) : m_record(record) {}
    explicit Bookmark(qint64 rowid) : m_rowid(rowid), m_stored(true) {}
    std::weak_ptr<Record> m_record;
    qint64 m_rowid = 0;
    bool m_stored = false;
};
