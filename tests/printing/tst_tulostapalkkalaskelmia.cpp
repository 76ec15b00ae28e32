/*
 * Tests the dialog that prints pay slips: how its choices (all or marked pays, payment date,
 * employee range, stage) become SQL conditions, which pays get printed and marked printed, and
 * what the user is told. Each slot starts from init with a fresh company holding three employees,
 * adds pays through lisaaPalkka, then builds the dialog with dialogi. dialogi swaps in a print
 * factory whose hooks record the selection statement and the employee on each printed page.
 * Results are checked in three places: the recorded statements and pages, the Tulostettu flags
 * read back by tulostetut, and the messages gathered in m_viestit.
 */
#include "data/palkkayritys.h"

#include "crashtrial/crashtrial.h"

#include "data/ohjaustiedot.h"
#include "kyselysuunnitelma.h"
#include "platform/db/table.h"
#include "platform/db/query.h"
#include "printing/tulosta.h"
#include "printing/tulostapalkkalaskelmia.h"
#include "raporttiteksti.h"

#include "framework/controls/hylkays.h"
#include "framework/controls/pvmedit.h"
#include "framework/dialogfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include "testimain.h"

namespace {

// The statement of the slips to print: the pays of the pay year, then the
// narrowing, then those that have pay rows and an employee.
const QString Valinta = QStringLiteral("SELECT PalkkaNro\nFROM VN_Palkat\nWHERE PalkkaVuosi=:Palkkavuosi");
// The expected statements are compared as exact text, so the leading newline and space here must
// match how the dialog joins its clauses; the narrowing of a test goes between Valinta and this
// tail.
const QString Tulostettavat = QStringLiteral(
    "\n AND EXISTS (SELECT 1 FROM VN_PalkkaRivit WHERE PrPalkkaNro=VN_Palkat.PalkkaNro)"
    " AND EXISTS (SELECT 1 FROM VN_HENKILOT WHERE TekijaNro=VN_Palkat.TekijaNro)");

// The employees listed from one name to another, and the pays of those gone
// from the register by the name the pay keeps.
const QString Valilla = QStringLiteral(
    "(TekijaNro IN (SELECT TekijaNro FROM VN_Henkilot WHERE (Sukunimi || ' ' || Etunimet) COLLATE FINNISH BETWEEN "
    ":Nimi1 AND :Nimi2) OR (TekijaNro NOT IN (SELECT TekijaNro FROM VN_Henkilot) AND TekijaNimi COLLATE FINNISH "
    "BETWEEN :Nimi1 AND :Nimi2))");

// An employee whose names are as long as the employee table takes, 30 + 30
// characters: his pays keep the first 50 of "Sukunimi Etunimet".
const QString PitkaSukunimi = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen");
// Hämäläinen-Kärkkäinen-Väänänen is 10+1+10+1+8 = 30 characters, and Juha-Pekka Aleksanteri
// Viljami is 10+1+11+1+7 = 30.
const QString PitkatEtunimet = QStringLiteral("Juha-Pekka Aleksanteri Viljami");
// 61 characters in all; left(50) keeps the surname, the space and the first 19 characters of the
// first names, so the pay's copy ends in "Aleksant" and never equals the register's name.
const QString PitkaNimi = PitkaSukunimi + u' ' + PitkatEtunimet;

// The notice expected when a choice finds no printable pay in the pay year; the year is the one
// set for the company, so the next-year tests pass 2018.
QString eiLoytynyt(int vuosi)
{
    return QStringLiteral("Palkkavuoden %1 palkoista ei löytynyt valinnalla yhtään tulostettavaa palkkalaskelmaa. "
                          "Tarkista rajaukset (maksupäivä, työntekijät, vaihe) ja tulosta uudelleen.")
        .arg(vuosi);
}

} // namespace

// Each slot runs between init and cleanup, so no pay, dialog or recorded print leaks from one test
// into the next.
class TestTulostaPalkkalaskelmia : public QObject {
    Q_OBJECT
private slots:
    // Rebuilds the company with employees 1 Aho Aino, 2 Berg Bo and 3 Cedergren Cecilia. It also
    // points the global control data at a new object and empties every recorder.
    void init();
    // Tears down in reverse: the dialog first, then the global pointer is cleared before the
    // control-data object it points to is destroyed, then the company.
    void cleanup();

    void conditions_data();
    void conditions();
    void noMarkedPays();
    void openingWithoutMarkedPaysChoosesAllPays();
    void markedPaysNarrowedToOneEmployee();
    void allPaysOnOneDateAndStage();
    void typedPaymentDate_data();
    void typedPaymentDate();
    void allPaysLeaveNoEmptyPage_data();
    void allPaysLeaveNoEmptyPage();
    void employeeRangeBackwardsSelectsNothing();
    void aLongNamedEmployeesPaysAreChosen_data();
    void aLongNamedEmployeesPaysAreChosen();
    void aLongNameIsNamedWhole();
    void allPaysFindingNothingSaySo_data();
    void allPaysFindingNothingSaySo();
    void onlyThePayYearsPays_data();
    void onlyThePayYearsPays();
    void paysThatCannotBePrintedAreNamed();
    void aRangeNamesARemovedEmployeesPay();
    void nothingPrintableAsksNothing();
    void payListFilterDoesNotHidePays();
    void everyChoiceFindsItsPaysByAnIndex_data();
    void everyChoiceFindsItsPaysByAnIndex();
    void cancelledBatchMarksNothing();
    void placementIsKeptBetweenRuns();
    void markingPrintedSurvivesACrash();

private:
    // Adds one pay of the given year (2017 unless told) together with a single pay row. valittu
    // "X" marks the pay for the marked-pays choice, and an empty string leaves it unmarked.
    void lisaaPalkka(int palkkaNro, int tekijaNro, const QString &tekijaNimi, const QString &pvm, int vaihe,
                     const QString &valittu, int vuosi = 2017);
    // The dialog shown on the company; its prints keep their pages and
    // `peruttu` cancels them at the setup.
    TFormTulostaPalkkalaskelmia &dialogi(bool peruttu = false);
    // The pay numbers whose Tulostettu flag is 1, read through a connection of its own and
    // ascending, so tests compare them against sorted lists.
    QList<int> tulostetut() const;

    // Recreated by every init; lisaaPalkka and the direct sql calls write into it before the
    // dialog opens.
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Collects what the dialog reports: virheet holds the errors and tiedot holds the notices,
    // each as one string per message.
    TallentavatViestit m_viestit;
    // Replaced by each dialogi call and destroyed first in cleanup.
    std::unique_ptr<TFormTulostaPalkkalaskelmia> m_dialogi;
    QStringList m_kyselyt;       // the selection of each print
    QList<QStringList> m_sivut;  // each print's pages: the employee on each, "tyhjä" on none
};

void TestTulostaPalkkalaskelmia::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Aho"), QStringLiteral("Aino"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->lisaaHenkilo(3, QStringLiteral("Cedergren"), QStringLiteral("Cecilia"));
    // The callback ignores both of its arguments, so nothing the control data reports reaches the
    // tests.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    // The dialog's code reaches the control data through this global, so it must be set before any
    // dialog is built.
    OhjaustiedotOlio = m_ohjaus.get();
    m_viestit = TallentavatViestit();
    m_kyselyt.clear();
    m_sivut.clear();
}

void TestTulostaPalkkalaskelmia::cleanup()
{
    m_dialogi.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

void TestTulostaPalkkalaskelmia::lisaaPalkka(int palkkaNro, int tekijaNro, const QString &tekijaNimi,
                                              const QString &pvm, int vaihe, const QString &valittu, int vuosi)
{
    // The pay's start, end and payment dates are all pvm, so a payment-date narrowing hits exactly
    // the day given here. Tulostettu starts at 0, so tulostetut lists only what a print marked.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, "
                                 "LoppuuPvm, KuittausPvm, SaaRahaa, Pvaihe, Tulostettu, Valittu) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, 100, ?, 0, ?)"),
                  {palkkaNro, vuosi, tekijaNro, tekijaNimi, pvm, pvm, pvm, vaihe, valittu});
    // The single row is what makes the pay printable; tests delete it by PrPalkkaNro to get a pay
    // without rows.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, "
                                 "PrAhinta, PrYhteensa, PrSelite) VALUES (?, ?, 1, 1001, 1, 100, 100, 'Palkka')"),
                  {palkkaNro, tekijaNro});
}

TFormTulostaPalkkalaskelmia &TestTulostaPalkkalaskelmia::dialogi(bool peruttu)
{
    // The company is opened only here, so sql calls made before dialogi, such as setting the pay
    // year, are already in place when the dialog starts.
    m_yritys->avaa();
    m_dialogi = std::make_unique<TFormTulostaPalkkalaskelmia>(nullptr, &m_viestit);
    // Every print the dialog starts goes through this factory: pages are rendered into memory
    // rather than to a device, and two hooks record what happened.
    m_dialogi->LuoTulosta = [this, peruttu] {
        auto hub = std::make_unique<TFormTulosta>();
        hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        hub->RvSystem->defaultDestination = report::ReportSystem::Destination::Pages;
        hub->RvSystem->showStatus = false;
        // Runs once per print when its setup would be shown. It captures the statement the print
        // will run, so m_kyselyt gets one entry per print that reached setup. With peruttu the
        // print is aborted right there.
        hub->RvSystem->overrideSetup = [this, peruttu](report::ReportSystem &s, report::ReportSystem::HookMode m) {
            if (m != report::ReportSystem::HookMode::Show)
                return;
            m_kyselyt << DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"))->sql();
            if (peruttu)
                s.abort();
        };
        hub->RvSystem->showStatus = true;
        // Runs when the finished document is freed. It turns each page into the name of the
        // employee found in its text, so m_sivut gets one list per completed print.
        hub->RvSystem->overrideStatus = [this](report::ReportSystem &s, report::ReportSystem::HookMode m) {
            if (m != report::ReportSystem::HookMode::Free)
                return;
            QStringList sivut;
            for (const report::PageOut &sivu : s.document().pages) {
                const QString teksti = sivu.texts().join(u' ');
                // A name not among these three, such as the long name or Ärrälä Eero, leaves its
                // page as "tyhjä"; tests with those employees therefore compare only page counts.
                QString kenen = QStringLiteral("tyhjä");
                for (const QString &nimi : {QStringLiteral("Aho Aino"), QStringLiteral("Berg Bo"),
                                            QStringLiteral("Cedergren Cecilia")}) {
                    // If a page held several names, the last one in this list would win.
                    if (teksti.contains(nimi))
                        kenen = nimi;
                }
                sivut << kenen;
            }
            m_sivut << sivut;
        };
        return hub;
    };
    m_dialogi->show();
    return *m_dialogi;
}

QList<int> TestTulostaPalkkalaskelmia::tulostetut() const
{
    QList<int> tulos;
    Database db;
    db.open(m_yritys->yritysHakemisto());
    Query q;
    q.setDatabase(&db);
    q.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_PALKAT WHERE Tulostettu = 1 ORDER BY PalkkaNro"));
    q.open();
    // The rows come in PalkkaNro order because of the ORDER BY.
    for (q.first(); !q.eof(); q.next())
        tulos << q.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
    return tulos;
}

// The rajaus objects are changed between rows, so each row inherits the fields set for the rows
// before it.
void TestTulostaPalkkalaskelmia::conditions_data()
{
    QTest::addColumn<PalkkalaskelmaRajaus>("rajaus");
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<QVariantList>("arvot");
    PalkkalaskelmaRajaus r;
    // A default rajaus with nothing ticked gives no text and no values.
    QTest::newRow("nothing ticked") << r << "" << QVariantList {};
    r.nimi1 = QStringLiteral("Aho Aino");
    // A name without the employee box ticked still adds nothing.
    QTest::newRow("employee unticked") << r << "" << QVariantList {};
    r.tyontekija = true;
    r.tekija1 = 1;
    // With a number and no second name the narrowing is one employee by number, bound as 1.
    QTest::newRow("one employee") << r << "(TekijaNro=:Tekija1)" << QVariantList {1};
    r.nimi2 = QStringLiteral("Berg Bo");
    // Setting the second name turns the same rajaus into a range by names, bound in order as Aho
    // Aino and Berg Bo.
    QTest::newRow("employee range") << r << Valilla << QVariantList {"Aho Aino", "Berg Bo"};
    PalkkalaskelmaRajaus p;
    p.maksupaiva = true;
    p.pvm1 = QDate(2017, 4, 5);
    p.vaihe = true;
    p.vaiheIndeksi = 1;
    // Stage index 1 is bound as the stage value itself.
    QTest::newRow("one date and stage") << p << "(KuittausPvm=:Pvm1) AND (PVaihe=:Vaihe)"
                                        << QVariantList {QDate(2017, 4, 5), 1};
    p.pvm2 = QDate(2017, 5, 5);
    p.vaiheIndeksi = -1;
    // A second date turns the day into an inclusive range. A stage index of -1 drops the stage
    // clause although the stage box is ticked.
    QTest::newRow("date range, no stage chosen") << p << "((KuittausPvm>=:Pvm1) AND (KuittausPvm<=:Pvm2))"
                                                 << QVariantList {QDate(2017, 4, 5), QDate(2017, 5, 5)};
    // A name with quotes is a value, never a part of the statement.
    PalkkalaskelmaRajaus q;
    q.tyontekija = true;
    // The quote and parenthesis would close the clause if pasted in, yet the expected text stays
    // plain Valilla and the name comes back as a bound value.
    q.nimi1 = QStringLiteral("O'Brien\") OR (1=1");
    q.nimi2 = QStringLiteral("Berg Bo");
    QTest::newRow("quotes in a name") << q << Valilla << QVariantList {q.nimi1, q.nimi2};
}

void TestTulostaPalkkalaskelmia::conditions()
{
    QFETCH(PalkkalaskelmaRajaus, rajaus);
    QFETCH(QString, teksti);
    QFETCH(QVariantList, arvot);
    // Only the bound values are compared, in order, and not the parameter names they pair with.
    const RajausEhdot ehdot = PalkkalaskelmaEhdot(rajaus);
    QCOMPARE(ehdot.teksti, teksti);
    QVariantList sidotut;
    for (const auto &pari : ehdot.arvot)
        sidotut << pari.second;
    QCOMPARE(sidotut, arvot);
}

void TestTulostaPalkkalaskelmia::noMarkedPays()
{
    // The only pay is unmarked, so the marked-pays choice has nothing to print.
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    d.rbMerkitytPalkat->setChecked(true);
    d.btnTulostaClick();
    // An empty recorder shows the print setup was never reached. The dialog's result is still
    // expected to be Accepted.
    QCOMPARE(m_viestit.virheet, QStringList {QStringLiteral("Yhtään palkkaa ei ole merkitty!")});
    QVERIFY(m_kyselyt.isEmpty());
    QCOMPARE(tulostetut(), QList<int>());
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

void TestTulostaPalkkalaskelmia::openingWithoutMarkedPaysChoosesAllPays()
{
    lisaaPalkka(1, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(d.rbKaikkiPalkat->isChecked());
    // Four entries: an empty one at index 0, then the three employees in name order.
    QCOMPARE(d.comboTyontekija1->count(), 4);
    // Both ends start on Berg Bo, the employee of the only pay.
    QCOMPARE(d.comboTyontekija1->currentText(), QStringLiteral("Berg Bo"));
    QCOMPARE(d.comboTyontekija2->currentText(), QStringLiteral("Berg Bo"));
    // Three stages; the tests treat "Hyväksytty" as stage 1 and "Maksettu" as stage 2.
    QCOMPARE(d.comboVaihe->count(), 3);
}

// Only that employee's marked slips are printed, and only they become printed.
void TestTulostaPalkkalaskelmia::markedPaysNarrowedToOneEmployee()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    lisaaPalkka(3, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-05-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(d.rbMerkitytPalkat->isChecked());
    d.cbRajausTyontekija->setChecked(true);
    d.comboTyontekija1->setCurrentText(QStringLiteral("Aho Aino"));
    // Index 0 is the empty entry, so the second end is blank and the narrowing becomes the one
    // employee by number.
    d.comboTyontekija2->setCurrentIndex(0);
    d.btnTulostaClick();
    QCOMPARE(m_kyselyt, QStringList {Valinta + QStringLiteral("\n AND Valittu='X'\n AND (TekijaNro=:Tekija1)") + Tulostettavat});
    // Pay 2 is marked but not Aho's, and pay 3 is Aho's but unmarked, so only pay 1 is printed and
    // flagged.
    QCOMPARE(tulostetut(), QList<int> {1});
    QCOMPARE(m_viestit.virheet, QStringList());
}

void TestTulostaPalkkalaskelmia::allPaysOnOneDateAndStage()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 0, QString());
    // Pay 1 fits both the date and stage 1. Pay 2 has the date but stage 0, and pay 3 has stage 1
    // but another date, so only pay 1 is expected.
    lisaaPalkka(3, 3, QStringLiteral("Cedergren Cecilia"), QStringLiteral("2017-05-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    d.rbKaikkiPalkat->setChecked(true);
    d.cbRajausMaksupaiva->setChecked(true);
    d.EditMaksupaiva1->setDate(QDate(2017, 4, 5));
    d.cbRajausVaihe->setChecked(true);
    d.comboVaihe->setCurrentText(QStringLiteral("Hyväksytty"));
    d.btnTulostaClick();
    QCOMPARE(m_kyselyt, QStringList {Valinta + QStringLiteral("\n AND (KuittausPvm=:Pvm1) AND (PVaihe=:Vaihe)") + Tulostettavat});
    QCOMPARE(tulostetut(), QList<int> {1});
}

// A payment date is typed whole, the Finnish way whatever the desktop, and
// prints the pays of that day; a text that is no date stays in its box,
// marked and named, and nothing is printed.
void TestTulostaPalkkalaskelmia::typedPaymentDate_data()
{
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QList<int>>("tulostetut");
    QTest::newRow("5.4.2017") << "5.4.2017" << QList<int> {1};
    QTest::newRow("05.04.2017") << "05.04.2017" << QList<int> {1};
    QTest::newRow("5.5.2017") << "5.5.2017" << QList<int> {3};
    // April has 30 days, so this text is not a date.
    QTest::newRow("31.4.2017") << "31.4.2017" << QList<int> {};
    QTest::newRow("month 13") << "5.13.2017" << QList<int> {};
}

void TestTulostaPalkkalaskelmia::typedPaymentDate()
{
    QFETCH(QString, kirjoitettu);
    QFETCH(QList<int>, tulostetut);
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(3, 3, QStringLiteral("Cedergren Cecilia"), QStringLiteral("2017-05-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    // Keyboard input below needs the dialog to be the active window, hence the wait.
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    d.rbKaikkiPalkat->setChecked(true);
    // Clicking four pixels from the left edge hits the box's indicator, so the click itself ticks
    // it, as a user's would.
    QTest::mouseClick(d.cbRajausMaksupaiva, Qt::LeftButton, {}, QPoint(4, d.cbRajausMaksupaiva->height() / 2));
    QVERIFY(d.cbRajausMaksupaiva->isChecked());
    QTest::mouseClick(d.EditMaksupaiva1, Qt::LeftButton);
    QTest::keyClicks(d.EditMaksupaiva1, kirjoitettu);
    // The watch is set up only just before the print is clicked, so it sees only the messages
    // shown from then on.
    Viestivahti vahti;
    QPushButton *tulosta = nullptr;
    // The button is found by its text, as a user would find it.
    for (QPushButton *nappi : d.findChildren<QPushButton *>()) {
        if (nappi->text() == QLatin1String("Tulosta"))
            tulosta = nappi;
    }
    QVERIFY(tulosta);
    QTest::mouseClick(tulosta, Qt::LeftButton);
    // this-> is needed because the local list tulostetut shadows the member function of the same
    // name.
    QCOMPARE(this->tulostetut(), tulostetut);
    if (!tulostetut.isEmpty()) {
        QCOMPARE(vahti.nahdyt, QStringList());
        return;
    }
    // The message may appear after the click returns, so the count is polled until it reaches one.
    QTRY_COMPARE(vahti.nahdyt.size(), 1);
    // Named by the check box that chooses the range.
    QCOMPARE(vahti.nahdyt.first(),
             QStringLiteral("Maksupäivä(t): '%1' ei ole kelvollinen päivämäärä").arg(kirjoitettu));
    // On a bad date the dialog stays open, the editor is marked rejected, and the typed text is
    // left for the user to correct.
    QVERIFY(d.isVisible());
    QVERIFY(OnHylatty(d.EditMaksupaiva1));
    QCOMPARE(d.EditMaksupaiva1->text(), kirjoitettu);
}

// "Kaikki palkat" prints each pay's slip on a page of its own and no page
// more: a pay without rows is skipped wherever it stands in the list.
void TestTulostaPalkkalaskelmia::allPaysLeaveNoEmptyPage_data()
{
    // rivitonta is the number of the pay whose rows are removed, with 0 meaning none; pays 1 to 3
    // belong to employees 1 to 3.
    QTest::addColumn<int>("rivitonta");
    QTest::addColumn<QStringList>("sivut");
    QTest::newRow("kaikilla rivejä") << 0 << QStringList{"Aho Aino", "Berg Bo", "Cedergren Cecilia"};
    QTest::newRow("viimeinen riviton") << 3 << QStringList{"Aho Aino", "Berg Bo"};
    QTest::newRow("keskimmäinen riviton") << 2 << QStringList{"Aho Aino", "Cedergren Cecilia"};
    QTest::newRow("ensimmäinen riviton") << 1 << QStringList{"Berg Bo", "Cedergren Cecilia"};
}

void TestTulostaPalkkalaskelmia::allPaysLeaveNoEmptyPage()
{
    QFETCH(int, rivitonta);
    QFETCH(QStringList, sivut);
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(3, 3, QStringLiteral("Cedergren Cecilia"), QStringLiteral("2017-05-05"), 1, QString());
    // Deleting the rows leaves the pay itself in place, so only the row check can keep it off the
    // print.
    if (rivitonta)
        m_yritys->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = ?"), {rivitonta});
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.rbKaikkiPalkat->isChecked());
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnTulosta")), Qt::LeftButton);
    // The pays come in the order the database keeps them: each of them is
    // the last one in one of the rows.
    QCOMPARE(m_sivut.size(), 1);
    // Sorted because the names are compared, not the page order, which the comment below leaves to
    // the database.
    QStringList tulostetut = m_sivut.first();
    tulostetut.sort();
    QCOMPARE(tulostetut, sivut);
    QCOMPARE(m_viestit.virheet, QStringList());
    // The pay left out is named before the print.
    const QStringList nimet = {QStringLiteral("Aho Aino, maksupäivä 5.4.2017"), QStringLiteral("Berg Bo, maksupäivä 5.4.2017"),
                               QStringLiteral("Cedergren Cecilia, maksupäivä 5.5.2017")};
    // The pay left out is named from nimet by its number. For example, rivitonta 2 gives "Berg Bo,
    // maksupäivä 5.4.2017" and the closing line about the other slips.
    QCOMPARE(m_viestit.tiedot,
             rivitonta ? QStringList {QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n")
                                      + nimet[rivitonta - 1]
                                      + QStringLiteral(": palkalla ei ole palkkarivejä\n\nMuiden palkkojen laskelmat "
                                                       "tulostetaan.")}
                       : QStringList());
}

void TestTulostaPalkkalaskelmia::employeeRangeBackwardsSelectsNothing()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    d.rbKaikkiPalkat->setChecked(true);
    d.cbRajausTyontekija->setChecked(true);
    // Berg Bo to Aho Aino runs backwards, so the BETWEEN in Valilla matches no one.
    d.comboTyontekija1->setCurrentText(QStringLiteral("Berg Bo"));
    d.comboTyontekija2->setCurrentText(QStringLiteral("Aho Aino"));
    d.btnTulostaClick();
    QCOMPARE(m_kyselyt.size(), 0);
    QCOMPARE(tulostetut(), QList<int>());
    QCOMPARE(m_viestit.virheet, QStringList());
    // Only one notice is counted; no error is raised and no print reaches setup.
    QCOMPARE(m_viestit.tiedot.size(), 1);
}

// An employee of 30 + 30 characters is chosen like any other, alone or at
// either end of a range, though his pays keep his name cut; so is one
// renamed since his pay. The list runs in Finnish order: Ä after H.
void TestTulostaPalkkalaskelmia::aLongNamedEmployeesPaysAreChosen_data()
{
    QTest::addColumn<QString>("nimi1");
    QTest::addColumn<QString>("nimi2");
    QTest::addColumn<QList<int>>("tulostetut");
    // An empty second name chooses the one employee by number, pay 4.
    QTest::newRow("hän yksin") << PitkaNimi << QString() << QList<int> {4};
    QTest::newRow("hän molemmissa päissä") << PitkaNimi << PitkaNimi << QList<int> {4};
    // Pay 3 keeps the name Aaltonen Cecilia, which sorts before Berg. It is still taken because
    // employee 3 is in the register as Cedergren Cecilia, and the register name is the one
    // compared.
    QTest::newRow("välin lopussa") << QStringLiteral("Berg Bo") << PitkaNimi << QList<int> {2, 3, 4};
    // Ärrälä Eero closes the range, so pays 4 and 5 are chosen.
    QTest::newRow("välin alussa") << PitkaNimi << QStringLiteral("Ärrälä Eero") << QList<int> {4, 5};
    QTest::newRow("kaikki") << QStringLiteral("Aho Aino") << QStringLiteral("Ärrälä Eero") << QList<int> {1, 2, 3, 4, 5};
    QTest::newRow("nimensä vaihtanut yksin") << QStringLiteral("Cedergren Cecilia") << QString() << QList<int> {3};
    // Choosing by the register name finds pay 3 although the name it keeps sorts outside the
    // range.
    QTest::newRow("nimensä vaihtanut välillä") << QStringLiteral("Berg Bo") << QStringLiteral("Cedergren Cecilia")
                                               << QList<int> {2, 3};
}

void TestTulostaPalkkalaskelmia::aLongNamedEmployeesPaysAreChosen()
{
    QFETCH(QString, nimi1);
    QFETCH(QString, nimi2);
    QFETCH(QList<int>, tulostetut);
    m_yritys->lisaaHenkilo(4, PitkaSukunimi, PitkatEtunimet);
    m_yritys->lisaaHenkilo(5, QStringLiteral("Ärrälä"), QStringLiteral("Eero"));
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    // Cecilia's pay was made before she took her name.
    lisaaPalkka(3, 3, QStringLiteral("Aaltonen Cecilia"), QStringLiteral("2017-04-05"), 1, QString());
    // The pay keeps the 50-character cut of the name, while the register holds the whole 61.
    lisaaPalkka(4, 4, PitkaNimi.left(50), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(5, 5, QStringLiteral("Ärrälä Eero"), QStringLiteral("2017-04-05"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QVERIFY(d.rbKaikkiPalkat->isChecked());
    QTest::mouseClick(d.cbRajausTyontekija, Qt::LeftButton, {}, QPoint(4, d.cbRajausTyontekija->height() / 2));
    QVERIFY(d.cbRajausTyontekija->isChecked());
    // Index 4 comes after the empty entry and the three first employees.
    QCOMPARE(d.comboTyontekija1->findText(PitkaNimi), 4);
    d.comboTyontekija1->setCurrentIndex(d.comboTyontekija1->findText(nimi1));
    // An empty nimi2 uses index 0, whose text is empty, so the next comparison still holds.
    d.comboTyontekija2->setCurrentIndex(nimi2.isEmpty() ? 0 : d.comboTyontekija2->findText(nimi2));
    QCOMPARE(d.comboTyontekija1->currentText(), nimi1);
    QCOMPARE(d.comboTyontekija2->currentText(), nimi2);
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnTulosta")), Qt::LeftButton);
    QCOMPARE(this->tulostetut(), tulostetut);
    QCOMPARE(m_sivut.size(), 1);
    // Only the count of pages is compared, since the page hook cannot name the long-named employee
    // or Ärrälä Eero.
    QCOMPARE(m_sivut.first().size(), tulostetut.size());
    QCOMPARE(m_viestit.tiedot, QStringList());
    QCOMPARE(m_viestit.virheet, QStringList());
}

// A pay of the long-named employee that cannot be printed is named with
// his whole name, not with the 50 characters the pay keeps.
void TestTulostaPalkkalaskelmia::aLongNameIsNamedWhole()
{
    m_yritys->lisaaHenkilo(4, PitkaSukunimi, PitkatEtunimet);
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(4, 4, PitkaNimi.left(50), QStringLiteral("2017-04-05"), 1, QString());
    // Removing pay 4's rows makes it the unprintable one, so the notice has to name it.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = 4"));
    TFormTulostaPalkkalaskelmia &d = dialogi();
    d.rbKaikkiPalkat->setChecked(true);
    d.btnTulostaClick();
    QCOMPARE(tulostetut(), QList<int> {1});
    // The notice shows the register's full 61-character name, not the 50 the pay keeps.
    QCOMPARE(m_viestit.tiedot, QStringList {QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n")
                                            + PitkaNimi
                                            + QStringLiteral(", maksupäivä 5.4.2017: palkalla ei ole palkkarivejä\n\n"
                                                             "Muiden palkkojen laskelmat tulostetaan.")});
}

// "Kaikki palkat" whose choice finds no pay prints nothing, not even an
// empty print, and says so with what to check.
void TestTulostaPalkkalaskelmia::allPaysFindingNothingSaySo_data()
{
    QTest::addColumn<bool>("palkkoja");
    QTest::addColumn<QDate>("maksupaiva");
    QTest::addColumn<QString>("vaihe");
    QTest::newRow("ei palkkoja lainkaan") << false << QDate() << QString();
    // The pays are on the fifth, so the sixth and, in the next row, the fourth find nothing.
    QTest::newRow("maksupäivä ilman palkkoja") << true << QDate(2017, 4, 6) << QString();
    QTest::newRow("päivää ennen") << true << QDate(2017, 4, 4) << QString();
    // The pays are at stages 1 and 0, so Maksettu, stage 2, finds none.
    QTest::newRow("vaihe ilman palkkoja") << true << QDate() << QStringLiteral("Maksettu");
}

void TestTulostaPalkkalaskelmia::allPaysFindingNothingSaySo()
{
    QFETCH(bool, palkkoja);
    QFETCH(QDate, maksupaiva);
    QFETCH(QString, vaihe);
    if (palkkoja) {
        lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
        lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 0, QString());
    }
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(d.rbKaikkiPalkat->isChecked());
    if (maksupaiva.isValid()) {
        d.cbRajausMaksupaiva->setChecked(true);
        d.EditMaksupaiva1->setDate(maksupaiva);
    }
    if (!vaihe.isEmpty()) {
        d.cbRajausVaihe->setChecked(true);
        d.comboVaihe->setCurrentText(vaihe);
    }
    d.btnTulostaClick();
    // Besides the notice, nothing happened: no statement, no page and no flag.
    QCOMPARE(m_kyselyt, QStringList());
    QCOMPARE(m_sivut, QList<QStringList>());
    QCOMPARE(tulostetut(), QList<int>());
    QCOMPARE(m_viestit.tiedot, QStringList {eiLoytynyt(2017)});
}

// Every choice takes the pays of the company's pay year only: a year's
// paid pays are not found from the next year, which says so before it asks
// anything.
void TestTulostaPalkkalaskelmia::onlyThePayYearsPays_data()
{
    QTest::addColumn<bool>("merkityt");
    QTest::addColumn<QString>("vaihe");
    QTest::addColumn<QString>("tyontekija");
    QTest::addColumn<int>("palkkavuosi");
    QTest::addColumn<QList<int>>("odotetut");
    QTest::newRow("kaikki palkat") << false << QString() << QString() << 2017 << QList<int> {3, 4};
    QTest::newRow("maksetut") << false << QStringLiteral("Maksettu") << QString() << 2017 << QList<int> {4};
    QTest::newRow("merkityt") << true << QString() << QString() << 2017 << QList<int> {3};
    QTest::newRow("työntekijän") << false << QString() << QStringLiteral("Aho Aino") << 2017 << QList<int> {3};
    QTest::newRow("maksetut seuraavana vuonna") << false << QStringLiteral("Maksettu") << QString() << 2018 << QList<int>();
    QTest::newRow("merkityt seuraavana vuonna") << true << QString() << QString() << 2018 << QList<int>();
}

void TestTulostaPalkkalaskelmia::onlyThePayYearsPays()
{
    QFETCH(bool, merkityt);
    QFETCH(QString, vaihe);
    QFETCH(QString, tyontekija);
    QFETCH(int, palkkavuosi);
    QFETCH(QList<int>, odotetut);
    // Pays 1 and 2 fall in 2016, at stage 2, and only pay 1 is marked. In 2017, pay 3 is marked at
    // stage 1 and pay 4 is unmarked at stage 2.
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2016-04-05"), 2, QStringLiteral("X"), 2016);
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2016-05-05"), 2, QString(), 2016);
    lisaaPalkka(3, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    lisaaPalkka(4, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-05-05"), 2, QString());
    // The pay year is written before dialogi opens the company.
    m_yritys->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Palkkavuosi = ?"), {palkkavuosi});
    TFormTulostaPalkkalaskelmia &d = dialogi();
    (merkityt ? d.rbMerkitytPalkat : d.rbKaikkiPalkat)->setChecked(true);
    if (!vaihe.isEmpty()) {
        d.cbRajausVaihe->setChecked(true);
        d.comboVaihe->setCurrentText(vaihe);
    }
    if (!tyontekija.isEmpty()) {
        d.cbRajausTyontekija->setChecked(true);
        d.comboTyontekija1->setCurrentText(tyontekija);
        // Index 0 leaves the second end empty, so the employee is chosen alone by number.
        d.comboTyontekija2->setCurrentIndex(0);
    }
    d.btnTulostaClick();
    QCOMPARE(tulostetut(), odotetut);
    QCOMPARE(m_viestit.virheet, QStringList());
    if (odotetut.isEmpty()) {
        // Nothing asked: the print setup never opened.
        QCOMPARE(m_kyselyt, QStringList());
        QCOMPARE(m_viestit.tiedot, QStringList {eiLoytynyt(palkkavuosi)});
    } else {
        // A found pay means exactly one print, with one page per pay expected.
        QCOMPARE(m_kyselyt.size(), 1);
        QCOMPARE(m_sivut.size(), 1);
        QCOMPARE(m_sivut.first().size(), odotetut.size());
        QCOMPARE(m_viestit.tiedot, QStringList());
    }
}

// A pay without rows and a pay whose employee is gone are named with why;
// the others are printed and marked printed.
void TestTulostaPalkkalaskelmia::paysThatCannotBePrintedAreNamed()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    // Employee 9 is not in the register, which is the second reason a pay cannot be printed.
    lisaaPalkka(3, 9, QStringLiteral("Entinen Eero"), QStringLiteral("2017-04-20"), 1, QString());
    // Pay 2 loses its rows, which is the first reason.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2"));
    TFormTulostaPalkkalaskelmia &d = dialogi();
    d.rbKaikkiPalkat->setChecked(true);
    d.btnTulostaClick();
    QCOMPARE(tulostetut(), QList<int> {1});
    QCOMPARE(m_sivut, QList<QStringList> {{QStringLiteral("Aho Aino")}});
    // Both pays are named in number order, each with its own reason, before the closing line about
    // the other slips.
    QCOMPARE(m_viestit.tiedot,
             QStringList {QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n"
                                         "Berg Bo, maksupäivä 5.4.2017: palkalla ei ole palkkarivejä\n"
                                         "Entinen Eero, maksupäivä 20.4.2017: työntekijää ei löydy "
                                         "työntekijärekisteristä\n\nMuiden palkkojen laskelmat tulostetaan.")});
    QCOMPARE(m_viestit.virheet, QStringList());
}

// A range of names takes the pay of an employee gone from the register by
// the name the pay keeps, and names it among those that cannot be printed;
// one outside the range is not named.
void TestTulostaPalkkalaskelmia::aRangeNamesARemovedEmployeesPay()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QString());
    // Employee 9 is not in the register. The pay's name Berg Britta sorts between Aho Aino and
    // Cedergren Cecilia, so Valilla's second branch takes it.
    lisaaPalkka(3, 9, QStringLiteral("Berg Britta"), QStringLiteral("2017-04-20"), 1, QString());
    // Ö sorts after C in Finnish order, so this removed employee's pay lies outside the range and
    // is not named.
    lisaaPalkka(4, 8, QStringLiteral("Ö Entinen"), QStringLiteral("2017-04-20"), 1, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    d.rbKaikkiPalkat->setChecked(true);
    QTest::mouseClick(d.cbRajausTyontekija, Qt::LeftButton, {}, QPoint(4, d.cbRajausTyontekija->height() / 2));
    d.comboTyontekija1->setCurrentIndex(d.comboTyontekija1->findText(QStringLiteral("Aho Aino")));
    d.comboTyontekija2->setCurrentIndex(d.comboTyontekija2->findText(QStringLiteral("Cedergren Cecilia")));
    QCOMPARE(d.comboTyontekija2->currentText(), QStringLiteral("Cedergren Cecilia"));
    d.btnTulostaClick();
    // The parentheses keep the braced list from being split by the macro's commas.
    QCOMPARE(tulostetut(), (QList<int> {1, 2}));
    QCOMPARE(m_viestit.tiedot,
             QStringList {QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n"
                                         "Berg Britta, maksupäivä 20.4.2017: työntekijää ei löydy "
                                         "työntekijärekisteristä\n\nMuiden palkkojen laskelmat tulostetaan.")});
}

// When no slip of the choice can be printed, that is said and no print is asked for.
void TestTulostaPalkkalaskelmia::nothingPrintableAsksNothing()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    // With every row gone, no marked pay can be printed.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit"));
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(d.rbMerkitytPalkat->isChecked());
    d.btnTulostaClick();
    QCOMPARE(m_kyselyt, QStringList());
    QCOMPARE(tulostetut(), QList<int>());
    // When nothing is left, the closing line says that no slip will be printed instead of
    // promising the others.
    QCOMPARE(m_viestit.tiedot,
             QStringList {QStringLiteral("Näiden palkkojen palkkalaskelmaa ei voi tulostaa:\n"
                                         "Aho Aino, maksupäivä 5.4.2017: palkalla ei ole palkkarivejä\n\n"
                                         "Yhtään palkkalaskelmaa ei tulosteta.")});
}

// The main window's list showing other pays hides none from the slips, and
// shows what it showed afterwards.
void TestTulostaPalkkalaskelmia::payListFilterDoesNotHidePays()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 0, QString());
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 2, QString());
    TFormTulostaPalkkalaskelmia &d = dialogi();
    Table &lista = *DModVN->Tb_VN_PALKAT;
    // The main list now shows only stage 0, which is pay 1.
    lista.setFilter(QStringLiteral("Palkkavuosi=2017 AND PVaihe=0"));
    lista.setFiltered(true);
    QCOMPARE(lista.recordCount(), 1);
    d.rbKaikkiPalkat->setChecked(true);
    d.cbRajausVaihe->setChecked(true);
    // Maksettu is stage 2, which is the pay the main list hides.
    d.comboVaihe->setCurrentText(QStringLiteral("Maksettu"));
    d.btnTulostaClick();
    QCOMPARE(tulostetut(), QList<int> {2});
    QCOMPARE(m_sivut, QList<QStringList> {{QStringLiteral("Berg Bo")}});
    QCOMPARE(m_viestit.tiedot, QStringList());
    // After the print, the list's filter, record count and current pay 1 are all as they were
    // before.
    QCOMPARE(lista.filter(), QStringLiteral("Palkkavuosi=2017 AND PVaihe=0"));
    QCOMPARE(lista.recordCount(), 1);
    QCOMPARE(lista.fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 1);
}

// Each choice finds its pays and their rows by an index, whatever the number of pays.
void TestTulostaPalkkalaskelmia::everyChoiceFindsItsPaysByAnIndex_data()
{
    QTest::addColumn<bool>("merkityt");
    QTest::addColumn<bool>("maksupaiva");
    QTest::addColumn<bool>("tyontekija");
    QTest::addColumn<bool>("vaihe");
    QTest::newRow("kaikki") << false << false << false << false;
    QTest::newRow("merkityt") << true << false << false << false;
    QTest::newRow("maksupäivät") << false << true << false << false;
    QTest::newRow("työntekijät") << false << false << true << false;
    QTest::newRow("vaihe") << false << false << false << true;
    QTest::newRow("merkityt kaikin rajauksin") << true << true << true << true;
}

void TestTulostaPalkkalaskelmia::everyChoiceFindsItsPaysByAnIndex()
{
    QFETCH(bool, merkityt);
    QFETCH(bool, maksupaiva);
    QFETCH(bool, tyontekija);
    QFETCH(bool, vaihe);
    // Both pays are marked, dated in April and at stage 1, so each combination of choices below
    // would take both of them.
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    lisaaPalkka(2, 2, QStringLiteral("Berg Bo"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    // Pay 2 loses its rows, so pay 1 is the only one printed under every combination.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PalkkaRivit WHERE PrPalkkaNro = 2"));
    TFormTulostaPalkkalaskelmia &d = dialogi();
    (merkityt ? d.rbMerkitytPalkat : d.rbKaikkiPalkat)->setChecked(true);
    // Each box is ticked from the data row, while the fields behind it are filled in every case;
    // unticked fields must not narrow anything.
    d.cbRajausMaksupaiva->setChecked(maksupaiva);
    d.EditMaksupaiva1->setDate(QDate(2017, 4, 1));
    d.EditMaksupaiva2->setDate(QDate(2017, 4, 30));
    d.cbRajausTyontekija->setChecked(tyontekija);
    d.comboTyontekija1->setCurrentText(QStringLiteral("Aho Aino"));
    d.comboTyontekija2->setCurrentText(QStringLiteral("Berg Bo"));
    d.cbRajausVaihe->setChecked(vaihe);
    d.comboVaihe->setCurrentText(QStringLiteral("Hyväksytty"));
    // The main window's list shows the pay year.
    DModVN->Tb_VN_PALKAT->setFilter(QStringLiteral("Palkkavuosi=2017"));
    DModVN->Tb_VN_PALKAT->setFiltered(true);
    // The recorder captures the statements run while it exists, so it is created only after the
    // setup above.
    KyselyTallenne tallenne;
    d.btnTulostaClick();
    QCOMPARE(tulostetut(), QList<int> {1});
    // At least one statement must test for rows with NOT (EXISTS.
    QVERIFY(!tallenne.lauseet().filter(QStringLiteral("NOT (EXISTS")).isEmpty());
    // taydetLuvut is expected to be empty.
    QCOMPARE(tallenne.taydetLuvut(), QStringList());
}

void TestTulostaPalkkalaskelmia::cancelledBatchMarksNothing()
{
    lisaaPalkka(1, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    // peruttu makes the setup hook abort the print.
    TFormTulostaPalkkalaskelmia &d = dialogi(true);
    d.btnTulostaClick();
    // The setup was reached once, yet the aborted print marks no pay printed.
    QCOMPARE(m_kyselyt.size(), 1);
    QCOMPARE(tulostetut(), QList<int>());
}

void TestTulostaPalkkalaskelmia::placementIsKeptBetweenRuns()
{
    TFormTulostaPalkkalaskelmia &d = dialogi();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // The new size differs from the first in both width and height, so a kept size cannot be
    // mistaken for the default.
    const QSize koko = d.size() + QSize(73, 41);
    d.resize(koko);
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnPeruuta")), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    // A second dialog, built after the first was cancelled, must open at the size the user left.
    const TFormTulostaPalkkalaskelmia toinen(nullptr, &m_viestit);
    QCOMPARE(toinen.size(), koko);
}

// Killed anywhere, the marking leaves every pay as it was or every one printed.
void TestTulostaPalkkalaskelmia::markingPrintedSurvivesACrash()
{
    // Five marked pays of one employee. Pay 3 is left out of the marking, so a state where all are
    // marked differs from the all-marked state being tested.
    for (int nro = 1; nro <= 5; ++nro)
        lisaaPalkka(nro, 1, QStringLiteral("Aho Aino"), QStringLiteral("2017-04-05"), 1, QStringLiteral("X"));
    QTemporaryDir kansio;
    const QString lahdeKanta = QDir(m_yritys->yritysHakemisto()).filePath(Database::FileName);
    const QString kanta = kansio.filePath(Database::FileName);
    crashtrial::Trial koe;
    koe.arrange = [&] {
        // Each trial starts from an unmarked copy of the company's database in a temporary folder.
        QFile::remove(kanta);
        QVERIFY(QFile::copy(lahdeKanta, kanta));
    };
    koe.operation = [&] {
        Database db;
        db.open(kansio.path());
        // The marking runs on the copy through its own connection.
        MerkitseTulostetuiksi(db, {1, 2, 4, 5});
    };
    // Only VN_PALKAT is dumped, as that is where the flags change.
    koe.state = [&] { return crashtrial::dump(kanta, {QStringLiteral("VN_PALKAT")}); };
    // The run is expected to report nothing, shown as an empty string.
    QCOMPARE(crashtrial::run(koe), QString());
}

VX_TEST_MAIN(TestTulostaPalkkalaskelmia)
#include "tst_tulostapalkkalaskelmia.moc"
