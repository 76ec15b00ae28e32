/*
 * Paints each title as the plain header does, then draws over its right end the sort marker the
 * grid keeps for that column.
 */
#include "framework/grid/sortheader.h"

#include "framework/grid/kqdbgrid.h"

#include <QPainter>

namespace {

constexpr int MarkerSize = 8;

// Up and down arrows, or a dash for a column that does not sort.
void drawMarker(QPainter *p, const QRect &r, TKQSortMarker marker)
{
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor(64, 64, 64));
    const QPointF c = QRectF(r).center();
    // Half the marker size: each triangle is 8 pixels wide and 4 high, and the dash 8 by 2.
    const qreal h = MarkerSize / 2.0;
    if (marker == TKQSortMarker::smUp)
        p->drawPolygon(QPolygonF({c + QPointF(-h, h / 2), c + QPointF(h, h / 2), c + QPointF(0, -h / 2)}));
    else if (marker == TKQSortMarker::smDown)
        p->drawPolygon(QPolygonF({c + QPointF(-h, -h / 2), c + QPointF(h, -h / 2), c + QPointF(0, h / 2)}));
    else
        p->drawRect(QRectF(c.x() - h, c.y() - 1, MarkerSize, 2));
    p->restore();
}

} // namespace

TKQSortHeader::TKQSortHeader(TKQDBGrid *grid)
    : QHeaderView(Qt::Horizontal, grid)
    , m_grid(grid)
{
}

void TKQSortHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QHeaderView::paintSection(painter, rect, logicalIndex);
    const TKQColumn *column = m_grid->column(logicalIndex);
    // Only `smNone` draws nothing; any marker other than up or down, `smNot` among them, is drawn
    // as the dash.
    if (!column || column->sortMarker == TKQSortMarker::smNone)
        return;
    // An 8 by 8 square 2 pixels in from the right edge, centred in height: a 24-pixel title puts
    // its top 8 pixels down.
    const QRect marker(rect.right() - 2 - MarkerSize, rect.top() + (rect.height() - MarkerSize) / 2, MarkerSize,
                       MarkerSize);
    // The button brush covers the title text that would show through the marker.
    painter->fillRect(marker, palette().button());
    drawMarker(painter, marker, column->sortMarker);
}
