#include "framework/forms/datasetactions.h"

#include "framework/forms/messages.h"
#include "framework/forms/waitcursor.h"
#include "framework/search/kqmaskdialog.h"
#include "framework/search/maskstringlist.h"
#include "platform/db/dataset.h"

#include <QApplication>

namespace {

// The action's kinds (Filter 1, Find 2) are the dialog's kind bits.
static_assert(TKQDataSetSearch::Filter == SearchKindBit(TKQSearchType::Filter)
              && TKQDataSetSearch::Find == SearchKindBit(TKQSearchType::Find));

TKQDataSetSearch::SearchDialog &searchDialog()
{
    static TKQDataSetSearch::SearchDialog dialog = [](Dataset &dataset, int searchTypes, const QStringList &searchFields,
                                                      const QStringList &availableFields) {
        return TKQDBMaskDialog::ExecuteDataSet(&dataset, searchTypes, TMaskStringList::join(searchFields),
                                               TMaskStringList::join(availableFields))
               == QDialog::Accepted;
    };
    return dialog;
}

} // namespace

TKQDataSetAction::TKQDataSetAction(QObject *parent)
    : KQAction(parent)
{
}

void TKQDataSetAction::setDataset(Dataset *dataset)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::stateChanged, this, &TKQDataSetAction::updateTarget);
        connect(dataset, &Dataset::rowsChanged, this, &TKQDataSetAction::updateTarget);
        connect(dataset, &Dataset::currentChanged, this, &TKQDataSetAction::updateTarget);
    }
    updateTarget();
}

bool TKQDataSetAction::executeEditor()
{
    if (!onExecuteEditor || !m_dataset)
        return false;
    onExecuteEditor(*m_dataset);
    return true;
}

bool TKQDataSetEdit::enabledFor(const Dataset &ds) const
{
    return ds.isActive() && ds.canModify() && !IsEditing(ds) && !ds.isEmpty();
}

bool TKQDataSetEdit::run()
{
    updateTarget();
    if (!isEnabled())
        return false;
    if (onExecute) {
        onExecute();
        return true;
    }
    dataset()->edit();
    return executeEditor();
}

bool TKQDataSetInsert::enabledFor(const Dataset &ds) const
{
    return ds.isActive() && ds.canModify() && ds.state() != Dataset::State::Insert;
}

bool TKQDataSetInsert::run()
{
    updateTarget();
    if (!isEnabled())
        return false;
    {
        WaitCursor wait;
        dataset()->insert();
    }
    return executeEditor();
}

bool TKQDataSetCopy::enabledFor(const Dataset &ds) const
{
    return ds.isActive() && ds.canModify() && !ds.isEmpty();
}

bool TKQDataSetCopy::run()
{
    updateTarget();
    if (!isEnabled())
        return false;
    {
        WaitCursor wait;
        CopyRecord(*dataset());
    }
    return executeEditor();
}

TKQDataSetDelete::TKQDataSetDelete(QObject *parent)
    : TKQDataSetAction(parent)
{
}

bool TKQDataSetDelete::enabledFor(const Dataset &ds) const
{
    return ds.isActive() && ds.canModify() && (!ds.isEmpty() || ds.state() == Dataset::State::Insert);
}

bool TKQDataSetDelete::confirm()
{
    if (!confirmDelete)
        return true;
    bool allow = true;
    if (onBeforeDelete) {
        onBeforeDelete(*dataset(), allow);
        return allow;
    }
    return AskOkCancel(QApplication::activeWindow(), QStringLiteral("Poista tietue ?"));
}

bool TKQDataSetDelete::run()
{
    updateTarget();
    if (!isEnabled() || !confirm())
        return false;
    WaitCursor wait;
    dataset()->deleteRecord();
    return true;
}

TKQDataSetSearch::TKQDataSetSearch(QObject *parent)
    : TKQDataSetAction(parent)
{
}

void TKQDataSetSearch::setSearchDialog(const SearchDialog &dialog)
{
    searchDialog() = dialog;
}

bool TKQDataSetSearch::enabledFor(const Dataset &ds) const
{
    return ds.isActive() && !IsEditing(ds) && !ds.isEmpty();
}

bool TKQDataSetSearch::run()
{
    updateTarget();
    if (!isEnabled())
        return false;
    if (!onExecuteEditor && searchDialog())
        return searchDialog()(*dataset(), searchTypes, searchFields, availableFields);
    return executeEditor();
}

void CopyRecord(Dataset &dataset)
{
    QList<QVariant> old;
    for (const auto &field : dataset.fields())
        old << field->value();
    dataset.insert();
    for (const auto &field : dataset.fields()) {
        if (field->kind() == FieldKind::Data && field->isNull() && field->type() != FieldType::Autoincrement
            && !field->isReadOnly() && !old[field->index()].isNull())
            field->setValue(old[field->index()]);
    }
}

bool IsEditing(const Dataset &dataset)
{
    return dataset.state() == Dataset::State::Edit || dataset.state() == Dataset::State::Insert;
}
