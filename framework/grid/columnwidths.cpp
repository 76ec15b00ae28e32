#include "framework/grid/columnwidths.h"

#include "framework/grid/kqdbgrid.h"
#include "platform/db/field.h"

#include <QHeaderView>
#include <QStyle>

namespace {

// A grid of many columns scrolls rather than widening its window past this.
constexpr int MaxOpeningWidth = 1000;

// How many characters a column of the field shows.
int characters(const Field &field)
{
    switch (field.type()) {
    case FieldType::Alpha:
    case FieldType::Memo:
        // A text a statement computes (a name joined from its parts) has no
        // declared size: it gets the room of the longest.
        return field.size() > 0 ? qBound(2, field.size(), 30) : 30;
    case FieldType::Date:
        return 10;
    case FieldType::Logical:
    case FieldType::Short:
        return 5;
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        return 7;
    default:
        return 12;
    }
}

} // namespace

int FitColumnWidths(TKQDBGrid &grid)
{
    const QFontMetrics values = grid.fontMetrics();
    const QFontMetrics titles(grid.horizontalHeader()->font());
    constexpr int padding = 16;
    int total = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        const Field *field = grid.fieldOf(c);
        if (!field)
            continue;
        const int title = titles.horizontalAdvance(grid.model()->headerData(c, Qt::Horizontal).toString());
        const int width = qMax(title, values.averageCharWidth() * characters(*field)) + padding;
        grid.setColumnWidth(c, width);
        total += width;
    }
    return total + grid.verticalHeader()->width() + 2 * grid.frameWidth()
        + grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void FitColumnsToFields(TKQDBGrid &grid)
{
    // The window holding the grid opens wide enough for every column.
    grid.setMinimumWidth(qMin(FitColumnWidths(grid), MaxOpeningWidth));
}
