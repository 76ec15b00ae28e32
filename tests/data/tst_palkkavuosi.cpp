#include "data/palkkavuosi.h"

#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "data/schema/tablecatalogue.h"
#include "palkkayritys.h"
#include "testimain.h"

class TestPalkkavuosi : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PalkkaYritys> m_y;
    TallentavatViestit m_viestit;

    TPalkkavuosi vuosi() { return TPalkkavuosi(*m_y->dm, &m_viestit); }

    void lisaaPalkkalaji(int vuosi, int nro, const QString &nimi, int tyyppi, double hinta = 0)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAHinta, PLEdit, "
                                "PLPaivitysKoodi, PLSelite) VALUES (?, ?, ?, ?, ?, 1, 3, ?)"),
                 {vuosi, nro, nimi, tyyppi, hinta, QStringLiteral("Selite ") + nimi});
    }

    // The company's calculation data of `v`, every rate set.
    void lisaaLaskentatiedot(int v, const QString &sotuTili)
    {
        m_y->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros, SotuVapautus, TantajaTEL, "
                                "TantajaTVMpros, TekijaElaVakPros, TekijaTVMpros, OsaOmTVMPros, TekijaElaVakPros53, "
                                "PvRahaMaksu, TekijaSvMaksuPros, TantajaSotuTili, TantajaTELtili) "
                                "VALUES (?, 2.1, 1, 18, 0.8, 6.15, 1.6, 0.65, 7.65, 1.58, 1.2, ?, '6200')"),
                 {v, sotuTili});
    }

    QVariant laskenta(int v, const QString &kentta)
    {
        return m_y->arvo(QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?").arg(kentta), {v});
    }

    // Every rate and limit of the calculation data with the value that
    // lisaaLaskentatiedot and the test below give it in 2017.
    static QList<QPair<QString, double>> laskentaluvut()
    {
        return {
            {QStringLiteral("TekijaElaVakPros"), 6.15},  {QStringLiteral("TantajaTEL"), 18.0},
            {QStringLiteral("TantajaLEL"), 17.3},        {QStringLiteral("TantajaTaEL"), 16.9},
            {QStringLiteral("TekijaTVMpros"), 1.6},      {QStringLiteral("TantajaTVMpros"), 0.8},
            {QStringLiteral("TantajaSotuPros"), 2.1},    {QStringLiteral("TekijaSvMaksuPros"), 1.2},
            {QStringLiteral("OsaOmTVMPros"), 0.65},      {QStringLiteral("TekijaElaVakPros53"), 7.65},
            {QStringLiteral("PvRahaMaksu"), 1.58},       {QStringLiteral("TyELAlaraja"), 59.36},
        };
    }

    QVariant hinta(int v, int plNro)
    {
        return m_y->arvo(QStringLiteral("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ? AND PLNro = ?"),
                         {v, plNro});
    }

private slots:
    void init()
    {
        m_y = std::make_unique<PalkkaYritys>();
        m_viestit = TallentavatViestit();
        LaskentatiedotLuotu = false;
        m_y->lisaaHenkilo(3, QStringLiteral("Virtanen"), QStringLiteral("Matti"));
    }

    void cleanup() { m_y.reset(); }

    void payTypeCopyNumbering_data()
    {
        QTest::addColumn<int>("lahde");
        QTest::addColumn<int>("tyyppi");
        QTest::addColumn<int>("uusi");
        QTest::addColumn<int>("uusiTyyppi");
        QTest::newRow("1234 heading") << 1234 << 1 << 1235 << 3;
        QTest::newRow("8110 heading") << 8110 << 1 << 8111 << 4;
        QTest::newRow("9000 heading") << 9000 << 1 << 9001 << 2;
        QTest::newRow("7000 heading keeps its kind") << 7000 << 1 << 7001 << 1;
        QTest::newRow("income keeps its kind") << 1410 << 3 << 1412 << 3;
    }

    void payTypeCopyNumbering()
    {
        QFETCH(int, lahde);
        QFETCH(int, tyyppi);
        QFETCH(int, uusi);
        QFETCH(int, uusiTyyppi);
        lisaaPalkkalaji(2017, lahde, QStringLiteral("Laji"), tyyppi, 3.5);
        lisaaPalkkalaji(2017, 1411, QStringLiteral("Varattu"), 3);
        TDModVN &dm = m_y->avaa();
        vuosi().KopioiPalkkalaji(lahde);
        QCOMPARE(m_y->virheet, QStringList());
        Table &pl = *dm.Tb_PL;
        QCOMPARE(pl.state(), Dataset::State::Insert);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLNro")).asInteger(), uusi);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLTyyppi")).asInteger(), uusiTyyppi);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLNimi")).asString(), QStringLiteral("Laji KOPIO"));
        QCOMPARE(pl.fieldByName(QStringLiteral("PLEdit")).asInteger(), 9);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLPaivitysKoodi")).asInteger(), 0);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLPalkkaVuosi")).asInteger(), 2017);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLAHinta")).asFloat(), 3.5);
        pl.post();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLNro = ?"), {uusi}).toInt(), 1);
    }

    void copyOfMissingPayTypeAddsNothing()
    {
        lisaaPalkkalaji(2017, 1234, QStringLiteral("Laji"), 3);
        TDModVN &dm = m_y->avaa();
        const int rivit = dm.Tb_PL->recordCount();
        vuosi().KopioiPalkkalaji(4321);
        QCOMPARE(m_y->virheet.size(), 1);
        QVERIFY(m_y->virheet.first().contains(QStringLiteral("4321")));
        QCOMPARE(dm.Tb_PL->state(), Dataset::State::Browse);
        QCOMPARE(dm.Tb_PL->recordCount(), rivit);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLNro < 1")).toInt(), 0);
    }

    void longNameKeepsTheCopyMark()
    {
        lisaaPalkkalaji(2017, 1234, QString(50, u'a'), 3);
        TDModVN &dm = m_y->avaa();
        vuosi().KopioiPalkkalaji(1234);
        QCOMPARE(dm.Tb_PL->fieldByName(QStringLiteral("PLNimi")).asString(), QString(44, u'a') + QStringLiteral(" KOPIO"));
    }

    void changeToYearOfTheBaseData()
    {
        // The company is in 2016; the base data has 2017.
        m_y->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Palkkavuosi = 2016"));
        lisaaLaskentatiedot(2016, QStringLiteral("4410"));
        lisaaPalkkalaji(2016, 3400, QStringLiteral("Puhelinetu"), 3, 15);
        lisaaPalkkalaji(2016, 3300, QStringLiteral("Asuntoetu"), 3, 500);
        m_y->sql(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES (2016, 1410, 501)"));
        TDModVN &dm = m_y->avaa();
        QCOMPARE(NykyinenPalkkavuosi, 2016);
        vuosi().VaihdaPalkkavuosi(2017);
        QCOMPARE(m_y->virheet, QStringList());

        QCOMPARE(NykyinenPalkkavuosi, 2017);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2017);
        QVERIFY(LaskentatiedotLuotu);
        QCOMPARE(laskenta(2017, QStringLiteral("TekijaElaVakPros")).toDouble(), 6.15);
        QCOMPARE(laskenta(2017, QStringLiteral("TantajaSotuPros")).toDouble(), 1.08);
        QCOMPARE(laskenta(2017, QStringLiteral("TantajaSotuTili")).toString(), QStringLiteral("4410"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017")).toInt(), 1);
        QCOMPARE(hinta(2017, 3400).toDouble(), 20.0);
        QCOMPARE(hinta(2017, 3300).toDouble(), 500.0); // no yearly value: kept
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PLSelite FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 "
                                          "AND PLNro = 3400")).toString(),
                 QStringLiteral("Selite Puhelinetu"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = 2017"))
                     .toInt(),
                 1);
        QCOMPARE(m_viestit.varoitukset, QStringList());
        QCOMPARE(dm.Tb_PL->filter(), QStringLiteral("PLPalkkaVuosi=2017"));
        QVERIFY(!dm.tb_KerailyPalkkaLajit->filtered());
    }

    void changeToYearWithoutData()
    {
        lisaaLaskentatiedot(2017, QStringLiteral("4410"));
        lisaaPalkkalaji(2017, 3400, QStringLiteral("Puhelinetu"), 3, 20);
        lisaaPalkkalaji(2017, 3300, QStringLiteral("Asuntoetu"), 3, 500);
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KuittausPvm, EPA) "
                                "VALUES (1, 2017, 3, 1, '2017-03-01', 100)"));
        TDModVN &dm = m_y->avaa();
        vuosi().VaihdaPalkkavuosi(2018);
        QCOMPARE(m_y->virheet, QStringList());

        QCOMPARE(NykyinenPalkkavuosi, 2018);
        for (const char *kentta : {"TantajaSotuPros", "TantajaTel", "TantajaTVMPros", "TekijaElaVakPros",
                                   "TekijaTVMPros", "OsaOmTVMPros", "TekijaElaVakPros53", "TekijaSvMaksuPros",
                                   "pvRahamaksu", "SotuVapautus"})
            QCOMPARE(laskenta(2018, QString::fromLatin1(kentta)).toDouble(), 0.0);
        QCOMPARE(laskenta(2018, QStringLiteral("TantajaTELtili")).toString(), QStringLiteral("6200"));
        QCOMPARE(laskenta(2017, QStringLiteral("TantajaSotuPros")).toDouble(), 2.1);
        // One rule for what the base data lacks: the rates and the yearly
        // unit prices (the phone benefit) alike are 0, to be entered; a price
        // that is no yearly value (housing) is copied.
        QCOMPARE(hinta(2018, 3400).toDouble(), 0.0);
        QCOMPARE(hinta(2018, 3300).toDouble(), 500.0);
        QCOMPARE(m_viestit.otsikot, QStringList{QStringLiteral("EI  LASKENTATIETOJA")});
        QCOMPARE(m_viestit.varoitukset,
                 QStringList{QStringLiteral("HUOMIO , Uudelle palkkavuodelle ei vielä löytynyt uusia arvoja, joten "
                                            "arvot on nollattu. Käy laittamassa laskentatiedot käsin tai päivitä "
                                            "ohjelma kun uudet arvot ovat saatavilla!")});
        MemDataset &md = *dm.mdLaskentaTiedot;
        QCOMPARE(md.recordCount(), 1);
        QCOMPARE(md.fieldByName(QStringLiteral("Asuntoetu")).asFloat(), 500.0);
        QCOMPARE(md.fieldByName(QStringLiteral("Puhelinetu")).asFloat(), 0.0);
        QVERIFY(md.fieldByName(QStringLiteral("Kokopv")).isNull());
        // The sums are those of the new year: none.
        QVERIFY(dm.HaeHloRecord(3));
        QCOMPARE(dm.Tb_HENKILOT->fieldByName(QStringLiteral("MaksettuEPA")).asFloat(), 0.0);
    }

    // A year the base data lacks starts every rate and limit of its
    // calculation data from 0, the employer's LEL and TaEL shares and the
    // TyEL earnings limit as much as the others: none is carried over from
    // the year before. The accounts are copied.
    void yearWithoutDataStartsEveryRateAtZero_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<double>("edellinen");
        for (const auto &[kentta, arvo] : laskentaluvut())
            QTest::newRow(qPrintable(kentta)) << kentta << arvo;
    }

    void yearWithoutDataStartsEveryRateAtZero()
    {
        QFETCH(QString, kentta);
        QFETCH(double, edellinen);
        lisaaLaskentatiedot(2017, QStringLiteral("4410"));
        m_y->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TantajaLEL = 17.3, TantajaTaEL = 16.9, "
                                "TyELAlaraja = 59.36 WHERE PalkkaVuosi = 2017"));
        QCOMPARE(laskenta(2017, kentta).toDouble(), edellinen);
        m_y->avaa();
        vuosi().VaihdaPalkkavuosi(2018);
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(NykyinenPalkkavuosi, 2018);
        QCOMPARE(laskenta(2018, kentta).toDouble(), 0.0);
        QCOMPARE(laskenta(2017, kentta).toDouble(), edellinen);
        QCOMPARE(laskenta(2018, QStringLiteral("TantajaTELtili")).toString(), QStringLiteral("6200"));
    }

    // The table above holds every rate and limit the calculation data has.
    void everyRateOfTheCalculationDataIsInTheTable()
    {
        QStringList luvut;
        for (const FieldDef &f : schema::companyTable(QStringLiteral("VN_LASKENTATIEDOT"))->fields) {
            if (f.type == FieldType::Number)
                luvut << f.name;
        }
        QStringList taulussa;
        for (const auto &[kentta, arvo] : laskentaluvut())
            taulussa << kentta;
        luvut.sort(Qt::CaseInsensitive);
        taulussa.sort(Qt::CaseInsensitive);
        QCOMPARE(taulussa, luvut);
    }

    // The allowance and benefit prices of the chosen year, whatever the
    // year before held (here the newest chart's per diem 53); a value the
    // base data's year lacks is the nearest earlier year's, and the user is
    // told so. A year the base data lacks altogether starts from 0, as its
    // rates do.
    void unitPricesOfTheChosenYear_data()
    {
        QTest::addColumn<int>("mihin");
        QTest::addColumn<QVariantList>("arvot2025");
        QTest::addColumn<QVariantList>("arvot2026");
        QTest::addColumn<double>("kokopv");
        QTest::addColumn<double>("ravinto");
        QTest::addColumn<double>("km");
        QTest::addColumn<QString>("huomautus");
        const QVariantList v2025 = {53.0, 24.0, 13.25, 0.59, 20.0, 8.60};
        const QVariantList v2026 = {54.0, 25.0, 13.50, 0.55, 20.0, QVariant()};
        QTest::newRow("2017") << 2017 << QVariantList() << QVariantList() << 41.0 << 6.40 << 0.41 << QString();
        QTest::newRow("2025") << 2025 << v2025 << QVariantList() << 53.0 << 8.60 << 0.59 << QString();
        QTest::newRow("meal benefit of 2026 unpublished")
            << 2026 << v2025 << v2026 << 54.0 << 8.60 << 0.55
            << QStringLiteral("Palkkavuodelle 2026 ei vielä ole kaikkia vuosiarvoja, joten palkkalajien à-hinnat on "
                              "otettu lähimmältä aiemmalta vuodelta: ravintoetu vuodelta 2025. Tarkista hinnat, kun "
                              "uudet arvot ovat saatavilla.");
        QTest::newRow("past the last values") << 2027 << v2025 << QVariantList() << 0.0 << 0.0 << 0.0 << QString();
    }

    void unitPricesOfTheChosenYear()
    {
        QFETCH(int, mihin);
        QFETCH(QVariantList, arvot2025);
        QFETCH(QVariantList, arvot2026);
        QFETCH(double, kokopv);
        QFETCH(double, ravinto);
        QFETCH(double, km);
        QFETCH(QString, huomautus);
        m_y->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Palkkavuosi = 2016"));
        lisaaLaskentatiedot(2016, QStringLiteral("4410"));
        lisaaPalkkalaji(2016, 6110, QStringLiteral("Kotimaan kokopäiväraha"), 4, 53);
        lisaaPalkkalaji(2016, 3500, QStringLiteral("Ravintoetu"), 3, 8.60);
        lisaaPalkkalaji(2016, 6300, QStringLiteral("Kilometrikorvaus"), 4, 0.59);
        {
            Database perus;
            perus.open(m_y->perusHakemisto());
            for (const auto &[vuosi, arvot] : {std::pair {2025, arvot2025}, std::pair {2026, arvot2026}}) {
                if (arvot.isEmpty())
                    continue;
                perus.execute(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi) VALUES (?)"), {vuosi});
                perus.execute(QStringLiteral("INSERT INTO VN_Vuosiarvot (PalkkaVuosi, Kokopaivaraha, Osapaivaraha, "
                                             "Ateriakorvaus, Kilometrikorvaus, Puhelinetu, Ravintoetu) "
                                             "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                              QVariantList {vuosi} + arvot);
            }
        }
        m_y->avaa();
        vuosi().VaihdaPalkkavuosi(mihin);
        QCOMPARE(m_y->virheet, QStringList());
        QCOMPARE(NykyinenPalkkavuosi, mihin);
        QCOMPARE(hinta(mihin, 6110).toDouble(), kokopv);
        QCOMPARE(hinta(mihin, 3500).toDouble(), ravinto);
        QCOMPARE(hinta(mihin, 6300).toDouble(), km);
        QCOMPARE(hinta(2016, 6110).toDouble(), 53.0);
        const qsizetype i = m_viestit.otsikot.indexOf(QStringLiteral("AIEMMAN VUODEN HINNAT"));
        QCOMPARE(m_viestit.varoitukset.value(i), huomautus);
    }

    // The change from 2006 to 2007 makes that year's one-off corrections
    // once; a later change to 2007 leaves the data as the user has it.
    void change2006To2007CorrectsOnce()
    {
        m_y->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET PalkkaVuosi = 2006"));
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = 2"));
        lisaaLaskentatiedot(2006, QStringLiteral("4410"));
        lisaaPalkkalaji(2006, 8210, QStringLiteral("TyEL"), 5);
        m_y->avaa();
        vuosi().VaihdaPalkkavuosi(2007);
        QCOMPARE(NykyinenPalkkavuosi, 2007);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PLNimi FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2007 AND PLNro = 8210")).toString(),
                 QStringLiteral("Työntekijän eläkemaksu"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT ElakeVakuutus FROM VN_HENKILOT")).toInt(), 1);
        const TXIniFile tiedot(TiedotDatPath(YritysHakemisto));
        QCOMPARE(tiedot.readString(QStringLiteral("VEXARO"), QStringLiteral("VX200711Fix"), QString()),
                 QStringLiteral("15.06.2017 12:00:00"));

        vuosi().VaihdaPalkkavuosi(2006);
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = 2"));
        vuosi().VaihdaPalkkavuosi(2007);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT ElakeVakuutus FROM VN_HENKILOT")).toInt(), 2);
    }

    // A failed price write undoes the whole change: no rows of the new year,
    // the year stays.
    void failedPriceWriteUndoesTheChange()
    {
        lisaaLaskentatiedot(2017, QStringLiteral("4410"));
        lisaaPalkkalaji(2017, 6110, QStringLiteral("Kotimaan kokopäiväraha"), 4, 41);
        m_y->sql(QStringLiteral("CREATE TRIGGER estaHinta BEFORE UPDATE OF PLAHinta ON VN_PALKKALAJIT "
                                "WHEN NEW.PLPalkkaVuosi = 2018 BEGIN SELECT RAISE(ABORT, 'hinta estetty'); END"));
        m_y->avaa();
        vuosi().VaihdaPalkkavuosi(2018);
        QCOMPARE(m_y->virheet.size(), 1);
        QVERIFY(m_y->virheet.first().contains(QStringLiteral("hinta estetty")));
        QCOMPARE(NykyinenPalkkavuosi, 2017);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2017);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2018")).toInt(), 0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018")).toInt(),
                 0);
    }

    void zeroedCopyKeepsExemptionUntil2011()
    {
        m_y->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Palkkavuosi = 2010"));
        lisaaLaskentatiedot(2010, QString());
        m_y->avaa();
        vuosi().KopioiVuodenLaskentatiedot(2010, 2011);
        QCOMPARE(laskenta(2011, QStringLiteral("SotuVapautus")).toInt(), 1);
        QCOMPARE(laskenta(2011, QStringLiteral("TantajaSotuPros")).toDouble(), 0.0);
    }

    void changeToExistingYearOnlyStoresIt()
    {
        lisaaLaskentatiedot(2016, QStringLiteral("1"));
        lisaaLaskentatiedot(2017, QStringLiteral("2"));
        lisaaPalkkalaji(2016, 3400, QStringLiteral("Puhelinetu"), 3, 20);
        lisaaPalkkalaji(2017, 3400, QStringLiteral("Puhelinetu"), 3, 25);
        m_y->sql(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES "
                                "(2016, 1410, 501), (2017, 1410, 501)"));
        m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KuittausPvm, EPA) "
                                "VALUES (1, 2016, 3, 1, '2016-03-01', 100)"));
        TDModVN &dm = m_y->avaa();
        vuosi().VaihdaPalkkavuosi(2016);
        QCOMPARE(NykyinenPalkkavuosi, 2016);
        QVERIFY(!LaskentatiedotLuotu);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT")).toInt(), 2);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT")).toInt(), 2);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit")).toInt(), 2);
        QCOMPARE(hinta(2016, 3400).toDouble(), 20.0);
        QCOMPARE(m_viestit.varoitukset, QStringList());
        QVERIFY(dm.HaeHloRecord(3));
        QCOMPARE(dm.Tb_HENKILOT->fieldByName(QStringLiteral("MaksettuEPA")).asFloat(), 100.0);
    }

    void fetchNewestValuesWithAccount()
    {
        lisaaLaskentatiedot(2017, QStringLiteral("4410"));
        m_y->avaa();
        auto v = vuosi();
        QVERIFY(v.KopioiLaskentatiedotPerustekannasta(2017, QStringLiteral("7777")));
        QCOMPARE(laskenta(2017, QStringLiteral("TantajaSotuTili")).toString(), QStringLiteral("7777"));
        QCOMPARE(laskenta(2017, QStringLiteral("TekijaTVMpros")).toDouble(), 1.6);
        QVERIFY(!v.KopioiLaskentatiedotPerustekannasta(2030, QString()));
        QCOMPARE(v.HaePerusSotuPros(2016), 2.12);
        QCOMPARE(v.HaePerusSotuPros(2030), 0.0);
        QCOMPARE(v.HaeEdellisenVuodenSotuTili(2018), 7777);
        QCOMPARE(v.HaeEdellisenVuodenSotuTili(2017), 0);
    }

    void nextYearsRowAndResetOfPaidSums()
    {
        lisaaLaskentatiedot(2017, QStringLiteral("4410"));
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET JoMaksettu = 5, KumPidPalkka = 6"));
        TDModVN &dm = m_y->avaa();
        auto v = vuosi();
        v.KopioLaskentatiedot();
        Table &laskenta = *dm.Tb_LASKENTATIEDOT;
        QCOMPARE(laskenta.state(), Dataset::State::Insert);
        QCOMPARE(laskenta.fieldByName(QStringLiteral("PalkkaVuosi")).asInteger(), 2018);
        QCOMPARE(laskenta.fieldByName(QStringLiteral("TantajaSotuTili")).asString(), QStringLiteral("4410"));
        laskenta.cancel();

        v.NollaaHloJoMaksetut();
        QVERIFY(m_y->arvo(QStringLiteral("SELECT KumPidPalkka FROM VN_HENKILOT")).isNull());
        QVERIFY(m_y->arvo(QStringLiteral("SELECT JoMaksettu FROM VN_HENKILOT")).isNull());
        QVERIFY(m_y->tiedot.contains(QStringLiteral("KumPidPalkka ja JoMaksettu nollattu hlo:ltä")));
    }
};

VX_TEST_MAIN(TestPalkkavuosi)
#include "tst_palkkavuosi.moc"
