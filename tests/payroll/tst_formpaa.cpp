#include "data/dialogit.h"
#include "data/dmodvn.h"
#include "data/kayttajaviestit.h"
#include "data/ohjaustiedot.h"
#include "data/palkkatoiminnot.h"
#include "data/schema/testbasedata.h"
#include "data/uusiyritys.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/files/kqfileutils.h"
#include "framework/ini/xinifile.h"
#include "filings/payments/keskenerainenaineisto.h"
#include "filings/payments/muistio.h"
#include "framework/log/logengine.h"
#include "payroll/paa/formpaa.h"
#include "framework/forms/helpwindow.h"
#include "payroll/paa/ohjelmanpalvelut.h"
#include "payroll/paa/salasana.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/registry/registry.h"
#include "virheviestit.h"

#include <QDialog>
#include <QLabel>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QPointer>
#include <QTextBrowser>
#include <memory>
#include <QtTest>
#include "testimain.h"

namespace {

class EiSalasanaa : public SalasanaDialogit {
public:
    int kysytty = 0;
    Kysely kysy(QString &) override
    {
        ++kysytty;
        return Kysely::Peruuta;
    }
    bool yritaUudelleen() override { return false; }
    bool vaihda(QString &) override
    {
        ++kysytty;
        return false;
    }
    void ilmoita(const QString &) override {}
};

// Records the memo boxes.
class Esittaja : public MuistioEsittaja {
public:
    int naytaLaatikko(MuistioLaji, const QString &viesti) override
    {
        naytetyt << viesti;
        return 0;
    }
    void naytaMuistio(const QStringList &, const QString &) override {}
    QStringList naytetyt;
};

class Ilmoitukset : public KayttajaViestit {
public:
    QStringList varoitukset;
    void varoitus(const QString &teksti, const QString &) override { varoitukset << teksti; }
    void virhe(const QString &teksti) override { varoitukset << teksti; }
    void tieto(const QString &teksti) override { varoitukset << teksti; }
    bool kysy(const QString &, const QString &) override { return false; }
};

// The warning the display check gives on this screen, if any.
QStringList naytonVaroitukset()
{
    const NaytonTiedot naytto = TPalkkaToiminnot::NykyinenNaytto();
    if (naytto.leveys >= 800 && naytto.leveys < 1024)
        return {QStringLiteral("Näytön resoluution pitäisi olla 1024 * 768 ja väh. 256 väriä\rResoluutio nyt= %1 * %2 / %3 väriä")
                    .arg(naytto.leveys)
                    .arg(naytto.korkeus)
                    .arg(naytto.bittiaPikselissa >= 32 ? 16777216u : 1u << naytto.bittiaPikselissa)};
    return {};
}

} // namespace

class TestFormPaa : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    VirheViestit m_viestit;
    std::unique_ptr<TDModVN> m_dm;
    QString m_yritykset;
    int m_dialogeja = 0;

    QString yritys(int n) const { return m_yritykset + QString::number(n) + u'/'; }

    QVariant kysy(const QString &lause, const QVariantList &arvot = {}) const
    {
        Database db;
        db.open(yritys(1));
        return db.scalar(lause, arvot);
    }

    // The main window on company 1, shown.
    std::unique_ptr<TFormPaa> naytettyPaaikkuna()
    {
        auto paa = std::make_unique<TFormPaa>(QStringList{QStringLiteral("\\PATH=") + yritys(1)}, &m_eiSalasanaa,
                                              &m_ilmoitukset);
        paa->show();
        return paa;
    }

    EiSalasanaa m_eiSalasanaa;
    Ilmoitukset m_ilmoitukset;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("kayttaja")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("kone")).toLocal8Bit());
        m_yritykset = m_tmp.filePath(QStringLiteral("yritykset/"));
        const QString perus = m_tmp.filePath(QStringLiteral("perus"));
        const QString asetus = m_tmp.filePath(QStringLiteral("asetus"));
        for (const QString &k : {m_yritykset, perus, asetus, m_tmp.filePath(QStringLiteral("ohjelma"))})
            QDir().mkpath(k);
        {
            Database db;
            db.open(perus);
            schema::testdata::buildBaseData(db);
            schema::testdata::buildSettings(db);
        }
        Registry r(Registry::Root::CurrentUser);
        QVERIFY(r.openKey(QStringLiteral("\\Software\\Quenvik Oy"), true));
        r.writeString(QStringLiteral("Yritys"), m_yritykset);
        r.writeString(QStringLiteral("Peruste32"), perus);
        r.writeString(QStringLiteral("Asetus32"), asetus);
        r.writeString(QStringLiteral("Ohjelma"), m_tmp.filePath(QStringLiteral("ohjelma")));

        AsetaKQViestit(&m_viestit);
        AsetaVirheDialogi([](const QString &) {});
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     nullptr, true);
        m_dm = std::make_unique<TDModVN>();
        m_dm->KQYritysRbq1->NaytaModaalisti = [this](QDialog *) {
            ++m_dialogeja;
            return int(QDialog::Rejected);
        };

        PerusteHakemisto = perus + u'/';
        QDir().mkpath(yritys(1));
        QVERIFY(PerustaYrityksenAineisto(yritys(1), schema::testdata::SecondYear, schema::testdata::FarmModel));
        QDir().mkpath(yritys(2));
        TXIniFile(TiedotDatPath(yritys(2))).writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), 1);
    }

    void cleanupTestCase()
    {
        m_dm.reset();
        AsetaKQViestit(nullptr);
    }

    void init()
    {
        m_viestit.virheet.clear();
        m_dialogeja = 0;
    }

    void avausPolusta_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::newRow("kauttaviivalla") << yritys(1);
        QTest::newRow("ilman") << yritys(1).chopped(1);
        QTest::newRow("kiertotietä") << m_yritykset + QStringLiteral("2/../1");
        QTest::newRow("kaksi kauttaviivaa") << m_yritykset + QStringLiteral("/1//");
    }

    void avausPolusta()
    {
        QFETCH(QString, polku);
        EiSalasanaa s;
        Ilmoitukset ilmoitukset;
        TFormPaa paa({QStringLiteral("\\PATH=") + polku}, &s, &ilmoitukset);
        QVERIFY2(paa.KaynnistysOk, qPrintable(m_viestit.virheet.join(u'\n')));
        QCOMPARE(m_dialogeja, 0);
        // The display check ran and named the window after the company.
        QCOMPARE(ilmoitukset.varoitukset, naytonVaroitukset());
        // The company has no name yet.
        QCOMPARE(paa.windowTitle(), QStringLiteral("Vexarion"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Vexarion"));
        QCOMPARE(YritysHakemisto, yritys(1));
        QCOMPARE(m_dm->KQYritysRbq1->YritysNumero, 1);
        QCOMPARE(paa.StatusPaneeli0->text(), QStringLiteral("Palkkavuosi %1").arg(schema::testdata::SecondYear));
        QVERIFY(OhjaustiedotOlio);
        // The settings received their template table.
        Database asetus;
        asetus.open(AsetusHakemisto);
        QVERIFY(Schema::tableExists(asetus, QStringLiteral("OR_Pohj")));
        paa.close();
        QVERIFY(!OhjaustiedotOlio);
    }

    // "Lopeta" ends the program with a help window open: the help window
    // closes with the main window and does not keep the program running.
    void lopetaSulkeeOhjeen()
    {
        QFile sivu(m_tmp.filePath(QStringLiteral("ohje.html")));
        QVERIFY(sivu.open(QIODevice::WriteOnly));
        sivu.write("<html><body>Ohje</body></html>");
        sivu.close();
        const std::unique_ptr<TFormPaa> ikkuna = naytettyPaaikkuna();
        QVERIFY(ikkuna->KaynnistysOk);
        QVERIFY(QTest::qWaitForWindowExposed(ikkuna.get()));
        TFormPaa &paa = *ikkuna;
        QVERIFY(HelpWindow::show(sivu.fileName()));
        QPointer<QTextBrowser> ohje = HelpWindow::window();
        QVERIFY(ohje && ohje->isVisible());
        // Never the window that keeps the program running.
        QVERIFY(!ohje->testAttribute(Qt::WA_QuitOnClose));
        paa.Act_Lopeta->trigger();
        QVERIFY(!paa.isVisible());
        QTRY_VERIFY(!ohje);
    }

    void ikkunanOtsikko_data()
    {
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QString>("otsikko");
        QTest::newRow("nimetön") << "" << "Vexarion";
        QTest::newRow("nimellä") << "Mäkelän tila" << "Vexarion - Mäkelän tila";
    }

    void ikkunanOtsikko()
    {
        QFETCH(QString, nimi);
        QFETCH(QString, otsikko);
        QCOMPARE(PaaikkunanOtsikko(nimi), otsikko);
    }

    void polkuIlmanKenoviivaaOhitetaan()
    {
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("PATH=") + yritys(1)}, &s);
        QCOMPARE(m_dialogeja, 1);
        QVERIFY(!paa.KaynnistysOk);
        QVERIFY(m_viestit.virheet.isEmpty());
    }

    void puuttuvaPalkkataulu()
    {
        EiSalasanaa s;
        IniFile(yritys(2) + QStringLiteral("VXOhjaus.ini")).writeString(QStringLiteral("XXID"), QStringLiteral("Use"), QStringLiteral("1"));
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(2)}, &s);
        QVERIFY(!paa.KaynnistysOk);
        QCOMPARE(m_viestit.virheet,
                 QStringList(QStringLiteral("Yrityksestä puuttuu VX:n tietokanta !\rKäynnistä vexarion suoraan ja perusta "
                                            "tietokanta yritysvalikosta:\rTiedosto/lisää yritys/lisää tietokanta")));
        QCOMPARE(s.kysytty, 0);
    }

    void lukittuYritys()
    {
        LukitseOhjelma(yritys(1), QStringLiteral("VEXARO"));
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s);
        VapautaOhjelma(yritys(1), QStringLiteral("VEXARO"));
        QVERIFY(!paa.KaynnistysOk);
        QCOMPARE(m_viestit.virheet, QStringList(QStringLiteral("Yritys on lukittu")));
    }

    void vaaraSalasanaLopettaa()
    {
        IniFile ohjaus(yritys(1) + QStringLiteral("VXOhjaus.ini"));
        ohjaus.writeString(QStringLiteral("XXID"), QStringLiteral("Use"), QStringLiteral("1"));
        ohjaus.writeString(QStringLiteral("XXID"), QStringLiteral("xxid1"), SalasanaTiiviste(QStringLiteral("Omena")));
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s);
        ohjaus.writeString(QStringLiteral("XXID"), QStringLiteral("Use"), QStringLiteral("0"));
        QVERIFY(!paa.KaynnistysOk);
        QCOMPARE(s.kysytty, 1);
    }

    void uudempiDataTorjutaan()
    {
        TXIniFile tiedot(TiedotDatPath(yritys(1)));
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), QStringLiteral("2030.01"));
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s);
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), OhjelmanDataVersio());
        QVERIFY(!paa.KaynnistysOk);
        QCOMPARE(m_viestit.virheet.size(), 1);
        QVERIFY(m_viestit.virheet.first().contains(QStringLiteral("2030.01")));
    }

    void puuttuvaDataversioLopettaa()
    {
        TXIniFile tiedot(TiedotDatPath(yritys(1)));
        tiedot.deleteKey(QStringLiteral("VEXARO"), QStringLiteral("DATA"));
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s);
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), OhjelmanDataVersio());
        QVERIFY(!paa.KaynnistysOk);
        // The descriptor is told unreadable; the database is not touched.
        QCOMPARE(m_viestit.virheet.size(), 1);
        QVERIFY2(m_viestit.virheet.first().startsWith(QStringLiteral("Yrityksen kuvaustiedostoa ")), qPrintable(m_viestit.virheet.first()));
        QVERIFY(!m_viestit.virheet.first().contains(QStringLiteral("odottamaton")));
    }

    void vanhempiDataPaivitetaanAvattaessa()
    {
        TXIniFile tiedot(TiedotDatPath(yritys(1)));
        tiedot.writeString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), QStringLiteral("2016.30"));
        EiSalasanaa s;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s);
        QVERIFY(paa.KaynnistysOk);
        QCOMPARE(tiedot.readString(QStringLiteral("VEXARO"), QStringLiteral("DATA"), QString()), OhjelmanDataVersio());
        QVERIFY(m_viestit.virheet.isEmpty());
        // The copy made before the upgrade.
        const QStringList kopiot = QDir(yritys(1)).entryList({QStringLiteral("tietokanta_2016.30_*.sqlite")});
        QCOMPARE(kopiot.size(), 1);
        QVERIFY(QFile::remove(yritys(1) + kopiot.first()));
    }

    void ensimmainenNayttoPoistaaMerkit()
    {
        Database db;
        db.open(yritys(1));
        db.execute(QStringLiteral("INSERT INTO VN_PALKAT (PalkkaNro, PalkkaVuosi, TekijaNro, Pvaihe, KPVaihe, "
                                  "Tulostettu, Valittu) VALUES (901, ?, 1, 0, 0, 0, 'X')"),
                   {schema::testdata::SecondYear});
        db.close();
        EiSalasanaa s;
        Ilmoitukset ilmoitukset;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s, &ilmoitukset);
        QVERIFY(paa.KaynnistysOk);
        QCOMPARE(kysy(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X'")).toInt(), 1);
        int paivitystarkistuksia = 0;
        paa.Paivitystarkistus = [&paivitystarkistuksia] { ++paivitystarkistuksia; };
        paa.show();
        QCOMPARE(kysy(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE Valittu = 'X'")).toInt(), 0);
        // The year's percentages are complete: no message beyond the display
        // check's, and the update client's start-up check runs once.
        QCOMPARE(ilmoitukset.varoitukset, naytonVaroitukset());
        paa.hide();
        paa.show();
        QCOMPARE(paivitystarkistuksia, 1);
        paa.close();
        db.open(yritys(1));
        db.execute(QStringLiteral("DELETE FROM VN_PALKAT WHERE PalkkaNro = 901"));
    }

    // A payment run killed before the database committed it left its note
    // and its file under the temporary name: the opening undoes it and says so.
    void keskeytynytMaksuajoPeruutetaanAvattaessa()
    {
        const QString tiedosto = m_tmp.filePath(QStringLiteral("SEPA_keskeytynyt.xml"));
        const QString muistiinpano = KeskenerainenAineistoMuistiinpano(yritys(1));
        const QString valiaikainen = KeskenerainenAineistoNimi(tiedosto);
        {
            Database db;
            db.open(yritys(1));
            KeskenerainenAineisto ajo;
            QString virhe;
            QVERIFY2(ajo.aloita(db, QStringLiteral("VN_LMPRek"), tiedosto, "<Document/>", &virhe), qPrintable(virhe));
            // The kill: the run's files stay as they are at this point.
            QVERIFY(QFile::copy(muistiinpano, muistiinpano + QStringLiteral(".talteen")));
            QVERIFY(QFile::copy(valiaikainen, valiaikainen + QStringLiteral(".talteen")));
        }
        QVERIFY(QFile::rename(muistiinpano + QStringLiteral(".talteen"), muistiinpano));
        QVERIFY(QFile::rename(valiaikainen + QStringLiteral(".talteen"), valiaikainen));

        Esittaja esittaja;
        AsetaMuistioEsittaja(&esittaja);
        EiSalasanaa s;
        Ilmoitukset ilmoitukset;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s, &ilmoitukset);
        AsetaMuistioEsittaja(nullptr);
        QVERIFY(paa.KaynnistysOk);
        QCOMPARE(esittaja.naytetyt,
                 QStringList {QStringLiteral("Maksuaineiston %1 luonti keskeytyi, eikä sitä tehty. Palkkoja ei merkitty "
                                             "maksetuiksi. Tee maksuaineisto uudelleen.")
                                  .arg(tiedosto)});
        QVERIFY(!QFileInfo::exists(muistiinpano));
        QVERIFY(!QFileInfo::exists(valiaikainen));
        QVERIFY(!QFileInfo::exists(tiedosto));
        paa.close();
    }

    void puuttuvatProsentit()
    {
        const QVariant tel = kysy(QStringLiteral("SELECT TAntajaTEL FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"),
                                  {schema::testdata::SecondYear});
        const auto asetaTel = [this](const QVariant &arvo) {
            Database db;
            db.open(yritys(1));
            db.execute(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TAntajaTEL = ? WHERE PalkkaVuosi = ?"),
                       {arvo, schema::testdata::SecondYear});
        };
        asetaTel(0);
        EiSalasanaa s;
        Ilmoitukset ilmoitukset;
        TFormPaa paa({QStringLiteral("\\PATH=") + yritys(1)}, &s, &ilmoitukset);
        QVERIFY(paa.KaynnistysOk);
        ilmoitukset.varoitukset.clear();
        bool paivitystarkistus = false;
        paa.Paivitystarkistus = [&paivitystarkistus] { paivitystarkistus = true; };
        paa.show();
        paa.close();
        asetaTel(tel);
        QVERIFY(!paivitystarkistus);
        QCOMPARE(ilmoitukset.varoitukset, QStringList(PuuttuvatProsentitTeksti({QStringLiteral("Työnantajan TEL")})));
        QVERIFY(!paa.isVisible());
    }

    void puuttuvienProsenttienTeksti()
    {
        QCOMPARE(PuuttuvatProsentitTeksti({QStringLiteral("Työnantajan TEL"), QStringLiteral("Päivärahamaksun %")}),
                 QStringLiteral("Laskentatiedoissa puuttuu palkanmaksua ohjaavia prosentteja kentissä: Työnantajan "
                                "TEL\r\nPäivärahamaksun %\r\n \n\rKäy asettamassa nykyistä palkkavuotta koskevat arvot "
                                "valinnasta Perustiedot > Laskentatiedot!"));
    }

    void poikkeuskasittelija_data()
    {
        QTest::addColumn<int>("laji");
        QTest::addColumn<QString>("teksti");
        QTest::newRow("tunnus") << int(DatabaseError::Kind::KeyViolation) << "OletusVirhe: Tunnus on jo olemassa";
        QTest::newRow("varattu") << int(DatabaseError::Kind::Busy)
                                 << "OletusVirhe: Tietokanta on toisen ohjelman käytössä. Sulje muut ohjelmat, jotka "
                                    "käyttävät samaa tietokantaa (toinen Vexaro tai Tarmelo, myös toisella koneella), ja "
                                    "yritä uudelleen.";
        QTest::newRow("muu") << int(DatabaseError::Kind::General) << "OletusVirhe: alkuperäinen";
        QTest::newRow("liian pitkä") << int(DatabaseError::Kind::ValueTooLong)
                                     << "alkuperäinen Lyhennä tekstiä ja tallenna uudelleen.";
    }

    void poikkeuskasittelija()
    {
        QFETCH(int, laji);
        QFETCH(QString, teksti);
        TFormPaa::SovellusVirhe(DatabaseError(QStringLiteral("alkuperäinen"), DatabaseError::Kind(laji)));
        QCOMPARE(m_viestit.virheet, QStringList(teksti));
    }

    void lokiKoukku_data()
    {
        QTest::addColumn<int>("taso");
        QTest::addColumn<QString>("nimi");
        QTest::addColumn<QStringList>("naytetyt");
        QTest::newRow("virhe") << 0 << "" << QStringList{"teksti"};
        QTest::newRow("kriittinen nimellä") << 1 << "Osa" << QStringList{"Osa:teksti"};
        QTest::newRow("tieto") << 2 << "" << QStringList{};
        QTest::newRow("debug") << 3 << "" << QStringList{};
    }

    // The main window's log hook does not show a memo error a second time.
    void muistionVirheYhdessaLaatikossa()
    {
        Esittaja esittaja;
        AsetaMuistioEsittaja(&esittaja);
        KytkeOhjelmanPalvelut();
        SetLogEvent(NaytaLokiVirhe);
        m_viestit.virheet.clear();
        MuistioVirhe(QStringLiteral("Maksutiedosto puuttuu"));
        SetLogEvent(nullptr);
        AsetaMuistioEsittaja(nullptr);
        QCOMPARE(esittaja.naytetyt, QStringList {QStringLiteral("Maksutiedosto puuttuu")});
        QCOMPARE(m_viestit.virheet, QStringList());
        // Other errors still get their box from the hook.
        SetLogEvent(NaytaLokiVirhe);
        LogText(QStringLiteral("muu virhe"), llError);
        SetLogEvent(nullptr);
        QCOMPARE(m_viestit.virheet, QStringList {QStringLiteral("muu virhe")});
    }

    void lokiKoukku()
    {
        QFETCH(int, taso);
        QFETCH(QString, nimi);
        QFETCH(QStringList, naytetyt);
        QString teksti = QStringLiteral("teksti");
        quint8 t = quint8(taso);
        NaytaLokiVirhe(nimi, teksti, t);
        QCOMPARE(m_viestit.virheet, naytetyt);
        QCOMPARE(int(t), taso);
    }
};

VX_TEST_MAIN(TestFormPaa)
#include "tst_formpaa.moc"
