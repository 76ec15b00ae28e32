/*
 * Tests TvnTunnusTietoMuodostin. The class collects identifier:value lines for a tax filing and
 * saves them to a file. Data rows run each writer (cents, money, integer, text, date, now) on a
 * new builder under a fixed clock and compare the lines it leaves. Other cases cover the cents
 * range, record numbering across Tyhjenna, the producer, timestamp and software name, use after
 * Vapauta, and the exact bytes Tallenna writes. The save cases also check that a refused character
 * or a bad path leaves the lines in place and any earlier file untouched.
 */
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/vntunnustietomuodostin.h"
#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <stdexcept>

using Kirjoitus = std::function<void(TvnTunnusTietoMuodostin &)>;
// Lets QTest data columns carry a writer. Each row stores a closure that calls one writer with
// fixed arguments, and kirjoittimet runs it on its own builder.
Q_DECLARE_METATYPE(Kirjoitus)

namespace {

// Sums in the tables are written as euros in a double and turned into the Currency the writers
// take.
Currency euroa(double summa)
{
    return Currency::fromDouble(summa);
}

QByteArray lue(const QString &polku)
{
    QFile tiedosto(polku);
    // A file that can't be opened reads as empty bytes. Comparing with an empty array therefore
    // also checks that no file was made.
    if (!tiedosto.open(QIODevice::ReadOnly))
        return {};
    return tiedosto.readAll();
}

// Runs `toimi` with the program's version set to `versio`.
QString versiolla(const QString &versio, const std::function<QString()> &toimi)
{
    const QString ennen = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(versio);
    const QString tulos = toimi();
    // Puts back the version read before the call, so the version set for one row doesn't reach
    // later cases.
    QCoreApplication::setApplicationVersion(ennen);
    return tulos;
}

} // namespace

// Each private slot is one test function. A slot with a _data twin runs once for each row the twin
// adds.
class TstVnTunnusTietoMuodostin : public QObject {
    Q_OBJECT

private slots:
    void kirjoittimet_data();
    void kirjoittimet();
    void liianSuuriSenttimaara();
    void tietueenNumeroJatkuuTyhjennyksenJalkeen();
    void tunnisteet();
    void ohjelmistonNimi_data();
    void ohjelmistonNimi();
    void vapautuksenJalkeenEiKirjoiteta();
    void tallennaKirjoittaaTavut();
    void tallennaKorvaaTiedoston();
    void tallennusvirheenTeksti();
    void merkkiIlmanLatin1MuotoaEiJataTiedostoa();
    void yhdistyvaMerkkiKirjoitetaanKirjaimena_data();
    void yhdistyvaMerkkiKirjoitetaanKirjaimena();
};

// Each row pairs a closure calling one writer with the lines it must leave. An empty list means
// the writer wrote nothing. Unless forced (pakko), zero and negative values are left out; a forced
// writer writes them too.
void TstVnTunnusTietoMuodostin::kirjoittimet_data()
{
    QTest::addColumn<Kirjoitus>("kirjoitus");
    QTest::addColumn<QStringList>("rivit");

    const auto sentit = [](bool pakko, double summa) {
        return Kirjoitus([=](TvnTunnusTietoMuodostin &m) { m.LisaaSentit("601", pakko, euroa(summa)); });
    };
    // The two rounding rows expect 12.345 to give 1234 and 12.355 to give 1236, so a half cent
    // goes to the even cent in LisaaSentit.
    QTest::newRow("sentit puolikas parilliseen alas") << sentit(false, 12.345) << QStringList{"601:1234"};
    QTest::newRow("sentit puolikas parilliseen ylös") << sentit(false, 12.355) << QStringList{"601:1236"};
    QTest::newRow("sentit 0,01 ei pakotettu") << sentit(false, 0.01) << QStringList{"601:1"};
    QTest::newRow("sentit nolla") << sentit(false, 0) << QStringList{};
    // Forced, zero is written as 0. Unforced, the row expects no line at all.
    QTest::newRow("sentit nolla pakotettu") << sentit(true, 0) << QStringList{"601:0"};
    QTest::newRow("sentit negatiivinen pakotettu") << sentit(true, -12.50) << QStringList{"601:-1250"};
    // The same negative sum that gives 601:-1250 when forced is dropped when not forced.
    QTest::newRow("sentit negatiivinen") << sentit(false, -12.50) << QStringList{};

    const auto raha = [](bool pakko, double summa) {
        return Kirjoitus([=](TvnTunnusTietoMuodostin &m) { m.LisaaRaha("601", pakko, euroa(summa)); });
    };
    QTest::newRow("raha") << raha(false, 12.50) << QStringList{"601:12,50"};
    // LisaaRaha leaves out an unforced 0,01, while LisaaSentit writes the same sum as 601:1. From
    // 0,02 up it is written with a comma and two decimals.
    QTest::newRow("raha 0,01 ei pakotettu") << raha(false, 0.01) << QStringList{};
    QTest::newRow("raha 0,02") << raha(false, 0.02) << QStringList{"601:0,02"};
    QTest::newRow("raha nolla pakotettu") << raha(true, 0) << QStringList{"601:0,00"};
    QTest::newRow("raha negatiivinen pakotettu") << raha(true, -12.50) << QStringList{"601:-12,50"};
    QTest::newRow("raha negatiivinen") << raha(false, -12.50) << QStringList{};
    // The half cent of -0.005 goes away from zero to -0,01, not to the even cent as in the cents
    // rows.
    QTest::newRow("raha puolikas poispäin nollasta") << raha(true, -0.005) << QStringList{"601:-0,01"};

    // Integers go as plain digits. Zero is written only when forced.
    const auto luku = [](int arvo, bool pakko) {
        return Kirjoitus([=](TvnTunnusTietoMuodostin &m) { m.LisaaKokonaisluku("052", arvo, pakko); });
    };
    QTest::newRow("luku") << luku(3, false) << QStringList{"052:3"};
    QTest::newRow("luku nolla") << luku(0, false) << QStringList{};
    QTest::newRow("luku nolla pakotettu") << luku(0, true) << QStringList{"052:0"};

    // An empty text is left out unless forced. Forced, it gives the identifier and colon with
    // nothing after them.
    const auto teksti = [](const QString &arvo, bool pakko) {
        return Kirjoitus([=](TvnTunnusTietoMuodostin &m) { m.LisaaTeksti("042", arvo, pakko); });
    };
    QTest::newRow("teksti") << teksti("040 123", false) << QStringList{"042:040 123"};
    QTest::newRow("tyhjä teksti") << teksti("", false) << QStringList{};
    QTest::newRow("tyhjä teksti pakotettu") << teksti("", true) << QStringList{"042:"};

    // The format string is passed to the writer: 'mmyyyy' turns 30.11.2016 into 112016.
    const auto paivays = [](bool pakko, const QDateTime &aika) {
        return Kirjoitus([=](TvnTunnusTietoMuodostin &m) { m.LisaaPaivays("053", "mmyyyy", pakko, aika); });
    };
    QTest::newRow("päiväys") << paivays(false, QDateTime(QDate(2016, 11, 30), QTime(0, 0)))
                             << QStringList{"053:112016"};
    // 30.12.1899 counts as no date. It is left out unless forced, and forced it is formatted like
    // any other date.
    QTest::newRow("nollapäivä") << paivays(false, QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << QStringList{};
    QTest::newRow("nollapäivä pakotettu") << paivays(true, QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                                          << QStringList{"053:121899"};
    // LisaaNyt reads the clock, which kirjoittimet fixes to 1.2.2017 08:09:10. With
    // 'ddmmyyyyhhmmss' that gives 01022017080910.
    QTest::newRow("nyt") << Kirjoitus([](TvnTunnusTietoMuodostin &m) { m.LisaaNyt("198", "ddmmyyyyhhmmss"); })
                         << QStringList{"198:01022017080910"};
}

void TstVnTunnusTietoMuodostin::kirjoittimet()
{
    QFETCH(Kirjoitus, kirjoitus);
    QFETCH(QStringList, rivit);

    // The fixed time holds only for this scope, which is what makes the 'nyt' row's expected line
    // stable.
    Clock::FixedScope kello(QDateTime(QDate(2017, 2, 1), QTime(8, 9, 10)));
    TvnTunnusTietoMuodostin muodostin;
    kirjoitus(muodostin);
    QCOMPARE(muodostin.Rivit(), rivit);
}

// 21474836.47 euros is 2147483647 cents, the largest 32-bit int, and is accepted. One cent more
// throws TunnusTietoVirhe. So does the forced -21474836.49, which is -2147483649 cents, below the
// smallest.
void TstVnTunnusTietoMuodostin::liianSuuriSenttimaara()
{
    TvnTunnusTietoMuodostin muodostin;
    muodostin.LisaaSentit("601", false, euroa(21474836.47));
    QVERIFY_THROWS_EXCEPTION(TunnusTietoVirhe, muodostin.LisaaSentit("601", false, euroa(21474836.48)));
    QVERIFY_THROWS_EXCEPTION(TunnusTietoVirhe, muodostin.LisaaSentit("601", true, euroa(-21474836.49)));
    // The refused calls add nothing. Only the line of the accepted call is left.
    QCOMPARE(muodostin.Rivit(), QStringList{"601:2147483647"});
}

// The 999 line closing a record carries a running record number. AloitaTietue writes the 000 line
// with the record type.
void TstVnTunnusTietoMuodostin::tietueenNumeroJatkuuTyhjennyksenJalkeen()
{
    TvnTunnusTietoMuodostin muodostin;
    muodostin.AloitaTietue("VSRTASKV");
    muodostin.LisaaTeksti("010", "1234567-1", true);
    muodostin.LopetaTietue();
    QCOMPARE(muodostin.Rivit(), (QStringList{"000:VSRTASKV", "010:1234567-1", "999:1"}));

    // Tyhjenna empties the lines but doesn't reset the count. That is why the next records close
    // as 999:2 and 999:3, not 999:1.
    muodostin.Tyhjenna();
    QVERIFY(muodostin.Rivit().isEmpty());
    muodostin.AloitaTietue("VSRTASKK");
    muodostin.LopetaTietue();
    muodostin.AloitaTietue("VSRTASKK");
    muodostin.LopetaTietue();
    QCOMPARE(muodostin.Rivit(), (QStringList{"000:VSRTASKK", "999:2", "000:VSRTASKK", "999:3"}));
}

// The producer identifier is a fixed string. Aikaleima is the clock's time in ddmmyyyyhhmmss.
void TstVnTunnusTietoMuodostin::tunnisteet()
{
    Clock::FixedScope kello(QDateTime(QDate(2017, 12, 31), QTime(23, 59, 59)));
    TvnTunnusTietoMuodostin muodostin;
    QCOMPARE(muodostin.TuottajanTunnus(), QStringLiteral("0000000-0_QM"));
    QCOMPARE(muodostin.Aikaleima(), QStringLiteral("31122017235959"));
}

// The name is 'VX', two spaces and the version, cut at 23 characters.
void TstVnTunnusTietoMuodostin::ohjelmistonNimi_data()
{
    QTest::addColumn<QString>("versio");
    QTest::addColumn<QString>("nimi");
    QTest::newRow("versio") << "2016.41.0.0" << "VX  2016.41.0.0";
    QTest::newRow("täsmälleen 23 merkkiä") << "2016.41.12345.67890" << "VX  2016.41.12345.67890";
    // "2016.41.12345.67890" is 19 characters and fits with the 4-character prefix. This version is
    // 20, so its last digit is cut.
    QTest::newRow("katkeaa versioon") << "2016.41.1234567.8901" << "VX  2016.41.1234567.890";
    // With no application version set, the name falls back to 0.0.0.0.
    QTest::newRow("ei versiota") << "" << "VX  0.0.0.0";
}

void TstVnTunnusTietoMuodostin::ohjelmistonNimi()
{
    QFETCH(QString, versio);
    QFETCH(QString, nimi);
    TvnTunnusTietoMuodostin muodostin;
    // versiolla sets the row's version only around this call and restores it afterwards.
    QCOMPARE(versiolla(versio, [&] { return muodostin.OhjelmistonNimi(); }), nimi);
}

// After Vapauta the lines are gone and any further writer throws std::logic_error.
void TstVnTunnusTietoMuodostin::vapautuksenJalkeenEiKirjoiteta()
{
    TvnTunnusTietoMuodostin muodostin;
    muodostin.LisaaTeksti("010", "1234567-1", true);
    muodostin.Vapauta();
    QVERIFY(muodostin.Rivit().isEmpty());
    QVERIFY_THROWS_EXCEPTION(std::logic_error, muodostin.LisaaTeksti("010", "1234567-1", true));
}

// The file holds the lines in ISO 8859-1, one byte per letter, each line ended by CR LF, with
// nothing before the first line.
void TstVnTunnusTietoMuodostin::tallennaKirjoittaaTavut()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("kausivero.txt");
    TvnTunnusTietoMuodostin muodostin;
    muodostin.AloitaTietue("VSRTASKV");
    muodostin.LisaaTeksti("042", "Äänekoski ½", true);
    muodostin.LisaaRaha("601", true, euroa(1000));
    muodostin.LopetaTietue();
    muodostin.Tallenna(polku);

    // The expected bytes are the text's Latin-1 form, so this comparison fails if the file is
    // written as UTF-8.
    QCOMPARE(lue(polku), QByteArray("000:VSRTASKV\r\n042:\xC4\xE4nekoski \xBD\r\n601:1000,00\r\n999:1\r\n"));
}

// The old content is longer than the new one, so the comparison also checks that no tail of it is
// left.
void TstVnTunnusTietoMuodostin::tallennaKorvaaTiedoston()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("kuukausi.txt");
    QFile vanha(polku);
    QVERIFY(vanha.open(QIODevice::WriteOnly));
    vanha.write("vanha sisältö, joka on uutta pidempi\r\n");
    vanha.close();

    TvnTunnusTietoMuodostin muodostin;
    muodostin.LisaaTeksti("010", "1234567-1", true);
    muodostin.Tallenna(polku);
    QCOMPARE(lue(polku), QByteArray("010:1234567-1\r\n"));
}

// A path in a missing directory and an empty path must both fail. The message starts with the
// fixed advice about directories and must carry a reason after it.
void TstVnTunnusTietoMuodostin::tallennusvirheenTeksti()
{
    QTemporaryDir kansio;
    TvnTunnusTietoMuodostin muodostin;
    muodostin.LisaaTeksti("010", "1234567-1", true);
    const QString etuliite =
        QStringLiteral("Tarkista ohjaistiedoista hakemistopolut. Hakemistoon ei voi kirjoittaa.\n\r");
    // Both paths use one builder, so the second save also checks that a failed save keeps the
    // lines.
    for (const QString &polku : {kansio.filePath("puuttuva/kausivero.txt"), QString()}) {
        try {
            muodostin.Tallenna(polku);
            QFAIL("tallennus ei saa onnistua");
        } catch (const TunnusTietoVirhe &virhe) {
            QVERIFY2(virhe.message().startsWith(etuliite), qPrintable(virhe.message()));
            QVERIFY2(virhe.message().size() > etuliite.size(), "syy puuttuu");
        }
    }
    // A failed save doesn't empty the builder, so the user can save again to another path.
    QCOMPARE(muodostin.Rivit(), QStringList{"010:1234567-1"});
}

// A character with no ISO 8859-1 form refuses the whole save before any file is touched. An
// existing file keeps its bytes, and no new or partial file is made.
void TstVnTunnusTietoMuodostin::merkkiIlmanLatin1MuotoaEiJataTiedostoa()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("kausivero.txt");
    QFile vanha(polku);
    QVERIFY(vanha.open(QIODevice::WriteOnly));
    vanha.write("010:1234567-1\r\n");
    vanha.close();

    TvnTunnusTietoMuodostin muodostin;
    // The expected message names the identifier with its field name in brackets, then the whole
    // value, the character and its code point.
    muodostin.LisaaTeksti("042", QStringLiteral("Ω"), true);
    try {
        muodostin.Tallenna(polku);
        QFAIL("tallennus ei saa onnistua");
    } catch (const TunnusTietoVirhe &virhe) {
        QCOMPARE(virhe.message(), QStringLiteral("Tunnuksen 042 (puhelin) arvossa \"Ω\" on merkki \"Ω\" (U+03A9), jota "
                                                 "ei voi tallentaa ISO-8859-1-merkistöllä. Korjaa tieto ja tallenna "
                                                 "uudelleen."));
    }
    // Saving to a name that doesn't exist is refused too, so the refusal doesn't depend on the
    // target file.
    QVERIFY_THROWS_EXCEPTION(TunnusTietoVirhe, muodostin.Tallenna(kansio.filePath("uusi.txt")));

    QCOMPARE(lue(polku), QByteArray("010:1234567-1\r\n"));
    // Only the file written before the test is in the directory: no temporary file is left by the
    // refused saves.
    QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList{"kausivero.txt"});
}

// A letter typed as its base letter and a combining mark is the one letter
// of ISO 8859-1 in the file; a mark with no such letter is refused.
void TstVnTunnusTietoMuodostin::yhdistyvaMerkkiKirjoitetaanKirjaimena_data()
{
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QByteArray>("tavut");   // the line in the file; empty when refused
    QTest::addColumn<QString>("viesti");     // the refusal
    // Each base letter with one combining mark that composes to an ISO 8859-1 letter is saved as
    // that letter, one byte.
    QTest::newRow("a + U+0308") << QStringLiteral("A\u0308a\u0308nekoski") << QByteArray("042:\xC4\xE4nekoski") << QString();
    QTest::newRow("A + U+030A") << QStringLiteral("A\u030Asa") << QByteArray("042:\xC5sa") << QString();
    // o and the diaeresis compose, but the acute left over has no letter. The save is refused, and
    // the message shows the value in composed form and names the acute alone.
    QTest::newRow("o + U+0308 + U+0301") << QStringLiteral("o\u0308\u0301") << QByteArray()
        << QStringLiteral("Tunnuksen 042 (puhelin) arvossa \"\u00F6\u0301\" on merkki \"\u0301\" (U+0301), jota ei voi "
                          "tallentaa ISO-8859-1-merkistöllä. Korjaa tieto ja tallenna uudelleen.");
    // S with caron composes to a letter outside ISO 8859-1. Because that letter has a plain
    // replacement, the message proposes S instead of asking for a correction.
    QTest::newRow("S + U+030C") << QStringLiteral("S\u030Cmits") << QByteArray()
        << QStringLiteral("Tunnuksen 042 (puhelin) arvossa \"Šmits\" on merkki \"Š\" (U+0160), jota ei voi tallentaa "
                          "ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"S\" ja tallenna uudelleen.");
}

void TstVnTunnusTietoMuodostin::yhdistyvaMerkkiKirjoitetaanKirjaimena()
{
    QFETCH(QString, arvo);
    QFETCH(QByteArray, tavut);
    QFETCH(QString, viesti);
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("kausivero.txt");
    TvnTunnusTietoMuodostin muodostin;
    muodostin.LisaaTeksti("010", "1234567-1", true);
    muodostin.LisaaTeksti("042", arvo, true);
    try {
        muodostin.Tallenna(polku);
        // Reaching this line means the save worked, which is right only for rows that expect no
        // message.
        QVERIFY2(viesti.isEmpty(), "tallentui");
    } catch (const TunnusTietoVirhe &virhe) {
        QCOMPARE(virhe.message(), viesti);
    }
    // On a refusal no file may exist, which lue reports as empty bytes. On success the file holds
    // both lines, each ended by CR LF.
    QCOMPARE(lue(polku), tavut.isEmpty() ? QByteArray() : "010:1234567-1\r\n" + tavut + "\r\n");
}

QTEST_GUILESS_MAIN(TstVnTunnusTietoMuodostin)
#include "tst_vntunnustietomuodostin.moc"
