// A pay correcting an earlier one, typed into the pay entry form as a person
// types it: hours, a meal benefit and a kilometre allowance taken back and a
// compensation collected for the benefit refunded. Its rows, its net pay,
// "Palkat yhteensä", the SEPA file and the bookkeeping voucher agree with
// the hand sums, the benefit's counter row cancelling the benefit taken back
// as the first pay's counter row cancels the benefit given.

#include "e2etuki.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "framework/controls/pvmedit.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "platform/clock/clock.h"
#include "platform/db/database.h"
#include "tilakehys.h"

#include <QAction>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "testimain.h"

namespace {

// Ville Virtanen, born 15.6.1980, 46 in 2026, on a 20 % tax card; the rates
// of 2026 in the base data: TyEL employee 7.30 %, unemployment insurance
// employee 0.89 %. The meal benefit (3500, code 4200) and the compensation
// collected for it (3900, code 4100) are in the withholding, pension and
// unemployment bases; the benefit's counter row 4500 takes it off the net
// pay. Each figure is rounded to the cent on its own.
const Tyontekija Virtanen{QStringLiteral("Virtanen"), QStringLiteral("Ville"), QStringLiteral("150680-1234"),
                          QStringLiteral("FI4250001510000023"), QDate(2026, 10, 1), 20, 40, 30000, 0};

// October, paid on 30.10.2026:
//   1111 hourly wage   40 h x 14.50         =  580.00
//   3500 meal benefit  20 x 8.60            =  172.00
//   4500 its counter row                    = -172.00
//   taxable pay        580.00 + 172.00      =  752.00
//   withholding        752.00 x 20 %        = -150.40
//   TyEL               752.00 x 7.30 % = 54.896 -> -54.90
//   unemployment       752.00 x 0.89 % =  6.6928 -> -6.69
//   net pay            580.00 - 150.40 - 54.90 - 6.69 = 368.01
const QDate Lokakuu(2026, 10, 1), LokaLoppu(2026, 10, 31), LokaMaksu(2026, 10, 30);
constexpr double EnsinNetto = 368.01;

// The correction of November, paid on 31.12.2026:
//   1111 hourly wage   -2 h x 14.50          =  -29.00
//   3500 meal benefit  -5 x 8.60 taken back  =  -43.00
//   4500 its counter row -5 x -8.60          =  +43.00
//   3900 compensation  -1 x -50.00 refunded  =  +50.00
//   6300 km allowance  -10 km x 0.59         =   -5.90
//   taxable pay        -29.00 - 43.00 + 50.00 = -22.00 (benefits -43.00 + 50.00 = 7.00)
//   withholding        -22.00 x 20 %          =   +4.40
//   TyEL               -22.00 x 7.30 % = -1.606 -> +1.61
//   unemployment       -22.00 x 0.89 % = -0.1958 -> +0.20
//   net pay  -29.00 + 50.00 + 4.40 + 1.61 + 0.20 - 5.90 = 21.31
//   daily-allowance contribution -22.00 x 0.88 % = -0.1936 -> -0.19
const QDate Maksupaiva(2026, 12, 31);
constexpr double Netto = 21.31;

} // namespace

class TestOikaisupalkka : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void ensimmainenPalkka();
    void oikaisu();
    void palkatYhteensa();
    void palkatYhteensaJaksolta();
    void maksuaineisto();
    void tyontekijanSummat();
    void kirjanpitoon();

private:
    QVariant arvo(const QString &lause, const QVariantList &arvot = {}) const { return m_t->arvo(lause, arvot); }
    // The rows of the pay paid on `paiva` in pay-type order: "PLNro quantity
    // price total", of a deduction the calculation writes "PLNro total".
    QString rivit(const QDate &paiva) const;
    QString palkatAjalta(const QString &alku, const QString &loppu);

    std::unique_ptr<TilaKehys> m_t;
    int m_tekija = 0;
};

void TestOikaisupalkka::initTestCase()
{
    // Today is Friday 30 October 2026.
    m_t = std::make_unique<TilaKehys>(2026, QDateTime(QDate(2026, 10, 30), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_tekija = m_t->avaaYhdenTyontekijanYritys(Virtanen);
    QVERIFY(m_tekija > 0);
}

void TestOikaisupalkka::cleanupTestCase()
{
    m_t.reset();
}

QString TestOikaisupalkka::rivit(const QDate &paiva) const
{
    return arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || CASE WHEN PrPLNro < 8000 "
                               "THEN PrMaara || ' ' || PrAhinta || ' ' ELSE '' END || PrYhteensa AS r FROM VN_PalkkaRivit "
                               "JOIN VN_PALKAT ON PrPalkkaNro = PalkkaNro WHERE TekijaNro = ? AND KuittausPvm = ? "
                               "AND PrPLNro < 9000 ORDER BY PrPLNro)"),
                {m_tekija, paiva})
        .toString();
}

// The first pay: the benefit given and its counter row cancelling it.
void TestOikaisupalkka::ensimmainenPalkka()
{
    m_t->lisaaPalkka(m_tekija, Lokakuu, LokaLoppu, LokaMaksu, [](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, 40, 14.50);
        kirjoitaRivi(lomake, 0, 3500, 20, 8.60);
    });
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(rivit(LokaMaksu), QStringLiteral("1111 40.0 14.5 580.0|3500 20.0 8.6 172.0|4500 20.0 -8.6 -172.0|"
                                              "8110 -150.4|8210 -54.9|8300 -6.69"));
    QCOMPARE(arvo(QStringLiteral("SELECT SaaRahaa FROM VN_PALKAT WHERE KuittausPvm = ?"), {LokaMaksu}).toDouble(),
             EnsinNetto);
    // Paid in cash: marked in the list and acknowledged as paid.
    m_t->paa().Act_MerkitseKaikki->trigger();
    m_t->paa().Act_KuittaaMaksetuiksi->trigger();
    m_t->paa().Act_PoistaMerkinnat->trigger();
    m_t->eiViesteja();
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE KuittausPvm = ?"), {LokaMaksu}).toInt(), 2);
}

// The correction typed row by row: the benefit's counter row turns the
// benefit taken back, and the net pay is the rows' hand sum.
void TestOikaisupalkka::oikaisu()
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 28), QTime(9, 0)));
    QMap<QString, double> laskettu;
    m_t->lisaaPalkka(m_tekija, QDate(2026, 11, 1), QDate(2026, 11, 30), Maksupaiva, [](TPalkkaKForm &lomake) {
        kirjoitaRivi(lomake, 0, 1111, -2, 14.50);
        kirjoitaRivi(lomake, 0, 3500, -5, 8.60);
        kirjoitaRivi(lomake, 0, 3900, -1, 50.00);
        kirjoitaRivi(lomake, 1, 6300, -10, 0.59);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("SaaRahaa")), Netto);
    QCOMPARE(rivit(Maksupaiva), QStringLiteral("1111 -2.0 14.5 -29.0|3500 -5.0 8.6 -43.0|3900 -1.0 -50.0 50.0|"
                                               "4500 -5.0 -8.6 43.0|6300 -10.0 0.59 -5.9|"
                                               "8110 4.4|8210 1.61|8300 0.2"));
    // The header: the money pay, the benefits less the compensation, the
    // taxable pay, the allowance taken back, the compensation refunded and
    // the net pay, each the hand sum above.
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe || ' ' || Brutto || ' ' || LuonEdYhteensa || ' ' || EPA || ' ' || "
                                 "VeroVapYht || ' ' || LuontEdPidKorv || ' ' || SaaRahaa FROM VN_PALKAT "
                                 "WHERE KuittausPvm = ?"),
                  {Maksupaiva})
                 .toString(),
             QStringLiteral("1 -29.0 7.0 -22.0 -5.9 -50.0 %1").arg(Netto));
    QCOMPARE(arvo(QStringLiteral("SELECT PvRahaMaksu FROM VN_PALKAT WHERE KuittausPvm = ?"), {Maksupaiva}).toDouble(),
             -0.19);
}

// "Palkat yhteensä" of a period chosen in its date dialog, as PDF text.
QString TestOikaisupalkka::palkatAjalta(const QString &alku, const QString &loppu)
{
    QAction *a = m_t->paa().findChild<QAction *>(QStringLiteral("Act_TulostaPalkatAjalta"));
    if (!a) {
        QTest::qFail("Act_TulostaPalkatAjalta puuttuu", __FILE__, __LINE__);
        return {};
    }
    bool jakso = false;
    m_t->modaalit->seuraava<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &d) {
        jakso = true;
        QTest::mouseClick(d.rbPvm, Qt::LeftButton, {}, QPoint(6, d.rbPvm->height() / 2));
        for (const auto &[laatikko, teksti] : {std::pair {d.dtPickerJaksoAlku, alku},
                                              std::pair {d.dtPickerJaksoLoppu, loppu}}) {
            laatikko->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(laatikko, teksti);
        }
        QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
    });
    QString teksti;
    m_t->tulosta(*a, teksti);
    if (!jakso)
        QTest::qFail("päivämäärävalinta ei avautunut", __FILE__, __LINE__);
    m_t->eiViesteja();
    return teksti;
}

// "Palkat yhteensä" of December: the correction's net pay.
void TestOikaisupalkka::palkatYhteensa()
{
    const QString teksti = palkatAjalta(QStringLiteral("1.12.2026"), QStringLiteral("31.12.2026"));
    if (QTest::currentTestFailed())
        return;
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    // The correction's line and the total line: the money pay, the benefits
    // less the compensation, the taxable pay, the withholding, the
    // employee's contributions 1.61 + 0.20, the union fee, the compensation
    // refunded (collections -50.00), the reimbursements, the allowance taken
    // back and what is paid.
    const QStringList luvut = {"-29,00", "7,00", "-22,00", "-4,40", "-1,81", "0,00", "-50,00", "0,00", "-5,90", euroa(Netto)};
    for (const QString &merkki : {QStringLiteral("Virtanen Ville"), QStringLiteral("Yhteensä 1 työntekijää")}) {
        QVERIFY2(tekstinRivi(teksti, merkki).simplified().endsWith(luvut.join(u' ')), qPrintable(teksti));
    }
    // The daily-allowance contribution goes back with the withholding:
    // -22.00 x 0.88 % = -0.1936 -> -0.19.
    QVERIFY2(tekstinRivi(teksti, QStringLiteral("Työntekijän päivärahamaksu")).simplified().endsWith(
                 QStringLiteral("Työntekijän päivärahamaksu -0,19")),
             qPrintable(teksti));
}

// "Palkat yhteensä" of October to December: the first pay and its
// correction together, each column the sum of both pays (the withholding
// and the contributions as the amounts withheld, the collections as the
// amount collected):
//   money pay      580.00 - 29.00            =  551.00
//   benefits       172.00 + 7.00             =  179.00
//   taxable pay    752.00 - 22.00            =  730.00
//   withholding    150.40 - 4.40             =  146.00
//   contributions  54.90 + 6.69 - 1.81       =   59.78
//   collections      0.00 - 50.00            =  -50.00
//   tax-free         0.00 - 5.90             =   -5.90
//   paid           368.01 + 21.31            =  389.32
void TestOikaisupalkka::palkatYhteensaJaksolta()
{
    const QString teksti = palkatAjalta(QStringLiteral("1.10.2026"), QStringLiteral("31.12.2026"));
    if (QTest::currentTestFailed())
        return;
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const QStringList luvut = {"551,00", "179,00", "730,00", "146,00", "59,78", "0,00", "-50,00", "0,00", "-5,90",
                               euroa(EnsinNetto + Netto)};
    QVERIFY2(tekstinRivi(teksti, QStringLiteral("Yhteensä 1 työntekijää")).simplified().endsWith(luvut.join(u' ')),
             qPrintable(teksti));
    // The daily-allowance contributions: 752.00 x 0.88 % = 6.6176 -> 6.62
    // withheld in October, 0.19 given back in December: 6.43.
    QVERIFY2(tekstinRivi(teksti, QStringLiteral("Työntekijän päivärahamaksu")).simplified().endsWith(
                 QStringLiteral("Työntekijän päivärahamaksu 6,43")),
             qPrintable(teksti));
}

// The SEPA file of the correction, marked in the list where the program
// left it after its entry, with its net pay.
void TestOikaisupalkka::maksuaineisto()
{
    m_t->paa().Act_Valitse->trigger();
    QCOMPARE(m_t->k->merkityt(),
             QList<int> {arvo(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE KuittausPvm = ?"), {Maksupaiva}).toInt()});
    QString sepa;
    QByteArray xml;
    m_t->maksuaineisto(sepa, xml);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(xml.contains("<NbOfTxs>1</NbOfTxs>"), xml.constData());
    QVERIFY2(xml.contains("<InstdAmt Ccy=\"EUR\">21.31</InstdAmt>"), xml.constData());
    QVERIFY(xml.contains(QStringLiteral("<IBAN>%1</IBAN>").arg(Virtanen.iban).toUtf8()));
    QCOMPARE(arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE KuittausPvm = ?"), {Maksupaiva}).toInt(), 2);
}

// The employee's sums of the year after both pays were paid, each the sum
// of the two pays: the taxable pay 752.00 - 22.00, the withholding
// 150.40 - 4.40, the allowances 0.00 - 5.90 and the net pays
// 368.01 + 21.31.
void TestOikaisupalkka::tyontekijanSummat()
{
    QCOMPARE(arvo(QStringLiteral("SELECT MaksettuEPA || ' ' || MaksettuEnnPid || ' ' || MaksettuVerottomat || ' ' || "
                                 "MaksettuKateen FROM VN_HENKILOT WHERE TekijaNro = ?"),
                  {m_tekija})
                 .toString(),
             QStringLiteral("730.0 146.0 -5.9 %1").arg(EnsinNetto + Netto));
}

// The transfer of December to the bookkeeping: one voucher that balances,
// each account the correction's rows (accounts of the farm model 311):
//   6010 wages                                  -29.00
//   6030 benefits: -43.00 + 43.00 + 50.00      = 50.00  (the benefit and its counter row cancel)
//   7800 km allowances                           -5.90
//   2910 withholding                             +4.40
//   2930 TyEL, employee                          +1.61
//   2940 unemployment, employee                  +0.20
//   1910 the bank: the net pay                  -21.31
void TestOikaisupalkka::kirjanpitoon()
{
    QVERIFY(m_t->siirraKirjanpitoon(QDate(2026, 12, 1), Maksupaiva, Maksupaiva));
    Database db;
    db.open(m_t->k->yritys);
    const QString joulukuu = QStringLiteral(" FROM vien WHERE Pvm = '2026-12-31'");
    TilaKehys::yksiTasapainoinenTosite(db, joulukuu);
    QMap<QString, double> tileilla;
    Statement s = db.prepare(QStringLiteral("SELECT Tilinro, SUM(Summa)") + joulukuu + QStringLiteral(" GROUP BY Tilinro"));
    while (s.step())
        tileilla.insert(s.text(0), qRound64(s.real(1) * 100) / 100.0);
    const QMap<QString, double> odotetut{{"6010", -29.00}, {"6030", 50.00}, {"7800", -5.90}, {"2910", 4.40},
                                         {"2930", 1.61},   {"2940", 0.20},  {"1910", -21.31}};
    for (auto i = odotetut.cbegin(); i != odotetut.cend(); ++i)
        QVERIFY2(qFuzzyCompare(tileilla.value(i.key()), i.value()),
                 qPrintable(QStringLiteral("%1: %2, odotettu %3").arg(i.key()).arg(tileilla.value(i.key())).arg(i.value())));
    QCOMPARE(arvo(QStringLiteral("SELECT KPVaihe FROM VN_PALKAT WHERE KuittausPvm = ?"), {Maksupaiva}).toInt(), 1);
}

VX_TEST_MAIN(TestOikaisupalkka)
#include "tst_oikaisupalkka.moc"
