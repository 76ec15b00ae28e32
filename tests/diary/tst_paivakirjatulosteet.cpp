/*
 * Qt Test cases for the diary's printouts and for the quantities-per-worker run, all against a
 * small company that init builds afresh for each test and cleanup tears down in reverse order.
 * Printouts go through a TFormTulosta hub made by hub(). Some tests read the hub's in-memory
 * document, and others print with pdf() into a temporary file and compare the text read back,
 * skipping when pdftotext is absent. The helpers rivi, alkava, sanat and paivat pick out and
 * normalise lines, so comparisons ignore column widths and the date format. The
 * TMaaratTyontekijoittain tests read the work tables VX_Keratyt, VX_KeratytTL and VX_KPLTja
 * straight from the database, covering failure, interruption, query plans and numeric limits.
 */
#include "crashtrial/crashtrial.h"
#include "data/palkkayritys.h"
#include "data/ohjaustiedot.h"
#include "diary/maarattyontekijoittain.h"
#include "kyselysuunnitelma.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/formatfloat.h"
#include "printing/tulostuskeskus.h"
#include "printing/tulosta.h"

#include <QStandardPaths>
#include <QtTest>

namespace {

// The period of the June tests; events 7 and 8 of init lie one day past each end of it.
const QDate Alku(2017, 6, 1), Loppu(2017, 6, 30);

QDateTime alkaen(const QDate &d)
{
    // The period starts at midnight of its first day, so an event dated on Alku, such as events 1
    // and 2, falls inside.
    return QDateTime(d, QTime(0, 0));
}

// A month ends at 23:59:59.999 of its last day, as the period dialog gives it.
QDateTime asti(const QDate &d)
{
    // With 23:59:59.999, event 6 on 30 June still counts, while event 7 on 1 July does not.
    return QDateTime(d, QTime(23, 59, 59, 999));
}

QString raha(double x)
{
    // Money with two decimals and grouped thousands; any no-break space U+00A0 in the result
    // becomes a plain space before it is looked for in page text.
    return FormatFloat(QStringLiteral("#,##0.00"), x).replace(QChar(0x00A0), u' ');
}

// The line of `teksti` holding every one of `merkit`.
QString rivi(const QString &teksti, const QStringList &merkit)
{
    // Lines are split on '\n' and the first line containing every marker wins, so markers should
    // be specific enough to single out one line; an empty marker list matches the first line.
    for (const QString &r : teksti.split(u'\n')) {
        bool kaikki = true;
        for (const QString &m : merkit)
            kaikki = kaikki && r.contains(m);
        if (kaikki)
            return r;
    }
    // When no line holds them all, the empty string comes back, which the QCOMPAREs then show as a
    // mismatch.
    return QString();
}

// The words of a line, blanks squeezed.
QString sanat(const QString &r)
{
    // simplified trims both ends and turns each run of whitespace into one space, so however wide
    // the gaps between columns are, "01.06.2017   Mansikka" compares as "01.06.2017 Mansikka".
    return r.simplified();
}

// The dates "dd.mm.yyyy" of an expected text in the short date format the printouts use.
QString paivat(QString teksti)
{
    // Day, month and four-digit year are captured as groups 1, 2 and 3 and rebuilt as a QDate in
    // year, month, day order.
    static const QRegularExpression pvm(QStringLiteral("(\\d\\d)\\.(\\d\\d)\\.(\\d{4})"));
    QRegularExpressionMatch m;
    // Each round searches from the start of the text again, so the loop ends only once no
    // rewritten date matches the pattern; the expected texts then use the same DateToStr form as
    // the markers built with DateToStr.
    while ((m = pvm.match(teksti)).hasMatch())
        teksti.replace(m.capturedStart(), m.capturedLength(),
                       DateToStr(QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt())));
    return teksti;
}

// The first line of `teksti` that begins with `alku`, blanks squeezed.
QString alkava(const QString &teksti, const QString &alku)
{
    // Unlike rivi, this matches only at the start of the squeezed line, so "Yhteensä" finds the
    // total line and not "Mansikka yhteensä" or a day line that merely contains the word.
    for (const QString &r : teksti.split(u'\n'))
        if (r.simplified().startsWith(alku))
            return r.simplified();
    // No such line gives the empty string.
    return QString();
}

} // namespace

// The diary's printouts of the hub read back from PDF, the quantities per
// worker with their work tables, and the statements on the diary table.
class TestPaivakirjatulosteet : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Each _data slot fills rows that Qt Test feeds to the slot of the same name, which then runs
    // once per row.
    void breakdownOfOneWorker_data();
    void breakdownOfOneWorker();
    void breakdownsOfEveryWorkerOnePageEach();
    void summary_data();
    void summary();
    void moneyToTheCentAddsUp();
    void quantitiesWithTheirColumnTitles();
    void quantityColumns_data();
    void quantityColumns();
    void searchListsThePeriodsTypesOnly();
    void periodWithoutEventsChangesNothing();
    void failingStatementLeavesTheTables();
    void quantitiesRunIsAllOrNothing();
    void statementsFindTheEventsByAnIndex();
    void workTablesHoldTheirSourcesLimits();

private:
    TFormTulosta &hub();
    QString pdf(const std::function<void(TFormTulosta &)> &tulosta);
    void tapahtuma(int tunnus, int tekija, const QDate &pvm, int laji, int kohde, double maara, double hinta,
                   double korjaus, double yhteensa) const;
    QList<QVariantList> kplTja() const;

    // The company fixture: its sql() and lisaaHenkilo() add rows, and virheet collects errors that
    // every printout test expects to stay empty.
    std::unique_ptr<PalkkaYritys> m_yritys;
    // Installed as the global OhjaustiedotOlio for the length of one test.
    std::unique_ptr<TVXOhjaustiedot> m_ohjaus;
    // Replaced by each call of hub(), so only the latest hub is alive.
    std::unique_ptr<TFormTulosta> m_hub;
    // Holds the PDF file; the same path is overwritten by each pdf() call.
    QTemporaryDir m_kansio;
};

// Adds one diary event to VN_PK, binding the values in column order; yhteensa is stored as given
// and not derived from maara, hinta and korjaus, so callers pass the product themselves, e.g. 4 x
// 2,10 = 8,40 plus the 10 % correction 0,84 gives 9,24.
void TestPaivakirjatulosteet::tapahtuma(int tunnus, int tekija, const QDate &pvm, int laji, int kohde, double maara,
                                        double hinta, double korjaus, double yhteensa) const
{
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Korjaus, "
                                 "Yhteensa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {tunnus, tekija, pvm, laji, kohde, maara, hinta, korjaus, yhteensa});
}

// Three workers' events of June 2017 and one on each side of the month;
// strawberries withheld from, peas not, weeding without a pay type.
void TestPaivakirjatulosteet::init()
{
    m_yritys = std::make_unique<PalkkaYritys>();
    PalkkaYritys &y = *m_yritys;
    y.lisaaHenkilo(1, QStringLiteral("Aalto"), QStringLiteral("Aino"));
    y.lisaaHenkilo(2, QStringLiteral("Berg"), QStringLiteral("Bo"));
    y.lisaaHenkilo(3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"));
    y.sql(QStringLiteral("INSERT INTO MR_YRITYSTIEDOT (Tunnus, Nimi) VALUES (1, 'Testitila Oy')"));
    // The lookup tables are emptied of whatever rows they hold, so the units, types, sites and pay
    // types are exactly those inserted below.
    for (const char *taulu : {"VN_PK_Yksikot", "VN_PK_TLajit", "VN_PK_Tyokohteet", "VN_PALKKALAJIT"})
        y.sql(QStringLiteral("DELETE FROM ") + QLatin1String(taulu));
    y.sql(QStringLiteral("INSERT INTO VN_PK_Yksikot (Tunnus, Lyhenne, Nimi) VALUES (1, 'kg', 'kilo'), (2, 'kpl', 'kappale')"));
    // Kitkentä gets a NULL pay type, which puts its sums under "Ilman palkkalajia" and sorts it
    // before the other types in the quantities run.
    y.sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Palkkalaji) VALUES "
                         "(1, 'Mansikka', 1, 101), (2, 'Herne', 1, 102), (3, 'Kitkentä', 2, NULL)"));
    // Pay type 102 is marked withheld in 2016 but not in 2017; the June 2017 printouts are
    // expected to show Herne under "Ennakonpidätyksestä vapaat", which needs the row of the
    // period's year.
    y.sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLEnnpid) VALUES "
                         "(2017, 101, 'Mansikanpoiminta', 1), (2017, 102, 'Herneenpoiminta', 0), "
                         "(2016, 102, 'Herneenpoiminta', 1)"));
    y.sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (1, 'Pelto A'), (2, 'Pelto B')"));
    // Worker 1's June events total 22,05 + 9,24 + 10,50 + 10,00 = 51,79 with the single correction
    // 0,84 of event 2; worker 2's total 26,40 + 5,25 = 31,65.
    tapahtuma(1, 1, QDate(2017, 6, 1), 1, 1, 10.5, 2.10, 0, 22.05);
    tapahtuma(2, 1, QDate(2017, 6, 1), 1, 2, 4, 2.10, 10, 9.24);
    tapahtuma(3, 1, QDate(2017, 6, 2), 2, 1, 7, 1.50, 0, 10.50);
    tapahtuma(4, 1, QDate(2017, 6, 3), 3, 1, 2, 5.00, 0, 10.00);
    tapahtuma(5, 2, QDate(2017, 6, 2), 1, 2, 12, 2.20, 0, 26.40);
    tapahtuma(6, 2, QDate(2017, 6, 30), 2, 2, 3.5, 1.50, 0, 5.25);
    // Worker 3's only event and worker 1's May event sit just outside June, so they prove both
    // edges of the period and that a worker without events in it is left out.
    tapahtuma(7, 3, QDate(2017, 7, 1), 1, 1, 1, 2.00, 0, 2.00);
    tapahtuma(8, 1, QDate(2017, 5, 31), 1, 1, 1, 2.00, 0, 2.00);
    // The control data gets a callback that ignores its messages and is made global before the
    // company is opened.
    m_ohjaus = std::make_unique<TVXOhjaustiedot>(YritysHakemisto, [](const QString &, int) {});
    OhjaustiedotOlio = m_ohjaus.get();
    y.avaa();
}

void TestPaivakirjatulosteet::cleanup()
{
    // The hub goes first while the control data and the company still exist, then the global
    // pointer is cleared so it never points at a freed object.
    m_hub.reset();
    OhjaustiedotOlio = nullptr;
    m_ohjaus.reset();
    m_yritys.reset();
}

// A hub on the shipped project whose jobs keep their pages only.
TFormTulosta &TestPaivakirjatulosteet::hub()
{
    // Each call frees the previous hub, so a reference taken from an earlier call must not be used
    // after the next one.
    m_hub = sivutPitavaTulostus();
    return *m_hub;
}

QString TestPaivakirjatulosteet::pdf(const std::function<void(TFormTulosta &)> &tulosta)
{
    // Runs `tulosta` on a fresh hub with its output going to the PDF in the temporary folder and
    // returns the text read back; pages come back separated by form feeds.
    return pdfinTeksti(hub(), m_kansio.filePath(QStringLiteral("paivakirja.pdf")), tulosta);
}

QList<QVariantList> TestPaivakirjatulosteet::kplTja() const
{
    QList<QVariantList> rivit;
    // Rows are ordered by worker number, so comparisons don't depend on insertion order; the first
    // ten columns are the worker number, the name and eight quantity slots, as the expected rows
    // of quantityColumns_data show.
    Statement q = DModVN->DatabaseVN->prepare(QStringLiteral("SELECT * FROM VX_KPLTja ORDER BY TekijaNro"));
    while (q.step()) {
        QVariantList r;
        for (int i = 0; i < 10; ++i)
            r << q.value(i);
        rivit << r;
    }
    return rivit;
}

void TestPaivakirjatulosteet::breakdownOfOneWorker_data()
{
    QTest::addColumn<QString>("keskihinta");
    // The report parameter keskihinta takes the strings "on" and "off".
    QTest::newRow("average prices") << QStringLiteral("on");
    QTest::newRow("without average prices") << QStringLiteral("off");
}

// A worker's days and types of June with the totals to the cent, the
// average price of each only when asked, and the split by withholding.
void TestPaivakirjatulosteet::breakdownOfOneWorker()
{
    // Without pdftotext the PDF can't be read back, so the test is skipped rather than failed; the
    // same check guards every PDF comparison below.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(QString, keskihinta);
    const QString teksti = pdf([&](TFormTulosta &h) {
        // The parameter is set on the hub's project before the job runs, inside the callback,
        // because pdf() makes a new hub.
        h.RvProject->setParameter(QStringLiteral("keskihinta"), keskihinta);
        h.TulostaPaivaansioerittely(1, alkaen(Alku), asti(Loppu));
    });
    const bool hinnat = keskihinta == QStringLiteral("on");
    QVERIFY2(teksti.contains(QStringLiteral("Työntekijä: Aalto Aino")), qPrintable(teksti));
    QVERIFY(teksti.contains(DateToStr(Alku) + QStringLiteral(" - ") + DateToStr(Loppu)));
    QCOMPARE(teksti.contains(QStringLiteral("Keskihinta")), hinnat);
    // The day of two events of one type: their quantity, total and correction (4,25 x 2,10 x 10 %).
    const QString paiva1 = sanat(rivi(teksti, {DateToStr(QDate(2017, 6, 1)), QStringLiteral("Mansikka")}));
    // Events 1 and 2 of 1 June merge across both work sites: 10,50 + 4,00 = 14,50 kg and 22,05 +
    // 9,24 = 31,29, with the average 31,29 / 14,50 = 2,158 taken from the total that includes the
    // 0,84 correction.
    QCOMPARE(paiva1, paivat(hinnat ? QStringLiteral("01.06.2017 Mansikka 14,50 kg 2,158 0,84 31,29")
                                   : QStringLiteral("01.06.2017 Mansikka 14,50 kg 0,84 31,29")));
    // Kitkentä has no pay type but still gets its own day line: 10,00 / 2,00 = 5,000 per kpl.
    QCOMPARE(sanat(rivi(teksti, {DateToStr(QDate(2017, 6, 3))})),
             paivat(hinnat ? QStringLiteral("03.06.2017 Kitkentä 2,00 kpl 5,000 0,00 10,00")
                           : QStringLiteral("03.06.2017 Kitkentä 2,00 kpl 0,00 10,00")));
    // Herne's day line is only looked for by its date, name and total, so its other columns aren't
    // fixed here.
    QVERIFY(!rivi(teksti, {DateToStr(QDate(2017, 6, 2)), QStringLiteral("Herne"), QStringLiteral("10,50")}).isEmpty());
    // The day outside the period and the other workers are not there.
    QVERIFY(!teksti.contains(DateToStr(QDate(2017, 5, 31))));
    // 26,40 is worker 2's event of 2 June; its absence shows that the breakdown is of worker 1
    // only.
    QVERIFY(!teksti.contains(QStringLiteral("26,40")));
    QCOMPARE(alkava(teksti, QStringLiteral("Yhteensä")), QStringLiteral("Yhteensä 0,84 51,79"));
    // Mansikka 31,29 withheld, Herne 10,50 free and Kitkentä 10,00 without pay type together give
    // the 51,79 of the total line again.
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ennakonpidätyksen alaiset")})), QStringLiteral("Ennakonpidätyksen alaiset 31,29"));
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ennakonpidätyksestä vapaat")})), QStringLiteral("Ennakonpidätyksestä vapaat 10,50"));
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ilman palkkalajia")})), QStringLiteral("Ilman palkkalajia 10,00"));
    // Per type: the type's lines of the second table.
    QVERIFY(teksti.contains(QStringLiteral("Tapahtumalajeittain")));
    // Only text from the heading on is searched, so the line found belongs to the per-type table.
    const QString tyypit = teksti.mid(teksti.indexOf(QStringLiteral("Tapahtumalajeittain")));
    QCOMPARE(alkava(tyypit, QStringLiteral("Mansikka")),
             hinnat ? QStringLiteral("Mansikka 14,50 kg 2,158 0,84 31,29") : QStringLiteral("Mansikka 14,50 kg 0,84 31,29"));
    // Once the job is done, the queries named here must be inactive again and the project closed.
    for (const QString &nimi : {QStringLiteral("QueryPK"), QStringLiteral("QueryPKYhteensa"), QStringLiteral("QueryPKYhteensa2")})
        QVERIFY(!DModVN->kysely(nimi)->isActive());
    QVERIFY(!m_hub->RvProject->isOpen());
    // Any error the company logged during the printout fails the test, with the errors listed.
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// Every worker with events in the period, in one job: a page each, no
// blank page after the last, nobody without events.
void TestPaivakirjatulosteet::breakdownsOfEveryWorkerOnePageEach()
{
    // This half reads the pages kept in memory, so it needs no pdftotext.
    TFormTulosta &h = hub();
    h.TulostaPaivaansioerittelyt(alkaen(Alku), asti(Loppu));
    const report::Document &d = h.RvSystem->document();
    // Worker 1 and worker 2 get a page each; worker 3, whose only event is in July, gets none, and
    // no blank page follows.
    QCOMPARE(int(d.pages.size()), 2);
    const QString sivu1 = d.pages[0].texts().join(u'\n'), sivu2 = d.pages[1].texts().join(u'\n');
    QVERIFY2(sivu1.contains(QStringLiteral("Työntekijä: Aalto Aino")) && sivu1.contains(raha(51.79)), qPrintable(sivu1));
    QVERIFY2(sivu2.contains(QStringLiteral("Työntekijä: Berg Bo")) && sivu2.contains(raha(31.65)), qPrintable(sivu2));
    QVERIFY(!sivu1.contains(QStringLiteral("Berg")) && !sivu2.contains(QStringLiteral("Aalto")));
    QVERIFY(!sivujenTeksti(d).contains(QStringLiteral("Mäkinen")));
    // The hub's PaivakirjaTila has to be cleared again once the job ends.
    QVERIFY(!h.PaivakirjaTila);
    QVERIFY(!h.RvProject->isOpen());

    // The same job into a PDF file: one worker a page.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([](TFormTulosta &t) { t.TulostaPaivaansioerittelyt(alkaen(Alku), asti(Loppu)); });
    // Pages are split at form feeds, and empty pieces, such as the one after the final feed, are
    // dropped.
    const QStringList sivut = teksti.split(u'\f', Qt::SkipEmptyParts);
    QCOMPARE(sivut.size(), 2);
    QVERIFY(sivut[0].contains(QStringLiteral("Aalto Aino")) && !sivut[0].contains(QStringLiteral("Berg Bo")));
    QVERIFY(sivut[1].contains(QStringLiteral("Berg Bo")));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestPaivakirjatulosteet::summary_data()
{
    // lajit and kohteet limit the types and sites, with an empty list meaning no limit; rivit
    // holds whole squeezed lines, poissa holds texts that must not appear, and jako holds the
    // withheld, free and no-pay-type sums in that order.
    QTest::addColumn<QList<int>>("lajit");
    QTest::addColumn<QList<int>>("kohteet");
    QTest::addColumn<bool>("erittele");
    QTest::addColumn<QStringList>("rivit");
    QTest::addColumn<QStringList>("poissa");
    QTest::addColumn<QString>("kaikki");
    QTest::addColumn<QStringList>("jako");
    // Mansikka 22,05 + 9,24 + 26,40 = 57,69 over 26,50 kg; Herne 10,50 + 5,25 = 15,75; all 51,79 +
    // 31,65 = 83,44.
    QTest::newRow("by work site") << QList<int>() << QList<int>() << true
                                  << QStringList {"01.06.2017 Pelto A 10,50 kg 0,00 22,05",
                                                  "01.06.2017 Pelto B 4,00 kg 0,84 9,24",
                                                  "Mansikka yhteensä 26,50 kg 0,84 57,69",
                                                  "Herne yhteensä 10,50 kg 0,00 15,75"}
                                  << QStringList {"31.05.2017", "01.07.2017"} << "Kaikki yhteensä 0,84 83,44"
                                  << QStringList {"57,69", "15,75", "10,00"};
    // Without sites, 1 June's two lines merge into 14,50 kg and 31,29, and 2 June's 12,00 kg is
    // worker 2's alone, so day lines add across workers.
    QTest::newRow("without work sites") << QList<int>() << QList<int>() << false
                                        << QStringList {"01.06.2017 14,50 kg 0,84 31,29", "02.06.2017 12,00 kg 0,00 26,40",
                                                        "Mansikka yhteensä 26,50 kg 0,84 57,69"}
                                        << QStringList {"Pelto A"} << "Kaikki yhteensä 0,84 83,44"
                                        << QStringList {"57,69", "15,75", "10,00"};
    // Only Herne's two events remain, so the whole 15,75 falls under the free sum.
    QTest::newRow("one event type") << QList<int> {2} << QList<int>() << true
                                    << QStringList {"02.06.2017 Pelto A 7,00 kg 0,00 10,50",
                                                    "30.06.2017 Pelto B 3,50 kg 0,00 5,25"}
                                    << QStringList {"Mansikka", "Kitkentä"} << "Kaikki yhteensä 0,00 15,75"
                                    << QStringList {"0,00", "15,75", "0,00"};
    // Types 1 and 3 at site 1 leave events 1 and 4: 22,05 + 10,00 = 32,05; event 5's 26,40 lies at
    // site 2 and Herne isn't chosen.
    QTest::newRow("two types, one site") << QList<int> {1, 3} << QList<int> {1} << false
                                         << QStringList {"01.06.2017 10,50 kg 0,00 22,05", "03.06.2017 2,00 kpl 0,00 10,00"}
                                         << QStringList {"Herne", "26,40"} << "Kaikki yhteensä 0,00 32,05"
                                         << QStringList {"22,05", "0,00", "10,00"};
}

// The summary of every worker's events per type and day: the work sites
// as a column of their own only when itemised, limited only by the lists
// given, with the split by withholding.
void TestPaivakirjatulosteet::summary()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(QList<int>, lajit);
    QFETCH(QList<int>, kohteet);
    QFETCH(bool, erittele);
    QFETCH(QStringList, rivit);
    QFETCH(QStringList, poissa);
    QFETCH(QString, kaikki);
    QFETCH(QStringList, jako);
    const QString teksti = pdf([&](TFormTulosta &h) {
        h.TulostaPaivaansioYhteenveto(lajit, kohteet, erittele, alkaen(Alku), asti(Loppu));
    });
    QVERIFY2(teksti.contains(QStringLiteral("Päiväansioiden yhteenveto")), qPrintable(teksti));
    QStringList kaikkiRivit;
    for (const QString &r : teksti.split(u'\n'))
        kaikkiRivit << sanat(r);
    // Each expected line must equal a whole squeezed line, not just be part of one; paivat turns
    // its dates into the printout's format first.
    for (const QString &r : rivit)
        QVERIFY2(kaikkiRivit.contains(paivat(r)), qPrintable(r + QStringLiteral(" puuttuu:\n") + teksti));
    for (const QString &p : poissa)
        QVERIFY2(!teksti.contains(paivat(p)), qPrintable(p));
    // The work sites have a column of their own only when itemised.
    QCOMPARE(teksti.contains(QStringLiteral("Työkohde")), erittele);
    QVERIFY2(kaikkiRivit.contains(kaikki), qPrintable(teksti));
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ennakonpidätyksen alaiset")})), "Ennakonpidätyksen alaiset " + jako[0]);
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ennakonpidätyksestä vapaat")})), "Ennakonpidätyksestä vapaat " + jako[1]);
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Ilman palkkalajia")})), "Ilman palkkalajia " + jako[2]);
    // The itemising choice reaches the report as the parameter EritteleTyokohteet, "1" or "0".
    QCOMPARE(m_hub->RvProject->parameter(QStringLiteral("EritteleTyokohteet")),
             erittele ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// Events whose totals hold fractions of a cent: each counts with the cents
// the diary shows for it, so every printout's rows add up to its totals.
//   Mansikka 4 x 0,5 kg x 1,235        = 4 x 0,6175 -> 4 x 0,62 = 2,48
//   Herne    2 x 2 kg x 1,115 + 10 %   = 2 x 2,453  -> 2 x 2,45 = 4,90,
//            correction 2 x 0,223      -> 2 x 0,22 = 0,44
//   all                                   2,48 + 4,90 = 7,38
void TestPaivakirjatulosteet::moneyToTheCentAddsUp()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // init's events are removed, so only the six below count.
    m_yritys->sql(QStringLiteral("DELETE FROM VN_PK"));
    for (int paiva : {2, 3, 4, 7})
        tapahtuma(10 + paiva, 1, QDate(2017, 6, paiva), 1, 1, 0.5, 1.235, 0, 0.5 * 1.235);
    for (int paiva : {5, 6})
        tapahtuma(10 + paiva, 1, QDate(2017, 6, paiva), 2, 1, 2, 1.115, 10, 2 * 1.115 * 1.1);
    const QString erittely = pdf([&](TFormTulosta &h) {
        h.RvProject->setParameter(QStringLiteral("keskihinta"), QStringLiteral("off"));
        h.TulostaPaivaansioerittely(1, alkaen(Alku), asti(Loppu));
    });
    QCOMPARE(sanat(rivi(erittely, {DateToStr(QDate(2017, 6, 2))})), paivat(QStringLiteral("02.06.2017 Mansikka 0,50 kg 0,00 0,62")));
    QCOMPARE(sanat(rivi(erittely, {DateToStr(QDate(2017, 6, 5))})), paivat(QStringLiteral("05.06.2017 Herne 2,00 kg 0,22 2,45")));
    QCOMPARE(alkava(erittely, QStringLiteral("Yhteensä")), QStringLiteral("Yhteensä 0,44 7,38"));
    const QString tyypit = erittely.mid(erittely.indexOf(QStringLiteral("Tapahtumalajeittain")));
    // Adding the unrounded amounts would give 2,47 for Mansikka, 4,91 for Herne and 0,45 for the
    // corrections, so 2,48, 4,90 and 0,44 show that the per-event cents are what gets added.
    QCOMPARE(alkava(tyypit, QStringLiteral("Mansikka")), QStringLiteral("Mansikka 2,00 kg 0,00 2,48"));
    QCOMPARE(alkava(tyypit, QStringLiteral("Herne")), QStringLiteral("Herne 4,00 kg 0,44 4,90"));
    QCOMPARE(sanat(rivi(erittely, {QStringLiteral("Ennakonpidätyksen alaiset")})), QStringLiteral("Ennakonpidätyksen alaiset 2,48"));
    QCOMPARE(sanat(rivi(erittely, {QStringLiteral("Ennakonpidätyksestä vapaat")})), QStringLiteral("Ennakonpidätyksestä vapaat 4,90"));

    const QString yhteenveto = pdf([&](TFormTulosta &h) {
        // The summary, with no limits and no sites, must add the same cents, so its day, type and
        // grand lines agree with the breakdown.
        h.TulostaPaivaansioYhteenveto({}, {}, false, alkaen(Alku), asti(Loppu));
    });
    QStringList rivit;
    for (const QString &r : yhteenveto.split(u'\n'))
        rivit << sanat(r);
    for (const QString &r : {QStringLiteral("07.06.2017 0,50 kg 0,00 0,62"), QStringLiteral("06.06.2017 2,00 kg 0,22 2,45"),
                             QStringLiteral("Mansikka yhteensä 2,00 kg 0,00 2,48"), QStringLiteral("Herne yhteensä 4,00 kg 0,44 4,90"),
                             QStringLiteral("Kaikki yhteensä 0,44 7,38")})
        QVERIFY2(rivit.contains(paivat(r)), qPrintable(r + QStringLiteral(" puuttuu:\n") + yhteenveto));
    QCOMPARE(sanat(rivi(yhteenveto, {QStringLiteral("Ennakonpidätyksen alaiset")})), QStringLiteral("Ennakonpidätyksen alaiset 2,48"));
    QCOMPARE(sanat(rivi(yhteenveto, {QStringLiteral("Ennakonpidätyksestä vapaat")})), QStringLiteral("Ennakonpidätyksestä vapaat 4,90"));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// The first eight types of June by pay type as columns titled by their
// names; every worker's quantities with the totals.
void TestPaivakirjatulosteet::quantitiesWithTheirColumnTitles()
{
    TMaaratTyontekijoittain::Ajo ajo;
    ajo.alku = Alku;
    ajo.loppu = Loppu;
    ajo.ensimmaiset = true;
    // With ensimmaiset set, aja fills ajo.lajit with the types it picked for the columns.
    QVERIFY(TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(ajo));
    // The type without a pay type sorts first.
    QCOMPARE(ajo.lajit, (QList<int> {3, 1, 2}));
    TFormTulosta &h = hub();
    // This first print goes into memory only, so the parameters can be read back from the project.
    h.TulostaTjaPvm(ajo.lajit, alkaen(Alku), asti(Loppu));
    // Eight parameters, the empty slots too, each value led by its own name.
    const QStringList nimet = {"Kitkentä", "Mansikka", "Herne", "", "", "", "", ""};
    for (int n = 1; n <= 8; ++n) {
        QVERIFY(h.RvProject->hasParameter(QStringLiteral("Laji%1").arg(n)));
        QCOMPARE(h.RvProject->parameter(QStringLiteral("Laji%1").arg(n)), QStringLiteral("Laji%1=").arg(n) + nimet[n - 1]);
    }
    QVERIFY(!DModVN->kysely(QStringLiteral("Q_TjaPvmKpl"))->isActive());

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([&](TFormTulosta &t) { t.TulostaTjaPvm(ajo.lajit, alkaen(Alku), asti(Loppu)); });
    QVERIFY2(teksti.contains(QStringLiteral("Määrät työntekijöittäin")), qPrintable(teksti));
    QCOMPARE(alkava(teksti, QStringLiteral("Nro")), QStringLiteral("Nro Nimi Kitkentä Mansikka Herne"));
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Aalto Aino")})), QStringLiteral("1 Aalto Aino 2,00 14,50 7,00"));
    QCOMPARE(sanat(rivi(teksti, {QStringLiteral("Berg Bo")})), QStringLiteral("2 Berg Bo 12,00 3,50"));
    // 2,00 Kitkentä, 14,50 + 12,00 Mansikka and 7,00 + 3,50 Herne over the two workers with June
    // events.
    QCOMPARE(alkava(teksti, QStringLiteral("Yhteensä")), QStringLiteral("Yhteensä 2 työntekijää 2,00 26,50 10,50"));
    QVERIFY(!teksti.contains(QStringLiteral("Mäkinen")));
    // The "LajiN=" prefixes never reach the page.
    QVERIFY(!teksti.contains(QStringLiteral("Laji")));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

void TestPaivakirjatulosteet::quantityColumns_data()
{
    QTest::addColumn<QDate>("alku");
    QTest::addColumn<QDate>("loppu");
    QTest::addColumn<bool>("ensimmaiset");
    QTest::addColumn<QList<int>>("valitut");
    QTest::addColumn<QList<int>>("lajit");
    QTest::addColumn<QList<QVariantList>>("rivit");
    // A null QVariant stands for an empty quantity slot in the expected rows.
    const QVariant e;
    // July holds only event 7: worker 3, 1 kg of type 1.
    QTest::newRow("one worker, one type: one column")
        << QDate(2017, 7, 1) << QDate(2017, 7, 31) << true << QList<int>() << QList<int> {1}
        << QList<QVariantList> {{3, "Mäkinen Matti", 1.0, e, e, e, e, e, e, e}};
    // Types 11 to 20 get pay types 289 down to 280, so the eight lowest pay types, 280 to 287,
    // belong to types 20 down to 13, and each quantity equals its type's number.
    QTest::newRow("ten types: the eight of the lowest pay types")
        << QDate(2017, 8, 1) << QDate(2017, 8, 31) << true << QList<int>() << QList<int> {20, 19, 18, 17, 16, 15, 14, 13}
        << QList<QVariantList> {{1, "Aalto Aino", 20.0, 19.0, 18.0, 17.0, 16.0, 15.0, 14.0, 13.0}};
    // Only worker 1 has Kitkentä, so worker 2 gets no row at all.
    QTest::newRow("a worker of only unchosen types is left out")
        << Alku << Loppu << false << QList<int> {3} << QList<int> {3}
        << QList<QVariantList> {{1, "Aalto Aino", 2.0, e, e, e, e, e, e, e}};
    // The 0 keeps slot two empty, while Herne (7 and 3,5) fills slot one and Mansikka (14,5 and
    // 12) fills slot three.
    QTest::newRow("chosen types in the order chosen, an empty slot kept")
        << Alku << Loppu << false << QList<int> {2, 0, 1} << QList<int> {2, 0, 1}
        << QList<QVariantList> {{1, "Aalto Aino", 7.0, e, 14.5, e, e, e, e, e}, {2, "Berg Bo", 3.5, e, 12.0, e, e, e, e, e}};
}

// The columns of VX_KPLTja and its rows, by the edge cases of the choice.
void TestPaivakirjatulosteet::quantityColumns()
{
    QFETCH(QDate, alku);
    QFETCH(QDate, loppu);
    QFETCH(bool, ensimmaiset);
    QFETCH(QList<int>, valitut);
    // Ten types of August, each of one quantity; the higher the number the lower the pay type.
    for (int i = 0; i < 10; ++i) {
        // The ten August types and events are added for every data row, also those whose period is
        // June or July, where they must not show.
        const int laji = 11 + i;
        DModVN->DatabaseVN->execute(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Palkkalaji) "
                                                   "VALUES (?, ?, 1, ?)"),
                                    {laji, QStringLiteral("Laji %1").arg(laji), 300 - laji});
        DModVN->DatabaseVN->execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Maara, Yhteensa) "
                                                   "VALUES (?, 1, ?, ?, ?, 1)"),
                                    {100 + i, QDate(2017, 8, 1 + i), laji, double(laji)});
    }
    TMaaratTyontekijoittain::Ajo ajo;
    ajo.alku = alku;
    ajo.loppu = loppu;
    ajo.ensimmaiset = ensimmaiset;
    ajo.lajit = valitut;
    QVERIFY(TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(ajo));
    // QTEST compares with the data column of the same name.
    QTEST(ajo.lajit, "lajit");
    QTEST(kplTja(), "rivit");
}

// A search keeps the event types of the period by pay type in VX_KeratytTL
// and leaves VX_KPLTja alone.
void TestPaivakirjatulosteet::searchListsThePeriodsTypesOnly()
{
    Database &db = *DModVN->DatabaseVN;
    // A print run for type 2 first fills VX_KPLTja with a state the search must not touch.
    TMaaratTyontekijoittain::Ajo tulostus {Alku, Loppu, true, false, false, {2}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(tulostus));
    const QList<QVariantList> ennen = kplTja();
    TMaaratTyontekijoittain::Ajo haku {QDate(2017, 6, 2), QDate(2017, 6, 2), true, true, false, {}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(haku));
    QList<int> loydetyt;
    Statement q = db.prepare(QStringLiteral("SELECT TLaji FROM VX_KeratytTL ORDER BY PalkkaLaji"));
    while (q.step())
        loydetyt << q.value(0).toInt();
    // 2 June holds Mansikka (pay type 101, event 5) and Herne (102, event 3) in pay type order;
    // Kitkentä's event is on 3 June.
    QCOMPARE(loydetyt, (QList<int> {1, 2}));
    QCOMPARE(kplTja(), ennen);
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VX_Keratyt")).toInt(), 2);
}

// A period without events answers so and changes no table.
void TestPaivakirjatulosteet::periodWithoutEventsChangesNothing()
{
    Database &db = *DModVN->DatabaseVN;
    // A full June run leaves five rows in VX_Keratyt, one for each worker and type pair: worker 1
    // with three types and worker 2 with two.
    TMaaratTyontekijoittain::Ajo ensin {Alku, Loppu, true, false, true, {}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(ensin));
    const QList<QVariantList> ennen = kplTja();
    // Only an event without a worker in January.
    db.execute(QStringLiteral("INSERT INTO VN_PK (Tunnus, Pvm, TLaji, Maara) VALUES (50, '2017-01-10', 1, 3)"));
    for (bool haku : {false, true}) {
        TMaaratTyontekijoittain::Ajo tyhja {QDate(2017, 1, 1), QDate(2017, 1, 31), true, haku, true, {9}};
        // Both the print run and the search answer false, and the chosen list, the quantity table
        // and the row count all stay as they were.
        QVERIFY(!TMaaratTyontekijoittain(db).aja(tyhja));
        QCOMPARE(tyhja.lajit, QList<int> {9});
        QCOMPARE(kplTja(), ennen);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VX_Keratyt")).toInt(), 5);
    }
}

// A statement that fails stops the run with its error; the tables stay.
void TestPaivakirjatulosteet::failingStatementLeavesTheTables()
{
    Database &db = *DModVN->DatabaseVN;
    TMaaratTyontekijoittain::Ajo ensin {Alku, Loppu, true, false, true, {}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(ensin));
    const QList<QVariantList> ennen = kplTja();
    // The names cannot be read: the employees' table is gone.
    db.execute(QStringLiteral("ALTER TABLE VN_HENKILOT RENAME TO VN_HENKILOT_POIS"));
    TMaaratTyontekijoittain::Ajo ajo {QDate(2017, 6, 2), QDate(2017, 6, 2), true, false, false, {1}};
    QVERIFY_THROWS_EXCEPTION(std::exception, TMaaratTyontekijoittain(db).aja(ajo));
    // The table gets its name back before the checks, so the database is whole again for the rest
    // of the test and for cleanup.
    db.execute(QStringLiteral("ALTER TABLE VN_HENKILOT_POIS RENAME TO VN_HENKILOT"));
    QCOMPARE(kplTja(), ennen);
    // Five is still the count from the full June run, so the failed run left VX_Keratyt as it was.
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VX_Keratyt")).toInt(), 5);
}

// A run cut short anywhere leaves the work tables wholly as the previous
// run left them or wholly rebuilt.
void TestPaivakirjatulosteet::quantitiesRunIsAllOrNothing()
{
    {
        // A search and then a full run give all three work tables a previous state that a
        // cut-short run must keep.
        TMaaratTyontekijoittain::Ajo haku {Alku, Loppu, true, true, false, {}};
        QVERIFY(TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(haku));
        TMaaratTyontekijoittain::Ajo ensin {Alku, Loppu, true, false, true, {}};
        QVERIFY(TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(ensin));
    }
    // The company's data module is released before its folder is copied and reopened by each
    // trial.
    m_yritys->dm.reset();
    const QString kansio = m_yritys->yritysHakemisto();
    const QString tiedosto = QDir(kansio).filePath(Database::FileName);
    const crashtrial::FolderCopy alkutila(kansio);
    crashtrial::Trial koe;
    // Every trial starts from the folder as it was copied here.
    koe.arrange = [&] { alkutila.restore(); };
    // The operation opens the database itself and runs 2 June to 31 July for types 1 and 2, which
    // takes in worker 3's July event as well; a false answer is thrown, so a run that finds
    // nothing never passes as complete.
    koe.operation = [kansio] {
        Database db;
        db.open(kansio);
        TMaaratTyontekijoittain::Ajo ajo {QDate(2017, 6, 2), QDate(2017, 7, 31), true, false, false, {1, 2}};
        if (!TMaaratTyontekijoittain(db).aja(ajo))
            throw std::runtime_error("ei tapahtumia");
    };
    // The state compared is the dump of the three work tables only.
    koe.state = [&] {
        return crashtrial::dump(tiedosto, {QStringLiteral("VX_Keratyt"), QStringLiteral("VX_KeratytTL"),
                                           QStringLiteral("VX_KPLTja")});
    };
    // The check expects crashtrial::run to report nothing.
    QCOMPARE(crashtrial::run(koe, 30), QString());
}

// Every statement of these printouts and of the quantities run that reads
// the growing diary table finds its events through an index.
void TestPaivakirjatulosteet::statementsFindTheEventsByAnIndex()
{
    // The statements whose texts lauseet() gives back later are recorded while tallenne lives.
    KyselyTallenne tallenne;
    {
        // h is used only before the next hub() call, which frees it.
        TFormTulosta &h = hub();
        h.TulostaPaivaansioerittely(1, alkaen(Alku), asti(Loppu));
        hub().TulostaPaivaansioerittelyt(alkaen(Alku), asti(Loppu));
        hub().TulostaPaivaansioYhteenveto({1, 2}, {1}, true, alkaen(Alku), asti(Loppu));
        hub().TulostaPaivaansioYhteenveto({}, {}, false, alkaen(Alku), asti(Loppu));
        for (bool haku : {true, false}) {
            // Both a search and a print run, with the fifth field the opposite of the fourth.
            TMaaratTyontekijoittain::Ajo ajo {Alku, Loppu, true, haku, !haku, {}};
            QVERIFY(TMaaratTyontekijoittain(*DModVN->DatabaseVN).aja(ajo));
        }
    }
    Database &db = *DModVN->DatabaseVN;
    // Since '_' is a word character, \b keeps names such as VN_PK_TLajit from matching; only the
    // diary table itself counts.
    static const QRegularExpression paivakirja(QStringLiteral("\\bVN_PK\\b"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression luku(QStringLiteral("^SCAN (pk|VN_PK)\\b"));
    int tutkittu = 0;
    for (const QString &lause : tallenne.lauseet()) {
        if (!paivakirja.match(lause).hasMatch())
            continue;
        ++tutkittu;
        // Column 3 of SQLite's EXPLAIN QUERY PLAN rows is the detail text, e.g. "SEARCH pk USING
        // INDEX ...".
        Statement suunnitelma = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + lause);
        QStringList rivit;
        while (suunnitelma.step())
            rivit << suunnitelma.text(3);
        const QString kaikki = rivit.join(u'\n');
        // Somewhere in the plan, the diary table, under the alias pk or its own name, must be
        // searched by an index or by its integer primary key.
        QVERIFY2(kaikki.contains(QRegularExpression(QStringLiteral("SEARCH (pk|VN_PK) USING ((COVERING )?INDEX|INTEGER PRIMARY KEY)"))),
                 qPrintable(lause + u'\n' + kaikki));
        for (const QString &r : rivit)
            QVERIFY2(!luku.match(r).hasMatch(), qPrintable(lause + u'\n' + kaikki));
    }
    // At least eight diary statements must have been checked, so a recorder that saw nothing can't
    // pass.
    QVERIFY(tutkittu >= 8);
}

// The work tables hold what their sources hold: a worker and an event type
// numbered at the top of their range, the longest name the employee table
// takes (30 + 30), quantities and sums at the largest a field takes, twice.
// The longest name is printed whole.
void TestPaivakirjatulosteet::workTablesHoldTheirSourcesLimits()
{
    // The largest 32-bit signed integer, used as the worker, type and pay type numbers.
    constexpr int Ylin = 2147483647;
    // Surname and first names are 30 characters each, joined by a space into a 61-character name.
    const QString suku = QStringLiteral("Korhonen-Väisänen-Kärkkäinenää");
    const QString etu = QStringLiteral("Aino Maria Helena Kaarina Elli");
    const QString nimi = suku + u' ' + etu;
    m_yritys->lisaaHenkilo(Ylin, suku, etu);
    // A 40-character type name, numbered Ylin, with pay type Ylin.
    m_yritys->sql(QStringLiteral("INSERT INTO VN_PK_TLajit (Tunnus, Nimi, Yksikko, Palkkalaji) VALUES (?, ?, 1, ?)"),
                  {Ylin, QStringLiteral("Mansikka 1234567890123456789012345678901"), Ylin});
    // Two events of 1e15 at price 1 sum to 2e15, far past 32 bits and still exact in a double.
    tapahtuma(100, Ylin, QDate(2017, 8, 1), Ylin, 1, 1e15, 1, 0, 1e15);
    tapahtuma(101, Ylin, QDate(2017, 8, 2), Ylin, 1, 1e15, 1, 0, 1e15);
    Database &db = *DModVN->DatabaseVN;
    TMaaratTyontekijoittain::Ajo haku {QDate(2017, 8, 1), QDate(2017, 8, 31), true, true, false, {}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(haku));
    // Concatenating the three as text shows each one whole, with no wrap and no float form.
    QCOMPARE(db.scalar(QStringLiteral("SELECT TLaji || '/' || PalkkaLaji || '/' || Tunnus FROM VX_KeratytTL")).toString(),
             QStringLiteral("2147483647/2147483647/2147483647"));
    TMaaratTyontekijoittain::Ajo ajo {QDate(2017, 8, 1), QDate(2017, 8, 31), true, false, false, {Ylin}};
    QVERIFY(TMaaratTyontekijoittain(db).aja(ajo));
    Statement keratyt = db.prepare(QStringLiteral("SELECT TekijaNro, TLaji, maarat, eurot FROM VX_Keratyt"));
    QVERIFY(keratyt.step());
    // Reading as qint64 lets a value wrapped to a negative number show as a mismatch.
    QCOMPARE(keratyt.value(0).toLongLong(), qint64(Ylin));
    QCOMPARE(keratyt.value(1).toLongLong(), qint64(Ylin));
    QCOMPARE(keratyt.value(2).toDouble(), 2e15);
    QCOMPARE(keratyt.value(3).toDouble(), 2e15);
    QVERIFY(!keratyt.step());
    const QVariant e;
    QCOMPARE(kplTja(), (QList<QVariantList> {{qint64(Ylin), nimi, 2e15, e, e, e, e, e, e, e}}));

    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    const QString teksti = pdf([&](TFormTulosta &t) {
        t.TulostaTjaPvm(ajo.lajit, alkaen(QDate(2017, 8, 1)), asti(QDate(2017, 8, 31)));
    });
    // The line must start with the number and the whole name followed by a space, so the name
    // isn't cut short.
    QVERIFY2(sanat(rivi(teksti, {suku})).startsWith(QStringLiteral("2147483647 ") + nimi + u' '), qPrintable(teksti));
    QVERIFY2(m_yritys->virheet.isEmpty(), qPrintable(m_yritys->virheet.join(u'\n')));
}

// QTEST_MAIN supplies main() and runs the private slots; the .moc include is needed for a Q_OBJECT
// class declared in a .cpp file.
QTEST_MAIN(TestPaivakirjatulosteet)
#include "tst_paivakirjatulosteet.moc"

