/*
 * Qt tests for pay-slip printing through TFormTulosta, each run against a fresh company database.
 * A test inserts pays into VN_PALKAT and rows into VN_PalkkaRivit, then builds a hub on the
 * project resources/Vexaro.rav. It calls TulostaPalkkalaskelma or TulostaValitutPalkkalaskelmat
 * and checks the return value, the rendered pages or PDF text, the report parameters and the
 * recorded errors. It also checks what the printer leaves behind in the pay-type table Tb_PL, the
 * query QueryPalkkarivit and the copies setting. init publishes the control settings through the
 * global OhjaustiedotOlio before any hub exists, and cleanup clears that pointer before freeing
 * them.
 */
#include "data/palkkayritys.h"
#include "raporttiteksti.h"

#include "data/ohjaustiedot.h"
#include "data/oletukset.h"
#include "platform/db/query.h"
#include "platform/db/table.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/fitcheck.h"
#include "platform/report/renderers.h"
#include "printing/tulosta.h"

#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

class TestPalkkalaskelma : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void payWithoutRowsIsNotPrinted();
    void slipLeavesThePayTypesAsFound_data();
    void slipLeavesThePayTypesAsFound();
    void missingPayOrEmployeePrintsNothing_data();
    void missingPayOrEmployeePrintsNothing();
    void copiesOfFirstPrintAndReprint_data();
    void copiesOfFirstPrintAndReprint();
    void cancelledSetupIsNotPrinted();
    void slipParameters_data();
    void slipParameters();
    void slipToPdfHoldsEmployeePeriodRowsAndNet();
    void slipRowsNamedByPayType_data();
    void slipRowsNamedByPayType();
    void slipRowsShowWholeWithTheirPercent();
    void batchPrintsSlipsWithRowsOnePagePerSlip();
    void batchCancelled();

private:
    // An approved, marked pay for March 2017, paid 5.4.2017, with three rows when `rivit`.
    void lisaaPalkka(int palkkaNro, int tekijaNro, int tulostettu, bool rivit);
    // Rows of pay 1 of employee 1: number, pay type, quantity, unit price, percent, total, text.
    void lisaaRivit(const QList<QVariantList> &rivit);
    // Replaces any earlier hub, so a reference from a previous call dangles after this one; the
    // returned reference lives until the next hub or until cleanup.
    TFormTulosta &hub();
    // A hub whose print setup is the hook `asetus`, then keeps the pages.
    TFormTulosta &kysyvaHub(report::ReportSystem::Hook asetus);

    // The test company; its virheet list collects the error messages that printing reports, and
    // tests compare it exactly.
    std::unique_ptr<PalkkaYritys> m_yritys;
    // Control settings read by printing, including the slip copies count that
    // copiesOfFirstPrintAndReprint sets and reads back.
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<TFormTulosta> m_hub;
};

void TestPalkkalaskelma::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Mäkinen"), QStringLiteral("Maija"));
    // Employee 1 gets both a domestic and a foreign address, so slipParameters can tell from the
    // page text which one the slip chose.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET LahiOs = 'Peltotie 3', PostiNro = '61800', "
                                 "PostiPaikka = 'KAUHAJOKI', UlkomLahiOs = 'Storgatan 9', UlkomPostiNro = '90325', "
                                 "UlkomKaupunki = 'UMEÅ'"));
    // A second employee whose name the batch test looks for on the second page.
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    // The callback ignores its message and number, so settings problems neither stop nor fail a
    // test.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    // Printing code reaches the settings through this global, so it must be set before any hub
    // prints.
    OhjaustiedotOlio = m_ohjaus.get();
}

void TestPalkkalaskelma::cleanup()
{
    // The hub goes first, and the global pointer is cleared before the object it points to is
    // freed, so no test sees a pointer to freed settings.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

void TestPalkkalaskelma::lisaaPalkka(int palkkaNro, int tekijaNro, int tulostettu, bool rivit)
{
    // Brutto 2 583,75 is 2 520,00 + 63,75 from the rows below, and SaaRahaa 1 938,27 is 2 583,75 −
    // 542,59 − 102,89. Pvaihe 1 marks the pay approved, Valittu 'X' puts it in the batch
    // selection, and tulostettu lets a test make it a reprint.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, "
                                 "LoppuuPvm, KuittausPvm, Pvm_kpl, Brutto, Ennakot, Vero, SaaRahaa, Pvaihe, Tulostettu, "
                                 "Valittu) VALUES (?, 2017, ?, 'Mäkinen Maija', '2017-03-01', '2017-03-31', "
                                 "'2017-04-05', 31, 2583.75, 542.59, 542.59, 1938.27, 1, ?, 'X')"),
                  {palkkaNro, tekijaNro, tulostettu});
    // A pay left without rows is refused by the printer with an error message.
    if (!rivit)
        return;
    // Each row holds number, pay type, quantity, unit price, total and text; 160 × 15,75 = 2
    // 520,00 and 8,5 × 7,5 = 63,75.
    const QList<QVariantList> r = {{1, 1001, 160.0, 15.75, 2520.0, QStringLiteral("Tuntipalkka")},
                                   {2, 1002, 8.5, 7.5, 63.75, QStringLiteral("Iltalisä")},
                                   {3, 4001, 1.0, 102.89, 102.89, QStringLiteral("Työeläke- ja työttömyysmaksu")}};
    // The pay and employee numbers are prepended so each list fills all eight placeholders.
    for (const QVariantList &rivi : r)
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, "
                                     "PrAhinta, PrYhteensa, PrSelite) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      QVariantList {palkkaNro, tekijaNro} + rivi);
}

void TestPalkkalaskelma::lisaaRivit(const QList<QVariantList> &rivit)
{
    // The rows always go to pay 1 of employee 1, so the test must first create that pay with
    // lisaaPalkka(1, 1, ...). A null QVariant in the percent place stores NULL in PrKerroin.
    for (const QVariantList &rivi : rivit)
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, "
                                     "PrAhinta, PrKerroin, PrYhteensa, PrSelite) VALUES (1, 1, ?, ?, ?, ?, ?, ?, ?)"),
                      rivi);
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestPalkkalaskelma::hub()
{
    // The company is opened on the first hub only, so rows inserted before it are in the database
    // the printer reads.
    if (!m_yritys->dm)
        m_yritys->avaa();
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    // Unlike kysyvaHub, no setup hook is installed here, so printing runs without any setup step a
    // test could observe.
    m_hub->RvSystem->setPagesOnly();
    return *m_hub;
}

TFormTulosta &TestPalkkalaskelma::kysyvaHub(report::ReportSystem::Hook asetus)
{
    if (!m_yritys->dm)
        m_yritys->avaa();
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    // The pages are still kept rather than sent anywhere, but the setup now goes through the hook.
    // In Show mode the hook can read the copies offered or abort the job.
    m_hub->RvSystem->defaultDestination = report::ReportSystem::Destination::Pages;
    // Keeps the job from showing a status display during the test.
    m_hub->RvSystem->showStatus = false;
    m_hub->RvSystem->overrideSetup = std::move(asetus);
    return *m_hub;
}

void TestPalkkalaskelma::payWithoutRowsIsNotPrinted()
{
    lisaaPalkka(1, 1, 0, false);
    TFormTulosta &h = hub();
    // Failure is reported by the return value together with the message below, and no page is
    // rendered.
    QVERIFY(!h.TulostaPalkkalaskelma(1, false));
    QCOMPARE(m_yritys->virheet, QStringList {QStringLiteral("Palkkalaskelmalla ei ole yhtään palkkariviä!")});
    QVERIFY(h.RvSystem->document().pages.empty());
    // Even on failure the pay-type table is left filtered to the pay year, and the row query is
    // closed.
    QVERIFY(DModVN->Tb_PL->filtered());
    QCOMPARE(DModVN->Tb_PL->filter(), QStringLiteral("PLPalkkaVuosi=2017"));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkkarivit"))->isActive());
    // A refused slip does not mark the pay as printed.
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT Tulostettu FROM VN_PALKAT")).toInt(), 0);
}

void TestPalkkalaskelma::slipLeavesThePayTypesAsFound_data()
{
    QTest::addColumn<bool>("rivit");
    QTest::addColumn<bool>("suodatettu");
    QTest::newRow("printed, the pay year's types") << true << true;
    QTest::newRow("without rows, the pay year's types") << false << true;
    // The unfiltered case checks that the printer restores the table's filtered flag as found and
    // does not force it on.
    QTest::newRow("printed, every year's types") << true << false;
}

// The slip shows the pay types of the pay year and leaves the pay-type table
// as it found it: a window that edits the pay year's rows after a slip edits
// them and not the year before's.
void TestPalkkalaskelma::slipLeavesThePayTypesAsFound()
{
    QFETCH(bool, rivit);
    QFETCH(bool, suodatettu);
    lisaaPalkka(1, 1, 0, rivit);
    TFormTulosta &h = hub();
    Table &pl = *DModVN->Tb_PL;
    // Opening the company already filters the pay types to 2017, the year of the inserted pay.
    QCOMPARE(pl.filter(), QStringLiteral("PLPalkkaVuosi=2017"));
    QVERIFY(pl.filtered());
    // The flag is changed before printing, so the checks below show the printer puts back whatever
    // state it found.
    pl.setFiltered(suodatettu);
    // The result is true only when the pay has rows; both outcomes must leave the table unchanged.
    QCOMPARE(h.TulostaPalkkalaskelma(1, false), rivit);
    QCOMPARE(pl.filter(), QStringLiteral("PLPalkkaVuosi=2017"));
    QCOMPARE(pl.filtered(), suodatettu);
}

void TestPalkkalaskelma::missingPayOrEmployeePrintsNothing_data()
{
    QTest::addColumn<int>("palkka");
    QTest::addColumn<int>("tekija");
    // Pay 9 does not exist.
    QTest::newRow("no such pay") << 9 << 1;
    // Pay 1 exists, but it belongs to employee 5, who has no row in VN_HENKILOT.
    QTest::newRow("no such employee") << 1 << 5;
}

void TestPalkkalaskelma::missingPayOrEmployeePrintsNothing()
{
    QFETCH(int, palkka);
    QFETCH(int, tekija);
    lisaaPalkka(1, tekija, 0, true);
    TFormTulosta &h = hub();
    QVERIFY(!h.TulostaPalkkalaskelma(palkka, false));
    QVERIFY(h.RvSystem->document().pages.empty());
    // Unlike a rowless pay, a missing pay or employee fails without any error message.
    QCOMPARE(m_yritys->virheet, QStringList());
}

void TestPalkkalaskelma::copiesOfFirstPrintAndReprint_data()
{
    QTest::addColumn<QString>("asetus");   // [Tulostus] PalkkalaskelmaKopioidenMaara, empty: missing
    QTest::addColumn<int>("tulostettu");
    QTest::addColumn<int>("kopiot");
    QTest::addColumn<QString>("kirjattu");
    // Setting 3 on a first print offers 3 copies and keeps 3.
    QTest::newRow("first print, 3") << "3" << 0 << 3 << "3";
    // A setting of 0 is offered as 1 copy and stored back as 1, as is a missing setting in the
    // next row.
    QTest::newRow("first print, 0 is 1") << "0" << 0 << 1 << "1";
    QTest::newRow("first print, missing is 1") << "" << 0 << 1 << "1";
    // A pay already printed offers a single copy, but the stored setting stays 3.
    QTest::newRow("reprint") << "3" << 1 << 1 << "3";
}

// The copies the print setup offers, and the setting after the print.
void TestPalkkalaskelma::copiesOfFirstPrintAndReprint()
{
    QFETCH(QString, asetus);
    QFETCH(int, tulostettu);
    QFETCH(int, kopiot);
    QFETCH(QString, kirjattu);
    // An empty column leaves the setting unset, to exercise the missing case.
    if (!asetus.isEmpty())
        m_ohjaus->SetPalkkalaskelmaKopioidenMaara(asetus.toInt());
    lisaaPalkka(1, 1, tulostettu, true);
    QList<int> tarjotut;
    // The hook records the copies the system holds when the setup is shown. It does not abort, so
    // the job goes on.
    TFormTulosta &h = kysyvaHub([&](report::ReportSystem &s, report::ReportSystem::HookMode m) {
        if (m == report::ReportSystem::HookMode::Show)
            tarjotut << s.copies;
    });
    QVERIFY(h.TulostaPalkkalaskelma(1, false));
    // Exactly one setup is shown per slip.
    QCOMPARE(tarjotut, QList<int> {kopiot});
    // After the job the system's copies are back at 1, whatever was offered.
    QCOMPARE(h.RvSystem->copies, 1);
    QCOMPARE(QString::number(m_ohjaus->GetPalkkalaskelmaKopioidenMaara()), kirjattu);
}

void TestPalkkalaskelma::cancelledSetupIsNotPrinted()
{
    lisaaPalkka(1, 1, 0, true);
    TFormTulosta &h = kysyvaHub([](report::ReportSystem &s, report::ReportSystem::HookMode m) {
        if (m == report::ReportSystem::HookMode::Show)
            s.abort();
    });
    QVERIFY(!h.TulostaPalkkalaskelma(1, false));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkkarivit"))->isActive());
}

void TestPalkkalaskelma::slipParameters_data()
{
    QTest::addColumn<bool>("kuittaus");
    QTest::addColumn<bool>("ulkomainen");
    QTest::newRow("domestic") << false << false;
    QTest::newRow("cash receipt") << true << false;
    QTest::newRow("foreign address") << false << true;
}

void TestPalkkalaskelma::slipParameters()
{
    QFETCH(bool, kuittaus);
    QFETCH(bool, ulkomainen);
    lisaaPalkka(1, 1, 0, true);
    // Two pays of the same employee and year, so the year-to-date withholding covers more than the
    // printed pay.
    lisaaPalkka(2, 1, 0, true);
    // The earlier pay of the year withheld 542.59; in progress, it still counts on the slip.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET KuittausPvm = '2017-03-05', Pvaihe = 0 WHERE PalkkaNro = 1"));
    // Switches the employee between the domestic and the foreign address.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET UlkomaalaisenOsoite = ?"), {ulkomainen});
    TFormTulosta &h = hub();
    // A value left by an earlier slip must be cleared when this slip has no cash receipt.
    h.RvProject->setParameter(QStringLiteral("kuittaus"), QStringLiteral("on"));   // left by an earlier slip
    QVERIFY(h.TulostaPalkkalaskelma(2, kuittaus));
    report::ReportProject &p = *h.RvProject;
    // Dates are compared through DateToStr, so the expected text follows the same date format the
    // printer uses.
    QCOMPARE(p.parameter(QStringLiteral("JaksoAlku")), DateToStr(QDate(2017, 3, 1)));
    QCOMPARE(p.parameter(QStringLiteral("JaksoLoppu")), DateToStr(QDate(2017, 3, 31)));
    QCOMPARE(p.parameter(QStringLiteral("MaksuPvmParam")), DateToStr(QDate(2017, 4, 5)));
    QCOMPARE(p.parameter(QStringLiteral("VeroPvmKpl")), QStringLiteral("31"));
    // Thousands are separated by a non-breaking space (U+00A0), with a comma as the decimal mark.
    QCOMPARE(p.parameter(QStringLiteral("ennakot")), QStringLiteral("1\u00A0085,18")); // thousands apart
    QCOMPARE(p.parameter(QStringLiteral("tyovaline")), QStringLiteral("0,00"));
    QCOMPARE(p.parameter(QStringLiteral("kuittaus")), kuittaus ? QStringLiteral("on") : QString());
    QCOMPARE(p.parameter(QStringLiteral("ulkomaalaisenosoite")), ulkomainen ? QStringLiteral("on") : QString());
    // The project is closed once the slip is printed.
    QVERIFY(!p.isOpen());
    QVERIFY(DModVN->Tb_PL->filtered());
    QCOMPARE(DModVN->Tb_PL->filter(), QStringLiteral("PLPalkkaVuosi=2017"));

    const QString teksti = sivujenTeksti(h.RvSystem->document());
    // The cash-receipt sentence quotes the pay's net amount, SaaRahaa 1 938,27.
    QCOMPARE(teksti.contains(QStringLiteral("Olen vastaanottanut käteisenä 1\u00A0938,27 euroa.")), kuittaus);
    QCOMPARE(teksti.contains(QStringLiteral("Storgatan 9")), ulkomainen);
    QCOMPARE(teksti.contains(QStringLiteral("Peltotie 3")), !ulkomainen);
    QCOMPARE(m_yritys->virheet, QStringList());
}

void TestPalkkalaskelma::slipToPdfHoldsEmployeePeriodRowsAndNet()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The PDF check needs the external pdftotext tool, so the test is skipped where it is not
    // installed.
    if (pdftotext.isEmpty())
        QSKIP("pdftotext puuttuu");
    lisaaPalkka(1, 1, 0, true);
    TFormTulosta &h = hub();
    QTemporaryDir kansio;
    const QString pdf = kansio.filePath(QStringLiteral("palkkalaskelma.pdf"));
    // Sends this job to a PDF file instead of only keeping its pages.
    h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    // The cash receipt is on, which is why "Kuittaus" is among the expected texts.
    QVERIFY(h.TulostaPalkkalaskelma(1, true));
    QProcess p;
    // -layout keeps columns on their lines, and "-" writes the text to standard output for reading
    // below.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(30000));
    const QString teksti = QString::fromUtf8(p.readAllStandardOutput());
    // Names, the period and payment dates, each row's text and total, net, gross and withholding
    // must all appear in the extracted text.
    const QStringList odotetut = {"Mäkinen Maija",
                                  "Palkkakausi " + DateToStr(QDate(2017, 3, 1)) + " - " + DateToStr(QDate(2017, 3, 31)),
                                  "Maksupäivä " + DateToStr(QDate(2017, 4, 5)),
                                  "Tuntipalkka", "2 520,00", "Iltalisä", "63,75",
                                  "Työeläke- ja työttömyysmaksu", "102,89", "Maksetaan", "1 938,27", "2 583,75",
                                  "542,59", "Kuittaus"};
    for (const QString &o : odotetut)
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
}

// Each row is titled by its pay type's name with its own text after it; the
// internal EPA row and an unemployment-insurance row of no percent are no pay rows.
void TestPalkkalaskelma::slipRowsNamedByPayType_data()
{
    QTest::addColumn<double>("tvmProsentti");
    QTest::addColumn<QStringList>("naytetyt");
    QTest::addColumn<QStringList>("puuttuvat");
    // With a 1,5 % unemployment-insurance row, each shown row is titled by its pay type's name
    // followed by its own text. Only the EPA row stays off the slip.
    QTest::newRow("contributions") << 1.5
                                   << QStringList {"Tuntipalkka", "Työeläkemaksu, Työntekijän",
                                                   "Työttömyysvakuutusmaksu, Työntekijän", "Paikallinen lisä"}
                                   << QStringList {"EPA"};
    // At 0 % the unemployment-insurance row disappears too, while the pension row still shows.
    QTest::newRow("no unemployment insurance") << 0.0 << QStringList {"Työeläkemaksu, Työntekijän"}
                                               << QStringList {"EPA", "Työttömyysvakuutusmaksu"};
}

void TestPalkkalaskelma::slipRowsNamedByPayType()
{
    QFETCH(double, tvmProsentti);
    QFETCH(QStringList, naytetyt);
    QFETCH(QStringList, puuttuvat);
    const int tvmLaji = PalkkalajiTVM;
    // PalkkalajiTVM is a global; the scope guard restores it even when a failed QVERIFY returns
    // early, so later tests see the original value.
    const auto palauta = qScopeGuard([tvmLaji] { PalkkalajiTVM = tvmLaji; });
    // Makes pay type 8300 the unemployment-insurance type that the rows below use.
    PalkkalajiTVM = 8300;
    lisaaPalkka(1, 1, 0, false);
    // Replaces the 2017 pay types 1001, 8210 and 8300 with known names; the insert below would
    // clash with existing rows without this delete.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 AND PLNro IN (1001, 8210, 8300)"));
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi) VALUES "
                                 "(2017, 1001, 'Tuntipalkka'), (2017, 8210, 'Työeläkemaksu'), "
                                 "(2017, 8300, 'Työttömyysvakuutusmaksu')"));
    // Row 4's total scales with the percent: −38,10 at 1,5 % and 0 at 0 %. Row 2000, of pay type
    // 999999, is the EPA row.
    const QList<QVariantList> rivit = {{1, 1001, 160.0, 15.75, QVariant(), 2520.0, QStringLiteral("Tuntipalkka")},
                                       {2, 1002, 1.0, 20.0, QVariant(), 20.0, QStringLiteral("Paikallinen lisä")},
                                       {3, 8210, 1.0, 2540.0, 7.15, -181.61, QStringLiteral("Työntekijän")},
                                       {4, 8300, 1.0, 2540.0, tvmProsentti, -38.10 * tvmProsentti / 1.5,
                                        QStringLiteral("Työntekijän")},
                                       {2000, 999999, 1.0, 2540.0, QVariant(), 2540.0, QStringLiteral("EPA")}};
    lisaaRivit(rivit);
    TFormTulosta &h = hub();
    QVERIFY(h.TulostaPalkkalaskelma(1, false));
    // Texts are matched whole on the first page, so "Työeläkemaksu, Työntekijän" proves the name,
    // a comma and the row's own text appear together.
    const QStringList tekstit = h.RvSystem->document().pages.at(0).texts();
    for (const QString &n : naytetyt)
        QVERIFY2(tekstit.contains(n), qPrintable(n + QStringLiteral(" puuttuu: ") + tekstit.join(u'|')));
    for (const QString &p : puuttuvat) {
        // No text may even begin with a hidden row's name.
        for (const QString &t : tekstit)
            QVERIFY2(!t.startsWith(p), qPrintable(t));
    }
}

// A long row name wraps instead of being cut, and a row figured by a percent
// shows it: 1,00 x -2 432,00 x 7,30 % = -177,54. With VEXARO_KUVAT set, the
// slip's PDF is left in that folder, to look at.
void TestPalkkalaskelma::slipRowsShowWholeWithTheirPercent()
{
    lisaaPalkka(1, 1, 0, false);
    // Known 2017 names for the four pay types used below, cleared first as in the previous test.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = 2017 AND PLNro IN (1001, 8100, 8210, 8300)"));
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi) VALUES "
                                 "(2017, 1001, 'Kuukausipalkka'), (2017, 8100, 'Ennakonpidätys'), "
                                 "(2017, 8210, 'TyEL-maksu'), (2017, 8300, 'Työttömyysvakuutusmaksu')"));
    // The withholding formula and the pension text are long enough to force a wrap on the slip.
    const QString pidatys = QStringLiteral("1 200,00 € * 20,5% + 1 232,00 € * 38%");
    const QString tyel = QStringLiteral("työntekijä, 53–62-vuotias, korotettu maksu");
    const QList<QVariantList> rivit = {{1, 1001, 1.0, 2432.0, QVariant(), 2432.0, QStringLiteral("Kuukausipalkka")},
                                       {2, 8100, 1.0, -714.16, QVariant(), -714.16, pidatys},
                                       {3, 8210, 1.0, -2432.0, 7.3, -177.54, tyel},
                                       {4, 8300, 1.0, -2432.0, 1.5, -36.48, QStringLiteral("työntekijä")}};
    lisaaRivit(rivit);
    TFormTulosta &h = hub();
    QVERIFY(h.TulostaPalkkalaskelma(1, false));
    const report::Document &d = h.RvSystem->document();
    QStringList ongelmat;
    // fitProblems lists text that does not fit its place on the page; an empty list means the long
    // names wrapped instead of being cut.
    for (const report::FitProblem &o : report::fitProblems(d))
        ongelmat << o.toString();
    QVERIFY2(ongelmat.isEmpty(), qPrintable(ongelmat.join(u'\n')));
    // simplified() turns the line breaks of wrapped text into single spaces, so a wrapped name
    // still matches as one string.
    const QString teksti = sivujenTeksti(d).simplified();
    for (const QString &o : {QStringLiteral("Ennakonpidätys, ") + pidatys, QStringLiteral("TyEL-maksu, ") + tyel,
                             QStringLiteral("7,30 %"), QStringLiteral("1,50 %"), QStringLiteral("-177,54")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu: ") + teksti));
    QVERIFY(!d.pages.at(0).texts().contains(QStringLiteral(" %")));   // no percent on the pay's own row

    const QString kuvat = qEnvironmentVariable("VEXARO_KUVAT");
    if (!kuvat.isEmpty())
        report::writeDocument(d, report::FileFormat::Pdf, QDir(kuvat).filePath(QStringLiteral("palkkalaskelma.pdf")),
                              QString());
}

void TestPalkkalaskelma::batchPrintsSlipsWithRowsOnePagePerSlip()
{
    lisaaPalkka(1, 1, 0, true);
    lisaaPalkka(2, 1, 1, false);   // no rows: skipped and left unprinted
    lisaaPalkka(3, 2, 0, true);
    TFormTulosta &h = hub();
    Query &laskelmat = *DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
    // All three pays carry Valittu 'X', and they are printed in pay-number order.
    laskelmat.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_Palkat WHERE Valittu='X' ORDER BY PalkkaNro"));
    laskelmat.open();
    // The batch succeeds even though pay 2 is skipped.
    QVERIFY(h.TulostaValitutPalkkalaskelmat());
    // Only pays with rows are listed as printed.
    QCOMPARE(h.TulostetutLaskelmat, (QList<int> {1, 3}));
    // One page per slip: pages 1 and 2 for pays 1 and 3.
    QCOMPARE(int(h.RvSystem->document().pages.size()), 2);
    // Pay 3 stores TekijaNimi 'Mäkinen Maija', so finding "Berg Bo" shows the slip takes the name
    // from employee 2's record.
    QVERIFY(h.RvSystem->document().pages[1].texts().contains(QStringLiteral("Berg Bo")));
    // The copies are back at 1 after the batch.
    QCOMPARE(h.RvSystem->copies, 1);
    // After the batch the slip state and the project are both left closed.
    QVERIFY(!h.PalkkalaskelmaTila);
    QVERIFY(!h.RvProject->isOpen());
    // Skipping pay 2 adds one error message, the same one a single rowless slip reports.
    QCOMPARE(m_yritys->virheet, QStringList {QStringLiteral("Palkkalaskelmalla ei ole yhtään palkkariviä!")});
}

void TestPalkkalaskelma::batchCancelled()
{
    lisaaPalkka(1, 1, 0, true);
    TFormTulosta &h = kysyvaHub([](report::ReportSystem &s, report::ReportSystem::HookMode m) {
        if (m == report::ReportSystem::HookMode::Show)
            s.abort();
    });
    Query &laskelmat = *DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
    // No Valittu filter here: every pay is taken, and the hook aborts at the first setup.
    laskelmat.setSql(QStringLiteral("SELECT PalkkaNro FROM VN_Palkat"));
    laskelmat.open();
    // Aborting the setup fails the whole batch, lists no printed pays and leaves the slip state
    // cleared.
    QVERIFY(!h.TulostaValitutPalkkalaskelmat());
    QVERIFY(h.TulostetutLaskelmat.isEmpty());
    QVERIFY(!h.PalkkalaskelmaTila);
}

// The moc output for this file's Q_OBJECT class is included just below, since the class is
// declared in this .cpp file.
VX_TEST_MAIN(TestPalkkalaskelma)
#include "tst_palkkalaskelma.moc"
