#pragma once

#include "framework/forms/kqactions.h"

#include "platform/db/dataset.h"

#include <QStringList>

#include <functional>


// Actions on a dataset that add an editor step to the plain operation
// (edit, insert, copy of a record, delete with confirmation, search). They
// follow the dataset's state and rows.
class TKQDataSetAction : public KQAction {
    Q_OBJECT
public:
    using EditorEvent = std::function<void(Dataset &)>;

    explicit TKQDataSetAction(QObject *parent = nullptr);
    Dataset *dataset() const { return m_dataset; }
    void setDataset(Dataset *dataset);

    EditorEvent onExecuteEditor;

    // Runs the action; false when it did not run (disabled) or, as each
    // action tells, when its editor step did not run.
    virtual bool run() = 0;
    void updateTarget() override { setEnabled(m_dataset && enabledFor(*m_dataset)); }

protected:
    virtual bool enabledFor(const Dataset &dataset) const = 0;
    // Runs onExecuteEditor; true when it is assigned.
    bool executeEditor();
    void execute() override { run(); }

private:
    QPointer<Dataset> m_dataset;
};

class TKQDataSetEdit : public TKQDataSetAction {
    Q_OBJECT
public:
    using TKQDataSetAction::TKQDataSetAction;
    // The dataset goes into edit state, then the editor runs; true when both
    // ran. A window with an editing command of its own puts it in onExecute,
    // which then runs instead (the dataset left as it is).
    bool run() override;
    std::function<void()> onExecute;

protected:
    bool enabledFor(const Dataset &dataset) const override;
};

class TKQDataSetInsert : public TKQDataSetAction {
    Q_OBJECT
public:
    using TKQDataSetAction::TKQDataSetAction;
    // Inserts a record, then runs the editor; the result is the editor's.
    bool run() override;

protected:
    bool enabledFor(const Dataset &dataset) const override;
};

class TKQDataSetCopy : public TKQDataSetAction {
    Q_OBJECT
public:
    using TKQDataSetAction::TKQDataSetAction;
    // Inserts a copy of the current record, then runs the editor; the
    // result is the editor's.
    bool run() override;

protected:
    bool enabledFor(const Dataset &dataset) const override;
};

class TKQDataSetDelete : public TKQDataSetAction {
    Q_OBJECT
public:
    using BeforeDeleteEvent = std::function<void(Dataset &, bool &allow)>;

    explicit TKQDataSetDelete(QObject *parent = nullptr);
    bool confirmDelete = true;
    BeforeDeleteEvent onBeforeDelete;

    // Asks first ("Poista tietue ?" unless onBeforeDelete decides); true
    // when the record was deleted.
    bool run() override;
    bool confirm();

protected:
    bool enabledFor(const Dataset &dataset) const override;
};

class TKQDataSetSearch : public TKQDataSetAction {
    Q_OBJECT
public:
    enum SearchType { Filter = 1, Find = 2 };
    using SearchDialog = std::function<bool(Dataset &, int searchTypes, const QStringList &searchFields,
                                            const QStringList &availableFields)>;

    explicit TKQDataSetSearch(QObject *parent = nullptr);
    int searchTypes = Filter | Find;
    QStringList searchFields;
    QStringList availableFields;

    // The search settings dialog the action opens when it has no editor.
    static void setSearchDialog(const SearchDialog &dialog);

    bool run() override;

protected:
    bool enabledFor(const Dataset &dataset) const override;
};

// Inserts a new record with the values of the current one in every stored
// field that is still empty after the insert (counters are left to the
// database, read-only fields stay empty; values set by the new-record event
// stay).
void CopyRecord(Dataset &dataset);

// Whether a record is being edited or inserted.
bool IsEditing(const Dataset &dataset);
