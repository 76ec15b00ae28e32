/*
 * Tests the crashtrial helper: how killPoints spreads kill points over an operation's write calls,
 * how runInChild counts those calls and kills the child at a chosen one, and how run judges a
 * trial made of an arrange step, an operation and a state snapshot. tableTrial builds a trial over
 * a two-table database whose operation moves 40 from A to B either inside one transaction or as
 * two separate statements. The last test runs the same check on a file replaced through a
 * temporary name.
 */
#include "crashtrial/crashtrial.h"
#include "platform/db/database.h"

#include <QTemporaryDir>
#include <QtTest>

// The crash-trial helper itself: a write in one transaction stands whole or
// absent at every kill point, and two writes outside a transaction are caught
// half done; a file written through a temporary name and a rename likewise.
class TstCrashTrial : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString fileOf() const { return m_dir.filePath(Database::FileName); }

    crashtrial::Trial tableTrial(bool oneTransaction)
    {
        crashtrial::Trial trial;
        // Removes the database file and its -wal, -shm and -journal side files so every run starts
        // from a fresh database, not from what a killed run left behind.
        trial.arrange = [this] {
            QFile::remove(fileOf());
            QFile::remove(fileOf() + "-wal");
            QFile::remove(fileOf() + "-shm");
            QFile::remove(fileOf() + "-journal");
            Database db;
            db.openFile(fileOf());
            db.execute("CREATE TABLE A (Nro INTEGER PRIMARY KEY, Summa REAL)");
            db.execute("CREATE TABLE B (Nro INTEGER PRIMARY KEY, Summa REAL)");
            // Before the operation A holds (1, 100) and B is empty; after it A holds (1, 60) and B
            // holds (1, 40).
            db.execute("INSERT INTO A VALUES (1, 100)");
        };
        trial.operation = [this, oneTransaction] {
            Database db;
            db.openFile(fileOf());
            if (oneTransaction) {
                Transaction transaction(db);
                db.execute("UPDATE A SET Summa = Summa - 40");
                db.execute("INSERT INTO B VALUES (1, 40)");
                // A kill before the commit rolls back to the state before; one after it leaves the
                // state after.
                transaction.commit();
            } else {
                // Without a transaction each statement commits on its own, so a kill between them
                // leaves A at 60 with B still empty, which is neither state.
                db.execute("UPDATE A SET Summa = Summa - 40");
                db.execute("INSERT INTO B VALUES (1, 40)");
            }
        };
        // The state compared at each kill point is a dump of tables A and B.
        trial.state = [this] { return crashtrial::dump(fileOf(), {"A", "B"}); };
        return trial;
    }

private slots:
    void killPointsSpreadOverTheWholeOperation_data()
    {
        QTest::addColumn<long>("total");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<long>>("points");
        // With 3 calls and 50 points every call is a point; with 101 calls and 5 points they are
        // spaced 25 apart from the first call to the last; with no calls there are none.
        QTest::newRow("fewer calls than points") << 3L << 50 << QList<long>{1, 2, 3};
        QTest::newRow("spread") << 101L << 5 << QList<long>{1, 26, 51, 76, 101};
        QTest::newRow("none") << 0L << 50 << QList<long>{};
    }
    void killPointsSpreadOverTheWholeOperation()
    {
        QFETCH(long, total);
        QFETCH(int, count);
        QFETCH(QList<long>, points);
        QCOMPARE(crashtrial::killPoints(total, count), points);
    }

    void countsAndKillsTheChild()
    {
        QVERIFY(m_dir.isValid());
        const QString path = m_dir.filePath("laskuri.txt");
        const auto writeThree = [path] {
            for (int i = 0; i < 3; ++i) {
                QFile file(path);
                if (!file.open(QIODevice::Append) || file.write("x") != 1)
                    throw std::runtime_error("write");
            }
        };
        QFile::remove(path);
        // Kill point 0 lets the child run to the end.
        const crashtrial::ChildRun whole = crashtrial::runInChild(writeThree, 0);
        QVERIFY(whole.finished);
        // Each round opens the file for writing and writes: both count.
        QCOMPARE(whole.calls, 6L);
        // Three rounds of one byte each leave three bytes.
        QCOMPARE(QFileInfo(path).size(), 3);

        // The calls run open, write, open, write, open, write; killing at call 5 (the third open)
        // or call 6 (the third write) leaves only the two bytes of the first two rounds.
        for (const long point : {5L, 6L}) {
            QFile::remove(path);
            const crashtrial::ChildRun killed = crashtrial::runInChild(writeThree, point);
            QVERIFY(killed.killed);
            QVERIFY(!killed.finished);
            QCOMPARE(QFileInfo(path).size(), 2);
        }

        // An open only for reading is no write call.
        const crashtrial::ChildRun reading = crashtrial::runInChild([path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw std::runtime_error("read");
        }, 0);
        QVERIFY(reading.finished);
        // Opening only for reading is no write call, so none are counted.
        QCOMPARE(reading.calls, 0L);
    }

    void aTransactionIsWholeOrAbsent()
    {
        // run returns an empty string when every kill point left either the state before or the
        // state after.
        QCOMPARE(crashtrial::run(tableTrial(true)), QString());
    }

    void writesOutsideATransactionAreCaughtHalfDone()
    {
        const QString failure = crashtrial::run(tableTrial(false));
        // The failure is checked by the phrase run uses for a state that is neither.
        QVERIFY2(failure.contains("neither before nor after"), qPrintable(failure));
    }

    // The old file stays whole until the rename, while the temporary file may be caught between
    // its two writes.
    void aFileReplacedByRenameIsWholeOrAbsent()
    {
        const QString path = m_dir.filePath("tiedosto.txt");
        crashtrial::Trial trial;
        trial.arrange = [path] {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("vanha\n");
        };
        trial.operation = [path] {
            QFile file(path + ".tmp");
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw std::runtime_error("open");
            file.write("uusi rivi 1\n");
            // Flushing between the writes gives a kill point where the temporary file holds only
            // the first line.
            file.flush();
            file.write("uusi rivi 2\n");
            file.close();
            // The rename replaces the file in one step, so fileState sees either "vanha" or both
            // new lines.
            if (::rename(QFile::encodeName(path + ".tmp").constData(), QFile::encodeName(path).constData()) != 0)
                throw std::runtime_error("rename");
        };
        // Only the target file's state is compared; a leftover .tmp file is not looked at.
        trial.state = [path] { return crashtrial::fileState(path); };
        QCOMPARE(crashtrial::run(trial), QString());
    }
};

QTEST_GUILESS_MAIN(TstCrashTrial)
#include "tst_crashtrial.moc"
