/*
 * Checks key lookups and locates on an in-memory dataset of forty rows, lookup fields that take
 * their value from another dataset, and how a Table rereads its structure from the database file.
 * Qt Test calls init before each test function and cleanup after it, so edits, deletes and filters
 * in one test never reach another. Most key checks go through searchTwice, which runs the same
 * lookup three times. The last two tests open a Table on a fixture's database and change the table
 * between opens, from a second connection and inside transactions.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QtTest>

// Searches by key on many rows, lookup fields that follow their keys and
// sources, and table structures that follow changes of the file.
class TestKeySearch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void exactSearchesOnManyRows_data();
    void exactSearchesOnManyRows();
    void searchesFollowChangedRows();
    void lookupFieldFollowsKeysAndSource();
    void fieldNamesWithFinnishLetters();
    void openingSeesStructureChanges();
    void rolledBackColumnIsNotSeen();

private:
    // Owned here and replaced by init, so each test starts from the same forty rows;
    // lookupFieldFollowsKeysAndSource hands a raw pointer to it to another dataset, which must not
    // outlive it.
    std::unique_ptr<MemDataset> rows;
    // Row n (1..40): Nro n, Nimi "nimi <n % 10>" (blank for n 40), Summa n / 4
    // (-0 for n 20), Pvm 1.1.2020 + n % 5 days, Tosi n even. So Nimi and Pvm repeat.
    static constexpr int RowCount = 40;
    int searchTwice(const QString &fields, const QVariant &values);
};

void TestKeySearch::init()
{
    rows = std::make_unique<MemDataset>();
    rows->addField(QStringLiteral("Nro"), FieldType::LongInteger);
    rows->addField(QStringLiteral("Nimi"), FieldType::Alpha, 20);
    rows->addField(QStringLiteral("Summa"), FieldType::Money);
    rows->addField(QStringLiteral("Pvm"), FieldType::Date);
    rows->addField(QStringLiteral("Tosi"), FieldType::Logical);
    rows->open();
    // Nro equals the position n, so the Nro a test expects is also the record number setRecNo uses
    // until rows are deleted or filtered.
    for (int n = 1; n <= RowCount; ++n) {
        // Row 40 gets a null text and row 20 a negative zero, so the blank and zero searches each
        // have exactly one match; n % 10 and n % 5 make several rows match, so a search must
        // return the first of them.
        rows->appendRecord({{QStringLiteral("Nro"), n},
                            {QStringLiteral("Nimi"), n == RowCount ? QString() : QStringLiteral("nimi %1").arg(n % 10)},
                            {QStringLiteral("Summa"), n == 20 ? -0.0 : n / 4.0},
                            {QStringLiteral("Pvm"), QDate(2020, 1, 1).addDays(n % 5)},
                            {QStringLiteral("Tosi"), n % 2 == 0}});
    }
}

void TestKeySearch::cleanup()
{
    rows.reset();
}

// The Nro of the row a lookup finds (0 for none), the same on the first and the repeated search.
int TestKeySearch::searchTwice(const QString &fields, const QVariant &values)
{
    const int first = rows->lookup(fields, values, QStringLiteral("Nro")).toInt();
    const int again = rows->lookup(fields, values, QStringLiteral("Nro")).toInt();
    const int third = rows->lookup(fields, values, QStringLiteral("Nro")).toInt();
    // Any disagreement gives -1, a value no test row expects, so the caller's QCOMPARE fails.
    if (first != again || again != third)
        return -1;
    return first;
}

void TestKeySearch::exactSearchesOnManyRows_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariant>("values");
    QTest::addColumn<int>("found");   // Nro of the first matching row, 0 for none
    QTest::newRow("integer") << "Nro" << QVariant(17) << 17;
    QTest::newRow("integer from text") << "Nro" << QVariant(QStringLiteral("23")) << 23;
    QTest::newRow("integer from whole double") << "Nro" << QVariant(31.0) << 31;
    // 31.5 is not a whole number, so it matches no LongInteger value instead of being rounded to
    // 31 or 32.
    QTest::newRow("integer from fraction") << "Nro" << QVariant(31.5) << 0;
    QTest::newRow("integer from bad text") << "Nro" << QVariant(QStringLiteral("x")) << 0;
    QTest::newRow("missing integer") << "Nro" << QVariant(99) << 0;
    // nimi 3 is on rows 3, 13, 23 and 33, and the first one wins.
    QTest::newRow("first of repeated text") << "Nimi" << QVariant(QStringLiteral("nimi 3")) << 3;
    QTest::newRow("text case counts") << "Nimi" << QVariant(QStringLiteral("NIMI 3")) << 0;
    QTest::newRow("text is not a prefix") << "Nimi" << QVariant(QStringLiteral("nimi")) << 0;
    // Only row 40 is blank, because rows 10, 20 and 30 hold "nimi 0"; a null QVariant must find
    // the same row.
    QTest::newRow("blank text finds blank") << "Nimi" << QVariant(QString()) << RowCount;
    QTest::newRow("null finds blank") << "Nimi" << QVariant() << RowCount;
    // 2.75 = 11 / 4 gives row 11, 7 = 28 / 4 gives row 28, and the text "2,5" with a decimal comma
    // is 10 / 4.
    QTest::newRow("money") << "Summa" << QVariant(2.75) << 11;
    QTest::newRow("money from integer") << "Summa" << QVariant(7) << 28;
    QTest::newRow("money from decimal comma") << "Summa" << QVariant(QStringLiteral("2,5")) << 10;
    // Only row 20 holds -0.0, and every other Summa is positive, so 0.0 must compare equal to
    // minus zero.
    QTest::newRow("zero finds minus zero") << "Summa" << QVariant(0.0) << 20;
    // 3.1.2020 needs n % 5 == 2, first met at n = 2; 1.1.2020 needs n % 5 == 0, first met at n =
    // 5.
    QTest::newRow("date") << "Pvm" << QVariant(QDate(2020, 1, 3)) << 2;
    QTest::newRow("date from text") << "Pvm" << QVariant(QStringLiteral("2020-01-01")) << 5;
    QTest::newRow("Boolean") << "Tosi" << QVariant(true) << 2;
    // nimi 5 is only on odd rows, where Tosi is false, so both keys together never match.
    QTest::newRow("two fields") << "Nimi;Tosi" << QVariant(QVariantList{QStringLiteral("nimi 5"), true}) << 0;
    // 5.1.2020 needs n % 5 == 4 and nimi 9 needs n % 10 == 9; n = 9 meets both.
    QTest::newRow("two fields found") << "Pvm;Nimi" << QVariant(QVariantList{QDate(2020, 1, 5), QStringLiteral("nimi 9")}) << 9;
    // Field names match without case; nimi 6 is on row 6, which is even, so Tosi is true there.
    QTest::newRow("field names ignore case") << "NIMI;tosi" << QVariant(QVariantList{QStringLiteral("nimi 6"), true}) << 6;
}

void TestKeySearch::exactSearchesOnManyRows()
{
    QFETCH(QString, fields);
    QFETCH(QVariant, values);
    QFETCH(int, found);
    QCOMPARE(searchTwice(fields, values), found);
    // Starting from the last row shows both outcomes of locate: on a hit the cursor moves to the
    // found row, on a miss it stays on row 40.
    rows->setRecNo(RowCount);
    QCOMPARE(rows->locate(fields, values), found != 0);
    QCOMPARE(rows->fieldByName(QStringLiteral("Nro")).asInteger(), found ? found : RowCount);
}

void TestKeySearch::searchesFollowChangedRows()
{
    // Row 4 is the first nimi 4 until it is renamed below.
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("nimi 4")), 4);
    rows->setRecNo(4);
    // The change is not yet posted, but the search must already see it.
    rows->edit();
    rows->fieldByName(QStringLiteral("Nimi")).setAsString(QStringLiteral("uusi"));
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("uusi")), 4);   // also while edited
    rows->post();
    // Once row 4 is renamed, the next nimi 4 is row 14.
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("nimi 4")), 14);
    // No row has been deleted yet, so record 14 is still Nro 14.
    rows->setRecNo(14);
    rows->deleteRecord();
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("nimi 4")), 24);
    rows->appendRecord({{QStringLiteral("Nro"), 100}, {QStringLiteral("Nimi"), QStringLiteral("uusin")}});
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("uusin")), 100);
    // With the filter only Nro above 30 is visible, so the first nimi 4 found is 34 although row
    // 24 still exists.
    rows->setFilter(QStringLiteral("Nro > 30"));
    rows->setFiltered(true);
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("nimi 4")), 34);
    // Record 1 now means the first row the filter lets through.
    rows->setRecNo(1);
    rows->edit();
    rows->fieldByName(QStringLiteral("Nimi")).setAsString(QStringLiteral("vaihtui"));
    // cancel drops the unposted text, so no row holds it.
    rows->cancel();
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("vaihtui")), 0);
    // With every row gone the search gives 0 instead of failing.
    rows->emptyTable();
    QCOMPARE(searchTwice(QStringLiteral("Nimi"), QStringLiteral("nimi 4")), 0);
}

void TestKeySearch::lookupFieldFollowsKeysAndSource()
{
    MemDataset pays;
    pays.addField(QStringLiteral("PalkkaNro"), FieldType::LongInteger);
    pays.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    pays.addField(QStringLiteral("Selite"), FieldType::Alpha, 20);
    // The lookup takes pays' key field, named here in lower case as nro, finds the rows record
    // whose Nro equals it and shows that record's Nimi: key 12 gives "nimi 2".
    pays.addLookupField(QStringLiteral("Nimi"), FieldType::Alpha, 20,
                        {QStringLiteral("nro"), rows.get(), QStringLiteral("Nro"), QStringLiteral("Nimi")});
    pays.open();
    pays.append();
    Field &name = pays.fieldByName(QStringLiteral("Nimi"));
    // A new row has no key yet, so there is nothing to look up.
    QVERIFY(name.isNull());
    pays.fieldByName(QStringLiteral("Nro")).setAsInteger(12);
    QCOMPARE(name.asString(), QStringLiteral("nimi 2"));
    // Changing an unrelated field keeps the looked-up value.
    pays.fieldByName(QStringLiteral("Selite")).setAsString(QStringLiteral("a"));
    QCOMPARE(name.asString(), QStringLiteral("nimi 2"));

    // The source changes: the next change of the row shows it.
    rows->setRecNo(12);
    rows->edit();
    rows->fieldByName(QStringLiteral("Nimi")).setAsString(QStringLiteral("muutettu"));
    rows->post();
    pays.fieldByName(QStringLiteral("Selite")).setAsString(QStringLiteral("b"));
    QCOMPARE(name.asString(), QStringLiteral("muutettu"));
    pays.fieldByName(QStringLiteral("Nro")).setAsInteger(13);
    QCOMPARE(name.asString(), QStringLiteral("nimi 3"));
    // post keeps the looked-up value instead of clearing it.
    pays.post();
    QCOMPARE(name.asString(), QStringLiteral("nimi 3"));

    // A cancelled edit brings back the row with its lookup value, and later changes still look up.
    pays.edit();
    // Nro 15 points at row 15, so the open edit shows nimi 5.
    pays.fieldByName(QStringLiteral("Nro")).setAsInteger(15);
    QCOMPARE(name.asString(), QStringLiteral("nimi 5"));
    pays.cancel();
    QCOMPARE(name.asString(), QStringLiteral("nimi 3"));
    rows->close();
    pays.edit();
    pays.fieldByName(QStringLiteral("Selite")).setAsString(QStringLiteral("c"));
    QVERIFY(name.isNull());   // a closed source gives nothing
}

void TestKeySearch::fieldNamesWithFinnishLetters()
{
    MemDataset days;
    days.addField(QStringLiteral("Päivä"), FieldType::Date);
    days.addField(QStringLiteral("Määrä"), FieldType::Number);
    days.open();
    // Case folds for ä and Ä as for ASCII letters.
    QCOMPARE(days.findField(QStringLiteral("PÄIVÄ")), &days.field(0));
    QCOMPARE(days.findField(QStringLiteral("määrä")), &days.field(1));
    // ä is not taken for a, so a name spelled without the dots finds nothing.
    QVERIFY(!days.findField(QStringLiteral("Paiva")));
    days.appendRecord({{QStringLiteral("MÄÄRÄ"), 2.5}});
    QCOMPARE(days.fieldByName(QStringLiteral("Määrä")).asFloat(), 2.5);
}

void TestKeySearch::openingSeesStructureChanges()
{
    DbFixture f;
    createEmployees(*f.db);
    Table table;
    table.setDatabase(f.db.get());
    table.setTableName(QStringLiteral("VN_HENKILOT"));
    // The first open reads the structure before the change.
    table.open();
    table.close();
    // The column is added with raw SQL whose declared type is in the schema's own form; the next
    // open must read size 5 from that text instead of reusing what the first open saw.
    f.db->execute(QStringLiteral("ALTER TABLE VN_HENKILOT ADD COLUMN Lisa \"ALPHA VARCHAR(5)\""));
    table.open();
    QVERIFY(table.findField(QStringLiteral("Lisa")));
    QCOMPARE(table.fieldByName(QStringLiteral("Lisa")).size(), 5);

    // A change through another connection to the same file.
    Database other;
    // other is a second connection on the same folder, so the change is made outside f.db.
    other.open(f.folder());
    Schema::changeColumn(other, QStringLiteral("VN_HENKILOT"), QStringLiteral("Lisa"),
                         {QStringLiteral("Lisa"), FieldType::Alpha, 12});
    // refresh rereads the structure along with the rows: the size is 12 and all five rows remain.
    table.refresh();
    QCOMPARE(table.fieldByName(QStringLiteral("Lisa")).size(), 12);
    QCOMPARE(table.recordCount(), 5);
    table.close();
    // The table is dropped through the other connection; open on f.db must then throw
    // DatabaseError.
    Schema::dropTable(other, QStringLiteral("VN_HENKILOT"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, table.open());
}

void TestKeySearch::rolledBackColumnIsNotSeen()
{
    DbFixture f;
    createEmployees(*f.db);
    Table table;
    table.setDatabase(f.db.get());
    table.setTableName(QStringLiteral("VN_HENKILOT"));
    {
        // This transaction is never committed, so leaving the block must undo the column, as the
        // checks after the second block show.
        Transaction transaction(*f.db);
        Schema::addColumn(*f.db, QStringLiteral("VN_HENKILOT"), {QStringLiteral("Peruttu"), FieldType::Number, 0});
        // Inside the transaction, open on the same connection already sees the uncommitted column.
        table.open();
        QVERIFY(table.findField(QStringLiteral("Peruttu")));
        table.close();
    }
    {
        Transaction transaction(*f.db);
        Schema::addColumn(*f.db, QStringLiteral("VN_HENKILOT"), {QStringLiteral("Jaanyt"), FieldType::Number, 0});
        // commit makes Jaanyt outlast the block.
        transaction.commit();
    }
    table.open();
    QVERIFY(!table.findField(QStringLiteral("Peruttu")));
    QVERIFY(table.findField(QStringLiteral("Jaanyt")));
}

QTEST_GUILESS_MAIN(TestKeySearch)
#include "tst_keysearch.moc"
