/*
 * Tests PerustaYrityksenAineisto, which fills a company folder from base data: tables, seed rows,
 * the pay types of the chosen model and year, the chart of accounts, and the descriptor file found
 * through TiedotDatPath. initTestCase builds test base data once into perus/ and points the global
 * PerusteHakemisto there. init empties the company folder before each slot. Error dialogs and
 * level-0 log-engine messages both land in m_virheet, so a slot expecting an empty list fails on
 * either. The helpers arvo and tiedot open the company database or descriptor afresh on every
 * call, so they read what the creation left on disk.
 */
#include "data/basedata/basedatabuilder.h"
#include "data/dialogit.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

using namespace schema::testdata;

class TestUusiYritys : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    QString m_yritys;
    QStringList m_virheet;

    QVariant arvo(const QString &sql, const QVariantList &arvot = {})
    {
        Database db;
        db.open(m_yritys);
        return db.scalar(sql, arvot);
    }

    QString tiedot(const QString &osio, const QString &avain)
    {
        return TXIniFile(TiedotDatPath(m_yritys)).readString(osio, avain, QString());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString perus = m_tmp.filePath(QStringLiteral("perus/"));
        QVERIFY(QDir().mkpath(perus));
        Database db;
        db.open(perus);
        buildBaseData(db);
        db.close();
        PerusteHakemisto = perus;
        // The log folder loki/ is kept apart from yritys/, which init wipes before each slot.
        YritysHakemisto = m_tmp.filePath(QStringLiteral("loki/"));
        QVERIFY(QDir().mkpath(YritysHakemisto));
        AsetaVirheDialogi([this](const QString &t) { m_virheet << t; });
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     [this](QString &, QString &teksti, quint8 &taso) {
                         if (taso == 0)
                             m_virheet << teksti;
                     },
                     true);
    }

    void init()
    {
        m_virheet.clear();
        m_yritys = m_tmp.filePath(QStringLiteral("yritys/"));
        // Removing and recreating the folder gives each slot an empty company, so an earlier
        // creation cannot satisfy a later check.
        QDir(m_yritys).removeRecursively();
        QVERIFY(QDir().mkpath(m_yritys));
    }

    void uudenYrityksenSisalto()
    {
        // The fixed time holds for this scope only and produces the descriptor's TEHTY PVM of
        // 04.03.2017.
        const Clock::FixedScope kello(QDateTime(QDate(2017, 3, 4), QTime(10, 0)));
        QVERIFY(PerustaYrityksenAineisto(m_yritys, SecondYear, FarmModel));
        QVERIFY(m_virheet.isEmpty());

        Database db;
        db.open(m_yritys);
        for (const TableDef &t : schema::companyTables())
            QVERIFY2(Schema::tableExists(db, t.name), qPrintable(t.name));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_OHJAUSTIEDOT")).toInt(), 1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), SecondYear);

        QStringList ryhmat;
        // rowid order is insertion order here, so the expected list checks that group 9 is
        // inserted second, right after 1.
        Statement piirit = db.prepare(QStringLiteral("SELECT Nro, Nimi FROM VN_HenkiloPiiri ORDER BY rowid"));
        while (piirit.step())
            ryhmat << piirit.value(0).toString();
        QCOMPARE(ryhmat, QStringList({"1", "9", "2", "3", "4", "5", "6", "7", "8"}));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nimi FROM VN_HenkiloPiiri WHERE Nro = '1'")).toString(),
                 QStringLiteral("Oletus, muuta nimi"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nimi FROM VN_HenkiloPiiri WHERE Nro = '9'")).toString(),
                 QStringLiteral("Ei vakuutusta"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT MalliNimi FROM VN_PM_Mallit WHERE MalliNro = 0")).toString(),
                 QStringLiteral("Ei valittu"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nimi FROM VN_PK_Tyokohteet WHERE Tunnus = 0")).toString(),
                 QStringLiteral("(Kohdistamaton)"));

        // Pay types of the farm model for the start year; diary charts fall back to the general model.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ?"), {SecondYear}).toInt(), 20);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK_TLajit")).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PK_Yksikot")).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = ?"), {SecondYear}).toInt(), 3);
        // Only the newest chart version of the model.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt(), 5);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALV")).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ALVRyhma")).toInt(), 2);
        QCOMPARE(db.scalar(QStringLiteral("SELECT TekijaElaVakPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"), {SecondYear}).toDouble(), 6.15);
        db.close();

        // The descriptor records the data version, the model number as TYYPPI and the creation
        // date in dd.MM.yyyy form.
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("DATA")), QStringLiteral("2016.41"));
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("TYYPPI")), QStringLiteral("311"));
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("TEHTY PVM")), QStringLiteral("04.03.2017"));
        // The list shows the company type of the model.
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("kuvaus")), QStringLiteral("Maatila"));
        QCOMPARE(HaeVexaroTila(m_yritys), FarmModel);
        QStringList taulut;
        // HaeOhjelmanTiedostot fills taulut with the names registered for VEXARO, tables and files
        // alike.
        HaeOhjelmanTiedostot(m_yritys, QStringLiteral("VEXARO"), taulut);
        QVERIFY(taulut.contains(QStringLiteral("VN_PALKAT")));
        QVERIFY(taulut.contains(QStringLiteral("TILIK")));
        QVERIFY(taulut.contains(QStringLiteral("VXOHJAUS.INI")));
        QVERIFY(taulut.contains(QStringLiteral("AINEISTO")));
    }

    void aineistoHakemistoSamallaNimella()
    {
        QVERIFY(PerustaYrityksenAineisto(m_yritys, SecondYear, FarmModel));
        const QString loki = YritysHakemisto;
        // GetAineistoDir is called while YritysHakemisto points at the company, and the log folder
        // is restored right after.
        YritysHakemisto = m_yritys;
        const QString aineisto = QDir(GetAineistoDir()).dirName();
        YritysHakemisto = loki;
        // The folder the new company registers is the one the archive uses,
        // letter for letter.
        const TXIniFile tiedosto(TiedotDatPath(m_yritys));
        QStringList hakemistot;
        // Keys starting with 'Hakemisto', in any case, are gathered; exactly one must exist and
        // equal the archive folder's name.
        for (const QString &avain : tiedosto.readSection(QStringLiteral("VEXARO TIEDOSTOT"))) {
            if (avain.startsWith(QStringLiteral("Hakemisto"), Qt::CaseInsensitive))
                hakemistot << tiedosto.readString(QStringLiteral("VEXARO TIEDOSTOT"), avain, QString());
        }
        QCOMPARE(hakemistot, QStringList{aineisto});
    }

    void sotuTiliMallista_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<QString>("tili");
        // Each row pairs a model number with the account expected in TantajaSotuTili; 999 and the
        // unknown 600 both keep 6300.
        QTest::newRow("maatila") << 311 << "6300";
        QTest::newRow("312") << 312 << "6300";
        QTest::newRow("210") << 210 << "6220";
        QTest::newRow("yritys") << 1 << "5040";
        QTest::newRow("yleinen jättää") << 999 << "6300";
        QTest::newRow("tuntematon jättää") << 600 << "6300";
    }

    void sotuTiliMallista()
    {
        QFETCH(int, malli);
        QFETCH(QString, tili);
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, malli));
        QCOMPARE(arvo(QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"), {FirstYear}).toString(), tili);
    }

    void yleinenMalliJaVaraMalli()
    {
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, 600));
        // Pay types and collection kinds fall back to 999, the chart of accounts to 311.
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT")).toInt(), 20);
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit")).toInt(), 3);
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt(), 5);
        // The descriptor keeps the requested 600 although the data came from other models.
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("TYYPPI")), QStringLiteral("600"));

        // The folder is emptied by hand because init runs only once per slot.
        QDir(m_yritys).removeRecursively();
        QVERIFY(QDir().mkpath(m_yritys));
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, 999));
        // For 999 the description is 'VEXARO' rather than a company type name.
        QCOMPARE(tiedot(QStringLiteral("VEXARO"), QStringLiteral("kuvaus")), QStringLiteral("VEXARO"));
    }

    void vuosiYliPerustietojen()
    {
        // 2030 lies past the base data's years, yet one calculation row is still made, with the
        // same 6.15 and 6300 the farm model gets in the other slots.
        QVERIFY(PerustaYrityksenAineisto(m_yritys, 2030, FarmModel));
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT")).toInt(), 1);
        QCOMPARE(arvo(QStringLiteral("SELECT TekijaElaVakPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2030")).toDouble(), 6.15);
        QCOMPARE(arvo(QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2030")).toString(),
                 QStringLiteral("6300"));
    }

    void vuosiEnnenPerustietoja()
    {
        // Before the base data's years the row still exists, but its percentages stay null.
        QVERIFY(PerustaYrityksenAineisto(m_yritys, 2003, FarmModel));
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT")).toInt(), 1);
        QVERIFY(arvo(QStringLiteral("SELECT TekijaElaVakPros FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2003")).isNull());
    }

    void olemassaOlevaTilikarttaJaaEnnalleen()
    {
        {
            // The inner scope closes this database before the creation opens the folder.
            Database db;
            db.open(m_yritys);
            Schema::createTable(db, *schema::companyTable(QStringLiteral("TiliK")));
            db.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite) VALUES ('9999', 'Oma')"));
        }
        // Registers the existing table under the lower-case name tilik, as TAULU7.
        TXIniFile(TiedotDatPath(m_yritys)).writeString(QStringLiteral("VEXARO TIEDOSTOT"), QStringLiteral("TAULU7"),
                                                       QStringLiteral("tilik"));
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, FarmModel));
        // The existing one-row chart is neither replaced nor refilled, and the descriptor gains no
        // second entry for it in any letter case.
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt(), 1);
        const QStringList arvot = TXIniFile(TiedotDatPath(m_yritys)).readSectionValues(QStringLiteral("VEXARO TIEDOSTOT"));
        QCOMPARE(arvot.filter(QStringLiteral("=tilik"), Qt::CaseInsensitive).size(), 1);
    }

    void toistoLuoVainPuuttuvat()
    {
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, FarmModel));
        // A snapshot of the registered files, compared after the second run.
        const QStringList ennen = TXIniFile(TiedotDatPath(m_yritys)).readSectionValues(QStringLiteral("VEXARO TIEDOSTOT"));
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, FarmModel));
        // The seed rows of the base data are refused by the keys and reported.
        QVERIFY(!m_virheet.isEmpty());
        // The counts match a single run: nine groups and twenty pay types.
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HenkiloPiiri")).toInt(), 9);
        QCOMPARE(arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT")).toInt(), 20);
        QCOMPARE(TXIniFile(TiedotDatPath(m_yritys)).readSectionValues(QStringLiteral("VEXARO TIEDOSTOT")), ennen);
    }

    // The database, its journals and the descriptor hold identity codes,
    // bank accounts and wages: only their owner may read them.
    void tiedostotVainOmistajalle()
    {
        QVERIFY(PerustaYrityksenAineisto(m_yritys, FirstYear, FarmModel));
        const QFile::Permissions omistajalle = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto oikeudet = [](const QString &polku) {
            // QFile::permissions also reports User bits for the current user. Masking them out
            // leaves the owner, group and other bits, which must be owner read and write only.
            return QFile::permissions(polku) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
        };
        QCOMPARE(oikeudet(m_yritys + Database::FileName), omistajalle);
        QCOMPARE(oikeudet(TiedotDatPath(m_yritys)), omistajalle);
        Database db;
        db.open(m_yritys);
        // A write makes the database create its -wal journal, which must then carry the same
        // owner-only rights.
        db.execute(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET PalkkaVuosi = PalkkaVuosi"));
        QCOMPARE(oikeudet(m_yritys + Database::FileName + QStringLiteral("-wal")), omistajalle);
    }

    void puuttuvaHakemisto()
    {
        const QString puuttuva = m_tmp.filePath(QStringLiteral("ei/"));
        // try/catch is used instead of QVERIFY_THROWS_EXCEPTION so the message text can be
        // compared; reaching QFAIL means no exception was thrown.
        try {
            PerustaYrityksenAineisto(puuttuva, FirstYear, FarmModel);
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("Yrityshakemisto \"%1\" puuttuu! Aineiston muodostus peruutettu!").arg(puuttuva));
        }
        // The missing folder is not created as a side effect.
        QVERIFY(!QFileInfo::exists(puuttuva));
    }

    void epaonnistunutLuontiEiJataPuolikasta()
    {
        // A table of the same name that is not a table stops the creation.
        {
            Database db;
            db.open(m_yritys);
            db.execute(QStringLiteral("CREATE VIEW VN_PALKAT AS SELECT 1 AS x"));
        }
        // The creation must throw. Afterwards the descriptor holds no mode and no DATA, and
        // VN_HENKILOT is absent, so no half-built company remains.
        QVERIFY_THROWS_EXCEPTION(std::exception, PerustaYrityksenAineisto(m_yritys, FirstYear, FarmModel));
        QCOMPARE(HaeVexaroTila(m_yritys), 0);
        QVERIFY(tiedot(QStringLiteral("VEXARO"), QStringLiteral("DATA")).isEmpty());
        Database db;
        db.open(m_yritys);
        QVERIFY(!Schema::tableExists(db, QStringLiteral("VN_HENKILOT")));
    }

    void aloitusvuodenHinnat_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<int>("malli");
        QTest::addColumn<double>("kokopaivaraha");
        QTest::addColumn<double>("osapaivaraha");
        QTest::addColumn<double>("ateriakorvaus");
        QTest::addColumn<double>("km");
        QTest::addColumn<double>("ravintoetu");
        // The tax administration's decisions of each year, as the yearly
        // values of the shipped base data hold them.
        QTest::newRow("2017 maatila") << 2017 << 311 << 41.0 << 19.0 << 10.25 << 0.41 << 6.40;
        QTest::newRow("2025 maatila") << 2025 << 311 << 53.0 << 24.0 << 13.25 << 0.59 << 8.60;
        QTest::newRow("2026 maatila") << 2026 << 311 << 54.0 << 25.0 << 13.50 << 0.55 << 8.60;
        QTest::newRow("2026 liikekirjanpito") << 2026 << 1 << 54.0 << 25.0 << 13.50 << 0.55 << 8.60;
    }

    // A new company's yearly pay types get its start year's prices from the
    // shipped base data, not the chart's prices of another year.
    void aloitusvuodenHinnat()
    {
        QFETCH(int, vuosi);
        QFETCH(int, malli);
        QFETCH(double, kokopaivaraha);
        QFETCH(double, osapaivaraha);
        QFETCH(double, ateriakorvaus);
        QFETCH(double, km);
        QFETCH(double, ravintoetu);
        const QString perus = m_tmp.filePath(QStringLiteral("toimitettu/"));
        // The shipped base data is built from VEXARO_SOURCE_DIR/resources only once; later rows
        // reuse the file under toimitettu/.
        if (!QFileInfo::exists(perus + Database::FileName))
            basedata::buildBaseData(qEnvironmentVariable("VEXARO_SOURCE_DIR") + QStringLiteral("/resources"), perus);
        const QString testiperus = PerusteHakemisto;
        // PerusteHakemisto is swapped to the shipped data and restored before any QVERIFY, so a
        // failing row cannot leave later slots reading it.
        PerusteHakemisto = perus;
        const bool luotu = PerustaYrityksenAineisto(m_yritys, vuosi, malli);
        PerusteHakemisto = testiperus;
        QVERIFY(luotu);
        // Comparing with an empty list prints any reported error text in the failure output.
        QCOMPARE(m_virheet, QStringList());
        const auto hinta = [this, vuosi](int plNro) {
            return arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ? AND PLNro = ?"),
                        {vuosi, plNro})
                .toDouble();
        };
        QCOMPARE(hinta(6110), kokopaivaraha);
        QCOMPARE(hinta(6120), osapaivaraha);
        QCOMPARE(hinta(6200), ateriakorvaus);
        QCOMPARE(hinta(6300), km);
        // Pay type 3400 must be 20.0 in every row, whatever the year or model.
        QCOMPARE(hinta(3400), 20.0);
        QCOMPARE(hinta(3500), ravintoetu);
    }
};

VX_TEST_MAIN(TestUusiYritys)
#include "tst_uusiyritys.moc"
