// Compares the dataset layer with raw SQLite: 100 000 rows of a 20-column
// table inserted in one transaction, then scanned. Prints rows per second.
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>
#include <sqlite3.h>

namespace {

constexpr int RowCount = 100000;
constexpr int Runs = 3;

TableDef benchTable(const QString &name)
{
    TableDef t;
    t.name = name;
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

double rate(qint64 ms)
{
    return ms > 0 ? RowCount * 1000.0 / double(ms) : 0;
}

qint64 insertRaw(Database &db)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3 *h = db.handle();
    sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "INSERT INTO Raaka VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    const QByteArray text = Text.toUtf8();
    for (int r = 0; r < RowCount; ++r) {
        int c = 1;
        sqlite3_bind_int64(st, c++, r);
        for (int i = 0; i < 5; ++i)
            sqlite3_bind_text(st, c++, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        for (int i = 0; i < 8; ++i)
            sqlite3_bind_double(st, c++, r * 1.5 + i);
        sqlite3_bind_text(st, c++, "2017-03-01", 10, SQLITE_STATIC);
        sqlite3_bind_text(st, c++, "2017-03-31", 10, SQLITE_STATIC);
        sqlite3_bind_int64(st, c++, 2017);
        sqlite3_bind_int64(st, c++, 1);
        sqlite3_bind_int64(st, c++, 1);
        sqlite3_bind_double(st, c++, r * 0.25);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return timer.elapsed();
}

qint64 insertLayer(Database &db)
{
    QElapsedTimer timer;
    timer.start();
    Table table;
    table.setDatabase(&db);
    table.setTableName(QStringLiteral("Kerros"));
    table.open();
    std::vector<Field *> fields;
    for (const auto &field : table.fields())
        fields.push_back(field.get());
    Transaction transaction(db);
    for (int r = 0; r < RowCount; ++r) {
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
    return timer.elapsed();
}

qint64 scanRaw(Database &db, double &check)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db.handle(), "SELECT * FROM Raaka ORDER BY Nro", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < 20; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_TEXT:
                check += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c)).size();
                break;
            case SQLITE_FLOAT:
                check += sqlite3_column_double(st, c);
                break;
            default:
                check += double(sqlite3_column_int64(st, c));
            }
        }
    }
    sqlite3_finalize(st);
    return timer.elapsed();
}

qint64 scanLayer(Database &db, double &check)
{
    QElapsedTimer timer;
    timer.start();
    Table table;
    table.setDatabase(&db);
    table.setTableName(QStringLiteral("Kerros"));
    table.open();
    const int count = table.fieldCount();
    for (table.first(); !table.eof(); table.next()) {
        for (int c = 0; c < count; ++c) {
            const Field &field = table.field(c);
            switch (field.type()) {
            case FieldType::Alpha:
                check += field.asString().size();
                break;
            case FieldType::Date:
                check += field.asDate().day();
                break;
            default:
                check += field.asFloat();
            }
        }
    }
    return timer.elapsed();
}

// The best of several runs: the first pays one-time costs (the process heap
// growing, SQLite's cache filling) that a running program pays only once.
template <typename Run>
qint64 best(Run run)
{
    qint64 fastest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < Runs; ++i)
        fastest = qMin(fastest, run());
    return fastest;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    Database db(QStringLiteral("Bench"));
    db.open(dir.path());
    Schema::createTable(db, benchTable(QStringLiteral("Raaka")));
    Schema::createTable(db, benchTable(QStringLiteral("Kerros")));

    const auto emptied = [&db](const char *table, qint64 (*insert)(Database &)) {
        return [&db, table, insert] {
            db.execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
            return insert(db);
        };
    };
    const qint64 rawInsert = best(emptied("Raaka", insertRaw));
    const qint64 layerInsert = best(emptied("Kerros", insertLayer));
    double rawCheck = 0;
    double layerCheck = 0;
    const qint64 rawScan = best([&] { return scanRaw(db, rawCheck); });
    const qint64 layerScan = best([&] { return scanLayer(db, layerCheck); });

    std::printf("%d rows, 20 columns, best of %d runs\n", RowCount, Runs);
    std::printf("insert  raw SQLite %10.0f rows/s   dataset layer %10.0f rows/s   overhead %.2fx\n",
                rate(rawInsert), rate(layerInsert), double(layerInsert) / double(qMax<qint64>(rawInsert, 1)));
    std::printf("scan    raw SQLite %10.0f rows/s   dataset layer %10.0f rows/s   overhead %.2fx\n",
                rate(rawScan), rate(layerScan), double(layerScan) / double(qMax<qint64>(rawScan, 1)));
    std::printf("(checksums %.0f %.0f)\n", rawCheck, layerCheck);
    return 0;
}
