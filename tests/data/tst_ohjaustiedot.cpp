/*
 * Tests TVXOhjaustiedot against real files in a fresh temporary folder: the control file
 * VXOhjaus.ini, read back through IniFile, and the descriptor TIEDOT.DAT. Each object is built
 * with the folder and a log callback that this test records as message and level, so tests check
 * what was written, what was logged and at which level. Construction itself writes defaults and
 * creates folders, so most tests clear the log after avaa() or overwrite the ini before reading.
 * Getters may write a default while reading, which is why several rows read twice and then inspect
 * the file.
 */
#include "data/ohjaustiedot.h"

#include "crashtrial/crashtrial.h"
#include "platform/ini/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// One call of the log callback: the text and the level passed with it.
struct Rivi {
    QString viesti;
    // 2 for the change lines checked below, 0 for the folder error report.
    int taso;
};

} // namespace

class TestOhjaustiedot : public QObject {
    Q_OBJECT
private:
    // Rebuilt in init, so each test and data row starts in an empty folder; the old folder is
    // removed when its QTemporaryDir is destroyed.
    std::unique_ptr<QTemporaryDir> m_tmp;
    QList<Rivi> m_loki;

    // Ends in '/', so file and folder names can be appended directly.
    QString dir() const { return m_tmp->path() + u'/'; }
    QString iniPolku() const { return dir() + QStringLiteral("VXOhjaus.ini"); }

    // WriteOnly truncates, so this replaces the whole file with the bytes given, including the
    // CRLF line ends of the rows.
    void kirjoitaIni(const QByteArray &teksti)
    {
        QFile f(iniPolku());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(teksti);
    }

    void kirjoitaTiedot(const QByteArray &teksti)
    {
        QFile f(dir() + QStringLiteral("TIEDOT.DAT"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(teksti);
    }

    // Every object made here logs into the same m_loki, including ones whose pointer is discarded
    // at once.
    std::unique_ptr<TVXOhjaustiedot> avaa()
    {
        return std::make_unique<TVXOhjaustiedot>(
            m_tmp->path(), [this](const QString &viesti, int taso) { m_loki.append({viesti, taso}); });
    }

    QString arvo(const QString &osio, const QString &avain) const
    {
        // Reads the file itself, not the object, and returns <puuttuu> when the key is absent, so
        // a missing key differs from an empty value.
        return IniFile(iniPolku()).readString(osio, avain, QStringLiteral("<puuttuu>"));
    }

    QStringList lokiRivit() const
    {
        QStringList rivit;
        for (const Rivi &r : m_loki)
            rivit << r.viesti;
        return rivit;
    }

private slots:
    void init()
    {
        m_tmp = std::make_unique<QTemporaryDir>();
        m_loki.clear();
    }

    void firstOpeningWritesDefaultsWithLogLines_data()
    {
        QTest::addColumn<QByteArray>("tiedot");
        QTest::addColumn<QString>("kirjaaSotu");
        QTest::newRow("chart model 1") << QByteArray("[OHJELMAT]\r\nVEXARO=1\r\n") << QStringLiteral("0");
        QTest::newRow("other model") << QByteArray("[OHJELMAT]\r\nVEXARO=311\r\n") << QStringLiteral("1");
        QTest::newRow("no descriptor") << QByteArray() << QStringLiteral("1");
    }

    void firstOpeningWritesDefaultsWithLogLines()
    {
        QFETCH(QByteArray, tiedot);
        QFETCH(QString, kirjaaSotu);
        // The empty row leaves TIEDOT.DAT out altogether.
        if (!tiedot.isEmpty())
            kirjoitaTiedot(tiedot);

        // Opening a fresh folder creates the electronic notice folder and writes six defaults,
        // each logged at level 2 in the order below; KirjaaSotu follows the descriptor's VEXARO: 1
        // gives 0, while 311 or no descriptor gives 1.
        auto ohjaus = avaa();
        const QString sahkoinen = dir() + QStringLiteral("aineisto/Sahkoiset_aineistot/");
        QVERIFY(QDir(sahkoinen).exists());

        // The log shows logicals as True or False while the file holds 1 or 0.
        const QString sotuLoki = kirjaaSotu == QLatin1String("1") ? QStringLiteral("True") : QStringLiteral("False");
        const QStringList odotettu {
            QStringLiteral("VXOhjaustiedot: Hakemisto ") + sahkoinen + QStringLiteral(" luotu."),
            QStringLiteral("VXOhjaustiedot: Aineistopolut:SahkoinenIlmoitus=") + sahkoinen,
            QStringLiteral("VXOhjaustiedot: Tulostus:PalkkalaskelmaKopioidenMaara=1"),
            QStringLiteral("VXOhjaustiedot: Palkankuittaus:YleinenPalkkamalli=0"),
            QStringLiteral("VXOhjaustiedot: Paivakirja:KuittausSelite=Päiväansiot"),
            QStringLiteral("VXOhjaustiedot: KPSiirto:KirjaaSotu=") + sotuLoki,
        };
        QCOMPARE(lokiRivit(), odotettu);
        for (const Rivi &r : m_loki)
            QCOMPARE(r.taso, 2);

        QCOMPARE(arvo(QStringLiteral("Aineistopolut"), QStringLiteral("SahkoinenIlmoitus")), sahkoinen);
        QCOMPARE(arvo(QStringLiteral("Tulostus"), QStringLiteral("PalkkalaskelmaKopioidenMaara")), QStringLiteral("1"));
        QCOMPARE(arvo(QStringLiteral("Palkankuittaus"), QStringLiteral("YleinenPalkkamalli")), QStringLiteral("0"));
        QCOMPARE(arvo(QStringLiteral("Paivakirja"), QStringLiteral("KuittausSelite")), QStringLiteral("Päiväansiot"));
        QCOMPARE(arvo(QStringLiteral("KPSiirto"), QStringLiteral("KirjaaSotu")), kirjaaSotu);
        // PoimijaSyotto is not among the keys the constructor writes.
        QCOMPARE(arvo(QStringLiteral("Paivakirja"), QStringLiteral("PoimijaSyotto")), QStringLiteral("<puuttuu>"));

        // A second opening finds every key and writes nothing.
        m_loki.clear();
        // The temporary object is destroyed at once; only its log lines matter.
        avaa();
        QCOMPARE(lokiRivit(), QStringList());
        // The first object still answers from the file, which the second opening left unchanged.
        QCOMPARE(ohjaus->GetKirjaaSotu(), kirjaaSotu == QLatin1String("1"));
    }

    void gettersWithWritingDefaults_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("avain");
        QTest::addColumn<QString>("ensin");
        QTest::addColumn<QString>("sitten");
        QTest::addColumn<QString>("tiedostossa");

        // Copy count 0 is read as 1, and 1 is written back.
        QTest::newRow("copies 0 read as 1") << QByteArray("[Tulostus]\r\nPalkkalaskelmaKopioidenMaara=0\r\n")
                                            << "kopiot" << "1" << "1" << "1";
        QTest::newRow("copies 3") << QByteArray("[Tulostus]\r\nPalkkalaskelmaKopioidenMaara=3\r\n") << "kopiot"
                                  << "3" << "3" << "3";
        // A missing pay model reads -10 once and writes 0, so the second read and the file both
        // give 0.
        QTest::newRow("pay model missing") << QByteArray() << "malli" << "-10" << "0" << "0";
        QTest::newRow("receipt text missing") << QByteArray() << "selite" << "" << "Päiväansiot" << "Päiväansiot";
        // The [tyhjä] marker reads like a missing receipt text: empty first, then the default once
        // it has been written.
        QTest::newRow("receipt text marker") << QByteArray("[Paivakirja]\r\nKuittausSelite=[tyhjä]\r\n") << "selite"
                                             << "" << "Päiväansiot" << "Päiväansiot";
        // Only PoimijaSyotto=1 reads true; 2 and x read false and stay in the file unchanged.
        QTest::newRow("picker entry 1") << QByteArray("[Paivakirja]\r\nPoimijaSyotto=1\r\n") << "poimija" << "true"
                                        << "true" << "1";
        QTest::newRow("picker entry 2") << QByteArray("[Paivakirja]\r\nPoimijaSyotto=2\r\n") << "poimija" << "false"
                                        << "false" << "2";
        QTest::newRow("picker entry x") << QByteArray("[Paivakirja]\r\nPoimijaSyotto=x\r\n") << "poimija" << "false"
                                        << "false" << "x";
        // An empty picker value reads false once, writes 1 and then reads true, while a missing
        // key is never written.
        QTest::newRow("picker entry empty") << QByteArray("[Paivakirja]\r\nPoimijaSyotto=\r\n") << "poimija"
                                            << "false" << "true" << "1";
        QTest::newRow("picker entry missing") << QByteArray() << "poimija" << "false" << "false" << "<puuttuu>";
        QTest::newRow("post social security x") << QByteArray("[KPSiirto]\r\nKirjaaSotu=x\r\n") << "sotu" << "false"
                                                << "false" << "x";
    }

    void gettersWithWritingDefaults()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, avain);
        QFETCH(QString, ensin);
        QFETCH(QString, sitten);
        QFETCH(QString, tiedostossa);

        // The constructor runs every writing getter once; test the getter on
        // a file that is put back afterwards.
        auto ohjaus = avaa();
        kirjoitaIni(ini);
        // Maps the row's key name to its getter; any name not listed goes to GetKirjaaSotu.
        const auto lue = [&]() -> QString {
            if (avain == QLatin1String("kopiot"))
                return QString::number(ohjaus->GetPalkkalaskelmaKopioidenMaara());
            if (avain == QLatin1String("malli"))
                return QString::number(ohjaus->GetYleinenPalkkamalli());
            if (avain == QLatin1String("selite"))
                return ohjaus->GetKuittausSelite();
            if (avain == QLatin1String("poimija"))
                return ohjaus->GetPoimijaSyotto() ? QStringLiteral("true") : QStringLiteral("false");
            return ohjaus->GetKirjaaSotu() ? QStringLiteral("true") : QStringLiteral("false");
        };
        // Section and key behind each getter, for reading the file after both calls.
        const QHash<QString, QPair<QString, QString>> avaimet {
            {QStringLiteral("kopiot"), {QStringLiteral("Tulostus"), QStringLiteral("PalkkalaskelmaKopioidenMaara")}},
            {QStringLiteral("malli"), {QStringLiteral("Palkankuittaus"), QStringLiteral("YleinenPalkkamalli")}},
            {QStringLiteral("selite"), {QStringLiteral("Paivakirja"), QStringLiteral("KuittausSelite")}},
            {QStringLiteral("poimija"), {QStringLiteral("Paivakirja"), QStringLiteral("PoimijaSyotto")}},
            {QStringLiteral("sotu"), {QStringLiteral("KPSiirto"), QStringLiteral("KirjaaSotu")}},
        };
        // Two reads in a row show whether the first one wrote a default.
        QCOMPARE(lue(), ensin);
        QCOMPARE(lue(), sitten);
        QCOMPARE(arvo(avaimet[avain].first, avaimet[avain].second), tiedostossa);
    }

    void kirjaaSotuMissingReadsFalseOnceThenModelValue_data()
    {
        QTest::addColumn<int>("malli");
        QTest::addColumn<bool>("sitten");
        QTest::newRow("chart model 1") << 1 << false;
        QTest::newRow("chart model 5") << 5 << true;
    }

    void kirjaaSotuMissingReadsFalseOnceThenModelValue()
    {
        QFETCH(int, malli);
        QFETCH(bool, sitten);
        kirjoitaTiedot(QStringLiteral("[OHJELMAT]\r\nVEXARO=%1\r\n").arg(malli).toLatin1());
        auto ohjaus = avaa();
        // The key is removed after construction wrote it, so the getter meets a missing key.
        QVERIFY(IniFile(iniPolku()).deleteKey(QStringLiteral("KPSiirto"), QStringLiteral("KirjaaSotu")));
        // A missing KirjaaSotu reads false once and then writes the model's value: chart model 1
        // gives false, 5 gives true.
        QCOMPARE(ohjaus->GetKirjaaSotu(), false);
        QCOMPARE(ohjaus->GetKirjaaSotu(), sitten);
    }

    void valueCuts_data()
    {
        QTest::addColumn<QString>("setteri");
        QTest::addColumn<QString>("syote");
        QTest::addColumn<QString>("tallennettu");
        // Payer id: 9 characters are kept, 10 are cut to the first 9, and 8 store an empty value.
        QTest::newRow("payer id 8 empties") << "maksaja" << "12345678" << "";
        QTest::newRow("payer id 9 kept") << "maksaja" << "123456789" << "123456789";
        QTest::newRow("payer id 10 cut") << "maksaja" << "1234567890" << "123456789";
        // Receipt text is cut to its first 20 characters, so 25 letters keep a to t.
        QTest::newRow("receipt text 25 cut") << "selite" << "abcdefghijklmnopqrstuvwxy" << "abcdefghijklmnopqrst";
        QTest::newRow("receipt text 5 kept") << "selite" << "Poimu" << "Poimu";
    }

    void valueCuts()
    {
        QFETCH(QString, setteri);
        QFETCH(QString, syote);
        QFETCH(QString, tallennettu);
        auto ohjaus = avaa();
        m_loki.clear();
        if (setteri == QLatin1String("maksaja")) {
            // The log line carries the value as stored, not as given.
            ohjaus->SetMaksajanTunnus(syote);
            QCOMPARE(arvo(QStringLiteral("TunnisteTiedot"), QStringLiteral("MaksajanTunnus")), tallennettu);
            QCOMPARE(ohjaus->GetMaksajanTunnus(), tallennettu);
            QCOMPARE(lokiRivit(), QStringList {QStringLiteral("VXOhjaustiedot: TunnisteTiedot:MaksajanTunnus=")
                                               + tallennettu});
        } else {
            ohjaus->SetKuittausSelite(syote);
            QCOMPARE(arvo(QStringLiteral("Paivakirja"), QStringLiteral("KuittausSelite")), tallennettu);
            QCOMPARE(ohjaus->GetKuittausSelite(), tallennettu);
        }
    }

    void setterLogLines_data()
    {
        QTest::addColumn<QString>("setteri");
        QTest::addColumn<QString>("loki");
        QTest::addColumn<QString>("osio");
        QTest::addColumn<QString>("avain");
        QTest::addColumn<QString>("tiedostossa");
        // Log lines take the form "VXOhjaustiedot: section:key=value", with logicals as True/False
        // over a stored 1/0, and the float 2.5 both logged and stored with a decimal comma.
        QTest::newRow("logical true") << "kuittaus" << "VXOhjaustiedot: Tulostus:Palkkalaskelmakuittaus=True"
                                      << "Tulostus" << "Palkkalaskelmakuittaus" << "1";
        QTest::newRow("logical false") << "isanta" << "VXOhjaustiedot: Vaaka:Isanta=False" << "Vaaka" << "Isanta"
                                       << "0";
        QTest::newRow("integer") << "tosite" << "VXOhjaustiedot: KPSiirto:OletusTositeLaji=7" << "KPSiirto"
                                 << "OletusTositeLaji" << "7";
        QTest::newRow("float") << "nollaus" << "VXOhjaustiedot: Vaaka:Nollausraja=2,5" << "Vaaka" << "Nollausraja"
                               << "2,5";
        QTest::newRow("text") << "puhelin" << "VXOhjaustiedot: VerotusYhteyshenkilo:Puhelin=040 123"
                              << "VerotusYhteyshenkilo" << "Puhelin" << "040 123";
        QTest::newRow("notice technique") << "tekniikka" << "VXOhjaustiedot: TYEL:lmoitustekniikka=1" << "TYEL"
                                          << "lmoitustekniikka" << "1";
    }

    void setterLogLines()
    {
        QFETCH(QString, setteri);
        QFETCH(QString, loki);
        QFETCH(QString, osio);
        QFETCH(QString, avain);
        QFETCH(QString, tiedostossa);
        auto ohjaus = avaa();
        m_loki.clear();
        if (setteri == QLatin1String("kuittaus"))
            ohjaus->aseta(Ohjausavain::Palkkalaskelmakuittaus, true);
        else if (setteri == QLatin1String("isanta"))
            ohjaus->aseta(Ohjausavain::VaakaIsanta, false);
        else if (setteri == QLatin1String("tosite"))
            ohjaus->aseta(Ohjausavain::OletusTositeLaji, 7);
        else if (setteri == QLatin1String("nollaus"))
            ohjaus->SetNollausraja(2.5);
        else if (setteri == QLatin1String("puhelin"))
            ohjaus->aseta(Ohjausavain::VerotusYhteyshenkiloPuhelin, QStringLiteral("040 123"));
        else
            ohjaus->aseta(Ohjausavain::Ilmoitustekniikka, QStringLiteral("1"));
        QCOMPARE(lokiRivit(), QStringList {loki});
        // Setter changes are logged at level 2.
        QCOMPARE(m_loki.first().taso, 2);
        QCOMPARE(arvo(osio, avain), tiedostossa);
    }

    void plainDefaults()
    {
        auto ohjaus = avaa();
        // Values read from a folder holding only what the constructor wrote.
        QCOMPARE(ohjaus->hae(Ohjausavain::Palkkalaskelmakuittaus), false);
        QCOMPARE(ohjaus->hae(Ohjausavain::SahkoinenKopio), true);
        QCOMPARE(ohjaus->hae(Ohjausavain::TallennaAineistoTyyppi), 1);
        QCOMPARE(ohjaus->hae(Ohjausavain::Maksuaineisto), 0);
        QCOMPARE(ohjaus->hae(Ohjausavain::TulosteOhjelmaNimi), true);
        QCOMPARE(ohjaus->hae(Ohjausavain::XXIDUse), false);
        QCOMPARE(ohjaus->hae(Ohjausavain::Tyelohjaustiedot), QStringLiteral("0"));
        QCOMPARE(ohjaus->hae(Ohjausavain::Ilmoitustekniikka), QStringLiteral("0"));
        QCOMPARE(ohjaus->hae(Ohjausavain::VaakaId), QStringLiteral("0"));
        QCOMPARE(ohjaus->hae(Ohjausavain::VaakaIsanta), true);
        QCOMPARE(ohjaus->hae(Ohjausavain::VaakaKaytossa), true);
        QCOMPARE(ohjaus->hae(Ohjausavain::LaatuKorj3), QStringLiteral("0"));
        QCOMPARE(ohjaus->hae(Ohjausavain::Vaakaportti), QStringLiteral("COM1"));
        QCOMPARE(ohjaus->GetNollausraja(), 0.0);
        QCOMPARE(ohjaus->hae(Ohjausavain::PaivitysTila), 0);
        QCOMPARE(ohjaus->hae(Ohjausavain::NaytaSotumaksuAlenee), false);
        QCOMPARE(ohjaus->hae(Ohjausavain::Satunnainen), false);
        QCOMPARE(ohjaus->hae(Ohjausavain::OletusAloitusAika), QString());
    }

    void unreadableNumbersReadAsDefaults()
    {
        auto ohjaus = avaa();
        // Unparseable values read as the defaults: 0.0, 0 and true.
        kirjoitaIni("[Vaaka]\r\nNollausraja=abc\r\nPoimintaAika=x\r\nIsanta=kyllä\r\n");
        QCOMPARE(ohjaus->GetNollausraja(), 0.0);
        QCOMPARE(ohjaus->hae(Ohjausavain::PoimintaAika), 0);
        QCOMPARE(ohjaus->hae(Ohjausavain::VaakaIsanta), true);
        // A decimal comma parses, so 1,25 reads as 1.25, and Isanta=5 reads true.
        kirjoitaIni("[Vaaka]\r\nNollausraja=1,25\r\nIsanta=5\r\n");
        QCOMPARE(ohjaus->GetNollausraja(), 1.25);
        QCOMPARE(ohjaus->hae(Ohjausavain::VaakaIsanta), true);
    }

    void passwordNeverLogged()
    {
        auto ohjaus = avaa();
        m_loki.clear();
        // The password is stored as given under XXID:xxid1 and read back the same.
        ohjaus->TallennaSalasana(QStringLiteral("sal4inen"));
        QCOMPARE(ohjaus->LueSalasana(), QStringLiteral("sal4inen"));
        QCOMPARE(arvo(QStringLiteral("XXID"), QStringLiteral("xxid1")), QStringLiteral("sal4inen"));
        ohjaus->aseta(Ohjausavain::XXIDUse, true);
        QCOMPARE(ohjaus->hae(Ohjausavain::XXIDUse), true);
        // Only the XXIDUse change produces a log line; storing the password logs nothing.
        QCOMPARE(lokiRivit(), QStringList {QStringLiteral("VXOhjaustiedot: XXID:Use=True")});
        for (const Rivi &r : m_loki)
            QVERIFY(!r.viesti.contains(QLatin1String("sal4inen")));
    }

    void folders()
    {
        auto ohjaus = avaa();
        const QString aineisto = dir() + QStringLiteral("aineisto/");
        m_loki.clear();
        // Each of the three folder getters writes its default, the data folder with a trailing
        // '/'.
        QCOMPARE(ohjaus->GetKausiveroPolku(), aineisto);
        QCOMPARE(arvo(QStringLiteral("Aineistopolut"), QStringLiteral("Kausivero")), aineisto);
        QCOMPARE(ohjaus->GetTyelIlmoitusPolku(), aineisto);
        QCOMPARE(ohjaus->GetKuukausiIlmoitusPolku(), aineisto);
        QCOMPARE(m_loki.size(), 3); // one write each, the folder existed already
        QCOMPARE(ohjaus->GetSahkoinenIlmoitusPolku(), aineisto + QStringLiteral("Sahkoiset_aineistot/"));

        // Cleared by hand, the electronic folder is the periodic tax folder.
        QVERIFY(IniFile(iniPolku()).writeString(QStringLiteral("Aineistopolut"), QStringLiteral("SahkoinenIlmoitus"),
                                                QString()));
        QCOMPARE(ohjaus->GetSahkoinenIlmoitusPolku(), aineisto);

        // A new folder is created, stored as given and returned with "/".
        const QString oma = dir() + QStringLiteral("omat");
        m_loki.clear();
        // The path is given without '/': the file keeps it so, the getter adds one, and the log
        // names the created folder with it.
        ohjaus->SetKausiveroPolku(oma);
        QVERIFY(QDir(oma).exists());
        QCOMPARE(arvo(QStringLiteral("Aineistopolut"), QStringLiteral("Kausivero")), oma);
        QCOMPARE(ohjaus->GetKausiveroPolku(), oma + u'/');
        QCOMPARE(lokiRivit().first(), QStringLiteral("VXOhjaustiedot: Hakemisto ") + oma + QStringLiteral("/ luotu."));

        // A folder that cannot be made is reported and the default stored.
        m_loki.clear();
        ohjaus->SetTyelIlmoitusPolku(dir() + QStringLiteral("ei/ole/tassa"));
        // The report goes out at level 0, unlike the level 2 change lines.
        QCOMPARE(m_loki.first().taso, 0);
        QCOMPARE(m_loki.first().viesti,
                 QStringLiteral("Levylle ei voida luoda hakemistoa. Tarkasta onko tarpeeksi käyttöoikeuksia luoda se?"));
        QCOMPARE(ohjaus->GetTyelIlmoitusPolku(), aineisto);
    }

    void descriptorKeys()
    {
        kirjoitaTiedot("[OHJELMAT]\r\nVEXARO=311\r\n");
        auto ohjaus = avaa();
        m_loki.clear();
        // A descriptor without ibanOletus reads as 0.
        QCOMPARE(ohjaus->GetIbanOletus(), 0);
        ohjaus->SetIbanOletus(2);
        // The descriptor stores the row plus one: 2 is written as 3 and read back as 2.
        QCOMPARE(IniFile(dir() + QStringLiteral("TIEDOT.DAT"))
                     .readString(QStringLiteral("Kausiverotilisiirto"), QStringLiteral("ibanOletus"), QString()),
                 QStringLiteral("3"));
        QCOMPARE(ohjaus->GetIbanOletus(), 2);
        ohjaus->SetKausiveroTilinumero(QStringLiteral("FI12 3456"));
        ohjaus->SetKausiveroSaajanNimi(QStringLiteral("Verohallinto"));
        ohjaus->SetKausiveroOmaveroviite(QStringLiteral("RF12"));
        ohjaus->SetKausiveroViitenro(QStringLiteral("1232"));
        QCOMPARE(ohjaus->GetKausiveroTilinumero(), QStringLiteral("FI12 3456"));
        QCOMPARE(ohjaus->GetKausiveroSaajanNimi(), QStringLiteral("Verohallinto"));
        QCOMPARE(ohjaus->GetKausiveroOmaveroviite(), QStringLiteral("RF12"));
        QCOMPARE(ohjaus->GetKausiveroViitenro(), QStringLiteral("1232"));
        // Descriptor writes are not logged.
        QCOMPARE(lokiRivit(), QStringList());
        // Writing the slip keys leaves OHJELMAT:VEXARO as it was.
        QCOMPARE(IniFile(dir() + QStringLiteral("TIEDOT.DAT")).readInteger(QStringLiteral("OHJELMAT"),
                                                                           QStringLiteral("VEXARO"), 0),
                 311);
    }

    // The payment slip's data (the payer's account, both references and the
    // receiving account with its row) is one replacement of TIEDOT.DAT:
    // killed at any of its writes, the file is wholly old or wholly new.
    void slipDataIsWrittenWhole()
    {
        kirjoitaTiedot("[OHJELMAT]\r\nVEXARO=311\r\n[Kausiverotilisiirto]\r\nTilinumero=FI79 4405 2020 0360 82\r\n"
                       "Omaveroviite=RF18 5390 0754 7034\r\nViitenro=1232\r\nSaajanIBAN=FI49 5000 9420 0287 30\r\n"
                       "ibanOletus=2\r\n");
        auto ohjaus = avaa();
        m_loki.clear();
        // Snapshot of the whole folder taken after construction, so every trial starts from the
        // same files.
        const crashtrial::FolderCopy ennen(m_tmp->path());
        // Empty reference, and a typed receiving IBAN with row -1.
        const TVXOhjaustiedot::KausiveroTilisiirto uusi{QStringLiteral("FI21 1234 5600 0007 85"),
                                                       QStringLiteral("RF71 1234 5678 9012"), QString(),
                                                       {QStringLiteral("FI37 1590 3000 0007 76"), -1}};
        // arrange restores the snapshot before each run, operation does the save and state reads
        // TIEDOT.DAT; run returns an empty string when it has nothing to report, otherwise the
        // message shown on failure.
        crashtrial::Trial koe;
        koe.arrange = [&ennen] { ennen.restore(); };
        koe.operation = [&] { ohjaus->TallennaKausiveroTilisiirto(uusi); };
        koe.state = [this] { return crashtrial::fileState(dir() + QStringLiteral("TIEDOT.DAT")); };
        const QString tulos = crashtrial::run(koe);
        QVERIFY2(tulos.isEmpty(), qPrintable(tulos));

        // Restored once more, then the save runs normally for the checks below.
        ennen.restore();
        ohjaus->TallennaKausiveroTilisiirto(uusi);
        QCOMPARE(ohjaus->GetKausiveroTilinumero(), uusi.tilinumero);
        QCOMPARE(ohjaus->GetKausiveroOmaveroviite(), uusi.omaveroviite);
        // The empty reference replaces the stored 1232 rather than leaving it.
        QCOMPARE(ohjaus->GetKausiveroViitenro(), QString());
        QCOMPARE(ohjaus->GetKausiveroSaajanIBAN(), QStringLiteral("FI37 1590 3000 0007 76"));
        // A typed account leaves the earlier form's row as it was.
        QCOMPARE(ohjaus->GetIbanOletus(), 1);
        ohjaus->TallennaVerotili({QStringLiteral("FI49 5000 9420 0287 30"), 0});
        QCOMPARE(ohjaus->GetKausiveroSaajanIBAN(), QStringLiteral("FI49 5000 9420 0287 30"));
        // Choosing row 0 sets the row read back to 0 together with its IBAN.
        QCOMPARE(ohjaus->GetIbanOletus(), 0);
        // Slip saves log nothing.
        QCOMPARE(lokiRivit(), QStringList());
    }

    void refusedWriteThrows()
    {
        auto ohjaus = avaa();
        m_loki.clear();
        // A value holding a line break and a section header is refused with std::runtime_error,
        // and the key stays empty.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ohjaus->aseta(Ohjausavain::OletusKommentti, QStringLiteral("rivi\r\n[XXID]")));
        QCOMPARE(ohjaus->hae(Ohjausavain::OletusKommentti), QString());
        // Only a change that was written is logged.
        QVERIFY2(!lokiRivit().join(u'|').contains(QStringLiteral("[XXID]")), qPrintable(lokiRivit().join(u'|')));
    }
};

// No widgets are used, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestOhjaustiedot)
#include "tst_ohjaustiedot.moc"
