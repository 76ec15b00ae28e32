/*
 * Tests TVuosiIlmoitus, the yearly notification of pays. Muodosta fills the in-memory datasets for
 * the payee itemisation, the source-tax itemisation and the summary of the chosen PalkkaVuosi.
 * Kirjoita turns the parts chosen by its flags into identifier:value lines, which Rivit returns
 * and Tallenna saves. Each case starts from a new VuosiIlmoitusYritys, with m_viestit as the memo
 * presenter so that text shown to the user can be compared. The cases check exact 2016 lines,
 * golden files for 2015 to 2017, identifier rules, payment kinds without a code, and characters
 * that ISO 8859-1 can't hold.
 */
#include "data/tarkistukset.h"
#include "data/tunnistetaulukko.h"
#include "filings/payments/muistio.h"
#include "muistioviestit.h"
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/vuosiilmoitus.h"
#include "kyselysuunnitelma.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "vuosiilmoitusyritys.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

// These are the software-name and producer lines that each record carries, compared whole in the
// exact-line cases.
const QString Ohjelmisto = QStringLiteral("048:Quenvik Vexaro 2016.41.");
const QString Tuottaja = QStringLiteral("014:0000000-0_QM");
// The creation time of every record made at the tests' moment, 15.6.2017 12:00.
const QString Luotu = QStringLiteral("198:15062017120000");

// The lines of one part of a year's notification, collected and written anew.
QStringList osanRivit(int vuosi, bool saajat, bool lahdevero, bool yhteenveto, bool eiPalkkoja = false)
{
    // The constructor takes the control data's current pay year (2017, as keraaVuodenSummat
    // shows). PalkkaVuosi must therefore be set before Muodosta to collect the year asked for.
    TVuosiIlmoitus ilmoitus(nullptr, vuosi);
    ilmoitus.PalkkaVuosi = vuosi;
    ilmoitus.Muodosta();
    // The flags choose the payee part, the source-tax part and the summary, and eiPalkkoja sets
    // the summary's 613 line.
    ilmoitus.Kirjoita(saajat, lahdevero, yhteenveto, eiPalkkoja);
    return ilmoitus.Rivit();
}

// The identifiers of the lines, in order.
QStringList tunnukset(const QStringList &rivit)
{
    QStringList t;
    // The identifier is the text before the first colon, so a value holding colons doesn't change
    // it.
    for (const QString &r : rivit)
        t << r.section(u':', 0, 0);
    return t;
}

QString kultainen(const QString &nimi)
{
    // Golden files are read from the source tree named by VEXARO_SOURCE_DIR. If the variable is
    // unset, the path falls under the current directory and the open fails with the path shown.
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("tests/filings/tax/vuosiilmoitus/") + nimi);
}

} // namespace

// init and cleanup run around every test function, so each one starts from a new company and an
// empty message list.
class TstVuosiIlmoitus : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keraaVuodenSummat();
    void saajakohtaiset2016();
    void lahdevero2016();
    void yhteenveto2016_data();
    void yhteenveto2016();
    void kultaisetTiedostot_data();
    void kultaisetTiedostot();
    void tunnisteetVuosittain_data();
    void tunnisteetVuosittain();
    void kuukausittainenIlmoitusYtunnukselle();
    void ennakkoperintarekisterissaOlevaJaaPois_data();
    void ennakkoperintarekisterissaOlevaJaaPois();
    void suorituslajienTunnukset_data();
    void suorituslajienTunnukset();
    void lajiIlmanTunnustaJaaPois();
    void tunnustenLahteet();
    void korjausKirjoitetaan();
    void tyhjaOsaOnTyhjaTiedosto();
    void tiedostoNimi_data();
    void tiedostoNimi();
    void tunnisteetPuuttuvatListataan_data();
    void tunnisteetPuuttuvatListataan();
    void saajanTunniste_data();
    void saajanTunniste();
    void vuokratEivatKohtaan614();
    void merkkiJotaEiVoiKirjoittaa_data();
    void merkkiJotaEiVoiKirjoittaa();
    void yhdistyvaMerkkiKirjoitetaanKirjaimena_data();
    void yhdistyvaMerkkiKirjoitetaanKirjaimena();
    void kyselytLoytavatPalkatIndeksilla();

private:
    // The 2016 notification written after `kentta` of employee `tekija` is
    // set to `arvo`, ready to be saved.
    std::unique_ptr<TVuosiIlmoitus> kirjoitettu(int tekija, const QString &kentta, const QString &arvo);

    // The company whose employees and pays the notification reads. Cases change its tables with
    // SQL before Muodosta.
    std::unique_ptr<VuosiIlmoitusYritys> m_yritys;
    // Receives each message the notification shows through the memo presenter, in order.
    Viestit m_viestit;
};

void TstVuosiIlmoitus::init()
{
    // A new company per case means SQL changes made by one case don't reach the next.
    m_yritys = std::make_unique<VuosiIlmoitusYritys>();
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
}

void TstVuosiIlmoitus::cleanup()
{
    // The presenter is unset before the company is released, so no message reaches m_viestit after
    // the case ends.
    AsetaMuistioEsittaja(nullptr);
    m_yritys.reset();
}

std::unique_ptr<TVuosiIlmoitus> TstVuosiIlmoitus::kirjoitettu(int tekija, const QString &kentta, const QString &arvo)
{
    // The column name goes into the SQL text through arg, so kentta must be a column of
    // VN_HENKILOT. The value and the employee number go as bound parameters.
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET %1 = ? WHERE TekijaNro = ?").arg(kentta), {arvo, tekija});
    auto ilmoitus = std::make_unique<TVuosiIlmoitus>(nullptr, 2016);
    ilmoitus->PalkkaVuosi = 2016;
    ilmoitus->Muodosta();
    ilmoitus->Kirjoita(true, true, false, false);
    return ilmoitus;
}

// Checks the sums Muodosta leaves in the three datasets for 2016. They are read as doubles, so
// each expected value is compared as a float.
void TstVuosiIlmoitus::keraaVuodenSummat()
{
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    QCOMPARE(ilmoitus.PalkkaVuosi, 2017);   // the current pay year of the control data
    QCOMPARE(ilmoitus.MaksajanTunnus, QStringLiteral("1234567-1"));
    QCOMPARE(ilmoitus.Puhelin, QStringLiteral("040 123"));
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();

    MemDataset &saajat = *DModVN->RxMdSaajakohtainen;
    // Three payees: Aalto, Mäkinen with his two employee rows merged, and the business ID.
    QCOMPARE(saajat.recordCount(), 3);
    const auto arvo = [](Dataset &d, const char *kentta) { return d.fieldByName(QString::fromLatin1(kentta)).asFloat(); };
    saajat.first();
    QCOMPARE(saajat.fieldByName("Rivinro").asInteger(), 1);
    QCOMPARE(saajat.fieldByName("Hetu").asString(), QStringLiteral("010170-123F"));
    QCOMPARE(arvo(saajat, "KOHTA14"), 4100.50);
    QCOMPARE(arvo(saajat, "KOHTA15"), 820.10);
    QCOMPARE(arvo(saajat, "KOHTA36"), 250.00);
    QCOMPARE(arvo(saajat, "KOHTA50"), 43.00);
    QCOMPARE(arvo(saajat, "KOHTA51"), 43.00);
    QCOMPARE(arvo(saajat, "KOHTA17"), 0.0);   // empty sums are zeros
    saajat.next();
    // Two employee rows of one identity code are one payee.
    QCOMPARE(saajat.fieldByName("Rivinro").asInteger(), 2);
    // The merged payee row keeps employee number 5, and its sums are those of both rows.
    QCOMPARE(saajat.fieldByName("TekijaNro").asInteger(), 5);
    QCOMPARE(arvo(saajat, "KOHTA14"), 1500.00);
    QCOMPARE(arvo(saajat, "KOHTA15"), 300.00);
    QCOMPARE(arvo(saajat, "KOHTA36"), 0.0);
    saajat.next();
    // The third payee is identified by a business ID and carries the payment code H.
    QCOMPARE(saajat.fieldByName("Hetu").asString(), QStringLiteral("7654321-2"));
    QCOMPARE(saajat.fieldByName("SLTUNNUS").asString(), QStringLiteral("H"));

    // Two source-tax payees, Berg first. KOHTA27 is compared as an integer.
    MemDataset &lahde = *DModVN->RxMdLahdevero;
    QCOMPARE(lahde.recordCount(), 2);
    lahde.first();
    QCOMPARE(lahde.fieldByName("Sukunimi").asString(), QStringLiteral("Berg"));
    QCOMPARE(arvo(lahde, "KOHTA17"), 3200.00);
    QCOMPARE(arvo(lahde, "KOHTA29"), 220.00);
    QCOMPARE(lahde.fieldByName("KOHTA27").asInteger(), 20);

    MemDataset &yv = *DModVN->RxMdYhteenveto;
    QCOMPARE(yv.recordCount(), 1);
    QCOMPARE(yv.fieldByName("KOHTA602").asInteger(), 2016);
    // KOHTA100 and KOHTA101 are the payee rows' KOHTA14 and KOHTA15 added together: 4100,50 +
    // 1500,00 = 5600,50 and 820,10 + 300,00 = 1120,10.
    QCOMPARE(arvo(yv, "KOHTA100"), 5600.50);
    QCOMPARE(arvo(yv, "KOHTA101"), 1120.10);
    // Payees of the file: Aalto, and Mäkinen once for his two employee rows.
    QCOMPARE(yv.fieldByName("KOHTA102").asInteger(), 2);
    QCOMPARE(yv.fieldByName("KOHTA103").asInteger(), 0);
    QCOMPARE(arvo(yv, "KOHTA110"), 4700.00);
    QCOMPARE(arvo(yv, "KOHTA111"), 1645.00);
    QCOMPARE(arvo(yv, "KOHTA200"), 1500.00);
    QCOMPARE(arvo(yv, "KOHTA201"), 130.00);
    QCOMPARE(arvo(yv, "KOHTA630"), 43.20);
    QCOMPARE(arvo(yv, "KOHTA614"), 0.0);
    QCOMPARE(arvo(yv, "KOHTA631"), 0.0);
    // displayText gives the comma form the file uses, so zero shows as 0,00.
    QCOMPARE(yv.fieldByName("KOHTA631").displayText(), QStringLiteral("0,00"));
}

// Fixes the whole 2016 payee part, line by line. It holds two wage records and then one record for
// each month paid to the business ID, numbered 1 to 4 by their 999 lines. The business records
// keep their lines in an order of their own.
void TstVuosiIlmoitus::saajakohtaiset2016()
{
    const QString yritys = QStringLiteral("010:1234567-1");
    QCOMPARE(osanRivit(2016, true, false, false),
             (QStringList{"000:VSPSERIE", Luotu, "084:P", "058:2016", yritys, "085:Aalto Aino", "083:010170-123F",
                          Ohjelmisto, Tuottaja, "114:4100,50", "115:820,10", "116:307,54", "120:300,00", "123:B", "124:1",
                          "136:250,00", "150:43,00", "151:1", "155:120", "156:52,80", "999:1",
                          "000:VSPSERIE", Luotu, "084:P", "058:2016", yritys, "085:Mäkinen Matti", "083:120480-456A",
                          Ohjelmisto, Tuottaja, "114:1500,00", "115:300,00", "116:0,00", "999:2",
                          // Work compensation to a business ID outside the prepayment register: a record
                          // for each month paid, with or without withholding. The payee in the register
                          // (Rekisteri Oy) is left out.
                          "000:VSPSERIE", Luotu, yritys, "058:2016", "083:7654321-2", "084:H", "085:Urakointi Oy",
                          "112:03", "114:1000,00", "115:130,00", Ohjelmisto, Tuottaja, "999:3",
                          "000:VSPSERIE", Luotu, yritys, "058:2016", "083:7654321-2", "084:H", "085:Urakointi Oy",
                          "112:05", "114:500,00", "115:0,00", Ohjelmisto, Tuottaja, "999:4"}));
    // A complete part shows the user nothing.
    QVERIFY(m_viestit.viestit.isEmpty());
}

// Berg has no Finnish code and is identified by birth date (086:3 with 021), with a foreign
// identifier (313) and country (341). Cruz is identified by a temporary identity code (086:2 with
// 083).
void TstVuosiIlmoitus::lahdevero2016()
{
    const QString yritys = QStringLiteral("010:1234567-1");
    QCOMPARE(osanRivit(2016, false, true, false),
             (QStringList{"000:VSRAERIE", Luotu, "084:A1", "058:2016", yritys, "086:3", "021:15031985", "307:Berg", "308:Bo",
                          "309:Storgatan 1", "310:11122", "311:Stockholm", "313:850315-1234", "341:SE", "317:3200,00",
                          "318:1120,00", "319:3000,00", "320:200,00", "321:0,00", "322:0,00", "324:50,00", "329:220,00",
                          "041:Liisa Laskija", "042:040 123", Ohjelmisto, Tuottaja, "999:1",
                          "000:VSRAERIE", Luotu, "084:A1", "058:2016", yritys, "086:2", "083:150385-UUUU", "307:Cruz",
                          "308:Carlos", "309:Peltotie 3", "310:61800", "311:Kauhajoki", "317:1500,00", "318:525,00",
                          "319:1500,00", "320:0,00", "321:100,00", "322:0,00", "324:0,00", "329:0,00",
                          "041:Liisa Laskija", "042:040 123", Ohjelmisto, Tuottaja, "999:2"}));
}

// The summary's 613 line is 1 when eiPalkkoja is set and 0 otherwise. The rest of the summary is
// the same in both rows.
void TstVuosiIlmoitus::yhteenveto2016_data()
{
    QTest::addColumn<bool>("eiPalkkoja");
    QTest::addColumn<QString>("rivi613");
    QTest::newRow("palkkoja maksettu") << false << "613:0";
    QTest::newRow("ei palkkoja kalenterivuonna") << true << "613:1";
}

void TstVuosiIlmoitus::yhteenveto2016()
{
    QFETCH(bool, eiPalkkoja);
    QFETCH(QString, rivi613);
    QCOMPARE(osanRivit(2016, false, false, true, eiPalkkoja),
             (QStringList{"000:VSPSVYHT", Luotu, "058:2016", "010:1234567-1", "041:Liisa Laskija", "042:040 123", Ohjelmisto,
                          Tuottaja, "631:0,00", "614:0,00", "650:0,00", rivi613, "999:1"}));
}

// Nine rows, one for each part in 2015, 2016 and 2017, named by year and part.
void TstVuosiIlmoitus::kultaisetTiedostot_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QString>("osa");
    for (int vuosi : {2015, 2016, 2017})
        for (const char *osa : {"saajakohtaiset", "lähdevero", "yhteenveto"})
            QTest::addRow("%d %s", vuosi, osa) << vuosi << QString::fromUtf8(osa);
}

// The saved bytes must equal the golden file of the same name. A change in the file name shows up
// as a golden file that can't be opened.
void TstVuosiIlmoitus::kultaisetTiedostot()
{
    QFETCH(int, vuosi);
    QFETCH(QString, osa);
    QTemporaryDir kansio;
    TVuosiIlmoitus ilmoitus(nullptr, vuosi);
    ilmoitus.PalkkaVuosi = vuosi;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(osa == u"saajakohtaiset", osa == u"lähdevero", osa == u"yhteenveto", false);
    const QString nimi = ilmoitus.TiedostoNimi(osa);
    QVERIFY(ilmoitus.Tallenna(kansio.filePath(nimi)));
    QFile tehty(kansio.filePath(nimi));
    QVERIFY(tehty.open(QIODevice::ReadOnly));
    QFile odotettu(kultainen(nimi));
    QVERIFY2(odotettu.open(QIODevice::ReadOnly), qPrintable(odotettu.fileName()));
    QCOMPARE(tehty.readAll(), odotettu.readAll());
    // The saved file must not be readable by the group or by others.
    QCOMPARE(tehty.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void TstVuosiIlmoitus::tunnisteetVuosittain_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QDate>("tehty");
    QTest::addColumn<QStringList>("mukana");
    QTest::addColumn<QStringList>("poissa");
    // The creation time is in every record of a file made from 13.6.2017,
    // whatever year it reports; before that day only from 2017 on.
    const QDate ennen(2017, 6, 12);
    const QDate jalkeen(2017, 6, 15);
    // Before 2016 the records use another set of identifiers (101, 110, 109, 102, 111) and none of
    // those used from 2016 on.
    QTest::newRow("2015 ennen 13.6.2017") << 2015 << ennen << QStringList{"101", "110", "109", "102", "111"}
                                          << QStringList{"085", "083", "048", "014", "198", "084", "058", "010"};
    QTest::newRow("2015 myöhemmin") << 2015 << jalkeen << QStringList{"101", "198", "110", "109", "102", "111"}
                                    << QStringList{"085", "083", "048", "014", "084", "058", "010"};
    QTest::newRow("2016 ennen 13.6.2017") << 2016 << ennen << QStringList{"084", "058", "010", "085", "083", "048", "014"}
                                          << QStringList{"198", "101", "110", "109", "102", "111"};
    QTest::newRow("2016 myöhemmin") << 2016 << jalkeen
                                    << QStringList{"198", "084", "058", "010", "085", "083", "048", "014"}
                                    << QStringList{"101", "110", "109", "102", "111"};
    QTest::newRow("2017") << 2017 << ennen << QStringList{"198", "084", "058", "010", "085", "083", "048", "014"}
                          << QStringList{"101", "110", "109", "102", "111"};
}

void TstVuosiIlmoitus::tunnisteetVuosittain()
{
    QFETCH(int, vuosi);
    QFETCH(QDate, tehty);
    QFETCH(QStringList, mukana);
    QFETCH(QStringList, poissa);
    // The clock is fixed at noon of the row's date, so the creation line can be built from the
    // date in ddmmyyyy followed by 120000.
    Clock::FixedScope aika(QDateTime(tehty, QTime(12, 0)));
    // Both the payee part and the source-tax part are made. The present and absent lists are
    // checked only on the payee part; the 198 count is checked on both.
    for (const bool lahdevero : {false, true}) {
        const QStringList rivit = osanRivit(vuosi, !lahdevero, lahdevero, false);
        const QStringList t = tunnukset(rivit);
        if (!lahdevero) {
            for (const QString &m : mukana)
                QVERIFY2(t.contains(m), qPrintable(m + u'\n' + rivit.join(u'\n')));
            for (const QString &p : poissa)
                QVERIFY2(!t.contains(p), qPrintable(p + u'\n' + rivit.join(u'\n')));
        }
        // Every record, monthly ones too, or none.
        const qsizetype luotuja = t.count(QStringLiteral("198"));
        // When 198 is expected, each record, counted by its 000 line, has exactly one. Otherwise
        // no record has it.
        QCOMPARE(luotuja, mukana.contains(QStringLiteral("198")) ? t.count(QStringLiteral("000")) : 0);
        // Besides the count, the creation line must carry the fixed time, not the real one.
        if (luotuja > 0)
            QVERIFY(rivit.contains(QStringLiteral("198:") + FormatDateTime(QStringLiteral("ddmmyyyy"), tehty.startOfDay())
                                   + QStringLiteral("120000")));
    }
}

void TstVuosiIlmoitus::kuukausittainenIlmoitusYtunnukselle()
{
    const QStringList rivit = osanRivit(2017, true, false, false);
    // Records of the business ID: one for March (withheld) and one for May
    // (without withholding), none for the year and none for other months.
    QStringList kuukaudet;
    int tietueita = 0;
    for (qsizetype i = 0; i < rivit.size(); ++i) {
        if (rivit[i] != u"083:7654321-2")
            continue;
        ++tietueita;
        // The month line must lie inside the same record, after the identifier and before the
        // record's 999 line.
        const qsizetype kk = rivit.indexOf(QRegularExpression(QStringLiteral("112:\\d\\d")), i);
        QVERIFY(kk > i && kk < rivit.indexOf(QRegularExpression(QStringLiteral("999:\\d+")), i));
        kuukaudet << rivit[kk];
        // Four lines above the identifier are the record's 000 line and creation time, given the
        // fixed order of the business records.
        QCOMPARE(rivit.mid(i - 4, 2), (QStringList{"000:VSPSERIE", Luotu}));
    }
    QCOMPARE(tietueita, 2);
    QCOMPARE(kuukaudet, (QStringList{"112:03", "112:05"}));
    // Aalto's and Mäkinen's yearly records and the two monthly ones.
    QCOMPARE(rivit.count(Luotu), 4);

    // Before 2016 the same payments are one yearly record.
    const QStringList vanhat = osanRivit(2015, true, false, false);
    QVERIFY(!tunnukset(vanhat).contains(QStringLiteral("112")));
    const qsizetype y = vanhat.indexOf(QStringLiteral("111:7654321-2"));
    QVERIFY(y > 0);
    // Before 2016 the sums go in whole cents with no comma. March's 1000 and May's 500 euros give
    // 150000, and the withholding of 130 euros gives 13000.
    QCOMPARE(vanhat.mid(y + 1, 2), (QStringList{"114:150000", "115:13000"}));
}

// Changes posted to the summary dataset between Muodosta and Kirjoita reach the lines. A text
// value '118,73' and a double 12.5 both come out with comma decimals.
void TstVuosiIlmoitus::korjausKirjoitetaan()
{
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    MemDataset &yv = *DModVN->RxMdYhteenveto;
    yv.edit();
    yv.fieldByName(QStringLiteral("KOHTA631")).setValue(QStringLiteral("118,73"));
    yv.fieldByName(QStringLiteral("KOHTA670")).setValue(12.5);
    yv.post();
    // Only the summary is written. Kirjoita reads the dataset as edited and doesn't collect it
    // again.
    ilmoitus.Kirjoita(false, false, true, false);
    QVERIFY(ilmoitus.Rivit().contains(QStringLiteral("631:118,73")));
    QVERIFY(ilmoitus.Rivit().contains(QStringLiteral("670:12,50")));
}

// 2014 has no pays: both itemisations are empty and the summary has its one row.
void TstVuosiIlmoitus::tyhjaOsaOnTyhjaTiedosto()
{
    TVuosiIlmoitus ilmoitus(nullptr, 2014);
    ilmoitus.PalkkaVuosi = 2014;
    ilmoitus.Muodosta();
    QCOMPARE(DModVN->RxMdSaajakohtainen->recordCount(), 0);
    QCOMPARE(DModVN->RxMdLahdevero->recordCount(), 0);
    // The summary has its one row in a year without pays.
    QCOMPARE(DModVN->RxMdYhteenveto->recordCount(), 1);
    ilmoitus.Kirjoita(true, true, false, false);
    // With no records in the chosen parts, Kirjoita leaves no lines at all.
    QVERIFY(ilmoitus.Rivit().isEmpty());
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("tyhja.txt"));
    // Tallenna succeeds on no lines and leaves a file of zero bytes.
    QVERIFY(ilmoitus.Tallenna(tiedosto));
    QCOMPARE(QFileInfo(tiedosto).size(), 0);
}

// The name is vuosiilm, the year, the part and the payer's business ID, joined by hyphens. An
// empty part or ID drops its piece and its hyphen, and the part text is used as given.
void TstVuosiIlmoitus::tiedostoNimi_data()
{
    QTest::addColumn<QString>("tunnus");
    QTest::addColumn<QString>("osa");
    QTest::addColumn<QString>("nimi");
    QTest::newRow("y-tunnuksella") << "1234567-1" << "saajakohtaiset" << "vuosiilm-2016-saajakohtaiset-1234567-1.txt";
    QTest::newRow("ilman y-tunnusta") << "" << "saajakohtaiset" << "vuosiilm-2016-saajakohtaiset.txt";
    QTest::newRow("kopio") << "1234567-1" << "lähdevero_kopio" << "vuosiilm-2016-lähdevero_kopio-1234567-1.txt";
    QTest::newRow("ilman osaa") << "1234567-1" << "" << "vuosiilm-2016-1234567-1.txt";
}

void TstVuosiIlmoitus::tiedostoNimi()
{
    QFETCH(QString, tunnus);
    QFETCH(QString, osa);
    QFETCH(QString, nimi);
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.MaksajanTunnus = tunnus;
    // Only PalkkaVuosi and MaksajanTunnus are set: TiedostoNimi needs no Muodosta.
    QCOMPARE(ilmoitus.TiedostoNimi(osa), nimi);
}

void TstVuosiIlmoitus::tunnisteetPuuttuvatListataan_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QStringList>("virheet");
    // Each line names the row of "Korjaa tietoja" where the code is corrected.
    const QString aalto = QStringLiteral("Saajakohtaiset erittely, Henkilötunnus puuttuu  : Aalto Aino "
                                         "(Korjaa tietoja > Saajakohtainen erittely, rivi 1)");
    // "311399" is neither an identity code nor a birth date, in any year.
    const QString cruz = QStringLiteral("Lähdeverollisen erittely, henkilö- tai y-tunnus tai syntymäaika \"311399\" ei "
                                        "kelpaa  : Cruz Carlos (Korjaa tietoja > Rajoitetusti verovelvolliset, rivi 2)");
    // Both years expect the same two errors, although 2015 writes records in its own form.
    QTest::newRow("2016") << 2016 << QStringList{aalto, cruz};
    QTest::newRow("2015") << 2015 << QStringList{aalto, cruz};
}

// Employee 1 loses the identity code, and employee 3 gets '311399', which the row's comment says
// is neither a code nor a birth date. Each error names the payee and its row.
void TstVuosiIlmoitus::tunnisteetPuuttuvatListataan()
{
    QFETCH(int, vuosi);
    QFETCH(QStringList, virheet);
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL WHERE TekijaNro = 1"));
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '311399' WHERE TekijaNro = 3"));
    TVuosiIlmoitus ilmoitus(nullptr, vuosi);
    ilmoitus.PalkkaVuosi = vuosi;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, false, false);
    // The full message joins a header, the errors, the advice and the names of the unwritten
    // parts, separated by CR LF. It is shown once through the presenter.
    QCOMPARE(ilmoitus.Virheet(), virheet);
    const QString odotettu = QStringLiteral("Virheitä aineistossa \r\n") + virheet.join(QStringLiteral("\r\n"))
        + QStringLiteral(
              "\r\n\r\n"
              "Y-tunnus tai henkilötunnus puuttuu tai se on virheellinen. Jos sinulla ei ole antaa suomalaista y- tai "
              "henkilötunnusta, käytä y-tunnusta 0000000-0 tai syntymäaika (ppkkvv)-UUUU. Mikäli syntymäaika ei ole "
              "tiedossa, käytä muotoa 010101-UUUU. Kirjoita tunnus sarakkeeseen \"Henkilö- tai y-tunnus\" sille "
              "riville, jonka virhe nimeää, ja korjaa se myös työntekijän tietoihin (Perustiedot -> Työntekijät) "
              "seuraavia ilmoituksia varten.\r\n\r\n"
              "Vuosi-ilmoituksen osaa ei kirjoitettu: Saajakohtainen erittely, Rajoitetusti verovelvollisten "
              "erittely. Verohallinto ei voi kohdistaa suoritusta saajaan ilman kelvollista tunnusta. Korjaa nimetyt "
              "rivit kohdassa \"Korjaa tietoja\" ja valitse sitten uudelleen \"Konekielinen aineisto\": tehdyt "
              "korjaukset säilyvät. \"Muodosta aineisto\" kokoaisi tiedot palkoista uudelleen, jolloin korjaukset "
              "menetetään.");
    QCOMPARE(ilmoitus.Virheilmoitus(), odotettu);
    QCOMPARE(m_viestit.viestit, QStringList{odotettu});
    // No record is left for the receiver to refuse: not those of the payees
    // without an identifier, nor the others of the parts.
    QCOMPARE(ilmoitus.Rivit(), QStringList());

    // Filled in the employee register and collected again, the same parts
    // are written whole.
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '010170-123F' WHERE TekijaNro = 1"));
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '150385-UUUU' WHERE TekijaNro = 3"));
    // Muodosta must run again after the register is fixed, since the datasets still hold the
    // values read before.
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, false, false);
    QVERIFY(ilmoitus.Virheet().isEmpty());
    // From 2016 on the business ID has one record per month paid (two), giving four payee records.
    // Before 2016 it has one yearly record, giving three.
    QCOMPARE(ilmoitus.Rivit().count(QStringLiteral("000:VSPSERIE")), vuosi < 2016 ? 3 : 4);
    QCOMPARE(ilmoitus.Rivit().count(QStringLiteral("000:VSRAERIE")), 2);
}

void TstVuosiIlmoitus::saajanTunniste_data()
{
    // The part written: the source-tax itemisation (payee Berg Bo), else the
    // payee itemisation (payee Aalto Aino, wages).
    QTest::addColumn<bool>("lahdevero");
    QTest::addColumn<QString>("tunniste");
    // The payee's identifier lines; none when the part is refused.
    QTest::addColumn<QStringList>("rivit");
    // An empty list marks a refused identifier: the case then expects an error instead of lines.
    const QStringList ei;
    const auto hetu = [](const char *t) { return QStringList{QStringLiteral("083:") + QLatin1String(t)}; };
    QTest::newRow("saajat, henkilötunnus 1900 -") << false << "010170-123F" << hetu("010170-123F");
    QTest::newRow("saajat, henkilötunnus 1900 Y") << false << "010195Y123X" << hetu("010195Y123X");
    QTest::newRow("saajat, henkilötunnus 2000 A") << false << "010105A123P" << hetu("010105A123P");
    QTest::newRow("saajat, henkilötunnus 2000 B") << false << "150623B4565" << hetu("150623B4565");
    QTest::newRow("saajat, tilapäinen tunnus") << false << "150385-UUUU" << hetu("150385-UUUU");
    QTest::newRow("saajat, y-tunnus") << false << "2345678-0" << hetu("2345678-0");
    QTest::newRow("saajat, tyhjä") << false << "" << ei;
    // A birth date alone is refused in the payee part, although the source-tax part accepts it as
    // type 3.
    QTest::newRow("saajat, syntymäaika") << false << "01011985" << ei;
    QTest::newRow("saajat, väärä tarkistusmerkki") << false << "010170-1234" << ei;
    QTest::newRow("saajat, väärä y-tunnuksen tarkiste") << false << "2345678-9" << ei;
    QTest::newRow("saajat, olematon päivä") << false << "310285-123H" << ei;
    QTest::newRow("saajat, pienet kirjaimet") << false << "150623b4565" << ei;
    QTest::newRow("lähdevero, henkilötunnus") << true << "010170-123F" << QStringList{"086:2", "083:010170-123F"};
    QTest::newRow("lähdevero, henkilötunnus 2000 B") << true << "150623B4565" << QStringList{"086:2", "083:150623B4565"};
    QTest::newRow("lähdevero, y-tunnus") << true << "2345678-0" << QStringList{"086:1", "083:2345678-0"};
    QTest::newRow("lähdevero, syntymäaika") << true << "15031985" << QStringList{"086:3", "021:15031985"};
    QTest::newRow("lähdevero, tyhjä") << true << "" << ei;
    QTest::newRow("lähdevero, väärä tarkistusmerkki") << true << "010170-1234" << ei;
    QTest::newRow("lähdevero, väärä y-tunnuksen tarkiste") << true << "2345678-9" << ei;
    // The table every writer taking an identity is tried with.
    for (const TunnisteRivi &r : Tunnistetaulukko()) {
        QTest::addRow("saajat, taulukko: %s", qPrintable(r.nimi))
            << false << r.hetu << (r.saajat.isEmpty() ? ei : QStringList{QStringLiteral("083:") + r.saajat});
        QStringList lahde;
        if (!r.lahde.isEmpty()) {
            const int laji = TunnisteenTyyppi(r.lahde);
            lahde = QStringList{QStringLiteral("086:%1").arg(laji),
                                (laji == 3 ? QStringLiteral("021:") : QStringLiteral("083:")) + r.lahde};
        }
        QTest::addRow("lähdevero, taulukko: %s", qPrintable(r.nimi)) << true << r.hetu << lahde;
    }
}

// A part names each payee by a valid identifier or is not written at all;
// the user is told whom to correct and which part was left unwritten.
void TstVuosiIlmoitus::saajanTunniste()
{
    QFETCH(bool, lahdevero);
    QFETCH(QString, tunniste);
    QFETCH(QStringList, rivit);
    // Employee 2 is the source-tax payee Berg and employee 1 is the wage payee Aalto. An empty
    // identifier is stored as SQL NULL, not as an empty text.
    const int tekija = lahdevero ? 2 : 1;
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ? WHERE TekijaNro = ?"),
                         {tunniste.isEmpty() ? QVariant() : QVariant(tunniste), tekija});
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(!lahdevero, lahdevero, false, false);
    const QString nimi = lahdevero ? QStringLiteral("Berg Bo") : QStringLiteral("Aalto Aino");
    if (!rivit.isEmpty()) {
        QCOMPARE(ilmoitus.Virheet(), QStringList());
        QCOMPARE(m_viestit.viestit, QStringList());
        // The payee's record: its name, then its identifier lines.
        const QStringList kaikki = ilmoitus.Rivit();
        const qsizetype alku = kaikki.indexOf(lahdevero ? QStringLiteral("307:Berg") : QStringLiteral("085:") + nimi);
        QVERIFY(alku >= 0);
        QStringList tunnisteet;
        const QString tietue = lahdevero ? QStringLiteral("000:VSRAERIE") : QStringLiteral("000:VSPSERIE");
        for (qsizetype i = kaikki.lastIndexOf(tietue, alku); i < kaikki.size() && !kaikki.at(i).startsWith(u"999:");
             ++i) {
            const QString tunnus = kaikki.at(i).section(u':', 0, 0);
            if (tunnus == u"083" || tunnus == u"086" || tunnus == u"021")
                tunnisteet << kaikki.at(i);
        }
        QCOMPARE(tunnisteet, rivit);
        return;
    }
    // A refused identifier gives one error naming the payee and row 1, with the value in quotes
    // when there is one.
    QCOMPARE(ilmoitus.Virheet().size(), 1);
    const QString virhe = ilmoitus.Virheet().first();
    // The payee, then the row of "Korjaa tietoja" where the code is corrected.
    QVERIFY2(virhe.contains(QStringLiteral("  : ") + nimi + QStringLiteral(" (Korjaa tietoja > ")), qPrintable(virhe));
    QVERIFY2(virhe.endsWith(QStringLiteral(", rivi 1)")), qPrintable(virhe));
    if (!tunniste.isEmpty())
        QVERIFY2(virhe.contains(u'"' + tunniste + u'"'), qPrintable(virhe));
    // One bad payee keeps the whole part out, so no line is left. The presenter gets one message
    // naming the part.
    QCOMPARE(ilmoitus.Rivit(), QStringList());
    QCOMPARE(m_viestit.viestit.size(), 1);
    const QString osa = lahdevero ? QStringLiteral("Rajoitetusti verovelvollisten erittely")
                                  : QStringLiteral("Saajakohtainen erittely");
    QVERIFY2(m_viestit.viestit.first().contains(QStringLiteral("Vuosi-ilmoituksen osaa ei kirjoitettu: ") + osa + u'.'),
             qPrintable(m_viestit.viestit.first()));
}

void TstVuosiIlmoitus::vuokratEivatKohtaan614()
{
    // Two rents, which the itemisations leave out, and the summary's 614:
    // it carries nothing of what the notification leaves out.
    m_yritys->yritys.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                                        "VALUES (20, 'Vuokranantaja', 'Veikko', '010150-123A')"));
    // Kinds 4161 and 4162 with 400,00 and 242,00, neither taxed.
    m_yritys->lisaaPalkka(201690, 20, 4161, 1, QDate(2016, 10, 1), {{"Brutto", 400.00}, {"Vero", 0.0}});
    m_yritys->lisaaPalkka(201691, 20, 4162, 1, QDate(2016, 11, 1), {{"Brutto", 242.00}, {"Vero", 0.0}});
    const QStringList rivit = osanRivit(2016, false, false, true);
    QVERIFY2(rivit.contains(QStringLiteral("614:0,00")), qPrintable(rivit.join(u'\n')));
    MemDataset &yv = *DModVN->RxMdYhteenveto;
    QCOMPARE(yv.fieldByName(QStringLiteral("KOHTA614")).asFloat(), 0.0);
    QCOMPARE(yv.fieldByName(QStringLiteral("KOHTA615")).asFloat(), 0.0);
    // The printout's group of what is not filed shows them, beside the
    // work compensation to the payee in the prepayment register (800,00).
    QCOMPARE(yv.fieldByName(QStringLiteral("KOHTA220")).asFloat(), 1442.00);
    QCOMPARE(yv.fieldByName(QStringLiteral("KOHTA222")).asInteger(), 2);
    // The payees' groups are those of the file: the rents are in none.
    QCOMPARE(yv.fieldByName(QStringLiteral("KOHTA100")).asFloat(), 5600.50);
    // Still the three payees of keraaVuodenSummat: the rent payee adds no row.
    QCOMPARE(DModVN->RxMdSaajakohtainen->recordCount(), 3);
}

void TstVuosiIlmoitus::merkkiJotaEiVoiKirjoittaa_data()
{
    QTest::addColumn<int>("tekija");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QString>("viesti");
    // Letters and a typographic apostrophe that Windows-1252 has in the bytes
    // 0x80-0x9F, which are control codes in ISO 8859-1.
    QTest::newRow("Š sukunimessä") << 1 << "Sukunimi" << QStringLiteral("Šmits")
        << QStringLiteral("Työntekijä Šmits Aino (nro 1): Tunnuksen 085 (nimi) arvossa \"Šmits Aino\" on merkki \"Š\" "
                          "(U+0160), jota ei voi tallentaa ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"S\" ja "
                          "tallenna uudelleen.");
    QTest::newRow("Ž etunimessä") << 1 << "Etunimet" << QStringLiteral("Žanis")
        << QStringLiteral("Työntekijä Aalto Žanis (nro 1): Tunnuksen 085 (nimi) arvossa \"Aalto Žanis\" on merkki \"Ž\" "
                          "(U+017D), jota ei voi tallentaa ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"Z\" ja "
                          "tallenna uudelleen.");
    // The typographic apostrophe has an ASCII apostrophe proposed as its replacement.
    QTest::newRow("’ lähdeverollisen sukunimessä") << 2 << "Sukunimi" << QStringLiteral("O’Brien")
        << QStringLiteral("Työntekijä O’Brien Bo (nro 2): Tunnuksen 307 (sukunimi) arvossa \"O’Brien\" on merkki \"’\" "
                          "(U+2019), jota ei voi tallentaa ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"'\" ja "
                          "tallenna uudelleen.");
    // This character has no replacement, so the message asks for the value to be corrected
    // instead.
    QTest::newRow("ō ilman korviketta") << 3 << "UlkomKaupunki" << QStringLiteral("Łódź")
        << QStringLiteral("Työntekijä Cruz Carlos (nro 3): Tunnuksen 311 (postitoimipaikka) arvossa \"Łódź\" on merkki "
                          "\"Ł\" (U+0141), jota ei voi tallentaa ISO-8859-1-merkistöllä. Korjaa tieto ja tallenna "
                          "uudelleen.");
}

// The refusal comes from Tallenna, after Kirjoita has already succeeded. The message names the
// employee and number before the identifier.
void TstVuosiIlmoitus::merkkiJotaEiVoiKirjoittaa()
{
    QFETCH(int, tekija);
    QFETCH(QString, kentta);
    QFETCH(QString, arvo);
    QFETCH(QString, viesti);
    const std::unique_ptr<TVuosiIlmoitus> ilmoitus = kirjoitettu(tekija, kentta, arvo);
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("a.txt"));
    try {
        ilmoitus->Tallenna(tiedosto);
        QFAIL("tallentui");
    } catch (const TunnusTietoVirhe &e) {
        QCOMPARE(e.message(), viesti);
    }
    // Neither the target nor any other file may be left in the directory.
    QVERIFY(!QFile::exists(tiedosto));
    QCOMPARE(QDir(kansio.path()).entryList(QDir::Files), QStringList());
}

// A name typed with combining marks goes into the file as the letters of
// ISO 8859-1 it spells; the register keeps it as typed.
void TstVuosiIlmoitus::yhdistyvaMerkkiKirjoitetaanKirjaimena_data()
{
    QTest::addColumn<int>("tekija");
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("arvo");
    QTest::addColumn<QByteArray>("rivi");
    QTest::newRow("ä sukunimessä") << 1 << "Sukunimi" << QStringLiteral("A\u0308ija\u0308la\u0308")
                                   << QByteArray("\r\n085:\xC4ij\xE4l\xE4 Aino\r\n");
    QTest::newRow("Å etunimessä") << 1 << "Etunimet" << QStringLiteral("A\u030Asa")
                                  << QByteArray("\r\n085:Aalto \xC5sa\r\n");
    QTest::newRow("ö lähdeverollisen sukunimessä") << 2 << "Sukunimi" << QStringLiteral("Bjo\u0308rk")
                                                   << QByteArray("\r\n307:Bj\xF6rk\r\n");
    QTest::newRow("ö postitoimipaikassa") << 3 << "UlkomKaupunki" << QStringLiteral("Malmo\u0308")
                                          << QByteArray("\r\n311:Malm\xF6\r\n");
}

// The saved file must contain the whole line with the composed letters, so each case also checks
// the line's identifier and its neighbours.
void TstVuosiIlmoitus::yhdistyvaMerkkiKirjoitetaanKirjaimena()
{
    QFETCH(int, tekija);
    QFETCH(QString, kentta);
    QFETCH(QString, arvo);
    QFETCH(QByteArray, rivi);
    const std::unique_ptr<TVuosiIlmoitus> ilmoitus = kirjoitettu(tekija, kentta, arvo);
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("a.txt"));
    ilmoitus->Tallenna(tiedosto);
    QFile f(tiedosto);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray tavut = f.readAll();
    QVERIFY2(tavut.contains(rivi), tavut.constData());
    // Reads the column back after saving, so the check fails if writing changed the stored value.
    QCOMPARE(m_yritys->yritys.arvo(QStringLiteral("SELECT %1 FROM VN_HENKILOT WHERE TekijaNro = ?").arg(kentta), {tekija})
                 .toString(),
             arvo);
}

void TstVuosiIlmoitus::ennakkoperintarekisterissaOlevaJaaPois_data()
{
    QTest::addColumn<int>("vuosi");
    for (int vuosi : {2015, 2016, 2017})
        QTest::addRow("%d", vuosi) << vuosi;
}

void TstVuosiIlmoitus::ennakkoperintarekisterissaOlevaJaaPois()
{
    QFETCH(int, vuosi);
    // Whether work compensation is reported is decided by the payee's
    // register status (the payment kind), not by the withholding: Rekisteri
    // Oy (4121) is left out, Urakointi Oy (4122) is reported also for the
    // month paid without withholding.
    const QStringList rivit = osanRivit(vuosi, true, true, true);
    // Neither 2345678-9 nor 800,00 may appear in any of the three parts.
    QVERIFY2(!rivit.join(u'\n').contains(QStringLiteral("2345678-9")), qPrintable(rivit.join(u'\n')));
    QVERIFY(!rivit.join(u'\n').contains(QStringLiteral("800,00")));
    const QString urakoitsija = vuosi < 2016 ? QStringLiteral("111:7654321-2") : QStringLiteral("083:7654321-2");
    QVERIFY(rivit.contains(urakoitsija));
    if (vuosi >= 2016) {
        const qsizetype toukokuu = rivit.indexOf(QStringLiteral("112:05"));
        QVERIFY(toukokuu > 0);
        QCOMPARE(rivit.mid(toukokuu + 1, 2), (QStringList{"114:500,00", "115:0,00"}));
    }
    // KOHTA200 stays 1500,00, which is Urakointi Oy's 1000,00 + 500,00 with nothing of the
    // registered payee.
    QCOMPARE(DModVN->RxMdYhteenveto->fieldByName(QStringLiteral("KOHTA200")).asFloat(), 1500.00);
}

namespace {

// Every payment kind of the shipped base data with the income-type code that
// the tax administration's public lists give it and the sources the shipped
// file names beside it; an empty code marks a kind that the itemisations do
// not carry (its payments are left out and named to the user). The
// notification reports the years 2015 to 2018 (from 2019 wages go to the
// incomes register).
struct Tunnus {
    // The payment kind number, as stored in pays and in the CSV's first column.
    int laji;
    // The expected income-type code. When empty, pays of this kind are left out and listed in
    // Huomautus.
    const char *koodi;
    // The space-separated sources expected after '  # lähde: ' on the kind's CSV line.
    const char *lahteet;
};

// Built on the first call and shared by suorituslajienTunnukset and tunnustenLahteet.
const QList<Tunnus> &tunnukset()
{
    static const QList<Tunnus> kaikki = {
        {1100, "P", "VSPS2015 VSPS2017"},
        {1200, "P", "VSPS2015 VSPS2017"},
        {1310, "A1", "VSRA2017 VSRA2019 PALKKA09"},
        {1320, "A1", "VSRA2017 VSRA2019 PALKKA09"},
        {1330, "5", "PALKKA09"},
        {1340, "H3", "PALKKA09"},
        {3130, "P", "EPL13 VSPS2017"},
        {3131, "P", "EPL13 VSPS2017"},
        {3141, "P", "EPL13 VSPS2017"},
        {3500, "P", "VSPS2017 PALKKA09"},
        {3550, "H2", "PALKKA09"},
        {4122, "H", "VSPS2015 PALKKA09 VML3"},
        {4151, "", "VSPS2017 TARKISTAMATTA"},
        {4152, "", "VSPS2017 TARKISTAMATTA"},
        {4161, "", "VSPS2017 PALKKA09"},
        {4162, "", "VSPS2017 PALKKA09"},
        {4170, "", "YLIJAAMA"},
        {4190, "", "TARKISTAMATTA"},
        {4210, "H", "VSPS2015 PALKKA09 TYOKORVAUS"},
        {4220, "H", "VSPS2015 PALKKA09 TYOKORVAUS"},
        {4230, "H", "VSPS2015 PALKKA09 TYOKORVAUS"},
        {4240, "H", "VSPS2015 PALKKA09 TYOKORVAUS"},
        {4250, "H", "VSPS2015 PALKKA09 TYOKORVAUS"},
    };
    return kaikki;
}

} // namespace

// Runs each year from 2015 to 2018.
void TstVuosiIlmoitus::suorituslajienTunnukset_data()
{
    QTest::addColumn<int>("vuosi");
    for (int vuosi = 2015; vuosi <= 2018; ++vuosi)
        QTest::addRow("%d", vuosi) << vuosi;
}

void TstVuosiIlmoitus::suorituslajienTunnukset()
{
    QFETCH(int, vuosi);
    // One pay of each kind to a payee of its own, identified by a valid
    // personal identity code (born 1.1.1980, individual number 200 on).
    const auto hetu = [](int i) {
        const int numero = 200 + i;
        return QStringLiteral("010180-%1%2").arg(numero).arg(
            QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY").at((10180000 + numero) % 31));
    };
    // Each kind gets employee 100+i and one pay of 321,00 with 64,20 tax on 30.9. of the year. The
    // pay number is year×100+50+i, so for 2016 and i = 0 it is 201650.
    for (qsizetype i = 0; i < tunnukset().size(); ++i) {
        m_yritys->yritys.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                                            "VALUES (?, 'Koodi', ?, ?)"),
                             {100 + i, QString::number(tunnukset().at(i).laji), hetu(int(i))});
        m_yritys->lisaaPalkka(vuosi * 100 + 50 + int(i), 100 + int(i), tunnukset().at(i).laji, 1, QDate(vuosi, 9, 30),
                              {{"Brutto", 321.00}, {"Vero", 64.20}});
    }
    TVuosiIlmoitus ilmoitus(nullptr, vuosi);
    ilmoitus.PalkkaVuosi = vuosi;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, false, false);
    const QStringList rivit = ilmoitus.Rivit();
    for (qsizetype i = 0; i < tunnukset().size(); ++i) {
        const Tunnus &t = tunnukset().at(i);
        // Only 1310 and 1320 are source-tax kinds. Before 2016 their identifier line is 312, and
        // others use 111.
        const bool lahdevero = t.laji == 1310 || t.laji == 1320;
        // The payee's identifier line follows the code in each form of the records.
        const QString tunniste = vuosi >= 2016 ? QStringLiteral("083:") : lahdevero ? QStringLiteral("312:")
                                                                                    : QStringLiteral("111:");
        const qsizetype saaja = rivit.indexOf(tunniste + hetu(int(i)));
        // A kind with no code has no record; Huomautus must name its employee number and kind.
        if (*t.koodi == '\0') {
            // No record, and the user is told what was left out and why.
            QVERIFY2(saaja < 0, qPrintable(QString::number(t.laji)));
            QVERIFY2(ilmoitus.Huomautus().contains(QStringLiteral("(nro %1): suorituslaji %2 ").arg(100 + i).arg(t.laji)),
                     qPrintable(ilmoitus.Huomautus()));
            continue;
        }
        QVERIFY2(saaja > 0, qPrintable(QString::number(t.laji)));
        // The record starts at the last 000 line before the payee's identifier. The code line must
        // lie between the two.
        const qsizetype alku = rivit.lastIndexOf(QRegularExpression(QStringLiteral("^000:")), saaja);
        // The code line is 316 or 110 before 2016 and 084 from 2016 on.
        const QString koodi = (vuosi < 2016 ? (lahdevero ? QStringLiteral("316:") : QStringLiteral("110:"))
                                            : QStringLiteral("084:"))
                              + QString::fromLatin1(t.koodi);
        QVERIFY2(rivit.mid(alku, saaja - alku).contains(koodi), qPrintable(QString::number(t.laji) + u' ' + koodi));
    }
    // Only the codes of the public lists reach the file.
    static const QRegularExpression koodirivi(QStringLiteral("^(084|110|316):(.*)$"));
    static const QStringList julkiset = {"P", "A1", "5", "H3", "H2", "H"};
    for (const QString &rivi : rivit) {
        if (const auto m = koodirivi.match(rivi); m.hasMatch())
            QVERIFY2(julkiset.contains(m.captured(2)), qPrintable(rivi));
    }
}

void TstVuosiIlmoitus::lajiIlmanTunnustaJaaPois()
{
    // A farm's land rent to one payee and a wage to another: the rent has no
    // income-type code on the itemisation and is left out with a message,
    // the wage goes out as usual.
    m_yritys->yritys.sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu) "
                                        "VALUES (20, 'Vuokranantaja', 'Veikko', '010150-123A')"));
    m_yritys->lisaaPalkka(201690, 20, 4162, 1, QDate(2016, 10, 1), {{"Brutto", 1234.50}, {"Vero", 0.0}});
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, false, false, false);
    QVERIFY(!ilmoitus.Rivit().contains(QStringLiteral("083:010150-123A")));
    QVERIFY(ilmoitus.Rivit().contains(QStringLiteral("083:010170-123F")));
    QVERIFY(!ilmoitus.Rivit().contains(QStringLiteral("084:14")));
    const QString odotettu = QStringLiteral("Työntekijä Vuokranantaja Veikko (nro 20): suorituslaji 4162 "
                                            "Vuokra, maatalouden maa-alue, 1234,50 euroa");
    QVERIFY2(ilmoitus.Huomautus().contains(odotettu), qPrintable(ilmoitus.Huomautus()));
    QVERIFY(ilmoitus.Huomautus().startsWith(QStringLiteral("Näitä suorituksia ei kirjoitettu vuosi-ilmoitukselle")));
    // The user is shown it once, as information, and nothing is an error.
    QCOMPARE(m_viestit.viestit, QStringList{ilmoitus.Huomautus()});
    QVERIFY(ilmoitus.Virheet().isEmpty());
    // A new writing starts the list again.
    ilmoitus.Kirjoita(false, true, false, false);
    // Only the source-tax part is written and it has no rent, so the note left from the first
    // writing must be gone.
    QVERIFY(ilmoitus.Huomautus().isEmpty());
}

// Reads the shipped payment-kind CSV. Header lines of the form '#  NAME ' name the explained
// sources, and each data line ends with '  # lähde: ' and its sources.
void TstVuosiIlmoitus::tunnustenLahteet()
{
    const QString polku = QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR"))
                              .filePath(QStringLiteral("resources/perusdb/VN_Suorituslajit.csv"));
    QFile tiedosto(polku);
    QVERIFY(tiedosto.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList rivit = QString::fromUtf8(tiedosto.readAll()).split(u'\n');
    QHash<int, QString> lahteet;
    QHash<int, QString> koodit;
    QStringList selitetyt;
    static const QRegularExpression selitys(QStringLiteral("^#  (\\S+) "));
    for (const QString &rivi : rivit) {
        if (const auto m = selitys.match(rivi); m.hasMatch())
            selitetyt << m.captured(1);
        // The marker is 11 characters long, so mid at merkki + 11 starts at the sources.
        const qsizetype merkki = rivi.indexOf(QStringLiteral("  # lähde: "));
        if (rivi.startsWith(u'#') || merkki < 0)
            continue;
        // The code the itemisations carry: none when the last column,
        // EiVuosiIlmoitukselle, is 1.
        const QStringList kentat = rivi.left(merkki).trimmed().split(u';');
        lahteet.insert(kentat.at(0).toInt(), rivi.mid(merkki + 11).trimmed());
        koodit.insert(kentat.at(0).toInt(), kentat.constLast() == u"1" ? QString() : kentat.at(1));
    }
    // Each kind of the table must have the same code and sources in the CSV. Every source it names
    // must be explained in the file's head.
    for (const Tunnus &t : tunnukset()) {
        QCOMPARE(koodit.value(t.laji), QString::fromLatin1(t.koodi));
        QCOMPARE(lahteet.value(t.laji), QString::fromLatin1(t.lahteet));
        // Every source named beside a code is explained in the file's head.
        for (const QString &lahde : lahteet.value(t.laji).split(u' '))
            QVERIFY2(selitetyt.contains(lahde), qPrintable(lahde));
        // A code that could not be checked is never written.
        if (lahteet.value(t.laji).contains(QStringLiteral("TARKISTAMATTA")))
            QVERIFY2(koodit.value(t.laji).isEmpty(), qPrintable(QString::number(t.laji)));
    }
    // 4121 isn't in the table; its CSV line is checked here on its own, with code H.
    QCOMPARE(lahteet.value(4121), QStringLiteral("VSPS2015 PALKKA09 VML3"));
    QCOMPARE(koodit.value(4121), QStringLiteral("H"));
}

// KyselyTallenne records the statements run while it lives, across Muodosta and the writing of all
// three parts.
void TstVuosiIlmoitus::kyselytLoytavatPalkatIndeksilla()
{
    KyselyTallenne tallenne;
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, true, false);
    // At least five statements must have run, and taydetLuvut must return nothing; its lines are
    // printed on failure.
    QVERIFY(tallenne.lauseet().size() >= 5);
    const QStringList taydet = tallenne.taydetLuvut();
    QVERIFY2(taydet.isEmpty(), qPrintable(taydet.join(u'\n')));
}

VX_TEST_MAIN(TstVuosiIlmoitus)
#include "tst_vuosiilmoitus.moc"
