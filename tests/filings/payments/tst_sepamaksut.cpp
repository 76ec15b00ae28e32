/*
 * Tests for building SEPA credit-transfer XML: TaytaSepaAineisto fills a whole document from a
 * SepaAineisto and a list of SepaMaksu, and TSepaMaksut builds it one element at a time through
 * setters and Lisaa calls. Helpers in the anonymous namespace make fixtures, find single elements
 * by slash paths, and validate output against the ISO schema in a temporary file. Each test that
 * depends on time pins the clock with Clock::FixedScope, so identifiers and dates in the output
 * are repeatable. Tests that install a message presenter rely on cleanup to remove it after each
 * test function.
 */
#include "filings/payments/muistio.h"
#include "filings/payments/sepaaineisto.h"
#include "filings/payments/sepadokumentti.h"
#include "filings/payments/sepamaksut.h"
#include "platform/clock/clock.h"
#include "sepaskeema.h"

#include <QRegularExpression>
#include <QtTest>
#include "testimain.h"

namespace {

// The fixed instant for Clock::FixedScope; viestiIlmanValilyonteja expects it in InstrId,
// formatted day first with seconds, and kiinteaVeloituspaivaMenneisyydessa expects its date as the
// block's execution date.
const QDateTime Nyt(QDate(2015, 3, 2), QTime(14, 5, 9));
// A valid account used as the payer in every fixture and as the payee in several; tarkistukset
// also sets it first, so a refused IBAN must leave this value readable afterwards.
const QString MaksajanIBAN = QStringLiteral("FI2112345600000785");

// Records the message boxes instead of showing them.
class TallentavaEsittaja final : public MuistioEsittaja {
public:
    // Records the text and returns 0, so any code that asks for a choice gets the same answer and
    // the test can compare the recorded texts afterwards.
    int naytaLaatikko(MuistioLaji, const QString &viesti) override
    {
        viestit << viesti;
        return 0;
    }
    // Memos are not recorded; only the message boxes are checked.
    void naytaMuistio(const QStringList &, const QString &) override {}
    // The texts in the order they were shown.
    QStringList viestit;
};

// The baseline payer data. VeloitusPaiva is left as a null date, so each payment is debited on its
// own due date; tests that need a fixed date set it on a copy.
SepaAineisto aineisto()
{
    SepaAineisto a;
    a.MaksajanNimi = QStringLiteral("Mäkelän Tila Oy");
    a.AineistoTunniste = QStringLiteral("VEX20150302140509");
    a.TunnusSepa = QStringLiteral("12345678");
    a.MaksajanMaakoodi = QStringLiteral("FI");
    return a;
}

// A payment debited from MaksajanIBAN with no amount or reference; callers set those. LaskuNro is
// ten times nro, so payment 3 carries "30", which shows up in the expected EndToEndId "Hlo:30" and
// in the "työntekijä 30" prefix of the conversion and error texts.
SepaMaksu maksu(int nro, const QDate &erapaiva, const QString &nimi, const QString &iban)
{
    SepaMaksu m;
    m.Nro = nro;
    m.EraPVM = erapaiva;
    m.VeloitusPTiliSepa = MaksajanIBAN;
    m.ToiNimi = nimi;
    m.Maakoodi = QStringLiteral("FI");
    m.ToiTiliNroSepa = iban;
    m.LaskuNro = QString::number(nro * 10);
    m.SEPAsotu = QStringLiteral("010170-123F");
    return m;
}

// A payment of 10 euros due on 4 March 2015 with the message `viesti`.
SepaMaksu viestimaksu(int nro, const QString &nimi, const QString &viesti)
{
    SepaMaksu m = maksu(nro, QDate(2015, 3, 4), nimi, QStringLiteral("FI2112345600000785"));
    m.LaskunSumma = 10;
    m.ViiteTapa = 5;
    m.Viite = viesti;
    return m;
}

// Two salary payments due on two dates, given latest first.
QList<SepaMaksu> kaksiMaksua()
{
    // Listed with the later due date first, so kultainenTiedosto can check that filling reorders
    // the list and puts payment 7 first.
    SepaMaksu viitteella = maksu(8, QDate(2015, 3, 6), QStringLiteral("Virtanen Ville"),
                                 QStringLiteral("FI2147345600000781"));
    viitteella.ViiteTapa = 1;
    viitteella.Viite = QStringLiteral("00000000000000001232");
    viitteella.LaskunSumma = 1234.5;
    viitteella.ToiTiliBIC = QStringLiteral("NDEAFIHH");
    // Carries the characters that the golden file and the schema check must accept: Finnish and
    // Swedish letters in the name and an ampersand in the message.
    SepaMaksu viestilla = maksu(7, QDate(2015, 3, 4), QStringLiteral("Öhman Åsa"), QStringLiteral("FI2112345600000785"));
    viestilla.ViiteTapa = 5;
    viestilla.Viite = QStringLiteral("Palkka 1.2.-28.2.2015 & lisät");
    viestilla.LaskunSumma = 100;
    viestilla.ToiKatuOs = QStringLiteral("Kuusitie 2 B 7");
    // The trailing blank in the postcode is part of the fixture that the golden file was produced
    // from.
    viestilla.ToiPosNro = QStringLiteral("00100 ");
    viestilla.ToiPosOs = QStringLiteral("Helsinki");
    return {viitteella, viestilla};
}

// An unreadable file gives an empty array, so the golden comparison fails on a text difference
// instead of aborting the test.
QByteArray tiedostonSisalto(const QString &polku)
{
    QFile tiedosto(polku);
    return tiedosto.open(QIODevice::ReadOnly) ? tiedosto.readAll() : QByteArray();
}

// A transfer ready to be added to `sepa`'s current block.
void valmisteleSiirto(TSepaMaksut &sepa, XmlDokumentti &dokumentti, quint8 maksutyyppi)
{
    // The order matters: the type and target document are set before AloitaDokumentti, the group
    // header is added before the payment block, and the payer account and debit date are set
    // before LisaaPmtInf, so the tests find exactly one PmtInf under pain.001.001.02.
    sepa.setMaksutyyppi(maksutyyppi);
    sepa.setDokumentti(&dokumentti);
    sepa.AloitaDokumentti();
    sepa.setTunnusSepa(QStringLiteral("1"));
    sepa.setMaksajanMaakoodi(QStringLiteral("FI"));
    sepa.LisaaGrpHdr();
    sepa.setMaksajanIBAN(MaksajanIBAN);
    sepa.setVeloitusPaiva(QDate(2015, 3, 4));
    sepa.LisaaPmtInf();
    // The name "Saaja" appears in the expected BIC error texts in saajanBIC_data.
    sepa.setSaajanNimi(QStringLiteral("Saaja"));
    // The payee's country is foreign to the payer, which saajanBIC relies on for the
    // foreign-account rows.
    sepa.setSaajanMaakoodi(QStringLiteral("SE"));
}

// Walks a slash-separated path one child name at a time and requires exactly one match at every
// step. For example, "CdtTrfTxInf/Amt/InstdAmt" takes three steps, and a missing or repeated
// element at any of them throws std::runtime_error naming that step, which ends the test instead
// of reading a wrong node.
const XmlElementti &ainoa(const XmlElementti &vanhempi, const QString &polku)
{
    const XmlElementti *solmu = &vanhempi;
    for (const QString &nimi : polku.split(QLatin1Char('/'))) {
        const QList<const XmlElementti *> lapset = solmu->lapset(nimi);
        if (lapset.size() != 1)
            throw std::runtime_error(("no single " + nimi).toStdString());
        solmu = lapset.first();
    }
    return *solmu;
}

// The document checked against the message schema kept with the tests:
// the errors, empty when it conforms.
QString skeemanVirheet(const XmlDokumentti &dokumentti)
{
    // The temporary directory and the written file are removed when it goes out of scope, so the
    // schema check has to run and return before this function does.
    QTemporaryDir kansio;
    const QString polku = kansio.filePath(QStringLiteral("maksut.xml"));
    QFile tiedosto(polku);
    // A write failure is returned as the error text, so QVERIFY2 fails and prints the path.
    if (!tiedosto.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + polku;
    tiedosto.write(dokumentti.teksti());
    tiedosto.close();
    // Returns the text from SepaSkeemavirheet; the tests treat an empty result as "the document
    // conforms".
    return SepaSkeemavirheet(polku);
}

} // namespace

// QtTest runs every private slot as a test function, runs a *_data slot first to supply rows to
// the slot of the same name, and calls cleanup after each test function.
class TstSepaMaksut : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void kultainenTiedosto();
    void skeemanMukainen();
    void lapsetEnsikosketuksenJarjestyksessa();
    void tyhjatElementit();
    void tarkistukset_data();
    void tarkistukset();
    void maakoodiIlmanValilyonteja();
    void saajanBIC_data();
    void saajanBIC();
    void muutMaksut();
    void summaTarkasti_data();
    void summaTarkasti();
    void kiinteaVeloituspaivaMenneisyydessa();
    void viestiIlmanValilyonteja();
    void saajanMaakoodiPuuttuu();
    void tunnisteet_data();
    void tunnisteet();
    void lohkojenTunnisteetPitkastaTunnisteesta();
    void pankinMerkisto();
    void ulkomaisetSaajatOmissaLohkoissa_data();
    void ulkomaisetSaajatOmissaLohkoissa();
    void eiLuettavaa_data();
    void eiLuettavaa();
    void nimetIlmanReunavalilyonteja();
    void pitkaOsoiterivi_data();
    void pitkaOsoiterivi();
    void muunnetutSkeemanMukaisia();
};

void TstSepaMaksut::cleanup()
{
    // TallentavaEsittaja lives on the test function's stack, so the global presenter is reset here
    // before a later test could reach a dangling pointer.
    AsetaMuistioEsittaja(nullptr);
}

void TstSepaMaksut::kultainenTiedosto()
{
    // Pins the clock so the creation time and identifiers in the output match the golden file.
    Clock::FixedScope kello(Nyt);
    XmlDokumentti dokumentti;
    QList<SepaMaksu> maksut = kaksiMaksua();
    // TaytaSepaAineisto writes back into maksut: the checks below read the reordered list and the
    // debit dates it set.
    TaytaSepaAineisto(dokumentti, aineisto(), maksut);
    const QByteArray teksti = dokumentti.teksti();

    // The expected file is found through an environment variable that holds the source tree root;
    // if it is unset or wrong, the QVERIFY below fails before the comparison.
    const QString kultainen = QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")) + "/tests/filings/payments/sepa_kaksi_maksua.xml";
    QVERIFY(QFileInfo::exists(kultainen));
    // Compared as QString so that a failure prints readable text instead of byte arrays.
    QCOMPARE(QString::fromUtf8(teksti), QString::fromUtf8(tiedostonSisalto(kultainen)));

    const QList<QByteArray> rivit = teksti.split('\n');
    QCOMPARE(rivit.at(0), QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    // The third line is the message element, indented two spaces under the root element.
    QCOMPARE(rivit.at(2), QByteArray("  <pain.001.001.02>"));
    // Payments in due-date order, each with its block's date.
    QCOMPARE(maksut.at(0).Nro, 7);
    QCOMPARE(maksut.at(0).VeloitusPVM, QDate(2015, 3, 4));
    QCOMPARE(maksut.at(1).VeloitusPVM, QDate(2015, 3, 6));
}

// The file is checked against the ISO schema kept in the tests' own tree:
// it needs nothing beside the clone, and a missing schema is a failure.
void TstSepaMaksut::skeemanMukainen()
{
    // A missing schema fails here with its path, instead of skeemanVirheet reporting a validator
    // error.
    QVERIFY2(QFileInfo::exists(SepaSkeema()), qPrintable(SepaSkeema()));
    Clock::FixedScope kello(Nyt);
    XmlDokumentti dokumentti;
    QList<SepaMaksu> maksut = kaksiMaksua();
    TaytaSepaAineisto(dokumentti, aineisto(), maksut);
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

void TstSepaMaksut::lapsetEnsikosketuksenJarjestyksessa()
{
    XmlDokumentti dokumentti;
    // lapsi returns the child with that name and creates it when there is none, so this chain
    // builds root, message and group header in one expression.
    XmlElementti &otsake = Sepa::Juuri(dokumentti).lapsi(Sepa::Sanoma).lapsi(QStringLiteral("GrpHdr"));
    otsake.asetaLapsenTeksti(QStringLiteral("CreDtTm"), QStringLiteral("x"));
    otsake.asetaLapsenTeksti(QStringLiteral("MsgId"), QStringLiteral("1"));
    // Setting CreDtTm again replaces its text in place; the expected list shows it keeps its first
    // position with the value "y".
    otsake.asetaLapsenTeksti(QStringLiteral("CreDtTm"), QStringLiteral("y"));
    otsake.asetaLapsenLuku(QStringLiteral("NbOfTxs"), 12);
    // Checks that a number stored with asetaLapsenLuku reads back unchanged through lapsenLuku.
    QCOMPARE(otsake.lapsenLuku(QStringLiteral("NbOfTxs")), 12);
    QStringList nimet;
    for (const XmlElementti *lapsi : otsake.lapset())
        nimet << lapsi->nimi() + QLatin1Char('=') + lapsi->teksti();
    // Children come out in the order their names were first used, not sorted and not moved by a
    // later write.
    QCOMPARE(nimet, QStringList({QStringLiteral("CreDtTm=y"), QStringLiteral("MsgId=1"), QStringLiteral("NbOfTxs=12")}));

    // A repeated child is always appended, after children of other names too.
    XmlElementti &sanoma = Sepa::Juuri(dokumentti).lapsi(Sepa::Sanoma);
    sanoma.lisaa(QStringLiteral("PmtInf"));
    sanoma.lapsi(QStringLiteral("Muu"));
    sanoma.lisaa(QStringLiteral("PmtInf"));
    nimet.clear();
    for (const XmlElementti *lapsi : sanoma.lapset())
        nimet << lapsi->nimi();
    QCOMPARE(nimet, QStringList({QStringLiteral("GrpHdr"), QStringLiteral("PmtInf"), QStringLiteral("Muu"),
                                 QStringLiteral("PmtInf")}));
    // lapset with a name filters to that name and keeps both appended PmtInf elements.
    QCOMPARE(sanoma.lapset(QStringLiteral("PmtInf")).size(), 2);
}

void TstSepaMaksut::tyhjatElementit()
{
    XmlDokumentti dokumentti;
    // lisaa on the root adds a child directly under it; the expected output shows the root is
    // written as Document.
    XmlElementti &siirto = Sepa::Juuri(dokumentti).lisaa(QStringLiteral("CdtTrfTxInf"));
    siirto.lapsi(QStringLiteral("PmtTpInf"));
    siirto.lapsi(QStringLiteral("RmtInf"));
    siirto.lapsi(QStringLiteral("Amt")).lapsi(QStringLiteral("InstdAmt")).asetaAttribuutti(QStringLiteral("Ccy"), QStringLiteral("EUR"));
    // Elements with no children and no text are written self-closing, attributes stay inside the
    // tag, nesting indents by two spaces, and the text ends with a newline.
    QCOMPARE(QString::fromUtf8(dokumentti.teksti()), QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Document>\n"
        "  <CdtTrfTxInf>\n"
        "    <PmtTpInf/>\n"
        "    <RmtInf/>\n"
        "    <Amt>\n"
        "      <InstdAmt Ccy=\"EUR\"/>\n"
        "    </Amt>\n"
        "  </CdtTrfTxInf>\n"
        "</Document>\n"));
}

void TstSepaMaksut::tarkistukset_data()
{
    // Each row's tag starts with the name of the field under test; the row supplies a value that
    // must be refused, its exact error text, and a valid value that is set first.
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QString>("virhe");
    QTest::addColumn<QString>("oikeaArvo");
    // Each expected message joins the field's error and this trailer with a carriage return.
    const QString eiMuodostettu = QStringLiteral("\rMaksuaineistoa ei muodostettu.");
    QTest::newRow("MaksajanIBAN") << "FI2212345600000785"
                                  << "Maksajan IBAN-tilinumero on väärin." + eiMuodostettu << MaksajanIBAN;
    QTest::newRow("MaksajanIBAN empty") << "" << "Maksajan IBAN-tilinumero on väärin." + eiMuodostettu << MaksajanIBAN;
    QTest::newRow("SaajanIBAN") << "FI2212345600000785"
                                << "Maksunsaajan IBAN-tilinumero on väärin." + eiMuodostettu << MaksajanIBAN;
    // Lower case and blanks on their own are normalised (see saajanBIC), so this row is refused
    // for the account itself, as its tag says.
    QTest::newRow("SaajanIBAN lower case, wrong") << "fi22 1234 5600 0007 85"
                                                  << "Maksunsaajan IBAN-tilinumero on väärin." + eiMuodostettu << MaksajanIBAN;
    QTest::newRow("MaksajanMaakoodi") << "FIN"
                                      << "Maksajalta puuttuu maakoodi tai se on virheellinen." + eiMuodostettu << "FI";
    // A country code of only a blank is refused like a wrong one.
    QTest::newRow("MaksajanMaakoodi empty") << " "
                                            << "Maksajalta puuttuu maakoodi tai se on virheellinen." + eiMuodostettu << "FI";
    QTest::newRow("SaajanMaakoodi")
        << "F" << "Maksunsaajalta ja laskulta puuttuu maakoodi tai se on virheellinen." + eiMuodostettu << "SE";
    // Only an empty account identifier is tried; the refusal text says the identifier is missing.
    QTest::newRow("TunnusSepa") << "" << "Tililtä puuttuu tilin tunnus." + eiMuodostettu << "123";
}

void TstSepaMaksut::tarkistukset()
{
    QFETCH(QString, arvo);
    QFETCH(QString, virhe);
    QFETCH(QString, oikeaArvo);
    // The first word of the data tag picks the setter and reader, e.g. "MaksajanIBAN empty" gives
    // "MaksajanIBAN".
    const QString kentta = QString::fromLatin1(QTest::currentDataTag()).section(QLatin1Char(' '), 0, 0);
    TSepaMaksut sepa;
    const QHash<QString, std::function<void(const QString &)>> asettajat = {
        {QStringLiteral("MaksajanIBAN"), [&](const QString &a) { sepa.setMaksajanIBAN(a); }},
        {QStringLiteral("SaajanIBAN"), [&](const QString &a) { sepa.setSaajanIBAN(a); }},
        {QStringLiteral("MaksajanMaakoodi"), [&](const QString &a) { sepa.setMaksajanMaakoodi(a); }},
        {QStringLiteral("SaajanMaakoodi"), [&](const QString &a) { sepa.setSaajanMaakoodi(a); }},
        {QStringLiteral("TunnusSepa"), [&](const QString &a) { sepa.setTunnusSepa(a); }},
    };
    const QHash<QString, std::function<QString()>> lukijat = {
        {QStringLiteral("MaksajanIBAN"), [&] { return sepa.MaksajanIBAN(); }},
        {QStringLiteral("SaajanIBAN"), [&] { return sepa.SaajanIBAN(); }},
        {QStringLiteral("MaksajanMaakoodi"), [&] { return sepa.MaksajanMaakoodi(); }},
        {QStringLiteral("SaajanMaakoodi"), [&] { return sepa.SaajanMaakoodi(); }},
        {QStringLiteral("TunnusSepa"), [&] { return sepa.TunnusSepa(); }},
    };
    // Setting the valid value first lets the read-back at the end show that a refused value leaves
    // the earlier one in place.
    asettajat.value(kentta)(oikeaArvo);
    try {
        // The setter must throw SepaVirhe; any other exception escapes to QtTest as a failure.
        asettajat.value(kentta)(arvo);
        QFAIL("no exception");
    } catch (const SepaVirhe &e) {
        QCOMPARE(e.viesti(), virhe);
    }
    QCOMPARE(lukijat.value(kentta)(), oikeaArvo);
}

void TstSepaMaksut::maakoodiIlmanValilyonteja()
{
    TSepaMaksut sepa;
    // Blanks are removed anywhere in the code, not only at the ends.
    sepa.setMaksajanMaakoodi(QStringLiteral(" F I "));
    QCOMPARE(sepa.MaksajanMaakoodi(), QStringLiteral("FI"));
    // A foreign or empty payee account is taken as it is.
    sepa.setSaajanIBAN(QStringLiteral("SE4550000000058398257466"));
    QCOMPARE(sepa.SaajanIBAN(), QStringLiteral("SE4550000000058398257466"));
    sepa.setSaajanIBAN(QString());
    QCOMPARE(sepa.SaajanIBAN(), QString());
}

void TstSepaMaksut::saajanBIC_data()
{
    // 0 and 1 are passed as the payment type; rows of type 0 look the BIC up from a Finnish
    // account number, while rows of type 1 use the given BIC unchanged and fail without one.
    QTest::addColumn<int>("maksutyyppi");
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QString>("bic");
    QTest::addColumn<QString>("tulos");
    QTest::addColumn<QString>("virhe");
    // For a Finnish account, the BIC found from the account's bank code wins over the stored one.
    QTest::newRow("salary, Finnish IBAN: by bank code") << 0 << "FI2112345600000785" << "OKOYFIHH" << "NDEAFIHH" << "";
    QTest::newRow("salary, Holvi") << 0 << "FI7579900000000001" << "" << "HOLVFIHH" << "";
    // The account is normalised to upper case without blanks before the lookup.
    QTest::newRow("salary, with blanks in lower case") << 0 << "fi03 8000 1700 0000 12" << "" << "DABAFIHH" << "";
    // When the code is not found, the stored BIC is used only if it has the expected form; the
    // next row shows lower case is refused rather than converted.
    QTest::newRow("salary, code not in the table: stored BIC") << 0 << "FI2090000000000001" << "PANKFIHH" << "PANKFIHH" << "";
    QTest::newRow("salary, code not in the table, stored BIC not of the form")
        << 0 << "FI2090000000000001" << "pankfihh" << ""
        << "Maksulta puuttuu pankin BIC.\rPalkansaaja : Saaja\rMaksuaineistoa ei muodostettu.";
    QTest::newRow("salary, code not in the table, no BIC")
        << 0 << "FI2090000000000001" << "" << ""
        << "Maksulta puuttuu pankin BIC.\rPalkansaaja : Saaja\rMaksuaineistoa ei muodostettu.";
    // A foreign account cannot be looked up, so it needs a given BIC and has its own error text.
    QTest::newRow("salary, foreign with BIC") << 0 << "SE4550000000058398257466" << "ESSESESS" << "ESSESESS" << "";
    QTest::newRow("salary, foreign without BIC")
        << 0 << "SE4550000000058398257466" << "" << ""
        << "Ulkomaan maksulta puuttuu pankin BIC. Lisää se laskulle.\rMaksun saaja : Saaja\rMaksuaineistoa ei muodostettu.";
    QTest::newRow("other, BIC as given") << 1 << "FI2112345600000785" << "OKOYFIHH" << "OKOYFIHH" << "";
    QTest::newRow("other, no BIC") << 1 << "FI2112345600000785" << "" << ""
                                   << "Maksulta puuttuu pankin BIC.\rPalkansaaja : Saaja\rMaksuaineistoa ei muodostettu.";
}

void TstSepaMaksut::saajanBIC()
{
    QFETCH(int, maksutyyppi);
    QFETCH(QString, iban);
    QFETCH(QString, bic);
    QFETCH(QString, tulos);
    QFETCH(QString, virhe);
    XmlDokumentti dokumentti;
    TSepaMaksut sepa;
    // The data column is an int; it is narrowed to the quint8 that setMaksutyyppi takes.
    valmisteleSiirto(sepa, dokumentti, quint8(maksutyyppi));
    sepa.setSaajanIBAN(iban);
    sepa.setSaajanBIC(bic);
    // Taken before the attempt so the error branch can check that a refused transfer left no
    // CdtTrfTxInf in the block.
    const XmlElementti &lohko = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf"));
    if (!virhe.isEmpty()) {
        try {
            sepa.LisaaCdtTrfTxInf();
            QFAIL("no exception");
        } catch (const SepaVirhe &e) {
            QCOMPARE(e.viesti(), virhe);
        }
        // The BIC check happens before the transfer element is added, so a failure leaves the
        // block as valvisteleSiirto made it.
        QVERIFY(lohko.lapset(QStringLiteral("CdtTrfTxInf")).isEmpty());
        return;
    }
    sepa.LisaaCdtTrfTxInf();
    // The BIC sits four levels down in the transfer, under the creditor agent.
    QCOMPARE(ainoa(lohko, QStringLiteral("CdtTrfTxInf/CdtrAgt/FinInstnId/BIC")).teksti(), tulos);
}

void TstSepaMaksut::muutMaksut()
{
    XmlDokumentti dokumentti;
    TSepaMaksut sepa;
    valmisteleSiirto(sepa, dokumentti, TSepaMaksut::MuutMaksut);
    sepa.setSaajanIBAN(QStringLiteral("FI2112345600000785"));
    sepa.setSaajanBIC(QStringLiteral("NDEAFIHH"));
    // A personal identifier and reference method 3 are set, yet the checks below expect neither to
    // produce content for this type.
    sepa.setHenkilotunnus(QStringLiteral("010170-123F"));
    sepa.setViitetapa(3);
    sepa.LisaaCdtTrfTxInf();
    const XmlElementti &lohko = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf"));
    // No payment-type element is written in the block for this type.
    QVERIFY(lohko.lapset(QStringLiteral("PmtTpInf")).isEmpty());
    const XmlElementti &saaja = ainoa(lohko, QStringLiteral("CdtTrfTxInf/Cdtr"));
    QVERIFY(saaja.lapset(QStringLiteral("Id")).isEmpty());
    // RmtInf is written but stays empty, since no reference text was set.
    QVERIFY(ainoa(lohko, QStringLiteral("CdtTrfTxInf/RmtInf")).lapset().isEmpty());
    // With no setSumma call, the amount is written as zero with two decimals.
    QCOMPARE(ainoa(lohko, QStringLiteral("CdtTrfTxInf/Amt/InstdAmt")).teksti(), QStringLiteral("0.00"));
}

void TstSepaMaksut::summaTarkasti_data()
{
    QTest::addColumn<double>("summa");
    QTest::addColumn<QString>("teksti");
    // Amounts whose binary value lies just below the cent.
    QTest::newRow("1.15") << 1.15 << QStringLiteral("1.15");
    QTest::newRow("0.29") << 0.29 << QStringLiteral("0.29");
    QTest::newRow("4883.15") << 4883.15 << QStringLiteral("4883.15");
    // Large amounts keep all their digits, with no thousands separators and two decimals.
    QTest::newRow("no grouping") << 1234567.8 << QStringLiteral("1234567.80");
}

void TstSepaMaksut::summaTarkasti()
{
    QFETCH(double, summa);
    QFETCH(QString, teksti);
    XmlDokumentti dokumentti;
    TSepaMaksut sepa;
    valmisteleSiirto(sepa, dokumentti, TSepaMaksut::MuutMaksut);
    sepa.setSaajanIBAN(QStringLiteral("FI2112345600000785"));
    sepa.setSaajanBIC(QStringLiteral("NDEAFIHH"));
    // The amount goes in as a double, so formatting has to round to the cent rather than truncate
    // the binary value.
    sepa.setSumma(summa);
    sepa.LisaaCdtTrfTxInf();
    const XmlElementti &lohko = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf"));
    QCOMPARE(ainoa(lohko, QStringLiteral("CdtTrfTxInf/Amt/InstdAmt")).teksti(), teksti);
}

void TstSepaMaksut::kiinteaVeloituspaivaMenneisyydessa()
{
    Clock::FixedScope kello(Nyt);
    SepaAineisto a = aineisto();
    // A fixed debit date one day before the pinned clock, which is already in the past.
    a.VeloitusPaiva = Nyt.date().addDays(-1);
    XmlDokumentti dokumentti;
    QList<SepaMaksu> maksut = kaksiMaksua();
    TaytaSepaAineisto(dokumentti, a, maksut);
    const XmlElementti &sanoma = ainoa(*dokumentti.juuri(), Sepa::Sanoma);
    // With a fixed date, both payments share one block even though their due dates differ.
    QCOMPARE(sanoma.lapset(QStringLiteral("PmtInf")).size(), 1);
    const XmlElementti &lohko = ainoa(sanoma, QStringLiteral("PmtInf"));
    // The past date is replaced by the clock's current date.
    QCOMPARE(ainoa(lohko, QStringLiteral("ReqdExctnDt")).teksti(), QStringLiteral("2015-03-02"));
    QCOMPARE(lohko.lapset(QStringLiteral("CdtTrfTxInf")).size(), 2);
    // NbOfTxs counts transfers over the whole message, here the two in the single block.
    QCOMPARE(ainoa(sanoma, QStringLiteral("GrpHdr/NbOfTxs")).teksti(), QStringLiteral("2"));
    // Each payment's VeloitusPVM is overwritten with the date actually used.
    for (const SepaMaksu &m : maksut)
        QCOMPARE(m.VeloitusPVM, Nyt.date());
}

void TstSepaMaksut::viestiIlmanValilyonteja()
{
    Clock::FixedScope kello(Nyt);
    QList<SepaMaksu> maksut = {maksu(3, QDate(2015, 3, 4), QStringLiteral("A"), QStringLiteral("FI2112345600000785"))};
    // An RF creditor reference given with groups of four separated by blanks.
    maksut[0].ViiteTapa = 7;
    maksut[0].Viite = QStringLiteral("RF18 5390 0754 7034");
    maksut[0].LaskunSumma = 50.0;
    XmlDokumentti dokumentti;
    TaytaSepaAineisto(dokumentti, aineisto(), maksut);
    const XmlElementti &siirto = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf/CdtTrfTxInf"));
    // The blanks are removed, so the reference goes out as one run of characters.
    QCOMPARE(ainoa(siirto, QStringLiteral("RmtInf/Ustrd")).teksti(), QStringLiteral("RF18539007547034"));
    // InstrId is the payment number, a blank, and the pinned time as day.month.year
    // hours:minutes:seconds.
    QCOMPARE(ainoa(siirto, QStringLiteral("PmtId/InstrId")).teksti(), QStringLiteral("3 02.03.2015 14:05:09"));
    // EndToEndId combines LaskuNro (30) and Nro (3); ulkomaisetSaajatOmissaLohkoissa reads Nro
    // back as the text after the last colon.
    QCOMPARE(ainoa(siirto, QStringLiteral("PmtId/EndToEndId")).teksti(), QStringLiteral("Hlo:30 / PalkkaNro:3"));
}

void TstSepaMaksut::saajanMaakoodiPuuttuu()
{
    TallentavaEsittaja esittaja;
    // Installed on this stack frame; cleanup clears it after the test.
    AsetaMuistioEsittaja(&esittaja);
    QList<SepaMaksu> maksut = kaksiMaksua();
    // maksut[1] is payment 7, and it is given a three-letter country code.
    maksut[1].Maakoodi = QStringLiteral("FIN");
    XmlDokumentti dokumentti;
    try {
        TaytaSepaAineisto(dokumentti, aineisto(), maksut);
        QFAIL("no exception");
    } catch (const SepaVirhe &e) {
        QCOMPARE(e.viesti(), QStringLiteral("Maksunsaajalta ja laskulta puuttuu maakoodi tai se on virheellinen."
                                            "\rMaksuaineistoa ei muodostettu."));
    }
    // A box naming payment 7 is shown before the exception is thrown, and the exception's message
    // itself does not name the payment.
    QCOMPARE(esittaja.viestit, QStringList(QStringLiteral("Korjaa laskulle numero : 7maksunsaajan valtio / maakoodi")));
}

// What the banks accept as an identifier; a refused one is never set.
void TstSepaMaksut::tunnisteet_data()
{
    QTest::addColumn<QString>("tunniste");
    QTest::addColumn<bool>("kelpaa");
    // The setters leave a missing or long identifier to the document's check.
    QTest::addColumn<bool>("asetetaan");
    // Dots, colons and blanks are allowed, so a date-and-time identifier passes.
    QTest::newRow("proposal") << "02.03.2015 14:05:09" << true << true;
    QTest::newRow("every allowed sign") << "Palkat 3/2015 (A-b) ?:.,'+" << true << true;
    QTest::newRow("35 characters") << QString(35, u'x') << true << true;
    QTest::newRow("a with diaeresis") << "Palkat elokuu ä" << false << false;
    QTest::newRow("o with diaeresis") << "Ö" << false << false;
    QTest::newRow("a with ring") << "Åsa" << false << false;
    QTest::newRow("ampersand") << "A & B" << false << false;
    QTest::newRow("underscore") << "palkat_3" << false << false;
    // 36 characters is one over the limit that the previous row reaches; the setters still accept
    // it, as the column comment explains.
    QTest::newRow("36 characters") << QString(36, u'x') << false << true;
    QTest::newRow("empty") << "" << false << true;
    QTest::newRow("blanks") << "   " << false << true;
    // A slash is allowed inside an identifier but not at either end, and never twice in a row.
    QTest::newRow("slash first") << "/palkat" << false << false;
    QTest::newRow("slash last") << "palkat/" << false << false;
    QTest::newRow("double slash") << "palkat//3" << false << false;
}

void TstSepaMaksut::tunnisteet()
{
    QFETCH(QString, tunniste);
    QFETCH(bool, kelpaa);
    QFETCH(bool, asetetaan);
    // SepaTunnisteenVirhe returns an empty string for an identifier it accepts.
    const QString virhe = SepaTunnisteenVirhe(tunniste);
    QCOMPARE(virhe.isEmpty(), kelpaa);
    if (!kelpaa) {
        QVERIFY(virhe.startsWith(QStringLiteral("Tunniste \"") + tunniste + QStringLiteral("\" ei kelpaa pankille.")));
        QVERIFY(virhe.endsWith(QStringLiteral("\rMaksuaineistoa ei muodostettu.")));
    }
    // The three identifier setters are held to the same rules, each tried on a fresh TSepaMaksut.
    const QList<std::function<void(TSepaMaksut &, const QString &)>> asettajat = {
        [](TSepaMaksut &s, const QString &t) { s.setSanomaTunnus(t); },
        [](TSepaMaksut &s, const QString &t) { s.setMaksuTunnus(t); },
        [](TSepaMaksut &s, const QString &t) { s.setEndToEndTunnus(t); },
    };
    for (const auto &aseta : asettajat) {
        TSepaMaksut sepa;
        try {
            // When a setter refuses, its message has to equal the checker's, so both follow one
            // rule.
            aseta(sepa, tunniste);
            QVERIFY(asetetaan);
        } catch (const SepaVirhe &e) {
            QVERIFY(!asetetaan);
            QCOMPARE(e.viesti(), virhe);
        }
    }
}

// A file identifier of the full 35 characters: each block's identifier is
// cut to fit with its number, and the blocks' identifiers differ.
void TstSepaMaksut::lohkojenTunnisteetPitkastaTunnisteesta()
{
    Clock::FixedScope kello(Nyt);
    SepaAineisto a = aineisto();
    // Two payments on different due dates make two blocks, each needing its own identifier.
    a.AineistoTunniste = QStringLiteral("PALKAT MAALISKUU 2015 TILA 12345678");
    QCOMPARE(a.AineistoTunniste.size(), 35);
    XmlDokumentti dokumentti;
    QList<SepaMaksu> maksut = kaksiMaksua();
    TaytaSepaAineisto(dokumentti, a, maksut);
    const XmlElementti &sanoma = ainoa(*dokumentti.juuri(), Sepa::Sanoma);
    // The message identifier is the file identifier unchanged.
    QCOMPARE(ainoa(sanoma, QStringLiteral("GrpHdr/MsgId")).teksti(), a.AineistoTunniste);
    QStringList tunnisteet;
    for (const XmlElementti *lohko : sanoma.lapset(QStringLiteral("PmtInf"))) {
        tunnisteet << ainoa(*lohko, QStringLiteral("PmtInfId")).teksti();
        // Each block sets ChrgBr to SLEV.
        QCOMPARE(ainoa(*lohko, QStringLiteral("ChrgBr")).teksti(), QStringLiteral("SLEV"));
    }
    // The identifier is cut to 33 characters and "-" plus the block number is appended: 33 + 2 =
    // 35, so "12345678" ends as "123456-1" and "123456-2".
    QCOMPARE(tunnisteet, (QStringList {QStringLiteral("PALKAT MAALISKUU 2015 TILA 123456-1"),
                                       QStringLiteral("PALKAT MAALISKUU 2015 TILA 123456-2")}));
}

// Names and messages outside the banks' Latin set go out as the EPC's
// conversion table has them, and the caller learns what the bank reads.
void TstSepaMaksut::pankinMerkisto()
{
    Clock::FixedScope kello(Nyt);
    SepaMaksu latvialainen = maksu(3, QDate(2015, 3, 4), QStringLiteral("\u0160mits \u017Danis"),
                                   QStringLiteral("FI2112345600000785"));
    latvialainen.ViiteTapa = 5;
    latvialainen.Viite = QStringLiteral("Palkka & lisät");
    latvialainen.ToiKatuOs = QStringLiteral("Br\u012Bv\u012Bbas iela 1");
    latvialainen.LaskunSumma = 10;
    SepaMaksu irlantilainen = maksu(4, QDate(2015, 3, 4), QStringLiteral("O\u2019Brien Se\u00E1n"),
                                    QStringLiteral("FI2147345600000781"));
    irlantilainen.LaskunSumma = 20;
    irlantilainen.ViiteTapa = 5;
    irlantilainen.Viite = QStringLiteral("Palkka");
    QList<SepaMaksu> maksut = {latvialainen, irlantilainen};
    XmlDokumentti dokumentti;
    // TaytaSepaAineisto returns one line for each field it changed. Each line names the payment,
    // LaskuNro and the converted name, then the field with its old and new text; fields left as
    // they were produce no line.
    const QStringList muunnokset = TaytaSepaAineisto(dokumentti, aineisto(), maksut);
    const XmlElementti &lohko = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf"));
    const QList<const XmlElementti *> siirrot = lohko.lapset(QStringLiteral("CdtTrfTxInf"));
    QCOMPARE(siirrot.size(), 2);
    QCOMPARE(ainoa(*siirrot.at(0), QStringLiteral("Cdtr/Nm")).teksti(), QStringLiteral("Smits Zanis"));
    QCOMPARE(ainoa(*siirrot.at(0), QStringLiteral("Cdtr/PstlAdr/AdrLine")).teksti(), QStringLiteral("Brivibas iela 1"));
    // The ampersand becomes a plus sign while the Finnish letter stays, and the message is
    // reported as changed.
    QCOMPARE(ainoa(*siirrot.at(0), QStringLiteral("RmtInf/Ustrd")).teksti(), QStringLiteral("Palkka + lisät"));
    // The typographic apostrophe becomes a plain one and the accented letter loses its accent.
    QCOMPARE(ainoa(*siirrot.at(1), QStringLiteral("Cdtr/Nm")).teksti(), QStringLiteral("O'Brien Sean"));
    // The payer's Finnish letters are the banks' own.
    QCOMPARE(ainoa(lohko, QStringLiteral("Dbtr/Nm")).teksti(), QStringLiteral("Mäkelän Tila Oy"));
    // The lines come in payment order and, within a payment, name, address and message. The second
    // payment's message needs no change, and the payer name produces no line.
    QCOMPARE(muunnokset,
             (QStringList {
                 QStringLiteral("Palkka 3, työntekijä 30 Smits Zanis: nimi \"\u0160mits \u017Danis\" -> \"Smits Zanis\""),
                 QStringLiteral("Palkka 3, työntekijä 30 Smits Zanis: osoite \"Br\u012Bv\u012Bbas iela 1\" -> \"Brivibas iela 1\""),
                 QStringLiteral("Palkka 3, työntekijä 30 Smits Zanis: viesti \"Palkka & lisät\" -> \"Palkka + lisät\""),
                 QStringLiteral("Palkka 4, työntekijä 40 O'Brien Sean: nimi \"O\u2019Brien Se\u00E1n\" -> \"O'Brien Sean\""),
             }));
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

// SALA marks salaries paid within Finland: a payee abroad is paid in a block
// of its own without the category, on each date and on a fixed date alike.
void TstSepaMaksut::ulkomaisetSaajatOmissaLohkoissa_data()
{
    QTest::addColumn<QDate>("kiintea");
    QTest::addColumn<QStringList>("lohkot");
    // A null date means each payment's own due date. Each entry reads: execution date, category or
    // "-" when the block has none, then the Nro of each transfer in the block.
    QTest::newRow("own dates") << QDate() << QStringList {"2015-03-04 SALA 1", "2015-03-04 - 2", "2015-03-06 SALA 3"};
    // With a fixed date, the two domestic payments share one SALA block, and the payment abroad
    // still gets its own block.
    QTest::newRow("fixed date") << QDate(2015, 3, 5) << QStringList {"2015-03-05 SALA 1 3", "2015-03-05 - 2"};
}

void TstSepaMaksut::ulkomaisetSaajatOmissaLohkoissa()
{
    QFETCH(QDate, kiintea);
    QFETCH(QStringList, lohkot);
    Clock::FixedScope kello(Nyt);
    SepaMaksu ruotsiin = maksu(2, QDate(2015, 3, 4), QStringLiteral("Berg Bo"), QStringLiteral("SE4550000000058398257466"));
    ruotsiin.ToiTiliBIC = QStringLiteral("ESSESESS");
    ruotsiin.Maakoodi = QStringLiteral("SE");
    // Given out of order on purpose; the expected blocks put the domestic block of a date before
    // the foreign one of the same date.
    QList<SepaMaksu> maksut = {maksu(3, QDate(2015, 3, 6), QStringLiteral("C"), QStringLiteral("FI2147345600000781")),
                               ruotsiin,
                               maksu(1, QDate(2015, 3, 4), QStringLiteral("A"), QStringLiteral("FI2112345600000785"))};
    for (SepaMaksu &m : maksut) {
        m.LaskunSumma = 10;
        m.ViiteTapa = 5;
        m.Viite = QStringLiteral("Palkka");
    }
    SepaAineisto a = aineisto();
    a.VeloitusPaiva = kiintea;
    XmlDokumentti dokumentti;
    TaytaSepaAineisto(dokumentti, a, maksut);
    QStringList saadut;
    for (const XmlElementti *lohko : ainoa(*dokumentti.juuri(), Sepa::Sanoma).lapset(QStringLiteral("PmtInf"))) {
        // A block with no PmtTpInf is shown as "-", otherwise by its category purpose.
        const QList<const XmlElementti *> luokka = lohko->lapset(QStringLiteral("PmtTpInf"));
        QString kuvaus = ainoa(*lohko, QStringLiteral("ReqdExctnDt")).teksti() + u' '
            + (luokka.isEmpty() ? QStringLiteral("-") : ainoa(*luokka.first(), QStringLiteral("CtgyPurp")).teksti());
        for (const XmlElementti *siirto : lohko->lapset(QStringLiteral("CdtTrfTxInf")))
            kuvaus += u' ' + ainoa(*siirto, QStringLiteral("PmtId/EndToEndId")).teksti().section(u':', -1);
        saadut << kuvaus;
    }
    QCOMPARE(saadut, lohkot);
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

// A name or address line with no letter or digit left once converted is
// refused before the document is filled, naming whose and which field.
void TstSepaMaksut::eiLuettavaa_data()
{
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QString>("viesti");
    // Builds the refusal text: whose field, the original value, what the bank would get instead,
    // and an instruction on what to correct, followed by the usual trailer.
    const auto viesti = [](const QString &kenen, const QString &arvo, const QString &pankille, const QString &korjaa) {
        return kenen + QStringLiteral(" \"") + arvo
               + QStringLiteral("\" ei ole yhtään kirjainta eikä numeroa, jonka pankki voisi lukea: pankki saisi siitä vain \"")
               + pankille + QStringLiteral("\". ") + korjaa + QStringLiteral("\rMaksuaineistoa ei muodostettu.");
    };
    const QString korjaa = QStringLiteral("Korjaa se työntekijän tietoihin.");
    const QString nimessa = QStringLiteral("Työntekijän 30 (palkka 3) nimessä");
    QTest::newRow("emoji name") << "nimi" << QStringLiteral("\U0001F600")
                                << viesti(nimessa, QStringLiteral("\U0001F600"), ".", korjaa);
    // In this row's expected text, each sign the bank cannot read becomes "." and the ampersand
    // becomes "+", leaving ". + .", which has no letter or digit.
    QTest::newRow("signs only") << "nimi" << QStringLiteral("\u2605 & \u00A7")
                                << viesti(nimessa, QStringLiteral("\u2605 & \u00A7"), ". + .", korjaa);
    QTest::newRow("street") << "osoite" << QStringLiteral("\u2605\u2605")
                            << viesti(QStringLiteral("Työntekijän 30 (palkka 3) osoitteessa"), QStringLiteral("\u2605\u2605"),
                                      "..", korjaa);
    QTest::newRow("post office") << "postitoimipaikka" << QStringLiteral("\u00A7")
                                 << viesti(QStringLiteral("Työntekijän 30 (palkka 3) postitoimipaikassa"),
                                           QStringLiteral("\u00A7"), ".", korjaa);
    // A message field gets its own instruction: correct it or leave it empty.
    QTest::newRow("message of emoji") << "viesti" << QStringLiteral("\U0001F600\U0001F600")
                                      << viesti(QStringLiteral("Työntekijän 30 (palkka 3) viestissä"),
                                                QStringLiteral("\U0001F600\U0001F600"), "..",
                                                QStringLiteral("Korjaa viesti tai jätä se tyhjäksi."));
    // A payer name is refused with an instruction to fix the company's name.
    QTest::newRow("payer") << "maksaja" << QStringLiteral("\U0001F33E")
                           << viesti(QStringLiteral("Maksajan nimessä"), QStringLiteral("\U0001F33E"), ".",
                                     QStringLiteral("Korjaa yrityksen nimi yrityksen tietoihin."));
}

void TstSepaMaksut::eiLuettavaa()
{
    QFETCH(QString, kentta);
    QFETCH(QString, arvo);
    QFETCH(QString, viesti);
    Clock::FixedScope kello(Nyt);
    SepaAineisto a = aineisto();
    SepaMaksu m = viestimaksu(3, QStringLiteral("Aalto Aino"), QStringLiteral("Palkka"));
    // The row's first column picks the field to replace; any other value replaces the payer name.
    if (kentta == QLatin1String("nimi"))
        m.ToiNimi = arvo;
    else if (kentta == QLatin1String("osoite"))
        m.ToiKatuOs = arvo;
    else if (kentta == QLatin1String("postitoimipaikka"))
        m.ToiPosOs = arvo;
    else if (kentta == QLatin1String("viesti"))
        m.Viite = arvo;
    else
        a.MaksajanNimi = arvo;
    QList<SepaMaksu> maksut = {m};
    XmlDokumentti dokumentti;
    try {
        TaytaSepaAineisto(dokumentti, a, maksut);
        QFAIL("the document was filled");
    } catch (const SepaVirhe &e) {
        QCOMPARE(e.viesti(), viesti);
    }
    // The refusal comes before anything is added, so the document still has no root element.
    QVERIFY(!dokumentti.juuri());
}

// Names and the message go to the bank without blanks at their ends, and
// the person is shown so.
void TstSepaMaksut::nimetIlmanReunavalilyonteja()
{
    Clock::FixedScope kello(Nyt);
    SepaAineisto a = aineisto();
    // Blanks at both ends of the payer name are removed, in both places the name is written below.
    a.MaksajanNimi = QStringLiteral("  Mäkelän Tila Oy ");
    SepaMaksu m = viestimaksu(3, QStringLiteral("  Aalto Aino  "), QStringLiteral(" Palkka maaliskuu "));
    QList<SepaMaksu> maksut = {m};
    XmlDokumentti dokumentti;
    const QStringList muunnokset = TaytaSepaAineisto(dokumentti, a, maksut);
    const XmlElementti &siirto = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf/CdtTrfTxInf"));
    QCOMPARE(ainoa(siirto, QStringLiteral("Cdtr/Nm")).teksti(), QStringLiteral("Aalto Aino"));
    QCOMPARE(ainoa(siirto, QStringLiteral("RmtInf/Ustrd")).teksti(), QStringLiteral("Palkka maaliskuu"));
    // The payer name is written in the block's Dbtr and in the group header's InitgPty, trimmed in
    // both.
    QCOMPARE(ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf/Dbtr/Nm")).teksti(),
             QStringLiteral("Mäkelän Tila Oy"));
    QCOMPARE(ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/GrpHdr/InitgPty/Nm")).teksti(),
             QStringLiteral("Mäkelän Tila Oy"));
    // A trim alone counts as a change and is reported. The payer's line comes first, under
    // "Maksaja:", followed by the payment's lines.
    QCOMPARE(muunnokset,
             (QStringList{QStringLiteral("Maksaja: nimi \"  Mäkelän Tila Oy \" -> \"Mäkelän Tila Oy\""),
                          QStringLiteral("Palkka 3, työntekijä 30 Aalto Aino: nimi \"  Aalto Aino  \" -> \"Aalto Aino\""),
                          QStringLiteral("Palkka 3, työntekijä 30 Aalto Aino: viesti \" Palkka maaliskuu \" -> "
                                         "\"Palkka maaliskuu\"")}));
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

// An address line over 70 characters is cut in the file, and the person is
// told so with what the bank reads; at 70 nothing is said.
void TstSepaMaksut::pitkaOsoiterivi_data()
{
    QTest::addColumn<QString>("katu");
    QTest::addColumn<QString>("rivi");
    QTest::addColumn<QStringList>("muunnokset");
    // 21 characters of street text plus 49 fillers gives exactly 70.
    const QString seitsemankymmenta = QStringLiteral("Kartanontie 12 B 34, ") + QString(49, QLatin1Char('x'));
    QTest::newRow("70 characters") << seitsemankymmenta << seitsemankymmenta << QStringList();
    QTest::newRow("71 characters") << seitsemankymmenta + QLatin1Char('y') << seitsemankymmenta
                                   << QStringList{QStringLiteral("Palkka 3, työntekijä 30 Aalto Aino: osoite \"")
                                                  + seitsemankymmenta + QStringLiteral("y\" -> \"") + seitsemankymmenta
                                                  + QStringLiteral("\" (katkaistu 70 merkkiin)")};
    // One Cyrillic letter and 68 fillers is 69 characters, within the limit before conversion.
    const QString kyrillinen = QStringLiteral("\u0429") + QString(68, QLatin1Char('a'));
    // The letter becomes three letters, so the line grows to 71 and is cut to 70: "SHT" plus 67
    // fillers.
    QTest::newRow("longer once converted") << kyrillinen << QStringLiteral("SHT") + QString(67, QLatin1Char('a'))
                                           << QStringList{QStringLiteral("Palkka 3, työntekijä 30 Aalto Aino: osoite \"")
                                                          + kyrillinen + QStringLiteral("\" -> \"SHT")
                                                          + QString(67, QLatin1Char('a'))
                                                          + QStringLiteral("\" (katkaistu 70 merkkiin)")};
}

void TstSepaMaksut::pitkaOsoiterivi()
{
    QFETCH(QString, katu);
    QFETCH(QString, rivi);
    QFETCH(QStringList, muunnokset);
    Clock::FixedScope kello(Nyt);
    SepaMaksu m = viestimaksu(3, QStringLiteral("Aalto Aino"), QStringLiteral("Palkka"));
    m.ToiKatuOs = katu;
    QList<SepaMaksu> maksut = {m};
    XmlDokumentti dokumentti;
    // The returned conversions have to match the row: an empty list at exactly 70, and one line
    // ending in the cut notice over 70.
    QCOMPARE(TaytaSepaAineisto(dokumentti, aineisto(), maksut), muunnokset);
    const XmlElementti &siirto = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf/CdtTrfTxInf"));
    QCOMPARE(ainoa(siirto, QStringLiteral("Cdtr/PstlAdr/AdrLine")).teksti(), rivi);
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

// Names, addresses and messages in every script the table converts give a
// file the ISO schema accepts, with only the banks' characters in them.
void TstSepaMaksut::muunnetutSkeemanMukaisia()
{
    Clock::FixedScope kello(Nyt);
    // Three names given as escapes; each one is also used as the message, street and post office
    // of its payment.
    const QStringList nimet = {
        QStringLiteral("\u0398\u03B5\u03CC\u03B4\u03C9\u03C1\u03BF\u03C2 \u03A0\u03B1\u03C0\u03B1\u03C2"),
        QStringLiteral("\u0418\u0432\u0430\u043D\u043E\u0432 \u0418\u0432\u0430\u043D"),
        QStringLiteral("Stra\u00DFe \u00C6r\u00F8 [x] {y} a;b ~ \u20AC \u00BF \U0001F600 <&> \"q\""),
    };
    QList<SepaMaksu> maksut;
    for (int i = 0; i < nimet.size(); ++i) {
        // All three payments share one due date, so they land in one block in input order.
        SepaMaksu m = viestimaksu(i + 1, nimet.at(i), nimet.at(i));
        m.ToiKatuOs = nimet.at(i);
        m.ToiPosOs = nimet.at(i);
        maksut << m;
    }
    XmlDokumentti dokumentti;
    const QStringList muunnokset = TaytaSepaAineisto(dokumentti, aineisto(), maksut);
    // Every one of the four fields in each of the three payments has to be converted, so there are
    // 3 * 4 = 12 lines.
    QCOMPARE(muunnokset.size(), 3 * 4);
    // Letters, digits, a few signs, the blank, the hyphen and six accented letters given as
    // escapes. The whole text must match, and empty text fails.
    static const QRegularExpression pankinMerkit(QStringLiteral("^[A-Za-z0-9/?:().,'+ \u00E5\u00E4\u00F6\u00C5\u00C4\u00D6-]+$"));
    const XmlElementti &lohko = ainoa(*dokumentti.juuri(), QStringLiteral("pain.001.001.02/PmtInf"));
    for (const XmlElementti *siirto : lohko.lapset(QStringLiteral("CdtTrfTxInf"))) {
        QStringList tekstit = {ainoa(*siirto, QStringLiteral("Cdtr/Nm")).teksti(),
                               ainoa(*siirto, QStringLiteral("RmtInf/Ustrd")).teksti()};
        // The street and the post office each become an AdrLine, so with the name and the message
        // there are four texts.
        for (const XmlElementti *rivi : ainoa(*siirto, QStringLiteral("Cdtr/PstlAdr")).lapset(QStringLiteral("AdrLine")))
            tekstit << rivi->teksti();
        QCOMPARE(tekstit.size(), 4);
        for (const QString &teksti : tekstit)
            QVERIFY2(pankinMerkit.match(teksti).hasMatch(), qPrintable(teksti));
    }
    QCOMPARE(ainoa(*lohko.lapset(QStringLiteral("CdtTrfTxInf")).at(0), QStringLiteral("Cdtr/Nm")).teksti(),
             QStringLiteral("THeodoros Papas"));
    // The third name shows signs replaced by the nearest allowed ones and the quotation marks by
    // apostrophes.
    QCOMPARE(ainoa(*lohko.lapset(QStringLiteral("CdtTrfTxInf")).at(2), QStringLiteral("Cdtr/Nm")).teksti(),
             QStringLiteral("Strase Aro (x) (y) a,b - E ? . .+. 'q'"));
    const QString virheet = skeemanVirheet(dokumentti);
    QVERIFY2(virheet.isEmpty(), qPrintable(virheet));
}

VX_TEST_MAIN(TstSepaMaksut)
#include "tst_sepamaksut.moc"
