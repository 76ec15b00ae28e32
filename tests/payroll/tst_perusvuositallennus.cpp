/*
 * Checks that deleting a pay year and replacing a collection kind's pay-kind links each leave
 * their tables whole when the write is cut short. Each test builds a crashtrial::Trial through
 * koe: arrange restores the working database from the template seeded once in initTestCase,
 * operation opens it and runs the write, and state dumps the three tables touched. crashtrial::run
 * must return an empty string, then the write is run once more to its end and the rows are counted
 * through rivit.
 */
#include "crashtrial/crashtrial.h"
#include "data/schema/testbasedata.h"
#include "payroll/perus/vuositallennus.h"
#include "platform/db/database.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// The basic-data window's writes of many rows: a pay year's deletion and the
// links of a collection kind are each written whole or not at all.
class TestPerusVuosiTallennus : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString mallipohja() const { return m_dir.filePath(QStringLiteral("yritys/") + Database::FileName); }
    QString tiedosto() const { return m_dir.filePath(QStringLiteral("koe/") + Database::FileName); }

    // arrange removes the database and its -wal, -shm and -journal files first, because
    // QFile::copy does not overwrite an existing file and a leftover journal must not be paired
    // with the fresh copy.
    crashtrial::Trial koe(const std::function<void(Database &)> &toimi)
    {
        crashtrial::Trial trial;
        trial.arrange = [this] {
            for (const char *loppu : {"", "-wal", "-shm", "-journal"})
                QFile::remove(tiedosto() + QLatin1String(loppu));
            QVERIFY(QFile::copy(mallipohja(), tiedosto()));
        };
        trial.operation = [this, toimi] {
            Database db;
            db.openFile(tiedosto());
            toimi(db);
        };
        trial.state = [this] {
            return crashtrial::dump(tiedosto(), {QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("VN_PALKKALAJIT"),
                                                 QStringLiteral("VN_KerailyPalkkaLajit")});
        };
        return trial;
    }

    // Opens its own connection for each query and returns the first column of the first row as an
    // int.
    int rivit(const QString &lause)
    {
        Database db;
        db.openFile(tiedosto());
        return db.scalar(lause).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        schema::testdata::buildDataFolders(QDir(m_dir.path()));
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("koe")));
        Database db;
        db.openFile(mallipohja());
        // Each of the two years gets one calculation row, 100 pay kinds numbered 1000 to 1099 and
        // 20 links from kinds 1000 to 1019 to collection kind 501.
        for (const int vuosi : {2016, 2017}) {
            db.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros) VALUES (?, 2.0)"), {vuosi});
            for (int nro = 1000; nro < 1100; ++nro)
                db.execute(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi) VALUES (?, ?, 'Laji')"),
                           {vuosi, nro});
            for (int nro = 1000; nro < 1020; ++nro)
                db.execute(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES (?, ?, 501)"),
                           {vuosi, nro});
        }
    }

    void yearDeletion()
    {
        const crashtrial::Trial trial = koe([](Database &db) { PoistaPalkkavuodenTiedot(db, 2016, true); });
        QCOMPARE(crashtrial::run(trial), QString());
        // Runs the write once more on a fresh copy so the counts below are read from a finished
        // deletion.
        trial.arrange();
        trial.operation();
        // Only 2016 is removed: its kinds and links are gone, 2017 keeps its 100 kinds and its
        // calculation row is the only one left.
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2016")), 0);
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = 2016")), 0);
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017")), 100);
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT")), 1);
    }

    void collectionLinks()
    {
        QList<int> uudet;
        for (int nro = 1050; nro < 1080; ++nro)
            uudet << nro;
        // The new list 1050 to 1079 has 30 numbers, so 30 links starting at 1050 mean the old 20
        // links of 2017 were replaced, while 2016 keeps its 20.
        const crashtrial::Trial trial =
            koe([uudet](Database &db) { TallennaKerailylajinPalkkalajit(db, 2017, 501, uudet); });
        QCOMPARE(crashtrial::run(trial), QString());
        trial.arrange();
        trial.operation();
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = 2017")), 30);
        QCOMPARE(rivit(QStringLiteral("SELECT MIN(PLNro) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = 2017")), 1050);
        QCOMPARE(rivit(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = 2016")), 20);
    }
};

QTEST_GUILESS_MAIN(TestPerusVuosiTallennus)
#include "tst_perusvuositallennus.moc"
