/*
 * Checks the writer that turns identifier and value pairs into "identifier:value" lines and saves
 * them as a file. Each case builds a TTunnusTietoMuodostin for one filing year and calls its add,
 * record-start or record-end methods. It then compares Rivit(), the saved bytes or the
 * TunnusTietoVirhe message. The table-driven kirjoittimet runs one Kirjoitus callable per row
 * under a clock pinned to 24.12.2016 23:59:58. The save cases cover an empty path, ISO 8859-1
 * bytes with CRLF endings, characters the charset lacks, a missing directory, and a write cut
 * short by the file-size limit.
 */
#include "filings/tax/tunnustietomuodostin.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/resource.h>

using Kirjoitus = std::function<void(TTunnusTietoMuodostin &)>;
// Registers the callable type with Qt's meta-type system so it can be a QTest data column;
// QTest::addColumn and QFETCH need this to build.
Q_DECLARE_METATYPE(Kirjoitus)

namespace {

// Builds every amount the rows use, so the rounding the rows expect is applied to Currency values
// and not to raw doubles.
Currency euroa(double summa)
{
    return Currency::fromDouble(summa);
}

// Records which writer the record end went through.
class KokonaislukuSeuraaja : public TTunnusTietoMuodostin {
public:
    using TTunnusTietoMuodostin::TTunnusTietoMuodostin;
    // Records the identifier and then calls the base writer, so output is unchanged.
    // tietueenNumeroKasvaa expects "999" here, meaning the record end writes its count through
    // this method.
    void LisaaKokonaisluku(const QString &tunnus, int arvo, bool pakotettu) override
    {
        kutsut << tunnus;
        TTunnusTietoMuodostin::LisaaKokonaisluku(tunnus, arvo, pakotettu);
    }
    // Records the fixed word "sentit" rather than the identifier, so a test can tell whether
    // LisaaRaha went through the cent writer.
    void LisaaSentit(const QString &tunnus, bool pakotettu, const Currency &summa) override
    {
        kutsut << QStringLiteral("sentit");
        TTunnusTietoMuodostin::LisaaSentit(tunnus, pakotettu, summa);
    }
    // Calls in the order they were made, one entry per overridden call.
    QStringList kutsut;
};

} // namespace

class TstTunnusTietoMuodostin : public QObject {
    Q_OBJECT

private slots:
    void kirjoittimet_data();
    void kirjoittimet();
    void rahaKulkeeSenttienKauttaEnnen2016();
    void tietueenNumeroKasvaa();
    void tunnisteet();
    void ohjelmistonNimiKatkeaa23Merkkiin();
    void tallennaTyhjallaNimellaEiTeeTiedostoa();
    void tallennaKirjoittaaTavut();
    void tallennusvirheenTeksti();
    void merkkiJotaTiedostoEiTunne_data();
    void merkkiJotaTiedostoEiTunne();
    void keskenKatkennutTallennusSailyttaaVanhan();
};

// Each row gives the filing year, one writer call wrapped in a Kirjoitus, and the exact lines
// Rivit() must hold afterwards.
void TstTunnusTietoMuodostin::kirjoittimet_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<Kirjoitus>("kirjoitus");
    QTest::addColumn<QStringList>("rivit");

    // The inner lambda captures by value, so each row owns its flag and amount after this factory
    // returns.
    const auto sentit = [](bool pakko, double summa) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaSentit("100", pakko, euroa(summa)); });
    };
    const auto raha = [](bool pakko, double summa) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaRaha("100", pakko, euroa(summa)); });
    };
    // The cent writer rounds half to even: 12.345 gives 1234 cents, while 12.355 gives 1236.
    QTest::newRow("sentit puolikas parilliseen alas") << 2016 << sentit(false, 12.345) << QStringList{"100:1234"};
    QTest::newRow("sentit puolikas parilliseen ylös") << 2016 << sentit(false, 12.355) << QStringList{"100:1236"};
    // An unforced amount of one cent gives no line, but 0.02 gives "100:2"; an unforced negative
    // amount is also left out.
    QTest::newRow("sentit 0,01 ei pakotettu") << 2016 << sentit(false, 0.01) << QStringList{};
    QTest::newRow("sentit 0,02 ei pakotettu") << 2016 << sentit(false, 0.02) << QStringList{"100:2"};
    QTest::newRow("sentit nolla pakotettu") << 2016 << sentit(true, 0) << QStringList{"100:0"};
    QTest::newRow("sentit negatiivinen pakotettu") << 2016 << sentit(true, -12.50) << QStringList{"100:-1250"};
    QTest::newRow("sentit negatiivinen") << 2016 << sentit(false, -12.50) << QStringList{};
    // 21474836.47 euros is 2147483647 cents, the largest 32-bit int, and is expected to be written
    // unchanged.
    QTest::newRow("sentit suurin") << 2016 << sentit(true, 21474836.47) << QStringList{"100:2147483647"};

    // The year chooses the money format: from 2016 euros with a comma and two decimals, in 2015
    // whole cents, so 12.50 gives "12,50" or "1250".
    QTest::newRow("raha 2016") << 2016 << raha(false, 12.50) << QStringList{"100:12,50"};
    QTest::newRow("raha 2015 sentteinä") << 2015 << raha(false, 12.50) << QStringList{"100:1250"};
    QTest::newRow("raha nolla pakotettu 2016") << 2016 << raha(true, 0) << QStringList{"100:0,00"};
    QTest::newRow("raha nolla pakotettu 2015") << 2015 << raha(true, 0) << QStringList{"100:0"};
    QTest::newRow("raha 0,01 ei pakotettu") << 2016 << raha(false, 0.01) << QStringList{};
    QTest::newRow("raha negatiivinen pakotettu") << 2016 << raha(true, -12.50) << QStringList{"100:-12,50"};
    QTest::newRow("raha negatiivinen") << 2016 << raha(false, -12.50) << QStringList{};
    // Unlike the cent writer, LisaaRaha rounds half away from zero: 12.345 gives "12,35".
    QTest::newRow("raha puolikas poispäin nollasta") << 2016 << raha(false, 12.345) << QStringList{"100:12,35"};
    // No thousands grouping: 1234567.8 is written as "1234567,80".
    QTest::newRow("raha ilman ryhmittelyä") << 2016 << raha(false, 1234567.8) << QStringList{"100:1234567,80"};

    const auto desimaali = [](double arvo) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaDesimaali("100", arvo); });
    };
    // LisaaDesimaali writes the value times 100. 12.5 gives 1250. 0.125 gives 12.5, rounded to
    // even as 12. 0.375 gives 37.5, rounded to 38.
    QTest::newRow("desimaali") << 2016 << desimaali(12.5) << QStringList{"100:1250"};
    QTest::newRow("desimaali puolikas alas") << 2016 << desimaali(0.125) << QStringList{"100:12"};
    QTest::newRow("desimaali puolikas ylös") << 2016 << desimaali(0.375) << QStringList{"100:38"};
    // LisaaDesimaali takes no force flag, yet zero is still expected as a line.
    QTest::newRow("desimaali nolla") << 2016 << desimaali(0) << QStringList{"100:0"};

    const auto luku = [](int arvo, bool pakko) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaKokonaisluku("100", arvo, pakko); });
    };
    QTest::newRow("luku") << 2016 << luku(42, false) << QStringList{"100:42"};
    // Zero and negative integers are written only when forced.
    QTest::newRow("luku nolla") << 2016 << luku(0, false) << QStringList{};
    QTest::newRow("luku nolla pakotettu") << 2016 << luku(0, true) << QStringList{"100:0"};
    QTest::newRow("luku negatiivinen pakotettu") << 2016 << luku(-5, true) << QStringList{"100:-5"};
    QTest::newRow("luku negatiivinen") << 2016 << luku(-5, false) << QStringList{};

    const auto teksti = [](const QString &arvo, bool pakko) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaTeksti("100", arvo, pakko); });
    };
    QTest::newRow("teksti") << 2016 << teksti("Äijälä Oy", false) << QStringList{"100:Äijälä Oy"};
    QTest::newRow("tyhjä teksti") << 2016 << teksti("", false) << QStringList{};
    // A forced empty text still gives a line with nothing after the colon.
    QTest::newRow("tyhjä teksti pakotettu") << 2016 << teksti("", true) << QStringList{"100:"};
    // An empty identifier is not refused; the line starts with the colon.
    QTest::newRow("tyhjä tunnus") << 2016
        << Kirjoitus([](TTunnusTietoMuodostin &m) { m.LisaaTeksti("", "x", true); }) << QStringList{":x"};

    // LisaaTotuusarvo takes a 64-bit value. Any positive value, including the raw form of a
    // Currency, is written as 1. Zero is written as 0 only when forced.
    const auto totuus = [](qint64 arvo, bool pakko) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaTotuusarvo("100", pakko, arvo); });
    };
    QTest::newRow("totuus nolla") << 2016 << totuus(0, false) << QStringList{};
    QTest::newRow("totuus nolla pakotettu") << 2016 << totuus(0, true) << QStringList{"100:0"};
    QTest::newRow("totuus summa") << 2016 << totuus(euroa(12.50).raw(), false) << QStringList{"100:1"};
    QTest::newRow("totuus pienin") << 2016 << totuus(1, false) << QStringList{"100:1"};
    // A forced negative value is written as 0, not 1.
    QTest::newRow("totuus negatiivinen pakotettu") << 2016 << totuus(-1, true) << QStringList{"100:0"};

    const QDateTime hetki(QDate(2016, 3, 5), QTime(14, 5, 9));
    const auto paivays = [](const QString &muoto, bool pakko, const QDateTime &aika) {
        return Kirjoitus([=](TTunnusTietoMuodostin &m) { m.LisaaPaivays("100", muoto, pakko, aika); });
    };
    // The format strings use "mm" for the month: 5.3.2016 in "ddmmyyyy" gives "05032016".
    QTest::newRow("päiväys") << 2016 << paivays("ddmmyyyy", false, hetki) << QStringList{"100:05032016"};
    QTest::newRow("kuukausi") << 2016 << paivays("mmyyyy", false, hetki) << QStringList{"100:032016"};
    QTest::newRow("aika") << 2016 << paivays("ddmmyyyyhhmmss", false, hetki)
                          << QStringList{"100:05032016140509"};
    // 30.12.1899 counts as no date and gives no line unless forced.
    QTest::newRow("nollapäivä") << 2016 << paivays("ddmmyyyy", false, QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                                << QStringList{};
    QTest::newRow("nollapäivä pakotettu") << 2016
        << paivays("ddmmyyyy", true, QDateTime(QDate(1899, 12, 30), QTime(0, 0))) << QStringList{"100:30121899"};
    // An invalid QDateTime is also no date. Forced, it is written as the same 30121899.
    QTest::newRow("puuttuva päivä") << 2016 << paivays("ddmmyyyy", false, QDateTime()) << QStringList{};
    QTest::newRow("puuttuva päivä pakotettu") << 2016 << paivays("ddmmyyyy", true, QDateTime())
                                              << QStringList{"100:30121899"};
    // The expected time comes from the clock pinned in kirjoittimet, not from the row's date.
    QTest::newRow("nyt") << 2016
        << Kirjoitus([](TTunnusTietoMuodostin &m) { m.LisaaNyt("100", "ddmmyyyyhhmmss"); })
        << QStringList{"100:24122016235958"};
    // "\r\n" and a lone "\n" each become one space, so a value always stays on its own line.
    QTest::newRow("rivinvaihto arvossa") << 2016
        << Kirjoitus([](TTunnusTietoMuodostin &m) { m.LisaaTeksti("102", "yksi\r\nkaksi\nkolme", true); })
        << QStringList{"102:yksi kaksi kolme"};
    // A record start is written as identifier 000 carrying the record type.
    QTest::newRow("tietueen alku") << 2016
        << Kirjoitus([](TTunnusTietoMuodostin &m) { m.AloitaTietue("VSPSERIE"); }) << QStringList{"000:VSPSERIE"};
}

void TstTunnusTietoMuodostin::kirjoittimet()
{
    QFETCH(int, vuosi);
    QFETCH(Kirjoitus, kirjoitus);
    QFETCH(QStringList, rivit);

    // FixedScope pins Clock only for this row, so LisaaNyt and any date defaults are repeatable.
    Clock::FixedScope kello(QDateTime(QDate(2016, 12, 24), QTime(23, 59, 58)));
    TTunnusTietoMuodostin muodostin(nullptr, vuosi);
    kirjoitus(muodostin);
    QCOMPARE(muodostin.Rivit(), rivit);
}

// Before 2016, LisaaRaha goes through LisaaSentit; from 2016 it writes euros itself.
void TstTunnusTietoMuodostin::rahaKulkeeSenttienKauttaEnnen2016()
{
    KokonaislukuSeuraaja muodostin(nullptr, 2015);
    muodostin.LisaaRaha("100", true, euroa(1));
    QCOMPARE(muodostin.kutsut, QStringList{"sentit"});

    // The year can change on a live writer and is also readable as the Qt property
    // "IlmoitusVuosi".
    muodostin.setIlmoitusVuosi(2016);
    QCOMPARE(muodostin.property("IlmoitusVuosi").toInt(), 2016);
    muodostin.LisaaRaha("101", true, euroa(1));
    // Still one entry, so the 2016 call did not pass through the cent writer.
    QCOMPARE(muodostin.kutsut, QStringList{"sentit"});
    // One euro is "100" in cents under 2015 and "1,00" under 2016.
    QCOMPARE(muodostin.Rivit(), (QStringList{"100:100", "101:1,00"}));
}

// Each record end writes 999 with a running record count, 1 then 2. The count is not reset by the
// next record start.
void TstTunnusTietoMuodostin::tietueenNumeroKasvaa()
{
    KokonaislukuSeuraaja muodostin(nullptr, 2016);
    muodostin.AloitaTietue("VSPSERIE");
    muodostin.LopetaTietue();
    muodostin.AloitaTietue("VSPSERIE");
    muodostin.LopetaTietue();
    QCOMPARE(muodostin.Rivit(), (QStringList{"000:VSPSERIE", "999:1", "000:VSPSERIE", "999:2"}));
    QCOMPARE(muodostin.kutsut, (QStringList{"999", "999"}));
}

void TstTunnusTietoMuodostin::tunnisteet()
{
    Clock::FixedScope kello(QDateTime(QDate(2017, 3, 5), QTime(4, 5, 9)));
    TTunnusTietoMuodostin muodostin(nullptr, 2017);
    // The producer identifier is expected to be this fixed string whatever the clock shows.
    QCOMPARE(muodostin.TuottajanTunnus(), QStringLiteral("0000000-0_QM"));
    // The timestamp is ddMMyyyyhhmmss of the pinned clock: 5.3.2017 04:05:09 gives
    // "05032017040509".
    QCOMPARE(muodostin.Aikaleima(), QStringLiteral("05032017040509"));
}

void TstTunnusTietoMuodostin::ohjelmistonNimiKatkeaa23Merkkiin()
{
    // The application name and version are global. They are saved here and restored before the
    // comparison, so a failure cannot leak into other tests.
    const QString nimi = QCoreApplication::applicationName();
    const QString versio = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationName("Vexaro");
    QCoreApplication::setApplicationVersion("2016.41.0.0");
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    const QString tunniste = muodostin.OhjelmistonNimi();
    QCoreApplication::setApplicationName(nimi);
    QCoreApplication::setApplicationVersion(versio);

    // A fixed prefix, the name and "2016.41.0.0" make a longer string, cut to its first 23
    // characters, which ends at "2016.41.".
    QCOMPARE(tunniste, QStringLiteral("Quenvik Vexaro 2016.41."));
}

// The working directory is moved into an empty temporary folder, so a file written under an empty
// or relative name would show up there. It is moved back before the checks.
void TstTunnusTietoMuodostin::tallennaTyhjallaNimellaEiTeeTiedostoa()
{
    QTemporaryDir kansio;
    const QString tyohakemisto = QDir::currentPath();
    QDir::setCurrent(kansio.path());
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    muodostin.LisaaTeksti("010", "1234567-1", true);
    // An empty name is expected to return false rather than throw.
    const bool tallennettu = muodostin.Tallenna(QString());
    QDir::setCurrent(tyohakemisto);
    QVERIFY(!tallennettu);
    QVERIFY(QDir(kansio.path()).isEmpty());
}

void TstTunnusTietoMuodostin::tallennaKirjoittaaTavut()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("vuosi.txt");
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    muodostin.AloitaTietue("VSPSERIE");
    muodostin.LisaaTeksti("102", "Mäkelä", true);
    muodostin.LopetaTietue();
    QVERIFY(muodostin.Tallenna(polku));

    QFile tiedosto(polku);
    QVERIFY(tiedosto.open(QIODevice::ReadOnly));
    // Bytes are ISO 8859-1, so ä is the single byte E4. Every line ends in CRLF, the last one
    // included.
    QCOMPARE(tiedosto.readAll(), QByteArray("000:VSPSERIE\r\n102:M\xE4kel\xE4\r\n999:1\r\n"));
}

void TstTunnusTietoMuodostin::tallennusvirheenTeksti()
{
    QTemporaryDir kansio;
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    muodostin.LisaaTeksti("010", "1234567-1", true);
    try {
        // The directory "puuttuva" does not exist, so opening the file must fail and throw.
        muodostin.Tallenna(kansio.filePath("puuttuva/vuosi.txt"));
        QFAIL("tallennus ei saa onnistua");
    } catch (const TunnusTietoVirhe &virhe) {
        QCOMPARE(virhe.message(),
                 QStringLiteral("Tarkista ohjaistiedoista vuosi-ilmoitusten polut.\n\r Hakemistoon ei voi kirjoittaa."));
    }
    // A failed save leaves the built lines as they were.
    QCOMPARE(muodostin.Rivit(), QStringList{"010:1234567-1"});
}

// A character ISO 8859-1 cannot hold is the user's to correct: the message
// names the character and the identifier whose value holds it, and no file
// is written.
void TstTunnusTietoMuodostin::merkkiJotaTiedostoEiTunne_data()
{
    // The value to write, the offending character with its code point, and the sentence that ends
    // the message.
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QString>("merkki");
    QTest::addColumn<QString>("loppu");
    // The general ending, used where no single replacement character is offered.
    const QString korjaa = QStringLiteral("Korjaa tieto ja tallenna uudelleen.");
    QTest::newRow("puolalainen l") << QStringLiteral("Michał Nowak") << QStringLiteral("ł (U+0142)") << korjaa;
    QTest::newRow("kreikkalainen") << QStringLiteral("Ωmega") << QStringLiteral("Ω (U+03A9)") << korjaa;
    // The emoji lies outside the 16-bit range. The message must give its whole code point,
    // U+1F353, not one surrogate half.
    QTest::newRow("emoji") << QStringLiteral("Tila 🍓") << QStringLiteral("🍓 (U+1F353)") << korjaa;
    // Windows-1252 has these in the bytes 0x80-0x9F, control codes in ISO 8859-1.
    QTest::newRow("latvialainen S") << QStringLiteral("Šmits") << QStringLiteral("Š (U+0160)")
                                    << QStringLiteral("Kirjoita sen tilalle \"S\" ja tallenna uudelleen.");
    // These characters get a suggested replacement in the message instead of the general ending.
    QTest::newRow("kaareva heittomerkki") << QStringLiteral("O’Brien") << QStringLiteral("’ (U+2019)")
                                          << QStringLiteral("Kirjoita sen tilalle \"'\" ja tallenna uudelleen.");
    QTest::newRow("euro") << QStringLiteral("5 €") << QStringLiteral("€ (U+20AC)")
                          << QStringLiteral("Kirjoita sen tilalle \"EUR\" ja tallenna uudelleen.");
}

void TstTunnusTietoMuodostin::merkkiJotaTiedostoEiTunne()
{
    QFETCH(QString, arvo);
    QFETCH(QString, merkki);
    QFETCH(QString, loppu);
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("vuosi.txt");
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    muodostin.AloitaTietue("VSPSERIE");
    muodostin.LisaaTeksti("102", "Mäkelä", true);
    muodostin.LisaaTeksti("150", arvo, true);
    muodostin.LopetaTietue();
    // The character itself is the text before the first space, for example "ł" from "ł (U+0142)".
    const QString tunnettu = merkki.section(u' ', 0, 0);
    try {
        muodostin.Tallenna(polku);
        QFAIL("tallennus ei saa onnistua");
    } catch (const TunnusTietoVirhe &virhe) {
        // The message names identifier 150, the whole value, the character and its "U+" code taken
        // from inside the parentheses, then the row's ending.
        QCOMPARE(virhe.message(),
                 QStringLiteral("Tunnuksen 150 arvossa \"%1\" on merkki \"%2\" (%3), jota ei voi tallentaa "
                                "ISO-8859-1-merkistöllä. %4")
                     .arg(arvo, tunnettu, merkki.section(u'(', 1).chopped(1), loppu));
    }
    // A refused save must not leave a file at the target path.
    QVERIFY(!QFile::exists(polku));
}

// The file-size limit stops the write half-way: the old file stays as it
// was and no temporary file is left beside it.
void TstTunnusTietoMuodostin::keskenKatkennutTallennusSailyttaaVanhan()
{
    QTemporaryDir kansio;
    const QString polku = kansio.filePath("vuosi.txt");
    {
        // The old file's content must survive the failed write below.
        QFile vanha(polku);
        QVERIFY(vanha.open(QIODevice::WriteOnly));
        vanha.write("vanha ilmoitus\r\n");
    }
    TTunnusTietoMuodostin muodostin(nullptr, 2016);
    // 2000 lines of "102:" plus 40 characters plus CRLF come to about 92000 bytes, far over the
    // 4096-byte limit set below.
    for (int i = 0; i < 2000; ++i)
        muodostin.LisaaTeksti("102", QString(40, u'x'), true);

    rlimit ennen {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &ennen), 0);
    // SIGXFSZ is ignored, so going over the size limit makes the write fail with an error instead
    // of ending the process.
    const auto signaali = std::signal(SIGXFSZ, SIG_IGN);
    rlimit raja = ennen;
    // Only the soft limit is lowered; the hard limit stays as it was, so the restore below can
    // raise it again.
    raja.rlim_cur = 4096;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &raja), 0);
    bool heitti = false;
    try {
        muodostin.Tallenna(polku);
    } catch (const TunnusTietoVirhe &) {
        heitti = true;
    }
    // The limit and the signal handler are restored before any check, so a failing check cannot
    // leave them changed for later tests.
    setrlimit(RLIMIT_FSIZE, &ennen);
    std::signal(SIGXFSZ, signaali);

    QVERIFY(heitti);
    QFile vanha(polku);
    QVERIFY(vanha.open(QIODevice::ReadOnly));
    QCOMPARE(vanha.readAll(), QByteArray("vanha ilmoitus\r\n"));
    // Hidden entries are listed too, so a dot-named temporary file left behind would be caught.
    QCOMPARE(QDir(kansio.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"vuosi.txt"});
}

QTEST_GUILESS_MAIN(TstTunnusTietoMuodostin)
#include "tst_tunnustietomuodostin.moc"
