#include "crashtrial/crashtrial.h"
#include "data/basedata/basedatabuilder.h"
#include "data/palkkatoiminnot.h"
#include "data/palkkavuosi.h"
#include "data/uusiyritys.h"
#include "framework/company/tiedotdat.h"
#include "framework/ini/xinifile.h"
#include "platform/db/tablecopy.h"
#include "palkkayritys.h"

#include <QFile>

// Every multi-step write is killed at evenly spaced write calls of a child
// process: each time the company's tables and files must be wholly as
// before or wholly as after, and the database whole.

namespace {

// The pay the copy gets: employee 7, a January 2018 pay.
class KopionValinta : public PalkanLisaysDialogi {
public:
    bool valitsePalkalle(Dataset &palkat) override
    {
        palkat.fieldByName(QStringLiteral("TekijaNro")).setValue(7);
        palkat.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(1100);
        palkat.fieldByName(QStringLiteral("AlkaaPvm")).setValue(QDate(2017, 12, 1));
        palkat.fieldByName(QStringLiteral("LoppuuPvm")).setValue(QDate(2017, 12, 31));
        palkat.fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2018, 1, 5));
        return true;
    }
};

// The company's tables that the operations write.
const QStringList yrityksenTaulut = {
    QStringLiteral("VN_OHJAUSTIEDOT"), QStringLiteral("VN_PALKKALAJIT"),   QStringLiteral("VN_KerailyPalkkaLajit"),
    QStringLiteral("VN_LASKENTATIEDOT"), QStringLiteral("VN_HENKILOT"),   QStringLiteral("VN_PALKAT"),
    QStringLiteral("VN_PalkkaRivit"),
};

void korvaa(const QString &mista, const QString &mihin)
{
    for (const QString &liite : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(mihin + liite);
    QFile::copy(mista, mihin);
    QFile::setPermissions(mihin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

class TestKaatumiskokeet : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PalkkaYritys> m_y;
    QString m_malli;   // the company's database before each operation

    QString yrityksenKanta() const { return QDir(m_y->yritysHakemisto()).filePath(Database::FileName); }

    // A copy of the company for the next trial, with no connection to it open.
    void palautaYritys() { korvaa(m_malli, yrityksenKanta()); }

    QString yrityksenTila() const { return crashtrial::dump(yrityksenKanta(), yrityksenTaulut); }

    // Every kill point leaves the state before or after; then the operation
    // is run whole once more here, so that the caller can check what it did.
    static void kokeile(const crashtrial::Trial &koe, int pisteita = 50)
    {
        QCOMPARE(crashtrial::run(koe, pisteita), QString());
        koe.arrange();
        const QString ennen = koe.state();
        koe.operation();
        QVERIFY(koe.state() != ennen);
    }

    // The data module as the program opens it, in the child.
    template <typename Tyo> static void dataModuulilla(Tyo tyo)
    {
        TDModVN dm;
        dm.KaynnistaYritys(YritysHakemisto);
        dm.AvaaTaulut();
        dm.LuePalkkavuosi();
        TallentavatViestit viestit;
        tyo(dm, viestit);
    }

private slots:
    void initTestCase()
    {
        m_y = std::make_unique<PalkkaYritys>();
        m_y->lisaaHenkilo(3, QStringLiteral("Virtanen"), QStringLiteral("Matti"));
        m_y->lisaaHenkilo(7, QStringLiteral("Äijälä"), QStringLiteral("Liisa"));
        // Two approved pays of 2017 and their sums on the employee.
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET MaksettuEPA = 5000, MaksettuEnnPid = 1000 WHERE TekijaNro = 3"));
        for (int nro : {1, 2}) {
            m_y->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe, "
                                    "Tulostettu, AlkaaPvm, LoppuuPvm, KuittausPvm, EPA, Vero, Brutto, SaaRahaa, Valittu, "
                                    "TekijaNimi) VALUES (?, 2017, 3, 1, 0, 1, ?, ?, ?, 2500, 500, 2500, 2000, 'X', "
                                    "'Virtanen Matti')"),
                     {nro, QDate(2017, nro, 1), QDate(2017, nro, 28), QDate(2017, nro + 1, 5)});
            for (int rivi = 1; rivi <= 3; ++rivi)
                m_y->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrPK, "
                                        "PrYhteensa, PrAhinta, PrSelite) VALUES (?, 3, ?, 1001, 0, 800, 10, 'rivi')"),
                         {nro, rivi});
        }
        for (int nro : {1001, 3400, 6110}) {
            m_y->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAHinta, PLEdit, "
                                    "PLRiviEdit, PLPaivitysKoodi, PLSelite) VALUES (2017, ?, 'Laji', 3, 12, 1, 1, 3, 'Selite')"),
                     {nro});
        }
        m_y->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros, TantajaTEL) VALUES (2017, 2.1, 18)"));
        PerusteHakemisto = m_y->perusHakemisto() + u'/';
        m_malli = QDir(m_y->yritysHakemisto()).filePath(QStringLiteral("malli.sqlite"));
        QVERIFY(QFile::copy(yrityksenKanta(), m_malli));
    }

    void cleanupTestCase() { m_y.reset(); }

    // The new year's pay types, calculation data, stored year and the
    // employees' year-to-date sums change together.
    void palkkavuodenVaihto()
    {
        const crashtrial::Trial koe{[this] { palautaYritys(); },
                                    [] {
                                        dataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
                                            TPalkkavuosi(dm, &viestit).VaihdaPalkkavuosi(2018);
                                        });
                                    },
                                    [this] { return yrityksenTila(); }};
        kokeile(koe);
        // The whole change ran: the new year with the new year's sums.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PalkkaVuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2018);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COALESCE(MaksettuEPA, 0) FROM VN_HENKILOT WHERE TekijaNro = 3")).toDouble(),
                 0.0);
    }

    // The pay header and its rows are written together.
    void palkanTallennusRiveineen()
    {
        const crashtrial::Trial koe{[this] { palautaYritys(); },
                                    [] {
                                        dataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
                                            KopionValinta valinta;
                                            TPalkkaToiminnot(dm, &viestit).KopioiPalkka(1, valinta);
                                        });
                                    },
                                    [this] { return yrityksenTila(); }};
        kokeile(koe);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit WHERE PrPalkkaNro = 3")).toInt(), 3);
    }

    // The marked pays go with their rows and their share of the sums.
    void merkittyjenPalkkojenPoisto()
    {
        const crashtrial::Trial koe{[this] { palautaYritys(); },
                                    [] {
                                        dataModuulilla([](TDModVN &dm, TallentavatViestit &viestit) {
                                            TPalkkaToiminnot(dm, &viestit).PoistaValitutPalkat();
                                        });
                                    },
                                    [this] { return yrityksenTila(); }};
        kokeile(koe);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PalkkaRivit")).toInt(), 0);
    }

    // Without the data version in its descriptor a folder is no payroll
    // company, whatever its database holds: the start-up refuses it and the
    // creation can be run again. The descriptor is written once, whole.
    void uusiYritys()
    {
        const QString kansio = QDir(m_y->yritysHakemisto()).filePath(QStringLiteral("uusi")) + u'/';
        const QString tiedot = TiedotDatPath(kansio);
        const QString kanta = kansio + Database::FileName;
        const crashtrial::Trial koe{[=] {
                                        QDir(kansio).removeRecursively();
                                        QDir().mkpath(kansio);
                                    },
                                    [=] { PerustaYrityksenAineisto(kansio, 2017, schema::testdata::FarmModel); },
                                    [=] {
                                        if (TXIniFile(tiedot).readString(QStringLiteral("VEXARO"), QStringLiteral("DATA"),
                                                                         QString())
                                                .isEmpty())
                                            return QStringLiteral("<ei palkanlaskentaa>");
                                        QStringList taulut;
                                        for (const TableDef &t : schema::companyTables())
                                            taulut << t.name;
                                        return crashtrial::fileState(tiedot) + u'\n' + crashtrial::dump(kanta, taulut);
                                    }};
        kokeile(koe, 60);
        QCOMPARE(HaeVexaroTila(kansio), schema::testdata::FarmModel);
    }

    // The base data and settings built again replace the old in one step.
    void perustietojenUusiminen()
    {
        const QString resurssit = QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")) + QStringLiteral("/resources");
        const QString kohde = QDir(m_y->yritysHakemisto()).filePath(QStringLiteral("uusiperus"));
        const QString kanta = QDir(kohde).filePath(Database::FileName);
        // The old base data is there to be replaced.
        basedata::buildSettings(resurssit, kohde);
        const QString vanha = kohde + QStringLiteral(".vanha");
        QFile::remove(vanha);
        QVERIFY(QFile::copy(kanta, vanha));
        const crashtrial::Trial koe{[=] {
                                        for (const QString &f : QDir(kohde).entryList(QDir::Files))
                                            QFile::remove(QDir(kohde).filePath(f));
                                        QFile::copy(vanha, kanta);
                                    },
                                    [=] { basedata::buildBaseData(resurssit, kohde); },
                                    [=] { return crashtrial::fileState(kanta); }};
        kokeile(koe);
    }

    // A table written to a file of its own replaces the old file by a rename.
    void taulunVienti()
    {
        const QString tiedosto = QDir(m_y->yritysHakemisto()).filePath(QStringLiteral("henkilot.db"));
        const crashtrial::Trial koe{[=] {
                                        palautaYritys();
                                        korvaa(m_malli, tiedosto);
                                    },
                                    [=] {
                                        Database db;
                                        db.open(m_y->yritysHakemisto());
                                        TableCopy::exportTable(db, QStringLiteral("VN_HENKILOT"), tiedosto);
                                    },
                                    [=] { return crashtrial::fileState(tiedosto); }};
        kokeile(koe);
    }
};

QTEST_MAIN(TestKaatumiskokeet)
#include "tst_kaatumiskokeet.moc"
