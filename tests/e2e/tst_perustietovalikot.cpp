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
#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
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
    // The reports' window offers to copy its templates again first.
    {3, QStringLiteral("Tulosteet > Työntekijäraportit"),
     QStringLiteral("ikkuna TfReporterDemoMain && ikkuna QMessageBox: Kopioidaanko mallipohjat?: Kopioidaanko mallipohjat uudelleen?")},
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

// The pop-up menus of the pages' lists, each entry on the list's first row
// ("ponnahdus <path>"), and the pay types' keys ("näppäin F7"): the entries
// that change the first pay type, a favourite and a default, show it after
// the change, and are clicked again to leave it as it was.
const QList<Kohta> Ponnahdusvalikot = {
    {2, QStringLiteral("ponnahdus Lisää"), Pois},
    {2, QStringLiteral("ponnahdus Poista"), QStringLiteral("palkkoja löytyy poistettavalta vuodelta")},
    {2, QStringLiteral("ponnahdus Muokkaa"), QStringLiteral("ikkuna TFormLTiedot: Laskentatiedot vuodelle 2026")},
    {3, QStringLiteral("ponnahdus Lisää"), QStringLiteral("ikkuna TFHloEdit")},
    {3, QStringLiteral("ponnahdus Poista"), QStringLiteral("ikkuna TFormPoistaTyontekija")},
    {3, QStringLiteral("ponnahdus Muokkaa"), QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Aino Aalto")},
    {4, QStringLiteral("ponnahdus Lisää"), QStringLiteral("ikkuna TFPLeditLisaaPL: Lisää palkkalaji")},
    {4, QStringLiteral("ponnahdus Poista"), QStringLiteral("viesti Tämän palkkalajin poisto on estetty.")},
    {4, QStringLiteral("ponnahdus Muokkaa"), QStringLiteral("ikkuna TFPLEdit: Palkkalajin muokkaus: Palkat")},
    {4, QStringLiteral("ponnahdus Aseta/poista suosikki"), QStringLiteral("tila palkkalaji 1000 suosikki 0 oletus 0")},
    {4, QStringLiteral("ponnahdus Aseta/poista oletus"), QStringLiteral("tila palkkalaji 1000 suosikki 1 oletus 1")},
    {4, QStringLiteral("ponnahdus Kopioi uuden palkkalajin pohjaksi"),
     QStringLiteral("ikkuna TFPLEdit: Palkkalajin muokkaus: Palkat KOPIO")},
    {4, QStringLiteral("näppäin F7"), QStringLiteral("tila palkkalaji 1000 suosikki 0 oletus 0")},
    {4, QStringLiteral("näppäin F8"), QStringLiteral("tila palkkalaji 1000 suosikki 1 oletus 1")},
    {5, QStringLiteral("ponnahdus Muokkaa"), QStringLiteral("viesti Muokattavaa keräilylajia ei ole valittuna")},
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

    // The list of the page `sivu` whose pop-up menu is walked.
    static QWidget *luettelo(TFormPerus &p, int sivu)
    {
        switch (sivu) {
        case TFormPerus::Laskentatiedot: return p.DBGridEH_lastie;
        case TFormPerus::Tyontekijat: return p.DBG_hloList;
        case TFormPerus::Palkkalajit: return p.DBGridEH_pl;
        case TFormPerus::Kerailylajit: return p.TreeView1;
        default: return nullptr;
        }
    }

    // A point inside the first row of `lista`.
    static QPoint ensimmainenRivi(QWidget *lista)
    {
        if (auto *puu = qobject_cast<QTreeWidget *>(lista))
            return puu->topLevelItemCount() ? puu->visualItemRect(puu->topLevelItem(0)).center() : QPoint(5, 5);
        auto *taulu = static_cast<QAbstractItemView *>(lista);
        return taulu->visualRect(taulu->model()->index(0, 1)).center();
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        // Whether the list's first pay type of the year is a favourite and a
        // default, as stored.
        m_k->tila = [this] {
            return m_k->t.arvo(QStringLiteral("SELECT 'palkkalaji ' || PLNro || ' suosikki ' || COALESCE(PLSuosikki, 0) || "
                                              "' oletus ' || COALESCE(PLYksKuittaus, 0) FROM VN_PALKKALAJIT "
                                              "WHERE PLPalkkaVuosi = ? ORDER BY PLNro LIMIT 1"),
                               {KierrosKehys::Vuosi})
                .toString();
        };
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

    void ponnahdusvalikot_data()
    {
        QTest::addColumn<int>("sivu");
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<QString>("odotettu");
        for (const Kohta &k : Ponnahdusvalikot)
            QTest::addRow("%s: %s", qPrintable(Sivut[k.sivu]), qPrintable(k.kohde)) << k.sivu << k.kohde << k.odotettu;
    }

    void ponnahdusvalikot()
    {
        QFETCH(int, sivu);
        QFETCH(QString, kohde);
        QFETCH(QString, odotettu);
        perustiedoissa(sivu, [&](TFormPerus &p) {
            QWidget *lista = luettelo(p, sivu);
            QVERIFY(lista && lista->isVisible());
            QWidget *alue = static_cast<QAbstractScrollArea *>(lista)->viewport();
            const QPoint paikka = ensimmainenRivi(lista);
            // Clicked twice: the second time puts back what the first changed.
            for (int kerta = 0; kerta < (odotettu.startsWith(QStringLiteral("tila ")) ? 2 : 1); ++kerta) {
                m_k->tyhjenna();
                if (kohde.startsWith(QStringLiteral("näppäin "))) {
                    lista->setFocus();
                    QTest::keyClick(lista, kohde.endsWith(QStringLiteral("F7")) ? Qt::Key_F7 : Qt::Key_F8);
                } else if (odotettu == Pois) {
                    QVERIFY2(!valikkokierros::napsautaPonnahdusvalikosta(alue, paikka, kohde.mid(10)), qPrintable(kohde));
                    return;
                } else {
                    QVERIFY2(valikkokierros::napsautaPonnahdusvalikosta(alue, paikka, kohde.mid(10)), qPrintable(kohde));
                }
                const QString nahty = m_k->havainnot();
                if (kerta == 0) {
                    valikkokierros::odotettuKohta(odotettu, nahty);
                    if (QTest::currentTestFailed())
                        return;
                } else {
                    QCOMPARE(nahty, QStringLiteral("tila ") + m_k->tila());
                }
            }
        });
    }

    // The walk knows every entry of the lists' pop-up menus.
    void ponnahdusvalikotTaulukossa()
    {
        for (int sivu : {2, 3, 4, 5}) {
            perustiedoissa(sivu, [&](TFormPerus &p) {
                QWidget *lista = luettelo(p, sivu);
                QStringList kaikki;
                for (QAction *a : lista->actions()) {
                    if (!a->isSeparator())
                        kaikki << valikkokierros::teksti(a);
                }
                QStringList kierretyt;
                for (const Kohta &k : Ponnahdusvalikot) {
                    if (k.sivu == sivu && k.kohde.startsWith(QStringLiteral("ponnahdus ")))
                        kierretyt << k.kohde.mid(10);
                }
                QCOMPARE(kaikki, kierretyt);
            });
        }
    }

    // The company page's copy from the bookkeeping: this company's database
    // has no details of the bookkeeping program to copy, and the user is told.
    void kopioiYritystiedot()
    {
        perustiedoissa(TFormPerus::Yritystiedot, [&](TFormPerus &p) {
            auto *nappi = p.findChild<QPushButton *>(QStringLiteral("BtnKopioi"));
            QVERIFY(nappi && nappi->isVisible() && nappi->isEnabled());
            QCOMPARE(nappi->text(), QStringLiteral("Kopioi yritystiedot kirjanpidosta"));
            QTest::mouseClick(nappi, Qt::LeftButton);
            valikkokierros::odotettuKohta(QStringLiteral("viesti Tämän yrityksen tietokannassa ei ole kirjanpito-ohjelman "
                                                         "yritystietoja, joten niitä ei voi kopioida."),
                                          m_k->havainnot());
        });
    }

    // The browse button beside each folder of the settings page opens the
    // folder dialog, left with "Peruuta": the folder stays.
    void kansioidenSelaus_data()
    {
        QTest::addColumn<QString>("kentta");
        QTest::newRow("Tyvi-aineistot") << QStringLiteral("EditSahkoinenIlmoitus");
        QTest::newRow("Tyel-ilmoitus") << QStringLiteral("EditTyelIlmoitusPolku");
        QTest::newRow("Kausiveroilmoitus") << QStringLiteral("EditKausiveroPolku");
    }

    void kansioidenSelaus()
    {
        QFETCH(QString, kentta);
        perustiedoissa(TFormPerus::Ohjaustiedot, [&](TFormPerus &p) {
            auto *edit = p.findChild<QLineEdit *>(kentta);
            QVERIFY(edit && edit->isVisible());
            const QString ennen = edit->text();
            // The button on the folder's row, right of it.
            QToolButton *selaa = nullptr;
            for (QToolButton *b : edit->parentWidget()->findChildren<QToolButton *>()) {
                if (b->isVisible() && b->geometry().left() >= edit->geometry().right()
                    && qAbs(b->geometry().center().y() - edit->geometry().center().y()) < edit->height() / 2)
                    selaa = b;
            }
            QVERIFY2(selaa, qPrintable(kentta));
            QTest::mouseClick(selaa, Qt::LeftButton);
            valikkokierros::odotettuKohta(QStringLiteral("ikkuna QFileDialog"), m_k->havainnot());
            QCOMPARE(edit->text(), ennen);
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
