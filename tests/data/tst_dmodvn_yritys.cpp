/*
 * Tests the payroll's handlers for the company component: a TKQYritysRbq is built first, a
 * TDModVNYritys is attached to it by pointer, and the handlers are then called directly or through
 * the component's dialog. initTestCase points the registry, base data and log into one temporary
 * folder and builds the base data once; init empties the companies folder so each test makes its
 * companies with teeYritys. Cases cover reading a company's program state, locking with a password
 * prompt, messages for programs not installed, and adding a company through the add dialog, shown
 * by the NaytaLisays callback.
 */
#include "data/dialogit.h"
#include "data/dmodvn_yritys.h"
#include "data/schema/tablecatalogue.h"
#include "data/schema/testbasedata.h"
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/company/yrityslisays.h"
#include "framework/company/yritysvalinta.h"
#include "framework/dialogfixture.h"
#include "framework/files/kqfileutils.h"
#include "framework/forms/helpcontext.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "platform/db/database.h"
#include "platform/registry/registry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

using namespace schema::testdata;

class TestDModVNYritys : public QObject {
    Q_OBJECT

private:
    // Holds the settings, base data, log and company folders the tests write.
    QTemporaryDir m_tmp;
    // Companies folder path with a trailing slash, set in init; teeYritys appends the company
    // number to it.
    QString m_yritykset;
    Database *m_perus = nullptr;

    // Creates company folder numero with a tiedot.dat naming it; teeYritys(4, 430, 0) makes
    // .../yritykset/4/ with FENMORA 430 and VEXARO 0. FENMORA is written only when nonzero, so 0
    // leaves the key out, which the 'asettamatta' rows rely on; VEXARO is always written. Returns
    // the folder with its slash.
    QString teeYritys(int numero, int fenmora, int vexaro)
    {
        const QString kansio = m_yritykset + QString::number(numero) + u'/';
        QDir().mkpath(kansio);
        TXIniFile tiedot(TiedotDatPath(kansio));
        tiedot.writeString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), QStringLiteral("Yritys %1").arg(numero));
        if (fenmora)
            tiedot.writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("FENMORA"), fenmora);
        tiedot.writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("VEXARO"), vexaro);
        return kansio;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // The component keeps the user's last company in the registry: the
        // test's own settings files, never the user's.
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("kayttaja")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("kone")).toLocal8Bit());
        PerusteHakemisto = m_tmp.filePath(QStringLiteral("perus/"));
        YritysHakemisto = m_tmp.filePath(QStringLiteral("loki/"));
        QDir().mkpath(PerusteHakemisto);
        QDir().mkpath(YritysHakemisto);
        // Base data lives in its own database in PerusteHakemisto, opened once for all tests and
        // owned by the test object.
        m_perus = new Database(schema::BaseDataDatabase, this);
        m_perus->open(PerusteHakemisto);
        buildBaseData(*m_perus);
        // Error dialogs get a handler that does nothing, so errors shown through it do not block
        // the run.
        AsetaVirheDialogi([](const QString &) {});
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     nullptr, true);
    }

    void init()
    {
        m_yritykset = m_tmp.filePath(QStringLiteral("yritykset/"));
        // Removed and recreated before each test so companies from an earlier test cannot change
        // the next company number; uusiYritysPerustetaan expects number 2 after company 1.
        QDir(m_yritykset).removeRecursively();
        QDir().mkpath(m_yritykset);
    }

    void asetuksetTestinOmissaKansioissa()
    {
        {
            // The objects live in an inner scope so whatever they write on destruction is on disk
            // before the registry files are checked.
            TKQYritysRbq yritys;
            TDModVNYritys tapahtumat(&yritys);
            yritys.YritysNumero = 3;
        }
        // Both registry roots must resolve inside the temporary folder, showing the XDG variables
        // from initTestCase took effect; the failure message gives the path found.
        for (Registry::Root juuri : {Registry::Root::CurrentUser, Registry::Root::LocalMachine})
            QVERIFY2(Registry::fileOf(juuri).startsWith(m_tmp.path()), qPrintable(Registry::fileOf(juuri)));
        QVERIFY(QFileInfo::exists(Registry::fileOf(Registry::Root::CurrentUser)));
    }

    void tunnistus_data()
    {
        // Maps OhjelmaArvo to the expected Tila; -2, the locked row, is the state
        // lukitusJaVapautus sees after locking.
        QTest::addColumn<int>("arvo");
        QTest::addColumn<int>("tila");
        QTest::newRow("malli 7") << 7 << 1;
        QTest::newRow("ilman tietoja") << -1 << 0;
        QTest::newRow("ei palkkoja") << 0 << 2;
        QTest::newRow("lukittu") << -2 << 4;
        QTest::newRow("outo") << -5 << 9;
    }

    void tunnistus()
    {
        QFETCH(int, arvo);
        QFETCH(int, tila);
        TKQYritysRbq yritys;
        TDModVNYritys tapahtumat(&yritys);
        TValikkoItem rivi;
        rivi.OhjelmaArvo = arvo;
        // Tila starts at 9, so for the 'outo' row the test cannot tell a handler that writes 9
        // from one that leaves Tila alone.
        rivi.Tila = 9;
        bool ok = true;
        tapahtumat.TunnistaEvent(rivi, ok);
        QCOMPARE(int(rivi.Tila), tila);
    }

    void lukitusJaVapautus()
    {
        const QString kansio = teeYritys(1, 0, 5);
        TKQYritysRbq yritys;
        TDModVNYritys tapahtumat(&yritys);
        TValikkoItem rivi;
        rivi.Hakemisto = kansio;
        bool ok = true;
        // Locking stores the company's VEXARO 5 under VEXARO/Lukko and sets the state to -2; the
        // second call restores 5, so the handler toggles between the two.
        tapahtumat.YritysLukko(rivi, ok);
        QCOMPARE(HaeVexaroTila(kansio), -2);
        QCOMPARE(TXIniFile(TiedotDatPath(kansio)).readInteger(QStringLiteral("VEXARO"), QStringLiteral("Lukko"), 0), 5);
        tapahtumat.YritysLukko(rivi, ok);
        QCOMPARE(HaeVexaroTila(kansio), 5);
    }

    void lukitusKysyySalasanan()
    {
        const QString kansio = teeYritys(1, 0, 5);
        TKQYritysRbq yritys;
        TDModVNYritys tapahtumat(&yritys);
        QString kysytty;
        // The password callback gets the company folder and refuses; the lock is then not taken,
        // ok turns false, the state stays 5, and deleting the company is refused as well.
        tapahtumat.SalasanaKysely = [&](const QString &h) {
            kysytty = h;
            return false;
        };
        TValikkoItem rivi;
        rivi.Hakemisto = kansio;
        bool ok = true;
        tapahtumat.YritysLukko(rivi, ok);
        QCOMPARE(kysytty, kansio);
        QVERIFY(!ok);
        QCOMPARE(HaeVexaroTila(kansio), 5);
        tapahtumat.Poisto(rivi, ok);
        QVERIFY(!ok);
    }

    void ohjelmaPainikkeet_data()
    {
        // painike indexes the three events in the test's array: 0 bookkeeping, 1 OnMyyntireskontra
        // shown as Laskutus, 2 purchase ledger. FENMORA changes only the bookkeeping name: 1 and 0
        // give the farm one, 50 the adviser's, 7 and -1 the company one.
        QTest::addColumn<int>("painike");
        QTest::addColumn<int>("fenmora");
        QTest::addColumn<QString>("ohjelma");
        QTest::newRow("kirjanpito maatila") << 0 << 1 << "Maatilan kirjanpito";
        QTest::newRow("kirjanpito neuvonta") << 0 << 50 << "Neuvojan kirjanpito";
        QTest::newRow("kirjanpito yritys") << 0 << 7 << "Yrityksen kirjanpito";
        QTest::newRow("kirjanpito negatiivinen") << 0 << -1 << "Yrityksen kirjanpito";
        // A company this program created has no bookkeeping program set.
        QTest::newRow("kirjanpito asettamatta") << 0 << 0 << "Maatilan kirjanpito";
        QTest::newRow("laskutus") << 1 << 1 << "Laskutus";
        QTest::newRow("laskutus asettamatta") << 1 << 0 << "Laskutus";
        QTest::newRow("ostoreskontra") << 2 << 1 << "Ostoreskontra";
        QTest::newRow("ostoreskontra asettamatta") << 2 << 0 << "Ostoreskontra";
    }

    // A program that is not there is told to the user by its Finnish name;
    // the dialog stays open and the payroll goes on.
    void ohjelmaPainikkeet()
    {
        QFETCH(int, painike);
        QFETCH(int, fenmora);
        QFETCH(QString, ohjelma);
        TKQYritysRbq yritys;
        // No files are put in this folder, so the program a button runs is not found there.
        yritys.PathOhjelma = m_tmp.filePath(QStringLiteral("ohjelma/"));
        TDModVNYritys tapahtumat(&yritys);
        const TValikkoEvent tapahtuma[] = {yritys.OnKirjanpito, yritys.OnMyyntireskontra, yritys.OnOstoreskontra};
        TValikkoItem rivi;
        rivi.Hakemisto = teeYritys(2, fenmora, 1);
        bool ok = true;
        // The event reports the missing program as a std::runtime_error; returning without one
        // fails the case.
        try {
            tapahtuma[painike](rivi, ok);
            QFAIL("no message");
        } catch (const std::runtime_error &e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(
                         QStringLiteral("Ohjelmaa \"%1\" ei ole asennettu tälle koneelle").arg(ohjelma)),
                     e.what());
        }
    }

    // The company list's buttons of programs that are not installed say so
    // in plain Finnish as information, never through the program's error
    // handler (whose texts carry an internal prefix); the list stays open.
    void ohjelmaPainikkeetListalla_data()
    {
        QTest::addColumn<QString>("painike");
        QTest::addColumn<QString>("ohjelma");
        QTest::newRow("kirjanpito") << "btnKirjanpito" << "Maatilan kirjanpito";
        QTest::newRow("ostoreskontra") << "btnOstoreskontra" << "Ostoreskontra";
        QTest::newRow("laskutus") << "btnLaskutus" << "Laskutus";
    }

    void ohjelmaPainikkeetListalla()
    {
        QFETCH(QString, painike);
        QFETCH(QString, ohjelma);
        // Records errors and information messages apart; questions and inputs answer no, so
        // nothing waits on a user.
        class Tallenne : public KQViestit {
        public:
            void virhe(QWidget *, const QString &t) override { virheet << t; }
            void varoitus(QWidget *, const QString &, const QString &) override {}
            void tieto(QWidget *, const QString &t) override { tiedot << t; }
            bool kysy(QWidget *, const QString &, bool) override { return false; }
            bool syote(QWidget *, const QString &, const QString &, QString &) override { return false; }
            QStringList virheet;
            QStringList tiedot;
        } viestit;
        AsetaKQViestit(&viestit);
        // Collects what would reach the command error handler; the checks expect nothing there.
        QStringList kasittelijalle;
        AsetaKomentoVirheKasittelija([&](const std::exception &e) { kasittelijalle << QString::fromUtf8(e.what()); });
        teeYritys(1, 0, 1);
        {
            TKQYritysRbq yritys;
            yritys.PathYritys = m_yritykset;
            yritys.PathOhjelma = m_tmp.filePath(QStringLiteral("ohjelma/"));
            TDModVNYritys tapahtumat(&yritys);
            // The component makes the dialog; it must be the Rbq kind to reach the three program
            // buttons.
            std::unique_ptr<TYritysvalintaFRM> d(yritys.CreateDialog());
            auto *rbq = qobject_cast<TYritysvalintaRbqFRM *>(d.get());
            QVERIFY(rbq);
            QVERIFY(d->SelectNumber(1));
            QPushButton *nappi = painike == QLatin1String("btnKirjanpito")      ? rbq->btnKirjanpito
                : painike == QLatin1String("btnOstoreskontra") ? rbq->btnOstoreskontra
                                                               : rbq->btnLaskutus;
            QTest::mouseClick(nappi, Qt::LeftButton);
            // The result is still 0 after the click, so the button did not accept the dialog.
            QCOMPARE(d->result(), 0);
        }
        // Both handlers are reset before the checks because a failing check returns at once, and
        // viestit and kasittelijalle are locals of this function.
        AsetaKomentoVirheKasittelija({});
        AsetaKQViestit(nullptr);
        QCOMPARE(kasittelijalle, QStringList());
        QCOMPARE(viestit.virheet, QStringList());
        QVERIFY2(viestit.tiedot.size() == 1
                     && viestit.tiedot.first().startsWith(
                         QStringLiteral("Ohjelmaa \"%1\" ei ole asennettu tälle koneelle").arg(ohjelma)),
                 qPrintable(viestit.tiedot.join(u'|')));
    }

    void lisaysOlemassaOlevaanPitaaMallin()
    {
        TKQYritysRbq yritys;
        yritys.PathYritys = m_yritykset;
        yritys.HelpContext = 10020;
        TDModVNYritys tapahtumat(&yritys);
        int ohje = 0;
        // NaytaLisays stands in for showing the dialog: it edits the fields and returns what exec
        // would.
        tapahtumat.NaytaLisays = [&ohje](TKQYritysLisaysVexaroFRM *d) {
            ohje = HelpContextOf(d);
            d->ComboBoxTilikartta->setCurrentIndex(d->ComboBoxTilikartta->findData(999));
            d->RxSpinEditVuosi->setValue(2017);
            return int(QDialog::Accepted);
        };
        TValikkoItem rivi;
        rivi.Hakemisto = teeYritys(4, 430, 0);
        TYritysLisaysTapa tapa = TYritysLisaysTapa::yltVanhaan;
        bool ok = false;
        tapahtumat.YritysLisays(&yritys, rivi, tapa, ok);
        QVERIFY(ok);
        QCOMPARE(ohje, 10020); // the dialog's help is the component's
        QCOMPARE(tapa, TYritysLisaysTapa::yltVanhaan);
        // The model is the company's FENMORA 430 from tiedot.dat, not the 999 picked in the
        // dialog, while the dialog's year 2017 goes to rivi.Lukko and UudenYrityksenVuosi.
        QCOMPARE(tapahtumat.UudenYrityksenMalli, 430);
        QCOMPARE(rivi.Lukko, 2017);
        QCOMPARE(UudenYrityksenVuosi, 2017);
    }

    void uusiYritysPerustetaan()
    {
        teeYritys(1, 0, 1);
        TKQYritysRbq yritys;
        yritys.PathYritys = m_yritykset;
        TDModVNYritys tapahtumat(&yritys);
        QStringList mallit;
        tapahtumat.NaytaLisays = [&](TKQYritysLisaysVexaroFRM *d) {
            for (int i = 0; i < d->ComboBoxTilikartta->count(); ++i)
                mallit << d->ComboBoxTilikartta->itemText(i);
            // QVERIFY returns from the function it is in and the callback returns int, so the
            // check sits in a lambda returning void; adding to an existing company must be
            // disabled for a new one.
            [&] { QVERIFY(!d->olemassaOlevaan->isEnabled()); }();
            d->ComboBoxTilikartta->setCurrentIndex(d->ComboBoxTilikartta->findData(FarmModel));
            d->RxSpinEditVuosi->setValue(SecondYear);
            return int(QDialog::Accepted);
        };
        TValikkoItem rivi;
        TYritysLisaysTapa tapa = TYritysLisaysTapa::yltUuteen;
        bool ok = false;
        tapahtumat.YritysLisays(&yritys, rivi, tapa, ok);
        QVERIFY(ok);
        QCOMPARE(mallit, QStringList({"Yritys", "Maatila", "Yleinen"}));
        // Company 1 exists, so the new company gets number 2.
        QCOMPARE(rivi.Numero, 2);
        QCOMPARE(tapahtumat.UudenYrityksenMalli, FarmModel);
        // Insert creates the company: its VEXARO state is the chosen model and its own database
        // holds the chosen year.
        tapahtumat.Insert(rivi, ok);
        QVERIFY(ok);
        QCOMPARE(HaeVexaroTila(rivi.Hakemisto), FarmModel);
        Database db;
        db.open(rivi.Hakemisto);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), SecondYear);
    }

    // A year typed out of the dialog's range stays typed and is refused:
    // OK takes neither it nor the year before it. Corrected, the new
    // company's data gets the year typed.
    void vuosiAlueenUlkopuolelta()
    {
        teeYritys(1, 0, 1);
        TKQYritysRbq yritys;
        yritys.PathYritys = m_yritykset;
        TDModVNYritys tapahtumat(&yritys);
        QStringList viestit;
        QString hylattyTeksti;
        bool jaiAuki = false;
        tapahtumat.NaytaLisays = [&](TKQYritysLisaysVexaroFRM *dialogi) {
            // The steps are handed to kunAuki before exec, which does not return until the dialog
            // closes.
            kunAuki<TKQYritysLisaysVexaroFRM>([&](TKQYritysLisaysVexaroFRM &d) {
                // A failed step leaves no window open behind it.
                const auto sulje = qScopeGuard([&d] {
                    // The guard runs when the steps end, including a return from a failed
                    // QTRY_VERIFY, so exec is not left waiting on a dialog still shown.
                    if (d.isVisible())
                        d.reject();
                });
                Viestivahti vahti;
                QSpinBox *vuosi = d.RxSpinEditVuosi;
                QTest::mouseClick(vuosi, Qt::LeftButton);
                // Ctrl+A selects the spin box text so 227 replaces the year shown.
                QTest::keyClick(vuosi, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(vuosi, QStringLiteral("227"));
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
                // 227 is below the range 1900–9999, so OK must show one message and keep the
                // dialog open with the text unchanged.
                QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                viestit = vahti.nahdyt;
                jaiAuki = d.isVisible();
                hylattyTeksti = vuosi->text();
                // Focus comes back to the year after the message; the typed year then replaces
                // 227, as the Lukko and database checks below show.
                QTRY_VERIFY(vuosi->hasFocus());
                QTest::keyClicks(vuosi, QString::number(SecondYear));
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            return dialogi->exec();
        };
        TValikkoItem rivi;
        TYritysLisaysTapa tapa = TYritysLisaysTapa::yltUuteen;
        bool ok = false;
        tapahtumat.YritysLisays(&yritys, rivi, tapa, ok);
        QCOMPARE(viestit, QStringList{QStringLiteral("Vuosi: \"227\" ei käy: anna kokonaisluku väliltä 1900–9999.")});
        QVERIFY(jaiAuki);
        QCOMPARE(hylattyTeksti, QStringLiteral("227"));
        QVERIFY(ok);
        QCOMPARE(rivi.Lukko, SecondYear);
        tapahtumat.Insert(rivi, ok);
        QVERIFY(ok);
        Database db;
        db.open(rivi.Hakemisto);
        QCOMPARE(db.scalar(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), SecondYear);
    }
};

VX_TEST_MAIN(TestDModVNYritys)
#include "tst_dmodvn_yritys.moc"
