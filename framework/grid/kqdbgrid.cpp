#include "framework/grid/kqdbgrid.h"

#include "framework/grid/griddelegate.h"
#include "framework/grid/gridmodel.h"
#include "framework/grid/sortheader.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/dataset.h"

#include <QMouseEvent>
#include <QWheelEvent>

TKQDBGrid::TKQDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new TKQGridModel(nullptr, this))
{
    setModel(m_model);
    auto *header = new TKQSortHeader(this);
    setHorizontalHeader(header);
    header->setSectionsClickable(true);
    setItemDelegate(new TKQGridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setFixedWidth(11);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        titleSortClick(section);
        emit titleClicked(section);
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        rebuildColumns();
        followDataset(m_model->currentRow());
    });
    connect(m_model, &DatasetModel::currentRowChanged, this, &TKQDBGrid::followDataset);
}

Dataset *TKQDBGrid::dataset() const
{
    return m_model->dataset();
}

void TKQDBGrid::setDataset(Dataset *dataset)
{
    m_model->setDataset(dataset);
    rebuildColumns();
    followDataset(m_model->currentRow());
}

void TKQDBGrid::rebuildColumns()
{
    QList<TKQColumn> columns;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const QString name = m_model->fieldAt(c)->name();
        TKQColumn column;
        if (const TKQColumn *old = columnOf(name))
            column = *old;
        column.fieldName = name;
        columns << column;
    }
    m_columns = columns;
    horizontalHeader()->viewport()->update();
}

TKQColumn *TKQDBGrid::column(int index)
{
    return index >= 0 && index < m_columns.size() ? &m_columns[index] : nullptr;
}

TKQColumn *TKQDBGrid::columnOf(const QString &fieldName)
{
    for (TKQColumn &c : m_columns) {
        if (c.fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

Field *TKQDBGrid::fieldOf(int column) const
{
    return m_model->fieldAt(column);
}

Field *TKQDBGrid::selectedField() const
{
    return m_model->fieldAt(currentIndex().column());
}

void TKQDBGrid::titleSortClick(int columnIndex)
{
    if (!onTitleSortClick)
        return;
    TKQColumn *col = column(columnIndex);
    if (col)
        m_sortFieldNames = SortListAfterTitleClick(m_sortFieldNames, col->fieldName, col->sortMarker);
    QString names = m_sortFieldNames;
    onTitleSortClick(*this, col, names);
    m_sortFieldNames = names;
    updateSortMarkers(m_sortFieldNames, 1);
}

void TKQDBGrid::setSortFieldNames(const QString &names)
{
    if (names == m_sortFieldNames)
        return;
    m_sortFieldNames = names;
    titleSortClick(-1);
}

void TKQDBGrid::updateSortMarkers(const QString &list, int count)
{
    const QStringList entries = TXStringList::read(list);
    for (TKQColumn &c : m_columns) {
        if (c.sortMarker != TKQSortMarker::smNot)
            c.sortMarker = SortMarkerFor(entries, count, c.fieldName);
    }
    horizontalHeader()->viewport()->update();
}

bool TKQDBGrid::isFieldReadOnly(const Field &field)
{
    if (field.kind() != FieldKind::Lookup)
        return field.isReadOnly();
    const Field *key = field.dataset().findField(field.lookup().keyFields.section(u';', 0, 0));
    return !key || key->isReadOnly();
}

TEditStyle TKQDBGrid::editStyleOf(int columnIndex)
{
    TKQColumn *col = column(columnIndex);
    const Field *field = fieldOf(columnIndex);
    if (!col || !field)
        return TEditStyle::Simple;
    TEditStyle style = TEditStyle::Simple;
    if (col->buttonStyle == TKQColumn::ButtonStyle::Ellipsis) {
        style = TEditStyle::Ellipsis;
    } else if (col->buttonStyle == TKQColumn::ButtonStyle::Auto) {
        if (field->kind() == FieldKind::Lookup) {
            const Dataset &ds = field->dataset();
            bool keysWritable = true;
            for (const QString &key : field->lookup().keyFields.split(u';')) {
                const Field *k = ds.findField(key);
                keysWritable &= k && !k->isReadOnly();
            }
            if (keysWritable && !col->readOnly && !field->isReadOnly() && ds.canModify())
                style = TEditStyle::DataList;
        } else if (!col->pickList.isEmpty() && !col->readOnly) {
            style = TEditStyle::PickList;
        }
    }
    if (onGetEditStyle)
        onGetEditStyle(*col, style);
    if (style == TEditStyle::PickList && onGetPickList)
        onGetPickList(*col);
    return style;
}

void TKQDBGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        emit colRowClicked(index.column(), index.row());
    }
}

void TKQDBGrid::wheelEvent(QWheelEvent *event)
{
    Dataset *ds = dataset();
    const int steps = event->angleDelta().y() / 120;
    if (!ds || !ds->isActive() || steps == 0) {
        event->ignore();
        return;
    }
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::MouseFocusReason);
    const int moved = ds->moveBy(-steps * m_moveByRows);
    if (moved == 0)
        event->ignore();   // the parent gets the wheel
    else
        event->accept();
}

void TKQDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_following && current.isValid() && current.row() != m_model->currentRow())
        m_model->setCurrentRow(current.row());
}

void TKQDBGrid::followDataset(int row)
{
    if (row < 0)
        return;
    const int col = qMax(0, currentIndex().column());
    m_following = true;
    setCurrentIndex(m_model->index(row, col));
    m_following = false;
}
