/*
 * Table is a Dataset over one SQLite table. Opening reads the table's structure from the Database,
 * builds fields from it, and sets the sort order from a named index, a field list or the primary
 * key. Writes use a prepared INSERT, kept for the current opening, or an UPDATE or DELETE built
 * per row and keyed by primary key or rowid. ownWrite keeps m_seen in step with the change log
 * when the table was current before the write. Key searches binary-search the visible rows in
 * m_order order, and belongs filters rows by the master's values and the range bounds.
 */
#include "platform/db/table.h"

#include "platform/db/schema.h"
#include "platform/db/valueorder.h"

#include <algorithm>

Table::Table(QObject *parent)
    : Dataset(parent)
{
}

Table::~Table() = default;

void Table::setDatabaseName(const QString &name)
{
    // The open data belongs to the old database, so the table closes before the name changes; the
    // same holds for the next two setters.
    close();
    m_database.setName(name);
}

void Table::setDatabase(Database *database)
{
    close();
    m_database.set(database);
}

void Table::setTableName(const QString &name)
{
    close();
    m_tableName = name;
}

QString Table::bareName() const
{
    return Schema::tableName(m_tableName);
}

void Table::reopenIfActive()
{
    if (isActive())
        reload();
}

void Table::setIndexName(const QString &name)
{
    // An index name and an index field list are exclusive, so setting one clears the other. An
    // active table is read again in the new order.
    m_indexName = name;
    m_indexFieldNames.clear();
    reopenIfActive();
}

void Table::setIndexFieldNames(const QString &names)
{
    m_indexFieldNames = names;
    m_indexName.clear();
    reopenIfActive();
}

QStringList Table::indexFields() const
{
    QStringList names;
    for (const OrderTerm &term : m_order)
        names << field(term.field).name();
    return names;
}

void Table::resolveOrder()
{
    m_order.clear();
    const auto addFields = [this](const QStringList &names, bool descending, bool caseInsensitive) {
        for (const QString &name : names) {
            const Field &field = fieldByName(name.trimmed());
            // Case-insensitive comparison applies only to fields of a text type.
            m_order.append({field.index(), descending, caseInsensitive && isTextType(field.type())});
        }
    };
    if (!m_indexName.isEmpty()) {
        for (const IndexDef &index : m_def.indexes) {
            if (index.name == m_indexName) {
                addFields(index.fields, index.descending, index.caseInsensitive);
                return;
            }
        }
        // A named index that the table lacks is an error rather than a silent change of order.
        throw DatabaseError(QStringLiteral("Taulussa %1 ei ole indeksiä %2").arg(m_def.name, m_indexName),
                            DatabaseError::Kind::NotFound);
    }
    if (!m_indexFieldNames.isEmpty()) {
        const QStringList names = m_indexFieldNames.split(u';', Qt::SkipEmptyParts);
        for (const IndexDef &index : m_def.indexes) {
            // The field list borrows its direction and case rule from an index with the same
            // fields in the same order, compared without regard to case.
            if (index.fields.join(u';').compare(names.join(u';'), Qt::CaseInsensitive) == 0) {
                addFields(names, index.descending, index.caseInsensitive);
                return;
            }
        }
        // A field list that matches no index is sorted ascending and case-sensitive.
        addFields(names, false, false);
        return;
    }
    // By default the first primaryKeyFieldCount fields form the order. A table without a primary
    // key has an empty order, so compareRecords sorts by rowid alone.
    for (int i = 0; i < m_def.primaryKeyFieldCount; ++i)
        m_order.append({i, false, false});
}

static QVariant readColumn(const Statement &statement, int column, FieldType type)
{
    if (statement.isNull(column))
        return {};
    // Number and Money are always read as doubles, even when SQLite stored an integer. Logical is
    // true for any nonzero integer.
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        return statement.text(column);
    case FieldType::Number:
    case FieldType::Money:
        return statement.real(column);
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return int(statement.integer(column));
    case FieldType::Logical:
        return statement.integer(column) != 0;
    case FieldType::Date: {
        // The date is parsed from SQLite's UTF-8 bytes without building a QString. Text that is
        // not a plain date falls back to fromStorage.
        const QDate date = parseStoredDate(statement.utf8(column));
        return date.isValid() ? QVariant(date) : fromStorage(statement.value(column), type);
    }
    default:
        return fromStorage(statement.value(column), type);
    }
}

void Table::readColumns(const Statement &statement, int first, Record &record) const
{
    // Columns are read from `first` onward in the order of m_def.fields, so the statement must
    // select them in that order.
    record.values.clear();
    // Appending without reserving: measured, many rows reserved to one exact
    // size were several times slower to allocate (see bench/dbbench).
    for (int i = 0; i < int(m_def.fields.size()); ++i)
        record.values.append(readColumn(statement, first + i, m_def.fields[i].type));
    record.loaded = true;
}

void Table::openData()
{
    Database &db = database();
    // The structure comes from the file, not from a definition held by the program, so the fields
    // match the stored columns.
    m_def = db.tableStructure(bareName());
    QStringList columns;
    for (const FieldDef &def : m_def.fields)
        columns << quoteIdentifier(def.name);
    m_columnList = columns.join(u',');
    m_hasAutoincrement = false;
    for (const FieldDef &def : m_def.fields) {
        addDataField(def.name, def.type, def.size);
        m_hasAutoincrement = m_hasAutoincrement || def.type == FieldType::Autoincrement;
    }
    resolveOrder();
    m_db = &db;
    m_storedName = m_def.name.toUtf8();
    // Prepared statements of an earlier opening may not fit the structure just read, so they are
    // dropped.
    m_insert.reset();
    m_fetchOne.reset();
    m_fetchPage.reset();
    m_readRows.clear();
    m_takeIn.clear();
    ++m_openings;
    selectRows();
    // The table closes itself before its connection closes. UniqueConnection keeps a reopen from
    // connecting twice.
    connect(&db, &Database::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
}

void Table::closeData()
{
    // Cached statements are released here, while the connection is still open.
    m_insert.reset();
    m_fetchOne.reset();
    m_fetchPage.reset();
    m_readRows.clear();
    m_takeIn.clear();
    m_db = nullptr;
}

template <typename Write>
void Table::ownWrite(Write write)
{
    ChangeLog &changes = database().changes();
    // This is measured before the write: the table counts as current only if it is on the same
    // database and has taken in every earlier change. If it was behind, m_seen is left unchanged
    // so that a later refresh still takes in those other changes.
    const bool upToDate = m_db == &database() && changes.serial() == m_seen;
    write();
    // The table places its own row; it has nothing else to take in.
    if (upToDate)
        m_seen = changes.serial();
}

QString Table::keyCondition(const Record &record, QVariantList &bindings) const
{
    // Without a primary key, a row is found by its rowid.
    if (m_def.primaryKeyFieldCount == 0) {
        bindings << record.rowid;
        return QStringLiteral("rowid = ?");
    }
    QStringList terms;
    for (int i = 0; i < m_def.primaryKeyFieldCount; ++i) {
        // IS rather than = lets a NULL key value match. The bindings are appended after any
        // already in the list, matching the order of the ? markers.
        terms << quoteIdentifier(m_def.fields[i].name) + QStringLiteral(" IS ?");
        bindings << record.values[i];
    }
    return terms.join(QStringLiteral(" AND "));
}

void Table::writeInsert(Record &record)
{
    ownWrite([&] { insertRecord(record); });
    // A small table that grows past the size held whole is read on demand
    // from now on, so that the rows appended to it give up their values too.
    if (m_whole && visibleRowids().size() >= WholeRows)
        m_whole = false;
}

void Table::insertRecord(Record &record)
{
    Database &db = database();
    const int count = int(m_def.fields.size());
    // The INSERT is prepared once per opening and reused for each new row.
    if (!m_insert) {
        QStringList columns;
        QStringList marks;
        for (const FieldDef &def : m_def.fields) {
            columns << quoteIdentifier(def.name);
            marks << QStringLiteral("?");
        }
        m_insert.emplace(db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(quoteIdentifier(m_def.name), columns.join(u','), marks.join(u','))));
    }
    m_insert->reset();
    for (int i = 0; i < count; ++i)
        m_insert->bind(i + 1, record.values[i]);
    m_insert->execute();
    record.rowid = db.lastInsertRowId();
    // The row is read back so that the record holds the values SQLite gave its Autoincrement
    // columns. This relies on SELECT * returning columns in field order.
    if (m_hasAutoincrement) {
        Statement back = db.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_def.name)));
        back.bind(1, record.rowid);
        if (back.step()) {
            for (int i = 0; i < count; ++i) {
                if (m_def.fields[i].type == FieldType::Autoincrement)
                    record.values[i] = readColumn(back, i, FieldType::Autoincrement);
            }
        }
    }
}

void Table::writeUpdate(const Record &before, Record &record)
{
    QStringList assignments;
    QVariantList bindings;
    for (int i = 0; i < int(m_def.fields.size()); ++i) {
        const QVariant &old = before.values[i];
        const QVariant &now = record.values[i];
        // A column counts as changed when its nullness or its value differs. Unchanged columns are
        // left out of the SET clause.
        if (old.isNull() == now.isNull() && old == now)
            continue;
        assignments << quoteIdentifier(m_def.fields[i].name) + QStringLiteral(" = ?");
        bindings << now;
    }
    // With nothing changed, no statement runs.
    if (assignments.isEmpty())
        return;
    // The key comes from the old values, so a changed key still finds the stored row. Its bindings
    // follow the SET bindings.
    const QString where = keyCondition(before, bindings);
    int changed = 0;
    ownWrite([&] {
        changed = database().execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                         .arg(quoteIdentifier(m_def.name), assignments.join(u','), where),
                                     bindings);
    });
    // No changed row means another writer deleted or rekeyed the row.
    if (changed == 0)
        throw DatabaseError(QStringLiteral("Muutettavaa riviä ei enää ole taulussa %1").arg(m_def.name),
                            DatabaseError::Kind::NotFound);
}

void Table::writeDelete(const Record &record)
{
    QVariantList bindings;
    const QString where = keyCondition(record, bindings);
    ownWrite([&] {
        database().execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(quoteIdentifier(m_def.name), where), bindings);
    });
}

int Table::compareRecords(const Record &a, const Record &b) const
{
    for (const OrderTerm &term : m_order) {
        int c = compareValues(a.values[term.field], b.values[term.field], term.caseInsensitive);
        if (term.descending)
            c = -c;
        if (c != 0)
            return c;
    }
    const int c = a.rowid < b.rowid ? -1 : (a.rowid > b.rowid ? 1 : 0);
    // Ties are broken by rowid, reversed when every term is descending, to match a descending
    // index read backwards.
    return descendingOrder() ? -c : c;
}

bool Table::descendingOrder() const
{
    return !m_order.isEmpty()
        && std::all_of(m_order.begin(), m_order.end(), [](const OrderTerm &term) { return term.descending; });
}

QVariantList Table::convertKey(const QVariantList &values) const
{
    // Fewer values than index fields search on a leading part of the key; more is an error.
    if (values.size() > m_order.size())
        throw DatabaseError(QStringLiteral("Avainarvoja on enemmän kuin indeksin kenttiä"));
    QVariantList converted;
    for (qsizetype i = 0; i < values.size(); ++i)
        converted << field(m_order[i].field).convert(values[i]);
    return converted;
}

// Compares the leading index fields of `record` with converted key values.
int Table::compareKey(const Record &record, const QVariantList &values) const
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        const OrderTerm &term = m_order[i];
        int c = compareValues(record.values[term.field], values[i], term.caseInsensitive);
        if (term.descending)
            c = -c;
        if (c != 0)
            return c;
    }
    return 0;
}

int Table::keyPosition(const QVariantList &key) const
{
    // The first visible row whose leading index fields are at or after `key`.
    int low = 0;
    // This is a lower-bound search, and it needs the visible rows sorted by compareRecords. A key
    // after every row gives the row count, for example 5 for 5 rows.
    int high = int(visibleRowids().size());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (compareKey(*loadedAlone(middle), key) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

bool Table::findKey(const QVariantList &values)
{
    checkBrowseMode();
    const QVariantList key = convertKey(values);
    const int at = keyPosition(key);
    // Only the leading fields given must be equal, so a partial key finds the first row that has
    // them.
    if (at == int(visibleRowids().size()) || compareKey(*loadedAlone(at), key) != 0)
        return false;
    moveToRow(at);
    return true;
}

void Table::findNearest(const QVariantList &values)
{
    checkBrowseMode();
    // A key after the last row lands on the last row.
    moveToRow(qMin(keyPosition(convertKey(values)), recordCount() - 1));
}

void Table::setRange(const QVariantList &start, const QVariantList &end)
{
    // Both bounds are inclusive and compared on the leading key fields given, so an end of ("A")
    // keeps every row whose first field is "A".
    m_rangeStart = start;
    m_rangeEnd = end;
    reopenIfActive();
    if (isActive())
        first();
}

void Table::cancelRange()
{
    m_rangeStart.reset();
    m_rangeEnd.reset();
    reopenIfActive();
}

QVariantList Table::masterValues() const
{
    QVariantList values;
    // With no master, an inactive master or an empty one, the values are empty.
    if (!m_master || !m_master->isActive() || m_master->isEmpty())
        return values;
    for (const QString &name : m_masterFields)
        values << m_master->fieldByName(name).value();
    return values;
}

void Table::setMasterSource(Dataset *master, const QString &masterFields)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterFields = masterFields.split(u';', Qt::SkipEmptyParts);
    // The names are trimmed, so "A; B" names fields A and B.
    for (QString &name : m_masterFields)
        name = name.trimmed();
    if (master) {
        // Moves, row changes and state changes all mark the details as outdated.
        connect(master, &Dataset::currentChanged, this, &Table::masterMoved);
        connect(master, &Dataset::rowsChanged, this, &Table::masterMoved);
        connect(master, &Dataset::stateChanged, this, &Table::masterMoved);
    }
    reopenIfActive();
}

void Table::masterMoved()
{
    // An edited master row keeps its details until it is posted or cancelled.
    // The details are read when next needed: a master scrolled through reads none.
    if (isActive() && m_master && (m_master->state() == State::Browse || m_master->state() == State::Insert)) {
        m_masterMoved = true;
        notifyOutdated();
    }
}

void Table::initNewRecord(Record &record)
{
    const QVariantList values = masterValues();
    // Master values fill the leading index fields in order, so the detail index must begin with
    // the link fields.
    for (qsizetype i = 0; i < values.size() && i < m_order.size(); ++i)
        record.values[m_order[i].field] = values[i];
}

bool Table::belongs(const Record &record) const
{
    if (m_master) {
        const QVariantList values = masterValues();
        // When a master is set but gives no values, no row belongs.
        if (values.isEmpty())
            return false;
        for (qsizetype i = 0; i < values.size() && i < m_order.size(); ++i) {
            // Master values are compared case-sensitively, whatever the index's case rule.
            if (compareValues(record.values[m_order[i].field], values[i], false) != 0)
                return false;
        }
    }
    if (m_rangeStart && compareKey(record, convertKey(*m_rangeStart)) < 0)
        return false;
    if (m_rangeEnd && compareKey(record, convertKey(*m_rangeEnd)) > 0)
        return false;
    return true;
}

void Table::emptyTable()
{
    Database &db = database();
    // The stored table name comes from the database's structure, so this works on a closed table
    // too.
    db.execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(db.tableStructure(bareName()).name));
    reopenIfActive();
}

void Table::refresh()
{
    if (!isActive())
        return;
    // Rows read since no other connection committed and every write here was
    // taken in are still the stored rows: only calculated values are made again.
    checkBrowseMode();
    // m_masterMoved forces a full reload even when nothing was written.
    if (!m_masterMoved && m_db && m_db->dataVersion() == m_dataVersion && m_db->changes().serial() == m_seen) {
        recalculate();
        return;
    }
    reload();
}

bool Table::exists() const
{
    return Schema::tableExists(database(), bareName());
}

void Table::createTable(const TableDef &def)
{
    TableDef named = def;
    // The table's own name, without any file extension, replaces the definition's name.
    named.name = bareName();
    Schema::createTable(database(), named);
}

void Table::deleteTable()
{
    // The table closes before the drop so that its cached statements are finalized first.
    close();
    Schema::dropTable(database(), bareName());
}
