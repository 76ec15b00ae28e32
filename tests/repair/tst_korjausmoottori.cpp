#include "korjauskannat.h"

#include "crashtrial/crashtrial.h"
#include "framework/files/tyotiedostot.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "repair/autoinc.h"
#include "repair/lainausrakenne.h"
#include "repair/tarkistus.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/files/kqfileutils.h"
#include "repair/tiedostontarkistus.h"
#include "repair/korjausistunto.h"
#include "repair/uudelleenrakennus.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// Verifying and rebuilding tables of small damaged databases.
class TstKorjausmoottori : public QObject {
    Q_OBJECT

    QTemporaryDir m_juuri;
    int m_n = 0;
    QString uusiKansio() { return m_juuri.filePath(QString::number(++m_n)); }

private slots:
    void tarkistus_data()
    {
        QTest::addColumn<QString>("kanta");
        QTest::addColumn<QString>("taulu");
        QTest::addColumn<bool>("luettavissa");
        QTest::addColumn<int>("taso");
        QTest::newRow("ehjä") << "ehja" << "PTILIT" << true << virhetaso::Ehja;
        QTest::newRow("luettelon ulkopuolinen ehjä") << "ehja" << "Henkilo" << true << virhetaso::Ehja;
        QTest::newRow("indeksivaurio") << "indeksivaurio" << "PTILIT" << true << virhetaso::Indeksit;
        QTest::newRow("avain puuttuu, kaksoisavaimet") << "kaksoisavaimet" << "PTILIT" << true << virhetaso::Rakenne;
        QTest::newRow("ei tietokanta") << "eiTietokanta" << "PTILIT" << false << 0;
        QTest::newRow("taulua ei ole") << "ehja" << "EiOle" << false << 0;
        QTest::newRow("sivuvaurio") << "sivuvaurio" << "Rivit" << true << virhetaso::Vaurioitunut;
    }
    void tarkistus()
    {
        QFETCH(QString, kanta);
        QFETCH(QString, taulu);
        QFETCH(bool, luettavissa);
        QFETCH(int, taso);
        const QString kansio = uusiKansio();
        if (kanta == "ehja")
            korjauskannat::ehja(kansio);
        else if (kanta == "indeksivaurio")
            korjauskannat::indeksivaurio(kansio);
        else if (kanta == "kaksoisavaimet")
            korjauskannat::kaksoisavaimet(kansio);
        else if (kanta == "eiTietokanta")
            korjauskannat::eiTietokanta(kansio);
        else
            korjauskannat::sivuvaurio(kansio);
        const Tarkistus t = tarkistaTaulu(kansio + "/" + taulu);
        QCOMPARE(t.tulos == 0, luettavissa);
        if (luettavissa)
            QVERIFY2(t.virhetaso == taso, qPrintable(t.havainnot.join("; ")));
    }

    // A name the company and the base data both use is checked and rebuilt
    // by the layout of the catalogue the database follows.
    void perustiedonTauluOmallaKuvauksellaan()
    {
        const QString kansio = uusiKansio();
        QDir().mkpath(kansio);
        {
            Database db;
            db.openFile(kansio + "/tietokanta.sqlite");
            for (const TableDef &taulu : schema::baseDataTables())
                for (const QString &lause : Schema::createStatements(taulu))
                    db.execute(lause);
            db.execute("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus, MalliNro) VALUES (2026, 1000, 1, 311)");
        }
        QCOMPARE(tarkistaTaulu(kansio + "/VN_KerailyPalkkaLajit").virhetaso, virhetaso::Ehja);
        QCOMPARE(rakennaTauluUudelleen(kansio + "/VN_KerailyPalkkaLajit").tulos, Uudelleenrakennus::Tulos::Onnistui);
        sqlite3 *db = nullptr;
        sqlite3_open((kansio + "/tietokanta.sqlite").toUtf8().constData(), &db);
        sqlite3_stmt *lause = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, "SELECT MalliNro FROM VN_KerailyPalkkaLajit", -1, &lause, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_step(lause), SQLITE_ROW);
        QCOMPARE(sqlite3_column_int(lause, 0), 311);
        sqlite3_finalize(lause);
        sqlite3_close(db);
    }

    void indeksivaurioKorjautuu()
    {
        const QString kansio = uusiKansio();
        korjauskannat::indeksivaurio(kansio);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/PTILIT");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 3);
        QCOMPARE(tarkistaTaulu(kansio + "/PTILIT").virhetaso, virhetaso::Ehja);
        QCOMPARE(korjauskannat::riveja(kansio, "PTILIT"), 3);
    }

    void kaksoisavaimetSivutauluun()
    {
        const QString kansio = uusiKansio();
        korjauskannat::kaksoisavaimet(kansio);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/PTILIT");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 3);
        QCOMPARE(r.avainrikkeet, 1);
        // No row is lost: three in the table, the second Nro 2 beside it.
        QCOMPARE(korjauskannat::riveja(kansio, "PTILIT"), 3);
        QCOMPARE(korjauskannat::riveja(kansio, "KEYVIOL_PTILIT"), 1);
        QCOMPARE(tarkistaTaulu(kansio + "/PTILIT").virhetaso, virhetaso::Ehja);
    }

    void luettelonUlkopuolinenRakennetaanOmastaLauseestaan()
    {
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/Henkilo");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(korjauskannat::riveja(kansio, "Henkilo"), 4);
    }

    // Every row outside the damaged page is kept; the rows left out are
    // those of the page, told as one rowid range.
    void vaurioitunutSivuOhitetaan()
    {
        const QString kansio = uusiKansio();
        QList<qint64> sivulla;
        const int ennen = korjauskannat::sivuvaurio(kansio, &sivulla);
        QVERIFY(sivulla.size() > 10);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/Rivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        // The table has no index to tell how many rows it held.
        QCOMPARE(r.ohitetutRivit, -1);
        QVERIFY(!r.kaikkiTallessa());
        QCOMPARE(korjauskannat::riveja(kansio, "Rivit"), ennen - int(sivulla.size()));
        QCOMPARE(r.kopioidut, ennen - int(sivulla.size()));
        QCOMPARE(r.alueet.size(), 1);
        QCOMPARE(r.alueet.first().alku, sivulla.first());
        QCOMPARE(r.alueet.first().loppu, sivulla.last());
        QCOMPARE(ohitettujenKuvaus("/k/Rivit", r, "/k/kopio.sqlite"),
                 QString("/k/Rivit: taulusta jäi pois tuntematon määrä riviä (rivitunnukset %1\u2013%2); "
                         "ne ovat vain varmuuskopiossa /k/kopio.sqlite")
                     .arg(sivulla.first()).arg(sivulla.last()));
        QCOMPARE(tarkistaTaulu(kansio + "/Rivit").virhetaso, virhetaso::Ehja);
    }

    // A leaf written over by a leaf of another table, whose rowids fall
    // inside the leaf's own range: none of its records is a row of the
    // table, so the leaf is a damaged page, and the rowids the log names
    // are its range, not those of the other table's rows. Without an index
    // the count of the rows lost is not known.
    void vieraanTaulunLehtiOnVaurioitunutSivu()
    {
        const QString kansio = uusiKansio();
        korjauskannat::sql(kansio, {"PRAGMA journal_mode = DELETE", "CREATE TABLE Rivit (Nro INTEGER PRIMARY KEY, Teksti TEXT)",
                                    "CREATE TABLE Muut (a, b, c, d, e)",
                                    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                    "INSERT INTO Rivit SELECT i, printf('%.100c', char(97 + i % 26)) FROM n"});
        const quint32 sivu = korjauskannat::puu(kansio, "Rivit").lehdet.at(3);
        const QList<qint64> sivulla = korjauskannat::sivunRivit(kansio, sivu);
        QVERIFY(sivulla.size() > 20);
        korjauskannat::sql(kansio, {QString("WITH RECURSIVE n(i) AS (SELECT %1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
                                            "INSERT INTO Muut (rowid, a, b, c, d, e) SELECT i, 'x', 'y', 'z', i, 2.5 FROM n")
                                        .arg(sivulla.at(3)).arg(sivulla.at(13))});
        const quint32 vieras = korjauskannat::puu(kansio, "Muut").lehdet.first();
        QCOMPARE(korjauskannat::sivunRivit(kansio, vieras).size(), 11);
        korjauskannat::kirjoita(kansio, qint64(sivu - 1) * korjauskannat::sivukoko(kansio), korjauskannat::lueSivu(kansio, vieras));

        const Tarkistus t = tarkistaTaulu(kansio + "/Rivit");
        QCOMPARE(t.virhetaso, virhetaso::Vaurioitunut);
        QVERIFY2(t.havainnot.contains("1 vaurioitunutta sivua") && t.havainnot.filter("vaurioitunutta riviä").isEmpty(), qPrintable(t.havainnot.join('\n')));
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/Rivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 2000 - int(sivulla.size()));
        QCOMPARE(r.ohitetutRivit, -1);
        // The rowids named are exactly the page's rows, among the rows the table had.
        for (qint64 rowid = 1; rowid <= 2000; ++rowid) {
            const bool nimetty = std::any_of(r.alueet.cbegin(), r.alueet.cend(), [rowid](const OhitettuAlue &a) { return rowid >= a.alku && rowid <= a.loppu; });
            QVERIFY2(nimetty == sivulla.contains(rowid), qPrintable(QString::number(rowid)));
        }
        QCOMPARE(korjauskannat::riveja(kansio, "PROBLEM_Rivit"), -1);
    }

    void sotkettuLehtiOhitetaan_data()
    {
        QTest::addColumn<int>("lehti");
        QTest::addColumn<quint32>("siemen");
        for (const int lehti : {0, 1, 7, 20, 33, -2, -1})
            for (const quint32 siemen : {1u, 2u})
                QTest::addRow("lehti %d, siemen %u", lehti, siemen) << lehti << siemen;
    }

    // A leaf page whose cells are garbled reads without an error but gives
    // random rowids: only that page's rows are left out, every other row
    // comes over as it was, and no garbled row comes in.
    void sotkettuLehtiOhitetaan()
    {
        QFETCH(int, lehti);
        QFETCH(quint32, siemen);
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        const QStringList ennen = korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit");
        QCOMPARE(ennen.size(), 2880);
        const QList<qint64> sivulla = korjauskannat::sotkeLehti(kansio, "VN_PalkkaRivit", lehti, siemen);
        QVERIFY(sivulla.size() > 20);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        // The copy numbers its rows afresh: rows are compared by their values.
        const auto arvot = [](const QString &rivi) { return rivi.section(u'|', 1); };
        QStringList jalkeen;
        for (const QString &rivi : korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit"))
            jalkeen << arvot(rivi);
        QStringList sivunRivit;
        QStringList muutRivit;
        for (const QString &rivi : ennen)
            (sivulla.contains(rivi.section(u'|', 0, 0).toLongLong()) ? sivunRivit : muutRivit) << arvot(rivi);
        QStringList tulleetMuut = jalkeen;
        tulleetMuut.removeIf([&](const QString &rivi) { return sivunRivit.contains(rivi); });
        QCOMPARE(tulleetMuut, muutRivit);
        QCOMPARE(r.kopioidut, int(jalkeen.size()));
        // Rows of the page that still decode stand beside the table.
        QCOMPARE(korjauskannat::riveja(kansio, "PROBLEM_VN_PalkkaRivit"), r.epailyttavat > 0 ? r.epailyttavat : -1);
        // Left out: every row the table no longer has, those set aside among them.
        QCOMPARE(r.ohitetutRivit, ennen.size() - jalkeen.size());
        QCOMPARE(r.ohitetutRivit, sivulla.size());
        QVERIFY(!r.alueet.isEmpty());
        // The ranges told cover no rowid of another page.
        for (const OhitettuAlue &alue : r.alueet) {
            for (const QString &rivi : ennen) {
                const qint64 rowid = rivi.section(u'|', 0, 0).toLongLong();
                QVERIFY2(sivulla.contains(rowid) || rowid < alue.alku || rowid > alue.loppu,
                         qPrintable(QString("%1: %2-%3").arg(rowid).arg(alue.alku).arg(alue.loppu)));
            }
        }
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PalkkaRivit").virhetaso, virhetaso::Ehja);
    }

    void sopimatonArvoVieVainRivinsa_data()
    {
        QTest::addColumn<QString>("asetus");
        QTest::newRow("lyhyt kokonaisluku yli rajan") << "PrPK = 70000";
        QTest::newRow("teksti lukusarakkeessa") << "PrMaara = 'abc'";
        QTest::newRow("luku kokonaislukusarakkeessa") << "PrPLNro = 2.5";
        QTest::newRow("tavut tekstisarakkeessa") << "PrSelite = x'00ff'";
    }

    // A value its column cannot hold, on a page that is otherwise sound,
    // condemns its own row only: the page's other rows stay in the table,
    // the row goes beside it, and the loss is told as that one row.
    void sopimatonArvoVieVainRivinsa()
    {
        QFETCH(QString, asetus);
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        const QStringList ennen = korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit");
        korjauskannat::sql(kansio, {"UPDATE VN_PalkkaRivit SET " + asetus + " WHERE rowid IN (100, 1500)"});
        const Tarkistus t = tarkistaTaulu(kansio + "/VN_PalkkaRivit");
        QCOMPARE(t.virhetaso, virhetaso::Vaurioitunut);
        QCOMPARE(t.havainnot, QStringList {"2 riviä, joiden arvot eivät kelpaa sarakkeilleen"});
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 2878);
        QCOMPARE(r.hylatyt, 2);
        QCOMPARE(r.epailyttavat, 0);
        QCOMPARE(r.ohitetutRivit, 2);
        QCOMPARE(r.alueet, (QList<OhitettuAlue> {{100, 100}, {1500, 1500}}));
        QCOMPARE(korjauskannat::riveja(kansio, "PROBLEM_VN_PalkkaRivit"), 2);
        // The log says where the rows are: beside the table, under the
        // rowids they had, and in the backup.
        QCOMPARE(r.sivussaRiveja, 2);
        QCOMPARE(ohitettujenKuvaus("/k/VN_PalkkaRivit", r, "/k/kopio.sqlite"),
                 QString("/k/VN_PalkkaRivit: taulusta jäi pois 2 riviä (rivitunnukset 100, 1500); "
                         "ne ovat tarkistettavina taulussa PROBLEM_VN_PalkkaRivit ja varmuuskopiossa /k/kopio.sqlite"));
        QStringList sivussa = korjauskannat::rivitTekstina(kansio, "PROBLEM_VN_PalkkaRivit");
        QCOMPARE(sivussa.size(), 2);
        QVERIFY2(sivussa.at(0).startsWith("100|") && sivussa.at(1).startsWith("1500|"), qPrintable(sivussa.join('\n')));
        QStringList pidetyt = ennen;
        pidetyt.removeIf([](const QString &rivi) { return rivi.startsWith("100|") || rivi.startsWith("1500|"); });
        QCOMPARE(korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit"), pidetyt);
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PalkkaRivit").virhetaso, virhetaso::Ehja);
    }

    // An earlier repair's PROBLEM_ table holds rowids 1-150: a row set apart
    // now whose rowid is taken there gets another, and the log names it by
    // the one it has there; a row whose rowid is free keeps it.
    void aiemmanSivutaulunRivitunnukset()
    {
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        const QStringList ennen = korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit");
        korjauskannat::sql(kansio, {"CREATE TABLE PROBLEM_VN_PalkkaRivit AS SELECT * FROM VN_PalkkaRivit WHERE rowid > 2000 "
                                    "ORDER BY rowid LIMIT 150",
                                    "UPDATE VN_PalkkaRivit SET PrMaara = 'abc' WHERE rowid IN (100, 1500)"});
        const QStringList aiemmat = korjauskannat::rivitTekstina(kansio, "PROBLEM_VN_PalkkaRivit");
        QCOMPARE(aiemmat.size(), 150);
        QVERIFY(aiemmat.at(99).startsWith("100|"));
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.hylatyt, 2);
        QCOMPARE(r.uusillaTunnuksilla, (QList<SiirrettyAlue> {{100, 100, 151}}));
        QCOMPARE(ohitettujenKuvaus("/k/VN_PalkkaRivit", r, "/k/kopio.sqlite"),
                 QString("/k/VN_PalkkaRivit: taulusta jäi pois 2 riviä (rivitunnukset 100, 1500); "
                         "ne ovat tarkistettavina taulussa PROBLEM_VN_PalkkaRivit ja varmuuskopiossa /k/kopio.sqlite; "
                         "taulussa PROBLEM_VN_PalkkaRivit on jo aiemman korjauksen rivejä samoilla rivitunnuksilla, joten "
                         "nämä ovat siellä uusilla: 100 \u2192 151"));
        // Read back: the earlier run's rows as they were, the rows of this
        // one where the log says, with their values.
        const QStringList sivussa = korjauskannat::rivitTekstina(kansio, "PROBLEM_VN_PalkkaRivit");
        QCOMPARE(sivussa.size(), 152);
        QCOMPARE(sivussa.mid(0, 150), aiemmat);
        QVERIFY2(sivussa.at(150).startsWith("151|") && sivussa.at(150).contains("|abc"), qPrintable(sivussa.at(150)));
        QVERIFY2(sivussa.at(151).startsWith("1500|") && sivussa.at(151).contains("|abc"), qPrintable(sivussa.at(151)));
    }

    // An earlier repair's PROBLEM_ table holds rowids 1-78 and was made
    // before the table gained PrSelite: rows 1 and 79 set apart now go in
    // beside them, the table gaining the column, under the rowids the log
    // names.
    void aiempiSivutauluIlmanUuttaSaraketta()
    {
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        korjauskannat::sql(kansio, {"CREATE TABLE PROBLEM_VN_PalkkaRivit AS SELECT * FROM VN_PalkkaRivit WHERE rowid > 2000 "
                                    "ORDER BY rowid LIMIT 78",
                                    "ALTER TABLE PROBLEM_VN_PalkkaRivit DROP COLUMN PrSelite",
                                    "UPDATE VN_PalkkaRivit SET PrMaara = 'abc' WHERE rowid IN (1, 79)"});
        const QStringList aiemmat = korjauskannat::rivitTekstina(kansio, "PROBLEM_VN_PalkkaRivit");
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.hylatyt, 2);
        QCOMPARE(ohitettujenKuvaus("/k/VN_PalkkaRivit", r, "/k/kopio.sqlite"),
                 QString("/k/VN_PalkkaRivit: taulusta jäi pois 2 riviä (rivitunnukset 1, 79); "
                         "ne ovat tarkistettavina taulussa PROBLEM_VN_PalkkaRivit ja varmuuskopiossa /k/kopio.sqlite; "
                         "taulussa PROBLEM_VN_PalkkaRivit on jo aiemman korjauksen rivejä samoilla rivitunnuksilla, joten "
                         "nämä ovat siellä uusilla: 1 \u2192 79, 79 \u2192 80"));
        // The earlier rows with the new column empty, this run's with their values.
        const QStringList sivussa = korjauskannat::rivitTekstina(kansio, "PROBLEM_VN_PalkkaRivit");
        QCOMPARE(sivussa.size(), 80);
        for (int i = 0; i < 78; ++i)
            QCOMPARE(sivussa.at(i), aiemmat.at(i) + "|");
        QVERIFY2(sivussa.at(78).startsWith("79|1|1|1|100|abc|") && sivussa.at(78).endsWith("|Tuntipalkka, viikko 1"),
                 qPrintable(sivussa.at(78)));
        QVERIFY2(sivussa.at(79).startsWith("80|14|39|1|118|abc|") && sivussa.at(79).endsWith("|Tuntipalkka, viikko 27"),
                 qPrintable(sivussa.at(79)));
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PalkkaRivit").virhetaso, virhetaso::Ehja);
    }

    void vaurioitunutTietueVieVainRivinsa_data()
    {
        QTest::addColumn<QString>("vaurio");
        QTest::newRow("teksti ei UTF-8") << "utf8";
        QTest::newRow("otsake yli tietueen") << "otsake";
    }

    // A record that does not decode, on a page whose header and cells hold,
    // takes its own row only: the page's other rows stay in the table and
    // the loss is told as that one row.
    void vaurioitunutTietueVieVainRivinsa()
    {
        QFETCH(QString, vaurio);
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        const QStringList ennen = korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit");
        const int koko = korjauskannat::sivukoko(kansio);
        int sivunRiveja = 0;
        for (const quint32 lehti : korjauskannat::puu(kansio, "VN_PalkkaRivit").lehdet) {
            const QList<korjauskannat::Solu> solut = korjauskannat::lehdenSolut(kansio, lehti);
            for (const korjauskannat::Solu &solu : solut) {
                if (solu.rowid != 100)
                    continue;
                sivunRiveja = int(solut.size());
                const qint64 alku = qint64(lehti - 1) * koko;
                // A byte no UTF-8 text holds, or a header longer than the record.
                korjauskannat::kirjoita(kansio, alku + (vaurio == "utf8" ? solu.tekstit.first() : solu.tietue),
                                        QByteArray(1, vaurio == "utf8" ? char(0xff) : char(0x7f)));
            }
        }
        QVERIFY(sivunRiveja > 40);
        const Tarkistus t = tarkistaTaulu(kansio + "/VN_PalkkaRivit");
        QCOMPARE(t.virhetaso, virhetaso::Vaurioitunut);
        // (SQLite's own check may see the header's overrun too.)
        QVERIFY2(t.havainnot.contains("1 vaurioitunutta riviä") && t.havainnot.filter("vaurioitunutta sivua").isEmpty(), qPrintable(t.havainnot.join('\n')));
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 2879);
        QCOMPARE(r.epailyttavat, 0);
        QCOMPARE(r.hylatyt, 0);
        QCOMPARE(r.ohitetutRivit, 1);
        QCOMPARE(r.alueet, (QList<OhitettuAlue> {{100, 100}}));
        QCOMPARE(ohitettujenKuvaus("/k/VN_PalkkaRivit", r, "/k/kopio.sqlite"),
                 QString("/k/VN_PalkkaRivit: taulusta jäi pois 1 riviä (rivitunnukset 100); ne ovat vain varmuuskopiossa /k/kopio.sqlite"));
        QStringList pidetyt = ennen;
        pidetyt.removeIf([](const QString &rivi) { return rivi.startsWith("100|"); });
        QCOMPARE(korjauskannat::rivitTekstina(kansio, "VN_PalkkaRivit"), pidetyt);
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PalkkaRivit").virhetaso, virhetaso::Ehja);
    }

    // A row whose values do not fit their columns is kept readable beside
    // the table whatever its size: rows running over overflow pages too.
    void sopimatonYlivuotavaRiviTallessa()
    {
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        korjauskannat::sql(kansio, Schema::createStatements(*schema::companyTable("VN_HENKILOT")));
        QStringList lauseet;
        for (int h = 1001; h <= 1004; ++h)
            lauseet << QString("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Lisatietoja) VALUES (%1, 'Suku%1', '%2')").arg(h).arg(QString(6000, u'a'));
        lauseet << "UPDATE VN_HENKILOT SET TuntiPalkka = 'abc' WHERE TekijaNro = 1002"
                << "UPDATE VN_HENKILOT SET PoimijaNro = 2.5 WHERE TekijaNro = 1003";
        korjauskannat::sql(kansio, lauseet);
        const Tarkistus t = tarkistaTaulu(kansio + "/VN_HENKILOT");
        QCOMPARE(t.virhetaso, virhetaso::Vaurioitunut);
        QCOMPARE(t.havainnot, QStringList {"2 riviä, joiden arvot eivät kelpaa sarakkeilleen"});
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_HENKILOT");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.kopioidut, 2);
        QCOMPARE(r.hylatyt, 2);
        QCOMPARE(r.ohitetutRivit, 2);
        QCOMPARE(korjauskannat::kysy(kansio, "SELECT count(*) FROM VN_HENKILOT WHERE TekijaNro IN (1001, 1004)"), 2);
        QCOMPARE(korjauskannat::kysy(kansio, "SELECT count(*) FROM PROBLEM_VN_HENKILOT WHERE TekijaNro IN (1002, 1003) AND length(Lisatietoja) = 6000"), 2);
        QCOMPARE(korjauskannat::eheys(kansio + "/tietokanta.sqlite"), QStringList());
    }

    // In write-ahead mode the newest rows may stand only in the -wal file:
    // they are moved into the database before its pages are read. While
    // another program reads the database they cannot be, and the rebuild is
    // refused with the table as it was.
    void tyotiedostonRivitMukana_data()
    {
        QTest::addColumn<bool>("lukijaAuki");
        QTest::newRow("ei muita") << false;
        QTest::newRow("toinen lukee") << true;
    }
    void tyotiedostonRivitMukana()
    {
        QFETCH(bool, lukijaAuki);
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        const QByteArray tiedosto = QFile::encodeName(kansio + "/tietokanta.sqlite");
        sqlite3 *kirjoittaja = nullptr;
        sqlite3_open(tiedosto.constData(), &kirjoittaja);
        sqlite3_exec(kirjoittaja, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                                  "INSERT INTO PTILIT (Nro, TilinNro, TilinNimi) VALUES (4, 'FI44', 'Neljä'), (5, 'FI55', 'Viisi')",
                     nullptr, nullptr, nullptr);
        QVERIFY(QFileInfo(kansio + "/tietokanta.sqlite-wal").size() > 0);
        sqlite3 *lukija = nullptr;
        sqlite3_stmt *luku = nullptr;
        if (lukijaAuki) {
            sqlite3_open(tiedosto.constData(), &lukija);
            sqlite3_prepare_v2(lukija, "SELECT Nro FROM PTILIT", -1, &luku, nullptr);
            QCOMPARE(sqlite3_step(luku), SQLITE_ROW);
        }
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/PTILIT");
        sqlite3_finalize(luku);
        sqlite3_close(lukija);
        sqlite3_close(kirjoittaja);
        QCOMPARE(r.tulos, lukijaAuki ? Uudelleenrakennus::Tulos::Epaonnistui : Uudelleenrakennus::Tulos::Onnistui);
        QCOMPARE(r.kopioidut, lukijaAuki ? 0 : 5);
        QCOMPARE(korjauskannat::riveja(kansio, "PTILIT"), 5);
        QCOMPARE(korjauskannat::kysy(kansio, "SELECT count(*) FROM PTILIT WHERE TilinNimi IN ('Neljä', 'Viisi')"), 2);
    }

    // The damaged table's pages, no longer in the schema, are found by the
    // check of the whole file, which only reads: pages of a table's rows
    // that nothing uses are given back only once the tables are rebuilt.
    void tiedostonTarkistusVapauttaaSivut()
    {
        const QString kansio = uusiKansio();
        korjauskannat::sivuvaurio(kansio);
        QCOMPARE(rakennaTauluUudelleen(kansio + "/Rivit").tulos, Uudelleenrakennus::Tulos::Onnistui);
        const QString tiedosto = kansio + "/tietokanta.sqlite";
        QVERIFY(!korjauskannat::eheys(tiedosto).isEmpty());
        const QByteArray ennen = [&] { QFile f(tiedosto); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        const TiedostonTarkistus t = tarkistaTiedosto(tiedosto);
        QVERIFY(!t.ehja());
        QVERIFY(t.taulunSivuja > 0);
        QCOMPARE(t.havaintoja, t.kayttamattomia);
        QVERIFY(!t.siivottavissa(false));
        QVERIFY(t.siivottavissa(true));
        QFile f(tiedosto);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), ennen);
        const TiedostonTarkistus siivottu = siivoaTiedosto(tiedosto);
        QVERIFY2(siivottu.ehja(), qPrintable(siivottu.kuvaus()));
        QCOMPARE(korjauskannat::eheys(tiedosto), QStringList());
        QVERIFY(tarkistaTiedosto(tiedosto).ehja());
    }

    // The tidy-up keeps every row's rowid, also in a table whose rowid no
    // column stands for and no index holds (a table of another program):
    // the rowids the log names are the backup's, and a row copied back
    // from it keeps its own.
    void siivousPitaaRivitunnukset()
    {
        const QString kansio = uusiKansio();
        korjauskannat::ilmanAutoInc(kansio);
        QStringList lauseet {"DELETE FROM Muistio"};
        for (int i = 1; i <= 300; ++i)
            lauseet << QString("INSERT INTO Muistio (rowid, Teksti) VALUES (%1, 'Muistio %1')").arg(i);
        lauseet << "DELETE FROM Muistio WHERE rowid BETWEEN 100 AND 110";
        korjauskannat::sql(kansio, lauseet);
        const QStringList ennen = korjauskannat::rivitTekstina(kansio, "Muistio");
        QCOMPARE(ennen.size(), 289);
        const QString tiedosto = kansio + "/tietokanta.sqlite";
        const TiedostonTarkistus siivottu = siivoaTiedosto(tiedosto);
        QVERIFY2(siivottu.ehja(), qPrintable(siivottu.kuvaus()));
        QCOMPARE(korjauskannat::rivitTekstina(kansio, "Muistio"), ennen);
        QCOMPARE(korjauskannat::kysy(kansio, "SELECT count(*) FROM sqlite_master WHERE type = 'index'"), 0);
        QCOMPARE(korjauskannat::eheys(tiedosto), QStringList());
    }

    void tiedostonTarkistusKertooVauriot()
    {
        const QString kansio = uusiKansio();
        korjauskannat::sivuvaurio(kansio);
        const TiedostonTarkistus t = tarkistaTiedosto(kansio + "/tietokanta.sqlite");
        QVERIFY(!t.ehja());
        QVERIFY(!t.siivottavissa(true));
        QVERIFY(!t.havainnot.isEmpty());
    }

    // The integrity check's findings are all counted: a copy of one of a
    // table's leaves over its root hides the table's other pages, and
    // their finding is not cut off behind a hundred unused pages.
    void kaikkiHavainnotLasketaan()
    {
        const QString kansio = uusiKansio();
        korjauskannat::palkkarivit(kansio);
        const korjauskannat::Puu puu = korjauskannat::puu(kansio, "VN_PalkkaRivit");
        const int koko = korjauskannat::sivukoko(kansio);
        korjauskannat::kirjoita(kansio, qint64(puu.sisasivut.first() - 1) * koko, korjauskannat::lueSivu(kansio, puu.lehdet.at(3)));
        const TiedostonTarkistus t = tarkistaTiedosto(kansio + "/tietokanta.sqlite");
        QVERIFY(t.havaintoja > t.kayttamattomia);
        // Every leaf, the one copied over the root among them.
        QCOMPARE(t.taulunSivuja, int(puu.lehdet.size()));
        QVERIFY(!t.siivottavissa(false));
        const Tarkistus taulu = tarkistaTaulu(kansio + "/VN_PalkkaRivit");
        QCOMPARE(taulu.virhetaso, virhetaso::Vaurioitunut);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PalkkaRivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.ohitetutRivit, 0);
        QCOMPARE(korjauskannat::riveja(kansio, "VN_PalkkaRivit"), 2880);
    }

    // A repair killed anywhere, its tidy-up included, and run again leaves
    // the file sound with every row outside the damaged page.
    void keskeytettyKorjausToisellaAjolla()
    {
        const QString kansio = m_juuri.filePath("kaatuvakorjaus");
        const QString tiedosto = kansio + "/tietokanta.sqlite";
        QList<qint64> sivulla;
        const auto jarjesta = [kansio, &sivulla] {
            QDir(kansio).removeRecursively();
            korjauskannat::sivuvaurio(kansio, &sivulla);
        };
        // The repair's write steps as a run takes them: the backup, the
        // rebuild, the tidy-up.
        const auto korjaa = [kansio, tiedosto] {
            TBDEUtil util;
            QString virhe;
            if (!util.varmuuskopioi(tiedosto, virhe) || rakennaTauluUudelleen(kansio + "/Rivit").tulos != Uudelleenrakennus::Tulos::Onnistui
                || !siivoaTiedosto(tiedosto).ehja())
                throw std::runtime_error("repair failed");
        };
        const auto sisalto = [](const QString &polku) {
            QFile f(polku);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        jarjesta();
        const QByteArray alussa = sisalto(tiedosto);
        const crashtrial::ChildRun kokonainen = crashtrial::runInChild(korjaa, 0);
        QVERIFY(kokonainen.finished);
        const QString jalkeen = crashtrial::dump(tiedosto, {"Rivit"});
        QVERIFY2(jalkeen.contains("integrity_check: 'ok'"), qPrintable(jalkeen.right(600)));
        QCOMPARE(korjauskannat::riveja(kansio, "Rivit"), 2000 - int(sivulla.size()));
        for (const long kohta : crashtrial::killPoints(kokonainen.calls, 60)) {
            jarjesta();
            QVERIFY(crashtrial::runInChild(korjaa, kohta).killed);
            // Before the backup is whole the file is as it was; a backup
            // there is has every byte of it.
            const QStringList varmistukset = TBDEUtil::varmistukset(tiedosto);
            QVERIFY2(varmistukset.isEmpty() ? sisalto(tiedosto) == alussa : sisalto(varmistukset.first()) == alussa,
                     qPrintable(QString("kohta %1").arg(kohta)));
            QVERIFY(crashtrial::runInChild(korjaa, 0).finished);
            QVERIFY2(crashtrial::dump(tiedosto, {"Rivit"}) == jalkeen, qPrintable(QString("kohta %1").arg(kohta)));
        }
    }

    // A new company passes the check table by table and as a whole file.
    void uusiYritysOnEhja()
    {
        const QString perus = uusiKansio();
        QDir().mkpath(perus);
        {
            Database db;
            db.openFile(perus + "/tietokanta.sqlite");
            schema::testdata::buildBaseData(db);
        }
        const QString yritys = uusiKansio();
        QDir().mkpath(yritys);
        PerusteHakemisto = perus + "/";
        QVERIFY(PerustaYrityksenAineisto(yritys, schema::testdata::SecondYear, schema::testdata::FarmModel));
        for (const TableDef &taulu : schema::companyTables()) {
            const Tarkistus t = tarkistaTaulu(yritys + "/" + taulu.name);
            QVERIFY2(t.tulos == 0 && t.virhetaso == virhetaso::Ehja, qPrintable(taulu.name + ": " + t.havainnot.join("; ")));
        }
        QVERIFY(tarkistaTiedosto(yritys + "/tietokanta.sqlite").ehja());
    }

    // A row without its whole key gets one: the blank of each empty key field.
    void avaimetonRiviSaaAvaimen()
    {
        const QString kansio = uusiKansio();
        korjauskannat::sql(kansio, {"CREATE TABLE VN_PM_Mallit (MalliNro INTEGER, Yleinen INTEGER, TekijaNro INTEGER, "
                                    "MalliNimi TEXT, Luotu TEXT, Luoja TEXT, Muokattu TEXT, Muokkaaja TEXT)",
                                    "INSERT INTO VN_PM_Mallit (MalliNro, MalliNimi) VALUES (0, 'Ei valittu')"});
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PM_Mallit").virhetaso, virhetaso::Rakenne);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/VN_PM_Mallit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QCOMPARE(r.avaimetAnnettu, 1);
        QCOMPARE(r.avainrikkeet, 0);
        QCOMPARE(korjauskannat::kysy(kansio, "SELECT count(*) FROM VN_PM_Mallit WHERE MalliNro = 0 AND Yleinen = 0 "
                                             "AND TekijaNro = 0 AND MalliNimi = 'Ei valittu'"), 1);
        QCOMPARE(tarkistaTaulu(kansio + "/VN_PM_Mallit").virhetaso, virhetaso::Ehja);
    }

    // A catalogue table the file lacks is listed and made empty.
    void puuttuvaLuettelonTauluLuodaan()
    {
        const QString kansio = uusiKansio();
        QDir().mkpath(kansio);
        {
            Database db;
            db.openFile(kansio + "/tietokanta.sqlite");
            for (const TableDef &taulu : schema::baseDataTables())
                if (taulu.name != "Kunta")
                    for (const QString &lause : Schema::createStatements(taulu))
                        db.execute(lause);
        }
        const Tarkistus t = tarkistaTaulu(kansio + "/Kunta");
        QCOMPARE(t.tulos, 0);
        QCOMPARE(t.virhetaso, virhetaso::Rakenne);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/Kunta");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QVERIFY(r.luotu);
        QCOMPARE(korjauskannat::riveja(kansio, "Kunta"), 0);
        QCOMPARE(tarkistaTaulu(kansio + "/Kunta").virhetaso, virhetaso::Ehja);
        // A table no catalogue of the file knows is not made.
        QCOMPARE(tarkistaTaulu(kansio + "/EiOle").tulos, int(SQLITE_NOTFOUND));
    }

    void varattuTietokantaEiKorjaudu()
    {
        const QString kansio = uusiKansio();
        korjauskannat::indeksivaurio(kansio);
        sqlite3 *toinen = nullptr;
        sqlite3_open(QFile::encodeName(kansio + "/tietokanta.sqlite").constData(), &toinen);
        sqlite3_exec(toinen, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/PTILIT");
        QCOMPARE(r.tulos, Uudelleenrakennus::Tulos::Epaonnistui);
        sqlite3_exec(toinen, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(toinen);
        QCOMPARE(korjauskannat::riveja(kansio, "PTILIT"), 3);
    }

    // A killed rebuild leaves the table as it was or wholly rebuilt.
    void keskeytettyUudelleenrakennus()
    {
        const QString kansio = m_juuri.filePath("kaatuva");
        crashtrial::Trial koe;
        koe.arrange = [kansio] {
            QDir(kansio).removeRecursively();
            korjauskannat::kaksoisavaimet(kansio);
        };
        koe.operation = [kansio] {
            if (rakennaTauluUudelleen(kansio + "/PTILIT").tulos != Uudelleenrakennus::Tulos::Onnistui)
                throw std::runtime_error("rebuild failed");
        };
        koe.state = [kansio] { return crashtrial::dump(kansio + "/tietokanta.sqlite", {"PTILIT", "KEYVIOL_PTILIT", "PROBLEM_PTILIT"}); };
        QCOMPARE(crashtrial::run(koe), QString());
    }

    void autoIncTaulut_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::addColumn<bool>("listalla");
        QTest::newRow("Henkilo") << "/x/Henkilo" << true;
        QTest::newRow("kirjainkoko") << "/x/henkilo" << true;
        QTest::newRow("VNAYTE") << "/x/sub/VNAYTE" << true;
        QTest::newRow("PTILIT") << "/x/PTILIT" << false;
    }
    void autoIncTaulut()
    {
        QFETCH(QString, polku);
        QFETCH(bool, listalla);
        QCOMPARE(IsAutoIncTable(polku), listalla);
    }

    void autoIncKorjausSiirtaaNollatJaNegatiiviset()
    {
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        QString kentta;
        int siirretyt = 0;
        QCOMPARE(FixAutoInc(kansio + "/Henkilo", kentta, siirretyt), 1);
        QCOMPARE(kentta, QString("Nro"));
        QCOMPARE(siirretyt, 2);
        QCOMPARE(korjauskannat::riveja(kansio, "Henkilo"), 2);
        QCOMPARE(korjauskannat::riveja(kansio, "KEYVIOL_Henkilo"), 2);
        QCOMPARE(FixAutoInc(QString(), kentta, siirretyt), -1);
        const QString ilman = uusiKansio();
        korjauskannat::ilmanAutoInc(ilman);
        QCOMPARE(FixAutoInc(ilman + "/Muistio", kentta, siirretyt), 0);
    }

    void varmuuskopioKerranAjossa()
    {
        Clock::FixedScope kello(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        TBDEUtil util;
        QString virhe;
        QVERIFY(util.varmuuskopioi(kansio + "/tietokanta.sqlite", virhe));
        const QString kopio = util.varmuuskopio(kansio + "/tietokanta.sqlite");
        QCOMPARE(QFileInfo(kopio).fileName(), QString("tietokanta-varmistus-20261213-100000.sqlite"));
        QCOMPARE(QFile::permissions(kopio) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(util.varmuuskopioi(kansio + "/tietokanta.sqlite", virhe));
        QCOMPARE(QDir(kansio).entryList({"*varmistus*"}), QStringList {"tietokanta-varmistus-20261213-100000.sqlite"});
        QCOMPARE(korjauskannat::riveja(QFileInfo(kopio).path(), "PTILIT"), 3);
    }

    // A backup killed at any point leaves its whole copy or nothing once the
    // next start has swept; a work file the tool did not record stays.
    void keskeytettyVarmuuskopioLakaistaan()
    {
        Clock::FixedScope kello(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        const QString vieras = kansio + "/tietokanta-varmistus-20261201-100000.sqlite.tmp";
        QFile f(vieras);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const auto varmista = [kansio] {
            TBDEUtil util;
            QString virhe;
            if (!util.varmuuskopioi(kansio + "/tietokanta.sqlite", virhe))
                throw std::runtime_error(virhe.toStdString());
        };
        const auto omat = [kansio] {
            QStringList nimet = QDir(kansio).entryList({"tietokanta-varmistus-*"}, QDir::Files);
            nimet.removeAll("tietokanta-varmistus-20261201-100000.sqlite.tmp");
            return nimet;
        };
        const auto poistaOmat = [&] {
            for (const QString &n : omat())
                QFile::remove(kansio + u'/' + n);
        };
        const crashtrial::ChildRun kokonainen = crashtrial::runInChild(varmista, 0);
        QVERIFY(kokonainen.finished);
        const QStringList valmis {"tietokanta-varmistus-20261213-100000.sqlite"};
        QCOMPARE(omat(), valmis);
        for (const long kohta : crashtrial::killPoints(kokonainen.calls, 40)) {
            poistaOmat();
            QVERIFY(crashtrial::runInChild(varmista, kohta).killed);
            tyotiedostot::siivoa();
            const QStringList jaljella = omat();
            QVERIFY2(jaljella.isEmpty() || jaljella == valmis, qPrintable(QString("kohta %1: %2").arg(kohta).arg(jaljella.join(", "))));
        }
        QVERIFY(QFileInfo::exists(vieras));
    }

    void taulunTiedot()
    {
        const QString kansio = uusiKansio();
        korjauskannat::ehja(kansio);
        TBDEUtil util;
        QVERIFY(util.FillCURProps(kansio + "/PTILIT"));
        QCOMPARE(util.Props.iFields, int(schema::companyTable("PTILIT")->fields.size()));
        QVERIFY(util.Props.iIndexes >= 1);
        QCOMPARE(util.Props.szCodePage, QString("UTF-8"));
        QVERIFY(util.Props.iBlockSize > 0);
        QVERIFY(!util.FillCURProps(kansio + "/EiOle"));
    }

    void lainausKopioiYhteisetSarakkeet()
    {
        const QString kohde = uusiKansio();
        korjauskannat::kaksoisavaimet(kohde);
        const QString lahde = uusiKansio();
        korjauskannat::ehja(lahde);
        QStringList loki;
        QCOMPARE(lainaaRakenne(lahde + "/tietokanta.sqlite", kohde + "/PTILIT", [&loki](const QString &r) { loki << r; }),
                 LainausTulos::Epaonnistui); // the source's key refuses the duplicate Nro 2
        QCOMPARE(korjauskannat::riveja(kohde, "PTILIT"), 4);
        QCOMPARE(korjauskannat::riveja(kohde, "CopyOfPTILIT"), -1);

        const QString toinen = uusiKansio();
        korjauskannat::ehja(toinen);
        loki.clear();
        QCOMPARE(lainaaRakenne(kohde + "/tietokanta.sqlite", toinen + "/PTILIT", [&loki](const QString &r) { loki << r; }),
                 LainausTulos::Onnistui);
        QCOMPARE(loki.first(), QString("Tehdään alkuperäisestä taulusta varmuuskopio."));
        QCOMPARE(loki.last(), QString("Taulun korjaus lainaamalla rakenne toisesta taulusta suoritettu."));
        QCOMPARE(korjauskannat::riveja(toinen, "PTILIT"), 3);
        QCOMPARE(korjauskannat::riveja(toinen, "CopyOfPTILIT"), -1);
    }

    // The other file's trigger is not installed (nor run by the copy back);
    // its table and indexes are.
    void lainausJattaaLiipaisimetPois()
    {
        const QString lahde = uusiKansio();
        korjauskannat::ehja(lahde);
        korjauskannat::sql(lahde, {"CREATE TRIGGER Pahis AFTER INSERT ON PTILIT BEGIN DELETE FROM Henkilo; END",
                                   "CREATE VIEW PTILIT_Nakyma AS SELECT * FROM PTILIT"});
        const QString kohde = uusiKansio();
        korjauskannat::ehja(kohde);
        QStringList loki;
        QVERIFY2(lainaaRakenne(lahde + "/tietokanta.sqlite", kohde + "/PTILIT", [&loki](const QString &r) { loki << r; })
                     == LainausTulos::Onnistui,
                 qPrintable(loki.join('\n')));
        QCOMPARE(korjauskannat::riveja(kohde, "PTILIT"), 3);
        QCOMPARE(korjauskannat::riveja(kohde, "Henkilo"), 4);
        QCOMPARE(korjauskannat::kysy(kohde, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view') "
                                            "AND name IN ('Pahis', 'PTILIT_Nakyma')"), 0);
        QCOMPARE(korjauskannat::kysy(kohde, "SELECT count(*) FROM sqlite_master WHERE name = 'PTILIT_Nimi'"), 1);
    }

    // A statement of the other file that does more than create the table or
    // its index refuses the borrow; the table stays as it was.
    void lainausTorjuuMuutLauseet_data()
    {
        QTest::addColumn<QString>("muutos");
        QTest::newRow("toinen lause perässä")
            << "UPDATE sqlite_master SET sql = 'CREATE INDEX PTILIT_Nimi ON PTILIT (TilinNimi); DROP TABLE Henkilo' "
               "WHERE name = 'PTILIT_Nimi'";
        QTest::newRow("taulun perässä toinen lause")
            << "UPDATE sqlite_master SET sql = sql || '; DROP TABLE Henkilo' WHERE name = 'PTILIT'";
    }
    void lainausTorjuuMuutLauseet()
    {
        QFETCH(QString, muutos);
        const QString lahde = uusiKansio();
        korjauskannat::ehja(lahde);
        korjauskannat::sql(lahde, {"PRAGMA writable_schema = ON", muutos, "PRAGMA writable_schema = OFF"});
        const QString kohde = uusiKansio();
        korjauskannat::ehja(kohde);
        QStringList loki;
        QCOMPARE(lainaaRakenne(lahde + "/tietokanta.sqlite", kohde + "/PTILIT", [&loki](const QString &r) { loki << r; }),
                 LainausTulos::Epaonnistui);
        QVERIFY2(loki.last().contains("rakennetta ei lainata"), qPrintable(loki.join('\n')));
        QCOMPARE(korjauskannat::riveja(kohde, "PTILIT"), 3);
        QCOMPARE(korjauskannat::riveja(kohde, "Henkilo"), 4);
        QCOMPARE(korjauskannat::riveja(kohde, "CopyOfPTILIT"), -1);
        QCOMPARE(korjauskannat::kysy(kohde, "SELECT count(*) FROM sqlite_master WHERE tbl_name = 'Henkilo' AND type = 'index'"), 0);
    }
};

QTEST_GUILESS_MAIN(TstKorjausmoottori)
#include "tst_korjausmoottori.moc"
