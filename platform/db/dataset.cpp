#include "platform/db/dataset.h"

#include "platform/db/dberror.h"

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
    for (const RecordPtr &record : rows) {
        record->values.resize(fieldCount());
        calculate(*record);
    }
    m_rows = std::move(rows);
    rowsTouched();
}

void Dataset::calculate(Record &record, const Field *changed)
{
    if (m_calculatedCount == 0)
        return;
    rowsTouched();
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
    loadData();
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
    if (m_cursor < 0 || m_cursor >= int(m_view.size()))
        return nullptr;
    return m_view[size_t(m_cursor)].get();
}

const QVariant &Dataset::fieldValue(int index) const
{
    static const QVariant blank;
    const Record *record = activeRecord();
    return record && index < record->values.size() ? record->values[index] : blank;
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
    m_cursor = m_view.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_view.empty();
    scrolled();
}

void Dataset::last()
{
    requireActive();
    checkBrowseMode();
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
    if (m_view.empty()) {
        m_bof = m_eof = true;
        return 0;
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
    RecordPtr record = newRecord();
    initNewRecord(*record);
    const RecordPtr current = currentPtr();
    m_currentBeforeInsert = current;
    if (atEnd || !current) {
        m_rows.push_back(record);
        m_view.push_back(record);
        m_cursor = int(m_view.size()) - 1;
    } else {
        const qsizetype rowIndex = indexOf(m_rows, current.get(), -1);
        m_rows.insert(m_rows.begin() + rowIndex, record);
        m_view.insert(m_view.begin() + m_cursor, record);
    }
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
    if (afterPost)
        afterPost(*this);
}

void Dataset::removeRow(const RecordPtr &record)
{
    rowsTouched();
    const qsizetype viewIndex = indexOf(m_view, record.get(), m_cursor);
    if (viewIndex >= 0)
        m_view.erase(m_view.begin() + viewIndex);
    // Without a filter a row has the same place in both lists.
    const qsizetype rowIndex = indexOf(m_rows, record.get(), viewIndex >= 0 ? viewIndex : qsizetype(m_rows.size()) - 1);
    if (rowIndex >= 0)
        m_rows.erase(m_rows.begin() + rowIndex);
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
    const auto less = [this](const RecordPtr &a, const RecordPtr &b) { return compareRecords(*a, *b) < 0; };
    // A row whose order did not change stays where it is.
    const auto inPlace = [&](const std::vector<RecordPtr> &rows, qsizetype at) {
        return at >= 0 && (at == 0 || !less(record, rows[size_t(at - 1)]))
            && (at + 1 == qsizetype(rows.size()) || less(record, rows[size_t(at + 1)]));
    };
    const qsizetype viewIndex = indexOf(m_view, record.get(), m_cursor);
    if (inPlace(m_view, viewIndex) && inPlace(m_rows, indexOf(m_rows, record.get(), viewIndex))) {
        m_cursor = int(viewIndex);
    } else {
        removeRow(record);
        // Rows are mostly appended in key order: try the end first.
        const auto place = [&](std::vector<RecordPtr> &rows) {
            if (rows.empty() || !less(record, rows.back()))
                return rows.insert(rows.end(), record);
            return rows.insert(std::upper_bound(rows.begin(), rows.end(), record, less), record);
        };
        place(m_rows);
        const auto at = place(m_view);
        rowsTouched();
        m_cursor = int(at - m_view.begin());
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
    writeDelete(*record);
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
    if (row < 0 || row >= int(m_view.size()))
        return {};
    return m_view[size_t(row)]->values.value(fieldIndex);
}

void Dataset::withRow(int row, const std::function<void()> &action) const
{
    if (row < 0 || row >= int(m_view.size()))
        return;
    auto *self = const_cast<Dataset *>(this);
    RowScope scope(self->m_override, m_view[size_t(row)].get(), self->m_state, m_state);
    action();
}
