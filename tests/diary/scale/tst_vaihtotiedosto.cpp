#include "crashtrial/crashtrial.h"
#include "data/schema/tablecatalogue.h"
#include "diary/scale/vaihtotiedosto.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QtTest>

// The standalone file of diary tables: the backups' names, and the file
// written whole under its own id with the catalogue's columns.
class TestVaihtotiedosto : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    QString kansio(const QString &nimi) const
    {
        const QString k = m_tmp.filePath(nimi);
        QDir().mkpath(k);
        return k;
    }

    // A company database with three diary events.
    static void teeYritys(const QString &kansio)
    {
        Database db;
        db.open(kansio);
        Schema::createTable(db, *schema::companyTable(QStringLiteral("VN_PK")));
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, Maara, GUID) VALUES (?, ?, ?, ?, ?)"),
                       {i, 10 + i, QDate(2024, 3, i), 1.5 * i, QStringLiteral("{G%1}").arg(i)});
    }

private slots:
    void varmuuskopionNimi()
    {
        const QDateTime aika(QDate(2024, 3, 5), QTime(9, 7, 3));
        QCOMPARE(vaihtotiedosto::varmuuskopionNimi(aika), QStringLiteral("backup_2024_3_5_973_VN_PK.DB"));
        QCOMPARE(vaihtotiedosto::varmuuskopionNimi(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
                 QStringLiteral("backup_2024_12_31_235959_VN_PK.DB"));
        // A name already taken is not overwritten.
        const QString k = kansio(QStringLiteral("nimet"));
        QCOMPARE(vaihtotiedosto::varmuuskopionPolku(k, aika), k + QStringLiteral("/backup_2024_3_5_973_VN_PK.DB"));
        QFile vanha(k + QStringLiteral("/backup_2024_3_5_973_VN_PK.DB"));
        QVERIFY(vanha.open(QIODevice::WriteOnly));
        vanha.close();
        QCOMPARE(vaihtotiedosto::varmuuskopionPolku(k + u'/', aika), k + QStringLiteral("/backup_2024_3_5_973_VN_PKA.DB"));
    }

    void kirjoitusJaLuku()
    {
        const QString yritys = kansio(QStringLiteral("yritys"));
        teeYritys(yritys);
        const QString polku = kansio(QStringLiteral("kopiot")) + QStringLiteral("/kopio.DB");
        {
            Database lahde;
            lahde.open(yritys);
            vaihtotiedosto::kirjoita(lahde, {{QStringLiteral("VN_PK"), QStringLiteral("Tunnus >= ?"), {2}}}, polku);
            // A file already there is never replaced.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, vaihtotiedosto::kirjoita(lahde, {{QStringLiteral("VN_PK"), {}, {}}}, polku));
        }
        QCOMPARE(QFile::permissions(polku) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        QVERIFY(!QFile::exists(polku + QStringLiteral(".uusi")));
        Database kopio;
        vaihtotiedosto::avaa(polku, kopio);
        const TableDef luettu = Schema::readTable(kopio, QStringLiteral("VN_PK"));
        const TableDef &luettelo = *schema::companyTable(QStringLiteral("VN_PK"));
        QCOMPARE(luettu.fields.size(), luettelo.fields.size());
        for (int i = 0; i < luettelo.fields.size(); ++i)
            QCOMPARE(luettu.fields.at(i).name, luettelo.fields.at(i).name);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 2);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT GUID FROM VN_PK WHERE Tunnus = 3")).toString(), QStringLiteral("{G3}"));
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT Maara FROM VN_PK WHERE Tunnus = 2")).toDouble(), 3.0);
    }

    void vieraanTiedostonTorjunta()
    {
        const QString k = kansio(QStringLiteral("vieras"));
        {
            Database muu;
            muu.openFile(k + QStringLiteral("/muu.DB"));
            muu.execute(QStringLiteral("CREATE TABLE VN_PK (Tunnus INTEGER)"));
        }
        Database kohde;
        try {
            vaihtotiedosto::avaa(k + QStringLiteral("/muu.DB"), kohde);
            QFAIL("vieras tiedosto kelpasi");
        } catch (const DatabaseError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("ei ole päiväkirjan")), qPrintable(e.message()));
        }
    }

    // Killed at any write, the file is whole or not there at all.
    void kaatuminen()
    {
        const QString yritys = kansio(QStringLiteral("kaatuva"));
        teeYritys(yritys);
        const QString polku = kansio(QStringLiteral("kaatuva-kopiot")) + QStringLiteral("/kopio.DB");
        const crashtrial::Trial koe {
            [&] {
                for (const char *p : {"", ".uusi", ".uusi-journal", ".uusi-wal", ".uusi-shm", "-journal"})
                    QFile::remove(polku + QLatin1String(p));
            },
            [&] {
                Database lahde;
                lahde.open(yritys);
                vaihtotiedosto::kirjoita(lahde, {{QStringLiteral("VN_PK"), {}, {}}}, polku);
            },
            [&] { return QFile::exists(polku) ? crashtrial::dump(polku, {QStringLiteral("VN_PK")}) : QStringLiteral("<puuttuu>"); },
        };
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }
};

QTEST_GUILESS_MAIN(TestVaihtotiedosto)
#include "tst_vaihtotiedosto.moc"
