// Every minus pay type the base data ships, in every model, in a pay beside a
// money pay and a meal benefit: each sum the calculation stores in the pay's
// header equals the hand sum of the rows the calculation leaves, and the
// money pay and the benefits together are the taxable pay.

#include "laskentakehys.h"

#include "data/basedata/sourcetable.h"

#include <QDir>
#include <cmath>
#include <QHash>
#include <QTest>

namespace {

// A shipped pay type as its row carries it.
struct Laji {
    Palkkalaji palkkalaji;
    QVariantMap liput;   // PLEnnpid, PLLaskeSotu, PLLaskeElake, PLLaskeTVM
};

QString resurssi(const char *tiedosto)
{
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR"))
        .filePath(QStringLiteral("resources/perusdb/") + QLatin1String(tiedosto));
}

// The shipped pay types of every model, by model and number.
QMap<QPair<int, int>, Laji> toimitetutLajit()
{
    const SourceTable kartat = readSourceTable(resurssi("VN_PalkkalajiKartat.csv"), false);
    const SourceTable keraily = readSourceTable(resurssi("VN_KerailyPalkkaLajit.csv"), false);
    const auto sarake = [](const SourceTable &t, const SourceRow &r, const char *nimi) {
        return r.values.value(t.columns.indexOf(QLatin1String(nimi))).toInt();
    };
    QHash<QPair<int, int>, int> kerailylajit;
    for (const SourceRow &r : keraily.rows)
        kerailylajit.insert({sarake(keraily, r, "MalliNro"), sarake(keraily, r, "PLNro")},
                            sarake(keraily, r, "KLTunnus"));
    QMap<QPair<int, int>, Laji> lajit;
    for (const SourceRow &r : kartat.rows) {
        const QPair<int, int> avain {sarake(kartat, r, "MalliNro"), sarake(kartat, r, "PLNro")};
        Laji l;
        l.palkkalaji.nro = avain.second;
        l.palkkalaji.tyyppi = sarake(kartat, r, "PLTyyppi");
        l.palkkalaji.plusMiinus = sarake(kartat, r, "PLPlusMiinus");
        l.palkkalaji.vuosiIlmKoodi = sarake(kartat, r, "PLVuosiIlmKoodi");
        l.palkkalaji.riviEdit = sarake(kartat, r, "PLRiviEdit");
        l.palkkalaji.kerailylaji = kerailylajit.value(avain);
        l.liput = {{QStringLiteral("PLEnnpid"), sarake(kartat, r, "PLEnnpid")},
                   {QStringLiteral("PLLaskeSotu"), sarake(kartat, r, "PLLaskeSotu")},
                   {QStringLiteral("PLLaskeElake"), sarake(kartat, r, "PLLaskeElake")},
                   {QStringLiteral("PLLaskeTVM"), sarake(kartat, r, "PlLaskeTVM")}};
        lajit.insert(avain, l);
    }
    return lajit;
}

// The header field of an annual-notification code and of a collection kind.
const QHash<int, QString> KoodinKentta = {
    {1400, "Brutto"},      {1700, "VahEnEpid"},   {1701, "UlkOpVah"},   {2000, "AutoEtu"},
    {2100, "AutoTAPerKorvaus"}, {2401, "SvMaksu"}, {3000, "AsuntoKorko"}, {3500, "OptioEtu"},
    {4100, "LuonEd41"},    {4200, "LuonEd42"},    {4300, "LuonEd43"},   {4400, "LuonEd44"},
    {4500, "LuonEd45"},    {4600, "LuonEd46"},    {5100, "KokoPvRaha"}, {5200, "OsaPvRaha"},
    {5300, "UlkoPvRaha"},  {5400, "AteriaKorv"},  {5600, "KmRahana"},   {5700, "VeroalKustKorv"},
    {7000, "VVEM70"},      {7100, "VVEM71"},      {7200, "VVEM72"},     {7300, "VVEM73"},
    {7400, "VVEM74"},
};
const QHash<int, QString> KerailylajinKentta = {
    {501, "Lomaraha"},       {505, "LomaKorvaus"}, {531, "MuutKorvaukset"}, {601, "LuontEdPidKorv"},
    {603, "Ennakot"},        {605, "Ulosotto"},    {609, "AyMaksu"},        {611, "MuutVah"},
};

// Every header sum the calculation makes of the rows.
QStringList summakentat()
{
    QStringList kentat = KoodinKentta.values() + KerailylajinKentta.values();
    kentat << "Vero" << "EPA" << "LuonEd40" << "LuonEdYhteensa" << "VeroVapYht" << "SaaRahaa";
    kentat.removeDuplicates();
    kentat.sort();
    return kentat;
}

double pyorista(double arvo)
{
    return std::round(arvo * 100) / 100;
}

// The hand sums of the rows of a pay of payment kind 1100 (withheld on the
// row of pay type 8110): a row that adds counts its total, a row of a minus
// pay type the amount it deducts or collects (its total turned), and the
// money pay its total as it stands.
QHash<QString, double> kasinSummat(const MemDataset &tulot, const MemDataset &kulut)
{
    QHash<QString, double> s;
    double muutVerot = 0;
    for (const MemDataset *rivit : {&tulot, &kulut}) {
        for (int i = 0; i < rivit->recordCount(); ++i) {
            const auto arvo = [&](const char *kentta) {
                return rivit->valueAt(i, rivit->fieldByName(QLatin1String(kentta)).index());
            };
            const double t = arvo("PrYhteensa").toDouble();
            const int koodi = arvo("PLVuosiIlmKoodi").toInt();
            const int nro = arvo("PrPLNro").toInt();
            const double maara = arvo("PLPlusMiinus").toInt() > 0 || koodi == 1400 ? t : -t;
            s["SaaRahaa"] += t;
            if (rivit == &tulot && arvo("PLEnnpid").toInt() == 1)
                s["EPA"] += t;
            if (koodi == 1500 && nro == 8110)
                s["Vero"] -= t;
            else if (koodi == 1500 && nro != 8120)
                muutVerot += t;
            if (KoodinKentta.contains(koodi))
                s[KoodinKentta.value(koodi)] += maara;
            if (const int kl = arvo("KLTunnus").toInt(); KerailylajinKentta.contains(kl))
                s[KerailylajinKentta.value(kl)] += maara;
        }
    }
    s["Vero"] -= muutVerot;
    s["AutoEtu"] -= s.value("AutoTAPerKorvaus");
    s["LuonEd40"] = s["LuonEd42"] + s["LuonEd43"] + s["LuonEd44"] + s["LuonEd45"] + s["LuonEd46"] - s["LuonEd41"];
    s["LuonEdYhteensa"] = s["AsuntoKorko"] + s["AutoEtu"] + s["OptioEtu"] + s["LuonEd40"];
    s["VeroVapYht"] = s["KokoPvRaha"] + s["OsaPvRaha"] + s["UlkoPvRaha"] + s["AteriaKorv"] + s["KmRahana"];
    for (auto i = s.begin(); i != s.end(); ++i)
        *i = pyorista(*i);
    return s;
}

void lisaaLaji(MemDataset &rivit, const Laji &laji, double maara, double ahinta)
{
    lisaaRivi(rivit, laji.palkkalaji, maara, ahinta, pyorista(maara * ahinta), laji.liput);
}

} // namespace

class TestMiinuspalkkalajit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void summat_data();
    void summat();

private:
    QMap<QPair<int, int>, Laji> m_lajit;
};

void TestMiinuspalkkalajit::initTestCase()
{
    try {
        m_lajit = toimitetutLajit();
    } catch (const BaseDataError &e) {
        QFAIL(qPrintable(e.message()));
    }
    // The named case is among the shipped ones: the compensation collected
    // for a benefit, a minus pay type of the benefits' code 4100.
    const Laji korvaus = m_lajit.value({311, 3900});
    QCOMPARE(korvaus.palkkalaji.plusMiinus, -1);
    QCOMPARE(korvaus.palkkalaji.vuosiIlmKoodi, 4100);
    QCOMPARE(korvaus.palkkalaji.kerailylaji, 601);
}

void TestMiinuspalkkalajit::summat_data()
{
    QTest::addColumn<int>("malli");
    QTest::addColumn<int>("palkkalaji");
    int miinuslajeja = 0;
    for (auto i = m_lajit.cbegin(); i != m_lajit.cend(); ++i) {
        const Palkkalaji &p = i.value().palkkalaji;
        if (p.plusMiinus != -1 || p.tyyppi < 3)
            continue;
        ++miinuslajeja;
        QTest::addRow("%d/%d", i.key().first, i.key().second) << i.key().first << i.key().second;
    }
    // Four models of at least the compensation, the deductions and the
    // statutory deductions.
    QVERIFY2(miinuslajeja >= 4 * 10, qPrintable(QString::number(miinuslajeja)));
}

void TestMiinuspalkkalajit::summat()
{
    QFETCH(int, malli);
    QFETCH(int, palkkalaji);
    const Laji laji = m_lajit.value({malli, palkkalaji});
    const Laji rahapalkka = m_lajit.value({malli, 1110});
    const Laji ravintoetu = m_lajit.value({malli, 3500});
    QCOMPARE(rahapalkka.palkkalaji.vuosiIlmKoodi, 1400);
    QCOMPARE(ravintoetu.palkkalaji.vuosiIlmKoodi, 4200);

    Laskentakehys k;
    lisaaLaji(*k.tulot, rahapalkka, 1, 1000);
    lisaaLaji(*k.tulot, ravintoetu, 20, 8.60);   // 172.00
    for (const auto &[nro, koodi] : {std::pair {8110, 1500}, {8210, 0}, {8300, 0}}) {
        if (nro != palkkalaji)
            lisaaRivi(*k.kulut, kiinteaVahennys(nro, koodi), 0, 0, 0);
    }
    lisaaLaji(laji.palkkalaji.tyyppi == 3 ? *k.tulot : *k.kulut, laji, 1, -50);
    k.laske();
    QVERIFY(k.lahteet.virheet.isEmpty());

    const QHash<QString, double> kasin = kasinSummat(*k.tulot, *k.kulut);
    for (const QString &kentta : summakentat())
        QVERIFY2(std::abs(k.otsake(qPrintable(kentta)) - kasin.value(kentta)) < 0.001,
                 qPrintable(QStringLiteral("%1: %2, käsin %3")
                                .arg(kentta)
                                .arg(k.otsake(qPrintable(kentta)))
                                .arg(kasin.value(kentta))));
    // The rows of the taxable pay are money pay and benefits: the stored
    // money pay and benefits together are the taxable pay.
    QCOMPARE(pyorista(k.otsake("Brutto") + k.otsake("LuonEdYhteensa")), k.otsake("EPA"));
}

QTEST_MAIN(TestMiinuspalkkalajit)
#include "tst_miinuspalkkalajit.moc"
