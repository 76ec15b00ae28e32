#include "filings/payments/muistio.h"
#include "filings/tax/tunnustietovirhe.h"
#include "filings/tax/vuosiilmoitus.h"
#include "kyselysuunnitelma.h"
#include "vuosiilmoitusyritys.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

// Records the message boxes instead of showing them.
class Viestit : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji, const QString &viesti) override
    {
        viestit << viesti;
        return QMessageBox::Ok;
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
    QStringList viestit;
};

const QString Ohjelmisto = QStringLiteral("048:Quenvik Vexaro 2016.41.");
const QString Tuottaja = QStringLiteral("014:0000000-0_QM");

// The lines of one part of a year's notification, collected and written anew.
QStringList osanRivit(int vuosi, bool saajat, bool lahdevero, bool yhteenveto, bool eiPalkkoja = false)
{
    TVuosiIlmoitus ilmoitus(nullptr, vuosi);
    ilmoitus.PalkkaVuosi = vuosi;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(saajat, lahdevero, yhteenveto, eiPalkkoja);
    return ilmoitus.Rivit();
}

// The identifiers of the lines, in order.
QStringList tunnukset(const QStringList &rivit)
{
    QStringList t;
    for (const QString &r : rivit)
        t << r.section(u':', 0, 0);
    return t;
}

QString kultainen(const QString &nimi)
{
    return QDir(qEnvironmentVariable("VEXARO_SOURCE_DIR")).filePath(QStringLiteral("tests/filings/tax/vuosiilmoitus/") + nimi);
}

} // namespace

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
    void korjausKirjoitetaan();
    void tyhjaOsaOnTyhjaTiedosto();
    void tiedostoNimi_data();
    void tiedostoNimi();
    void tunnisteetPuuttuvatListataan();
    void merkkiJotaEiVoiKirjoittaa();
    void kyselytLoytavatPalkatIndeksilla();

private:
    std::unique_ptr<VuosiIlmoitusYritys> m_yritys;
    Viestit m_viestit;
};

void TstVuosiIlmoitus::init()
{
    m_yritys = std::make_unique<VuosiIlmoitusYritys>();
    m_viestit.viestit.clear();
    AsetaMuistioEsittaja(&m_viestit);
}

void TstVuosiIlmoitus::cleanup()
{
    AsetaMuistioEsittaja(nullptr);
    m_yritys.reset();
}

void TstVuosiIlmoitus::keraaVuodenSummat()
{
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    QCOMPARE(ilmoitus.PalkkaVuosi, 2017);   // the current pay year of the control data
    QCOMPARE(ilmoitus.MaksajanTunnus, QStringLiteral("1234567-1"));
    QCOMPARE(ilmoitus.Puhelin, QStringLiteral("040 123"));
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();

    MemDataset &saajat = *DModVN->RxMdSaajakohtainen;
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
    QCOMPARE(saajat.fieldByName("TekijaNro").asInteger(), 5);
    QCOMPARE(arvo(saajat, "KOHTA14"), 1500.00);
    QCOMPARE(arvo(saajat, "KOHTA15"), 300.00);
    QCOMPARE(arvo(saajat, "KOHTA36"), 0.0);
    saajat.next();
    QCOMPARE(saajat.fieldByName("Hetu").asString(), QStringLiteral("7654321-2"));
    QCOMPARE(saajat.fieldByName("SLTUNNUS").asString(), QStringLiteral("G"));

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
    QCOMPARE(arvo(yv, "KOHTA100"), 5600.50);
    QCOMPARE(arvo(yv, "KOHTA101"), 1120.10);
    QCOMPARE(yv.fieldByName("KOHTA102").asInteger(), 3);
    QCOMPARE(yv.fieldByName("KOHTA103").asInteger(), 0);
    QCOMPARE(arvo(yv, "KOHTA110"), 4700.00);
    QCOMPARE(arvo(yv, "KOHTA111"), 1645.00);
    QCOMPARE(arvo(yv, "KOHTA200"), 1500.00);
    QCOMPARE(arvo(yv, "KOHTA201"), 130.00);
    QCOMPARE(arvo(yv, "KOHTA630"), 43.20);
    QCOMPARE(arvo(yv, "KOHTA614"), 0.0);
    QCOMPARE(arvo(yv, "KOHTA631"), 0.0);
    QCOMPARE(yv.fieldByName("KOHTA631").displayText(), QStringLiteral("0,00"));
}

void TstVuosiIlmoitus::saajakohtaiset2016()
{
    const QString yritys = QStringLiteral("010:1234567-1");
    QCOMPARE(osanRivit(2016, true, false, false),
             (QStringList{"000:VSPSERIE", "084:P", "058:2016", yritys, "085:Aalto Aino", "083:010170-123F", Ohjelmisto,
                          Tuottaja, "114:4100,50", "115:820,10", "116:307,54", "120:300,00", "123:B", "124:1",
                          "136:250,00", "150:43,00", "151:1", "155:120", "156:52,80", "999:1",
                          "000:VSPSERIE", "084:P", "058:2016", yritys, "085:Mäkinen Matti", "083:120480-456A", Ohjelmisto,
                          Tuottaja, "114:1500,00", "115:300,00", "116:0,00", "999:2",
                          // Income type G to a business ID: a record for each month paid, with or without withholding.
                          "000:VSPSERIE", yritys, "058:2016", "083:7654321-2", "084:G", "085:Urakointi Oy", "112:03",
                          "114:1000,00", "115:130,00", Ohjelmisto, Tuottaja, "999:3",
                          "000:VSPSERIE", yritys, "058:2016", "083:7654321-2", "084:G", "085:Urakointi Oy", "112:05",
                          "114:500,00", "115:0,00", Ohjelmisto, Tuottaja, "999:4"}));
    QVERIFY(m_viestit.viestit.isEmpty());
}

void TstVuosiIlmoitus::lahdevero2016()
{
    const QString yritys = QStringLiteral("010:1234567-1");
    QCOMPARE(osanRivit(2016, false, true, false),
             (QStringList{"000:VSRAERIE", "084:1", "058:2016", yritys, "086:3", "021:15031985", "307:Berg", "308:Bo",
                          "309:Storgatan 1", "310:11122", "311:Stockholm", "313:850315-1234", "341:SE", "317:3200,00",
                          "318:1120,00", "319:3000,00", "320:200,00", "321:0,00", "322:0,00", "324:50,00", "329:220,00",
                          "041:Liisa Laskija", "042:040 123", Ohjelmisto, Tuottaja, "999:1",
                          "000:VSRAERIE", "084:1", "058:2016", yritys, "086:2", "083:150385-UUUU", "307:Cruz",
                          "308:Carlos", "309:Peltotie 3", "310:61800", "311:Kauhajoki", "317:1500,00", "318:525,00",
                          "319:1500,00", "320:0,00", "321:100,00", "322:0,00", "324:0,00", "329:0,00",
                          "041:Liisa Laskija", "042:040 123", Ohjelmisto, Tuottaja, "999:2"}));
}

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
             (QStringList{"000:VSPSVYHT", "058:2016", "010:1234567-1", "041:Liisa Laskija", "042:040 123", Ohjelmisto,
                          Tuottaja, "631:0,00", "614:0,00", "650:0,00", rivi613, "999:1"}));
}

void TstVuosiIlmoitus::kultaisetTiedostot_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QString>("osa");
    for (int vuosi : {2015, 2016, 2017})
        for (const char *osa : {"saajakohtaiset", "lähdevero", "yhteenveto"})
            QTest::addRow("%d %s", vuosi, osa) << vuosi << QString::fromUtf8(osa);
}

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
    QCOMPARE(tehty.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

void TstVuosiIlmoitus::tunnisteetVuosittain_data()
{
    QTest::addColumn<int>("vuosi");
    QTest::addColumn<QStringList>("mukana");
    QTest::addColumn<QStringList>("poissa");
    QTest::newRow("2015") << 2015 << QStringList{"101", "110", "109", "102", "111"}
                          << QStringList{"085", "083", "048", "014", "198", "084", "058", "010"};
    QTest::newRow("2016") << 2016 << QStringList{"084", "058", "010", "085", "083", "048", "014"}
                          << QStringList{"198", "101", "110", "109", "102", "111"};
    QTest::newRow("2017") << 2017 << QStringList{"198", "084", "058", "010", "085", "083", "048", "014"}
                          << QStringList{"101", "110", "109", "102", "111"};
}

void TstVuosiIlmoitus::tunnisteetVuosittain()
{
    QFETCH(int, vuosi);
    QFETCH(QStringList, mukana);
    QFETCH(QStringList, poissa);
    const QStringList rivit = osanRivit(vuosi, true, false, false);
    const QStringList t = tunnukset(rivit);
    for (const QString &m : mukana)
        QVERIFY2(t.contains(m), qPrintable(m + u'\n' + rivit.join(u'\n')));
    for (const QString &p : poissa)
        QVERIFY2(!t.contains(p), qPrintable(p + u'\n' + rivit.join(u'\n')));
    if (vuosi >= 2017)
        QVERIFY(rivit.contains(QStringLiteral("198:15062017120000")));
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
        const qsizetype kk = rivit.indexOf(QRegularExpression(QStringLiteral("112:\\d\\d")), i);
        QVERIFY(kk > i && kk < rivit.indexOf(QRegularExpression(QStringLiteral("999:\\d+")), i));
        kuukaudet << rivit[kk];
        // A monthly record carries no creation time.
        QVERIFY(rivit[i - 3] == u"000:VSPSERIE");
    }
    QCOMPARE(tietueita, 2);
    QCOMPARE(kuukaudet, (QStringList{"112:03", "112:05"}));
    QCOMPARE(rivit.count(QStringLiteral("198:15062017120000")), 2);   // Aalto's and Mäkinen's yearly records

    // Before 2016 the same payments are one yearly record.
    const QStringList vanhat = osanRivit(2015, true, false, false);
    QVERIFY(!tunnukset(vanhat).contains(QStringLiteral("112")));
    const qsizetype y = vanhat.indexOf(QStringLiteral("111:7654321-2"));
    QVERIFY(y > 0);
    QCOMPARE(vanhat.mid(y + 1, 2), (QStringList{"114:150000", "115:13000"}));
}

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
    ilmoitus.Kirjoita(false, false, true, false);
    QVERIFY(ilmoitus.Rivit().contains(QStringLiteral("631:118,73")));
    QVERIFY(ilmoitus.Rivit().contains(QStringLiteral("670:12,50")));
}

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
    QVERIFY(ilmoitus.Rivit().isEmpty());
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("tyhja.txt"));
    QVERIFY(ilmoitus.Tallenna(tiedosto));
    QCOMPARE(QFileInfo(tiedosto).size(), 0);
}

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
    QCOMPARE(ilmoitus.TiedostoNimi(osa), nimi);
}

void TstVuosiIlmoitus::tunnisteetPuuttuvatListataan()
{
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = NULL WHERE TekijaNro = 1"));
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '311399' WHERE TekijaNro = 3"));
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, false, false);
    QCOMPARE(ilmoitus.Virheet(),
             (QStringList{"Saajakohtaiset erittely, Henkilötunnus puuttuu  : Aalto Aino",
                          "Lähdeverollisen erittely, Henkilötunnus/syntymäaika puuttuu  : Cruz Carlos"}));
    const QString odotettu = QStringLiteral(
        "Virheitä aineistossa \r\nSaajakohtaiset erittely, Henkilötunnus puuttuu  : Aalto Aino\r\n"
        "Lähdeverollisen erittely, Henkilötunnus/syntymäaika puuttuu  : Cruz Carlos\r\n\r\n"
        "Y-tunnus tai henkilötunnus puuttuu tai se on virheellinen. Jos sinulla ei ole antaa suomalaista y- tai "
        "henkilötunnusta, käytä y-tunnusta 0000000-0 tai syntymäaika (ppkkvv)-UUUU. Mikäli syntymäaika ei ole tiedossa, "
        "käytä muotoa 010101-UUUU. Lisää tiedot Perustiedot -> Työntekijät.");
    QCOMPARE(ilmoitus.Virheilmoitus(), odotettu);
    QCOMPARE(m_viestit.viestit, QStringList{odotettu});
    // The records are written, without the identifier line.
    const QStringList rivit = ilmoitus.Rivit();
    QCOMPARE(rivit.mid(0, 6), (QStringList{"000:VSPSERIE", "084:P", "058:2016", "010:1234567-1", "085:Aalto Aino",
                                           Ohjelmisto}));
    const qsizetype cruz = rivit.indexOf(QStringLiteral("307:Cruz"));
    QCOMPARE(rivit.mid(cruz - 4, 4), (QStringList{"000:VSRAERIE", "084:1", "058:2016", "010:1234567-1"}));
}

void TstVuosiIlmoitus::merkkiJotaEiVoiKirjoittaa()
{
    m_yritys->yritys.sql(QStringLiteral("UPDATE VN_HENKILOT SET Etunimet = 'Ainō' WHERE TekijaNro = 1"));
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, false, false, false);
    QTemporaryDir kansio;
    const QString tiedosto = kansio.filePath(QStringLiteral("a.txt"));
    try {
        ilmoitus.Tallenna(tiedosto);
        QFAIL("tallentui");
    } catch (const TunnusTietoVirhe &e) {
        QVERIFY2(e.message().contains(QStringLiteral("Tunnuksen 085")) && e.message().contains(QStringLiteral("\"ō\"")),
                 qPrintable(e.message()));
    }
    QVERIFY(!QFile::exists(tiedosto));
}

void TstVuosiIlmoitus::kyselytLoytavatPalkatIndeksilla()
{
    KyselyTallenne tallenne;
    TVuosiIlmoitus ilmoitus(nullptr, 2016);
    ilmoitus.PalkkaVuosi = 2016;
    ilmoitus.Muodosta();
    ilmoitus.Kirjoita(true, true, true, false);
    QVERIFY(tallenne.lauseet().size() >= 5);
    const QStringList taydet = tallenne.taydetLuvut();
    QVERIFY2(taydet.isEmpty(), qPrintable(taydet.join(u'\n')));
}

VX_TEST_MAIN(TstVuosiIlmoitus)
#include "tst_vuosiilmoitus.moc"
