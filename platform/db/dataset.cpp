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

Field *Dataset::findField(const QString &name) const
{
    if (m_fieldByName.empty()) {
        // The first of fields with the same name wins.
        for (const auto &field : m_fields)
            m_fieldByName.emplace(field->name(), field->index());
    }
    const auto found = m_fieldByName.find(name);
    return found == m_fieldByName.end() ? nullptr : m_fields[size_t(found->second)].get();
}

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

Field &Dataset::addLookupField(const QString &name, FieldType type, int size, const LookupDef &lookup)
{
    Field &field = addCalculatedField(name, type, size);
    field.m_kind = FieldKind::Lookup;
    field.setLookup(lookup);
    return field;
}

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
    const int position = fieldCount() - m_calculatedCount;
    m_fields.insert(m_fields.begin() + position, std::move(field));
    for (int i = position; i < fieldCount(); ++i)
        m_fields[size_t(i)]->m_index = i;
    fieldsChanged();
    return *m_fields[size_t(position)];
}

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

void Dataset::setRows(std::vector<RecordPtr> rows)
{
    // Rows given without values, or with their calculation left for their first read, stay so.
    for (const RecordPtr &record : rows) {
        if (!record->loaded || !record->calculated)
            continue;
        record->values.resize(fieldCount());
        calculate(*record);
    }
    // A dataset that selects its own rows shows all it holds: one list serves.
    if (selectsRows()) {
        m_view = std::move(rows);
        m_rows.clear();
        ++m_viewVersion;
    } else {
        m_rows = std::move(rows);
    }
    rowsTouched();
}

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
        if (!record->loaded)
            continue;
        record->calculated = m_calculatedCount == 0;
        record->fetchMark = ++m_fetchMarks;
        m_fetched.emplace_back(record, record->fetchMark);
    }
    evictLoaded();
}

void Dataset::evictLoaded() const
{
    const Record *current = m_cursor >= 0 && m_cursor < int(m_view.size()) ? m_view[size_t(m_cursor)].get() : nullptr;
    while (m_fetched.size() > KeptRows) {
        const RecordPtr record = m_fetched.front().first.lock();
        const quint64 mark = m_fetched.front().second;
        m_fetched.pop_front();
        // A row read again since keeps its values until its newer reading is the oldest.
        if (!record || !record->loaded || record->fetchMark != mark || record.get() == current || record == m_editing
            || record.get() == m_override)
            continue;
        record->values = QList<QVariant>();
        record->loaded = false;
    }
}

Record &Dataset::calculated(Record &record) const
{
    if (record.calculated)
        return record;
    // Filling a row's calculated fields changes no stored value: searches and look-ups made so far stay valid.
    auto *self = const_cast<Dataset *>(this);
    const quint64 version = m_version;
    self->calculate(record);
    self->m_version = version;
    return record;
}

Record &Dataset::loaded(const RecordPtr &record) const
{
    if (!record->loaded)
        fetch({record});
    return *record;
}

Record &Dataset::loadedRow(int row) const
{
    const RecordPtr &record = m_view[size_t(row)];
    // Rows read one after another bring their neighbours with them; a row
    // reached by a search comes alone.
    const auto isLoaded = [this](int at) { return at >= 0 && at < int(m_view.size()) && m_view[size_t(at)]->loaded; };
    if (!record->loaded && !isLoaded(row - 1) && !isLoaded(row + 1)) {
        fetch({record});
    } else if (!record->loaded) {
        std::vector<RecordPtr> page;
        const int last = qMin(int(m_view.size()) - 1, row + RowsAfter);
        for (int i = qMax(0, row - RowsBefore); i <= last; ++i) {
            if (!m_view[size_t(i)]->loaded)
                page.push_back(m_view[size_t(i)]);
        }
        fetch(page);
    }
    return *record;
}

int Dataset::rowOf(qint64 rowid) const
{
    if (m_positionsVersion != m_viewVersion) {
        m_positions.clear();
        m_positions.reserve(m_view.size());
        for (size_t i = 0; i < m_view.size(); ++i)
            m_positions.emplace_back(m_view[i]->rowid, int(i));
        std::sort(m_positions.begin(), m_positions.end());
        m_positionsVersion = m_viewVersion;
    }
    const auto at = std::lower_bound(m_positions.begin(), m_positions.end(), std::make_pair(rowid, -1));
    return at != m_positions.end() && at->first == rowid ? at->second : -1;
}

void Dataset::recalculate()
{
    if (!isActive() || m_calculatedCount == 0)
        return;
    for (const RecordPtr &record : selectsRows() ? m_view : m_rows) {
        if (!record->loaded || record == m_editing)
            continue;
        // Rows read on demand fill their calculated fields again when next read.
        if (selectsRows())
            record->calculated = false;
        else
            calculate(*record);
    }
    rowsTouched();
    notifyRowsChanged();
    notifyField(nullptr);
}

bool Dataset::bof() const
{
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
    return int(m_view.size());
}

void Dataset::catchUpNow() const
{
    if (m_state != State::Browse || m_override || m_catchingUp)
        return;
    auto *self = const_cast<Dataset *>(this);
    if (reloadPending()) {
        self->m_catchingUp = true;
        const auto done = qScopeGuard([self] { self->m_catchingUp = false; });
        self->reload();
        return;
    }
    self->m_catchingUp = true;
    const RecordPtr current = currentPtr();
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
    qsizetype at = current ? indexOf(m_view, current.get(), position) : -1;
    if (at < 0 && current && current->rowid != 0)
        at = rowOf(current->rowid);
    if (at >= 0) {
        self->m_cursor = int(at);
    } else if (m_view.empty()) {
        self->m_cursor = -1;
        self->m_bof = self->m_eof = true;
    } else if (current) {
        // The current row is gone: the row that followed it takes its place.
        self->m_onGap = position < int(m_view.size());
        self->m_cursor = qMin(position, int(m_view.size()) - 1);
    } else {
        self->m_cursor = 0;
        self->m_eof = false;
    }
    self->notifyRowsChanged();
    if (at < 0)
        self->notifyCurrent();
}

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

QVariant Dataset::lookupValue(Field &field, Record &record, const Field *changed)
{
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
    if (changed && stamp.record == &record && stamp.dataset == source && stamp.version == source->m_version
        && std::find(keyIndexes.begin(), keyIndexes.end(), changed->index()) == keyIndexes.end()
        && current.isNull() == stamp.value.isNull() && current == stamp.value)
        return current;
    QVariantList keys;
    keys.reserve(qsizetype(keyIndexes.size()));
    for (int index : keyIndexes)
        keys << record.values[index];
    QVariant value = source->lookup(lookup.lookupKeyFields, keys.size() == 1 ? keys.first() : QVariant(keys),
                                    lookup.resultField);
    stamp = {&record, source, source->m_version, value};
    return value;
}

void Dataset::loadData()
{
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
    m_state = State::Browse;
    try {
        rebuildView(nullptr);
    } catch (...) {
        m_rows.clear();
        m_view.clear();
        ++m_viewVersion;
        m_state = State::Inactive;
        throw;
    }
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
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
    if (m_state == State::Edit || m_state == State::Insert)
        cancel();
    closeData();
    m_rows.clear();
    m_view.clear();
    ++m_viewVersion;
    m_fetched.clear();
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
    checkBrowseMode();
    const RecordPtr current = currentPtr();
    const qint64 rowid = current ? current->rowid : 0;
    const int position = m_cursor;
    m_onGap = false;
    reloadRows();
    rebuildView(nullptr);
    m_cursor = m_view.empty() ? -1 : qBound(0, position, int(m_view.size()) - 1);
    if (rowid != 0) {
        for (size_t i = 0; i < m_view.size(); ++i) {
            if (m_view[i]->rowid == rowid)
                m_cursor = int(i);
        }
    }
    m_bof = m_cursor <= 0;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::requireActive() const
{
    if (!isActive())
        throw DatabaseError(QStringLiteral("Tietojoukko ei ole auki"));
}

void Dataset::requireBrowsable() const
{
    requireActive();
    if (isReadOnly())
        throw DatabaseError(QStringLiteral("Tietojoukkoa ei voi muuttaa"));
}

RecordPtr Dataset::currentPtr() const
{
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return nullptr;
    return m_view[size_t(m_cursor)];
}

Record *Dataset::activeRecord() const
{
    if (m_override)
        return m_override;
    if (m_editing)
        return m_editing.get();
    catchUpNow();
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return nullptr;
    return &loadedRow(m_cursor);
}

const QVariant &Dataset::fieldValue(int index) const
{
    static const QVariant blank;
    Record *record = activeRecord();
    if (!record || index >= record->values.size())
        return blank;
    if (!record->calculated && m_fields[size_t(index)]->kind() != FieldKind::Data)
        calculated(*record);
    return record->values[index];
}

void Dataset::setFieldValue(Field &field, const QVariant &value)
{
    Record *record = activeRecord();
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
    if (vanha.isNull() == value.isNull() && (value.isNull() || vanha == value))
        return;
    record->values[field.index()] = value;
    rowsTouched();
    m_modified = true;
    if (field.onChange)
        field.onChange(field);
    calculate(*record, &field);
    notifyField(&field);
}

int Dataset::recNo() const
{
    return m_view.empty() ? 0 : m_cursor + 1;
}

void Dataset::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    if (m_view.empty())
        return;
    const int target = qBound(0, recNo - 1, int(m_view.size()) - 1);
    m_bof = target == 0;
    m_eof = false;
    if (target != m_cursor) {
        m_cursor = target;
        scrolled();
    }
}

void Dataset::moveToRow(int row)
{
    requireActive();
    checkBrowseMode();
    m_onGap = false;
    if (row < 0 || row >= int(m_view.size()))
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
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    m_cursor = int(m_view.size()) - 1;
    m_eof = true;
    m_bof = m_view.empty();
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

int Dataset::moveBy(int distance)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return 0;
    }
    if (m_onGap) {
        // The row that took the place of a removed one is the first step forward.
        m_onGap = false;
        if (distance > 0 && --distance == 0) {
            m_bof = m_eof = false;
            scrolled();
            return 1;
        }
    }
    int target = m_cursor + distance;
    m_bof = false;
    m_eof = false;
    if (target <= 0 && distance < 0) {
        m_bof = target < 0;
        target = 0;
    }
    if (target >= int(m_view.size()) - 1 && distance > 0) {
        m_eof = target > int(m_view.size()) - 1;
        target = int(m_view.size()) - 1;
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
    if (m_view.empty()) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    loadedRow(m_cursor);
    m_editing = currentPtr();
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
    const RecordPtr current = currentPtr();
    m_currentBeforeInsert = current;
    if (atEnd || !current) {
        if (!selectsRows())
            m_rows.push_back(record);
        m_view.push_back(record);
        m_cursor = int(m_view.size()) - 1;
    } else {
        if (!selectsRows())
            m_rows.insert(m_rows.begin() + indexOf(m_rows, current.get(), -1), record);
        m_view.insert(m_view.begin() + m_cursor, record);
    }
    ++m_viewVersion;
    rowsTouched();
    m_bof = m_eof = false;
    m_editing = record;
    m_before = Record();
    m_modified = false;
    setState(State::Insert);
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
    if (m_state == State::Insert)
        writeInsert(*record);
    else
        writeUpdate(m_before, *record);
    rowsTouched();
    calculate(*record);
    m_editing.reset();
    m_before = Record();
    m_modified = false;
    setState(State::Browse);
    placePosted(record);
    // A row posted to a table read on demand gives its values up as a read
    // one does, so that appending many rows keeps a bounded number of them.
    if (selectsRows() && !holdsAllValues() && record->loaded) {
        record->fetchMark = ++m_fetchMarks;
        m_fetched.emplace_back(record, record->fetchMark);
        evictLoaded();
    }
    if (afterPost)
        afterPost(*this);
}

void Dataset::removeRow(const RecordPtr &record)
{
    rowsTouched();
    const qsizetype viewIndex = indexOf(m_view, record.get(), m_cursor);
    if (viewIndex >= 0)
        m_view.erase(m_view.begin() + viewIndex);
    ++m_viewVersion;
    // Without a filter a row has the same place in both lists.
    const qsizetype rowIndex = indexOf(m_rows, record.get(), viewIndex >= 0 ? viewIndex : qsizetype(m_rows.size()) - 1);
    if (rowIndex >= 0)
        m_rows.erase(m_rows.begin() + rowIndex);
}

void Dataset::removeRows(const std::function<bool(const Record &)> &remove)
{
    const auto matches = [&remove](const RecordPtr &record) { return remove(*record); };
    std::erase_if(m_view, matches);
    std::erase_if(m_rows, matches);
    ++m_viewVersion;
    rowsTouched();
}

void Dataset::insertOrdered(const RecordPtr &record)
{
    const auto less = [this](const RecordPtr &a, const RecordPtr &b) { return compareRecords(loaded(a), loaded(b)) < 0; };
    // Rows are mostly appended in key order: try the end first.
    const auto place = [&](std::vector<RecordPtr> &rows) {
        if (rows.empty() || !less(record, rows.back()))
            rows.push_back(record);
        else
            rows.insert(std::upper_bound(rows.begin(), rows.end(), record, less), record);
    };
    if (!selectsRows())
        place(m_rows);
    place(m_view);
    ++m_viewVersion;
    rowsTouched();
}

void Dataset::placePosted(const RecordPtr &record)
{
    if (!belongs(*record) || !accepts(*record)) {
        removeRow(record);
        if (m_cursor >= int(m_view.size()))
            m_cursor = int(m_view.size()) - 1;
        m_eof = m_view.empty();
        notifyRowsChanged();
        notifyCurrent();
        return;
    }
    if (!isOrdered()) {
        notifyField(nullptr);
        return;
    }
    const int before = m_cursor;
    const auto less = [this](const RecordPtr &a, const RecordPtr &b) { return compareRecords(loaded(a), loaded(b)) < 0; };
    // A row whose order did not change stays where it is.
    const auto inPlace = [&](const std::vector<RecordPtr> &rows, qsizetype at) {
        return at >= 0 && (at == 0 || !less(record, rows[size_t(at - 1)]))
            && (at + 1 == qsizetype(rows.size()) || less(record, rows[size_t(at + 1)]));
    };
    const qsizetype viewIndex = indexOf(m_view, record.get(), m_cursor);
    if (inPlace(m_view, viewIndex) && (selectsRows() || inPlace(m_rows, indexOf(m_rows, record.get(), viewIndex)))) {
        m_cursor = int(viewIndex);
    } else {
        removeRow(record);
        insertOrdered(record);
        m_cursor = int(indexOf(m_view, record.get(), -1));
    }
    if (m_cursor == before) {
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
    if (m_state == State::Insert) {
        removeRow(record);
        const RecordPtr previous = m_currentBeforeInsert.lock();
        const qsizetype back = previous ? indexOf(m_view, previous.get(), m_cursor) : -1;
        if (back >= 0)
            m_cursor = int(back);
        else if (m_cursor >= int(m_view.size()))
            m_cursor = int(m_view.size()) - 1;
        m_eof = m_view.empty();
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
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_view.empty())
        throw DatabaseError(QStringLiteral("Tietojoukko on tyhjä, poistettavaa riviä ei ole"));
    if (m_state == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const RecordPtr record = currentPtr();
    m_onGap = false;
    writeDelete(loaded(record));
    removeRow(record);
    if (m_cursor >= int(m_view.size()))
        m_cursor = int(m_view.size()) - 1;
    m_bof = m_cursor <= 0;
    m_eof = m_view.empty();
    notifyRowsChanged();
    if (afterDelete)
        afterDelete(*this);
    scrolled();
}

Bookmark Dataset::bookmark() const
{
    return Bookmark(currentPtr());
}

bool Dataset::bookmarkValid(const Bookmark &bookmark) const
{
    const RecordPtr record = bookmark.m_record.lock();
    return record && indexOf(m_view, record.get(), m_cursor) >= 0;
}

void Dataset::gotoBookmark(const Bookmark &bookmark)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    m_onGap = false;
    const RecordPtr record = bookmark.m_record.lock();
    const qsizetype index = record ? indexOf(m_view, record.get(), m_cursor) : -1;
    if (index < 0)
        throw DatabaseError(QStringLiteral("Kirjanmerkin riviä ei löydy"), DatabaseError::Kind::NotFound);
    m_cursor = int(index);
    m_bof = m_eof = false;
    scrolled();
}

void Dataset::disableControls()
{
    ++m_disableCount;
}

void Dataset::enableControls()
{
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

QVariant Dataset::valueAt(int row, int fieldIndex) const
{
    catchUpNow();
    if (row < 0 || row >= int(m_view.size()))
        return {};
    Record &record = loadedRow(row);
    if (fieldIndex >= 0 && fieldIndex < fieldCount() && m_fields[size_t(fieldIndex)]->kind() != FieldKind::Data)
        calculated(record);
    return record.values.value(fieldIndex);
}

void Dataset::withRow(int row, const std::function<void()> &action) const
{
    catchUpNow();
    if (row < 0 || row >= int(m_view.size()))
        return;
    auto *self = const_cast<Dataset *>(this);
    RowScope scope(self->m_override, &loadedRow(row), self->m_state, m_state);
    action();
}
