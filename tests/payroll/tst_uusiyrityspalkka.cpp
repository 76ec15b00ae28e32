#include "kokopalkka.h"
#include "laskentakehys.h"

#include "data/basedata/basedatabuilder.h"
#include "data/palkkayritys.h"
#include "data/uusiyritys.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/ikasaannot.h"

#include "data/basedata/sourcetable.h"

#include "platform/db/query.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTest>

// A farm company created, as the program creates one, from the base data and
// settings built out of the shipped resources: farm chart model 311, start
// year 2017. Its first pay is a farm worker's March 2017 and must come out as
// a payroll accountant reckons it by hand with the rates of 2017:
//   TyEL employee 6.15 % (ages 17-52 and 63-67), 7.65 % (53-62); the employer
//     pays the rest of the average TyEL contribution 24.4 %: 18.25 % / 16.75 %
//   unemployment insurance 1.60 % employee, 0.80 % employer (ages 17-64)
//   employer's health insurance contribution 1.08 % (ages 16-67)
//   employee's daily-allowance contribution 1.58 % (part of the withholding)
//   tax-free kilometre allowance 0.41 €/km
namespace {

const QString Asetus3 = QStringLiteral("ennakkoperintäasetus 1124/1996 3 §");

// Every payment kind of the shipped base data with the withholding of a pay
// of 2 000,00 to a payee who gave no tax card, and the rule it names: the
// year's 60 % where the kind carries withholding, none on a registered
// payee's work compensation or a rent, and the source-taxed kinds' own
// source tax (no source-tax card, 0 %).
struct VerokortitonLaji {
    int laji;
    double vero;
    QString peruste;
};

const QList<VerokortitonLaji> &verokortitonLajit()
{
    const QString rekisteri = QStringLiteral("ennakkoperintälaki 1118/1996 25 §, saaja rekisterissä");
    const QString vuokra = QStringLiteral("vuokrasta ei toimiteta ennakonpidätystä");
    static const QList<VerokortitonLaji> lajit = {
        {1100, 1200, Asetus3}, {1200, 1200, Asetus3}, {1310, 0, {}},         {1320, 0, {}},
        {1330, 1200, Asetus3}, {1340, 1200, Asetus3}, {3130, 1200, Asetus3}, {3131, 1200, Asetus3},
        {3141, 1200, Asetus3}, {3500, 1200, Asetus3}, {3550, 1200, Asetus3}, {4121, 0, rekisteri},
        {4122, 1200, Asetus3}, {4151, 1200, Asetus3}, {4152, 1200, Asetus3}, {4161, 0, vuokra},
        {4162, 0, vuokra},     {4170, 1200, Asetus3}, {4190, 1200, Asetus3}, {4210, 1200, Asetus3},
        {4220, 1200, Asetus3}, {4230, 1200, Asetus3}, {4240, 1200, Asetus3}, {4250, 1200, Asetus3},
    };
    return lajit;
}

} // namespace

class TestUusiYritysPalkka : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void palkkalajit_data();
    void palkkalajit();
    void laskentatiedot_data();
    void laskentatiedot();
    void tilikartta();
    void maataloustyontekijanPalkka();
    void maksutIanMukaan_data();
    void maksutIanMukaan();
    void palkka2026_data();
    void palkka2026();
    void paivarahamaksu2016_data();
    void paivarahamaksu2016();
    void verokortitonSuorituslajeittain_data();
    void verokortitonSuorituslajeittain();
    void verokortitonSaantoJokaisellaLajilla();
    void tulostetutSarakkeetSummautuvat_data();
    void tulostetutSarakkeetSummautuvat();

private:
    // Creates the farm company anew, as the program does, with the start year.
    void perustaYritys(int aloitusvuosi);
    // Employee 1 with a tax card of 20 %, the annual limit, 38 % above it and
    // what was earned in January and February (by default the 2017 card:
    // 25 000.00 and 3 890.26); TyEL and unemployment insurance as a wage
    // earner. Then the company is opened.
    void lisaaTyontekijaJaAvaa(const QString &hetu, double vuosiRaja = 25000, double ansaittu = 3890.26);
    // The March pay: 157.5 h hourly wage at 12.35, 120 km allowance at 0.41,
    // union fee 28.80 and the withholding, TyEL and unemployment rows.
    Laskentatulos laskeMaaliskuunPalkka();
    // A monthly pay for March of the year (pay type 1110) with the
    // withholding, TyEL and unemployment rows, under a header of its own.
    Laskentatulos laskeMaaliskuunKuukausipalkka(int vuosi, double palkka);
    // Appends the rows to the pay header just posted and calculates the pay.
    Laskentatulos laske(const QList<kokopalkka::Rivi> &rivit);
    double otsake(const char *kentta) const;
    QVariant menorivi(int plNro, const char *kentta) const;

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<DModVNLahteet> m_lahteet;
    std::unique_ptr<PalkanLaskenta> m_laskenta;
    std::unique_ptr<MemDataset> m_tulot = uudetRivit();
    std::unique_ptr<MemDataset> m_kulut = uudetRivit();
};

void TestUusiYritysPalkka::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    const QByteArray lahde = qgetenv("VEXARO_SOURCE_DIR");
    QVERIFY2(!lahde.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
    const QString resources = QDir(QString::fromLocal8Bit(lahde)).filePath(QStringLiteral("resources"));
    const QString perus = m_yritys->perusHakemisto();
    basedata::buildBaseData(resources, perus);
    basedata::buildSettings(resources, QFileInfo(perus).dir().filePath(QStringLiteral("asetus")));

    PerusteHakemisto = perus + u'/';
    perustaYritys(2017);
    m_tulot->emptyTable();
    m_kulut->emptyTable();
}

void TestUusiYritysPalkka::perustaYritys(int aloitusvuosi)
{
    // The fixture's prepared company folder gives way to one created from scratch.
    QVERIFY(QDir(YritysHakemisto).removeRecursively());
    QVERIFY(QDir().mkpath(YritysHakemisto));
    QVERIFY(PerustaYrityksenAineisto(YritysHakemisto, aloitusvuosi, 311));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestUusiYritysPalkka::cleanup()
{
    m_laskenta.reset();
    m_lahteet.reset();
    m_yritys.reset();
    PerusteHakemisto.clear();
}

void TestUusiYritysPalkka::lisaaTyontekijaJaAvaa(const QString &hetu, double vuosiRaja, double ansaittu)
{
    m_yritys->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, ElakeVakuutus, "
                                 "HloLaskeTVM, KKpalkka, Pvraja_e, VuosiRaja_e, VuosiRaja2_e, EnnakonPpros, "
                                 "EnnakonPLisaPros, EnnakonPLisaPros2, JoMaksettu, KumPidPalkka) "
                                 "VALUES (1, 'Niemi', 'Antti', ?, 1, 1, 0, 0, ?, 0, 20, 38, 0, 0, ?)"),
                  {hetu, vuosiRaja, ansaittu});
    m_yritys->avaa();
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    m_lahteet = std::make_unique<DModVNLahteet>(*m_yritys->dm);
    m_laskenta = std::make_unique<PalkanLaskenta>(*m_lahteet);
    kokopalkka::kirjoitaJaljitys(*m_laskenta);
}

Laskentatulos TestUusiYritysPalkka::laskeMaaliskuunPalkka()
{
    Dataset &otsake = *m_yritys->dm->Tb_VN_PALKAT;
    otsake.append();
    kokopalkka::taytaOtsake(otsake);
    otsake.post();
    return laske({
        {true, 1111, 157.5, 12.35},   // hourly wage: 1945.125 -> 1945.13
        {false, 6300, 120, 0.41},     // kilometre allowance: 49.20
        {false, 7100, 1, 28.80},      // union fee: -28.80
        {false, 8110, 0, 0},
        {false, 8210, 0, 0},
        {false, 8300, 0, 0},
    });
}

Laskentatulos TestUusiYritysPalkka::laskeMaaliskuunKuukausipalkka(int vuosi, double palkka)
{
    Dataset &o = *m_yritys->dm->Tb_VN_PALKAT;
    o.append();
    o.fieldByName(QStringLiteral("TekijaNro")).setValue(1);
    o.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(1100);
    o.fieldByName(QStringLiteral("AlkaaPvm")).setValue(QDate(vuosi, 3, 1));
    o.fieldByName(QStringLiteral("LoppuuPvm")).setValue(QDate(vuosi, 3, 31));
    o.fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(vuosi, 3, 31));
    o.post();
    return laske({
        {true, 1110, 1, palkka},   // monthly pay
        {false, 8110, 0, 0},
        {false, 8210, 0, 0},
        {false, 8300, 0, 0},
    });
}

Laskentatulos TestUusiYritysPalkka::laske(const QList<kokopalkka::Rivi> &rivit)
{
    TDModVN &dm = *m_yritys->dm;
    for (const kokopalkka::Rivi &rivi : rivit) {
        if (!dm.HaePLRecord(rivi.plNro)) {
            QTest::qFail(qPrintable(QStringLiteral("palkkalaji %1 puuttuu").arg(rivi.plNro)), __FILE__, __LINE__);
            return {};
        }
        kokopalkka::lisaaRivi(*m_laskenta, rivi.tulo ? *m_tulot : *m_kulut, *dm.Tb_PL, dm.HaeKLT(rivi.plNro), rivi);
    }
    return m_laskenta->LaskeHloPalkka(*m_tulot, *m_kulut, *dm.Tb_VN_PALKAT);
}

double TestUusiYritysPalkka::otsake(const char *kentta) const
{
    return m_yritys->dm->Tb_VN_PALKAT->fieldByName(QLatin1String(kentta)).asFloat();
}

QVariant TestUusiYritysPalkka::menorivi(int plNro, const char *kentta) const
{
    if (!m_kulut->locate(QStringLiteral("PrPLNro"), plNro))
        return {};
    return m_kulut->fieldByName(QLatin1String(kentta)).value();
}

// The pay types of the farm model that a farm worker's pay uses, copied for
// the start year with the attributes the calculation reads.
void TestUusiYritysPalkka::palkkalajit_data()
{
    QTest::addColumn<int>("plNro");
    QTest::addColumn<QString>("nimi");
    QTest::addColumn<int>("tyyppi");
    QTest::addColumn<int>("plusMiinus");
    QTest::addColumn<int>("perusteisiin");
    QTest::addColumn<int>("vuosiIlmKoodi");
    QTest::addColumn<int>("kerailylaji");
    QTest::newRow("tuntipalkka") << 1111 << "Tuntipalkka" << 3 << 1 << 1 << 1400 << 0;
    QTest::newRow("lomaraha") << 1230 << "Lomaraha" << 3 << 1 << 1 << 1400 << 501;
    QTest::newRow("km-korvaus") << 6300 << "Kilometrikorvaus" << 4 << 1 << 0 << 5600 << 0;
    QTest::newRow("ay-maksu") << 7100 << "Ay-jäsenmaksu" << 4 << -1 << 0 << 0 << 609;
    QTest::newRow("ennakonpidätys") << 8110 << "Ennakonpidätys" << 5 << -1 << 0 << 1500 << 0;
    QTest::newRow("tyel") << 8210 << "TyEL-maksu, työntekijä" << 5 << -1 << 0 << 0 << 0;
    QTest::newRow("työttömyysvakuutus") << 8300 << "Työttömyysvakuutusmaksu, työntekijä" << 5 << -1 << 0 << 0 << 0;
}

void TestUusiYritysPalkka::palkkalajit()
{
    QFETCH(int, plNro);
    QFETCH(int, perusteisiin);
    const auto kentta = [&](const char *nimi) {
        return m_yritys->arvo(QStringLiteral("SELECT %1 FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 AND PLNro = ?")
                                  .arg(QLatin1String(nimi)),
                              {plNro});
    };
    QTEST(kentta("PLNimi").toString(), "nimi");
    QTEST(kentta("PLTyyppi").toInt(), "tyyppi");
    QTEST(kentta("PLPlusMiinus").toInt(), "plusMiinus");
    QTEST(kentta("PLVuosiIlmKoodi").toInt(), "vuosiIlmKoodi");
    for (const char *peruste : {"PLEnnpid", "PLLaskeSotu", "PLLaskeElake", "PlLaskeTVM"})
        QCOMPARE(kentta(peruste).toInt(), perusteisiin);
    QTEST(m_yritys->arvo(QStringLiteral("SELECT KLTunnus FROM VN_KerailyPalkkaLajit "
                                        "WHERE PLPalkkavuosi = 2017 AND PLNro = ?"),
                         {plNro}).toInt(),
          "kerailylaji");

    // Every pay type of the model came over, and only for the start year.
    Database db;
    db.open(m_yritys->yritysHakemisto());
    db.attach(schema::BaseDataDatabase, m_yritys->perusHakemisto());
    const int mallissa = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.VN_PalkkalajiKartat WHERE MalliNro = 311")
                                       .arg(schema::BaseDataDatabase)).toInt();
    QVERIFY(mallissa > 0);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017")).toInt(), mallissa);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT")).toInt(), mallissa);
}

// The calculation data of the start year: the statutory rates of 2017.
void TestUusiYritysPalkka::laskentatiedot_data()
{
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<double>("prosentti");
    QTest::newRow("TyEL työntekijä") << "TekijaElaVakPros" << 6.15;
    QTest::newRow("TyEL työntekijä 53-62 v") << "TekijaElaVakPros53" << 7.65;
    QTest::newRow("TyEL työnantaja") << "TantajaTEL" << 18.25;
    QTest::newRow("LEL työnantaja") << "TantajaLEL" << 18.25;
    QTest::newRow("TaEL työnantaja") << "TantajaTaEL" << 18.25;
    QTest::newRow("tvm työntekijä") << "TekijaTVMpros" << 1.60;
    QTest::newRow("tvm osaomistaja") << "OsaOmTVMPros" << 0.70;
    QTest::newRow("tvm työnantaja") << "TantajaTVMpros" << 0.80;
    QTest::newRow("sotu") << "TantajaSotuPros" << 1.08;
    QTest::newRow("päivärahamaksu") << "PvRahaMaksu" << 1.58;
    QTest::newRow("sairausvakuutusmaksu") << "TekijaSvMaksuPros" << 1.58;
}

void TestUusiYritysPalkka::laskentatiedot()
{
    QFETCH(QString, kentta);
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT")).toInt(), 1);
    QTEST(m_yritys->arvo(QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017").arg(kentta))
              .toDouble(),
          "prosentti");
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2017);
}

// The company has the farm chart of accounts, and every account that its pay
// types and its calculation data post to is in it.
void TestUusiYritysPalkka::tilikartta()
{
    QVERIFY(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM TiliK")).toInt() > 0);
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Selite FROM TiliK WHERE TiliNro = '6010'")).toString(),
             QStringLiteral("Palkat"));
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Selite FROM TiliK WHERE TiliNro = '2910'")).toString(),
             QStringLiteral("Ennakonpidätysvelka"));

    Database db;
    db.open(m_yritys->yritysHakemisto());
    Statement puuttuvat = db.prepare(QStringLiteral(
        "SELECT Tili FROM ("
        " SELECT PLTiliNro AS Tili FROM VN_PALKKALAJIT"
        " UNION SELECT TantajaTELtili FROM VN_LASKENTATIEDOT"
        " UNION SELECT TantajaLELtili FROM VN_LASKENTATIEDOT"
        " UNION SELECT TantajaTaELtili FROM VN_LASKENTATIEDOT"
        " UNION SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT"
        " UNION SELECT TantajaTvmTili FROM VN_LASKENTATIEDOT)"
        " WHERE COALESCE(Tili, '') <> '' AND Tili NOT IN (SELECT TiliNro FROM TiliK)"));
    QStringList tilit;
    while (puuttuvat.step())
        tilit << puuttuvat.value(0).toString();
    QCOMPARE(tilit, QStringList());
}

void TestUusiYritysPalkka::maataloustyontekijanPalkka()
{
    lisaaTyontekijaJaAvaa(QStringLiteral("150680-234P"));   // 36 years old on the pay day 5.4.2017
    if (QTest::currentTestFailed())
        return;
    const Laskentatulos tulos = laskeMaaliskuunPalkka();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QVERIFY2(tulos.huomautukset.isEmpty(), qPrintable(tulos.huomautukset.join(u'\n')));

    // Gross pay 157.5 h x 12.35 = 1945.125 -> 1945.13, all of it in every base.
    QCOMPARE(m_yritys->dm->Tb_VN_PALKAT->fieldByName("Pvm_kpl").asInteger(), 31);
    QCOMPARE(otsake("Brutto"), 1945.13);
    QCOMPARE(otsake("EPA"), 1945.13);
    QCOMPARE(otsake("EPASotu"), 1945.13);
    QCOMPARE(otsake("EPATVM"), 1945.13);
    QCOMPARE(otsake("EPAElakePalkka"), 1945.13);
    QCOMPARE(otsake("EPASotuton"), 0.0);
    // Tax card: 3890.26 + 1945.13 = 5835.39 stays below 25 000.00, so
    // 1945.13 x 20 % = 389.026 -> 389.03.
    QCOMPARE(otsake("Vero"), 389.03);
    QCOMPARE(otsake("TELTt"), 119.63);        // 1945.13 x 6.15 %  = 119.625495
    QCOMPARE(otsake("TELTa"), 354.99);        // 1945.13 x 18.25 % = 354.986225
    QCOMPARE(otsake("TVMTt"), 31.12);         // 1945.13 x 1.60 %  = 31.12208
    QCOMPARE(otsake("TVMTa"), 15.56);         // 1945.13 x 0.80 %  = 15.56104
    QCOMPARE(otsake("Sotu"), 21.01);          // 1945.13 x 1.08 %  = 21.007404
    QCOMPARE(otsake("PvRahaMaksu"), 30.73);   // 1945.13 x 1.58 %  = 30.733054
    QCOMPARE(otsake("Tja16"), 150.75);        // 119.63 + 31.12
    for (const char *muu : {"LELTt", "LELTa", "TaELtt", "TaELTa", "SvMaksu", "LuonEdYhteensa"})
        QCOMPARE(otsake(muu), 0.0);
    // Tax-free: 120 km x 0.41 = 49.20.
    QCOMPARE(otsake("KmRahana"), 49.2);
    QCOMPARE(otsake("KmYhteensa"), 120.0);
    QCOMPARE(otsake("VeroVapYht"), 49.2);
    QCOMPARE(otsake("AyMaksu"), 28.8);
    // Paid: 1945.13 + 49.20 - 28.80 - 389.03 - 119.63 - 31.12 = 1425.75.
    QCOMPARE(otsake("SaaRahaa"), 1425.75);

    QCOMPARE(menorivi(8110, "PrYhteensa").toDouble(), -389.03);
    QCOMPARE(menorivi(8110, "PrSelite").toString(), QStringLiteral("1\u00A0945,13 € * 20%"));
    QCOMPARE(menorivi(8210, "PrYhteensa").toDouble(), -119.63);
    QCOMPARE(menorivi(8210, "PrKerroin").toDouble(), 6.15);
    QCOMPARE(menorivi(8210, "PrAhinta").toDouble(), -1945.13);
    QCOMPARE(menorivi(8210, "PrSelite").toString(), QStringLiteral("Työntekijän"));
    QCOMPARE(menorivi(8300, "PrYhteensa").toDouble(), -31.12);
    QCOMPARE(menorivi(8300, "PrKerroin").toDouble(), 1.6);
    QCOMPARE(menorivi(8300, "PrAhinta").toDouble(), -1945.13);
    QCOMPARE(menorivi(6300, "PrYhteensa").toDouble(), 49.2);
    QCOMPARE(menorivi(7100, "PrYhteensa").toDouble(), -28.8);

    // The header is stored in the company's pay table.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE TekijaNro = 1")).toDouble(), 1425.75);
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT TELTa FROM VN_PALKAT WHERE TekijaNro = 1")).toDouble(), 354.99);
}

// The same pay for workers of other ages: the pension age groups of 2017,
// unemployment insurance for ages 17-64 and the employer's health insurance
// for ages 16-67, each counted from the month after the birthday month.
// Net pay = 1945.13 + 49.20 - 28.80 - 389.03 - TyEL - unemployment
//         = 1576.50 - TyEL - unemployment.
void TestUusiYritysPalkka::maksutIanMukaan_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<double>("tyelTt");
    QTest::addColumn<double>("tyelTa");
    QTest::addColumn<double>("tvmTt");
    QTest::addColumn<double>("tvmTa");
    QTest::addColumn<double>("sotu");
    QTest::addColumn<double>("pvRahaMaksu");
    QTest::addColumn<double>("saaRahaa");
    // 1945.13 x 7.65 % = 148.802445; x (18.25 - 1.50) % = 325.809275.
    QTest::newRow("54 v") << "120363-411N" << 148.80 << 325.81 << 31.12 << 15.56 << 21.01 << 30.73 << 1396.58;
    QTest::newRow("65 v") << "030951-3377" << 119.63 << 354.99 << 0.0 << 0.0 << 21.01 << 30.73 << 1456.87;
    QTest::newRow("17 v maaliskuussa") << "070300A512E" << 119.63 << 354.99 << 31.12 << 15.56 << 21.01 << 30.73 << 1425.75;
    QTest::newRow("16 v") << "220101A1237" << 0.0 << 0.0 << 0.0 << 0.0 << 21.01 << 30.73 << 1576.50;
    QTest::newRow("68 v huhtikuussa") << "220449-118V" << 119.63 << 354.99 << 0.0 << 0.0 << 21.01 << 30.73 << 1456.87;
    QTest::newRow("70 v") << "180147-118B" << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 1576.50;
}

void TestUusiYritysPalkka::maksutIanMukaan()
{
    QFETCH(QString, hetu);
    lisaaTyontekijaJaAvaa(hetu);
    if (QTest::currentTestFailed())
        return;
    const Laskentatulos tulos = laskeMaaliskuunPalkka();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QVERIFY2(tulos.huomautukset.isEmpty(), qPrintable(tulos.huomautukset.join(u'\n')));
    QCOMPARE(otsake("Vero"), 389.03);
    QTEST(otsake("TELTt"), "tyelTt");
    QTEST(otsake("TELTa"), "tyelTa");
    QTEST(otsake("TVMTt"), "tvmTt");
    QTEST(otsake("TVMTa"), "tvmTa");
    QTEST(otsake("Sotu"), "sotu");
    QTEST(otsake("PvRahaMaksu"), "pvRahaMaksu");
    QTEST(otsake("SaaRahaa"), "saaRahaa");
}

// A company started in 2026 and the March 2026 monthly pay of 2 735.50 of
// workers aged 36 and 55, reckoned by hand with the rates of 2026:
//   TyEL employee 7.30 % for every age (the raised share of ages 53-62 ended
//     with 2025); employer 24.4 - 7.30 = 17.10 %
//   unemployment insurance 0.89 % employee, 0.31 % employer
//   employer's health insurance 1.91 %, daily-allowance contribution 0.88 %
// Tax card 20 %, annual limit 40 000.00, 5 471.00 earned in January and
// February: 2 735.50 x 20 % = 547.10.
//   TyEL employee  2 735.50 x 7.30 %  = 199.6915  -> 199.69
//   TyEL employer  2 735.50 x 17.10 % = 467.7705  -> 467.77
//   unemployment   2 735.50 x 0.89 %  =  24.34595 ->  24.35; employer x 0.31 % = 8.48005 -> 8.48
//   health ins.    2 735.50 x 1.91 %  =  52.24805 ->  52.25
//   daily allow.   2 735.50 x 0.88 %  =  24.0724  ->  24.07
//   net pay        2 735.50 - 547.10 - 199.69 - 24.35 = 1 964.36
// With the rates shipped before (TyEL 7.15 % / 8.65 % for 53-62, unemployment
// 0.59 %) the 36-year-old got 2 735.50 - 547.10 - 195.59 - 16.14 = 1 976.67,
// 12.31 too much, and the 55-year-old 2 735.50 - 547.10 - 236.62 - 16.14 =
// 1 935.64, 28.72 too little.
void TestUusiYritysPalkka::palkka2026_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<int>("ika");
    QTest::newRow("36 v") << "200889-2468" << 36;
    QTest::newRow("55 v") << "100570-123H" << 55;
}

void TestUusiYritysPalkka::palkka2026()
{
    QFETCH(QString, hetu);
    QFETCH(int, ika);
    perustaYritys(2026);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2026);
    lisaaTyontekijaJaAvaa(hetu, 40000, 5471);
    if (QTest::currentTestFailed())
        return;
    TDModVN &dm = *m_yritys->dm;
    const Laskentatulos tulos = laskeMaaliskuunKuukausipalkka(2026, 2735.50);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QVERIFY2(tulos.huomautukset.isEmpty(), qPrintable(tulos.huomautukset.join(u'\n')));

    QCOMPARE(ElakeIkaryhma(dm.HaeHloHETU(1), QDate(2026, 3, 31), 2026).ika, ika);
    QCOMPARE(otsake("Brutto"), 2735.5);
    QCOMPARE(otsake("EPAElakePalkka"), 2735.5);
    QCOMPARE(otsake("Vero"), 547.1);
    QCOMPARE(otsake("TELTt"), 199.69);
    QCOMPARE(otsake("TELTa"), 467.77);
    QCOMPARE(otsake("TVMTt"), 24.35);
    QCOMPARE(otsake("TVMTa"), 8.48);
    QCOMPARE(otsake("Sotu"), 52.25);
    QCOMPARE(otsake("PvRahaMaksu"), 24.07);
    QCOMPARE(otsake("Tja16"), 224.04);
    QCOMPARE(otsake("SaaRahaa"), 1964.36);
    QCOMPARE(menorivi(8210, "PrKerroin").toDouble(), 7.3);
    QCOMPARE(menorivi(8210, "PrYhteensa").toDouble(), -199.69);
    QCOMPARE(menorivi(8300, "PrKerroin").toDouble(), 0.89);
    QCOMPARE(menorivi(8300, "PrYhteensa").toDouble(), -24.35);
}

// The income limit under which no daily-allowance contribution is charged
// came in 2017 (sickness insurance act 18:24 a, 14 000 a year); the base data
// holds 0 for 2016, no limit, and a 2016 pay however small bears the 0.82 %.
// A company started in 2016, a worker of 26, tax card 20 %, March 2016:
//   300.00 (3 600 a year):   x 0.82 % = 2.46;  TyEL x 5.70 % = 17.10;
//     unemployment x 1.15 % = 3.45; employer's health ins. x 2.12 % = 6.36;
//     net 300.00 - 60.00 - 17.10 - 3.45 = 219.45
//   1 159.00 (13 908 a year, under the 13 918 shipped for 2016 before):
//     x 0.82 % = 9.5038 -> 9.50; TyEL 66.063 -> 66.06; unemployment
//     13.3285 -> 13.33; health ins. 24.5708 -> 24.57;
//     net 1 159.00 - 231.80 - 66.06 - 13.33 = 847.81
void TestUusiYritysPalkka::paivarahamaksu2016_data()
{
    QTest::addColumn<double>("palkka");
    QTest::addColumn<double>("vero");
    QTest::addColumn<double>("pvRahaMaksu");
    QTest::addColumn<double>("tyelTt");
    QTest::addColumn<double>("tvmTt");
    QTest::addColumn<double>("sotu");
    QTest::addColumn<double>("saaRahaa");
    QTest::newRow("300") << 300.0 << 60.0 << 2.46 << 17.10 << 3.45 << 6.36 << 219.45;
    QTest::newRow("1159") << 1159.0 << 231.8 << 9.50 << 66.06 << 13.33 << 24.57 << 847.81;
}

void TestUusiYritysPalkka::paivarahamaksu2016()
{
    QFETCH(double, palkka);
    {
        Database perus;
        perus.open(m_yritys->perusHakemisto());
        const QVariant raja =
            perus.scalar(QStringLiteral("SELECT PvRahaMaksuTuloraja FROM VN_Vuosiarvot WHERE PalkkaVuosi = 2016"));
        QVERIFY(!raja.isNull());
        QCOMPARE(raja.toDouble(), 0.0);
    }
    perustaYritys(2016);
    if (QTest::currentTestFailed())
        return;
    lisaaTyontekijaJaAvaa(QStringLiteral("200889-2468"), 25000, 0);
    if (QTest::currentTestFailed())
        return;
    const Laskentatulos tulos = laskeMaaliskuunKuukausipalkka(2016, palkka);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    QVERIFY2(tulos.huomautukset.isEmpty(), qPrintable(tulos.huomautukset.join(u'\n')));

    QCOMPARE(otsake("Brutto"), palkka);
    QTEST(otsake("Vero"), "vero");
    QTEST(otsake("PvRahaMaksu"), "pvRahaMaksu");
    QTEST(otsake("TELTt"), "tyelTt");
    QTEST(otsake("TVMTt"), "tvmTt");
    QTEST(otsake("Sotu"), "sotu");
    QTEST(otsake("SaaRahaa"), "saaRahaa");
}

void TestUusiYritysPalkka::verokortitonSuorituslajeittain_data()
{
    QTest::addColumn<int>("laji");
    QTest::addColumn<double>("vero");
    QTest::addColumn<QString>("peruste");
    for (const VerokortitonLaji &l : verokortitonLajit())
        QTest::addRow("%d", l.laji) << l.laji << l.vero << l.peruste;
}

// A monthly pay of 2 000,00 of each shipped payment kind to an employee who
// gave no tax card: the kinds that carry withholding are withheld the year's
// 60 % and name their rule for the pay's notice; the others withhold nothing
// and say why on the withholding row.
void TestUusiYritysPalkka::verokortitonSuorituslajeittain()
{
    QFETCH(int, laji);
    QFETCH(double, vero);
    QFETCH(QString, peruste);
    lisaaTyontekijaJaAvaa(QStringLiteral("150680-234P"), 0, 0);
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET voimassa = NULL, EnnakonPpros = 0, EnnakonPLisaPros = 0"));
    m_yritys->dm->Tb_HENKILOT->refresh();
    Dataset &o = *m_yritys->dm->Tb_VN_PALKAT;
    o.append();
    kokopalkka::taytaOtsake(o);
    o.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(laji);
    o.post();
    const Laskentatulos tulos = laske({
        {true, 1110, 1, 2000},   // monthly pay
        {false, 8110, 0, 0},
        {false, 8210, 0, 0},
        {false, 8300, 0, 0},
    });
    QCOMPARE(otsake("EPA"), 2000.0);
    QCOMPARE(otsake("Vero"), vero);
    const bool lahdevero = laji == 1310 || laji == 1320;
    QCOMPARE(tulos.verokortitonPidatys.has_value(), vero > 0);
    if (vero > 0) {
        QCOMPARE(tulos.verokortitonPidatys->prosentti, 60.0);
        QCOMPARE(tulos.verokortitonPidatys->peruste, peruste);
        QVERIFY(VerokortitonPidatysTeksti(*tulos.verokortitonPidatys).contains(QStringLiteral("(") + peruste + u')'));
        QVERIFY(menorivi(8110, "PrSelite").toString().startsWith(QStringLiteral("Ei verokorttia: ")));
    } else if (!lahdevero) {
        QCOMPARE(menorivi(8110, "PrSelite").toString(), QStringLiteral("Ei pidätystä: ") + peruste);
        QCOMPARE(menorivi(8110, "PrYhteensa").toDouble(), 0.0);
    }
    // A fee, compensation, rent or surplus is no wage: the monthly pay's
    // pension and unemployment contributions are left out, and said so.
    const QSet<int> eiPalkkaa {3550, 4121, 4122, 4151, 4152, 4161, 4162, 4170, 4190, 4210, 4220, 4230, 4240, 4250};
    QStringList huomautukset = tulos.huomautukset;
    const QStringList maksutta = huomautukset.filter(QStringLiteral("ei ole palkkaa"));
    QCOMPARE(maksutta.size(), eiPalkkaa.contains(laji) ? 1 : 0);
    if (eiPalkkaa.contains(laji)) {
        QCOMPARE(otsake("EPAElakePalkka"), 0.0);
        QCOMPARE(otsake("EPATVM"), 0.0);
    }
    huomautukset.removeIf([](const QString &h) { return h.contains(QStringLiteral("ei ole palkkaa")); });
    QCOMPARE(huomautukset, QStringList());
}

// The table above holds every payment kind of the shipped base data, and
// each kind that is not taxed at source names the rule of its withholding
// without a tax card.
void TestUusiYritysPalkka::verokortitonSaantoJokaisellaLajilla()
{
    const SourceTable lajit = readSourceTable(
        QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("resources/perusdb/VN_Suorituslajit.csv")),
        false);
    const int tunnus = int(lajit.columns.indexOf(QStringLiteral("Tunnus")));
    const int lahdevero = int(lajit.columns.indexOf(QStringLiteral("Lahdeverollinen")));
    const int pidatys = int(lajit.columns.indexOf(QStringLiteral("VerokortitonPidatys")));
    const int peruste = int(lajit.columns.indexOf(QStringLiteral("VerokortitonPeruste")));
    QVERIFY(tunnus >= 0 && lahdevero >= 0 && pidatys >= 0 && peruste >= 0);
    QList<int> toimitetut;
    for (const SourceRow &r : lajit.rows) {
        const int laji = r.values.at(tunnus).toInt();
        if (laji >= 9000)   // the groups of the pay types' "kelpaa suorituslajeille"
            continue;
        toimitetut << laji;
        const bool lahteella = r.values.at(lahdevero) == u"1";
        QVERIFY2(lahteella || !r.values.at(peruste).isEmpty(), qPrintable(QString::number(laji)));
        QVERIFY2(lahteella || r.values.at(pidatys) == u"0" || r.values.at(pidatys) == u"1",
                 qPrintable(QString::number(laji)));
    }
    QList<int> taulussa;
    for (const VerokortitonLaji &l : verokortitonLajit())
        taulussa << l.laji;
    QCOMPARE(taulussa, toimitetut);
}

// The shipped pay types of the farm model, each on a March pay of its own
// (a monthly pay, the withholding, TyEL and unemployment rows, and the
// counter entry a benefit brings), and all of them on one pay: the columns
// the pay totals and the pay card print add up, row by row, to the paid
// amount. Gross pay less the withholding, the employee's contributions, the
// union fee and the other deductions (advances, distraints and payments for
// benefits among them), plus the cost compensations and the tax-free
// allowances.
void TestUusiYritysPalkka::tulostetutSarakkeetSummautuvat_data()
{
    QTest::addColumn<QList<int>>("lajit");
    QFile kartat(QDir(QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")))
                     .filePath(QStringLiteral("resources/perusdb/VN_PalkkalajiKartat.csv")));
    QVERIFY(kartat.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<int> kaikki;
    while (!kartat.atEnd()) {
        const QStringList kentat = QString::fromUtf8(kartat.readLine()).trimmed().split(u';');
        if (kentat.size() < 5 || kentat.at(0) != QStringLiteral("311"))
            continue;
        const int nro = kentat.at(1).toInt();
        const int tyyppi = kentat.at(3).toInt();
        // Rows of pay: income and deductions, and the fixed deductions but
        // the withholding, TyEL and unemployment rows every pay has and the
        // source tax, which takes the place of the withholding.
        const bool kiintea = tyyppi == 5 && nro != 8110 && nro != 8120 && nro != 8210 && nro != 8300;
        if (tyyppi != 3 && tyyppi != 4 && !kiintea)
            continue;
        QTest::addRow("%d %s", nro, qPrintable(kentat.at(2))) << QList<int> {nro};
        kaikki << nro;
    }
    QVERIFY(kaikki.contains(3900) && kaikki.contains(7200) && kaikki.contains(7300));
    QTest::newRow("kaikki palkkalajit") << kaikki;
}

void TestUusiYritysPalkka::tulostetutSarakkeetSummautuvat()
{
    QFETCH(QList<int>, lajit);
    lisaaTyontekijaJaAvaa(QStringLiteral("150680-234P"));
    TDModVN &dm = *m_yritys->dm;
    Dataset &o = *dm.Tb_VN_PALKAT;
    o.append();
    o.fieldByName(QStringLiteral("TekijaNro")).setValue(1);
    o.fieldByName(QStringLiteral("PKSuorituslaji")).setValue(1100);
    o.fieldByName(QStringLiteral("AlkaaPvm")).setValue(QDate(2017, 3, 1));
    o.fieldByName(QStringLiteral("LoppuuPvm")).setValue(QDate(2017, 3, 31));
    o.fieldByName(QStringLiteral("KuittausPvm")).setValue(QDate(2017, 3, 31));
    o.post();
    QList<kokopalkka::Rivi> rivit = {{true, 1110, 1, 2500}};
    QList<int> vastalajit;
    for (int nro : lajit) {
        const int tyyppi =
            m_yritys->arvo(QStringLiteral("SELECT PLTyyppi FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 AND PLNro = ?"),
                           {nro}).toInt();
        rivit << kokopalkka::Rivi {tyyppi == 3, nro, 1, 100};
        // The counter entry that takes a benefit off the paid amount comes
        // with it, once for all the benefits it counters.
        const int vasta =
            m_yritys->arvo(QStringLiteral("SELECT PLVastaPL FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 AND PLNro = ?"),
                           {nro}).toInt();
        if (vasta > 0 && !vastalajit.contains(vasta) && !lajit.contains(vasta))
            vastalajit << vasta;
    }
    for (int vasta : std::as_const(vastalajit))
        rivit << kokopalkka::Rivi {false, vasta, 1, 0};
    rivit << kokopalkka::Rivi {false, 8110, 0, 0} << kokopalkka::Rivi {false, 8210, 0, 0}
          << kokopalkka::Rivi {false, 8300, 0, 0};
    // The rows as the pay entry form makes them: a counter entry takes the
    // total of its benefit with the opposite sign.
    QHash<int, double> etujenSummat;
    for (const kokopalkka::Rivi &r : std::as_const(rivit)) {
        QVERIFY(dm.HaePLRecord(r.plNro));
        MemDataset &sivu = r.tulo ? *m_tulot : *m_kulut;
        kokopalkka::lisaaRivi(*m_laskenta, sivu, *dm.Tb_PL, dm.HaeKLT(r.plNro), r);
        const int vasta = dm.Tb_PL->fieldByName(QStringLiteral("PLVastaPL")).asInteger();
        if (r.tulo && vasta > 0)
            etujenSummat[vasta] += sivu.fieldByName(QStringLiteral("PrYhteensa")).asFloat();
        if (!r.tulo && etujenSummat.contains(r.plNro)) {
            sivu.edit();
            sivu.fieldByName(QStringLiteral("PrYhteensa")).setValue(-etujenSummat.value(r.plNro));
            sivu.post();
        }
    }
    m_laskenta->LaskeHloPalkka(*m_tulot, *m_kulut, o);
    if (o.state() == Dataset::State::Browse)
        o.edit();
    o.fieldByName(QStringLiteral("Pvaihe")).setValue(1);
    o.post();
    const double maksetaan = o.fieldByName(QStringLiteral("SaaRahaa")).asFloat();
    QVERIFY(maksetaan > 0);

    for (const char *nimi : {"QueryPalkatTekijoittain", "QueryTekijanPalkat"}) {
        Query &q = *dm.kysely(QString::fromLatin1(nimi));
        q.close();
        q.setParam(QStringLiteral("AlkuPvm"), QDate(2017, 3, 1));
        q.setParam(QStringLiteral("LoppuPvm"), QDate(2017, 3, 31));
        if (q.sql().contains(QStringLiteral(":Tekija")))
            q.setParam(QStringLiteral("Tekija"), 1);
        q.open();
        QCOMPARE(q.recordCount(), 1);
        const auto sarake = [&q](const char *kentta) { return q.fieldByName(QLatin1String(kentta)).asFloat(); };
        const double rivi = sarake("Brutto") - sarake("Vero") - sarake("TyontekijanMaksut") - sarake("AyMaksu")
            - sarake("MuutPerinnat") + sarake("VeroalKustKorv") + sarake("VeroVapYht");
        QVERIFY2(qRound64(rivi * 100) == qRound64(sarake("SaaRahaa") * 100),
                 qPrintable(QStringLiteral("%1: rivi %2, Maksetaan %3 (Brutto %4 Vero %5 Tt %6 Ay %7 Muut %8 Kust %9 "
                                           "Verovapaat %10)")
                                .arg(QLatin1String(nimi))
                                .arg(rivi, 0, 'f', 2)
                                .arg(sarake("SaaRahaa"), 0, 'f', 2)
                                .arg(sarake("Brutto"), 0, 'f', 2)
                                .arg(sarake("Vero"), 0, 'f', 2)
                                .arg(sarake("TyontekijanMaksut"), 0, 'f', 2)
                                .arg(sarake("AyMaksu"), 0, 'f', 2)
                                .arg(sarake("MuutPerinnat"), 0, 'f', 2)
                                .arg(sarake("VeroalKustKorv"), 0, 'f', 2)
                                .arg(sarake("VeroVapYht"), 0, 'f', 2)));
        QCOMPARE(qRound64(sarake("SaaRahaa") * 100), qRound64(maksetaan * 100));
        q.close();
    }
}

QTEST_GUILESS_MAIN(TestUusiYritysPalkka)
#include "tst_uusiyrityspalkka.moc"
