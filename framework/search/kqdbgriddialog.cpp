#include "framework/search/kqdbgriddialog.h"

#include "framework/forms/calculator.h"
#include "framework/grid/kqdbgrid.h"

#include "platform/db/datasetmodel.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TKQDBGridDialog::TKQDBGridDialog(QWidget *owner)
    : TKQDBDialog(owner)
{
    DBGrid1 = new TKQDBGrid(mainArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setMoveByRows(1);
    auto *layout = new QVBoxLayout(mainArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGrid1);

    for (QAction *action : {DataSetFirst1, DataSetPrior1, DataSetNext1, DataSetLast1})
        action->setVisible(false);
    DataSetPrior1->setShortcut({});
    DataSetNext1->setShortcut({});

    const auto selectionAction = [this](const char *name, const QString &caption, const QKeySequence &shortcut) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setVisible(false);
        addAction(action);
        PopupMenu1->addAction(action);
        return action;
    };
    PopupMenu1->addSeparator();
    ActionSelectAll = selectionAction("ActionSelectAll", QStringLiteral("Valitse kaikki"), QKeySequence(Qt::CTRL | Qt::Key_A));
    ActionDeSelectAll = selectionAction("ActionDeSelectAll", QStringLiteral("Peruuta valinta"), {});
    ActionInverseSelect = selectionAction("ActionInverseSelect", QStringLiteral("Käänteinen valinta"),
                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    PopupMenu1->addAction(DataSetSearch1);
    connect(ActionSelectAll, &QAction::triggered, this, &TKQDBGridDialog::ActionSelectAllExecute);
    connect(ActionDeSelectAll, &QAction::triggered, this, &TKQDBGridDialog::ActionDeSelectAllExecute);
    connect(ActionInverseSelect, &QAction::triggered, this, &TKQDBGridDialog::ActionInverseSelectExecute);

    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // The row clicked is the one chosen, whatever was typed.
        lopetaHaku();
        DoDefaultAction(DBGrid1);
    });
    connect(DBGrid1, &TKQDBGrid::colRowClicked, this, [this] {
        if (multiSelect())
            DoColRowClick(DBGrid1);
    });
    DBGrid1->installEventFilter(this);
}

void TKQDBGridDialog::SetDataSet(Dataset *dataset)
{
    TKQDBDialog::SetDataSet(dataset);
    if (dataset)
        DBGrid1->setDataset(dataset);
}

bool TKQDBGridDialog::multiSelect() const
{
    return DBGrid1->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void TKQDBGridDialog::setMultiSelect(bool multiSelect)
{
    DBGrid1->setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    for (QAction *action : {ActionSelectAll, ActionDeSelectAll, ActionInverseSelect})
        action->setVisible(multiSelect);
}

QList<int> TKQDBGridDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : DBGrid1->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TKQDBGridDialog::ActionSelectAllExecute()
{
    Dataset *dataset = DBGrid1->dataset();
    if (!dataset || !dataset->isActive())
        return;
    const int current = dataset->recNo();
    DBGrid1->clearSelection();
    DBGrid1->selectAll();
    if (current > 0)
        dataset->setRecNo(current);
    DoColRowClick(this);
}

void TKQDBGridDialog::ActionDeSelectAllExecute()
{
    DBGrid1->clearSelection();
    DoColRowClick(this);
}

void TKQDBGridDialog::ActionInverseSelectExecute()
{
    Dataset *dataset = DBGrid1->dataset();
    if (!dataset || !dataset->isActive())
        return;
    QItemSelectionModel *selection = DBGrid1->selectionModel();
    const QAbstractItemModel *model = DBGrid1->model();
    for (int row = 0; row < model->rowCount(); ++row)
        selection->select(model->index(row, 0), QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    int row = dataset->recNo() - 1;
    while (row > 0 && !selection->isRowSelected(row))
        --row;
    if (row >= 0)
        dataset->setRecNo(row + 1);
    DoColRowClick(this);
}

void TKQDBGridDialog::DoDefaultAction(QObject *)
{
    Dataset *dataset = dataSet();
    if (!dataset || !dataset->isActive() || dataset->isEmpty())
        return;
    if (ButtonOK->isDefault()) {
        if (ActionOK->isEnabled())
            ActionOK->trigger();
    } else {
        DataSetEdit1->run();
    }
}

void TKQDBGridDialog::DoColRowClick(QObject *sender)
{
    if (OnColRowClick)
        OnColRowClick(sender);
}

bool TKQDBGridDialog::hasCalculator(QWidget *control) const
{
    if (control != DBGrid1)
        return TKQDBDialog::hasCalculator(control);
    const Field *field = DBGrid1->selectedField();
    return DBGrid1->selectionBehavior() != QAbstractItemView::SelectRows && field && IsNumericField(*field)
           && !TKQDBGrid::isFieldReadOnly(*field) && field->dataset().canModify();
}

bool TKQDBGridDialog::ComboBoxSearchKeyDown(QKeyEvent *event)
{
    if (TKQDBDialog::ComboBoxSearchKeyDown(event))
        return true;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && !ComboBoxSearch->view()->isVisible()
        && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown)) {
        QCoreApplication::postEvent(DBGrid1, new QKeyEvent(QEvent::KeyPress, event->key(), Qt::NoModifier));
        return true;
    }
    return false;
}

bool TKQDBGridDialog::DBGrid1KeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The row under the cursor is not what was typed.
        if (!HakuKelpaa())
            return true;
        if (DataSetEdit1->run())
            return true;
    }
    return DBGrid1->selectionBehavior() == QAbstractItemView::SelectRows && TypeToSearch(DBGrid1, event);
}

bool TKQDBGridDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress && DBGrid1KeyDown(static_cast<QKeyEvent *>(event)))
        return true;
    return TKQDBDialog::eventFilter(watched, event);
}
