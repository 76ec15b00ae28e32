#include "framework/grid/xsortgrid.h"

#include "platform/format/parse.h"

#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// Paints a cell as the grid's events say.
class XSortGridDelegate : public QStyledItemDelegate {
public:
    explicit XSortGridDelegate(TXSortGrid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        QBrush brush = option.palette.brush(selected ? QPalette::Highlight : QPalette::Base);
        QFont font = option.font;
        if (m_grid->onGetCellColor)
            m_grid->onGetCellColor(index.row(), index.column(), option.state, brush, font);
        Qt::Alignment alignment = m_grid->cellAlignment();
        if (m_grid->onGetAlignment)
            m_grid->onGetAlignment(index.row(), index.column(), alignment);
        painter->save();
        painter->fillRect(option.rect, brush);
        painter->setFont(font);
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const int lineHeight = QFontMetrics(font).boundingRect(u'W').height();
        QRect text = option.rect.adjusted(2, 0, -2, 0);
        text.setTop(option.rect.top() + (option.rect.height() - lineHeight) / 2);
        text.setHeight(lineHeight);
        painter->drawText(text, int(alignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter | Qt::TextExpandTabs,
                          index.data().toString().left(255));
        if (m_grid->grid3D() && m_grid->showGrid()) {
            painter->setPen(option.palette.color(QPalette::HighlightedText));
            painter->drawLine(option.rect.bottomLeft(), option.rect.topLeft());
            painter->drawLine(option.rect.topLeft(), option.rect.topRight());
        }
        painter->restore();
    }

private:
    TXSortGrid *m_grid;
};

bool isNumber(const QString &s)
{
    double v = 0;
    return TryStrToFloat(s, v, DecimalPoint::CommaOrPoint);
}

bool isDate(const QString &s)
{
    QDate d;
    return TryStrToDate(s, d);
}

} // namespace

TXSortGrid::TXSortGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setItemDelegate(new XSortGridDelegate(this));
}

void TXSortGrid::setCellAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    viewport()->update();
}

void TXSortGrid::setGrid3D(bool on)
{
    m_grid3D = on;
    viewport()->update();
}

QString TXSortGrid::cellText(int row, int col) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

void TXSortGrid::setCellText(int row, int col, const QString &text)
{
    if (QTableWidgetItem *it = item(row, col))
        it->setText(text);
    else
        setItem(row, col, new QTableWidgetItem(text));
}

TXSortGrid::SortStyle TXSortGrid::resolveStyle(int col) const
{
    bool numbers = true;
    bool dates = true;
    bool any = false;
    for (int r = 0; r < rowCount(); ++r) {
        const QString t = cellText(r, col).trimmed();
        if (t.isEmpty())
            continue;
        any = true;
        numbers &= isNumber(t);
        dates &= isDate(t);
    }
    if (any && numbers)
        return SortStyle::Numeric;
    if (any && dates)
        return SortStyle::Date;
    return SortStyle::Alphabetic;
}

void TXSortGrid::sortByColumn(int col, SortOptions options)
{
    if (state() == QAbstractItemView::EditingState || rowCount() < 2)
        return;
    if (options.style == SortStyle::Auto)
        options.style = resolveStyle(col);
    if (onBeginSort)
        onBeginSort(col, options);

    QList<QList<QTableWidgetItem *>> rows;
    for (int r = 0; r < rowCount(); ++r) {
        QList<QTableWidgetItem *> cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << takeItem(r, c);
        rows << cells;
    }
    const auto key = [&](const QList<QTableWidgetItem *> &row) {
        return row[col] ? row[col]->text().trimmed() : QString();
    };
    const auto less = [&](const QList<QTableWidgetItem *> &a, const QList<QTableWidgetItem *> &b) {
        const QString ka = key(a);
        const QString kb = key(b);
        switch (options.style) {
        case SortStyle::Numeric:
            return StrToFloatDef(ka, 0, DecimalPoint::CommaOrPoint) < StrToFloatDef(kb, 0, DecimalPoint::CommaOrPoint);
        case SortStyle::Date: {
            QDate da, db;
            TryStrToDate(ka, da);
            TryStrToDate(kb, db);
            return da < db;
        }
        default:
            return ka.compare(kb, Qt::CaseInsensitive) < 0;
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        return options.ascending ? less(a, b) : less(b, a);
    });
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columnCount(); ++c)
            setItem(r, c, rows[r][c]);
    }
    if (onEndSort)
        onEndSort(col);
}
