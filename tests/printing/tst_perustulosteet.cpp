/*
 * Tests the basic-data printouts end to end against a small company with three employees, four
 * pay-type rows and two years of calculation data, all set up in init. Each test builds a fresh
 * print hub on the project file from the source tree. It prepares the print-options dialog through
 * onNextModal before calling the print method, then checks the pages held in memory, the text
 * pdftotext pulls from a PDF, or the bytes of a CSV file. Message boxes from the CSV export are
 * closed by kuittaaTiedot, which is armed before the export starts. Most tests also check that the
 * queries and the project are left closed.
 */
#include "data/palkkayritys.h"

#include "crashtrial/crashtrial.h"
#include "data/ohjaustiedot.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/windows1252.h"
#include "printing/tyontekijaluettelo.h"
#include "framework/dialogfixture.h"
#include "payroll/yhteiset/tulostusvalinnat.h"
#include "platform/report/renderers.h"
#include "printing/perustulosteet.h"
#include "printing/tulosta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include "testimain.h"

namespace {
QString lahde(const QString &polku)
{
    // Builds the path from the source-tree folder given in VEXARO_SOURCE_DIR, so the tests read
    // the project file from the tree rather than from an installed copy.
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(polku);
}

// The text of a PDF file, laid out as on the page.
QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    // The output file "-" makes pdftotext write to standard output, which is read once the process
    // ends. -layout keeps the columns in place, so the values of one row stay on one line.
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Waits at most 30 seconds. Whatever output came by then is returned, possibly empty, and the
    // caller's contains checks fail instead of hanging.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every text of `odotetut` is in `teksti`.
void sisaltaa(const QString &teksti, const QStringList &odotetut)
{
    // Each missing text records a failure and shows the whole extracted text. QVERIFY2 returns
    // only from this helper, so the calling test goes on running after a failure.
    for (const QString &o : odotetut)
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
}

// Closes the next `maara` information boxes with OK as they come and keeps
// their texts.
void kuittaaTiedot(QStringList &tekstit, int maara)
{
    // Stops the chain. With maara 2, the first handler arms one more wait, and the second handler
    // arms nothing.
    if (maara <= 0)
        return;
    kunAuki<QMessageBox>([&tekstit, maara](QMessageBox &laatikko) {
        tekstit << laatikko.text();
        laatikko.accept();
        // Arms the wait for the next box from inside this handler, so successive boxes are taken
        // one after another in the order they open.
        kuittaaTiedot(tekstit, maara - 1);
    });
}
} // namespace

// The basic-data printouts: pay types, the calculation data of a year and
// the employee list with its CSV files.
class TestPerustulosteet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void payTypesToPdf();
    void calculationDataOfTheYearToPdf();
    void addressLabelsOfEveryEmployee();
    void employeeListReportByOptions_data();
    void employeeListReportByOptions();
    void employeeListCancelledPrintsNothing();
    void employeeCsvFiles_data();
    void employeeCsvFiles();
    void employeeCsvCountryNames();
    void employeeCsvGoldenBytes_data();
    void employeeCsvGoldenBytes();
    void employeeCsvRefusesACharacterOutsideTheCodePage();
    void employeeCsvWriteIsAllOrNothing();
    void employeeListsToPdf_data();
    void employeeListsToPdf();
    void paidThisYearIncludesTheFirstOfJanuary();

private:
    TFormTulosta &hub();
    // Exports the list by the options through the dialog; the texts of the
    // message boxes shown.
    QStringList vie(bool ulkomaalaiset, bool suppea, int viestit);
    // Prints the employee list by the given options into a PDF in the temporary folder and returns
    // its text. The text is empty when no file was written.
    QString pdf(bool ulkomaalaiset, bool suppea, int rajaus);

    // The seeded company database. It is rebuilt for every test by init.
    std::unique_ptr<PalkkaYritys> m_yritys;
    // Control data. Code under test reaches it through the global OhjaustiedotOlio, which init
    // points at this object.
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Replaced on every hub() call.
    std::unique_ptr<TFormTulosta> m_hub;
    // Holds the PDF outputs and the all-or-nothing test's file. It is shared by every test of one
    // run.
    QTemporaryDir m_kansio;
};

void TestPerustulosteet::init()
{
    // Employee 1 is Finnish and has a home address. Employee 2 is Swedish and has an identity
    // code. Employee 3 has the unknown country code 'XX' and an end date of 31 January 2017.
    // Together they let the filters for current, ended and foreign employees tell each case apart.
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Mäkinen"), QStringLiteral("Maija"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->lisaaHenkilo(3, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'FI', LahiOs = 'Peltotie 3', PostiNro = '61800', "
                                 "PostiPaikka = 'KAUHAJOKI' WHERE TekijaNro = 1"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'SE', Hetu = '010190-123A' WHERE TekijaNro = 2"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'XX', Lopetus_pvm = '2017-01-31' WHERE TekijaNro = 3"));
    // Every pay-type row has type 3 and sign 1. Only the year, number, name, unit price and
    // account vary.
    const QString pl = QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, "
                                      "PLAhinta, PLTiliNro) VALUES (?, ?, ?, 3, 1, ?, ?)");
    m_yritys->sql(pl, {2017, 1110, QStringLiteral("Kuukausipalkka"), 0.0, QStringLiteral("5000")});
    m_yritys->sql(pl, {2017, 3300, QStringLiteral("Asuntoetu"), 312.5, QString()});
    m_yritys->sql(pl, {2017, 6110, QStringLiteral("Kokopäiväraha"), 43.0, QString()});
    // This 2016 row reuses number 3300. Its name and its price 300,00 must not appear in any 2017
    // printout.
    m_yritys->sql(pl, {2016, 3300, QStringLiteral("Asuntoetu 2016"), 300.0, QString()});
    // Two years of rates. The 2017 values 6,15 and 6310 are what the calculation-data PDF must
    // show.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TekijaElaVakPros, TantajaSotuPros, "
                                 "TantajaSotuTili) VALUES (2016, 5.7, 2.12, '6300'), (2017, 6.15, 2.08, '6310')"));
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    // Set before the company is opened and before any print, because the code under test reads the
    // control data through this global.
    OhjaustiedotOlio = m_ohjaus.get();
    m_yritys->avaa();
}

void TestPerustulosteet::cleanup()
{
    // The hub goes first. The global is cleared before the object it points to is freed, so
    // nothing is left pointing at freed memory.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestPerustulosteet::hub()
{
    // Each call replaces the earlier hub, so a test must get its hub once and keep the reference.
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    m_hub->RvSystem->setPagesOnly();
    return *m_hub;
}

void TestPerustulosteet::payTypesToPdf()
{
    // Skipped rather than failed when the tool is missing, since the check depends on pdftotext.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormTulosta &h = hub();
    const QString pdf = m_kansio.filePath(QStringLiteral("palkkalajit.pdf"));
    h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    QVERIFY(h.TulostaPalkkalajit());
    const QString teksti = pdfTeksti(pdf);
    // 312.5 must be printed as "312,50", with a decimal comma and two decimals.
    sisaltaa(teksti, {"Palkkalajit", "Nro", "à-hinta", "1110", "Kuukausipalkka", "5000", "3300", "312,50", "Kokopäiväraha"});
    QVERIFY2(!teksti.contains(QStringLiteral("Asuntoetu 2016")), qPrintable(teksti));
    // The printout must close the query it used and the project it opened.
    QVERIFY(!DModVN->kysely(QStringLiteral("QuerySuorituslajit"))->isActive());
    QVERIFY(!h.RvProject->isOpen());
}

void TestPerustulosteet::calculationDataOfTheYearToPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormTulosta &h = hub();
    const QString pdf = m_kansio.filePath(QStringLiteral("laskentatiedot.pdf"));
    h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    TulostaVuodenLaskentatiedot(h, 2017);
    const QString teksti = pdfTeksti(pdf);
    // Km-korvaus is not among the seeded pay types, yet the page must show it with 0,00.
    sisaltaa(teksti, {"Laskentatiedot 2017", "Asuntoetu", "312,50", "Kokopäiväraha", "43,00", "Km-korvaus", "0,00", "6,15",
                      "6310"});
    // 300,00 is the 2016 price of Asuntoetu, so its absence shows that only 2017 rows were
    // printed.
    QVERIFY2(!teksti.contains(QStringLiteral("300,00")), qPrintable(teksti));
    QVERIFY(!DModVN->mdLaskentaTiedot->isActive());
}

void TestPerustulosteet::addressLabelsOfEveryEmployee()
{
    TFormTulosta &h = hub();
    QVERIFY(h.TulostaOsoitetarrat());
    // No file output is set, so the text comes from the in-memory document. Only the first page is
    // read, so all three labels must fit on it.
    const QString teksti = h.RvSystem->document().pages.front().texts().join(u'\n');
    sisaltaa(teksti, {"Mäkinen Maija", "Peltotie 3", "61800 KAUHAJOKI", "Berg Bo", "Aalto Aino"});
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryHenkilot"))->isActive());
}

void TestPerustulosteet::employeeListReportByOptions_data()
{
    QTest::addColumn<bool>("ulkomaalaiset");
    QTest::addColumn<bool>("suppea");
    QTest::addColumn<int>("rajaus");
    QTest::addColumn<QString>("otsikko");
    QTest::addColumn<QStringList>("nimet");
    const QStringList kaikki = {"Mäkinen Maija", "Berg Bo", "Aalto Aino"};
    // Index 0 leaves out Aalto, who ended on 31 January 2017. Index 2 keeps only her, and index 3
    // keeps everyone.
    QTest::newRow("current employees") << false << false << 0 << "Työntekijät" << QStringList{"Mäkinen Maija", "Berg Bo"};
    QTest::newRow("everyone") << false << false << 3 << "Työntekijät" << kaikki;
    QTest::newRow("ended") << false << false << 2 << "Työntekijät" << QStringList{"Aalto Aino"};
    // Foreigners are the non-FI employees: Berg (SE) and Aalto (XX).
    QTest::newRow("foreigners") << true << false << 3 << "Ulkomaalaiset työntekijät" << QStringList{"Berg Bo", "Aalto Aino"};
    QTest::newRow("name list") << false << true << 3 << "Nimilista" << kaikki;
}

void TestPerustulosteet::employeeListReportByOptions()
{
    QFETCH(bool, ulkomaalaiset);
    QFETCH(bool, suppea);
    QFETCH(int, rajaus);
    QFETCH(QStringList, nimet);
    TFormTulosta &h = hub();
    Query &henkilot = *DModVN->kysely(QStringLiteral("QueryHenkilot"));
    // The shared query's statement is saved so the test can check that the print puts it back as
    // it was.
    const QString lause = henkilot.sql();
    // Armed before TulostaTyontekijat, which opens the dialog. The row's values are captured by
    // copy.
    onNextModal<TFormTulostusValinnat>([=](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(rajaus);
        d.Act_OKExecute();
    });
    h.TulostaTyontekijat();
    QCOMPARE(int(h.RvSystem->document().pages.size()), 1);
    const QStringList tekstit = h.RvSystem->document().pages.front().texts();
    // The title must be the first text on the page.
    QTEST(tekstit.first(), "otsikko");
    const QStringList kaikki = {"Mäkinen Maija", "Berg Bo", "Aalto Aino"};
    // For each of the three names, its presence on the page must match its presence in the
    // expected list, so names that should be missing are checked as well.
    for (const QString &nimi : kaikki)
        QCOMPARE(tekstit.contains(nimi), nimet.contains(nimi));
    QCOMPARE(henkilot.sql(), lause);
    QVERIFY(!henkilot.isActive());
}

void TestPerustulosteet::employeeListCancelledPrintsNothing()
{
    TFormTulosta &h = hub();
    onNextModal<TFormTulostusValinnat>([](TFormTulostusValinnat &d) { d.reject(); });
    h.TulostaTyontekijat();
    // A rejected dialog must produce no pages and leave the project closed.
    QVERIFY(h.RvSystem->document().pages.empty());
    QVERIFY(!h.RvProject->isOpen());
}

void TestPerustulosteet::employeeCsvFiles_data()
{
    QTest::addColumn<bool>("ulkomaalaiset");
    QTest::addColumn<bool>("suppea");
    QTest::addColumn<QString>("tiedosto");
    QTest::addColumn<QString>("otsikkorivi");
    QTest::addColumn<int>("rivit");
    QTest::addColumn<int>("viestit");
    // rivit counts data rows without the header: 3 for everyone, 2 for the foreigners. Only the
    // short foreigners' list shows a second message box.
    QTest::newRow("short") << false << true << "Työntekijälista.csv" << "Työntekijä nro;Poimija nro;Sukunimi;Etunimet;"
                           << 3 << 1;
    QTest::newRow("full") << false << false << "Työntekijätiedot.csv"
                          << "Työntekijä nro;Poimija nro;Sukunimi;Etunimet;Lisänimi;Henkilötunnus;" << 3 << 1;
    QTest::newRow("short, foreigners") << true << true << "Työntekijälista ulkomaalaiset.csv"
                                       << "Työntekijä nro;Poimija nro;Sukunimi;Etunimet;" << 2 << 2;
    QTest::newRow("full, foreigners") << true << false << "Ulkomaalaiset työntekijätiedot.csv"
                                      << "Työntekijä nro;Poimija nro;Sukunimi;Etunimet;Lisänimi;" << 2 << 1;
}

void TestPerustulosteet::employeeCsvFiles()
{
    QFETCH(bool, ulkomaalaiset);
    QFETCH(bool, suppea);
    QFETCH(QString, tiedosto);
    QFETCH(int, viestit);
    QFETCH(QString, otsikkorivi);
    TFormTulosta &h = hub();
    QStringList tiedot;
    // Armed before the export, so the boxes it opens are closed and recorded.
    kuittaaTiedot(tiedot, viestit);
    onNextModal<TFormTulostusValinnat>([&](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(3);
        d.ActPilkkutiedostoExecute();
    });
    h.TulostaTyontekijat();
    // Processes events and retries until every expected box has been closed.
    QTRY_COMPARE(tiedot.size(), viestit);
    const QString polku = OhjaustiedotOlio->GetKausiveroPolku() + tiedosto;
    QVERIFY2(tiedot.first().startsWith(QStringLiteral("Siirtotiedosto tallennettu : ") + polku), qPrintable(tiedot.first()));
    // The list carries identity codes: its owner's only.
    QCOMPARE(QFile::permissions(polku) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QFile f(polku);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    QVERIFY(tavut.contains("\r\n"));
    QVERIFY(!tavut.contains("\xc3\xa4"));   // not UTF-8
    // Read as single-byte text, with lines split on CRLF.
    const QStringList rivit = QString::fromLatin1(tavut).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(rivit.first().startsWith(otsikkorivi), qPrintable(rivit.first()));
    QTEST(int(rivit.size()) - 1, "rivit");
    // A CSV export must not render any pages.
    QVERIFY(h.RvSystem->document().pages.empty());
}

void TestPerustulosteet::employeeCsvCountryNames()
{
    TFormTulosta &h = hub();
    QStringList tiedot;
    kuittaaTiedot(tiedot, 1);
    // The default options (not foreigners, not short) produce the full file, Työntekijätiedot.csv.
    onNextModal<TFormTulostusValinnat>([](TFormTulostusValinnat &d) {
        d.chTyontekijaRajaus->setCurrentIndex(3);
        d.ActPilkkutiedostoExecute();
    });
    h.TulostaTyontekijat();
    QTRY_COMPARE(tiedot.size(), 1);
    QFile f(OhjaustiedotOlio->GetKausiveroPolku() + QStringLiteral("Työntekijätiedot.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList rivit = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One header row and three employee rows.
    QCOMPARE(rivit.size(), 4);
    const int maa = 13;   // the 14th column
    // FI gives "Suomi", SE gives "Sweden", and the unknown XX gives an empty quoted value.
    const QStringList odotetut = {"\"Suomi\"", "\"Sweden\"", "\"\""};
    for (int i = 0; i < 3; ++i) {
        const QStringList arvot = rivit.at(i + 1).split(u';');
        // The separator after the last value makes split return an empty 25th element.
        QCOMPARE(arvot.size(), 25);   // 24 values, each followed by the separator
        QCOMPARE(arvot.at(maa), odotetut.at(i));
    }
    QVERIFY(rivit.at(1).startsWith(QStringLiteral("\"1\";")));
    QVERIFY(rivit.at(2).contains(QStringLiteral("\"010190-123A\"")));
}

QStringList TestPerustulosteet::vie(bool ulkomaalaiset, bool suppea, int viestit)
{
    TFormTulosta &h = hub();
    QStringList tiedot;
    kuittaaTiedot(tiedot, viestit);
    onNextModal<TFormTulostusValinnat>([=](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(3);
        d.ActPilkkutiedostoExecute();
    });
    h.TulostaTyontekijat();
    // QTRY_COMPARE ends with a plain return, which cannot compile in a function returning
    // QStringList. The lambda gives it a void scope. On failure the collected texts are still
    // returned.
    [&] { QTRY_COMPARE(tiedot.size(), viestit); }();
    return tiedot;
}

void TestPerustulosteet::employeeCsvGoldenBytes_data()
{
    QTest::addColumn<bool>("ulkomaalaiset");
    QTest::addColumn<bool>("suppea");
    QTest::addColumn<QString>("tiedosto");
    QTest::addColumn<QByteArray>("tavut");
    QTest::addColumn<QStringList>("viestit");
    const QString kansio = QStringLiteral("%1");
    const QByteArray otsikot = "Ty\xf6ntekij\xe4 nro;Poimija nro;Sukunimi;Etunimet;Lis\xe4nimi;Henkil\xf6tunnus;"
                               "Ulkomaalaisen Henkil\xf6tunnus;Ammattinimike;l\xe4hiosoite; Postinumero;"
                               "Ulkomaan l\xe4hiosoite;Ulkomaan postinumero;Ulkomaan kaupunki;Maa;Puhelin 1;Puhelin 2;"
                               "S\xe4hk\xf6posti;L\xe4hiomainen;Aloittanut;Lopettanut;Pankki;Tilinumero;IBANTilinumero;"
                               "BICKoodi;\r\n";
    // The dates are formatted with DateToStr at run time, so the expected bytes follow the same
    // date format as the export.
    const QByteArray tullut = DateToStr(QDate(2015, 3, 2)).toLatin1();
    const QByteArray lopetus = DateToStr(QDate(2017, 1, 31)).toLatin1();
    const QByteArray maija = "\"1\";\"\";\"M\xe4kinen\";\"Maija\";\"Mape \"\"Maija\"\"\";\"\";\"\";\"Kassa \x80\";"
                             "\"Peltotie 3\";\"61800\";\"\";\"\";\"\";";
    // Maija's row is split around the country column, because only the full non-foreign file
    // contains her, with "Suomi" in that column.
    const QByteArray maijanLoppu = ";\"\";\"\";\"\";\"\";\"" + tullut + "\";\"\";\"\";\"\";\"\";\"\";\r\n";
    const QByteArray bo = "\"2\";\"\";\"Berg\";\"Bo\";\"\";\"010190-123A\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
                          "\"Sweden\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\r\n";
    const QByteArray aino = "\"3\";\"\";\"Aalto\";\"Aino\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";"
                            "\"\";\"\";\"\";\"\";\"\";\"" + lopetus + "\";\"\";\"\";\"\";\"\";\r\n";
    const QString a = QStringLiteral("Siirtotiedosto tallennettu : %1\r\nVoit avata tiedoston esim. taulukkolaskentaohjelmaan.");
    const QString b = QStringLiteral("Siirtotiedosto tallennettu : %1\r\nVoit avata tiedoston esim. "
                                     "taulukkolaskentaohjelmaan tai \r\nWord:iin ja tulostaa sen avulla  tarrat.");
    QTest::newRow("short") << false << true << "Työntekijälista.csv"
                           << QByteArray("Ty\xf6ntekij\xe4 nro;Poimija nro;Sukunimi;Etunimet;\r\n"
                                         "\"1\";\"\";\"M\xe4kinen\";\"Maija\";\r\n"
                                         "\"2\";\"\";\"Berg\";\"Bo\";\r\n"
                                         "\"3\";\"\";\"Aalto\";\"Aino\";\r\n")
                           << QStringList {a};
    // Header, then Maija, Bo and Aino, in employee-number order.
    QTest::newRow("full") << false << false << "Työntekijätiedot.csv"
                          << otsikot + maija + "\"Suomi\"" + maijanLoppu + bo + aino << QStringList {b};
    // The foreigners' list names every country in English, an unknown one empty.
    QTest::newRow("full, foreigners") << true << false << "Ulkomaalaiset työntekijätiedot.csv" << otsikot + bo + aino
                                      << QStringList {b};
    QTest::newRow("short, foreigners") << true << true << "Työntekijälista ulkomaalaiset.csv"
                                       << QByteArray("Ty\xf6ntekij\xe4 nro;Poimija nro;Sukunimi;Etunimet;\r\n"
                                                     "\"2\";\"\";\"Berg\";\"Bo\";\r\n"
                                                     "\"3\";\"\";\"Aalto\";\"Aino\";\r\n")
                                       << QStringList {a, QStringLiteral("<sahkoinen>")};
}

// The files byte for byte: every value quoted, a quote inside doubled, "€"
// in Windows-1252, each value followed by the separator; and the messages.
void TestPerustulosteet::employeeCsvGoldenBytes()
{
    QFETCH(bool, ulkomaalaiset);
    QFETCH(bool, suppea);
    QFETCH(QString, tiedosto);
    QFETCH(QStringList, viestit);
    // Adds a value with quotes, one with the euro sign, and a start date, so the golden bytes
    // cover quoting, the code page and date output.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Lisanimi = 'Mape \"Maija\"', Ammattinimike = 'Kassa €', "
                                 "Tullut_pvm = '2015-03-02' WHERE TekijaNro = 1"));
    DModVN->kysely(QStringLiteral("QueryHenkilot"))->close();
    const QStringList naytetyt = vie(ulkomaalaiset, suppea, viestit.size());
    const QString polku = OhjaustiedotOlio->GetKausiveroPolku() + tiedosto;
    for (QString &v : viestit)
        v = v == QStringLiteral("<sahkoinen>") ? OhjaustiedotOlio->GetSahkoinenIlmoitusPolku() : v.arg(polku);
    QCOMPARE(naytetyt, viestit);
    QFile f(polku);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTEST(f.readAll(), "tavut");
    // The file must be the only one in the folder, with no temporary or partial file left beside
    // it.
    QCOMPARE(QDir(OhjaustiedotOlio->GetKausiveroPolku()).entryList(QDir::Files), QStringList {tiedosto});
}

void TestPerustulosteet::employeeCsvRefusesACharacterOutsideTheCodePage()
{
    // Ł has no place in the Windows-1252 code page, so the export must refuse the whole file.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Omainen = 'Łukasz Nowak' WHERE TekijaNro = 2"));
    const QString vanha = OhjaustiedotOlio->GetKausiveroPolku() + QStringLiteral("Työntekijätiedot.csv");
    // An earlier file with known content is written first, so the test can show that the refused
    // export left it untouched.
    QDir().mkpath(OhjaustiedotOlio->GetKausiveroPolku());
    {
        QFile f(vanha);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vanha");
    }
    const QStringList naytetyt = vie(false, false, 1);
    // The message names the employee, their number, the field and the offending value.
    QCOMPARE(naytetyt, QStringList {QStringLiteral("Työntekijän Berg Bo (nro 2) kentässä \"Lähiomainen\" on merkki, jota "
                                                   "siirtotiedoston merkistö ei tunne: Łukasz Nowak\r\nKorjaa tieto ja "
                                                   "tee siirtotiedosto uudelleen.")});
    QFile f(vanha);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("vanha"));
}

// A write cut short leaves the earlier file or the whole new one.
void TestPerustulosteet::employeeCsvWriteIsAllOrNothing()
{
    // The target lies in the temporary folder, away from the period-tax folder, so the crash trial
    // can snapshot and restore it.
    const QString polku = QDir(m_kansio.path()).filePath(QStringLiteral("Työntekijätiedot.csv"));
    {
        QFile f(polku);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("edellinen;\r\n");
    }
    // Releases the company's data module. Each trial run opens its own TDModVN on the company
    // folder.
    m_yritys->dm.reset();
    // The snapshot is taken after the earlier file has been written, so every run starts with
    // "edellinen;" in place.
    const crashtrial::FolderCopy alkutila(m_kansio.path());
    crashtrial::Trial koe;
    // Each run starts from the restored folder.
    koe.arrange = [&] { alkutila.restore(); };
    koe.operation = [&] {
        TDModVN dm;
        dm.KaynnistaYritys(YritysHakemisto);
        dm.AvaaTaulut();
        Query &henkilot = *dm.kysely(QStringLiteral("QueryHenkilot"));
        henkilot.open();
        QString virhe;
        // A failed write becomes an exception, so the trial sees a failed operation.
        if (!KirjoitaTyontekijatCsv(henkilot, false, false, polku, virhe))
            throw std::runtime_error(virhe.toStdString());
    };
    // The file's state after each run is what the trial checks.
    koe.state = [&] { return crashtrial::fileState(polku); };
    QCOMPARE(crashtrial::run(koe, 30), QString());
}

void TestPerustulosteet::employeeListsToPdf_data()
{
    QTest::addColumn<bool>("ulkomaalaiset");
    QTest::addColumn<bool>("suppea");
    QTest::addColumn<QStringList>("tekstit");
    QTest::addColumn<QStringList>("eiTeksteja");
    // The full list shows Berg's identity code, Aino's end date and a total of three.
    QTest::newRow("employees") << false << false
                               << QStringList {"Työntekijät", "Mäkinen Maija", "Peltotie 3", "61800 KAUHAJOKI",
                                               "010190-123A", "Berg Bo", "Aalto Aino", DateToStr(QDate(2017, 1, 31)),
                                               "Yhteensä 3 työntekijää"}
                               << QStringList {};
    // The foreign address is set only in the test body. Mäkinen (FI) must be missing from this
    // list.
    QTest::newRow("foreigners") << true << false
                                << QStringList {"Ulkomaalaiset työntekijät", "Berg Bo", "Storgatan 5", "11122 STOCKHOLM",
                                                "Sweden", "Aalto Aino", "Yhteensä 2 työntekijää"}
                                << QStringList {"Mäkinen"};
    // The short list has no addresses, so "Peltotie" must not appear.
    QTest::newRow("name list") << false << true
                               << QStringList {"Nimilista", "Ma", "Su", "Yht.", "Mäkinen Maija", "Berg Bo", "Aalto Aino",
                                               "Yhteensä 3 työntekijää"}
                               << QStringList {"Peltotie"};
}

QString TestPerustulosteet::pdf(bool ulkomaalaiset, bool suppea, int rajaus)
{
    TFormTulosta &h = hub();
    const QString tiedosto = m_kansio.filePath(QStringLiteral("luettelo.pdf"));
    // The old file is removed, so a print that writes nothing returns empty text rather than the
    // earlier run's text.
    QFile::remove(tiedosto);
    h.RvSystem->setFileOutput(tiedosto, report::FileFormat::Pdf);
    onNextModal<TFormTulostusValinnat>([=](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(rajaus);
        d.Act_OKExecute();
    });
    h.TulostaTyontekijat();
    return QFileInfo::exists(tiedosto) ? pdfTeksti(tiedosto) : QString();
}

// The three lists as lists: the foreigners' with the foreign address and the country.
void TestPerustulosteet::employeeListsToPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(bool, ulkomaalaiset);
    QFETCH(bool, suppea);
    QFETCH(QStringList, eiTeksteja);
    // Gives Berg a foreign address for the foreigners' list to show.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET UlkomLahiOs = 'Storgatan 5', UlkomPostiNro = '11122', "
                                 "UlkomKaupunki = 'STOCKHOLM' WHERE TekijaNro = 2"));
    // Index 3 selects every employee before the foreign and short options filter them.
    const QString teksti = pdf(ulkomaalaiset, suppea, 3);
    QFETCH(QStringList, tekstit);
    sisaltaa(teksti, tekstit);
    for (const QString &t : eiTeksteja)
        QVERIFY2(!teksti.contains(t), qPrintable(t));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryHenkilot"))->isActive());
}

// "Palkanmaksu tältä palkkavuodelta" lists an employee last paid on 1 January.
void TestPerustulosteet::paidThisYearIncludesTheFirstOfJanuary()
{
    // Mäkinen was last paid on 1 January 2017, Berg on 31 December 2016, and Aalto in May 2017.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET ViimMaksuPvm = '2017-01-01' WHERE TekijaNro = 1"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET ViimMaksuPvm = '2016-12-31' WHERE TekijaNro = 2"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET ViimMaksuPvm = '2017-05-31' WHERE TekijaNro = 3"));
    TFormTulosta &h = hub();
    onNextModal<TFormTulostusValinnat>([](TFormTulostusValinnat &d) {
        // Index 1 is the "paid this pay year" choice.
        d.chTyontekijaRajaus->setCurrentIndex(1);
        d.Act_OKExecute();
    });
    h.TulostaTyontekijat();
    QVERIFY(!h.RvSystem->document().pages.empty());
    const QString teksti = h.RvSystem->document().pages.front().texts().join(u'\n');
    QVERIFY2(teksti.contains(QStringLiteral("Mäkinen Maija")), qPrintable(teksti));
    QVERIFY(teksti.contains(QStringLiteral("Aalto Aino")));
    // Berg's December 2016 payment falls in the year before, so only he is left out. This shows
    // that 1 January counts as inside the year.
    QVERIFY(!teksti.contains(QStringLiteral("Berg Bo")));
}

VX_TEST_MAIN(TestPerustulosteet)
#include "tst_perustulosteet.moc"
