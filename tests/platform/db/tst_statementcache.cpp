/*
 * Checks that statements kept prepared by Database::execute, and those handed out by a
 * StatementCache, behave like freshly prepared ones. Each test builds its own DbFixture, writes
 * through the fixture's database and reads the result back with scalar. The tests cover rebinding,
 * unbound values, schema changes under a kept statement, recovery after a failed run, locks,
 * attach and detach, eviction from a two-entry cache, reopening the connection, and reopening a
 * Query. Test order does not matter because no state is shared between slots.
 */
#include "dbfixture.h"

#include "platform/db/dberror.h"
#include "platform/db/query.h"
#include "platform/db/statementcache.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Statements run through Database::execute are kept prepared; running the
// same text again must behave exactly as a freshly prepared statement.
class TestStatementCache : public QObject {
    Q_OBJECT
private slots:
    void repeatedStatementTakesNewValues();
    void valuesNotGivenAgainAreNull();
    void tableMadeAgainWithOtherColumnsIsSeen();
    void failedRunLeavesStatementUsable();
    void keptStatementsDoNotHoldLocks();
    void attachedFolderCanBeDetachedAfterUse();
    void oldestStatementGivesWayWhenFull();
    void statementBeingReadIsKeptWhenFull();
    void reopenedConnectionPreparesAgain();
    void queryOpenedAgainReadsItsNewRows();
};

// Binds new values to one insert text three times, then reruns one update text with new bounds to
// show that earlier bindings are not reused.
void TestStatementCache::repeatedStatementTakesNewValues()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY, b TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(f.db->execute(insert, {i, QStringLiteral("rivi %1").arg(i)}), 1);
    // With rows a = 1..3, the bound a > 1 matches rows 2 and 3, so 2 rows change to x. The next
    // run with a > 2 changes only row 3, to y, which gives "rivi 1|x|y".
    QCOMPARE(f.db->execute(QStringLiteral("UPDATE t SET b = ? WHERE a > ?"), {QStringLiteral("x"), 1}), 2);
    QCOMPARE(f.db->execute(QStringLiteral("UPDATE t SET b = ? WHERE a > ?"), {QStringLiteral("y"), 2}), 1);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(b, '|') FROM (SELECT b FROM t ORDER BY a)")).toString(),
             QStringLiteral("rivi 1|x|y"));
}

// The second run binds only the first parameter. The b value "eka" from the first run must not
// carry over, so row 2 reads back null.
void TestStatementCache::valuesNotGivenAgainAreNull()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES (?, ?)");
    f.db->execute(insert, {1, QStringLiteral("eka")});
    f.db->execute(insert, {2});
    QVERIFY(f.db->scalar(QStringLiteral("SELECT b FROM t WHERE a = 2")).isNull());
}

// Drops and recreates the table under the same insert text, so the kept statement has to follow
// the table's current column list.
void TestStatementCache::tableMadeAgainWithOtherColumnsIsSeen()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?)");
    f.db->execute(insert, {1, QStringLiteral("eka")});
    f.db->execute(QStringLiteral("DROP TABLE t"));
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT, c TEXT)"));
    // Two values for three columns is now an error, as for a new statement.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->execute(insert, {2, QStringLiteral("toka")}));
    // With two columns again, the same text must succeed and insert one row.
    f.db->execute(QStringLiteral("DROP TABLE t"));
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    QCOMPARE(f.db->execute(insert, {3, QStringLiteral("kolmas")}), 1);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT b FROM t")).toString(), QStringLiteral("kolmas"));
}

// A duplicate key must raise KeyViolation, and the same kept statement must still insert
// afterwards, leaving two rows.
void TestStatementCache::failedRunLeavesStatementUsable()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER PRIMARY KEY)"));
    const QString insert = QStringLiteral("INSERT INTO t (a) VALUES (?)");
    f.db->execute(insert, {1});
    try {
        f.db->execute(insert, {1});
        QFAIL("a duplicate key was accepted");
    } catch (const DatabaseError &e) {
        QCOMPARE(e.kind(), DatabaseError::Kind::KeyViolation);
    }
    QCOMPARE(f.db->execute(insert, {2}), 1);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

void TestStatementCache::keptStatementsDoNotHoldLocks()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    f.db->execute(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
    // This delete matches no row but is still run and kept, so the test checks that a finished
    // statement holds nothing open either.
    f.db->execute(QStringLiteral("DELETE FROM t WHERE a = ?"), {5});
    // Another connection can write, and this one can change the schema.
    Database other(QStringLiteral("Toinen"));
    other.open(f.folder());
    QCOMPARE(other.execute(QStringLiteral("INSERT INTO t VALUES (?)"), {2}), 1);
    // The schema change comes after the other connection's write, and the other connection must
    // then see that the table is gone.
    f.db->execute(QStringLiteral("DROP TABLE t"));
    QVERIFY(other.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 't'")).toInt() == 0);
}

// The attached database is created and closed inside its own scope before being attached. Of the
// three inserts, only the one made while detached fails, so "7,9" is expected.
void TestStatementCache::attachedFolderCanBeDetachedAfterUse()
{
    DbFixture f;
    QTemporaryDir perus;
    {
        Database base(QStringLiteral("Perus"));
        base.open(perus.path());
        base.execute(QStringLiteral("CREATE TABLE p (a INTEGER)"));
    }
    f.db->attach(QStringLiteral("PerusDB"), perus.path());
    f.db->execute(QStringLiteral("INSERT INTO PerusDB.p VALUES (?)"), {7});
    f.db->detach(QStringLiteral("PerusDB"));
    QVERIFY(!f.db->isAttached(QStringLiteral("PerusDB")));
    // Once detached, the schema name is unknown, so the kept insert text must fail as a new
    // statement would.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db->execute(QStringLiteral("INSERT INTO PerusDB.p VALUES (?)"), {8}));
    f.db->attach(QStringLiteral("PerusDB"), perus.path());
    QCOMPARE(f.db->execute(QStringLiteral("INSERT INTO PerusDB.p VALUES (?)"), {9}), 1);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(a) FROM PerusDB.p")).toString(), QStringLiteral("7,9"));
}

// Uses a cache built with the argument 2. The two extra texts push out the first text, which must
// then be prepared again on request.
void TestStatementCache::oldestStatementGivesWayWhenFull()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    StatementCache cache(2);
    const QString one = QStringLiteral("INSERT INTO t VALUES (1)");
    Statement *first = &cache.statement(f.db->handle(), one);
    // The same text asked for twice gives back the same Statement object.
    QCOMPARE(&cache.statement(f.db->handle(), one), first);
    cache.statement(f.db->handle(), QStringLiteral("INSERT INTO t VALUES (2)")).execute();
    cache.statement(f.db->handle(), QStringLiteral("INSERT INTO t VALUES (3)")).execute();
    // The first text was dropped; asking for it again prepares it anew and it still runs.
    Statement &again = cache.statement(f.db->handle(), one);
    QCOMPARE(again.sql(), one);
    // The statement from the first request was never run. The values 2 and 3 come from the texts
    // above, and 1 comes only from this run, which gives "1,2,3".
    QCOMPARE(again.execute(), 1);
    // Releases the cache's statements before the fixture's database reads the table.
    cache.clear();
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT group_concat(a) FROM (SELECT a FROM t ORDER BY a)")).toString(),
             QStringLiteral("1,2,3"));
}

// A statement that has been stepped but not finished must survive two other texts filling a
// two-entry cache. The reference stays valid and goes on to row 2, then ends.
void TestStatementCache::statementBeingReadIsKeptWhenFull()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    f.db->execute(QStringLiteral("INSERT INTO t VALUES (1), (2)"));
    StatementCache cache(2);
    Statement &reading = cache.statement(f.db->handle(), QStringLiteral("SELECT a FROM t ORDER BY a"));
    QVERIFY(reading.step());
    QCOMPARE(reading.integer(0), 1);
    // Two other texts fill the cache while the first one is still read.
    for (const QString &other : {QStringLiteral("SELECT 2"), QStringLiteral("SELECT 3")})
        QVERIFY(cache.statement(f.db->handle(), other).step());
    QVERIFY(reading.step());
    QCOMPARE(reading.integer(0), 2);
    QVERIFY(!reading.step());
    cache.clear();
}

// After close and open, the insert must run on the new connection and add a second row.
void TestStatementCache::reopenedConnectionPreparesAgain()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER)"));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?)");
    f.db->execute(insert, {1});
    f.db->close();
    f.db->open(f.folder());
    QCOMPARE(f.db->execute(insert, {2}), 1);
    QCOMPARE(f.db->scalar(QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
}

// The rows are (1,r1), (0,r2), (1,r3), (0,r4). The passes a = 1, 0, 1 read r1,r3 then r2,r4 then
// r1,r3,u1. The u0 row is written after the only a = 0 pass, so it is never read.
void TestStatementCache::queryOpenedAgainReadsItsNewRows()
{
    DbFixture f;
    f.db->execute(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    for (int i = 1; i <= 4; ++i)
        f.db->execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {i % 2, QStringLiteral("r%1").arg(i)});
    Query query;
    query.setDatabase(f.db.get());
    query.setSql(QStringLiteral("SELECT b FROM t WHERE a = :a ORDER BY b"));
    QStringList seen;
    for (int a : {1, 0, 1}) {
        // Closes before each new parameter, including the first pass, when the query has not yet
        // been opened.
        query.close();
        query.setParam(QStringLiteral("a"), a);
        query.open();
        for (; !query.eof(); query.next())
            seen << query.fieldByName(QStringLiteral("b")).asString();
        // The open query holds no lock: another connection writes and this one changes the schema.
        Database other(QStringLiteral("Toinen"));
        other.open(f.folder());
        other.execute(QStringLiteral("INSERT INTO t VALUES (?, ?)"), {a, QStringLiteral("u%1").arg(a)});
    }
    // The schema change on this connection comes after the last open, so the query must not block
    // it.
    f.db->execute(QStringLiteral("CREATE TABLE u (a INTEGER)"));
    QCOMPARE(seen.join(u','), QStringLiteral("r1,r3,r2,r4,r1,r3,u1"));
}

QTEST_GUILESS_MAIN(TestStatementCache)
#include "tst_statementcache.moc"
