/*
 * Qt Test suite that drives the company-selection component and its dialogs: reading the
 * installation from the registry, numbering and listing company folders, mapping descriptor values
 * to row states, and the dialog's commands, searches and refusals. Each test builds company
 * folders in a temporary directory with teeYritys, and gets a configured component from
 * komponentti. Dialogs are either created directly with CreateDialog or run through Execute, with
 * NaytaModaalisti taking the place of the modal loop so a test can press buttons and return a
 * result without blocking. Every user message goes to the recording Viestit object, installed once
 * in initTestCase; init resets it and empties the configuration and company folders before each
 * test, so no state carries over.
 */
#include "framework/company/kqviestit.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/tiedotdat.h"
#include "framework/company/yrityslisays.h"
#include "framework/company/yritysvalinta.h"
#include "framework/ini/xinifile.h"
#include "framework/log/logengine.h"
#include "framework/progress/waitmsg.h"
#include "platform/registry/registry.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include "testimain.h"

namespace {

// Key path under which installation values are written; the same path is used under both the user
// and the machine root.
const QString avain = QStringLiteral("\\Software\\Quenvik Oy");

// Records the messages and answers the questions as told.
class Viestit : public KQViestit {
public:
    // Texts passed to virhe, in call order.
    QStringList virheet;
    // Texts from both varoitus and tieto; the warning's title is dropped, so tests compare only
    // the message bodies.
    QStringList tiedot;
    // Every question asked, recorded even when no answer is queued.
    QStringList kysymykset;
    // Answers used front-first; once the queue is empty every further question gets false, so a
    // test that queues nothing refuses every confirmation.
    QList<bool> vastaukset;
    // Handed back by syote, which reports success only when this is non-empty; an empty value
    // makes each input prompt count as refused.
    QString syotettava;

    void virhe(QWidget *, const QString &teksti) override { virheet << teksti; }
    void varoitus(QWidget *, const QString &, const QString &teksti) override { tiedot << teksti; }
    void tieto(QWidget *, const QString &teksti) override { tiedot << teksti; }
    // The third argument is ignored here; poistonKysymyksetOletuksenaEi checks its effect on the
    // real message box instead.
    bool kysy(QWidget *, const QString &teksti, bool) override
    {
        kysymykset << teksti;
        return vastaukset.isEmpty() ? false : vastaukset.takeFirst();
    }
    bool syote(QWidget *, const QString &, const QString &, QString &arvo) override
    {
        arvo = syotettava;
        return !syotettava.isEmpty();
    }
};

} // namespace

// Test object; slots run in declaration order, with init before each test and the data functions
// supplying rows to their test of the same name.
class TestKQYritys : public QObject {
    Q_OBJECT

private:
    // Holds every folder, file and configuration location the tests touch, and is removed with the
    // test object.
    QTemporaryDir m_tmp;
    // Company root ending in '/', so a number and a '/' can be appended directly.
    QString m_yritykset;
    // Message sink installed globally; its lists are read by the assertions and reset by init.
    Viestit m_viestit;

    // Writes a complete installation under avain at the given root: the company root, the Asetus32
    // and Peruste32 folders and, unless ohjelmaArvo is false, Ohjelma.
    void kirjoitaAsennus(Registry::Root juuri, bool ohjelmaArvo = true)
    {
        Registry r(juuri);
        // A failing QVERIFY here only returns from this helper; the failure is still recorded for
        // the calling test.
        QVERIFY(r.openKey(avain, true));
        r.writeString(QStringLiteral("Yritys"), m_yritykset);
        // Written without a trailing slash; rekisteriKaytajalta expects PathOhjelma back with one,
        // so LueAsetukset appends it.
        r.writeString(QStringLiteral("Asetus32"), m_tmp.filePath(QStringLiteral("asetus")));
        r.writeString(QStringLiteral("Peruste32"), m_tmp.filePath(QStringLiteral("peruste")));
        if (ohjelmaArvo)
            r.writeString(QStringLiteral("Ohjelma"), m_tmp.filePath(QStringLiteral("ohjelma")));
    }

    // A company folder with its descriptor; `vexaro` empty leaves "OHJELMAT" out.
    void teeYritys(int numero, const QString &nimi, const QString &vexaro, int fbSiirto = 0)
    {
        // For example, number 12 gives the root followed by "12/".
        const QString kansio = m_yritykset + QString::number(numero) + u'/';
        // mkpath also creates the root if init's folder is missing, and succeeds when the folder
        // already exists.
        QVERIFY(QDir().mkpath(kansio));
        TXIniFile tiedot(TiedotDatPath(kansio));
        tiedot.writeString(QStringLiteral("YLEISET"), QStringLiteral("YRITYS"), nimi);
        if (!vexaro.isEmpty())
            tiedot.writeString(QStringLiteral("OHJELMAT"), QStringLiteral("Vexaro"), vexaro);
        // A nonzero fbSiirto adds a second key; rivienVaritJaKomennot uses it for the row shown
        // gray but bold.
        if (fbSiirto)
            tiedot.writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("FBSiirtotehty"), fbSiirto);
    }

    // Component pointed at the temporary folders, with PathOhjelma in the same trailing-slash form
    // LueAsetukset yields, so tests need no registry values.
    std::unique_ptr<TKQYritysRbq> komponentti()
    {
        auto k = std::make_unique<TKQYritysRbq>();
        k->Caption = QStringLiteral("Vexarion");
        k->Ohjelma = QStringLiteral("Vexaro");
        k->PathYritys = m_yritykset;
        k->PathOhjelma = m_tmp.filePath(QStringLiteral("ohjelma/"));
        return k;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Set before anything reads configuration, so the user and machine configuration folders
        // both live inside the temporary directory.
        qputenv("XDG_CONFIG_HOME", m_tmp.filePath(QStringLiteral("kayttaja")).toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", m_tmp.filePath(QStringLiteral("kone")).toLocal8Bit());
        m_yritykset = m_tmp.filePath(QStringLiteral("yritykset/"));
        // These folders must exist because the installation values written by kirjoitaAsennus
        // point at them.
        for (const char *k : {"asetus", "peruste", "ohjelma"})
            QVERIFY(QDir().mkpath(m_tmp.filePath(QString::fromLatin1(k))));
        AsetaKQViestit(&m_viestit);
        // Logs to a file in the temporary directory; valintaAvaaYrityksen moves the log into a
        // company folder and sets it back with these same arguments.
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     nullptr, true);
    }

    // Clears the global pointer before m_viestit, which it refers to, is destroyed with the test
    // object.
    void cleanupTestCase() { AsetaKQViestit(nullptr); }

    void init()
    {
        // Empties the recorded messages, queued answers and input text left by the previous test.
        m_viestit = Viestit();
        // Removing both configuration folders drops whatever a previous test wrote under either
        // root.
        QDir(m_tmp.filePath(QStringLiteral("kayttaja"))).removeRecursively();
        QDir(m_tmp.filePath(QStringLiteral("kone"))).removeRecursively();
        QDir(m_yritykset).removeRecursively();
        // Each test starts from an empty but existing company root.
        QVERIFY(QDir().mkpath(m_yritykset));
    }

    // The number is taken from the digits after the last '/', '\' or ':'; a tail with letters, or
    // an empty path, keeps the previous number 5.
    void valitunPolunKirjoitus_data()
    {
        QTest::addColumn<QString>("polku");
        QTest::addColumn<int>("numero");
        QTest::newRow("ilman kauttaviivaa") << "/data/yritykset/12" << 12;
        QTest::newRow("kauttaviivan kanssa") << "/data/yritykset/12/" << 12;
        QTest::newRow("kenoviivat") << "C:\\yritykset\\12\\" << 12;
        QTest::newRow("asema") << "D:12" << 12;
        QTest::newRow("kirjaimia") << "/data/yritykset/12a/" << 5;
        QTest::newRow("tyhja") << "" << 5;
    }

    void valitunPolunKirjoitus()
    {
        QFETCH(QString, polku);
        QFETCH(int, numero);
        TKQYritys k;
        k.PathYritys = QStringLiteral("/data/yritykset/");
        k.YritysNumero = 5;
        k.SetPathValittuYritys(polku);
        QCOMPARE(k.YritysNumero, numero);
        // The selected path is always rebuilt from PathYritys and the number: "C:\yritykset\12\"
        // still yields "/data/yritykset/12/".
        QCOMPARE(k.PathValittuYritys(), QStringLiteral("/data/yritykset/%1/").arg(numero));
    }

    // EnsimmainenVapaaNumero returns the smallest number from 1 to 65534 not in the list, or 0
    // when every one is taken; a 0 in the list blocks nothing.
    void vapaaNumero_data()
    {
        QTest::addColumn<QList<int>>("kaytetyt");
        QTest::addColumn<int>("vapaa");
        QTest::newRow("tyhja") << QList<int>{} << 1;
        QTest::newRow("aukko") << QList<int>{1, 2, 4} << 3;
        QTest::newRow("nolla ei vie") << QList<int>{0, 1} << 2;
        QList<int> kaikki;
        // Every number from 1 to 65534 is used, so the result is 0; dropping the last one leaves
        // exactly 65534 free.
        for (int i = 1; i <= 65534; ++i)
            kaikki << i;
        QTest::newRow("täynnä") << kaikki << 0;
        kaikki.removeLast();
        QTest::newRow("viimeinen") << kaikki << 65534;
    }

    void vapaaNumero()
    {
        QFETCH(QList<int>, kaytetyt);
        QFETCH(int, vapaa);
        QCOMPARE(TKQYritys::EnsimmainenVapaaNumero(kaytetyt), vapaa);
    }

    void uusiHakemistoOttaaAukon()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Kaksi"), QStringLiteral("1"));
        teeYritys(4, QStringLiteral("Neljä"), QStringLiteral("1"));
        auto k = komponentti();
        TValikkoItem uusi;
        k->PerustaYrityshakemisto(uusi);
        // Folders 1, 2 and 4 exist, so the first gap, 3, is taken.
        QCOMPARE(uusi.Numero, 3);
        // The User flags are masked out because they describe the current user rather than the
        // mode bits; what remains must be exactly the owner's three bits, so group and others get
        // nothing.
        QVERIFY(QFileInfo(uusi.Hakemisto).isDir());
        // The folder will hold identity codes and wages: its owner's only.
        QCOMPARE(QFile::permissions(uusi.Hakemisto)
                     & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void listaOhittaaKansiotIlmanOhjelmia()
    {
        teeYritys(6, QStringLiteral("Kuusi"), QStringLiteral("1"));
        // An empty value leaves the OHJELMAT key out, and the folder is skipped; a "0" (folder 8)
        // is still listed.
        teeYritys(7, QStringLiteral("Seitsemän"), QString());
        teeYritys(8, QStringLiteral("Kahdeksan"), QStringLiteral("0"));
        // A folder whose name is not a number is ignored by LueYritykset.
        QVERIFY(QDir().mkpath(m_yritykset + QStringLiteral("varmistus")));
        auto k = komponentti();
        const QList<TValikkoItem> rivit = k->LueYritykset();
        QCOMPARE(rivit.size(), 2);
        QCOMPARE(rivit[0].Numero, 6);
        QCOMPARE(rivit[1].Numero, 8);
        // Rows come in number order and carry their folder path with a trailing '/'.
        QCOMPARE(rivit[1].Hakemisto, m_yritykset + QStringLiteral("8/"));

        // The unlisted folder 7 does not block its number.
        TValikkoItem uusi;
        k->PerustaYrityshakemisto(uusi);
        QCOMPARE(uusi.Numero, 1);
    }

    // The first argument is the descriptor value and the second is 1: -2 gives 4, -1 gives 0, 0
    // gives 2, a value equal to the second argument gives 1, and any other value, such as 7, gives
    // 3.
    void rivinTila_data()
    {
        QTest::addColumn<int>("arvo");
        QTest::addColumn<int>("tila");
        QTest::newRow("lukittu") << -2 << 4;
        QTest::newRow("punainen") << -1 << 0;
        QTest::newRow("ei tietoja") << 0 << 2;
        QTest::newRow("oma") << 1 << 1;
        QTest::newRow("muu") << 7 << 3;
    }

    void rivinTila()
    {
        QFETCH(int, arvo);
        QFETCH(int, tila);
        QCOMPARE(int(TKQYritys::TilaArvosta(arvo, 1)), tila);
    }

    // Value 7 alone would give state 3 through TilaArvosta; the OnTunnistaEvent handler runs after
    // that mapping and sets 1, which is what the row keeps.
    void tunnistusSaaMuuttaaRivia()
    {
        teeYritys(3, QStringLiteral("Kolme"), QStringLiteral("7"));
        auto k = komponentti();
        k->OnTunnistaEvent = [](TValikkoItem &rivi, bool &) {
            if (rivi.OhjelmaArvo > 0)
                rivi.Tila = 1;
        };
        const TValikkoItem rivi = k->GetValikkoItem(m_yritykset + QStringLiteral("3/"));
        QCOMPARE(rivi.Nimi, QStringLiteral("Kolme"));
        QCOMPARE(rivi.OhjelmaArvo, 7);
        QCOMPARE(int(rivi.Tila), 1);
    }

    // Either the machine key exists with only a wrong Yritys value, or there is no machine key; in
    // both cases the user's values must be read.
    void rekisteriKaytajalta_data()
    {
        QTest::addColumn<bool>("koneella");
        QTest::newRow("koneella avain ilman Ohjelmaa") << true;
        QTest::newRow("koneella ei avainta") << false;
    }

    void rekisteriKaytajalta()
    {
        QFETCH(bool, koneella);
        if (koneella) {
            Registry kone(Registry::Root::LocalMachine);
            QVERIFY(kone.openKey(avain, true));
            kone.writeString(QStringLiteral("Yritys"), QStringLiteral("/väärä/"));
        }
        kirjoitaAsennus(Registry::Root::CurrentUser);
        TKQYritys k;
        k.Caption = QStringLiteral("Vexarion");
        k.LueAsetukset();
        QCOMPARE(k.PathYritys, m_yritykset);
        QCOMPARE(k.PathOhjelma, m_tmp.filePath(QStringLiteral("ohjelma/")));
        // The wrong machine-root path must raise no error once the user root has a valid one.
        QVERIFY(m_viestit.virheet.isEmpty());
    }

    // Both roots carry Ohjelma; the machine root's value must win over the user's "/muu/".
    void rekisteriKoneeltaEnsin()
    {
        kirjoitaAsennus(Registry::Root::LocalMachine);
        Registry kayttaja(Registry::Root::CurrentUser);
        QVERIFY(kayttaja.openKey(avain, true));
        kayttaja.writeString(QStringLiteral("Ohjelma"), QStringLiteral("/muu/"));
        TKQYritys k;
        k.LueAsetukset();
        QCOMPARE(k.PathOhjelma, m_tmp.filePath(QStringLiteral("ohjelma/")));
    }

    // With no key under either root, LueAsetukset throws rather than reporting through the message
    // sink.
    void rekisteriPuuttuu()
    {
        TKQYritys k;
        try {
            k.LueAsetukset();
            QFAIL("no error");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Virhe rekistereissä !"));
        }
    }

    // Ohjelma is present but Yritys names a missing folder and Asetus32 and Peruste32 are absent:
    // the faults are reported as errors and nothing is thrown.
    void rekisterinVirheTekstit()
    {
        Registry r(Registry::Root::CurrentUser);
        QVERIFY(r.openKey(avain, true));
        r.writeString(QStringLiteral("Ohjelma"), m_tmp.filePath(QStringLiteral("ohjelma")));
        r.writeString(QStringLiteral("Yritys"), QStringLiteral("/ei/ole"));
        TKQYritys k;
        k.LueAsetukset();
        // The start-up reads the registry again; the faults are told once.
        k.LueAsetukset();
        QCOMPARE(m_viestit.virheet,
                 QStringList({QStringLiteral("Rekisteriarvon \"Yritys\" mukainen hakemisto \"/ei/ole/\" puuttuu! "
                                             "Ohjelma ei voi käynnistää"),
                              QStringLiteral("Rekisteriarvo \"Asetus32\" puuttuu! Ohjelma ei voi käynnistää"),
                              QStringLiteral("Rekisteriarvo \"Peruste32\" puuttuu! Ohjelma ei voi käynnistää")}));
        // The trailing slash is added even to a missing folder's path, and the absent Asetus32
        // leaves PathAsetus empty.
        QCOMPARE(k.PathYritys, QStringLiteral("/ei/ole/"));
        QVERIFY(k.PathAsetus.isEmpty());
    }

    // The first object is given a number and AvaaSamaan and then destroyed; the second object
    // reading them back shows both are stored when the object goes away.
    void viimeisinYritysMuistetaan()
    {
        kirjoitaAsennus(Registry::Root::CurrentUser);
        {
            TKQYritys k;
            k.Caption = QStringLiteral("Vexarion");
            k.YritysNumero = 12;
            k.AvaaSamaan = true;
        }
        TKQYritys k;
        k.Caption = QStringLiteral("Vexarion");
        k.LueAsetukset();
        QCOMPARE(k.YritysNumero, 12);
        QVERIFY(k.AvaaSamaan);
    }

    // The lambda picks company 2 in the real dialog and accepts it; Execute returns true, opens
    // company 2 and moves the log file into its folder.
    void valintaAvaaYrityksen()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Kaksi"), QStringLiteral("1"));
        auto k = komponentti();
        k->YritysNumero = 1;
        k->NaytaModaalisti = [](QDialog *d) {
            auto *dialogi = static_cast<TYritysvalintaFRM *>(d);
            dialogi->SelectNumber(2);
            dialogi->Hyvaksy();
            return d->result();
        };
        QVERIFY(k->Execute());
        QCOMPARE(k->YritysNumero, 2);
        QVERIFY(k->Avattu);
        QVERIFY(GetLogEngine()->GetFileName().startsWith(m_yritykset + QStringLiteral("2/")));

        // The same company again.
        QVERIFY(k->Execute());
        // Choosing the already-open company again still returns true but opens nothing.
        QVERIFY(!k->Avattu);
        // Sends the log back to the temporary directory so that later tests do not write into a
        // company folder that init removes.
        SetLogEngine(llDebug, m_tmp.filePath(QStringLiteral("loki.xml")), QStringLiteral("yyyy-mm-dd hh:nn:ss"),
                     nullptr, true);
    }

    void peruutusEiValitse()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        auto k = komponentti();
        // A rejected dialog makes Execute return false.
        k->NaytaModaalisti = [](QDialog *) { return int(QDialog::Rejected); };
        QVERIFY(!k->Execute());
    }

    // The component's HelpContext is passed to the dialog, and the help button is enabled.
    void ohjeKomponentinKontekstilla()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        auto k = komponentti();
        k->HelpContext = 10020;
        int konteksti = -1;
        bool ohjeKaytossa = false;
        k->NaytaModaalisti = [&](QDialog *d) {
            auto *dialogi = static_cast<TYritysvalintaFRM *>(d);
            konteksti = dialogi->helpContext();
            ohjeKaytossa = dialogi->ohjeNappi()->isEnabled();
            return int(QDialog::Rejected);
        };
        QVERIFY(!k->Execute());
        QCOMPARE(konteksti, 10020);
        QVERIFY(ohjeKaytossa);
    }

    // The first dialog is destroyed at the end of its block; the second, built for the same
    // component, must come back at the same place and size.
    void paikkaSailyy()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        auto k = komponentti();
        const QRect paikka(40, 50, 700, 380);
        {
            TYritysvalintaRbqFRM dialogi(k.get());
            dialogi.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialogi));
            dialogi.setGeometry(paikka);
            dialogi.hide();
        }
        TYritysvalintaRbqFRM dialogi(k.get());
        dialogi.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialogi));
        QCOMPARE(dialogi.geometry().size(), paikka.size());
        QCOMPARE(dialogi.geometry().topLeft(), paikka.topLeft());
    }

    void lisaysDialogiOnKirjastonDialogi()
    {
        TKQYritysLisaysVexaroFRM d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Lisää tietokanta"));
        QCOMPARE(d.ButtonOK->text(), QStringLiteral("OK"));
        QCOMPARE(d.ButtonCancel->text(), QStringLiteral("&Peruuta"));
        QCOMPARE(d.ButtonHelp->text(), QStringLiteral("&Ohje"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // Cancel closes the dialog with Rejected.
        QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
    }

    // No company folders exist: the dialog still gets a single empty row, the lambda rejects only
    // in that case, and the missing companies are reported once with the root path.
    void tyhjaLista()
    {
        auto k = komponentti();
        k->NaytaModaalisti = [](QDialog *d) {
            auto *dialogi = static_cast<TYritysvalintaFRM *>(d);
            // One empty row stands in the list.
            return dialogi->lista()->rowCount() == 1 ? int(QDialog::Rejected) : -1;
        };
        QVERIFY(!k->Execute());
        QCOMPARE(m_viestit.virheet,
                 QStringList(QStringLiteral("Ohjelma ei löydä yhtään yrityshakemistoa polusta \"%1\"\n"
                                            "Jos polku on väärin asenna ohjelma uudelleen!")
                                 .arg(m_yritykset)));
    }

    // One company for each state: value 1, 0, -2, -1, and 1 with the moved flag set.
    void rivienVaritJaKomennot()
    {
        teeYritys(1, QStringLiteral("Oma"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Ilman"), QStringLiteral("0"));
        teeYritys(3, QStringLiteral("Lukossa"), QStringLiteral("-2"));
        teeYritys(4, QStringLiteral("Punainen"), QStringLiteral("-1"));
        teeYritys(5, QStringLiteral("Siirretty"), QStringLiteral("1"), 1);
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        QCOMPARE(d->lista()->columnCount(), 4);
        // Expected look of the name column, whether delete is enabled, and the text of the lock
        // action for one row.
        struct Odotus {
            int numero;
            QColor vari;
            bool lihava;
            bool avattava;
            QString lukitus;
        };
        // The value-1 row keeps the palette's normal text color, so the expected color is read
        // from the dialog rather than fixed.
        const QColor teksti = d->palette().color(QPalette::WindowText);
        const Odotus odotukset[] = {
            {1, teksti, true, true, QStringLiteral("Lukitse")},
            {2, QColor(Qt::gray), false, false, QStringLiteral("Lukitse")},
            {3, QColor(128, 0, 128), false, false, QStringLiteral("Vapauta")},
            {4, QColor(Qt::red), false, false, QStringLiteral("Lukitse")},
            {5, QColor(Qt::gray), true, true, QStringLiteral("Lukitse")},
        };
        for (const Odotus &o : odotukset) {
            QVERIFY(d->SelectNumber(o.numero));
            const int r = d->lista()->currentRow();
            QCOMPARE(d->lista()->item(r, 1)->foreground().color(), o.vari);
            QCOMPARE(d->lista()->item(r, 1)->font().bold(), o.lihava);
            QCOMPARE(d->poistoToiminto()->isEnabled(), o.avattava);
            QCOMPARE(d->lukitusToiminto()->text(), o.lukitus);
            // The status line shows the selected company's folder path.
            QCOMPARE(d->tilarivi(), m_yritykset + QString::number(o.numero) + u'/');
        }
        // The loop ends on company 5, the only one with the moved flag, whose fourth column holds
        // this note.
        QCOMPARE(d->lista()->item(d->lista()->currentRow(), 3)->text(), QStringLiteral("Yritys uudessa ohjelmassa"));
        // Numbers in the first column are right-aligned to width 4, so 1 appears as three spaces
        // and "1".
        QCOMPARE(d->lista()->item(0, 0)->text(), QStringLiteral("   1"));

        // Accepting the locked row and the row with value 0 each gives its own error, and neither
        // closes the dialog.
        d->SelectNumber(3);
        d->Hyvaksy();
        d->SelectNumber(2);
        d->Hyvaksy();
        QCOMPARE(m_viestit.virheet, QStringList({QStringLiteral("Yritys on lukittu"),
                                                 QStringLiteral("Yritys ei sisällä Vexaro tiedostoja! Lisää "
                                                                "tiedostot lisää toiminnolla.")}));
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    void numeronKirjoitus()
    {
        for (int n : {1, 2, 12, 120})
            teeYritys(n, QStringLiteral("Yritys %1").arg(n), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // Typed digits build one number: "12" selects 12, a further "0" makes 120, and the next
        // digit after three starts over.
        QTest::keyClicks(d->lista(), QStringLiteral("12"));
        QCOMPARE(d->valittuRivi().Numero, 12);
        QTest::keyClicks(d->lista(), QStringLiteral("0"));
        QCOMPARE(d->valittuRivi().Numero, 120);
        // A fourth digit starts a new number.
        QTest::keyClicks(d->lista(), QStringLiteral("2"));
        QCOMPARE(d->valittuRivi().Numero, 2);
    }

    // After a typed company number is refused, every command on the chosen
    // company stops as OK does and says why; the highlighted company is
    // neither opened, backed up, repaired, locked nor deleted.
    void hylattyNumeroPysayttaaKomennot_data()
    {
        QTest::addColumn<QString>("komento");
        for (const char *komento : {"Enter", "OK", "Varmista", "Indeksointi", "Lukitse", "Poista yritys"})
            QTest::newRow(komento) << QString::fromLatin1(komento);
    }

    void hylattyNumeroPysayttaaKomennot()
    {
        QFETCH(QString, komento);
        for (int n : {1, 2})
            teeYritys(n, QStringLiteral("Yritys %1").arg(n), QStringLiteral("1"));
        auto k = komponentti();
        QStringList tapahtumat;
        k->OnYritysLukko = [&tapahtumat](TValikkoItem &rivi, bool &) { tapahtumat << QStringLiteral("lukko %1").arg(rivi.Numero); };
        k->OnDelete = [&tapahtumat](TValikkoItem &rivi, bool &) { tapahtumat << QStringLiteral("poisto %1").arg(rivi.Numero); };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // "2" selects company 2; adding "7" asks for 27, which does not exist, so the highlight
        // stays on 2 while the number is refused.
        QTest::keyClicks(d->lista(), QStringLiteral("2"));
        QCOMPARE(d->valittuRivi().Numero, 2);
        QTest::keyClicks(d->lista(), QStringLiteral("7"));
        QCOMPARE(d->valittuRivi().Numero, 2);
        // Two yes answers are queued, so any question the command asked would go ahead; the empty
        // question list shows each command stopped before asking.
        m_viestit.vastaukset = {true, true};
        if (komento == QLatin1String("Enter")) {
            QTest::keyClick(d->lista(), Qt::Key_Return);
        } else if (komento == QLatin1String("Lukitse")) {
            d->lukitusToiminto()->trigger();
        } else if (komento == QLatin1String("Poista yritys")) {
            d->poistoToiminto()->trigger();
        } else {
            QPushButton *nappi = nullptr;
            // Buttons are matched by text with the '&' shortcut marks removed.
            for (QPushButton *p : d->findChildren<QPushButton *>())
                if (p->text().remove(u'&') == komento)
                    nappi = p;
            QVERIFY(nappi);
            QTest::mouseClick(nappi, Qt::LeftButton);
        }
        QCOMPARE(m_viestit.virheet, QStringList(QStringLiteral("Ei löydy: \"27\". Korjaa haku askelpalauttimella tai "
                                                                "valitse yritys listasta.")));
        QCOMPARE(m_viestit.tiedot, QStringList());
        QCOMPARE(m_viestit.kysymykset, QStringList());
        QCOMPARE(tapahtumat, QStringList());
        QCOMPARE(d->result(), 0);
        // The refusal leaves the dialog open and company 2's folder in place.
        QVERIFY(d->isVisible());
        QVERIFY(QFileInfo::exists(m_yritykset + QStringLiteral("2/")));
    }

    // A click on the empty part of the list chooses no company: Enter then
    // says to choose one, and the dialog stays open.
    void tyhjanKohdanNapsautusEiValitse()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // The height leaves room below the single row for a click on empty space.
        d->resize(700, 500);
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QVERIFY(d->SelectNumber(1));
        const QRect rivi = d->lista()->visualRect(d->lista()->model()->index(0, 1));
        // Three row heights below the first row, which must still lie inside the viewport for the
        // click to mean anything.
        const QPoint tyhja(rivi.center().x(), rivi.bottom() + 3 * rivi.height());
        QVERIFY(d->lista()->viewport()->rect().contains(tyhja));
        QTest::mouseClick(d->lista()->viewport(), Qt::LeftButton, {}, tyhja);
        QTest::keyClick(d->lista(), Qt::Key_Return);
        QCOMPARE(m_viestit.virheet, QStringList(QStringLiteral("Valitse ensin yritys listalta.")));
        QCOMPARE(d->result(), 0);
        QVERIFY(d->isVisible());
    }

    void hiirenValintaNollaaNumeron()
    {
        for (int n : {1, 2, 3, 32})
            teeYritys(n, QStringLiteral("Yritys %1").arg(n), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // After "3", a mouse click on the first row must drop the typed digits, so the next "2"
        // selects 2 rather than 32.
        QTest::keyClicks(d->lista(), QStringLiteral("3"));
        QCOMPARE(d->valittuRivi().Numero, 3);
        const QRect ensimmainen = d->lista()->visualRect(d->lista()->model()->index(0, 1));
        QTest::mouseClick(d->lista()->viewport(), Qt::LeftButton, {}, ensimmainen.center());
        QCOMPARE(d->valittuRivi().Numero, 1);
        QTest::keyClicks(d->lista(), QStringLiteral("2"));
        QCOMPARE(d->valittuRivi().Numero, 2);
    }

    void listaLuetaanOdotusikkunanTakana()
    {
        teeYritys(1, QStringLiteral("Eka"), QStringLiteral("1"));
        teeYritys(7, QStringLiteral("Toka"), QStringLiteral("1"));
        auto k = komponentti();
        QStringList nakyi;
        // The handler runs for each row as the list is read and records the wait panel's text at
        // that moment.
        k->OnTunnistaEvent = [&nakyi](TValikkoItem &, bool &) {
            nakyi << (WaitMsgPanel() ? WaitMsgPanel()->text().trimmed() : QString());
        };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // Each reading of the list (the base dialog's and the payroll's own).
        QVERIFY(nakyi.size() >= 2);
        // The first reading shows the general message; the row for company 1 then shows its number
        // padded to width 4.
        QCOMPARE(nakyi.mid(0, 2), QStringList({QStringLiteral("Noudetaan yrityksiä..."), QStringLiteral("Yritys:    1")}));
        // The wait window is gone once the dialog is built.
        QVERIFY(!WaitMsgWindow());
    }

    void oikeaNapsautusLukeeListanUudelleen_data()
    {
        QTest::addColumn<bool>("ohje");
        QTest::newRow("ohje") << true;
        QTest::newRow("ok") << false;
    }

    // Company 2 is added after the dialog is built; a context-menu event on the help or OK button
    // must read the list again, raising the count from 1 to 2.
    void oikeaNapsautusLukeeListanUudelleen()
    {
        QFETCH(bool, ohje);
        teeYritys(1, QStringLiteral("Eka"), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        QCOMPARE(d->yrityksia(), 1);
        teeYritys(2, QStringLiteral("Toka"), QStringLiteral("1"));
        QContextMenuEvent oikea(QContextMenuEvent::Mouse, QPoint(2, 2), QPoint(2, 2));
        QApplication::sendEvent(ohje ? d->ohjeNappi() : d->okNappi(), &oikea);
        QCOMPARE(d->yrityksia(), 2);
    }

    void poistonKysymyksetOletuksenaEi()
    {
        // Uses the default message sink so that real message boxes appear; the timer answers them.
        AsetaKQViestit(nullptr);
        QStringList oletukset;
        // Enter on each question answers with its default button.
        auto vastaa = [&oletukset] {
            // The timer may fire while no message box is up; those ticks do nothing.
            auto *laatikko = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!laatikko)
                return;
            oletukset << (laatikko->defaultButton() ? laatikko->defaultButton()->text() : QString());
            QTest::keyClick(laatikko, Qt::Key_Return);
        };
        QTimer ajastin;
        connect(&ajastin, &QTimer::timeout, this, vastaa);
        ajastin.start(20);
        // Both questions default to "&Ei" whatever the third argument, so Enter answers false.
        const bool kysymys = kqViestit().kysy(nullptr, QStringLiteral("Poistetaanko?"), false);
        const bool varoitus = kqViestit().kysy(nullptr, QStringLiteral("Oletko varma?"), true);
        ajastin.stop();
        // The recording sink is put back before any check, so a failing QVERIFY cannot leave the
        // default sink installed for later tests.
        AsetaKQViestit(&m_viestit);
        QVERIFY(!kysymys);
        QVERIFY(!varoitus);
        QCOMPARE(oletukset, QStringList({QStringLiteral("&Ei"), QStringLiteral("&Ei")}));
    }

    void nimihaku()
    {
        teeYritys(1, QStringLiteral("Mäkelä"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Virtanen"), QStringLiteral("1"));
        teeYritys(3, QStringLiteral("Ojamäki"), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());

        // An input with no match reports that it was not found.
        m_viestit.syotettava = QStringLiteral("puuttuva");
        d->EtsiNimella();
        QCOMPARE(m_viestit.tiedot.takeLast(), QStringLiteral("Ei löydy \"puuttuva\"."));

        // The search is case-insensitive for Ä and matches anywhere in the name: "MÄ" finds
        // "Mäkelä" (1), then "Ojamäki" (3).
        m_viestit.syotettava = QStringLiteral("MÄ");
        d->EtsiNimella();
        QCOMPARE(d->valittuRivi().Numero, 1);
        // After a hit the action continues the search from the current row.
        QCOMPARE(d->hakuToiminto()->text(), QStringLiteral("Etsi lisää"));
        d->EtsiNimella();
        QCOMPARE(d->valittuRivi().Numero, 3);
        d->EtsiNimella();
        // Past the last hit the search reports that there are no more and the action text returns
        // to its start.
        QCOMPARE(m_viestit.tiedot.takeLast(), QStringLiteral("Ei löydy enenpää \"MÄ\"."));
        QCOMPARE(d->hakuToiminto()->text(), QStringLiteral("Etsi nimellä"));
    }

    void lajittelu()
    {
        teeYritys(1, QStringLiteral("Bertta"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Aatu"), QStringLiteral("1"));
        auto k = komponentti();
        {
            std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
            // Sorting by column 1 orders by name, putting "Aatu" (2) before "Bertta" (1).
            d->Lajittele(1);
            QCOMPARE(d->rivit().first().Numero, 2);
        }
        // The order is kept for the next time.
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        QCOMPARE(d->lajittelu(), 1);
        QCOMPARE(d->rivit().first().Numero, 2);
    }

    // Each refusal is thrown as std::runtime_error: company 3 is locked (-2), company 1 is marked
    // open with setAvoinYritys, and number 0 counts as demo data.
    void poistonKiellot_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("teksti");
        QTest::newRow("lukittu") << 3 << "Et voi lukittua aineistoa!";
        QTest::newRow("avoin") << 1 << "Et voi poistaa avoimena olevan yrityksen aineistoa!";
        QTest::newRow("demo") << 0 << "Et voi poistaa Demo-aineistoa!";
    }

    void poistonKiellot()
    {
        QFETCH(int, numero);
        QFETCH(QString, teksti);
        teeYritys(0, QStringLiteral("Demo"), QStringLiteral("1"));
        teeYritys(1, QStringLiteral("Auki"), QStringLiteral("1"));
        teeYritys(3, QStringLiteral("Lukossa"), QStringLiteral("-2"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->setAvoinYritys(1);
        QVERIFY(d->SelectNumber(numero));
        try {
            d->PoistaYritys();
            QFAIL("no refusal");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), teksti);
        }
        // Refusals come before any confirmation question.
        QVERIFY(m_viestit.kysymykset.isEmpty());
    }

    void poistoKysyyKahdesti()
    {
        teeYritys(2, QStringLiteral("Poistuva"), QStringLiteral("1"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        QVERIFY(d->SelectNumber(2));
        // The first confirmation is answered yes and the second no: the delete throws, and the
        // descriptor value stays 1.
        m_viestit.vastaukset = {true, false};
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, d->PoistaYritys());
        QCOMPARE(m_viestit.kysymykset.size(), 2);
        QCOMPARE(m_viestit.kysymykset.first(), QStringLiteral("Haluatko varmasti poistaa Poistuva yrityksen Vexaro-tiedot. Oletko varma?"));
        QCOMPARE(HaeVexaroTila(m_yritykset + QStringLiteral("2/")), 1);

        m_viestit.kysymykset.clear();
        // With two yes answers the delete goes through and the value becomes 0; the third queued
        // answer goes to any further question.
        m_viestit.vastaukset = {true, true, false};
        d->PoistaYritys();
        QCOMPARE(HaeVexaroTila(m_yritykset + QStringLiteral("2/")), 0);
    }

    void lisaysKutsuuTapahtumia()
    {
        teeYritys(1, QStringLiteral("Vanha"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Ilman palkkoja"), QStringLiteral("0"));
        auto k = komponentti();
        TYritysLisaysTapa saatuTapa = TYritysLisaysTapa::yltVanhaan;
        // The handler records the add mode; for yltUuteen it creates a new folder, the first free
        // number.
        k->OnYritysLisays = [&](TKQYritys *sender, TValikkoItem &rivi, TYritysLisaysTapa &tapa, bool &ok) {
            saatuTapa = tapa;
            if (tapa == TYritysLisaysTapa::yltUuteen)
                sender->PerustaYrityshakemisto(rivi);
            ok = true;
        };
        // Sets the value to 1 in the row's descriptor so that the row is listed after the list is
        // re-read.
        k->Insert = [](TValikkoItem &rivi, bool &ok) {
            TXIniFile(TiedotDatPath(rivi.Hakemisto)).writeInteger(QStringLiteral("OHJELMAT"), QStringLiteral("Vexaro"), 1);
            ok = true;
        };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // Company 2 has value 0, so adding uses yltVanhaan on that same folder, which stays
        // selected, and the dialog is accepted.
        d->SelectNumber(2);
        d->LisaaYritys();
        QCOMPARE(saatuTapa, TYritysLisaysTapa::yltVanhaan);
        QCOMPARE(d->valittuRivi().Numero, 2);
        QCOMPARE(d->result(), int(QDialog::Accepted));

        // The result is reset so that the second add must accept the dialog again.
        d->setResult(0);
        // Company 1 already has value 1, so the mode is yltUuteen; folders 1 and 2 exist, so the
        // new one is 3.
        d->SelectNumber(1);
        d->LisaaYritys();
        QCOMPARE(saatuTapa, TYritysLisaysTapa::yltUuteen);
        QCOMPARE(d->valittuRivi().Numero, 3);
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void lisaysIlmanInsertia()
    {
        auto k = komponentti();
        k->OnYritysLisays = [](TKQYritys *, TValikkoItem &, TYritysLisaysTapa &, bool &ok) { ok = true; };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // With no Insert handler set the add throws.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, d->LisaaYritys());
        // With a root that does not exist the add throws a message naming that root.
        k->PathYritys = m_tmp.filePath(QStringLiteral("ei/"));
        try {
            d->LisaaYritys();
            QFAIL("no refusal");
        } catch (const std::runtime_error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Hakemistoa \"%1\" ei ole!").arg(k->PathYritys));
        }
    }

    void lukitusPaivittaaListan()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("5"));
        auto k = komponentti();
        // The handler writes the lock into the company's folder; after it runs the row is read
        // again.
        k->OnYritysLukko = [](TValikkoItem &rivi, bool &) { LukitseOhjelma(rivi.Hakemisto, QStringLiteral("VEXARO")); };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->SelectNumber(1);
        d->LukitseYritys();
        // The re-read row shows the locked state 4, and the action offers to release.
        QCOMPARE(int(d->valittuRivi().Tila), 4);
        QCOMPARE(d->lukitusToiminto()->text(), QStringLiteral("Vapauta"));
    }

    void ohjelmapainikkeet()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        auto k = komponentti();
        bool kutsuttu = false;
        // A handler that sets ok to false leaves the dialog rejected, yet the new-version notice
        // has still been shown.
        k->OnKirjanpito = [&](TValikkoItem &, bool &ok) {
            kutsuttu = true;
            ok = false;
        };
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        auto *rbq = static_cast<TYritysvalintaRbqFRM *>(d.get());
        d->SelectNumber(1);
        rbq->btnKirjanpito->click();
        QVERIFY(kutsuttu);
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QVERIFY(m_viestit.tiedot.contains(UusiVersioIlmoitus()));

        // When the handler sets a value and ok to true, the other program button accepts the
        // dialog.
        k->OnVexarion = [](TValikkoItem &rivi, bool &ok) {
            rivi.OhjelmaArvo = 1;
            ok = true;
        };
        rbq->Btnvexarion->click();
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    // A double click chooses the row through OK's check; the payroll's dialog
    // then tells of the newer program version, and a refused row tells nothing.
    void kaksoisnapsautusKertooUudestaVersiosta()
    {
        teeYritys(1, QStringLiteral("Yksi"), QStringLiteral("1"));
        teeYritys(2, QStringLiteral("Lukossa"), QStringLiteral("-2"));
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->show();
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Selects the row, then sends a click followed by a double click on its name cell.
        const auto tuplaklikkaa = [&d](int numero) {
            QVERIFY(d->SelectNumber(numero));
            const QRect solu = d->lista()->visualItemRect(d->lista()->item(d->lista()->currentRow(), 1));
            // A double click as the window system delivers it: a click, then the second press as a double click.
            QTest::mouseClick(d->lista()->viewport(), Qt::LeftButton, {}, solu.center());
            QTest::mouseDClick(d->lista()->viewport(), Qt::LeftButton, {}, solu.center());
        };
        tuplaklikkaa(2);
        // The locked row goes through the same check as OK: an error and no notice, and the dialog
        // is rejected.
        QCOMPARE(m_viestit.virheet, QStringList(QStringLiteral("Yritys on lukittu")));
        QVERIFY(m_viestit.tiedot.isEmpty());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        // Shown again so the second double click reaches a visible list.
        d->show();
        tuplaklikkaa(1);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QCOMPARE(d->valittuRivi().Numero, 1);
        // The accepted row keeps its selection and shows the new-version notice exactly once.
        QCOMPARE(m_viestit.tiedot, QStringList(UusiVersioIlmoitus()));
    }

    void puuttuvaOhjelmaKerrotaan()
    {
        auto k = komponentti();
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        // The indexing tool's file is missing from PathOhjelma: the user is told, and the dialog
        // stays open with result 0.
        d->Indeksointi();
        QCOMPARE(m_viestit.tiedot, QStringList(QStringLiteral("Ohjelmaa Tarmelo ei ole asennettu.")));
        QCOMPARE(d->result(), 0);
    }

    // A tool that is there but will not start is told to the user, and the
    // dialog stays open.
    void kaynnistymatonOhjelmaKerrotaan()
    {
        auto k = komponentti();
        QVERIFY(QDir().mkpath(k->PathOhjelma));
        QFile ohjelma(k->PathOhjelma + QStringLiteral("Tarmelo"));
        // A file with the tool's name but no execute permission and no program content, so
        // starting it fails.
        QVERIFY(ohjelma.open(QIODevice::WriteOnly));
        ohjelma.write("ei ohjelma");
        ohjelma.close();
        QVERIFY(ohjelma.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        std::unique_ptr<TYritysvalintaFRM> d(k->CreateDialog());
        d->Indeksointi();
        // Removed before the checks, so a failed check cannot leave the file behind.
        QVERIFY(ohjelma.remove());
        QCOMPARE(m_viestit.virheet.size(), 1);
        QVERIFY2(m_viestit.virheet.first().startsWith(QStringLiteral("Ohjelmaa Tarmelo ei löydy ohjelmahakemistosta")),
                 qPrintable(m_viestit.virheet.first()));
        QCOMPARE(d->result(), 0);
    }

    void lisaysDialogi()
    {
        TKQYritysLisaysVexaroFRM d;
        // Each chart model is added with its own number; GetMalli returns the number of the
        // selected entry.
        d.lisaaMalli(QStringLiteral("Maatila"), 311);
        d.lisaaMalli(QStringLiteral("Yleinen"), 999);
        // The year spin box starts at 2000.
        QCOMPARE(d.RxSpinEditVuosi->value(), 2000);
        d.SetMalli(999);
        QCOMPARE(d.GetMalli(), 999);
        // Mode 1 disables the chart combo box and mode 0 enables it again.
        d.setLisaysTapa(1);
        QVERIFY(!d.ComboBoxTilikartta->isEnabled());
        d.setLisaysTapa(0);
        QVERIFY(d.ComboBoxTilikartta->isEnabled());
        d.ComboBoxTilikartta->setCurrentIndex(-1);
        // With no entry selected, GetMalli returns 0.
        QCOMPARE(d.GetMalli(), 0);
    }
};

VX_TEST_MAIN(TestKQYritys)
#include "tst_kqyritys.moc"
