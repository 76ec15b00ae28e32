// Filtering, locate and lookup of Dataset in memory; a table gives what it can to SQL.
#include "platform/db/dataset.h"

#include "platform/db/dberror.h"

#include <algorithm>

namespace {

QString textOf(const QVariant &value)
{
    return value.toString();
}

// Blank keys (null or empty text) match only null values, and a null value matches no other key.
// Alpha and Memo values are compared as text, honouring caseInsensitive and partialKey: with
// partialKey, the key "Vir" matches "Virtanen", and it matches "virtanen" only when
// caseInsensitive is also set. Other types ignore both options. Their key is converted by the
// field's own rules and compared for equality, and a key the field refuses matches nothing instead
// of throwing.
bool matches(const Field &field, const QVariant &stored, const QVariant &key, Dataset::LocateOptions options)
{
    const bool keyBlank = key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty());
    if (keyBlank)
        return stored.isNull();
    if (stored.isNull())
        return false;
    if (field.type() == FieldType::Alpha || field.type() == FieldType::Memo) {
        const QString text = textOf(stored);
        const QString wanted = textOf(key);
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return options.partialKey ? text.startsWith(wanted, cs) : text.compare(wanted, cs) == 0;
    }
    try {
        const QVariant converted = field.convert(key);
        // A converted Double is compared by number, so the stored variant only has to convert to
        // the same double.
        if (converted.typeId() == QMetaType::Double)
            return stored.toDouble() == converted.toDouble();
        return stored == converted;
    } catch (const DatabaseError &) {
        return false;
    }
}

// A list variant gives one key per field, and any other value is a single key. With two key fields
// and one plain value, the list has one entry, so a DatabaseError is thrown before any row is
// searched.
QVariantList keyList(const QVariant &values, size_t count)
{
    QVariantList list = values.typeId() == QMetaType::QVariantList ? values.toList() : QVariantList{values};
    if (size_t(list.size()) != count)
        throw DatabaseError(QStringLiteral("Hakuarvoja on %1, kenttiä %2").arg(list.size()).arg(count));
    return list;
}

} // namespace

// Tells whether a row passes the current filter. Rows always pass when filtering is off or when
// there is neither an expression nor a handler.
bool Dataset::accepts(const Record &record)
{
    if (!m_filtered || (!m_filter && !m_onFilterRecord))
        return true;
    Record *row = const_cast<Record *>(&record);
    // While the check runs, the tested record replaces m_override and the state is Filter. restore
    // puts both back on every exit, including exceptions, so a throwing filter or handler leaves
    // them as they were.
    const State outer = m_state;
    Record *previous = m_override;
    m_override = row;
    m_state = State::Filter;
    const auto restore = [&] {
        m_override = previous;
        m_state = outer;
    };
    try {
        bool accept = true;
        if (m_filter) {
            accept = m_filter->matches(
                [&](const QString &name) -> QVariant {
                    const Field *field = findField(name);
                    if (!field)
                        throw FilterError(QStringLiteral("Suodattimen kenttää %1 ei löydy").arg(name).toStdString());
                    return row->values.value(field->index());
                },
                m_filterOptions);
        }
        // The handler runs only for rows the expression accepted, and it is given accept before
        // that value is returned.
        if (accept && m_onFilterRecord)
            m_onFilterRecord(*this, accept);
        restore();
        return accept;
    } catch (const FilterError &e) {
        restore();
        throw DatabaseError(QString::fromStdString(e.what()));
    } catch (...) {
        restore();
        throw;
    }
}

// When the dataset selects its rows itself, the view is left as it was set elsewhere. Otherwise
// the view is rebuilt from m_rows through accepts into a local vector, so a filter that throws
// leaves m_view untouched. Either way the view version moves on, which makes lastFound search
// again. The cursor goes to the first row, or to -1 with eof set when the view is empty.
void Dataset::rebuildView()
{
    if (!selectsRows()) {
        std::vector<RecordPtr> view;
        view.reserve(m_rows.size());
        for (const RecordPtr &record : m_rows) {
            if (accepts(*record))
                view.push_back(record);
        }
        m_view = std::move(view);
    }
    ++m_viewVersion;
    rowsTouched();
    m_cursor = viewSize() == 0 ? -1 : 0;
    m_bof = true;
    m_eof = viewSize() == 0;
    notifyRowsChanged();
}

void Dataset::refilter()
{
    // An inactive dataset returns here without touching the view or the cursor.
    if (!isActive())
        return;
    checkBrowseMode();
    m_onGap = false;
    // Rows the dataset selects are fetched again first, since rebuildView does not filter them.
    if (selectsRows())
        reloadRows();
    rebuildView();
    scrolled();
}

// Installs rows whose filtering was already done: the given filter state, row ids and held records
// are taken as they are, and no reload runs. Like refilter it checks browse mode, but unlike
// refilter it does not check whether the dataset is active.
void Dataset::showFiltered(const FilterState &state, std::vector<qint64> rowids, std::vector<RecordPtr> held)
{
    checkBrowseMode();
    m_filterText = state.text;
    m_filter = state.expression;
    m_filtered = state.filtered;
    m_onGap = false;
    setRowids(std::move(rowids), std::move(held));
    rebuildView();
    scrolled();
}

void Dataset::setFilter(const QString &text)
{
    std::shared_ptr<FilterExpression> parsed;
    // The text is parsed before anything changes, so a syntax error throws a DatabaseError naming
    // the text and leaves the old filter in place. An expression that parses to nothing is stored
    // as no expression, which accepts then skips.
    try {
        auto expression = std::make_shared<FilterExpression>(FilterExpression::parse(text));
        if (!expression->isEmpty())
            parsed = expression;
    } catch (const FilterError &e) {
        throw DatabaseError(QStringLiteral("Virheellinen suodatin \"%1\": %2").arg(text, QString::fromStdString(e.what())));
    }
    const QString previousText = m_filterText;
    const std::shared_ptr<FilterExpression> previous = m_filter;
    m_filterText = text;
    m_filter = parsed;
    // With filtering off, only the text and expression are stored; the next setFiltered(true)
    // refilters by them.
    if (!m_filtered)
        return;
    try {
        refilter();
    } catch (const DatabaseError &) {
        m_filterText = previousText;
        m_filter = previous;
        refilter();
        throw;
    }
}

void Dataset::setFiltered(bool filtered)
{
    // Setting the same value does nothing, so no reload or cursor reset happens.
    if (m_filtered == filtered)
        return;
    m_filtered = filtered;
    try {
        refilter();
    } catch (...) {
        // Whatever failed (the database, a filter handler), the rows shown
        // are those before.
        m_filtered = !filtered;
        refilter();
        throw;
    }
}

void Dataset::setFilterOptions(const FilterOptions &options)
{
    m_filterOptions = options;
    // The new options change the rows only while filtering is on; refilter then moves the cursor
    // to the first row.
    if (m_filtered)
        refilter();
}

void Dataset::setOnFilterRecord(const FilterRecordEvent &handler)
{
    m_onFilterRecord = handler;
    if (m_filtered)
        refilter();
}

// Returns an index over the view for a key field list, or null when rows must be compared one by
// one. Entries are kept in m_keySearches, one for each exact field list in its order.
const Dataset::KeySearch *Dataset::keySearch(const std::vector<int> &fields)
{
    // A few rows are compared faster than an index is built.
    constexpr size_t FewRows = 16;
    if (size_t(viewSize()) < FewRows)
        return nullptr;
    auto search = std::find_if(m_keySearches.begin(), m_keySearches.end(),
                               [&](const KeySearch &s) { return s.fields == fields; });
    if (search == m_keySearches.end()) {
        KeySearch added;
        added.fields = fields;
        // A key is indexable only when it has at least one field and KeyIndex accepts every
        // field's type; that answer is kept with the entry.
        added.indexable = !fields.empty();
        for (int index : fields) {
            added.keyFields.push_back(m_fields[size_t(index)].get());
            added.indexable = added.indexable && KeyIndex::indexable(m_fields[size_t(index)]->type());
        }
        m_keySearches.push_back(std::move(added));
        search = m_keySearches.end() - 1;
    }
    if (!search->indexable)
        return nullptr;
    // After a change of m_version, the entry is reset and this search goes row by row. The index
    // is built only at the next search of the same key with no change in between, so a key
    // searched once after each change never pays for a build.
    if (search->version != m_version) {
        search->version = m_version;
        search->built = false;
        search->index = KeyIndex();
        return nullptr;
    }
    if (!search->built) {
        search->built = true;
        // Rows read on demand are loaded one by one to build from; otherwise the view's records
        // are used directly. A failed build stays unusable until the next version change.
        if (selectsRows()) {
            std::vector<RecordPtr> rows;
            rows.reserve(m_rowids.size());
            for (int row = 0; row < viewSize(); ++row)
                rows.push_back(loadedRow(row));
            search->usable = search->index.build(search->keyFields, rows);
        } else {
            search->usable = search->index.build(search->keyFields, m_view);
        }
    }
    return search->usable ? &*search : nullptr;
}

// Returns the view position of a row whose key fields match values, or -1. Each candidate row is
// loaded and its calculated fields filled before it is compared.
int Dataset::findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options)
{
    const auto matchesRow = [&](int row) {
        const RecordPtr loaded = loadedRow(row);
        const Record &record = calculated(*loaded);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (!matches(*m_fields[size_t(fields[i])], record.values.value(fields[i]), values[qsizetype(i)], options))
                return false;
        }
        return true;
    };
    // Rows read on demand are searched row by row: their values come and go.
    // Calculated values of rows held whole are filled when first read: their keys are searched row by row too.
    const bool indexable = holdsAllValues()
        && (!selectsRows() || std::all_of(fields.begin(), fields.end(), [this](int f) { return m_fields[size_t(f)]->kind() == FieldKind::Data; }));
    // The index is used only for exact, case-sensitive keys. When it exists, its candidates are
    // the whole answer and no scan follows; otherwise rows are scanned from the top and the first
    // match wins.
    if (!options.caseInsensitive && !options.partialKey && indexable) {
        if (const KeySearch *search = keySearch(fields)) {
            for (int row : search->index.candidates(search->keyFields, values)) {
                if (matchesRow(row))
                    return row;
            }
            return -1;
        }
    }
    for (int row = 0; row < viewSize(); ++row) {
        if (matchesRow(row))
            return row;
    }
    return -1;
}

// Remembers the last exact search, found or not (-1). The cache is keyed by the field vector's
// address, the keys and both versions, and any mismatch searches again with default LocateOptions.
int Dataset::lastFound(const std::vector<int> &fields, const QVariantList &keys)
{
    // Look-up fields of consecutive rows, and a calculation looking up the
    // same employee or pay type again and again, ask for the same key; any
    // change of the rows, a write taken in among them, asks again.
    LastLookup &last = m_lastLookup;
    if (last.fields != &fields || last.version != m_version || last.viewVersion != m_viewVersion || last.keys != keys)
        last = {&fields, keys, m_version, m_viewVersion, findRow(fields, keys, {})};
    return last.row;
}

// Moves the cursor to a matching row and returns true; when nothing matches, the cursor and
// bof/eof stay as they were. Case-insensitive and partial searches bypass lastFound, whose cache
// holds only searches made with default options.
bool Dataset::locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options)
{
    requireActive();
    checkBrowseMode();
    catchUpNow();
    const std::vector<int> &fields = fieldIndexes(keyFields);
    const int row = options.caseInsensitive || options.partialKey ? findRow(fields, keyList(keyValues, fields.size()), options)
                                                                  : lastFound(fields, keyList(keyValues, fields.size()));
    if (row < 0)
        return false;
    m_onGap = false;
    m_cursor = row;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

// Reads the result fields of the matching row without moving the cursor and, unlike locate,
// without checking browse mode. No match gives an invalid QVariant. One result field gives its
// bare value; several give a list in the order named.
QVariant Dataset::lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields)
{
    requireActive();
    catchUpNow();
    const std::vector<int> &fields = fieldIndexes(keyFields);
    const int row = lastFound(fields, keyList(keyValues, fields.size()));
    if (row < 0)
        return {};
    const RecordPtr loaded = loadedAlone(row);
    const Record &record = calculated(*loaded);
    const std::vector<int> &results = fieldIndexes(resultFields);
    if (results.size() == 1)
        return record.values.value(results.front());
    QVariantList list;
    for (int index : results)
        list << record.values.value(index);
    return list;
}
