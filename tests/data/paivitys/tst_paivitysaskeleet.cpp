/*
 * Tests single upgrade steps and conversions on company databases built at a chosen stored version
 * by VanhaYritys. Most tests insert the rows or settings a step acts on, run the whole chain with
 * paivita, and then query the rows, the TIEDOT values, the log or the message boxes. A few call
 * one conversion directly on an open Database, with its TIEDOT key set or cleared, to show that
 * the key decides whether the conversion runs. lisaaPalkkalaji and lkm are shorthand used
 * throughout for adding a pay type and reading a count.
 */
#include "banking/iban.h"
#include "data/paivitys/bickonversiot.h"
#include "data/paivitys/palkkalajikorjaukset.h"
#include "data/paivitys/tilikartta.h"
#include "testimain.h"
#include "vanhayritys.h"

namespace {

// Adds a pay type named 'Oma' of type 3 for the given year and number, with unit price hinta,
// which defaults to 0.
void lisaaPalkkalaji(const VanhaYritys &y, int vuosi, int nro, double hinta = 0)
{
    y.sql("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAHinta) VALUES (?, ?, 'Oma', 3, ?)",
          {vuosi, nro, hinta});
}

// Runs a query through the company's arvo and returns its first value as an int. QVariant::toInt
// gives 0 when the value does not convert.
int lkm(const VanhaYritys &y, const QString &lause, const QVariantList &arvot = {})
{
    return y.arvo(lause, arvot).toInt();
}

} // namespace

class TestPaivitysAskeleet : public QObject {
    Q_OBJECT

private slots:
    // The closing fixes of the step to 2004.12 run again on a second pass:
    // only the employees' social-security percentage changes back.
    void palkkalajikorjauksetKahdesti()
    {
        VanhaYritys y(QStringLiteral("2004.11"));
        lisaaPalkkalaji(y, 2016, 3510);
        lisaaPalkkalaji(y, 2016, 3500, 3.9);
        lisaaPalkkalaji(y, 2016, 1410);
        y.sql("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi) VALUES (2016)");
        QVERIFY(y.paivita());
        const int lajeja = lkm(y, "SELECT COUNT(*) FROM VN_PALKKALAJIT");
        QVERIFY(lajeja > 3);
        // The first pass removes the company's own 3510 and leaves a single 1410 rather than
        // adding a second one. It also sets the 3500 price to 4.70 and the employees' percentage
        // to 1.5.
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLNro = 3510"), 0);
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLNro = 1410"), 1);
        QCOMPARE(y.arvo("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLNro = 3500").toDouble(), 4.70);
        QCOMPARE(y.arvo("SELECT TekijaSvMaksuPros FROM VN_LASKENTATIEDOT").toDouble(), 1.5);

        y.sql("UPDATE VN_LASKENTATIEDOT SET TekijaSvMaksuPros = 1.9");
        y.sql("UPDATE VN_PALKKALAJIT SET PLAHinta = 5 WHERE PLNro = 3500");
        // Both DATA and user_version are set back so that neither says the steps ran, and the next
        // paivita starts the chain from 2004.11 again.
        y.asetaTiedot("VEXARO", "DATA", "2004.11");
        y.sql("PRAGMA user_version = 0");
        QVERIFY(y.paivita());
        // The second pass adds no pay types, and both edited values return: the price of 5 goes
        // back to 4.70 and the percentage of 1.9 goes back to 1.5.
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM VN_PALKKALAJIT"), lajeja);
        QCOMPARE(y.arvo("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLNro = 3500").toDouble(), 4.70);
        QCOMPARE(y.arvo("SELECT TekijaSvMaksuPros FROM VN_LASKENTATIEDOT").toDouble(), 1.5);
    }

    void epaSotuton_data()
    {
        QTest::addColumn<double>("epaSotu");
        QTest::addColumn<double>("odotettu");
        // EPASotuton is EPA less EPASotu, held at zero: 1000 - 400 gives 600, while 1000 - 1200
        // gives 0 rather than -200.
        QTest::newRow("osa sotuton") << 400.0 << 600.0;
        QTest::newRow("ei sotutonta") << 1200.0 << 0.0;
    }

    void epaSotuton()
    {
        QFETCH(double, epaSotu);
        QFETCH(double, odotettu);
        VanhaYritys y(QStringLiteral("2004.11"));
        y.sql("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, EPA, EPASotu, UlkOpVah) VALUES (1, 2004, 1000, ?, 0)", {epaSotu});
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT EPASotuton FROM VN_PALKAT").toDouble(), odotettu);
    }

    void hetunSyntymaaika()
    {
        VanhaYritys y(QStringLiteral("2006.12"));
        // A full Hetu is kept as it is. One with only six characters gets "19" put before its last
        // two, so 010203 becomes 01021903.
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Hetu) VALUES (1, '010203-123A'), (2, '010203')");
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT Hetu FROM VN_HENKILOT WHERE TekijaNro = 1").toString(), QStringLiteral("010203-123A"));
        QCOMPARE(y.arvo("SELECT Hetu FROM VN_HENKILOT WHERE TekijaNro = 2").toString(), QStringLiteral("01021903"));
    }

    void puhelinLyhenee()
    {
        VanhaYritys y(QStringLiteral("2005.31"));
        IniFile ohjaus(y.hakemisto() + "VXOhjaus.ini");
        // A 20-digit phone number is cut in two steps, first to 17 characters and then to 13. The
        // log shows the 17 line before the 13 one, and the stored value ends as the first 13
        // digits.
        ohjaus.writeString("VerotusYhteyshenkilo", "Puhelin", "12345678901234567890");
        QVERIFY(y.paivita());
        QCOMPARE(ohjaus.readString("VerotusYhteyshenkilo", "Puhelin", QString()), QStringLiteral("1234567890123"));
        const QString loki = y.loki();
        QVERIFY(loki.contains("Korjataan VerotusYhteyshenkilo / Puhelin 17 merkkiin"));
        QVERIFY(loki.indexOf("Puhelin 17") < loki.indexOf("Puhelin 13 merkkiin"));
    }

    void vx200711Fix()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        y.sql("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi) VALUES (1, 2007)");
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, ElakeVakuutus) VALUES (1, 2), (2, 5)");
        lisaaPalkkalaji(y, 2007, 8210);
        // With the key holding a date, VX200711Fix does nothing: HenkiloPiiri stays null and the
        // key keeps its value. With the key emptied, it sets HenkiloPiiri to 1, turns
        // ElakeVakuutus 2 into 1 while 5 stays, renames pay type 8210 and writes the current time
        // to the key.
        y.asetaTiedot("VEXARO", "VX200711Fix", "1.1.2008 10:00:00");
        Database db;
        db.open(y.hakemisto());
        VX200711Fix(db, y.hakemisto());
        QVERIFY(y.arvo("SELECT HenkiloPiiri FROM VN_PALKAT").isNull());
        QCOMPARE(y.tiedot("VEXARO", "VX200711Fix"), QStringLiteral("1.1.2008 10:00:00"));

        y.asetaTiedot("VEXARO", "VX200711Fix", "");
        VX200711Fix(db, y.hakemisto());
        QCOMPARE(y.arvo("SELECT HenkiloPiiri FROM VN_PALKAT").toString(), QStringLiteral("1"));
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM VN_HENKILOT WHERE ElakeVakuutus = 1"), 1);
        QCOMPARE(y.arvo("SELECT PLNimi FROM VN_PALKKALAJIT WHERE PLNro = 8210").toString(), QStringLiteral("Työntekijän eläkemaksu"));
        QCOMPARE(y.tiedot("VEXARO", "VX200711Fix"), QStringLiteral("15.06.2017 12:00:00"));
    }

    // The upgrade over 2007.11 of a company already in 2017 records the
    // conversion, so that the pay-year change does not run it again.
    void vx200711FixPaivityksessa()
    {
        VanhaYritys y(QStringLiteral("2006.22"));
        // With pay year 2007, the upgrade past 2007.11 runs the fix and stores its time, so a
        // later change of pay year finds the key already set.
        y.sql("UPDATE VN_OHJAUSTIEDOT SET PalkkaVuosi = 2007");
        QVERIFY(y.paivita());
        QCOMPARE(y.tiedot("VEXARO", "VX200711Fix"), QStringLiteral("15.06.2017 12:00:00"));
        QVERIFY(y.loki().contains("Laitetaan puuttuva henkilöpiiri ja vak 2&3->1"));
    }

    void malli999()
    {
        VanhaYritys y(QStringLiteral("2004.11"));
        // Model 999, set in both OHJELMAT and TYYPPI, ends as 311 with a new description, and
        // TiliK is refilled to five rows.
        y.asetaTiedot("OHJELMAT", "VEXARO", "999");
        y.asetaTiedot("VEXARO", "TYYPPI", "999");
        QVERIFY(y.paivita());
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM TiliK"), 5); // the farm chart's later version
        QCOMPARE(y.tiedot("OHJELMAT", "VEXARO"), QStringLiteral("311"));
        QCOMPARE(y.tiedot("VEXARO", "TYYPPI"), QStringLiteral("311"));
        QCOMPARE(y.tiedot("VEXARO", "kuvaus"), QStringLiteral("Liikeyritys perustililuettelo"));
    }

    void kirjanpitotaulujenUusinta_data()
    {
        QTest::addColumn<bool>("kirjanpito");
        QTest::newRow("ei kirjanpitoa") << false;
        QTest::newRow("kirjanpito") << true;
    }

    void kirjanpitotaulujenUusinta()
    {
        QFETCH(bool, kirjanpito);
        VanhaYritys y(QStringLiteral("2010.12"));
        y.sql("INSERT INTO TiliK (TiliNro, Selite) VALUES ('9999', 'Oma tili')");
        // The bookkeeping table "vien" decides the case. With it, the company's own TiliK row
        // survives and ALVRyhmaID is not added. Without it, TiliK is rebuilt, losing the row and
        // gaining the column.
        if (kirjanpito) {
            Database db;
            db.open(y.hakemisto());
            Schema::createTable(db, *schema::bookkeepingTable("vien"));
        }
        QVERIFY(y.paivita());
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM TiliK WHERE TiliNro = '9999'"), kirjanpito ? 1 : 0);
        QCOMPARE(y.rakenne("TiliK").fieldIndex("ALVRyhmaID") >= 0, !kirjanpito);
    }

    // The upgrade's rebuild of the collection-kind sums counts a pay's rows
    // as its calculation does. Holiday pay (kind 501): 300,00 paid, 50,00
    // taken back by a minus quantity (-1 x 50,00) and 100,00 by a pay type
    // that deducts (1 x -100,00) leave 150,00. Advances (kind 603): 500,00
    // deducted (1 x -500,00), 200,00 of it taken back (-1 x -200,00) and
    // 40,00 typed as a total without a price leave 340,00 deducted.
    void kerailylajiSummatOikaisuista()
    {
        VanhaYritys y(QStringLiteral("2008.22"));
        {
            Database db;
            db.open(y.hakemisto());
            Schema::createTable(db, *schema::companyTable("VN_KerailyPalkkaLajit"));
        }
        y.sql("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES "
              "(2016, 1410, 501), (2016, 1411, 501), (2016, 7300, 603)");
        // Lomaraha and Ennakot start at 9 to show that the upgrade recomputes them rather than
        // keeping them. Row 7's pay type 1001 has no collection kind and counts in neither sum, so
        // LomaKorvaus stays 0.
        y.sql("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, Lomaraha, Ennakot) VALUES (1, 2016, 9, 9)");
        y.sql("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrNro, PrPLNro, PrMaara, PrAhinta, PrYhteensa) VALUES "
              "(1, 1, 1410, 1, 300, 300), (1, 2, 1410, -1, 50, -50), (1, 3, 1411, 1, -100, -100), "
              "(1, 4, 7300, 1, -500, -500), (1, 5, 7300, -1, -200, 200), (1, 6, 7300, NULL, 0, -40), "
              "(1, 7, 1001, 1, 1000, 1000)");
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT Lomaraha FROM VN_PALKAT").toDouble(), 150.0);
        QCOMPARE(y.arvo("SELECT Ennakot FROM VN_PALKAT").toDouble(), 340.0);
        QCOMPARE(y.arvo("SELECT LomaKorvaus FROM VN_PALKAT").toDouble(), 0.0);
    }

    void maatunnukset()
    {
        VanhaYritys y(QStringLiteral("2010.12"));
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Kotivaltio) VALUES (1, 'Svensson', 'Sven', 'ruotsi')");
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet) VALUES (2, 'Aho', 'Aino')");
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, UlkomKaupunki, Lopetus_pvm) "
              "VALUES (3, 'Berg', 'Bo', 'Oslo', '2010-01-31')");
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, UlkomKaupunki) VALUES (4, 'Cole', 'Cid', 'Riga')");
        // Kotivaltio 'ruotsi' gives SE, and a row with no country gets FI and Kotivaltio Suomi. Of
        // the two rows with a foreign city and no country, only employee 4 is listed in the single
        // warning; employee 3, who has a Lopetus_pvm, is left out.
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT Maatunnus FROM VN_HENKILOT WHERE TekijaNro = 1").toString(), QStringLiteral("SE"));
        QCOMPARE(y.arvo("SELECT Maatunnus || Kotivaltio FROM VN_HENKILOT WHERE TekijaNro = 2").toString(), QStringLiteral("FISuomi"));
        QCOMPARE(y.laatikot.varoitukset.size(), 1);
        QVERIFY(y.laatikot.varoitukset[0].endsWith("(Ohjaustiedot-> Työntekijät)\r\nCole Cid"));
    }

    void tilinumerotIbaniksi()
    {
        VanhaYritys y(QStringLiteral("2010.22"));
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Maatunnus, TiliNro) VALUES (1, 'fi', '159030-776'), (2, 'FI', '159030-777')");
        // The lower-case 'fi' still counts, and employee 1 gets the IBAN and a BIC. Employee 2's
        // number, one digit different, gets no IBAN, and the log counts one account.
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT IBANTilinumero FROM VN_HENKILOT WHERE TekijaNro = 1").toString(), IBANTilinumerosta("159030-776"));
        QCOMPARE(y.arvo("SELECT BICKoodi FROM VN_HENKILOT WHERE TekijaNro = 1").toString(), QStringLiteral("NDEAFIHH"));
        QVERIFY(y.arvo("SELECT IBANTilinumero FROM VN_HENKILOT WHERE TekijaNro = 2").toString().isEmpty());
        QVERIFY(y.loki().contains("Päivitettiin VN_HENKILOT: 1 kpl IBAN-tilejä"));
    }

    void sepaMaksutKahdesti()
    {
        VanhaYritys y(QStringLiteral("2010.22"));
        Database db;
        db.open(y.hakemisto());
        QVERIFY(!Schema::tableExists(db, "VN_SEPAMaksut"));
        // The first call creates the table and the second does nothing, so the log holds one
        // creation line and no "VN_SEPAMaksut -> +" line.
        VarmistaSEPAMaksut(db);
        QVERIFY(Schema::tableExists(db, "VN_SEPAMaksut"));
        VarmistaSEPAMaksut(db);
        QCOMPARE(y.loki().count("Luotiin VN_SEPAMaksut.db"), 1);
        QVERIFY(!y.loki().contains("VN_SEPAMaksut -> +"));
    }

    // A column that already has its width keeps its table: the marker
    // trigger would go with a rebuild.
    void levea_data()
    {
        QTest::addColumn<QString>("versio");
        QTest::addColumn<QString>("taulu");
        QTest::addColumn<QString>("lokirivi");
        QTest::newRow("TunnusSepa") << "2011.21" << "PTILIT" << "";
        QTest::newRow("ToiNimi") << "2014.15" << "VN_SEPAMaksut" << "VN_SEPAMAKSUT - ToiNimi kenttä 70 merkkiä";
    }

    void levea()
    {
        QFETCH(QString, versio);
        QFETCH(QString, taulu);
        QFETCH(QString, lokirivi);
        VanhaYritys y(versio);
        // In the 2014.15 case ToiNimi is widened to 70 beforehand. The Merkki trigger still
        // existing after paivita shows the table was not rebuilt, and the widening line is absent
        // from the log.
        if (taulu == QLatin1String("VN_SEPAMaksut")) {
            Database db;
            db.open(y.hakemisto());
            Schema::changeColumn(db, taulu, "ToiNimi", {"ToiNimi", FieldType::Alpha, 70});
        }
        y.sql(QStringLiteral("CREATE TRIGGER Merkki AFTER DELETE ON %1 BEGIN SELECT 1; END").arg(taulu));
        QVERIFY(y.paivita());
        QCOMPARE(lkm(y, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'Merkki'"), 1);
        if (!lokirivi.isEmpty())
            QVERIFY(!y.loki().contains(lokirivi));
    }

    void kapeatLevenevat()
    {
        VanhaYritys y(QStringLiteral("2014.14"));
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, Etunimet) VALUES (1, 'Aino')");
        // The existing name survives while Etunimet widens to 30, and both widenings, this one and
        // ToiNimi's, are logged.
        QVERIFY(y.paivita());
        const TableDef h = y.rakenne("VN_HENKILOT");
        QCOMPARE(h.fields[h.fieldIndex("Etunimet")].size, 30);
        QCOMPARE(y.arvo("SELECT Etunimet FROM VN_HENKILOT").toString(), QStringLiteral("Aino"));
        QVERIFY(y.loki().contains("VnHenkilo - Etunimi kenttä 30 merkkiä"));
        QVERIFY(y.loki().contains("VN_SEPAMAKSUT - ToiNimi kenttä 70 merkkiä"));
    }

    // Without pay types of 2013 the game-management conversion waits for
    // that year: the step moves on without recording 2013.12, so the company
    // is still at 2013.11 while the next step runs, and the later steps bring
    // it to the end. Another model records 2013.12 as usual.
    void riistanhoitoyhdistysIlmanVuotta2013_data()
    {
        QTest::addColumn<QString>("tyyppi");
        QTest::addColumn<QString>("seuraavanAikana");
        QTest::newRow("riistanhoitoyhdistys") << "430" << "2013.11";
        QTest::newRow("maatila") << "311" << "2013.12";
    }

    void riistanhoitoyhdistysIlmanVuotta2013()
    {
        QFETCH(QString, tyyppi);
        VanhaYritys y(QStringLiteral("2013.11"));
        y.asetaTiedot("VEXARO", "TYYPPI", tyyppi);
        // The step to 2013.13 reports the pay types it brought for this year.
        lisaaPalkkalaji(y, 2016, 1110);
        QString seuraavanAikana;
        // The hook keeps the stored data version from the first "Palkkalajit päivitetty vuodelle
        // 2016" line and ignores later ones. That shows where the company stood when the next step
        // ran.
        y.lokiin = [&](const QString &rivi) {
            if (seuraavanAikana.isEmpty() && rivi == QStringLiteral("Palkkalajit päivitetty vuodelle 2016"))
                seuraavanAikana = y.data();
        };
        QVERIFY(y.paivita());
        QTEST(seuraavanAikana, "seuraavanAikana");
        QCOMPARE(y.data(), QStringLiteral("2016.41"));
        // Only type 430 waits for the pay year, giving both the box and the log line; type 311
        // gives neither.
        const bool odottaa = tyyppi == QLatin1String("430");
        QCOMPARE(y.laatikot.tiedot.contains("Vexarionin Riistanhoitoyhdistyksen tilikartta päivitetään vasta kun palkkavuosi on "
                                            "vaihdettu 2013."),
                 odottaa);
        QCOMPARE(y.loki().contains("RHY konversiota ei ajettu kun ei palkkalajeja vuodelle 2013"), odottaa);
    }

    void ennenMarraskuuta2014Hiljaa()
    {
        // Run with the clock in October 2014, the upgrade reaches the end without boxes. A later
        // paivita with the clock in November finds the company current and leaves HELSFIHH, which
        // itelKonversio shows would change for an IBAN starting 49.
        VanhaYritys y(QStringLiteral("2014.14"), QDateTime(QDate(2014, 10, 15), QTime(9, 0)));
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, BICKoodi, IBANTilinumero) VALUES (1, 'HELSFIHH', 'FI1249000000000001')");
        QVERIFY(y.paivita());
        QCOMPARE(y.data(), QStringLiteral("2016.41"));
        QVERIFY(y.laatikot.tiedot.isEmpty());
        QVERIFY(y.laatikot.virheet.isEmpty());
        Clock::setFixed(QDateTime(QDate(2014, 11, 20), QTime(9, 0)));
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT BICKoodi FROM VN_HENKILOT").toString(), QStringLiteral("HELSFIHH"));
    }

    void itelKonversio_data()
    {
        QTest::addColumn<QString>("iban");
        QTest::addColumn<QString>("bic");
        // IBANs whose bank part starts 4055 or 47 keep HELSFIHH, and other bank parts starting
        // with 4 change to ITELFIHH.
        QTest::newRow("4055 pysyy") << "FI1240550000000001" << "HELSFIHH";
        QTest::newRow("47 pysyy") << "FI1247000000000001" << "HELSFIHH";
        QTest::newRow("muu 4 vaihtuu") << "FI1249000000000001" << "ITELFIHH";
    }

    void itelKonversio()
    {
        QFETCH(QString, iban);
        QFETCH(QString, bic);
        VanhaYritys y(QStringLiteral("2014.14"));
        y.sql("INSERT INTO PTILIT (TilinNro, BICKoodi, IBANTilinumero) VALUES ('1', 'HELSFIHH', ?)", {iban});
        QVERIFY(y.paivita());
        QCOMPARE(y.arvo("SELECT BICKoodi FROM PTILIT").toString(), bic);
    }

    void popKonversioKerran()
    {
        VanhaYritys y(QStringLiteral("2016.41"));
        y.sql("INSERT INTO VN_HENKILOT (TekijaNro, BICKoodi, IBANTilinumero) VALUES (1, 'HELSFIHH', 'FI4747000000000001')");
        Database db;
        db.open(y.hakemisto());
        // The first call changes the BIC for this IBAN to POPFFI22 and sets PopBICKonversio to 1.
        // With the key set, the second call leaves the reset BIC alone.
        PopKonversio(db, y.hakemisto());
        QCOMPARE(y.arvo("SELECT BICKoodi FROM VN_HENKILOT").toString(), QStringLiteral("POPFFI22"));
        QCOMPARE(y.tiedot("VEXARO", "PopBICKonversio"), QStringLiteral("1"));
        y.sql("UPDATE VN_HENKILOT SET BICKoodi = 'HELSFIHH'");
        PopKonversio(db, y.hakemisto());
        QCOMPARE(y.arvo("SELECT BICKoodi FROM VN_HENKILOT").toString(), QStringLiteral("HELSFIHH"));
    }
};

VX_TEST_MAIN(TestPaivitysAskeleet)
#include "tst_paivitysaskeleet.moc"
