// Which rows a table shows, reading their values, taking in writes made on
// the connection, and searches given to SQL.
#include "platform/db/table.h"

#include "platform/db/schema.h"

#include <QScopeGuard>

namespace {

// Rowids read at once when the rows around a needed one are fetched.
constexpr int PageSize = 33;
// More written rows than this are taken in by reading the rowids again.
constexpr size_t RowsTakenInOneByOne = 256;

// Compares the stored structure with the one read at opening: name, field names, types and sizes
// in order, key length, and index names with their fields. Any difference makes reloadRows fall
// back to the full Dataset reload.
bool sameStructure(const TableDef &a, const TableDef &b)
{
    if (a.name != b.name || a.fields.size() != b.fields.size() || a.indexes.size() != b.indexes.size()
        || a.primaryKeyFieldCount != b.primaryKeyFieldCount)
        return false;
    for (qsizetype i = 0; i < a.fields.size(); ++i) {
        if (a.fields[i].name != b.fields[i].name || a.fields[i].type != b.fields[i].type || a.fields[i].size != b.fields[i].size)
            return false;
    }
    for (qsizetype i = 0; i < a.indexes.size(); ++i) {
        if (a.indexes[i].name != b.indexes[i].name || a.indexes[i].fields != b.indexes[i].fields)
            return false;
    }
    return true;
}

// Binds `values` to consecutive placeholders starting at 1-based index `first`.
void bindAll(Statement &statement, int first, const QVariantList &values)
{
    for (qsizetype i = 0; i < values.size(); ++i)
        statement.bind(first + int(i), values[i]);
}

} // namespace

FilterSql Table::rowCondition()
{
    QStringList conditions;
    QVariantList bindings;
    // Column terms of the first `count` order fields. With `collate`, a case-insensitive order
    // term carries its collation, so range comparisons sort the way the order does.
    const auto keyTerms = [&](qsizetype count, bool collate) {
        QStringList terms;
        for (qsizetype i = 0; i < count; ++i) {
            terms << quoteIdentifier(field(m_order[i].field).name()) + FilterSqlText::collated(collate && m_order[i].caseInsensitive);
        }
        return terms;
    };
    if (m_master) {
        const QVariantList values = masterValues();
        // A master link without values shows no rows, through the constant false condition.
        if (values.isEmpty()) {
            conditions << QStringLiteral("0");
        } else {
            // Master values are compared with IS and without collation, so a NULL in the master
            // row matches NULL keys; e.g. master value 7 gives the term "<column> IS ?" with 7
            // bound.
            const QStringList terms = keyTerms(values.size(), false);
            for (qsizetype i = 0; i < values.size(); ++i) {
                conditions << terms[i] + QStringLiteral(" IS ?");
                bindings << values[i];
            }
        }
    }
    // A range bound becomes a row-value comparison over as many leading order fields as the
    // converted bound has values; e.g. start (3, 'B') gives (f1,f2) >= (?,?) with 3 and 'B' bound.
    const auto rangeCondition = [&](const QVariantList &values, const QString &op) {
        const QVariantList converted = convertKey(values);
        QStringList marks;
        for (const QVariant &value : converted) {
            marks << QStringLiteral("?");
            bindings << value;
        }
        conditions << QStringLiteral("(%1) %2 (%3)").arg(keyTerms(converted.size(), true).join(u','), op, marks.join(u','));
    };
    // An empty or absent bound leaves that side of the range open.
    if (m_rangeStart && !m_rangeStart->isEmpty())
        rangeCondition(*m_rangeStart, QStringLiteral(">="));
    if (m_rangeEnd && !m_rangeEnd->isEmpty())
        rangeCondition(*m_rangeEnd, QStringLiteral("<="));

    // The filter goes to SQL as far as it can be translated. An active filter handler, or a
    // translation marked incomplete, makes each row read also be checked in memory with accepts().
    m_memoryFilter = hasActiveFilterHandler();
    if (const FilterExpression *filter = activeFilter()) {
        bool complete = true;
        const FilterSql sql = filter->toSql(
            [this](const QString &name) -> std::optional<FilterSqlColumn> {
                const Field *found = findField(name);
                // Only data fields map to columns; any other name gets no column.
                if (!found || found->kind() != FieldKind::Data)
                    return std::nullopt;
                return FilterSqlColumn{quoteIdentifier(found->name()), found->type()};
            },
            filterOptions(), complete);
        if (!sql.text.isEmpty()) {
            conditions << sql.text;
            bindings << sql.values;
        }
        m_memoryFilter = m_memoryFilter || !complete;
    }
    return {conditions.join(QStringLiteral(" AND ")), bindings};
}

QString Table::orderClause() const
{
    QStringList order;
    for (const OrderTerm &term : m_order) {
        QString text = quoteIdentifier(field(term.field).name()) + FilterSqlText::collated(term.caseInsensitive);
        if (term.descending)
            text += QStringLiteral(" DESC");
        order << text;
    }
    // The rowid as last term gives rows with equal keys one fixed order, reversed together with an
    // all-descending order.
    order << (descendingOrder() ? QStringLiteral("rowid DESC") : QStringLiteral("rowid"));
    return order.join(u',');
}

// The connection's write serial and data version are taken before the query, so writes made after
// it still count as new for catchUp and showAgain.
void Table::selectRows()
{
    Database &db = *m_db;
    m_masterMoved = false;
    m_seen = db.changes().serial();
    m_dataVersion = db.dataVersion();
    m_condition = rowCondition();
    std::vector<RecordPtr> read;
    std::vector<qint64> rowids = readRows(m_memoryFilter, read);
    // A few rows are read whole at once, by rowid.
    m_whole = rowids.size() <= WholeRows;
    if (!m_whole)
        read.clear();
    else if (!m_memoryFilter)
        read = readWhole(rowids);
    setRowids(std::move(rowids), std::move(read));
}

std::vector<RecordPtr> Table::readWhole(const std::vector<qint64> &rowids)
{
    // One record per rowid, in the given order, filled through fetchRecords. Values are sized to
    // fieldCount so fields past the stored columns have slots. Records count as calculated only
    // when the dataset has no calculated fields.
    std::vector<RecordPtr> rows;
    std::vector<Record *> unread;
    for (const qint64 rowid : rowids) {
        auto record = std::make_shared<Record>();
        record->rowid = rowid;
        record->loaded = false;
        unread.push_back(record.get());
        rows.push_back(std::move(record));
    }
    fetchRecords(unread);
    for (const RecordPtr &record : rows) {
        record->values.resize(fieldCount());
        record->calculated = !hasCalculatedFields();
    }
    return rows;
}

// The extra `condition` comes before the shown rows' condition, so its placeholders come first:
// callers bind theirs from 1 and m_condition.values after them.
QString Table::fromShownRows(const QString &condition) const
{
    QStringList conditions;
    for (const QString &part : {condition, m_condition.text}) {
        if (!part.isEmpty())
            conditions << part;
    }
    QString from = QStringLiteral(" FROM ") + quoteIdentifier(m_def.name);
    if (!conditions.isEmpty())
        from += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    return from;
}

std::vector<qint64> Table::readRows(bool withValues, std::vector<RecordPtr> &read)
{
    QString sql = QStringLiteral("SELECT rowid");
    if (withValues)
        sql += u',' + columnList();
    sql += fromShownRows() + QStringLiteral(" ORDER BY ") + orderClause();
    // Kept for the next reading of the same rows (a filter chosen again, a refresh).
    Statement &statement = m_readRows.statement(m_db->handle(), sql);
    // The guard resets the cached statement on every exit, exceptions included, so it can be used
    // again.
    const auto done = qScopeGuard([&statement] { statement.reset(); });
    // The values must come from the same rowCondition call as the text in fromShownRows, or the
    // placeholders would not line up.
    bindAll(statement, 1, m_condition.values);
    std::vector<qint64> rowids;
    RecordPtr record;
    while (statement.step()) {
        if (!withValues) {
            rowids.push_back(statement.integer(0));
            continue;
        }
        // Rows a filter must look at in memory are read whole, once; past a
        // small table's size only the rowids are kept.
        if (!record)
            record = std::make_shared<Record>();
        record->rowid = statement.integer(0);
        readColumns(statement, 1, *record);
        record->values.resize(fieldCount());
        record->calculated = !hasCalculatedFields();
        // A row the filter rejects leaves the record in place, and the next row overwrites it.
        if (m_memoryFilter && !accepts(calculated(*record)))
            continue;
        rowids.push_back(record->rowid);
        // After WholeRows records are kept, the record is no longer moved out, so one record is
        // reused for each later row and only its rowid is kept.
        if (read.size() < WholeRows)
            read.push_back(std::move(record));
    }
    return rowids;
}

void Table::reloadRows()
{
    Database &db = database();
    // A different connection or a changed stored structure needs the full Dataset reload;
    // otherwise only the order is resolved again and the rows are selected anew.
    if (&db != m_db || !sameStructure(db.tableStructure(bareName()), m_def)) {
        Dataset::reloadRows();
        return;
    }
    resolveOrder();
    selectRows();
}

// A missing connection or an empty list reads nothing. Rows no longer stored leave their records
// unfilled.
void Table::fetchRecords(const std::vector<Record *> &records)
{
    if (!m_db || records.empty())
        return;
    const QString from = QStringLiteral(" FROM ") + quoteIdentifier(m_def.name);
    // A single record uses a kept one-row query. More records are read in pages of PageSize rowids
    // through a kept IN query.
    if (records.size() == 1) {
        if (!m_fetchOne)
            m_fetchOne.emplace(m_db->prepare(QStringLiteral("SELECT ") + columnList() + from + QStringLiteral(" WHERE rowid = ?")));
        const auto done = qScopeGuard([this] { m_fetchOne->reset(); });
        m_fetchOne->bind(1, records.front()->rowid);
        if (m_fetchOne->step())
            readColumns(*m_fetchOne, 0, *records.front());
        return;
    }
    if (!m_fetchPage) {
        const QString marks = QStringLiteral("?,").repeated(PageSize - 1) + u'?';
        m_fetchPage.emplace(m_db->prepare(QStringLiteral("SELECT rowid,") + columnList() + from
                                          + QStringLiteral(" WHERE rowid IN (") + marks + u')'));
    }
    for (size_t first = 0; first < records.size(); first += PageSize) {
        const size_t count = qMin(records.size() - first, size_t(PageSize));
        const auto done = qScopeGuard([this] { m_fetchPage->reset(); });
        // Every page binds all PageSize placeholders, and unused ones get NULL, which matches no
        // rowid; e.g. 40 records give a page of 33 and a page of 7 plus 26 NULLs.
        for (int i = 0; i < PageSize; ++i)
            m_fetchPage->bind(i + 1, size_t(i) < count ? QVariant(records[first + size_t(i)]->rowid) : QVariant());
        while (m_fetchPage->step()) {
            const qint64 rowid = m_fetchPage->integer(0);
            // Rows come back in any order, so each is matched to its record by rowid within the
            // current page.
            for (size_t i = first; i < first + count; ++i) {
                if (records[i]->rowid == rowid) {
                    readColumns(*m_fetchPage, 1, *records[i]);
                    break;
                }
            }
        }
    }
}

// Takes in the connection's writes made since m_seen and returns true when rows were selected
// again or taken in.
bool Table::catchUp()
{
    if (!m_db || !m_db->isOpen())
        return false;
    ChangeLog &changes = m_db->changes();
    const quint64 serial = changes.serial();
    if (serial == m_seen)
        return false;
    std::vector<qint64> rowids;
    const ChangeLog::Answer answer = changes.changesSince(m_storedName, m_seen, rowids);
    // m_seen moves forward even when none of the writes touched this table, so the same writes are
    // not examined twice.
    m_seen = serial;
    if (answer == ChangeLog::Answer::None)
        return false;
    // When the log cannot tell which rows changed, or more than RowsTakenInOneByOne did, the
    // rowids are read again; e.g. 300 written rows cause one selectRows, while 10 are read one by
    // one.
    if (answer == ChangeLog::Answer::Unknown || rowids.size() > RowsTakenInOneByOne)
        selectRows();
    else
        takeInRows(rowids);
    return true;
}

void Table::takeInRows(const std::vector<qint64> &rowids)
{
    // `rowids` is sorted. Each row written leaves its place and comes back
    // where the order puts it, if it still matches.
    removeRowids(rowids);
    Statement &statement = m_takeIn.statement(m_db->handle(), QStringLiteral("SELECT ") + columnList()
                                                                 + fromShownRows(QStringLiteral("rowid = ?")));
    const auto done = qScopeGuard([&statement] { statement.reset(); });
    // The filter's values are bound once, after the rowid placeholder at 1; each row then binds
    // only its rowid.
    bindAll(statement, 2, m_condition.values);
    for (size_t i = 0; i < rowids.size(); ++i) {
        statement.reset();
        statement.bind(1, rowids[i]);
        // A deleted row, or one that no longer meets the SQL condition, returns nothing and stays
        // out.
        if (!statement.step())
            continue;
        const auto record = std::make_shared<Record>();
        record->rowid = rowids[i];
        readColumns(statement, 0, *record);
        record->values.resize(fieldCount());
        record->calculated = false;
        if (m_memoryFilter && !accepts(calculated(*record)))
            continue;
        // Held as a read row is (a table held whole keeps it).
        insertOrdered(record);
    }
}

Table::ShownRows Table::shownRows() const
{
    ShownRows shown;
    shown.filter = filterState();
    // With the table closed, without a connection, with a master link or with a master reload
    // pending, only the filter is captured.
    if (!isActive() || !m_db || m_master || reloadPending())
        return shown;
    // Rows written but not yet taken in are taken in when the rows come back.
    shown.rows = visibleRowids();
    shown.condition = m_condition;
    shown.memoryFilter = m_memoryFilter;
    shown.whole = m_whole;
    shown.seen = m_seen;
    shown.dataVersion = m_dataVersion;
    shown.opening = m_openings;
    shown.indexName = m_indexName;
    shown.indexFieldNames = m_indexFieldNames;
    shown.rangeStart = m_rangeStart;
    shown.rangeEnd = m_rangeEnd;
    return shown;
}

void Table::showAgain(ShownRows shown)
{
    // The saved rowids are reused only on the same opening and an open connection, with no master
    // link, the same order and range, an unchanged data version, and a saved serial not older than
    // the change log's reset serial.
    const bool same = shown.opening == m_openings && isActive() && m_db && m_db->isOpen() && !m_master
        && shown.indexName == m_indexName && shown.indexFieldNames == m_indexFieldNames
        && shown.rangeStart == m_rangeStart && shown.rangeEnd == m_rangeEnd
        && shown.dataVersion == m_db->dataVersion() && shown.seen >= m_db->changes().resetSerial();
    if (!same) {
        // A closed table takes back only the filter text and whether it is on.
        if (!isActive()) {
            setFilter(shown.filter.text);
            setFiltered(shown.filter.filtered);
            return;
        }
        // An open table that cannot reuse the rows applies the filter with no rows and reloads,
        // which selects them anew.
        showFiltered(shown.filter, {}, {});
        reload();
        return;
    }
    m_condition = shown.condition;
    m_memoryFilter = shown.memoryFilter;
    m_whole = shown.whole;
    m_dataVersion = shown.dataVersion;
    // The writes since the rows were put aside are taken in at the next read.
    m_seen = shown.seen;
    // A table held whole reads its rows' values again by rowid; otherwise values are read on
    // demand.
    std::vector<RecordPtr> held = m_whole ? readWhole(shown.rows) : std::vector<RecordPtr>();
    showFiltered(shown.filter, std::move(shown.rows), std::move(held));
}

// One term per field, joined with AND. A field that is not data, or is binary or graphic, gives
// up, so the caller searches in memory. Text keys compare whole or as a prefix, collated when
// case-insensitive. Other keys are first converted to the field's type.
bool Table::locateCondition(const std::vector<int> &fields, const QVariantList &values, LocateOptions options,
                            FilterSql &condition) const
{
    QStringList terms;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Field &keyField = field(fields[i]);
        if (keyField.kind() != FieldKind::Data || keyField.type() == FieldType::Binary || keyField.type() == FieldType::Graphic)
            return false;
        const QString column = quoteIdentifier(keyField.name());
        const QVariant &key = values[qsizetype(i)];
        // An empty string counts as no value, so a search for it finds only NULL columns.
        if (key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty())) {
            terms << column + QStringLiteral(" IS NULL");
            continue;
        }
        if (isTextType(keyField.type())) {
            const QString text = key.toString();
            if (!options.partialKey) {
                terms << column + QStringLiteral(" = ?") + FilterSqlText::collated(options.caseInsensitive);
                condition.values << text;
            } else {
                const FilterSql start = FilterSqlText::startsWith(column, text, options.caseInsensitive);
                terms << start.text;
                condition.values << start.values;
            }
            continue;
        }
        QVariant converted;
        try {
            // A failed conversion is treated the same as a null result.
            converted = keyField.convert(key);
        } catch (const DatabaseError &) {
        }
        if (converted.isNull()) {
            // A key that is no value of the field's type matches no row.
            terms << QStringLiteral("0");
            continue;
        }
        terms << column + QStringLiteral(" = ?");
        condition.values << converted;
    }
    condition.text = terms.join(QStringLiteral(" AND "));
    return true;
}

int Table::findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options)
{
    FilterSql condition;
    // Tables held whole, and locates SQL cannot express exactly, are searched in memory by
    // Dataset::findRow.
    if (!m_db || m_whole || fields.empty() || !locateCondition(fields, values, options, condition))
        return Dataset::findRow(fields, values, options);
    Statement &statement = m_db->keptStatement(QStringLiteral("SELECT rowid") + fromShownRows(condition.text)
                                               + QStringLiteral(" ORDER BY ") + orderClause());
    const auto done = qScopeGuard([&statement] { statement.reset(); });
    bindAll(statement, 1, condition.values);
    // The locate's values bind first, then the shown rows' condition, in the order fromShownRows
    // puts their text.
    bindAll(statement, int(condition.values.size()) + 1, m_condition.values);
    // In the order of the rows: the first that is shown is the first match.
    while (statement.step()) {
        // A matching rowid that is not among the shown rows (e.g. one a memory filter rejected)
        // gives -1, and the search goes on to the next.
        const int row = rowOf(statement.integer(0));
        if (row >= 0)
            return row;
    }
    return -1;
}
