#pragma once

#include "framework/controls/hylkays.h"
#include "framework/grid/sortlist.h"
#include "framework/grid/nakymanhaku.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QPointer>
#include <QStringList>
#include <QTableView>

#include <functional>

class Dataset;
class DatasetModel;
class Field;

// One column of the data grid: the field it shows and what its title and
// in-place editor do.
struct TKQColumn {
    enum class ButtonStyle { Auto, Ellipsis, None };
    QString fieldName;
    TKQSortMarker sortMarker = TKQSortMarker::smNone;
    QStringList pickList;
    ButtonStyle buttonStyle = ButtonStyle::Auto;
    bool readOnly = false;
};

// How the current cell is edited.
enum class TEditStyle { Simple, Ellipsis, PickList, DataList };

// The data grid over a dataset: the dataset's current row is the grid's
// current row; a click on a column title updates the sort list and markers
// when the owner handles the sort (onTitleSortClick); the wheel moves the
// dataset by MoveByRows records; lookup fields and columns with a pick list
// edit with a drop-down list.
//
// Keys typed into a grid that is not edited are its typed search
// (`NakymanHaku`); Ctrl+Space, which chooses rows, is not typed into it. The owner asks `kirjoitusKelpaa()` before Enter
// acts on the current row.
class TKQDBGrid : public QTableView, public SoluillaKirjoitettava {
    Q_OBJECT
public:
    using TitleSortClickEvent = std::function<void(TKQDBGrid &grid, TKQColumn *column, QString &sortFieldNames)>;
    using GetEditStyleEvent = std::function<void(TKQColumn &column, TEditStyle &style)>;
    using GetPickListEvent = std::function<void(TKQColumn &column)>;
    // The message that refuses a text typed into a cell of the field, empty to accept it.
    using CheckCellEvent = std::function<QString(Field &field, const QString &text)>;

    explicit TKQDBGrid(QWidget *parent = nullptr);
    using QTableView::edit;

    Dataset *dataset() const;
    void setDataset(Dataset *dataset);
    DatasetModel *datasetModel() const { return m_model; }

    // The columns, one per visible field, rebuilt when the dataset's fields change.
    int columnCount() const { return int(m_columns.size()); }
    TKQColumn *column(int index);
    TKQColumn *columnOf(const QString &fieldName);
    Field *fieldOf(int column) const;
    // The field of the current cell, nullptr without one.
    Field *selectedField() const;

    QString sortFieldNames() const { return m_sortFieldNames; }
    // A changed list goes through the owner's sort handler (without a column).
    void setSortFieldNames(const QString &names);
    int moveByRows() const { return m_moveByRows; }
    void setMoveByRows(int rows) { m_moveByRows = rows; }

    // The title click on `column` (-1 for none) as the user makes it.
    void titleSortClick(int column);
    void updateSortMarkers(const QString &list, int count);

    // The field's read-only flag; for a lookup field that of its key field.
    static bool isFieldReadOnly(const Field &field);
    // The edit style of a column's cells (after onGetEditStyle).
    TEditStyle editStyleOf(int column);

    // The open cell editor, nullptr without one.
    QWidget *openEditor() const { return m_editor; }
    // Writes what the open editor holds and closes it, as leaving the cell
    // does; nothing without an editor. A refused text stays in the open
    // editor, selected, for correction: false then.
    bool commitEditor();
    QWidget *solunEditori() const override { return m_editor; }
    // As commitEditor, the refusal named by the cell's column: a command of
    // the window takes the cell so.
    bool otaSolu() override;
    // The message of a refused text, empty when the delegate may write it.
    QString checkCell(Field &field, const QString &text) const;
    // Tells the user why a typed value was not written, once the event being
    // handled is over; named by its column when a command takes the cell.
    void refuse(const QString &message);
    // Whether the current row may be taken: false, told to the user, while
    // the text typed into the grid names no row.
    bool kirjoitusKelpaa();
    const Kirjoitushaku &kirjoitushaku() const { return m_kirjoitus.haku(); }

    TitleSortClickEvent onTitleSortClick;
    GetEditStyleEvent onGetEditStyle;
    GetPickListEvent onGetPickList;
    CheckCellEvent onCheckCell;
    // Shows a refused value's message; by default a warning box over the grid.
    std::function<void(const QString &message)> onRefused;

signals:
    void colRowClicked(int column, int row);
    // What the open editor holds is about to be written.
    void editorCommitting();
    void titleClicked(int column);

protected:
    void keyboardSearch(const QString &search) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    // A key typed or F2 pressed opens the cell's editor at once, also while
    // a click on the current cell waits to see whether it is a double click.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    // Only the editor the grid has open is written and closed: an editor the
    // view gave up (a reset of the rows while it was open) is left alone.
    void commitData(QWidget *editor) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class TKQGridDelegate;
    void rebuildColumns();
    void followDataset(int row);
    // Shows a refusal's message now.
    void tell(const QString &message);
    // Keeps the refused text in the editor of its cell, reopened when the
    // rows read again gave it up, with the focus and the text selected.
    void pidaKorjattavana(int row, int column, const QString &typed);

    DatasetModel *m_model;
    QList<TKQColumn> m_columns;
    QString m_sortFieldNames;
    int m_moveByRows = 1;
    bool m_following = false;
    QPointer<QWidget> m_editor;
    int m_editorRow = -1;
    int m_editorColumn = -1;
    bool m_committing = false;
    // Set when the text being written was refused.
    bool m_refused = false;
    // The refused text, and whether its message is still to be shown.
    QString m_refusedText;
    bool m_tellPending = false;
    // Set while a command takes the open cell.
    bool m_taking = false;
    bool m_closeAfterCommit = false;
    int m_columnBeforeReset = -1;
    bool m_resetting = false;
    EditTriggers m_triggersBeforeReset;
    NakymanHaku m_kirjoitus;
    bool m_valintaNappain = false;
};
