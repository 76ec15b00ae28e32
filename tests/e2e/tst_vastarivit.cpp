// The pairs of a pay type and its counter pay type that a farm makes, typed
// into the pay entry form as a person types them: a meal benefit whose
// counter row (4500, deducting) takes it off the money paid, and an income
// that deducts, what the employee pays for his meals (a copy of 3900), whose
// counter row (adding) gives the deducted money back to the money paid. Each
// given on a pay and taken back on a correcting pay; the net pays, the slips,
// the payment file and the bookkeeping transfer agree with the hand sums.

#include "e2etuki.h"
#include "data/dmodvn.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/paa/formpaa.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "platform/db/table.h"
#include "tilakehys.h"

#include <QAction>
#include <QtTest>
#include "testimain.h"

namespace {

// Ville Virtanen, born 15.6.1980, on a 20 % tax card; the rates of 2026 in
// the base data: TyEL employee 7.30 %, unemployment insurance employee
// 0.89 %. The meal benefit 3500 (8.60 a meal) and the meals' own share 3910
// (deducting, as 3900) are in the withholding, pension and unemployment
// bases. Each figure is rounded to the cent on its own.
const Tyontekija Virtanen{QStringLiteral("Virtanen"), QStringLiteral("Ville"), QStringLiteral("150680-1234"),
                          QStringLiteral("FI4250001510000023"), QDate(2026, 1, 1), 20, 40, 30000, 0};

// The meals' own share and its adding counter pay type, made by the farm.
constexpr int Omavastuu = 3910;
constexpr int OmavastuunVasta = 4910;

// October, paid on 30.10.2026:
//   1110 monthly pay      1 x 1 000.00           = 1 000.00
//   3500 meal benefit     5 x 8.60               =    43.00
//   4500 its counter row  5 x -8.60              =   -43.00
//   3910 own share        1 x -20.00             =   -20.00
//   4910 its counter row  1 x 20.00              =    20.00
//   taxable pay   1 000.00 + 43.00 - 20.00       = 1 023.00
//   withholding   1 023.00 x 20 %                =   204.60
//   TyEL          1 023.00 x 7.30 % = 74.679     ->  74.68
//   unemployment  1 023.00 x 0.89 % = 9.1047     ->   9.10
//   net pay  1 000.00 + 43.00 - 43.00 - 20.00 + 20.00 - 204.60 - 74.68 - 9.10 = 711.62
const QDate LokaAlku(2026, 10, 1), LokaLoppu(2026, 10, 31), LokaMaksu(2026, 10, 30);
constexpr double LokaNetto = 711.62;

// The correcting pay of November, paid on 30.11.2026: a monthly pay of
// 200.00 and both taken back.
//   1110 monthly pay      1 x 200.00             =   200.00
//   3500 meal benefit     -5 x 8.60              =   -43.00
//   4500 its counter row  -5 x -8.60             =    43.00
//   3910 own share        -1 x -20.00            =    20.00
//   4910 its counter row  -1 x 20.00             =   -20.00
//   taxable pay   200.00 - 43.00 + 20.00         =   177.00
//   withholding   177.00 x 20 %                  =    35.40
//   TyEL          177.00 x 7.30 % = 12.921       ->  12.92
//   unemployment  177.00 x 0.89 % = 1.5753       ->   1.58
//   net pay  200.00 - 43.00 + 43.00 + 20.00 - 20.00 - 35.40 - 12.92 - 1.58 = 150.10
const QDate MarrasAlku(2026, 11, 1), MarrasLoppu(2026, 11, 30), MarrasMaksu(2026, 11, 30);
constexpr double MarrasNetto = 150.10;

using Tileilla = QMap<QString, double>;

} // namespace

class TestVastarivit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void annettu();
    void annettuMaksettu();
    void takaisin();
    void takaisinMaksettu();

private:
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return m_t->arvo(lause, arvot); }
    // The rows of the pay paid on `paiva` but the calculation's: "PLNro
    // quantity price total" in pay-type order.
    QString rivit(const QDate &paiva) const;
    // The pay just entered, paid on `maksupaiva`, marked in the list where
    // the program left it: its slip and the SEPA file pay `netto`, and the
    // transfer of its month to the bookkeeping is one voucher that balances
    // with the sums `tileilla` on their accounts.
    void maksaJaSiirra(const QDate &alku, const QDate &loppu, const QDate &maksupaiva, double netto,
                       const Tileilla &tileilla);

    std::unique_ptr<TilaKehys> m_t;
    int m_tekija = 0;
};

void TestVastarivit::initTestCase()
{
    // Today is Monday 26 October 2026: the October pay is entered and its
    // payment file made a bank day before its payment day.
    m_t = std::make_unique<TilaKehys>(2026, QDateTime(QDate(2026, 10, 26), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_tekija = m_t->avaaYhdenTyontekijanYritys(Virtanen);
    QVERIFY(m_tekija > 0);
    // The farm's own pay types: the meals' own share as a copy of 3900 with
    // the counter pay type 4910, and 4910 as a copy of 4500 that adds.
    const QString kentat = QStringLiteral(
        "PLPalkkaVuosi, PLTyyppi, PLPlusMiinus, PLKerroin, PLEnnpid, PLLaskeSotu, PLLaskeElake, PlLaskeTVM, "
        "PLVuosiIlmKoodi, PLSuorituslaji, PLPaivitysKoodi, PLTiliNro, PLKP, PLMaara, PLYks, PLAhinta, PLYksKuittaus, "
        "PLSuosikki, PLRiviEdit");
    const QString kopio = QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLNro, PLNimi, PLVastaPL, PLEdit, %1) SELECT ?, ?, "
                                         "?, 9, %1 FROM VN_PALKKALAJIT WHERE PLNro = ? AND PLPalkkaVuosi = 2026")
                              .arg(kentat);
    m_t->k->sql(kopio, {Omavastuu, QStringLiteral("Ruokailun omavastuu"), OmavastuunVasta, 3900});
    m_t->k->sql(kopio, {OmavastuunVasta, QStringLiteral("Ruokailun omavastuu (vastakirjaus)"), 0, 4500});
    m_t->k->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLPlusMiinus = 1 WHERE PLNro = ?"), {OmavastuunVasta});
    DModVN->Tb_PL->refresh();
    QCOMPARE(arvo(QStringLiteral("SELECT group_concat(PLNro || ' ' || PLTyyppi || ' ' || PLPlusMiinus || ' ' || "
                                 "PLVastaPL, '|') FROM (SELECT * FROM VN_PALKKALAJIT WHERE PLNro IN (3500, 3910, 4500, "
                                 "4910) ORDER BY PLNro)"))
                 .toString(),
             QStringLiteral("3500 3 1 4500|3910 3 -1 4910|4500 4 -1 0|4910 4 1 0"));
}

void TestVastarivit::cleanupTestCase()
{
    m_t.reset();
}

QString TestVastarivit::rivit(const QDate &paiva) const
{
    return arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || PrMaara || ' ' || PrAhinta "
                               "|| ' ' || PrYhteensa AS r FROM VN_PalkkaRivit JOIN VN_PALKAT ON PrPalkkaNro = PalkkaNro "
                               "WHERE TekijaNro = ? AND KuittausPvm = ? AND PrPLNro < 8000 AND PrPLNro <> 1111 "
                               "ORDER BY PrPLNro)"),
                {m_tekija, paiva})
        .toString();
}

void TestVastarivit::maksaJaSiirra(const QDate &alku, const QDate &loppu, const QDate &maksupaiva, double netto,
                                   const Tileilla &tileilla)
{
    const int palkkaNro =
        arvo(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE KuittausPvm = ?"), {maksupaiva}).toInt();
    m_t->paa().Act_Valitse->trigger();
    QCOMPARE(m_t->k->merkityt(), QList<int> {palkkaNro});
    QString pdf;
    m_t->tulostaLaskelmat(pdf);
    if (QTest::currentTestFailed())
        return;
    if (TilaKehys::pdfLuettavissa()) {
        const QString teksti = pdfTeksti(pdf);
        const QRegularExpression maksetaan(QStringLiteral("Maksetaan\\s+") + euroa(netto) + QStringLiteral("\\b"));
        QVERIFY2(maksetaan.match(teksti).hasMatch(), qPrintable(teksti));
    }
    QString sepa;
    QByteArray xml;
    m_t->maksuaineisto(sepa, xml);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(xml.contains("<NbOfTxs>1</NbOfTxs>"), xml.constData());
    QVERIFY2(xml.contains(QStringLiteral("<InstdAmt Ccy=\"EUR\">%1</InstdAmt>").arg(netto, 0, 'f', 2).toUtf8()),
             xml.constData());
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = ?"), {palkkaNro}).toInt(), 2);

    QVERIFY(m_t->siirraKirjanpitoon(alku, loppu, maksupaiva));
    Database db;
    db.open(m_t->k->yritys);
    const QString paivalta = QStringLiteral(" FROM vien WHERE Pvm = '%1'").arg(maksupaiva.toString(Qt::ISODate));
    TilaKehys::yksiTasapainoinenTosite(db, paivalta);
    Statement s = db.prepare(QStringLiteral("SELECT Tilinro, SUM(Summa)") + paivalta + QStringLiteral(" GROUP BY Tilinro"));
    Tileilla siirretyt;
    while (s.step())
        siirretyt.insert(s.text(0), qRound64(s.real(1) * 100) / 100.0);
    for (auto i = tileilla.cbegin(); i != tileilla.cend(); ++i)
        QVERIFY2(qFuzzyCompare(1 + siirretyt.value(i.key()), 1 + i.value()),
                 qPrintable(QStringLiteral("%1: %2, odotettu %3").arg(i.key()).arg(siirretyt.value(i.key())).arg(i.value())));
}

// Both given: each counter row cancels its row's effect on the money paid.
void TestVastarivit::annettu()
{
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(m_tekija, LokaAlku, LokaLoppu, LokaMaksu, [](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1110, 1, 1000);
        kirjoitaRivi(lomake, 0, 3500, 5, 8.60);
        kirjoitaRivi(lomake, 0, Omavastuu, 1, 20);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("SaaRahaa")), LokaNetto);
    QCOMPARE(laskettu.value(QStringLiteral("Pvaihe")), 1.0);
    QCOMPARE(rivit(LokaMaksu), QStringLiteral("1110 1.0 1000.0 1000.0|3500 5.0 8.6 43.0|3910 1.0 -20.0 -20.0|"
                                              "4500 5.0 -8.6 -43.0|4910 1.0 20.0 20.0"));
    QCOMPARE(arvo(QStringLiteral("SELECT EPA || ' ' || Vero || ' ' || TELTt || ' ' || TVMTt || ' ' || SaaRahaa FROM "
                                 "VN_PALKAT WHERE KuittausPvm = ?"),
                  {LokaMaksu})
                 .toString(),
             QStringLiteral("1023.0 204.6 74.68 9.1 %1").arg(LokaNetto));
}

// Accounts of the farm model 311: 6010 wages, 6030 the benefits, the own
// share and their counter rows, 2910 withholding, 2930 TyEL and 2940
// unemployment insurance of the employee, 1910 the bank: the net pay.
// October: 6030 43.00 - 43.00 - 20.00 + 20.00 = 0.00.
void TestVastarivit::annettuMaksettu()
{
    maksaJaSiirra(LokaAlku, LokaLoppu, LokaMaksu, LokaNetto,
                  {{"6010", 1000.00}, {"6030", 0.00}, {"2910", -204.60}, {"2930", -74.68}, {"2940", -9.10},
                   {"1910", -LokaNetto}});
}

// Both taken back on a correcting pay: each counter row turns its row taken back.
void TestVastarivit::takaisin()
{
    // Entered on Tuesday 24 November, its payment file made the same day.
    Clock::setFixed(QDateTime(QDate(2026, 11, 24), QTime(9, 0)));
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(m_tekija, MarrasAlku, MarrasLoppu, MarrasMaksu, [](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1110, 1, 200);
        kirjoitaRivi(lomake, 0, 3500, -5, 8.60);
        kirjoitaRivi(lomake, 0, Omavastuu, -1, 20);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("SaaRahaa")), MarrasNetto);
    QCOMPARE(rivit(MarrasMaksu), QStringLiteral("1110 1.0 200.0 200.0|3500 -5.0 8.6 -43.0|3910 -1.0 -20.0 20.0|"
                                                "4500 -5.0 -8.6 43.0|4910 -1.0 20.0 -20.0"));
    QCOMPARE(arvo(QStringLiteral("SELECT EPA || ' ' || Vero || ' ' || TELTt || ' ' || TVMTt || ' ' || SaaRahaa FROM "
                                 "VN_PALKAT WHERE KuittausPvm = ?"),
                  {MarrasMaksu})
                 .toString(),
             QStringLiteral("177.0 35.4 12.92 1.58 %1").arg(MarrasNetto));
}

// November: 6030 -43.00 + 43.00 + 20.00 - 20.00 = 0.00.
void TestVastarivit::takaisinMaksettu()
{
    maksaJaSiirra(MarrasAlku, MarrasLoppu, MarrasMaksu, MarrasNetto,
                  {{"6010", 200.00}, {"6030", 0.00}, {"2910", -35.40}, {"2930", -12.92}, {"2940", -1.58},
                   {"1910", -MarrasNetto}});
}

VX_TEST_MAIN(TestVastarivit)
#include "tst_vastarivit.moc"
