#include "crashtrial/crashtrial.h"
#include "data/schema/tablecatalogue.h"
#include "diary/scale/vaihtotiedosto.h"
#include "diary/tapahtumapoisto.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QtTest>

// The mass delete of diary events: which events the filters choose, the
// backup first and the deletion whole.
class TestTapahtumapoisto : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    // Events 1-30 of June, one a day, entered at 8:00 the day after; every
    // third of type 2, the even ones from station 3, worker 1 or 2 in turn;
    // each with its identity "{<day>}" but every fifth, stored without one.
    QString yritys(const QString &nimi)
    {
        const QString k = m_tmp.filePath(nimi);
        QDir(k).removeRecursively();
        QDir().mkpath(k);
        Database db;
        db.open(k);
        for (const char *taulu : {"VN_PK", "VN_PK_TLajit", "VN_HENKILOT", "VN_PK_Tyokohteet", "VN_PK_Siirtotila"})
            Schema::createTable(db, *schema::companyTable(QLatin1String(taulu)));
        for (int d = 1; d <= 30; ++d)
            db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, TietoLahde, Syottoaika, Kuitattu, "
                                      "GUID) VALUES (?, ?, ?, ?, 1, ?, ?, ?, ?)"),
                       {d, 1 + d % 2, QDate(2017, 6, d), d % 3 == 0 ? 2 : 1, d % 2 == 0 ? QVariant(3) : QVariant(),
                        QDateTime(QDate(2017, 6, d).addDays(1), QTime(8, 0)), d == 5 ? 1 : 0,
                        d % 5 == 0 ? QVariant() : QVariant(QStringLiteral("{%1}").arg(d))});
        return k;
    }

private slots:
    void valinta_data()
    {
        QTest::addColumn<int>("suodatin");
        QTest::addColumn<int>("maara");
        QTest::newRow("ei suodattimia: kaikki") << 0 << 30;
        QTest::newRow("1.6.-30.6. molemmat päät mukana") << 1 << 30;
        QTest::newRow("10.6.-12.6.") << 2 << 3;
        QTest::newRow("syöttöaika 3.6. 8:00 - 4.6. 8:00") << 3 << 2;
        QTest::newRow("tapahtumalaji 2") << 4 << 10;
        QTest::newRow("tietolähde 3, työntekijä 1") << 5 << 15;
        QTest::newRow("laji 2 ja tietolähde 3") << 6 << 5;
    }

    void valinta()
    {
        QFETCH(int, suodatin);
        QFETCH(int, maara);
        tapahtumapoisto::Rajaus r;
        switch (suodatin) {
        case 1: r.pvmAlku = QDate(2017, 6, 1); r.pvmLoppu = QDate(2017, 6, 30); break;
        case 2: r.pvmAlku = QDate(2017, 6, 10); r.pvmLoppu = QDate(2017, 6, 12); break;
        case 3:
            r.syottoAlku = QDateTime(QDate(2017, 6, 3), QTime(8, 0));
            r.syottoLoppu = QDateTime(QDate(2017, 6, 4), QTime(8, 0));
            break;
        case 4: r.tlaji = 2; break;
        case 5: r.tietolahde = 3; r.tekijaNro = 1; break;
        case 6: r.tlaji = 2; r.tietolahde = 3; break;
        }
        Database db;
        db.open(yritys(QStringLiteral("valinta")));
        QCOMPARE(tapahtumapoisto::laske(db, r), maara);
        QCOMPARE(tapahtumapoisto::ehdokkaat(db, r).size(), maara);
        // Events taken into a pay go like any other.
        QString talteen;
        QCOMPARE(tapahtumapoisto::poista(db, r, std::nullopt, m_tmp.path(), QDateTime(QDate(2017, 7, 1), QTime(9, 0)), talteen),
                 maara);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 30 - maara);
        // The whole diary was saved first.
        Database kopio;
        vaihtotiedosto::avaa(talteen, kopio);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 30);
        kopio.close();
        QFile::remove(talteen);
    }

    // By hand only the ticked rows go, and never a row outside the filters.
    void kasinValitut()
    {
        Database db;
        const QString k = yritys(QStringLiteral("kasin"));
        db.open(k);
        tapahtumapoisto::Rajaus r;
        r.tlaji = 2;
        QString talteen;
        const QDateTime aika(QDate(2017, 7, 1), QTime(9, 0));
        QCOMPARE(tapahtumapoisto::poista(db, r, QList<int> {}, k, aika, talteen), 0);
        QCOMPARE(tapahtumapoisto::poista(db, r, QList<int> {3, 4, 6, 15}, k, aika, talteen), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE Tunnus IN (3, 4, 6, 15)")).toInt(), 1);
        // The deleted events' identities stay for a scale computer's export;
        // 15 had none.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(GUID || ':' || Poistettu) FROM "
                                          "(SELECT * FROM VN_PK_Siirtotila ORDER BY GUID)")).toString(),
                 QStringLiteral("{3}:1,{6}:1"));
    }

    // Killed at any write, the delete is whole or the diary as it was.
    void kaatuessa()
    {
        const QString k = yritys(QStringLiteral("kaatuva"));
        const QString kanta = QDir(k).filePath(Database::FileName);
        const QString malli = kanta + QStringLiteral(".malli");
        QVERIFY(QFile::copy(kanta, malli));
        const QString kopiot = m_tmp.filePath(QStringLiteral("kaatuva-kopiot"));
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", "-wal", "-shm", "-journal"})
                    QFile::remove(kanta + QLatin1String(p));
                QFile::copy(malli, kanta);
                QDir(kopiot).removeRecursively();
                QDir().mkpath(kopiot);
            },
            [&] {
                Database db;
                db.open(k);
                tapahtumapoisto::Rajaus r;
                r.pvmAlku = QDate(2017, 6, 1);
                r.pvmLoppu = QDate(2017, 6, 20);
                QString talteen;
                tapahtumapoisto::poista(db, r, std::nullopt, kopiot, QDateTime(QDate(2017, 7, 1), QTime(9, 0)), talteen);
            },
            [&] { return crashtrial::dump(kanta, {QStringLiteral("VN_PK"), QStringLiteral("VN_PK_Siirtotila")}); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }
};

QTEST_GUILESS_MAIN(TestTapahtumapoisto)
#include "tst_tapahtumapoisto.moc"
