#include "data/basedata/basedatabuilder.h"
#include "data/basedata/sourcetable.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Every yearly rate and limit shipped in resources/ against the published
// figure, year by year, with the publication that the source file names under
// the value.
class TestVuosiarvot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void laskentatiedot_data();
    void laskentatiedot();
    void lisatiedot_data();
    void lisatiedot();
    void taulukossaOnJokainenArvo_data();
    void taulukossaOnJokainenArvo();
    void lahteetOnSelitetty_data();
    void lahteetOnSelitetty();
    void verokortitonPidatysLaistaJaOhjeesta_data();
    void verokortitonPidatysLaistaJaOhjeesta();

private:
    QString m_resources;
    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_base;
};

namespace {

constexpr int EnsimmainenVuosi = 2016;
constexpr int ViimeinenVuosi = 2026;

const char *const Laskentatiedot = "VN_LASKENTATIEDOT.transposed.csv";
const char *const Lisatiedot = "VN_Vuosiarvot.transposed.csv";

// The figures of one field of a source file, 2016 to 2026, and the source of
// each; an empty text is a year whose value is not yet published, and a limit
// of 0 a year that had no such limit.
struct Odotus {
    const char *tiedosto;
    const char *kentta;
    QStringList arvot;
    QStringList lahteet;
};

// The published figures. TyEL employer = average TyEL contribution less the
// employee's basic share (2016 24,0; 2017-2021 24,4; 2022 24,85; 2023 24,84;
// 2024 24,81; 2025 24,85; 2026 24,4). The insured's health-insurance
// contribution of payment kind 1310 = daily-allowance contribution + health
// care contribution on wages. The income limit of the daily-allowance
// contribution began in 2017 (14 000, then revised by the wage coefficient);
// in 2016 every pay bore the contribution. The TyEL monthly earnings limit is
// 41,89 euros at the 2004 level times the year's wage coefficient.
const QList<Odotus> &odotukset()
{
    static const QStringList tela = QStringList(9, QStringLiteral("TELA"));
    static const QStringList tvm = {"HE95/15", "HE170/16", "HE136/17", "HE161/18", "HE41/19", "HE156/20",
                                    "EV173/21", "HE179/22", "YL2024"};
    static const QStringList matka = {"MMA2016", "DEX2018", "DEX2018", "CLER2019", "PUU2020", "VERO2021",
                                      "UPSI2022", "MIE2324", "MIE2324", "ARAKM25", "PRO2026"};
    static const QStringList paivarahat = QStringList(matka.first(9)) + QStringList{"ACT2025", "PRO2026"};
    static const QList<Odotus> kaikki = {
        {Laskentatiedot, "TekijaElaVakPros",
         {"5,70", "6,15", "6,35", "6,75", "7,15", "7,15", "7,15", "7,15", "7,15", "7,15", "7,30"},
         tela + QStringList{"FINEKA25", "TMK2026"}},
        {Laskentatiedot, "TekijaElaVakPros53",
         {"7,20", "7,65", "7,85", "8,25", "8,65", "8,65", "8,65", "8,65", "8,65", "8,65", "7,30"},
         tela + QStringList{"FINEKA25", "TMK2026"}},
        {Laskentatiedot, "TantajaTEL",
         {"18,30", "18,25", "18,05", "17,65", "17,25", "17,25", "17,70", "17,69", "17,66", "17,70", "17,10"},
         tela + QStringList{"TMK2026", "TMK2026"}},
        {Laskentatiedot, "TantajaLEL",
         {"18,30", "18,25", "18,05", "17,65", "17,25", "17,25", "17,70", "17,69", "17,66", "17,70", "17,10"},
         tela + QStringList{"TMK2026", "TMK2026"}},
        {Laskentatiedot, "TantajaTaEL",
         {"18,30", "18,25", "18,05", "17,65", "17,25", "17,25", "17,70", "17,69", "17,66", "17,70", "17,10"},
         tela + QStringList{"TMK2026", "TMK2026"}},
        {Laskentatiedot, "TekijaTVMpros",
         {"1,15", "1,60", "1,90", "1,50", "1,25", "1,40", "1,50", "1,50", "0,79", "0,59", "0,89"},
         tvm + QStringList{"STT2026", "STT2026"}},
        {Laskentatiedot, "TantajaTVMpros",
         {"1,00", "0,80", "0,65", "0,50", "0,45", "0,50", "0,50", "0,52", "0,27", "0,20", "0,31"},
         tvm + QStringList{"STT2026", "STT2026"}},
        {Laskentatiedot, "OsaOmTVMPros",
         {"0,46", "0,70", "0,92", "0,78", "0,65", "0,65", "0,74", "0,75", "0,43", "0,30", "0,39"},
         {"HE95/15", "HE170/16", "VERO17", "HE161/18", "HE41/19", "HE156/20", "EV173/21", "HE179/22", "YL2024",
          "TR2025", "STM2026"}},
        {Laskentatiedot, "TantajaSotuPros",
         {"2,12", "1,08", "0,86", "0,77", "1,34", "1,53", "1,34", "1,53", "1,16", "1,87", "1,91"},
         {"STM", "STM", "STM", "VNA909", "STM", "VERO21", "VERO21", "KELA", "KELA", "FINEKA25", "STM2026"}},
        {Laskentatiedot, "PvRahaMaksu",
         {"0,82", "1,58", "1,53", "1,54", "1,18", "1,36", "1,18", "1,36", "1,01", "0,84", "0,88"},
         {"STM", "STM", "STM", "VNA909", "STM", "VERO21", "VERO21", "KELA", "KELA", "L694/24", "STM2026"}},
        {Laskentatiedot, "TekijaSvMaksuPros",
         {"2,12", "1,58", "1,53", "1,54", "1,86", "2,04", "1,71", "1,96", "1,52", "1,90", "1,98"},
         {"STM", "VERO17", "VERO17", "VNA909", "STM", "VERO21", "VERO21", "KELA", "KELA", "L694/24", "STM2026"}},
        {Laskentatiedot, "TyELAlaraja",
         {"57,10", "57,10", "58,27", "59,36", "60,57", "61,37", "62,88", "65,26", "68,57", "70,08", "71,72"},
         {"PK1363", "PK1363", "AEK2018", "ELO2019", "ILONA20", "ILMAR", "ILMAR", "ILMAR", "ILMAR", "ELO2025",
          "TYEL2026"}},
        {Lisatiedot, "TVMPalkkasummaraja",
         {"2044500", "2059500", "2083500", "2086500", "2125500", "2169000", "2197500", "2251500", "2337000",
          "2455500", "2509500"},
         tvm + QStringList{"TR2025", "STT2026"}},
        {Lisatiedot, "TantajaTVMYlempi",
         {"3,90", "3,30", "2,60", "2,05", "1,70", "1,90", "2,05", "2,06", "1,09", "0,80", "1,23"},
         tvm + QStringList{"TR2025", "STM2026"}},
        {Lisatiedot, "PvRahaMaksuTuloraja",
         {"0", "14000", "14020", "14282", "14574", "14766", "15128", "15703", "16499", "16862", "17255"},
         {"EV135/16", "VERO17", "VERO17", "VNA909", "STM", "VERO21", "VERO21", "KELA", "KELA", "L694/24", "ASI2026"}},
        {Lisatiedot, "Kokopaivaraha", {"40", "41", "42", "42", "43", "44", "45", "48", "51", "53", "54"}, paivarahat},
        {Lisatiedot, "Osapaivaraha", {"19", "19", "19", "19", "20", "20", "20", "22", "24", "24", "25"}, paivarahat},
        {Lisatiedot, "Ateriakorvaus",
         {"10,00", "10,25", "10,50", "10,50", "10,75", "11,00", "11,25", "12,00", "12,75", "13,25", "13,50"},
         {"MMA2016", "DEX2018", "DEX2018", "CLER2019", "PUU2020", "VERO2021", "UPSI2022", "VEROEN23", "MIE2324",
          "TIA2025", "PRO2026"}},
        {Lisatiedot, "Kilometrikorvaus",
         {"0,43", "0,41", "0,42", "0,43", "0,43", "0,44", "0,46", "0,53", "0,57", "0,59", "0,55"}, matka},
        {Lisatiedot, "Puhelinetu", QStringList(11, QStringLiteral("20")),
         {"CIM2016", "DEX2018", "DEX2018", "KOP2019", "FINK2020", "UPSL2021", "UPSL2022", "TAL2023", "5GL2024",
          "VU2026", "VU2026"}},
        {Lisatiedot, "Ravintoetu",
         {"6,30", "6,40", "6,50", "6,60", "6,80", "6,90", "7,15", "8,00", "8,50", "8,60", ""},
         {"CIM2016", "SOD2018", "SOD2018", "KOP2019", "VERO20L", "UPSL2021", "UPSL2022", "KAL2024", "ARA2024",
          "TUU2025", ""}},
        {Lisatiedot, "VerokortitonPidatys", QStringList(11, QStringLiteral("60")),
         {"VEROEP16", "VEROEP17", "VEROEP17", "VEROEP19", "VEROEP20", "EPA3", "EPA3", "EPA3", "VEROEP24", "VEROEP25",
          "VEROEP25"}},
    };
    return kaikki;
}

double luku(const QString &teksti)
{
    return QString(teksti).replace(u',', u'.').toDouble();
}

QString polku(const QString &resources, const char *tiedosto)
{
    return QDir(resources).filePath(QStringLiteral("perusdb/") + QLatin1String(tiedosto));
}

QStringList tiedostonRivit(const QString &tiedosto)
{
    QFile f(tiedosto);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

// The fields of a source file's value line or of the "#lähde" line under it,
// the first field (the name) left out.
QStringList kentat(const QString &rivi)
{
    QString ilmanHuomautusta = rivi;
    const qsizetype huomautus = rivi.indexOf(QStringLiteral(" #"));
    if (huomautus >= 0)
        ilmanHuomautusta.truncate(huomautus);
    QStringList osat = ilmanHuomautusta.split(u';');
    for (QString &osa : osat)
        osa = osa.trimmed();
    osat.removeFirst();
    return osat;
}

// The values and the sources of every field of a source file that has a
// "#lähde" line, by field name.
struct Lahderivit {
    QHash<QString, QStringList> arvot;
    QHash<QString, QStringList> lahteet;
};

Lahderivit lahderivit(const QString &tiedosto)
{
    Lahderivit tulos;
    const QStringList rivit = tiedostonRivit(tiedosto);
    for (qsizetype i = 1; i < rivit.size(); ++i) {
        if (!rivit.at(i).startsWith(QStringLiteral("#lähde;")))
            continue;
        const QString arvorivi = rivit.at(i - 1);
        const QString nimi = arvorivi.section(u';', 0, 0).trimmed();
        tulos.arvot.insert(nimi, kentat(arvorivi));
        tulos.lahteet.insert(nimi, kentat(rivit.at(i)));
    }
    return tulos;
}

} // namespace

void TestVuosiarvot::initTestCase()
{
    const QByteArray source = qgetenv("VEXARO_SOURCE_DIR");
    QVERIFY2(!source.isEmpty(), "VEXARO_SOURCE_DIR puuttuu");
    m_resources = QDir(QString::fromLocal8Bit(source)).filePath(QStringLiteral("resources"));
    QVERIFY(m_dir.isValid());
    const QString perus = m_dir.filePath(QStringLiteral("perus"));
    try {
        basedata::buildBaseData(m_resources, perus);
    } catch (const BaseDataError &e) {
        QFAIL(qPrintable(e.message()));
    }
    m_base = std::make_unique<Database>();
    m_base->open(perus);
}

// One row per field and year: the figure and the publication it was checked from.
static void vuosirivit(const char *tiedosto)
{
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QString>("lahde");
    for (const Odotus &o : odotukset()) {
        if (qstrcmp(o.tiedosto, tiedosto) != 0)
            continue;
        for (int vuosi = EnsimmainenVuosi; vuosi <= ViimeinenVuosi; ++vuosi) {
            const int i = vuosi - EnsimmainenVuosi;
            QTest::addRow("%s %d", o.kentta, vuosi)
                << QString::fromLatin1(o.kentta) << vuosi << o.arvot.at(i) << o.lahteet.at(i);
        }
    }
}

void TestVuosiarvot::laskentatiedot_data()
{
    vuosirivit(Laskentatiedot);
}

// The built base data holds the figure, and the source file names its source under it.
void TestVuosiarvot::laskentatiedot()
{
    QFETCH(QString, kentta);
    QFETCH(int, vuosi);
    QFETCH(QString, arvo);
    QFETCH(QString, lahde);
    const QVariant taulussa = m_base->scalar(
        QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?").arg(quoteIdentifier(kentta)),
        {vuosi});
    QVERIFY2(!taulussa.isNull(), qPrintable(kentta + QStringLiteral(" puuttuu")));
    QCOMPARE(taulussa.toDouble(), luku(arvo));
    const Lahderivit lahteet = lahderivit(polku(m_resources, Laskentatiedot));
    QCOMPARE(lahteet.lahteet.value(kentta).value(vuosi - EnsimmainenVuosi), lahde);
}

void TestVuosiarvot::lisatiedot_data()
{
    vuosirivit(Lisatiedot);
}

// The built yearly values hold the figure (a 0 as 0, not as unpublished), an
// unpublished one as empty, and the source file names its source under it.
void TestVuosiarvot::lisatiedot()
{
    QFETCH(QString, kentta);
    QFETCH(int, vuosi);
    QFETCH(QString, arvo);
    QFETCH(QString, lahde);
    QCOMPARE(m_base->scalar(QStringLiteral("SELECT COUNT(*) FROM VN_Vuosiarvot WHERE PalkkaVuosi = ?"), {vuosi}).toInt(),
             1);
    const QVariant taulussa = m_base->scalar(
        QStringLiteral("SELECT %1 FROM VN_Vuosiarvot WHERE PalkkaVuosi = ?").arg(quoteIdentifier(kentta)), {vuosi});
    if (arvo.isEmpty()) {
        QVERIFY2(taulussa.isNull(), qPrintable(taulussa.toString()));
    } else {
        QVERIFY2(!taulussa.isNull(), qPrintable(kentta + QStringLiteral(" puuttuu")));
        QCOMPARE(taulussa.toDouble(), luku(arvo));
    }
    QCOMPARE(lahderivit(polku(m_resources, Lisatiedot)).lahteet.value(kentta).value(vuosi - EnsimmainenVuosi), lahde);
}

void TestVuosiarvot::taulukossaOnJokainenArvo_data()
{
    QTest::addColumn<QString>("tiedosto");
    QTest::newRow("laskentatiedot") << QString::fromLatin1(Laskentatiedot);
    QTest::newRow("lisätiedot") << QString::fromLatin1(Lisatiedot);
}

// No yearly value of a source file goes unchecked: every field with sources
// is in the table above, and every year that has a value has a source.
void TestVuosiarvot::taulukossaOnJokainenArvo()
{
    QFETCH(QString, tiedosto);
    const Lahderivit rivit = lahderivit(polku(m_resources, qPrintable(tiedosto)));
    QVERIFY(!rivit.arvot.isEmpty());
    QStringList taulukossa;
    for (const Odotus &o : odotukset()) {
        if (tiedosto == QLatin1String(o.tiedosto))
            taulukossa << QString::fromLatin1(o.kentta);
    }
    QStringList lahteelliset = rivit.arvot.keys();
    lahteelliset.sort();
    taulukossa.sort();
    QCOMPARE(lahteelliset, taulukossa);
    for (auto i = rivit.arvot.cbegin(); i != rivit.arvot.cend(); ++i) {
        const QStringList &lahteet = rivit.lahteet.value(i.key());
        QCOMPARE(i.value().size(), ViimeinenVuosi - EnsimmainenVuosi + 1);
        for (qsizetype v = 0; v < i.value().size(); ++v)
            QVERIFY2(i.value().at(v).isEmpty() || !lahteet.value(v).isEmpty(),
                     qPrintable(QStringLiteral("%1 %2: lähde puuttuu").arg(i.key()).arg(EnsimmainenVuosi + v)));
    }

    // Every rate field of the calculation data is in the table.
    if (tiedosto == QLatin1String(Laskentatiedot)) {
        for (const QString &kentta : {"TekijaElaVakPros", "TekijaElaVakPros53", "TantajaTEL", "TantajaLEL",
                                      "TantajaTaEL", "TekijaTVMpros", "TantajaTVMpros", "OsaOmTVMPros",
                                      "TantajaSotuPros", "PvRahaMaksu", "TekijaSvMaksuPros", "TyELAlaraja"})
            QVERIFY2(taulukossa.contains(kentta), qPrintable(kentta));
    }
}

void TestVuosiarvot::lahteetOnSelitetty_data()
{
    taulukossaOnJokainenArvo_data();
}

// Every source key named under a value is explained, with its address, in
// the file's heading (the keys of the calculation data serve both files).
void TestVuosiarvot::lahteetOnSelitetty()
{
    QFETCH(QString, tiedosto);
    const QString otsikot = tiedostonRivit(polku(m_resources, qPrintable(tiedosto))).join(u'\n')
        + tiedostonRivit(polku(m_resources, Laskentatiedot)).join(u'\n');
    const Lahderivit rivit = lahderivit(polku(m_resources, qPrintable(tiedosto)));
    for (const QStringList &lahteet : rivit.lahteet) {
        for (const QString &lahde : lahteet) {
            if (lahde.isEmpty())
                continue;
            const QRegularExpression selitys(QStringLiteral("^#  %1 +\\S").arg(QRegularExpression::escape(lahde)),
                                             QRegularExpression::MultilineOption);
            QVERIFY2(selitys.match(otsikot).hasMatch(), qPrintable(lahde + QStringLiteral(" on selittämättä")));
        }
    }
}

void TestVuosiarvot::verokortitonPidatysLaistaJaOhjeesta_data()
{
    QTest::addColumn<int>("vuosi");
    for (int vuosi = EnsimmainenVuosi; vuosi <= ViimeinenVuosi; ++vuosi)
        QTest::newRow(qPrintable(QString::number(vuosi))) << vuosi;
}

// The rate without a tax card rests on a statute: each year's source names
// the decree's section, its text at Finlex and the tax administration's page.
void TestVuosiarvot::verokortitonPidatysLaistaJaOhjeesta()
{
    QFETCH(int, vuosi);
    const QString tiedosto = polku(m_resources, Lisatiedot);
    const QString avain =
        lahderivit(tiedosto).lahteet.value(QStringLiteral("VerokortitonPidatys")).value(vuosi - EnsimmainenVuosi);
    QVERIFY(!avain.isEmpty());
    QStringList selitys;
    for (const QString &rivi : tiedostonRivit(tiedosto)) {
        if (rivi.startsWith(QStringLiteral("#  ") + avain + u' '))
            selitys << rivi;
        else if (!selitys.isEmpty() && rivi.startsWith(QStringLiteral("#    ")))
            selitys << rivi;
        else if (!selitys.isEmpty())
            break;
    }
    const QString teksti = selitys.join(u' ');
    QVERIFY2(teksti.contains(QStringLiteral("Ennakkoperintäasetus (1124/1996) 3 §")), qPrintable(avain));
    QVERIFY2(teksti.contains(QStringLiteral("finlex.fi/")), qPrintable(avain));
    QVERIFY2(teksti.contains(QStringLiteral("vero.fi/")), qPrintable(avain));
}

QTEST_GUILESS_MAIN(TestVuosiarvot)
#include "tst_vuosiarvot.moc"
