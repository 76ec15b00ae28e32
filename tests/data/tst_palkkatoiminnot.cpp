/*
 * Tests the pay operations of TPalkkaToiminnot over the opened data module: marking and counting
 * pays, finding the latest pay and overlapping periods, listing unfinished pays, checking a year's
 * calculation rates and the display, copying a pay to another employee through a dialog, deleting
 * marked pays with their rows and the employees' sums, recomputing year-to-date sums, summing
 * collection kinds, and helpers for in-memory datasets. init makes a fresh company with workers 3
 * and 7 and the 2017 pay types 1001, editable, and 1002, not. Pays and rows are inserted with SQL
 * before avaa(), and each test builds its operations with toiminnot(). Messages land in m_viestit
 * or in the company's own lists, and each test checks the one its operation writes to. In the pays
 * Pvaihe 0 is in progress, 1 approved and 2 paid.
 */
#include "data/palkkatoiminnot.h"

#include "platform/db/memdataset.h"
#include "data/ohjaustiedot.h"
#include "data/vnquery.h"
#include "palkkayritys.h"
#include "testimain.h"

namespace {

// Chooses employee 7 and the dates of a January 2018 pay, or cancels.
class DialogiTupla : public PalkanLisaysDialogi {
public:
    // Counts its calls; with hyvaksy false it returns false and leaves the row as it was,
    // otherwise it fills the new pay's worker, payment kind, December 2017 period and pay date
    // 5.1.2018.
    bool valitsePalkalle(Dataset &palkat) override
    {
        ++kutsut;
        if (!hyvaksy)
            return false;
        palkat.fieldByName(QStringLiteral("TekijaNro")).setValue(7);
        palkat.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(1200);
        palkat.fieldByName(QStringLiteral("AlkaaPvm")).setValue(QDate(2017, 12, 1));
        palkat.fieldByName(QStringLiteral("LoppuuPvm")).setValue(QDate(2017, 12, 31));
        palkat.fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2018, 1, 5));
        return true;
    }
    bool hyvaksy = true;
    int kutsut = 0;
};

} // namespace

class TestPalkkatoiminnot : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PalkkaYritys> m_y;
    // Reset in init, since the member outlives each test.
    TallentavatViestit m_viestit;

    // The pay year comes from the pay date and the period is the 14 days up to the day before it:
    // pay date 1.3.2017 gives 15.2. to 28.2.2017 in 2017. Brutto is twice EPA, tax is 10, the pay
    // counts as printed, and Valittu stays NULL unless a mark is given.
    void lisaaPalkka(int nro, int tekija, int vaihe, const QDate &kuittaus, double epa, const QString &valittu = {})
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe, Tulostettu, "
                                "AlkaaPvm, LoppuuPvm, KuittausPvm, EPA, Vero, TVMtt, Brutto, SaaRahaa, Valittu, "
                                "TekijaNimi) VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?, ?, 10, 1, ?, 5, ?, 'Virtanen Matti')"),
                 {nro, kuittaus.year(), tekija, vaihe, kuittaus.addDays(-14), kuittaus.addDays(-1), kuittaus, epa,
                  epa * 2, valittu.isNull() ? QVariant() : QVariant(valittu)});
    }

    // A row has total 10 and price 1 unless given; a pk other than 0 makes it a diary-made row.
    void lisaaRivi(int palkka, int tekija, int rivi, int plNro, int pk, double yhteensa = 10, double ahinta = 1)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrPK, "
                                "PrYhteensa, PrAhinta, PrSelite) VALUES (?, ?, ?, ?, ?, ?, ?, 'rivi')"),
                 {palkka, tekija, rivi, plNro, pk, yhteensa, ahinta});
    }

    // Every rate except the employer's sotu percentage and its exemption gets a fixed value.
    void lisaaLaskentatiedot(int vuosi, double sotu, int vapautus)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros, SotuVapautus, TantajaTEL, "
                                "TantajaTVMpros, TekijaElaVakPros, TekijaTVMpros, OsaOmTVMPros, TekijaElaVakPros53, "
                                "PvRahaMaksu) VALUES (?, ?, ?, 18, 0.8, 6.15, 1.6, 0.65, 7.65, 1.58)"),
                 {vuosi, sotu, vapautus});
    }

    // Each call makes new operations over the company's data module, so tests call it after the
    // module is opened.
    TPalkkaToiminnot toiminnot() { return TPalkkaToiminnot(*m_y->dm, &m_viestit); }

private slots:
    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        m_viestit = TallentavatViestit();
        m_y->lisaaHenkilo(3, QStringLiteral("Virtanen"), QStringLiteral("Matti"));
        m_y->lisaaHenkilo(7, QStringLiteral("Äijälä"), QStringLiteral("Liisa"));
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLRiviEdit) VALUES "
                                "(2017, 1001, 'Tuntipalkka', 3, 1), (2017, 1002, 'Lukittu', 3, 0)"));
    }

    void cleanup() { m_y.reset(); }

    void marksAndCounts()
    {
        // Pay 1 is approved, pay 2 in progress, and pay 3 paid and in 2016; only pay 1 has a row,
        // of type 1001.
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100);
        lisaaPalkka(2, 3, 0, QDate(2017, 4, 1), 100);
        lisaaPalkka(3, 7, 2, QDate(2016, 4, 1), 100);
        lisaaRivi(1, 3, 1, 1001, 0);
        TDModVN &dm = m_y->avaa();
        auto t = toiminnot();

        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 1));
        // SuoritaValinta writes the mark into the current pay; ValittujaPalkkoja counts the pays
        // marked X.
        t.SuoritaValinta(QStringLiteral("X"));
        QCOMPARE(t.ValittujaPalkkoja(), 1);
        QVERIFY(t.ValitutPalkatOvatValmiit());

        QVERIFY(dm.Tb_VN_PALKAT->locate(QStringLiteral("PalkkaNro"), 3));
        t.SuoritaValinta(QStringLiteral("X"));
        QCOMPARE(t.ValittujaPalkkoja(), 2);
        QVERIFY(!t.ValitutPalkatOvatValmiit()); // a paid pay is not approved

        // A space unmarks the current pay, pay 3, and is stored as a space rather than as NULL.
        t.SuoritaValinta(QStringLiteral(" "));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Valittu FROM VN_PALKAT WHERE PalkkaNro = 3")).toString(),
                 QStringLiteral(" "));
        QCOMPARE(t.ValittujaPalkkoja(), 1);

        // With no pay marked the readiness check passes.
        t.PoistaKaikkiMerkit();
        QCOMPARE(t.ValittujaPalkkoja(), 0);
        QVERIFY(t.ValitutPalkatOvatValmiit());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X'")).toInt(), 0);

        // Worker 3 has two pays, two pays belong to 2017 and one to 2016; type 1001 is used by a
        // row and 1002 by none.
        QCOMPARE(t.PalkkojaTekijalla(3), 2);
        QCOMPARE(t.PalkkojaTekijalla(9), 0);
        QCOMPARE(t.PalkkojaTekijallaPalkkavuonna(2017), 2);
        QCOMPARE(t.HaeNytVuodenPalkkaKpl(2016), 1);
        QVERIFY(t.PalkkojaPalkkalajilla(1001));
        QVERIFY(!t.PalkkojaPalkkalajilla(1002));
        QCOMPARE(m_y->virheet, QStringList());
    }

    void latestPay()
    {
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100);
        lisaaPalkka(2, 3, 1, QDate(2017, 4, 1), 100);
        lisaaPalkka(5, 7, 1, QDate(2017, 5, 1), 100);
        lisaaPalkka(6, 7, 1, QDate(2017, 4, 1), 100);
        m_y->avaa();
        auto t = toiminnot();
        // For worker 3, pay 2 has both the highest number and the latest pay date and is returned;
        // for worker 7, pay 6 has the highest number but pay 5 the later date, and the result is
        // 0, as for worker 9, who has no pays.
        QCOMPARE(t.TekijanViimeisinPalkka(3), 2);
        QCOMPARE(t.TekijanViimeisinPalkka(7), 0); // the newest number is not the latest payment day
        QCOMPARE(t.TekijanViimeisinPalkka(9), 0);
    }

    void periodOverlap_data()
    {
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<bool>("pallekkain");
        // The stored pay runs from 1.3. to 15.3.2017.
        QTest::newRow("touches the start") << QDate(2017, 2, 15) << QDate(2017, 3, 1) << true;
        // Both ends count: a period sharing only 1.3 or only 15.3 with the stored pay overlaps it.
        QTest::newRow("touches the end") << QDate(2017, 3, 15) << QDate(2017, 3, 31) << true;
        QTest::newRow("encloses") << QDate(2017, 2, 1) << QDate(2017, 4, 30) << true;
        QTest::newRow("inside") << QDate(2017, 3, 5) << QDate(2017, 3, 6) << true;
        QTest::newRow("before") << QDate(2017, 2, 1) << QDate(2017, 2, 28) << false;
        QTest::newRow("after") << QDate(2017, 3, 16) << QDate(2017, 3, 31) << false;
    }

    void periodOverlap()
    {
        QFETCH(QDate, alku);
        QFETCH(QDate, loppu);
        QFETCH(bool, pallekkain);
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, AlkaaPvm, LoppuuPvm) "
                                "VALUES (1, 2017, 3, '2017-03-01', '2017-03-15')"));
        m_y->avaa();
        auto t = toiminnot();
        QCOMPARE(t.PalkkajaksotPallekkain(3, alku, loppu), pallekkain);
        // Worker 7 has no pays, so nothing overlaps for him.
        QCOMPARE(t.PalkkajaksotPallekkain(7, alku, loppu), false);
    }

    void unfinishedPays()
    {
        lisaaPalkka(1, 3, 0, QDate(2017, 3, 1), 100);
        // Only pays in progress whose pay date falls from the start up to but not including the
        // end are listed, so pay 2 on 1.4 and the approved pay 3 are left out; each is listed as "
        // name\n\r".
        lisaaPalkka(2, 7, 0, QDate(2017, 4, 1), 100); // paid on the exclusive end
        lisaaPalkka(3, 7, 1, QDate(2017, 3, 2), 100);
        m_y->sql(QStringLiteral("UPDATE VN_PALKAT SET Henkilopiiri = '1'"));
        m_y->avaa();
        auto t = toiminnot();
        QCOMPARE(t.HaeKeskeneraisetPalkat(QStringLiteral("1"), QDate(2017, 3, 1), QDate(2017, 4, 1)),
                 QStringList {QStringLiteral(" Virtanen Matti\n\r")});
        // Another person group lists nothing.
        QCOMPARE(t.HaeKeskeneraisetPalkat(QStringLiteral("2"), QDate(2017, 3, 1), QDate(2017, 4, 1)), QStringList());
    }

    void unfinishedPaysInFinnishOrder()
    {
        m_y->lisaaHenkilo(9, QStringLiteral("ahola"), QStringLiteral("Aino"));
        m_y->lisaaHenkilo(11, QStringLiteral("Zetterberg"), QStringLiteral("Pia"));
        for (int tekija : {3, 7, 9, 11})
            lisaaPalkka(tekija, tekija, 0, QDate(2017, 3, 1), 100);
        m_y->sql(QStringLiteral("UPDATE VN_PALKAT SET Henkilopiiri = '1'"));
        m_y->avaa();
        // Names sort in Finnish order: case does not count, so "ahola" comes first, and Ä comes
        // after Z.
        QCOMPARE(toiminnot().HaeKeskeneraisetPalkat(QStringLiteral("1"), QDate(2017, 3, 1), QDate(2017, 4, 1)),
                 (QStringList {QStringLiteral(" ahola Aino\n\r"), QStringLiteral(" Virtanen Matti\n\r"),
                               QStringLiteral(" Zetterberg Pia\n\r"), QStringLiteral(" Äijälä Liisa\n\r")}));
    }

    void ratesCheck_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<double>("sotu");
        QTest::addColumn<int>("vapautus");
        QTest::addColumn<bool>("tulos");
        QTest::addColumn<QStringList>("puuttuvat");
        // In 2011 an exemption of 1 lets a zero employer percentage pass; in 2012 it does not.
        QTest::newRow("2011 exempted") << 2011 << 0.0 << 1 << true << QStringList();
        QTest::newRow("2011 not exempted") << 2011 << 0.0 << 0 << false
                                           << QStringList {QStringLiteral("Työnantajan sotu %")};
        QTest::newRow("2012 exempted") << 2012 << 0.0 << 1 << false
                                       << QStringList {QStringLiteral("Työnantajan sotu %")};
        QTest::newRow("2012 complete") << 2012 << 2.12 << 0 << true << QStringList();
        // For a year without a row every rate is missing, listed in this order.
        QTest::newRow("no row") << 2013 << 0.0 << 0 << false
                                << QStringList {QStringLiteral("Työnantajan sotu %"), QStringLiteral("Työnantajan TEL"),
                                                QStringLiteral("Työnantajan työttömyysmaksu prosentti"),
                                                QStringLiteral("Työntekijän eläkevakuutusprosentti"),
                                                QStringLiteral("Työntekijän työttömyysmaksu prosentti"),
                                                QStringLiteral("Osaomistajan työttömyysvak.maksu"),
                                                QStringLiteral("Yli 53 vuotiaan eläkevak.maksu"),
                                                QStringLiteral("Päivärahamaksun %")};
    }

    void ratesCheck()
    {
        QFETCH(int, vuosi);
        QFETCH(double, sotu);
        QFETCH(int, vapautus);
        QFETCH(bool, tulos);
        QFETCH(QStringList, puuttuvat);
        // Both 2011 and 2012 get a row; only the tested year takes the row's sotu and exemption,
        // the other gets 2.0 and none, and 2013 has no row.
        for (int v : {2011, 2012})
            lisaaLaskentatiedot(v, v == vuosi ? sotu : 2.0, v == vuosi ? vapautus : 0);
        TDModVN &dm = m_y->avaa();
        auto t = toiminnot();
        QStringList lista;
        QCOMPARE(t.TarkistaLaskentatiedot(vuosi, lista), tulos);
        QCOMPARE(lista, puuttuvat);
        // The check leaves the rates table unfiltered.
        QVERIFY(!dm.Tb_LASKENTATIEDOT->filtered());
        QCOMPARE(m_viestit.virheet, QStringList());
    }

    void ratesCheckAgainstNewestBaseData()
    {
        lisaaLaskentatiedot(2017, 1.08, 0);
        // TekijaTVMpros and PvRahaMaksu are changed away from the newest base data.
        m_y->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TekijaTVMpros = 1.5, PvRahaMaksu = 1.0"));
        m_y->avaa();
        auto t = toiminnot();
        QStringList lista;
        // Nothing is missing, so the list stays empty, but the check fails with one message naming
        // the two rates that differ.
        QVERIFY(!t.TarkistaLaskentatiedot(2017, lista));
        QCOMPARE(lista, QStringList());
        const QString teksti = QStringLiteral("Laskentatiedoissa työntekijän prosenttiarvot eivät ole ajan tasalla "
                                              "Tarkista palkkavuoden 2017 laskentatiedot ajantasalle toiminnolla Nouda "
                                              "uusimmat arvot!  \n\rTyöntekijän työttömyysmaksu prosentti\n\r"
                                              "Päivärahamaksun %\n\r");
        QCOMPARE(m_viestit.virheet, QStringList {teksti});
        // The same text also reaches the company's own message list.
        QVERIFY(m_y->tiedot.contains(teksti));

        m_y->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TekijaTVMpros = 1.6, PvRahaMaksu = 1.58"));
        // The table is refreshed so the check sees the restored 1.6 and 1.58, which pass.
        m_y->dm->Tb_LASKENTATIEDOT->refresh();
        QVERIFY(t.TarkistaLaskentatiedot(2017, lista));
    }

    void displayCheck_data()
    {
        QTest::addColumn<int>("leveys");
        QTest::addColumn<int>("korkeus");
        QTest::addColumn<int>("bitit");
        QTest::addColumn<QStringList>("varoitukset");
        QTest::addColumn<QStringList>("virheet");
        // 800 x 600 gives a warning, 640 x 480 an error, and under 256 colours an error; the count
        // shown is 2 to the bit depth, 16 for 4 bits, but 16777216 for 32 bits as for 24.
        const QString res = QStringLiteral("Näytön resoluution pitäisi olla 1024 * 768 ja väh. 256 väriä\r"
                                           "Resoluutio nyt= ");
        QTest::newRow("1280 x 1024, 32 bits") << 1280 << 1024 << 32 << QStringList() << QStringList();
        QTest::newRow("800 x 600") << 800 << 600 << 32 << QStringList {res + "800 * 600 / 16777216 väriä"}
                                   << QStringList();
        QTest::newRow("640 x 480") << 640 << 480 << 24 << QStringList()
                                   << QStringList {res + "640 * 480 / 16777216 väriä"};
        QTest::newRow("16 colours") << 1024 << 768 << 4 << QStringList()
                                    << QStringList {QStringLiteral("Näytön värien määrän pitäisi olla vähintään 256\r"
                                                                   "Resoluutio / värit nyt= 1024 * 768 / 16 väriä")};
    }

    void displayCheck()
    {
        QFETCH(int, leveys);
        QFETCH(int, korkeus);
        QFETCH(int, bitit);
        QFETCH(QStringList, varoitukset);
        QFETCH(QStringList, virheet);
        m_y->avaa();
        // The check also sets the application display name to the name given.
        toiminnot().TarkistaNaytto({leveys, korkeus, bitit}, nullptr, QStringLiteral("Vexaro"));
        QCOMPARE(m_viestit.varoitukset, varoitukset);
        QCOMPARE(m_y->virheet, virheet);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Vexaro"));
    }

    void copyPayToAnotherEmployee()
    {
        // Pay 1 is paid and has an editable row of 120, a row of the locked type 1002 and a
        // diary-made row of type 1001.
        lisaaPalkka(1, 3, 2, QDate(2017, 3, 1), 100);
        lisaaRivi(1, 3, 1, 1001, 0, 120);
        lisaaRivi(1, 3, 2, 1002, 0);
        lisaaRivi(1, 3, 3, 1001, 1);
        TDModVN &dm = m_y->avaa();
        auto t = toiminnot();
        DialogiTupla dialogi;
        // The dialog is asked once for the target, and the copy takes the next number, 2.
        t.KopioiPalkka(1, dialogi);
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(dialogi.kutsut, 1);

        QCOMPARE(dm.Tb_VN_PALKAT->fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 2);
        const auto palkka = [&](const char *kentta) {
            return m_y->arvo(QStringLiteral("SELECT %1 FROM VN_PALKAT WHERE PalkkaNro = 2").arg(QLatin1String(kentta)));
        };
        QCOMPARE(palkka("TekijaNro").toInt(), 7);
        // The name is looked up for the new worker.
        QCOMPARE(palkka("TekijaNimi").toString(), QStringLiteral("Äijälä Liisa"));
        QCOMPARE(palkka("PKSuorituslaji").toInt(), 1200);
        QCOMPARE(palkka("KuittausPvm").toString(), QStringLiteral("2018-01-05"));
        // The year follows the dialog's pay date 5.1.2018, not the source pay's.
        QCOMPARE(palkka("PalkkaVuosi").toInt(), 2018);
        // The copy starts in progress and unprinted, while Brutto 200 and EPA 100 are carried
        // over.
        QCOMPARE(palkka("Pvaihe").toInt(), 0);
        QCOMPARE(palkka("KPVaihe").toInt(), 0);
        QCOMPARE(palkka("Tulostettu").toInt(), 0);
        QCOMPARE(palkka("Brutto").toDouble(), 200.0);
        QCOMPARE(palkka("EPA").toDouble(), 100.0);

        // Only the editable, not diary-made row, under the new pay and employee.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2")).toInt(), 1);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PrTekijaNro FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2")).toInt(), 7);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PrYhteensa FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2")).toDouble(),
                 120.0);
        // The source pay keeps all three of its rows.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1")).toInt(), 3);
    }

    void copyCancelledAddsNothing()
    {
        lisaaPalkka(1, 3, 2, QDate(2017, 3, 1), 100);
        TDModVN &dm = m_y->avaa();
        DialogiTupla dialogi;
        dialogi.hyvaksy = false;
        toiminnot().KopioiPalkka(1, dialogi);
        // Cancelling adds no pay and leaves the table browsing, and filtered.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 1);
        QCOMPARE(dm.Tb_VN_PALKAT->state(), Dataset::State::Browse);
        QVERIFY(dm.Tb_VN_PALKAT->filtered());
    }

    void deleteMarkedPaysWithSums()
    {
        // Both workers start with sums of 500, 500 and 50.
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET MaksettuEPA = 500, KumPidPalkka = 500, MaksettuEnnPid = 50"));
        // Marked are pay 1, approved with EPA 100, pay 2 in progress, and pay 4 of worker 7, paid
        // with 70; pay 3 is unmarked.
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100, QStringLiteral("X"));
        lisaaPalkka(2, 3, 0, QDate(2017, 5, 1), 100, QStringLiteral("X"));
        lisaaPalkka(3, 3, 1, QDate(2017, 4, 1), 40);
        lisaaPalkka(4, 7, 2, QDate(2017, 4, 1), 70, QStringLiteral("X"));
        for (int p : {1, 2, 3})
            lisaaRivi(p, 3, 1, 1001, 0);
        lisaaRivi(4, 7, 1, 1001, 0);
        TDModVN &dm = m_y->avaa();
        // Although the filter hides the marked pays they are deleted, and the same filter is in
        // place afterwards.
        dm.Tb_VN_PALKAT->setFilter(QStringLiteral("PalkkaNro=3")); // marked pays hidden from the list
        toiminnot().PoistaValitutPalkat();
        QCOMPARE(m_y->virheet, QStringList());

        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(PalkkaNro) FROM VN_PALKAT")).toString(),
                 QStringLiteral("3"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(PrPalkkaNro) FROM VN_PalkkaRivit")).toString(),
                 QStringLiteral("3"));
        const auto henkilo = [&](int nro, const char *kentta) {
            return m_y->arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = ?").arg(QLatin1String(kentta)),
                             {nro});
        };
        // Only the approved and paid pays are taken off the sums.
        QCOMPARE(henkilo(3, "MaksettuEPA").toDouble(), 400.0);
        // Worker 3 gets 500 - 100 = 400 and 50 - 10 = 40 from pay 1 alone, the pay in progress not
        // counting; worker 7 gets 500 - 70 = 430.
        QCOMPARE(henkilo(3, "KumPidPalkka").toDouble(), 400.0);
        QCOMPARE(henkilo(3, "MaksettuEnnPid").toDouble(), 40.0);
        QCOMPARE(henkilo(7, "MaksettuEPA").toDouble(), 430.0);
        // The last dates come from the remaining pay 3, paid on 1.4 for a period ending 31.3;
        // worker 7 has no pay left and gets 1899-12-30.
        QCOMPARE(henkilo(3, "ViimMaksuPvm").toString(), QStringLiteral("2017-04-01"));
        QCOMPARE(henkilo(3, "ViimAnsioPvm").toString(), QStringLiteral("2017-03-31"));
        QCOMPARE(henkilo(7, "ViimMaksuPvm").toString(), QStringLiteral("1899-12-30"));
        QCOMPARE(dm.Tb_VN_PALKAT->filter(), QStringLiteral("PalkkaNro=3"));
        QVERIFY(dm.Tb_VN_PALKAT->filtered());
        QCOMPARE(dm.Tb_VN_PALKAT->recordCount(), 1);
    }

    void deleteMarkedPaysFailureKeepsAll()
    {
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET MaksettuEPA = 500"));
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100, QStringLiteral("X"));
        lisaaPalkka(4, 7, 2, QDate(2017, 4, 1), 70, QStringLiteral("X"));
        lisaaRivi(1, 3, 1, 1001, 0);
        lisaaRivi(4, 7, 1, 1001, 0);
        // The trigger makes deleting pay 4 fail.
        m_y->sql(QStringLiteral("CREATE TRIGGER esto BEFORE DELETE ON VN_PALKAT WHEN old.PalkkaNro = 4 "
                                "BEGIN SELECT RAISE(ABORT, 'estetty'); END"));
        TDModVN &dm = m_y->avaa();
        toiminnot().PoistaValitutPalkat();
        QVERIFY(!m_y->virheet.isEmpty());
        // Nothing is kept: both pays, both rows and worker 3's sum stay, in the module's person
        // record as well.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 2);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 2);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), 500.0);
        QCOMPARE(dm.Tb_VN_PALKAT->recordCount(), 2);
        QVERIFY(dm.HaeHloRecord(3));
        QCOMPARE(dm.Tb_HENKILOT->fieldByName(QStringLiteral("MaksettuEPA")).asFloat(), 500.0);
    }

    void deleteMarkedPaysMarkedElsewhere()
    {
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET MaksettuEPA = 500"));
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100, QStringLiteral("X"));
        TDModVN &dm = m_y->avaa();
        // The pay table is read while it holds one pay.
        QCOMPARE(dm.Tb_VN_PALKAT->recordCount(), 1);
        // Another writer adds and marks a pay after the pay table was read.
        lisaaPalkka(2, 7, 1, QDate(2017, 4, 1), 70, QStringLiteral("X"));
        lisaaRivi(2, 7, 1, 1001, 0);
        // Pay 2, marked after the read, is deleted too and its 70 taken from worker 7, so a mark
        // made after the read still counts.
        toiminnot().PoistaValitutPalkat();
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 7")).toDouble(), 430.0);
        QCOMPARE(dm.Tb_VN_PALKAT->recordCount(), 0);
    }

    void yearToDateRecomputeHiddenEmployee()
    {
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100);
        TDModVN &dm = m_y->avaa();
        // With worker 3 filtered out of the person table his sums are still written, and the
        // filter stays, leaving one record shown.
        dm.Tb_HENKILOT->setFilter(QStringLiteral("TekijaNro=7"));
        dm.Tb_HENKILOT->setFiltered(true);
        // KaikkiPalkat() as the date limit takes every pay.
        toiminnot().PaivitaKumuloituvatTiedot(3, TPalkkaToiminnot::KaikkiPalkat());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), 100.0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT ViimMaksuPvm FROM VN_HENKILOT WHERE TekijaNro = 3")).toString(),
                 QStringLiteral("2017-03-01"));
        QCOMPARE(dm.Tb_HENKILOT->recordCount(), 1);
        QCOMPARE(m_y->virheet, QStringList());
    }

    void yearToDateRecompute()
    {
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100);
        lisaaPalkka(2, 3, 2, QDate(2017, 4, 1), 50);
        lisaaPalkka(3, 3, 0, QDate(2017, 5, 1), 1000);  // in progress: on the slip, not in the stored sums
        lisaaPalkka(4, 3, 1, QDate(2016, 5, 1), 1000);  // another year
        // Every pay gets Tja16 20 and Ennakot 3.
        m_y->sql(QStringLiteral("UPDATE VN_PALKAT SET Tja16 = 20, Ennakot = 3"));
        TDModVN &dm = m_y->avaa();
        auto t = toiminnot();
        // Worker 0 recomputes every worker.
        t.PaivitaKumuloituvatTiedot(0, TPalkkaToiminnot::KaikkiPalkat());
        QVERIFY(dm.HaeHloRecord(3));
        const auto kentta = [&](const char *nimi) { return dm.Tb_HENKILOT->fieldByName(QString::fromLatin1(nimi)); };
        // From the approved and paid 2017 pays: EPA 100 + 50 = 150, tax 10 + 10 = 20, and Brutto
        // 200 + 100 = 300.
        QCOMPARE(kentta("MaksettuEPA").asFloat(), 150.0);
        QCOMPARE(kentta("MaksettuEnnPid").asFloat(), 20.0);
        QCOMPARE(kentta("RahapalkkaSum").asFloat(), 300.0);
        QCOMPARE(kentta("ElakeVakMSum").asFloat(), 38.0);
        QCOMPARE(kentta("ViimMaksuPvm").asDate(), QDate(2017, 4, 1));
        // The summary slip also counts the pay in progress: three 2017 pays with 3 each make 9.
        QCOMPARE(dm.rxPalkkaKuittiYhteenvetoKertyma->fieldByName(QStringLiteral("ENNAKOT")).asFloat(), 9.0);
        QVERIFY(dm.HaeHloRecord(7));
        // Worker 7, without pays, gets a null date and 0.
        QVERIFY(kentta("ViimMaksuPvm").isNull());
        QCOMPARE(kentta("MaksettuEPA").asFloat(), 0.0);

        // A date limit of 31.3.2017 counts only pay 1, paid on 1.3.
        t.PaivitaKumuloituvatTiedot(3, QDate(2017, 3, 31));
        QVERIFY(dm.HaeHloRecord(3));
        QCOMPARE(kentta("MaksettuEPA").asFloat(), 100.0);
        QCOMPARE(m_y->virheet, QStringList());
    }

    void memoryDatasetHelpers()
    {
        m_y->avaa();
        MemDataset md;
        md.addField(QStringLiteral("Nro"), FieldType::LongInteger);
        md.addField(QStringLiteral("Summa"), FieldType::Number);
        md.addField(QStringLiteral("Nimi"), FieldType::Alpha, 10);
        md.open();
        md.appendRecord({{QStringLiteral("Nimi"), QStringLiteral("a")}});
        md.appendRecord({{QStringLiteral("Nimi"), QStringLiteral("b")}, {QStringLiteral("Summa"), 2.5}});
        // Numbering from 10 gives the two records 10 and 11.
        TPalkkaToiminnot::MuodostaJuoksevaNumerointi(md, QStringLiteral("Nro"), 10);
        // Null numbers become 0, as the Summa of the first record does.
        TPalkkaToiminnot::Null2Nollaksi(md);
        // The mask goes on the Number field only; the Alpha field keeps no format.
        TPalkkaToiminnot::DataSetCurrencyMask(md, QStringLiteral("#,##0.00"));
        md.first();
        QCOMPARE(md.fieldByName(QStringLiteral("Nro")).asInteger(), 10);
        QVERIFY(!md.fieldByName(QStringLiteral("Summa")).isNull());
        QCOMPARE(md.fieldByName(QStringLiteral("Summa")).asFloat(), 0.0);
        QVERIFY(md.fieldByName(QStringLiteral("Nimi")).displayFormat().isEmpty());
        QCOMPARE(md.fieldByName(QStringLiteral("Summa")).displayFormat(), QStringLiteral("#,##0.00"));
        md.next();
        QCOMPARE(md.fieldByName(QStringLiteral("Nro")).asInteger(), 11);
        QCOMPARE(md.fieldByName(QStringLiteral("Summa")).asFloat(), 2.5);

        // Elsewhere than in the company folder: a table file of its own.
        QTemporaryDir muualla;
        const QString tiedosto = muualla.filePath(QStringLiteral("Kopio.db"));
        // A path outside the company folder gets a database file of its own with a table named
        // after the file, Kopio; the call returns the 2 rows copied, and 10 + 11 = 21.
        QCOMPARE(toiminnot().KopioTmpTable(md, tiedosto), 2);
        Database kopio;
        kopio.openFile(tiedosto);
        QCOMPARE(kopio.scalar(QStringLiteral("SELECT SUM(Nro) FROM Kopio")).toInt(), 21);
    }

    // The pay-type summary print copies its rows into VN_PLY, from which the
    // employees' query selects.
    void copyIntoCompanyDatabase()
    {
        TDModVN &dm = m_y->avaa();
        MemDataset md;
        md.addField(QStringLiteral("TekijaNro"), FieldType::LongInteger);
        md.open();
        md.appendRecord({{QStringLiteral("TekijaNro"), 7}});
        // Copying twice still gives one row, so a copy replaces what the table held.
        for (int kerta = 0; kerta < 2; ++kerta)
            QCOMPARE(toiminnot().KopioTmpTable(md, QStringLiteral("VN_PLY")), 1);
        Query &henkilot = *dm.kysely(QStringLiteral("QueryHlo_PLY"));
        henkilot.open();
        QCOMPARE(henkilot.recordCount(), 1);
        QCOMPARE(henkilot.fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Äijälä"));
        henkilot.close();
        // A bare table name goes into the company database, not into a file in the company folder.
        QVERIFY(!QFileInfo::exists(m_y->yritysHakemisto() + QStringLiteral("/VN_PLY")));
        QCOMPARE(m_y->virheet, QStringList());
    }

    // A kind's rows count as the calculation counts them: holiday pay (an
    // income kind) by its totals as they stand, so a row of a deducting pay
    // type taking 30,00 back lowers it; advances (a deduction kind) by the
    // amounts deducted: an advance of 500,00, one of 200,00 taken back
    // (-1 x -200,00) and one of 40,00 typed as a total, without a price.
    void collectionKindSums()
    {
        // Pay 1 is approved, with Brutto 200.
        lisaaPalkka(1, 3, 1, QDate(2017, 3, 1), 100);
        lisaaRivi(1, 3, 1, 1410, 0, 100, 10);
        lisaaRivi(1, 3, 2, 1411, 0, -30, -30);
        lisaaRivi(1, 3, 3, 1001, 0, 1000, 1);
        lisaaRivi(1, 3, 4, 7300, 0, -500, -500);
        lisaaRivi(1, 3, 5, 7300, 0, 200, -200);
        lisaaRivi(1, 3, 6, 7300, 0, -40, 0);
        m_y->sql(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES "
                                "(2016, 1410, 501), (2017, 1411, 501), (2017, 1420, 505), (2017, 7300, 603)"));
        {
            Database perus;
            perus.open(m_y->perusHakemisto());
            // Kind 505's field name in the base data becomes text that is no pay column; the scope
            // closes that database before the module opens.
            perus.execute(QStringLiteral("UPDATE VN_Kerailylaji SET KentanNimi = 'Brutto = 0, Vero' WHERE KLTunnus = 505"));
        }
        m_y->avaa();
        auto t = toiminnot();
        t.PaivitaKerailylajinSumma(1, 501);
        // Holiday pay 501 comes to 100 - 30 = 70 from rows 1 and 2, and the 1000 of type 1001 does
        // not count.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Lomaraha FROM VN_PALKAT")).toDouble(), 70.0);
        t.PaivitaKerailylajinSumma(1, 603);
        // Advances 603 are the negated totals of the 7300 rows: 500 - 200 + 40 = 340.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Ennakot FROM VN_PALKAT")).toDouble(), 340.0);
        QCOMPARE(m_y->virheet, QStringList());

        // A field name that is not a column of the pay is reported, nothing written.
        t.PaivitaKerailylajinSumma(1, 505);
        // One message is left and Brutto stays at 200.
        QCOMPARE(m_y->virheet.size(), 1);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Brutto FROM VN_PALKAT")).toDouble(), 200.0);
    }
};

VX_TEST_MAIN(TestPalkkatoiminnot)
#include "tst_palkkatoiminnot.moc"
