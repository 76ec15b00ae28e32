#pragma once

#include "platform/db/dataset.h"
#include "platform/db/databaseref.h"
#include "platform/db/filtersql.h"
#include "platform/db/statement.h"
#include "platform/db/statementcache.h"

#include <QPointer>
#include <optional>

// A dataset over one table of a database, in the order of an index: a window
// onto the stored rows. Opening, refreshing and changing the range, the master
// row or the filter read the rowids of the matching rows in order with one
// query; the values of a row are read when first needed, some rows around it
// with them. Writes made on the connection through any table, query or
// statement are taken in at the next move or read. Rows are written by
// primary key (by rowid when the table is unkeyed). A range or a master link
// limits the rows to those whose leading index fields match.
class Table : public Dataset {
    Q_OBJECT
public:
    explicit Table(QObject *parent = nullptr);
    ~Table() override;

    QString databaseName() const { return m_database.name(); }
    void setDatabaseName(const QString &name);
    void setDatabase(Database *database);
    Database &database() const { return m_database.resolve(); }

    // The table name; a file extension (".DB") is ignored.
    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name);

    // The order: a secondary index by its logical name (case counts), or
    // fields separated by ";". Both empty: the primary key.
    QString indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    QString indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &names);
    // The fields of the current order.
    QStringList indexFields() const;

    // Moves to the row whose leading index fields equal `values`; false when none.
    bool findKey(const QVariantList &values);
    // Moves to the first row whose leading index fields are at or after `values`.
    void findNearest(const QVariantList &values);

    // Limits the rows to leading index fields between `start` and `end` (inclusive).
    void setRange(const QVariantList &start, const QVariantList &end);
    void cancelRange();

    // Shows only rows whose leading index fields equal `masterFields` (";") of
    // the master's current row; new rows take those values.
    void setMasterSource(Dataset *master, const QString &masterFields);

    // The rows shown now with their filter, to be shown again by showAgain()
    // after the table has shown other rows for a while (a form narrows it to
    // the row it works on).
    struct ShownRows {
        FilterState filter;
        std::vector<qint64> rows;
        FilterSql condition;
        bool memoryFilter = false;
        bool whole = false;
        quint64 seen = 0;
        qint64 dataVersion = 0;
        quint64 opening = 0;
        QString indexName;
        QString indexFieldNames;
        std::optional<QVariantList> rangeStart;
        std::optional<QVariantList> rangeEnd;
    };
    ShownRows shownRows() const;
    // Shows `rows` again with their filter. Only the rows written on the
    // connection since are read again; when another connection has written,
    // or the order, range or master link changed, the filter is applied anew.
    void showAgain(ShownRows rows);

    // Deletes every row of the table.
    void emptyTable();
    // Reads the rows again keeping the current row.
    void refresh();

    bool exists() const;
    // Creates the table from `def` under this table's name.
    void createTable(const TableDef &def);
    // Closes and drops the table.
    void deleteTable();
    // The structure read when the table was opened.
    const TableDef &tableDef() const { return m_def; }

protected:
    void openData() override;
    void closeData() override;
    void writeInsert(Record &record) override;
    void writeUpdate(const Record &before, Record &record) override;
    void writeDelete(const Record &record) override;
    bool isOrdered() const override { return true; }
    int compareRecords(const Record &a, const Record &b) const override;
    void initNewRecord(Record &record) override;
    bool belongs(const Record &record) const override;
    bool selectsRows() const override { return true; }
    void fetchRecords(const std::vector<Record *> &records) override;
    void reloadRows() override;
    bool catchUp() override;
    bool reloadPending() const override { return m_masterMoved; }
    bool holdsAllValues() const override { return m_whole; }
    int findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options) override;

private:
    struct OrderTerm {
        int field;
        bool descending;
        bool caseInsensitive;
    };

    QString bareName() const;
    void resolveOrder();
    int compareKey(const Record &record, const QVariantList &values) const;
    int keyPosition(const QVariantList &key) const;
    QVariantList convertKey(const QVariantList &values) const;
    QVariantList masterValues() const;
    QString keyCondition(const Record &record, QVariantList &bindings) const;
    // Rows: the condition of the current master row, range and filter.
    FilterSql rowCondition();
    QString orderClause() const;
    // An order all descending reverses the rows of equal keys too, as SQLite
    // reads an ascending index backwards.
    bool descendingOrder() const;
    // " FROM <table> WHERE …": `condition` and the condition of the rows shown.
    QString fromShownRows(const QString &condition = {}) const;
    // The table's columns for a SELECT, in the order of its fields.
    const QString &columnList() const { return m_columnList; }
    void readColumns(const Statement &statement, int first, Record &record) const;
    // Reads the rowids (and, when the filter is evaluated in memory, the rows) that match.
    void selectRows();
    // The rowids of the rows that match, in order. With `withValues` the rows
    // are read whole and filtered in memory, and the first of them, up to the
    // size of a table held whole, are kept in `read`.
    std::vector<qint64> readRows(bool withValues, std::vector<RecordPtr> &read);
    // The rows of `rowids` with their values, for a table held whole.
    std::vector<RecordPtr> readWhole(const std::vector<qint64> &rowids);
    // Takes in the rows `rowids` as they are stored now.
    void takeInRows(const std::vector<qint64> &rowids);
    // The condition of a locate in SQL; false when SQL cannot make it exactly.
    bool locateCondition(const std::vector<int> &fields, const QVariantList &values, LocateOptions options,
                         FilterSql &condition) const;
    // Runs `write` and stays up to date when it was before.
    template <typename Write> void ownWrite(Write write);
    void insertRecord(Record &record);
    void masterMoved();
    void reopenIfActive();

    // Tables of at most this many rows are held whole: searched in memory by key,
    // which measured several times faster than a query per search (pay types,
    // base data); larger ones are read on demand.
    static constexpr size_t WholeRows = 512;

    DatabaseRef m_database;
    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    TableDef m_def;
    QList<OrderTerm> m_order;
    QString m_columnList;
    bool m_hasAutoincrement = false;
    std::optional<Statement> m_insert;
    std::optional<Statement> m_fetchOne;
    std::optional<Statement> m_fetchPage;
    StatementCache m_readRows{4};        // the rows' rowids under the filters used last
    StatementCache m_takeIn{1};          // a written row read again under the filter used last
    QPointer<Database> m_db;            // the connection the rows were read from
    QByteArray m_storedName;            // the table's name in the file, for its written rows
    quint64 m_seen = 0;                 // the connection's writes taken in so far
    FilterSql m_condition;              // of the rows read
    bool m_memoryFilter = false;        // the filter (or its handler) needs evaluating in memory
    bool m_whole = false;               // a small table: every row's values are held
    bool m_masterMoved = false;         // the rows of the new master row are read when next needed
    qint64 m_dataVersion = 0;           // the file's version (other connections' commits) when the rows were read
    std::optional<QVariantList> m_rangeStart;
    std::optional<QVariantList> m_rangeEnd;
    QPointer<Dataset> m_master;
    QStringList m_masterFields;
    quint64 m_openings = 0;             // tells rows of an earlier opening from this one's
};
