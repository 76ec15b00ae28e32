#pragma once

#include "platform/db/field.h"
#include "platform/db/fieldnamehash.h"
#include "platform/db/filterexpression.h"
#include "platform/db/keyindex.h"
#include "platform/db/record.h"

#include <QObject>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

// Options of Dataset::locate: text compared without regard to case, and a
// text key matching every value that starts with it.
struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;
};

// The common base of tables, queries and memory datasets: a cursor over rows,
// with the states, navigation, editing, events, filters and searches that the
// program's forms and data routines use. Queries and memory datasets hold
// their rows in memory; a table holds the rowids of its rows in one array and
// reads a row's values when they are first needed, keeping a bounded number
// of rows in memory (those read last, the current row, the row being edited).
//
// Event handlers are plain members; an empty one does nothing. Before*
// handlers may throw SilentAbort (or any exception) to cancel the operation,
// which then leaves the data and the state as they were and passes the
// exception on to the caller. Moving the cursor while a changed row is being
// edited or inserted posts it; an unchanged new row is cancelled.
//
// Order of events: open: BeforeOpen, AfterOpen, AfterScroll. close:
// BeforeClose, AfterClose. insert/append: BeforeInsert, OnNewRecord,
// AfterInsert, AfterScroll. edit: BeforeEdit, AfterEdit. post: BeforePost,
// (the write), AfterPost. cancel: BeforeCancel, AfterCancel (a cancelled
// insert returns to the row it started from). delete: BeforeDelete, (the
// delete), AfterDelete, AfterScroll. OnCalcFields runs for each row whenever
// its values are loaded or changed; a posted row moves to its place in the
// order of an ordered dataset and leaves the rows when the filter, range or
// master link no longer takes it.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert, CalcFields, Filter };
    using Event = std::function<void(Dataset &)>;
    using FilterRecordEvent = std::function<void(Dataset &, bool &accept)>;

    using LocateOptions = ::LocateOptions;

    explicit Dataset(QObject *parent = nullptr);
    ~Dataset() override;

    // Fields. Calculated and lookup fields are declared before opening.
    const std::vector<std::unique_ptr<Field>> &fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    Field &field(int index) const { return *m_fields.at(size_t(index)); }
    Field *findField(const QString &name) const;           // case ignored; nullptr when missing
    Field &fieldByName(const QString &name) const;         // a DatabaseError when missing
    Field &operator[](const QString &name) const { return fieldByName(name); }
    Field &addCalculatedField(const QString &name, FieldType type, int size = 0);
    Field &addLookupField(const QString &name, FieldType type, int size, const LookupDef &lookup);

    // Opening and closing.
    void open();
    void close();
    bool isActive() const { return m_state != State::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    State state() const { return m_state; }

    // Navigation.
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool bof() const;
    bool eof() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recordCount() const;
    int recNo() const;                  // 1-based; 0 when empty
    void setRecNo(int recNo);

    // Editing.
    void edit();
    void insert();
    void append();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return m_modified; }
    // False for datasets that cannot be changed (queries).
    bool canModify() const { return !isReadOnly(); }
    // Posts a changed row being edited or inserted, cancels an unchanged one.
    void checkBrowseMode();

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark) const;
    void gotoBookmark(const Bookmark &bookmark);   // a DatabaseError when the row is gone

    // Nested: notifications to data-aware controls wait until the last enableControls().
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Filtering. A filter text that does not parse is a DatabaseError. A table
    // gives the parts of the text that SQL can evaluate to SQL, with the same
    // result as the evaluation in memory.
    QString filter() const { return m_filterText; }
    void setFilter(const QString &text);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);
    FilterOptions filterOptions() const { return m_filterOptions; }
    void setFilterOptions(const FilterOptions &options);
    // The OnFilterRecord handler; read it to save or chain it, set it to replace it.
    FilterRecordEvent onFilterRecord() const { return m_onFilterRecord; }
    void setOnFilterRecord(const FilterRecordEvent &handler);
    // Applies the filter again (after a change to what a handler depends on).
    void refilter();

    // Searches. keyFields: names separated by ";"; keyValues: one value, or a
    // QVariantList with one value per field. locate moves to the first match.
    bool locate(const QString &keyFields, const QVariant &keyValues, LocateOptions options = {});
    // The value (or a QVariantList for several ";"-separated result fields) of
    // the first match, without moving; null when none.
    QVariant lookup(const QString &keyFields, const QVariant &keyValues, const QString &resultFields);

    // A field's value in row `row` (0-based, of the visible rows) without moving the cursor.
    QVariant valueAt(int row, int fieldIndex) const;
    // Runs `action` with row `row` as the row fields read, without moving the cursor.
    void withRow(int row, const std::function<void()> &action) const;
    // Fills the calculated and lookup fields of the rows again (after the
    // datasets they look up from were opened or changed).
    void recalculate();
    // While one lives, a write to a field leaves the row's calculated and
    // lookup fields to be filled when one of them is next read, or when the
    // last such scope ends: for a calculation that writes many fields in turn.
    class CalculationsDeferred {
    public:
        explicit CalculationsDeferred(Dataset &dataset);
        ~CalculationsDeferred();
        CalculationsDeferred(const CalculationsDeferred &) = delete;
        CalculationsDeferred &operator=(const CalculationsDeferred &) = delete;

    private:
        Dataset &m_dataset;
    };

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, afterInsert, onNewRecord;
    Event beforeEdit, afterEdit;
    Event beforePost, afterPost, beforeCancel, afterCancel;
    Event beforeDelete, afterDelete;
    Event afterScroll, onCalcFields;

signals:
    void stateChanged();
    // A field of the current row changed (nullptr: the whole row).
    void fieldChanged(Field *field);
    // The current row moved.
    void currentChanged();
    // The set or order of rows changed; views reload.
    void rowsChanged();

protected:
    // Implemented by the kinds of dataset.
    virtual void openData() = 0;                  // declares data fields and loads rows
    virtual void closeData() {}
    virtual void writeInsert(Record &record) = 0;  // stores a new row (may fill rowid, counters)
    virtual void writeUpdate(const Record &before, Record &record) = 0;
    virtual void writeDelete(const Record &record) = 0;
    virtual bool isReadOnly() const { return false; }
    // Ordered datasets keep rows sorted by compareRecords (<0, 0, >0); others
    // keep each row where it was put.
    virtual bool isOrdered() const { return false; }
    virtual int compareRecords(const Record &, const Record &) const { return 0; }
    // Fills the values a new row starts with (a detail row's link fields).
    virtual void initNewRecord(Record &) {}
    // Whether a posted row still belongs to the dataset (ranges, master links).
    virtual bool belongs(const Record &) const { return true; }
    // True for datasets that choose their rows themselves (a table, by SQL):
    // they give the rowids of the rows that pass the filter to setRowids, and
    // the rows get their values from fetchRecords when first read.
    virtual bool selectsRows() const { return false; }
    // Fills the data fields of `records` (not loaded; by rowid). A record
    // whose row is no longer stored is left not loaded.
    virtual void fetchRecords(const std::vector<Record *> &) {}
    // Reads the rows again for the current order, range and filter.
    virtual void reloadRows() { loadData(); }
    // Takes in writes made to the stored rows since the rows were read;
    // true when the rows changed.
    virtual bool catchUp() { return false; }
    // True when the rows must be read again before the next move or read (a detail whose master moved).
    virtual bool reloadPending() const { return false; }
    // True when every row's values are in memory and stay there, so that key
    // searches may index them.
    virtual bool holdsAllValues() const { return !selectsRows(); }
    // The visible row (0-based) whose `fields` match `values`; -1 when none.
    virtual int findRow(const std::vector<int> &fields, const QVariantList &values, LocateOptions options);

    // For openData(): data fields first, then rows.
    Field &addDataField(const QString &name, FieldType type, int size);
    void clearDataFields();
    RecordPtr newRecord() const;
    // The rows of a dataset that holds them in memory.
    void setRows(std::vector<RecordPtr> rows);
    // The rows of a dataset that selects them: their rowids in order, and
    // `held` rows whose values are already read (kept while the rows stay,
    // when the dataset holds all values; else given up as read rows are).
    void setRowids(std::vector<qint64> rowids, std::vector<RecordPtr> held = {});
    const std::vector<qint64> &visibleRowids() const { return m_rowids; }
    // Makes visible row `row` (0-based) current, posting a pending change first.
    void moveToRow(int row);
    // Fills the calculated and lookup fields of `record`. After a change of
    // the data field `changed` a lookup field whose key fields do not include
    // it keeps the value it was given for this row.
    void calculate(Record &record, const Field *changed = nullptr);
    // Opens the data again keeping the current row (the same stored row, else the same position).
    void reload();
    // The filter to evaluate, when filtering is on.
    const FilterExpression *activeFilter() const { return m_filtered ? m_filter.get() : nullptr; }
    bool hasActiveFilterHandler() const { return m_filtered && bool(m_onFilterRecord); }
    // Whether the filter and the OnFilterRecord handler take `record` (values loaded).
    bool accepts(const Record &record);
    // Visible row `row` with its values, read when they are not yet.
    RecordPtr loadedRow(int row) const;
    // The same, one row alone (for searches).
    RecordPtr loadedAlone(int row) const;
    // `record` with its calculated and lookup fields filled.
    Record &calculated(Record &record) const;
    // Takes out the rows of the rowids `sorted` (ascending).
    void removeRowids(const std::vector<qint64> &sorted);
    // Puts `record` where the order places it; its visible row.
    int insertOrdered(const RecordPtr &record);
    // The visible row (0-based) of the stored row `rowid`; -1 when not visible.
    int rowOf(qint64 rowid) const;
    // Tells views that the rows and the current row are to be read again.
    void notifyOutdated();
    bool hasCalculatedFields() const { return m_calculatedCount > 0; }
    // Tells views about a change of all rows when controls are enabled.
    void notifyRowsChanged();
    // The filter as it stands, put back later without applying it.
    struct FilterState {
        QString text;
        std::shared_ptr<FilterExpression> expression;
        bool filtered = false;
    };
    FilterState filterState() const { return {m_filterText, m_filter, m_filtered}; }
    // Puts `state` back with `rowids`, the rows it selects, as a refilter would
    // show them (`held` as for setRowids); the cursor on the first row.
    void showFiltered(const FilterState &state, std::vector<qint64> rowids, std::vector<RecordPtr> held);

private:
    friend class Field;
    // An index of key values: built on the second search of the same key
    // fields in one state of the rows, so rows that keep changing are searched
    // row by row without building indexes in vain.
    struct KeySearch {
        std::vector<int> fields;
        std::vector<const Field *> keyFields;
        bool indexable = false;
        quint64 version = 0;
        bool built = false;
        bool usable = false;
        KeyIndex index;
    };

    const QVariant &fieldValue(int index) const;
    void setFieldValue(Field &field, const QVariant &value);
    Record *activeRecord() const;
    // The number of visible rows (one of the two lists is empty).
    int viewSize() const { return int(m_view.size() + m_rowids.size()); }
    bool hasCurrent() const { return m_cursor >= 0 && m_cursor < viewSize(); }
    // The visible row of `bookmark`; -1 when the row is not visible.
    int rowOfBookmark(const Bookmark &bookmark) const;
    void rebuildView();
    // Catches up with writes to the stored rows before a move or a read.
    void catchUpNow() const;
    // The record held for stored row `rowid`, else a new one without values.
    RecordPtr heldOrNew(qint64 rowid) const;
    // Visible row `row`'s record as held, its values read or not.
    RecordPtr shownRecord(int row) const;
    bool isLoaded(int row) const;
    // Reads the values of not loaded `records`, keeping the number of rows held bounded.
    void fetch(const std::vector<RecordPtr> &records) const;
    // Keeps `record` among the rows held, given up in its turn unless all values are held.
    void hold(const RecordPtr &record) const;
    void evictLoaded() const;
    void startInsert(bool atEnd);
    void setState(State state);
    void scrolled();
    void notifyCurrent();
    void notifyField(Field *field);
    void requireActive() const;
    void requireBrowsable() const;
    // The fields named in `names` (";"-separated); the parsed lists are kept until the fields change.
    const std::vector<int> &fieldIndexes(const QString &names) const;
    // The visible row of the first exact match of `keys`, kept while the rows stay as they were.
    int lastFound(const std::vector<int> &fields, const QVariantList &keys);
    // The index for exact searches on `fields` in the present rows, nullptr when they are searched row by row.
    const KeySearch *keySearch(const std::vector<int> &fields);
    QVariant lookupValue(Field &field, Record &record, const Field *changed);
    // The set of fields changed: drops what was derived from their names and positions.
    void fieldsChanged();
    // Rows or their values changed: indexes of key values are built again when needed.
    void rowsTouched() { ++m_version; }
    void placePosted(const RecordPtr &record);
    void removeRowAt(int row);
    void loadData();

    std::vector<std::unique_ptr<Field>> m_fields;
    mutable std::unordered_map<QString, int, FieldNameHash, FieldNameEqual> m_fieldByName;   // filled when needed
    mutable std::unordered_map<QString, std::vector<int>, FieldNameHash> m_parsedNames;
    std::vector<KeySearch> m_keySearches;
    // The row the last look-up found, while the rows stay as they were.
    struct LastLookup {
        const std::vector<int> *fields = nullptr;
        QVariantList keys;
        quint64 version = 0;
        quint64 viewVersion = 0;
        int row = -1;
    };
    LastLookup m_lastLookup;
    quint64 m_version = 1;            // grows with every change of the rows or their values
    int m_calculatedCount = 0;
    int m_calculationsDeferred = 0;   // the CalculationsDeferred scopes alive
    // Rows held in memory: every row in order, and the rows that pass the
    // filter (both empty when the dataset selects its rows).
    std::vector<RecordPtr> m_rows;
    std::vector<RecordPtr> m_view;
    // Rows selected by the dataset: the rowids of the visible rows in order
    // (NewRow where a row is being inserted), and the rows held in memory.
    static constexpr qint64 NewRow = std::numeric_limits<qint64>::min();
    std::vector<qint64> m_rowids;
    mutable std::unordered_map<qint64, RecordPtr> m_held;
    mutable quint64 m_heldChanges = 0;   // grows whenever a row is held or given up
    // The current row as last found among the rows held, while they stay the same.
    mutable Record *m_recent = nullptr;
    mutable qint64 m_recentRowid = 0;
    mutable quint64 m_recentChanges = 0;
    int m_cursor = -1;
    // The current row was taken away by another writer: the cursor stands on
    // the row that followed it, which the next move forward reaches first.
    bool m_onGap = false;
    bool m_catchingUp = false;
    // Rowids of rows read or posted, with their fetch marks, oldest first; the oldest are given up.
    mutable std::deque<std::pair<qint64, quint64>> m_fetched;
    mutable quint64 m_fetchMarks = 0;
    // Visible rows by rowid, made when first asked for after the rows changed:
    // the rowids themselves when ascending, else the rows sorted by rowid.
    quint64 m_viewVersion = 0;
    mutable quint64 m_positionsVersion = ~quint64(0);
    mutable bool m_rowidsAscending = false;
    mutable std::vector<int> m_positions;
    bool m_bof = true;
    bool m_eof = true;
    State m_state = State::Inactive;
    bool m_modified = false;
    RecordPtr m_editing;            // the row being edited or inserted
    Record m_before;                // its values before editing
    Bookmark m_beforeInsert;        // where a cancelled insert returns
    mutable Record *m_override = nullptr;   // the row read by calculations, filters and withRow
    std::vector<std::unique_ptr<Field>> m_pool;   // data fields of the last opening, reused by name
    int m_disableCount = 0;
    bool m_pendingNotify = false;
    QString m_filterText;
    std::shared_ptr<FilterExpression> m_filter;
    bool m_filtered = false;
    FilterOptions m_filterOptions;
    FilterRecordEvent m_onFilterRecord;
};
