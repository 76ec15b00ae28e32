/*
 * Tests the schema layer over an SQLite file: how each FieldType is written as a declared column
 * type and read back, then creating, reading, dropping and changing tables, columns and indexes,
 * and last the FINNISH collation. Each test makes its own DbFixture, and many fill it through
 * createEmployees and compare against employeeTable. compareTables is the shared check that a
 * TableDef read back from the file matches the one it was built from. The collation tests check
 * that Collation::compare and SQL with COLLATE FINNISH agree, first on fixed pairs and then on
 * random pairs drawn from fixed seeds.
 */
#include "dbfixture.h"

#include "platform/db/collation.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QtTest>

// Registers FieldType with the meta-type system so that it can serve as a data column in addColumn
// and QFETCH.
Q_DECLARE_METATYPE(FieldType)

class TestSchema : public QObject {
    Q_OBJECT
private slots:
    void declaredTypeKeepsTypeAndAffinity_data();
    void declaredTypeKeepsTypeAndAffinity();
    void createdTableReadsBack();
    void indexNamesAreUniquePerFile();
    void tableNameIgnoresExtensionAndCase();
    void dropRemovesTable();
    void missingTableIsNotFound();
    void overLongAlphaIsRefused();
    void duplicatePrimaryKeyIsKeyViolation();
    void autoincrementNumbersNewRows();
    void addColumnLeavesRowsBlank();
    void addAndFindIndexByExactName();
    void widenColumnKeepsRowsAndIndexes();
    void narrowingThatCutsValuesChangesNothing();
    void changeTypeConvertsValues();
    void finnishOrder_data();
    void finnishOrder();
    void finnishOrderOfTextsBeginningAlike_data();
    void finnishOrderOfTextsBeginningAlike();
    void caseInsensitiveIndexOrdersFinnish();
};

void TestSchema::declaredTypeKeepsTypeAndAffinity_data()
{
    QTest::addColumn<FieldType>("type");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QVariant>("stored");   // what "007" becomes in the column
    QTest::addColumn<QString>("typeOf");
    // Each declared type is the program's type word followed by an SQLite type, and SQLite's
    // affinity rules pick up only the known words: VARCHAR and TEXT keep '007' as text, REAL turns
    // it into 7.0 and INTEGER into 7.
    QTest::newRow("alpha") << FieldType::Alpha << 50 << "ALPHA VARCHAR(50)" << QVariant(QStringLiteral("007")) << "text";
    QTest::newRow("number") << FieldType::Number << 0 << "NUMBER REAL" << QVariant(7.0) << "real";
    QTest::newRow("money") << FieldType::Money << 0 << "MONEY REAL" << QVariant(7.0) << "real";
    QTest::newRow("short") << FieldType::Short << 0 << "SHORT INTEGER" << QVariant(qint64(7)) << "integer";
    QTest::newRow("long") << FieldType::LongInteger << 0 << "LONG INTEGER" << QVariant(qint64(7)) << "integer";
    QTest::newRow("autoinc") << FieldType::Autoincrement << 0 << "AUTOINC INTEGER" << QVariant(qint64(7)) << "integer";
    QTest::newRow("date") << FieldType::Date << 0 << "DATE TEXT" << QVariant(QStringLiteral("007")) << "text";
    QTest::newRow("time") << FieldType::Time << 0 << "TIME TEXT" << QVariant(QStringLiteral("007")) << "text";
    QTest::newRow("timestamp") << FieldType::Timestamp << 0 << "TIMESTAMP TEXT" << QVariant(QStringLiteral("007")) << "text";
    QTest::newRow("logical") << FieldType::Logical << 0 << "LOGICAL INTEGER" << QVariant(qint64(7)) << "integer";
    QTest::newRow("memo") << FieldType::Memo << 240 << "MEMO TEXT(240)" << QVariant(QStringLiteral("007")) << "text";
    // A declared type containing BLOB has no affinity, so the inserted text stays text.
    QTest::newRow("binary") << FieldType::Binary << 10 << "BINARY BLOB(10)" << QVariant(QStringLiteral("007")) << "text";
    QTest::newRow("graphic") << FieldType::Graphic << 10 << "GRAPHIC BLOB(10)" << QVariant(QStringLiteral("007")) << "text";
}

void TestSchema::declaredTypeKeepsTypeAndAffinity()
{
    QFETCH(FieldType, type);
    QFETCH(int, size);
    QFETCH(QString, declared);
    QFETCH(QVariant, stored);
    QFETCH(QString, typeOf);
    DbFixture f;
    TableDef t{QStringLiteral("T"), {{QStringLiteral("C"), type, size}}, 0, {}};
    // declaredType must give exactly this text, and readTable below must parse it back to the same
    // type and size, for example 240 from MEMO TEXT(240).
    QCOMPARE(Schema::declaredType(t.fields[0]), declared);
    Schema::createTable(*f.db, t);
    // The table has a single column, so VALUES needs no column list.
    f.db->execute(QStringLiteral("INSERT INTO T VALUES ('007')"));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT typeof(C) FROM T")).toString(), typeOf);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT C FROM T")), stored);
    const TableDef back = Schema::readTable(*f.db, QStringLiteral("T"));
    QCOMPARE(back.fields[0].type, type);
    QCOMPARE(back.fields[0].size, size);
}

// Compares field by field and index by index in list order, so a reordered field or index counts
// as a difference.
static void compareTables(const TableDef &actual, const TableDef &expected)
{
    QCOMPARE(actual.name, expected.name);
    QCOMPARE(actual.primaryKeyFieldCount, expected.primaryKeyFieldCount);
    // A failed QCOMPARE returns from this helper only, while the failure is still recorded;
    // checking the counts first keeps the loops from reading past a shorter list.
    QCOMPARE(actual.fields.size(), expected.fields.size());
    for (qsizetype i = 0; i < expected.fields.size(); ++i) {
        QCOMPARE(actual.fields[i].name, expected.fields[i].name);
        QCOMPARE(actual.fields[i].type, expected.fields[i].type);
        QCOMPARE(actual.fields[i].size, expected.fields[i].size);
    }
    QCOMPARE(actual.indexes.size(), expected.indexes.size());
    for (qsizetype i = 0; i < expected.indexes.size(); ++i) {
        QCOMPARE(actual.indexes[i].name, expected.indexes[i].name);
        QCOMPARE(actual.indexes[i].fields, expected.indexes[i].fields);
        QCOMPARE(actual.indexes[i].descending, expected.indexes[i].descending);
        // Only text compares by collation: on an index of numbers and dates the flag leaves no trace.
        bool hasText = false;
        for (const QString &name : expected.indexes[i].fields)
            hasText = hasText || isTextType(expected.fields[expected.fieldIndex(name)].type);
        if (hasText)
            QCOMPARE(actual.indexes[i].caseInsensitive, expected.indexes[i].caseInsensitive);
        QCOMPARE(actual.indexes[i].unique, expected.indexes[i].unique);
    }
}

void TestSchema::createdTableReadsBack()
{
    DbFixture f;
    TableDef t = employeeTable();
    // Adds a sized Graphic field and an Autoincrement field with an index of its own, so both
    // round-trip through the file.
    t.fields << FieldDef{QStringLiteral("Kuva"), FieldType::Graphic, 10} << FieldDef{QStringLiteral("Nro"), FieldType::Autoincrement, 0};
    t.indexes << IndexDef{QStringLiteral("NroU"), {QStringLiteral("Nro")}, false, false, true};
    Schema::createTable(*f.db, t);
    QVERIFY(Schema::tableExists(*f.db, QStringLiteral("VN_HENKILOT")));
    compareTables(Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT")), t);
}

void TestSchema::indexNamesAreUniquePerFile()
{
    DbFixture f;
    // A and B each get an index called Nimi; SQLite keeps index names in one namespace per file,
    // so creating B must not clash, and B's index must still read back as Nimi.
    TableDef a{QStringLiteral("A"), {{QStringLiteral("Nimi"), FieldType::Alpha, 10}}, 0,
               {{QStringLiteral("Nimi"), {QStringLiteral("Nimi")}}}};
    TableDef b = a;
    b.name = QStringLiteral("B");
    Schema::createTable(*f.db, a);
    Schema::createTable(*f.db, b);
    QCOMPARE(Schema::readTable(*f.db, QStringLiteral("B")).indexes.value(0).name, QStringLiteral("Nimi"));
    QVERIFY(Schema::indexExists(*f.db, QStringLiteral("A"), QStringLiteral("Nimi")));
    // indexExists matches the index name exactly, unlike the table and field names elsewhere in
    // these tests.
    QVERIFY(!Schema::indexExists(*f.db, QStringLiteral("A"), QStringLiteral("nimi")));
}

void TestSchema::tableNameIgnoresExtensionAndCase()
{
    DbFixture f;
    createEmployees(*f.db);
    // A .DB or .db ending and any case still find the table, and readTable returns the name as
    // stored.
    QVERIFY(Schema::tableExists(*f.db, QStringLiteral("vn_henkilot.DB")));
    QCOMPARE(Schema::readTable(*f.db, QStringLiteral("Vn_Henkilot.db")).name, QStringLiteral("VN_HENKILOT"));
    QCOMPARE(Schema::tableNames(*f.db), QStringList{QStringLiteral("VN_HENKILOT")});
}

void TestSchema::dropRemovesTable()
{
    DbFixture f;
    createEmployees(*f.db);
    // The ending is ignored here as well.
    Schema::dropTable(*f.db, QStringLiteral("VN_HENKILOT.DB"));
    QVERIFY(!Schema::tableExists(*f.db, QStringLiteral("VN_HENKILOT")));
    Schema::dropTable(*f.db, QStringLiteral("VN_HENKILOT"));   // a missing table is no error
}

void TestSchema::missingTableIsNotFound()
{
    DbFixture f;
    try {
        Schema::readTable(*f.db, QStringLiteral("Puuttuu"));
        QFAIL("read a missing table");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::NotFound);
    }
}

void TestSchema::overLongAlphaIsRefused()
{
    DbFixture f;
    createEmployees(*f.db);
    try {
        // 31 characters against the 30 allowed for Sukunimi: the update is refused and the old
        // value stays.
        f.db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ? WHERE TekijaNro = 1"), {QString(31, u'x')});
        QFAIL("over-long value accepted");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::ValueTooLong);
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
             QStringLiteral("Virtanen"));
    // 30 copies of ä pass, because the limit counts characters and not the 60 bytes they take in
    // UTF-8.
    f.db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ? WHERE TekijaNro = 1"), {QString(30, u'ä')});
}

void TestSchema::duplicatePrimaryKeyIsKeyViolation()
{
    DbFixture f;
    createEmployees(*f.db);
    try {
        f.db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro) VALUES (3)"));
        QFAIL("duplicate accepted");
    } catch (const DatabaseError &e) {
        QVERIFY(e.isKeyViolation());
    }
}

void TestSchema::autoincrementNumbersNewRows()
{
    DbFixture f;
    TableDef t{QStringLiteral("T"), {{QStringLiteral("Id"), FieldType::Autoincrement, 0}, {QStringLiteral("X"), FieldType::Alpha, 5}}, 0, {}};
    Schema::createTable(*f.db, t);
    // The first row without an Id gets 1.
    f.db->execute(QStringLiteral("INSERT INTO T (X) VALUES ('a')"));
    // An explicit 10 is kept, and the next row without an Id continues from it with 11, not 2.
    f.db->execute(QStringLiteral("INSERT INTO T (Id, X) VALUES (10, 'b')"));
    f.db->execute(QStringLiteral("INSERT INTO T (X) VALUES ('c')"));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(Id) FROM T")).toString(), QStringLiteral("1,10,11"));
}

void TestSchema::addColumnLeavesRowsBlank()
{
    DbFixture f;
    createEmployees(*f.db);
    // The new column goes last with its size, and each of the five existing rows holds NULL in it.
    Schema::addColumn(*f.db, QStringLiteral("VN_HENKILOT"), {QStringLiteral("IBANTunniste"), FieldType::Alpha, 11});
    const TableDef t = Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT"));
    QCOMPARE(t.fields.last().name, QStringLiteral("IBANTunniste"));
    QCOMPARE(t.fields.last().size, 11);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE IBANTunniste IS NULL")).toInt(), 5);
    // The same name in another case is refused, since field names do not differ by case.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             Schema::addColumn(*f.db, QStringLiteral("VN_HENKILOT"), {QStringLiteral("ibantunniste"), FieldType::Alpha, 11}));
}

void TestSchema::addAndFindIndexByExactName()
{
    DbFixture f;
    createEmployees(*f.db);
    // The field is given in lower case but is read back as the table spells it, Etunimet; the
    // third value makes the index descending.
    Schema::addIndex(*f.db, QStringLiteral("VN_HENKILOT"), {QStringLiteral("Etu"), {QStringLiteral("etunimet")}, true});
    QVERIFY(Schema::indexExists(*f.db, QStringLiteral("VN_HENKILOT"), QStringLiteral("Etu")));
    const TableDef t = Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT"));
    QCOMPARE(t.indexes.last().fields, QStringList{QStringLiteral("Etunimet")});
    QVERIFY(t.indexes.last().descending);
    Schema::dropIndex(*f.db, QStringLiteral("VN_HENKILOT"), QStringLiteral("Etu"));
    QVERIFY(!Schema::indexExists(*f.db, QStringLiteral("VN_HENKILOT"), QStringLiteral("Etu")));
}

void TestSchema::widenColumnKeepsRowsAndIndexes()
{
    DbFixture f;
    createEmployees(*f.db);
    // The column is named in lower case and widened from 30 to 50; compareTables then shows every
    // other field and every index unchanged.
    Schema::changeColumn(*f.db, QStringLiteral("VN_HENKILOT"), QStringLiteral("sukunimi"),
                         {QStringLiteral("Sukunimi"), FieldType::Alpha, 50});
    TableDef expected = employeeTable();
    expected.fields[1].size = 50;
    compareTables(Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT")), expected);
    // Row order, values, case and Finnish letters all survive the change.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(Sukunimi, '|') FROM (SELECT Sukunimi FROM VN_HENKILOT ORDER BY TekijaNro)")).toString(),
             QStringLiteral("Virtanen|Äijälä|aalto|Öhman|Nieminen"));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Tullut_pvm FROM VN_HENKILOT WHERE TekijaNro = 2")).toString(), QStringLiteral("2012-05-01"));
    // The wider limit is in force: 50 characters now pass.
    f.db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ? WHERE TekijaNro = 1"), {QString(50, u'x')});
    // The primary key is still enforced after the change.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->execute(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro) VALUES (1)")));
}

void TestSchema::narrowingThatCutsValuesChangesNothing()
{
    DbFixture f;
    createEmployees(*f.db);
    try {
        // 5 is shorter than names such as Virtanen, so the change must fail with ValueTooLong.
        Schema::changeColumn(*f.db, QStringLiteral("VN_HENKILOT"), QStringLiteral("Sukunimi"), {QStringLiteral("Sukunimi"), FieldType::Alpha, 5});
        QFAIL("values were cut");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::ValueTooLong);
    }
    // Nothing is left half-done: no transaction stays open, and the structure and all five rows
    // are as created.
    QVERIFY(!f.db->inTransaction());
    compareTables(Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT")), employeeTable());
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
}

void TestSchema::changeTypeConvertsValues()
{
    DbFixture f;
    // A primary key field count of 1 makes K the key; changing M from Money to Number must keep
    // 12.5.
    TableDef t{QStringLiteral("T"), {{QStringLiteral("K"), FieldType::Short, 0}, {QStringLiteral("M"), FieldType::Money, 0}}, 1, {}};
    Schema::createTable(*f.db, t);
    f.db->execute(QStringLiteral("INSERT INTO T VALUES (1, 12.5)"));
    Schema::changeColumn(*f.db, QStringLiteral("T"), QStringLiteral("M"), {QStringLiteral("M"), FieldType::Number, 0});
    QCOMPARE(Schema::readTable(*f.db, QStringLiteral("T")).fields[1].type, FieldType::Number);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT M FROM T")).toDouble(), 12.5);
}

void TestSchema::finnishOrder_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    QTest::newRow("case ignored") << "abc" << "ABC" << 0;
    // Finnish order puts å, ä and ö after z, in that order, and ignores case throughout.
    QTest::newRow("z before å") << "z" << "å" << -1;
    QTest::newRow("å before ä") << "Å" << "ä" << -1;
    QTest::newRow("ä before ö") << "ä" << "Ö" << -1;
    QTest::newRow("a before B") << "a" << "B" << -1;
    QTest::newRow("prefix first") << "Aho" << "Ahonen" << -1;
    QTest::newRow("digits before letters") << "9" << "a" << -1;
    // Texts that begin alike part where they first differ, also inside a
    // character of several bytes.
    QTest::newRow("å before ä after a shared start") << "xå" << "xä" << -1;
    // Å and å count as equal, so c against b decides, giving a positive result.
    QTest::newRow("å and Å alike inside the character") << "aÅc" << "aåb" << 1;
    QTest::newRow("z before å after a shared start") << "Ahoz" << "Ahoå" << -1;
    // Hex digits compare without case, so the first pair is equal; the second pair differs only in
    // its last digit, 2 against 1.
    QTest::newRow("GUIDs without regard to case") << "{0000000A-0000-0000-0000-00000000000B}"
                                                  << "{0000000a-0000-0000-0000-00000000000b}" << 0;
    QTest::newRow("GUIDs parting at the end") << "{00000001-0000-0000-0000-000000000002}"
                                              << "{00000001-0000-0000-0000-000000000001}" << 1;
}

void TestSchema::finnishOrder()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int result = Collation::compare(a, b);
    // Only the sign is compared, folded to -1, 0 or 1: a result of -7 gives 0 - 1 = -1.
    QCOMPARE((result > 0) - (result < 0), sign);
    DbFixture f;
    // SQL must give the same answer for the same pair, with FINNISH applied to both the equality
    // and the less-than test.
    const int sql = f.db->scalar(QStringLiteral("SELECT CASE WHEN ? = ? COLLATE FINNISH THEN 0 WHEN ? < ? COLLATE FINNISH THEN -1 ELSE 1 END"),
                                 {a, b, a, b}).toInt();
    QCOMPARE(sql, sign);
}

void TestSchema::finnishOrderOfTextsBeginningAlike_data()
{
    QTest::addColumn<quint32>("seed");
    // Fixed seeds make every run draw the same pairs, so a failure can be repeated.
    for (const quint32 seed : {1u, 2u, 3u, 4u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Pairs of texts that begin alike and then part, of letters of one and of
// two bytes in UTF-8 in both cases: SQL's order is the program's own.
void TestSchema::finnishOrderOfTextsBeginningAlike()
{
    QFETCH(quint32, seed);
    // Seeded from the data row, so the 2000 pairs are the same on each run.
    QRandomGenerator satunnainen(seed);
    // Letters of one UTF-8 byte and å, ä, ö and é of two bytes, in both cases, plus a hyphen, a
    // brace and a digit.
    const QString merkit = QStringLiteral("aAzZåÅäÄöÖé-{0");
    const auto teksti = [&](int pituus) {
        QString t;
        for (int i = 0; i < pituus; ++i)
            t += merkit.at(satunnainen.bounded(int(merkit.size())));
        return t;
    };
    DbFixture f;
    // The numbered parameters ?1 and ?2 each appear twice, so one bind per value fills both
    // comparisons.
    Statement vertailu = f.db->prepare(QStringLiteral("SELECT CASE WHEN ?1 = ?2 COLLATE FINNISH THEN 0 "
                                                      "WHEN ?1 < ?2 COLLATE FINNISH THEN -1 ELSE 1 END"));
    for (int i = 0; i < 2000; ++i) {
        // alku is 1 to 6 characters and each tail 0 to 3, so a and b share a start and may be
        // equal or one a prefix of the other.
        const QString alku = teksti(1 + satunnainen.bounded(6));
        const QString a = alku + teksti(satunnainen.bounded(4));
        const QString b = alku + teksti(satunnainen.bounded(4));
        const int odotettu = Collation::compare(a, b);
        vertailu.bind(1, a);
        vertailu.bind(2, b);
        QVERIFY(vertailu.step());
        // On a mismatch the message shows the pair.
        QVERIFY2(vertailu.integer(0) == (odotettu > 0) - (odotettu < 0), qPrintable(a + QStringLiteral(" / ") + b));
        // reset readies the statement for the next pair's binds and step.
        vertailu.reset();
    }
}

void TestSchema::caseInsensitiveIndexOrdersFinnish()
{
    DbFixture f;
    createEmployees(*f.db);
    const TableDef t = employeeTable();
    // Builds the ORDER BY text for the first index's fields, with the flags false and true.
    const QString order = Schema::orderTerms(t, t.indexes[0].fields, false, true);
    // The expected order ignores case, so lower-case aalto comes first, and it puts Ä and Ö after
    // V; a plain byte order would put aalto after Virtanen.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(Sukunimi, '|') FROM (SELECT Sukunimi FROM VN_HENKILOT ORDER BY ") + order + u')').toString(),
             QStringLiteral("aalto|Nieminen|Virtanen|Äijälä|Öhman"));
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
