/*
 * Checks how TableCopy moves rows from a dataset or table into a database table, and between a
 * database and a separate SQLite file. Each test builds a fresh DbFixture, prepares the source,
 * runs one TableCopy call and then reads the result back through Schema and SQL. The
 * datasetToTable tests cover an in-memory source, a filtered table source and a target that cannot
 * be created. The export and import tests go through a file in the fixture's folder and back.
 * Failures are expected as DatabaseError exceptions.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "platform/db/tablecopy.h"

#include <QDir>
#include <QtTest>

class TestTableCopy : public QObject {
    Q_OBJECT
private slots:
    void datasetIntoNewTable();
    void tableSourceKeepsKeyAndIndexes();
    void replacingFailureLeavesTarget();
    void exportAndImportRoundTrip();
    void importMissingFileIsNotFound();
};

void TestTableCopy::datasetIntoNewTable()
{
    DbFixture f;
    MemDataset m;
    m.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    m.addField(QStringLiteral("Nimi"), FieldType::Alpha, 12);
    m.addField(QStringLiteral("Pvm"), FieldType::Date);
    m.open();
    m.appendRecord({{QStringLiteral("Nro"), 1}, {QStringLiteral("Nimi"), QStringLiteral("TEL")}, {QStringLiteral("Pvm"), QDate(2020, 1, 2)}});
    m.appendRecord({{QStringLiteral("Nro"), 2}, {QStringLiteral("Nimi"), QStringLiteral("LEL")}});
    f.db->execute(QStringLiteral("CREATE TABLE Kopio (Vanha TEXT)"));
    // The target is named with a .db ending, and the fourth argument lists 'nimi' in lowercase.
    // The checks below read table Kopio with two fields, Nro and Pvm. So the ending is dropped,
    // the Nimi field is left out despite the case difference, and the earlier Kopio with its Vanha
    // column is replaced.
    TableCopy::datasetToTable(m, *f.db, QStringLiteral("Kopio.db"), {QStringLiteral("nimi")});
    const TableDef def = Schema::readTable(*f.db, QStringLiteral("Kopio"));
    QCOMPARE(def.fields.size(), 2);
    QCOMPARE(def.fields[1].type, FieldType::Date);
    // Row 2 had no Pvm, so it is stored as NULL and shows as '-'. The whole result is
    // '1:2020-01-02,2:-'.
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(Nro || ':' || IFNULL(Pvm, '-')) FROM Kopio")).toString(),
             QStringLiteral("1:2020-01-02,2:-"));
}

void TestTableCopy::tableSourceKeepsKeyAndIndexes()
{
    DbFixture f;
    createEmployees(*f.db);
    Table source;
    source.setDatabase(f.db.get());
    source.setTableName(QStringLiteral("VN_HENKILOT"));
    source.open();
    source.setFilter(QStringLiteral("Aktiivinen = 1"));
    source.setFiltered(true);
    // The filter Aktiivinen = 1 is set before the copy, so only the matching rows go over: 4 of
    // the 5 employees. The single key field and both indexes of VN_HENKILOT are carried along.
    TableCopy::datasetToTable(source, *f.db, QStringLiteral("VN_HENKILOT_KOPIO"));
    const TableDef def = Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT_KOPIO"));
    QCOMPARE(def.primaryKeyFieldCount, 1);
    QCOMPARE(def.indexes.size(), 2);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT_KOPIO")).toInt(), 4);
}

void TestTableCopy::replacingFailureLeavesTarget()
{
    DbFixture f;
    createEmployees(*f.db);
    MemDataset m;
    m.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    m.open();
    m.appendRecord({{QStringLiteral("Nro"), 1}});
    // The target table exists as a view name clash: creating it fails inside the transaction.
    f.db->execute(QStringLiteral("CREATE VIEW Nakyma AS SELECT 1"));
    // The DatabaseError must escape. Afterwards no transaction may be left open on the connection,
    // and the employee table must still hold its 5 rows.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, TableCopy::datasetToTable(m, *f.db, QStringLiteral("Nakyma")));
    QVERIFY(!f.db->inTransaction());
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
}

void TestTableCopy::exportAndImportRoundTrip()
{
    DbFixture f;
    createEmployees(*f.db);
    const QString file = QDir(f.folder()).filePath(QStringLiteral("siirto.sqlite"));
    // The source is accepted with a .DB ending. The second export writes the same file again, and
    // the check below finds exactly one table in it.
    TableCopy::exportTable(*f.db, QStringLiteral("VN_HENKILOT.DB"), file);
    TableCopy::exportTable(*f.db, QStringLiteral("VN_HENKILOT"), file);   // replaces the file
    QVERIFY(QFile::exists(file));
    {
        Database copy;
        copy.openFile(file);
        QCOMPARE(Schema::tableNames(copy), QStringList{QStringLiteral("VN_HENKILOT")});
        QCOMPARE(copy.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
    }
    // Deleting rows 3 to 5 leaves 2 rows. The count of 5 after import therefore shows the table
    // was replaced from the file, together with its 2 indexes.
    f.db->execute(QStringLiteral("DELETE FROM VN_HENKILOT WHERE TekijaNro > 2"));
    TableCopy::importTable(file, *f.db, QStringLiteral("VN_HENKILOT"));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 5);
    QCOMPARE(Schema::readTable(*f.db, QStringLiteral("VN_HENKILOT")).indexes.size(), 2);
    // The row of number 4 keeps its non-ASCII surname through the export and the import under the
    // new name.
    TableCopy::importTable(file, *f.db, QStringLiteral("VN_Toinen"));   // the file's only table under a new name
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Sukunimi FROM VN_Toinen WHERE TekijaNro = 4")).toString(), QStringLiteral("Öhman"));
}

void TestTableCopy::importMissingFileIsNotFound()
{
    DbFixture f;
    try {
        // The path points at a file in the fixture folder that was never written. The error kind
        // is checked, not just the exception type, and QFAIL catches a call that returns normally.
        TableCopy::importTable(QDir(f.folder()).filePath(QStringLiteral("puuttuu.sqlite")), *f.db, QStringLiteral("T"));
        QFAIL("imported a missing file");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::NotFound);
    }
}

QTEST_GUILESS_MAIN(TestTableCopy)
#include "tst_tablecopy.moc"
