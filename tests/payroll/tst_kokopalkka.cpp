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
        if (q->isEmpty())
            return std::nullopt;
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

    void ilmoitaVirhe(const QString &teksti) override { virheet << teksti; }

    // Appends a row of a farm-model pay type with its attributes, as the pay
    // entry form does when a pay type is chosen, and computes its total.
    void lisaaRivi(PalkanLaskenta &laskenta, MemDataset &rivit, int plNro, double maara, double ahinta)
    {
        auto pl = kysely("SELECT * FROM " + taulu("VN_PalkkalajiKartat")
                             + " WHERE MalliNro = :t AND PLNro = " + QString::number(plNro),
                         schema::testdata::FarmModel);
        QVERIFY(!pl->isEmpty());
        auto kl = kysely("SELECT KLTunnus FROM " + taulu("VN_KerailyPalkkaLajit")
                             + " WHERE MalliNro = :t AND PLNro = " + QString::number(plNro),
                         schema::testdata::FarmModel);
        QVariantMap arvot = {{"PrPLNro", plNro}, {"PrMaara", maara}, {"PrAhinta", ahinta},
                             {"PrYksikko", (*pl)["PLYks"].value()},
                             {"Palkkalajinimi", (*pl)["PLNimi"].value()},
                             {"KLTunnus", kl->isEmpty() ? 0.0 : (*kl)["KLTunnus"].asFloat()}};
        for (const char *kentta : {"PLTyyppi", "PLPlusMiinus", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake",
                                   "PLLaskeTVM", "PLVuosiIlmKoodi", "PLRiviEdit"})
            arvot.insert(QLatin1String(kentta), (*pl)[QLatin1String(kentta)].value());
        rivit.appendRecord(arvot);
        rivit.last();
        laskenta.LaskeRivi(rivit);
        rivit.post();
    }

    std::optional<LaskennanTyontekija> tekija;
    QStringList virheet;

private:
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
    LaskennanTyontekija tekija;
    tekija.nimi = QStringLiteral("Mäkinen Maija");
    tekija.syntymaaika = QDate(1980, 6, 15);
    tekija.elakeVakuutus = 1;
    tekija.hloLaskeTVM = 1;
    tekija.vuosiRaja = 30000;
    tekija.perusPros = 18.5;
    tekija.lisaPros = 38;
    tekija.kumPidPalkka = 28000;
    lahteet.tekija = tekija;

    PalkanLaskenta laskenta(lahteet);
    auto tulot = uudetRivit();
    auto kulut = uudetRivit();
    auto otsake = uusiOtsake();
    otsake->fieldByName("KuittausPvm").setValue(QDate(2017, 4, 5));

    // A farm worker's March 2017, main job, TyEL, born 15.6.1980 (36 years).
    lahteet.lisaaRivi(laskenta, *tulot, 1111, 160, 14.85);     // hourly pay       2 376.00
    lahteet.lisaaRivi(laskenta, *tulot, 1120, 1250, 0.137);    // piece work         171.25
    lahteet.lisaaRivi(laskenta, *tulot, 1410, 1, 150);         // holiday bonus      150.00
    lahteet.lisaaRivi(laskenta, *kulut, 5100, 2, 41);          // daily allowance     82.00
    lahteet.lisaaRivi(laskenta, *kulut, 5600, 235, 0.41);      // km allowance        96.35
    lahteet.lisaaRivi(laskenta, *kulut, 8410, 1, 30.75);       // union fee          -30.75
    for (const int kiintea : {8110, 8210, 8300})
        lahteet.lisaaRivi(laskenta, *kulut, kiintea, 0, 0);

    const Laskentatulos tulos = laskenta.LaskeHloPalkka(*tulot, *kulut, *otsake);
    QVERIFY2(lahteet.virheet.isEmpty(), qPrintable(lahteet.virheet.join('\n')));
    QVERIFY(tulos.huomautukset.isEmpty());

    // Money pay 2376.00 + 171.25 + 150.00 = 2697.25, all of it in every base.
    const auto o = [&](const char *kentta) { return otsake->fieldByName(QLatin1String(kentta)).asFloat(); };
    QCOMPARE(otsake->fieldByName("Pvm_kpl").asInteger(), 31);
    QCOMPARE(o("Brutto"), 2697.25);
    QCOMPARE(o("EPA"), 2697.25);
    QCOMPARE(o("EPASotu"), 2697.25);
    QCOMPARE(o("EPATVM"), 2697.25);
    QCOMPARE(o("EPAElakePalkka"), 2697.25);
    QCOMPARE(o("EPASotuton"), 0.0);
    QCOMPARE(o("Lomaraha"), 150.0);
    // Tax card: 28 000.00 earned, annual limit 30 000.00. This pay crosses it:
    // 2 000.00 x 18.5 % = 370.00 and 697.25 x 38 % = 264.955; 634.955 -> 634.96.
    QCOMPARE(o("Vero"), 634.96);
    // 2017: TyEL 6.15 % / employer 18.00 %, unemployment 1.60 % / 0.80 %,
    // social security 1.08 %, daily allowance 1.58 %, each of 2697.25:
    QCOMPARE(o("TELTt"), 165.88);          // 165.880875
    QCOMPARE(o("TELTa"), 485.51);          // 485.505
    QCOMPARE(o("TVMTt"), 43.16);           // 43.156
    QCOMPARE(o("TVMTa"), 21.58);           // 21.578
    QCOMPARE(o("Sotu"), 29.13);            // 29.1303
    QCOMPARE(o("PvRahaMaksu"), 42.62);     // 42.61655
    QCOMPARE(o("Tja16"), 209.04);          // 43.16 + 165.88
    // Tax-free: 82.00 daily allowance + 96.35 kilometre allowance (235 km).
    QCOMPARE(o("KokoPvRaha"), 82.0);
    QCOMPARE(o("KmRahana"), 96.35);
    QCOMPARE(o("KmYhteensa"), 235.0);
    QCOMPARE(o("VeroVapYht"), 178.35);
    QCOMPARE(o("AyMaksu"), 30.75);
    // Paid: 2697.25 + 178.35 - 30.75 - 634.96 - 165.88 - 43.16 = 2000.85.
    QCOMPARE(o("SaaRahaa"), 2000.85);

    const QString nbsp(QChar(0x00A0));
    const auto rivi = [&](int pl, const char *kentta) {
        kulut->locate(QStringLiteral("PrPLNro"), pl);
        return kulut->fieldByName(QLatin1String(kentta)).value();
    };
    QCOMPARE(rivi(8110, "PrYhteensa").toDouble(), -634.96);
    QCOMPARE(rivi(8110, "PrSelite").toString(), "2" + nbsp + "000,00 € * 18,5% + 697,25 € * 38%");
    QCOMPARE(rivi(8110, "PrYksikko").toString(), QStringLiteral("kpl"));
    QCOMPARE(rivi(8210, "PrYhteensa").toDouble(), -165.88);
    QCOMPARE(rivi(8210, "PrAhinta").toDouble(), -2697.25);
    QCOMPARE(rivi(8210, "PrKerroin").toDouble(), 6.15);
    QCOMPARE(rivi(8210, "PrSelite").toString(), QStringLiteral("Työntekijän"));
    QCOMPARE(rivi(8300, "PrYhteensa").toDouble(), -43.16);
    QCOMPARE(rivi(8300, "PrKerroin").toDouble(), 1.6);
    QCOMPARE(rivi(8410, "PrYhteensa").toDouble(), -30.75);

    // The net pay is the rounded sum of every row total.
    double summa = 0;
    for (MemDataset *rivit : {tulot.get(), kulut.get()})
        for (int i = 0; i < rivit->recordCount(); ++i)
            summa += rivit->valueAt(i, rivit->fieldByName("PrYhteensa").index()).toDouble();
    QCOMPARE(qRound64(summa * 100), qint64(200085));

    QCOMPARE(tulos.jaljitys.mid(tulos.jaljitys.size() - 6, 4), QStringList({
        "Rahapalkka ................=2697,25",
        "Luontaisedut yhteensä .....=0",
        "Verovapaat yhteensä .......=178,35",
        "Saa rahaa  ................=2000,85",
    }));
}

QTEST_GUILESS_MAIN(TestKokopalkka)
#include "tst_kokopalkka.moc"
