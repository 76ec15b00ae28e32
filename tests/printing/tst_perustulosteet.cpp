#include "data/palkkayritys.h"

#include "data/ohjaustiedot.h"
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
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(polku);
}

// The text of a PDF file, laid out as on the page.
QString pdfTeksti(const QString &pdf)
{
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every text of `odotetut` is in `teksti`.
void sisaltaa(const QString &teksti, const QStringList &odotetut)
{
    for (const QString &o : odotetut)
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
}

// Closes the next `maara` information boxes with OK as they come and keeps
// their texts.
void kuittaaTiedot(QStringList &tekstit, int maara)
{
    if (maara <= 0)
        return;
    kunAuki<QMessageBox>([&tekstit, maara](QMessageBox &laatikko) {
        tekstit << laatikko.text();
        laatikko.accept();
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

private:
    TFormTulosta &hub();

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    std::unique_ptr<TFormTulosta> m_hub;
    QTemporaryDir m_kansio;
};

void TestPerustulosteet::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Mäkinen"), QStringLiteral("Maija"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->lisaaHenkilo(3, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'FI', LahiOs = 'Peltotie 3', PostiNro = '61800', "
                                 "PostiPaikka = 'KAUHAJOKI' WHERE TekijaNro = 1"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'SE', Hetu = '010190-123A' WHERE TekijaNro = 2"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Maatunnus = 'XX', Lopetus_pvm = '2017-01-31' WHERE TekijaNro = 3"));
    const QString pl = QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, "
                                      "PLAhinta, PLTiliNro) VALUES (?, ?, ?, 3, 1, ?, ?)");
    m_yritys->sql(pl, {2017, 1110, QStringLiteral("Kuukausipalkka"), 0.0, QStringLiteral("5000")});
    m_yritys->sql(pl, {2017, 3300, QStringLiteral("Asuntoetu"), 312.5, QString()});
    m_yritys->sql(pl, {2017, 6110, QStringLiteral("Kokopäiväraha"), 43.0, QString()});
    m_yritys->sql(pl, {2016, 3300, QStringLiteral("Asuntoetu 2016"), 300.0, QString()});
    m_yritys->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TekijaElaVakPros, TantajaSotuPros, "
                                 "TantajaSotuTili) VALUES (2016, 5.7, 2.12, '6300'), (2017, 6.15, 2.08, '6310')"));
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    m_yritys->avaa();
}

void TestPerustulosteet::cleanup()
{
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestPerustulosteet::hub()
{
    m_hub = std::make_unique<TFormTulosta>();
    m_hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    m_hub->RvSystem->setPagesOnly();
    return *m_hub;
}

void TestPerustulosteet::payTypesToPdf()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    TFormTulosta &h = hub();
    const QString pdf = m_kansio.filePath(QStringLiteral("palkkalajit.pdf"));
    h.RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
    QVERIFY(h.TulostaPalkkalajit());
    const QString teksti = pdfTeksti(pdf);
    sisaltaa(teksti, {"Palkkalajit", "Nro", "à-hinta", "1110", "Kuukausipalkka", "5000", "3300", "312,50", "Kokopäiväraha"});
    QVERIFY2(!teksti.contains(QStringLiteral("Asuntoetu 2016")), qPrintable(teksti));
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
    sisaltaa(teksti, {"Laskentatiedot 2017", "Asuntoetu", "312,50", "Kokopäiväraha", "43,00", "Km-korvaus", "0,00", "6,15",
                      "6310"});
    QVERIFY2(!teksti.contains(QStringLiteral("300,00")), qPrintable(teksti));
    QVERIFY(!DModVN->mdLaskentaTiedot->isActive());
}

void TestPerustulosteet::addressLabelsOfEveryEmployee()
{
    TFormTulosta &h = hub();
    QVERIFY(h.TulostaOsoitetarrat());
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
    QTest::newRow("current employees") << false << false << 0 << "Työntekijät" << QStringList{"Mäkinen Maija", "Berg Bo"};
    QTest::newRow("everyone") << false << false << 3 << "Työntekijät" << kaikki;
    QTest::newRow("ended") << false << false << 2 << "Työntekijät" << QStringList{"Aalto Aino"};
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
    const QString lause = henkilot.sql();
    onNextModal<TFormTulostusValinnat>([=](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(rajaus);
        d.Act_OKExecute();
    });
    h.TulostaTyontekijat();
    QCOMPARE(int(h.RvSystem->document().pages.size()), 1);
    const QStringList tekstit = h.RvSystem->document().pages.front().texts();
    QTEST(tekstit.first(), "otsikko");
    const QStringList kaikki = {"Mäkinen Maija", "Berg Bo", "Aalto Aino"};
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
    kuittaaTiedot(tiedot, viestit);
    onNextModal<TFormTulostusValinnat>([&](TFormTulostusValinnat &d) {
        d.chUlkomaalaiset->setChecked(ulkomaalaiset);
        d.chTyoaika->setChecked(suppea);
        d.chTyontekijaRajaus->setCurrentIndex(3);
        d.ActPilkkutiedostoExecute();
    });
    h.TulostaTyontekijat();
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
    const QStringList rivit = QString::fromLatin1(tavut).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY2(rivit.first().startsWith(otsikkorivi), qPrintable(rivit.first()));
    QTEST(int(rivit.size()) - 1, "rivit");
    QVERIFY(h.RvSystem->document().pages.empty());
}

void TestPerustulosteet::employeeCsvCountryNames()
{
    TFormTulosta &h = hub();
    QStringList tiedot;
    kuittaaTiedot(tiedot, 1);
    onNextModal<TFormTulostusValinnat>([](TFormTulostusValinnat &d) {
        d.chTyontekijaRajaus->setCurrentIndex(3);
        d.ActPilkkutiedostoExecute();
    });
    h.TulostaTyontekijat();
    QTRY_COMPARE(tiedot.size(), 1);
    QFile f(OhjaustiedotOlio->GetKausiveroPolku() + QStringLiteral("Työntekijätiedot.csv"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList rivit = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(rivit.size(), 4);
    const int maa = 13;   // the 14th column
    const QStringList odotetut = {"\"Suomi\"", "\"Sweden\"", "\"\""};
    for (int i = 0; i < 3; ++i) {
        const QStringList arvot = rivit.at(i + 1).split(u';');
        QCOMPARE(arvot.size(), 25);   // 24 values, each followed by the separator
        QCOMPARE(arvot.at(maa), odotetut.at(i));
    }
    QVERIFY(rivit.at(1).startsWith(QStringLiteral("\"1\";")));
    QVERIFY(rivit.at(2).contains(QStringLiteral("\"010190-123A\"")));
}

VX_TEST_MAIN(TestPerustulosteet)
#include "tst_perustulosteet.moc"
