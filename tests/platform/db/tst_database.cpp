/*
 * Tests the Database wrapper over SQLite: creating the file in a company folder, finding
 * connections by name without regard to case, WAL journal and full sync, attaching other folders
 * as schemas for writing or only for reading, the Finnish messages and kinds of errors for files
 * that cannot be used, transactions that roll back unless committed, even when nested, recognising
 * key violations, and the forms bound values are stored in. Most tests build a DbFixture, whose
 * Database is named DBVN and lives in a fresh temporary folder. The permission tests run while an
 * OikeusRajoitus is in scope and skip when its voimassa() is false.
 */
#include "dbfixture.h"

#include "oikeusrajoitus.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>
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
    void readOnlyKeepsTheJournalMode();
    void readOnlyOpensFromAFolderNobodyWrites();
    void attachReadOnlyKeepsTheFileAsItIs();
    void brokenFilesAreNamedWithTheirFault_data();
    void brokenFilesAreNamedWithTheirFault();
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
    // The file name is fixed; only the folder is given to open.
    QVERIFY(QFile::exists(QDir(f.folder()).filePath(QStringLiteral("tietokanta.sqlite"))));
    QVERIFY(f.db->handle() != nullptr);
    f.db->close();
    QVERIFY(!f.db->isOpen());
    // handle() throws instead of returning null once the database is closed.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->handle());
}

void TestDatabase::findsConnectionIgnoringCase_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<bool>("found");
    QTest::newRow("same") << "DBVN" << true;
    // The name is matched without regard to case, so dBVN and dbvn find the fixture's connection.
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
    // While the fixture's DBVN exists, a second Database named dbvn is refused because names are
    // compared without regard to case.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database(QStringLiteral("dbvn")));
}

void TestDatabase::missingFolderIsAnError()
{
    Database db(QStringLiteral("X"));
    try {
        db.open(QStringLiteral("/nonexistent/folder"));
        QFAIL("opened a missing folder");
    } catch (const DatabaseError &e) {
        // A missing folder is reported with the NotFound kind, so callers can tell it from other
        // failures.
        QCOMPARE(e.kind(), DatabaseError::Kind::NotFound);
    }
}

void TestDatabase::usesWalAndFullSync()
{
    DbFixture f;
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    // SQLite's synchronous value 2 is FULL.
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 2);
}

void TestDatabase::attachesOtherFoldersAsSchemas()
{
    QTemporaryDir baseDir;
    {
        // The inner scope ends base's life before the fixture attaches the same folder.
        Database base(QStringLiteral("PerusDB"));
        base.open(baseDir.path());
        base.execute(QStringLiteral("CREATE TABLE Kunta (Nimi TEXT)"));
        base.execute(QStringLiteral("INSERT INTO Kunta VALUES (?)"), {QStringLiteral("Hämeenlinna")});
    }
    DbFixture f;
    f.db->attach(QStringLiteral("PerusDB"), baseDir.path());
    // Schema names are compared without regard to case: attached as PerusDB, found as perusdb,
    // detached as PERUSDB.
    QVERIFY(f.db->isAttached(QStringLiteral("perusdb")));
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Nimi FROM PerusDB.Kunta")).toString(), QStringLiteral("Hämeenlinna"));
    // A schema attached for writing is put in WAL mode like the main file.
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA PerusDB.journal_mode")).toString(), QStringLiteral("wal"));
    f.db->detach(QStringLiteral("PERUSDB"));
    QVERIFY(!f.db->isAttached(QStringLiteral("PerusDB")));
}

void TestDatabase::attachRefusesOddSchemaName()
{
    DbFixture f;
    // A schema name with SQL punctuation is refused with a DatabaseError.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->attach(QStringLiteral("x; DROP TABLE y"), f.folder()));
}

namespace {

// A database file with one row in the rollback journal mode, as the
// installation writes the base data.
void makeRollbackJournalDatabase(const QString &folder)
{
    Database db;
    db.open(folder);
    db.execute(QStringLiteral("CREATE TABLE Kunta (Nimi TEXT)"));
    db.execute(QStringLiteral("INSERT INTO Kunta VALUES (?)"), {QStringLiteral("Hämeenlinna")});
    db.scalar(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

QString databaseFile(const QString &folder)
{
    return QDir(folder).filePath(Database::FileName);
}

} // namespace

void TestDatabase::readOnlyKeepsTheJournalMode()
{
    QTemporaryDir dir;
    makeRollbackJournalDatabase(dir.path());
    Database db;
    db.openReadOnly(dir.path());
    QCOMPARE(db.scalar(QStringLiteral("SELECT Nimi FROM Kunta")).toString(), QStringLiteral("Hämeenlinna"));
    // A read-only open does not switch the file to WAL.
    QCOMPARE(db.scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    try {
        db.execute(QStringLiteral("INSERT INTO Kunta VALUES ('Turku')"));
        QFAIL("wrote through a read-only connection");
    } catch (const DatabaseError &e) {
        // Writing through a read-only connection fails with the ReadOnly kind.
        QCOMPARE(e.kind(), DatabaseError::Kind::ReadOnly);
    }
    // No -wal file is created next to the database.
    QVERIFY(!QFile::exists(databaseFile(dir.path()) + QStringLiteral("-wal")));
}

// An installation shared by the machine's users: neither the folder nor the
// file can be written.
void TestDatabase::readOnlyOpensFromAFolderNobodyWrites()
{
    QTemporaryDir dir;
    makeRollbackJournalDatabase(dir.path());
    // The file becomes readable by its owner and others, writable by nobody.
    QFile::setPermissions(databaseFile(dir.path()), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    // The folder can be listed and entered by its owner but not written, so no journal or WAL file
    // can be created in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        OikeusRajoitus rajoitus;
        // Skips when voimassa() is false, since the test relies on permissions being enforced.
        if (!rajoitus.voimassa())
            QSKIP("file permissions do not bind this process");
        Database db;
        db.openReadOnly(dir.path());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Kunta")).toInt(), 1);
    }
    // Gives write permission back so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestDatabase::attachReadOnlyKeepsTheFileAsItIs()
{
    QTemporaryDir baseDir;
    makeRollbackJournalDatabase(baseDir.path());
    DbFixture f;
    f.db->attachReadOnly(QStringLiteral("PerusDB"), baseDir.path());
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT Nimi FROM PerusDB.Kunta")).toString(), QStringLiteral("Hämeenlinna"));
    // The attached file keeps its delete journal mode.
    QCOMPARE(f.db->scalar(QStringLiteral("PRAGMA PerusDB.journal_mode")).toString(), QStringLiteral("delete"));
    // Writes to a schema attached only for reading are refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->execute(QStringLiteral("DELETE FROM PerusDB.Kunta")));
    // The company's own file is still written.
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
}

// What opening says of a file it cannot use: the file and its fault, in Finnish.
void TestDatabase::brokenFilesAreNamedWithTheirFault_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("problem");
    // The same message is expected for a file that is not a database and for one with a damaged
    // first page, whether opened for writing or only for reading.
    const QString damaged = QStringLiteral("tiedosto on vahingoittunut tai se ei ole tietokanta");
    QTest::newRow("not a database") << "text" << false << int(DatabaseError::Kind::Corrupt) << damaged;
    QTest::newRow("not a database, read") << "text" << true << int(DatabaseError::Kind::Corrupt) << damaged;
    QTest::newRow("damaged first page") << "damaged" << false << int(DatabaseError::Kind::Corrupt) << damaged;
    QTest::newRow("damaged first page, read") << "damaged" << true << int(DatabaseError::Kind::Corrupt) << damaged;
    QTest::newRow("read-only file") << "read-only file" << false << int(DatabaseError::Kind::ReadOnly)
                                    << "tiedostoon tai sen kansioon ei voi kirjoittaa";
    QTest::newRow("read-only folder") << "read-only folder" << false << int(DatabaseError::Kind::ReadOnly)
                                      << "tiedostoon tai sen kansioon ei voi kirjoittaa";
    // A file with no permissions is checked only through the read-only open.
    QTest::newRow("unreadable, read") << "unreadable" << true << int(DatabaseError::Kind::CannotOpen)
                                      << "tiedostoa ei ole tai sitä ei voi lukea";
}

void TestDatabase::brokenFilesAreNamedWithTheirFault()
{
    QFETCH(QString, fault);
    QFETCH(bool, readOnly);
    QFETCH(int, kind);
    QFETCH(QString, problem);
    QTemporaryDir dir;
    const QString file = databaseFile(dir.path());
    if (fault == QLatin1String("text")) {
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // A plain text file under the database file's name.
        text.write("Tämä ei ole tietokanta vaan muistiinpano.\n");
    } else {
        {
            Database db;
            db.open(dir.path());
            db.execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        }
        if (fault == QLatin1String("damaged")) {
            QFile page(file);
            QVERIFY(page.open(QIODevice::ReadWrite));
            page.seek(100);
            // Overwrites 400 bytes from offset 100 with 0xff.
            page.write(QByteArray(400, '\xff'));
        } else if (fault == QLatin1String("read-only file")) {
            QFile::setPermissions(file, QFileDevice::ReadOwner);
        } else if (fault == QLatin1String("read-only folder")) {
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        } else if (fault == QLatin1String("unreadable")) {
            // Removes every permission from the file.
            QFile::setPermissions(file, {});
        }
    }
    {
        OikeusRajoitus rajoitus;
        if (!rajoitus.voimassa())
            QSKIP("file permissions do not bind this process");
        Database db;
        try {
            // readOnly chooses between the two ways of opening.
            readOnly ? db.openReadOnly(dir.path()) : db.open(dir.path());
            QFAIL("opened a broken file");
        } catch (const DatabaseError &e) {
            // The message names the full path of the file followed by its fault.
            QCOMPARE(e.message(), QStringLiteral("Tietokantaa %1 ei voi avata: %2").arg(file, problem));
            QCOMPARE(int(e.kind()), kind);
        }
        // A failed open leaves the database closed.
        QVERIFY(!db.isOpen());
    }
    // Gives back the folder's and the file's permissions so the temporary folder can be removed.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestDatabase::transactionRollsBackUnlessCommitted()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    {
        Transaction t(*f.db);
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    // A Transaction destroyed without commit rolls back its insert and ends the transaction.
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
    // Only the outer transaction's row 1 remains, so the sum is 1.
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
        // sqliteCode gives the extended result code, which tells a primary-key violation apart
        // from other constraint failures.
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
        // Masking with 0xff takes the primary result code out of the extended code.
        QCOMPARE(e.sqliteCode() & 0xff, SQLITE_ERROR);
    }
}

void TestDatabase::valuesAreStoredInTextForms_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("stored");
    // Dates, times and timestamps are stored as ISO text, times with milliseconds, e.g.
    // 07:05:03.020.
    QTest::newRow("date") << QVariant(QDate(2017, 3, 9)) << QVariant(QStringLiteral("2017-03-09"));
    QTest::newRow("time") << QVariant(QTime(7, 5, 3, 20)) << QVariant(QStringLiteral("07:05:03.020"));
    QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2017, 3, 9), QTime(23, 59, 58, 1)))
                               << QVariant(QStringLiteral("2017-03-09 23:59:58.001"));
    // Booleans and integers come back as 64-bit integers, so true reads as 1.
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
    // Selecting a bound parameter returns it in the form it was stored in.
    const QVariant read = f.db->scalar(QStringLiteral("SELECT ?"), {value});
    // Null is checked on its own, and values are compared only when a value is expected.
    QCOMPARE(read.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(read, stored);
}

QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
