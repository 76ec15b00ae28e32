#pragma once

#include "platform/db/dataset.h"

#include <QPointer>

class Database;

// The station's newest weighings ("Viimeksi lisätty"): the diary events of
// the latest entry times, newest first, with their worker's name. Opening
// reads their rowids by the index on the entry time; a save takes its one
// row in at the top and the oldest leaves, the others are not read again.
class TViimeisimmat : public Dataset {
    Q_OBJECT
public:
    static constexpr int Rivit = 30;

    explicit TViimeisimmat(QObject *parent = nullptr);
    void setDatabase(Database *database);

    // Takes in the stored event `tunnus` where its entry time puts it; its
    // row, or -1 when the event is not among the newest.
    int lisaa(qint64 tunnus);

    // The statements: the rowids of the newest, a page of rows' values by
    // rowid, the rowid of an event by its number.
    static QString rivitLause();
    static QString arvotLause();
    static QString rowidLause();

protected:
    void openData() override;
    void writeInsert(Record &) override {}
    void writeUpdate(const Record &, Record &) override {}
    void writeDelete(const Record &) override {}
    bool isReadOnly() const override { return true; }
    bool selectsRows() const override { return true; }
    bool holdsAllValues() const override { return true; }
    void reloadRows() override;
    void fetchRecords(const std::vector<Record *> &records) override;
    // The order of rivitLause: entry time, then rowid, both descending.
    int compareRecords(const Record &a, const Record &b) const override;

private:
    void readRowids();

    QPointer<Database> m_db;
};
