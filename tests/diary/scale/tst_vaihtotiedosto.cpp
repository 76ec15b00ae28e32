/*
 * Tests vaihtotiedosto, which copies chosen diary tables from a company database into a standalone
 * file and checks and reads such files back. It covers backup file names, writing with a row
 * filter, refusing a file it did not write, keeping the writer's time across time zones and
 * without an offset, rejecting or ignoring any one flipped bit, and leaving no partial file after
 * a crash. Every test makes its own folder under the shared m_tmp through kansio. teeYritys builds
 * the source database, kirjoita or vie writes the file, and tarkasta, avaa or liita read it back.
 * sisalto gives one text form of a file, so two files can be compared as whole strings.
 */
#include "crashtrial/crashtrial.h"
#include "data/schema/tablecatalogue.h"
#include "diary/scale/vaihtotiedosto.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTimeZone>
#include <QtTest>

#include <ctime>

// The standalone file of diary tables: the backups' names, and the file
// written whole under its own id with the catalogue's columns.
class TestVaihtotiedosto : public QObject {
    Q_OBJECT

    QTemporaryDir m_tmp;

    QString kansio(const QString &nimi) const
    {
        // mkpath succeeds when the folder already exists, so data rows calling this again reuse
        // the same folder.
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
        // Rows get Tunnus 1 to 3, TekijaNro 11 to 13, Maara 1.5, 3.0 and 4.5, and GUIDs {G1} to
        // {G3}.
        for (int i = 1; i <= 3; ++i)
            db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, Maara, GUID) VALUES (?, ?, ?, ?, ?)"),
                       {i, 10 + i, QDate(2024, 3, i), 1.5 * i, QStringLiteral("{G%1}").arg(i)});
    }

    // What an exchange file gives once checked: its writer, and every value
    // of its rows in its columns with its stored type, read as the import
    // reads them.
    static QString sisalto(const QString &polku, const QList<vaihtotiedosto::Osa> &osat)
    {
        // Any DatabaseError from checking or reading goes to the caller; the bit-flip test counts
        // it as a refusal.
        const vaihtotiedosto::Kirjoittaja k = vaihtotiedosto::tarkasta(polku, osat);
        QString teksti = QStringLiteral("%1|%2|%3\n").arg(k.rooli).arg(k.vaakaId).arg(k.aika.toString(Qt::ISODate));
        Database db;
        // The file is attached to an empty in-memory database under the name siirto, so every read
        // goes through liita.
        db.openFile(QStringLiteral(":memory:"));
        vaihtotiedosto::liita(db, QStringLiteral("siirto"), polku);
        for (const vaihtotiedosto::Osa &osa : osat) {
            const TableDef &def = *schema::companyTable(osa.taulu);
            QStringList sarakkeet;
            for (const FieldDef &f : def.fields)
                sarakkeet << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(quoteIdentifier(f.name));
            // Ordering by rowid keeps the row order fixed, so two readings compare as plain
            // strings.
            Statement s = db.prepare(QStringLiteral("SELECT %1 FROM siirto.%2 ORDER BY rowid")
                                         .arg(sarakkeet.join(QStringLiteral(" || '|' || ")), quoteIdentifier(def.name)));
            teksti += u'[' + def.name + QStringLiteral("]\n");
            while (s.step())
                teksti += s.text(0) + u'\n';
        }
        // The file is detached before the database closes.
        vaihtotiedosto::irrota(db, QStringLiteral("siirto"));
        return teksti;
    }

private slots:
    void varmuuskopionNimi()
    {
        const QDateTime aika(QDate(2024, 3, 5), QTime(9, 7, 3));
        // Date and time parts are joined without zero padding, so 9:07:03 becomes "973"; different
        // times can give the same name, which is why a taken name gets a suffix.
        QCOMPARE(vaihtotiedosto::varmuuskopionNimi(aika), QStringLiteral("backup_2024_3_5_973_VN_PK.DB"));
        QCOMPARE(vaihtotiedosto::varmuuskopionNimi(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59))),
                 QStringLiteral("backup_2024_12_31_235959_VN_PK.DB"));
        // A name already taken is not overwritten.
        const QString k = kansio(QStringLiteral("nimet"));
        QCOMPARE(vaihtotiedosto::varmuuskopionPolku(k, aika), k + QStringLiteral("/backup_2024_3_5_973_VN_PK.DB"));
        QFile vanha(k + QStringLiteral("/backup_2024_3_5_973_VN_PK.DB"));
        QVERIFY(vanha.open(QIODevice::WriteOnly));
        vanha.close();
        // A trailing slash on the folder still gives a single slash, and the taken name gets "A"
        // before the extension.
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
            // The filter with value 2 keeps Tunnus 2 and 3, so two rows are expected.
            vaihtotiedosto::kirjoita(lahde, {{QStringLiteral("VN_PK"), QStringLiteral("Tunnus >= ?"), {2}}}, polku);
            // A file already there is never replaced.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, vaihtotiedosto::kirjoita(lahde, {{QStringLiteral("VN_PK"), {}, {}}}, polku));
        }
        // The written file must give no read access to group or others.
        QCOMPARE(QFile::permissions(polku) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // The temporary ".uusi" file is gone once writing succeeds.
        QVERIFY(!QFile::exists(polku + QStringLiteral(".uusi")));
        Database kopio;
        vaihtotiedosto::avaa(polku, kopio);
        const TableDef luettu = Schema::readTable(kopio, QStringLiteral("VN_PK"));
        const TableDef &luettelo = *schema::companyTable(QStringLiteral("VN_PK"));
        QCOMPARE(luettu.fields.size(), luettelo.fields.size());
        // The copy's columns must match the catalogue by name and in order, not just in number.
        for (int i = 0; i < luettelo.fields.size(); ++i)
            QCOMPARE(luettu.fields.at(i).name, luettelo.fields.at(i).name);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 2);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT GUID FROM VN_PK WHERE Tunnus = 3")).toString(), QStringLiteral("{G3}"));
        // Tunnus 2 was written with 1.5 * 2, so Maara reads 3.0.
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT Maara FROM VN_PK WHERE Tunnus = 2")).toDouble(), 3.0);
    }

    void vieraanTiedostonTorjunta()
    {
        const QString k = kansio(QStringLiteral("vieras"));
        {
            Database muu;
            muu.openFile(k + QStringLiteral("/muu.DB"));
            // A file holding a VN_PK table that kirjoita did not write must be refused with a
            // message saying so.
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

    // The writer's time is written with its offset from UTC and read back as
    // the same moment on a computer of another time zone, on the nights the
    // clocks change too (03:30 on 26.3.2017 does not exist in Helsinki;
    // 03:30 on 29.10.2017 comes twice there).
    void kirjoittajanAikaToisessaAikavyohykkeessa_data()
    {
        QTest::addColumn<QByteArray>("kirjoittajanVyohyke");
        QTest::addColumn<QDateTime>("utc"); // the moment written
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QByteArray>("lukijanTZ");
        const auto utc = [](int kk, int pv, int h, int min, int s = 0) {
            return QDateTime(QDate(2017, kk, pv), QTime(h, min, s), Qt::UTC);
        };
        QTest::newRow("UTC:ssa kirjoitettu Helsingissä, kevään siirtoyö")
            << QByteArray("UTC") << utc(3, 26, 3, 30) << "2017-03-26T03:30:00+00:00" << QByteArray("Europe/Helsinki");
        QTest::newRow("Helsingissä kirjoitettu UTC:ssa, kevään siirtoyö")
            << QByteArray("Europe/Helsinki") << utc(3, 26, 1, 30) << "2017-03-26T04:30:00+03:00" << QByteArray("UTC");
        QTest::newRow("Helsingissä kirjoitettu UTC:ssa, syksyn siirtoyön ensimmäinen 3.30")
            << QByteArray("Europe/Helsinki") << utc(10, 29, 0, 30) << "2017-10-29T03:30:00+03:00" << QByteArray("UTC");
        QTest::newRow("Helsingissä kirjoitettu UTC:ssa, syksyn siirtoyön toinen 3.30")
            << QByteArray("Europe/Helsinki") << utc(10, 29, 1, 30) << "2017-10-29T03:30:00+02:00" << QByteArray("UTC");
        QTest::newRow("New Yorkissa kirjoitettu Helsingissä")
            << QByteArray("America/New_York") << utc(3, 26, 2, 15, 5) << "2017-03-25T22:15:05-04:00"
            << QByteArray("Europe/Helsinki");
    }

    void kirjoittajanAikaToisessaAikavyohykkeessa()
    {
        QFETCH(QByteArray, kirjoittajanVyohyke);
        QFETCH(QDateTime, utc);
        QFETCH(QString, kirjoitettu);
        QFETCH(QByteArray, lukijanTZ);
        // The writer's clock, in its own zone.
        const QDateTime aika = utc.toTimeZone(QTimeZone(kirjoittajanVyohyke));
        QVERIFY(aika.isValid());
        const QString yritys = kansio(QStringLiteral("vyohyke_yritys"));
        // The company database is built only on the first data row and reused by the rest.
        if (!QFile::exists(yritys + u'/' + Database::FileName))
            teeYritys(yritys);
        // The hex form of the data tag gives every row its own file name without spaces or
        // non-ASCII characters.
        const QString polku = kansio(QStringLiteral("vyohyke")) + u'/' + QString::fromLatin1(QByteArray(QTest::currentDataTag()).toHex())
            + QStringLiteral(".DB");
        const QList<vaihtotiedosto::Osa> osat = {{QStringLiteral("VN_PK"), {}, {}}};
        {
            Database lahde;
            lahde.open(yritys);
            vaihtotiedosto::vie(lahde, osat, polku, {QStringLiteral("renki"), 4, aika});
        }
        {
            Database tiedosto;
            tiedosto.openFile(polku);
            // The stored time is read straight from the file to check that it is ISO text carrying
            // the writer's offset.
            QCOMPARE(tiedosto.scalar(QStringLiteral("SELECT Aika FROM VX_Siirto")).toString(), kirjoitettu);
        }
        const QByteArray tz = qgetenv("TZ");
        // The scope guard restores or removes TZ and calls tzset again even if a comparison below
        // ends the test early.
        const auto palauta = qScopeGuard([tz] {
            tz.isNull() ? qunsetenv("TZ") : qputenv("TZ", tz);
            tzset();
        });
        // The reader's zone is set only after writing, so it affects reading alone.
        qputenv("TZ", lukijanTZ);
        tzset();
        const vaihtotiedosto::Kirjoittaja k = vaihtotiedosto::tarkasta(polku, osat);
        // Comparing milliseconds since the epoch checks the same instant whatever zone the
        // returned value carries.
        QCOMPARE(k.aika.toMSecsSinceEpoch(), aika.toMSecsSinceEpoch());
        QCOMPARE(k.aika.toUTC(), aika.toUTC());
    }

    // A file of an earlier build has the writer's time without an offset:
    // it reads as written, as local time.
    void kirjoittajanAikaIlmanAikaeroa()
    {
        const QString yritys = kansio(QStringLiteral("vanha_yritys"));
        teeYritys(yritys);
        const QString polku = kansio(QStringLiteral("vanha")) + QStringLiteral("/VN_PK_4.DB");
        const QList<vaihtotiedosto::Osa> osat = {{QStringLiteral("VN_PK"), {}, {}}};
        {
            Database lahde;
            lahde.open(yritys);
            vaihtotiedosto::vie(lahde, osat, polku, {QStringLiteral("renki"), 4, QDateTime(QDate(2017, 6, 15), QTime(10, 20, 30))});
        }
        {
            // As the earlier build wrote it, with the writer's row's digest.
            Database tiedosto;
            tiedosto.openFile(polku);
            // The time is rewritten without an offset, so the writer row's digest has to be
            // recomputed or tarkasta would refuse the file.
            tiedosto.execute(QStringLiteral("UPDATE VX_Siirto SET Aika = '2017-06-15T10:20:30'"));
            QCryptographicHash h(QCryptographicHash::Sha256);
            // Each text is hashed as "T", its byte length as an 8-byte host-order integer, then
            // its bytes.
            const auto teksti = [&h](const QByteArray &t) {
                const qint64 pituus = t.size();
                h.addData("T");
                h.addData(QByteArrayView(reinterpret_cast<const char *>(&pituus), sizeof pituus));
                h.addData(t);
            };
            const qint64 vaaka = 4;
            // The digest covers "R", the role text, "I" with the scale id as an 8-byte integer,
            // then the time text.
            h.addData("R");
            teksti("renki");
            h.addData("I");
            h.addData(QByteArrayView(reinterpret_cast<const char *>(&vaaka), sizeof vaaka));
            teksti("2017-06-15T10:20:30");
            tiedosto.execute(QStringLiteral("UPDATE VX_SiirtoTarkiste SET Tarkiste = ? WHERE Taulu = 'VX_Siirto'"),
                             {QString::fromLatin1(h.result().toHex())});
        }
        const vaihtotiedosto::Kirjoittaja k = vaihtotiedosto::tarkasta(polku, osat);
        // The time without an offset reads back as the same wall-clock time in local time.
        QCOMPARE(k.aika, QDateTime(QDate(2017, 6, 15), QTime(10, 20, 30)));
        QCOMPARE(k.rooli, QStringLiteral("renki"));
    }

    // Any one bit of an exchange file changed: the file is refused, or what
    // it gives (its writer, every value of its rows) is exactly what was
    // written. Two bits of every byte that holds something are changed in
    // turn, and one bit of every eighth empty byte (the empty ones are the
    // pages' unused room), both chosen by a fixed seed: every field of the
    // file, its bookkeeping included, has each of its bytes changed.
    void muutettuBittiHylataanTaiEiMuutaMitaan()
    {
        const QString yritys = kansio(QStringLiteral("bitit_yritys"));
        teeYritys(yritys);
        const QString k = kansio(QStringLiteral("bitit"));
        const QString polku = k + QStringLiteral("/VN_PK_4.DB");
        const QList<vaihtotiedosto::Osa> osat = {{QStringLiteral("VN_PK"), {}, {}}};
        {
            Database lahde;
            lahde.open(yritys);
            vaihtotiedosto::vie(lahde, osat, polku, {QStringLiteral("renki"), 4, QDateTime(QDate(2017, 6, 15), QTime(10, 20, 30))});
        }
        const QString odotettu = sisalto(polku, osat);
        QVERIFY2(odotettu.startsWith(QStringLiteral("renki|4|2017-06-15T10:20:30\n[VN_PK]\n")), qPrintable(odotettu));
        // Five lines: the writer, the table heading and the three rows.
        QCOMPARE(odotettu.count(u'\n'), 5);
        QFile tiedosto(polku);
        QVERIFY(tiedosto.open(QIODevice::ReadOnly));
        const QByteArray alkuperainen = tiedosto.readAll();
        tiedosto.close();
        const QString muutettu = k + QStringLiteral("/muutettu.DB");
        // A fixed seed picks the same bytes and bits on every run, so a failure can be repeated.
        QRandomGenerator satunnainen(20170615);
        int hylatyt = 0;
        for (qsizetype tavu = 0; tavu < alkuperainen.size(); ++tavu) {
            // Both bits are drawn for every byte before any skip, so each byte's choices do not
            // depend on which bytes came before it.
            const int ensimmainen = int(satunnainen.bounded(8));
            // The second bit is always different from the first: with a first of 6 and a draw of
            // 3, (6 + 1 + 3) % 8 gives 2.
            const int toinen = (ensimmainen + 1 + int(satunnainen.bounded(7))) % 8;
            const bool tyhja = alkuperainen.at(tavu) == 0;
            // A zero byte is tried about one time in eight, and then with its first bit only.
            if (tyhja && satunnainen.bounded(8) != 0)
                continue;
            for (const int bitti : {ensimmainen, toinen}) {
                if (tyhja && bitti == toinen)
                    continue;
                QByteArray tavut = alkuperainen;
                // XOR with a single set bit flips exactly that bit of the copy.
                tavut[tavu] = char(tavut.at(tavu) ^ (1 << bitti));
                QFile kirjoitus(muutettu);
                QVERIFY(kirjoitus.open(QIODevice::WriteOnly | QIODevice::Truncate));
                QCOMPARE(kirjoitus.write(tavut), tavut.size());
                kirjoitus.close();
                QString saatu;
                try {
                    saatu = sisalto(muutettu, osat);
                } catch (const DatabaseError &) {
                    ++hylatyt;
                    continue;
                }
                // A file that is not refused must give exactly the original reading, naming the
                // byte and bit on failure.
                QVERIFY2(saatu == odotettu, qPrintable(QStringLiteral("tavu %1, bitti %2:\n%3").arg(tavu).arg(bitti).arg(saatu)));
            }
        }
        // At least one refusal is required, so a reading that ignored every change could not pass.
        QVERIFY(hylatyt > 0);
    }

    // Killed at any write, the file is whole or not there at all.
    void kaatuminen()
    {
        const QString yritys = kansio(QStringLiteral("kaatuva"));
        teeYritys(yritys);
        const QString polku = kansio(QStringLiteral("kaatuva-kopiot")) + QStringLiteral("/kopio.DB");
        const crashtrial::Trial koe {
            [&] {
                // Before each run, the file and every temporary or journal file that writing can
                // leave behind are removed.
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
        // The test passes when run returns an empty string.
        QCOMPARE(crashtrial::run(koe, 40), QString());
    }
};

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestVaihtotiedosto)
#include "tst_vaihtotiedosto.moc"
