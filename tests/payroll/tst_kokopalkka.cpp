/*
 * Runs one full-month pay calculation against a temporary database built from the test base data.
 * PerustietoLahteet answers the calculation's look-ups: payment kinds, the year's calculation data
 * and the farm model's pay-type rows come from that database, while the pay year, the employee,
 * other pay's TyEL earnings and the withholding without a tax card are fixed values. The test
 * fills the header and the income and cost rows from kokopalkka's tables, then calls
 * LaskeHloPalkka. Any error the calculation reports through ilmoitaVirhe fails the test before
 * kokopalkka::tarkista checks the figures.
 */
#include "kokopalkka.h"
#include "laskentakehys.h"

#include "data/oletukset.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/schema.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Maps a base-data table's logical name to its name in the schema, quoted as an identifier so it
// can be pasted into SQL text.
QString taulu(const char *nimi)
{
    return quoteIdentifier(schema::baseDataTable(QLatin1String(nimi))->name);
}

// Look-ups answered from the base data of the test fixture: payment kinds,
// calculation data and the farm model's pay types; the employee is given.
class PerustietoLahteet : public PalkkaLaskennanLahteet {
public:
    explicit PerustietoLahteet(Database &db) : m_db(db) {}

    int nykyinenPalkkavuosi() override { return schema::testdata::SecondYear; }
    std::optional<LaskennanTyontekija> tyontekija(int) override { return tekija; }

    std::optional<LaskennanSuorituslaji> suorituslaji(int tunnus) override
    {
        auto q = kysely("SELECT * FROM " + taulu("VN_Suorituslajit") + " WHERE Tunnus = :t", tunnus);
        // An unknown id returns nullopt, not a kind with both flags false.
        if (q->isEmpty())
            return std::nullopt;
        // Each flag is true only when the stored integer is exactly 1; any other value, say 2,
        // reads as false.
        return LaskennanSuorituslaji{(*q)["Lahdeverollinen"].asInteger() == 1,
                                     (*q)["Sotumaksullinen"].asInteger() == 1};
    }

    std::optional<Laskentatiedot> laskentatiedot(int vuosi) override
    {
        auto q = kysely("SELECT * FROM " + taulu("VN_LASKENTATIEDOT") + " WHERE PalkkaVuosi = :t", vuosi);
        if (q->isEmpty())
            return std::nullopt;
        const auto p = [&](const char *kentta) { return (*q)[QLatin1String(kentta)].asFloat(); };
        Laskentatiedot l;
        l.tekijaElaVakPros = p("TekijaElaVakPros");
        l.tekijaElaVakPros53 = p("TekijaElaVakPros53");
        l.tantajaTEL = p("TantajaTEL");
        l.tantajaLEL = p("TantajaLEL");
        l.tantajaTaEL = p("TantajaTaEL");
        l.tekijaTVMpros = p("TekijaTVMpros");
        l.osaOmTVMPros = p("OsaOmTVMPros");
        l.tantajaTVMpros = p("TantajaTVMpros");
        l.tantajaSotuPros = p("TantajaSotuPros");
        l.pvRahaMaksu = p("PvRahaMaksu");
        l.tekijaSvMaksuPros = p("TekijaSvMaksuPros");
        return l;
    }

    double muidenPalkkojenTyelAnsiot(int, int, const QDate &) override { return 0; }
    std::optional<double> verokortitonPidatys(int) override { return 60.0; }
    void ilmoitaVirhe(const QString &teksti) override { virheet << teksti; }

    // Appends a row of a farm-model pay type with its attributes.
    void lisaaRivi(PalkanLaskenta &laskenta, MemDataset &rivit, const kokopalkka::Rivi &rivi)
    {
        const QString nro = QString::number(rivi.plNro);
        // The row number is spliced into the SQL text, while the model number goes through :t,
        // because kysely binds only that one parameter.
        auto pl = kysely("SELECT * FROM " + taulu("VN_PalkkalajiKartat") + " WHERE MalliNro = :t AND PLNro = " + nro,
                         schema::testdata::FarmModel);
        QVERIFY(!pl->isEmpty());
        auto kl = kysely("SELECT KLTunnus FROM " + taulu("VN_KerailyPalkkaLajit")
                             + " WHERE MalliNro = :t AND PLNro = " + nro,
                         schema::testdata::FarmModel);
        // A pay type with no collection pay-type row is passed 0.0 as its KLTunnus.
        kokopalkka::lisaaRivi(laskenta, rivit, *pl, kl->isEmpty() ? 0.0 : (*kl)["KLTunnus"].asFloat(), rivi);
    }

    std::optional<LaskennanTyontekija> tekija;
    QStringList virheet;

private:
    // Opens a query on the test database with its single parameter :t bound to arvo. The caller
    // owns the returned query and checks isEmpty for the no-row case.
    std::unique_ptr<Query> kysely(const QString &sql, const QVariant &arvo)
    {
        auto q = std::make_unique<Query>();
        q->setDatabase(&m_db);
        q->setSql(sql);
        q->setParam(QStringLiteral("t"), arvo);
        q->open();
        return q;
    }

    Database &m_db;
};

} // namespace

class TestKokopalkka : public QObject {
    Q_OBJECT
private slots:
    void kuukaudenPalkka();
};

void TestKokopalkka::kuukaudenPalkka()
{
    QTemporaryDir kansio;
    QVERIFY(kansio.isValid());
    Database perus(QStringLiteral("KokopalkkaPerus"));
    perus.open(kansio.path());
    schema::testdata::buildBaseData(perus);

    AsetaOhjelmanOletukset();
    PerustietoLahteet lahteet(perus);
    lahteet.tekija = kokopalkka::tyontekija();

    PalkanLaskenta laskenta(lahteet);
    kokopalkka::kirjoitaJaljitys(laskenta);
    auto tulot = uudetRivit();
    auto kulut = uudetRivit();
    auto otsake = uusiOtsake();
    kokopalkka::taytaOtsake(*otsake);
    for (const kokopalkka::Rivi &rivi : kokopalkka::rivit())
        lahteet.lisaaRivi(laskenta, rivi.tulo ? *tulot : *kulut, rivi);

    const Laskentatulos tulos = laskenta.LaskeHloPalkka(*tulot, *kulut, *otsake);
    // Reported errors are checked before the figures, so a failure lists every message the
    // calculation raised, one per line.
    QVERIFY2(lahteet.virheet.isEmpty(), qPrintable(lahteet.virheet.join('\n')));
    kokopalkka::tarkista(tulos, *tulot, *kulut, *otsake);
}

QTEST_GUILESS_MAIN(TestKokopalkka)
#include "tst_kokopalkka.moc"
