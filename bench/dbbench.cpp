// Compares the dataset layer with the SQLite C API: 100 000 rows of a
// 20-column table inserted in one transaction, then read back in key order.
// Each side runs in a fresh process of its own on a freshly written file:
// its first insert and its first scan (on a new connection) are the cold
// figures; then it repeats both in the same process, on the same connection,
// and the median of those is the warm figure. Pairs of the two sides run
// alternately, each pair in the other order than the one before, and each
// figure is the median over the pairs. Both sides add up what they read;
// the sums must agree. Lastly the memory that 300 000 rows appended through
// one table keep, in a fresh process.
#include "koko.h"
#include "checksum.h"
#include "comparison.h"
#include "rawsqlite.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <exception>
#include <memory>
#include <vector>

namespace {

const int RowCount = benchKoko(100000, 500);
// Rows appended through one table for the memory it keeps, and the most it may keep.
const int AppendedRows = benchKoko(300000, 500);
constexpr long AppendTargetKb = 20 * 1024;
const int WarmRuns = benchKoko(3, 1);
const int Pairs = benchKoko(3, 1);
const QString TableName = QStringLiteral("Rivit");

// The process's resident memory now, in kilobytes.
long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

TableDef benchTable()
{
    TableDef t;
    t.name = TableName;
    t.fields.append({QStringLiteral("Nro"), FieldType::LongInteger, 0});
    for (int i = 1; i <= 5; ++i)
        t.fields.append({QStringLiteral("Teksti%1").arg(i), FieldType::Alpha, 30});
    for (int i = 1; i <= 8; ++i)
        t.fields.append({QStringLiteral("Luku%1").arg(i), FieldType::Number, 0});
    t.fields.append({QStringLiteral("Alkaa"), FieldType::Date, 0});
    t.fields.append({QStringLiteral("Loppuu"), FieldType::Date, 0});
    t.fields.append({QStringLiteral("Vuosi"), FieldType::LongInteger, 0});
    t.fields.append({QStringLiteral("Vaihe"), FieldType::Short, 0});
    t.fields.append({QStringLiteral("Valittu"), FieldType::Logical, 0});
    t.fields.append({QStringLiteral("Summa"), FieldType::Money, 0});
    t.primaryKeyFieldCount = 1;
    return t;
}

const QString Text = QStringLiteral("Palkkalaskelma äöå");
const QDate Day(2017, 3, 1);

// The times of one side, in milliseconds, and the sum of what it read.
struct Figures {
    double coldInsert = 0;
    double coldScan = 0;
    double warmInsert = 0;
    double warmScan = 0;
    double sum = 0;
};

// One side: a connection to the file, the insert and the scan.
class Side {
public:
    virtual ~Side() = default;
    virtual void connect(const QString &folder) = 0;
    virtual void disconnect() = 0;
    virtual void emptyTable() = 0;
    virtual qint64 insert(int rows) = 0;
    virtual qint64 scan(double &sum) = 0;
};

class LayerSide : public Side {
public:
    void connect(const QString &folder) override
    {
        m_db = std::make_unique<Database>(QStringLiteral("Bench"));
        m_db->open(folder);
    }
    void disconnect() override { m_db.reset(); }
    void emptyTable() override { m_db->execute(QStringLiteral("DELETE FROM ") + quoteIdentifier(TableName)); }

    qint64 insert(int rows) override
    {
        QElapsedTimer timer;
        timer.start();
        Table table;
        open(table);
        appendRows(table, rows);
        return timer.nsecsElapsed();
    }

    // The resident memory that `count` rows appended through one table keep
    // while the table stays open, in kilobytes.
    long keptByAppends(int count)
    {
        Table table;
        open(table);
        const long before = residentKb();
        appendRows(table, count);
        return residentKb() - before;
    }

    qint64 scan(double &sum) override
    {
        QElapsedTimer timer;
        timer.start();
        Table table;
        open(table);
        const QList<const Field *> fields = checksum::fields(table, benchTable().fields);
        for (table.first(); !table.eof(); table.next())
            sum += checksum::ofRow(fields);
        return timer.nsecsElapsed();
    }

private:
    void appendRows(Table &table, int count)
    {
        std::vector<Field *> fields;
        for (const auto &field : table.fields())
            fields.push_back(field.get());
        Transaction transaction(*m_db);
        for (int r = 0; r < count; ++r) {
            table.append();
            int c = 0;
            fields[c++]->setAsInteger(r);
            for (int i = 0; i < 5; ++i)
                fields[c++]->setAsString(Text);
            for (int i = 0; i < 8; ++i)
                fields[c++]->setAsFloat(r * 1.5 + i);
            fields[c++]->setAsDate(Day);
            fields[c++]->setAsDate(Day.addDays(30));
            fields[c++]->setAsInteger(2017);
            fields[c++]->setAsInteger(1);
            fields[c++]->setAsBoolean(true);
            fields[c++]->setAsFloat(r * 0.25);
            table.post();
        }
        transaction.commit();
    }

    void open(Table &table)
    {
        table.setDatabase(m_db.get());
        table.setTableName(TableName);
        table.open();
    }

    std::unique_ptr<Database> m_db;
};

// Set up as the dataset layer sets up its connections (synchronous=FULL, a
// 64 MB page cache); the file is already in WAL mode.
class RawSide : public Side {
public:
    ~RawSide() override { disconnect(); }

    void connect(const QString &folder) override
    {
        m_db = raw::open(QDir(folder).filePath(Database::FileName));
        raw::exec(m_db, "PRAGMA synchronous=FULL");
        raw::exec(m_db, "PRAGMA cache_size=-65536");
    }

    void disconnect() override
    {
        if (m_db)
            raw::close(m_db);
        m_db = nullptr;
    }

    void emptyTable() override { raw::exec(m_db, "DELETE FROM Rivit"); }

    qint64 insert(int rows) override
    {
        QElapsedTimer timer;
        timer.start();
        raw::exec(m_db, "BEGIN");
        {
            raw::Statement st(m_db, "INSERT INTO Rivit VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            const QByteArray text = Text.toUtf8();
            const QByteArray start = Day.toString(Qt::ISODate).toLatin1();
            const QByteArray end = Day.addDays(30).toString(Qt::ISODate).toLatin1();
            for (int r = 0; r < rows; ++r) {
                int c = 1;
                st.bind(c++, qint64(r));
                for (int i = 0; i < 5; ++i)
                    st.bind(c++, text);
                for (int i = 0; i < 8; ++i)
                    st.bind(c++, r * 1.5 + i);
                st.bind(c++, start);
                st.bind(c++, end);
                st.bind(c++, qint64(2017));
                st.bind(c++, qint64(1));
                st.bind(c++, qint64(1));
                st.bind(c++, r * 0.25);
                st.step();
                st.reset();
            }
        }
        raw::exec(m_db, "COMMIT");
        return timer.nsecsElapsed();
    }

    qint64 scan(double &sum) override
    {
        QElapsedTimer timer;
        timer.start();
        const QList<FieldDef> columns = benchTable().fields;
        raw::Statement st(m_db, "SELECT * FROM Rivit ORDER BY Nro");
        while (st.step())
            sum += checksum::ofRow(st.handle(), columns);
        return timer.nsecsElapsed();
    }

private:
    sqlite3 *m_db = nullptr;
};

double ms(qint64 ns) { return double(ns) / 1e6; }

// One side in this fresh process on a new file in `folder`: the cold insert
// and scan, each on a new connection, then the warm ones on the last connection.
Figures measure(Side &side, const QString &folder)
{
    {
        Database db;
        db.open(folder);
        Schema::createTable(db, benchTable());
    }
    Figures figures;
    side.connect(folder);
    figures.coldInsert = ms(side.insert(RowCount));
    side.disconnect();
    side.connect(folder);
    figures.coldScan = ms(side.scan(figures.sum));
    QList<double> inserts;
    QList<double> scans;
    for (int run = 0; run < WarmRuns; ++run) {
        side.emptyTable();
        inserts << ms(side.insert(RowCount));
        scans << ms(side.scan(figures.sum));
    }
    side.disconnect();
    figures.warmInsert = comparison::median(inserts);
    figures.warmScan = comparison::median(scans);
    return figures;
}

Figures measureInChild(const char *side, const QDir &root, int pair)
{
    const QString folder = root.filePath(QStringLiteral("%1-%2").arg(QLatin1String(side)).arg(pair));
    root.mkpath(folder);
    const QList<QByteArray> parts =
        comparison::runChild({QStringLiteral("--side"), QLatin1String(side), folder}).trimmed().split(' ');
    return {parts.value(0).toDouble(), parts.value(1).toDouble(), parts.value(2).toDouble(),
            parts.value(3).toDouble(), parts.value(4).toDouble()};
}

double rate(double ms) { return ms > 0 ? RowCount * 1000.0 / ms : 0; }

void printFigure(const char *name, double layerMs, double rawMs)
{
    std::printf("%-12s raw SQLite %10.0f rows/s   dataset layer %10.0f rows/s   overhead %.2fx\n", name, rate(rawMs),
                rate(layerMs), rawMs > 0 ? layerMs / rawMs : 0);
}

void run(const QDir &root)
{
    QList<Figures> layer;
    QList<Figures> raw;
    for (int pair = 0; pair < Pairs; ++pair) {
        if (pair % 2 == 0) {
            layer << measureInChild("layer", root, pair);
            raw << measureInChild("raw", root, pair);
        } else {
            raw << measureInChild("raw", root, pair);
            layer << measureInChild("layer", root, pair);
        }
    }
    const auto median = [](const QList<Figures> &all, double Figures::*figure) {
        QList<double> values;
        for (const Figures &f : all)
            values << f.*figure;
        return comparison::median(values);
    };
    std::printf("%d rows, 20 columns; %d pairs of fresh processes, the median of each side\n", RowCount, Pairs);
    std::printf("cold: a fresh process, a freshly written file, a new connection\n");
    printFigure("cold insert", median(layer, &Figures::coldInsert), median(raw, &Figures::coldInsert));
    printFigure("cold scan", median(layer, &Figures::coldScan), median(raw, &Figures::coldScan));
    std::printf("warm: the median of %d more runs in the same process on the same connection\n", WarmRuns);
    printFigure("warm insert", median(layer, &Figures::warmInsert), median(raw, &Figures::warmInsert));
    printFigure("warm scan", median(layer, &Figures::warmScan), median(raw, &Figures::warmScan));
    bool agree = true;
    for (int pair = 0; pair < Pairs; ++pair)
        agree = agree && layer[pair].sum == raw[pair].sum;
    std::printf("checksums %.2f %.2f %s\n", layer.first().sum, raw.first().sum,
                agree ? "(equal)" : "FAIL: the two sides read different values");

    // What the table keeps beyond what SQLite itself keeps of the same rows (its page cache).
    const auto kept = [&root](const char *side) {
        const QString folder = root.filePath(QStringLiteral("appends-%1").arg(QLatin1String(side)));
        root.mkpath(folder);
        return comparison::runChild({QStringLiteral("--appends"), QLatin1String(side), folder}).trimmed().toLong();
    };
    const long layerKb = kept("layer");
    const long rawKb = kept("raw");
    std::printf("%d rows appended through one open table: dataset layer keeps %ld kB, raw SQLite %ld kB; the table's "
                "own %ld kB   target <= %ld kB  %s\n",
                AppendedRows, layerKb, rawKb, layerKb - rawKb, AppendTargetKb,
                layerKb - rawKb <= AppendTargetKb ? "PASS" : "FAIL");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    try {
        if (arguments.size() == 4 && arguments[1] == QLatin1String("--appends")) {
            {
                Database db;
                db.open(arguments[3]);
                Schema::createTable(db, benchTable());
            }
            if (arguments[2] == QLatin1String("layer")) {
                LayerSide layer;
                layer.connect(arguments[3]);
                std::printf("%ld\n", layer.keptByAppends(AppendedRows));
            } else {
                RawSide raw;
                raw.connect(arguments[3]);
                const long before = residentKb();
                raw.insert(AppendedRows);
                std::printf("%ld\n", residentKb() - before);
            }
            return 0;
        }
        if (arguments.size() == 4 && arguments[1] == QLatin1String("--side")) {
            LayerSide layer;
            RawSide raw;
            Side &side = arguments[2] == QLatin1String("layer") ? static_cast<Side &>(layer) : raw;
            const Figures f = measure(side, arguments[3]);
            std::printf("%.6f %.6f %.6f %.6f %.17g\n", f.coldInsert, f.coldScan, f.warmInsert, f.warmScan, f.sum);
            return 0;
        }
        QTemporaryDir dir;
        if (!dir.isValid())
            return 1;
        run(QDir(dir.path()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
