#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/valvontailmoitus.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

using Arvot = QVariantMap;

namespace {

// The notice data of March 2009 with every amount at zero, changed by `muutokset`.
void tayta(MemDataset &d, const Arvot &muutokset)
{
    // Each amount box is a Number field. Only those named in `muutokset` get a value in the
    // appended record.
    for (const char *nimi : {"KOHTA501", "KOHTA502", "KOHTA503", "KOHTA504", "KOHTA505", "KOHTA506", "KOHTA507",
                             "KOHTA508", "KOHTA509", "KOHTA510", "KOHTA515", "KOHTA516"})
        d.addField(QString::fromLatin1(nimi), FieldType::Number);
    d.addField(QStringLiteral("KOHTA010"), FieldType::Alpha, 15);
    d.addField(QStringLiteral("KOHTA052"), FieldType::Date);
    d.addField(QStringLiteral("KOHTA056A"), FieldType::Date);
    d.addField(QStringLiteral("KOHTA056B"), FieldType::Date);
    d.open();
    // KOHTA052 sets the month, 3/2009. The no-pay dates 30.12.1899 count as no date, so by default
    // no 056 line is written.
    Arvot arvot{{"KOHTA010", "1234567-1"}, {"KOHTA052", QDate(2009, 3, 1)}, {"KOHTA056A", QDate(1899, 12, 30)},
                {"KOHTA056B", QDate(1899, 12, 30)}};
    // QVariantMap::insert with a map overwrites equal keys, so a row can replace the default
    // dates.
    arvot.insert(muutokset);
    d.appendRecord(arvot);
}

// The header expected of every notice. 100 is the clock's date. 051 is its time with hundredths:
// 123 ms gives 12. 052 is the reported month.
const QStringList Alku{"000:VSRTASKK", "100:20042009", "051:14:05:09:12", "010:1234567-1", "540:5", "098:1",
                       "052:032009"};

QStringList odotettu(const QStringList &rivit)
{
    // The notice is one record, so it always closes with count 1.
    return Alku + rivit + QStringList{"999:1"};
}

} // namespace

// The monthly notice's record: the examples of its description, line by line.
class TstValvontailmoitus : public QObject {
    Q_OBJECT

private slots:
    // Set once for the whole class. tekoaikaKesakuusta2017 changes it and puts this value back.
    void initTestCase() { Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123))); }
    void cleanupTestCase() { Clock::reset(); }

    void tietue_data();
    void tietue();
    void summaHylataan_data();
    void summaHylataan();
    void ilmanTietojaEiKirjoiteta();
    void tiedostoTavuittain();
    void tekoaikaKesakuusta2017_data();
    void tekoaikaKesakuusta2017();
};

void TstValvontailmoitus::tietue_data()
{
    QTest::addColumn<Arvot>("arvot");
    QTest::addColumn<QStringList>("rivit");

    // Amounts go out in cents in box order: 1200.10 gives 120010. Boxes at zero give no line.
    QTest::newRow("summat ja vähennys sentteinä")
        << Arvot{{"KOHTA501", 1200.10}, {"KOHTA503", 50.0}, {"KOHTA502", 300.0}, {"KOHTA504", 10.0},
                 {"KOHTA505", 240.05}, {"KOHTA506", 10.0}, {"KOHTA507", 33.45}, {"KOHTA509", 105.0}}
        << odotettu({"501:120010", "502:30000", "503:5000", "504:1000", "505:24005", "506:1000", "507:3345",
                   "509:10500"});
    // A deduction equal to its whole payment is accepted.
    QTest::newRow("vähennys koko maksu")
        << Arvot{{"KOHTA507", 2.5}, {"KOHTA510", 2.5}} << odotettu({"507:250", "510:250"});
    QTest::newRow("ei palkkoja eikä vähennyksiä") << Arvot{} << odotettu({});
    // At 0,10 in both 515 and 516, neither line is written. With 0,11 in 515, both are, 0,11 as 11
    // cents.
    QTest::newRow("515 0,10 jää pois") << Arvot{{"KOHTA515", 0.10}, {"KOHTA516", 0.10}} << odotettu({});
    QTest::newRow("515 0,11 kirjoitetaan")
        << Arvot{{"KOHTA515", 0.11}, {"KOHTA516", 12.0}} << odotettu({"515:11", "516:1200"});
    // 056 is written only when both dates are set, as start and end month: "012009-032009".
    QTest::newRow("ei palkanmaksua 01/2009-03/2009")
        << Arvot{{"KOHTA056A", QDate(2009, 1, 1)}, {"KOHTA056B", QDate(2009, 3, 1)}}
        << odotettu({"056:012009-032009"});
    QTest::newRow("ei palkanmaksua vain alku") << Arvot{{"KOHTA056A", QDate(2009, 1, 1)}} << odotettu({});
    // Half a cent rounds to even: 12.345 gives 1234.
    QTest::newRow("puolikas sentti parilliseen") << Arvot{{"KOHTA501", 12.345}} << odotettu({"501:1234"});
}

void TstValvontailmoitus::tietue()
{
    QFETCH(Arvot, arvot);
    MemDataset d;
    tayta(d, arvot);
    TValvontailmoitus ilmoitus;
    ilmoitus.Tiedot = &d;
    ilmoitus.Muodosta();
    QTEST(ilmoitus.Rivit(), "rivit");
    // The name is built from KOHTA010 and the reported month.
    QCOMPARE(ilmoitus.TiedostoNimi(), QStringLiteral("tas-1234567-1-2009-03.txt"));
}

void TstValvontailmoitus::summaHylataan_data()
{
    QTest::addColumn<Arvot>("arvot");
    QTest::addColumn<QString>("virhe");
    // For 506, 508 and 510 the refusal tells to leave the box at zero; the other boxes get the
    // `laskettu` text.
    const QString negatiivinen = QStringLiteral(
        "%1: \"-100,00\" on negatiivinen. Verohallinnon lomakkeen kohtaan kirjoitetaan summa ilman miinusmerkkiä; "
        "jätä kohta nollaksi, jos siihen ei ole ilmoitettavaa.");
    // A figure worked out from the pays cannot be left at zero: its refusal
    // tells to correct the earlier period instead.
    const QString laskettu = QStringLiteral(
        "%1: \"-100,00\" on negatiivinen. Ohjelma laskee kohdan kauden palkoista, eikä kautta voi ilmoittaa "
        "negatiivisella summalla. Korjaa sen sijaan sen aiemman kauden ilmoitus, jonka palkkoja oikaisu koskee.");
    // Every amount of the notice below zero: the deductions are typed.
    for (int tunnus = 501; tunnus <= 510; ++tunnus)
        QTest::addRow("%d -100", tunnus) << Arvot{{QStringLiteral("KOHTA%1").arg(tunnus), -100.0}}
                                         << (QList<int>{506, 508, 510}.contains(tunnus) ? negatiivinen : laskettu)
                                                .arg(ValvontailmoituksenKohta(tunnus));
    // Each deduction one cent over its payment, and 2000,00 against 400,00.
    const QString suurempi = QStringLiteral(
        "%1 (%2) on suurempi kuin %3 (%4). Vähennys voi olla enintään sen maksun suuruinen, josta se vähennetään: "
        "korjaa vähennys.");
    // Each deduction paired with the payment it is taken from: 506 from 505, 508 from 509, 510
    // from 507.
    for (const auto &[vahennys, maksu] : {std::pair{506, 505}, std::pair{508, 509}, std::pair{510, 507}}) {
        const QString v = QStringLiteral("KOHTA%1").arg(vahennys), m = QStringLiteral("KOHTA%1").arg(maksu);
        QTest::addRow("%d sentin yli", vahennys)
            << Arvot{{m, 99.99}, {v, 100.0}}
            << suurempi.arg(ValvontailmoituksenKohta(vahennys), QStringLiteral("100,00"),
                            ValvontailmoituksenKohta(maksu), QStringLiteral("99,99"));
        // In the message, 2000,00 is grouped with a no-break space, U+00A0, as "2 000,00".
        QTest::addRow("%d 2000 maksusta 400", vahennys)
            << Arvot{{m, 400.0}, {v, 2000.0}}
            << suurempi.arg(ValvontailmoituksenKohta(vahennys), QStringLiteral("2").append(QChar(0x00A0)).append("000,00"),
                            ValvontailmoituksenKohta(maksu), QStringLiteral("400,00"));
        // A deduction with no payment is compared against 0,00 and refused.
        QTest::addRow("%d ilman maksua", vahennys)
            << Arvot{{v, 2.5}}
            << suurempi.arg(ValvontailmoituksenKohta(vahennys), QStringLiteral("2,50"),
                            ValvontailmoituksenKohta(maksu), QStringLiteral("0,00"));
    }
}

// A figure the notice does not take is refused naming its box, and the
// deduction both boxes; nothing is written.
void TstValvontailmoitus::summaHylataan()
{
    QFETCH(Arvot, arvot);
    QFETCH(QString, virhe);
    MemDataset d;
    tayta(d, arvot);
    TValvontailmoitus ilmoitus;
    ilmoitus.Tiedot = &d;
    try {
        ilmoitus.Muodosta();
        QFAIL("no refusal");
    } catch (const TunnusTietoVirhe &e) {
        QCOMPARE(e.message(), virhe);
    }
    // A refusal must leave no lines behind.
    QCOMPARE(ilmoitus.Rivit(), QStringList());
}

// With Tiedot never set, Muodosta is expected to write nothing and not throw.
void TstValvontailmoitus::ilmanTietojaEiKirjoiteta()
{
    TValvontailmoitus ilmoitus;
    ilmoitus.Muodosta();
    QCOMPARE(ilmoitus.Rivit(), QStringList());
}

void TstValvontailmoitus::tiedostoTavuittain()
{
    MemDataset d;
    tayta(d, {{"KOHTA501", 1200.10}, {"KOHTA505", 240.05}, {"KOHTA507", 33.45}});
    TValvontailmoitus ilmoitus;
    ilmoitus.Tiedot = &d;
    ilmoitus.Muodosta();
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(ilmoitus.TiedostoNimi());
    ilmoitus.Tallenna(tiedosto);
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("000:VSRTASKK\r\n100:20042009\r\n051:14:05:09:12\r\n010:1234567-1\r\n540:5\r\n"
                                     "098:1\r\n052:032009\r\n501:120010\r\n505:24005\r\n507:3345\r\n999:1\r\n"));
    // The saved file must grant no read or write to group or others.
    QCOMPARE(f.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
             QFile::Permissions());
    // Only the notice itself is left in the folder; no temporary file remains beside it.
    QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList{ilmoitus.TiedostoNimi()});
}

// From 13.6.2017 a 198 line with the making time follows the record type. On 12.6.2017 it does
// not.
void TstValvontailmoitus::tekoaikaKesakuusta2017_data()
{
    QTest::addColumn<QDateTime>("nyt");
    QTest::addColumn<QStringList>("alku");
    // A notice of March 2009 made late: from 13.6.2017 every file carries
    // its making time right after the record type.
    QTest::newRow("12.6.2017 ilman")
        << QDateTime(QDate(2017, 6, 12), QTime(23, 59, 59))
        << QStringList{"000:VSRTASKK", "100:12062017", "051:23:59:59:00"};
    QTest::newRow("13.6.2017 alkaen")
        << QDateTime(QDate(2017, 6, 13), QTime(0, 0, 0))
        << QStringList{"000:VSRTASKK", "198:13062017000000", "100:13062017", "051:00:00:00:00"};
    // 250 ms shows as 25 hundredths in 051.
    QTest::newRow("nyt")
        << QDateTime(QDate(2026, 12, 15), QTime(6, 30, 5, 250))
        << QStringList{"000:VSRTASKK", "198:15122026063005", "100:15122026", "051:06:30:05:25"};
}

void TstValvontailmoitus::tekoaikaKesakuusta2017()
{
    QFETCH(QDateTime, nyt);
    QFETCH(QStringList, alku);
    // This overrides the class-wide clock for this row only.
    Clock::setFixed(nyt);
    // The guard puts the class clock back even when a check fails, so later tests keep the header
    // Alku expects.
    const auto palauta = qScopeGuard([] { Clock::setFixed(QDateTime(QDate(2009, 4, 20), QTime(14, 5, 9, 123))); });
    MemDataset d;
    tayta(d, {{"KOHTA501", 1200.10}});
    TValvontailmoitus ilmoitus;
    ilmoitus.Tiedot = &d;
    ilmoitus.Muodosta();
    const QStringList loppu = {"010:1234567-1", "540:5", "098:1", "052:032009", "501:120010", "999:1"};
    QCOMPARE(ilmoitus.Rivit(), alku + loppu);
}

QTEST_GUILESS_MAIN(TstValvontailmoitus)
#include "tst_valvontailmoitus.moc"
