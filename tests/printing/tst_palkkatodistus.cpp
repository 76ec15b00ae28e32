#include "data/palkkayritys.h"

#include "data/ohjaustiedot.h"
#include "kyselysuunnitelma.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "printing/tulosta.h"
#include "raporttiteksti.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// A pay of the fixture with the amounts the certificate sums.
struct Palkka {
    int nro, tekija, vuosi;
    QDate alkaa, loppuu, maksettu;
    double epa, lomaraha, lomakorvaus, vero, tja16, lisat, ay;
};

// Employee 1: a pay of 2016, a pay from December to January, pays of
// February and March, a pay of the second half of August paid on 5.9. and an
// advance for September paid before it on 31.8. Employee 2: the last period
// ends on 31.8. Employee 3: a pay of 2016 only. Employee 4: no pays.
// Employee 5: pays of May and November, each paid on its last day.
// Employees 6 to 9: the pay of 16.-30.11. (145,00) paid on 1.12. and a
// correction of -2 h (-29,00, its withholding and contributions taken back):
// for 1.-15.11. paid after the pay on 30.12. (6), on the same day 1.12. (7)
// and before it on 20.11. (8), each typed for a period of its own as the
// add-pay dialog wants. Employee 9: pays of 40,00 and 31,72 in December,
// then a kilometre allowance of 5,90 alone for the rest of the month.
// Employee 10: a kilometre allowance alone for October, November's pay of
// 1 800,00 and a correction of the kilometres only in December (-5,90).
const QList<Palkka> &Palkat()
{
    static const QList<Palkka> palkat = {
        {1, 1, 2016, {2016, 11, 1}, {2016, 11, 30}, {2016, 11, 30}, 1500.00, 0, 0, 300.00, 120.00, 10.00, 15.00},
        {2, 1, 2017, {2016, 12, 15}, {2017, 1, 15}, {2017, 1, 20}, 1200.00, 0, 0, 240.00, 96.00, 0, 12.00},
        {3, 1, 2017, {2017, 2, 1}, {2017, 2, 28}, {2017, 2, 28}, 2000.00, 0, 0, 400.00, 160.00, 20.00, 20.00},
        {4, 1, 2017, {2017, 3, 1}, {2017, 3, 31}, {2017, 3, 31}, 2100.50, 500.25, 0, 430.10, 168.04, 0, 21.00},
        {5, 1, 2017, {2017, 8, 16}, {2017, 8, 31}, {2017, 9, 5}, 1800.75, 0, 300.30, 380.15, 144.06, 5.50, 18.00},
        {6, 1, 2017, {2017, 9, 1}, {2017, 9, 15}, {2017, 8, 31}, 900.00, 0, 0, 180.00, 72.00, 0, 9.00},
        {7, 2, 2017, {2017, 2, 1}, {2017, 2, 28}, {2017, 3, 5}, 1000.00, 0, 0, 200.00, 80.00, 0, 0},
        {8, 2, 2017, {2017, 8, 1}, {2017, 8, 31}, {2017, 9, 5}, 1100.00, 0, 0, 220.00, 88.00, 0, 0},
        {9, 3, 2016, {2016, 6, 1}, {2016, 6, 15}, {2016, 6, 15}, 700.00, 0, 0, 140.00, 56.00, 0, 0},
        {10, 5, 2017, {2017, 5, 1}, {2017, 5, 31}, {2017, 5, 31}, 1300.00, 0, 0, 260.00, 104.00, 0, 0},
        {11, 5, 2017, {2017, 11, 1}, {2017, 11, 30}, {2017, 11, 30}, 1400.00, 0, 0, 280.00, 112.00, 0, 0},
        {12, 6, 2017, {2017, 11, 16}, {2017, 11, 30}, {2017, 12, 1}, 145.00, 0, 0, 29.00, 11.89, 0, 0},
        {13, 6, 2017, {2017, 11, 1}, {2017, 11, 15}, {2017, 12, 30}, -29.00, 0, 0, -5.80, -2.38, 0, 0},
        {14, 7, 2017, {2017, 11, 16}, {2017, 11, 30}, {2017, 12, 1}, 145.00, 0, 0, 29.00, 11.89, 0, 0},
        {15, 7, 2017, {2017, 11, 1}, {2017, 11, 15}, {2017, 12, 1}, -29.00, 0, 0, -5.80, -2.38, 0, 0},
        {16, 8, 2017, {2017, 11, 16}, {2017, 11, 30}, {2017, 12, 1}, 145.00, 0, 0, 29.00, 11.89, 0, 0},
        {17, 8, 2017, {2017, 11, 1}, {2017, 11, 15}, {2017, 11, 20}, -29.00, 0, 0, -5.80, -2.38, 0, 0},
        {18, 9, 2017, {2017, 12, 1}, {2017, 12, 10}, {2017, 12, 10}, 40.00, 0, 0, 8.00, 0.35, 0, 0},
        {19, 9, 2017, {2017, 12, 11}, {2017, 12, 20}, {2017, 12, 20}, 31.72, 0, 0, 6.34, 0.28, 0, 0},
        {20, 9, 2017, {2017, 12, 21}, {2017, 12, 31}, {2017, 12, 31}, 0, 0, 0, 0, 0, 0, 0},
        {21, 10, 2017, {2017, 10, 1}, {2017, 10, 31}, {2017, 10, 31}, 0, 0, 0, 0, 0, 0, 0},
        {22, 10, 2017, {2017, 11, 1}, {2017, 11, 30}, {2017, 11, 30}, 1800.00, 0, 0, 360.00, 144.00, 0, 0},
        {23, 10, 2017, {2017, 12, 1}, {2017, 12, 15}, {2017, 12, 10}, 0, 0, 0, 0, 0, 0, 0},
    };
    return palkat;
}

// The certificate's rows: the caption and the pay column each sums.
const QList<QPair<QString, double Palkka::*>> &Rivit()
{
    static const QList<QPair<QString, double Palkka::*>> rivit = {
        {QStringLiteral("Ennakonpidätyksen alainen palkka"), &Palkka::epa},
        {QStringLiteral("Lomaraha"), &Palkka::lomaraha},
        {QStringLiteral("Lomakorvaus"), &Palkka::lomakorvaus},
        {QStringLiteral("Ennakonpidätys"), &Palkka::vero},
        {QStringLiteral("Eläke- ja työttömyysvak.maksut"), &Palkka::tja16},
        {QStringLiteral("Lisät"), &Palkka::lisat},
        {QStringLiteral("Ay-jäsenmaksu"), &Palkka::ay},
    };
    return rivit;
}

QString raha(double x)
{
    return FormatFloat(QStringLiteral("#,##0.00"), x).replace(QChar(0x00A0), u' ');
}

// The line of `teksti` that begins with `otsikko`.
QString rivi(const QString &teksti, const QString &otsikko)
{
    for (const QString &r : teksti.split(u'\n'))
        if (r.trimmed().startsWith(otsikko + QStringLiteral("  ")) || r.trimmed() == otsikko)
            return r.trimmed();
    return QString();
}

// The figures printed after the caption, left to right.
QStringList luvut(const QString &rivi, const QString &otsikko)
{
    return rivi.mid(otsikko.size()).split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
}

} // namespace

// The salary certificate printed to PDF and read back: the four sums of each
// amount against the pays summed by hand, the dates, the last pay and the
// additional information.
class TestPalkkatodistus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sumsAndDates_data();
    void sumsAndDates();
    void additionalInformation();
    void aLongNamedEmployee();
    void unknownEmployeePrintsNothing();
    void statementsFindThePaysByAnIndex();

private:
    QString tulosta(int tekija, bool lisatieto, int kk);

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    QTemporaryDir m_kansio;
};

void TestPalkkatodistus::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->lisaaHenkilo(3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"));
    m_yritys->lisaaHenkilo(4, QStringLiteral("Niemi"), QStringLiteral("Nea"));
    m_yritys->lisaaHenkilo(5, QStringLiteral("Oja"), QStringLiteral("Olli"));
    m_yritys->lisaaHenkilo(6, QStringLiteral("Koski"), QStringLiteral("Kalle"));
    m_yritys->lisaaHenkilo(7, QStringLiteral("Lampi"), QStringLiteral("Lasse"));
    m_yritys->lisaaHenkilo(8, QStringLiteral("Salo"), QStringLiteral("Sanna"));
    m_yritys->lisaaHenkilo(9, QStringLiteral("Mäki"), QStringLiteral("Minna"));
    m_yritys->lisaaHenkilo(10, QStringLiteral("Rinne"), QStringLiteral("Risto"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '010190-123A', Lisatietoja = 'Kausityöntekijä, "
                                 "marjanpoiminta' WHERE TekijaNro = 1"));
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Testitila Oy')"));
    for (const Palkka &p : Palkat())
        m_yritys->sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, "
                                     "LoppuuPvm, KuittausPvm, Pvaihe, EPA, Lomaraha, LomaKorvaus, Vero, Tja16, Lisat, "
                                     "AyMaksu) VALUES (?, ?, ?, '', ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?)"),
                      {p.nro, p.vuosi, p.tekija, p.alkaa, p.loppuu, p.maksettu, p.epa, p.lomaraha, p.lomakorvaus,
                       p.vero, p.tja16, p.lisat, p.ay});
    // The kilometre allowances, tax free: paid, but no taxable pay.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET KmRahana = 5.90, KmYhteensa = 5.90, VeroVapYht = 5.90, "
                                 "SaaRahaa = 5.90 WHERE PalkkaNro IN (20, 21)"));
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET KmRahana = -5.90, KmYhteensa = -5.90, VeroVapYht = -5.90, "
                                 "SaaRahaa = -5.90 WHERE PalkkaNro = 23"));
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    m_yritys->avaa();
}

void TestPalkkatodistus::cleanup()
{
    KertymaPeruste = 1;
    ViimeisinPvmKaytossa = false;
    ViimeisinPvm = QDate();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// Prints the certificate into a PDF file and gives its text.
QString TestPalkkatodistus::tulosta(int tekija, bool lisatieto, int kk)
{
    TFormTulosta hub;
    hub.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    const QString tiedosto = m_kansio.filePath(QStringLiteral("palkkatodistus.pdf"));
    QFile::remove(tiedosto);
    hub.RvSystem->setFileOutput(tiedosto, report::FileFormat::Pdf);
    hub.TulostaPalkkatodistus(tekija, lisatieto, kk);
    [&] { QVERIFY(!hub.RvProject->isOpen()); }();
    [&] { QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkkatodistus"))->isActive()); }();
    return QFileInfo::exists(tiedosto) ? pdfTeksti(tiedosto) : QString();
}

void TestPalkkatodistus::sumsAndDates_data()
{
    QTest::addColumn<int>("tekija");
    QTest::addColumn<int>("peruste");
    QTest::addColumn<QDate>("viimeisin");   // invalid: no last date chosen
    QTest::addColumn<int>("kk");
    // The pays of each column, and the dates printed above them: the line
    // of the starts and the line of the ends.
    QTest::addColumn<QList<int>>("edellinen");
    QTest::addColumn<QList<int>>("kuluva");
    QTest::addColumn<QList<int>>("kertyma");
    QTest::addColumn<QList<int>>("viimeinen");
    QTest::addColumn<QStringList>("alut");
    QTest::addColumn<QStringList>("loput");

    // The last pay is that of the latest period, the advance of September,
    // though the pay of August is paid after it, on 5.9. The year and the
    // accrual period run to 5.9. and hold both; the accrual period counts six
    // months back from the latest period end 15.9.
    QTest::newRow("payment day") << 1 << 1 << QDate() << 6 << QList<int> {1} << QList<int> {2, 3, 4, 5, 6}
                                 << QList<int> {4, 5, 6} << QList<int> {6}
                                 << QStringList {"1.1.2016 -", "1.1.2017 -", "16.3.2017 -", "1.9.2017 -"}
                                 << QStringList {"31.12.2016", "5.9.2017", "5.9.2017", "15.9.2017"};
    // By the pay period the pay from December to January counts in neither
    // year, nor the advance ending after the last payment day.
    QTest::newRow("pay period") << 1 << 0 << QDate() << 6 << QList<int> {1} << QList<int> {3, 4, 5}
                                << QList<int> {5} << QList<int> {6}
                                << QStringList {"1.1.2016 -", "1.1.2017 -", "16.3.2017 -", "1.9.2017 -"}
                                << QStringList {"31.12.2016", "5.9.2017", "5.9.2017", "15.9.2017"};
    QTest::newRow("chosen last day") << 1 << 1 << QDate(2017, 9, 10) << 6 << QList<int> {1}
                                     << QList<int> {2, 3, 4, 5, 6} << QList<int> {4, 5, 6} << QList<int> {6}
                                     << QStringList {"1.1.2016 -", "1.1.2017 -", "11.3.2017 -", "1.9.2017 -"}
                                     << QStringList {"31.12.2016", "10.9.2017", "10.9.2017", "15.9.2017"};
    QTest::newRow("chosen day before the pay of August is paid")
        << 1 << 1 << QDate(2017, 8, 31) << 3 << QList<int> {1} << QList<int> {2, 3, 4, 6} << QList<int> {6}
        << QList<int> {6} << QStringList {"1.1.2016 -", "1.1.2017 -", "1.6.2017 -", "1.9.2017 -"}
        << QStringList {"31.12.2016", "31.8.2017", "31.8.2017", "15.9.2017"};
    // Before every payment of the year: 0,00 this year; the last pay is the
    // previous year's last, and the accrual period reaches back into it.
    QTest::newRow("chosen day before every payment")
        << 1 << 1 << QDate(2017, 1, 1) << 6 << QList<int> {1} << QList<int> {} << QList<int> {1} << QList<int> {1}
        << QStringList {"1.1.2016 -", "1.1.2017 -", "2.7.2016 -", "1.11.2016 -"}
        << QStringList {"31.12.2016", "1.1.2017", "1.1.2017", "30.11.2016"};
    // A chosen day in the previous pay year, as after the change of year:
    // the certificate is that year's, never one ending before it begins.
    QTest::newRow("chosen day in the previous pay year")
        << 1 << 1 << QDate(2016, 12, 31) << 6 << QList<int> {} << QList<int> {1} << QList<int> {1} << QList<int> {1}
        << QStringList {"1.1.2015 -", "1.1.2016 -", "1.7.2016 -", "1.11.2016 -"}
        << QStringList {"31.12.2015", "31.12.2016", "31.12.2016", "30.11.2016"};
    // A chosen day of the previous pay year exactly on its last payment day
    // takes that pay; the day before finds no pay at all: every figure is
    // 0,00, every period closes on the chosen day and the last pay's column
    // says there is none.
    QTest::newRow("chosen day on the last payment day")
        << 3 << 1 << QDate(2016, 6, 15) << 6 << QList<int> {} << QList<int> {9} << QList<int> {9} << QList<int> {9}
        << QStringList {"1.1.2015 -", "1.1.2016 -", "16.12.2015 -", "1.6.2016 -"}
        << QStringList {"31.12.2015", "15.6.2016", "15.6.2016", "15.6.2016"};
    QTest::newRow("chosen day before the last payment day")
        << 3 << 1 << QDate(2016, 6, 14) << 6 << QList<int> {} << QList<int> {} << QList<int> {} << QList<int> {}
        << QStringList {"1.1.2015 -", "1.1.2016 -", "15.12.2015 -", "Ei palkkaa"}
        << QStringList {"31.12.2015", "14.6.2016", "14.6.2016"};
    // Six months back from the period end 31.8. begin on 1.3.
    QTest::newRow("accrual from 31.8.") << 2 << 1 << QDate() << 6 << QList<int> {} << QList<int> {7, 8}
                                        << QList<int> {7, 8} << QList<int> {8}
                                        << QStringList {"1.1.2016 -", "1.1.2017 -", "1.3.2017 -", "1.8.2017 -"}
                                        << QStringList {"31.12.2016", "5.9.2017", "5.9.2017", "31.8.2017"};
    // Six months back from the period end 30.11. begin on 1.6., not on 31.5.:
    // the pay of May is not in them.
    QTest::newRow("accrual from 30.11.") << 5 << 1 << QDate() << 6 << QList<int> {} << QList<int> {10, 11}
                                         << QList<int> {11} << QList<int> {11}
                                         << QStringList {"1.1.2016 -", "1.1.2017 -", "1.6.2017 -", "1.11.2017 -"}
                                         << QStringList {"31.12.2016", "30.11.2017", "30.11.2017", "30.11.2017"};
    // No pays in the pay year, as in January before its first pay: the
    // certificate is that of the year of the last pay, with its dates.
    QTest::newRow("no pays this year") << 3 << 1 << QDate() << 6 << QList<int> {} << QList<int> {9}
                                       << QList<int> {9} << QList<int> {9}
                                       << QStringList {"1.1.2015 -", "1.1.2016 -", "16.12.2015 -", "1.6.2016 -"}
                                       << QStringList {"31.12.2015", "15.6.2016", "15.6.2016", "15.6.2016"};
    // No pays at all: the periods close on the pay year's end.
    QTest::newRow("no pays at all") << 4 << 1 << QDate() << 6 << QList<int> {} << QList<int> {} << QList<int> {}
                                    << QList<int> {}
                                    << QStringList {"1.1.2016 -", "1.1.2017 -", "1.7.2017 -", "Ei palkkaa"}
                                    << QStringList {"31.12.2016", "31.12.2017", "31.12.2017"};
    // A correction of an earlier period paid after the last pay is never the
    // last pay: the pay of 16.-30.11. is, 145,00; the year and the accrual
    // period run to the correction's payment day and hold it: 116,00.
    QTest::newRow("correction paid after the last pay")
        << 6 << 1 << QDate() << 6 << QList<int> {} << QList<int> {12, 13} << QList<int> {12, 13} << QList<int> {12}
        << QStringList {"1.1.2016 -", "1.1.2017 -", "1.6.2017 -", "16.11.2017 -"}
        << QStringList {"31.12.2016", "30.12.2017", "30.12.2017", "30.11.2017"};
    QTest::newRow("correction paid after the last pay, the year's end chosen")
        << 6 << 1 << QDate(2017, 12, 31) << 6 << QList<int> {} << QList<int> {12, 13} << QList<int> {12, 13}
        << QList<int> {12} << QStringList {"1.1.2016 -", "1.1.2017 -", "1.7.2017 -", "16.11.2017 -"}
        << QStringList {"31.12.2016", "31.12.2017", "31.12.2017", "30.11.2017"};
    // The day before the correction is paid, the certificate of that day
    // has no correction in it.
    QTest::newRow("day chosen before the correction is paid")
        << 6 << 1 << QDate(2017, 12, 29) << 6 << QList<int> {} << QList<int> {12} << QList<int> {12}
        << QList<int> {12} << QStringList {"1.1.2016 -", "1.1.2017 -", "30.6.2017 -", "16.11.2017 -"}
        << QStringList {"31.12.2016", "29.12.2017", "29.12.2017", "30.11.2017"};
    QTest::newRow("correction paid on the day of the last pay")
        << 7 << 1 << QDate() << 6 << QList<int> {} << QList<int> {14, 15} << QList<int> {14, 15} << QList<int> {14}
        << QStringList {"1.1.2016 -", "1.1.2017 -", "1.6.2017 -", "16.11.2017 -"}
        << QStringList {"31.12.2016", "1.12.2017", "1.12.2017", "30.11.2017"};
    QTest::newRow("correction paid before the last pay")
        << 8 << 1 << QDate() << 6 << QList<int> {} << QList<int> {16, 17} << QList<int> {16, 17} << QList<int> {16}
        << QStringList {"1.1.2016 -", "1.1.2017 -", "1.6.2017 -", "16.11.2017 -"}
        << QStringList {"31.12.2016", "1.12.2017", "1.12.2017", "30.11.2017"};
    // A kilometre allowance paid alone in the latest period is no wage: the
    // last pay is the pay of 11.-20.12., 31,72; the year and the accrual
    // period run to the allowance's payment day.
    QTest::newRow("kilometre allowance alone in the latest period")
        << 9 << 1 << QDate() << 6 << QList<int> {} << QList<int> {18, 19, 20} << QList<int> {18, 19, 20}
        << QList<int> {19} << QStringList {"1.1.2016 -", "1.1.2017 -", "1.7.2017 -", "11.12.2017 -"}
        << QStringList {"31.12.2016", "31.12.2017", "31.12.2017", "20.12.2017"};
    QTest::newRow("kilometre allowance alone, pay period basis")
        << 9 << 0 << QDate() << 6 << QList<int> {} << QList<int> {18, 19, 20} << QList<int> {18, 19, 20}
        << QList<int> {19} << QStringList {"1.1.2016 -", "1.1.2017 -", "1.7.2017 -", "11.12.2017 -"}
        << QStringList {"31.12.2016", "31.12.2017", "31.12.2017", "20.12.2017"};
    // A correction of kilometres only, after November's pay: November's
    // 1 800,00 is the last pay.
    QTest::newRow("kilometre correction after the last pay")
        << 10 << 1 << QDate() << 6 << QList<int> {} << QList<int> {21, 22, 23} << QList<int> {21, 22, 23}
        << QList<int> {22} << QStringList {"1.1.2016 -", "1.1.2017 -", "16.6.2017 -", "1.11.2017 -"}
        << QStringList {"31.12.2016", "10.12.2017", "10.12.2017", "30.11.2017"};
    // By 15.11. only October's kilometre allowance is paid: it is the last
    // pay, with no taxable pay.
    QTest::newRow("only a kilometre allowance paid by the chosen day")
        << 10 << 1 << QDate(2017, 11, 15) << 6 << QList<int> {} << QList<int> {21} << QList<int> {21}
        << QList<int> {21} << QStringList {"1.1.2016 -", "1.1.2017 -", "16.5.2017 -", "1.10.2017 -"}
        << QStringList {"31.12.2016", "15.11.2017", "15.11.2017", "31.10.2017"};
}

void TestPalkkatodistus::sumsAndDates()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(int, tekija);
    QFETCH(int, peruste);
    QFETCH(QDate, viimeisin);
    QFETCH(int, kk);
    QFETCH(QList<int>, edellinen);
    QFETCH(QList<int>, kuluva);
    QFETCH(QList<int>, kertyma);
    QFETCH(QList<int>, viimeinen);
    QFETCH(QStringList, alut);
    QFETCH(QStringList, loput);
    KertymaPeruste = peruste;
    ViimeisinPvmKaytossa = viimeisin.isValid();
    ViimeisinPvm = viimeisin;
    const QString teksti = tulosta(tekija, false, kk);
    QVERIFY2(teksti.contains(QStringLiteral("Palkkatodistus")), qPrintable(teksti));
    QVERIFY(teksti.contains(QStringLiteral("Testitila Oy")));
    QVERIFY(!teksti.contains(QStringLiteral("1899")));
    QVERIFY(!teksti.contains(QStringLiteral("Lisätietoja")));
    QVERIFY2(teksti.contains(QStringLiteral("%1 kk").arg(kk)), qPrintable(teksti));
    const QString alkuRivi = rivi(teksti, alut.first());
    QCOMPARE(alkuRivi.split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts), alut);
    const QString loppuRivi = rivi(teksti, loput.first());
    QCOMPARE(loppuRivi.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts), loput);

    // Each row: a figure in every column, by hand from the fixture, left to right.
    for (const auto &[otsikko, sarake] : Rivit()) {
        QStringList odotetut;
        for (const QList<int> &palkat : {edellinen, kuluva, kertyma, viimeinen}) {
            double summa = 0;
            for (const Palkka &p : Palkat())
                if (palkat.contains(p.nro))
                    summa += p.*sarake;
            odotetut << raha(summa);
        }
        const QString r = rivi(teksti, otsikko);
        QVERIFY2(!r.isEmpty(), qPrintable(otsikko + u'\n' + teksti));
        QCOMPARE(luvut(r, otsikko), odotetut);
    }
}

void TestPalkkatodistus::additionalInformation()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = tulosta(1, true, 6);
    QVERIFY2(teksti.contains(QStringLiteral("Lisätietoja")), qPrintable(teksti));
    QVERIFY(teksti.contains(QStringLiteral("Kausityöntekijä, marjanpoiminta")));
    QVERIFY(teksti.contains(QStringLiteral("Aalto Aino")));
    QVERIFY(teksti.contains(QStringLiteral("010190-123A")));
    QVERIFY(!tulosta(1, false, 6).contains(QStringLiteral("marjanpoiminta")));
}

// An employee of 30 + 30 characters, whose pays keep 50 of them: his pays
// are found and his whole name is printed, nothing cut or run together.
void TestPalkkatodistus::aLongNamedEmployee()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString nimi = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen Juha-Pekka Aleksanteri Viljami");
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Hämäläinen-Kärkkäinen-Väänänen', "
                                 "Etunimet = 'Juha-Pekka Aleksanteri Viljami' WHERE TekijaNro = 5"));
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNimi = ? WHERE TekijaNro = 5"), {nimi.left(50)});
    DModVN->Tb_HENKILOT->refresh();
    const QString teksti = tulosta(5, false, 6);
    QVERIFY2(teksti.simplified().contains(nimi), qPrintable(teksti));
    // The pays of May and November: 1 300,00 + 1 400,00; the last pay November's.
    QCOMPARE(luvut(rivi(teksti, Rivit().first().first), Rivit().first().first),
             (QStringList {raha(0), raha(2700.00), raha(1400.00), raha(1400.00)}));
    TFormTulosta hub;
    hub.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    hub.RvSystem->setPagesOnly();
    hub.TulostaPalkkatodistus(5, false, 6);
    QCOMPARE(mahtumattomat(hub.RvSystem->document()), QString());
}

void TestPalkkatodistus::unknownEmployeePrintsNothing()
{
    TFormTulosta hub;
    hub.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
    hub.RvSystem->setPagesOnly();
    hub.TulostaPalkkatodistus(99, false, 6);
    QVERIFY(hub.RvSystem->document().pages.empty());
    QVERIFY(!hub.RvProject->isOpen());
    QCOMPARE(m_yritys->virheet, QStringList());
}

// Every statement of the certificate on the pays finds them by an index, by
// either basis.
void TestPalkkatodistus::statementsFindThePaysByAnIndex()
{
    KyselyTallenne tallenne;
    for (const int peruste : {0, 1})
        for (const bool viimeisin : {false, true}) {
            KertymaPeruste = peruste;
            ViimeisinPvmKaytossa = viimeisin;
            ViimeisinPvm = QDate(2017, 9, 10);
            TFormTulosta hub;
            hub.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
            hub.RvSystem->setPagesOnly();
            hub.TulostaPalkkatodistus(1, false, 6);
            QCOMPARE(hub.Viimeisin.PalkkaNro, 6);
        }
    int palkoista = 0;
    for (const QString &lause : tallenne.lauseet())
        palkoista += lause.contains(QStringLiteral("VN_Palkat"), Qt::CaseInsensitive);
    QVERIFY(palkoista >= 4);
    QCOMPARE(tallenne.taydetLuvut().join(u'\n'), QString());
}

QTEST_MAIN(TestPalkkatodistus)
#include "tst_palkkatodistus.moc"
