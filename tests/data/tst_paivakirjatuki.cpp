/*
 * Tests the diary support over a fresh company: SQL expressions that turn stored event totals into
 * cents, defaults and required fields of new rows in the data module's diary tables, event GUIDs
 * and the deletion log, price lookup with its fallbacks, copying field parcels into work sites,
 * picker numbers, and calculated work-time fields. init gives each test two workers (3 with picker
 * 15 and leaving date 1.5.2017, 7 with picker 16), a kilogram unit and event types 1 and 2, and
 * cleanup drops the company. Rows are mostly inserted with SQL before avaa() opens the module, so
 * its tables read them, and a row changed by SQL later needs refresh(). The expected defaults
 * assume the company's current time reads 15.6.2017 12:00.
 */
#include "data/paivakirjakyselyt.h"
#include "data/paivakirjatuki.h"
#include "data/pyorista.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

#include "platform/db/dberror.h"
#include "palkkayritys.h"
#include "testimain.h"

#include <QRegularExpression>

class TestPaivakirjatuki : public QObject {
    Q_OBJECT
private:
    // A new company per test, so no rows or messages carry over from one test to the next.
    std::unique_ptr<PalkkaYritys> m_y;

    // The data module binds the diary handlers itself when it is made.
    TDModVN &avaa() { return m_y->avaa(); }

    // In the price tests a site or worker of 0 marks the row that applies to any site or any
    // worker.
    void lisaaHinta(int tlaji, int kohde, int tekija, const QString &pvm, double h)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Hinnasto (TLaji, Tyokohde, TekijaNro, Pvm, Hinta) VALUES (?, ?, ?, ?, ?)"),
                 {tlaji, kohde, tekija, pvm, h});
    }

private slots:
    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        m_y->lisaaHenkilo(3, QStringLiteral("Virtanen"), QStringLiteral("Matti"));
        m_y->lisaaHenkilo(7, QStringLiteral("Äijälä"), QStringLiteral("Liisa"));
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 15, Lopetus_pvm = '2017-05-01' WHERE TekijaNro = 3"));
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 16 WHERE TekijaNro = 7"));
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne, Nimi) VALUES (1, 'kg', 'kilo')"));
        // Type 1 defaults to 0.8 a kilo and type 2 to 0, so type 2 only has a price where a test
        // sets one.
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Oletushinta) VALUES "
                                "(1, 'Mansikanpoiminta', 1, 0.8), (2, 'Kitkentä', 1, 0)"));
    }

    void cleanup() { m_y.reset(); }

    // An event's money is its stored total to the cent by the program's
    // rounding, halves away from zero on the decimal the total stands for:
    // quantity x price as the diary stores it, on either side of zero.
    void eventMoneyToTheCent_data()
    {
        QTest::addColumn<double>("maara");
        QTest::addColumn<double>("ahinta");
        QTest::addColumn<double>("korjaus");
        QTest::addColumn<double>("euroa");
        QTest::addColumn<double>("korjausEuroa");
        // 3.5 x 16.65 is 58.275, which becomes 58.28; in the next row 0.5 x 16.65 is 8.325, which
        // becomes 8.33.
        QTest::newRow("3,5 h x 16,65") << 3.5 << 16.65 << 0.0 << 58.28 << 0.0;
        QTest::newRow("0,5 h x 16,65") << 0.5 << 16.65 << 0.0 << 8.33 << 0.0;
        QTest::newRow("0,5 kg x 1,235") << 0.5 << 1.235 << 0.0 << 0.62 << 0.0;
        // 2 x 1.115 = 2.23 and 10 % more is 2.453, stored to the cent as 2.45; the correction
        // alone, 0.223, gives 0.22.
        QTest::newRow("2 kg x 1,115 + 10 %") << 2.0 << 1.115 << 10.0 << 2.45 << 0.22;
        // On the negative side -8.325 goes to -8.33, away from zero rather than up.
        QTest::newRow("-0,5 h x 16,65") << -0.5 << 16.65 << 0.0 << -8.33 << 0.0;
        QTest::newRow("10,1 kg x 1,50") << 10.1 << 1.5 << 0.0 << 15.15 << 0.0;
        // 1.005 and 2.675 are doubles that sit just below the half, so plain binary rounding would
        // give 1.00 and 2.67 where 1.01 and 2.68 are expected.
        QTest::newRow("1,005 halves up") << 1.0 << 1.005 << 0.0 << 1.01 << 0.0;
        QTest::newRow("2,675 halves up") << 1.0 << 2.675 << 0.0 << 2.68 << 0.0;
    }

    void eventMoneyToTheCent()
    {
        QFETCH(double, maara);
        QFETCH(double, ahinta);
        QFETCH(double, korjaus);
        QFETCH(double, euroa);
        QFETCH(double, korjausEuroa);
        // The total is made by Yhteensa as the diary stores it and inserted with plain SQL, so the
        // SQL expressions are checked against a raw stored value and not against one the data
        // module handled.
        const double yhteensa = TPaivakirjaTuki::Yhteensa(ahinta, maara, korjaus);
        m_y->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Ahinta, Korjaus, Yhteensa) "
                                "VALUES (1, 3, '2017-06-01', 1, ?, ?, ?, ?)"),
                 {maara, ahinta, korjaus, yhteensa});
        const QString lause = QStringLiteral("SELECT %1 FROM VN_PK pk");
        QCOMPARE(m_y->arvo(lause.arg(paivakirjakyselyt::Euroina())).toDouble(), euroa);
        // The same value must also equal PyoristaFloat(2, total), so the SQL expression and the
        // C++ rounding agree on the cents.
        QCOMPARE(m_y->arvo(lause.arg(paivakirjakyselyt::Euroina())).toDouble(), PyoristaFloat(2, yhteensa));
        QCOMPARE(m_y->arvo(lause.arg(paivakirjakyselyt::KorjausEuroina())).toDouble(), korjausEuroa);
    }

    void rowTotal_data()
    {
        QTest::addColumn<double>("maara");
        QTest::addColumn<double>("ahinta");
        QTest::addColumn<double>("korjaus");
        QTest::addColumn<double>("yhteensa");
        // 10 x 2.50 = 25.00 and 10 % more gives 27.50; in the last row -50 % halves 20.00 to
        // 10.00.
        QTest::newRow("10 x 2.50 + 10 %") << 10.0 << 2.5 << 10.0 << 27.5;
        QTest::newRow("no correction") << 4.0 << 1.5 << 0.0 << 6.0;
        QTest::newRow("minus half") << 10.0 << 2.0 << -50.0 << 10.0;
    }

    void rowTotal()
    {
        QFETCH(double, maara);
        QFETCH(double, ahinta);
        QFETCH(double, korjaus);
        QFETCH(double, yhteensa);
        TDModVN &dm = avaa();
        Table &pk = *dm.Tb_PK;
        // Posting through the module's table runs its handlers, which fill Yhteensa and the times;
        // the checks then read what reached the database.
        pk.append();
        pk.fieldByName(QStringLiteral("TekijaNro")).setValue(3);
        pk.fieldByName(QStringLiteral("Maara")).setValue(maara);
        pk.fieldByName(QStringLiteral("AHinta")).setValue(ahinta);
        pk.fieldByName(QStringLiteral("Korjaus")).setValue(korjaus);
        pk.post();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Yhteensa FROM VN_PK")).toDouble(), yhteensa);
        // Only the first 16 characters are compared, so seconds and fractions of the change time
        // do not matter; the entry time is only checked for being set.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Muutosaika FROM VN_PK")).toString().left(16),
                 QStringLiteral("2017-06-15 12:00"));
        QVERIFY(!m_y->arvo(QStringLiteral("SELECT Syottoaika FROM VN_PK")).isNull());
    }

    void newRowDefaultsAndRequiredFields()
    {
        TDModVN &dm = avaa();
        Table &pk = *dm.Tb_PK;
        pk.append();
        // On an empty diary a new row gets number 1, the current date, event type 1 and site 0.
        QCOMPARE(pk.fieldByName(QStringLiteral("Tunnus")).asInteger(), 1);
        QCOMPARE(pk.fieldByName(QStringLiteral("Pvm")).asDate(), QDate(2017, 6, 15));
        QCOMPARE(pk.fieldByName(QStringLiteral("TLaji")).asInteger(), 1);
        QCOMPARE(pk.fieldByName(QStringLiteral("Tyokohde")).asInteger(), 0);
        pk.fieldByName(QStringLiteral("Maara")).setValue(5);
        // With no worker the post throws and the row stays in Insert, so it can be completed and
        // posted again below.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, pk.post());
        QCOMPARE(pk.state(), Dataset::State::Insert);
        pk.fieldByName(QStringLiteral("TekijaNro")).setValue(3);
        pk.fieldByName(QStringLiteral("Pvm")).setValue(QDate(2017, 6, 1));
        pk.fieldByName(QStringLiteral("TLaji")).setValue(2);
        pk.fieldByName(QStringLiteral("Tyokohde")).setValue(4);
        pk.fieldByName(QStringLiteral("AHinta")).setValue(1.5);
        pk.post();

        // The next row starts from the newest one.
        pk.append();
        // Number, date, type, site and price follow on from the row just posted, while the
        // correction starts again from 0.
        QCOMPARE(pk.fieldByName(QStringLiteral("Tunnus")).asInteger(), 2);
        QCOMPARE(pk.fieldByName(QStringLiteral("Pvm")).asDate(), QDate(2017, 6, 1));
        QCOMPARE(pk.fieldByName(QStringLiteral("TLaji")).asInteger(), 2);
        QCOMPARE(pk.fieldByName(QStringLiteral("Tyokohde")).asInteger(), 4);
        QCOMPARE(pk.fieldByName(QStringLiteral("AHinta")).asFloat(), 1.5);
        QCOMPARE(pk.fieldByName(QStringLiteral("Korjaus")).asFloat(), 0.0);
        // The row is only looked at for its defaults and is cancelled.
        pk.cancel();

        Table &tlajit = *dm.Tb_PK_TLajit;
        tlajit.append();
        // Event types are numbered on after the two made in init.
        QCOMPARE(tlajit.fieldByName(QStringLiteral("Tunnus")).asInteger(), 3);
        tlajit.fieldByName(QStringLiteral("Palkkalaji")).setValue(0);
        // Without a name and a unit the post throws.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, tlajit.post());
        tlajit.fieldByName(QStringLiteral("Nimi")).setValue(QStringLiteral("Harvennus"));
        tlajit.fieldByName(QStringLiteral("Yksikko")).setValue(1);
        tlajit.post();
        // A pay type given as 0 is stored as NULL.
        QVERIFY(m_y->arvo(QStringLiteral("SELECT Palkkalaji FROM VN_PK_TLajit WHERE Tunnus = 3")).isNull());

        dm.Tb_PK_Yksikot->append();
        // Units are numbered on after the kilogram made in init.
        QCOMPARE(dm.Tb_PK_Yksikot->fieldByName(QStringLiteral("Tunnus")).asInteger(), 2);
        dm.Tb_PK_Yksikot->cancel();
    }

    // Every event stored gets an identity of its own once: an edit keeps
    // it, and an event an earlier version stored without one keeps none at
    // its next save (the master may have it typed again). A deleted event's
    // identity stays behind for the export to carry.
    void eventIdentity()
    {
        TDModVN &dm = avaa();
        Table &pk = *dm.Tb_PK;
        // Both events go through the table, so each is given a GUID when it is first stored.
        for (const double maara : {4.0, 6.0}) {
            pk.append();
            pk.fieldByName(QStringLiteral("TekijaNro")).setValue(7);
            pk.fieldByName(QStringLiteral("Maara")).setValue(maara);
            pk.post();
        }
        // Joining the GUIDs in Tunnus order gives one string to compare before and after the
        // edits.
        const QString tunnisteet = QStringLiteral("SELECT group_concat(GUID, ' ') FROM (SELECT GUID FROM VN_PK ORDER BY Tunnus)");
        const QString ennen = m_y->arvo(tunnisteet).toString();
        // Braced, upper-case hex in groups of 8-4-4-4-12.
        const QRegularExpression muoto(QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
        const QStringList annetut = ennen.split(u' ');
        QCOMPARE(annetut.size(), 2);
        QVERIFY2(muoto.match(annetut.at(0)).hasMatch() && muoto.match(annetut.at(1)).hasMatch(), qPrintable(ennen));
        QVERIFY(annetut.at(0) != annetut.at(1));
        QVERIFY(pk.locate(QStringLiteral("Tunnus"), 1));
        pk.edit();
        pk.fieldByName(QStringLiteral("Maara")).setValue(5.0);
        pk.post();
        // Editing event 1 leaves both GUIDs as they were.
        QCOMPARE(m_y->arvo(tunnisteet).toString(), ennen);

        // Clearing the GUID with SQL makes an event stored without one; refresh makes the table
        // read the NULL.
        m_y->sql(QStringLiteral("UPDATE VN_PK SET GUID = NULL WHERE Tunnus = 2"));
        pk.refresh();
        QVERIFY(pk.locate(QStringLiteral("Tunnus"), 2));
        pk.edit();
        pk.fieldByName(QStringLiteral("Maara")).setValue(7.0);
        pk.post();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Maara FROM VN_PK WHERE Tunnus = 2")).toDouble(), 7.0);
        // The save keeps the new quantity and fills in no GUID.
        QVERIFY(m_y->arvo(QStringLiteral("SELECT GUID FROM VN_PK WHERE Tunnus = 2")).isNull());

        QVERIFY(pk.locate(QStringLiteral("Tunnus"), 1));
        pk.deleteRecord();
        QVERIFY(pk.locate(QStringLiteral("Tunnus"), 2));
        pk.deleteRecord();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK")).toInt(), 0);
        // Only event 1 had a GUID when deleted, so the log holds just that GUID with Poistettu 1,
        // and event 2 leaves nothing there.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(GUID || ':' || Poistettu) FROM VN_PK_Siirtotila")).toString(),
                 annetut.at(0) + QStringLiteral(":1"));
    }

    void priceFallbacks_data()
    {
        QTest::addColumn<int>("tlaji");
        QTest::addColumn<int>("kohde");
        QTest::addColumn<int>("tekija");
        QTest::addColumn<QDate>("pvm");
        QTest::addColumn<double>("hinta");
        const QDate paiva(2017, 5, 15);
        // For type 1 on 15.5.2017 the order is: site and worker, then any site for the worker,
        // then any worker for the site, then any site and worker.
        QTest::newRow("site and worker") << 1 << 5 << 3 << paiva << 1.10;
        QTest::newRow("any site") << 1 << 7 << 3 << paiva << 1.20;
        QTest::newRow("any worker") << 1 << 5 << 9 << paiva << 1.30;
        QTest::newRow("any site and worker") << 1 << 7 << 9 << paiva << 1.40;
        // Site 6 has its own price of 0 for worker 3, which counts as no price, so the any-site
        // price 1.20 is used.
        QTest::newRow("specific price 0 falls through") << 1 << 6 << 3 << paiva << 1.20;
        // On 1.3.2017 the April and May prices do not yet apply; the any-row dated 1.3 does, so a
        // price counts from its own date.
        QTest::newRow("before the specific dates") << 1 << 5 << 3 << QDate(2017, 3, 1) << 1.40;
        // On 15.2.2017 the newest any-row not after the date is 1.50 from 1.2; the 9.99 from 1.6
        // lies after every date asked.
        QTest::newRow("newest of several") << 1 << 7 << 9 << QDate(2017, 2, 15) << 1.50;
        // Type 2 has no price rows and a default of 0, so the result is 0.
        QTest::newRow("no price") << 2 << 5 << 3 << paiva << 0.0;
    }

    void priceFallbacks()
    {
        QFETCH(int, tlaji);
        QFETCH(int, kohde);
        QFETCH(int, tekija);
        QFETCH(QDate, pvm);
        QFETCH(double, hinta);
        lisaaHinta(1, 5, 3, QStringLiteral("2017-05-01"), 1.10);
        lisaaHinta(1, 6, 3, QStringLiteral("2017-05-01"), 0);
        lisaaHinta(1, 0, 3, QStringLiteral("2017-04-01"), 1.20);
        lisaaHinta(1, 5, 0, QStringLiteral("2017-04-01"), 1.30);
        lisaaHinta(1, 0, 0, QStringLiteral("2017-01-01"), 1.60);
        lisaaHinta(1, 0, 0, QStringLiteral("2017-02-01"), 1.50);
        lisaaHinta(1, 0, 0, QStringLiteral("2017-03-01"), 1.40);
        lisaaHinta(1, 0, 0, QStringLiteral("2017-06-01"), 9.99); // later than the diary date
        TDModVN &dm = avaa();
        // The lookup is given type, site, date and worker directly, not read from a diary row.
        QCOMPARE(TPaivakirjaTuki(dm).PaivakirjaHaeHinta(tlaji, kohde, pvm, tekija), hinta);
    }

    void unitPriceFallsBackToEventTypeDefault()
    {
        lisaaHinta(1, 0, 0, QStringLiteral("2017-01-01"), 1.25);
        TDModVN &dm = avaa();
        m_y->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Tyokohde) VALUES "
                                "(1, 3, '2017-05-01', 1, 10, 0), (2, 3, '2017-05-01', 2, 10, 0)"));
        dm.Tb_PK->refresh();
        TPaivakirjaTuki tuki(dm);
        QVERIFY(dm.Tb_PK->locate(QStringLiteral("Tunnus"), 1));
        // Event 1 (type 1, site 0, worker 3) gets the any-row price 1.25.
        tuki.PaivakirjaHaeAHinta();
        QCOMPARE(dm.Tb_PK->fieldByName(QStringLiteral("AHinta")).asFloat(), 1.25);
        dm.Tb_PK->post();
        // Event 2 has type 2, which has no price rows, so its price falls back to the type's
        // default.
        QVERIFY(dm.Tb_PK->locate(QStringLiteral("Tunnus"), 2));
        // The default is changed after the module opened; getting 0.7 shows the lookup reads it at
        // the time of the call.
        m_y->sql(QStringLiteral("UPDATE VN_PK_TLajit SET Oletushinta = 0.7 WHERE Tunnus = 2"));
        tuki.PaivakirjaHaeAHinta();
        QCOMPARE(dm.Tb_PK->fieldByName(QStringLiteral("AHinta")).asFloat(), 0.7);
        dm.Tb_PK->cancel();
    }

    void repeatedPriceReplacesTheOld()
    {
        lisaaHinta(1, 0, 0, QStringLiteral("2017-06-15"), 1.0);
        TDModVN &dm = avaa();
        Table &hinnasto = *dm.Tb_PK_Hinnasto;
        hinnasto.append();
        // A new price row starts on the current date and event type 1, the same key as the row
        // already stored.
        QCOMPARE(hinnasto.fieldByName(QStringLiteral("Pvm")).asDate(), QDate(2017, 6, 15));
        QCOMPARE(hinnasto.fieldByName(QStringLiteral("TLaji")).asInteger(), 1);
        hinnasto.fieldByName(QStringLiteral("Hinta")).setValue(1.35);
        // Posting a price with the same key throws SilentAbort yet writes the new price into the
        // stored row, so the table keeps one row at 1.35; the appended row is then cancelled.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, hinnasto.post());
        hinnasto.cancel();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK_Hinnasto")).toInt(), 1);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Hinta FROM VN_PK_Hinnasto")).toDouble(), 1.35);

        hinnasto.append();
        hinnasto.fieldByName(QStringLiteral("Tyokohde")).setValue(2);
        hinnasto.fieldByName(QStringLiteral("Hinta")).setValue(2.0);
        hinnasto.post();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK_Hinnasto")).toInt(), 2);
        // A row for site 2 is a new key and is added, and neither post leaves a message.
        QCOMPARE(m_y->virheet, QStringList());
    }

    void defaultSiteCannotBeDeleted()
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (0, 'Oletus'), (1, 'Pelto')"));
        TDModVN &dm = avaa();
        Table &kohteet = *dm.Tb_PK_Tyokohteet;
        QVERIFY(kohteet.locate(QStringLiteral("Tunnus"), 0));
        // The default site 0 cannot be deleted: the delete shows the message below and throws
        // SilentAbort.
        QVERIFY_THROWS_EXCEPTION(SilentAbort, kohteet.deleteRecord());
        QCOMPARE(m_y->virheet, QStringList {QStringLiteral("Et voi poistaa oletustyökohdetta!")});
        QVERIFY(kohteet.locate(QStringLiteral("Tunnus"), 1));
        kohteet.deleteRecord();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(Tunnus) FROM VN_PK_Tyokohteet")).toString(),
                 QStringLiteral("0"));
        kohteet.append();
        // With only site 0 left the next number is 1.
        QCOMPARE(kohteet.fieldByName(QStringLiteral("Tunnus")).asInteger(), 1);
        kohteet.cancel();
    }

    void workSitesFromFieldParcels()
    {
        // Site 4 was copied from a parcel earlier; the two parcel tables are made in the company
        // database for the copy to read.
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi, PLohko, KLohko) VALUES "
                                "(0, 'Oletus', NULL, NULL), (4, 'Vanha lohko', 1, 1), (2, 'Pelto', NULL, NULL)"));
        m_y->sql(QStringLiteral("CREATE TABLE Peruslohko (PLohko INTEGER, \"Peruslohkon numero\" INTEGER)"));
        m_y->sql(QStringLiteral("CREATE TABLE Kasvulohko (PLohko INTEGER, KLohko INTEGER, Kasvulohko TEXT, "
                                "\"Kasvulohkon nimi\" TEXT, Vuosi INTEGER)"));
        m_y->sql(QStringLiteral("INSERT INTO Peruslohko VALUES (10, 1234567890), (11, 98765)"));
        m_y->sql(QStringLiteral("INSERT INTO Kasvulohko VALUES (10, 1, 'A', 'Mansikka', 2017), "
                                "(11, 2, 'B', 'Vadelma', 2017), (11, 3, 'C', 'Viime vuosi', 2016)"));
        TDModVN &dm = avaa();
        // The old parcel site 4 is dropped and the 2017 parcels get 3 and 4, after the highest
        // site left, 2; the 2016 parcel is left out. A name is the first five digits of the base
        // parcel number, the parcel letter and its name: 1234567890, A and Mansikka give "12345A
        // Mansikka".
        QVERIFY(TPaivakirjaTuki(dm).PaivakirjaKopioiLomveraLohkot());
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(Tunnus || ':' || Nimi, '|') FROM "
                                          "(SELECT * FROM VN_PK_Tyokohteet ORDER BY Tunnus)")).toString(),
                 QStringLiteral("0:Oletus|2:Pelto|3:12345A Mansikka|4:98765B Vadelma"));
        // The module's site table already shows the four sites, with no refresh by the test.
        QCOMPARE(dm.Tb_PK_Tyokohteet->recordCount(), 4);
    }

    // With a site numbered at the top of the range, the copied parcels
    // take the smallest free numbers, never ones wrapped below zero.
    void workSitesFromFieldParcelsAfterTheTop()
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi, PLohko, KLohko) VALUES "
                                "(0, 'Oletus', NULL, NULL), (2, 'Pelto', NULL, NULL), (2147483647, 'Ylin', NULL, NULL)"));
        m_y->sql(QStringLiteral("CREATE TABLE Peruslohko (PLohko INTEGER, \"Peruslohkon numero\" INTEGER)"));
        m_y->sql(QStringLiteral("CREATE TABLE Kasvulohko (PLohko INTEGER, KLohko INTEGER, Kasvulohko TEXT, "
                                "\"Kasvulohkon nimi\" TEXT, Vuosi INTEGER)"));
        m_y->sql(QStringLiteral("INSERT INTO Peruslohko VALUES (10, 1234567890), (11, 98765)"));
        m_y->sql(QStringLiteral("INSERT INTO Kasvulohko VALUES (10, 1, 'A', 'Mansikka', 2017), (11, 2, 'B', 'Vadelma', 2017)"));
        TDModVN &dm = avaa();
        // With 2147483647 taken, numbering does not go on from the highest: the parcels fill the
        // free numbers 1 and 3.
        QVERIFY(TPaivakirjaTuki(dm).PaivakirjaKopioiLomveraLohkot());
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(Tunnus || ':' || Nimi, '|') FROM "
                                          "(SELECT * FROM VN_PK_Tyokohteet ORDER BY Tunnus)")).toString(),
                 QStringLiteral("0:Oletus|1:12345A Mansikka|2:Pelto|3:98765B Vadelma|2147483647:Ylin"));
    }

    void workSitesWithoutFieldParcels()
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi, PLohko, KLohko) VALUES (4, 'Vanha lohko', 1, 1)"));
        TDModVN &dm = avaa();
        // Without the Kasvulohko table the copy returns false with one message naming it and
        // leaves the old parcel site in place.
        QVERIFY(!TPaivakirjaTuki(dm).PaivakirjaKopioiLomveraLohkot());
        QCOMPARE(m_y->virheet.size(), 1);
        QVERIFY(m_y->virheet.first().contains(QStringLiteral("Kasvulohko")));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK_Tyokohteet")).toInt(), 1);
    }

    void workerByPickerNumber_data()
    {
        QTest::addColumn<int>("poimija");
        QTest::addColumn<QDate>("pvm");
        QTest::addColumn<bool>("loytyi");
        QTest::addColumn<int>("tekija");
        // Picker 15 belongs to worker 3 up to and including his leaving day 1.5.2017.
        QTest::newRow("before leaving") << 15 << QDate(2017, 4, 20) << true << 3;
        QTest::newRow("on the last day") << 15 << QDate(2017, 5, 1) << true << 3;
        QTest::newRow("the day after the last") << 15 << QDate(2017, 5, 2) << false << 0;
        QTest::newRow("no leaving date") << 16 << QDate(2017, 6, 1) << true << 7;
        QTest::newRow("unknown picker") << 99 << QDate(2017, 6, 1) << false << 0;
    }

    void workerByPickerNumber()
    {
        QFETCH(int, poimija);
        QFETCH(QDate, pvm);
        QFETCH(bool, loytyi);
        QFETCH(int, tekija);
        // The event is stored with worker 7, so the lookup must overwrite the worker: with 3 when
        // the picker is found, with 0 when not.
        m_y->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, PoimijaNro, Pvm, TLaji, Maara) VALUES (1, 7, ?, ?, 1, 1)"),
                 {poimija, pvm});
        TDModVN &dm = avaa();
        QCOMPARE(TPaivakirjaTuki(dm).PaivakirjaHaeTekija(), loytyi);
        QCOMPARE(dm.Tb_PK->fieldByName(QStringLiteral("TekijaNro")).asInteger(), tekija);
        // The lookup leaves the row being edited, so it is cancelled.
        dm.Tb_PK->cancel();
    }

    void namesAndPickerNumbers()
    {
        TDModVN &dm = avaa();
        TPaivakirjaTuki tuki(dm);
        // A name is the surname and then the first name; an unknown worker gives an empty string.
        QCOMPARE(tuki.TekijaNimi(7), QStringLiteral("Äijälä Liisa"));
        QCOMPARE(tuki.TekijaNimi(99), QString());
        QCOMPARE(tuki.TLajiNimi(1), QStringLiteral("Mansikanpoiminta"));
        QCOMPARE(tuki.HaePoimijaNro(3), 15);
        // An unknown worker gives -1 for the picker number.
        QCOMPARE(tuki.HaePoimijaNro(99), -1);
        // Removing picker 15 clears it from worker 3 and leaves worker 7's 16.
        tuki.PoistaPoimijaNro(15);
        QCOMPARE(tuki.HaePoimijaNro(3), -1);
        QCOMPARE(tuki.HaePoimijaNro(7), 16);
        QCOMPARE(m_y->virheet, QStringList());
    }

    void workingTimeFields_data()
    {
        QTest::addColumn<QString>("kokonais");
        QTest::addColumn<QString>("tasaus");
        QTest::addColumn<QVariant>("taukoAlkoi");
        QTest::addColumn<QVariant>("taukoLoppui");
        QTest::addColumn<QString>("taukoinfo");
        QTest::addColumn<QString>("tauko");
        // The balance is the stored total less 8:00: 7:30 gives -0:30 and 9:15 gives 1:15; a break
        // whose start equals its end reads "Ei taukoa" and 0:00.
        QTest::newRow("7:30 with a break") << "07:30:00" << "-0:30" << QVariant("2017-06-01 12:00:00.000")
                                           << QVariant("2017-06-01 12:30:00.000") << "12:00-12:30" << "0:30";
        QTest::newRow("9:15 zero break") << "09:15:00" << "1:15" << QVariant("2017-06-01 12:00:00.000")
                                         << QVariant("2017-06-01 12:00:00.000") << "Ei taukoa" << "0:00";
        // With no break times both break fields are empty.
        QTest::newRow("8:00 without a break") << "08:00:00" << "0:00" << QVariant() << QVariant() << "" << "";
    }

    void workingTimeFields()
    {
        QFETCH(QString, kokonais);
        QFETCH(QString, tasaus);
        QFETCH(QVariant, taukoAlkoi);
        QFETCH(QVariant, taukoLoppui);
        QFETCH(QString, taukoinfo);
        QFETCH(QString, tauko);
        m_y->sql(QStringLiteral("INSERT INTO VN_Tyoaika (TekijaNro, Aloitusaika, LopetusAika, TaukoAlkoi, TaukoLoppui, "
                                "Kokonaistyoaika) VALUES (3, '2017-06-01 08:00:00.000', '2017-06-01 16:00:00.000', ?, ?, ?)"),
                 {taukoAlkoi, taukoLoppui, kokonais});
        TDModVN &dm = avaa();
        Query &q = *dm.kysely(QStringLiteral("QVN_Tyoaika"));
        // The range from 1.6 00:00 to 2.6 00:00 holds the one work time inserted.
        q.setParam(QStringLiteral("Aloituspaiva"), QDateTime(QDate(2017, 6, 1), QTime(0, 0)));
        q.setParam(QStringLiteral("Lopetuspaiva"), QDateTime(QDate(2017, 6, 2), QTime(0, 0)));
        q.open();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName(QStringLiteral("calc_TasausKertyma")).displayText(), tasaus);
        QCOMPARE(q.fieldByName(QStringLiteral("calc_taukoaika")).displayText(), tauko);
        QCOMPARE(q.fieldByName(QStringLiteral("taukoinfoReport")).asString(), taukoinfo);
        // paivamaara carries the start time 8:00, and the running total stays null.
        QCOMPARE(q.fieldByName(QStringLiteral("paivamaara")).asDateTime(), QDateTime(QDate(2017, 6, 1), QTime(8, 0)));
        QVERIFY(q.fieldByName(QStringLiteral("calc_tyoaikaKertyma")).isNull());
        QCOMPARE(m_y->virheet, QStringList());
    }
};

VX_TEST_MAIN(TestPaivakirjatuki)
#include "tst_paivakirjatuki.moc"
