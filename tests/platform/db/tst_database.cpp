#include "dbfixture.h"

#include "platform/db/dberror.h"

#include <QDir>
#include <QtTest>
#include <sqlite3.h>

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void createsFileInFolder();
    void findsConnectionIgnoringCase_data();
    void findsConnectionIgnoringCase();
    void duplicateNameIsRefused();
    void missingFolderIsAnError();
    void usesWalAndFullSync();
    void attachesOtherFoldersAsSchemas();
    void attachRefusesOddSchemaName();
    void transactionRollsBackUnlessCommitted();
    void nestedTransactionRollsBackOnlyItsPart();
    void keyViolationIsRecognisable();
    void otherErrorsAreGeneral();
    void valuesAreStoredInTextForms_data();
    void valuesAreStoredInTextForms();
};

void TestDatabase::createsFileInFolder()
{
    DbFixture f;
    QVERIFY(f.db->isOpen());
    QVERIFY(QFile::exists(QDir(f.folder()).filePath(QStringLiteral("tietokanta.sqlite"))));
    QVERIFY(f.db->handle() != nullptr);
    f.db->close();
    QVERIFY(!f.db->isOpen());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->handle());
}

void TestDatabase::findsConnectionIgnoringCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << "DBVN" << true;
    QTest::newRow("lower d") << "dBVN" << true;
    QTest::newRow("lower") << "dbvn" << true;
    QTest::newRow("other") << "PerusDB" << false;
}

void TestDatabase::findsConnectionIgnoringCase()
{
    QFETCH(QString, asked);
    QFETCH(bool, found);
    DbFixture f;
    QCOMPARE(Database::find(asked) == f.db.get(), found);
    if (!found)
        QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::byName(asked));
}

void TestDatabase::duplicateNameIsRefused()
{
    DbFixture f;
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(QStringLiteral("dbvn")));
}

void TestDatabase::missingFolderIsAnError()
{
    Database db(QStringLiteral("X"));
    try {
        db.open(QStringLiteral("/nonexistent/folder"));
        QFAIL("opened a missing folder");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::NotFound);
    }
}

void TestDatabase::usesWalAndFullSync()
{
    DbFixture f;
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

void TestDatabase::attachesOtherFoldersAsSchemas()
{
    QTemporaryDir baseDir;
    {
        Database base(QStringLiteral("PerusDB"));
        base.open(baseDir.path());
        base.execute(QStringLiteral("CREATE TABLE Kunta (Nimi TEXT)"));
        base.execute(QStringLiteral("INSERT INTO Kunta VALUES (?)"), {QStringLiteral("Hämeenlinna")});
    }
    DbFixture f;
    f.db->attach(QStringLiteral("PerusDB"), baseDir.path());
    QVERIFY(f.db->isAttached(QStringLiteral("perusdb")));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Nimi FROM PerusDB.Kunta")).toString(), QStringLiteral("Hämeenlinna"));
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA PerusDB.journal_mode")).toString(), QStringLiteral("wal"));
    f.db->detach(QStringLiteral("PERUSDB"));
    QVERIFY(!f.db->isAttached(QStringLiteral("PerusDB")));
}

void TestDatabase::attachRefusesOddSchemaName()
{
    DbFixture f;
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->attach(QStringLiteral("x; DROP TABLE y"), f.folder()));
}

void TestDatabase::transactionRollsBackUnlessCommitted()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    {
        Transaction t(*f.db);
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 0);
    QVERIFY(!f.db->inTransaction());
    {
        Transaction t(*f.db);
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        t.commit();
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT COUNT(*) FROM t")).toInt(), 1);
}

void TestDatabase::nestedTransactionRollsBackOnlyItsPart()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    {
        Transaction outer(*f.db);
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        {
            Transaction inner(*f.db);
            f.db->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        }
        QVERIFY(f.db->inTransaction());
        outer.commit();
    }
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT SUM(a) FROM t")).toInt(), 1);
}

void TestDatabase::keyViolationIsRecognisable()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, PRIMARY KEY (a))"));
    f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    try {
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
        QFAIL("duplicate key accepted");
    } catch (const DatabaseError &e) {
        QVERIFY(e.isKeyViolation());
        QCOMPARE(e.sqliteCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
    }
}

void TestDatabase::otherErrorsAreGeneral()
{
    DbFixture f;
    try {
        f.db->execute(QStringLiteral("SELECT * FROM missing_table"));
        QFAIL("no error");
    } catch (const DatabaseError &e) {
        QVERIFY(!e.isKeyViolation());
        QCOMPARE(e.sqliteCode() & 0xff, SQLITE_ERROR);
    }
}

void TestDatabase::valuesAreStoredInTextForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("date") << QVariant(QDate(2017, 3, 9)) << QVariant(QStringLiteral("2017-03-09"));
    QTest::newRow("time") << QVariant(QTime(7, 5, 3, 20)) << QVariant(QStringLiteral("07:05:03.020"));
    QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2017, 3, 9), QTime(23, 59, 58, 1)))
                               << QVariant(QStringLiteral("2017-03-09 23:59:58.001"));
    QTest::newRow("true") << QVariant(true) << QVariant(qint64(1));
    QTest::newRow("false") << QVariant(false) << QVariant(qint64(0));
    QTest::newRow("int") << QVariant(42) << QVariant(qint64(42));
    QTest::newRow("float") << QVariant(1.25) << QVariant(1.25);
    QTest::newRow("null") << QVariant() << QVariant();
    QTest::newRow("text") << QVariant(QStringLiteral("Äö")) << QVariant(QStringLiteral("Äö"));
}

void TestDatabase::valuesAreStoredInTextForms()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, stored);
    DbFixture f;
    const QVariant read = f.db->scalar(QStringLiteral("SELECT ?"), {value});
    QCOMPARE(read.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(read, stored);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
