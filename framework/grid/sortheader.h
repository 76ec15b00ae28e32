#pragma once

#include <QHeaderView>

class TKQDBGrid;

// The title row of the data grid: draws each column's sort marker 2 pixels
// from the right edge, centred vertically.
class TKQSortHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TKQSortHeader(TKQDBGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TKQDBGrid *m_grid;
};
