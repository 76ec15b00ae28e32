// Every command of the main window reached as a person reaches it: each entry
// of its menus, of its speed bar's buttons and of the pay list's pop-up menu
// clicked on a small company, with the main window wired as the program wires
// it, and the window the entry opens (or what it does) seen. A menu entry the
// table does not know fails the walk, so a command added later is kierretyt too.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "data/dmodvn.h"
#include "payroll/paa/formpaa.h"
#include "payroll/paa/palkkalista.h"
#include "payroll/palkka/palkkalomakkeenavaus.h"

#include <QLabel>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

struct Rivi {
    QString polku;    // the entry
    QString odotettu; // what it shows, parts separated by " && "
    QString ensin;    // an entry clicked before it, to show its effect
};

// The menu bar's entries in the order of its menus, on the company of two
// employees and three pays of 2026 (none of them marked, the first current).
const QList<Rivi> Valikot = {
    {QStringLiteral("Perustiedot > Yritystiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Ohjaustiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Laskentatiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Työntekijät"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Palkkalajit"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Keräilylajit"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Näytä > Näytä kaikki"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Näytä > Vaiheen perusteella > Kesken")},
    {QStringLiteral("Näytä > Vaiheen perusteella > Kaikki vaiheet"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Näytä > Vaiheen perusteella > Kesken")},
    {QStringLiteral("Näytä > Vaiheen perusteella > Kesken"), QStringLiteral("tila Näytöllä yhteensä 1 palkka (vaihe: Kesken)"), {}},
    {QStringLiteral("Näytä > Vaiheen perusteella > Hyväksytty"), QStringLiteral("tila Näytöllä yhteensä 1 palkka (vaihe: Hyväksytty)"), {}},
    {QStringLiteral("Näytä > Vaiheen perusteella > Maksettu"), QStringLiteral("tila Näytöllä yhteensä 1 palkka (vaihe: Maksettu)"), {}},
    {QStringLiteral("Näytä > Kirjanpitovaiheen perusteella > Kaikki kp-vaiheet"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Näytä > Kirjanpitovaiheen perusteella > Kirjanpitoon siirretyt")},
    {QStringLiteral("Näytä > Kirjanpitovaiheen perusteella > Kirjanpitoon siirtämättömät"),
     QStringLiteral("tila Näytöllä yhteensä 2 palkkaa (kp-vaihe: Ei siirretty)"), {}},
    {QStringLiteral("Näytä > Kirjanpitovaiheen perusteella > Kirjanpitoon siirretyt"),
     QStringLiteral("tila Näytöllä yhteensä 1 palkka (kp-vaihe: Siirretty)"), {}},
    {QStringLiteral("Näytä > Päivämäärän perusteella..."), QStringLiteral("ikkuna TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Näytä > Yksi työntekijä..."), QStringLiteral("ikkuna TFormTyontekijanValinta"), {}},
    {QStringLiteral("Näytä > Vain merkityt palkat"), QStringLiteral("viesti Yhtään palkkaa ei ole merkitty!"), {}},
    {QStringLiteral("Näytä > Vain merkityt palkat"), QStringLiteral("tila Näytöllä yhteensä 1 palkka, 1 palkka merkitty"),
     QStringLiteral("Toiminnot > Merkitse / Poista merkintä")},
    {QStringLiteral("Näytä > Vaihda järjestystä > Nro"), QStringLiteral("järjestys PalkkaNro."),
     QStringLiteral("Näytä > Vaihda järjestystä > Työntekijä")},
    {QStringLiteral("Näytä > Vaihda järjestystä > Työntekijä"), QStringLiteral("järjestys IndexTekijaNimiAsc."), {}},
    {QStringLiteral("Näytä > Vaihda järjestystä > Alkupvm"), QStringLiteral("järjestys IndexAlkaaPvmAsc."), {}},
    {QStringLiteral("Näytä > Vaihda järjestystä > Loppupvm"), QStringLiteral("järjestys IndexLoppuuPvmAsc."), {}},
    {QStringLiteral("Näytä > Vaihda järjestystä > Maksupvm"), QStringLiteral("järjestys IndexKuittausPvmAsc."), {}},
    {QStringLiteral("Näytä > Vaihda järjestystä > Vaihe"), QStringLiteral("järjestys IndexPvaiheAsc."), {}},
    {QStringLiteral("Näytä > Vaihda järjestystä > Kp-vaihe"), QStringLiteral("järjestys IndexKPVaiheAsc."), {}},
    {QStringLiteral("Näytä > Koko ruudulle"), QStringLiteral("koko ruutu"), {}},
    {QStringLiteral("Toiminnot > Merkitse näkyvissä olevat palkat"), QStringLiteral("3 palkkaa merkitty"), {}},
    {QStringLiteral("Toiminnot > Poista kaikki merkinnät"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Toiminnot > Merkitse näkyvissä olevat palkat")},
    {QStringLiteral("Toiminnot > Merkitse / Poista merkintä"), QStringLiteral("1 palkka merkitty"), {}},
    {QStringLiteral("Toiminnot > Lisää palkka"), QStringLiteral("ikkuna TF_LisaaPalkka"), {}},
    {QStringLiteral("Toiminnot > Poista palkka"), QStringLiteral("kysymys Haluatko todella poistaa palkan: Aalto Aino"), {}},
    {QStringLiteral("Toiminnot > Poista valitut palkat"),
     QStringLiteral("viesti Merkitse palkka F7- tai välilyöntinäppäimellä tai napsauta hiirellä X-kenttää."), {}},
    {QStringLiteral("Toiminnot > Poista valitut palkat"), QStringLiteral("kysymys Haluatko todella poistaa kaikki valitut palkat?"),
     QStringLiteral("Toiminnot > Merkitse näkyvissä olevat palkat")},
    {QStringLiteral("Toiminnot > Muokkaa palkkaa"), QStringLiteral("ikkuna TPalkkaKForm"), {}},
    {QStringLiteral("Toiminnot > Kuittaa palkkoja maksetuiksi"), QStringLiteral("viesti Hyväksy ensin palkka"), {}},
    {QStringLiteral("Toiminnot > Maksuaineiston luonti..."), QStringLiteral("viesti Yhtään palkkaa ei ole merkitty!"), {}},
    {QStringLiteral("Toiminnot > Siirto kirjanpitoon..."), QStringLiteral("ikkuna TFormKPSiirto"), {}},
    {QStringLiteral("Toiminnot > Tiliöinnin hallinta..."), QStringLiteral("ikkuna TFormTilioinninHallinta"), {}},
    {QStringLiteral("Toiminnot > Päivätapahtumat"), QStringLiteral("ikkuna TFormPaivakirja"), {}},
    {QStringLiteral("Tulosteet > Perustiedot > Työntekijät"), QStringLiteral("ikkuna TFormTulostusValinnat: Työntekijäluettelo"), {}},
    {QStringLiteral("Tulosteet > Perustiedot > Palkkalajit"), QStringLiteral("tuloste"), {}},
    {QStringLiteral("Tulosteet > Perustiedot > Laskentatiedot"), QStringLiteral("tuloste"), {}},
    {QStringLiteral("Tulosteet > Palkat ajalta..."), QStringLiteral("ikkuna TFormNaytaPaivamaaralla: Palkat ajalta"), {}},
    {QStringLiteral("Tulosteet > Palkkalista..."), QStringLiteral("ikkuna TFormNaytaPaivamaaralla: Palkkalista"), {}},
    {QStringLiteral("Tulosteet > Palkkakortti..."), QStringLiteral("ikkuna TFormTyontekijanValinta: Palkkakortti"), {}},
    {QStringLiteral("Tulosteet > Palkkatodistus"), QStringLiteral("ikkuna TFormTyontekijanValinta: Palkkatodistus"), {}},
    {QStringLiteral("Tulosteet > Kuukausiraportti"), QStringLiteral("ikkuna TFormValvontailmoitus: Kuukausiraportti"), {}},
    {QStringLiteral("Tulosteet > Kuukausiraportti (aiempi malli)..."), QStringLiteral("ikkuna TFormKuukaudenValinta: Kuukausiraportti"), {}},
    {QStringLiteral("Tulosteet > Luontoisedut ja kustannusten korvaukset"),
     QStringLiteral("ikkuna TFormNaytaPaivamaaralla: Luontoisedut"), {}},
    {QStringLiteral("Tulosteet > Useita palkkalaskelmia..."), QStringLiteral("ikkuna TFormTulostaPalkkalaskelmia"), {}},
    {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto työntekijöittäin"),
     QStringLiteral("ikkuna TFormTulostaPalkkalajienYhteenvedot"), {}},
    {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto ajalta"),
     QStringLiteral("ikkuna TFormTulostaPalkkalajienYhteenvedot"), {}},
    {QStringLiteral("Tulosteet > Ulkomaalaisen tosite"), QStringLiteral("ikkuna TFormTyontekijanValinta: Ulkomaalaisen tosite"), {}},
    {QStringLiteral("Tulosteet > Siirto kirjanpitoon..."), QStringLiteral("ikkuna TFormKPSiirto"), {}},
    {QStringLiteral("Tulosteet > Ay-jäsenmaksu"), QStringLiteral("ikkuna TFormNaytaPaivamaaralla: Ay-jäsenmaksut ajalta"), {}},
    {QStringLiteral("Ilmoitukset > Työnantajasuoritukset"), QStringLiteral("ikkuna TFormKausiveroilmoitus"), {}},
    {QStringLiteral("Ilmoitukset > TYEL-ilmoitus..."), QStringLiteral("ikkuna TF_TyEL"), {}},
    {QStringLiteral("Ilmoitukset > LEL/TaEL-tilitys..."), QStringLiteral("ikkuna TFormLELTaEL"), {}},
    {QStringLiteral("Ilmoitukset > Vuosi-ilmoitus..."), QStringLiteral("ikkuna TFormVuosiIlm"), {}},
    {QStringLiteral("Ilmoitukset > Lähetettyjen työnantajasuoritusten selailu (entinen korjausilmoitus)"),
     QStringLiteral("ikkuna TfrmKAusiverokorjaus"), {}},
    {QStringLiteral("Ohje > Sisällys"), QStringLiteral("avattu index.html"), {}},
    {QStringLiteral("Ohje > Tietoja Vexarionista"), QStringLiteral("ikkuna TSplashForm"), {}},
    {QStringLiteral("Ohje > Päivitykset"), QStringLiteral("ikkuna TKQUpdateDialogFRM"), {}},
    {QStringLiteral("Ohje > LueMinut tiedosto"), QStringLiteral("avattu lueminut.html"), {}},
};

// The entries the menus hide in this state: the copy command (its shortcut
// works), the marked pays' slips (run by "Palkkalaskelma") and the monthly
// notice of pay years before 2010.
const QStringList Piilotetut = {QStringLiteral("Toiminnot > Kopioi kohdalla oleva palkka"),
                                QStringLiteral("Tulosteet > Valitut palkat"),
                                QStringLiteral("Ilmoitukset > Valvontailmoitus...")};

// The speed bar's buttons, each with the entry of its drop-down menu.
const QList<Rivi> Pikapainikkeet = {
    {QStringLiteral("Perustiedot > Yritystiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Ohjaustiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Laskentatiedot"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Työntekijät"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Palkkalajit"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Perustiedot > Keräilylajit"), QStringLiteral("ikkuna TFormPerus"), {}},
    {QStringLiteral("Palkka > Muokkaa palkkaa"), QStringLiteral("ikkuna TPalkkaKForm"), {}},
    {QStringLiteral("Palkka > Lisää palkka"), QStringLiteral("ikkuna TF_LisaaPalkka"), {}},
    {QStringLiteral("Palkka > Poista palkka"), QStringLiteral("kysymys Haluatko todella poistaa palkan: Aalto Aino"), {}},
    // The report hub's slip of the current pay, which has no rows.
    {QStringLiteral("Palkkalaskelma"), QStringLiteral("viesti Palkkalaskelmalla ei ole yhtään palkkariviä!"), {}},
    {QStringLiteral("Päivätapahtumat"), QStringLiteral("ikkuna TFormPaivakirja"), {}},
    {QStringLiteral("Kirjanpitoon"), QStringLiteral("ikkuna TFormKPSiirto"), {}},
    {QStringLiteral("Maksuaineisto"), QStringLiteral("viesti Yhtään palkkaa ei ole merkitty!"), {}},
    {QStringLiteral("Ilmoitukset > Työnantajasuoritukset"), QStringLiteral("ikkuna TFormKausiveroilmoitus"), {}},
    {QStringLiteral("Ilmoitukset > TYEL-ilmoitus..."), QStringLiteral("ikkuna TF_TyEL"), {}},
    {QStringLiteral("Ilmoitukset > Vuosi-ilmoitus..."), QStringLiteral("ikkuna TFormVuosiIlm"), {}},
    {QStringLiteral("Ilmoitukset > Kausiveroilmoitus -korjaus"), QStringLiteral("ikkuna TfrmKAusiverokorjaus"), {}},
    {QStringLiteral("Työajankirjaus > Työaikojen ylläpito"), QStringLiteral("ikkuna TfmTyoaikamain"), {}},
    {QStringLiteral("Työajankirjaus > Lisää työaika ryhmälle"), QStringLiteral("ikkuna TFTyoaikaRyhmatapahtuma"), {}},
    {QStringLiteral("Työajankirjaus > Tulosta työaikaraportti"), QStringLiteral("ikkuna TFormTyontekijanValinta: Työaikaraportti"), {}},
    {QStringLiteral("Ohjeet"), QStringLiteral("avattu index.html"), {}},
};

// The pay list's pop-up menu on the first pay.
const QList<Rivi> Ponnahdusvalikko = {
    {QStringLiteral("Merkitse näkyvissä olevat palkat"), QStringLiteral("3 palkkaa merkitty"), {}},
    {QStringLiteral("Poista kaikki merkinnät"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Toiminnot > Merkitse näkyvissä olevat palkat")},
    {QStringLiteral("Merkitse / Poista merkintä"), QStringLiteral("1 palkka merkitty"), {}},
    {QStringLiteral("Lisää palkka"), QStringLiteral("ikkuna TF_LisaaPalkka"), {}},
    {QStringLiteral("Poista palkka"), QStringLiteral("kysymys Haluatko todella poistaa palkan: Aalto Aino"), {}},
    {QStringLiteral("Poista valitut palkat"), QStringLiteral("viesti Merkitse palkka F7- tai välilyöntinäppäimellä"), {}},
    {QStringLiteral("Muokkaa palkkaa"), QStringLiteral("ikkuna TPalkkaKForm"), {}},
    {QStringLiteral("Kuittaa palkkoja maksetuiksi"), QStringLiteral("viesti Hyväksy ensin palkka"), {}},
    {QStringLiteral("Näytä kaikki palkat"), QStringLiteral("tila Näytöllä yhteensä 3 palkkaa"),
     QStringLiteral("Näytä > Vaiheen perusteella > Kesken")},
    {QStringLiteral("Näytä työntekijän 'Aalto Aino' palkat"), QStringLiteral("tila Näytöllä yhteensä 2 palkkaa"), {}},
    {QStringLiteral("Näytä palkat, jotka ovat kesken"), QStringLiteral("tila Näytöllä yhteensä 1 palkka (vaihe: Kesken)"), {}},
    {QStringLiteral("Näytä kirjanpitoon siirtämättömät palkat"), QStringLiteral("tila Näytöllä yhteensä 2 palkkaa (kp-vaihe: Ei siirretty)"), {}},
};

void taulukoksi(const QList<Rivi> &rivit)
{
    QTest::addColumn<QString>("polku");
    QTest::addColumn<QString>("odotettu");
    QTest::addColumn<QString>("ensin");
    QHash<QString, int> kerrat;
    for (const Rivi &r : rivit) {
        const int kerta = ++kerrat[r.polku];
        const QString nimi = kerta == 1 ? r.polku : r.polku + QStringLiteral(" (%1)").arg(kerta);
        QTest::newRow(qPrintable(nimi)) << r.polku << r.odotettu << r.ensin;
    }
}

} // namespace

class TestPaaikkunanValikot : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<KierrosKehys> m_k;

    TFormPaa &paa() const { return m_k->t.paa(); }

    // Every filter off, the marks cleared, the list in pay order on its first
    // pay and the window at its normal size, as the user's own commands leave
    // it; then `ensin` clicked when given.
    void alkutila(const QString &ensin)
    {
        TFormPaa &p = paa();
        p.showNormal();
        p.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&p));
        QVERIFY(valikkokierros::napsauta(p.menuBar(), QStringLiteral("Näytä > Näytä kaikki")));
        QVERIFY(valikkokierros::napsauta(p.menuBar(), QStringLiteral("Toiminnot > Poista kaikki merkinnät")));
        // The pay order: a second choice of the same order turns it.
        for (int i = 0; i < 2 && !DModVN->Tb_VN_PALKAT->indexName().isEmpty(); ++i)
            QVERIFY(valikkokierros::napsauta(p.menuBar(), QStringLiteral("Näytä > Vaihda järjestystä > Nro")));
        QCOMPARE(DModVN->Tb_VN_PALKAT->indexName(), QString());
        p.DBGridEH_palkat->setFocus();
        QTest::keyClick(p.DBGridEH_palkat, Qt::Key_Home, Qt::ControlModifier);
        if (!ensin.isEmpty())
            QVERIFY2(valikkokierros::napsauta(p.menuBar(), ensin), qPrintable(ensin));
        m_k->tyhjenna();
    }

    // The speed bar's buttons from the left.
    QList<QToolButton *> napit() const
    {
        QList<QToolButton *> tulos;
        QToolBar *palkki = paa().findChild<QToolBar *>(QStringLiteral("SpeedBar1"));
        for (QAction *a : palkki->actions()) {
            if (auto *b = qobject_cast<QToolButton *>(palkki->widgetForAction(a)))
                tulos << b;
        }
        return tulos;
    }

    // The first pay's row in the list.
    QPoint ensimmainenRivi() const
    {
        QTableView *lista = paa().DBGridEH_palkat;
        return lista->visualRect(lista->model()->index(0, 1)).center();
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        // The screen the program is made for: every speed bar button shows.
        paa().resize(1366, 700);
        // The main window's dialogs and the pay entry form show as the
        // program shows them.
        paa().NaytaModaalisti = {};
        PalkkalomakkeenNayttotapa = {};
        // The status bar's text, the list's order and the window's size.
        m_k->tila = [this] {
            const TFormPaa &p = paa();
            const QString jarjestys = DModVN->Tb_VN_PALKAT->indexName();
            return p.StatusPaneeli1->text() + QStringLiteral("\njärjestys ")
                   + (jarjestys.isEmpty() ? QStringLiteral("PalkkaNro") : jarjestys) + u'.'
                   + (p.isMaximized() ? QStringLiteral("\nkoko ruutu") : QString());
        };
    }

    void cleanupTestCase() { m_k.reset(); }

    void valikot_data() { taulukoksi(Valikot); }

    void valikot()
    {
        QFETCH(QString, polku);
        QFETCH(QString, odotettu);
        QFETCH(QString, ensin);
        alkutila(ensin);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(valikkokierros::napsauta(paa().menuBar(), polku), qPrintable(polku));
        valikkokierros::odotettuKohta(odotettu, m_k->havainnot());
    }

    // The walk knows every entry of the menus, and the hidden ones are hidden.
    void valikotTaulukossa()
    {
        QStringList kierretyt;
        for (const Rivi &r : Valikot)
            kierretyt << r.polku;
        QStringList tuntemattomat, piilossa;
        for (const valikkokierros::Kohta &k : valikkokierros::kohdat(paa().menuBar())) {
            if (!k.nakyva)
                piilossa << k.polku;
            else if (!kierretyt.contains(k.polku) && k.polku != QLatin1String("Perustiedot > Lopeta"))
                tuntemattomat << k.polku;
        }
        QCOMPARE(tuntemattomat, QStringList());
        QCOMPARE(piilossa, Piilotetut);
    }

    // The hidden copy command works by its shortcut: the add-pay dialog of
    // the copy, then the pay entry form of the pay current after it (the
    // copy was cancelled: the pay copied).
    void kopioiPikanappaimella()
    {
        alkutila({});
        QTest::keyClick(paa().DBGridEH_palkat, Qt::Key_Insert, Qt::ControlModifier);
        valikkokierros::odotettuKohta(QStringLiteral("ikkuna TF_LisaaPalkka && ikkuna TPalkkaKForm"), m_k->havainnot());
    }

    void pikapainikkeet_data() { taulukoksi(Pikapainikkeet); }

    void pikapainikkeet()
    {
        QFETCH(QString, polku);
        QFETCH(QString, odotettu);
        QFETCH(QString, ensin);
        alkutila(ensin);
        QStringList osat = polku.split(QStringLiteral(" > "));
        const QString painike = osat.takeFirst();
        QToolButton *nappi = nullptr;
        for (QToolButton *b : napit()) {
            if (b->text() == painike)
                nappi = b;
        }
        QVERIFY2(nappi, qPrintable(painike));
        QVERIFY2(valikkokierros::napsauta(nappi, osat.join(QStringLiteral(" > "))), qPrintable(polku));
        valikkokierros::odotettuKohta(odotettu, m_k->havainnot());
    }

    // The walk knows every button of the speed bar and every entry of their menus.
    void pikapainikkeetTaulukossa()
    {
        QStringList kierretyt, nahdyt;
        for (const Rivi &r : Pikapainikkeet)
            kierretyt << r.polku;
        kierretyt << QStringLiteral("Lopeta");
        for (QToolButton *b : napit()) {
            if (!b->menu()) {
                nahdyt << b->text();
                continue;
            }
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(b->menu()))
                nahdyt << b->text() + QStringLiteral(" > ") + k.polku;
        }
        QCOMPARE(nahdyt, kierretyt);
    }

    void ponnahdusvalikko_data() { taulukoksi(Ponnahdusvalikko); }

    void ponnahdusvalikko()
    {
        QFETCH(QString, polku);
        QFETCH(QString, odotettu);
        QFETCH(QString, ensin);
        alkutila(ensin);
        QVERIFY(valikkokierros::napsautaPonnahdusvalikosta(paa().DBGridEH_palkat->viewport(), ensimmainenRivi(), polku));
        valikkokierros::odotettuKohta(odotettu, m_k->havainnot());
    }

    void ponnahdusvalikkoTaulukossa()
    {
        alkutila({});
        QStringList kierretyt;
        for (const Rivi &r : Ponnahdusvalikko)
            kierretyt << r.polku;
        QCOMPARE(valikkokierros::ponnahdusvalikonKohdat(paa().DBGridEH_palkat->viewport(), ensimmainenRivi()), kierretyt);
    }

    // "Lopeta" last: the main window closes.
    void lopeta()
    {
        alkutila({});
        QVERIFY(valikkokierros::napsauta(paa().menuBar(), QStringLiteral("Perustiedot > Lopeta")));
        QTRY_VERIFY(!paa().isVisible());
    }
};

VX_TEST_MAIN(TestPaaikkunanValikot)
#include "tst_paaikkunanvalikot.moc"
