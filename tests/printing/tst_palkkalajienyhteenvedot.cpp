/*
 * Tests the pay-type summaries printed by period or by worker, either from marked pays or by
 * conditions on employee, payment days and pay-type range. init builds three employees, pay types
 * for 2016 and 2017, seven pays and their rows, and summa adds the same rows straight from the
 * tables to serve as the check. dialogilla opens the dialog through
 * TulostaPalkkalajienYhteenvedot, swaps its print hub for one that writes a PDF into a temporary
 * folder, lets each test drive the dialog, and returns the PDF's text. Other tests build
 * statements with Ehdoin and Merkityista directly, print them to pages, record them with
 * KyselyTallenne, or interrupt the copy into VN_PLY.
 */
#include "data/palkkayritys.h"

#include "crashtrial/crashtrial.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "framework/controls/pvmedit.h"
#include "framework/dialogfixture.h"
#include "kyselysuunnitelma.h"
#include "platform/db/query.h"
#include "platform/format/formatfloat.h"
#include "printing/palkkalajienyhteenvedot.h"
#include "printing/tulosta.h"
#include "raporttiteksti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QtTest>

using namespace palkkalajienyhteenveto;

namespace {

// Formats an amount with grouping and two decimals and turns any non-breaking spaces into plain
// ones, so the result can be searched for in the text read back from the PDF.
QString raha(double x)
{
    return FormatFloat(QStringLiteral("#,##0.00"), x).replace(QChar(0x00A0), u' ');
}

// The line of `teksti` holding `merkki`.
QString rivi(const QString &teksti, const QString &merkki)
{
    // The first matching line wins. An empty result means no line holds the marker, which the
    // tests use to tell that an employee's total is absent.
    for (const QString &r : teksti.split(u'\n'))
        if (r.contains(merkki))
            return r;
    return QString();
}

// Types a text into an edit as a person does: all selected, then the keys.
void kirjoita(QLineEdit *edit, const QString &teksti)
{
    // Selecting all and pressing Delete clears the edit even when the new text is empty, which is
    // how a date gets blanked.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, teksti);
}

void rasti(QAbstractButton *nappi, bool paalla)
{
    // Clicks only when the state differs, so repeated calls keep the wanted state. The click lands
    // 4 pixels from the left edge, at half the height.
    if (nappi->isChecked() != paalla)
        QTest::mouseClick(nappi, Qt::LeftButton, {}, QPoint(4, nappi->height() / 2));
}

// A pay row: pay, employee, row number, pay type, quantity (none: a text
// row) and amount.
struct Rivi {
    int palkka, tekija, nro, pl;
    QVariant maara;
    double yhteensa;
};

} // namespace

// The pay-type summaries: the dialog as the main window opens it, its
// statements against the pay rows summed straight from the tables, printed
// to PDF and read back.
class TestPalkkalajienYhteenvedot : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void yearsOfThePaymentDays_data();
    void yearsOfThePaymentDays();
    void descriptionOfThePayTypes();
    void totalsEqualThePayRows_data();
    void totalsEqualThePayRows();
    void dialogOpensOnTheMarkedPays();
    void halfADateRangeKeepsTheDialogOpen();
    void payTypeMustBeAWholeNumber();
    void noMarkedPays();
    void statementsFindThePaysByAnIndex();
    void copyIntoVnPlyIsAllOrNothing();

private:
    // Runs the dialog by `tapa`; `tee` sets its choices and presses Tulosta.
    // The text of the PDF printed, empty when none was.
    QString dialogilla(Tapa tapa, const std::function<void(TFormTulostaPalkkalajienYhteenvedot &)> &tee,
                       int *tulos = nullptr);
    double summa(const QString &ehto, const QVariantList &arvot = {}) const;

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Folder for the PDFs, kept for the whole test object; dialogilla removes the file before each
    // run.
    QTemporaryDir m_kansio;
};

void TestPalkkalajienYhteenvedot::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    PalkkaYritys &y = *m_yritys;
    y.lisaaHenkilo(1, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    y.lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    y.lisaaHenkilo(3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"));
    y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Testitila Oy')"));
    // Two pay types in both years, one of each year alone.
    const QString pl = QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus) "
                                      "VALUES (?, ?, ?, 3, 1)");
    // Types 1110 and 1310 exist in both years, 1410 only in 2016 and 6110 only in 2017. A range
    // over two years must therefore take each row's type from its pay's year.
    for (const int vuosi : {2016, 2017}) {
        y.sql(pl, {vuosi, 1110, QStringLiteral("Kuukausipalkka")});
        y.sql(pl, {vuosi, 1310, QStringLiteral("Tuntipalkka")});
    }
    y.sql(pl, {2016, 1410, QStringLiteral("Lomaraha")});
    y.sql(pl, {2017, 6110, QStringLiteral("Kokopäiväraha")});
    // Pays: number, year, employee, payment day, stage, mark.
    const QList<std::tuple<int, int, int, QDate, int, QString>> palkat = {
        {1, 2016, 1, {2016, 6, 15}, 2, {}},   {2, 2016, 2, {2016, 12, 20}, 1, "X"}, {3, 2017, 1, {2017, 1, 31}, 2, "X"},
        {4, 2017, 2, {2017, 2, 28}, 1, "X"},  {5, 2017, 1, {2017, 3, 31}, 0, "X"},  {6, 2017, 3, {2017, 4, 15}, 2, {}},
        {7, 2017, 2, {2017, 6, 30}, 2, {}},
    };
    // Each pay starts 20 days before its payment day, which is also its end and receipt day, and
    // an empty mark is stored as NULL. Pay 5 is at stage 0, and pays 1, 6 and 7 are unmarked.
    for (const auto &[nro, vuosi, tekija, maksettu, vaihe, merkki] : palkat)
        y.sql(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, "
                             "KuittausPvm, Pvaihe, Valittu) VALUES (?, ?, ?, '', ?, ?, ?, ?, ?)"),
              {nro, vuosi, tekija, maksettu.addDays(-20), maksettu, maksettu, vaihe,
               merkki.isEmpty() ? QVariant() : QVariant(merkki)});
    // Pay 3's fourth row has no quantity and counts as a text row; summa leaves it out, as it
    // leaves out pay 5 at stage 0.
    const QList<Rivi> rivit = {
        {1, 1, 1, 1110, 1, 2000.00}, {1, 1, 2, 1310, 10, 150.50},   {1, 1, 3, 1410, 1, 300.00},
        {2, 2, 1, 1110, 1, 1800.00}, {2, 2, 2, 1310, 5.5, 82.50},   {3, 1, 1, 1110, 1, 2100.00},
        {3, 1, 2, 1310, 12, 181.20}, {3, 1, 3, 6110, 2, 86.00},     {3, 1, 4, 1110, QVariant(), 0.0},
        {4, 2, 1, 1110, 1, 1900.00}, {4, 2, 2, 1310, 8.25, 123.75}, {5, 1, 1, 1110, 1, 999.99},
        {6, 3, 1, 1310, 40, 600.00}, {6, 3, 2, 6110, 1, 43.00},     {7, 2, 1, 1110, 1, 1950.00},
        {7, 2, 2, 1310, 3, 45.30},
    };
    for (const Rivi &r : rivit)
        y.sql(QStringLiteral("INSERT INTO VN_PalkkaRivit (PrPalkkaNro, PrTekijaNro, PrNro, PrPLNro, PrMaara, PrYhteensa) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {r.palkka, r.tekija, r.nro, r.pl, r.maara, r.yhteensa});
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    y.avaa();
}

void TestPalkkalajienYhteenvedot::cleanup()
{
    // The global pointer is cleared before the object it refers to is destroyed.
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// The amounts of the pay rows with a quantity of the approved and paid pays
// the condition chooses, straight from the tables, pay types aside.
double TestPalkkalajienYhteenvedot::summa(const QString &ehto, const QVariantList &arvot) const
{
    // The condition is spliced into the WHERE clause as it is, and arvot bind its ? placeholders.
    // SQLite's TOTAL gives 0.0 rather than NULL when no row matches.
    return m_yritys
        ->arvo(QStringLiteral("SELECT TOTAL(r.PrYhteensa) FROM VN_PalkkaRivit r JOIN VN_PALKAT p ON p.PalkkaNro = "
                              "r.PrPalkkaNro WHERE p.Pvaihe > 0 AND r.PrMaara IS NOT NULL AND %1")
                   .arg(ehto),
               arvot)
        .toDouble();
}

QString TestPalkkalajienYhteenvedot::dialogilla(Tapa tapa,
                                                const std::function<void(TFormTulostaPalkkalajienYhteenvedot &)> &tee,
                                                int *tulos)
{
    // Removing any earlier PDF means an empty result can only come from this run printing nothing.
    const QString pdf = m_kansio.filePath(QStringLiteral("yhteenveto.pdf"));
    QFile::remove(pdf);
    bool nahty = false;
    // kunAuki runs the callback once the dialog opens. The hub factory it installs prints through
    // the Vexaro.rav project into the PDF file.
    kunAuki<TFormTulostaPalkkalajienYhteenvedot>([&](TFormTulostaPalkkalajienYhteenvedot &d) {
        nahty = true;
        d.LuoTulosta = [pdf](QWidget *omistaja) {
            auto hub = std::make_unique<TFormTulosta>(omistaja);
            hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
            hub->RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
            return hub;
        };
        tee(d);
    });
    // Runs the dialog for the chosen kind of summary; the value is the dialog's result, compared
    // elsewhere with QDialog::Rejected.
    const int t = TulostaPalkkalajienYhteenvedot(tapa);
    if (tulos)
        *tulos = t;
    // QVERIFY returns from the function it sits in, so here it is wrapped in a lambda returning
    // void inside this QString function.
    [&] { QVERIFY(nahty); }();
    return QFileInfo::exists(pdf) ? pdfTeksti(pdf) : QString();
}

void TestPalkkalajienYhteenvedot::yearsOfThePaymentDays_data()
{
    QTest::addColumn<QDate>("pvm1");
    QTest::addColumn<QDate>("pvm2");
    QTest::addColumn<QList<int>>("vuodet");
    // Vuodet lists each year from pvm1's to pvm2's, inclusive and in that order, even when pvm2
    // lies before pvm1.
    QTest::newRow("three years") << QDate(2015, 6, 15) << QDate(2017, 1, 20) << QList<int> {2015, 2016, 2017};
    QTest::newRow("one year") << QDate(2016, 3, 1) << QDate(2016, 11, 30) << QList<int> {2016};
    QTest::newRow("two years") << QDate(2016, 12, 1) << QDate(2017, 1, 31) << QList<int> {2016, 2017};
    QTest::newRow("second in the previous year") << QDate(2017, 3, 1) << QDate(2016, 12, 1) << QList<int> {2017, 2016};
}

void TestPalkkalajienYhteenvedot::yearsOfThePaymentDays()
{
    QFETCH(QDate, pvm1);
    QFETCH(QDate, pvm2);
    QTEST(Vuodet(pvm1, pvm2), "vuodet");
    // The years are bound, one value each.
    Ehdot ehdot;
    ehdot.maksupaiva = true;
    ehdot.pvm1 = pvm1;
    ehdot.pvm2 = pvm2;
    // The pay year 2017 is passed, yet the bound years follow the payment days instead.
    const Lause lause = Ehdoin(Ajalta, ehdot, 2017);
    QList<int> sidotut;
    for (const auto &[nimi, arvo] : lause.arvot)
        if (nimi.startsWith(QStringLiteral("Vuosi")))
            sidotut << arvo.toInt();
    QTEST(sidotut, "vuodet");
    QVERIFY(!lause.sql.contains(QString::number(pvm1.year())));
}

void TestPalkkalajienYhteenvedot::descriptionOfThePayTypes()
{
    Ehdot ehdot;
    ehdot.palkkalajit = true;
    const Lause tyhjat = Ehdoin(Ajalta, ehdot, 2017);
    // With the type range on but neither bound given, the description reads alku - loppu and the
    // SQL gets no comparison on PLNro.
    QCOMPARE(tyhjat.kuvaus, QStringLiteral(" Palkkalajiväli: alku - loppu"));
    QVERIFY(!tyhjat.sql.contains(QStringLiteral("PLNro >=")));
    QVERIFY(!tyhjat.sql.contains(QStringLiteral("PLNro <=")));
    ehdot.maksupaiva = true;
    ehdot.pvm1 = QDate(2017, 1, 1);
    ehdot.pvm2 = QDate(2017, 6, 30);
    ehdot.plNro1 = 1300;
    // Only plNro1 is set, so the upper end reads loppu; the dates come first, in d.M.yyyy form.
    QCOMPARE(Ehdoin(Ajalta, ehdot, 2017).kuvaus,
             QStringLiteral(" Maksupäivämääräväli: 1.1.2017 - 30.6.2017 Palkkalajiväli: 1300 - loppu"));
}

void TestPalkkalajienYhteenvedot::totalsEqualThePayRows_data()
{
    QTest::addColumn<int>("tapa");
    QTest::addColumn<bool>("merkityt");
    QTest::addColumn<int>("tekija");          // 0: none
    QTest::addColumn<QString>("alku");        // empty: no payment days
    QTest::addColumn<QString>("loppu");
    QTest::addColumn<QString>("pl1");
    QTest::addColumn<QString>("ehto");        // the pays and rows on the pay-row side
    QTest::addColumn<double>("kaikki");       // the total by hand
    QTest::addColumn<QStringList>("tekstit");

    // The pay year: the types of both years count once.
    QTest::newRow("by period, pay year") << 1 << false << 0 << "" << "" << "" << "p.PalkkaVuosi = 2017" << 7029.25
                                         << QStringList {"Hakuehdoin rajatut palkat", "1110", "Kuukausipalkka",
                                                         raha(5950.00), raha(63.25), raha(950.25), raha(129.00)};
    // Payment days over two years: each row with the type of its pay's year.
    QTest::newRow("by period, two years") << 1 << false << 0 << "1.6.2016" << "30.6.2017" << ""
                                          << "p.KuittausPvm BETWEEN '2016-06-01' AND '2017-06-30'" << 11362.25
                                          << QStringList {"Hakuehdot : Maksupäivämääräväli: 1.6.2016 - 30.6.2017",
                                                          "Lomaraha", raha(9750.00), raha(1183.25), raha(300.00)};
    // The 2017 rows of types 1310 and 6110: 181.20 + 86.00 + 123.75 + 600.00 + 43.00 + 45.30 =
    // 1079.25.
    QTest::newRow("by period, pay types from 1300") << 1 << false << 0 << "" << "" << "1300"
                                                    << "p.PalkkaVuosi = 2017 AND r.PrPLNro >= 1300" << 1079.25
                                                    << QStringList {"Palkkalajiväli: 1300 - loppu", "Tuntipalkka"};
    // Pays 2 to 5 are marked and listed, but only pays 3 and 4 are of 2017 and past stage 0:
    // 2367.20 + 2023.75 = 4390.95.
    QTest::newRow("by worker, marked") << 0 << true << 0 << "" << "" << ""
                                       << "p.Valittu = 'X' AND p.PalkkaVuosi = 2017" << 4390.95
                                       << QStringList {"Merkityt palkat", "Hakuehdot : Palkkanumerot: 2,3,4,5",
                                                       "Aalto Aino yhteensä", "Berg Bo yhteensä"};
    QTest::newRow("by worker, pay year") << 0 << false << 0 << "" << "" << "" << "p.PalkkaVuosi = 2017" << 7029.25
                                         << QStringList {"Aalto Aino yhteensä", "Berg Bo yhteensä",
                                                         "Mäkinen Matti yhteensä"};
    // Pays 4 and 7 of employee 2: 2023.75 + 1995.30 = 4019.05.
    QTest::newRow("by worker, one employee") << 0 << false << 2 << "1.1.2017" << "31.12.2017" << ""
                                             << "p.PalkkaVuosi = 2017 AND p.TekijaNro = 2" << 4019.05
                                             << QStringList {"Berg Bo yhteensä"};
}

// Every total printed equals the pay rows summed straight from the tables,
// and the figures summed by hand; on pay types that exist in two years.
void TestPalkkalajienYhteenvedot::totalsEqualThePayRows()
{
    // Without pdftotext on the path the test is skipped, since every check here works on the
    // printed PDF's text.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(int, tapa);
    QFETCH(bool, merkityt);
    QFETCH(int, tekija);
    QFETCH(QString, alku);
    QFETCH(QString, loppu);
    QFETCH(QString, pl1);
    QFETCH(QString, ehto);
    QFETCH(double, kaikki);
    QFETCH(QStringList, tekstit);
    // With no pay marked, the dialog opens on all pays, which the else branch expects.
    if (!merkityt)
        m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = NULL"));
    const QString teksti = dialogilla(Tapa(tapa), [&](TFormTulostaPalkkalajienYhteenvedot &d) {
        if (merkityt) {
            QVERIFY(d.rbMerkitytPalkat->isChecked());
        } else {
            QVERIFY(d.rbKaikkiPalkat->isChecked());
            // Each condition box is set on or off to match the row, so defaults from opening do
            // not leak in; for example, the payment-day box opens checked.
            rasti(d.cbRajausTyontekija, tekija > 0);
            if (tekija > 0)
                d.comboTyontekija1->setCurrentIndex(d.comboTyontekija1->findData(tekija));
            rasti(d.cbRajausMaksupaiva, !alku.isEmpty());
            if (!alku.isEmpty()) {
                kirjoita(d.EditMaksupaiva1, alku);
                kirjoita(d.EditMaksupaiva2, loppu);
            }
            rasti(d.cbRajausPalkkalaji, !pl1.isEmpty());
            if (!pl1.isEmpty())
                kirjoita(d.AlignEditPalkkalaji1, pl1);
        }
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
    });
    // An empty text means no PDF was made, so the logged errors are shown instead.
    QVERIFY2(!teksti.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
    for (const QString &t : tekstit)
        QVERIFY2(teksti.contains(t), qPrintable(t + QStringLiteral(" puuttuu:\n") + teksti));
    // The row's hand total must also match the tables, which guards the data row itself against a
    // slip.
    QCOMPARE(summa(ehto), kaikki);
    // The grand-total line must end with the hand total in the printed format.
    const QString yhteensa = rivi(teksti, QStringLiteral("Kaikki yhteensä"));
    QVERIFY2(yhteensa.endsWith(raha(kaikki)), qPrintable(yhteensa + u'\n' + teksti));
    if (tapa == Tyontekijoittain) {
        const QList<QPair<int, QString>> nimet = {{1, "Aalto Aino"}, {2, "Berg Bo"}, {3, "Mäkinen Matti"}};
        for (const auto &[nro, nimi] : nimet) {
            // An employee with no matching rows must have no total line, and any line that is
            // printed must end with that employee's own sum.
            const double oma = summa(ehto + QStringLiteral(" AND p.TekijaNro = ?"), {nro});
            const QString r = rivi(teksti, nimi + QStringLiteral(" yhteensä"));
            QCOMPARE(r.isEmpty(), oma == 0);
            if (!r.isEmpty())
                QVERIFY2(r.endsWith(raha(oma)), qPrintable(r));
        }
    } else {
        // One line per pay type, its amount that of the type's rows.
        Query tyypit;
        // The distinct pay types among the chosen rows, read from DBVN with the same join and
        // filter as summa.
        tyypit.setDatabaseName(QStringLiteral("DBVN"));
        tyypit.setSql(QStringLiteral("SELECT DISTINCT r.PrPLNro FROM VN_PalkkaRivit r JOIN VN_PALKAT p ON p.PalkkaNro = "
                                     "r.PrPalkkaNro WHERE p.Pvaihe > 0 AND r.PrMaara IS NOT NULL AND ")
                      + ehto);
        tyypit.open();
        int riveja = 0;
        for (tyypit.first(); !tyypit.eof(); tyypit.next(), ++riveja) {
            const int pl = tyypit.fields().front()->asInteger();
            // The first line holding the number followed by a space is taken as the type's line,
            // and its trimmed end must be the type's sum.
            const QString r = rivi(teksti, QStringLiteral("%1 ").arg(pl));
            QVERIFY2(r.trimmed().endsWith(raha(summa(ehto + QStringLiteral(" AND r.PrPLNro = ?"), {pl}))),
                     qPrintable(r + u'\n' + teksti));
        }
        // At least one type must have been checked, so an empty result cannot pass unnoticed.
        QVERIFY(riveja > 0);
    }
    // The print leaves the summary query closed, and no error is logged.
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"))->isActive());
    QCOMPARE(m_yritys->virheet, QStringList());
}

void TestPalkkalajienYhteenvedot::dialogOpensOnTheMarkedPays()
{
    bool tarkistettu = false;
    int tulos = -1;
    dialogilla(Ajalta, [&](TFormTulostaPalkkalajienYhteenvedot &d) {
        QCOMPARE(d.windowTitle(), QStringLiteral("Tulosta palkkalajien yhteenvedot"));
        QVERIFY(d.rbMerkitytPalkat->isChecked());
        QVERIFY(!d.cbRajausMaksupaiva->isEnabled());
        QVERIFY(!d.AlignEditPalkkalaji1->isEnabled());
        QVERIFY(!d.gbRajausTyontekija->isVisible());   // no employee by period
        // The conditions come back with the pay year's first and last payment day.
        QTest::mouseClick(d.rbKaikkiPalkat, Qt::LeftButton, {}, QPoint(4, d.rbKaikkiPalkat->height() / 2));
        QVERIFY(d.cbRajausMaksupaiva->isEnabled());
        // 31.1.2017 is pay 3's payment day and 30.6.2017 is pay 7's, the first and last of 2017.
        QCOMPARE(d.EditMaksupaiva1->text(), QStringLiteral("31.1.2017"));
        QCOMPARE(d.EditMaksupaiva2->text(), QStringLiteral("30.6.2017"));
        tarkistettu = true;
        QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
    }, &tulos);
    QVERIFY(tarkistettu);
    // Peruuta ends the dialog as rejected.
    QCOMPARE(tulos, int(QDialog::Rejected));
}

void TestPalkkalajienYhteenvedot::halfADateRangeKeepsTheDialogOpen()
{
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = NULL"));
    QString viesti;
    bool auki = false;
    const QString teksti = dialogilla(Tyontekijoittain, [&](TFormTulostaPalkkalajienYhteenvedot &d) {
        QVERIFY(d.rbKaikkiPalkat->isChecked());
        QVERIFY(d.cbRajausMaksupaiva->isChecked());
        QVERIFY(d.gbRajausTyontekija->isVisible());
        // Only the second date is cleared, while the payment-day box stays checked.
        kirjoita(d.EditMaksupaiva2, QString());
        // Registered before the click that brings up the message box.
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            viesti = laatikko.text();
            laatikko.accept();
        });
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        // Waits until the message box has been seen and accepted.
        QTRY_VERIFY(!viesti.isEmpty());
        // Read before Peruuta, so it shows that the dialog was still open after the message.
        auki = d.isVisible();
        QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
    });
    QCOMPARE(viesti, QStringLiteral("Jos päivämäärää käytetään hakuehtona, molempiin kenttiin on valittava arvo."));
    QVERIFY(auki);
    QVERIFY(teksti.isEmpty());
}

void TestPalkkalajienYhteenvedot::payTypeMustBeAWholeNumber()
{
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = NULL"));
    QString viesti;
    bool auki = false;
    const QString teksti = dialogilla(Ajalta, [&](TFormTulostaPalkkalajienYhteenvedot &d) {
        rasti(d.cbRajausPalkkalaji, true);
        // Text in the upper pay-type field that is not a whole number is refused with a message
        // naming it, and nothing prints.
        kirjoita(d.AlignEditPalkkalaji2, QStringLiteral("1310 OR 1=1"));
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            viesti = laatikko.text();
            laatikko.accept();
        });
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
        QTRY_VERIFY(!viesti.isEmpty());
        auki = d.isVisible();
        QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
    });
    QCOMPARE(viesti, QStringLiteral("Palkkalaji \"1310 OR 1=1\" ei ole palkkalajin numero. Anna numero kokonaislukuna "
                                    "tai jätä kenttä tyhjäksi."));
    QVERIFY(auki);
    QVERIFY(teksti.isEmpty());
}

void TestPalkkalajienYhteenvedot::noMarkedPays()
{
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = NULL"));
    QString viesti;
    int tulos = -1;
    const QString teksti = dialogilla(Tyontekijoittain, [&](TFormTulostaPalkkalajienYhteenvedot &d) {
        QVERIFY(d.rbKaikkiPalkat->isChecked());
        // Switching to marked pays when none are marked disables the date condition; Tulosta then
        // shows a message and the dialog ends as rejected without Peruuta being pressed.
        QTest::mouseClick(d.rbMerkitytPalkat, Qt::LeftButton, {}, QPoint(4, d.rbMerkitytPalkat->height() / 2));
        QVERIFY(!d.cbRajausMaksupaiva->isEnabled());
        kunAuki<QMessageBox>([&](QMessageBox &laatikko) {
            viesti = laatikko.text();
            laatikko.accept();
        });
        QTest::mouseClick(d.btnTulosta, Qt::LeftButton);
    }, &tulos);
    QCOMPARE(viesti, QStringLiteral("Yhtään palkkaa ei ole merkitty!"));
    QCOMPARE(tulos, int(QDialog::Rejected));
    QVERIFY(teksti.isEmpty());
}

// Every statement of the dialog and the print on the pays and pay rows
// finds them through an index, for every kind of summary.
void TestPalkkalajienYhteenvedot::statementsFindThePaysByAnIndex()
{
    KyselyTallenne tallenne;
    // Prints one statement through the summary query into pages only. close and clearParams come
    // first, so no parameter of the previous statement stays bound.
    const auto tulosta = [](const Lause &lause, Tapa tapa) {
        Query &q = *DModVN->kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
        q.close();
        q.clearParams();
        q.setSql(lause.sql);
        for (const auto &[nimi, arvo] : lause.arvot)
            q.setParam(nimi, arvo);
        TFormTulosta hub;
        hub.RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        hub.RvSystem->setPagesOnly();
        hub.TulostaPalkkalajienYhteenvetoAjalta(Raportti(tapa), QStringLiteral("Testi"), QString());
        QVERIFY(!hub.RvSystem->document().pages.empty());
    };
    // For both kinds: marked pays of 2017, then employee 2 with types 1000 to 2000, then the same
    // with payment days spanning two years.
    for (const Tapa tapa : {Tyontekijoittain, Ajalta}) {
        tulosta(Merkityista(tapa, 2017), tapa);
        Ehdot ehdot;
        ehdot.tekijaNro = 2;
        ehdot.palkkalajit = true;
        ehdot.plNro1 = 1000;
        ehdot.plNro2 = 2000;
        tulosta(Ehdoin(tapa, ehdot, 2017), tapa);
        ehdot.maksupaiva = true;
        ehdot.pvm1 = QDate(2016, 6, 1);
        ehdot.pvm2 = QDate(2017, 6, 30);
        tulosta(Ehdoin(tapa, ehdot, 2017), tapa);
    }
    // The dialog's own statements.
    dialogilla(Tyontekijoittain, [](TFormTulostaPalkkalajienYhteenvedot &d) {
        // Choosing all pays makes the dialog run its own lookups before it is cancelled.
        QTest::mouseClick(d.rbKaikkiPalkat, Qt::LeftButton, {}, QPoint(4, d.rbKaikkiPalkat->height() / 2));
        QTest::mouseClick(d.btnPeruuta, Qt::LeftButton);
    });
    int palkoista = 0;
    for (const QString &lause : tallenne.lauseet())
        palkoista += lause.contains(QStringLiteral("VN_PalkkaRivit"), Qt::CaseInsensitive);
    // At least six recorded statements must name VN_PalkkaRivit, matched regardless of case, and
    // taydetLuvut must come back empty.
    QVERIFY(palkoista >= 6);
    QCOMPARE(tallenne.taydetLuvut().join(u'\n'), QString());
}

// A copy cut short leaves VN_PLY as the previous summary left it, or
// wholly the new one.
void TestPalkkalajienYhteenvedot::copyIntoVnPlyIsAllOrNothing()
{
    // The previous summary in VN_PLY.
    {
        Query &q = *DModVN->kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
        const Lause lause = Merkityista(Tyontekijoittain, 2017);
        q.setSql(lause.sql);
        for (const auto &[nimi, arvo] : lause.arvot)
            q.setParam(nimi, arvo);
        q.open();
        // KopioTmpTable must report one copied row per result row.
        QCOMPARE(TPalkkaToiminnot(*DModVN).KopioTmpTable(q, QStringLiteral("VN_PLY")), q.recordCount());
        q.close();
    }
    // The data module is dropped before the folder is copied, and each trial opens its own.
    m_yritys->dm.reset();
    const QString tiedosto = QDir(m_yritys->yritysHakemisto()).filePath(Database::FileName);
    // The company folder as it is now, with the previous summary in VN_PLY.
    const crashtrial::FolderCopy alkutila(m_yritys->yritysHakemisto());
    crashtrial::Trial koe;
    // Before each attempt the folder is restored to the copy.
    koe.arrange = [&] { alkutila.restore(); };
    // Opens the company from scratch and copies the all-pays summary of 2017 into VN_PLY, throwing
    // when the counts differ.
    koe.operation = [] {
        TDModVN dm;
        dm.KaynnistaYritys(YritysHakemisto);
        dm.AvaaTaulut();
        dm.LuePalkkavuosi();
        Ehdot ehdot;
        Query &q = *dm.kysely(QStringLiteral("QueryPalkkalajienYhteenvedot"));
        const Lause lause = Ehdoin(Tyontekijoittain, ehdot, 2017);
        q.setSql(lause.sql);
        for (const auto &[nimi, arvo] : lause.arvot)
            q.setParam(nimi, arvo);
        q.open();
        if (TPalkkaToiminnot(dm).KopioTmpTable(q, QStringLiteral("VN_PLY")) != q.recordCount())
            throw std::runtime_error("VN_PLY");
    };
    // The state compared after each attempt is the dump of VN_PLY alone.
    koe.state = [&] { return crashtrial::dump(tiedosto, {QStringLiteral("VN_PLY")}); };
    // An empty string from run means every attempt left either the previous summary or the whole
    // new one.
    QCOMPARE(crashtrial::run(koe, 30), QString());
}

QTEST_MAIN(TestPalkkalajienYhteenvedot)
#include "tst_palkkalajienyhteenvedot.moc"
