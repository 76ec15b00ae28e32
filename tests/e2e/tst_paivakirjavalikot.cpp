// Every command of the work diary's window reached as a person reaches it:
// the window opened from the main window's "Päivätapahtumat", each entry of
// its menus and each button of its tool bar clicked, and the window the entry
// opens (or what it does) seen. A menu entry or tool button the table does not
// know fails the walk.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "diary/formpaivakirja.h"
#include "payroll/paa/formpaa.h"
#include "platform/db/dataset.h"

#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

struct Rivi {
    QString kohde;    // a menu entry's path, or "työkalu <caption>" of the tool bar
    QString odotettu; // what it shows, parts separated by " && "
};

// The diary of the company's two workers, three events of which one is taken
// into a pay, on the master computer; the window opens on the events not
// taken into a pay.
const QList<Rivi> Kohdat = {
    {QStringLiteral("Perustiedot > Tapahtumalajit"), QStringLiteral("ikkuna TFormPaivakirjaTLajit")},
    {QStringLiteral("Perustiedot > Hinnasto"), QStringLiteral("ikkuna TFormPaivakirjaHinnasto")},
    {QStringLiteral("Perustiedot > Työkohteet"), QStringLiteral("ikkuna TFormPaivakirjaTyokohteet")},
    {QStringLiteral("Perustiedot > Yksiköt"), QStringLiteral("ikkuna TFormPaivakirjaYksikot")},
    {QStringLiteral("Perustiedot > Asetukset"), QStringLiteral("ikkuna TFormPaivakirjaAsetukset")},
    // The filters are off already: the list stays as it is.
    {QStringLiteral("Näytä > Näytä kaikki"), QString()},
    {QStringLiteral("Näytä > Työntekijä..."), QStringLiteral("ikkuna TFormTyontekijanValinta")},
    {QStringLiteral("Näytä > Ajalta..."), QStringLiteral("ikkuna TFormNaytaPaivamaaralla")},
    {QStringLiteral("Näytä > Tapahtumalaji..."), QStringLiteral("ikkuna TFormLookupComboDialog: Tapahtumalajin valinta")},
    {QStringLiteral("Näytä > Työkohde..."), QStringLiteral("ikkuna TFormLookupComboDialog: Työkohteen valinta")},
    {QStringLiteral("Näytä > Vain kuittaamattomat"), QStringLiteral("tila rivejä 3\n")},
    {QStringLiteral("Tulosteet > Erittely työntekijälle"), QStringLiteral("ikkuna TFormTyontekijanValinta")},
    {QStringLiteral("Tulosteet > Yhteenveto"), QStringLiteral("ikkuna TFormPaivakirjaTulostaYhteenveto")},
    {QStringLiteral("Tulosteet > Poimijaluettelo"), QStringLiteral("ikkuna TFormTulostaPoimijaluettelo")},
    {QStringLiteral("Tulosteet > Määrät työntekijöittäin"), QStringLiteral("ikkuna TTjaPvm")},
    {QStringLiteral("Tulosteet > Viivakoodit"), QStringLiteral("ikkuna TKQVaakaTulosteValikko")},
    {QStringLiteral("Tulosteet > Tapahtumalaji"), QStringLiteral("tuloste")},
    {QStringLiteral("Tulosteet > Tapahtumapaikat"), QStringLiteral("tuloste")},
    {QStringLiteral("Tulosteet > Vaakakortti"), QStringLiteral("tuloste")},
    {QStringLiteral("Tiedonsiirto > Tietojen tuonti"), QStringLiteral("ikkuna TFmPaivakirjaTuo")},
    {QStringLiteral("Tiedonsiirto > Tietojen Vienti"), QStringLiteral("ikkuna TFmPaivakirjaVie")},
    {QStringLiteral("Erikoistoiminnot > Poista tapahtumia..."), QStringLiteral("ikkuna TfmPoistaPaivatapahtumat")},
    {QStringLiteral("Tietojen Päivitys > Käsin"), QStringLiteral("Käsin")},
    {QStringLiteral("Tietojen Päivitys > Vain syöttöpäivän tapahtumat"), QStringLiteral("Vain syöttöpäivän tapahtumat")},
    {QStringLiteral("Tietojen Päivitys > Automaattinen"), QStringLiteral("Automaattinen")},
    {QStringLiteral("työkalu Lisää"), QStringLiteral("ikkuna TFormPaivakirjaEdit")},
    {QStringLiteral("työkalu Muokkaa"), QStringLiteral("ikkuna TFormPaivakirjaEdit")},
    // The event delete's question is answered No: nothing is deleted.
    {QStringLiteral("työkalu Poista"), QStringLiteral("ikkuna QMessageBox")},
    {QStringLiteral("työkalu Lisää2"), QStringLiteral("ikkuna TFormPaivakirjaEdit2")},
    {QStringLiteral("työkalu Vaaka"), QStringLiteral("ikkuna TFormPaivakirjaEdit3")},
    {QStringLiteral("työkalu Tapahtumalajit"), QStringLiteral("ikkuna TFormPaivakirjaTLajit")},
    {QStringLiteral("työkalu Hinnasto"), QStringLiteral("ikkuna TFormPaivakirjaHinnasto")},
    {QStringLiteral("työkalu Etsi"), QStringLiteral("ikkuna")},
    {QStringLiteral("työkalu Ohje..."), QStringLiteral("avattu")},
};

// The entries a master computer's diary hides: the restore of a scale
// computer's backup, and "Päivitä" outside the manual refresh.
const QStringList Piilotetut = {QStringLiteral("Erikoistoiminnot > Palauta varmuuskopio"),
                                QStringLiteral("Tietojen Päivitys > Päivitä")};

} // namespace

class TestPaivakirjaValikot : public QObject {
    Q_OBJECT

    std::unique_ptr<KierrosKehys> m_k;
    TFormPaivakirja *m_paivakirja = nullptr;

    // Opens the diary from the main window's menu, runs `toimi` in it and
    // closes it with "Poistu".
    void paivakirjassa(const std::function<void(TFormPaivakirja &)> &toimi)
    {
        bool tehty = false;
        m_k->t.modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
            m_paivakirja = &p;
            m_k->tyhjenna();
            toimi(p);
            tehty = true;
            m_paivakirja = nullptr;
            QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBar1->widgetForAction(p.Act_Poistu))));
        });
        QVERIFY(valikkokierros::napsauta(m_k->t.paa().menuBar(), QStringLiteral("Toiminnot > Päivätapahtumat")));
        QVERIFY(tehty);
    }

    static QAction *tyokalu(TFormPaivakirja &p, const QString &teksti)
    {
        for (QAction *a : p.ToolBar1->actions()) {
            if (valikkokierros::teksti(a) == teksti)
                return a;
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        // The list's rows and the checked entries of the menus.
        m_k->tila = [this] {
            if (!m_paivakirja)
                return QString();
            QString t = QStringLiteral("rivejä %1\n").arg(m_paivakirja->QueryPKGrid->recordCount());
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(m_paivakirja->MainMenu1)) {
                if (k.toiminto->isChecked())
                    t += k.polku + u'\n';
            }
            return t;
        };
    }

    void cleanupTestCase() { m_k.reset(); }

    void komennot_data()
    {
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<QString>("odotettu");
        for (const Rivi &r : Kohdat)
            QTest::newRow(qPrintable(r.kohde)) << r.kohde << r.odotettu;
    }

    void komennot()
    {
        QFETCH(QString, kohde);
        QFETCH(QString, odotettu);
        paivakirjassa([&](TFormPaivakirja &p) {
            if (kohde.startsWith(QStringLiteral("työkalu "))) {
                QAction *a = tyokalu(p, kohde.mid(8));
                QVERIFY2(a, qPrintable(kohde));
                QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBar1->widgetForAction(a))));
            } else {
                QVERIFY2(valikkokierros::napsauta(p.MainMenu1, kohde), qPrintable(kohde));
            }
            valikkokierros::odotettuKohta(odotettu, m_k->havainnot());
        });
    }

    // The walk knows every entry of the menus and every button of the tool
    // bar, and the hidden entries are hidden.
    void komennotTaulukossa()
    {
        paivakirjassa([&](TFormPaivakirja &p) {
            QStringList kohteet;
            for (const Rivi &r : Kohdat)
                kohteet << r.kohde;
            QStringList tuntemattomat, piilossa;
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(p.MainMenu1)) {
                if (!k.nakyva)
                    piilossa << k.polku;
                else if (!kohteet.contains(k.polku))
                    tuntemattomat << k.polku;
            }
            for (QAction *a : p.ToolBar1->actions()) {
                const QString nimi = QStringLiteral("työkalu ") + valikkokierros::teksti(a);
                if (a->isVisible() && a != p.Act_Poistu && !kohteet.contains(nimi))
                    tuntemattomat << nimi;
            }
            QVERIFY2(tuntemattomat.isEmpty(), qPrintable(tuntemattomat.join(QStringLiteral(", "))));
            QCOMPARE(piilossa, Piilotetut);
        });
    }
};

VX_TEST_MAIN(TestPaivakirjaValikot)
#include "tst_paivakirjavalikot.moc"
