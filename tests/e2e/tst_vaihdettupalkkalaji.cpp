// A benefit's row given another pay type, or deleted, on the pay entry form
// as a person does it: the code typed into the row's code cell, or picked in
// the picker opened with a double click or "+", or "Poista rivi". The
// benefit's counter row goes with it when no other row names its counter
// pay type, and follows the rows that still do; the stored rows and the net
// pay are the hand sums. A row given another pay type takes the new one's
// price when it had the former one's, and keeps a price the person typed.
// The shipped pay types of the farm chart 311 and their prices of 2026.

#include "e2etuki.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/hloedit.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "platform/clock/clock.h"
#include "tilakehys.h"

#include <QtTest>
#include "testimain.h"

namespace {

// Ville Virtanen on a 20 % tax card; the rates of 2026 in the base data:
// TyEL employee 7.30 %, unemployment insurance employee 0.89 %. The meal
// benefit 3500 (8.60 a meal) is in the withholding, pension and
// unemployment bases; its counter row 4500 takes it off the net pay. The
// housing benefit 3300 has the counter pay type 4300; the hourly wage 1111
// none.
const Tyontekija Virtanen{QStringLiteral("Virtanen"), QStringLiteral("Ville"), QStringLiteral("150680-1234"),
                          QStringLiteral("FI4250001510000023"), QDate(2026, 1, 1), 20, 40, 30000, 0};
// Aapo Koski, hourly wage 15.00 on his card, paid by the week.
const Tyontekija Koski{QStringLiteral("Koski"), QStringLiteral("Aapo"), QStringLiteral("010690-456D"),
                       QStringLiteral("FI5310000000000012"), QDate(2026, 1, 1), 15, 35, 5000, 0};

// Rows 1110 1 x 1 000.00 and 3500 5 x 8.60 = 43.00 (4500 -43.00). The
// benefit's row taken away (another pay type with no quantity, or deleted):
//   taxable pay   1 000.00
//   withholding   1 000.00 x 20 %    = 200.00
//   TyEL          1 000.00 x 7.30 %  =  73.00
//   unemployment  1 000.00 x 0.89 %  =   8.90
//   net pay       1 000.00 - 200.00 - 73.00 - 8.90 = 718.10
// With a second meal-benefit row 3500 2 x 8.60 = 17.20 taken away instead,
// the first one stays with its counter row:
//   taxable pay   1 000.00 + 43.00   = 1 043.00
//   withholding   1 043.00 x 20 %    = 208.60
//   TyEL          1 043.00 x 7.30 %  = 76.139  -> 76.14
//   unemployment  1 043.00 x 0.89 %  = 9.2827  -> 9.28
//   net pay       1 000.00 - 208.60 - 76.14 - 9.28 = 705.98
const QString Ilman = QStringLiteral("8110 -200.0|8210 -73.0|8300 -8.9");
const QString Ensimmaisella = QStringLiteral("3500 43.0|4500 -43.0|8110 -208.6|8210 -76.14|8300 -9.28");

// The row of the pay type last on the page on view; -1 without one.
int viimeinenRivi(TPalkkaKForm &lomake, int plNro)
{
    int viimeinen = -1;
    for (int r = palkkaruudukko::rivi(lomake, plNro); r >= 0 && r > viimeinen;) {
        viimeinen = r;
        MemDataset &rivit = lomake.DS_Muokkaus();
        for (int i = r + 1; i < rivit.recordCount(); ++i) {
            bool on = false;
            rivit.withRow(i, [&] { on = rivit.fieldByName(QStringLiteral("PrPLNro")).asInteger() == plNro; });
            if (on) {
                r = i;
                break;
            }
        }
    }
    return viimeinen;
}

// The picker answered with the pay type typed into its list and Enter.
void valitse(TFormPalkkalajinValinta &valinta, int plNro)
{
    palkkaruudukko::napsautaMerkkia(valinta.rbKaikki);
    if (valinta.cbVainYksiSuorituslaji->isEnabled() && valinta.cbVainYksiSuorituslaji->isChecked())
        palkkaruudukko::napsautaMerkkia(valinta.cbVainYksiSuorituslaji);
    QTest::keyClicks(valinta.PLGrid, QString::number(plNro));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QVERIFY2(!valinta.isVisible(), "the picker did not take the pay type");
    palkkaruudukko::peruutaValinta(valinta);
}

} // namespace

class TestVaihdettuPalkkalaji : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void hyotyrivinVastarivi_data();
    void hyotyrivinVastarivi();
    void jaanytVastariviPoistuu_data();
    void jaanytVastariviPoistuu();
    void hintaSeuraaPalkkalajia_data();
    void hintaSeuraaPalkkalajia();

private:
    std::unique_ptr<TilaKehys> m_t;
    int m_tekija = 0;
    int m_kuukausi = 0;
    int m_koski = 0;
    int m_viikko = 0;
};

void TestVaihdettuPalkkalaji::initTestCase()
{
    // Today is Friday 30 October 2026.
    m_t = std::make_unique<TilaKehys>(2026, QDateTime(QDate(2026, 10, 30), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_tekija = m_t->avaaYhdenTyontekijanYritys(Virtanen);
    QVERIFY(m_tekija > 0);
    m_t->lisaaTyontekijat({Koski}, [](const Tyontekija &, TFHloEdit &e) {
        auto *tuntipalkka = e.findChild<TDBEdit *>(QStringLiteral("TuntiPalkka"));
        QVERIFY(tuntipalkka);
        for (int i = 0; i < e.Sivut->count(); ++i) {
            if (e.Sivut->widget(i)->isAncestorOf(tuntipalkka))
                e.Sivut->setCurrentIndex(i);
        }
        kirjoita(tuntipalkka, QStringLiteral("15"));
    });
    m_koski = m_t->tekijaNro(Koski.sukunimi);
    QVERIFY(m_koski > 0);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT TuntiPalkka FROM VN_HENKILOT WHERE TekijaNro = ?"), {m_koski}).toDouble(),
             15.0);
}

void TestVaihdettuPalkkalaji::cleanupTestCase()
{
    m_t.reset();
}

void TestVaihdettuPalkkalaji::hyotyrivinVastarivi_data()
{
    QTest::addColumn<QString>("tapa");     // "kirjoitettu", "kaksoisnapsautus", "plus" or "poisto"
    QTest::addColumn<int>("uusi");         // the pay type given, 0 when the row is deleted
    QTest::addColumn<bool>("toinenRivi");  // a second meal-benefit row 2 x 8.60 is the one changed
    QTest::addColumn<QString>("rivit");    // the stored rows "PLNro total" but the housing benefit's counter row
    QTest::addColumn<double>("netto");
    // Every pay starts with the chart's default row of hourly wage, left at 0.00.
    const QString alku = QStringLiteral("1110 1000.0|1111 0.0|");
    QTest::newRow("3300 kirjoitettuna") << "kirjoitettu" << 3300 << false << alku + QStringLiteral("3300 0.0|") + Ilman
                                        << 718.10;
    QTest::newRow("1111 kirjoitettuna") << "kirjoitettu" << 1111 << false << alku + QStringLiteral("1111 0.0|") + Ilman
                                        << 718.10;
    QTest::newRow("3300 kaksoisnapsautuksella") << "kaksoisnapsautus" << 3300 << false
                                                << alku + QStringLiteral("3300 0.0|") + Ilman << 718.10;
    QTest::newRow("1111 plussalla") << "plus" << 1111 << false << alku + QStringLiteral("1111 0.0|") + Ilman << 718.10;
    QTest::newRow("toinen 1111:ksi") << "kirjoitettu" << 1111 << true
                                     << alku + QStringLiteral("1111 0.0|") + Ensimmaisella << 705.98;
    QTest::newRow("toinen 3300:ksi kaksoisnapsautuksella")
        << "kaksoisnapsautus" << 3300 << true << alku + QStringLiteral("3300 0.0|") + Ensimmaisella << 705.98;
    QTest::newRow("toinen poistettuna") << "poisto" << 0 << true << alku + Ensimmaisella << 705.98;
    QTest::newRow("ainoa poistettuna") << "poisto" << 0 << false << alku + Ilman << 718.10;
}

void TestVaihdettuPalkkalaji::hyotyrivinVastarivi()
{
    QFETCH(QString, tapa);
    QFETCH(int, uusi);
    QFETCH(bool, toinenRivi);
    QFETCH(QString, rivit);
    QFETCH(double, netto);
    // Each case a pay of a month of its own.
    const QDate alku(2026, ++m_kuukausi, 1);
    const QDate loppu = alku.addMonths(1).addDays(-1);
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(m_tekija, alku, loppu, loppu, [&](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1110, 1, 1000);
        kirjoitaRivi(lomake, 0, 3500, 5, 8.60);
        if (QTest::currentTestFailed())
            return;
        TKQDBGrid &ruudukko = *lomake.DBGridEH_T;
        if (toinenRivi) {
            palkkaruudukko::lisaaRivi(lomake, 3500);
            const int r = viimeinenRivi(lomake, 3500);
            QVERIFY(r > palkkaruudukko::rivi(lomake, 3500));
            palkkaruudukko::kirjoita(ruudukko, r, QStringLiteral("PrMaara"), QStringLiteral("2"));
            palkkaruudukko::kirjoita(ruudukko, r, QStringLiteral("PrAhinta"), QStringLiteral("8,60"));
            palkkaruudukko::napsautaPois(lomake);
            if (QTest::currentTestFailed())
                return;
        }
        const int r = viimeinenRivi(lomake, 3500);
        if (tapa == QLatin1String("kirjoitettu")) {
            palkkaruudukko::kirjoita(ruudukko, r, QStringLiteral("PrPLNro"), QString::number(uusi));
        } else if (tapa == QLatin1String("poisto")) {
            palkkaruudukko::napsauta(ruudukko, r, QStringLiteral("PrMaara"));
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_DelRow);
        } else {
            bool valittu = false;
            palkkaruudukko::valitsimelle([&](TFormPalkkalajinValinta &valinta) {
                valittu = true;
                valitse(valinta, uusi);
            });
            if (tapa == QLatin1String("plus")) {
                palkkaruudukko::napsauta(ruudukko, r, QStringLiteral("PrPLNro"));
                QTest::keyClick(&ruudukko, '+');
            } else {
                palkkaruudukko::kaksoisnapsauta(ruudukko, r, QStringLiteral("PrPLNro"));
            }
            QVERIFY(valittu);
        }
        if (QTest::currentTestFailed())
            return;
        palkkaruudukko::napsautaPois(lomake);
        // The counter row of the meal benefit is on the deduction page while
        // a meal-benefit row stays, and gone when none does.
        palkkaruudukko::sivulle(lomake, 1);
        QCOMPARE(palkkaruudukko::rivi(lomake, 4500) >= 0, toinenRivi);
        palkkaruudukko::sivulle(lomake, 0);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("SaaRahaa")), netto);
    QCOMPARE(laskettu.value(QStringLiteral("Pvaihe")), 1.0);
    const QVariantList palkka{m_tekija, loppu};
    const QString ehto = QStringLiteral(" FROM VN_PalkkaRivit JOIN VN_PALKAT ON PrPalkkaNro = PalkkaNro "
                                        "WHERE TekijaNro = ? AND KuittausPvm = ?");
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || PrYhteensa AS r")
                           + ehto + QStringLiteral(" AND PrPLNro NOT IN (4300, 999999) ORDER BY PrPLNro)"),
                       palkka)
                 .toString(),
             rivit);
    // The housing benefit's counter row carries its benefit's 0.00.
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) || ' ' || COALESCE(SUM(ABS(PrYhteensa)), 0)") + ehto
                           + QStringLiteral(" AND PrPLNro = 4300"),
                       palkka)
                 .toString(),
             uusi == 3300 ? QStringLiteral("1 0.0") : QStringLiteral("0 0"));
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE TekijaNro = ? AND KuittausPvm = ?"), palkka)
                 .toDouble(),
             netto);
}

void TestVaihdettuPalkkalaji::jaanytVastariviPoistuu_data()
{
    QTest::addColumn<bool>("laske"); // "Laske" pressed before closing
    QTest::addColumn<bool>("hyvaksy"); // approved before closing
    QTest::newRow("avattu ja suljettu") << false << false;
    QTest::newRow("laskettu") << true << false;
    QTest::newRow("hyväksytty") << false << true;
}

// A pay in progress stored by an earlier version of the program with the
// meal benefit's counter row left behind when its row was given another pay
// type: rows 1110 1 x 1 000.00 and 4500 -43.00 with no row of 3500 (net
// 675.10, 43.00 short). Opened again from the main window, the counter row
// that no income row names goes with the pay's first calculation, and the
// pay is the one without the benefit (net 718.10, worked out above).
void TestVaihdettuPalkkalaji::jaanytVastariviPoistuu()
{
    QFETCH(bool, laske);
    QFETCH(bool, hyvaksy);
    const QDate alku(2026, ++m_kuukausi, 1);
    const QDate loppu = alku.addMonths(1).addDays(-1);
    m_t->lisaaPalkka(m_tekija, alku, loppu, loppu, [&](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1110, 1, 1000);
        kirjoitaRivi(lomake, 0, 3500, 5, 8.60);
    }, nullptr, false);
    if (QTest::currentTestFailed())
        return;
    const QVariantList palkka{m_tekija, loppu};
    const int palkkaNro =
        m_t->arvo(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE TekijaNro = ? AND KuittausPvm = ?"), palkka).toInt();
    QVERIFY(palkkaNro > 0);
    // The shape the earlier version stored: the benefit's row gone, its
    // counter row and the net kept.
    m_t->k->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro = 3500"), {palkkaNro});
    m_t->k->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = 675.10 WHERE PalkkaNro = ?"), {palkkaNro});
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT PrYhteensa FROM VN_PalkkaRivit WHERE PrPalkkaNro = ? AND PrPLNro = 4500"),
                       {palkkaNro})
                 .toDouble(),
             -43.0);

    m_t->muokkaaPalkkaa(palkkaNro, [&](TPalkkaKForm &lomake) {
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("SaaRahaa")).asFloat(), 718.10);
        if (laske)
            lomake.Ac_Laske->trigger();
        if (hyvaksy)
            palkkaruudukko::painaTyokalua(lomake, lomake.Ac_hyvaksy);
        palkkaruudukko::sivulle(lomake, 1);
        QCOMPARE(palkkaruudukko::rivi(lomake, 4500), -1);
        QCOMPARE(lomake.DS_PK().fieldByName(QStringLiteral("SaaRahaa")).asFloat(), 718.10);
    });
    if (QTest::currentTestFailed())
        return;
    const QString ehto = QStringLiteral(" FROM VN_PalkkaRivit JOIN VN_PALKAT ON PrPalkkaNro = PalkkaNro "
                                        "WHERE TekijaNro = ? AND KuittausPvm = ?");
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || PrYhteensa AS r")
                           + ehto + QStringLiteral(" AND PrPLNro <> 999999 ORDER BY PrPLNro)"),
                       palkka)
                 .toString(),
             QStringLiteral("1110 1000.0|1111 0.0|") + Ilman);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT SaaRahaa || ' ' || Pvaihe FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkkaNro})
                 .toString(),
             QStringLiteral("718.1 %1").arg(hyvaksy ? 1 : 0));
}

void TestVaihdettuPalkkalaji::hintaSeuraaPalkkalajia_data()
{
    QTest::addColumn<QString>("tapa");   // "kirjoitettu", "kaksoisnapsautus" or "plus"
    QTest::addColumn<int>("sivu");
    QTest::addColumn<int>("rivilta");    // the row's pay type, a row of its own or the default row of 1111
    QTest::addColumn<double>("maara");
    QTest::addColumn<double>("hinta");   // typed, or 0 for the price the pay type gives
    QTest::addColumn<int>("koodiksi");
    QTest::addColumn<double>("uusiMaara"); // typed after the change
    QTest::addColumn<QString>("tallennettu"); // the row stored: pay type, quantity, price, total
    // The prices of 2026 in the shipped base data: the kilometre allowance
    // 6300 0.55 a km, the full-day allowance 6110 54.00 a day, the meal
    // benefit 3500 8.60 a meal; the housing benefit 3300 has none; the
    // hourly wage 1111 is Koski's 15.00.
    struct Muutos {
        int sivu, rivilta;
        double maara, hinta;
        int koodiksi;
        double uusiMaara;
        const char *rivi;
    };
    const Muutos muutokset[] = {
        // 10 km at 0.55 made a full-day allowance of 2 days: 2 x 54.00 = 108.00.
        {1, 6300, 10, 0, 6110, 2, "6110 2.0 54.0 108.0"},
        // 10 km at a typed 0.60: the typed price stays, 2 x 0.60 = 1.20.
        {1, 6300, 10, 0.60, 6110, 2, "6110 2.0 0.6 1.2"},
        // 5 meals at 8.60 made 10 hours of hourly wage: 10 x 15.00 = 150.00.
        {0, 3500, 5, 0, 1111, 10, "1111 10.0 15.0 150.0"},
        // 5 meals at 8.60 made a housing benefit: no price, 1 x 0.00.
        {0, 3500, 5, 0, 3300, 1, "3300 1.0 0.0 0.0"},
        // 5 meals at a typed 9.00 made hourly wage: 10 x 9.00 = 90.00.
        {0, 3500, 5, 9, 1111, 10, "1111 10.0 9.0 90.0"},
        // The default row's 10 hours at the hourly wage made 5 meals: 5 x 8.60 = 43.00.
        {0, 1111, 10, 0, 3500, 5, "3500 5.0 8.6 43.0"},
    };
    for (const char *tapa : {"kirjoitettu", "kaksoisnapsautus", "plus"}) {
        for (const Muutos &m : muutokset) {
            QTest::addRow("%s %d %s -> %d", tapa, m.rivilta, m.hinta != 0 ? "kirjoitetulla hinnalla" : "lajin hinnalla",
                          m.koodiksi)
                << QString::fromLatin1(tapa) << m.sivu << m.rivilta << m.maara << m.hinta << m.koodiksi << m.uusiMaara
                << QString::fromLatin1(m.rivi);
        }
    }
}

// A row given another pay type, its quantity then typed (the change gives
// the row the new pay type's quantity, none for these): a price the row had
// from its former pay type is the new one's, as a new row gets it, and a
// price the person typed stays. Each case a week's pay of Koski's.
void TestVaihdettuPalkkalaji::hintaSeuraaPalkkalajia()
{
    QFETCH(QString, tapa);
    QFETCH(int, sivu);
    QFETCH(int, rivilta);
    QFETCH(double, maara);
    QFETCH(double, hinta);
    QFETCH(int, koodiksi);
    QFETCH(double, uusiMaara);
    QFETCH(QString, tallennettu);
    const QDate alku = QDate(2026, 1, 5).addDays(7 * m_viikko++);
    const QDate loppu = alku.addDays(6);
    m_t->lisaaPalkka(m_koski, alku, loppu, loppu, [&](TPalkkaKForm &lomake) {
        using namespace palkkaruudukko;
        if (lomake.sivu() != sivu)
            sivulle(lomake, sivu);
        if (rivi(lomake, rivilta) < 0)
            lisaaRivi(lomake, rivilta);
        if (QTest::currentTestFailed())
            return;
        TKQDBGrid &ruudukko = sivu == 0 ? *lomake.DBGridEH_T : *lomake.DBGridEH_V;
        const int r = rivi(lomake, rivilta);
        QVERIFY(r >= 0);
        kirjoita(ruudukko, r, QStringLiteral("PrMaara"), palkkaruudukko::luku(maara));
        if (hinta != 0)
            kirjoita(ruudukko, r, QStringLiteral("PrAhinta"), palkkaruudukko::luku(hinta));
        napsautaPois(lomake);
        if (QTest::currentTestFailed())
            return;
        if (tapa == QLatin1String("kirjoitettu")) {
            kirjoita(ruudukko, r, QStringLiteral("PrPLNro"), QString::number(koodiksi));
        } else {
            bool valittu = false;
            valitsimelle([&](TFormPalkkalajinValinta &valinta) {
                valittu = true;
                valitse(valinta, koodiksi);
            });
            if (tapa == QLatin1String("plus")) {
                napsauta(ruudukko, r, QStringLiteral("PrPLNro"));
                QTest::keyClick(&ruudukko, '+');
            } else {
                kaksoisnapsauta(ruudukko, r, QStringLiteral("PrPLNro"));
            }
            QVERIFY(valittu);
        }
        if (QTest::currentTestFailed())
            return;
        napsautaPois(lomake);
        MemDataset &rivit = lomake.DS_Muokkaus();
        int laji = 0;
        rivit.withRow(r, [&] { laji = rivit.fieldByName(QStringLiteral("PrPLNro")).asInteger(); });
        QCOMPARE(laji, koodiksi);
        kirjoita(ruudukko, r, QStringLiteral("PrMaara"), palkkaruudukko::luku(uusiMaara));
        napsautaPois(lomake);
    }, nullptr, false);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || PrMaara || ' ' || "
                                      "PrAhinta || ' ' || PrYhteensa AS r FROM VN_PalkkaRivit JOIN VN_PALKAT ON "
                                      "PrPalkkaNro = PalkkaNro WHERE TekijaNro = ? AND KuittausPvm = ? AND PrPLNro = ? "
                                      "AND PrMaara <> 0 ORDER BY PrNro)"),
                       {m_koski, loppu, koodiksi})
                 .toString(),
             tallennettu);
}

VX_TEST_MAIN(TestVaihdettuPalkkalaji)
#include "tst_vaihdettupalkkalaji.moc"
