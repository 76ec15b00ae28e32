#include "korjauskannat.h"

#include "crashtrial/crashtrial.h"

#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"
#include "repair/autoinc.h"
#include "repair/lainausrakenne.h"
#include "repair/tarkistus.h"
#include "data/schema/tablecatalogue.h"
#include "repair/korjausistunto.h"
#include "repair/uudelleenrakennus.h"

#include <QDir>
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

    void vaurioitunutSivuOhitetaan()
    {
        const QString kansio = uusiKansio();
        const int ennen = korjauskannat::sivuvaurio(kansio);
        const Uudelleenrakennus r = rakennaTauluUudelleen(kansio + "/Rivit");
        QVERIFY2(r.tulos == Uudelleenrakennus::Tulos::Onnistui, qPrintable(r.virhe));
        QVERIFY(r.ohitetutAlueet >= 1);
        const int jalkeen = korjauskannat::riveja(kansio, "Rivit");
        QCOMPARE(jalkeen, r.kopioidut);
        QVERIFY2(jalkeen < ennen && jalkeen > ennen - 100, qPrintable(QString::number(jalkeen)));
        QCOMPARE(tarkistaTaulu(kansio + "/Rivit").virhetaso, virhetaso::Ehja);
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
        koe.state = [kansio] { return crashtrial::dump(kansio + "/tietokanta.sqlite", {"PTILIT", "KEYVIOL_PTILIT", "PTILIT_VANHA_KORJAUS"}); };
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
        QVERIFY(util.varmuuskopioi(kansio + "/tietokanta.sqlite", virhe));
        QCOMPARE(QDir(kansio).entryList({"*varmistus*"}).size(), 1);
        QCOMPARE(korjauskannat::riveja(QFileInfo(kopio).path(), "PTILIT"), 3);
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
};

QTEST_GUILESS_MAIN(TstKorjausmoottori)
#include "tst_korjausmoottori.moc"
