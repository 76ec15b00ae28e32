// Every command of the basic-data window reached as a person reaches it: the
// window opened from the main window's "Perustiedot" menu on each page, each
// entry of its menus, its tool bar and the page's buttons clicked, and the
// window the entry opens (or that it is disabled on that page) seen. A menu
// entry or tool button the table does not know fails the walk.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "payroll/paa/formpaa.h"
#include "framework/forms/kqdialog.h"
#include "payroll/perus/formperus.h"
#include "data/dmodvn.h"
#include "data/palkkavuosi.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/pledit.h"
#include "payroll/perus/tietolista.h"

#include <QAbstractButton>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

const QStringList Sivut = {QStringLiteral("Yritystiedot"), QStringLiteral("Ohjaustiedot"),
                           QStringLiteral("Laskentatiedot"), QStringLiteral("Työntekijät"),
                           QStringLiteral("Palkkalajit"), QStringLiteral("Keräilylajit")};

// What a disabled entry shows.
const QString Pois = QStringLiteral("pois");

struct Kohta {
    int sivu;
    QString kohde;    // a menu entry's path, or "työkalu <caption>" of the tool bar
    QString odotettu; // what it shows, parts separated by " && "; Pois when disabled
};

const QString Muokkaa = QStringLiteral("Toiminnot > Muokkaa"), Lisaa = QStringLiteral("Toiminnot > Lisää"),
              Poista = QStringLiteral("Toiminnot > Poista"), Pohjaksi = QStringLiteral("Toiminnot > Kopioi uuden palkkalajin pohjaksi"),
              Keraily = QStringLiteral("Toiminnot > Kopioi Kerailypalkkalajit -taulu uudelleen"),
              Etsi = QStringLiteral("Toiminnot > Etsi");

// Each page's commands in the order of the menus and the tool bar, on the
// company of two employees: the entries a page does not use are disabled
// there. The printouts of "Tulosteet" do not depend on the page.
const QList<Kohta> Kohdat = {
    {0, Muokkaa, Pois}, {0, Lisaa, Pois}, {0, Poista, Pois}, {0, Pohjaksi, Pois}, {0, Keraily, Pois}, {0, Etsi, Pois},
    {0, QStringLiteral("työkalu Tulosta"), Pois},
    {0, QStringLiteral("työkalu Ohje"), QStringLiteral("avattu")},
    {1, Muokkaa, Pois}, {1, Lisaa, Pois}, {1, Poista, Pois}, {1, Pohjaksi, Pois}, {1, Keraily, Pois}, {1, Etsi, Pois},
    {1, QStringLiteral("työkalu Tulosta"), Pois},
    {2, Muokkaa, QStringLiteral("ikkuna TFormLTiedot: Laskentatiedot vuodelle 2026")},
    {2, Lisaa, Pois},
    {2, Poista, QStringLiteral("palkkoja löytyy poistettavalta vuodelta")},
    {2, Pohjaksi, Pois}, {2, Keraily, Pois}, {2, Etsi, Pois},
    {2, QStringLiteral("työkalu Muokkaa"), QStringLiteral("ikkuna TFormLTiedot")},
    {2, QStringLiteral("työkalu Tulosta"), Pois},
    {3, Muokkaa, QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Aino Aalto")},
    {3, Lisaa, QStringLiteral("ikkuna TFHloEdit")},
    {3, Poista, QStringLiteral("ikkuna TFormPoistaTyontekija")},
    {3, Pohjaksi, Pois}, {3, Keraily, Pois},
    {3, Etsi, QStringLiteral("auki TEtsiDialogi")},
    {3, QStringLiteral("Tulosteet > Työntekijäluettelo"), QStringLiteral("ikkuna TFormTulostusValinnat: Työntekijäluettelo")},
    {3, QStringLiteral("Tulosteet > Palkkalajit"), QStringLiteral("tuloste")},
    {3, QStringLiteral("Tulosteet > Työntekijätuloste"), QStringLiteral("ikkuna TFormTyontekijaTuloste")},
    {3, QStringLiteral("Tulosteet > Työntekijäraportit"), QStringLiteral("ikkuna TfReporterDemoMain")},
    {3, QStringLiteral("työkalu Muokkaa"), QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Aino Aalto")},
    {3, QStringLiteral("työkalu Lisää"), QStringLiteral("ikkuna TFHloEdit")},
    {3, QStringLiteral("työkalu Poista"), QStringLiteral("ikkuna TFormPoistaTyontekija")},
    {3, QStringLiteral("työkalu Etsi"), QStringLiteral("auki TEtsiDialogi")},
    {3, QStringLiteral("työkalu Tulosta"), QStringLiteral("ikkuna TFormTulostusValinnat: Työntekijäluettelo")},
    {3, QStringLiteral("työkalu Ohje"), QStringLiteral("avattu")},
    {4, Muokkaa, QStringLiteral("ikkuna TFPLEdit: Palkkalajin muokkaus: Palkat")},
    {4, Lisaa, QStringLiteral("ikkuna TFPLeditLisaaPL: Lisää palkkalaji")},
    {4, Poista, QStringLiteral("viesti Tämän palkkalajin poisto on estetty.")},
    {4, Pohjaksi, QStringLiteral("ikkuna TFPLEdit: Palkkalajin muokkaus: Palkat KOPIO")},
    {4, Keraily, Pois},
    {4, Etsi, QStringLiteral("auki TEtsiDialogi")},
    {4, QStringLiteral("työkalu Tulosta"), QStringLiteral("tuloste")},
    {5, Muokkaa, QStringLiteral("viesti Muokattavaa keräilylajia ei ole valittuna")},
    {5, Lisaa, Pois}, {5, Poista, Pois}, {5, Pohjaksi, Pois},
    {5, Keraily, QStringLiteral("kysymys Kopioidaan ohjelman perus keräilylajit.")},
    {5, Etsi, Pois},
    {5, QStringLiteral("työkalu Tulosta"), Pois},
};

// The tool bar from the left; "Ohje..." is the library's help for the
// control with the focus, enabled by the focus (its own test has it).
const QStringList Tyokalut = {QStringLiteral("Ohje..."), QStringLiteral("Muokkaa"), QStringLiteral("Lisää"),
                              QStringLiteral("Poista"),  QStringLiteral("Etsi"),    QStringLiteral("Tulosta"),
                              QStringLiteral("Ohje"),    QStringLiteral("Poistu")};

} // namespace

class TestPerustietoValikot : public QObject {
    Q_OBJECT

    std::unique_ptr<KierrosKehys> m_k;

    // Opens the basic-data window from the main window's menu on the page
    // `sivu`, runs `toimi` in it and closes it with "Poistu".
    void perustiedoissa(int sivu, const std::function<void(TFormPerus &)> &toimi)
    {
        bool tehty = false;
        m_k->t.modaalit->seuraava<TFormPerus>([&](TFormPerus &p) {
            QCOMPARE(p.pc_Perustiedot->currentIndex(), sivu);
            m_k->tyhjenna();
            toimi(p);
            tehty = true;
            QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBarMain->widgetForAction(p.Act_poistu))));
        });
        QVERIFY(valikkokierros::napsauta(m_k->t.paa().menuBar(), QStringLiteral("Perustiedot > ") + Sivut[sivu]));
        QVERIFY(tehty);
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
    }

    void cleanupTestCase() { m_k.reset(); }

    void komennot_data()
    {
        QTest::addColumn<int>("sivu");
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<QString>("odotettu");
        for (const Kohta &k : Kohdat)
            QTest::addRow("%s: %s", qPrintable(Sivut[k.sivu]), qPrintable(k.kohde)) << k.sivu << k.kohde << k.odotettu;
    }

    void komennot()
    {
        QFETCH(int, sivu);
        QFETCH(QString, kohde);
        QFETCH(QString, odotettu);
        perustiedoissa(sivu, [&](TFormPerus &p) {
            const bool tyokalulla = kohde.startsWith(QStringLiteral("työkalu "));
            QAction *toiminto = nullptr;
            if (tyokalulla) {
                for (QAction *a : p.ToolBarMain->actions()) {
                    if (valikkokierros::teksti(a) == kohde.mid(8))
                        toiminto = a;
                }
            } else {
                for (const valikkokierros::Kohta &k : valikkokierros::kohdat(p.findChild<QMenuBar *>())) {
                    if (k.polku == kohde)
                        toiminto = k.toiminto;
                }
            }
            QVERIFY2(toiminto, qPrintable(kohde));
            if (odotettu == Pois) {
                QVERIFY2(!toiminto->isEnabled(), qPrintable(kohde));
                return;
            }
            QVERIFY2(toiminto->isEnabled(), qPrintable(kohde));
            QVERIFY(tyokalulla ? valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBarMain->widgetForAction(toiminto)))
                               : valikkokierros::napsauta(p.findChild<QMenuBar *>(), kohde));
            valikkokierros::odotettuKohta(odotettu, m_k->havainnot());
        });
    }

    // The editors of the bank accounts and the bank programs on the settings page.
    void pankkieditorit_data()
    {
        QTest::addColumn<QString>("painike");
        QTest::addColumn<QString>("odotettu");
        QTest::newRow("Pankkitilit") << QStringLiteral("btnMuokkaaPankkitileja") << QStringLiteral("TFrmPTilit");
        QTest::newRow("Pankkiohjelmat") << QStringLiteral("SpeedButton6") << QStringLiteral("TFrmPOhj");
    }

    void pankkieditorit()
    {
        QFETCH(QString, painike);
        QFETCH(QString, odotettu);
        perustiedoissa(TFormPerus::Ohjaustiedot, [&](TFormPerus &p) {
            auto *nappi = p.findChild<QAbstractButton *>(painike);
            QVERIFY2(nappi && nappi->isVisible() && nappi->isEnabled(), qPrintable(painike));
            // The editor is left with its "Peruuta", as a person leaves it.
            QString avattu;
            m_k->t.modaalit->seuraava<TKQDialog>([&avattu](TKQDialog &d) {
                avattu = QString::fromLatin1(d.metaObject()->className());
                d.ActionCancel->trigger();
            });
            QTest::mouseClick(nappi, Qt::LeftButton);
            QCOMPARE(avattu, odotettu);
        });
    }

    // A pay slip printed from the main window's speed bar leaves the
    // basic-data window on the pay year's pay types: the company also has
    // the year before's rows, and a price typed on the pay-type page in the
    // editor is stored on the pay year's row while the year before keeps its
    // own.
    void palkkalajitPalkkalaskelmanJalkeen()
    {
        const QString hinta = QStringLiteral("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ? AND PLNro = 1110");
        // The year before's pay types, as the change of the pay year copies them.
        TPalkkavuosi(*DModVN).KopioiVuodenPalkkalajit(KierrosKehys::Vuosi, KierrosKehys::Vuosi - 1);
        m_k->t.k->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLAHinta = 2000 WHERE PLPalkkaVuosi = ? AND PLNro = 1110"),
                      {KierrosKehys::Vuosi - 1});
        QToolBar *palkki = m_k->t.paa().findChild<QToolBar *>(QStringLiteral("SpeedBar1"));
        QToolButton *laskelma = nullptr;
        for (QAction *a : palkki->actions()) {
            if (auto *b = qobject_cast<QToolButton *>(palkki->widgetForAction(a)); b && b->text() == QStringLiteral("Palkkalaskelma"))
                laskelma = b;
        }
        QVERIFY(laskelma);
        QVERIFY(valikkokierros::napsauta(laskelma));
        m_k->tyhjenna();

        perustiedoissa(TFormPerus::Palkkalajit, [&](TFormPerus &p) {
            TietoLista &lista = *p.DBGridEH_pl;
            QCOMPARE(lista.model()->rowCount(),
                     m_k->t.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ?"),
                                 {KierrosKehys::Vuosi}).toInt());
            lista.setFocus();
            QTest::keyClicks(&lista, QStringLiteral("1110"));
            bool muokattu = false;
            m_k->t.modaalit->seuraava<TFPLEdit>([&muokattu](TFPLEdit &e) {
                auto *ahinta = e.findChild<TDBEdit *>(QStringLiteral("PLAhinta"));
                QVERIFY(ahinta);
                ahinta->setFocus();
                ahinta->selectAll();
                QTest::keyClicks(ahinta, QStringLiteral("2345,60"));
                e.Act_OK->trigger();
                muokattu = true;
            });
            QVERIFY(valikkokierros::napsauta(p.findChild<QMenuBar *>(), QStringLiteral("Toiminnot > Muokkaa")));
            QVERIFY(muokattu);
        });
        QCOMPARE(m_k->t.arvo(hinta, {KierrosKehys::Vuosi}).toDouble(), 2345.60);
        QCOMPARE(m_k->t.arvo(hinta, {KierrosKehys::Vuosi - 1}).toDouble(), 2000.0);
    }

    // The walk knows every entry of the menus and every button of the tool bar.
    void komennotTaulukossa()
    {
        perustiedoissa(0, [&](TFormPerus &p) {
            QStringList tuntemattomat;
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(p.findChild<QMenuBar *>())) {
                if (std::none_of(Kohdat.begin(), Kohdat.end(), [&k](const Kohta &r) { return r.kohde == k.polku; }))
                    tuntemattomat << k.polku;
            }
            QCOMPARE(tuntemattomat, QStringList());
            QStringList napit;
            for (QAction *a : p.ToolBarMain->actions())
                napit << valikkokierros::teksti(a);
            QCOMPARE(napit, Tyokalut);
        });
    }
};

VX_TEST_MAIN(TestPerustietoValikot)
#include "tst_perustietovalikot.moc"
