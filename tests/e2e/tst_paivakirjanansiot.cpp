// A berry farm's June through the windows: the picker's days typed in the
// diary's entry window at the prices of each site and day, a weighing taken
// back with a minus quantity, and the hours of the month; then the pay added
// from the main window ("Lisää palkka") fetches them. The pay pays what the
// diary earned, to the cent, as the diary's own summary prints it. The
// shipped event types and pay types of the farm chart 311.

#include "diary/formpaivakirja.h"
#include "diary/formpaivakirjaedit.h"
#include "diary/tulostayhteenveto.h"
#include "e2etuki.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/rasti.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkakform.h"
#include "payroll/palkka/palkkaruudukko.h"
#include "payroll/perus/dbkentat.h"
#include "platform/db/memdataset.h"
#include "tilakehys.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <span>
#include <QtTest>
#include "testimain.h"

namespace {

// Ville Virtanen on a 20 % tax card; the rates of 2026 in the base data:
// TyEL employee 7.30 %, unemployment insurance employee 0.89 %.
const Tyontekija Virtanen{QStringLiteral("Virtanen"), QStringLiteral("Ville"), QStringLiteral("150680-1234"),
                          QStringLiteral("FI4250001510000023"), QDate(2026, 1, 1), 20, 40, 30000, 0};

// The shipped event types "Mansikanpoiminta" (kg, pay type 1113) and
// "Tuntityö" (h, pay type 1111).
constexpr int Mansikka = 1;
constexpr int Tuntityo = 5;

struct Tapahtuma {
    int paiva;
    int laji;
    const char *maara;
    const char *hinta;
};
// June 2026, as typed:
//   10.6. strawberries  45,5 kg x 1,50 = 68.25
//   11.6. strawberries   4,5 kg x 1,50 =  6.75
//   12.6. strawberries  12,3 kg x 1,20 = 14.76   (the other site)
//   15.6. strawberries   7,4 kg x 1,35 =  9.99   (the day's price)
//   16.6. strawberries  -2   kg x 1,50 = -3.00   (10.6.'s box weighed twice)
//   17.6. hours          3   h  x 16,65 = 49.95
// Strawberries 67.7 kg for 96.75 (1.42910 a kg, shown 1,429; at that
// rounded price 67.7 x 1.429 = 96.7433 would pay 96.74).
const Tapahtuma Kesakuu[] = {
    {10, Mansikka, "45,5", "1,50"}, {11, Mansikka, "4,5", "1,50"}, {12, Mansikka, "12,3", "1,20"},
    {15, Mansikka, "7,4", "1,35"},  {16, Mansikka, "-2", "1,50"},  {17, Tuntityo, "3", "16,65"},
};

} // namespace

class TestPaivakirjanAnsiot : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void kirjoitetutTapahtumat();
    void palkkaPaivakirjasta();
    void yhteenvedonSummat();
    void senttienPalkka();

private:
    // Types the events of `kuukausi` in the diary's entry window.
    void kirjoita(const QDate &kuukausi, std::span<const Tapahtuma> tapahtumat);

    std::unique_ptr<TilaKehys> m_t;
    int m_tekija = 0;
};

void TestPaivakirjanAnsiot::initTestCase()
{
    // Today is Tuesday 30 June 2026.
    m_t = std::make_unique<TilaKehys>(2026, QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
    QVERIFY(m_t->k->ok);
    m_tekija = m_t->avaaYhdenTyontekijanYritys(Virtanen);
    QVERIFY(m_tekija > 0);
}

void TestPaivakirjanAnsiot::cleanupTestCase()
{
    m_t.reset();
}

// Each event typed in the diary's entry window opened with "Lisää": the
// date, the event type, the worker's number, the price locked and typed,
// the quantity, then "Lisää".
void TestPaivakirjanAnsiot::kirjoitetutTapahtumat()
{
    kirjoita(QDate(2026, 6, 1), Kesakuu);
    const QString kesakuulta = QStringLiteral(" FROM VN_PK WHERE TekijaNro = ? AND Pvm BETWEEN '2026-06-01' AND "
                                              "'2026-06-30' AND TLaji = ?");
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) || ' ' || printf('%.2f', SUM(Maara)) || ' ' || "
                                      "printf('%.2f', SUM(Yhteensa))") + kesakuulta,
                       {m_tekija, Mansikka})
                 .toString(),
             QStringLiteral("5 67.70 96.75"));
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) || ' ' || printf('%.2f', SUM(Maara)) || ' ' || "
                                      "printf('%.2f', SUM(Yhteensa))") + kesakuulta,
                       {m_tekija, Tuntityo})
                 .toString(),
             QStringLiteral("1 3.00 49.95"));
}

void TestPaivakirjanAnsiot::kirjoita(const QDate &kuukausi, std::span<const Tapahtuma> tapahtumat)
{
    bool tehty = false;
    m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
        m_t->modaalit->seuraava<TFormPaivakirjaEdit>([&](TFormPaivakirjaEdit &e) {
            for (const Tapahtuma &t : tapahtumat) {
                e.EditPvm->setFocus();
                e.EditPvm->selectAll();
                QTest::keyClicks(e.EditPvm, kuukausi.addDays(t.paiva - 1).toString(QStringLiteral("dd.MM.yyyy")));
                QTest::keyClick(e.EditPvm, Qt::Key_Return);
                e.ComboTLaji->setFocus();
                valitse(e.ComboTLaji, t.laji);
                e.DBEditPoimijaNro->setFocus();
                e.DBEditPoimijaNro->selectAll();
                QTest::keyClicks(e.DBEditPoimijaNro, QString::number(m_tekija));
                QTest::keyClick(e.DBEditPoimijaNro, Qt::Key_Return);
                if (!e.cbLukitseHinta->isChecked())
                    rasti(e.cbLukitseHinta);
                QVERIFY(e.cbLukitseHinta->isChecked());
                e.DBEditAHinta->setFocus();
                e.DBEditAHinta->selectAll();
                QTest::keyClicks(e.DBEditAHinta, QLatin1String(t.hinta));
                QTest::keyClick(e.DBEditAHinta, Qt::Key_Tab);
                e.DBEditMaara->setFocus();
                e.DBEditMaara->selectAll();
                QTest::keyClicks(e.DBEditMaara, QLatin1String(t.maara));
                QTest::keyClick(e.DBEditMaara, Qt::Key_Tab);
                QTest::mouseClick(e.BtnLisaa, Qt::LeftButton);
                QApplication::processEvents();
            }
            tehty = true;
            QTest::mouseClick(e.BtnPeruuta, Qt::LeftButton);
        });
        p.Act_Lisaa->trigger();
        p.Act_Poistu->trigger();
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
}

// "Lisää palkka" for June fetches the diary's two work kinds as rows that
// pay their sums:
//   1113  67.70 kg x 1,429  = 96.75
//   1111   3.00 h  x 16,65  = 49.95
//   money pay     96.75 + 49.95        = 146.70
//   withholding   146.70 x 20 %        =  29.34
//   TyEL          146.70 x 7.30 %      =  10.7091 -> 10.71
//   unemployment  146.70 x 0.89 %      =   1.30563 -> 1.31
//   net pay       146.70 - 29.34 - 10.71 - 1.31 = 105.34
void TestPaivakirjanAnsiot::palkkaPaivakirjasta()
{
    QMap<QString, double> laskettu;
    const QDate loppu(2026, 6, 30);
    m_t->lisaaPalkka(m_tekija, QDate(2026, 6, 1), loppu, loppu, [&](TPalkkaKForm &lomake) {
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        const int r = palkkaruudukko::rivi(lomake, 1113);
        QVERIFY(r >= 0);
        tulot.withRow(r, [&] {
            QCOMPARE(tulot.fieldByName(QStringLiteral("PrMaara")).displayText(), QStringLiteral("67,70"));
            QCOMPARE(tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(), QStringLiteral("1,429"));
            QCOMPARE(tulot.fieldByName(QStringLiteral("PrYhteensa")).displayText(), QStringLiteral("96,75"));
        });
        // The row's cells entered and left as they are, and the pay
        // calculated again: the diary's sum stays.
        palkkaruudukko::napsauta(*lomake.DBGridEH_T, r, QStringLiteral("PrAhinta"));
        palkkaruudukko::napsauta(*lomake.DBGridEH_T, r, QStringLiteral("PrMaara"));
        palkkaruudukko::napsautaPois(lomake);
        palkkaruudukko::sivulle(lomake, 1);
        palkkaruudukko::sivulle(lomake, 0);
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("Brutto")), 146.70);
    QCOMPARE(laskettu.value(QStringLiteral("Vero")), 29.34);
    QCOMPARE(laskettu.value(QStringLiteral("TELTt")), 10.71);
    QCOMPARE(laskettu.value(QStringLiteral("TVMTt")), 1.31);
    QCOMPARE(laskettu.value(QStringLiteral("SaaRahaa")), 105.34);
    QCOMPARE(laskettu.value(QStringLiteral("Pvaihe")), 1.0);
    const QVariantList palkka{m_tekija, loppu};
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || printf('%.2f', PrMaara) "
                                      "|| ' ' || printf('%.2f', PrYhteensa) AS r FROM VN_PalkkaRivit JOIN VN_PALKAT ON "
                                      "PrPalkkaNro = PalkkaNro WHERE TekijaNro = ? AND KuittausPvm = ? AND PrPK = 1 "
                                      "ORDER BY PrPLNro)"),
                       palkka)
                 .toString(),
             QStringLiteral("1111 3.00 49.95|1113 67.70 96.75"));
    // Every event of the month is marked taken into the pay.
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PK WHERE TekijaNro = ? AND Kuitattu = 1 AND PalkkaNro = "
                                      "(SELECT PalkkaNro FROM VN_PALKAT WHERE TekijaNro = ? AND KuittausPvm = ?)"),
                       {m_tekija, m_tekija, loppu})
                 .toInt(),
             int(std::size(Kesakuu)));
}

// The diary's summary of the year, itemised, prints the strawberries' sum
// the pay paid.
void TestPaivakirjanAnsiot::yhteenvedonSummat()
{
    if (!TilaKehys::pdfLuettavissa())
        QSKIP("pdftotext puuttuu");
    const int tulosteita = int(m_t->modaalit->pdf.size());
    bool tehty = false;
    m_t->modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
        m_t->modaalit->seuraava<TFormPaivakirjaTulostaYhteenveto>([&](TFormPaivakirjaTulostaYhteenveto &d) {
            d.udVuosi->setValue(2026);
            rasti(d.rbVuosi);
            rasti(d.CheckBoxErittele);
            QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
        });
        QAction *tuloste = p.findChild<QAction *>(QStringLiteral("Act_TulostaYhteenveto"));
        QVERIFY(tuloste);
        tuloste->trigger();
        tehty = true;
        p.Act_Poistu->trigger();
    });
    m_t->paa().Act_Paivakirja->trigger();
    m_t->eiViesteja();
    QVERIFY(tehty);
    QCOMPARE(m_t->modaalit->pdf.size(), tulosteita + 1);
    const QString yhteenveto = pdfTeksti(m_t->modaalit->pdf.last());
    const QString laji = tekstinRivi(yhteenveto, QStringLiteral("Mansikanpoiminta yhteensä")).simplified();
    QVERIFY2(laji.startsWith(QStringLiteral("Mansikanpoiminta yhteensä 67,70 kg ")) && laji.endsWith(QStringLiteral(" 96,75")),
             qPrintable(laji + u'\n' + yhteenveto));
}

// July 2026 in half kilos and hours whose totals hold fractions of a
// cent; the diary shows each to the cent and the pay takes what it shows:
//   strawberries 3 x 0,5 kg x 1,235 = 3 x 0,6175 -> 3 x 0,62 = 1,86
//                (1,5 kg at 1,235 would be 1,8525 -> 1,85: the row shows
//                the average 1,24 that pays the 1,86)
//   hours        3,50 h x 16,65 = 58,275 -> 58,28, at the events' price
//   money pay    1,86 + 58,28 = 60,14
void TestPaivakirjanAnsiot::senttienPalkka()
{
    const Tapahtuma heinakuu[] = {
        {6, Mansikka, "0,5", "1,235"}, {7, Mansikka, "0,5", "1,235"}, {8, Mansikka, "0,5", "1,235"},
        {9, Tuntityo, "3,5", "16,65"},
    };
    kirjoita(QDate(2026, 7, 1), heinakuu);
    QMap<QString, double> laskettu;
    const QDate loppu(2026, 7, 31);
    m_t->lisaaPalkka(m_tekija, QDate(2026, 7, 1), loppu, loppu, [&](TPalkkaKForm &lomake) {
        MemDataset &tulot = *lomake.RxMemD_Tulot;
        QStringList rivit;
        for (int plNro : {1111, 1113}) {
            const int r = palkkaruudukko::rivi(lomake, plNro);
            QVERIFY(r >= 0);
            tulot.withRow(r, [&] {
                rivit << QStringLiteral("%1 %2 x %3 = %4")
                             .arg(plNro)
                             .arg(tulot.fieldByName(QStringLiteral("PrMaara")).displayText(),
                                  tulot.fieldByName(QStringLiteral("PrAhinta")).displayText(),
                                  tulot.fieldByName(QStringLiteral("PrYhteensa")).displayText());
            });
        }
        QCOMPARE(rivit, (QStringList {QStringLiteral("1111 3,50 x 16,65 = 58,28"), QStringLiteral("1113 1,50 x 1,24 = 1,86")}));
    }, &laskettu);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(laskettu.value(QStringLiteral("Brutto")), 60.14);
    QCOMPARE(m_t->arvo(QStringLiteral("SELECT group_concat(r, '|') FROM (SELECT PrPLNro || ' ' || printf('%.2f', PrMaara) "
                                      "|| ' ' || printf('%.2f', PrYhteensa) AS r FROM VN_PalkkaRivit JOIN VN_PALKAT ON "
                                      "PrPalkkaNro = PalkkaNro WHERE TekijaNro = ? AND KuittausPvm = ? AND PrPK = 1 "
                                      "ORDER BY PrPLNro)"),
                       {m_tekija, loppu})
                 .toString(),
             QStringLiteral("1111 3.50 58.28|1113 1.50 1.86"));
}

VX_TEST_MAIN(TestPaivakirjanAnsiot)
#include "tst_paivakirjanansiot.moc"
