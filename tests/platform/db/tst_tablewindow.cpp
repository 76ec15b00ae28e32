// Tables as windows onto the stored rows: every write on the connection,
// through any table or statement, is seen by every open table at its next
// move or read, and rows are read only when needed.
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QtTest>
#include <sqlite3.h>

// Each test works on the employee table through two open Table objects on the fixture's
// connection. It checks what they show after writes made through SQL, through each other, in
// transactions or on another connection.
class TestTableWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sqlWritesAreSeenByEveryTable();
    void currentRowDeletedElsewhere();
    void deletingEveryRowInALoop();
    void rolledBackWritesDisappear();
    void deleteWithoutConditionIsSeen();
    void filteredTableTakesInMatchingRows();
    void filterHandlerSeesRowsWrittenElsewhere();
    void bookmarkSurvivesOtherWrites();
    void bookmarkFindsItsRowAfterItsValuesAreGivenUp();
    void detailFollowsMasterAndWrites();
    void locateFindsFirstShownMatch_data();
    void locateFindsFirstShownMatch();
    void manyRowsAreReadOnDemand();
    void appendedRowsAreGivenUpOnceTheTableGrows();
    void ownPostNeedsNoRereading();
    void calculatedFieldsAreFilledWhenRead();
    void refreshSeesOtherConnections();
    void rowsShownAgainReadOnlyWhatWasWritten();
    void repeatedLocateSeesWritesBetween();
    void rowsShownAgainAfterOtherConnectionsAreRead();
    void filtersChosenAgainReadTheirOwnValues();

private:
    std::unique_ptr<DbFixture> f;
    // Opened without an index, so rows come in TekijaNro order: 1, 2, 3, 4, 5.
    std::unique_ptr<Table> byNumber;
    // Opened on index TXSukunimi, giving the surname order 3, 5, 1, 2, 4 for the fixture rows.
    std::unique_ptr<Table> byName;
    QList<int> numbers(Table &table);
    std::unique_ptr<Table> openTable(const QString &index = {});
};

void TestTableWindow::init()
{
    f = std::make_unique<DbFixture>();
    createEmployees(*f->db);
    byNumber = openTable();
    byName = openTable(QStringLiteral("TXSukunimi"));
}

void TestTableWindow::cleanup()
{
    // The tables hold a raw pointer to f->db. They are therefore destroyed before the fixture that
    // owns the connection.
    byName.reset();
    byNumber.reset();
    f.reset();
}

std::unique_ptr<Table> TestTableWindow::openTable(const QString &index)
{
    auto table = std::make_unique<Table>();
    table->setDatabase(f->db.get());
    table->setTableName(QStringLiteral("VN_HENKILOT"));
    // An empty name keeps the table's default order by its key.
    if (!index.isEmpty())
        table->setIndexName(index);
    table->open();
    return table;
}

QList<int> TestTableWindow::numbers(Table &table)
{
    QList<int> list;
    // Walks from first() until eof() and leaves the table past its last row. Callers that need a
    // position move again afterwards.
    for (table.first(); !table.eof(); table.next())
        list << table.fieldByName(QStringLiteral("TekijaNro")).asInteger();
    return list;
}

void TestTableWindow::sqlWritesAreSeenByEveryTable()
{
    QCOMPARE(numbers(*byName), QList<int>({3, 5, 1, 2, 4}));
    // After these three writes the name order becomes aalto (3), Ahola (4), Korhonen (6), Virtanen
    // (1), Äijälä (2), which the walk of byName checks.
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 5"));
    f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (6, 'Korhonen', 'Aino')"));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Ahola' WHERE TekijaNro = 4"));
    QCOMPARE(byNumber->recordCount(), 5);
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 6}));
    QCOMPARE(numbers(*byName), QList<int>({3, 4, 6, 1, 2}));
    byName->first();
    byName->next();
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Ahola"));
    // A write through one table is seen by the other.
    byNumber->first();
    // Row 1 renamed Öljynen moves from fourth to last in byName's order, after Äijälä (2).
    byNumber->edit();
    byNumber->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Öljynen"));
    byNumber->post();
    QCOMPARE(numbers(*byName), QList<int>({3, 4, 6, 2, 1}));
}

void TestTableWindow::currentRowDeletedElsewhere()
{
    byNumber->first();
    // When the SQL delete removes row 2, the cursor is on it.
    byNumber->next();   // 2
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 2"));
    // A read shows the row that took its place; the next move forward stays on it.
    QCOMPARE(byNumber->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
    byNumber->next();
    QCOMPARE(byNumber->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
    QVERIFY(!byNumber->eof());
    byNumber->prior();
    QCOMPARE(byNumber->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 1);
    // The last row deleted: the next move ends the rows.
    byNumber->last();
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 5"));
    byNumber->next();
    QVERIFY(byNumber->eof());
    // The move past the deleted last row sets eof(), while the current row stays 4, the last row
    // still stored.
    QCOMPARE(byNumber->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 4);
}

void TestTableWindow::deletingEveryRowInALoop()
{
    QList<int> visited;
    // Deleting the current row makes the next row take its place, and next() must land on it
    // without skipping. The visited list proves each row was seen once in name order.
    for (byName->first(); !byName->eof(); byName->next()) {
        const int number = byName->fieldByName(QStringLiteral("TekijaNro")).asInteger();
        visited << number;
        f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = ?"), {number});
    }
    QCOMPARE(visited, QList<int>({3, 5, 1, 2, 4}));
    QVERIFY(byName->isEmpty());
    QVERIFY(byNumber->isEmpty());
}

void TestTableWindow::rolledBackWritesDisappear()
{
    {
        Transaction outer(*f->db);
        f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (8, 'Mäki')"));
        // Writes of the open transaction are already visible to the tables: the 5 rows plus row 8.
        QCOMPARE(byNumber->recordCount(), 6);
        {
            // The inner Transaction ends without commit(), so only its delete of rows 1 and 2 is
            // undone. The outer insert of 8 stays until the outer Transaction ends the same way.
            Transaction inner(*f->db);
            f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro < 3"));
            QCOMPARE(numbers(*byNumber), QList<int>({3, 4, 5, 8}));
        }
        QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5, 8}));
    }
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5}));
    QCOMPARE(numbers(*byName), QList<int>({3, 5, 1, 2, 4}));
}

void TestTableWindow::deleteWithoutConditionIsSeen()
{
    // Reading the count first means the rows are already held when the delete of every row
    // happens.
    QCOMPARE(byNumber->recordCount(), 5);
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT"));
    QVERIFY(byNumber->isEmpty());
    byName->first();
    QVERIFY(byName->eof());
}

void TestTableWindow::filteredTableTakesInMatchingRows()
{
    // 'N*' matches surnames starting with N. At first the rows shown are Nieminen (5) plus rows 1
    // and 4, which pass the salary limit.
    byName->setFilter(QStringLiteral("Sukunimi = 'N*' OR KKpalkka > 2400"));
    byName->setFiltered(true);
    QCOMPARE(numbers(*byName), QList<int>({5, 1, 4}));
    // New Niemi (6) enters by name, row 1 drops out with salary 10, and row 3 enters with 9000.
    // That gives 3, 6, 5, 4 in name order.
    f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, KKpalkka) VALUES (6, 'Niemi', 100)"));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET KKpalkka = 10 WHERE TekijaNro = 1"));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET KKpalkka = 9000 WHERE TekijaNro = 3"));
    QCOMPARE(numbers(*byName), QList<int>({3, 6, 5, 4}));
}

void TestTableWindow::filterHandlerSeesRowsWrittenElsewhere()
{
    // The handler and the filter text must both accept a row. Row 1's Matti has an i but fails
    // TekijaNro > 1.
    byNumber->setOnFilterRecord([](Dataset &ds, bool &accept) {
        accept = ds.fieldByName(QStringLiteral("Etunimet")).asString().contains(u'i');
    });
    byNumber->setFilter(QStringLiteral("TekijaNro > 1"));
    byNumber->setFiltered(true);
    QCOMPARE(numbers(*byNumber), QList<int>({2, 5}));   // Olli, Liisa
    // Eemil brings row 4 in and Oona takes row 2 out, so the result becomes 4, 5.
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Eemil' WHERE TekijaNro = 4"));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Oona' WHERE TekijaNro = 2"));
    QCOMPARE(numbers(*byNumber), QList<int>({4, 5}));
}

void TestTableWindow::bookmarkSurvivesOtherWrites()
{
    byNumber->first();
    byNumber->next();
    byNumber->next();
    // Bookmark of row 3, third in TekijaNro order.
    const Bookmark mark = byNumber->bookmark();
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Annika' WHERE TekijaNro = 3"));
    // Deleting row 1 moves row 3 to second place, yet the bookmark still finds it and shows the
    // new first name.
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 1"));
    byNumber->first();
    QVERIFY(byNumber->bookmarkValid(mark));
    byNumber->gotoBookmark(mark);
    QCOMPARE(byNumber->fieldByName(QStringLiteral("Etunimet")).asString(), QStringLiteral("Annika"));
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 3"));
    byNumber->first();
    QVERIFY(!byNumber->bookmarkValid(mark));
    // Once row 3 is gone, the bookmark is reported invalid and going to it throws DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, byNumber->gotoBookmark(mark));
}

// A bookmark is kept by the row, not by the values read of it: it finds its
// row after the rows were read again and the row's values were given up. A
// bookmark of a row being inserted finds the row once it is stored.
void TestTableWindow::bookmarkFindsItsRowAfterItsValuesAreGivenUp()
{
    byName->append();
    byName->fieldByName(QStringLiteral("TekijaNro")).setValue(9);
    byName->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Berg"));
    // Taken while the appended row is not yet stored. After post() it must lead to the stored row.
    const Bookmark inserting = byName->bookmark();
    byName->post();
    byName->first();
    QVERIFY(byName->bookmarkValid(inserting));
    byName->gotoBookmark(inserting);
    // recNo counts from 1: aalto is 1 and Berg lands at 2.
    QCOMPARE(byName->recNo(), 2);
    const Bookmark inserted = byName->bookmark();
    byName->first();
    const Bookmark first = byName->bookmark();
    {
        Transaction transaction(*f->db);
        // Rows 10 to 5009 are named 'Nimi 0010' upward, which sort after Nieminen. So Berg stays
        // second and aalto first.
        for (int i = 10; i < 5010; ++i)
            f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (?, ?)"),
                           {i, QStringLiteral("Nimi %1").arg(i, 4, 10, QLatin1Char('0'))});
        transaction.commit();
    }
    byName->refresh();
    int rows = 0;
    for (byName->first(); !byName->eof(); byName->next())
        ++rows;
    // 5 fixture rows, plus Berg, plus the 5000 new rows.
    QCOMPARE(rows, 5006);
    QVERIFY(byName->bookmarkValid(inserted));
    byName->gotoBookmark(inserted);
    QCOMPARE(byName->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 9);
    QCOMPARE(byName->recNo(), 2);
    byName->gotoBookmark(first);
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("aalto"));
    // Deleting row 9 makes the bookmark of the inserted row invalid.
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 9"));
    byName->first();
    QVERIFY(!byName->bookmarkValid(inserted));
}

void TestTableWindow::detailFollowsMasterAndWrites()
{
    // Employees of the current employee's start year, as a detail of a one-row master.
    TableDef years;
    years.name = QStringLiteral("Vuodet");
    years.fields = {{QStringLiteral("Vuosi"), FieldType::LongInteger, 0}};
    // Vuosi is the single key field, holding 1 and 4, which match employee numbers.
    years.primaryKeyFieldCount = 1;
    Schema::createTable(*f->db, years);
    f->db->execute(QStringLiteral("INSERT INTO Vuodet VALUES (1), (4)"));
    Table master;
    master.setDatabase(f->db.get());
    master.setTableName(QStringLiteral("Vuodet"));
    master.open();
    // The detail has no index, so the master's Vuosi selects by TekijaNro. Year 1 shows employee
    // 1, and the next master row, 4, shows employee 4.
    byNumber->setMasterSource(&master, QStringLiteral("Vuosi"));
    QCOMPARE(numbers(*byNumber), QList<int>({1}));
    master.next();
    QCOMPARE(numbers(*byNumber), QList<int>({4}));
    f->db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro = 4"));
    QVERIFY(byNumber->isEmpty());
    // The appended row gets only a surname. post() fills TekijaNro from the master's current
    // Vuosi, 4, as the SQL check below shows.
    byNumber->append();
    byNumber->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Uusi"));
    byNumber->post();
    QCOMPARE(f->db->scalar(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 4")).toString(),
             QStringLiteral("Uusi"));
    QCOMPARE(numbers(*byNumber), QList<int>({4}));
}

void TestTableWindow::locateFindsFirstShownMatch_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QVariant>("values");
    QTest::addColumn<bool>("caseInsensitive");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<int>("found");   // 0: none

    QTest::newRow("number") << "TekijaNro" << QVariant(4) << false << false << 4;
    // A number given as text is converted before comparing. Text that is no number, in the next
    // row, finds nothing instead of failing.
    QTest::newRow("number as text") << "TekijaNro" << QVariant(QStringLiteral("2")) << false << false << 2;
    QTest::newRow("missing number") << "TekijaNro" << QVariant(9) << false << false << 0;
    QTest::newRow("text that is no number") << "TekijaNro" << QVariant(QStringLiteral("x")) << false << false << 0;
    QTest::newRow("text exact") << "Sukunimi" << QVariant(QStringLiteral("Öhman")) << false << false << 4;
    // Without caseInsensitive the comparison is exact, so öHMAN misses Öhman. With it, non-ASCII
    // letters are folded too, as the next row shows.
    QTest::newRow("text in other case") << "Sukunimi" << QVariant(QStringLiteral("öHMAN")) << false << false << 0;
    QTest::newRow("text, case ignored") << "Sukunimi" << QVariant(QStringLiteral("öHMAN")) << true << false << 4;
    QTest::newRow("prefix") << "Sukunimi" << QVariant(QStringLiteral("Nie")) << false << true << 5;
    QTest::newRow("prefix, case ignored") << "Sukunimi" << QVariant(QStringLiteral("ÄIJ")) << true << true << 2;
    QTest::newRow("date") << "Tullut_pvm" << QVariant(QDate(2015, 3, 15)) << false << false << 3;
    // An invalid QVariant looks for a row with no date and is expected to find row 4.
    QTest::newRow("blank date") << "Tullut_pvm" << QVariant() << false << false << 4;
    // Several fields are named in one string separated by ';', with their values in a QVariantList
    // in the same order.
    QTest::newRow("two fields") << "Sukunimi;Etunimet"
                                << QVariant(QVariantList{QStringLiteral("Nieminen"), QStringLiteral("Liisa")}) << false
                                << false << 5;
    // Row 1 is stored but rejected by the filter handler set in the test, so it is not found.
    QTest::newRow("hidden by the filter") << "TekijaNro" << QVariant(1) << false << false << 0;
}

void TestTableWindow::locateFindsFirstShownMatch()
{
    QFETCH(QString, fields);
    QFETCH(QVariant, values);
    QFETCH(bool, caseInsensitive);
    QFETCH(bool, partial);
    QFETCH(int, found);
    // The filter is evaluated in memory: candidates found by SQL are checked against the rows shown.
    byName->setOnFilterRecord([](Dataset &ds, bool &accept) {
        accept = ds.fieldByName(QStringLiteral("TekijaNro")).asInteger() != 1;
    });
    byName->setFiltered(true);
    // Starting from the last shown row shows that locate does not search only the rows after the
    // cursor.
    byName->last();
    Dataset::LocateOptions options;
    options.caseInsensitive = caseInsensitive;
    options.partialKey = partial;
    QCOMPARE(byName->locate(fields, values, options), found != 0);
    if (found != 0)
        QCOMPARE(byName->fieldByName(QStringLiteral("TekijaNro")).asInteger(), found);
    // lookup is checked only for exact searches. With no match, its result converts to 0, which
    // equals found.
    if (!caseInsensitive && !partial)
        QCOMPARE(byName->lookup(fields, values, QStringLiteral("TekijaNro")).toInt(), found);
}

void TestTableWindow::manyRowsAreReadOnDemand()
{
    Transaction transaction(*f->db);
    // Inserts rows 10 to 20009 in one transaction. Names repeat every 1000 through i % 1000, and
    // each salary equals its number.
    for (int i = 10; i < 20010; ++i)
        f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, KKpalkka) VALUES (?, ?, ?)"),
                       {i, QStringLiteral("Nimi %1").arg(i % 1000, 4, 10, QLatin1Char('0')), double(i)});
    transaction.commit();
    // 5 fixture rows plus 20000.
    QCOMPARE(byName->recordCount(), 20005);
    // Reading every row in both directions gives every value, whatever rows were given up on the way.
    double sum = 0;
    int rows = 0;
    for (byNumber->first(); !byNumber->eof(); byNumber->next(), ++rows)
        sum += byNumber->fieldByName(QStringLiteral("KKpalkka")).asFloat();
    QCOMPARE(rows, 20005);
    double back = 0;
    // The backward walk stops at bof() and must add up to the same sum.
    for (byNumber->last(); !byNumber->bof(); byNumber->prior())
        back += byNumber->fieldByName(QStringLiteral("KKpalkka")).asFloat();
    QCOMPARE(back, sum);
    // Row index 20004 counts from 0 and field 0 is TekijaNro, so the last row in number order is
    // 20009.
    QCOMPARE(byNumber->valueAt(20004, 0).toInt(), 20009);
    QVERIFY(byNumber->locate(QStringLiteral("TekijaNro"), 15000));
    // Row 15000 follows the 5 fixture rows and rows 10 to 14999, giving 5 + 14990 + 1 = 14996.
    QCOMPARE(byNumber->recNo(), 5 + 15000 - 10 + 1);
    // findKey searches by the key value 12345, whose salary is 12345.0.
    QVERIFY(byNumber->findKey({12345}));
    QCOMPARE(byNumber->fieldByName(QStringLiteral("KKpalkka")).asFloat(), 12345.0);
}

void TestTableWindow::ownPostNeedsNoRereading()
{
    byName->first();
    // The row is inserted while the cursor is on the first row. After post() it sits at its index
    // place, second after aalto.
    byName->insert();
    byName->fieldByName(QStringLiteral("TekijaNro")).setValue(6);
    byName->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Berg"));
    byName->post();
    QCOMPARE(byName->recNo(), 2);
    QCOMPARE(numbers(*byName), QList<int>({3, 6, 5, 1, 2, 4}));
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5, 6}));
}

void TestTableWindow::calculatedFieldsAreFilledWhenRead()
{
    Table table;
    table.setDatabase(f->db.get());
    table.setTableName(QStringLiteral("VN_HENKILOT"));
    table.addCalculatedField(QStringLiteral("Nimi"), FieldType::Alpha, 61);
    int calculations = 0;
    table.onCalcFields = [&calculations](Dataset &ds) {
        ++calculations;
        ds.fieldByName(QStringLiteral("Nimi"))
            .setValue(ds.fieldByName(QStringLiteral("Sukunimi")).asString() + u' ' + ds.fieldByName(QStringLiteral("Etunimet")).asString());
    };
    table.open();
    QCOMPARE(numbers(table), QList<int>({1, 2, 3, 4, 5}));
    // Walking the rows reads only TekijaNro, so no calculation has run yet.
    QCOMPARE(calculations, 0);
    table.first();
    QCOMPARE(table.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("Virtanen Matti"));
    QCOMPARE(table.valueAt(3, table.fieldByName(QStringLiteral("Nimi")).index()).toString(), QStringLiteral("Öhman Eero"));
    // One calculation runs for row 1, read by fieldByName, and one for the row at index 3, read by
    // valueAt, which is row 4 in number order.
    QCOMPARE(calculations, 2);
    // locate can search the calculated field, here Sukunimi 'aalto' followed by Etunimet 'Anna'.
    QVERIFY(table.locate(QStringLiteral("Nimi"), QStringLiteral("aalto Anna")));
    QCOMPARE(table.fieldByName(QStringLiteral("TekijaNro")).asInteger(), 3);
    // A value written elsewhere is calculated again from the stored row.
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Annika' WHERE TekijaNro = 3"));
    QCOMPARE(table.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("aalto Annika"));
}

void TestTableWindow::refreshSeesOtherConnections()
{
    byNumber->last();
    Database other;
    other.open(f->folder());
    other.execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Laine' WHERE TekijaNro = 5"));
    other.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (6, 'Uusi')"));
    // Another connection's writes are read when the table is refreshed.
    QCOMPARE(byNumber->recordCount(), 5);
    byNumber->refresh();
    QCOMPARE(byNumber->recordCount(), 6);
    // refresh() keeps the cursor on row 5, now showing the surname written elsewhere.
    QCOMPARE(byNumber->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 5);
    QCOMPARE(byNumber->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Laine"));
    // Nothing written since: the refresh keeps the rows and fills calculated values again.
    byNumber->refresh();
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5, 6}));
}


namespace {

// The statements whose text holds `part` (by default those that read a
// table's rowids), counted while the counter lives.
class RowReadings {
public:
    // Registers trace as the connection's statement trace callback. SQLite keeps one such callback
    // per connection, so only one counter should live on a connection at a time.
    explicit RowReadings(Database &db, const QByteArray &part = "SELECT rowid FROM") : m_db(db), m_part(part)
    {
        sqlite3_trace_v2(db.handle(), SQLITE_TRACE_STMT, &trace, this);
    }
    // Clears the callback with a zero mask, so the counter must not outlive db.
    ~RowReadings() { sqlite3_trace_v2(m_db.handle(), 0, nullptr, nullptr); }
    int count = 0;

private:
    // SQLite calls this as each statement run starts. sqlite3_sql gives the prepared text with its
    // ? parameters unexpanded, so part is matched against that text, and each run counts once.
    static int trace(unsigned, void *self, void *statement, void *)
    {
        auto *readings = static_cast<RowReadings *>(self);
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt *>(statement))).contains(readings->m_part))
            ++readings->count;
        return 0;
    }
    Database &m_db;
    QByteArray m_part;
};

} // namespace

// A table small enough to be held whole that grows past that size by its own
// appends gives up the appended rows' values as a larger table does, and
// reads them again when they are needed.
void TestTableWindow::appendedRowsAreGivenUpOnceTheTableGrows()
{
    // Sum over the 5 fixture rows before the appends.
    double sum = 0;
    for (byNumber->first(); !byNumber->eof(); byNumber->next())
        sum += byNumber->fieldByName(QStringLiteral("KKpalkka")).asFloat();
    {
        Transaction transaction(*f->db);
        for (int i = 10; i < 3010; ++i) {
            // Appends rows 10 to 3009 through the table itself. Each is posted and added to the
            // expected sum.
            byNumber->append();
            byNumber->fieldByName(QStringLiteral("TekijaNro")).setValue(i);
            byNumber->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Nimi %1").arg(i));
            byNumber->fieldByName(QStringLiteral("KKpalkka")).setValue(double(i));
            byNumber->post();
            sum += i;
        }
        transaction.commit();
    }
    // Counts statements that read rows by rowid. These show that the appended rows' values are
    // read again rather than kept.
    RowReadings valueReadings(*f->db, "WHERE rowid");
    double back = 0;
    int rows = 0;
    for (byNumber->first(); !byNumber->eof(); byNumber->next(), ++rows)
        back += byNumber->fieldByName(QStringLiteral("KKpalkka")).asFloat();
    QCOMPARE(rows, 3005);
    QCOMPARE(back, sum);
    // At least one such read shows that some appended values were given up.
    QVERIFY(valueReadings.count > 0);
    QVERIFY(byNumber->locate(QStringLiteral("TekijaNro"), 2500));
    QCOMPARE(byNumber->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Nimi 2500"));
}

// A table narrowed to one row for a while shows its rows again with only the
// rows written in between read anew: one leaves its place in the order, one
// leaves the filter.
void TestTableWindow::rowsShownAgainReadOnlyWhatWasWritten()
{
    byName->setFilter(QStringLiteral("TekijaNro <= 4"));
    byName->setFiltered(true);
    // Name order of rows up to 4: aalto 3, Virtanen 1, Äijälä 2, Öhman 4.
    QCOMPARE(numbers(*byName), QList<int>({3, 1, 2, 4}));
    // Saves the rows shown under this filter so that showAgain can bring them back.
    Table::ShownRows shown = byName->shownRows();
    byName->setFilter(QStringLiteral("TekijaNro = 1"));
    QCOMPARE(numbers(*byName), QList<int>({1}));
    byName->edit();
    byName->fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Öberg"));
    // Row 1 renamed Öberg now sorts between Äijälä and Öhman.
    byName->post();
    // Row 3, renumbered to 7, no longer passes TekijaNro <= 4.
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET TekijaNro = 7 WHERE TekijaNro = 3"));

    RowReadings readings(*f->db);
    byName->showAgain(std::move(shown));
    QCOMPARE(byName->filter(), QStringLiteral("TekijaNro <= 4"));
    QVERIFY(byName->filtered());
    QCOMPARE(numbers(*byName), QList<int>({2, 1, 4}));
    // Restoring the saved rows ran no statement selecting rowids.
    QCOMPARE(readings.count, 0);
    byName->first();
    // The first row is now Äijälä (2), since row 3 left the filter.
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Äijälä"));
    // The same filter applied anew gives the same rows.
    byName->refresh();
    QCOMPARE(numbers(*byName), QList<int>({2, 1, 4}));
}

// What another connection committed meanwhile is read by applying the filter anew.
void TestTableWindow::rowsShownAgainAfterOtherConnectionsAreRead()
{
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5}));
    // Saved while unfiltered, so showAgain below also turns filtering back off.
    Table::ShownRows shown = byNumber->shownRows();
    byNumber->setFilter(QStringLiteral("TekijaNro = 2"));
    byNumber->setFiltered(true);
    QCOMPARE(numbers(*byNumber), QList<int>({2}));
    {
        // The other connection commits its insert and is closed before the rows are shown again.
        Database other;
        other.open(f->folder());
        other.execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (6, 'Korhonen', 'Aino')"));
    }
    byNumber->showAgain(std::move(shown));
    QVERIFY(!byNumber->filtered());
    // Row 6 from the other connection appears among the restored rows.
    QCOMPARE(numbers(*byNumber), QList<int>({1, 2, 3, 4, 5, 6}));
}

// Filters switched back and forth read each time the rows of their own
// values, and the rows written in between.
void TestTableWindow::filtersChosenAgainReadTheirOwnValues()
{
    byNumber->setFiltered(true);
    // The first pass adds no row and the second inserts row 6 first, using the same three filters
    // each time. Row 6 must appear under TekijaNro >= 4 on the second pass.
    for (const int added : {0, 6}) {
        if (added)
            f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (6, 'Korhonen')"));
        byNumber->setFilter(QStringLiteral("TekijaNro = 2"));
        QCOMPARE(numbers(*byNumber), QList<int>({2}));
        byNumber->setFilter(QStringLiteral("TekijaNro >= 4"));
        QCOMPARE(numbers(*byNumber), added ? QList<int>({4, 5, 6}) : QList<int>({4, 5}));
        byNumber->setFilter(QStringLiteral("TekijaNro = 3"));
        QCOMPARE(numbers(*byNumber), QList<int>({3}));
    }
}

// The same key searched again finds the row without asking SQL while the
// rows stay as they were; a write in between is seen.
void TestTableWindow::repeatedLocateSeesWritesBetween()
{
    // More rows than a table holds whole: a search asks SQL.
    for (int n = 100; n < 700; ++n)
        f->db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (?, ?, 'Aino')"),
                       {n, QStringLiteral("Nimi %1").arg(n)});
    // The 600 rows 100 to 699 were each written by its own statement. refresh() then takes them
    // all in.
    byName->refresh();
    QVERIFY(byName->locate(QStringLiteral("TekijaNro"), 2));
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Äijälä"));
    byName->first();
    {
        // The second search for the same key, with nothing written in between, runs no
        // rowid-reading statement.
        RowReadings readings(*f->db);
        QVERIFY(byName->locate(QStringLiteral("TekijaNro"), 2));
        QCOMPARE(readings.count, 0);
    }
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Äijälä"));
    // After row 2 is renumbered to 9, the repeated search must fail. Once row 1 takes number 2,
    // the search must find Virtanen.
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET TekijaNro = 9 WHERE TekijaNro = 2"));
    QVERIFY(!byName->locate(QStringLiteral("TekijaNro"), 2));
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET TekijaNro = 2 WHERE TekijaNro = 1"));
    QVERIFY(byName->locate(QStringLiteral("TekijaNro"), 2));
    QCOMPARE(byName->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Virtanen"));
}

QTEST_GUILESS_MAIN(TestTableWindow)
#include "tst_tablewindow.moc"
