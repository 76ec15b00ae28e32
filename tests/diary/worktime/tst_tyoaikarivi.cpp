/*
 * Exercises working-time row storage directly on a database file in a temporary directory, with no
 * window. It covers the total in seconds and the row check (TyoaikaSekunteina, TyoaikaVirhe),
 * replacing an edited row (KorvaaTyoaika) and saving a group (TallennaTyoajat). Before each
 * storing test, luo rebuilds the file with only the VN_Tyoaika table and two rows of employee 1,
 * and rivit reads the table back as text so the state after a refused operation can be compared
 * with the state before it. The crash trials repeat a replacement and the 1550-row group save
 * under crashtrial, with luo as the arrangement and a dump of the table as the state.
 */
#include "crashtrial/crashtrial.h"
#include "data/schema/tablecatalogue.h"
#include "diary/worktime/tyoaikarivi.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

// Storing working-time rows: the total, the checks, the replacement of an
// edited row and the group's rows, each whole or not at all.
class TestTyoaikaRivi : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // The database file lives in the test's temporary directory under the database's file name,
    // and luo rebuilds it.
    QString tiedosto() const { return m_dir.filePath(Database::FileName); }

    // The break starts 4 hours after the start and lasts taukoMin minutes; for example, rivi(1,
    // 9:00, 6) gives 9:00-15:00 with 13:00-13:30 off, 5:30 in total.
    static TTYoaikaRecord rivi(int tekija, const QDateTime &alku, int tunnit, int taukoMin = 30)
    {
        TTYoaikaRecord r;
        r.TekijaNro = tekija;
        r.Aloitusaika = alku;
        r.LopetusAika = alku.addSecs(tunnit * 3600);
        r.TaukoAlkoi = alku.addSecs(4 * 3600);
        r.TaukoLoppui = r.TaukoAlkoi.addSecs(taukoMin * 60);
        r.Kommentti = QStringLiteral("Rivi %1").arg(tekija);
        return r;
    }

    // A company file with two stored rows of employee 1.
    void luo()
    {
        // The file and SQLite's -wal, -shm and -journal companions are removed so that no earlier
        // test's rows or journal carry over.
        for (const QString &paate : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(tiedosto() + paate);
        Database db;
        db.openFile(tiedosto());
        // Only the VN_Tyoaika table is created, from the company schema catalogue.
        Schema::createTable(db, *schema::companyTable(QStringLiteral("VN_Tyoaika")));
        // Two 8-hour rows at 8:00 on 1.3 and 2.3, each 7:30 after the 30-minute break.
        LisaaTyoaika(db, rivi(1, QDateTime(QDate(2017, 3, 1), QTime(8, 0)), 8));
        LisaaTyoaika(db, rivi(1, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 8));
    }

    QStringList rivit() const
    {
        Database db;
        db.openFile(tiedosto());
        // Ordered by employee and start so that the lists compare regardless of storage order.
        Statement s = db.prepare(QStringLiteral("SELECT TekijaNro, Aloitusaika, LopetusAika, Kokonaistyoaika "
                                                "FROM VN_Tyoaika ORDER BY TekijaNro, Aloitusaika"));
        QStringList tulos;
        while (s.step())
            tulos << QStringLiteral("%1 %2 %3 %4").arg(s.value(0).toString(), s.value(1).toString(),
                                                        s.value(2).toString(), s.value(3).toString());
        return tulos;
    }

    // Fifty employees on every day of March.
    static QList<TTYoaikaRecord> ryhma()
    {
        QList<TTYoaikaRecord> tulos;
        // 31 days × 50 employees = 1550 rows, each 7:00-15:00 with an 11:00-11:30 break.
        for (int paiva = 1; paiva <= 31; ++paiva)
            for (int tekija = 1; tekija <= 50; ++tekija)
                tulos << rivi(tekija, QDateTime(QDate(2017, 3, paiva), QTime(7, 0)), 8);
        return tulos;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void tyoaika_data()
    {
        QTest::addColumn<QDateTime>("alku");
        QTest::addColumn<QDateTime>("loppu");
        QTest::addColumn<QDateTime>("taukoAlkoi");
        QTest::addColumn<QDateTime>("taukoLoppui");
        QTest::addColumn<qint64>("sekunnit");
        QTest::addColumn<bool>("kelpaa");
        const QDate d(2017, 6, 14);
        // 8:00-16:30 less 12:00-12:30 is 8 hours.
        QTest::newRow("day with a break") << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(16, 30))
                                          << QDateTime(d, QTime(12, 0)) << QDateTime(d, QTime(12, 30)) << qint64(8 * 3600)
                                          << true;
        // A zero-length break at the end subtracts nothing.
        QTest::newRow("no break: both at the end") << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(16, 0))
                                                   << QDateTime(d, QTime(16, 0)) << QDateTime(d, QTime(16, 0))
                                                   << qint64(8 * 3600) << true;
        // 22:00-6:00 across midnight is 8 hours; less 30 minutes, that is 27000 seconds.
        QTest::newRow("night shift across midnight")
            << QDateTime(d, QTime(22, 0)) << QDateTime(d.addDays(1), QTime(6, 0)) << QDateTime(d.addDays(1), QTime(2, 0))
            << QDateTime(d.addDays(1), QTime(2, 30)) << qint64(7 * 3600 + 1800) << true;
        // With every time equal, the total is 0 seconds and the row is still valid.
        QTest::newRow("add-mode defaults: 0:00") << QDateTime(d, QTime(12, 0)) << QDateTime(d, QTime(12, 0))
                                                 << QDateTime(d, QTime(12, 0)) << QDateTime(d, QTime(12, 0)) << qint64(0)
                                                 << true;
        // An end before the start gives a negative total and an error.
        QTest::newRow("end before start") << QDateTime(d, QTime(16, 0)) << QDateTime(d, QTime(8, 0))
                                          << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(8, 0))
                                          << qint64(-8 * 3600) << false;
        // Exactly 24 hours is already refused.
        QTest::newRow("a day or more") << QDateTime(d, QTime(8, 0)) << QDateTime(d.addDays(1), QTime(8, 0))
                                       << QDateTime(d, QTime(8, 0)) << QDateTime(d, QTime(8, 0)) << qint64(24 * 3600)
                                       << false;
    }

    void tyoaika()
    {
        QFETCH(QDateTime, alku);
        QFETCH(QDateTime, loppu);
        QFETCH(QDateTime, taukoAlkoi);
        QFETCH(QDateTime, taukoLoppui);
        TTYoaikaRecord r;
        r.TekijaNro = 1;
        r.Aloitusaika = alku;
        r.LopetusAika = loppu;
        r.TaukoAlkoi = taukoAlkoi;
        r.TaukoLoppui = taukoLoppui;
        // QTEST compares with the row's "sekunnit" column; a row counts as valid when TyoaikaVirhe
        // returns an empty text.
        QTEST(TyoaikaSekunteina(r), "sekunnit");
        QTEST(TyoaikaVirhe(r).isEmpty(), "kelpaa");
    }

    // A comment its column cannot hold is refused before the row is written.
    void kommentinTyhjamerkki()
    {
        TTYoaikaRecord r;
        r.TekijaNro = 1;
        r.Aloitusaika = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
        r.LopetusAika = QDateTime(QDate(2026, 3, 2), QTime(16, 0));
        // A form feed and a control character pass the check; the NUL character below is refused
        // with a message naming it.
        r.Kommentti = QStringLiteral("Pelto\fD\x01");
        QCOMPARE(TyoaikaVirhe(r), QString());
        r.Kommentti = QStringLiteral("Pelto") + QChar(0) + u'D';
        QVERIFY(TyoaikaVirhe(r).contains(QStringLiteral("tyhjämerkki")));
    }

    // An edit that moves the start stores the row under the new key and
    // removes the old; one that keeps it replaces the row.
    void korvaus()
    {
        luo();
        Database db;
        db.openFile(tiedosto());
        // The start moves from 8:00 to 9:00, so the row is stored at 9:00 (9:00-15:00 less 30
        // minutes, 5:30) and the 8:00 row is gone.
        KorvaaTyoaika(db, QDateTime(QDate(2017, 3, 1), QTime(8, 0)), rivi(1, QDateTime(QDate(2017, 3, 1), QTime(9, 0)), 6));
        // Same start with 7 hours: the 2.3 row is replaced by 8:00-15:00 less 30 minutes, which is
        // 6:30.
        KorvaaTyoaika(db, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), rivi(1, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 7));
        QCOMPARE(rivit(), (QStringList {
                              QStringLiteral("1 2017-03-01 09:00:00.000 2017-03-01 15:00:00.000 05:30:00.000"),
                              QStringLiteral("1 2017-03-02 08:00:00.000 2017-03-02 15:00:00.000 06:30:00.000"),
                          }));
    }

    // An edit onto the start of another row of the employee keeps both rows.
    void korvausRistiriita()
    {
        luo();
        const QStringList ennen = rivit();
        Database db;
        db.openFile(tiedosto());
        // Moving the 1.3 row onto 2.3 8:00, where employee 1 already has a row, throws
        // TyoaikaRistiriita; the comparison after it shows that neither row was lost.
        QVERIFY_THROWS_EXCEPTION(TyoaikaRistiriita, KorvaaTyoaika(db, QDateTime(QDate(2017, 3, 1), QTime(8, 0)),
                                                                  rivi(1, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 4)));
        QCOMPARE(rivit(), ennen);
    }

    // A group with a row the table has already saves nothing and names the row.
    void ryhmaRistiriita()
    {
        luo();
        const QStringList ennen = rivit();
        Database db;
        db.openFile(tiedosto());
        // The middle row duplicates employee 1's stored 2.3 8:00 row.
        const QList<TTYoaikaRecord> ryhma = {rivi(2, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 8),
                                             rivi(1, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 8),
                                             rivi(3, QDateTime(QDate(2017, 3, 2), QTime(8, 0)), 8)};
        try {
            TallennaTyoajat(db, ryhma);
            QFAIL("the conflict was not noticed");
        } catch (const TyoaikaRistiriita &e) {
            // e.rivi is the 0-based index of the conflicting row in the list given.
            QCOMPARE(e.rivi, 1);
            QCOMPARE(QString::fromStdString(e.what()), RistiriitaViesti);
        }
        // Employee 2's row, which comes before the conflict in the list, is not kept either.
        QCOMPARE(rivit(), ennen);
        // Without the conflicting row, the other two are saved: 2 + 2 = 4 rows.
        TallennaTyoajat(db, {ryhma[0], ryhma[2]});
        QCOMPARE(rivit().size(), 4);
    }

    void korvausKaatuessa()
    {
        // arrange rebuilds the file for each run, operation performs the replacement, and state
        // dumps the VN_Tyoaika table; run's result is compared with an empty string.
        crashtrial::Trial koe;
        koe.arrange = [this] { luo(); };
        koe.operation = [this] {
            Database db;
            db.openFile(tiedosto());
            KorvaaTyoaika(db, QDateTime(QDate(2017, 3, 1), QTime(8, 0)),
                          rivi(1, QDateTime(QDate(2017, 3, 1), QTime(10, 0)), 5));
        };
        koe.state = [this] { return crashtrial::dump(tiedosto(), {QStringLiteral("VN_Tyoaika")}); };
        QCOMPARE(crashtrial::run(koe), QString());
    }

    void ryhmaKaatuessa()
    {
        crashtrial::Trial koe;
        koe.arrange = [this] { luo(); };
        koe.operation = [this] {
            Database db;
            db.openFile(tiedosto());
            // The 1550-row group from ryhma is saved in one call.
            TallennaTyoajat(db, ryhma());
        };
        koe.state = [this] { return crashtrial::dump(tiedosto(), {QStringLiteral("VN_Tyoaika")}); };
        QCOMPARE(crashtrial::run(koe), QString());
    }
};

VX_TEST_MAIN(TestTyoaikaRivi)
#include "tst_tyoaikarivi.moc"
