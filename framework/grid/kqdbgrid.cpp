#include "framework/grid/kqdbgrid.h"

#include "framework/controls/komentoportti.h"
#include "framework/grid/griddelegate.h"
#include "framework/grid/gridmodel.h"
#include "framework/grid/sortheader.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/dataset.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QWheelEvent>

#include <utility>

TKQDBGrid::TKQDBGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new TKQGridModel(nullptr, this))
    , m_kirjoitus(this)
{
    // Every command of its window takes the open cell first.
    AsennaKomentoportti();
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
    // A reset gives up the open editor and the current cell; the row follows
    // the dataset and the column stays.
    // Meanwhile the view's own moves (to the first cell as it takes the
    // focus back) neither move the dataset nor open an editor.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_columnBeforeReset = currentIndex().column();
        m_editor = nullptr;
        m_triggersBeforeReset = editTriggers();
        setEditTriggers(m_triggersBeforeReset & ~QAbstractItemView::CurrentChanged);
        m_resetting = true;
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        if (m_resetting) {
            m_resetting = false;
            setEditTriggers(m_triggersBeforeReset);
        }
        // The editor given up with the rows leaves no editing behind.
        if (!m_editor && state() == QAbstractItemView::EditingState)
            setState(QAbstractItemView::NoState);
        rebuildColumns();
        followDataset(m_model->currentRow());
    });
    connect(m_model, &DatasetModel::errorOccurred, this, &TKQDBGrid::refuse);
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

void TKQDBGrid::keyboardSearch(const QString &search)
{
    if (m_valintaNappain)
        return;
    m_kirjoitus.kirjoita(search);
}

void TKQDBGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_kirjoitus.nappain(*event)) {
        event->accept();
        return;
    }
    // Ctrl+Space chooses the row, and is not typed into the search.
    m_valintaNappain = event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier);
    const auto valmis = qScopeGuard([this] { m_valintaNappain = false; });
    QTableView::keyPressEvent(event);
}

bool TKQDBGrid::kirjoitusKelpaa()
{
    if (m_kirjoitus.haku().hyvaksyy())
        return true;
    tell(m_kirjoitus.haku().syy(QStringLiteral("rivi")));
    return false;
}

void TKQDBGrid::mousePressEvent(QMouseEvent *event)
{
    // A row chosen by a click ends the typed search.
    m_kirjoitus.lopeta();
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
    // The rows move as a key moves them: the open cell is written first, and
    // a refused text keeps its row.
    if (!commitEditor()) {
        event->accept();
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
    // A move not made by the typed search ends it.
    if (current.row() != previous.row())
        m_kirjoitus.siirtyi();
    if (!m_following && !m_resetting && current.isValid() && current.row() != m_model->currentRow()) {
        // An open editor writes into its own row before the dataset moves;
        // the rows the move reads again take the new cell's editor with them
        // unless it opens after.
        if (!commitEditor())
            return;
        m_model->setCurrentRow(current.row());
        if (currentIndex() != current)
            return;
    }
    QTableView::currentChanged(current, previous);
}

bool TKQDBGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    if (trigger == EditKeyPressed || trigger == AnyKeyPressed) {
        // The view's wait after a click on the selected cell would take the
        // keys typed meanwhile; a move to the cell ends the wait, opening
        // nothing by itself.
        const EditTriggers triggers = editTriggers();
        setEditTriggers(triggers & ~CurrentChanged);
        QTableView::edit(index, CurrentChanged, nullptr);
        setEditTriggers(triggers);
    }
    return QTableView::edit(index, trigger, event);
}

void TKQDBGrid::commitData(QWidget *editor)
{
    if (!editor || editor != m_editor || m_committing)
        return;
    const int row = m_editorRow;
    const int column = m_editorColumn;
    const QLineEdit *line = TKQGridDelegate::lineOf(editor);
    const QString typed = line ? line->text() : QString();
    // The same text refused by this event's handling (a click leaving the
    // cell, then moving the row) is not written nor told again; its cell
    // stays the current one.
    if (m_refused && m_tellPending && typed == m_refusedText) {
        pidaKorjattavana(row, column, typed);
        return;
    }
    m_committing = true;
    m_refused = false;
    m_closeAfterCommit = false;
    emit editorCommitting();
    {
        const auto valmis = qScopeGuard([this] { m_committing = false; });
        QTableView::commitData(editor);
    }
    if (m_refused) {
        m_closeAfterCommit = false;
        m_refusedText = typed;
        pidaKorjattavana(row, column, typed);
        return;
    }
    if (std::exchange(m_closeAfterCommit, false))
        closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TKQDBGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!editor || editor != m_editor) {
        if (!m_editor && state() == QAbstractItemView::EditingState)
            setState(QAbstractItemView::NoState);
        return;
    }
    if (m_committing) {
        // Asked while its value is being written (a box shown meanwhile): closed after.
        m_closeAfterCommit = true;
        return;
    }
    // A refused text stays in its editor for correction, however the cell
    // was left; Esc gives it up and puts the stored value back.
    if (m_refused && hint != QAbstractItemDelegate::RevertModelCache)
        return;
    m_refused = false;
    m_editor = nullptr;
    QTableView::closeEditor(editor, hint);
}

bool TKQDBGrid::commitEditor()
{
    if (!m_editor || m_committing)
        return true;
    commitData(m_editor);
    if (m_refused)
        return false;
    if (m_editor)
        closeEditor(m_editor, QAbstractItemDelegate::NoHint);
    return true;
}

bool TKQDBGrid::otaSolu()
{
    m_taking = true;
    const bool otettu = commitEditor();
    m_taking = false;
    return otettu;
}

void TKQDBGrid::pidaKorjattavana(int row, int column, const QString &typed)
{
    const QModelIndex cell = m_model->index(row, column);
    if (cell.isValid() && currentIndex() != cell)
        setCurrentIndex(cell);
    // The rows read again as the refused write was undone gave up the
    // editor: it opens again on its cell with the text typed.
    if (!m_editor && cell.isValid()) {
        edit(cell);
        if (QLineEdit *uusi = TKQGridDelegate::lineOf(m_editor))
            uusi->setText(typed);
        m_refused = true;
    }
    if (!m_editor)
        return;
    if (!m_editor->hasFocus())
        m_editor->setFocus(Qt::OtherFocusReason);
    ValitseKaikki(m_editor);
    // An editor left by a click into another box gets the focus back, and
    // its selection, once that focus change is over.
    QTimer::singleShot(0, m_editor, [this, editor = m_editor] {
        if (!editor || editor != m_editor)
            return;
        if (!editor->hasFocus())
            editor->setFocus(Qt::OtherFocusReason);
        ValitseKaikki(editor);
    });
}

QString TKQDBGrid::checkCell(Field &field, const QString &text) const
{
    return onCheckCell ? onCheckCell(field, text) : QString();
}

void TKQDBGrid::refuse(const QString &message)
{
    QString viesti = message;
    if (m_committing)
        m_refused = true;
    // The editor stays open for correction: the message says which column it is.
    if (m_taking)
        viesti = NimettyViesti(model()->headerData(m_editorColumn, Qt::Horizontal).toString(), message);
    m_tellPending = true;
    QTimer::singleShot(0, this, [this, viesti] {
        m_tellPending = false;
        tell(viesti);
    });
}

void TKQDBGrid::tell(const QString &message)
{
    if (onRefused)
        onRefused(message);
    else
        QMessageBox::warning(this, window()->windowTitle(), message);
}

void TKQDBGrid::followDataset(int row)
{
    // A row already current stays as it is: setting it again would put a
    // choice of several rows back to the one row.
    if (row < 0 || (currentIndex().isValid() && currentIndex().row() == row))
        return;
    const int col = currentIndex().isValid() ? currentIndex().column() : qMax(0, m_columnBeforeReset);
    // Following the dataset opens no editor; only the user's moves do.
    const EditTriggers triggers = editTriggers();
    setEditTriggers(triggers & ~QAbstractItemView::CurrentChanged);
    m_following = true;
    setCurrentIndex(m_model->index(row, col));
    m_following = false;
    setEditTriggers(triggers);
}
