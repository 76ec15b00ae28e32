/*
 * Keeps a dataset's fields, rows, cursor and editing state. Data fields always come before
 * calculated and lookup fields. Rows are held in one of two ways: as full records in m_rows and
 * m_view, or, when selectsRows(), as a list of rowids whose records are fetched on demand and
 * dropped again after KeptRows readings. Field reads go through activeRecord, which may first
 * catch up with outside changes, load the current row with its neighbours, and fill calculated
 * fields on first use. Edits follow edit or insert, then setFieldValue, then post or cancel, which
 * call writeInsert, writeUpdate and writeDelete and then place the row. Every signal goes through
 * notify*, so disableControls can hold signals back until enableControls.
 */
#include "platform/db/dataset.h"

#include "platform/db/dberror.h"

#include <QScopeGuard>
#include <algorithm>

namespace {

// Makes `record` the row that fields read, and `state` the state, for one scope.
class RowScope {
public:
    RowScope(Record *&slot, Record *record, Dataset::State &stateSlot, Dataset::State state)
        : m_slot(slot), m_previous(slot), m_stateSlot(stateSlot), m_previousState(stateSlot)
    {
        m_slot = record;
        m_stateSlot = state;
    }
    // Restores the slot and the state even when the scoped code throws, so m_override and m_state
    // never keep pointing at a row once its scope has ended.
    ~RowScope()
    {
        m_slot = m_previous;
        m_stateSlot = m_previousState;
    }

private:
    Record *&m_slot;
    Record *m_previous;
    Dataset::State &m_stateSlot;
    Dataset::State m_previousState;
};

// Rows whose values a table keeps read, and the rows read around one that is needed.
constexpr size_t KeptRows = 1024;
constexpr int RowsBefore = 8;
constexpr int RowsAfter = 24;

// Compares by pointer. It tries the hinted slot first, then scans from the back, and returns -1
// when record is not in rows.
qsizetype indexOf(const std::vector<RecordPtr> &rows, const Record *record, qsizetype hint)
{
    if (hint >= 0 && hint < qsizetype(rows.size()) && rows[size_t(hint)].get() == record)
        return hint;
    for (qsizetype i = qsizetype(rows.size()) - 1; i >= 0; --i) {
        if (rows[size_t(i)].get() == record)
            return i;
    }
    return -1;
}

} // namespace

Dataset::Dataset(QObject *parent)
    : QObject(parent)
{
}

Dataset::~Dataset() = default;

// The name map is built on the first lookup after fieldsChanged() clears it. emplace keeps an
// existing entry, so when two fields share a name the one with the lower index is found.
Field *Dataset::findField(const QString &name) const
{
    if (m_fieldByName.empty()) {
        // The first of fields with the same name wins.
        for (const auto &field : m_fields)
            m_fieldByName.emplace(field->name(), field->index());
    }
    const auto found = m_fieldByName.find(name);
    // Uses the field's stored index, so every change to the order of m_fields must renumber
    // m_index and call fieldsChanged().
    return found == m_fieldByName.end() ? nullptr : m_fields[size_t(found->second)].get();
}

// Clears every cache keyed by field names or indexes: the name map, the parsed name lists used by
// fieldIndexes and the key searches. It must follow any addition, removal or renumbering of
// fields, or cached indexes would point at the wrong field.
void Dataset::fieldsChanged()
{
    m_fieldByName.clear();
    m_parsedNames.clear();
    m_keySearches.clear();
    rowsTouched();
}

Field &Dataset::fieldByName(const QString &name) const
{
    Field *field = findField(name);
    if (!field)
        throw DatabaseError(QStringLiteral("Kenttää %1 ei löydy").arg(name), DatabaseError::Kind::NotFound);
    return *field;
}

// Allowed only while closed. Fields added here go at the end, which keeps the calculated block
// after the data fields; the new index is the old field count.
Field &Dataset::addCalculatedField(const QString &name, FieldType type, int size)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("Kenttiä ei voi lisätä avoimeen tietojoukkoon"));
    auto field = std::make_unique<Field>(this, name, type, size, FieldKind::Calculated);
    field->m_index = fieldCount();
    m_fields.push_back(std::move(field));
    ++m_calculatedCount;
    fieldsChanged();
    return *m_fields.back();
}

// The field is created as calculated and then switched to Lookup, so it counts in
// m_calculatedCount and stays in the trailing block.
Field &Dataset::addLookupField(const QString &name, FieldType type, int size, const LookupDef &lookup)
{
    Field &field = addCalculatedField(name, type, size);
    field.m_kind = FieldKind::Lookup;
    field.setLookup(lookup);
    return field;
}

// Reuses a pooled Field of the same name, with case ignored, so a Field object obtained before
// clearDataFields stays the one callers hold. Only its name, type and size are updated.
Field &Dataset::addDataField(const QString &name, FieldType type, int size)
{
    std::unique_ptr<Field> field;
    for (auto it = m_pool.begin(); it != m_pool.end(); ++it) {
        if ((*it)->name().compare(name, Qt::CaseInsensitive) == 0) {
            field = std::move(*it);
            m_pool.erase(it);
            field->m_name = name;
            field->m_type = type;
            field->m_size = size;
            break;
        }
    }
    if (!field)
        field = std::make_unique<Field>(this, name, type, size, FieldKind::Data);
    // Inserts just before the calculated block. With 3 data fields and 2 calculated ones, position
    // is 3, and the calculated fields move to indexes 4 and 5 in the loop below.
    const int position = fieldCount() - m_calculatedCount;
    m_fields.insert(m_fields.begin() + position, std::move(field));
    for (int i = position; i < fieldCount(); ++i)
        m_fields[size_t(i)]->m_index = i;
    fieldsChanged();
    return *m_fields[size_t(position)];
}

// Data fields are moved to m_pool rather than destroyed, so addDataField can give back the same
// objects. Calculated and lookup fields stay in the list.
void Dataset::clearDataFields()
{
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        if ((*it)->kind() == FieldKind::Data) {
            m_pool.push_back(std::move(*it));
            it = m_fields.erase(it);
        } else {
            ++it;
        }
    }
    fieldsChanged();
}

RecordPtr Dataset::newRecord() const
{
    auto record = std::make_shared<Record>();
    record->values.resize(fieldCount());
    return record;
}

// Each row is sized to the current fields and has its calculated fields filled before it becomes
// m_rows.
void Dataset::setRows(std::vector<RecordPtr> rows)
{
    for (const RecordPtr &record : rows) {
        record->values.resize(fieldCount());
        calculate(*record);
    }
    m_rows = std::move(rows);
    rowsTouched();
}

// The held records are cleared and the given ones held again. Bumping m_heldChanges invalidates
// the record cached in activeRecord, and bumping m_viewVersion invalidates the position index used
// by rowOf.
void Dataset::setRowids(std::vector<qint64> rowids, std::vector<RecordPtr> held)
{
    m_rowids = std::move(rowids);
    m_held.clear();
    ++m_heldChanges;
    m_fetched.clear();
    for (const RecordPtr &record : held)
        hold(record);
    ++m_viewVersion;
    rowsTouched();
}

// A rowid that is not held gets a new unloaded placeholder. It is not entered in m_held; fetch
// holds it once it has been read.
RecordPtr Dataset::heldOrNew(qint64 rowid) const
{
    const auto found = m_held.find(rowid);
    if (found != m_held.end())
        return found->second;
    auto record = std::make_shared<Record>();
    record->rowid = rowid;
    record->loaded = false;
    return record;
}

// Out-of-range rows and rowids that are not held count as not loaded.
bool Dataset::isLoaded(int row) const
{
    if (row < 0 || row >= viewSize())
        return false;
    if (!selectsRows())
        return m_view[size_t(row)]->loaded;
    const auto found = m_held.find(m_rowids[size_t(row)]);
    return found != m_held.end() && found->second->loaded;
}

// Replaces any record held under the same rowid. Each call gives the record a new fetchMark and a
// new queue entry, so a row read twice has two entries, and evictLoaded skips the older one.
void Dataset::hold(const RecordPtr &record) const
{
    m_held[record->rowid] = record;
    ++m_heldChanges;
    if (holdsAllValues())
        return;
    record->fetchMark = ++m_fetchMarks;
    m_fetched.emplace_back(record->rowid, record->fetchMark);
}

// fetchRecords runs through a const_cast, because reads from const accessors load rows. Afterwards
// each record is held, whether or not it loaded. A loaded row counts as calculated only when there
// are no calculated fields; otherwise calculated() fills it on its first read.
void Dataset::fetch(const std::vector<RecordPtr> &records) const
{
    auto *self = const_cast<Dataset *>(this);
    std::vector<Record *> wanted;
    wanted.reserve(records.size());
    for (const RecordPtr &record : records)
        wanted.push_back(record.get());
    self->fetchRecords(wanted);
    for (const RecordPtr &record : records) {
        // A row no longer stored reads as blank until the rows catch up.
        record->values.resize(fieldCount());
        if (record->loaded)
            record->calculated = m_calculatedCount == 0;
        hold(record);
    }
    evictLoaded();
}

// While the queue holds more than KeptRows entries, the oldest ones are popped. With 1030 entries,
// 6 are examined. The current row, the row being edited and the override row are put back at the
// end instead of being dropped. Because they are re-added only after the loop, the loop always
// ends.
void Dataset::evictLoaded() const
{
    const qint64 current = hasCurrent() ? m_rowids[size_t(m_cursor)] : NewRow;
    std::vector<std::pair<qint64, quint64>> kept;
    while (m_fetched.size() > KeptRows) {
        const auto [rowid, mark] = m_fetched.front();
        m_fetched.pop_front();
        const auto found = m_held.find(rowid);
        // A row read again since stays until its newer reading is the oldest.
        if (found == m_held.end() || found->second->fetchMark != mark)
            continue;
        const RecordPtr &record = found->second;
        if (rowid == current || record == m_editing || record.get() == m_override) {
            kept.emplace_back(rowid, mark);
            continue;
        }
        m_held.erase(found);
        ++m_heldChanges;
    }
    m_fetched.insert(m_fetched.end(), kept.begin(), kept.end());
}

Record &Dataset::calculated(Record &record) const
{
    if (record.calculated)
        return record;
    // Filling a row's calculated fields changes no stored value: searches and look-ups made so far stay valid.
    auto *self = const_cast<Dataset *>(this);
    // Whatever calculate does to m_version is undone, so lookup stamps taken against this dataset
    // (stamp.version == source->m_version) still match.
    const quint64 version = m_version;
    self->calculate(record);
    self->m_version = version;
    return record;
}

// For rowid lists, a NewRow slot stands for the record being inserted, which exists only in
// m_editing. Any other rowid gives the held record or an unloaded placeholder.
RecordPtr Dataset::shownRecord(int row) const
{
    if (!selectsRows())
        return m_view[size_t(row)];
    const qint64 rowid = m_rowids[size_t(row)];
    return rowid == NewRow ? m_editing : heldOrNew(rowid);
}

// Loads only this row. The searches in insertOrdered and placePosted use it, so each row they
// compare costs one fetch and no neighbours.
RecordPtr Dataset::loadedAlone(int row) const
{
    RecordPtr record = shownRecord(row);
    if (!record->loaded)
        fetch({record});
    return record;
}

// Example: row 100 is unloaded and row 99 is loaded. The page covers rows 92 to 124, clamped to
// the view, and leaves out rows already loaded and NewRow slots, so reading forward fetches rows
// 100 to 124 together.
RecordPtr Dataset::loadedRow(int row) const
{
    RecordPtr record = shownRecord(row);
    if (record->loaded)
        return record;
    // Rows read one after another bring their neighbours with them; a row
    // reached by a search comes alone.
    if (!isLoaded(row - 1) && !isLoaded(row + 1)) {
        fetch({record});
        return record;
    }
    std::vector<RecordPtr> page;
    const int last = qMin(viewSize() - 1, row + RowsAfter);
    for (int i = qMax(0, row - RowsBefore); i <= last; ++i) {
        if (i == row)
            page.push_back(record);
        else if (m_rowids[size_t(i)] != NewRow && !isLoaded(i))
            page.push_back(heldOrNew(m_rowids[size_t(i)]));
    }
    fetch(page);
    return record;
}

// The lookup structure is rebuilt once per m_viewVersion. When the rowids are ascending, it
// searches them directly. Otherwise it searches a list of positions sorted by rowid. It returns -1
// when the rowid is absent.
int Dataset::rowOf(qint64 rowid) const
{
    if (m_positionsVersion != m_viewVersion) {
        m_rowidsAscending = std::is_sorted(m_rowids.begin(), m_rowids.end());
        m_positions.clear();
        if (!m_rowidsAscending) {
            m_positions.resize(m_rowids.size());
            for (size_t i = 0; i < m_positions.size(); ++i)
                m_positions[i] = int(i);
            std::sort(m_positions.begin(), m_positions.end(),
                      [this](int a, int b) { return m_rowids[size_t(a)] < m_rowids[size_t(b)]; });
        }
        m_positionsVersion = m_viewVersion;
    }
    if (m_rowidsAscending) {
        const auto at = std::lower_bound(m_rowids.begin(), m_rowids.end(), rowid);
        return at != m_rowids.end() && *at == rowid ? int(at - m_rowids.begin()) : -1;
    }
    const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), rowid,
                                     [this](int position, qint64 wanted) { return m_rowids[size_t(position)] < wanted; });
    return at != m_positions.end() && m_rowids[size_t(*at)] == rowid ? *at : -1;
}

// For rows read on demand, loaded rows are only marked for recalculation, which happens on their
// next read. Full rows are recalculated now. In both cases the row being edited is skipped, so its
// pending values are kept.
void Dataset::recalculate()
{
    if (!isActive() || m_calculatedCount == 0)
        return;
    if (selectsRows()) {
        // Rows read on demand fill their calculated fields again when next read.
        for (const auto &[rowid, record] : m_held) {
            if (record->loaded && record != m_editing)
                record->calculated = false;
        }
    } else {
        for (const RecordPtr &record : m_rows) {
            if (record != m_editing)
                calculate(*record);
        }
    }
    rowsTouched();
    notifyRowsChanged();
    notifyField(nullptr);
}

bool Dataset::bof() const
{
    // Catches up first, so the flag reflects outside changes made since the last read.
    catchUpNow();
    return m_bof;
}

bool Dataset::eof() const
{
    catchUpNow();
    return m_eof;
}

void Dataset::notifyOutdated()
{
    notifyRowsChanged();
    notifyCurrent();
}

int Dataset::recordCount() const
{
    catchUpNow();
    return viewSize();
}

// Runs only in Browse, outside a calculation or withRow scope, not while already catching up, and
// only for rows read on demand. m_catchingUp is reset on every path, including a throw.
void Dataset::catchUpNow() const
{
    if (m_state != State::Browse || m_override || m_catchingUp || !selectsRows())
        return;
    auto *self = const_cast<Dataset *>(this);
    if (reloadPending()) {
        self->m_catchingUp = true;
        const auto done = qScopeGuard([self] { self->m_catchingUp = false; });
        self->reload();
        return;
    }
    self->m_catchingUp = true;
    const bool hadCurrent = hasCurrent();
    const qint64 current = hadCurrent ? m_rowids[size_t(m_cursor)] : 0;
    const int position = m_cursor;
    bool changed = false;
    try {
        changed = self->catchUp();
    } catch (...) {
        self->m_catchingUp = false;
        throw;
    }
    self->m_catchingUp = false;
    if (!changed)
        return;
    self->rowsTouched();
    // The cursor stays at its position when the same rowid is still there, and otherwise follows
    // the rowid. Example: the cursor is at 5 on rowid 42, 42 is deleted and 9 rows remain. The
    // cursor stays at 5 with m_onGap set, so next() moves onto the row now at 5 and not the one at
    // 6.
    int at = -1;
    if (hadCurrent)
        at = position < viewSize() && m_rowids[size_t(position)] == current ? position : rowOf(current);
    if (at >= 0) {
        self->m_cursor = at;
    } else if (m_rowids.empty()) {
        self->m_cursor = -1;
        self->m_bof = self->m_eof = true;
    } else if (hadCurrent) {
        // The current row is gone: the row that followed it takes its place.
        self->m_onGap = position < viewSize();
        self->m_cursor = qMin(position, viewSize() - 1);
    } else {
        self->m_cursor = 0;
        self->m_eof = false;
    }
    self->notifyRowsChanged();
    // currentChanged is needed only when the current rowid was not found, because then the row
    // under the cursor changed.
    if (at < 0)
        self->notifyCurrent();
}

// Does nothing without calculated fields. The record is marked calculated before onCalcFields
// runs, so a field read inside the handler does not start another calculation. The scope makes
// field reads and writes reach this record in CalcFields state. Plain calculated fields are
// cleared to null for the handler to fill; lookups are filled here.
void Dataset::calculate(Record &record, const Field *changed)
{
    if (m_calculatedCount == 0)
        return;
    rowsTouched();
    record.calculated = true;
    RowScope scope(m_override, &record, m_state, State::CalcFields);
    for (const auto &field : m_fields) {
        if (field->kind() == FieldKind::Data)
            continue;
        record.values[field->index()] = field->kind() == FieldKind::Lookup ? lookupValue(*field, record, changed) : QVariant();
    }
    if (onCalcFields)
        onCalcFields(*this);
}

Dataset::CalculationsDeferred::CalculationsDeferred(Dataset &dataset)
    : m_dataset(dataset)
{
    // Calls nest. While the count is above zero, setFieldValue only marks the row for calculation.
    // The outermost destructor then calculates the active row once.
    ++m_dataset.m_calculationsDeferred;
}

Dataset::CalculationsDeferred::~CalculationsDeferred()
{
    if (--m_dataset.m_calculationsDeferred > 0)
        return;
    Record *record = m_dataset.activeRecord();
    if (!record || record->calculated)
        return;
    try {
        m_dataset.calculate(*record);
    } catch (const DatabaseError &) {
        // The row stays to be calculated: the next read of a calculated field
        // calculates it again and gives the error to its reader.
        record->calculated = false;
    }
}

QVariant Dataset::lookupValue(Field &field, Record &record, const Field *changed)
{
    // The stamp holds the last result for this field: the record, the lookup dataset, its version
    // and the value.
    Field::LookupStamp &stamp = field.m_lookupStamp;
    const LookupDef &lookup = field.lookup();
    Dataset *source = lookup.dataset;
    if (!source || !source->isActive()) {
        stamp = {};
        return {};
    }
    const std::vector<int> &keyIndexes = fieldIndexes(lookup.keyFields);
    // The value stays when neither its keys, nor the lookup dataset, nor the value itself changed.
    const QVariant &current = record.values[field.index()];
    // Reuse needs a single changed field; a full calculation passes none. It also needs the same
    // record, an unchanged lookup dataset, a changed field that is not a key, and a stored value
    // that still matches the stamp in both nullness and value. If a handler overwrote the value,
    // it is looked up again.
    if (changed && stamp.record == &record && stamp.dataset == source && stamp.version == source->m_version
        && std::find(keyIndexes.begin(), keyIndexes.end(), changed->index()) == keyIndexes.end()
        && current.isNull() == stamp.value.isNull() && current == stamp.value)
        return current;
    QVariantList keys;
    keys.reserve(qsizetype(keyIndexes.size()));
    for (int index : keyIndexes)
        keys << record.values[index];
    // A single key is passed as itself, several keys as one QVariantList in the order of
    // keyFields.
    QVariant value = source->lookup(lookup.lookupKeyFields, keys.size() == 1 ? keys.first() : QVariant(keys),
                                    lookup.resultField);
    stamp = {&record, source, source->m_version, value};
    return value;
}

void Dataset::loadData()
{
    // Data fields go to the pool, and openData is expected to add them again by name through
    // addDataField, which takes back the pooled objects.
    clearDataFields();
    try {
        openData();
    } catch (...) {
        // Fields stay the objects callers hold, also when opening failed.
        for (auto &field : m_pool) {
            for (int i = 0; i < fieldCount(); ++i)
                m_fields[size_t(i)]->m_index = i;
            fieldsChanged();
            if (!findField(field->name()))
                m_fields.insert(m_fields.end() - m_calculatedCount, std::move(field));
        }
        m_pool.clear();
        for (int i = 0; i < fieldCount(); ++i)
            m_fields[size_t(i)]->m_index = i;
        fieldsChanged();
        throw;
    }
    // After a successful open, pooled fields that openData did not add again are destroyed here.
    m_pool.clear();
}

void Dataset::open()
{
    if (isActive())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    loadData();
    m_modified = false;
    // The state becomes Browse before rebuildView. If rebuilding fails, every row store is cleared
    // and the state is set straight back to Inactive, with no signal.
    m_state = State::Browse;
    try {
        rebuildView();
    } catch (...) {
        m_rows.clear();
        m_view.clear();
        m_rowids.clear();
        m_held.clear();
        ++m_heldChanges;
        m_fetched.clear();
        ++m_viewVersion;
        m_state = State::Inactive;
        throw;
    }
    m_cursor = viewSize() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = viewSize() == 0;
    // While controls are disabled, stateChanged is held back until enableControls.
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit stateChanged();
    if (afterOpen)
        afterOpen(*this);
    scrolled();
}

void Dataset::close()
{
    if (!isActive())
        return;
    if (beforeClose)
        beforeClose(*this);
    // A pending edit is discarded, not posted, when closing.
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    closeData();
    m_rows.clear();
    m_view.clear();
    m_rowids.clear();
    m_held.clear();
    ++m_heldChanges;
    m_fetched.clear();
    // The version counters are bumped as well as cleared, so rowOf's index and activeRecord's
    // cached record cannot match stale data.
    ++m_viewVersion;
    m_onGap = false;
    rowsTouched();
    m_editing.reset();
    m_cursor = -1;
    m_bof = m_eof = true;
    setState(State::Inactive);
    notifyRowsChanged();
    if (afterClose)
        afterClose(*this);
}

void Dataset::reload()
{
    // Posts or cancels a pending edit before the rows are replaced.
    checkBrowseMode();
    const bool stored = selectsRows() && hasCurrent();
    const qint64 rowid = stored ? m_rowids[size_t(m_cursor)] : 0;
    const int position = m_cursor;
    m_onGap = false;
    reloadRows();
    rebuildView();
    // The cursor keeps its position, clamped to the new view, then follows its rowid if it still
    // exists. Example: cursor 10 on rowid 77, now at row 3, gives cursor 3. If 77 is gone and 8
    // rows remain, the cursor is 7.
    m_cursor = viewSize() == 0 ? -1 : qBound(0, position, viewSize() - 1);
    if (stored) {
        const int at = rowOf(rowid);
        if (at >= 0)
            m_cursor = at;
    }
    m_bof = m_cursor <= 0;
    m_eof = viewSize() == 0;
    scrolled();
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Tietojoukko ei ole auki"));
}

// Throws when the dataset is inactive or read-only. edit, insert, append and deleteRecord check
// this first.
void Dataset::requireBrowsable() const
{
    requireActive();
    if (isReadOnly())
        throw DatabaseError(QStringLiteral("Tietojoukkoa ei voi muuttaa"));
}

// Order of precedence: the row of a calculation or withRow scope, then the row being edited or
// inserted, then the current row. It returns nullptr when there is no current row.
Record *Dataset::activeRecord() const
{
    if (m_override)
        return m_override;
    if (m_editing)
        return m_editing.get();
    catchUpNow();
    if (!hasCurrent())
        return nullptr;
    if (!selectsRows())
        return m_view[size_t(m_cursor)].get();
    // The current row is read field after field: the record found last
    // serves while the rows held stay the same. It stays held while it is current.
    const qint64 rowid = m_rowids[size_t(m_cursor)];
    if (m_recent && m_recentRowid == rowid && m_recentChanges == m_heldChanges && m_recent->loaded)
        return m_recent;
    m_recent = loadedRow(m_cursor).get();
    m_recentRowid = rowid;
    m_recentChanges = m_heldChanges;
    return m_recent;
}

const QVariant &Dataset::fieldValue(int index) const
{
    static const QVariant blank;
    Record *record = activeRecord();
    // A static null is returned when there is no row or the record has fewer values than the
    // index.
    if (!record || index >= record->values.size())
        return blank;
    // Calculated and lookup fields are filled on the first read of one of them.
    if (!record->calculated && m_fields[size_t(index)]->kind() != FieldKind::Data)
        calculated(*record);
    return record->values[index];
}

void Dataset::setFieldValue(Field &field, const QVariant &value)
{
    Record *record = activeRecord();
    // During calculation only calculated and lookup fields can be written. They are stored without
    // setting m_modified, calling onChange or emitting any signal.
    if (m_state == State::CalcFields) {
        if (field.kind() == FieldKind::Data)
            throw DatabaseError(QStringLiteral("Kenttää %1 ei voi muuttaa laskennassa").arg(field.name()));
        record->values[field.index()] = value;
        rowsTouched();
        return;
    }
    if (field.kind() != FieldKind::Data)
        throw DatabaseError(QStringLiteral("Laskettua kenttää %1 ei voi muuttaa").arg(field.name()));
    if (m_state != State::Edit && m_state != State::Insert)
        throw DatabaseError(QStringLiteral("Tietojoukko ei ole muokkaus- tai lisäystilassa (kenttä %1)").arg(field.name()));
    if (field.isReadOnly() || field.type() == FieldType::Autoincrement)
        throw DatabaseError(QStringLiteral("Kenttää %1 ei voi muuttaa").arg(field.name()));
    // Writing the value a field already holds changes nothing: no change event.
    const QVariant &vanha = record->values[field.index()];
    // Null against null counts as equal whatever the type. Null against non-null is always a
    // change.
    if (vanha.isNull() == value.isNull() && (value.isNull() || vanha == value))
        return;
    record->values[field.index()] = value;
    rowsTouched();
    m_modified = true;
    if (field.onChange)
        field.onChange(field);
    // The changed field is passed on, so lookups whose keys it is not keep their values. While
    // calculations are deferred, the row is only marked.
    if (m_calculationsDeferred == 0)
        calculate(*record, &field);
    else if (m_calculatedCount > 0)
        record->calculated = false;
    notifyField(&field);
}

int Dataset::recNo() const
{
    // 1-based; 0 both for an empty view and when the cursor is -1 on an empty view.
    return viewSize() == 0 ? 0 : m_cursor + 1;
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    if (viewSize() == 0)
        return;
    // Out-of-range numbers are clamped. On 5 rows, recNo 0 gives row 0 with bof true, and recNo 99
    // gives row 4 with eof false.
    const int target = qBound(0, recNo - 1, viewSize() - 1);
    m_bof = target == 0;
    m_eof = false;
    if (target != m_cursor) {
        m_cursor = target;
        scrolled();
    }
}

// Does not catch up. An out-of-range row is ignored, and scrolled() runs even when the row is the
// same.
void Dataset::moveToRow(int row)
{
    requireActive();
    checkBrowseMode();
    m_onGap = false;
    if (row < 0 || row >= viewSize())
        return;
    m_cursor = row;
    m_bof = m_eof = false;
    scrolled();
}

void Dataset::first()
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    m_cursor = viewSize() == 0 ? -1 : 0;
    // bof is always true here. eof is true only for an empty view.
    m_bof = true;
    m_eof = viewSize() == 0;
    scrolled();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    // On an empty view the cursor becomes -1 and bof is true.
    m_cursor = viewSize() - 1;
    m_eof = true;
    m_bof = viewSize() == 0;
    scrolled();
}

void Dataset::next()
{
    moveBy(1);
}

void Dataset::prior()
{
    moveBy(-1);
}

// Returns the number of rows actually moved.
int Dataset::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    if (viewSize() == 0) {
        m_bof = m_eof = true;
        return 0;
    }
    if (m_onGap) {
        // The row that took the place of a removed one is the first step forward.
        m_onGap = false;
        // After a gap, a forward step of 1 lands on the replacement row without moving. For
        // distance 3, the remaining 2 are counted from it.
        if (distance > 0 && --distance == 0) {
            m_bof = m_eof = false;
            scrolled();
            return 1;
        }
    }
    int target = m_cursor + distance;
    m_bof = false;
    m_eof = false;
    // bof is set only when the move tried to go past the first row. From cursor 2, distance -3
    // gives row 0, bof true, return -2. Distance -2 gives row 0 with bof false. eof follows the
    // same rule at the end.
    if (target <= 0 && distance < 0) {
        m_bof = target < 0;
        target = 0;
    }
    if (target >= viewSize() - 1 && distance > 0) {
        m_eof = target > viewSize() - 1;
        target = viewSize() - 1;
    }
    const int moved = target - m_cursor;
    m_cursor = target;
    if (moved != 0)
        scrolled();
    return moved;
}

void Dataset::scrolled()
{
    notifyCurrent();
    if (afterScroll)
        afterScroll(*this);
}

// Navigation commits a modified edit and drops an unmodified one. If post throws, the navigation
// that called this is aborted.
void Dataset::checkBrowseMode()
{
    if (m_state == State::Edit || m_state == State::Insert) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void Dataset::edit()
{
    requireBrowsable();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // An empty dataset has no row to edit, so editing starts an insert.
    if (viewSize() == 0) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    // The held record itself is edited in place. m_before keeps a copy of it for writeUpdate and
    // for cancel to restore.
    m_editing = loadedRow(m_cursor);
    m_before = *m_editing;
    m_modified = false;
    setState(State::Edit);
    if (afterEdit)
        afterEdit(*this);
}

void Dataset::insert()
{
    requireBrowsable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    startInsert(false);
}

void Dataset::append()
{
    requireBrowsable();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    startInsert(true);
}

void Dataset::startInsert(bool atEnd)
{
    m_onGap = false;
    RecordPtr record = newRecord();
    initNewRecord(*record);
    // The bookmark is taken before the new row is placed, so cancel can return to the row that was
    // current.
    m_beforeInsert = bookmark();
    // append, or no current row, puts the row at the end. insert puts it before the current row.
    // For rowid lists only a NewRow slot is added and the record lives in m_editing.
    if (atEnd || !hasCurrent()) {
        if (selectsRows()) {
            m_rowids.push_back(NewRow);
        } else {
            m_rows.push_back(record);
            m_view.push_back(record);
        }
        m_cursor = viewSize() - 1;
    } else if (selectsRows()) {
        m_rowids.insert(m_rowids.begin() + m_cursor, NewRow);
    } else {
        m_rows.insert(m_rows.begin() + indexOf(m_rows, m_view[size_t(m_cursor)].get(), -1), record);
        m_view.insert(m_view.begin() + m_cursor, record);
    }
    ++m_viewVersion;
    rowsTouched();
    m_bof = m_eof = false;
    m_editing = record;
    m_before = Record();
    m_modified = false;
    setState(State::Insert);
    // If calculating or onNewRecord throws, cancel removes the new row and restores the cursor
    // before the error goes on.
    try {
        calculate(*record);
        notifyRowsChanged();
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        cancel();
        throw;
    }
    if (afterInsert)
        afterInsert(*this);
    scrolled();
}

void Dataset::post()
{
    requireActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    const RecordPtr record = m_editing;
    if (m_state == State::Insert) {
        // The NewRow slot at the cursor is then replaced by the rowid the record holds after
        // writeInsert.
        writeInsert(*record);
        // The row being inserted stands at the cursor.
        if (selectsRows()) {
            m_rowids[size_t(m_cursor)] = record->rowid;
            ++m_viewVersion;
        }
    } else {
        writeUpdate(m_before, *record);
    }
    rowsTouched();
    calculate(*record);
    m_editing.reset();
    m_before = Record();
    m_modified = false;
    // The state is Browse before placePosted, so the checks there see no pending edit.
    setState(State::Browse);
    // A row posted to a table read on demand is given up in its turn as a
    // read one is, so that appending many rows keeps a bounded number of them.
    if (selectsRows())
        hold(record);
    // evictLoaded follows the placing, so the posted row, now current at its new place, is among
    // the rows kept.
    placePosted(record);
    if (selectsRows())
        evictLoaded();
    if (afterPost)
        afterPost(*this);
}

// For rowid lists, both the rowid and its held record are dropped. For full rows, the record is
// removed from the view and from m_rows.
void Dataset::removeRowAt(int row)
{
    rowsTouched();
    ++m_viewVersion;
    if (selectsRows()) {
        const qint64 rowid = m_rowids[size_t(row)];
        m_rowids.erase(m_rowids.begin() + row);
        if (rowid != NewRow)
            m_held.erase(rowid);
        ++m_heldChanges;
        return;
    }
    const RecordPtr record = m_view[size_t(row)];
    m_view.erase(m_view.begin() + row);
    // Without a filter a row has the same place in both lists.
    const qsizetype at = indexOf(m_rows, record.get(), row);
    if (at >= 0)
        m_rows.erase(m_rows.begin() + at);
}

// sorted must be ascending, because binary_search relies on it.
void Dataset::removeRowids(const std::vector<qint64> &sorted)
{
    const auto removed = [&sorted](qint64 rowid) { return std::binary_search(sorted.begin(), sorted.end(), rowid); };
    std::erase_if(m_rowids, removed);
    for (const qint64 rowid : sorted)
        m_held.erase(rowid);
    ++m_heldChanges;
    ++m_viewVersion;
    rowsTouched();
}

// Finds the first row that record sorts before, so a row equal to existing ones goes after them.
// If it does not sort before the last row, place is the end and no search runs. Each probe loads
// one row alone, about log2 of the row count for the search.
int Dataset::insertOrdered(const RecordPtr &record)
{
    if (!record->loaded)
        fetch({record});
    // The first visible row that `record` goes before; rows are mostly
    // appended in key order: the end is tried first.
    const auto before = [&](int row) { return compareRecords(*record, *loadedAlone(row)) < 0; };
    const int count = viewSize();
    int place = count;
    if (count > 0 && before(count - 1)) {
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (before(middle))
                high = middle;
            else
                low = middle + 1;
        }
        place = low;
    }
    if (selectsRows()) {
        m_rowids.insert(m_rowids.begin() + place, record->rowid);
        const auto held = m_held.find(record->rowid);
        if (held == m_held.end() || held->second != record)
            hold(record);
    } else {
        m_view.insert(m_view.begin() + place, record);
        // Full rows keep m_rows in the same order, again placing equal rows last.
        const auto less = [this](const RecordPtr &a, const RecordPtr &b) { return compareRecords(*a, *b) < 0; };
        if (m_rows.empty() || !less(record, m_rows.back()))
            m_rows.push_back(record);
        else
            m_rows.insert(std::upper_bound(m_rows.begin(), m_rows.end(), record, less), record);
    }
    ++m_viewVersion;
    rowsTouched();
    return place;
}

void Dataset::placePosted(const RecordPtr &record)
{
    // The posted row stands at the cursor.
    const int at = m_cursor;
    // A row that belongs nowhere or that the filter rejects leaves the view. The cursor is clamped
    // to the rows that remain.
    if (!belongs(*record) || !accepts(*record)) {
        removeRowAt(at);
        if (m_cursor >= viewSize())
            m_cursor = viewSize() - 1;
        m_eof = viewSize() == 0;
        notifyRowsChanged();
        notifyCurrent();
        return;
    }
    if (!isOrdered()) {
        notifyField(nullptr);
        return;
    }
    // A row whose order did not change stays where it is.
    const auto inView = [&] {
        return (at == 0 || compareRecords(*record, *loadedAlone(at - 1)) >= 0)
            && (at + 1 == viewSize() || compareRecords(*record, *loadedAlone(at + 1)) < 0);
    };
    const auto inRows = [&] {
        const qsizetype index = indexOf(m_rows, record.get(), at);
        return index >= 0 && (index == 0 || compareRecords(*record, *m_rows[size_t(index - 1)]) >= 0)
            && (index + 1 == qsizetype(m_rows.size()) || compareRecords(*record, *m_rows[size_t(index + 1)]) < 0);
    };
    if (inView() && (selectsRows() || inRows())) {
        notifyField(nullptr);
        return;
    }
    removeRowAt(at);
    m_cursor = insertOrdered(record);
    // When the row lands where it was, only the field signal is needed.
    if (m_cursor == at) {
        notifyField(nullptr);
        return;
    }
    notifyRowsChanged();
    notifyCurrent();
}

void Dataset::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const RecordPtr record = m_editing;
    // A cancelled insert removes its row. The cursor returns to the bookmark taken before the
    // insert, or is clamped when that row is gone.
    if (m_state == State::Insert) {
        removeRowAt(m_cursor);
        const int back = rowOfBookmark(m_beforeInsert);
        if (back >= 0)
            m_cursor = back;
        else if (m_cursor >= viewSize())
            m_cursor = viewSize() - 1;
        m_eof = viewSize() == 0;
    } else {
        *record = m_before;
        // Lookup values went back with the row: none is known to be current.
        for (const auto &field : m_fields)
            field->m_lookupStamp = {};
    }
    rowsTouched();
    m_editing.reset();
    m_before = Record();
    m_modified = false;
    setState(State::Browse);
    notifyRowsChanged();
    if (afterCancel)
        afterCancel(*this);
}

void Dataset::deleteRecord()
{
    requireBrowsable();
    // Deleting a row still being inserted only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (viewSize() == 0)
        throw DatabaseError(QStringLiteral("Tietojoukko on tyhjä, poistettavaa riviä ei ole"));
    // A pending edit is cancelled first, so the row is deleted with its stored values restored.
    if (m_state == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    m_onGap = false;
    // writeDelete runs before the row leaves the view, so a failed write keeps the row in place.
    writeDelete(*loadedAlone(m_cursor));
    removeRowAt(m_cursor);
    if (m_cursor >= viewSize())
        m_cursor = viewSize() - 1;
    m_bof = m_cursor <= 0;
    m_eof = viewSize() == 0;
    notifyRowsChanged();
    if (afterDelete)
        afterDelete(*this);
    scrolled();
}

Bookmark Dataset::bookmark() const
{
    // An empty view gives an empty bookmark.
    if (!hasCurrent())
        return Bookmark();
    if (!selectsRows())
        return Bookmark(m_view[size_t(m_cursor)]);
    const qint64 rowid = m_rowids[size_t(m_cursor)];
    // For rowid lists, a stored row is marked by its rowid, and the row being inserted by a
    // reference to its record.
    return rowid == NewRow ? Bookmark(m_editing) : Bookmark(rowid);
}

int Dataset::rowOfBookmark(const Bookmark &bookmark) const
{
    const RecordPtr record = bookmark.m_record.lock();
    // Full rows are found by pointer, with the cursor as the hint.
    if (!selectsRows())
        return record ? int(indexOf(m_view, record.get(), m_cursor)) : -1;
    // A bookmark of an inserted row resolves to the cursor while the insert is pending, and to its
    // rowid after posting. A record whose rowid is still 0 is not found.
    if (!bookmark.m_stored) {
        // A row being inserted: where it stands, or, once posted, its rowid.
        if (!record)
            return -1;
        if (record == m_editing && m_state == State::Insert)
            return m_cursor;
        if (record->rowid == 0)
            return -1;
    }
    const qint64 rowid = bookmark.m_stored ? bookmark.m_rowid : record->rowid;
    if (hasCurrent() && m_rowids[size_t(m_cursor)] == rowid)
        return m_cursor;
    return rowOf(rowid);
}

bool Dataset::bookmarkValid(const Bookmark &bookmark) const
{
    return rowOfBookmark(bookmark) >= 0;
}

void Dataset::gotoBookmark(const Bookmark &bookmark)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    const int row = rowOfBookmark(bookmark);
    if (row < 0)
        throw DatabaseError(QStringLiteral("Kirjanmerkin riviä ei löydy"), DatabaseError::Kind::NotFound);
    m_cursor = row;
    m_bof = m_eof = false;
    scrolled();
}

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
    // Extra enableControls calls are ignored. When the last one ends and a signal was held back,
    // all three signals are emitted once. A held-back fieldChanged is covered by currentChanged.
    if (m_disableCount == 0)
        return;
    if (--m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        emit stateChanged();
        emit rowsChanged();
        emit currentChanged();
    }
}

void Dataset::setState(State state)
{
    // Repeating the current state emits nothing.
    if (m_state == state)
        return;
    m_state = state;
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit stateChanged();
}

void Dataset::notifyRowsChanged()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit rowsChanged();
}

void Dataset::notifyCurrent()
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit currentChanged();
}

void Dataset::notifyField(Field *field)
{
    if (m_disableCount > 0)
        m_pendingNotify = true;
    else
        emit fieldChanged(field);
}

// Names are separated by ';' and trimmed, and empty parts are skipped. An unknown name throws
// NotFound. The result is cached by the whole string until fieldsChanged(), and the returned
// reference stays valid until then.
const std::vector<int> &Dataset::fieldIndexes(const QString &names) const
{
    const auto found = m_parsedNames.find(names);
    if (found != m_parsedNames.end())
        return found->second;
    std::vector<int> indexes;
    for (const QString &name : names.split(u';', Qt::SkipEmptyParts))
        indexes.push_back(fieldByName(name.trimmed()).index());
    return m_parsedNames.emplace(names, std::move(indexes)).first->second;
}

// Reads any row without moving the cursor, loading its neighbours too. An out-of-range row or
// field index gives a null QVariant.
QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    catchUpNow();
    if (row < 0 || row >= viewSize())
        return {};
    const RecordPtr record = loadedRow(row);
    if (fieldIndex >= 0 && fieldIndex < fieldCount() && m_fields[size_t(fieldIndex)]->kind() != FieldKind::Data)
        calculated(*record);
    return record->values.value(fieldIndex);
}

// Runs action with row as the active record and the state unchanged. RowScope restores the
// previous record even if action throws.
void Dataset::withRow(int row, const std::function<void()> &action) const
{
    catchUpNow();
    if (row < 0 || row >= viewSize())
        return;
    auto *self = const_cast<Dataset *>(this);
    const RecordPtr record = loadedRow(row);
    RowScope scope(self->m_override, record.get(), self->m_state, m_state);
    action();
}
