/*
 * Builds a small payroll company of four employees and eleven pays, prints the payroll's period
 * printouts from it, and checks each printed figure against a sum taken straight from the pays
 * table. QtTest runs every slot between init, which writes the employees and pays and then opens
 * the company, and cleanup, which tears them down in reverse. A printout is read either as PDF
 * text through pdf(), in tests that skip without pdftotext, or as pages kept in memory through
 * hub(), where mahtumattomat can find text that overflows its box. The helpers raha and rivi turn
 * a sum into its printed money text and find the printed line that must hold it.
 */
#include "data/palkkayritys.h"

#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "framework/dialogfixture.h"
#include "platform/db/memdataset.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "printing/tulosta.h"
#include "tulostuskeskus.h"


#include <QMessageBox>
#include <QStandardPaths>
#include <QtTest>

namespace {

// A pay of the fixture: the money columns follow from a base amount.
struct Palkka {
    // Written as PalkkaNro; besides naming the pay it varies several derived columns, e.g. Pvm_kpl
    // = 20 + nro % 3 and VeroVapYht = 43 + nro.
    int nro;
    // Employee number: only 1 gets fringe and car benefits, only 2 the foreign-work deduction and
    // health insurance fee, and 3 no union fee.
    int tekija;
    // Stored as both KuittausPvm and LoppuuPvm; the pay period starts 27 days earlier, and
    // PalkkaVuosi is this day's year.
    QDate maksettu;
    // Stored as Pvaihe; stage 0 drops out of every "Pvaihe > 0" condition the approved-pay
    // printouts are checked with, while the pay list and pay card count all stages.
    int vaihe;
    // Stored as Brutto; the other money columns are rates of it or of the taxable pay.
    double perus;
};

// The quarter every period printout is asked for: only pays 1 to 9 have a payment day inside it,
// while pay 10 of 1.4.2017 and pay 11 of 31.12.2016 fall just outside.
const QDate Alku(2017, 1, 1), Loppu(2017, 3, 31);

// Three employees paid over a quarter in every stage, a fourth without pays.
const QList<Palkka> &Palkat()
{
    // Of the nine pays inside the quarter, 4 and 9 are in stage 0, so approved-only sums cover
    // seven. Employee 1 has four pays in the quarter, employee 2 three and employee 3 two.
    static const QList<Palkka> palkat = {
        {1, 1, QDate(2017, 1, 31), 2, 2345.67},  {2, 1, QDate(2017, 2, 28), 2, 2400.10},
        {3, 1, QDate(2017, 3, 15), 1, 2210.05},  {4, 1, QDate(2017, 3, 31), 0, 1111.11},
        {5, 2, QDate(2017, 1, 31), 1, 3050.30},  {6, 2, QDate(2017, 2, 28), 2, 3120.45},
        {7, 2, QDate(2017, 3, 31), 1, 2999.99},  {8, 3, QDate(2017, 2, 15), 2, 1500.00},
        {9, 3, QDate(2017, 3, 31), 0, 800.80},   {10, 3, QDate(2017, 4, 1), 1, 987.65},
        {11, 2, QDate(2016, 12, 31), 2, 2800.00},
    };
    return palkat;
}

// Rounds to cents, halves away from zero as std::round does; e.g. pay 1's withholding 2 658,17 ×
// 0,21 = 558,2157 becomes 558,22. Tests also compare through it, so sums of doubles match a
// two-decimal figure.
double r2(double x)
{
    return std::round(x * 100) / 100;
}

// Inserts one pay with every money column the printouts read, each a fixed figure or a rate of the
// base, so a test can recompute any of them with summa instead of holding a constant. TekijaNimi
// is written empty.
void lisaaPalkka(const PalkkaYritys &y, const Palkka &p)
{
    const double b = p.perus;
    // Fringe benefits go only to employee 1, 312,50 per pay, and only then is 10,00 charged back
    // as LuontEdPidKorv.
    const double luon = p.tekija == 1 ? 312.50 : 0;
    // For employee 1's pay 1 this gives 2 345,67 + 312,50 = 2 658,17; for the other employees EPA
    // equals Brutto.
    const double epa = b + luon;
    // The values follow the column list one to one: 31 marks, since TekijaNimi is a literal. The
    // net SaaRahaa is gross less 21 % of EPA and the 8 % other deductions, rounded once at the
    // end.
    y.sql(QStringLiteral(
              "INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, TekijaNimi, AlkaaPvm, LoppuuPvm, KuittausPvm, "
              "Pvm_kpl, Pvaihe, Brutto, EPA, Vero, LuonEdYhteensa, AutoEtu, LuontEdPidKorv, VeroVapYht, KokoPvRaha, "
              "KmRahana, VeroalKustKorv, MuutKorvaukset, MuutVah, Tja16, PvRahaMaksu, TELTt, TELTa, TVMTt, TVMTa, Sotu, "
              "AyMaksu, UlkOpVah, SvMaksu, SaaRahaa) "
              "VALUES (?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {p.nro, p.maksettu.year(), p.tekija, p.maksettu.addDays(-27), p.maksettu, p.maksettu, 20 + p.nro % 3, p.vaihe,
           b, epa, r2(epa * 0.21), luon, p.tekija == 1 ? 250.0 : 0.0, luon > 0 ? 10.0 : 0.0, 43.0 + p.nro,
           p.nro % 2 ? 43.0 : 0.0, 12.40 + p.nro, 30.0, 15.25 * p.nro, r2(b * 0.08), r2(b * 0.076), r2(epa * 0.0082),
           r2(b * 0.0695),
           r2(b * 0.178), r2(b * 0.0065), r2(b * 0.008), r2(b * 0.0212), p.tekija == 3 ? 0.0 : r2(b * 0.015),
           p.tekija == 2 ? 120.0 : 0.0, p.tekija == 2 ? r2(b * 0.0153) : 0.0, r2(b - epa * 0.21 - b * 0.08)});
}

// The text of a number as the printouts show money.
// The period as the printouts show it.
QString jakso(const QDate &alku, const QDate &loppu)
{
    // Both dates go through DateToStr, the same formatting the checks use for single days.
    return DateToStr(alku) + QStringLiteral(" - ") + DateToStr(loppu);
}

QString raha(double x)
{
    // Formats with thousands grouping and two decimals, then turns the non-breaking group
    // separator into a plain space, so the figure can be searched for in the text read back from a
    // printout.
    return FormatFloat(QStringLiteral("#,##0.00"), x).replace(QChar(0x00A0), u' ');
}

// The line of `teksti` holding `merkki`.
QString rivi(const QString &teksti, const QString &merkki)
{
    // Matches the text anywhere in a line and returns the first such line, so a mark must be one
    // that no earlier heading or row holds. With no match the empty string comes back, and any
    // contains or endsWith check on it fails.
    for (const QString &r : teksti.split(u'\n'))
        if (r.contains(merkki))
            return r;
    return QString();
}

void sisaltaa(const QString &teksti, const QStringList &odotetut)
{
    // Each expected text is checked on its own, so a failure names the missing one and shows the
    // whole printout. A failed check returns from this helper only, but QtTest has already marked
    // the test failed.
    for (const QString &o : odotetut)
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
}

} // namespace

// The payroll's printouts of a period, printed to PDF and read back, and
// their edge cases on pages kept in memory.
class TestPalkkatulosteet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void payTotalsOfApprovedPays();
    void payTotalsRowAddsUpToThePaid();
    void payListOfEveryStageByPaymentDay();
    void aLongNameWrapsWhole_data();
    void aLongNameWrapsWhole();
    void aLongNamedEmployeesOwnPrintouts_data();
    void aLongNamedEmployeesOwnPrintouts();
    void payListPayerAccount_data();
    void payListPayerAccount();
    void payCardAgreesWithTheSlipsYearToDate();
    void payCardRowAddsUpToThePaid();
    void payCardOfUnknownEmployeePrintsNothing();
    void payCardsOfEveryEmployeeInOneLandscapeJob();
    void benefitsAndCompensations();
    void pickersList_data();
    void pickersList();
    void pickersListRefusesAnUnknownOrder();
    void foreignWorkersVoucher();
    void unionFees();
    void unionFeesOfAnEmptyPeriodPrintNothing();
    void periodReportsOfAPeriodWithoutPaysPrintNothing_data();
    void periodReportsOfAPeriodWithoutPaysPrintNothing();
    void statementsUseAnIndexOnThePays_data();
    void statementsUseAnIndexOnThePays();

private:
    TFormTulosta &hub();
    QString pdf(const std::function<void(TFormTulosta &)> &tulosta);
    double summa(const QString &sarake, const QString &ehto, const QVariantList &arvot = {}) const;

    std::unique_ptr<PalkkaYritys> m_yritys;
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // The latest hub made by hub(): each call replaces it, and cleanup destroys it first.
    std::unique_ptr<TFormTulosta> m_hub;
    // Holds the PDF files that pdf() writes; one file name is reused, so each print overwrites the
    // last.
    QTemporaryDir m_kansio;
};

void TestPalkkatulosteet::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    m_yritys->lisaaHenkilo(1, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    m_yritys->lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    m_yritys->lisaaHenkilo(3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"));
    // Niemi gets no pays, so every printout that lists employees with pays must leave her out.
    m_yritys->lisaaHenkilo(4, QStringLiteral("Niemi"), QStringLiteral("Nea"));
    // Only employee 2 gets an identity code and a foreign address, which the foreign worker's
    // voucher prints.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '010190-123A', UlkomaalaisenOsoite = 1, "
                                 "UlkomLahiOs = 'Storgatan 5', UlkomPostiNro = '11122', UlkomKaupunki = 'STOCKHOLM' "
                                 "WHERE TekijaNro = 2"));
    // The company name the printouts carry.
    m_yritys->sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Testitila Oy')"));
    for (const Palkka &p : Palkat())
        lisaaPalkka(*m_yritys, p);
    // The control data gets a no-op message callback, and the global OhjaustiedotOlio points at
    // it; cleanup clears that pointer before destroying the object.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    // The company is opened only after all rows are written. payListPayerAccount changes the
    // control data later, and it drops dm and calls avaa again.
    m_yritys->avaa();
}

void TestPalkkatulosteet::cleanup()
{
    // Teardown runs in reverse of creation: the hub first, then the global pointer before the
    // object it points at, then the company.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestPalkkatulosteet::hub()
{
    // Each call builds a new hub and destroys the previous one, so a reference returned earlier,
    // including the one pdf() used, must not be used after the next call.
    m_hub = sivutPitavaTulostus();
    return *m_hub;
}

// Prints into a PDF file and gives its text.
QString TestPalkkatulosteet::pdf(const std::function<void(TFormTulosta &)> &tulosta)
{
    // The same file name in the test object's temporary folder is used for every print.
    return pdfinTeksti(hub(), m_kansio.filePath(QStringLiteral("tuloste.pdf")), tulosta);
}

// The sum of a pay column straight from the pays table.
double TestPalkkatulosteet::summa(const QString &sarake, const QString &ehto, const QVariantList &arvot) const
{
    // TOTAL gives 0.0 rather than NULL when no row matches, so an empty selection reads as a zero
    // figure. The column may be an expression such as "TELTt + TELTa", pasted into the statement
    // like the condition, while arvot bind to its ? marks. A row where any operand is NULL adds
    // nothing.
    return m_yritys->arvo(QStringLiteral("SELECT TOTAL(%1) FROM VN_PALKAT WHERE %2").arg(sarake, ehto), arvot).toDouble();
}

void TestPalkkatulosteet::payTotalsOfApprovedPays()
{
    // The printout is read back as PDF text, so the test is skipped where pdftotext cannot be
    // found on the path.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // The period ends at midnight starting 31.3., yet the pays dated that day, such as Berg's pay
    // 7, are in the sums checked below.
    const QString teksti = pdf([](TFormTulosta &h) { h.TulostaPalkatAjalta(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime())); });
    // Three employees: 1 to 3 have approved pays in the quarter, and Niemi has none.
    sisaltaa(teksti, {"Palkat yhteensä", "Testitila Oy", jakso(Alku, Loppu), "Maksetaan", "Yhteensä 3 työntekijää"});
    // Pays 4 and 9, in stage 0, drop out, leaving 1, 2, 3, 5, 6, 7 and 8.
    const QString kausi = QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31' AND Pvaihe > 0");
    const QStringList sarakkeet = {"Brutto", "LuonEdYhteensa", "EPA", "Vero", "Tja16", "VeroVapYht",
                                   "AyMaksu", "SaaRahaa"};
    // Each employee's row must hold that employee's own sum of every column, e.g. Aalto's gross 2
    // 345,67 + 2 400,10 + 2 210,05 = 6 955,82.
    for (const auto &[nimi, tekija] : QList<QPair<QString, int>> {{"Aalto Aino", 1}, {"Berg Bo", 2}, {"Mäkinen Matti", 3}}) {
        const QString r = rivi(teksti, nimi);
        for (const QString &s : sarakkeet)
            QVERIFY2(r.contains(raha(summa(s, kausi + QStringLiteral(" AND TekijaNro = ?"), {tekija}))),
                     qPrintable(s + u' ' + r));
    }
    // The total row must hold the same sums over all three, e.g. a gross of 17 626,56. With the
    // two stage-0 pays it would be 19 538,47, which must appear nowhere.
    const QString yhteensa = rivi(teksti, QStringLiteral("Yhteensä 3 työntekijää"));
    for (const QString &s : sarakkeet)
        QVERIFY2(yhteensa.contains(raha(summa(s, kausi))), qPrintable(s + u' ' + yhteensa));
    // The pay in progress is left out.
    QVERIFY(!teksti.contains(raha(summa(QStringLiteral("Brutto"), QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31'")))));
    // Pension contributions are printed as the employee's and the employer's shares together.
    QVERIFY(rivi(teksti, QStringLiteral("TyEL-maksut")).contains(raha(summa(QStringLiteral("TELTt + TELTa"), kausi))));
    // The unemployment line must hold both the employer's share alone and the two shares together.
    QVERIFY(rivi(teksti, QStringLiteral("Työttömyysvakuutusmaksut")).contains(raha(summa(QStringLiteral("TVMTa"), kausi))));
    QVERIFY(rivi(teksti, QStringLiteral("Työttömyysvakuutusmaksut")).contains(raha(summa(QStringLiteral("TVMTt + TVMTa"), kausi))));
    QVERIFY(!teksti.contains(QStringLiteral("Niemi")));
    // The query the report ran on must be closed again after printing.
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkatTekijoittain"))->isActive());
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// A row of the pay totals reads as the sum it is, also for a worker with
// other deductions, advances, distraints, payments for benefits and cost
// compensations: gross pay less the withholding, the employee's
// contributions, the union fee and the other deductions ("Muut perinnät":
// the other deductions, advances, distraints and benefit payments), plus the
// taxable cost compensations and the tax-free allowances, is the paid
// amount. The compensations a collection kind gathers into gross pay are
// not added twice.
void TestPalkkatulosteet::payTotalsRowAddsUpToThePaid()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // Every pay's net as the engine sums it from its rows; the fixture's
    // pays have other deductions (MuutVah) and taxable cost compensations
    // (VeroalKustKorv), and here advances, distraints and benefit payments.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Ennakot = 50 + PalkkaNro, Ulosotto = 25.5 * TekijaNro, "
                                 "LuontEdPidKorv = 7.25 * TekijaNro"));
    // The net of each pay is recomputed after the new deductions, so it agrees with the identity
    // checked below. For pay 1: 2 345,67 − 558,22 − 178,27 − 35,19 − 187,65 − 51,00 − 25,50 − 7,25
    // + 30,00 + 44,00 = 1 376,59.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET SaaRahaa = ROUND(Brutto - Vero - Tja16 - AyMaksu - MuutVah - Ennakot - Ulosotto "
                                 "- LuontEdPidKorv + VeroalKustKorv + VeroVapYht, 2)"));
    const QString kausi = QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31' AND Pvaihe > 0");
    // Each deduction must be non-zero over the period, otherwise a column missing from the row
    // would still pass.
    for (const char *sarake : {"MuutVah", "VeroalKustKorv", "Ennakot", "Ulosotto", "LuontEdPidKorv"})
        QVERIFY2(summa(QLatin1String(sarake), kausi) > 0, sarake);
    const auto tulosta = [](TFormTulosta &h) {
        h.TulostaPalkatAjalta(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    };
    // "Muut perinnät" is checked as these four columns added together.
    const QString perinnat = QStringLiteral("MuutVah + Ennakot + Ulosotto + LuontEdPidKorv");
    const QString teksti = pdf(tulosta);
    // The column titles wrap onto two lines, so their halves are searched for separately.
    sisaltaa(teksti, {"Muut", "perinnät", "Kustannus-", "korvaukset", "Maksetaan"});
    // Each term of the sum is on the row, the paid amount last.
    const QStringList sarakkeet = {"Brutto", "Vero", "Tja16", "AyMaksu", perinnat, "VeroalKustKorv", "VeroVapYht"};
    // The row's identity written in SQL and summed per employee. It is compared with the paid
    // amount after both are rounded to cents.
    const auto laskeYhteen = [&](const QString &ehto, const QVariantList &arvot) {
        return summa(QStringLiteral("Brutto - Vero - Tja16 - AyMaksu - (%1) + VeroalKustKorv + VeroVapYht").arg(perinnat),
                     ehto, arvot);
    };
    for (const auto &[nimi, tekija] : QList<QPair<QString, int>> {{"Aalto Aino", 1}, {"Berg Bo", 2}, {"Mäkinen Matti", 3}}) {
        const QString r = rivi(teksti, nimi);
        const QString ehto = kausi + QStringLiteral(" AND TekijaNro = ?");
        for (const QString &s : sarakkeet)
            QVERIFY2(r.contains(raha(summa(s, ehto, {tekija}))), qPrintable(s + u' ' + r));
        const double maksetaan = summa(QStringLiteral("SaaRahaa"), ehto, {tekija});
        // The paid amount must be the row's last figure.
        QVERIFY2(r.endsWith(raha(maksetaan)), qPrintable(r));
        QCOMPARE(r2(laskeYhteen(ehto, {tekija})), r2(maksetaan));
    }
    const QString yhteensa = rivi(teksti, QStringLiteral("Yhteensä 3 työntekijää"));
    for (const QString &s : sarakkeet)
        QVERIFY2(yhteensa.contains(raha(summa(s, kausi))), qPrintable(s + u' ' + yhteensa));
    QVERIFY2(yhteensa.endsWith(raha(summa(QStringLiteral("SaaRahaa"), kausi))), qPrintable(yhteensa));

    // Every figure fits its column.
    TFormTulosta &h = hub();
    // The same print again, on pages kept in memory, to find any text cut by its box.
    tulosta(h);
    QCOMPARE(mahtumattomat(h.RvSystem->document()), QString());
}

void TestPalkkatulosteet::payListOfEveryStageByPaymentDay()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // The end time 23:59:59 takes in the whole of 31.3.
    const QString teksti = pdf([](TFormTulosta &h) {
        h.TulostaPalkkalista(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
    });
    sisaltaa(teksti, {"Palkkalista", "Palkat ajalta: " + jakso(Alku, Loppu), "Kesken", "Hyväksytty", "Maksettu",
                      "Maksupäivä " + DateToStr(Loppu)});
    // There is no stage condition: the list shows every stage, so all nine pays of the quarter are
    // counted.
    const QString kausi = QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31'");
    const QString kaikki = rivi(teksti, QStringLiteral("Kaikki yhteensä"));
    QVERIFY2(kaikki.contains(QStringLiteral("(9 kpl)")), qPrintable(kaikki));
    for (const QString &s : {QStringLiteral("Brutto"), QStringLiteral("Vero"), QStringLiteral("SaaRahaa")})
        QVERIFY2(kaikki.contains(raha(summa(s, kausi))), qPrintable(s + u' ' + kaikki));
    // The day's total: three pays of 31.3., two of them in progress or approved.
    const QString paiva = rivi(teksti, "Maksupäivä " + DateToStr(Loppu) + " yhteensä");
    // Pays 4, 7 and 9 are dated 31.3.
    QVERIFY2(paiva.contains(QStringLiteral("(3 kpl)")), qPrintable(paiva));
    // Their gross together, in stages 0 and 1 alike.
    QVERIFY(paiva.contains(raha(summa(QStringLiteral("Brutto"), QStringLiteral("KuittausPvm = '2017-03-31'")))));
    // A pay of the next day or of the year before is not on the list.
    QVERIFY(!teksti.contains(raha(987.65)));
    QVERIFY(!teksti.contains(DateToStr(QDate(2016, 12, 31))));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPalkat"))->isActive());
}

void TestPalkkatulosteet::aLongNameWrapsWhole_data()
{
    QTest::addColumn<QString>("raportti");
    QTest::addColumn<QString>("sukunimi");
    QTest::addColumn<QString>("sarake");   // the figure printed on the name's first line
    // Parts of 10, 10 and 8 letters: 30 characters with the hyphens.
    const QString tavutettu = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen");
    // A surname of one word of 30 letters.
    const QString yksiSana = QStringLiteral("Kärkkäisenmäenvaaranrinteenoja");
    for (const QString &raportti : {QStringLiteral("Palkat yhteensä"), QStringLiteral("Palkkalista"),
                                    QStringLiteral("Luontoisedut")}) {
        // The column whose sum must stand on the name's first line: gross for the totals and
        // tax-free allowances for the benefits report. The pay list has a row per pay and is
        // checked against pay 1's gross instead.
        const QString sarake = raportti == QStringLiteral("Palkat yhteensä") ? QStringLiteral("Brutto")
                               : raportti == QLatin1String("Luontoisedut") ? QStringLiteral("VeroVapYht")
                                                                            : QString();
        // Two rows per report, six in all, each named after the report and the surname's shape.
        QTest::addRow("%s, tavutettu", qPrintable(raportti)) << raportti << tavutettu << sarake;
        QTest::addRow("%s, yksi sana", qPrintable(raportti)) << raportti << yksiSana << sarake;
    }
}

// A name of 30 + 30 characters, the longest the employee table takes,
// wraps in its column: every part of it is printed, a word of 30 letters
// whole, nothing is cut by its box or runs into the next column, and the
// row's figures stay by it.
void TestPalkkatulosteet::aLongNameWrapsWhole()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(QString, raportti);
    QFETCH(QString, sukunimi);
    QFETCH(QString, sarake);
    // Only the employee table changes; the pays keep their empty TekijaNimi.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ?, Etunimet = 'Juha-Pekka Aleksanteri Viljami' "
                                 "WHERE TekijaNro = 1"),
                  {sukunimi});
    const auto tulosta = [raportti](TFormTulosta &h) {
        if (raportti == QLatin1String("Palkkalista"))
            h.TulostaPalkkalista(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
        else if (raportti == QLatin1String("Luontoisedut"))
            h.TulostaLuontoisedut(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
        else
            h.TulostaPalkatAjalta(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    };
    const QString teksti = pdf(tulosta);
    // A line may end after a hyphen.
    QStringList osat = sukunimi.split(u'-');
    // Every part but the last gets back its hyphen, since a wrap may fall right after it:
    // "Hämäläinen-", "Kärkkäinen-", "Väänänen". The one-word surname stays a single part.
    for (qsizetype i = 0; i + 1 < osat.size(); ++i)
        osat[i] += u'-';
    // "Juha-Pekka" may wrap after its hyphen as well.
    osat << QStringLiteral("Juha-") << QStringLiteral("Pekka") << QStringLiteral("Aleksanteri") << QStringLiteral("Viljami");
    for (const QString &osa : std::as_const(osat))
        QVERIFY2(teksti.contains(osa), qPrintable(osa + QStringLiteral(" puuttuu:\n") + teksti));
    // The row's first line begins with the name and holds the row's figures.
    const QString ensimmainen = rivi(teksti, osat.first());
    // Employee 1's approved pays of the quarter, 1 to 3: a gross of 6 955,82 and tax-free
    // allowances of 44 + 45 + 46 = 135,00.
    const QString kausi = QStringLiteral("TekijaNro = 1 AND Pvaihe > 0 AND KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31'");
    QVERIFY2(ensimmainen.contains(sarake.isEmpty() ? raha(2345.67) : raha(summa(sarake, kausi))), qPrintable(teksti));
    TFormTulosta &h = hub();
    tulosta(h);
    QCOMPARE(mahtumattomat(h.RvSystem->document()), QString());
}

// The printouts of one employee, chosen by his number, find every pay of
// an employee of 30 + 30 characters, though his pays keep 50 of them, and
// print his whole name on their pages, nothing cut or run together.
void TestPalkkatulosteet::aLongNamedEmployeesOwnPrintouts_data()
{
    QTest::addColumn<int>("tekija");
    QTest::addColumn<QString>("pays");   // the printout's count of the pays found
    // Employee 1's card counts all four of its pays in the quarter, the stage-0 pay included.
    QTest::newRow("Palkkakortti") << 1 << "Yhteensä 4 palkkaa";
    // Employee 2's voucher counts pays 5 to 7; pay 11, dated in 2016, is outside the period.
    QTest::newRow("UlkomaalaisenTosite") << 2 << "(3 palkkaa)";
}

void TestPalkkatulosteet::aLongNamedEmployeesOwnPrintouts()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(int, tekija);
    QFETCH(QString, pays);
    // 30 + 1 + 30 = 61 characters.
    const QString nimi = QStringLiteral("Hämäläinen-Kärkkäinen-Väänänen Juha-Pekka Aleksanteri Viljami");
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = 'Hämäläinen-Kärkkäinen-Väänänen', "
                                 "Etunimet = 'Juha-Pekka Aleksanteri Viljami' WHERE TekijaNro = ?"),
                  {tekija});
    // The pays keep the first 50 characters, ending "Juha-Pekka Aleksant", so their copy of the
    // name is cut inside the third first name.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET TekijaNimi = ? WHERE TekijaNro = ?"), {nimi.left(50), tekija});
    // The open employee table is refreshed, so the printout reads the name set above and not the
    // one loaded at init.
    DModVN->Tb_HENKILOT->refresh();
    const auto tulosta = [tekija](TFormTulosta &h) {
        if (tekija == 1)
            h.TulostaPalkkakortti(tekija, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
        else
            h.TulostaUlkomaalaisenTosite(tekija, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    };
    const QString teksti = pdf(tulosta);
    QVERIFY2(teksti.contains(pays), qPrintable(teksti));
    // simplified joins the wrapped lines with single spaces, so the name must come back whole and
    // in reading order.
    QVERIFY2(teksti.simplified().contains(nimi), qPrintable(teksti));
    TFormTulosta &h = hub();
    tulosta(h);
    QCOMPARE(mahtumattomat(h.RvSystem->document()), QString());
}

void TestPalkkatulosteet::payListPayerAccount_data()
{
    QTest::addColumn<int>("pankkitili");
    QTest::addColumn<bool>("asetettu");
    QTest::addColumn<QString>("teksti");
    QTest::newRow("no account in the control data") << 0 << false << QString();
    QTest::newRow("account the table lacks") << 7 << true << QString();
    QTest::newRow("known account") << 1 << true << QStringLiteral("Maksajan tilinumero: FI2112345600000785");
}

void TestPalkkatulosteet::payListPayerAccount()
{
    QFETCH(int, pankkitili);
    // The data module is dropped, and the company is opened again only after the account and the
    // control data change, in the same order as init.
    m_yritys->dm.reset();
    m_yritys->sql(QStringLiteral("INSERT INTO PTILIT (Nro, TilinNimi, IBANTilinumero) VALUES (1, 'Palkkatili', 'FI2112345600000785')"));
    // 0 stands for no account and is written as NULL.
    m_yritys->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Pankkitili = ?"), {pankkitili == 0 ? QVariant() : QVariant(pankkitili)});
    m_yritys->avaa();
    TFormTulosta &h = hub();
    h.TulostaPalkkalista(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    // An account number that names no row still sets the parameter, to an empty text; only the
    // known account prints a line.
    QTEST(h.RvProject->hasParameter(QStringLiteral("MaksajanTilinumero")), "asetettu");
    QTEST(h.RvProject->parameter(QStringLiteral("MaksajanTilinumero")), "teksti");
    const QString sivut = sivujenTeksti(h.RvSystem->document());
    QCOMPARE(sivut.contains(QStringLiteral("Maksajan tilinumero")), pankkitili == 1);
}

void TestPalkkatulosteet::payCardAgreesWithTheSlipsYearToDate()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // Fills the year-to-date summary of employee 1's slips up to 31.3. into the dataset read
    // below.
    TPalkkaToiminnot(*DModVN).PaivitaKumuloituvatTiedot(1, QDate(2017, 3, 31));
    MemDataset &kertyma = *DModVN->rxPalkkaKuittiYhteenvetoKertyma;
    // The card's other deductions are the slip's other deductions, advances,
    // distraints and benefit payments together; its cost compensations the
    // slip's taxable ones.
    const auto kertynyt = [&kertyma](const char *kentta) { return kertyma.fieldByName(QLatin1String(kentta)).asFloat(); };
    const double muutPerinnat =
        kertynyt("MUUTPERINNAT") + kertynyt("ENNAKOT") + kertynyt("ULOSOTTO") + kertynyt("LUONTOISEDUISTAPERITTY");
    const double muutKorvaukset = kertynyt("TYOVALINE");
    // All three must be non-zero, so the card's figures cannot agree just by being zero.
    QVERIFY(kertynyt("MUUTPERINNAT") > 0 && kertynyt("LUONTOISEDUISTAPERITTY") > 0 && muutKorvaukset > 0);

    const QString teksti = pdf([](TFormTulosta &h) {
        h.TulostaPalkkakortti(1, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
    });
    // There is no stage condition: the card lists pays of every stage.
    const QString tekija = QStringLiteral("TekijaNro = 1 AND KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31'");
    // Days are 20 + nro % 3 for pays 1 to 4: 21 + 22 + 20 + 21 = 84.
    const int paivat = int(summa(QStringLiteral("Pvm_kpl"), tekija));
    sisaltaa(teksti, {"Palkkakortti", "1 Aalto Aino", jakso(Alku, Loppu), "Verotuksen päivät " + QString::number(paivat),
                      "Kesken", "Maksettu", DateToStr(QDate(2017, 1, 31))});
    const QString yhteensa = rivi(teksti, QStringLiteral("Yhteensä 4 palkkaa"));
    QVERIFY2(yhteensa.contains(raha(muutPerinnat)), qPrintable(yhteensa));
    QVERIFY2(yhteensa.contains(raha(muutKorvaukset)), qPrintable(yhteensa));
    QVERIFY2(yhteensa.contains(raha(summa(QStringLiteral("Tja16"), tekija))), qPrintable(yhteensa));
    // Spaces on both sides keep the count from matching inside a money figure.
    QVERIFY2(yhteensa.contains(QStringLiteral(" %1 ").arg(paivat)), qPrintable(yhteensa));
    QVERIFY2(yhteensa.contains(raha(summa(QStringLiteral("SaaRahaa"), tekija))), qPrintable(yhteensa));
    QVERIFY(!teksti.contains(QStringLiteral("Berg")));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryTekijanPalkat"))->isActive());
}

// A card's row reads as the sum it is: gross pay less the withholding and the
// employee's contributions (the daily allowance contribution is inside the
// withholding), plus the tax-free allowances, less the union fee and the
// other deductions: an advance, a distraint and a benefit payment are in
// "Muut perinnät".
void TestPalkkatulosteet::payCardRowAddsUpToThePaid()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // Only pay 1 gets round figures; its paid amount, 1 389,66, is what the row is found by.
    m_yritys->sql(QStringLiteral("UPDATE VN_PALKAT SET Brutto = 2432, LuonEdYhteensa = 0, Vero = 714.16, Tja16 = 199.18, "
                                 "PvRahaMaksu = 21.40, VeroVapYht = 52.40, AyMaksu = 21.40, MuutVah = 0, "
                                 "Ennakot = 100, Ulosotto = 50, LuontEdPidKorv = 10, "
                                 "MuutKorvaukset = 45, VeroalKustKorv = 0, SaaRahaa = 1389.66 WHERE PalkkaNro = 1"));
    const auto kortti = [](TFormTulosta &h) {
        h.TulostaPalkkakortti(1, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
    };
    const QString r = rivi(pdf(kortti), raha(1389.66));
    // 160,00 is "Muut perinnät": an advance of 100, a distraint of 50 and a benefit payment of 10,
    // with no other deductions.
    for (const double luku : {2432.0, 714.16, 199.18, 52.40, 21.40, 160.0})
        QVERIFY2(r.contains(raha(luku)), qPrintable(raha(luku) + QStringLiteral(" puuttuu: ") + r));
    // 220,58 is 199,18 + 21,40, the contributions with the daily allowance contribution added, and
    // it must not be printed.
    QVERIFY2(!r.contains(raha(220.58)), qPrintable(r));
    // Compensations inside gross pay are not a column of their own.
    QVERIFY2(!r.contains(raha(45)), qPrintable(r));
    // 2 432 − 714,16 − 199,18 + 52,40 − 21,40 − 160 = 1 389,66: the row's terms reach its paid
    // amount.
    QCOMPARE(r2(2432 - 714.16 - 199.18 + 52.40 - 21.40 - 160), 1389.66);

    TFormTulosta &h = hub();
    kortti(h);
    QCOMPARE(mahtumattomat(h.RvSystem->document()), QString());
}

void TestPalkkatulosteet::payCardOfUnknownEmployeePrintsNothing()
{
    TFormTulosta &h = hub();
    // 99 names no employee.
    h.TulostaPalkkakortti(99, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    QVERIFY(h.RvSystem->document().pages.empty());
    QVERIFY(!h.RvProject->isOpen());
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestPalkkatulosteet::payCardsOfEveryEmployeeInOneLandscapeJob()
{
    TFormTulosta &h = hub();
    // -1 prints every employee's card in one job.
    h.TulostaPalkkakortti(-1, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime(23, 59, 59)));
    const report::Document &d = h.RvSystem->document();
    // One page each for employees 1 to 3; Niemi has no pays and gets none.
    QCOMPARE(int(d.pages.size()), 3);
    const QStringList nimet = {"1 Aalto Aino", "2 Berg Bo", "3 Mäkinen Matti"};
    for (int i = 0; i < 3; ++i) {
        QVERIFY(d.pages[i].landscape);
        const QString sivu = d.pages[i].texts().join(u'\n');
        QVERIFY2(sivu.contains(nimet[i]), qPrintable(sivu));
        // Day counts come from all of an employee's pays in the quarter: 84 for employee 1, 22 +
        // 20 + 21 = 63 for employee 2 and 22 + 20 = 42 for employee 3.
        const int paivat = int(summa(QStringLiteral("Pvm_kpl"),
                                     QStringLiteral("TekijaNro = ? AND KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31'"),
                                     {i + 1}));
        QVERIFY2(sivu.contains(QStringLiteral("Verotuksen päivät %1").arg(paivat)), qPrintable(sivu));
    }
    QVERIFY(!sivujenTeksti(d).contains(QStringLiteral("Niemi")));
    // The job must leave the employee table unfiltered with all four rows, and the card state flag
    // off.
    QVERIFY(!DModVN->Tb_HENKILOT->filtered());
    QCOMPARE(DModVN->Tb_HENKILOT->recordCount(), 4);
    QVERIFY(!h.PalkkakorttiTila);
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestPalkkatulosteet::benefitsAndCompensations()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([](TFormTulosta &h) { h.TulostaLuontoisedut(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime())); });
    sisaltaa(teksti, {"Luontoisedut ja kustannusten korvaukset", jakso(Alku, Loppu)});
    // For Aalto's pays 1 to 3: benefits 937,50, car benefit 750,00, full daily allowances 86,00
    // from the odd pays 1 and 3, kilometres 13,40 + 14,40 + 15,40 = 43,20, other compensations
    // 15,25 × 6 = 91,50 and tax-free allowances 135,00.
    const QString kausi = QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31' AND Pvaihe > 0");
    const QString aalto = rivi(teksti, QStringLiteral("Aalto Aino"));
    const QString yhteensa = rivi(teksti, QStringLiteral("Yhteensä 3 työntekijää"));
    for (const QString &s : {QStringLiteral("LuonEdYhteensa"), QStringLiteral("AutoEtu"), QStringLiteral("KokoPvRaha"),
                             QStringLiteral("KmRahana"), QStringLiteral("MuutKorvaukset"), QStringLiteral("VeroVapYht")}) {
        QVERIFY2(aalto.contains(raha(summa(s, kausi + QStringLiteral(" AND TekijaNro = 1")))), qPrintable(s + u' ' + aalto));
        QVERIFY2(yhteensa.contains(raha(summa(s, kausi))), qPrintable(s + u' ' + yhteensa));
    }
}

void TestPalkkatulosteet::pickersList_data()
{
    QTest::addColumn<QString>("jarjestys");
    QTest::addColumn<bool>("vainPoimijat");
    QTest::addColumn<bool>("tekijaNroMukaan");
    QTest::addColumn<QStringList>("rivit");
    // Aalto ended yesterday, Berg ends today, Mäkinen tomorrow; Niemi has no picker number.
    QTest::newRow("by picker number") << "PoimijaNro" << false << true
                                      << QStringList {"4 Niemi Nea", "30 2 Berg Bo", "40 3 Mäkinen Matti"};
    // With pickers only, Niemi's row goes.
    QTest::newRow("pickers only") << "PoimijaNro" << true << true << QStringList {"30 2 Berg Bo", "40 3 Mäkinen Matti"};
    QTest::newRow("by employee number") << "TekijaNro" << true << true << QStringList {"30 2 Berg Bo", "40 3 Mäkinen Matti"};
    // Ordered by name, and the rows carry no employee number.
    QTest::newRow("by name without number") << "Nimet" << true << false << QStringList {"30 Berg Bo", "40 Mäkinen Matti"};
}

void TestPalkkatulosteet::pickersList()
{
    QFETCH(QString, jarjestys);
    QFETCH(bool, vainPoimijat);
    QFETCH(bool, tekijaNroMukaan);
    QFETCH(QStringList, rivit);
    // Aalto's picker number 50 would sort last, but she ended on 14.6., the day before the status
    // date 15.6.2017 checked below, so her row never appears.
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 50, Lopetus_pvm = '2017-06-14' WHERE TekijaNro = 1"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 30, Lopetus_pvm = '2017-06-15' WHERE TekijaNro = 2"));
    m_yritys->sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 40, Lopetus_pvm = '2017-06-16' WHERE TekijaNro = 3"));
    TFormTulosta &h = hub();
    h.TulostaPoimijaLuettelo(jarjestys, vainPoimijat, tekijaNroMukaan);
    const report::Document &d = h.RvSystem->document();
    // The whole list fits on one page.
    QCOMPARE(int(d.pages.size()), 1);
    QStringList tekstit = d.pages.front().texts();
    // The rows between the column titles and the total.
    const qsizetype alku = tekstit.indexOf(QStringLiteral("Nimi")) + 1;
    const qsizetype loppu = tekstit.indexOf(QRegularExpression(QStringLiteral("Yhteensä.*")));
    QStringList saadut;
    QString nykyinen;
    // Texts are joined until one holds a letter, because a row's numbers come before its name:
    // "30", "2" and "Berg Bo" become "30 2 Berg Bo".
    for (qsizetype i = alku; i < loppu; ++i) {
        nykyinen += (nykyinen.isEmpty() ? QString() : QStringLiteral(" ")) + tekstit[i];
        if (tekstit[i].contains(QRegularExpression(QStringLiteral("[A-Za-zäö]")))) {
            saadut << nykyinen;
            nykyinen.clear();
        }
    }
    QCOMPARE(saadut, rivit);
    QVERIFY(tekstit.contains("Tilanne " + DateToStr(QDate(2017, 6, 15))));
    QVERIFY(!tekstit.join(u' ').contains(QStringLiteral("Aalto")));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryPoimijanroTuloste"))->isActive());
}

void TestPalkkatulosteet::pickersListRefusesAnUnknownOrder()
{
    TFormTulosta &h = hub();
    // An order that is no known column, followed by a second statement.
    h.TulostaPoimijaLuettelo(QStringLiteral("Sukunimi; DELETE FROM VN_HENKILOT"), false, true);
    QVERIFY(h.RvSystem->document().pages.empty());
    // Exactly one error is logged, under the method's name. The table still has its four rows, so
    // the DELETE did not run, and the query is left with no statement.
    QCOMPARE(m_yritys->virheet.size(), 1);
    QVERIFY2(m_yritys->virheet.first().startsWith(QStringLiteral("TulostaPoimijaLuettelo: ")), qPrintable(m_yritys->virheet.first()));
    QCOMPARE(m_yritys->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 4);
    QVERIFY(DModVN->kysely(QStringLiteral("QueryPoimijanroTuloste"))->sql().isEmpty());
}

void TestPalkkatulosteet::foreignWorkersVoucher()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([](TFormTulosta &h) {
        h.TulostaUlkomaalaisenTosite(2, QDateTime(Alku, QTime()), QDateTime(Loppu, QTime()));
    });
    // The identity code and the foreign address come from init's update of employee 2; "(3
    // palkkaa)" counts pays 5 to 7.
    sisaltaa(teksti, {"Tosite ulkomaalaisen palkoista", "Testitila Oy", "Vuosi 2017", "Berg Bo", "010190-123A",
                      "Storgatan 5", "11122 STOCKHOLM", jakso(Alku, Loppu) + " (3 palkkaa)"});
    const QString ehto = QStringLiteral("TekijaNro = 2 AND KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31' AND Pvaihe > 0");
    // Each caption is paired with the column expression its figure must equal. The deduction row
    // adds back the foreign-work deduction, 3 × 120,00 = 360,00, and the pension row reads columns
    // the pays never fill as zero.
    const QList<QPair<QString, QString>> rivit = {
        {"Bruttopalkka", "Brutto"},
        {"Ennakonpidätyksen alainen palkka vähennys", "EPA + UlkOpVah"},
        {"Ulkomaantyötulon vähennys", "UlkOpVah"},
        {"Ennakonpidätys", "Vero"},
        {"Työntekijän eläkemaksut", "COALESCE(TELTt, 0) + COALESCE(LELTt, 0) + COALESCE(TaELtt, 0)"},
        {"Työntekijän työttömyysvakuutusmaksu", "TVMTt"},
        {"Sairausvakuutusmaksu", "SvMaksu + PvRahaMaksu"},
        {"Verovapaat korvaukset", "VeroVapYht"},
    };
    for (const auto &[otsikko, sarake] : rivit)
        QVERIFY2(rivi(teksti, otsikko).contains(raha(summa(sarake, ehto))), qPrintable(otsikko + u'\n' + teksti));
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryUlkomaalaisenTosite"))->isActive());
}

void TestPalkkatulosteet::unionFees()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([](TFormTulosta &h) { h.TulostaAyJasenmaksu(QDateTime(Alku, QTime()), QDateTime(Loppu, QTime())); });
    sisaltaa(teksti, {"Ay-jäsenmaksut", jakso(Alku, Loppu), "Aalto Aino", "Berg Bo", "Yhteensä 2 työntekijää"});
    // Employee 3 pays no union fee, so only two employees are listed.
    QVERIFY(!teksti.contains(QStringLiteral("Mäkinen")));
    const QString kausi = QStringLiteral("KuittausPvm BETWEEN '2017-01-01' AND '2017-03-31' AND Pvaihe > 0");
    // Berg's fees: 45,75 + 46,81 + 45,00 = 137,56.
    QVERIFY(rivi(teksti, QStringLiteral("Berg Bo")).contains(raha(summa(QStringLiteral("AyMaksu"), kausi + QStringLiteral(" AND TekijaNro = 2")))));
    const QString yhteensa = rivi(teksti, QStringLiteral("Yhteensä 2 työntekijää"));
    QVERIFY2(yhteensa.contains(raha(summa(QStringLiteral("AyMaksu"), kausi))), qPrintable(yhteensa));
    // The total row also holds the taxable pay, but only of the pays that carry a fee.
    QVERIFY2(yhteensa.contains(raha(summa(QStringLiteral("EPA"), kausi + QStringLiteral(" AND AyMaksu > 0")))), qPrintable(yhteensa));
}

void TestPalkkatulosteet::unionFeesOfAnEmptyPeriodPrintNothing()
{
    TFormTulosta &h = hub();
    QString viesti;
    // Registered before printing, the handler records the text of the next message box and accepts
    // it, so the modal box does not stop the test.
    kunAuki<QMessageBox>([&viesti](QMessageBox &laatikko) {
        viesti = laatikko.text();
        laatikko.accept();
    });
    // May 2017 has no pays.
    h.TulostaAyJasenmaksu(QDateTime(QDate(2017, 5, 1), QTime()), QDateTime(QDate(2017, 5, 31), QTime()));
    QCOMPARE(viesti, QStringLiteral("Ei maksettuja Ay-jäsenmaksuja.\r\nEi tulostettavaa."));
    QVERIFY(h.RvSystem->document().pages.empty());
    QVERIFY(!h.RvProject->isOpen());
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryAyMaksut"))->isActive());
}

// May 2017 has no pays: each report of a period's pays, also a pay card of one
// or of every employee and a foreign worker's voucher, says so and prints no page.
void TestPalkkatulosteet::periodReportsOfAPeriodWithoutPaysPrintNothing_data()
{
    QTest::addColumn<int>("raportti");
    QTest::addColumn<QString>("viesti");
    const QString hyvaksyttyja = QStringLiteral("Jaksolla 1.5.2017 - 31.5.2017 ei ole hyväksyttyjä palkkoja.\r\nEi tulostettavaa.");
    // The reports of approved pays say there are no approved pays.
    QTest::newRow("Palkat ajalta") << 0 << hyvaksyttyja;
    QTest::newRow("Luontoisedut") << 1 << hyvaksyttyja;
    const QString palkkoja = QStringLiteral("Jaksolla 1.5.2017 - 31.5.2017 ei ole palkkoja.\r\nEi tulostettavaa.");
    // The pay list and the cards count every stage and say there are no pays at all.
    QTest::newRow("Palkkalista") << 2 << palkkoja;
    QTest::newRow("Palkkakortti, yksi työntekijä") << 3 << palkkoja;
    QTest::newRow("Palkkakortti, kaikki työntekijät") << 4 << palkkoja;
    QTest::newRow("Ulkomaalaisen tosite") << 5 << hyvaksyttyja;
}

void TestPalkkatulosteet::periodReportsOfAPeriodWithoutPaysPrintNothing()
{
    QFETCH(int, raportti);
    TFormTulosta &h = hub();
    QString viesti;
    kunAuki<QMessageBox>([&viesti](QMessageBox &laatikko) {
        viesti = laatikko.text();
        laatikko.accept();
    });
    const QDateTime alku(QDate(2017, 5, 1), QTime()), loppu(QDate(2017, 5, 31), QTime(23, 59, 59));
    const QList<std::function<void(const QDateTime &, const QDateTime &)>> raportit = {
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaPalkatAjalta(a, l); },
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaLuontoisedut(a, l); },
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaPalkkalista(a, l); },
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaPalkkakortti(1, a, l); },
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaPalkkakortti(-1, a, l); },
        [&h](const QDateTime &a, const QDateTime &l) { h.TulostaUlkomaalaisenTosite(2, a, l); }};
    // Runs the report that the row's index picks.
    raportit.at(raportti)(alku, loppu);
    QTEST(viesti, "viesti");
    QVERIFY(h.RvSystem->document().pages.empty());
    QVERIFY(!h.RvProject->isOpen());
}

void TestPalkkatulosteet::statementsUseAnIndexOnThePays_data()
{
    QTest::addColumn<QString>("kysely");
    for (const char *nimi : {"QueryPalkatTekijoittain", "QueryTekijanPalkat", "QueryUlkomaalaisenTosite", "QueryPalkat",
                             "QueryAyMaksut"})
        QTest::newRow(nimi) << QString::fromLatin1(nimi);
}

// Every statement of these printouts finds the pays of its period through an index.
void TestPalkkatulosteet::statementsUseAnIndexOnThePays()
{
    QFETCH(QString, kysely);
    // The query as the data module holds it, with the statement the printouts set.
    Query &q = *DModVN->kysely(kysely);
    Query suunnitelma;
    suunnitelma.setDatabaseName(q.databaseName());
    // SQLite's plan of the same statement on the same database, with the quarter's dates and
    // employee 1 bound to the parameter names the statements use.
    suunnitelma.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sql());
    suunnitelma.setParam(QStringLiteral("AlkuPvm"), Alku);
    suunnitelma.setParam(QStringLiteral("LoppuPvm"), Loppu);
    suunnitelma.setParam(QStringLiteral("Tekija"), 1);
    suunnitelma.setParam(QStringLiteral("TekijaNro"), 1);
    suunnitelma.open();
    QStringList rivit;
    // The detail text of each plan row tells how a table is reached.
    for (suunnitelma.first(); !suunnitelma.eof(); suunnitelma.next())
        rivit << suunnitelma.fieldByName(QStringLiteral("detail")).asString();
    const QString kaikki = rivit.join(u'\n');
    // The pays table, aliased p, must be searched through an index, covering or not.
    QVERIFY2(kaikki.contains(QRegularExpression(QStringLiteral("SEARCH p USING (COVERING )?INDEX"))), qPrintable(kaikki));
    // It must never be scanned; the space or end of line keeps "SCAN p" from matching a longer
    // name that begins with p.
    QVERIFY2(!kaikki.contains(QRegularExpression(QStringLiteral("SCAN p( |$)"))), qPrintable(kaikki));
}

QTEST_MAIN(TestPalkkatulosteet)
#include "tst_palkkatulosteet.moc"
