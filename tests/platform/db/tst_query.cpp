/*
 * Tests Query, which runs SQL built from lines and named parameters against a fixture database,
 * and MemDataset, which keeps its rows in memory. init makes a fresh fixture holding the employee
 * table before every test function and cleanup drops it, so the updates one test makes never reach
 * the next. Each test gives a Query its database, its SQL and its parameters before open or
 * execute runs it. The MemDataset tests cover appending, inserting, locating, copying rows and
 * structure from a filtered query, and appending by field name.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"
#include "platform/db/query.h"

#include <QtTest>

class TestQuery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void linesAndNamedParameters_data();
    void linesAndNamedParameters();
    void parameterValuesAreNeverSpliced();
    void missingParameterIsAnError();
    void fieldTypesComeFromColumns();
    void executeGivesRowsAffected();
    void queryIsReadOnly();
    void reopenKeepsPosition();
    void calculatedFieldsOnQuery();
    void memDatasetBasics();
    void memDatasetCopiesStructureAndRows();
    void memDatasetAppendByName();

private:
    // Owned per test; each Query gets f->db as a raw pointer, so no Query may outlive the fixture.
    std::unique_ptr<DbFixture> f;
};

void TestQuery::init()
{
    f = std::make_unique<DbFixture>();
    createEmployees(*f->db);
}

void TestQuery::cleanup()
{
    f.reset();
}

void TestQuery::linesAndNamedParameters_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("param");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("count");
    // Parameter names match without case: nro fills :Nro, ALKU fills :Alku and a fills :A.
    QTest::newRow("integer") << "TekijaNro > :Nro" << "nro" << QVariant(3) << 2;
    QTest::newRow("date") << "Tullut_pvm >= :Alku" << "ALKU" << QVariant(QDate(2015, 1, 1)) << 2;
    QTest::newRow("text") << "Sukunimi = :Nimi" << "Nimi" << QVariant(QStringLiteral("Öhman")) << 1;
    QTest::newRow("boolean") << "Aktiivinen = :A" << "a" << QVariant(false) << 1;
    // A null value binds as SQL NULL, and = NULL is never true, so no row can match.
    QTest::newRow("null matches nothing") << "KKpalkka = :P" << "P" << QVariant() << 0;
}

void TestQuery::linesAndNamedParameters()
{
    QFETCH(QString, where);
    QFETCH(QString, param);
    QFETCH(QVariant, value);
    QFETCH(int, count);
    Query q;
    // This test names the database instead of passing a pointer, and the three addSql calls form
    // one statement across lines.
    q.setDatabaseName(QStringLiteral("dbvn"));
    q.addSql(QStringLiteral("SELECT *"));
    q.addSql(QStringLiteral("FROM VN_HENKILOT"));
    q.addSql(QStringLiteral("WHERE ") + where);
    q.setParam(param, value);
    q.open();
    QCOMPARE(q.recordCount(), count);
}

void TestQuery::parameterValuesAreNeverSpliced()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM VN_HENKILOT WHERE Sukunimi = :Nimi"));
    // The value is bound rather than pasted into the SQL text, so it is compared as one whole
    // surname and matches nothing; pasted in, the OR would count every row.
    q.setParam(QStringLiteral("Nimi"), QStringLiteral("x' OR '1'='1"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 0);
}

void TestQuery::missingParameterIsAnError()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT WHERE TekijaNro = :Nro"));
    // Opening with :Nro unfilled throws and leaves the query closed.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
    QVERIFY(!q.isActive());
    // A table that does not exist also throws on open.
    q.setSql(QStringLiteral("SELECT * FROM Puuttuva"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.open());
}

void TestQuery::fieldTypesComeFromColumns()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT TekijaNro, Sukunimi, Tullut_pvm, KKpalkka, Aktiivinen, MAX(Tullut_pvm) AS Viim, COUNT(*) AS N, SUM(KKpalkka) AS S FROM VN_HENKILOT"));
    q.open();
    // Plain columns take type and size from the table's declared types; the aggregate columns are
    // read from their values.
    QCOMPARE(q.fieldByName(QStringLiteral("TekijaNro")).type(), FieldType::LongInteger);
    QCOMPARE(q.fieldByName(QStringLiteral("Sukunimi")).size(), 30);
    QCOMPARE(q.fieldByName(QStringLiteral("Tullut_pvm")).type(), FieldType::Date);
    QCOMPARE(q.fieldByName(QStringLiteral("Aktiivinen")).type(), FieldType::Logical);
    QCOMPARE(q.fieldByName(QStringLiteral("Viim")).asDate(), QDate(2020, 8, 1));
    QCOMPARE(q.fieldByName(QStringLiteral("N")).asInteger(), 5);
    QCOMPARE(q.fieldByName(QStringLiteral("S")).asFloat(), 9500.5);
    // MAX over no rows gives NULL: the field is null, and asInteger reads it as 0.
    q.setSql(QStringLiteral("SELECT MAX(TekijaNro) AS M FROM VN_HENKILOT WHERE TekijaNro > 100"));
    q.open();
    QVERIFY(q.fieldByName(QStringLiteral("M")).isNull());
    QCOMPARE(q.fieldByName(QStringLiteral("M")).asInteger(), 0);
}

void TestQuery::executeGivesRowsAffected()
{
    Query q;
    q.setDatabase(f->db.get());
    q.addSql(QStringLiteral("UPDATE VN_HENKILOT SET KKpalkka = :P"));
    q.addSql(QStringLiteral("WHERE Aktiivinen = 1"));
    q.setParam(QStringLiteral("P"), 100.0);
    // execute returns the count of changed rows, the 4 active employees, and rowsAffected keeps
    // the same number afterwards.
    QCOMPARE(q.execute(), 4);
    QCOMPARE(q.rowsAffected(), 4);
    // clearSql empties the lines so the next addSql starts a new statement; TekijaNro 1 already
    // exists, so the insert is a key violation.
    q.clearSql();
    q.addSql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro) VALUES (1)"));
    try {
        q.execute();
        QFAIL("duplicate inserted");
    } catch (const DatabaseError &e) {
        QVERIFY(e.isKeyViolation());
    }
}

void TestQuery::queryIsReadOnly()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT"));
    q.open();
    // A query result can be read but not changed: edit, append and deleteRecord each throw.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.edit());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.append());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, q.deleteRecord());
}

void TestQuery::reopenKeepsPosition()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT ORDER BY TekijaNro"));
    q.open();
    // With ORDER BY TekijaNro, record 3 is the row the update below changes.
    q.setRecNo(3);
    f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Uusi' WHERE TekijaNro = 3"));
    // reopen runs the SQL again and returns to record 3, so the changed name shows.
    q.reopen();
    QCOMPARE(q.recNo(), 3);
    QCOMPARE(q.fieldByName(QStringLiteral("Etunimet")).asString(), QStringLiteral("Uusi"));
}

void TestQuery::calculatedFieldsOnQuery()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT TekijaNro, KKpalkka FROM VN_HENKILOT ORDER BY TekijaNro"));
    q.addCalculatedField(QStringLiteral("Vuosi"), FieldType::Number);
    // The handler runs for each row the cursor reaches and sets Vuosi to twelve times KKpalkka, so
    // 2500 a month gives 30000 on the first row.
    q.onCalcFields = [](Dataset &d) {
        d.fieldByName(QStringLiteral("Vuosi")).setAsFloat(d.fieldByName(QStringLiteral("KKpalkka")).asFloat() * 12);
    };
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("Vuosi")).asFloat(), 30000.0);
    // On the last row KKpalkka reads as 0, so Vuosi is 0 too.
    q.last();
    QCOMPARE(q.fieldByName(QStringLiteral("Vuosi")).asFloat(), 0.0);
}

void TestQuery::memDatasetBasics()
{
    MemDataset m;
    m.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    m.addField(QStringLiteral("Nimi"), FieldType::Alpha, 12);
    m.open();
    QVERIFY(m.isEmpty());
    for (const auto &[nro, nimi] : {std::pair{1, "TEL"}, std::pair{2, "LEL"}, std::pair{3, "TaEL"}}) {
        m.append();
        m.fieldByName(QStringLiteral("Nro")).setAsInteger(nro);
        m.fieldByName(QStringLiteral("Nimi")).setAsString(QString::fromLatin1(nimi));
        m.post();
    }
    QCOMPARE(m.recordCount(), 3);
    m.setRecNo(2);
    // insert at record 2 adds the row at that position instead of at the end.
    m.insert();
    m.fieldByName(QStringLiteral("Nro")).setAsInteger(9);
    m.post();
    QCOMPARE(m.recNo(), 2);   // memory rows stay where they were put
    // The first option lets "tael" match "TaEL" without regard to case, and the field name is
    // found in lower case as well; the cursor moves to that row, Nro 3.
    QVERIFY(m.locate(QStringLiteral("nimi"), QStringLiteral("tael"), {true, false}));
    QCOMPARE(m.fieldByName(QStringLiteral("Nro")).asInteger(), 3);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m.fieldByName(QStringLiteral("Nimi")).setAsString(QString(13, u'x')));
    // The cursor is still on Nro 3 after the throw, so this removes it and leaves 3 of the 4 rows.
    m.deleteRecord();
    QCOMPARE(m.recordCount(), 3);
    // emptyTable removes the rows but keeps the dataset open.
    m.emptyTable();
    QVERIFY(m.isActive());
    QVERIFY(m.isEmpty());
}

void TestQuery::memDatasetCopiesStructureAndRows()
{
    Query q;
    q.setDatabase(f->db.get());
    q.setSql(QStringLiteral("SELECT * FROM VN_HENKILOT ORDER BY TekijaNro"));
    q.open();
    // The filter is set after open; loadFrom copies only the four rows it lets through.
    q.setFilter(QStringLiteral("Aktiivinen = 1"));
    q.setFiltered(true);
    MemDataset m;
    // The list names fields to leave out, matched without case: kkpalkka drops KKpalkka.
    m.loadFrom(q, {QStringLiteral("kkpalkka")});
    QCOMPARE(m.recordCount(), 4);
    QVERIFY(!m.findField(QStringLiteral("KKpalkka")));
    // Copied fields keep their size, and the copy starts on its first row.
    QCOMPARE(m.fieldByName(QStringLiteral("Sukunimi")).size(), 30);
    QCOMPARE(m.fieldByName(QStringLiteral("Tullut_pvm")).asDate(), QDate(2010, 1, 4));
    m.last();
    QCOMPARE(m.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Nieminen"));
    MemDataset empty;
    // copyStructure takes the fields but no rows.
    empty.copyStructure(m);
    empty.open();
    QCOMPARE(empty.fieldCount(), m.fieldCount());
    QVERIFY(empty.isEmpty());
}

void TestQuery::memDatasetAppendByName()
{
    MemDataset m;
    m.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    m.addField(QStringLiteral("Summa"), FieldType::Money);
    m.open();
    // Names match without case, and a text with a decimal comma converts to 12.5 for the Money
    // field.
    m.appendRecord({{QStringLiteral("nro"), 5}, {QStringLiteral("SUMMA"), QStringLiteral("12,5")}});
    QCOMPARE(m.fieldByName(QStringLiteral("Summa")).asFloat(), 12.5);
    // An unknown field name throws, adds no row and leaves the dataset in Browse instead of
    // half-appended.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, m.appendRecord({{QStringLiteral("Puuttuu"), 1}}));
    QCOMPARE(m.recordCount(), 1);
    QCOMPARE(m.state(), Dataset::State::Browse);
}

QTEST_GUILESS_MAIN(TestQuery)
#include "tst_query.moc"
