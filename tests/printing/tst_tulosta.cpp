/*
 * Tests the print hub TFormTulosta against a test company built by PalkkaYritys, with control
 * settings installed as the global OhjaustiedotOlio. Most tests take a hub from hub(), which
 * points it at a fixture project and keeps only the produced pages. They then call
 * GlobalMuuttujat, run a report by name with AjaRaportti or a whole job with
 * AjaTulostusjarjestelma, and compare the texts of the resulting pages. Other tests run each
 * report of the project under resources, check its named components and connections, or drive the
 * setup, status and preview windows to test cancelling and blocking. Errors the company records
 * land in virheet, which several tests expect to stay empty.
 */
#include "data/palkkayritys.h"

#include "data/ohjaustiedot.h"
#include "framework/print/kqpreviewform.h"
#include "framework/print/kqsetupform.h"
#include "framework/print/kqstatusform.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/reporterror.h"
#include "printing/raporttiyhteydet.h"
#include "printing/tulosta.h"

#include "platform/report/pageview.h"

#include "framework/dialogfixture.h"
#include "raporttiteksti.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>
#include "testimain.h"

using report::Document;

namespace {
// A print method as the hub's methods are written: preparation, parameters,
// the datasets, the report by name, the project closed, the datasets closed.
bool tulostaHenkilolista(TFormTulosta &hub, const QString &rajaus)
{
    // GlobalMuuttujat comes first because it resets project parameters such as OhjelmanNimi, as
    // ohjelmanNimi shows.
    hub.GlobalMuuttujat();
    hub.RvProject->setParameter(QStringLiteral("Rajaus"), rajaus);
    Query &henkilot = *DModVN->kysely(QStringLiteral("QueryHenkilot"));
    // Closing before opening makes the query read the data again even if an earlier call left it
    // open.
    henkilot.close();
    henkilot.open();
    const bool tulostettu = hub.AjaRaportti(QStringLiteral("Henkilolista"));
    // The project and the query are closed whether or not anything was printed, which
    // workedExampleMethod and cancelledSetupCancelsJob check.
    hub.SuljeProjekti();
    henkilot.close();
    return tulostettu;
}
} // namespace

class TestTulosta : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void everyReportOfTheProject_data();
    void everyReportOfTheProject();
    void annualReportsNameTheCompanyAsItsBoxReadsIt_data();
    void annualReportsNameTheCompanyAsItsBoxReadsIt();
    void namedComponentsOfTheProject();
    void everyConnectionHasItsDataset();
    void workedExampleMethod();
    void hubFreedWithoutPrintingLeavesNothingOpen();
    void ohjelmanNimi_data();
    void ohjelmanNimi();
    void headingColour();
    void payCardsForPeriodWithoutPays();
    void payCardsOneLandscapePagePerEmployee();
    void annualJobStartsNewPageAfterFirstReport();
    void unknownReportPrintsNothing();
    void missingProjectStopsWithMessage();
    void nonModalPreviewBlocksUntilClosed();
    void cancelledSetupCancelsJob();
    void setupWithoutPrinters();
    void statusWindowCancelsTheJob();

private:
    TFormTulosta &hub();
    // cleanup resets these in the reverse order of creation, with the global pointer cleared
    // before its settings object is deleted.
    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<TFormTulosta> m_hub;
};

void TestTulosta::init()
{
    // The name and version set here appear in printed footers, as workedExampleMethod and
    // ohjelmanNimi expect.
    QCoreApplication::setApplicationName(QStringLiteral("Vexaro"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2016.41.0.0"));
    m_yritys = std::make_unique<PalkkaYritys>();
    // Two employees, numbered 1 and 2, that the person list and the pay cards print.
    m_yritys->lisaaHenkilo(1, QStringLiteral("Aho"), QStringLiteral("Aino"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->avaa();
    // The settings are read from the company folder; the callback ignores whatever it is given.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
}

void TestTulosta::cleanup()
{
    // The hub goes first, and the global pointer is cleared before its object is deleted, so
    // nothing is left pointing at freed settings.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the fixture project whose jobs keep their pages only.
TFormTulosta &TestTulosta::hub()
{
    // Each call replaces the previous hub, so a test holds only the hub from its latest call.
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("tests/printing/esimerkki.rav")));
    // Keeps the produced pages in document(), where the tests read them.
    m_hub->RvSystem->setPagesOnly();
    return *m_hub;
}

void TestTulosta::everyReportOfTheProject_data()
{
    QTest::addColumn<QString>("nimi");
    for (const char *nimi : {"Palkkakuitti", "Palkkalajit", "Laskentatiedot", "Osoitetarrat", "PalkatYhteensa",
                             "Palkkalista", "Palkkakortti", "Kuukausiraportti2007", "Kuukausiraportti", "Luontoisedut",
                             "PoimijaLuettelo", "PoimijaLuettelo_2", "Saajakohtainen", "SaajakohtainenLahdevero",
                             "Veroyhteenveto", "LELTaEL", "UlkomaalaisenTosite", "Ayjasenmaksu", "KausiveroTilisiirto",
                             "KirjanpitoTosite", "SEPApalkkalista", "TyontekijaTuloste", "PalkkalajienYhteenvetoAjalta",
                             "PalkkalajienYhteenvetoTyontekijoittain", "vintra", "Paivaansioerittely",
                             "PaivaansioYhteenveto", "TjaPvm", "Tyontekijat", "UlkomTyontekijat", "Tyoaikalista", "TyEL",
                             "Palkkatodistus", "Poimijakortit", "PoimijaKortti_Poimijanro", "PoimijaTarra",
                             "Tapahtumalajit", "Tapahtumapaikat", "VaakaKortti"})
        QTest::newRow(nimi) << QString::fromLatin1(nimi);
}

// Each report of the shipped project runs on the company and prints a page.
void TestTulosta::everyReportOfTheProject()
{
    QFETCH(QString, nimi);
    TFormTulosta &h = hub();
    // The project under resources replaces the fixture that hub() set.
    h.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    // The statements and scratch tables that the print methods make are left empty here.
    for (Query *q : DModVN->kyselyt()) {
        if (q->isActive())
            continue;
        try {
            q->open();
            q->close();
        } catch (const DatabaseError &) {
            q->setSql(QStringLiteral("SELECT NULL AS Tyhja WHERE 0"));
        }
    }
    h.GlobalMuuttujat();
    QVERIFY(h.RvProject->report(nimi));
    // The report must be found under exactly the name asked for.
    QCOMPARE(h.RvProject->report(nimi)->name, nimi);
    QVERIFY(h.AjaRaportti(nimi));
    // Even over empty data the report yields at least one page.
    QVERIFY(!h.RvSystem->document().pages.empty());
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestTulosta::annualReportsNameTheCompanyAsItsBoxReadsIt_data()
{
    QTest::addColumn<QString>("nimi");
    for (const char *nimi : {"Saajakohtainen", "SaajakohtainenLahdevero", "Veroyhteenveto"})
        QTest::newRow(nimi) << QString::fromLatin1(nimi);
}

// The annual reports' headings carry the company's identifier as its box
// reads it: a farmer's identity code stored in lower case with blanks
// around it is printed in upper case, without the blanks.
void TestTulosta::annualReportsNameTheCompanyAsItsBoxReadsIt()
{
    QFETCH(QString, nimi);
    // The identifier is stored in lower case with blanks around it, and refresh lets the company
    // table see the new row before the hub reads it.
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi, LyTunnus) VALUES (1, 'Maatila', ' 131052-308t ')"));
    DModVN->Tb_Yritystiedot->refresh();
    TFormTulosta &h = hub();
    h.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    h.GlobalMuuttujat();
    QVERIFY(h.AjaRaportti(nimi));
    QStringList tekstit;
    // The texts of all pages are gathered, since the heading may stand on any of them.
    for (const auto &sivu : h.RvSystem->document().pages)
        tekstit += sivu.texts();
    QVERIFY2(tekstit.contains(QStringLiteral("Maatila 131052-308T")), qPrintable(tekstit.join(u'|')));
}

void TestTulosta::namedComponentsOfTheProject()
{
    TFormTulosta &h = hub();
    h.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    h.GlobalMuuttujat();
    report::ReportProject &p = *h.RvProject;
    QVERIFY(p.globalPage(QStringLiteral("Yhteiset"))->fontMaster(QStringLiteral("fmOtsikko")));
    QVERIFY(p.globalPage(QStringLiteral("Yhteiset"))->fontMaster(QStringLiteral("fmOtsikkoPienempi")));
    QVERIFY(p.page(QStringLiteral("Palkkakuitti.MainPage")));
    QVERIFY(p.component(QStringLiteral("Palkkalista.MainPage"), QStringLiteral("TextOtsikko")));
    QCOMPARE(p.component(QStringLiteral("KausiveroTilisiirto.Page1"), QStringLiteral("BarCode"))->kind,
             report::ItemKind::Barcode);
    QCOMPARE(p.component(QStringLiteral("KausiveroTilisiirto.Page1"), QStringLiteral("Yhteenveto"))->kind,
             report::ItemKind::Memo);
    QVERIFY(p.component(QStringLiteral("Kirjanpitotosite.Page1"), QStringLiteral("LabelDebet")));
    QVERIFY(p.component(QStringLiteral("Kirjanpitotosite.Page1"), QStringLiteral("LabelKredit")));
    QCOMPARE(p.component(QStringLiteral("TyontekijaTuloste.Page1"), QStringLiteral("DataMemo1"))->kind,
             report::ItemKind::Memo);
}

void TestTulosta::everyConnectionHasItsDataset()
{
    // The table of connections has exactly 58 pairs of a connection name and a dataset name.
    QCOMPARE(Raporttiyhteydet().size(), 58);
    TFormTulosta &h = hub();
    QStringList puuttuvat;
    // Each connection in the table must exist in the fixture project and have a dataset; any that
    // fail are listed as connection/dataset.
    for (const auto &[yhteys, aineisto] : Raporttiyhteydet())
        if (!h.RvProject->connection(yhteys) || !h.RvProject->connection(yhteys)->dataset())
            puuttuvat << yhteys + u'/' + aineisto;
    QVERIFY2(puuttuvat.isEmpty(), qPrintable(puuttuvat.join(u' ')));
}

void TestTulosta::workedExampleMethod()
{
    TFormTulosta &h = hub();
    QVERIFY(tulostaHenkilolista(h, QStringLiteral("kaikki")));
    const Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 1);
    // The single page holds, in order, the heading with the Rajaus parameter, the footer with
    // application name and version, each person's number and name, and the count line.
    QCOMPARE(d.pages[0].texts(), (QStringList {"Henkilöt kaikki", "Vexaro 2016.41.0.0", "1", "Aho Aino", "2",
                                               "Berg Bo", "2 henkilöä"}));
    // The print method leaves the project and the query closed.
    QVERIFY(!h.RvProject->isOpen());
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryHenkilot"))->isActive());
}

void TestTulosta::hubFreedWithoutPrintingLeavesNothingOpen()
{
    // Records the queries open before the hub exists, so the check after its destruction compares
    // against them rather than expecting none.
    QStringList auki;
    for (Query *q : DModVN->kyselyt())
        if (q->isActive())
            auki << q->objectName();
    {
        TFormTulosta h;
        QVERIFY(!h.RvProject->isOpen());
        // Right after construction the print year equals the current pay year.
        QCOMPARE(TulostusVuosi, NykyinenPalkkavuosi);
    }
    QStringList jalkeen;
    for (Query *q : DModVN->kyselyt())
        if (q->isActive())
            jalkeen << q->objectName();
    QCOMPARE(jalkeen, auki);
}

void TestTulosta::ohjelmanNimi_data()
{
    QTest::addColumn<bool>("asetus");
    QTest::addColumn<QString>("nimi");
    QTest::newRow("on") << true << "Vexaro 2016.41.0.0";
    QTest::newRow("off") << false << "";
}

void TestTulosta::ohjelmanNimi()
{
    QFETCH(bool, asetus);
    QFETCH(QString, nimi);
    // GlobalMuuttujat overwrites the parameter set before it: with the setting on it holds the
    // application name and version, and with it off it holds an empty string. The parameter stays
    // defined either way.
    m_ohjaus->aseta(Ohjausavain::TulosteOhjelmaNimi, asetus);
    TFormTulosta &h = hub();
    h.RvProject->setParameter(QStringLiteral("OhjelmanNimi"), QStringLiteral("vanha"));
    h.GlobalMuuttujat();
    QCOMPARE(h.RvProject->parameter(QStringLiteral("OhjelmanNimi")), nimi);
    QVERIFY(h.RvProject->hasParameter(QStringLiteral("OhjelmanNimi")));
}

void TestTulosta::headingColour()
{
    TFormTulosta &h = hub();
    h.GlobalMuuttujat();
    // AsetaOtsikkoVari colours both heading font masters on the global page.
    h.AsetaOtsikkoVari(Qt::red);
    report::GlobalPage *g = h.RvProject->globalPage(QStringLiteral("Yhteiset"));
    QCOMPARE(g->fontMaster(QStringLiteral("fmOtsikko"))->font.color, QColor(Qt::red));
    QCOMPARE(g->fontMaster(QStringLiteral("fmOtsikkoPienempi"))->font.color, QColor(Qt::red));
    // A later GlobalMuuttujat sets the heading colour back to black and the orientation back to
    // portrait.
    h.RvSystem->landscape = true;
    h.GlobalMuuttujat();
    QCOMPARE(g->fontMaster(QStringLiteral("fmOtsikko"))->font.color, QColor(Qt::black));
    QVERIFY(!h.RvSystem->landscape);
}

void TestTulosta::payCardsForPeriodWithoutPays()
{
    // The only pay falls in March, outside the May period, so the job prints no page.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, TekijaNro, TekijaNimi, KuittausPvm, Brutto) "
                                 "VALUES (1, 1, 'Aho Aino', '2017-03-15', 100)"));
    TFormTulosta &h = hub();
    h.PalkkakorttiTila = true;
    h.PalkkakorttiAlku = QDateTime(QDate(2017, 5, 1), QTime());
    h.PalkkakorttiLoppu = QDateTime(QDate(2017, 5, 31), QTime(23, 59, 59));
    QVERIFY(h.AjaTulostusjarjestelma());
    QVERIFY(h.RvSystem->document().pages.empty());
    // After the job the employee table is unfiltered and shows both employees.
    QVERIFY(!DModVN->Tb_HENKILOT->filtered());
    QCOMPARE(DModVN->Tb_HENKILOT->recordCount(), 2);
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestTulosta::payCardsOneLandscapePagePerEmployee()
{
    // The pays of 15 and 20 May fall in the period and the June pay does not, so each employee
    // gets one landscape page holding only the May pay.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, TekijaNro, TekijaNimi, KuittausPvm, Brutto) VALUES "
                                 "(1, 1, 'Aho Aino', '2017-05-15', 100), (2, 2, 'Berg Bo', '2017-05-20', 200), "
                                 "(3, 2, 'Berg Bo', '2017-06-20', 300)"));
    TFormTulosta &h = hub();
    h.PalkkakorttiTila = true;
    h.PalkkakorttiAlku = QDateTime(QDate(2017, 5, 1), QTime());
    h.PalkkakorttiLoppu = QDateTime(QDate(2017, 5, 31), QTime(23, 59, 59));
    QVERIFY(h.AjaTulostusjarjestelma());
    const Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 2);
    QVERIFY(d.pages[0].landscape && d.pages[1].landscape);
    // Each page holds the surname with the period, then the date of the pay and its gross amount
    // in Finnish format.
    QCOMPARE(d.pages[0].texts(), (QStringList {"Aho 1.5.2017 - 31.5.2017", "15.5.2017", "100,00"}));
    QCOMPARE(d.pages[1].texts(), (QStringList {"Berg 1.5.2017 - 31.5.2017", "20.5.2017", "200,00"}));
    QVERIFY(!DModVN->Tb_HENKILOT->filtered());
}

void TestTulosta::annualJobStartsNewPageAfterFirstReport()
{
    TFormTulosta &h = hub();
    // The year is set before GlobalMuuttujat, and the heading then shows it.
    TulostusVuosi = 2016;
    h.GlobalMuuttujat();
    h.Saajakohtainen = true;
    QVERIFY(h.AjaTulostusjarjestelma());
    const Document &d = h.RvSystem->document();
    QCOMPARE(int(d.pages.size()), 2);
    QCOMPARE(d.pages[0].texts(), QStringList {"Saajakohtainen 2016"});
    // The page begun after the first report stays empty when no other report follows.
    QVERIFY(d.pages[1].primitives.empty());

    h.SaajakohtainenLahdevero = true;
    h.Veroyhteenveto = true;
    QVERIFY(h.AjaTulostusjarjestelma());
    // The second job starts from an empty document, as the count is 3 and not 2 + 3.
    QCOMPARE(int(h.RvSystem->document().pages.size()), 3);
    QCOMPARE(h.RvSystem->document().pages[2].texts(), QStringList {"Yhteenveto"});
}

void TestTulosta::unknownReportPrintsNothing()
{
    TFormTulosta &h = hub();
    h.GlobalMuuttujat();
    // An unknown name returns false, with no page and no recorded error.
    QVERIFY(!h.AjaRaportti(QStringLiteral("EiTallaista")));
    QVERIFY(h.RvSystem->document().pages.empty());
    QVERIFY(m_yritys->virheet.isEmpty());
}

void TestTulosta::missingProjectStopsWithMessage()
{
    TFormTulosta h;
    // The project file is looked for in the company folder, where there is none.
    h.RvProject->setProjectFile(QDir(m_yritys->yritysHakemisto()).filePath(QStringLiteral("Vexaro.rav")));
    h.GlobalMuuttujat();
    // GlobalMuuttujat records one error naming the file instead of throwing; only the later
    // AjaRaportti throws ReportError.
    QCOMPARE(m_yritys->virheet.size(), 1);
    QVERIFY2(m_yritys->virheet[0].startsWith(QStringLiteral("VIRHE alustuksessa GlobalMuuttujat: Raporttiprojektia ")),
             qPrintable(m_yritys->virheet[0]));
    QVERIFY(m_yritys->virheet[0].contains(QStringLiteral("Vexaro.rav")));
    QVERIFY_THROWS_EXCEPTION(report::ReportError, h.AjaRaportti(QStringLiteral("Palkkalista")));
}

void TestTulosta::nonModalPreviewBlocksUntilClosed()
{
    TFormTulosta h;
    h.RvProject->setProjectFile(lahde(QStringLiteral("tests/printing/esimerkki.rav")));
    // A hub of its own, so the setup and status windows can be turned off and the preview shown;
    // with modalPreview off the print call still waits.
    h.RvSystem->showSetup = false;
    h.RvSystem->showStatus = false;
    h.RvSystem->modalPreview = false;
    bool suljettu = false;
    int sivuja = 0;
    // Runs the handler once the preview appears among the hub's children; it records the page
    // count and closes the window, which lets the print call return.
    kunNakyvissa([&h] { return h.findChild<TKQPreviewForm *>(); }, [&](QWidget &w) {
        auto &esikatselu = static_cast<TKQPreviewForm &>(w);
        QVERIFY(esikatselu.windowTitle().startsWith(QStringLiteral("Raportin esikatselu  Kirjoitin-->")));
        sivuja = esikatselu.ScreenRenderer->pageCount();
        suljettu = true;
        esikatselu.close();
    });
    // The call returns only once the preview is closed.
    QVERIFY(tulostaHenkilolista(h, QString()));
    QVERIFY(suljettu);
    QCOMPARE(sivuja, 1);
}

void TestTulosta::cancelledSetupCancelsJob()
{
    TFormTulosta h;
    h.RvProject->setProjectFile(lahde(QStringLiteral("tests/printing/esimerkki.rav")));
    bool naytetty = false;
    // Cancels the setup window as soon as it opens; the method then returns false and still closes
    // its query.
    kunAuki<TKQSetupForm>([&naytetty](TKQSetupForm &asetukset) {
        QCOMPARE(asetukset.windowTitle(), QStringLiteral("Tulostusoptiot"));
        naytetty = true;
        asetukset.buttonCancel->click();
    });
    QVERIFY(!tulostaHenkilolista(h, QString()));
    QVERIFY(naytetty);
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryHenkilot"))->isActive());
}

void TestTulosta::setupWithoutPrinters()
{
    // The check needs a machine without printers.
    if (report::ReportSystem().hasPrinter())
        QSKIP("this machine has printers");
    report::ReportSystem system;
    system.defaultDestination = report::ReportSystem::Destination::Printer;
    // With no printers the form disables the printer choice and the copies, selects preview, and
    // on OK turns the printer destination into preview.
    TKQSetupForm f(nullptr, &system);
    QCOMPARE(f.labelPrinter->text(), QStringLiteral("Tulostimia ei ole asennettu!"));
    QVERIFY(!f.rbPrinter->isEnabled());
    QVERIFY(f.rbPreview->isChecked());
    QVERIFY(!f.editCopies->isEnabled());
    f.ActionOKExecute();
    QCOMPARE(system.destination, report::ReportSystem::Destination::Preview);
}

void TestTulosta::statusWindowCancelsTheJob()
{
    TFormTulosta h;
    h.RvProject->setProjectFile(lahde(QStringLiteral("tests/printing/esimerkki.rav")));
    h.RvSystem->showSetup = false;
    QString teksti, otsikko;
    // Queued, so the handler runs from the event loop while the status window is shown; clicking
    // Cancel stops the job at its first page message.
    connect(h.RvSystem, &report::ReportSystem::statusChanged, this, [&] {
        auto *tila = h.findChild<TKQStatusForm *>();
        QVERIFY(tila && tila->isVisible());
        teksti = tila->StatusLabel->text();
        otsikko = tila->windowTitle();
        tila->CancelButton->click();
    }, Qt::QueuedConnection);
    QVERIFY(!tulostaHenkilolista(h, QString()));
    QCOMPARE(teksti, QStringLiteral("Muodostetaan sivua 1"));
    QCOMPARE(otsikko, QStringLiteral("Raporttia tulostetaan..."));
    // After the cancelled job the status window is gone and no preview was made.
    QVERIFY(!h.findChild<TKQStatusForm *>());
    QVERIFY(!h.findChild<TKQPreviewForm *>());
}

VX_TEST_MAIN(TestTulosta)
#include "tst_tulosta.moc"
