/*
 * Qt Test cases that drive the payroll data module TDModVN against real SQLite files in a fresh
 * temporary company folder. initTestCase points the registry's settings files at a temporary
 * directory once. init then builds the folders, seeds two employees, pay types for two years and
 * the control row, writes the registry keys, collects critical log texts and fixes the clock. Most
 * tests call avaa() to start the module and open every table, then check lookups, defaults,
 * display texts, numbering and the deletion of a pay with its totals. cleanup tears the module
 * down before removing the folder.
 */
#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/oletukset.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusitunnus.h"
#include "data/vnquery.h"
#include "framework/files/kqfileutils.h"
#include "framework/log/logengine.h"
#include "kantalauseet.h"
#include "platform/clock/clock.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/registry/registry.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A company folder with every company table, beside a small base-data and
// settings database, and the data module opened on them.
class TestDModVN : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Each slot below runs between init() and cleanup(), so it starts from the same seeded company
    // with no module open yet.
    void avaaYrityksenKaikkiTaulut();
    void kyselytAukeavat();
    void puuttuvaTauluEiEstaMuita();
    void tilikartanRiviKentta();
    void suljeTaulutPostaaJaAvaaUudelleen();
    void suljeTaulutJatkaaVirheenJalkeen();
    void tyhjaHakemistoEiSaaTietokantaa();
    void kenttienMuodot();
    void palkkalajinNayttokentat_data();
    void palkkalajinNayttokentat();
    void kyllaEiJaPlusMiinus();
    void vaiheTekstit_data();
    void vaiheTekstit();
    void uusiTyontekija();
    void uusiPalkka();
    void uusiNumeroYlimmanJalkeen_data();
    void uusiNumeroYlimmanJalkeen();
    void vapaatNumerotLoppuvat();
    void palkanTekijanVaihto();
    void palkanPoisto_data();
    void palkanPoisto();
    void palkanPoistonVirhePalauttaaKaiken();
    void palkanPoistoSuodatuksestaRiippumatta();
    void lukittuTyontekijaEstaaPoiston();
    void palkanPoistoTallentaaMuokkauksen();
    void henkiloPiiriKieltaaHiljaa();
    void elakevakuutusNimet();
    void haut();
    void hautSuodatuksestaRiippumatta();
    void henkilonRiviLuetaanUudelleenKirjoituksenJalkeen();
    void hetunSyntymaaika();
    void tyelSopimukset();

private:
    // Runs one statement straight on the company database, outside the module's connection, so
    // tests can seed rows before avaa() or change data behind the module's back.
    void sql(const QString &lause, const QVariantList &arvot = {});
    // Seeds one pay with fixed deductions (tax 10, the next six sums 1 to 6) and two pay rows of
    // type 1000. The deletion tests subtract exactly these amounts from the employee's totals.
    void lisaaPalkka(int palkkaNro, int vuosi, int tekija, int vaihe, const QDate &kuittaus, double epa);
    void avaa();

    // Holds the settings files that stand in for the registry, so it lives for the whole test case
    // rather than one test.
    QTemporaryDir m_rekisteri;
    // Recreated in every init() so each test gets a fresh company folder, and released last in
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    // Filled by avaa() or directly by tests that must watch a start-up failure.
    std::unique_ptr<TDModVN> m_dm;
    // Texts of log entries at llCritical or more severe. Tests expect it empty or holding exactly
    // the messages they provoke.
    QStringList m_ilmoitukset;
};

void TestDModVN::initTestCase()
{
    // Program defaults come first, so the registry and folder settings made later are not
    // overwritten by them.
    AsetaOhjelmanOletukset();
    // Errors reported through the dialog hook show nothing, so the tests see them only through the
    // log callback set in init().
    AsetaVirheDialogi([](const QString &) {});
    // The installation's registry lives in settings files of its own.
    QVERIFY(m_rekisteri.isValid());
    // The user and machine scopes get separate subfolders, so Registry::Root::CurrentUser writes
    // land in this temporary directory.
    qputenv("XDG_CONFIG_HOME", m_rekisteri.filePath(QStringLiteral("kayttaja")).toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", m_rekisteri.filePath(QStringLiteral("kone")).toLocal8Bit());
}

void TestDModVN::sql(const QString &lause, const QVariantList &arvot)
{
    // Every statement targets the "yritys" company database inside this test's folder.
    kantalauseet::sql(m_dir->filePath(QStringLiteral("yritys")), lause, arvot);
}

void TestDModVN::lisaaPalkka(int palkkaNro, int vuosi, int tekija, int vaihe, const QDate &kuittaus, double epa)
{
    // LoppuuPvm is set one day before the receipt date; the deletion tests read ViimAnsioPvm from
    // it, e.g. a receipt on 2016-04-30 gives 2016-04-29.
    sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe, KuittausPvm, LoppuuPvm, "
                       "EPA, Vero, TVMtt, VahEnEpid, AyMaksu, VeroVapYht, SaaRahaa, PvRahaMaksu) "
                       "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 10, 1, 2, 3, 4, 5, 6)"),
        {palkkaNro, vuosi, tekija, vaihe, kuittaus.toString(Qt::ISODate), kuittaus.addDays(-1).toString(Qt::ISODate), epa});
    // Two rows per pay let the deletion tests see that a pay's rows go with it while another pay's
    // rows stay.
    for (int rivi = 1; rivi <= 2; ++rivi) {
        sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro) VALUES (?, ?, ?, 1000)"),
            {palkkaNro, tekija, rivi});
    }
}

void TestDModVN::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QDir juuri(m_dir->path());
    // Creates the company, base-data and settings databases with their tables before any row is
    // inserted.
    schema::testdata::buildDataFolders(juuri);
    // The control row sets the pay year to 2016, which later filters the pay types.
    sql(QStringLiteral("INSERT INTO VN_OHJAUSTIEDOT (Palkkavuosi) VALUES (2016)"));
    // Kotipaikka '091' is what a new employee gets as Verotuskunta in uusiTyontekija.
    sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, Kotipaikka) VALUES (1, 'Tila Oy', '091')"));
    // Group '1' is the one whose Sopimusnro Hae_TyelSopNro reads and Save_TyelSopNro writes in
    // tyelSopimukset.
    sql(QStringLiteral("INSERT INTO VN_HenkiloPiiri (Nro, Nimi, Sopimusnro) VALUES ('1', 'Yritys', '12-345'), "
                       "('2', 'Kausi', '67-890')"));
    // Employee 3 carries totals 1000, 100, 10, 20, 30, 40, 50, 1000 and 60 for the deletion tests.
    // Employee 7 has a ten-character Hetu whose date part cannot be read.
    sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, TuntiPalkka, "
                       "MaksettuEPA, MaksettuEnnPid, MaksettuTVM, MaksettuVahEEnnP, MaksettuAy, MaksettuVerottomat, "
                       "MaksettuKateen, KumPidPalkka, PvRahaMaksuSum, Tullut_pvm, PalkkaMalli) VALUES "
                       "(3, 'Virtanen', 'Matti', '131052-308T', 2, 11.5, 1000, 100, 10, 20, 30, 40, 50, 1000, 60, "
                       "'2015-02-01', 4), "
                       "(7, 'Äijälä', 'Liisa', '13105-308T', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '2016-05-01', 0)"));
    // The same seven pay types go into both years, so a count of 7 shows that the year filter is
    // applied.
    for (int vuosi : {2015, 2016}) {
        sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLKerroin, "
                           "PLMaara, PLYks, PLYksKuittaus, PLSuosikki) VALUES "
                           "(?, 1000, 'Palkat', 1, 1, 0, 0, '', 0, 1), (?, 1001, 'Tuntipalkka', 3, 1, 1.5, 12.34567, "
                           "'h', 1, 0), (?, 1002, 'Urakka', 3, -1, 0, 0, '', 2, 0), (?, 1200, 'Lisät', 3, 0, 50, 9, '%', "
                           "0, 0), (?, 1211, 'Iltalisä', 3, 1, 0, 2, 'h', 0, 0), (?, 999, 'Kolminumeroinen', 3, 1, 0, 0, "
                           "'', 0, 0), (?, 1010, 'Alaotsikko', 1, 1, 0, 0, '', 0, 0)"),
            {vuosi, vuosi, vuosi, vuosi, vuosi, vuosi, vuosi});
    }
    // Only pay type 1001 has a collection code, 4; HaeKLT answers 0 for the others.
    sql(QStringLiteral("INSERT INTO VN_KerailyPalkkaLajit (PLPalkkavuosi, PLNro, KLTunnus) VALUES (2016, 1001, 4)"));

    // The registry keys point the program, company, base-data and settings paths into the
    // temporary folder.
    Registry asennus(Registry::Root::CurrentUser);
    QVERIFY(asennus.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true));
    asennus.writeString(QStringLiteral("Ohjelma"), juuri.path());
    asennus.writeString(QStringLiteral("Yritys"), juuri.path());
    asennus.writeString(QStringLiteral("Peruste32"), juuri.filePath(QStringLiteral("perus")));
    asennus.writeString(QStringLiteral("Asetus32"), juuri.filePath(QStringLiteral("asetus")));
    // The trailing slash is part of the folder value handed to KaynnistaYritys.
    YritysHakemisto = juuri.filePath(QStringLiteral("yritys")) + u'/';
    m_ilmoitukset.clear();
    // The callback keeps texts at llCritical or more severe, so expected errors can be counted and
    // matched.
    SetLogEngine(llDebug, juuri.filePath(QStringLiteral("loki.xml")), QString(),
                 [this](QString &, QString &teksti, TLogLevel &taso) {
                     if (taso <= llCritical)
                         m_ilmoitukset << teksti;
                 },
                 true);
    // A fixed clock makes date defaults and modifier stamps exact, e.g. a new employee's
    // Tullut_pvm becomes 2016-06-15.
    Clock::setFixed(QDateTime(QDate(2016, 6, 15), QTime(12, 0)));
}

void TestDModVN::avaa()
{
    // A fresh module each time; some tests start a second one after dropping the first to reread
    // the schema.
    m_dm = std::make_unique<TDModVN>();
    m_dm->KaynnistaYritys(YritysHakemisto);
    QVERIFY(m_dm->AvaaTaulut());
    // Reads the pay year from the control row, which sets NykyinenPalkkavuosi and the pay-type
    // filter.
    m_dm->LuePalkkavuosi();
    // Any critical message during start-up fails the test and shows every collected text.
    QVERIFY2(m_ilmoitukset.isEmpty(), qPrintable(m_ilmoitukset.join(u'\n')));
}

void TestDModVN::cleanup()
{
    // The module goes first so its connections close before the temporary folder holding the
    // databases is removed.
    m_dm.reset();
    Clock::reset();
    // Cleared so a later test cannot reach a previous test's removed folder through the global.
    YritysHakemisto.clear();
    m_dir.reset();
}

void TestDModVN::avaaYrityksenKaikkiTaulut()
{
    // A set Suorituslaji gives the lookup field below a source row in the base data.
    sql(QStringLiteral("UPDATE VN_HENKILOT SET Suorituslaji = 1200 WHERE TekijaNro = 3"));
    avaa();
    // Starting the module makes it the global DModVN instance.
    QCOMPARE(DModVN, m_dm.get());
    QCOMPARE(m_dm->KQYritysRbq1->Ohjelma, QStringLiteral("Vexaro"));
    QCOMPARE(m_dm->KQYritysRbq1->HelpContext, 10020);
    // Every table the module owns must be open after start-up; a failing table's name is printed.
    QCOMPARE(m_dm->taulut().size(), 23);
    for (Table *t : m_dm->taulut())
        QVERIFY2(t->isActive(), qPrintable(t->objectName()));
    QCOMPARE(NykyinenPalkkavuosi, 2016);
    QCOMPARE(m_dm->Tb_PL->filter(), QStringLiteral("PLPalkkaVuosi=2016"));
    // Both years hold seven pay types, but the filter shows only the 2016 rows.
    QCOMPARE(m_dm->Tb_PL->recordCount(), 7);
    QVERIFY(m_dm->Tb_Suorituslajit->recordCount() > 0);
    QVERIFY(m_dm->Tb_POhj->recordCount() > 0);
    QVERIFY(m_dm->rxPalkkaKuittiYhteenvetoKertyma_1->isActive());
    // Lookup fields of tables opened before their source are filled.
    QVERIFY(m_dm->HaeHloRecord(3));
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Suorituslaji")).asInteger(), 1200);
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("SuorituslajiTunnus")).asString(), QStringLiteral("P"));
    QVERIFY(m_dm->HaeHloRecord(7));
    // Employee 7 has no Suorituslaji, so the lookup field stays null instead of keeping employee
    // 3's value.
    QVERIFY(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("SuorituslajiTunnus")).isNull());
    // Company SQL reaches the attached base data.
    TVNQuery q;
    // PerusDB is the base-data database attached to the company connection, so a company query can
    // read its tables by that prefix.
    q.setSql(QStringLiteral("SELECT COUNT(*) n FROM PerusDB.VN_Suorituslajit"));
    q.open();
    QCOMPARE(q.fieldByName(QStringLiteral("n")).asInteger(), m_dm->Tb_Suorituslajit->recordCount());

    // The pay year follows the control row.
    m_dm->tb_OHJAUSTIEDOT->edit();
    m_dm->tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).setValue(2015);
    m_dm->tb_OHJAUSTIEDOT->post();
    QCOMPARE(NykyinenPalkkavuosi, 2015);
    QCOMPARE(m_dm->Tb_PL->filter(), QStringLiteral("PLPalkkaVuosi=2015"));
}

void TestDModVN::kyselytAukeavat()
{
    avaa();
    // kysely() gives a null pointer for an unknown name.
    QVERIFY(m_dm->kysely(QStringLiteral("qVN_tyoaika")));
    QVERIFY(!m_dm->kysely(QStringLiteral("EiOle")));
    // Statements on tables outside the payroll's catalogue are left to their users.
    const QStringList muualla = {QStringLiteral("Q_TjaPvmKpl"), QStringLiteral("QueryHlo_PLY")};
    // Each query with SQL is opened once with every known parameter bound, so a bad column or
    // table name raises DatabaseError and names the query.
    for (Query *q : m_dm->kyselyt()) {
        if (q->sql().isEmpty() || muualla.contains(q->objectName()))
            continue;
        // setParam is called for every name on every query, so these names cover the parameters
        // the queries use.
        for (const char *p : {"AlkuPvm", "LoppuPvm", "Aloituspaiva", "Lopetuspaiva"})
            q->setParam(QString::fromLatin1(p), QDate(2016, 1, 1));
        for (const char *p : {"PalkkaNro", "Tekija"})
            q->setParam(QString::fromLatin1(p), 1);
        try {
            q->open();
        } catch (const DatabaseError &e) {
            QFAIL(qPrintable(q->objectName() + QStringLiteral(": ") + e.message()));
        }
        q->close();
    }
    // The employee grid sees both seeded employees, 3 and 7.
    Query *grid = m_dm->kysely(QStringLiteral("QueryGridHenkilot"));
    grid->open();
    QCOMPARE(grid->recordCount(), 2);
}

void TestDModVN::puuttuvaTauluEiEstaMuita()
{
    // Removing one table before start-up shows that opening carries on past a failure.
    sql(QStringLiteral("DROP TABLE VN_PK_Hinnasto"));
    m_dm = std::make_unique<TDModVN>();
    m_dm->KaynnistaYritys(YritysHakemisto);
    // AvaaTaulut reports false when any table fails, yet the tables around the missing one still
    // open.
    QVERIFY(!m_dm->AvaaTaulut());
    QVERIFY(!m_dm->Tb_PK_Hinnasto->isActive());
    QVERIFY(m_dm->Tb_PK_Yksikot->isActive());
    QVERIFY(m_dm->Tb_Yritystiedot->isActive());
    // Exactly one critical message names the table with its .db suffix, followed by a carriage
    // return and the detail.
    QCOMPARE(m_ilmoitukset.size(), 1);
    QVERIFY2(m_ilmoitukset.first().startsWith(QStringLiteral("Avaa taulu VIRHE: VN_PK_Hinnasto.db\r")),
             qPrintable(m_ilmoitukset.first()));
}

void TestDModVN::tilikartanRiviKentta()
{
    // Cleared first so the assertion below shows that opening set the flag, since the seeded TiliK
    // table has no RIVI column.
    TilikarttaIlmanRivia = false;
    avaa();
    QVERIFY(TilikarttaIlmanRivia);
    // The module is dropped before the schema change so no open connection holds the old layout.
    m_dm.reset();
    {
        Database db;
        db.open(m_dir->filePath(QStringLiteral("yritys")));
        // Adds the five-character RIVI column through a separate connection; the next start must
        // then clear the flag.
        Schema::addColumn(db, QStringLiteral("TiliK"), FieldDef {QStringLiteral("RIVI"), FieldType::Alpha, 5});
    }
    avaa();
    QVERIFY(!TilikarttaIlmanRivia);
}

void TestDModVN::suljeTaulutPostaaJaAvaaUudelleen()
{
    avaa();
    QVERIFY(m_dm->HaeHloRecord(3));
    // The edit is left unposted so SuljeTaulut itself has to post it.
    m_dm->Tb_HENKILOT->edit();
    m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Ammattinimike")).setValue(QStringLiteral("Poimija"));
    m_dm->SuljeTaulut();
    QVERIFY(!m_dm->Tb_HENKILOT->isActive());
    QVERIFY(!m_dm->DatabaseVN->isOpen());
    QVERIFY(!m_dm->DatabasePeruste->isOpen());
    // The databases connect again to their folders when the tables open.
    QVERIFY(m_dm->AvaaTaulut());
    QVERIFY(m_dm->DatabaseVN->isAttached(QStringLiteral("PerusDB")));
    QVERIFY(m_dm->HaeHloRecord(3));
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Ammattinimike")).asString(), QStringLiteral("Poimija"));
    // Modifier stamp: who and when.
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Muokattu")).asDateTime(), Clock::now());
}

void TestDModVN::suljeTaulutJatkaaVirheenJalkeen()
{
    avaa();
    QVERIFY(m_dm->HaeHloRecord(3));
    m_dm->Tb_HENKILOT->edit();
    m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Ammattinimike")).setValue(QStringLiteral("Poimija"));
    // A diary row without its required fields cannot be posted.
    m_dm->Tb_PK->append();
    // Closing reports the failure once but goes on to close every table and still posts the
    // employee edit.
    m_dm->SuljeTaulut();
    QCOMPARE(m_ilmoitukset.size(), 1);
    QVERIFY(m_ilmoitukset.first().contains(QStringLiteral("Sulje Taulu VIRHE / Pakollisia tietoja puuttuu!")));
    for (Table *t : m_dm->taulut())
        QVERIFY2(!t->isActive(), qPrintable(t->objectName()));
    QVERIFY(!m_dm->DatabaseVN->isOpen());
    // A separate connection checks that the edit reached the file, not only a cached record.
    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Ammattinimike FROM VN_HENKILOT WHERE TekijaNro = 3")).toString(),
             QStringLiteral("Poimija"));
}

void TestDModVN::tyhjaHakemistoEiSaaTietokantaa()
{
    QTemporaryDir tyhja;
    m_dm = std::make_unique<TDModVN>();
    // A folder without a company database gives one error message.
    m_dm->KaynnistaYritys(tyhja.path());
    QCOMPARE(m_ilmoitukset.size(), 1);
    QVERIFY(m_ilmoitukset.first().startsWith(QStringLiteral("VIRHE KaynnistaYritys: / ")));
    // The module does not create a database file in the empty folder.
    QVERIFY(!m_dm->DatabaseVN->isOpen());
    QVERIFY(!QFileInfo::exists(QDir(tyhja.path()).filePath(Database::FileName)));
}

void TestDModVN::kenttienMuodot()
{
    avaa();
    // Two rounds check that field formats and flags are set again each time the tables reopen, not
    // only at the first start.
    for (int kerta = 0; kerta < 2; ++kerta) {
        const Table &palkat = *m_dm->Tb_VN_PALKAT;
        QCOMPARE(palkat.fieldByName(QStringLiteral("EPA")).displayFormat(), QStringLiteral("#,##0.00"));
        QCOMPARE(palkat.fieldByName(QStringLiteral("Brutto")).editFormat(), QStringLiteral("#,##0.00"));
        QVERIFY(palkat.fieldByName(QStringLiteral("Vara1")).displayFormat().isEmpty());
        QVERIFY(palkat.fieldByName(QStringLiteral("TekijaNimi")).displayFormat().isEmpty());
        QCOMPARE(m_dm->Tb_PM_Mallit->fieldByName(QStringLiteral("Luotu")).displayFormat(),
                 QStringLiteral("dd.mm.yyyy  hh:nn:ss"));
        QCOMPARE(m_dm->Tb_PM_Mallit->fieldByName(QStringLiteral("Muokattu")).displayFormat(),
                 QStringLiteral("dd.mm.yyyy  hh:nn:ss"));
        QCOMPARE(m_dm->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("TantajaSotuPros")).editFormat(),
                 QStringLiteral("0.0##"));
        QCOMPARE(m_dm->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("PvRahaMaksu")).editFormat(),
                 QStringLiteral("0.0##"));
        QVERIFY(m_dm->tb_HenkiloPiiri->fieldByName(QStringLiteral("Nro")).isReadOnly());
        QVERIFY(!m_dm->tb_HenkiloPiiri->fieldByName(QStringLiteral("Nimi")).isReadOnly());
        QCOMPARE(m_dm->Tb_PK->fieldByName(QStringLiteral("Ahinta")).editFormat(), QStringLiteral("#,###0.000"));
        QCOMPARE(m_dm->Tb_PK->fieldByName(QStringLiteral("Yhteensa")).displayFormat(), QStringLiteral("#,##0.00"));
        // The formats come back when the tables open again.
        m_dm->SuljeTaulut();
        QVERIFY(m_dm->AvaaTaulut());
    }
    // The pay types' own handlers still run.
    QVERIFY(bool(m_dm->Tb_PL->fieldByName(QStringLiteral("PLSuosikki")).onGetText));
}

void TestDModVN::palkkalajinNayttokentat_data()
{
    QTest::addColumn<int>("nro");
    QTest::addColumn<QVariant>("tyyppiJaTaso");
    QTest::addColumn<QString>("nimi");
    QTest::addColumn<QVariant>("maaraTaiKerroin");

    // As these rows read, PLTyyppiJaTaso is the type times ten plus the level, and the level
    // matches the number of trailing zeros, e.g. 1200 of type 3 at level 2 gives 32. Each level
    // below 3 indents the name four more blanks.
    QTest::newRow("1000 level 3, no indent") << 1000 << QVariant(13) << "Palkat" << QVariant(0.0);
    QTest::newRow("1010 level 1, 8 blanks") << 1010 << QVariant(11) << "        Alaotsikko" << QVariant(0.0);
    QTest::newRow("1200 level 2, 4 blanks, % takes the factor") << 1200 << QVariant(32) << "    Lisät" << QVariant(50.0);
    QTest::newRow("1211 level 0, 12 blanks") << 1211 << QVariant(30) << "            Iltalisä" << QVariant(2.0);
    // Amount 12.34567 comes back as 12.3457, rounded to four decimals.
    QTest::newRow("amount as currency") << 1001 << QVariant(30) << "            Tuntipalkka" << QVariant(12.3457);
    // A three-digit number gets null derived fields and an empty name.
    QTest::newRow("three digits: empty") << 999 << QVariant() << "" << QVariant();
}

void TestDModVN::palkkalajinNayttokentat()
{
    QFETCH(int, nro);
    QFETCH(QVariant, tyyppiJaTaso);
    QFETCH(QString, nimi);
    QFETCH(QVariant, maaraTaiKerroin);
    avaa();
    QVERIFY(m_dm->HaePLRecord(nro));
    const Table &pl = *m_dm->Tb_PL;
    // Nullness is compared first; the numeric fields are read only when a value is expected.
    QCOMPARE(pl.fieldByName(QStringLiteral("PLTyyppiJaTaso")).isNull(), tyyppiJaTaso.isNull());
    if (!tyyppiJaTaso.isNull()) {
        QCOMPARE(pl.fieldByName(QStringLiteral("PLTyyppiJaTaso")).asInteger(), tyyppiJaTaso.toInt());
        QCOMPARE(pl.fieldByName(QStringLiteral("PLMaaraTaiKerroin")).asFloat(), maaraTaiKerroin.toDouble());
    }
    QCOMPARE(pl.fieldByName(QStringLiteral("PLNimiTabbed")).asString(), nimi);
}

void TestDModVN::kyllaEiJaPlusMiinus()
{
    avaa();
    const Table &pl = *m_dm->Tb_PL;
    // Receipt values 0, 1 and 2 show "Ei", "Kyllä" and an empty text; favourite 1 and 0 show
    // "Kyllä" and "Ei"; sign 1, -1 and 0 show "+", "-" and a blank.
    const QList<std::tuple<int, QString, QString, QString>> odotetut = {
        {1000, "Ei", "Kyllä", "+"},
        {1001, "Kyllä", "Ei", "+"},
        {1002, "", "Ei", "-"},
        {1200, "Ei", "Ei", " "},
    };
    for (const auto &[nro, kuittaus, suosikki, merkki] : odotetut) {
        QVERIFY(m_dm->HaePLRecord(nro));
        QCOMPARE(pl.fieldByName(QStringLiteral("PLYksKuittaus")).displayText(), kuittaus);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLSuosikki")).displayText(), suosikki);
        QCOMPARE(pl.fieldByName(QStringLiteral("PLPlusMiinus")).displayText(), merkki);
    }
    // text() still gives the stored value, so only displayText is mapped.
    QVERIFY(m_dm->HaePLRecord(1002));
    QCOMPARE(pl.fieldByName(QStringLiteral("PLYksKuittaus")).text(), QStringLiteral("2"));
    QCOMPARE(pl.fieldByName(QStringLiteral("PLPlusMiinus")).text(), QStringLiteral("-1"));
}

void TestDModVN::vaiheTekstit_data()
{
    QTest::addColumn<QVariant>("vaihe");
    QTest::addColumn<QVariant>("kpVaihe");
    QTest::addColumn<QString>("vaiheNimi");
    QTest::addColumn<QString>("kpVaiheNimi");

    // Pvaihe 0, 1 and 2 give Kesken, Hyväksytty and Maksettu. KPVaihe 0 and 1 give Ei siirretty
    // and Siirretty. Other values show "?", and null shows an empty text.
    QTest::newRow("in progress") << QVariant(0) << QVariant(0) << "Kesken" << "Ei siirretty";
    QTest::newRow("approved, transferred") << QVariant(1) << QVariant(1) << "Hyväksytty" << "Siirretty";
    QTest::newRow("paid") << QVariant(2) << QVariant(0) << "Maksettu" << "Ei siirretty";
    QTest::newRow("unknown") << QVariant(5) << QVariant(3) << "?" << "?";
    QTest::newRow("empty") << QVariant() << QVariant() << "" << "";
}

void TestDModVN::vaiheTekstit()
{
    QFETCH(QVariant, vaihe);
    QFETCH(QVariant, kpVaihe);
    QFETCH(QString, vaiheNimi);
    QFETCH(QString, kpVaiheNimi);
    sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe) VALUES (1, 2016, 3, ?, ?)"),
        {vaihe, kpVaihe});
    avaa();
    const TransaktioPoistoTaulu &palkat = *m_dm->Tb_VN_PALKAT;
    QCOMPARE(palkat.recordCount(), 1);
    QCOMPARE(palkat.fieldByName(QStringLiteral("VaiheNimi")).displayText(), vaiheNimi);
    QCOMPARE(palkat.fieldByName(QStringLiteral("KpVaiheNimi")).displayText(), kpVaiheNimi);
    // The name is looked up from employee 3 as surname, blank, first names.
    QCOMPARE(palkat.fieldByName(QStringLiteral("SukunimiEtunimi")).asString(), QStringLiteral("Virtanen Matti"));
}

void TestDModVN::uusiTyontekija()
{
    avaa();
    Table &h = *m_dm->Tb_HENKILOT;
    h.append();
    // The new number is the largest in use plus one: employees 3 and 7 give 8.
    QCOMPARE(h.fieldByName(QStringLiteral("TekijaNro")).asInteger(), 8);
    QCOMPARE(h.fieldByName(QStringLiteral("Suorituslaji")).asInteger(), 1100);
    QCOMPARE(h.fieldByName(QStringLiteral("ElakeVakuutus")).asInteger(), 1);
    QCOMPARE(h.fieldByName(QStringLiteral("Tullut_pvm")).asDate(), QDate(2016, 6, 15));
    QCOMPARE(h.fieldByName(QStringLiteral("HloLaskeTVM")).asInteger(), 1);
    // Group "1" and Verotuskunta "091" come from the seeded group and company rows; the entry date
    // is the fixed clock's day.
    QCOMPARE(h.fieldByName(QStringLiteral("HenkiloPiiri")).asString(), QStringLiteral("1"));
    QCOMPARE(h.fieldByName(QStringLiteral("Verotuskunta")).asString(), QStringLiteral("091"));
    QCOMPARE(h.fieldByName(QStringLiteral("UlkomaalaisenOsoite")).asBoolean(), false);
    for (const char *k : {"MaksettuEPA", "TuntiPalkka", "EnnakonPpros", "PvRahaMaksuSum"})
        QCOMPARE(h.fieldByName(QString::fromLatin1(k)).value(), QVariant(0.0));
    QCOMPARE(h.fieldByName(QStringLiteral("VuosiIlm46")).asInteger(), 0);
    h.fieldByName(QStringLiteral("Sukunimi")).setValue(QStringLiteral("Uusi"));
    h.post();
    // With only Sukunimi set, Nimet comes out as a blank and then the surname.
    QCOMPARE(h.fieldByName(QStringLiteral("Nimet")).asString(), QStringLiteral(" Uusi"));
    QVERIFY(m_ilmoitukset.isEmpty());

    // An empty employee table starts from 1.
    h.close();
    sql(QStringLiteral("DELETE FROM VN_HENKILOT"));
    h.open();
    h.append();
    QCOMPARE(h.fieldByName(QStringLiteral("TekijaNro")).asInteger(), 1);
    h.cancel();
}

void TestDModVN::uusiPalkka()
{
    lisaaPalkka(41, 2015, 3, 1, QDate(2015, 5, 1), 100);
    avaa();
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    p.append();
    // Pay 41 belongs to 2015, yet the new pay in 2016 gets 42, so numbering runs across all years.
    QCOMPARE(p.fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 42);   // largest of every year plus one
    QCOMPARE(p.fieldByName(QStringLiteral("PalkkaVuosi")).asInteger(), 2016);
    QCOMPARE(p.fieldByName(QStringLiteral("EiTyel")).asInteger(), 0);
    p.cancel();
    // HaeUusiPalkkaNro answers the same number after the append is cancelled, since no row was
    // stored.
    QCOMPARE(m_dm->HaeUusiPalkkaNro(), 42);
}

// Once a key's largest number stands at the top of its range
// (2 147 483 647), a new row takes the smallest free number, never one
// wrapped below zero.
void TestDModVN::uusiNumeroYlimmanJalkeen_data()
{
    QTest::addColumn<QString>("taulu");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("lisays");
    QTest::addColumn<int>("odotettu");
    // Employees 3 and 7 are there already.
    QTest::newRow("työntekijä") << "Tb_HENKILOT" << "TekijaNro"
                                << "INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi) VALUES (2147483647, 'Ylin')" << 1;
    QTest::newRow("palkka") << "Tb_VN_PALKAT" << "PalkkaNro"
                            << "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro) VALUES (1, 2016, 3), (2, 2016, 3), "
                               "(2147483647, 2016, 3)"
                            << 3;
    // With 1 and the maximum taken, 2 is given.
    QTest::newRow("päiväkirjan tapahtuma") << "Tb_PK" << "Tunnus"
                                           << "INSERT INTO VN_PK (Tunnus, TekijaNro, Maara) VALUES (1, 3, 1), "
                                              "(2147483647, 3, 1)"
                                           << 2;
    QTest::newRow("tapahtumalaji") << "Tb_PK_TLajit" << "Tunnus"
                                   << "INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko) VALUES (1, 'A', 1), "
                                      "(2147483647, 'B', 1)"
                                   << 2;
    QTest::newRow("yksikkö") << "Tb_PK_Yksikot" << "Tunnus"
                             << "INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne) VALUES (1, 'kg'), (2147483647, 'l')" << 2;
    // Row 0 survives the delete in the test body, so with the maximum added the first free number
    // is 1.
    QTest::newRow("työkohde") << "Tb_PK_Tyokohteet" << "Tunnus"
                              << "INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (2147483647, 'Ylin')" << 1;
}

void TestDModVN::uusiNumeroYlimmanJalkeen()
{
    QFETCH(QString, taulu);
    QFETCH(QString, kentta);
    QFETCH(QString, lisays);
    // These deletes run for every data row and empty the seeded unit, event type and work-site
    // rows, except work site 0, so only the row's own insert decides the numbers in use.
    sql(QStringLiteral("DELETE FROM VN_PK_Yksikot"));
    sql(QStringLiteral("DELETE FROM VN_PK_TLajit"));
    sql(QStringLiteral("DELETE FROM VN_PK_Tyokohteet WHERE Tunnus <> 0"));
    sql(lisays);
    avaa();
    // Maps the data row's table name to the module's dataset, so one body tests every keyed table.
    const QHash<QString, Dataset *> taulut = {
        {QStringLiteral("Tb_HENKILOT"), m_dm->Tb_HENKILOT},       {QStringLiteral("Tb_VN_PALKAT"), m_dm->Tb_VN_PALKAT},
        {QStringLiteral("Tb_PK"), m_dm->Tb_PK},                   {QStringLiteral("Tb_PK_TLajit"), m_dm->Tb_PK_TLajit},
        {QStringLiteral("Tb_PK_Yksikot"), m_dm->Tb_PK_Yksikot}, {QStringLiteral("Tb_PK_Tyokohteet"), m_dm->Tb_PK_Tyokohteet},
    };
    Dataset &ds = *taulut.value(taulu);
    // Some of these tables may still be closed after avaa(), so the test opens them before the
    // append.
    if (!ds.isActive())
        ds.open();
    ds.append();
    // Read as a 64-bit value so any number beyond the int range would show instead of being cut.
    const qint64 uusi = ds.fieldByName(kentta).value().toLongLong();
    ds.cancel();
    QTEST(int(uusi), "odotettu");
    QVERIFY2(m_ilmoitukset.isEmpty(), qPrintable(m_ilmoitukset.join(u'\n')));
}

// Counted from a lowest number near the top: the one free number is given,
// and once it is taken too, a message says none is left.
void TestDModVN::vapaatNumerotLoppuvat()
{
    sql(QStringLiteral("DELETE FROM VN_PK_Yksikot"));
    sql(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne) VALUES (2147483645, 'a'), (2147483647, 'c')"));
    avaa();
    // With 2147483645 and 2147483647 taken, counting from 2147483645 finds 2147483646 as the only
    // free number.
    QCOMPARE(UusiTunnus(QStringLiteral("VN_PK_Yksikot"), QStringLiteral("Tunnus"), 2147483645), 2147483646);
    // Taking that number leaves the whole range to the maximum in use.
    sql(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne) VALUES (2147483646, 'b')"));
    QString virhe;
    try {
        UusiTunnus(QStringLiteral("VN_PK_Yksikot"), QStringLiteral("Tunnus"), 2147483645);
    } catch (const DatabaseError &e) {
        virhe = e.message();
    }
    // The error message names the full range that is in use.
    QCOMPARE(virhe, QStringLiteral("Uutta tunnusta ei voi antaa: kaikki tunnukset 2147483645 - 2147483647 ovat käytössä."));
}

void TestDModVN::palkanTekijanVaihto()
{
    lisaaPalkka(1, 2016, 3, 0, QDate(2016, 5, 1), 100);
    avaa();
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    p.edit();
    // Changing the employee on a pay refreshes the name lookup at once, before posting.
    p.fieldByName(QStringLiteral("TekijaNro")).setValue(7);
    QCOMPARE(p.fieldByName(QStringLiteral("TekijaNimi")).asString(), QStringLiteral("Äijälä Liisa"));
    p.post();
    QCOMPARE(p.fieldByName(QStringLiteral("SukunimiEtunimi")).asString(), QStringLiteral("Äijälä Liisa"));
}

void TestDModVN::palkanPoisto_data()
{
    QTest::addColumn<int>("vaihe");
    QTest::addColumn<double>("epaJalkeen");
    QTest::addColumn<double>("veroJalkeen");

    // A pay still in progress was never added to the totals, so deleting it leaves them alone;
    // approved or paid pays subtract their sums, e.g. EPA 1000 - 250 = 750 and tax 100 - 10 = 90.
    QTest::newRow("in progress leaves the sums") << 0 << 1000.0 << 100.0;
    QTest::newRow("approved subtracts") << 1 << 750.0 << 90.0;
    QTest::newRow("paid subtracts") << 2 << 750.0 << 90.0;
}

void TestDModVN::palkanPoisto()
{
    QFETCH(int, vaihe);
    QFETCH(double, epaJalkeen);
    QFETCH(double, veroJalkeen);
    // Pay 1 is the one deleted; pay 2, approved and received on 2016-04-30, stays to supply the
    // latest dates.
    lisaaPalkka(1, 2016, 3, vaihe, QDate(2016, 5, 31), 250);
    lisaaPalkka(2, 2016, 3, 1, QDate(2016, 4, 30), 80);
    avaa();
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 1));
    p.deleteRecord();
    QCOMPARE(p.recordCount(), 1);

    QVERIFY(m_dm->HaeHloRecord(3));
    const Table &h = *m_dm->Tb_HENKILOT;
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuEPA")).asFloat(), epaJalkeen);
    QCOMPARE(h.fieldByName(QStringLiteral("KumPidPalkka")).asFloat(), epaJalkeen);
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuEnnPid")).asFloat(), veroJalkeen);
    // The seeded pay's other sums are 1 to 6, subtracted only when the deleted pay was beyond in
    // progress.
    const double vahennys = vaihe > 0 ? 1.0 : 0.0;
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuTVM")).asFloat(), 10 - vahennys);
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuVahEEnnP")).asFloat(), 20 - 2 * vahennys);
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuAy")).asFloat(), 30 - 3 * vahennys);
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuVerottomat")).asFloat(), 40 - 4 * vahennys);
    QCOMPARE(h.fieldByName(QStringLiteral("MaksettuKateen")).asFloat(), 50 - 5 * vahennys);
    QCOMPARE(h.fieldByName(QStringLiteral("PvRahaMaksuSum")).asFloat(), 60 - 6 * vahennys);
    // The latest dates come from the pays that are left.
    QCOMPARE(h.fieldByName(QStringLiteral("ViimMaksuPvm")).asDate(), QDate(2016, 4, 30));
    QCOMPARE(h.fieldByName(QStringLiteral("ViimAnsioPvm")).asDate(), QDate(2016, 4, 29));

    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    // The deleted pay's two rows are gone from the file, while the other pay's two rows stay.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 1")).toInt(), 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2")).toInt(), 2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), epaJalkeen);

    // The employee's only pay gone: the dates become the date value 0.
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 2));
    p.deleteRecord();
    QVERIFY(m_dm->HaeHloRecord(3));
    // The expected 1899-12-30 is what asDate returns for the stored date value 0.
    QCOMPARE(h.fieldByName(QStringLiteral("ViimMaksuPvm")).asDate(), QDate(1899, 12, 30));
    QCOMPARE(h.fieldByName(QStringLiteral("ViimAnsioPvm")).asDate(), QDate(1899, 12, 30));
    QVERIFY(m_ilmoitukset.isEmpty());
}

void TestDModVN::palkanPoistonVirhePalauttaaKaiken()
{
    lisaaPalkka(1, 2016, 3, 1, QDate(2016, 5, 31), 250);
    avaa();
    // The rows cannot be deleted: the pay, its rows and the sums stay.
    m_dm->DatabaseVN->execute(QStringLiteral("CREATE TRIGGER estaRivit BEFORE DELETE ON VN_PalkkaRivit "
                                             "BEGIN SELECT RAISE(ABORT, 'rivit lukittu'); END"));
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 1));
    // The failure surfaces as SilentAbort after one logged message, and the pay stays selected.
    QVERIFY_THROWS_EXCEPTION(SilentAbort, p.deleteRecord());
    QCOMPARE(p.recordCount(), 1);
    QCOMPARE(p.fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 1);
    QCOMPARE(m_ilmoitukset.size(), 1);
    QVERIFY(m_ilmoitukset.first().startsWith(QStringLiteral("VIRHE Tb_VN_PALKATBeforeDelete (2): ")));

    QVERIFY(m_dm->HaeHloRecord(3));
    // The employee table is back in browse mode with its old totals, both in memory and in the
    // file.
    QCOMPARE(m_dm->Tb_HENKILOT->state(), Dataset::State::Browse);
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("MaksettuEPA")).asFloat(), 1000.0);
    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), 1000.0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 2);
    // No transaction is left open after the rollback.
    QVERIFY(!m_dm->DatabaseVN->inTransaction());
}

void TestDModVN::palkanPoistoSuodatuksestaRiippumatta()
{
    lisaaPalkka(1, 2016, 3, 1, QDate(2016, 5, 31), 250);
    lisaaPalkka(2, 2016, 3, 1, QDate(2016, 4, 30), 80);
    avaa();
    // A print has left the employee table showing another employee only.
    m_dm->Tb_HENKILOT->setFilter(QStringLiteral("TekijaNro=7"));
    m_dm->Tb_HENKILOT->setFiltered(true);
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 1));
    p.deleteRecord();
    QVERIFY(m_ilmoitukset.isEmpty());
    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    const auto henkilo = [&](const char *kentta) {
        return db.scalar(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = 3").arg(QLatin1String(kentta)));
    };
    QCOMPARE(henkilo("MaksettuEPA").toDouble(), 750.0);
    QCOMPARE(henkilo("KumPidPalkka").toDouble(), 750.0);
    // Pay 1's PvRahaMaksu of 6 comes off 60, giving 54.
    QCOMPARE(henkilo("PvRahaMaksuSum").toDouble(), 54.0);
    QCOMPARE(henkilo("ViimMaksuPvm").toString(), QStringLiteral("2016-04-30"));
    QCOMPARE(henkilo("ViimAnsioPvm").toString(), QStringLiteral("2016-04-29"));
    // The employee table keeps its filter and current record after the deletion.
    QCOMPARE(m_dm->Tb_HENKILOT->recordCount(), 1);
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("TekijaNro")).asInteger(), 7);
}

void TestDModVN::lukittuTyontekijaEstaaPoiston()
{
    lisaaPalkka(1, 2016, 3, 1, QDate(2016, 5, 31), 250);
    avaa();
    m_dm->Tb_HENKILOT->setFilter(QStringLiteral("TekijaNro=7"));
    m_dm->Tb_HENKILOT->setFiltered(true);
    // Updating employee 3 is aborted, so the first step of the deletion fails while the table is
    // filtered to employee 7.
    m_dm->DatabaseVN->execute(QStringLiteral("CREATE TRIGGER estaHenkilo BEFORE UPDATE ON VN_HENKILOT "
                                             "WHEN old.TekijaNro = 3 BEGIN SELECT RAISE(ABORT, 'lukittu'); END"));
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 1));
    QVERIFY_THROWS_EXCEPTION(SilentAbort, p.deleteRecord());
    QCOMPARE(m_ilmoitukset.size(), 1);
    // This failure is logged with a different prefix and step than the row-deletion failure above.
    QVERIFY(m_ilmoitukset.first().startsWith(QStringLiteral("VIRHE: Tb_VN_PALKATBeforeDelete (1) / ")));
    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 1);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 2);
    QCOMPARE(db.scalar(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), 1000.0);
    QVERIFY(!m_dm->DatabaseVN->inTransaction());
}

void TestDModVN::palkanPoistoTallentaaMuokkauksen()
{
    lisaaPalkka(1, 2016, 3, 1, QDate(2016, 5, 31), 250);
    avaa();
    // The same row-deletion trigger makes this delete fail after the employee edit below is
    // pending.
    m_dm->DatabaseVN->execute(QStringLiteral("CREATE TRIGGER estaRivit BEFORE DELETE ON VN_PalkkaRivit "
                                             "BEGIN SELECT RAISE(ABORT, 'rivit lukittu'); END"));
    // Another employee's edit is pending when the deletion fails.
    QVERIFY(m_dm->HaeHloRecord(7));
    m_dm->Tb_HENKILOT->edit();
    m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Ammattinimike")).setValue(QStringLiteral("Poimija"));
    TransaktioPoistoTaulu &p = *m_dm->Tb_VN_PALKAT;
    QVERIFY(p.locate(QStringLiteral("PalkkaNro"), 1));
    // The deletion fails, yet the pending edit of employee 7 is stored, while employee 3's totals
    // are rolled back.
    QVERIFY_THROWS_EXCEPTION(SilentAbort, p.deleteRecord());
    Database db;
    db.open(m_dir->filePath(QStringLiteral("yritys")));
    QCOMPARE(db.scalar(QStringLiteral("SELECT Ammattinimike FROM VN_HENKILOT WHERE TekijaNro = 7")).toString(),
             QStringLiteral("Poimija"));
    QCOMPARE(db.scalar(QStringLiteral("SELECT MaksettuEPA FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(), 1000.0);
    QVERIFY(m_dm->HaeHloRecord(7));
    QCOMPARE(m_dm->Tb_HENKILOT->fieldByName(QStringLiteral("Ammattinimike")).asString(), QStringLiteral("Poimija"));
}

void TestDModVN::henkiloPiiriKieltaaHiljaa()
{
    avaa();
    Table &hp = *m_dm->tb_HenkiloPiiri;
    QCOMPARE(hp.recordCount(), 2);
    // Inserting and deleting groups are both refused with SilentAbort, with no message and no
    // change in rows.
    QVERIFY_THROWS_EXCEPTION(SilentAbort, hp.insert());
    QCOMPARE(hp.state(), Dataset::State::Browse);
    QVERIFY_THROWS_EXCEPTION(SilentAbort, hp.deleteRecord());
    QCOMPARE(hp.recordCount(), 2);
    QVERIFY(m_ilmoitukset.isEmpty());
}

void TestDModVN::elakevakuutusNimet()
{
    avaa();
    MemDataset &md = *m_dm->RxMdElakevakuutusNimi;
    // Opening twice shows the six fixed rows are not added again on reopen.
    for (int kerta = 0; kerta < 2; ++kerta) {
        md.open();
        QCOMPARE(md.recordCount(), 6);
        md.last();
        QCOMPARE(md.fieldByName(QStringLiteral("Nro")).asInteger(), 6);
        QCOMPARE(md.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("ei mitään"));
        md.first();
        QCOMPARE(md.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("TEL"));
        md.close();
    }
}

void TestDModVN::haut()
{
    avaa();
    QCOMPARE(m_dm->HaePalkkavuosi(), 2016);
    // The first free number after 1000 skips 1001 and 1002; after 1211 it is 1212.
    QCOMPARE(m_dm->HaeVapaaPLNro(1000), 1003);
    QCOMPARE(m_dm->HaeVapaaPLNro(1211), 1212);
    // The lookups answer distinct negative values on a miss, e.g. -3 here and -4 for the missing
    // employee 99.
    QCOMPARE(m_dm->HaeVapaaPLNro(1500), -3);
    QCOMPARE(m_dm->PalkkaLajiTyyppi(1001), 3);
    QCOMPARE(m_dm->PalkkaLajiTyyppi(4444), 0);
    QCOMPARE(m_dm->HaeKLT(1001), 4);
    QCOMPARE(m_dm->HaeKLT(1000), 0);
    QCOMPARE(m_dm->HaeElakeVakuutus(3), 2);
    QCOMPARE(m_dm->HaeElakeVakuutus(99), -4);
    QCOMPARE(m_dm->HaeHloTuntiPalkka(3), 11.5);
    QCOMPARE(m_dm->HaeHloMallipalkkaNro(3), 4);
    // Storing a model pay number is seen by the next read.
    m_dm->TalletaHloMallipalkkaNro(3, 9);
    QCOMPARE(m_dm->HaeHloMallipalkkaNro(3), 9);
    // Employee 7 came on 2016-05-01 with no pays, and the answer is the day before that date.
    QCOMPARE(m_dm->HaeHloViimAnsioPvm(7), QDate(2016, 4, 30));   // came later: the day before
    QCOMPARE(m_dm->HaeHloViimAnsioPvm(99), QDate());
    QCOMPARE(TDModVN::ElakeVakuutusPalkkalaji(1), 8210);
    QCOMPARE(TDModVN::ElakeVakuutusPalkkalaji(5), 8250);
    QCOMPARE(TDModVN::ElakeVakuutusPalkkalaji(6), 6);
    QCOMPARE(TDModVN::ElakeVakuutusPalkkalaji(7), -5);
    QCOMPARE(TDModVN::PalkkalajiKoodilla(QStringLiteral("tvm")), 8300);
    QCOMPARE(TDModVN::PalkkalajiKoodilla(QStringLiteral("ENN")), 8110);
    QCOMPARE(TDModVN::PalkkalajiKoodilla(QStringLiteral("Lah")), 8120);
    QCOMPARE(TDModVN::PalkkalajiKoodilla(QStringLiteral("XYZ")), -6);
    // The current control data equals the control data looked up for the year 2016.
    QVERIFY(m_dm->HaeOhjaustiedot() == m_dm->HaeVuodenOhjaustiedot(2016));
    QVERIFY(m_ilmoitukset.isEmpty());
}

void TestDModVN::hautSuodatuksestaRiippumatta()
{
    avaa();
    // A filter on employee 7 must not stop lookups and writes for employee 3, nor be lost by them.
    m_dm->Tb_HENKILOT->setFilter(QStringLiteral("TekijaNro=7"));
    m_dm->Tb_HENKILOT->setFiltered(true);
    QCOMPARE(m_dm->HaeElakeVakuutus(3), 2);
    QCOMPARE(m_dm->HaeHloTuntiPalkka(3), 11.5);
    QCOMPARE(m_dm->HaeHloHETU(3), QDate(1952, 10, 13));
    QCOMPARE(m_dm->HaeHloMallipalkkaNro(3), 4);
    m_dm->TalletaHloMallipalkkaNro(3, 9);
    QCOMPARE(m_dm->HaeHloMallipalkkaNro(3), 9);
    // Employee 3 came on 2015-02-01, and the answer is the day before, 2015-01-31.
    QCOMPARE(m_dm->HaeHloViimAnsioPvm(3), QDate(2015, 1, 31));
    QCOMPARE(m_dm->Tb_HENKILOT->recordCount(), 1);
    QVERIFY(m_ilmoitukset.isEmpty());
}

// The employee row is read once and given again, until the employee table
// is written in any way: through the table, by key, or by another connection.
void TestDModVN::henkilonRiviLuetaanUudelleenKirjoituksenJalkeen()
{
    avaa();
    const auto tuntipalkka = [this] { return m_dm->HenkilonRivi(3)->fieldByName(QStringLiteral("TuntiPalkka")).asFloat(); };
    const auto ensin = m_dm->HenkilonRivi(3);
    // The same pointer comes back while nothing is written, and a missing employee gives a null
    // pointer.
    QCOMPARE(m_dm->HenkilonRivi(3), ensin);
    QVERIFY(m_dm->HenkilonRivi(7) != ensin);
    QVERIFY(!m_dm->HenkilonRivi(99));

    // A write elsewhere in the company keeps the row.
    const auto kolme = m_dm->HenkilonRivi(3);
    // A write to another table keeps the cached employee row.
    m_dm->DatabaseVN->execute(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Palkkavuosi = 2016"));
    QCOMPARE(m_dm->HenkilonRivi(3), kolme);

    // KirjoitaHenkilolle returns the number of rows written, and the next read sees the new value.
    QCOMPARE(m_dm->KirjoitaHenkilolle(3, {{QStringLiteral("TuntiPalkka"), 12.0}}), 1);
    QCOMPARE(tuntipalkka(), 12.0);

    Table &henkilot = *m_dm->Tb_HENKILOT;
    QVERIFY(henkilot.locate(QStringLiteral("TekijaNro"), 3));
    henkilot.edit();
    henkilot.fieldByName(QStringLiteral("TuntiPalkka")).setValue(13.0);
    henkilot.post();
    QCOMPARE(tuntipalkka(), 13.0);

    // A write by a separate connection is also seen.
    sql(QStringLiteral("UPDATE VN_HENKILOT SET TuntiPalkka = 14 WHERE TekijaNro = 3"));
    QCOMPARE(tuntipalkka(), 14.0);

    // A rolled-back write reads the stored row again.
    {
        // Inside the open transaction the uncommitted value is read; leaving the scope without
        // commit rolls it back.
        Transaction kesken(*m_dm->DatabaseVN);
        m_dm->DatabaseVN->execute(QStringLiteral("UPDATE VN_HENKILOT SET TuntiPalkka = 15 WHERE TekijaNro = 3"));
        QCOMPARE(tuntipalkka(), 15.0);
    }
    QCOMPARE(tuntipalkka(), 14.0);

    // Closing the tables lets the row go with its connection.
    m_dm->SuljeTaulut();
    QVERIFY(m_dm->AvaaTaulut());
    // After reopening, the row is read from the file and shows the last committed value.
    QCOMPARE(tuntipalkka(), 14.0);
    QVERIFY(m_ilmoitukset.isEmpty());
}

void TestDModVN::hetunSyntymaaika()
{
    avaa();
    // The birth date 1952-10-13 is read from the first six characters of employee 3's code; a
    // missing employee gives an invalid date.
    QCOMPARE(m_dm->HaeHloHETU(3), QDate(1952, 10, 13));
    QCOMPARE(m_dm->HaeHloHETU(99), QDate());
    // A ten-character code whose date part is wrong.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, m_dm->HaeHloHETU(7));
}

void TestDModVN::tyelSopimukset()
{
    avaa();
    // The contract number comes from group "1"; the name joins Nimi, two blanks and the number.
    QCOMPARE(m_dm->Hae_TyelSopNro(), QStringLiteral("12-345"));
    QCOMPARE(m_dm->Hae_TyelSopNimi(QStringLiteral("2")), QStringLiteral("Kausi  67-890"));
    QCOMPARE(m_dm->Hae_TyelSopNumero(QStringLiteral("2")), QStringLiteral("67-890"));
    // An unknown group gives an empty number.
    QCOMPARE(m_dm->Hae_TyelSopNumero(QStringLiteral("9")), QString());
    // Saving writes into group "1"'s row, as the locate below confirms.
    m_dm->Save_TyelSopNro(QStringLiteral("99-1"));
    QCOMPARE(m_dm->Hae_TyelSopNro(), QStringLiteral("99-1"));
    QVERIFY(m_dm->tb_HenkiloPiiri->locate(QStringLiteral("Nro"), QStringLiteral("1")));
    QCOMPARE(m_dm->tb_HenkiloPiiri->fieldByName(QStringLiteral("Sopimusnro")).asString(), QStringLiteral("99-1"));
}

QTEST_GUILESS_MAIN(TestDModVN)
#include "tst_dmodvn.moc"
