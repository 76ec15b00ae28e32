/*
 * Tests Table against the employee table that createEmployees puts into a fresh fixture for each
 * test. Slots set index names, ranges or a master source, open the table, and walk or search it.
 * The results are checked against the cursor's field values and against direct SQL on the
 * fixture's database. The numbers helper turns the current order into a list of TekijaNro values.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QtTest>

class TestTable : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void orders_data();
    void orders();
    void unknownIndexIsNotFound();
    void changingIndexKeepsRow();
    void findKey_data();
    void findKey();
    void findNearest_data();
    void findNearest();
    void rangeOnIndexFields();
    void masterDetail();
    void refreshKeepsPositionAndSeesOtherWriters();
    void emptyTable();
    void createExistsDrop();
    void unkeyedTableWritesByRowid();
    void autoincrementIsAssignedAndReadOnly();
    void primaryKeyChangeUpdatesRow();
    void descendingTwinIsTheAscendingReversed();

private:
    // Both members are rebuilt for every test by init, so no table state carries from one test to
    // the next.
    std::unique_ptr<DbFixture> f;
    std::unique_ptr<Table> table;
    QList<int> numbers();
};

// The table gets the fixture's database by raw pointer, so the fixture must outlive it.
void TestTable::init()
{
    f = std::make_unique<DbFixture>();
    createEmployees(*f->db);
    table = std::make_unique<Table>();
    table->setDatabase(f->db.get());
    table->setTableName(QStringLiteral("VN_HENKILOT"));
}

void TestTable::cleanup()
{
    // The table is reset first because it still points into the fixture's database.
    table.reset();
    f.reset();
}

// Walks from first to eof, so the cursor ends at eof after each call.
QList<int> TestTable::numbers()
{
    QList<int> list;
    for (table->first(); !table->eof(); table->next())
        list << table->fieldByName(QStringLiteral("TekijaNro")).asInteger();
    return list;
}

// An empty index name or field list means that setting is skipped and the table keeps its key
// order.
void TestTable::orders_data()
{
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QString>("indexFields");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("primary key") << "" << "" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("finnish, case ignored") << "TXSukunimi" << "" << QList<int>{3, 5, 1, 2, 4};
    QTest::newRow("descending, blanks last") << "Palkka" << "" << QList<int>{4, 1, 2, 3, 5};
    QTest::newRow("field names") << "" << "Tullut_pvm" << QList<int>{4, 1, 2, 3, 5};
}

// After posting TekijaNro 6, the order held in memory must match the order that a refresh reads
// from the database.
void TestTable::orders()
{
    QFETCH(QString, indexName);
    QFETCH(QString, indexFields);
    QFETCH(QList<int>, order);
    if (!indexName.isEmpty())
        table->setIndexName(indexName);
    if (!indexFields.isEmpty())
        table->setIndexFieldNames(indexFields);
    table->open();
    QCOMPARE(numbers(), order);
    // A posted row takes its place in the same order.
    table->append();
    table->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(6);
    table->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("Ahola"));
    table->fieldByName(QStringLiteral("KKpalkka")).setAsFloat(2000);
    table->fieldByName(QStringLiteral("Tullut_pvm")).setAsDate(QDate(2011, 1, 1));
    table->post();
    const QList<int> inMemory = numbers();
    table->refresh();
    QCOMPARE(numbers(), inMemory);
}

void TestTable::unknownIndexIsNotFound()
{
    table->setIndexName(QStringLiteral("txsukunimi"));   // names are case-sensitive
    try {
        table->open();
        QFAIL("opened with an unknown index");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::NotFound);
    }
    // A failed open must leave the table inactive, and clearing the name lets it open normally.
    QVERIFY(!table->isActive());
    table->setIndexName(QString());
    table->open();
    Field *number = &table->fieldByName(QStringLiteral("TekijaNro"));
    table->close();
    table->setIndexName(QStringLiteral("Puuttuu"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, table->open());
    QCOMPARE(&table->fieldByName(QStringLiteral("TekijaNro")), number);   // fields outlive a failed open
}

// Row 4 in key order is TekijaNro 4. In TXSukunimi order {3,5,1,2,4} it is last, so the row stays
// current while recNo becomes 5.
void TestTable::changingIndexKeepsRow()
{
    table->open();
    table->setRecNo(4);
    table->setIndexName(QStringLiteral("TXSukunimi"));
    QCOMPARE(table->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 4);
    QCOMPARE(table->recNo(), 5);
    QCOMPARE(table->indexFields(), (QStringList{QStringLiteral("Sukunimi"), QStringLiteral("Etunimet")}));
}

// A found value of 0 means no row matches and the cursor must not move.
void TestTable::findKey_data()
{
    QTest::addColumn<QString>("indexName");
    QTest::addColumn<QVariantList>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("primary key") << "" << QVariantList{4} << 4;
    // The key is given as text and compared with an integer key field.
    QTest::newRow("text key from string") << "" << QVariantList{QStringLiteral("2")} << 2;
    QTest::newRow("missing") << "" << QVariantList{9} << 0;
    QTest::newRow("case ignored index") << "TXSukunimi" << QVariantList{QStringLiteral("VIRTANEN")} << 1;
    QTest::newRow("two fields") << "TXSukunimi" << QVariantList{QStringLiteral("aalto"), QStringLiteral("anna")} << 3;
    QTest::newRow("descending") << "Palkka" << QVariantList{2100.5} << 2;
}

// Starts on the last row so that a failed search can be seen to leave the cursor where it was.
void TestTable::findKey()
{
    QFETCH(QString, indexName);
    QFETCH(QVariantList, key);
    QFETCH(int, found);
    table->setIndexName(indexName);
    table->open();
    table->last();
    const int before = table->fieldByName(QStringLiteral("TekijaNro")).asInteger();
    QCOMPARE(table->findKey(key), found != 0);
    QCOMPARE(table->fieldByName(QStringLiteral("TekijaNro")).asInteger(), found ? found : before);
}

// Expected rows follow TXSukunimi order {3,5,1,2,4}. "B" falls between "aalto" and Nieminen, so it
// lands on 5. An empty key lands on the first row and a key past every name lands on the last.
void TestTable::findNearest_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("found");
    QTest::newRow("exact") << "Nieminen" << 5;
    QTest::newRow("between") << "B" << 5;
    QTest::newRow("prefix") << "vi" << 1;
    QTest::newRow("before all") << "" << 3;
    QTest::newRow("after all") << "Ööö" << 4;
}

void TestTable::findNearest()
{
    QFETCH(QString, key);
    QFETCH(int, found);
    table->setIndexName(QStringLiteral("TXSukunimi"));
    table->open();
    table->findNearest({key});
    QCOMPARE(table->fieldByName(QStringLiteral("TekijaNro")).asInteger(), found);
}

// The bounds "n" to "virtanen" take in Nieminen (5) and Virtanen (1) only.
void TestTable::rangeOnIndexFields()
{
    table->setIndexName(QStringLiteral("TXSukunimi"));
    table->open();
    table->setRange({QStringLiteral("n")}, {QStringLiteral("virtanen")});
    QCOMPARE(numbers(), (QList<int>{5, 1}));
    // A row posted outside the range leaves the view.
    table->first();
    // Renaming row 5 to Öberg moves it past the upper bound, so only row 1 stays in view.
    table->edit();
    table->fieldByName(QStringLiteral("Sukunimi")).setAsString(QStringLiteral("Öberg"));
    table->post();
    QCOMPARE(numbers(), (QList<int>{1}));
    table->cancelRange();
    QCOMPARE(table->recordCount(), 5);
}

void TestTable::masterDetail()
{
    // The aggregate gives the name, the fields, two key fields and no indexes.
    TableDef rows{QStringLiteral("VN_PalkkaRivit"),
                  {{QStringLiteral("PrTekijaNro"), FieldType::LongInteger, 0},
                   {QStringLiteral("PrRivi"), FieldType::LongInteger, 0},
                   {QStringLiteral("PrSelite"), FieldType::Alpha, 20}},
                  2,
                  {}};
    Schema::createTable(*f->db, rows);
    for (const QVariantList &row : QList<QVariantList>{{1, 1, QStringLiteral("a")}, {1, 2, QStringLiteral("b")}, {2, 1, QStringLiteral("c")}})
        f->db->execute(QStringLiteral("INSERT INTO VN_PalkkaRivit VALUES (?, ?, ?)"), row);
    table->open();
    Table detail;
    // The table name is given with a ".db" suffix, and the test expects it to resolve to
    // VN_PalkkaRivit.
    detail.setDatabaseName(QStringLiteral("DBVN"));
    detail.setTableName(QStringLiteral("VN_PalkkaRivit.db"));
    detail.setMasterSource(table.get(), QStringLiteral("TekijaNro"));
    detail.open();
    // Master employee 1 has two detail rows. After next, employee 2 has one row, "c".
    QCOMPARE(detail.recordCount(), 2);
    table->next();
    QCOMPARE(detail.recordCount(), 1);
    QCOMPARE(detail.fieldByName(QStringLiteral("PrSelite")).asString(), QStringLiteral("c"));
    detail.append();
    // Append copies the master's current TekijaNro into the detail's link field.
    QCOMPARE(detail.fieldByName(QStringLiteral("PrTekijaNro")).asInteger(), 2);   // link field filled
    detail.fieldByName(QStringLiteral("PrRivi")).setAsInteger(2);
    detail.post();
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrTekijaNro = 2")).toInt(), 2);
    // Employee 5 has no detail rows, and moving back to employee 1 shows its two rows again.
    table->last();
    QVERIFY(detail.isEmpty());
    table->first();
    QCOMPARE(detail.recordCount(), 2);
    table->append();   // a new master row has no details yet
    QVERIFY(detail.isEmpty());
    // Cancel drops the new master row, so the detail follows employee 1 again.
    table->cancel();
    QCOMPARE(detail.recordCount(), 2);   // back on the first employee
}

// Row 3 in key order is employee 3. After employee 1 is deleted elsewhere, refresh must keep
// employee 3 current and show the new first name and a count of 4.
void TestTable::refreshKeepsPositionAndSeesOtherWriters()
{
    table->open();
    table->setRecNo(3);
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 1"));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Annika' WHERE TekijaNro = 3"));
    table->refresh();
    QCOMPARE(table->recordCount(), 4);
    QCOMPARE(table->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
    QCOMPARE(table->fieldByName(QStringLiteral("Etunimet")).asString(), QStringLiteral("Annika"));
}

void TestTable::emptyTable()
{
    table->open();
    table->emptyTable();
    QVERIFY(table->isEmpty());
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 0);
    // Deleting from an empty table must raise an error rather than do nothing.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, table->deleteRecord());
}

// The ".DB" suffix is dropped from the name, as tableDef().name shows. The two indexes of
// employeeTable are created with the table.
void TestTable::createExistsDrop()
{
    Table other;
    other.setDatabaseName(QStringLiteral("DBVN"));
    other.setTableName(QStringLiteral("VN_Uusi.DB"));
    QVERIFY(!other.exists());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, other.open());
    TableDef def = employeeTable();
    other.createTable(def);
    QVERIFY(other.exists());
    QCOMPARE(Schema::readTable(*f->db, QStringLiteral("VN_Uusi")).indexes.size(), 2);
    other.open();
    QVERIFY(other.isEmpty());
    QCOMPARE(other.tableDef().name, QStringLiteral("VN_Uusi"));
    // Dropping an open table also closes it.
    other.deleteTable();
    QVERIFY(!other.isActive());
    QVERIFY(!other.exists());
}

// The three rows are identical and the table has no key, so the edit and the delete must reach
// their rows by rowid. Editing the second row and deleting the third leaves "sama,toinen".
void TestTable::unkeyedTableWritesByRowid()
{
    Schema::createTable(*f->db, {QStringLiteral("Loki"), {{QStringLiteral("Teksti"), FieldType::Alpha, 10}}, 0, {}});
    for (int i = 0; i < 3; ++i)
        f->db->execute(QStringLiteral("INSERT INTO Loki VALUES ('sama')"));
    Table log;
    log.setDatabaseName(QStringLiteral("DBVN"));
    log.setTableName(QStringLiteral("Loki"));
    log.open();
    log.setRecNo(2);
    log.edit();
    log.fieldByName(QStringLiteral("Teksti")).setAsString(QStringLiteral("toinen"));
    log.post();
    log.last();
    log.deleteRecord();
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT group_concat(Teksti) FROM (SELECT Teksti FROM Loki ORDER BY rowid)")).toString(),
             QStringLiteral("sama,toinen"));
}

// Setting the Id field must raise an error, and each post assigns the next value, 1 then 2.
void TestTable::autoincrementIsAssignedAndReadOnly()
{
    Schema::createTable(*f->db, {QStringLiteral("Laskuri"), {{QStringLiteral("Id"), FieldType::Autoincrement, 0}, {QStringLiteral("X"), FieldType::Alpha, 5}}, 1, {}});
    Table counter;
    counter.setDatabaseName(QStringLiteral("DBVN"));
    counter.setTableName(QStringLiteral("Laskuri"));
    counter.open();
    for (int expected : {1, 2}) {
        counter.append();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, counter.fieldByName(QStringLiteral("Id")).setAsInteger(7));
        counter.fieldByName(QStringLiteral("X")).setAsString(QStringLiteral("a"));
        counter.post();
        QCOMPARE(counter.fieldByName(QStringLiteral("Id")).asInteger(), expected);
    }
}

// Changing the key of employee 1 to 10 must update the same row, keeping 5 rows. The row moves to
// position 5 because 10 sorts last in key order.
void TestTable::primaryKeyChangeUpdatesRow()
{
    table->open();
    table->edit();
    table->fieldByName(QStringLiteral("TekijaNro")).setAsInteger(10);
    table->post();
    QCOMPARE(table->recNo(), 5);
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 10")).toString(), QStringLiteral("Virtanen"));
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
}

// A descending index with an ascending twin on the same fields is stored as a
// name only and read from the twin backwards: its rows, equal keys too, are
// the ascending rows reversed, and a posted row takes the place a refresh
// gives it.
void TestTable::descendingTwinIsTheAscendingReversed()
{
    TableDef def;
    def.name = QStringLiteral("Kirjaukset");
    def.fields = {{QStringLiteral("Nro"), FieldType::LongInteger, 0}, {QStringLiteral("Summa"), FieldType::Number, 0}};
    def.indexes = {{QStringLiteral("SummaDesc"), {QStringLiteral("Summa")}, true, true, false},
                   {QStringLiteral("SummaAsc"), {QStringLiteral("Summa")}, false, true, false}};
    Schema::createTable(*f->db, def);
    for (const auto &[nro, summa] : {std::pair{1, 5.0}, {2, 3.0}, {3, 5.0}, {4, 1.0}, {5, 3.0}})
        f->db->execute(QStringLiteral("INSERT INTO Kirjaukset VALUES (?, ?)"), {nro, summa});
    // A descending index stored only as a name must be able to use the ascending index to serve a
    // descending order.
    QVERIFY(f->db->scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Kirjaukset.SummaDesc'"))
                .toString()
                .endsWith(QLatin1String(" WHERE 0")));
    QVERIFY(Schema::readTable(*f->db, def.name).indexes.first().descending);
    // The query plan must scan the ascending twin to serve the descending order.
    Statement plan = f->db->prepare(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM Kirjaukset ORDER BY Summa DESC, rowid DESC"));
    QVERIFY(plan.step());
    QCOMPARE(plan.text(3), QStringLiteral("SCAN Kirjaukset USING COVERING INDEX Kirjaukset.SummaAsc"));
    QVERIFY(!plan.step());

    Table kirjaukset;
    kirjaukset.setDatabase(f->db.get());
    kirjaukset.setTableName(def.name);
    const auto nrot = [&kirjaukset] {
        QList<int> list;
        for (kirjaukset.first(); !kirjaukset.eof(); kirjaukset.next())
            list << kirjaukset.fieldByName(QStringLiteral("Nro")).asInteger();
        return list;
    };
    kirjaukset.setIndexName(QStringLiteral("SummaAsc"));
    kirjaukset.open();
    // Sorted by Summa, the rows give 4(1.0), 2 and 5 (3.0), then 1 and 3 (5.0), with equal sums in
    // Nro order. The descending index is that exact reverse, 3,1,5,2,4.
    QCOMPARE(nrot(), (QList<int>{4, 2, 5, 1, 3}));
    kirjaukset.setIndexName(QStringLiteral("SummaDesc"));
    QCOMPARE(nrot(), (QList<int>{3, 1, 5, 2, 4}));
    kirjaukset.append();
    kirjaukset.fieldByName(QStringLiteral("Nro")).setAsInteger(6);
    kirjaukset.fieldByName(QStringLiteral("Summa")).setAsFloat(3);
    // The new row 6 with Summa 3 follows 2 and 5 in ascending order, so descending puts it before
    // them: 3,1,6,5,2,4. A refresh must give the same order.
    kirjaukset.post();
    QCOMPARE(nrot(), (QList<int>{3, 1, 6, 5, 2, 4}));
    kirjaukset.refresh();
    QCOMPARE(nrot(), (QList<int>{3, 1, 6, 5, 2, 4}));
}

QTEST_GUILESS_MAIN(TestTable)
#include "tst_table.moc"
