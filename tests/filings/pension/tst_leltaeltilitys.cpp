// The LEL/TaEL accounting file's writer on rows of its own.

#include "filings/pension/leltaeltilitys.h"
#include "filings/payments/muistio.h"
#include "platform/db/memdataset.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the text of each message box in viestit instead of showing it, and returns 0 for every
// box; naytaMuistio ignores what it is given.
class Muistio : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji, const QString &viesti) override
    {
        viestit << viesti;
        return 0;
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
    QStringList viestit;
};

// One employee row of a block: name, identity, sex, the month's wage and the contribution.
struct Rivi {
    QString nimi, hetu, sukupuoli;
    double palkka, vakuutus;
};

// Closes the dataset and redefines its fields before filling it, so the same MemDataset can be
// filled again within a test. Name, identity and sex are 100, 12 and 1 characters wide.
void tayta(MemDataset &ds, const QList<Rivi> &rivit)
{
    ds.close();
    ds.clearFields();
    ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 100);
    ds.addField(QStringLiteral("Hetu"), FieldType::Alpha, 12);
    ds.addField(QStringLiteral("Sukupuoli"), FieldType::Alpha, 1);
    ds.addField(QStringLiteral("Palkka"), FieldType::Number);
    ds.addField(QStringLiteral("Vakuutus"), FieldType::Number);
    ds.open();
    for (const Rivi &r : rivit)
        ds.appendRecord({{QStringLiteral("Nimi"), r.nimi}, {QStringLiteral("Hetu"), r.hetu},
                         {QStringLiteral("Sukupuoli"), r.sukupuoli}, {QStringLiteral("Palkka"), r.palkka},
                         {QStringLiteral("Vakuutus"), r.vakuutus}});
}

// The expected header: 'A', the customer number padded to 11, the business id with blanks, then
// "0116" and "040216", which match Kuukausi 1 of Vuosi 2016 and LahetysPvm 4.2.2016 as init sets
// them. Eleven blanks follow, then the company name padded to 33, which starts at offset 47.
QString otsikko(const QString &asiakas)
{
    return u'A' + asiakas.leftJustified(11, u' ') + QStringLiteral("1234567-1    ") + u'1' + QStringLiteral("0116")
        + QStringLiteral("040216") + QString(11, u' ') + QStringLiteral("Testitila Oy").leftJustified(33, u' ');
}

} // namespace

class TestLELTaELTilitys : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from a new TLELTaELTilitys for January 2016 that reads m_lel. Message boxes
    // go to m_muistio, the log goes nowhere, and messages from an earlier test are cleared.
    void init()
    {
        AsetaMuistioEsittaja(&m_muistio);
        AsetaMuistioLoki([](const QString &, int) {});
        m_muistio.viestit.clear();
        m_t = TLELTaELTilitys();
        m_t.Vuosi = 2016;
        m_t.Kuukausi = 1;
        m_t.YTunnus = QStringLiteral("1234567-1");
        m_t.YritysNimi = QStringLiteral("Testitila Oy");
        m_t.LahetysPvm = QDate(2016, 2, 4);
        m_t.DataSet = &m_lel;
    }
    void cleanup()
    {
        // Removes the collecting presenter and the log again, so no later code reaches this test's
        // object.
        AsetaMuistioEsittaja(nullptr);
        AsetaMuistioLoki({});
    }

    // Rows build up across calls: after the second call they hold both blocks. In the LEL block, 1
    // 234,56 + 100,00 = 133456 cents and 270,00 + 10,00 = 28000. In the TaEL block, 800,00 + 0,01
    // = 80001 and 12,30 + 45,67 = 5797.
    void twoBlocksWithTheirOwnHeadersNumbersAndSums()
    {
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), 1234.56, 270.00},
                      {QStringLiteral("Laine Liisa"), QStringLiteral("01011980"), QStringLiteral("M"), 100.00, 10.00}});
        tayta(m_tael, {{QStringLiteral("Tammi Taru"), QStringLiteral("010594Y9032"), QStringLiteral("N"), 800.00, 12.30},
                       {QStringLiteral("Tuomi Tea"), QStringLiteral("010594Y9032"), QStringLiteral("N"), 0.01, 45.67}});
        m_t.AsiakasNro = QStringLiteral("11122233");
        QVERIFY(m_t.MuodostaTilitys());
        // Changing DataSet and AsiakasNro between the two calls is what makes the second block;
        // the first block stays in the rows.
        m_t.DataSet = &m_tael;
        m_t.AsiakasNro = QStringLiteral("44455566");
        QVERIFY(m_t.MuodostaTilitys());
        const QString tyhja23 = QString(23, u' '), tyhja11 = QString(11, u' ');
        // An employee record is '1', the number within its block (restarting at 0001), the
        // identity in 14, the wage in cents in 10 digits and the name in 51: 1+4+14+10+51 = 80.
        // The birth date 01011980 becomes 010180 followed by the sex. The sum record is 'S', the
        // count, the wage total in 13 digits, the contributions in 10, 23 blanks, an 8-digit
        // field, the total again in 10, and 11 blanks.
        const QStringList odotetut = {
            otsikko(QStringLiteral("11122233")),
            QStringLiteral("10001131052-308T   0000123456") + QStringLiteral("Lahti Leo").leftJustified(51, u' '),
            QStringLiteral("10002010180M       0000010000") + QStringLiteral("Laine Liisa").leftJustified(51, u' '),
            QStringLiteral("S00020000000133456") + QStringLiteral("0000028000") + tyhja23 + QStringLiteral("00000000")
                + QStringLiteral("0000028000") + tyhja11,
            otsikko(QStringLiteral("44455566")),
            QStringLiteral("10001010594Y9032   0000080000") + QStringLiteral("Tammi Taru").leftJustified(51, u' '),
            QStringLiteral("10002010594Y9032   0000000001") + QStringLiteral("Tuomi Tea").leftJustified(51, u' '),
            QStringLiteral("S00020000000080001") + QStringLiteral("0000005797") + tyhja23 + QStringLiteral("00000000")
                + QStringLiteral("0000005797") + tyhja11,
        };
        QCOMPARE(m_t.Rivit(), odotetut);
        for (const QString &r : odotetut)
            QCOMPARE(r.size(), 80);
        // The file name is built from the year, the month in two digits and the business id.
        QCOMPARE(m_t.TiedostoNimi(), QStringLiteral("lel-tael-2016-01-1234567-1.txt"));

        QTemporaryDir kansio;
        const QString polku = kansio.filePath(m_t.TiedostoNimi());
        QString virhe;
        QVERIFY2(m_t.Tallenna(polku, &virhe), qPrintable(virhe));
        QFile f(polku);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // On disk the rows are joined with CRLF, with a CRLF after the last one, compared as
        // Latin-1 bytes.
        QCOMPARE(f.readAll(), (odotetut.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }

    void lateInterestAddsToTheContributions()
    {
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), 10.00, 1.00}});
        m_t.ViivastysKorko = 2.5;
        QVERIFY(m_t.MuodostaTilitys());
        // Offset 51 of the sum record holds the 8-digit late interest and then the 10-digit total:
        // contributions 1,00 + interest 2,50 = 3,50, so "00000250" then "0000000350".
        QCOMPARE(m_t.Rivit().last().mid(51, 18), QStringLiteral("000002500000000350"));
    }

    void namesAreCutToTheirFields()
    {
        const QString nimi = QStringLiteral("Pitkänimisen-Työntekijän Ensimmäinen Toinen Kolmas Neljäs");
        tayta(m_lel, {{nimi, QStringLiteral("131052-308T"), QStringLiteral("M"), 1.00, 0.00}});
        m_t.YritysNimi = QStringLiteral("Hyvin Pitkän Nimen Maatalousyhtymä Oy Ab");
        QVERIFY(m_t.MuodostaTilitys());
        // A 41-character company name is cut to the 33 characters from offset 47. The 57-character
        // employee name is cut to the 51 from offset 29.
        QCOMPARE(m_t.Rivit().at(0).mid(47), m_t.YritysNimi.left(33));
        QCOMPARE(m_t.Rivit().at(1).mid(29), nimi.left(51));
        // Cutting a name to its field records no field error.
        QVERIFY(m_t.Kentat().Virheeton());
    }

    void aCustomerNumberTooLongRefusesTheFile()
    {
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), 1.00, 0.00}});
        // Fifteen characters for the 11-character customer number: building the rows still
        // succeeds, and only saving refuses, naming the value in its message.
        m_t.AsiakasNro = QStringLiteral("123456789012345");
        QVERIFY(m_t.MuodostaTilitys());
        QTemporaryDir kansio;
        QString virhe;
        QVERIFY(!m_t.Tallenna(kansio.filePath(QStringLiteral("x.txt")), &virhe));
        QVERIFY(virhe.contains(QStringLiteral(": 123456789012345 !")));
        // The refused save leaves no file in the folder, not even an empty one.
        QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList());
    }

    void aMissingItemIsNamed_data()
    {
        QTest::addColumn<QString>("puuttuva");
        // One row for each item that MuodostaTilitys needs before it builds anything.
        for (const char *n : {"Vuosi", "Kuukausi", "YTunnus", "LahetysPvm", "YritysNimi", "DataSet"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }

    void aMissingItemIsNamed()
    {
        QFETCH(QString, puuttuva);
        // An empty dataset, so only the missing item can make the build fail.
        tayta(m_lel, {});
        if (puuttuva == u"Vuosi")
            m_t.Vuosi = 0;
        else if (puuttuva == u"Kuukausi")
            m_t.Kuukausi = 0;
        else if (puuttuva == u"YTunnus")
            m_t.YTunnus.clear();
        else if (puuttuva == u"LahetysPvm")
            m_t.LahetysPvm = QDate();
        else if (puuttuva == u"YritysNimi")
            m_t.YritysNimi.clear();
        else
            m_t.DataSet = nullptr;
        // Tarkista(false) reports the gap by its return value alone. MuodostaTilitys then shows
        // one box naming the item and builds no rows.
        QVERIFY(!m_t.Tarkista(false));
        QCOMPARE(m_muistio.viestit, QStringList());
        QVERIFY(!m_t.MuodostaTilitys());
        QCOMPARE(m_t.Rivit(), QStringList());
        QCOMPARE(m_muistio.viestit,
                 QStringList {QStringLiteral("Tieto '") + puuttuva + QStringLiteral("' puuttuu!\rAineistoa ei voida muodostaa.")});
    }

    // A person without an identity the insurer takes is left out: the
    // block carries the others, numbered and summed without him, and names
    // him with the month and his figures.
    void anEmployeeWithoutAnIdentityIsLeftOut()
    {
        // "1310528" is not a code in any accepted form, and Laine's code comes without a sex. Only
        // Lahti is written: number 0001, sum 1,00 = 100 cents and no contributions.
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), 1.00, 0.00},
                      {QStringLiteral("Outo Olli"), QStringLiteral("1310528"), QStringLiteral("M"), 2.00, 0.10},
                      {QStringLiteral("Laine Liisa"), QStringLiteral("131052-UUUU"), QString(), 3.00, 0.00}});
        QVERIFY(m_t.MuodostaTilitys());
        QCOMPARE(m_t.Rivit(),
                 (QStringList {otsikko(QString()),
                               QStringLiteral("10001131052-308T   0000000100") + QStringLiteral("Lahti Leo").leftJustified(51, u' '),
                               QStringLiteral("S00010000000000100") + QStringLiteral("0000000000") + QString(23, u' ')
                                   + QStringLiteral("00000000") + QStringLiteral("0000000000") + QString(11, u' ')}));
        // Each employee left out is named with the month's name, the year and his figures in
        // Finnish number format, plus the reason.
        QCOMPARE(m_t.Poisjatetyt().Rivit(),
                 (QStringList {QStringLiteral("Outo Olli: eläkepalkka tammikuu 2016 2,00, vakuutusmaksu 0,10 "
                                              "(ei kelvollista henkilötunnusta)"),
                               QStringLiteral("Laine Liisa: eläkepalkka tammikuu 2016 3,00, vakuutusmaksu 0,00 "
                                              "(ei kelvollista henkilötunnusta)")}));
        // Leaving people out shows no message box; the list in Poisjatetyt carries them.
        QCOMPARE(m_muistio.viestit, QStringList());
    }

    // A wage or a contribution of the month below zero leaves out that
    // employee only: the others of the block and the other act's block are
    // written.
    void aNegativeFigureLeavesOutOnlyItsEmployee()
    {
        // Lahti's wage and contributions are below zero, and so is Lehto's contribution. Laine
        // alone stays in the LEL block: 100,00 = 10000 cents and 10,00 = 1000. The TaEL block,
        // built after it, is not affected.
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), -30.00, -7.20},
                      {QStringLiteral("Laine Liisa"), QStringLiteral("01011980"), QStringLiteral("N"), 100.00, 10.00},
                      {QStringLiteral("Lehto Leena"), QStringLiteral("010594Y9032"), QStringLiteral("N"), 5.00, -1.00}});
        tayta(m_tael, {{QStringLiteral("Tammi Taru"), QStringLiteral("010594Y9032"), QStringLiteral("N"), 800.00, 57.97}});
        m_t.AsiakasNro = QStringLiteral("11122233");
        QVERIFY(m_t.MuodostaTilitys());
        m_t.DataSet = &m_tael;
        m_t.AsiakasNro = QStringLiteral("44455566");
        QVERIFY(m_t.MuodostaTilitys());
        const QString tyhja23 = QString(23, u' '), tyhja11 = QString(11, u' ');
        QCOMPARE(m_t.Rivit(),
                 (QStringList {otsikko(QStringLiteral("11122233")),
                               QStringLiteral("10001010180N       0000010000") + QStringLiteral("Laine Liisa").leftJustified(51, u' '),
                               QStringLiteral("S00010000000010000") + QStringLiteral("0000001000") + tyhja23
                                   + QStringLiteral("00000000") + QStringLiteral("0000001000") + tyhja11,
                               otsikko(QStringLiteral("44455566")),
                               QStringLiteral("10001010594Y9032   0000080000") + QStringLiteral("Tammi Taru").leftJustified(51, u' '),
                               QStringLiteral("S00010000000080000") + QStringLiteral("0000005797") + tyhja23
                                   + QStringLiteral("00000000") + QStringLiteral("0000005797") + tyhja11}));
        QCOMPARE(m_t.Poisjatetyt().Rivit(),
                 (QStringList {QStringLiteral("Lahti Leo: eläkepalkka tammikuu 2016 -30,00, vakuutusmaksu -7,20 "
                                              "(negatiivinen summa)"),
                               QStringLiteral("Lehto Leena: eläkepalkka tammikuu 2016 5,00, vakuutusmaksu -1,00 "
                                              "(negatiivinen summa)")}));
    }

    // A block whose every employee is left out is not written at all.
    void aBlockOfNobodyIsNotWritten()
    {
        // The only LEL employee is left out, so the first call adds no header and no sum at all.
        // The TaEL call after it still writes its header, one record of 0,01 = 1 cent, and its
        // sum.
        tayta(m_lel, {{QStringLiteral("Lahti Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"), -30.00, -7.20}});
        tayta(m_tael, {{QStringLiteral("Tammi Taru"), QStringLiteral("010594Y9032"), QStringLiteral("N"), 0.01, 0.00}});
        m_t.AsiakasNro = QStringLiteral("11122233");
        QVERIFY(m_t.MuodostaTilitys());
        QCOMPARE(m_t.Rivit(), QStringList());
        m_t.DataSet = &m_tael;
        m_t.AsiakasNro = QStringLiteral("44455566");
        QVERIFY(m_t.MuodostaTilitys());
        QCOMPARE(m_t.Rivit(),
                 (QStringList {otsikko(QStringLiteral("44455566")),
                               QStringLiteral("10001010594Y9032   0000000001") + QStringLiteral("Tammi Taru").leftJustified(51, u' '),
                               QStringLiteral("S00010000000000001") + QStringLiteral("0000000000") + QString(23, u' ')
                                   + QStringLiteral("00000000") + QStringLiteral("0000000000") + QString(11, u' ')}));
        QCOMPARE(m_t.Poisjatetyt().Rivit().size(), 1);
    }

    // Names typed as base letters and combining marks are written as the
    // letters of ISO 8859-1 they spell, each one character of its field; a
    // mark with no such letter leaves its employee out, named with it.
    void aNameTypedWithCombiningMarksIsWrittenComposed_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("yritys");
        // Each field in the data rows expects composed letters; a mark with no such letter leaves
        // the byte array empty.
        QTest::addColumn<QByteArray>("tyontekija");  // his record's name; empty when he is left out
        QTest::addColumn<QByteArray>("otsikko");     // the company's name in the header
        QTest::newRow("employee, a + U+0308") << QStringLiteral("Ma\u0308ki Matti") << QStringLiteral("Testitila Oy")
                                              << QByteArray("M\xE4ki Matti") << QByteArray("Testitila Oy");
        // 33 letters once composed, 36 characters as typed: nothing is cut.
        QTest::newRow("company, A + U+030A and o + U+0308")
            << QStringLiteral("Lahti Leo") << QStringLiteral("A\u030Ango\u0308n Maatalousyhtyma\u0308 Oy Ab Sarja")
            << QByteArray("Lahti Leo") << QByteArray("\xC5ng\xF6n Maatalousyhtym\xE4 Oy Ab Sarja");
        QTest::newRow("employee, a mark without a letter")
            << QStringLiteral("Mq\u0308ki Matti") << QStringLiteral("Testitila Oy") << QByteArray() << QByteArray("Testitila Oy");
    }

    void aNameTypedWithCombiningMarksIsWrittenComposed()
    {
        QFETCH(QString, nimi);
        QFETCH(QString, yritys);
        QFETCH(QByteArray, tyontekija);
        QFETCH(QByteArray, otsikko);
        tayta(m_lel, {{nimi, QStringLiteral("131052-308T"), QStringLiteral("M"), 1.00, 0.00},
                      {QStringLiteral("Laine Liisa"), QStringLiteral("01011980"), QStringLiteral("M"), 2.00, 0.00}});
        m_t.YritysNimi = yritys;
        m_t.AsiakasNro = QStringLiteral("11122233");
        QVERIFY(m_t.MuodostaTilitys());
        QTemporaryDir kansio;
        const QString polku = kansio.filePath(m_t.TiedostoNimi());
        QString virhe;
        QVERIFY2(m_t.Tallenna(polku, &virhe), qPrintable(virhe));
        QFile f(polku);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each record is 80 bytes plus '\r' once split on '\n'. The final CRLF leaves an empty
        // last piece, so the count is header + employees + sum + 1.
        const QList<QByteArray> tietueet = f.readAll().split('\n');
        // With both employees that is 1+2+1+1 = 5 pieces; with one left out, 4.
        QCOMPARE(tietueet.size(), tyontekija.isEmpty() ? 4 : 5);
        for (const QByteArray &t : tietueet.first(tietueet.size() - 1))
            QCOMPARE(t.size(), 81);
        QCOMPARE(tietueet.at(0).mid(47), otsikko.leftJustified(33, ' ') + '\r');
        if (tyontekija.isEmpty()) {
            QCOMPARE(tietueet.at(1).mid(29), QByteArray("Laine Liisa").leftJustified(51, ' ') + '\r');
            // The message names him with the name as typed, marks included.
            QCOMPARE(m_t.Poisjatetyt().Rivit(), QStringList {nimi + QStringLiteral(": eläkepalkka tammikuu 2016 1,00, "
                                                                                 "vakuutusmaksu 0,00 (nimessä merkki, jota "
                                                                                 "tiedosto ei voi sisältää)")});
        } else {
            QCOMPARE(tietueet.at(1).mid(29), tyontekija.leftJustified(51, ' ') + '\r');
            QVERIFY(m_t.Poisjatetyt().isEmpty());
        }
    }

private:
    Muistio m_muistio;
    TLELTaELTilitys m_t;
    // The two blocks' datasets; m_t reads whichever DataSet points at.
    MemDataset m_lel, m_tael;
};

QTEST_MAIN(TestLELTaELTilitys)
#include "tst_leltaeltilitys.moc"
