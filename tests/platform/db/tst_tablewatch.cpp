/*
 * Checks TableWatch, which answers whether a named table may have been written since its last
 * mark() on a given Database. Each test gets a fresh fixture from init(), holding the employee
 * table and a second table muu, and cleanup() drops it. A watch is built on the connection and a
 * table name and marked. It is then exposed to one kind of event before unchanged() is read.
 * writesEndIt is data-driven over several statements and a second connection.
 */
#include "dbfixture.h"

#include "platform/db/tablewatch.h"

#include <QtTest>

// A table's watch says "unchanged" only while nothing can have written the
// table since its mark: writes of other tables leave it so; a write of the
// table by any statement of the connection, a rollback, a reconnection or
// another connection's commit end it.
class TestTableWatch : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void notUnchangedBeforeMark();
    void writeOfAnotherTableKeepsIt();
    void writesEndIt_data();
    void writesEndIt();
    void rollbackEndsIt();
    void reconnectionEndsIt();

private:
    std::unique_ptr<DbFixture> m_f;
};

void TestTableWatch::init()
{
    m_f = std::make_unique<DbFixture>();
    createEmployees(*m_f->db);
    m_f->db->execute(QStringLiteral("CREATE TABLE muu (a INTEGER)"));
}

void TestTableWatch::cleanup()
{
    m_f.reset();
}

void TestTableWatch::notUnchangedBeforeMark()
{
    TableWatch watch(*m_f->db, "VN_HENKILOT");
    // Before the first mark() unchanged() is false. Reading it twice after a mark shows that
    // asking does not reset it.
    QVERIFY(!watch.unchanged());
    watch.mark();
    QVERIFY(watch.unchanged());
    QVERIFY(watch.unchanged());
}

void TestTableWatch::writeOfAnotherTableKeepsIt()
{
    TableWatch watch(*m_f->db, "VN_HENKILOT");
    watch.mark();
    m_f->db->execute(QStringLiteral("INSERT INTO muu VALUES (1)"));
    // Neither a write to muu nor a read of VN_HENKILOT counts against the watch.
    m_f->db->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT"));
    QVERIFY(watch.unchanged());
}

void TestTableWatch::writesEndIt_data()
{
    QTest::addColumn<QString>("lause");
    QTest::addColumn<bool>("toinenYhteys");
    QTest::newRow("update") << "UPDATE VN_HENKILOT SET Sukunimi = 'x' WHERE TekijaNro = 2" << false;
    QTest::newRow("insert") << "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (9, 'y')" << false;
    // This row removes every row of the table in one statement with no WHERE clause.
    QTest::newRow("delete without where") << "DELETE FROM VN_HENKILOT" << false;
    // Same update as the first row, but committed through a separate Database opened on the
    // fixture folder.
    QTest::newRow("another connection") << "UPDATE VN_HENKILOT SET Sukunimi = 'x' WHERE TekijaNro = 2" << true;
}

void TestTableWatch::writesEndIt()
{
    QFETCH(QString, lause);
    QFETCH(bool, toinenYhteys);
    // The name is given in lowercase while the table is VN_HENKILOT, and the watch still follows
    // it.
    TableWatch watch(*m_f->db, "vn_henkilot");
    watch.mark();
    if (toinenYhteys) {
        Database toinen;
        toinen.open(m_f->folder());
        toinen.execute(lause);
    } else {
        m_f->db->execute(lause);
    }
    QVERIFY(!watch.unchanged());
    // A new mark after the write makes unchanged() true again.
    watch.mark();
    QVERIFY(watch.unchanged());
}

void TestTableWatch::rollbackEndsIt()
{
    TableWatch watch(*m_f->db, "VN_HENKILOT");
    {
        // This Transaction goes out of scope without commit(), so the update is rolled back. The
        // mark taken inside it must not survive that.
        Transaction kesken(*m_f->db);
        m_f->db->execute(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'x' WHERE TekijaNro = 2"));
        watch.mark();
    }
    QVERIFY(!watch.unchanged());
}

void TestTableWatch::reconnectionEndsIt()
{
    TableWatch watch(*m_f->db, "VN_HENKILOT");
    watch.mark();
    // A mark taken before close() is not carried over. unchanged() is false both while closed and
    // after reopening the same folder.
    m_f->db->close();
    QVERIFY(!watch.unchanged());
    m_f->db->open(m_f->folder());
    QVERIFY(!watch.unchanged());
}

QTEST_GUILESS_MAIN(TestTableWatch)
#include "tst_tablewatch.moc"
