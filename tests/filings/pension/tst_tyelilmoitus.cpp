// The report hub's TyEL notice file and printout, and the LEL/TaEL
// printout, on a small company whose records are derived by hand.

#include "data/tunnistetaulukko.h"
#include "elakeyritys.h"

#include "kyselysuunnitelma.h"
#include "aiemmattiedostot.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/shell/clipboard.h"
#include "data/ohjausavaimet.h"
#include "printing/tulostuskeskus.h"
#include "printing/tulosta.h"

#include <QStandardPaths>
#include <QtTest>

#include <tuple>

namespace {

// Group 1's contract number; it begins each person record and ends each file name below.
const QString Vakituiset = QStringLiteral("12-3456789");
const QString Blanks5 = QString(5, u' ');

// Pads on the right to n characters; a longer string is returned whole.
QString tayta(const QString &s, int n)
{
    return s.leftJustified(n, u' ');
}

// The records of group 1's notices of the base company, worked out by hand:
// the year 2017 (Aalto 1 000,00 + 234,50; Berg 2 500,00 up to leaving on
// 15.6.2017) and March 2018 (Aalto 2 000,00; Mäkinen 1 500,55).
QStringList vuosi2017()
{
    // An A record is 'A', the contract number, a blank, the identity in 11, five blanks and
    // "Surname,First names" in 52: 1+10+1+11+5+52 = 80. The B record after it carries the
    // insurance start as ddmmyy (Aalto's 1.4.2010), the year, the earnings in cents in 9 digits (1
    // 000,00 + 234,50 = 123450), blanks, and a leaving date when there is one. Berg has no
    // insurance start, so his employment start 2.5.2016 is used, with his leaving day 15.6.2017.
    // His eight-digit birth date 01012005 is written as an identity built from it and his sex.
    return {u'A' + Vakituiset + u' ' + QStringLiteral("131052-308T") + Blanks5 + tayta(QStringLiteral("Aalto,Aino"), 52),
            QStringLiteral("B2") + QStringLiteral("010410") + QStringLiteral("2017") + QStringLiteral("000123450")
                + QString(9, u' ') + QString(6, u' ') + u' ' + QString(42, u' ') + u'1',
            u'A' + Vakituiset + u' ' + QStringLiteral("010105AM   ") + Blanks5 + tayta(QStringLiteral("Berg,Bo"), 52),
            QStringLiteral("B5") + QStringLiteral("020516") + QStringLiteral("2017") + QStringLiteral("000250000")
                + QString(9, u' ') + QStringLiteral("150617") + u'1' + QString(42, u' ') + u'1'};
}

QString maaliskuunAnsio(const QString &palkka)
{
    // The monthly earnings record: "L2", 6 blanks, the year, 9-digit cents, 25 blanks, the month
    // "03", 31 blanks and '3': 2+6+4+9+25+2+31+1 = 80.
    return QStringLiteral("L2") + QString(6, u' ') + QStringLiteral("2018") + palkka + QString(25, u' ')
        + QStringLiteral("03") + QString(31, u' ') + u'3';
}

QStringList maaliskuu2018()
{
    // K records share the A layout. Mäkinen's suffix "Jr" comes before his surname, and his birth
    // date 01011910 is written as 010110-M.
    return {u'K' + Vakituiset + u' ' + QStringLiteral("131052-308T") + Blanks5 + tayta(QStringLiteral("Aalto,Aino"), 52),
            maaliskuunAnsio(QStringLiteral("000200000")),
            u'K' + Vakituiset + u' ' + tayta(QStringLiteral("010110-M"), 11) + Blanks5
                + tayta(QStringLiteral("Jr Mäkinen,Matti"), 52),
            maaliskuunAnsio(QStringLiteral("000150055"))};
}

// Annual and monthly file names, each ending with the group's name and contract number.
const QString Vuosi2017 = QStringLiteral("Tyel_ilmoitus_2017_Vakituiset12-3456789.txt");
const QString Maaliskuu2018 = QStringLiteral("Kuukausi_ilmoitus_03_2018_Vakituiset12-3456789.txt");

} // namespace

class TestTyelIlmoitus : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void annualNotice();
    void monthlyNotice();
    void zeroEarningsOnlyWhenAsked();
    void aContractNumberOverElevenCharactersRefusesTheFile();
    void aPeriodWithoutPaysWritesNothing_data();
    void aPeriodWithoutPaysWritesNothing();
    void aNewNoticeReplacesTheOldFile();
    void aRunWritingNothingNamesTheEarlierFile_data();
    void aRunWritingNothingNamesTheEarlierFile();
    void onlyForThePeriodsTheInsurersTook_data();
    void onlyForThePeriodsTheInsurersTook();
    void theFirstAndTheLastMonthAreMade_data();
    void theFirstAndTheLastMonthAreMade();
    void anAnnualNoticeLeavesOutAMissingInsuranceStart();
    void oneEmployeeLeftOutTheOthersFiled_data();
    void oneEmployeeLeftOutTheOthersFiled();
    void aLongNameIsCutToItsField_data();
    void aLongNameIsCutToItsField();
    void aNameTypedWithCombiningMarksIsWrittenComposed_data();
    void aNameTypedWithCombiningMarksIsWrittenComposed();
    void anIdentityCodeTheInsurerTakes_data();
    void anIdentityCodeTheInsurerTakes();
    void aBlankContractNumberRefusesTheFile_data();
    void aBlankContractNumberRefusesTheFile();
    void aTemporaryEmployerIsToldWhatItFiles();
    void remittancePrintout();
    void correctionsInTheMonthlyNotice_data();
    void correctionsInTheMonthlyNotice();
    void correctionsNetInTheAnnualNotice();
    void aNegativeYearLeavesOutOnlyItsEmployee();
    void remittanceWithoutPays();
    void lelTaelPrintout();
    void statementsUseAnIndexOnThePays();

private:
    // Builds a new hub on each call; see the definition.
    TFormTulosta &hub();
    QString pdf(const std::function<void(TFormTulosta &)> &tulosta);

    // The company lives from init to cleanup, the hub from the last hub() call to cleanup, and
    // m_kansio holds the PDF the printouts are rendered to.
    std::unique_ptr<ElakeYritys> m_y;
    std::unique_ptr<TFormTulosta> m_hub;
    QTemporaryDir m_kansio;
};

void TestTyelIlmoitus::init()
{
    // Each test gets a new company. The lisaa fields used here are number, names, identity, sex,
    // group, employment start, leaving day, insurance start and suffix: Aalto's B record shows the
    // last date, 1.4.2010, as her insurance start, and Berg's shows the first two as his start and
    // leaving day. Niemi is the only one in group 2.
    m_y = std::make_unique<ElakeYritys>();
    ElakeYritys &y = *m_y;
    y.lisaa({1, QStringLiteral("Aalto"), QStringLiteral("Aino"), QStringLiteral("131052-308T"), QStringLiteral("N"),
             QStringLiteral("1"), 1, QDate(2010, 3, 1), QDate(), QDate(2010, 4, 1)});
    y.lisaa({2, QStringLiteral("Berg"), QStringLiteral("Bo"), QStringLiteral("01012005"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2016, 5, 2), QDate(2017, 6, 15), QDate()});
    y.lisaa({3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"), QStringLiteral("01011910"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2018, 3, 1), QDate(), QDate(), QStringLiteral("Jr")});
    y.lisaa({4, QStringLiteral("Niemi"), QStringLiteral("Nea"), QStringLiteral("01011985"), QStringLiteral("N"),
             QStringLiteral("2"), 1, QDate(2013, 1, 1), QDate(), QDate()});
    // 2017: Aalto 1000,00 + 234,50, Berg 2500,00 up to leaving; Aalto's December pay in progress.
    y.palkka(1, 1, QDate(2017, 1, 31), 1, 1000.00);
    y.palkka(2, 1, QDate(2017, 5, 31), 2, 234.50);
    y.palkka(3, 2, QDate(2017, 6, 14), 2, 2500.00);
    y.palkka(4, 1, QDate(2017, 12, 31), 0, 500.00);
    y.palkka(5, 2, QDate(2018, 1, 10), 2, 100.00);
    y.palkka(6, 4, QDate(2017, 3, 31), 2, 900.00);
    // March 2018: the first and the last day in, the days around out; Niemi of the other group at zero.
    y.palkka(10, 1, QDate(2018, 3, 31), 1, 2000.00);
    y.palkka(11, 3, QDate(2018, 3, 1), 2, 1500.55);
    y.palkka(12, 3, QDate(2018, 4, 1), 2, 70.00);
    y.palkka(13, 1, QDate(2018, 2, 28), 2, 80.00);
    y.palkka(14, 4, QDate(2018, 3, 15), 1, 0.00);
    // Employee and employer contribution percentages per year. The printouts multiply by them, for
    // example 7,15 % + 17,35 % in 2018.
    y.y.sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (Palkkavuosi, TekijaElaVakPros, TantajaTEL) VALUES "
                           "(2016, 5.7, 18.3), (2017, 6.35, 17.75), (2018, 7.15, 17.35)"));
    y.avaa();
}

void TestTyelIlmoitus::cleanup()
{
    // The hub is destroyed before the company it was made from.
    m_hub.reset();
    m_y.reset();
}

TFormTulosta &TestTyelIlmoitus::hub()
{
    // Each call replaces m_hub and destroys the previous hub, so several runs in one test each
    // start from a new hub.
    m_hub = sivutPitavaTulostus();
    return *m_hub;
}

QString TestTyelIlmoitus::pdf(const std::function<void(TFormTulosta &)> &tulosta)
{
    // Renders what tulosta prints into tuloste.pdf and returns the PDF's text. Tests using it skip
    // when pdftotext is not on the path.
    return pdfinTeksti(hub(), m_kansio.filePath(QStringLiteral("tuloste.pdf")), tulosta);
}

void TestTyelIlmoitus::annualNotice()
{
    // Month 0 with the annual flag makes group 1's 2017 notice; the last argument, true, writes
    // the file instead of printing.
    hub().TulostaTyEL(0, 2017, QStringLiteral("1"), QStringLiteral("Vuosi 2017"), QStringLiteral("1"), true, false, true);
    const QString tiedosto = m_y->tiedosto(Vuosi2017);
    const QStringList odotetut = vuosi2017();
    QCOMPARE(ElakeYritys::tietueet(tiedosto), odotetut);
    for (const QString &t : odotetut)
        QCOMPARE(t.size(), 80);
    // The pay in progress is named and left out; the notice is still made.
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY(m_y->muistio.virheet.first().startsWith(QStringLiteral("Puuttellinen Tyel -ilmoitus!")));
    QVERIFY(m_y->muistio.virheet.first().contains(QStringLiteral(" Aalto Aino\n\r")));
    QCOMPARE(m_y->muistio.ilmoitukset,
             QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.'});
    // After saving, the clipboard holds the folder the file was written to.
    QCOMPARE(Shell::clipboardText(), m_y->kansio());
    // The run leaves Q_TyEL closed and the LASKENTATIEDOT table on the row for 2017.
    QVERIFY(!DModVN->kysely(QStringLiteral("Q_TyEL"))->isActive());
    QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).asInteger(), 2017);
}

void TestTyelIlmoitus::monthlyNotice()
{
    // Only the pays on 1.3. and 31.3. are written; those on 28.2. and 1.4. are not, and neither is
    // Niemi of group 2.
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QStringLiteral("maaliskuu 2018"), QStringLiteral("1"), false, false,
                      true);
    const QString tiedosto = m_y->tiedosto(Maaliskuu2018);
    QCOMPARE(ElakeYritys::tietueet(tiedosto), maaliskuu2018());
    QVERIFY(m_y->muistio.virheet.isEmpty());
}

void TestTyelIlmoitus::zeroEarningsOnlyWhenAsked()
{
    // Niemi's only March pay is 0,00. With the seventh argument false, no file is made. With it
    // true, his K record and an earnings field of nine zeros are written, in a file named after
    // group 2's name and contract 98-7654321.
    hub().TulostaTyEL(3, 2018, QStringLiteral("2"), QString(), QStringLiteral("2"), false, false, true);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    hub().TulostaTyEL(3, 2018, QStringLiteral("2"), QString(), QStringLiteral("2"), false, true, true);
    const QStringList tietueet =
        ElakeYritys::tietueet(m_y->tiedosto(QStringLiteral("Kuukausi_ilmoitus_03_2018_Kausiväki98-7654321.txt")));
    QCOMPARE(tietueet.size(), 2);
    QCOMPARE(tietueet.at(0), u'K' + QStringLiteral("98-7654321 ") + tayta(QStringLiteral("010185-N"), 11) + Blanks5
                                 + tayta(QStringLiteral("Niemi,Nea"), 52));
    // Offset 12 of an L2 record is the 9-digit earnings: "L2" + 6 blanks + 4-digit year = 12.
    QCOMPARE(tietueet.at(1).mid(12, 9), QStringLiteral("000000000"));
}

void TestTyelIlmoitus::aContractNumberOverElevenCharactersRefusesTheFile()
{
    // Twelve characters for the 11-character contract field.
    m_y->y.sql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = '12-34567890X' WHERE Nro = '1'"));
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, true);
    // The whole file is refused, so neither a file nor a success message results, and a single
    // error names the value.
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY(m_y->muistio.virheet.first().startsWith(QStringLiteral(
        "Virhe : Tiedon pituus liian iso. Tarkista tietueen oikea pituus : 12-34567890X !\n")));
    QVERIFY(m_y->muistio.virheet.first().contains(QStringLiteral("Aineistoa ei tallennettu")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

void TestTyelIlmoitus::aPeriodWithoutPaysWritesNothing_data()
{
    QTest::addColumn<bool>("kokoVuosi");
    QTest::addColumn<QString>("loppu");
    QTest::newRow("year") << true << QStringLiteral("Henkilöpiirille.");
    QTest::newRow("month") << false << QStringLiteral("onko ilmoituskuukaudelle kirjattuja palkkoja.");
}

void TestTyelIlmoitus::aPeriodWithoutPaysWritesNothing()
{
    QFETCH(bool, kokoVuosi);
    // Nothing was paid in June 2012, for the annual notice or the monthly one. The message's
    // ending differs between the two.
    hub().TulostaTyEL(6, 2012, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false, true);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_y->muistio.ilmoitukset.size(), 1);
    QVERIFY(m_y->muistio.ilmoitukset.first().startsWith(QStringLiteral("Tyel -ilmoituksessa ei rivejä.")));
    QFETCH(QString, loppu);
    QVERIFY2(m_y->muistio.ilmoitukset.first().endsWith(loppu), qPrintable(m_y->muistio.ilmoitukset.first()));
}

void TestTyelIlmoitus::aNewNoticeReplacesTheOldFile()
{
    const QString tiedosto = m_y->tiedosto(QStringLiteral("Kuukausi_ilmoitus_03_2018_Vakituiset12-3456789.txt"));
    QFile vanha(tiedosto);
    QVERIFY(vanha.open(QIODevice::WriteOnly));
    // An earlier file of 5000 bytes, longer than the new notice, so leftover bytes would show in
    // its size.
    vanha.write(QByteArray(5000, 'x'));
    vanha.close();
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, true);
    QCOMPARE(ElakeYritys::tietueet(tiedosto).size(), 4);
    // Four records of 80 characters plus CRLF make 4 × 82 = 328 bytes, and the folder still holds
    // one file.
    QCOMPARE(QFileInfo(tiedosto).size(), 4 * 82);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files).size(), 1);
}

// A run that writes nothing leaves the period's earlier file where it was,
// and its message names that file as an earlier run's, not this run's.
void TestTyelIlmoitus::aRunWritingNothingNamesTheEarlierFile_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<bool>("ilmoitus");  // an information box, not an error box
    QTest::addColumn<QString>("alku");
    QTest::newRow("no pays") << 6 << 2012 << true << QStringLiteral("Tyel -ilmoituksessa ei rivejä.");
    QTest::newRow("everyone left out") << 3 << 2018 << false
                                       << QStringLiteral("Tyel -ilmoitusta ei tallennettu: ajalta maaliskuu 2018");
}

void TestTyelIlmoitus::aRunWritingNothingNamesTheEarlierFile()
{
    QFETCH(int, kuukausi);
    QFETCH(int, vuosi);
    QFETCH(bool, ilmoitus);
    QFETCH(QString, alku);
    // The month is padded to two digits, for example "06" for June 2012.
    const QString tiedosto = m_y->tiedosto(QStringLiteral("Kuukausi_ilmoitus_%1_%2_Vakituiset12-3456789.txt")
                                               .arg(kuukausi, 2, 10, QLatin1Char('0'))
                                               .arg(vuosi));
    // The folder may not exist before any run has written to it.
    QVERIFY(QDir().mkpath(m_y->kansio()));
    QFile vanha(tiedosto);
    QVERIFY(vanha.open(QIODevice::WriteOnly));
    vanha.write("aiempi\r\n");
    vanha.close();
    // Blank identities and sexes for every employee leave everyone out of March 2018, so that run
    // writes nothing either.
    m_y->y.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '', Sukupuoli = ''"));
    hub().TulostaTyEL(kuukausi, vuosi, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, true);
    // "No pays" comes as an information box. "Everyone left out" comes as an error box, picked out
    // by its beginning from any other errors.
    const QStringList viestit = ilmoitus ? m_y->muistio.ilmoitukset : m_y->muistio.virheet.filter(alku);
    QCOMPARE(viestit.size(), 1);
    QVERIFY2(viestit.first().startsWith(alku), qPrintable(viestit.first()));
    // The message ends with the paragraph aiemmatTiedostotKappale makes for this one file.
    QVERIFY2(viestit.first().endsWith(aiemmatTiedostotKappale({tiedosto})), qPrintable(viestit.first()));
    QVERIFY(vanha.open(QIODevice::ReadOnly));
    // The earlier file keeps its bytes and is still the only file in the folder.
    QCOMPARE(vanha.readAll(), QByteArray("aiempi\r\n"));
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList {QFileInfo(tiedosto).fileName()});
}

// Pays from 2019 on go to the incomes register and TyEL began in 2007: no
// notice file outside those years, and the message says what took its place.
void TestTyelIlmoitus::onlyForThePeriodsTheInsurersTook_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<bool>("kokoVuosi");
    QTest::addColumn<QString>("viesti");
    const QString tulorekisteri = QStringLiteral("vuonna 2019 ja sen jälkeen maksetut palkat ilmoitetaan tulorekisteriin "
                                                 "palkkatietoilmoituksella, ei työeläkeyhtiöön, eikä tämä ohjelma tee "
                                                 "tulorekisterin ilmoituksia");
    const QString ennen = QStringLiteral("työntekijän eläkelaki (TyEL) tuli voimaan 1.1.2007");
    QTest::newRow("January 2019") << 1 << 2019 << false
                                  << QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle tammikuu 2019: ") + tulorekisteri;
    QTest::newRow("year 2019") << 0 << 2019 << true
                               << QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle vuosi 2019: ") + tulorekisteri;
    QTest::newRow("March 2025") << 3 << 2025 << false
                                << QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle maaliskuu 2025: ") + tulorekisteri;
    QTest::newRow("December 2006") << 12 << 2006 << false
                                   << QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle joulukuu 2006: ") + ennen;
    QTest::newRow("year 2006") << 0 << 2006 << true
                               << QStringLiteral("TyEL-ilmoitusta ei voi tehdä ajalle vuosi 2006: ") + ennen;
}

void TestTyelIlmoitus::onlyForThePeriodsTheInsurersTook()
{
    QFETCH(int, kuukausi);
    QFETCH(int, vuosi);
    QFETCH(bool, kokoVuosi);
    QFETCH(QString, viesti);
    ElakeYritys &y = *m_y;
    // Pays exist in 2019, 2025 and 2006, so the refusal comes from the period itself, not from a
    // lack of pays.
    y.palkka(40, 1, QDate(2019, 1, 31), 2, 700.00);
    y.palkka(41, 1, QDate(2025, 3, 14), 2, 700.00);
    y.palkka(42, 1, QDate(2006, 12, 15), 2, 700.00);
    hub().TulostaTyEL(kuukausi, vuosi, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false, true);
    QCOMPARE(QDir(y.kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(y.muistio.virheet.size(), 1);
    QVERIFY2(y.muistio.virheet.first().startsWith(viesti), qPrintable(y.muistio.virheet.first()));
    // One error, ending with the sentence that the notice was not saved, and no information box.
    QVERIFY(y.muistio.virheet.first().endsWith(QStringLiteral("\rIlmoitusta ei tallennettu.")));
    QCOMPARE(y.muistio.ilmoitukset, QStringList());
}

void TestTyelIlmoitus::theFirstAndTheLastMonthAreMade_data()
{
    QTest::addColumn<QDate>("maksettu");
    QTest::addColumn<QString>("nimi");
    // The first month the check lets through and the last one.
    QTest::newRow("January 2007") << QDate(2007, 1, 31) << QStringLiteral("Kuukausi_ilmoitus_01_2007_Vakituiset12-3456789.txt");
    QTest::newRow("December 2018") << QDate(2018, 12, 31) << QStringLiteral("Kuukausi_ilmoitus_12_2018_Vakituiset12-3456789.txt");
}

void TestTyelIlmoitus::theFirstAndTheLastMonthAreMade()
{
    QFETCH(QDate, maksettu);
    QFETCH(QString, nimi);
    m_y->palkka(40, 1, maksettu, 2, 700.00);
    hub().TulostaTyEL(maksettu.month(), maksettu.year(), QStringLiteral("1"), QString(), QStringLiteral("1"), false,
                      false, true);
    const QStringList tietueet = ElakeYritys::tietueet(m_y->tiedosto(nimi));
    QCOMPARE(tietueet.size(), 2);
    // Offset 8 of the L2 record holds the year, then the earnings: 700,00 = "000070000".
    QCOMPARE(tietueet.at(1).mid(8, 13), QString::number(maksettu.year()) + QStringLiteral("000070000"));
    QCOMPARE(m_y->muistio.virheet, QStringList());
}

// The annual earnings record carries the start of the insurance: an employee
// with neither the start of insurance nor the start of employment is left
// out and named with the fields to fill; the others are written.
void TestTyelIlmoitus::anAnnualNoticeLeavesOutAMissingInsuranceStart()
{
    ElakeYritys &y = *m_y;
    // Outo has no employment start, no leaving day and no insurance start.
    y.lisaa({5, QStringLiteral("Outo"), QStringLiteral("Olli"), QStringLiteral("010190-123M"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(), QDate(), QDate()});
    y.palkka(40, 5, QDate(2017, 8, 31), 2, 640.00);
    hub().TulostaTyEL(0, 2017, QStringLiteral("1"), QString(), QStringLiteral("1"), true, false, true);
    const QString tiedosto = y.tiedosto(Vuosi2017);
    // The file holds exactly the base records: Outo's 640,00 is left out of 2017, and the others
    // are still written.
    QCOMPARE(ElakeYritys::tietueet(tiedosto), vuosi2017());
    QCOMPARE(y.muistio.virheet.filter(QStringLiteral("alkamispäivä")),
             QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto
                          + QStringLiteral(" ilman näitä työntekijöitä (vuosi 2017).\r\r"
                                           "Näiltä puuttuu vakuutuksen alkamispäivä:\r"
                                           "Outo Olli: TyEL-ansiot vuosi 2017 640,00\r"
                                           "Anna työntekijän tietoihin (Perustiedot > Työntekijät) Laskentatiedot-sivun "
                                           "\"Vakuutuksen alkamispäivä\" tai Henkilö- ja yhteystiedot -sivun "
                                           "\"Aloittanut\". Tee aineisto sitten uudelleen ennen kuin lähetät tiedoston: "
                                           "uusi tiedosto korvaa tämän.")});
    QCOMPARE(y.muistio.ilmoitukset, QStringList());
    // The monthly notice has no start date: his records are written.
    y.palkka(41, 5, QDate(2018, 3, 15), 2, 100.00);
    // In March he is written: his 100,00 = 10000 cents comes after Aalto and Mäkinen in surname
    // order.
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, true);
    const QStringList outo = {u'K' + Vakituiset + u' ' + QStringLiteral("010190-123M") + Blanks5
                                  + tayta(QStringLiteral("Outo,Olli"), 52),
                              maaliskuunAnsio(QStringLiteral("000010000"))};
    QCOMPARE(ElakeYritys::tietueet(y.tiedosto(Maaliskuu2018)), maaliskuu2018() + outo);
}

// One employee whose record cannot be written is left out and named, with
// the period, the figure and what to do; every other employee is written.
void TestTyelIlmoitus::oneEmployeeLeftOutTheOthersFiled_data()
{
    QTest::addColumn<bool>("kokoVuosi");
    QTest::addColumn<QString>("sukunimi");
    QTest::addColumn<double>("palkka");
    QTest::addColumn<QString>("ryhma");  // the group of the message that names him
    QTest::addColumn<QString>("rivi");   // his line in it
    // Š has a plain letter to offer in its place; Ł in the next row has none, so the message asks
    // for the data to be corrected.
    QTest::newRow("monthly, a letter ISO 8859-1 cannot carry")
        << false << QStringLiteral("Šimko") << 100.00
        << QStringLiteral("Näiden nimessä on merkki, jota tiedosto ei voi sisältää:")
        << QStringLiteral("Šimko Olli: TyEL-ansiot maaliskuu 2018 100,00: merkki \"Š\" (U+0160), jota ei voi tallentaa "
                          "ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"S\" ja tee aineisto uudelleen.");
    QTest::newRow("annual, a letter without a replacement")
        << true << QStringLiteral("Łoś") << 640.00
        << QStringLiteral("Näiden nimessä on merkki, jota tiedosto ei voi sisältää:")
        << QStringLiteral("Łoś Olli: TyEL-ansiot vuosi 2017 640,00: merkki \"Ł\" (U+0141), jota ei voi tallentaa "
                          "ISO-8859-1-merkistöllä. Korjaa tieto ja tee aineisto uudelleen.");
    // 10 000 000,00 is 1 000 000 000 cents: ten digits in a field of nine.
    QTest::newRow("monthly, earnings too large for the field")
        << false << QStringLiteral("Outo") << 10000000.00 << QStringLiteral("Näiden summa ei mahdu tietueen kenttään:")
        << QStringLiteral("Outo Olli: TyEL-ansiot maaliskuu 2018 10\u00a0000\u00a0000,00");
    // A negative annual total has its own heading in the message.
    QTest::newRow("annual, earnings below zero")
        << true << QStringLiteral("Outo") << -640.00
        << QStringLiteral("Näiden summa on negatiivinen, eikä tiedostoon voi kirjoittaa negatiivista summaa:")
        << QStringLiteral("Outo Olli: TyEL-ansiot vuosi 2017 -640,00");
}

void TestTyelIlmoitus::oneEmployeeLeftOutTheOthersFiled()
{
    QFETCH(bool, kokoVuosi);
    QFETCH(QString, sukunimi);
    QFETCH(double, palkka);
    QFETCH(QString, ryhma);
    QFETCH(QString, rivi);
    ElakeYritys &y = *m_y;
    // Employee 5 in group 1, employment start 1.1.2011, with the surname the row gives.
    y.lisaa({5, sukunimi, QStringLiteral("Olli"), QStringLiteral("010190-123M"), QStringLiteral("M"), QStringLiteral("1"),
             1, QDate(2011, 1, 1), QDate(), QDate()});
    // The annual row uses a 2017 pay and the monthly row a March 2018 pay. Month 3 is passed for
    // both, and the annual run still writes the 2017 file.
    y.palkka(40, 5, kokoVuosi ? QDate(2017, 8, 31) : QDate(2018, 3, 15), 2, palkka);
    hub().TulostaTyEL(3, kokoVuosi ? 2017 : 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false,
                      true);
    const QString tiedosto = y.tiedosto(kokoVuosi ? Vuosi2017 : Maaliskuu2018);
    // The file equals the base records, so only he was left out.
    QCOMPARE(ElakeYritys::tietueet(tiedosto), kokoVuosi ? vuosi2017() : maaliskuu2018());
    const QStringList viestit = y.muistio.virheet.filter(QStringLiteral("ilman näitä työntekijöitä"));
    QCOMPARE(viestit.size(), 1);
    // The message gives the saved file, the period, a blank line, the group heading with its
    // reason, then his line.
    QVERIFY2(viestit.first().startsWith(QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto
                                        + QStringLiteral(" ilman näitä työntekijöitä (")
                                        + (kokoVuosi ? QStringLiteral("vuosi 2017") : QStringLiteral("maaliskuu 2018"))
                                        + QStringLiteral(").\r\r") + ryhma + u'\r' + rivi + u'\r'),
             qPrintable(viestit.first()));
    QCOMPARE(y.muistio.ilmoitukset, QStringList());
}

// A name longer than its 52 characters is cut to them, in both notices: the
// identity code names the person.
void TestTyelIlmoitus::aLongNameIsCutToItsField_data()
{
    QTest::addColumn<bool>("kokoVuosi");
    QTest::newRow("monthly") << false;
    QTest::newRow("annual") << true;
}

void TestTyelIlmoitus::aLongNameIsCutToItsField()
{
    QFETCH(bool, kokoVuosi);
    ElakeYritys &y = *m_y;
    // "Jr Hämäläinen-Väisänen-Korhonen,Aleksanteri Maximilian Juhani": 61 characters.
    y.lisaa({5, QStringLiteral("Hämäläinen-Väisänen-Korhonen"), QStringLiteral("Aleksanteri Maximilian Juhani"),
             QStringLiteral("010190-123M"), QStringLiteral("M"), QStringLiteral("1"), 1, QDate(2011, 1, 1), QDate(),
             QDate(), QStringLiteral("Jr")});
    y.palkka(40, 5, kokoVuosi ? QDate(2017, 8, 31) : QDate(2018, 3, 15), 2, 640.00);
    hub().TulostaTyEL(3, kokoVuosi ? 2017 : 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false,
                      true);
    // 28 characters before the name plus the 52 kept: "Jr Hämäläinen-Väisänen-Korhonen,Aleksanteri
    // Maximili" is the 61 characters cut at 52.
    const QString henkilo = (kokoVuosi ? u'A' : u'K') + Vakituiset + u' ' + QStringLiteral("010190-123M") + Blanks5
        + QStringLiteral("Jr Hämäläinen-Väisänen-Korhonen,Aleksanteri Maximili");
    QCOMPARE(henkilo.size(), 80);
    QStringList odotetut = kokoVuosi ? vuosi2017() : maaliskuu2018();
    // Ordered by surname: after Aalto and Berg, before Mäkinen.
    const int paikka = kokoVuosi ? 4 : 2;
    odotetut.insert(paikka, henkilo);
    // With no insurance start, his employment start 1.1.2011 appears as "010111". 640,00 is 64000
    // cents.
    odotetut.insert(paikka + 1, kokoVuosi ? QStringLiteral("B2") + QStringLiteral("010111") + QStringLiteral("2017")
                                       + QStringLiteral("000064000") + QString(9, u' ') + QString(6, u' ') + u' '
                                       + QString(42, u' ') + u'1'
                                 : maaliskuunAnsio(QStringLiteral("000064000")));
    QCOMPARE(ElakeYritys::tietueet(y.tiedosto(kokoVuosi ? Vuosi2017 : Maaliskuu2018)), odotetut);
    // Cutting the name raises no length error.
    QCOMPARE(y.muistio.virheet.filter(QStringLiteral("pituus")), QStringList());
}

// A name typed as base letters and combining marks is written as the
// letters of ISO 8859-1 it spells, each one character of its 52; a mark
// with no such letter leaves the employee out, named with the mark.
void TestTyelIlmoitus::aNameTypedWithCombiningMarksIsWrittenComposed_data()
{
    QTest::addColumn<bool>("kokoVuosi");
    QTest::addColumn<QString>("lisanimi");
    QTest::addColumn<QString>("sukunimi");
    QTest::addColumn<QString>("etunimet");
    QTest::addColumn<QByteArray>("nimi");  // the record's name field; empty when he is left out
    QTest::newRow("monthly, a + U+0308") << false << QString() << QStringLiteral("Ma\u0308ki") << QStringLiteral("Olli")
                                         << QByteArray("M\xE4ki,Olli");
    // The string is split so that "berg" is not read as more hex digits of the escape before it.
    QTest::newRow("annual, A + U+030A") << true << QString() << QStringLiteral("A\u030A" "berg") << QStringLiteral("Olli")
                                        << QByteArray("\xC5" "berg,Olli");
    // 52 letters once composed, 58 characters as typed: nothing is cut.
    QTest::newRow("annual, a whole field of them")
        << true << QStringLiteral("Jr") << QStringLiteral("Ha\u0308ma\u0308la\u0308inen-Va\u0308isa\u0308nen")
        << QStringLiteral("Aleksanteri Maximilia\u0308n Juhani")
        << QByteArray("Jr H\xE4m\xE4l\xE4inen-V\xE4is\xE4nen,Aleksanteri Maximili\xE4n Juhani");
    QTest::newRow("monthly, a mark without a letter") << false << QString() << QStringLiteral("Mq\u0308ki")
                                                      << QStringLiteral("Olli") << QByteArray();
}

void TestTyelIlmoitus::aNameTypedWithCombiningMarksIsWrittenComposed()
{
    QFETCH(bool, kokoVuosi);
    QFETCH(QString, lisanimi);
    QFETCH(QString, sukunimi);
    QFETCH(QString, etunimet);
    QFETCH(QByteArray, nimi);
    ElakeYritys &y = *m_y;
    y.lisaa({5, sukunimi, etunimet, QStringLiteral("010190-123M"), QStringLiteral("M"), QStringLiteral("1"), 1,
             QDate(2011, 1, 1), QDate(), QDate(), lisanimi});
    y.palkka(40, 5, kokoVuosi ? QDate(2017, 8, 31) : QDate(2018, 3, 15), 2, 640.00);
    hub().TulostaTyEL(3, kokoVuosi ? 2017 : 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false,
                      true);
    QFile f(y.tiedosto(kokoVuosi ? Vuosi2017 : Maaliskuu2018));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    const QStringList muut = kokoVuosi ? vuosi2017() : maaliskuu2018();
    if (nimi.isEmpty()) {
        // When he is left out, the file is exactly the others' records in Latin-1 with CRLF.
        QCOMPARE(tavut, (muut.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
        // The message quotes the mark and its code point.
        QCOMPARE(y.muistio.virheet.filter(QStringLiteral("merkki \"\u0308\" (U+0308), jota ei voi tallentaa")).size(), 1);
        return;
    }
    // His expected record as bytes: the 28 characters before the name, then the composed name
    // padded to 52.
    const QByteArray henkilo = QByteArray(kokoVuosi ? "A" : "K") + "12-3456789 010190-123M     " + nimi.leftJustified(52, ' ');
    const qsizetype paikka = tavut.indexOf(henkilo + "\r\n");
    // Found at a multiple of 82 bytes, so it starts on a record boundary.
    QVERIFY2(paikka >= 0 && paikka % 82 == 0, tavut.constData());
    // Every record is its 80 characters: two more than the others'.
    QCOMPARE(tavut.size(), (muut.size() + 2) * 82);
    QCOMPARE(y.muistio.virheet.filter(QStringLiteral("ilman näitä")), QStringList());
    // Composing applies to the file only; the stored surname keeps the form it was typed in.
    QCOMPARE(y.y.arvo(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 5")).toString(), sukunimi);
}

// The insurer takes the identity code, or the birth date and the sex of a
// person without one: any other employee is left out and named with where
// the code is typed, and the others are written, in both notices.
void TestTyelIlmoitus::anIdentityCodeTheInsurerTakes_data()
{
    QTest::addColumn<bool>("kokoVuosi");
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<QString>("sukupuoli");
    QTest::addColumn<QString>("tunnus");  // empty: refused
    // The table every writer taking an identity is tried with.
    for (bool kokoVuosi : {true, false}) {
        // Each row of Tunnistetaulukko gives an identity, a sex and the form the file takes, empty
        // when it is refused.
        for (const TunnisteRivi &r : Tunnistetaulukko())
            QTest::addRow("%s, %s", kokoVuosi ? "annual" : "monthly", qPrintable(r.nimi))
                << kokoVuosi << r.hetu << r.sukupuoli << r.tyel;
        // A person is born by the day the notice is made (20.3.2018), as the
        // LEL/TaEL accounting takes them, and from 1800 on.
        const QList<std::tuple<const char *, QString, QString, QString>> syntyneet = {
            {"born on the day", QStringLiteral("20032018"), QStringLiteral("N"), QStringLiteral("200318AN")},
            {"born the day after", QStringLiteral("21032018"), QStringLiteral("N"), QString()},
            {"born 1.1.2100", QStringLiteral("01012100"), QStringLiteral("N"), QString()},
            {"born 1.1.1800", QStringLiteral("01011800"), QStringLiteral("M"), QStringLiteral("010100+M")},
            {"born before 1800", QStringLiteral("31121799"), QStringLiteral("M"), QString()},
            {"code of a birth in 2050", QStringLiteral("010150A123A"), QStringLiteral("M"), QString()}};
        for (const auto &[nimi, hetu, sukupuoli, tunnus] : syntyneet)
            QTest::addRow("%s, %s", kokoVuosi ? "annual" : "monthly", nimi) << kokoVuosi << hetu << sukupuoli << tunnus;
    }
}

void TestTyelIlmoitus::anIdentityCodeTheInsurerTakes()
{
    QFETCH(bool, kokoVuosi);
    QFETCH(QString, hetu);
    QFETCH(QString, sukupuoli);
    QFETCH(QString, tunnus);
    // The clock is fixed at 20.3.2018 9:00; "born on the day" and "born the day after" are judged
    // against this date.
    Clock::FixedScope paiva(QDateTime(QDate(2018, 3, 20), QTime(9, 0)));
    ElakeYritys &y = *m_y;
    // Employment and insurance both start on 2.1.2017, so only his identity can leave him out.
    y.lisaa({5, QStringLiteral("Outo"), QStringLiteral("Olli"), hetu, sukupuoli, QStringLiteral("1"), 1,
             QDate(2017, 1, 2), QDate(), QDate(2017, 1, 2)});
    // One pay in each period, so he appears in either notice.
    y.palkka(40, 5, QDate(2017, 8, 31), 2, 640.00);
    y.palkka(41, 5, QDate(2018, 3, 15), 2, 100.00);
    hub().TulostaTyEL(3, kokoVuosi ? 2017 : 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false,
                      true);
    const QString tiedosto = y.tiedosto(kokoVuosi ? Vuosi2017 : Maaliskuu2018);
    // Refusals are the errors that mention henkilötunnus.
    const QStringList hylkaykset = y.muistio.virheet.filter(QStringLiteral("henkilötunnus"));
    const QStringList tietueet = ElakeYritys::tietueet(tiedosto);
    if (tunnus.isEmpty()) {
        // A refused identity leaves the file exactly as the base records, with one error naming
        // him and where to type the code.
        QCOMPARE(tietueet, kokoVuosi ? vuosi2017() : maaliskuu2018());
        QCOMPARE(hylkaykset.size(), 1);
        QVERIFY2(hylkaykset.first().startsWith(
                     QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + QStringLiteral(" ilman näitä työntekijöitä (")
                     + (kokoVuosi ? QStringLiteral("vuosi 2017).\r\r") : QStringLiteral("maaliskuu 2018).\r\r"))
                     + QStringLiteral("Näiltä puuttuu kelvollinen henkilötunnus:\rOuto Olli: TyEL-ansiot ")
                     + (kokoVuosi ? QStringLiteral("vuosi 2017 640,00\r") : QStringLiteral("maaliskuu 2018 100,00\r"))
                     + QStringLiteral("Tiedostoon tarvitaan henkilötunnus tai, jos työntekijällä ei ole suomalaista "
                                      "henkilötunnusta, syntymäaika muodossa ppkkvvvv ja sukupuoli")),
                 qPrintable(hylkaykset.first()));
        QVERIFY(hylkaykset.first().contains(QStringLiteral("kohtiin \"Henkilötunnus\" ja \"Sukupuoli\"")));
        QCOMPARE(y.muistio.ilmoitukset, QStringList());
        return;
    }
    QCOMPARE(hylkaykset, QStringList());
    // An accepted identity is written padded to 11, for example "200318AN" for a birth on
    // 20.3.2018.
    QCOMPARE(tietueet.filter(QStringLiteral("Outo,Olli")),
             QStringList {(kokoVuosi ? u'A' : u'K') + Vakituiset + u' ' + tayta(tunnus, 11) + Blanks5
                          + tayta(QStringLiteral("Outo,Olli"), 52)});
}

// The contract number tells the insurer whose notice it is: a blank one
// refuses the file, naming the group and where its number is typed.
void TestTyelIlmoitus::aBlankContractNumberRefusesTheFile_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<bool>("kokoVuosi");
    QTest::newRow("month") << 3 << 2018 << false;
    QTest::newRow("year") << 0 << 2017 << true;
}

void TestTyelIlmoitus::aBlankContractNumberRefusesTheFile()
{
    QFETCH(int, kuukausi);
    QFETCH(int, vuosi);
    QFETCH(bool, kokoVuosi);
    // A number of blanks only counts as blank.
    m_y->y.sql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = '  ' WHERE Nro = '1'"));
    hub().TulostaTyEL(kuukausi, vuosi, QStringLiteral("1"), QString(), QStringLiteral("1"), kokoVuosi, false, true);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    const QString &viesti = m_y->muistio.virheet.first();
    QVERIFY2(viesti.startsWith(QStringLiteral("Henkilöpiirin \"Vakituiset\" TyEL-sopimusnumero puuttuu")), qPrintable(viesti));
    QVERIFY(viesti.contains(QStringLiteral("Henkilöpiirin ylläpidossa")));
    QVERIFY(viesti.contains(QStringLiteral("sarakkeeseen \"Sopimusnumero\"")));
    QVERIFY(viesti.contains(QStringLiteral("Perustiedot > Ohjaustiedot > \"Sopimustyönantaja Vakuutusnumero\"")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

// A temporary employer has no contract and no number by design: it is told
// what such an employer files instead of a notice with a blank number.
void TestTyelIlmoitus::aTemporaryEmployerIsToldWhatItFiles()
{
    // An empty contract number together with Tyelohjaustiedot set to "1" gives the
    // temporary-employer message instead of the blank-number one.
    m_y->y.sql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = '' WHERE Nro = '1'"));
    OhjaustiedotOlio->aseta(Ohjausavain::Tyelohjaustiedot, QStringLiteral("1"));
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, true);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    const QString &viesti = m_y->muistio.virheet.first();
    QVERIFY2(viesti.startsWith(QStringLiteral("Yritys on merkitty tilapäiseksi työnantajaksi")), qPrintable(viesti));
    QVERIFY(viesti.contains(QStringLiteral("palkanmaksua seuraavan kuukauden 20. päivään mennessä")));
    QVERIFY(viesti.contains(QStringLiteral("\"Tilapäinen työnantaja (ei TyEL-vakuutussopimusta)\"")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

void TestTyelIlmoitus::remittancePrintout()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // The last argument, false, prints instead of writing; no file is made, as checked below.
    const QString teksti = pdf([](TFormTulosta &h) {
        h.TulostaTyEL(3, 2018, QStringLiteral("1"), QStringLiteral("maaliskuu 2018"), QStringLiteral("1"), false, false,
                      false);
    });
    // 7,15 % + 17,35 % = 24,50 %, and 24,50 % × 3 500,55 = 857,63 after rounding. 2 000,00 + 1
    // 500,55 = 3 500,55 for the two employees.
    for (const QString &o : {QStringLiteral("TyEL-ilmoitus"), QStringLiteral("Testitila Oy"),
                             QStringLiteral("maaliskuu 2018"), QStringLiteral("Henkilöpiiri: 1 / Vakituiset 12-3456789"),
                             QStringLiteral("Aalto Aino"), QStringLiteral("2 000,00"), QStringLiteral("Mäkinen Matti"),
                             QStringLiteral("1 500,55"), QStringLiteral("Yhteensä 2 työntekijää"),
                             QStringLiteral("3 500,55"), QStringLiteral("(7,15% + 17,35%) * 3500,55 = 857,63 €")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    // Niemi is in group 2 and Berg has no March pay, so neither is listed.
    QVERIFY(!teksti.contains(QStringLiteral("Niemi")));
    QVERIFY(!teksti.contains(QStringLiteral("Berg")));
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    // The printout leaves the LASKENTATIEDOT table on 2017, not on the year printed.
    QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("Palkkavuosi")).asInteger(), 2017);
}

namespace {

// 2016 in the group "Vakituiset": Äijälä paid 1 500,00 in April. Koski paid
// 120,00 in February (10 h x 12,00), in April a correction of February of
// -2 h (-24,00, contributions -1,37 and -4,39 taken back) as his only pay of
// the month, in May another of -1 h (-12,00). Lampi paid 100,00 in June and
// the same month a correction of May of -30,00.
void korjauksia(ElakeYritys &y)
{
    y.lisaa({30, QStringLiteral("Äijälä"), QStringLiteral("Aila"), QStringLiteral("03031980"), QStringLiteral("N"),
             QStringLiteral("1"), 1, QDate(2015, 1, 1), QDate(), QDate()});
    y.lisaa({31, QStringLiteral("Koski"), QStringLiteral("Kalle"), QStringLiteral("02021975"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2015, 1, 1), QDate(), QDate()});
    y.lisaa({32, QStringLiteral("Lampi"), QStringLiteral("Lasse"), QStringLiteral("04041970"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2015, 1, 1), QDate(), QDate()});
    // The last two arguments are the contributions: 1 500,00 × 5,7 % = 85,50 and × 18,3 % =
    // 274,50, and likewise 6,84 and 21,96 for 120,00.
    y.palkka(40, 30, QDate(2016, 4, 29), 2, 1500.00, 85.50, 274.50);
    y.palkka(41, 31, QDate(2016, 2, 29), 2, 120.00, 6.84, 21.96);
    y.palkka(42, 31, QDate(2016, 4, 15), 2, -24.00, -1.37, -4.39);
    y.palkka(43, 31, QDate(2016, 5, 13), 2, -12.00, -0.68, -2.20);
    y.palkka(44, 32, QDate(2016, 6, 15), 2, 100.00, 5.70, 18.30);
    y.palkka(45, 32, QDate(2016, 6, 30), 2, -30.00, -1.71, -5.49);
}

QString kuukausiansio(const QString &palkka, const QString &kk)
{
    // Same layout as maaliskuunAnsio, with 2016 and the month given.
    return QStringLiteral("L2") + QString(6, u' ') + QStringLiteral("2016") + palkka + QString(25, u' ') + kk
        + QString(31, u' ') + u'3';
}

} // namespace

void TestTyelIlmoitus::correctionsInTheMonthlyNotice_data()
{
    QTest::addColumn<int>("kuukausi");
    // The printout's cells (the employees the file holds, their earnings, the
    // sum, and the line of each one left out), cells it must not have, its
    // contribution, by hand from the pays; the file's records, none when no
    // file is written; the beginning of the message and the line naming the
    // employee left out, empty when nobody is.
    QTest::addColumn<QStringList>("tulosteella");
    QTest::addColumn<QStringList>("eiTulosteella");
    QTest::addColumn<QString>("vakuutusmaksu");
    QTest::addColumn<QStringList>("tietueet");
    QTest::addColumn<QString>("viestinAlku");
    QTest::addColumn<QString>("poisjatetty");
    // Äijälä's birth date 03031980 and sex N are written as 030380-N.
    const QString aijala = u'K' + Vakituiset + u' ' + tayta(QStringLiteral("030380-N"), 11) + Blanks5
        + tayta(QStringLiteral("Äijälä,Aila"), 52);
    // Koski's April is the correction alone (-24,00): he is left out, and
    // the file and the printout hold Äijälä's 1 500,00; (5,7 % + 18,3 %) x
    // 1 500,00 = 360,00.
    QTest::newRow("April, a correction the only pay of the month")
        << 4
        << QStringList {"Äijälä Aila", "1 500,00", "Yhteensä 1 työntekijää", "Ilmoituksesta jätetään pois",
                        "Koski Kalle: TyEL-ansiot huhtikuu 2016 -24,00 (negatiivinen summa)"}
        << QStringList {"Koski Kalle", "-24,00", "1 476,00"} << "(5,7% + 18,3%) * 1500 = 360,00 €"
        << QStringList {aijala, kuukausiansio(QStringLiteral("000150000"), QStringLiteral("04"))}
        << "Tyel -ilmoitus on tallennettu  %1 ilman näitä työntekijöitä (huhtikuu 2016)."
        << "Koski Kalle: TyEL-ansiot huhtikuu 2016 -24,00";
    // May holds only Koski's correction: nobody is left to file.
    QTest::newRow("May, only a correction")
        << 5
        << QStringList {"Yhteensä 0 työntekijää", "0,00", "Ilmoituksesta jätetään pois",
                        "Koski Kalle: TyEL-ansiot toukokuu 2016 -12,00 (negatiivinen summa)"}
        << QStringList {"Koski Kalle", "-12,00"} << "(5,7% + 18,3%) * 0 = 0,00 €" << QStringList {}
        << "Tyel -ilmoitusta ei tallennettu: ajalta toukokuu 2016 ei jää ilmoitettavaksi yhtään työntekijää, kun nämä "
           "jätetään pois."
        << "Koski Kalle: TyEL-ansiot toukokuu 2016 -12,00";
    // 100,00 - 30,00 = 70,00.
    QTest::newRow("June, a correction netted by the month's pay")
        << 6 << QStringList {"Lampi Lasse", "70,00", "Yhteensä 1 työntekijää"}
        << QStringList {"Ilmoituksesta jätetään pois"} << "(5,7% + 18,3%) * 70 = 16,80 €"
        << QStringList {u'K' + Vakituiset + u' ' + tayta(QStringLiteral("040470-M"), 11) + Blanks5
                            + tayta(QStringLiteral("Lampi,Lasse"), 52),
                        kuukausiansio(QStringLiteral("000007000"), QStringLiteral("06"))}
        << QString() << QString();
}

// A month's notice holds every pay of the month: a correction netted by a pay
// of the same month is written with it; an employee whose month a correction
// leaves below zero, which the records cannot carry, is left out and named
// with the month and the figure, and every other employee is written. The
// printout lists what the file holds and names those left out.
void TestTyelIlmoitus::correctionsInTheMonthlyNotice()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    QFETCH(int, kuukausi);
    QFETCH(QStringList, tulosteella);
    QFETCH(QStringList, eiTulosteella);
    QFETCH(QString, vakuutusmaksu);
    QFETCH(QStringList, tietueet);
    QFETCH(QString, viestinAlku);
    QFETCH(QString, poisjatetty);
    korjauksia(*m_y);
    // The period text, for example "huhtikuu 2016" for month 4, as the messages write it.
    const QString kausi = FormatDateTime(QStringLiteral("mmmm yyyy"), QDate(2016, kuukausi, 1));
    const QString teksti = pdf([&](TFormTulosta &h) {
        h.TulostaTyEL(kuukausi, 2016, QStringLiteral("1"), kausi, QStringLiteral("1"), false, false, false);
    });
    QStringList rivit;
    // The PDF text is split into cells on runs of two or more spaces, so each expected value must
    // be a whole cell, not part of one.
    for (const QString &r : teksti.split(u'\n'))
        if (!r.trimmed().isEmpty())
            rivit << r.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    for (const QString &o : tulosteella)
        QVERIFY2(rivit.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    for (const QString &o : eiTulosteella)
        QVERIFY2(!rivit.contains(o), qPrintable(o + QStringLiteral(" tulosteella:\n") + teksti));
    QVERIFY2(teksti.contains(vakuutusmaksu), qPrintable(teksti));

    // Errors from the printout run are dropped, so the count below covers the file run only.
    m_y->muistio.virheet.clear();
    hub().TulostaTyEL(kuukausi, 2016, QStringLiteral("1"), kausi, QStringLiteral("1"), false, false, true);
    const QString tiedosto = m_y->tiedosto(
        QStringLiteral("Kuukausi_ilmoitus_%1_2016_Vakituiset12-3456789.txt").arg(kuukausi, 2, 10, QLatin1Char('0')));
    // May leaves nobody to file, so there is no file at all.
    if (tietueet.isEmpty())
        QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    else
        QCOMPARE(ElakeYritys::tietueet(tiedosto), tietueet);
    if (viestinAlku.isEmpty()) {
        QCOMPARE(m_y->muistio.virheet, QStringList());
        QCOMPARE(m_y->muistio.ilmoitukset, QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.'});
        return;
    }
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    const QString &viesti = m_y->muistio.virheet.first();
    // viestinAlku takes the file name at %1; after a blank line come the negative-sum heading and
    // the line naming him.
    QVERIFY2(viesti.startsWith(viestinAlku.arg(tiedosto)
                               + QStringLiteral("\r\rNäiden summa on negatiivinen, eikä tiedostoon voi kirjoittaa "
                                                "negatiivista summaa:\r")
                               + poisjatetty + u'\r'),
             qPrintable(viesti));
    QVERIFY(viesti.contains(QStringLiteral("korjausilmoituksella")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

// The annual notice nets the year's corrections: Koski 120,00 - 24,00 -
// 12,00 = 84,00; Lampi 100,00 - 30,00 = 70,00; Äijälä 1 500,00.
void TestTyelIlmoitus::correctionsNetInTheAnnualNotice()
{
    korjauksia(*m_y);
    hub().TulostaTyEL(0, 2016, QStringLiteral("1"), QStringLiteral("Vuosi 2016"), QStringLiteral("1"), true, false, true);
    QStringList ansiot;
    // From an A record, the name at offset 28; from its B record, the 9 digits at offset 12, added
    // to that name.
    for (const QString &t :
         ElakeYritys::tietueet(m_y->tiedosto(QStringLiteral("Tyel_ilmoitus_2016_Vakituiset12-3456789.txt"))))
        if (t.startsWith(u'A'))
            ansiot << t.mid(28).trimmed();
        else
            ansiot.last() += u' ' + t.mid(12, 9);
    QCOMPARE(ansiot, (QStringList {QStringLiteral("Koski,Kalle 000008400"),
                                   QStringLiteral("Lampi,Lasse 000007000"), QStringLiteral("Äijälä,Aila 000150000")}));
}

// A December leaver's correction paid in January leaves his 2016 below zero:
// he is left out and named, and the annual notice carries everyone else,
// byte by byte.
void TestTyelIlmoitus::aNegativeYearLeavesOutOnlyItsEmployee()
{
    korjauksia(*m_y);
    // Lehto left on 31.12.2015, and -50,00 paid on 15.1.2016 is her only 2016 pay.
    m_y->lisaa({33, QStringLiteral("Lehto"), QStringLiteral("Leena"), QStringLiteral("05051965"), QStringLiteral("N"),
                QStringLiteral("1"), 1, QDate(2010, 1, 1), QDate(2015, 12, 31), QDate()});
    m_y->palkka(46, 33, QDate(2016, 1, 15), 2, -50.00, -2.85, -9.15);
    hub().TulostaTyEL(0, 2016, QStringLiteral("1"), QStringLiteral("Vuosi 2016"), QStringLiteral("1"), true, false, true);
    const QString tiedosto = m_y->tiedosto(QStringLiteral("Tyel_ilmoitus_2016_Vakituiset12-3456789.txt"));
    const auto tyontekija = [](const QString &tunnus, const QString &nimi, const QString &ansiot) {
        // Each B2 carries "010115", the employment start 1.1.2015 of these three employees, and
        // their year's net earnings.
        return QStringList {u'A' + Vakituiset + u' ' + tayta(tunnus, 11) + Blanks5 + tayta(nimi, 52),
                            QStringLiteral("B2") + QStringLiteral("010115") + QStringLiteral("2016") + ansiot
                                + QString(9, u' ') + QString(6, u' ') + u' ' + QString(42, u' ') + u'1'};
    };
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             tyontekija(QStringLiteral("020275-M"), QStringLiteral("Koski,Kalle"), QStringLiteral("000008400"))
                 + tyontekija(QStringLiteral("040470-M"), QStringLiteral("Lampi,Lasse"), QStringLiteral("000007000"))
                 + tyontekija(QStringLiteral("030380-N"), QStringLiteral("Äijälä,Aila"), QStringLiteral("000150000")));
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY2(m_y->muistio.virheet.first().startsWith(
                 QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto
                 + QStringLiteral(" ilman näitä työntekijöitä (vuosi 2016).\r\rNäiden summa on negatiivinen, eikä "
                                  "tiedostoon voi kirjoittaa negatiivista summaa:\rLehto Leena: TyEL-ansiot vuosi 2016 "
                                  "-50,00\r")),
             qPrintable(m_y->muistio.virheet.first()));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

void TestTyelIlmoitus::remittanceWithoutPays()
{
    TFormTulosta &h = hub();
    // No pays in June 2012: one information box and a document with no pages.
    h.TulostaTyEL(6, 2012, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, false);
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList {QStringLiteral("Tyel-tulosteeseen ei löytynyt palkkoja!")});
    QVERIFY(h.RvSystem->document().pages.empty());
}

void TestTyelIlmoitus::lelTaelPrintout()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    ElakeYritys &y = *m_y;
    y.lisaa({20, QStringLiteral("Lahti"), QStringLiteral("Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"),
             QStringLiteral("1"), 2, QDate(2015, 1, 1), QDate(), QDate()});
    y.lisaa({21, QStringLiteral("Tammi"), QStringLiteral("Taru"), QStringLiteral("01011980"), QStringLiteral("N"),
             QStringLiteral("1"), 3, QDate(2015, 1, 1), QDate(), QDate()});
    // Lahti's contributions 70,00 + 200,00 = 270,00 and Tammi's 12,30 + 45,67 = 57,97. Tammi's
    // 999,00 is paid on 1.2., so January leaves it out.
    y.palkka(30, 20, QDate(2016, 1, 31), 1, 1234.56, 70.00, 200.00);
    y.palkka(31, 21, QDate(2016, 1, 15), 2, 800.00, 12.30, 45.67);
    y.palkka(32, 21, QDate(2016, 2, 1), 2, 999.00, 1.00, 1.00);
    const QString teksti = pdf([](TFormTulosta &h) {
        h.TulostaLELTaEL(1, 2016, QStringLiteral("11122233"), QStringLiteral("44455566"));
    });
    for (const QString &o : {QStringLiteral("LEL- ja TaEL-tilitys"), QStringLiteral("tammikuu 2016"),
                             QStringLiteral("LEL-tilitys"), QStringLiteral("Asiakasnumero: 11122233"),
                             QStringLiteral("Lahti Leo"), QStringLiteral("1 234,56"), QStringLiteral("270,00"),
                             QStringLiteral("LEL yhteensä 1 työntekijää"), QStringLiteral("TaEL-tilitys"),
                             QStringLiteral("Asiakasnumero: 44455566"), QStringLiteral("Tammi Taru"),
                             QStringLiteral("800,00"), QStringLiteral("57,97"), QStringLiteral("TaEL yhteensä 1 työntekijää")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    QVERIFY(!teksti.contains(QStringLiteral("999,00")));
    // The printout leaves both queries closed.
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryLEL"))->isActive());
    QVERIFY(!DModVN->kysely(QStringLiteral("QueryTaEL"))->isActive());
}

void TestTyelIlmoitus::statementsUseAnIndexOnThePays()
{
    // Records the statements run while it exists: an annual file, a monthly printout and a
    // LEL/TaEL printout, each expected to read EPAElakePalkka.
    KyselyTallenne tallenne;
    hub().TulostaTyEL(0, 2017, QStringLiteral("1"), QString(), QStringLiteral("1"), true, false, true);
    hub().TulostaTyEL(3, 2018, QStringLiteral("1"), QString(), QStringLiteral("1"), false, false, false);
    hub().TulostaLELTaEL(3, 2018, QStringLiteral("11122233"), QStringLiteral("44455566"));
    QVERIFY(tallenne.lauseet().filter(QStringLiteral("EPAElakePalkka")).size() >= 3);
    // taydetLuvut must return nothing; on failure its entries are printed one per line.
    QVERIFY2(tallenne.taydetLuvut().isEmpty(), qPrintable(tallenne.taydetLuvut().join(u'\n')));
}

QTEST_MAIN(TestTyelIlmoitus)
#include "tst_tyelilmoitus.moc"
