// Every minus pay type the base data ships, in every model, in a pay beside a
// money pay and a meal benefit: each sum the calculation stores in the pay's
// header equals the hand sum of the rows the calculation leaves, and the
// money pay and the benefits together are the taxable pay.

#include "laskentakehys.h"

#include "data/basedata/sourcetable.h"

#include <QDir>
#include <algorithm>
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

// Every header sum of money the calculation makes of the rows.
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

// The fields that hold an amount deducted from the pay: a deduction before
// withholding, a compensation collected for a benefit, the foreign worker's
// health insurance contribution, an advance, a garnishment, a union fee and
// any other deduction. A row deducting more raises them; a row giving a
// deduction back (a positive total) lowers them. Every other field holds an
// amount paid or given and moves with the row's total.
const QStringList Vahennyskentat = {"VahEnEpid", "UlkOpVah", "AutoTAPerKorvaus", "SvMaksu", "LuonEd41",
                                    "LuontEdPidKorv", "Ennakot", "Ulosotto", "AyMaksu", "MuutVah"};
// The codes of the taxable pay: money pay, benefits and their compensations.
const QList<int> VerotettavatKoodit = {1400, 2000, 2100, 3000, 3500, 4100, 4200, 4300, 4400, 4500, 4600};

// The hand sums of the rows of a pay of payment kind 1100 (withheld on the
// row of pay type 8110): a field of an amount paid or given takes a row's
// total with its sign, a field of an amount deducted the row's total turned,
// whether the row's pay type adds or deducts.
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
            const auto osuus = [t](const QString &kentta) { return Vahennyskentat.contains(kentta) ? -t : t; };
            s["SaaRahaa"] += t;
            if (rivit == &tulot && arvo("PLEnnpid").toInt() == 1)
                s["EPA"] += t;
            if (koodi == 1500 && nro == 8110)
                s["Vero"] -= t;
            else if (koodi == 1500 && nro != 8120)
                muutVerot += t;
            if (KoodinKentta.contains(koodi))
                s[KoodinKentta.value(koodi)] += osuus(KoodinKentta.value(koodi));
            if (const int kl = arvo("KLTunnus").toInt(); KerailylajinKentta.contains(kl))
                s[KerailylajinKentta.value(kl)] += osuus(KerailylajinKentta.value(kl));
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

// Every sum of money stored in the pay's header equals the hand sum of its
// rows, and the stored money pay and benefits together are the taxable pay.
// The kilometres (AutoKM, KmYhteensa) each test states itself.
void vertaaKasinSummiin(const Laskentakehys &k)
{
    const QHash<QString, double> kasin = kasinSummat(*k.tulot, *k.kulut);
    for (const QString &kentta : summakentat())
        QVERIFY2(std::abs(k.otsake(qPrintable(kentta)) - kasin.value(kentta)) < 0.001,
                 qPrintable(QStringLiteral("%1: %2, käsin %3")
                                .arg(kentta)
                                .arg(k.otsake(qPrintable(kentta)))
                                .arg(kasin.value(kentta))));
    QCOMPARE(pyorista(k.otsake("Brutto") + k.otsake("LuonEdYhteensa")), k.otsake("EPA"));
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
    void koodit_data();
    void koodit();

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

    vertaaKasinSummiin(k);
    // No shipped minus pay type is of a car benefit or a kilometre allowance.
    QCOMPARE(k.otsake("AutoKM"), 0.0);
    QCOMPARE(k.otsake("KmYhteensa"), 0.0);
}

// A pay type of every code the sums read, and of every collection kind, made
// as the pay-type editor makes one (adding or deducting, in the taxable pay
// when the code is of money pay or a benefit), in a pay of money pay
// 1 000,00, a meal benefit of 172,00 and a daily allowance of 53,00: its row
// of 2 x 25,00 (a minus pay type's row -50,00), or -2 x 25,00 correcting
// one, moves the taxable pay, the benefits and the tax-free allowances by
// exactly its total, its own field up by its total when the field holds an
// amount paid and down by it when the field holds an amount deducted, and
// every sum stored equals the hand sum of the rows.
void TestMiinuspalkkalajit::koodit_data()
{
    QTest::addColumn<int>("koodi");
    QTest::addColumn<int>("kerailylaji");
    QTest::addColumn<int>("etumerkki");
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("epa");
    QTest::addColumn<double>("luontoisedut");
    QTest::addColumn<double>("verovapaat");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<double>("kentanArvo");
    QTest::addColumn<double>("autoKm");
    QTest::addColumn<double>("kmKorvaus");

    // What the pay holds before the row: money pay, the meal benefit and the daily allowance.
    const QHash<QString, double> ennen = {{"Brutto", 1000.0}, {"LuonEd42", 172.0}, {"KokoPvRaha", 53.0}};
    // The row's field: one of an amount paid or given moves with the row's
    // total, one of an amount deducted against it.
    const auto kentanArvo = [&](const QString &kentta, double rivi) {
        return ennen.value(kentta) + (Vahennyskentat.contains(kentta) ? -rivi : rivi);
    };
    // The row as the pay type's own (2 x 25,00, a minus pay type's -50,00)
    // and as a correction taking it back (-2 x 25,00: -50,00, a minus pay
    // type's +50,00).
    const auto nimi = [](int merkki, double maara) {
        return QString::fromLatin1(merkki > 0 ? "plus" : "miinus") + QLatin1String(maara < 0 ? " oikaisu" : "");
    };
    // The kilometres of a car benefit's (2000) or a kilometre allowance's
    // (5600) row: 2 x 25,00 of a plus pay type gives them for 2 km, its
    // correction -2 x 25,00 takes 2 km back; a minus pay type's 2 x -25,00
    // takes 2 km back, its correction -2 x -25,00 gives them.
    const QHash<QString, double> kilometrit = {{"plus", 2.0}, {"plus oikaisu", -2.0}, {"miinus", -2.0},
                                               {"miinus oikaisu", 2.0}};
    const QList<int> verovapaat = {5100, 5200, 5300, 5400, 5600};
    QList<int> koodit = KoodinKentta.keys();
    koodit << 1500;
    std::sort(koodit.begin(), koodit.end());
    for (const int koodi : koodit) {
        for (const int merkki : {1, -1}) {
            for (const double maara : {2.0, -2.0}) {
                const double muutos = 25.0 * merkki * maara;
                const bool verotettava = VerotettavatKoodit.contains(koodi);
                const bool etu = verotettava && koodi != 1400;
                QTest::addRow("%d %s", koodi, qPrintable(nimi(merkki, maara)))
                    << koodi << 0 << merkki << maara << 1172.0 + (verotettava ? muutos : 0)
                    << 172.0 + (etu ? muutos : 0) << 53.0 + (verovapaat.contains(koodi) ? muutos : 0)
                    << KoodinKentta.value(koodi) << kentanArvo(KoodinKentta.value(koodi), muutos)
                    << (koodi == 2000 ? kilometrit.value(nimi(merkki, maara)) : 0.0)
                    << (koodi == 5600 ? kilometrit.value(nimi(merkki, maara)) : 0.0);
            }
        }
    }
    QList<int> kerailylajit = KerailylajinKentta.keys();
    std::sort(kerailylajit.begin(), kerailylajit.end());
    for (const int kl : kerailylajit) {
        for (const int merkki : {1, -1}) {
            for (const double maara : {2.0, -2.0})
                QTest::addRow("kerailylaji %d %s", kl, qPrintable(nimi(merkki, maara)))
                    << 0 << kl << merkki << maara << 1172.0 << 172.0 << 53.0 << KerailylajinKentta.value(kl)
                    << kentanArvo(KerailylajinKentta.value(kl), 25.0 * merkki * maara) << 0.0 << 0.0;
        }
    }
}

void TestMiinuspalkkalajit::koodit()
{
    QFETCH(int, koodi);
    QFETCH(int, kerailylaji);
    QFETCH(int, etumerkki);
    QFETCH(double, maara);
    QFETCH(double, epa);
    QFETCH(double, luontoisedut);
    QFETCH(double, verovapaat);
    QFETCH(QString, kentta);
    QFETCH(double, kentanArvo);
    QFETCH(double, autoKm);
    QFETCH(double, kmKorvaus);

    Palkkalaji laji;
    laji.nro = 5000;
    laji.plusMiinus = etumerkki;
    laji.vuosiIlmKoodi = koodi;
    laji.kerailylaji = kerailylaji;
    const bool verotettava = VerotettavatKoodit.contains(koodi);
    laji.tyyppi = verotettava ? 3 : 4;
    laji.perusteisiin = verotettava;
    Palkkalaji ravintoetu;
    ravintoetu.nro = 3500;
    ravintoetu.vuosiIlmKoodi = 4200;
    ravintoetu.perusteisiin = true;
    Palkkalaji paivaraha;
    paivaraha.nro = 6110;
    paivaraha.tyyppi = 4;
    paivaraha.vuosiIlmKoodi = 5100;

    Laskentakehys k;
    lisaaRivi(*k.tulot, rahapalkka(), 1, 1000, 1000);
    lisaaRivi(*k.tulot, ravintoetu, 20, 8.60, 172);
    lisaaRivi(*k.kulut, paivaraha, 1, 53, 53);
    for (const auto &[nro, vuosiIlmKoodi] : {std::pair {8110, 1500}, {8210, 0}, {8300, 0}})
        lisaaRivi(*k.kulut, kiinteaVahennys(nro, vuosiIlmKoodi), 0, 0, 0);
    // The pay entry form turns a minus pay type's price negative.
    lisaaRivi(verotettava ? *k.tulot : *k.kulut, laji, maara, 25.0 * etumerkki, maara * 25.0 * etumerkki);
    k.laske();
    QVERIFY(k.lahteet.virheet.isEmpty());

    QCOMPARE(k.otsake("EPA"), epa);
    QCOMPARE(k.otsake("LuonEdYhteensa"), luontoisedut);
    QCOMPARE(k.otsake("VeroVapYht"), verovapaat);
    if (!kentta.isEmpty())
        QCOMPARE(k.otsake(qPrintable(kentta)), kentanArvo);
    QCOMPARE(k.otsake("AutoKM"), autoKm);
    QCOMPARE(k.otsake("KmYhteensa"), kmKorvaus);
    vertaaKasinSummiin(k);
}

QTEST_MAIN(TestMiinuspalkkalajit)
#include "tst_miinuspalkkalajit.moc"
