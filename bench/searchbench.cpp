// Speed of the search masks: a mask filter over 100 000 rows of a memory
// dataset with five text and number fields, beside a bare loop that reads
// the same five values of every row in the same run. Target: at most 100 ms
// for one filtering.
#include "koko.h"
#include "framework/search/kqmask.h"

#include "platform/db/memdataset.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

const int Rows = benchKoko(100000, 500);
const QStringList Names{"Virtanen", "Korhonen", "Mäkinen", "Nieminen", "Mäkelä", "Hämäläinen", "Laine", "Heikkinen"};
const QStringList Given{"Matti", "Liisa", "Pekka", "Anna", "Juha", "Aino"};
const QStringList Towns{"Seinäjoki", "Ilmajoki", "Kurikka", "Lapua", "Alavus"};

void fill(MemDataset &ds)
{
    ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Etunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Kunta"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Numero"), FieldType::LongInteger);
    ds.addField(QStringLiteral("Summa"), FieldType::Number);
    ds.open();
    ds.disableControls();
    for (int i = 0; i < Rows; ++i) {
        ds.appendRecord({{"Sukunimi", Names[i % Names.size()] + QString::number(i % 97)},
                         {"Etunimi", Given[i % Given.size()]},
                         {"Kunta", Towns[i % Towns.size()]},
                         {"Numero", i},
                         {"Summa", (i % 5000) * 1.25}});
    }
    ds.enableControls();
    ds.first();
}

template <class F>
double bestMs(F work, int runs = 1)
{
    double best = 1e9;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    MemDataset ds;
    fill(ds);
    const QString fields = QStringLiteral("Sukunimi;Etunimi;Kunta;Numero;Summa");

    qint64 sink = 0;
    const double bare = bestMs([&] {
        for (int row = 0; row < ds.recordCount(); ++row) {
            ds.withRow(row, [&] {
                for (int f = 0; f < 5; ++f)
                    sink += ds.field(f).value().isNull() ? 0 : 1;
            });
        }
    }, 5);
    out << "rows " << Rows << ", bare loop reading five values: " << QString::number(bare, 'f', 1) << " ms\n";

    const QStringList masks{"virta", "mäki lapua", "Summa>=1000", "12", "*nen <>matti"};
    for (const QString &mask : masks) {
        TKQDataSetMaskFilter filter;
        filter.SetFieldNames(fields);
        int shown = 0;
        double ms = 1e9;
        for (int run = 0; run < 5; ++run) {
            ms = std::min(ms, bestMs([&] { filter.FilterDataSet(&ds, mask); }));
            shown = ds.recordCount();
            filter.Detach();
        }
        out << "filter «" << mask << "»: " << QString::number(ms, 'f', 1) << " ms (" << shown << " rows, "
            << QString::number(ms / bare, 'f', 1) << " x bare loop)" << (ms <= 100 ? "" : "  OVER 100 ms") << "\n";
    }
    return sink == 0 ? 1 : 0;
}
