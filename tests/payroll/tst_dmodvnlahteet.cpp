#include "kantalauseet.h"
#include "kokopalkka.h"
#include "kyselysuunnitelma.h"
#include "laskentakehys.h"

#include "data/palkkayritys.h"
#include "data/uusiyritys.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/palkka/palkankirjaus.h"
#include "toimitetutsuorituslajit.h"

#include <QSet>
#include <QTest>

// The calculation's look-ups through the data module, on a company made from
// the test base data (farm model, start year 2017) and opened as the program
// opens it.
class TestDModVNLahteet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void kokoPalkkaYrityksenTiedoista();
    void tyontekijanTiedot();
    void tuntematonTyontekija();
    void vaaraSyntymaaikaOnHuomautus();
    void suorituslajit_data();
    void suorituslajit();
    void elakemaksutVainPalkan_data();
    void elakemaksutVainPalkan();
    void laskentatiedot();
    void kuukaudenTyelAnsiot();
    void vuodeltaEiLaskentatietoja();
    void tyontekijaKirjoituksenJalkeen_data();
    void tyontekijaKirjoituksenJalkeen();
    void peruttuKirjoitusEiJaaVoimaan();
    void suorituslajiToisenYhteydenKirjoituksenJalkeen();
    void laskentatiedotKirjoituksenJalkeen();

private:
    // Adds a pay of employee 1 to the pay table, as the add-pay dialog does,
    // with the rows of the hand-checked pay; the header stays current.
    void lisaaPalkka();
    Laskentatulos laske();

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<DModVNLahteet> m_lahteet;
    std::unique_ptr<PalkanLaskenta> m_laskenta;
    std::unique_ptr<MemDataset> m_tulot = uudetRivit();
    std::unique_ptr<MemDataset> m_kulut = uudetRivit();
};

void TestDModVNLahteet::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    {
        Database db;
        db.open(m_yritys->yritysHakemisto());
        db.attach(schema::BaseDataDatabase, m_yritys->perusHakemisto());
        QVERIFY(PerustaLASKENTATIEDOT(db, schema::testdata::SecondYear));
        QVERIFY(PerustaPalkkalajit(db, schema::testdata::SecondYear, schema::testdata::FarmModel));
        QVERIFY(KopioiKerailyPalkkaLajit(db, schema::testdata::FarmModel, false));
    }
    const LaskennanTyontekija t = kokopalkka::tyontekija();
    m_yritys->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                                 "HloLaskeTVM, KKpalkka, Pvraja_e, VuosiRaja_e, VuosiRaja2_e, EnnakonPpros, "
                                 "EnnakonPLisaPros, EnnakonPLisaPros2, JoMaksettu, KumPidPalkka) "
                                 "VALUES (1, 'Mäkinen', 'Maija', '150680-1234', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {t.elakeVakuutus, t.hloLaskeTVM, t.kkPalkka, t.pvRaja, t.vuosiRaja, t.vuosiRaja2, t.perusPros,
                   t.lisaPros, t.lisaPros2, t.joMaksettu, t.kumPidPalkka});
    m_yritys->avaa();
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    m_lahteet = std::make_unique<DModVNLahteet>(*m_yritys->dm);
    m_laskenta = std::make_unique<PalkanLaskenta>(*m_lahteet);
    kokopalkka::kirjoitaJaljitys(*m_laskenta);
    m_tulot->emptyTable();
    m_kulut->emptyTable();
}

void TestDModVNLahteet::cleanup()
{
    m_laskenta.reset();
    m_lahteet.reset();
    m_yritys.reset();
}

void TestDModVNLahteet::lisaaPalkka()
{
    TDModVN &dm = *m_yritys->dm;
    dm.Tb_VN_PALKAT->append();
    kokopalkka::taytaOtsake(*dm.Tb_VN_PALKAT);
    dm.Tb_VN_PALKAT->post();
    for (const kokopalkka::Rivi &rivi : kokopalkka::rivit()) {
        QVERIFY(dm.HaePLRecord(rivi.plNro));
        kokopalkka::lisaaRivi(*m_laskenta, rivi.tulo ? *m_tulot : *m_kulut, *dm.Tb_PL, dm.HaeKLT(rivi.plNro), rivi);
    }
}

Laskentatulos TestDModVNLahteet::laske()
{
    return m_laskenta->LaskeHloPalkka(*m_tulot, *m_kulut, *m_yritys->dm->Tb_VN_PALKAT);
}

void TestDModVNLahteet::kokoPalkkaYrityksenTiedoista()
{
    lisaaPalkka();
    const Laskentatulos tulos = laske();
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    kokopalkka::tarkista(tulos, *m_tulot, *m_kulut, *m_yritys->dm->Tb_VN_PALKAT);
    if (QTest::currentTestFailed())
        return;
    // The header is posted into the company's pay table.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE TekijaNro = 1")).toDouble(), 2000.85);
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Vero FROM VN_PALKAT WHERE TekijaNro = 1")).toDouble(), 634.96);
}

void TestDModVNLahteet::tyontekijanTiedot()
{
    m_yritys->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                                 "HloLaskeTVM, KKpalkka, Pvraja_e, VuosiRaja_e, VuosiRaja2_e, EnnakonPpros, "
                                 "EnnakonPLisaPros, EnnakonPLisaPros2, JoMaksettu, KumPidPalkka) VALUES "
                                 "(2, 'Virtanen', 'Ville', '010203A123N', 2, 2, 1, 50, 20000, 25000, 10, 30, 50, "
                                 "1500.5, 2500.25)"));
    m_yritys->dm->Tb_HENKILOT->refresh();
    const std::optional<LaskennanTyontekija> t = m_lahteet->tyontekija(2);
    QVERIFY(t);
    QCOMPARE(t->nimi, QStringLiteral("Virtanen Ville"));
    QCOMPARE(t->syntymaaika, QDate(2003, 2, 1));
    QVERIFY(t->syntymaaikaVirhe.isEmpty());
    QCOMPARE(t->elakeVakuutus, 2);
    QCOMPARE(t->hloLaskeTVM, 2);
    QCOMPARE(t->kkPalkka, 1);
    QCOMPARE(t->pvRaja, 50.0);
    QCOMPARE(t->vuosiRaja, 20000.0);
    QCOMPARE(t->vuosiRaja2, 25000.0);
    QCOMPARE(t->perusPros, 10.0);
    QCOMPARE(t->lisaPros, 30.0);
    QCOMPARE(t->lisaPros2, 50.0);
    QCOMPARE(t->joMaksettu, 1500.5);
    QCOMPARE(t->kumPidPalkka, 2500.25);
    // The employee table is left on the employee.
    QCOMPARE(m_yritys->dm->Tb_HENKILOT->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 2);
}

void TestDModVNLahteet::tuntematonTyontekija()
{
    QVERIFY(!m_lahteet->tyontekija(99));
    QVERIFY(m_yritys->virheet.isEmpty());
}

void TestDModVNLahteet::vaaraSyntymaaikaOnHuomautus()
{
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '310280-1237' WHERE TekijaNro = 1"));
    m_yritys->dm->Tb_HENKILOT->refresh();
    const QString virhe = QStringLiteral("Henkilön Mäkinen Maija hetu -kenttään on väärin syötetty syntymäaika. "
                                         "Tarkista kyseisen työntekijän perustiedoista hetu -kenttä ja siinä oleva "
                                         "päivämäärä.");
    const std::optional<LaskennanTyontekija> t = m_lahteet->tyontekija(1);
    QVERIFY(t);
    QVERIFY(!t->syntymaaika.isValid());
    QCOMPARE(t->syntymaaikaVirhe, virhe);
    QCOMPARE(t->perusPros, 18.5);

    // The pay is still calculated, without the contributions, and says why.
    lisaaPalkka();
    const Laskentatulos tulos = laske();
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QCOMPARE(tulos.huomautukset.size(), 1);
    QVERIFY(tulos.huomautukset.first().startsWith(virhe));
    const Table &otsake = *m_yritys->dm->Tb_VN_PALKAT;
    QCOMPARE(otsake.fieldByName(QStringLiteral("Vero")).asFloat(), 634.96);
    QCOMPARE(otsake.fieldByName(QStringLiteral("EPAElakePalkka")).asFloat(), 0.0);
    QCOMPARE(otsake.fieldByName(QStringLiteral("EPASotu")).asFloat(), 0.0);
    QCOMPARE(otsake.fieldByName(QStringLiteral("TELTt")).asFloat(), 0.0);
}

void TestDModVNLahteet::suorituslajit_data()
{
    QTest::addColumn<int>("tunnus");
    QTest::addColumn<bool>("loytyy");
    QTest::addColumn<bool>("lahdeverollinen");
    QTest::addColumn<bool>("sotumaksullinen");
    QTest::newRow("päätoimi") << 1100 << true << false << true;
    QTest::newRow("sivutoimi") << 1200 << true << false << true;
    QTest::newRow("lähdevero sv") << 1310 << true << true << true;
    QTest::newRow("lähdevero ilman sotua") << 1320 << true << true << false;
    QTest::newRow("tuntematon") << 9999 << false << false << false;
}

void TestDModVNLahteet::suorituslajit()
{
    QFETCH(int, tunnus);
    QFETCH(bool, loytyy);
    const std::optional<LaskennanSuorituslaji> laji = m_lahteet->suorituslaji(tunnus);
    QCOMPARE(laji.has_value(), loytyy);
    if (laji) {
        QTEST(laji->lahdeverollinen, "lahdeverollinen");
        QTEST(laji->sotumaksullinen, "sotumaksullinen");
    }
    QVERIFY(m_yritys->virheet.isEmpty());
}

// Every payment kind the program ships: on a fee, compensation, rent or
// surplus the wage pay types' pension and unemployment contributions are left
// out and the pay entry form says why; on a wage they are reckoned. The TyEL
// earnings the month's other pays read of it marked "Ei TYEL:ä" are the same.
void TestDModVNLahteet::elakemaksutVainPalkan_data()
{
    QTest::addColumn<int>("tunnus");
    QTest::addColumn<bool>("eiPalkkaa");
    const QSet<int> eiPalkkaa {3550, 4121, 4122, 4151, 4152, 4161, 4162, 4170, 4190, 4210, 4220, 4230, 4240, 4250};
    const SourceTable lajit = readSourceTable(
        QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("resources/perusdb/VN_Suorituslajit.csv")),
        false);
    const int sarake = lajit.columns.indexOf(QStringLiteral("Tunnus"));
    QVERIFY(sarake >= 0);
    int rivit = 0;
    for (const SourceRow &rivi : lajit.rows) {
        const int tunnus = rivi.values.value(sarake).toInt();
        if (tunnus >= 9000)
            continue;   // the groups of kinds
        QTest::addRow("%d", tunnus) << tunnus << eiPalkkaa.contains(tunnus);
        ++rivit;
    }
    QCOMPARE(rivit, 24);
}

void TestDModVNLahteet::elakemaksutVainPalkan()
{
    QFETCH(int, tunnus);
    QFETCH(bool, eiPalkkaa);
    toimitetutSuorituslajit(m_yritys->perusHakemisto());
    m_yritys->dm->Tb_Suorituslajit->refresh();
    const std::optional<LaskennanSuorituslaji> laji = m_lahteet->suorituslaji(tunnus);
    QVERIFY(laji);
    QCOMPARE(laji->eiPalkkaa, eiPalkkaa);

    lisaaPalkka();
    Table &otsake = *m_yritys->dm->Tb_VN_PALKAT;
    otsake.edit();
    otsake.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(tunnus);
    otsake.post();
    const Laskentatulos tulos = laske();
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    const QStringList huomautukset = tulos.huomautukset.filter(QStringLiteral("ei ole palkkaa"));
    if (eiPalkkaa) {
        QCOMPARE(huomautukset.size(), 1);
        QVERIFY2(huomautukset.first().startsWith(QStringLiteral("Palkan suorituslaji %1 %2 ei ole palkkaa, mutta "
                                                                "palkkalajeista ")
                                                     .arg(tunnus)
                                                     .arg(laji->nimi)),
                 qPrintable(huomautukset.first()));
        QCOMPARE(otsake.fieldByName(QStringLiteral("EPAElakePalkka")).asFloat(), 0.0);
        QCOMPARE(otsake.fieldByName(QStringLiteral("EPATVM")).asFloat(), 0.0);
        QCOMPARE(otsake.fieldByName(QStringLiteral("TELTt")).asFloat(), 0.0);
        QCOMPARE(otsake.fieldByName(QStringLiteral("TVMTt")).asFloat(), 0.0);
    } else {
        QCOMPARE(huomautukset, QStringList());
        QVERIFY(otsake.fieldByName(QStringLiteral("EPAElakePalkka")).asFloat() > 0);
        QVERIFY(otsake.fieldByName(QStringLiteral("TELTt")).asFloat() > 0);
    }

    // The same pay stored and marked "Ei TYEL:ä": the month's other pays
    // count it as the TyEL earnings the calculation gave it unmarked.
    const double elakePalkka = otsake.fieldByName(QStringLiteral("EPAElakePalkka")).asFloat();
    const int palkka = otsake.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
    TalletaPalkanRivit(*m_yritys->dm->DatabaseVN, *m_tulot, *m_kulut, 1, palkka,
                       otsake.fieldByName(QStringLiteral("EPA")).asFloat());
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET EiTyel = 1 WHERE PalkkaNro = ?"), {palkka});
    QCOMPARE(m_lahteet->muidenPalkkojenTyelAnsiot(1, palkka + 1, QDate(2017, 4, 30)), elakePalkka);
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestDModVNLahteet::laskentatiedot()
{
    QCOMPARE(m_lahteet->nykyinenPalkkavuosi(), 2017);
    const std::optional<Laskentatiedot> l = m_lahteet->laskentatiedot(2017);
    QVERIFY(l);
    const Laskentatiedot odotettu = laskentatiedot2017();
    QCOMPARE(l->tekijaElaVakPros, odotettu.tekijaElaVakPros);
    QCOMPARE(l->tekijaElaVakPros53, odotettu.tekijaElaVakPros53);
    QCOMPARE(l->tantajaTEL, odotettu.tantajaTEL);
    QCOMPARE(l->tantajaLEL, odotettu.tantajaLEL);
    QCOMPARE(l->tantajaTaEL, odotettu.tantajaTaEL);
    QCOMPARE(l->tekijaTVMpros, odotettu.tekijaTVMpros);
    QCOMPARE(l->osaOmTVMPros, odotettu.osaOmTVMPros);
    QCOMPARE(l->tantajaTVMpros, odotettu.tantajaTVMpros);
    QCOMPARE(l->tantajaSotuPros, odotettu.tantajaSotuPros);
    QCOMPARE(l->pvRahaMaksu, odotettu.pvRahaMaksu);
    QCOMPARE(l->tekijaSvMaksuPros, odotettu.tekijaSvMaksuPros);
    QVERIFY(!m_lahteet->laskentatiedot(2016));
}

// The TyEL earnings of the employee's other pays of a calendar month: a
// charged pay's pension base as stored, a pay marked "Ei TYEL:ä" the income
// rows of the pay types the pension base takes; pays of other months, of
// another employee and the pay asked about are left out. The pays are found
// by an index.
void TestDModVNLahteet::kuukaudenTyelAnsiot()
{
    const auto lisaa = [this](int nro, int tekija, const QDate &paiva, int eiTyel, double elakePalkka) {
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, PKSuorituslaji, "
                                     "KuittausPvm, Pvaihe, EiTyel, EPAElakePalkka) VALUES (?, 2017, ?, 1100, ?, 1, ?, ?)"),
                      {nro, tekija, paiva, eiTyel, elakePalkka});
    };
    const auto rivi = [this](int palkka, int nro, int laji, double yhteensa) {
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, "
                                     "PrAhinta, PrYhteensa) VALUES (?, 1, ?, ?, 1, ?, ?)"),
                      {palkka, nro, laji, yhteensa, yhteensa});
    };
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT PLLaskeElake FROM VN_PALKKALAJIT "
                                           "WHERE PLPalkkaVuosi = 2017 AND PLNro = 1110")).toInt(), 1);
    // Another income pay type, made one the pension base does not take.
    const int eiElaketta = m_yritys->arvo(QStringLiteral("SELECT MIN(PLNro) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 "
                                                         "AND PLTyyppi = 3 AND PLNro <> 1110")).toInt();
    QVERIFY(eiElaketta > 0);
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLLaskeElake = 0 WHERE PLPalkkaVuosi = 2017 AND PLNro = ?"),
                  {eiElaketta});

    lisaa(1, 1, QDate(2017, 3, 15), 1, 0);           // the pay asked about
    rivi(1, 1, 1110, 999.00);
    lisaa(10, 1, QDate(2017, 3, 1), 0, 1160.00);     // charged
    lisaa(11, 1, QDate(2017, 3, 31), 1, 0);          // marked: 40.00 of its rows
    rivi(11, 1, 1110, 40.00);
    rivi(11, 2, eiElaketta, 25.00);
    rivi(11, 2000, 999999, 65.00);
    rivi(11, 2001, 8210, -3.00);
    lisaa(12, 1, QDate(2017, 4, 1), 0, 500.00);      // the next month
    lisaa(13, 1, QDate(2017, 2, 28), 0, 300.00);     // the month before
    lisaa(14, 2, QDate(2017, 3, 10), 0, 700.00);     // another employee

    KyselyTallenne tallenne;
    QCOMPARE(m_lahteet->muidenPalkkojenTyelAnsiot(1, 1, QDate(2017, 3, 15)), 1200.00);
    QCOMPARE(m_lahteet->muidenPalkkojenTyelAnsiot(1, 10, QDate(2017, 3, 1)), 40.00 + 999.00);
    QCOMPARE(m_lahteet->muidenPalkkojenTyelAnsiot(1, 1, QDate(2017, 4, 30)), 500.00);
    QCOMPARE(m_lahteet->muidenPalkkojenTyelAnsiot(2, 14, QDate(2017, 3, 10)), 0.0);
    QVERIFY(!tallenne.lauseet().filter(QStringLiteral("EPAElakePalkka")).isEmpty());
    const QStringList luvut = tallenne.taydetLuvut();
    QVERIFY2(luvut.isEmpty(), qPrintable(luvut.join(u'\n')));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestDModVNLahteet::vuodeltaEiLaskentatietoja()
{
    m_yritys->sql(QStringLiteral("DELETE FROM VN_LASKENTATIEDOT"));
    m_yritys->dm->Tb_LASKENTATIEDOT->refresh();
    lisaaPalkka();
    laske();
    QCOMPARE(m_yritys->virheet,
             QStringList(QStringLiteral("Vuoden 2017 ohjaustietoja EI löydy \nLaskentaa ei voi tehdä !")));
    const Table &otsake = *m_yritys->dm->Tb_VN_PALKAT;
    QCOMPARE(otsake.fieldByName(QStringLiteral("TELTt")).asFloat(), 0.0);
    QCOMPARE(otsake.fieldByName(QStringLiteral("Sotu")).asFloat(), 0.0);
    QCOMPARE(otsake.fieldByName(QStringLiteral("Vero")).asFloat(), 634.96);
}

// How a test writes a table whose values the look-ups keep.
enum class Kirjoitus { Taululla, Lauseella, ToisellaYhteydella };
Q_DECLARE_METATYPE(Kirjoitus)

void TestDModVNLahteet::tyontekijaKirjoituksenJalkeen_data()
{
    QTest::addColumn<Kirjoitus>("kirjoitus");
    QTest::newRow("henkilötaulu") << Kirjoitus::Taululla;
    QTest::newRow("lause samalla yhteydellä") << Kirjoitus::Lauseella;
    QTest::newRow("toinen yhteys") << Kirjoitus::ToisellaYhteydella;
}

void TestDModVNLahteet::tyontekijaKirjoituksenJalkeen()
{
    QFETCH(Kirjoitus, kirjoitus);
    TDModVN &dm = *m_yritys->dm;
    // Read twice: the second answer is the kept one.
    for (int kerta = 0; kerta < 2; ++kerta) {
        const std::optional<LaskennanTyontekija> ennen = m_lahteet->tyontekija(1);
        QVERIFY(ennen);
        QCOMPARE(ennen->perusPros, 18.5);
        QCOMPARE(ennen->syntymaaika, QDate(1980, 6, 15));
    }
    switch (kirjoitus) {
    case Kirjoitus::Taululla: {
        Table &henkilot = *dm.Tb_HENKILOT;
        QVERIFY(henkilot.locate(QStringLiteral("TekijaNro"), 1));
        henkilot.edit();
        henkilot[QStringLiteral("EnnakonPpros")].setValue(25);
        henkilot[QStringLiteral("Hetu")].setValue(QStringLiteral("010203A123N"));
        henkilot.post();
        break;
    }
    case Kirjoitus::Lauseella:
        dm.DatabaseVN->execute(QStringLiteral("UPDATE VN_HENKILOT SET EnnakonPpros = ?, Hetu = ? WHERE TekijaNro = 1"),
                               {25, QStringLiteral("010203A123N")});
        break;
    case Kirjoitus::ToisellaYhteydella:
        m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET EnnakonPpros = ?, Hetu = ? WHERE TekijaNro = 1"),
                      {25, QStringLiteral("010203A123N")});
        // The table shows another connection's commit once it is refreshed, as the windows do.
        dm.Tb_HENKILOT->refresh();
        break;
    }
    const std::optional<LaskennanTyontekija> jalkeen = m_lahteet->tyontekija(1);
    QVERIFY(jalkeen);
    QCOMPARE(jalkeen->perusPros, 25.0);
    QCOMPARE(jalkeen->syntymaaika, QDate(2003, 2, 1));
    QVERIFY(m_yritys->virheet.isEmpty());
}

void TestDModVNLahteet::peruttuKirjoitusEiJaaVoimaan()
{
    TDModVN &dm = *m_yritys->dm;
    QCOMPARE(m_lahteet->tyontekija(1)->perusPros, 18.5);
    {
        Transaction kesken(*dm.DatabaseVN);
        dm.DatabaseVN->execute(QStringLiteral("UPDATE VN_HENKILOT SET EnnakonPpros = 25 WHERE TekijaNro = 1"));
        QCOMPARE(m_lahteet->tyontekija(1)->perusPros, 25.0);
    }
    QCOMPARE(m_lahteet->tyontekija(1)->perusPros, 18.5);
}

// The program reads the base data for reading only: its payment kinds change by another connection.
void TestDModVNLahteet::suorituslajiToisenYhteydenKirjoituksenJalkeen()
{
    for (int kerta = 0; kerta < 2; ++kerta) {
        const std::optional<LaskennanSuorituslaji> ennen = m_lahteet->suorituslaji(1100);
        QVERIFY(ennen);
        QVERIFY(!ennen->lahdeverollinen);
        QVERIFY(ennen->sotumaksullinen);
    }
    kantalauseet::sql(m_yritys->perusHakemisto(), QStringLiteral("UPDATE VN_Suorituslajit SET LahdeVerollinen = 1, "
                                                                 "Sotumaksullinen = 0 WHERE Tunnus = 1100"));
    m_yritys->dm->Tb_Suorituslajit->refresh();
    const std::optional<LaskennanSuorituslaji> jalkeen = m_lahteet->suorituslaji(1100);
    QVERIFY(jalkeen);
    QVERIFY(jalkeen->lahdeverollinen);
    QVERIFY(!jalkeen->sotumaksullinen);
}

void TestDModVNLahteet::laskentatiedotKirjoituksenJalkeen()
{
    TDModVN &dm = *m_yritys->dm;
    const double sotu = laskentatiedot2017().tantajaSotuPros;
    QCOMPARE(m_lahteet->laskentatiedot(2017)->tantajaSotuPros, sotu);
    QCOMPARE(m_lahteet->laskentatiedot(2017)->tantajaSotuPros, sotu);
    Table &laskenta = *dm.Tb_LASKENTATIEDOT;
    QVERIFY(laskenta.locate(QStringLiteral("PalkkaVuosi"), 2017));
    laskenta.edit();
    laskenta[QStringLiteral("TantajaSotuPros")].setValue(sotu + 1);
    laskenta.post();
    QCOMPARE(m_lahteet->laskentatiedot(2017)->tantajaSotuPros, sotu + 1);
}

QTEST_GUILESS_MAIN(TestDModVNLahteet)
#include "tst_dmodvnlahteet.moc"
