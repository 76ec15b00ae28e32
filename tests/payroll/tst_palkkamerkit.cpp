/*
 * Checks that MerkitseListatutPalkat marks exactly the VN_PALKAT rows a PalkkaSuodatin selects.
 * Each test first rebuilds a fresh database file of 300 pay rows with varied year, phase, mark and
 * payment day. vainListatut runs the marking through its own connection, then reads the marked
 * numbers back through another. kaatuminen hands the same build and marking to crashtrial, with a
 * state callback that dumps VN_PALKAT.
 */
#include "crashtrial/crashtrial.h"
#include "data/schema/tablecatalogue.h"
#include "payroll/paa/palkkamerkit.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

// Marking the listed pays: exactly the pays the filter lists end up marked,
// in one transaction.
class TestPalkkaMerkit : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString tiedosto() const { return m_dir.filePath(Database::FileName); }

    void luo()
    {
        // Removes the database file and its WAL, shared-memory and rollback-journal side files, so
        // each build starts from an empty file and not from one a previous test or an interrupted
        // run left behind.
        for (const QString &paate : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(tiedosto() + paate);
        Database db;
        db.openFile(tiedosto());
        Schema::createTable(db, *schema::companyTable(QStringLiteral("VN_PALKAT")));
        Transaction t(db);
        // Odd numbers get year 2017 and even ones 2016, Pvaihe cycles 0, 1, 2, every seventh row
        // arrives already marked X, and the payment day moves one day later per number, so row 30
        // is paid on s.loppu and row 31 one day after it.
        for (int nro = 1; nro <= 300; ++nro)
            db.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, Pvaihe, KPVaihe, Valittu, KuittausPvm) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       {nro, nro % 2 ? 2017 : 2016, nro % 3, nro % 2, nro % 7 == 0 ? QStringLiteral("X") : QString(),
                        QDate(2017, 1, 1).addDays(nro)});
        t.commit();
    }

    // Opens a separate connection and returns the marked numbers in ascending order, so the check
    // is independent of the connection that did the marking.
    QList<int> merkityt() const
    {
        Database db;
        db.openFile(tiedosto());
        QList<int> tulos;
        Statement s = db.prepare(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE Valittu = 'X' ORDER BY PalkkaNro"));
        while (s.step())
            tulos << s.value(0).toInt();
        return tulos;
    }

private slots:
    void vainListatut()
    {
        luo();
        PalkkaSuodatin s;
        s.nykyinenVuosi = true;
        s.vuosi = 2017;
        s.vaihe = 1;
        s.loppu = QDate(2017, 1, 31);
        {
            // The inner scope ends this Database before merkityt opens its own.
            Database db;
            db.openFile(tiedosto());
            // Rows 14, 21 and 28 arrive marked but fall outside the filter, and the expected list
            // leaves them out, so the marking also clears marks on rows it does not list; 31 is
            // the first odd number with remainder 1 that is paid past the end day.
            MerkitseListatutPalkat(db, s);
        }
        // Odd numbers (2017) with number % 3 == 1, paid up to 31.1.
        QCOMPARE(merkityt(), (QList<int>{1, 7, 13, 19, 25}));
    }

    void kaatuminen()
    {
        crashtrial::Trial koe;
        koe.arrange = [this] { luo(); };
        koe.operation = [this] {
            Database db;
            db.openFile(tiedosto());
            PalkkaSuodatin s;
            s.nykyinenVuosi = true;
            s.vuosi = 2017;
            MerkitseListatutPalkat(db, s);
        };
        koe.state = [this] { return crashtrial::dump(tiedosto(), {QStringLiteral("VN_PALKAT")}); };
        // The test passes only when run returns an empty string.
        QCOMPARE(crashtrial::run(koe), QString());
    }
};

VX_TEST_MAIN(TestPalkkaMerkit)
#include "tst_palkkamerkit.moc"
