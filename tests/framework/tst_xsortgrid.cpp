/*
 * Tests TXSortGrid: sorting rows by one column with the compare style resolved from the cell
 * texts, the begin-sort callback, the no-op on a single row, and the colour and alignment
 * callbacks used while painting. Two helpers fill a two-column grid and read one column back, so
 * each case states its rows as plain lists and checks the resulting order by the first column.
 */
#include "framework/grid/xsortgrid.h"

#include <QTest>
#include "testimain.h"

class TestXSortGrid : public QObject {
    Q_OBJECT
private:
    // `numbers` is indexed by the rows of `names`, so it must be at least as long.
    static void fill(TXSortGrid &grid, const QStringList &names, const QStringList &numbers)
    {
        grid.setColumnCount(2);
        grid.setRowCount(int(names.size()));
        for (int r = 0; r < names.size(); ++r) {
            grid.setCellText(r, 0, names[r]);
            grid.setCellText(r, 1, numbers[r]);
        }
    }
    static QStringList column(const TXSortGrid &grid, int col)
    {
        QStringList texts;
        for (int r = 0; r < grid.rowCount(); ++r)
            texts << grid.cellText(r, col);
        return texts;
    }

private slots:
    void sortStyles_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("ascending");
        QTest::addColumn<QStringList>("firstColumn");
        // Read as numbers with a decimal comma, 9 < 12,5 < 100 puts b, a, c first to last; as text
        // "100" < "12,5" < "9" would give c, a, b instead.
        QTest::newRow("numbers") << 1 << true << QStringList{"b", "a", "c"};
        // Descending number order happens to match the text order, so only the ascending row tells
        // numbers from text.
        QTest::newRow("numbers descending") << 1 << false << QStringList{"c", "a", "b"};
        QTest::newRow("text ignores case") << 0 << true << QStringList{"a", "b", "c"};
    }
    void sortStyles()
    {
        QFETCH(int, col);
        QFETCH(bool, ascending);
        QFETCH(QStringList, firstColumn);
        TXSortGrid grid;
        fill(grid, {"c", "a", "b"}, {"100", "12,5", "9"});
        int begun = -1;
        TXSortGrid::SortStyle seen = TXSortGrid::SortStyle::Auto;
        // Records the column and the style the callback is handed, to check below that Auto was
        // resolved to a real style before the callback runs.
        grid.onBeginSort = [&](int c, TXSortGrid::SortOptions &o) {
            begun = c;
            seen = o.style;
        };
        grid.sortByColumn(col, {ascending, TXSortGrid::SortStyle::Auto});
        QCOMPARE(begun, col);
        QVERIFY(seen != TXSortGrid::SortStyle::Auto);
        QCOMPARE(column(grid, 0), firstColumn);
    }

    void resolvesDates()
    {
        TXSortGrid grid;
        // Read day first, 5.1.2026 comes before 1.3.2026, so y leads; compared as text, x would
        // lead.
        fill(grid, {"x", "y"}, {"1.3.2026", "5.1.2026"});
        QCOMPARE(grid.resolveStyle(1), TXSortGrid::SortStyle::Date);
        // Default options are expected to sort ascending, as the y, x result shows.
        grid.sortByColumn(1, {});
        QCOMPARE(column(grid, 0), (QStringList{"y", "x"}));
    }

    void fewerThanTwoRowsNothing()
    {
        TXSortGrid grid;
        fill(grid, {"a"}, {"1"});
        bool begun = false;
        grid.onBeginSort = [&](int, TXSortGrid::SortOptions &) { begun = true; };
        // With one row there is nothing to order, and the begin-sort callback must not be called
        // at all.
        grid.sortByColumn(0, {});
        QVERIFY(!begun);
    }

    void paintingAsksColourAndAlignment()
    {
        TXSortGrid grid;
        fill(grid, {"a", "b"}, {"1", "2"});
        grid.setGrid3D(true);
        grid.setCellAlignment(Qt::AlignRight);
        int colours = 0;
        QList<Qt::Alignment> alignments;
        // Called once per painted cell; yellow replaces the background brush.
        grid.onGetCellColor = [&](int, int, QStyle::State, QBrush &brush, QFont &) {
            ++colours;
            brush = Qt::yellow;
        };
        // Records the alignment before the change, so column 0 still shows the grid-wide
        // AlignRight while column 1 is centred.
        grid.onGetAlignment = [&](int, int col, Qt::Alignment &a) {
            alignments << a;
            if (col == 1)
                a = Qt::AlignHCenter;
        };
        grid.resize(300, 200);
        const QImage image = grid.grab().toImage();
        // Two rows by two columns give four colour calls in the one grab.
        QCOMPARE(colours, 4);
        QVERIFY(alignments.contains(Qt::AlignRight));
        const QRect cell = grid.visualItemRect(grid.item(0, 0));
        // A point 4 pixels in from the cell's left edge and 4 below its centre, taken in viewport
        // coordinates and mapped to the grid, because the image is of the whole grid.
        const QPoint inside = grid.viewport()->mapTo(&grid, cell.center() + QPoint(-cell.width() / 2 + 4, 4));
        QCOMPARE(image.pixelColor(inside), QColor(Qt::yellow));
    }
};

VX_TEST_MAIN(TestXSortGrid)
#include "tst_xsortgrid.moc"
