/*
 * Tests CopyTable, which copies a table reached through a Table dataset (its rows, field
 * definitions, primary key and index) to a new table name, either in the same database or in
 * another data folder. Before each test, init builds a fresh temporary directory with the folders
 * "peruste" and "asetus". It opens the source database under the connection name PerusDB and fills
 * OR_Pohj with three rows; cleanup tears both down again. The tests cover copies that succeed, the
 * overwrite flag, datasets that are open or closed, and the exact error text for bad names,
 * unknown connections, damaged targets and locked targets.
 */
#include "framework/files/copytable.h"

#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Each message is compared whole against CopyTable's error output, so any change to the wording
// there must be copied here.
const QString targetExists = QStringLiteral("The table already exists, and bOverwrite specifies not to overwrite it.");
const QString invalidName =
    QStringLiteral("An empty string or invalid filename was specified for the source or destination table name.");

// Used both for the source table and for targets created in advance: Nro is the single primary key
// field, Nimi is 30 characters long and carries the ByNimi index. copiesIntoAnotherDataFolder
// checks that each of these survives the copy.
TableDef pohjaDef(const QString &name = QStringLiteral("OR_Pohj"))
{
    TableDef def;
    def.name = name;
    def.fields = {{QStringLiteral("Nro"), FieldType::LongInteger, 0},
                  {QStringLiteral("Nimi"), FieldType::Alpha, 30},
                  {QStringLiteral("Summa"), FieldType::Money, 0}};
    def.primaryKeyFieldCount = 1;
    def.indexes = {{QStringLiteral("ByNimi"), {QStringLiteral("Nimi")}}};
    return def;
}

// Rows come back ordered by Nro and converted to int, string and double, so a full copy compares
// equal to m_rows; for example, Summa 10.5 reads back as the double 10.5.
QList<QVariantList> rowsOf(Database &db, const QString &table)
{
    QList<QVariantList> rows;
    Statement read = db.prepare(QStringLiteral("SELECT Nro, Nimi, Summa FROM %1 ORDER BY Nro").arg(quoteIdentifier(table)));
    while (read.step())
        rows.append({read.value(0).toInt(), read.value(1).toString(), read.value(2).toDouble()});
    return rows;
}

} // namespace

class TestCopyTable : public QObject {
    Q_OBJECT

private:
    // Recreated in init for every test, so no copy leaks into the next test.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The source connection, which Table finds through the name PerusDB.
    std::unique_ptr<Database> m_peruste;
    // The rows init inserts, and so the expected content of every complete copy.
    QList<QVariantList> m_rows;

    QString folder(const QString &name) const { return m_dir->filePath(name); }

    // A table over the base data's OR_Pohj.
    std::unique_ptr<Table> pohja()
    {
        auto table = std::make_unique<Table>();
        // The table name carries a .db suffix, yet rowsOf reads the copies by the bare name, so
        // CopyTable must accept and drop that suffix.
        table->setDatabaseName(QStringLiteral("PerusDB"));
        table->setTableName(QStringLiteral("OR_Pohj.db"));
        return table;
    }

    // A separate Database on the folder, so the test reads what CopyTable wrote without going
    // through the source connection.
    std::unique_ptr<Database> openFolder(const QString &name)
    {
        auto db = std::make_unique<Database>();
        db->open(folder(name));
        return db;
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        for (const char *name : {"peruste", "asetus"})
            QVERIFY(QDir().mkpath(folder(QString::fromLatin1(name))));
        m_peruste = std::make_unique<Database>(QStringLiteral("PerusDB"));
        m_peruste->open(folder(QStringLiteral("peruste")));
        // The table must exist before the inserts; the three rows include non-ASCII names and a
        // negative amount.
        Schema::createTable(*m_peruste, pohjaDef());
        m_rows = {{1, QStringLiteral("Ääninen"), 10.5}, {2, QStringLiteral("Björk"), 0.0}, {3, QStringLiteral("Öljy"), -2.25}};
        for (const QVariantList &row : m_rows)
            m_peruste->execute(QStringLiteral("INSERT INTO OR_Pohj (Nro, Nimi, Summa) VALUES (?, ?, ?)"), row);
    }

    void cleanup()
    {
        // The database is released before the directory, so it is closed before QTemporaryDir
        // deletes its files.
        m_peruste.reset();
        m_dir.reset();
    }

    void copiesIntoAnotherDataFolder()
    {
        auto table = pohja();
        QString error;
        // QVERIFY2 prints CopyTable's error text if the copy fails.
        QVERIFY2(CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), true, &error), qPrintable(error));

        auto asetus = openFolder(QStringLiteral("asetus"));
        QCOMPARE(rowsOf(*asetus, QStringLiteral("OR_Pohj")), m_rows);
        const TableDef copied = Schema::readTable(*asetus, QStringLiteral("OR_Pohj"));
        QCOMPARE(copied.primaryKeyFieldCount, 1);
        QCOMPARE(copied.fields.size(), 3);
        QCOMPARE(copied.fields[1].size, 30);
        QCOMPARE(copied.fields[2].type, FieldType::Money);
        QVERIFY(Schema::indexExists(*asetus, QStringLiteral("OR_Pohj"), QStringLiteral("ByNimi")));
    }

    void copiesUnderAnotherNameInTheSameDatabase()
    {
        auto table = pohja();
        // A bare name without a folder lands in the source's own database, and the source keeps
        // its rows.
        QVERIFY(CopyTable(*table, QStringLiteral("OR_Kopio.db"), false));
        QCOMPARE(rowsOf(*m_peruste, QStringLiteral("OR_Kopio")), m_rows);
        QCOMPARE(rowsOf(*m_peruste, QStringLiteral("OR_Pohj")), m_rows);
    }

    void copiesTheWholeTableAndKeepsTheDatasetsState_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("closed") << false;
        QTest::newRow("open with a range") << true;
    }

    // Whatever range the dataset has, all three rows must be copied, and the dataset must come
    // back in the same state: open or closed, with its range of one record kept.
    void copiesTheWholeTableAndKeepsTheDatasetsState()
    {
        QFETCH(bool, open);
        auto table = pohja();
        if (open) {
            table->open();
            // Limits the dataset to primary key Nro 2, so recordCount drops from 3 to 1.
            table->setRange({2}, {2});
            QCOMPARE(table->recordCount(), 1);
        }
        QVERIFY(CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), true));
        QCOMPARE(table->isActive(), open);
        if (open)
            QCOMPARE(table->recordCount(), 1);
        auto asetus = openFolder(QStringLiteral("asetus"));
        QCOMPARE(rowsOf(*asetus, QStringLiteral("OR_Pohj")), m_rows);
    }

    void overwriteReplacesTheTarget()
    {
        auto asetus = openFolder(QStringLiteral("asetus"));
        Schema::createTable(*asetus, pohjaDef());
        asetus->execute(QStringLiteral("INSERT INTO OR_Pohj (Nro, Nimi, Summa) VALUES (9, 'vanha', 1)"));

        auto table = pohja();
        QString error;
        // With overwrite false, an existing target is an error and its single old row (Nro 9)
        // stays.
        QVERIFY(!CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), false, &error));
        QCOMPARE(error, targetExists);
        QCOMPARE(rowsOf(*asetus, QStringLiteral("OR_Pohj")).size(), 1);

        // With overwrite true, the same target is replaced by the three source rows.
        QVERIFY(CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), true, &error));
        QCOMPARE(rowsOf(*asetus, QStringLiteral("OR_Pohj")), m_rows);
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("sourceName");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("message");
        const QString noName = QStringLiteral("The source or destination table name was not specified.");
        QTest::newRow("no source name") << QString() << QStringLiteral("Kopio") << noName;
        QTest::newRow("no target name") << QStringLiteral("OR_Pohj") << QString() << noName;
        QTest::newRow("source missing") << QStringLiteral("Puuttuu.db") << QStringLiteral("Kopio")
                                        << QStringLiteral("The source table does not exist.");
        // Each of these targets must fail with invalidName: a wildcard, a backslash path, a
        // missing folder, a folder without a table, and the source itself by a name differing only
        // in case or given by full path.
        QTest::newRow("wildcard in name") << QStringLiteral("OR_Pohj") << QStringLiteral("OR_*.db") << invalidName;
        QTest::newRow("backslash in name") << QStringLiteral("OR_Pohj") << QStringLiteral("C:\\Asetus\\OR_Pohj.db") << invalidName;
        QTest::newRow("folder missing") << QStringLiteral("OR_Pohj") << QStringLiteral("puuttuva/OR_Pohj.db") << invalidName;
        QTest::newRow("folder only") << QStringLiteral("OR_Pohj") << QStringLiteral("asetus/") << invalidName;
        QTest::newRow("onto itself") << QStringLiteral("OR_Pohj") << QStringLiteral("or_pohj.DB") << invalidName;
        QTest::newRow("onto itself by path") << QStringLiteral("OR_Pohj") << QStringLiteral("peruste/OR_Pohj.db") << invalidName;
    }

    void failuresAreReported()
    {
        QFETCH(QString, sourceName);
        QFETCH(QString, newName);
        QFETCH(QString, message);
        Table table;
        table.setDatabaseName(QStringLiteral("PerusDB"));
        table.setTableName(sourceName);
        // Only names containing a slash are placed under the temporary directory; the others,
        // including the backslash path, go to CopyTable as they are.
        const QString target = newName.contains(u'/') ? folder(newName) : newName;
        QString error;
        QVERIFY(!CopyTable(table, target, true, &error));
        QCOMPARE(error, message);
        // After a failure the dataset is left closed and the source rows are untouched.
        QVERIFY(!table.isActive());
        QCOMPARE(rowsOf(*m_peruste, QStringLiteral("OR_Pohj")), m_rows);
    }

    void unknownConnectionIsReported()
    {
        Table table;
        // No database was opened under this name.
        table.setDatabaseName(QStringLiteral("EiOle"));
        table.setTableName(QStringLiteral("OR_Pohj"));
        QString error;
        QVERIFY(!CopyTable(table, QStringLiteral("Kopio"), true, &error));
        QCOMPARE(error, QStringLiteral("The specified database handle is invalid or NULL."));
    }

    void damagedTargetIsReported()
    {
        // Fills the target folder's database file with 8192 'x' bytes, so it cannot be read as a
        // database.
        QFile file(folder(QStringLiteral("asetus/") + Database::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
        file.close();
        auto table = pohja();
        QString error;
        QVERIFY(!CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), true, &error));
        QCOMPARE(error, QStringLiteral("The family file is corrupt."));
    }

    // A transaction with an uncommitted update holds the target; the copy must fail with the lock
    // message.
    void lockedTargetIsReportedAndKept()
    {
        auto asetus = openFolder(QStringLiteral("asetus"));
        Schema::createTable(*asetus, pohjaDef());
        asetus->execute(QStringLiteral("INSERT INTO OR_Pohj (Nro, Nimi, Summa) VALUES (9, 'vanha', 1)"));
        QString error;
        {
            // Another user writing in the target database.
            Transaction writing(*asetus);
            asetus->execute(QStringLiteral("UPDATE OR_Pohj SET Nimi = 'kesken'"));
            auto table = pohja();
            QVERIFY(!CopyTable(*table, folder(QStringLiteral("asetus/OR_Pohj.db")), true, &error));
        }
        QCOMPARE(error, QStringLiteral("The table is locked by another user."));
        // Once the block ends the transaction without a commit, only the original row remains;
        // both the update and the copy left no trace.
        QCOMPARE(rowsOf(*asetus, QStringLiteral("OR_Pohj")), (QList<QVariantList>{{9, QStringLiteral("vanha"), 1.0}}));
    }
};

// The tests need no widgets, so they run without a GUI application.
QTEST_GUILESS_MAIN(TestCopyTable)
#include "tst_copytable.moc"
