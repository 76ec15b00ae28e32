#pragma once

#include <QBrush>
#include <QFont>
#include <QStyle>
#include <QTableWidget>

#include <functional>

// A sortable string grid: a default cell alignment, per-cell colour and
// alignment events, and a raised 3D edge on every cell when Grid3D is on.
class TXSortGrid : public QTableWidget {
    Q_OBJECT
public:
    enum class SortStyle { Auto, Alphabetic, Numeric, Date };
    struct SortOptions {
        bool ascending = true;
        SortStyle style = SortStyle::Auto;
    };

    using GetCellColorEvent = std::function<void(int row, int col, QStyle::State state, QBrush &brush, QFont &font)>;
    using GetAlignmentEvent = std::function<void(int row, int col, Qt::Alignment &alignment)>;
    using BeginSortEvent = std::function<void(int col, SortOptions &options)>;
    using EndSortEvent = std::function<void(int col)>;

    explicit TXSortGrid(QWidget *parent = nullptr);

    Qt::Alignment cellAlignment() const { return m_alignment; }
    void setCellAlignment(Qt::Alignment alignment);
    bool grid3D() const { return m_grid3D; }
    void setGrid3D(bool on);

    // The text of a cell, empty for a cell without an item.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);

    // Sorts the rows by a column; nothing while a cell is being edited or
    // with fewer than two rows. An automatic style is first resolved from
    // the column's texts (numbers, dates, else text).
    void sortByColumn(int col, SortOptions options);
    // The style the column's texts call for.
    SortStyle resolveStyle(int col) const;

    GetCellColorEvent onGetCellColor;
    GetAlignmentEvent onGetAlignment;
    BeginSortEvent onBeginSort;
    EndSortEvent onEndSort;

private:
    Qt::Alignment m_alignment = Qt::AlignLeft;
    bool m_grid3D = false;
};
