// Every command of the work diary's window reached as a person reaches it:
// the window opened from the main window's "Päivätapahtumat", each entry of
// its menus and each button of its tool bar clicked, and the window the entry
// opens (or what it does) seen. A menu entry or tool button the table does not
// know fails the walk.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "diary/editpohja.h"
#include "diary/formpaivakirja.h"
#include "data/ohjaustiedot.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "payroll/paa/formpaa.h"
#include "platform/db/dataset.h"

#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

struct Rivi {
    QString kohde;    // a menu entry's path, or "työkalu <caption>" of the tool bar
    QString odotettu; // what it shows, parts separated by " && "
    QString ensin;    // an entry clicked before it, to show its effect
};

// The window's state as the walk reads it when the refresh is automatic and
// only the events not taken into a pay show.
const QString Alussa = QStringLiteral("Näytä > Vain kuittaamattomat\nTietojen Päivitys > Automaattinen\ntallennettu 1\n");

// The diary of the company's two workers, three events of which one is taken
// into a pay, on the master computer; the window opens on the events not
// taken into a pay.
const QList<Rivi> Kohdat = {
    {QStringLiteral("Perustiedot > Tapahtumalajit"), QStringLiteral("ikkuna TFormPaivakirjaTLajit"), {}},
    {QStringLiteral("Perustiedot > Hinnasto"), QStringLiteral("ikkuna TFormPaivakirjaHinnasto"), {}},
    {QStringLiteral("Perustiedot > Työkohteet"), QStringLiteral("ikkuna TFormPaivakirjaTyokohteet"), {}},
    {QStringLiteral("Perustiedot > Yksiköt"), QStringLiteral("ikkuna TFormPaivakirjaYksikot"), {}},
    {QStringLiteral("Perustiedot > Asetukset"), QStringLiteral("ikkuna TFormPaivakirjaAsetukset"), {}},
    // The list narrowed to the worker of its last event first.
    {QStringLiteral("Näytä > Näytä kaikki"), QStringLiteral("tila rivejä 2\n") + Alussa,
     QStringLiteral("Näytä > Työntekijä...")},
    {QStringLiteral("Näytä > Työntekijä..."), QStringLiteral("ikkuna TFormTyontekijanValinta"), {}},
    {QStringLiteral("Näytä > Ajalta..."), QStringLiteral("ikkuna TFormNaytaPaivamaaralla"), {}},
    {QStringLiteral("Näytä > Tapahtumalaji..."), QStringLiteral("ikkuna TFormLookupComboDialog: Tapahtumalajin valinta"), {}},
    {QStringLiteral("Näytä > Työkohde..."), QStringLiteral("ikkuna TFormLookupComboDialog: Työkohteen valinta"), {}},
    {QStringLiteral("Näytä > Vain kuittaamattomat"),
     QStringLiteral("tila rivejä 3\nTietojen Päivitys > Automaattinen\ntallennettu 1\n"), {}},
    {QStringLiteral("Tulosteet > Erittely työntekijälle"), QStringLiteral("ikkuna TFormTyontekijanValinta"), {}},
    {QStringLiteral("Tulosteet > Yhteenveto"), QStringLiteral("ikkuna TFormPaivakirjaTulostaYhteenveto"), {}},
    {QStringLiteral("Tulosteet > Poimijaluettelo"), QStringLiteral("ikkuna TFormTulostaPoimijaluettelo"), {}},
    {QStringLiteral("Tulosteet > Määrät työntekijöittäin"), QStringLiteral("ikkuna TTjaPvm"), {}},
    {QStringLiteral("Tulosteet > Viivakoodit"), QStringLiteral("ikkuna TKQVaakaTulosteValikko"), {}},
    {QStringLiteral("Tulosteet > Tapahtumalaji"), QStringLiteral("tuloste"), {}},
    {QStringLiteral("Tulosteet > Tapahtumapaikat"), QStringLiteral("tuloste"), {}},
    {QStringLiteral("Tulosteet > Vaakakortti"), QStringLiteral("tuloste"), {}},
    {QStringLiteral("Tiedonsiirto > Tietojen tuonti"), QStringLiteral("ikkuna TFmPaivakirjaTuo"), {}},
    {QStringLiteral("Tiedonsiirto > Tietojen Vienti"), QStringLiteral("ikkuna TFmPaivakirjaVie"), {}},
    {QStringLiteral("Erikoistoiminnot > Poista tapahtumia..."), QStringLiteral("ikkuna TfmPoistaPaivatapahtumat"), {}},
    // The manual refresh stores its mode and brings "Päivitä" to the menu.
    {QStringLiteral("Tietojen Päivitys > Käsin"),
     QStringLiteral("tila rivejä 2\nNäytä > Vain kuittaamattomat\nTietojen Päivitys > Käsin\ntallennettu 2\n"
                    "näkyy Tietojen Päivitys > Päivitä\n"),
     {}},
    // Only the events entered on the day of the date box, today: none of the
    // three, entered before.
    {QStringLiteral("Tietojen Päivitys > Vain syöttöpäivän tapahtumat"),
     QStringLiteral("tila rivejä 0\nNäytä > Vain kuittaamattomat\nTietojen Päivitys > Vain syöttöpäivän tapahtumat\n"
                    "tallennettu 3\nnäkyy syöttöpäivä\n"),
     {}},
    {QStringLiteral("Tietojen Päivitys > Automaattinen"), QStringLiteral("tila rivejä 2\n") + Alussa,
     QStringLiteral("Tietojen Päivitys > Käsin")},
    {QStringLiteral("työkalu Lisää"), QStringLiteral("ikkuna TFormPaivakirjaEdit"), {}},
    {QStringLiteral("työkalu Muokkaa"), QStringLiteral("ikkuna TFormPaivakirjaEdit"), {}},
    // The event delete's question is answered No: nothing is deleted.
    {QStringLiteral("työkalu Poista"), QStringLiteral("ikkuna QMessageBox"), {}},
    {QStringLiteral("työkalu Lisää2"), QStringLiteral("ikkuna TFormPaivakirjaEdit2"), {}},
    // The station opens on the first event type, which has no price.
    {QStringLiteral("työkalu Vaaka"),
     QStringLiteral("ikkuna TFormPaivakirjaEdit3 && viesti Tapahtumalajille ei ole määritelty hintaa!"), {}},
    {QStringLiteral("työkalu Tapahtumalajit"), QStringLiteral("ikkuna TFormPaivakirjaTLajit"), {}},
    {QStringLiteral("työkalu Hinnasto"), QStringLiteral("ikkuna TFormPaivakirjaHinnasto"), {}},
    {QStringLiteral("työkalu Etsi"), QStringLiteral("ikkuna TFormPaivakirjaEtsiTapahtuma"), {}},
    {QStringLiteral("työkalu Ohje..."), QStringLiteral("avattu"), {}},
};

// The entries a master computer's diary hides: the restore of a scale
// computer's backup, and "Päivitä" outside the manual refresh.
const QStringList Piilotetut = {QStringLiteral("Erikoistoiminnot > Palauta varmuuskopio"),
                                QStringLiteral("Tietojen Päivitys > Päivitä")};

// The entries a scale computer's diary hides; the reader of the outside
// work-time export is hidden on every computer.
const QStringList VaakakoneenPiilotetut = {
    QStringLiteral("Perustiedot > Tapahtumalajit"), QStringLiteral("Perustiedot > Hinnasto"),
    QStringLiteral("Perustiedot > Työkohteet"), QStringLiteral("Perustiedot > Yksiköt"),
    QStringLiteral("Tulosteet > Erittely työntekijälle"), QStringLiteral("Tulosteet > Yhteenveto"),
    QStringLiteral("Tulosteet > Poimijaluettelo"), QStringLiteral("Tulosteet > Määrät työntekijöittäin"),
    QStringLiteral("Tulosteet > Viivakoodit"), QStringLiteral("Tulosteet > Tapahtumalaji"),
    QStringLiteral("Tulosteet > Tapahtumapaikat"), QStringLiteral("Tulosteet > Vaakakortti"),
    QStringLiteral("Tietojen Päivitys > Päivitä"), QStringLiteral("työkalu Tapahtumalajit"),
    QStringLiteral("työkalu Hinnasto"), QStringLiteral("työkalu Kellox")};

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
        // The list's rows, the checked entries of the menus, the stored
        // refresh mode, and "Päivitä" and the entry day's box when they show.
        m_k->tila = [this] {
            if (!m_paivakirja)
                return QString();
            QString t = QStringLiteral("rivejä %1\n").arg(m_paivakirja->QueryPKGrid->recordCount());
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(m_paivakirja->MainMenu1)) {
                if (k.toiminto->isChecked())
                    t += k.polku + u'\n';
            }
            // A mode never chosen is the automatic one.
            t += QStringLiteral("tallennettu %1\n").arg(qMax(1, TFormPaivakirjaEditPohja::PaivitysTila()));
            if (m_paivakirja->Pivit2->isVisible())
                t += QStringLiteral("näkyy Tietojen Päivitys > Päivitä\n");
            if (m_paivakirja->PanelPvm->isVisible())
                t += QStringLiteral("näkyy syöttöpäivä\n");
            return t;
        };
    }

    void cleanupTestCase() { m_k.reset(); }

    void komennot_data()
    {
        QTest::addColumn<QString>("kohde");
        QTest::addColumn<QString>("odotettu");
        QTest::addColumn<QString>("ensin");
        for (const Rivi &r : Kohdat)
            QTest::newRow(qPrintable(r.kohde)) << r.kohde << r.odotettu << r.ensin;
    }

    void komennot()
    {
        QFETCH(QString, kohde);
        QFETCH(QString, odotettu);
        QFETCH(QString, ensin);
        paivakirjassa([&](TFormPaivakirja &p) {
            // The refresh mode is stored: each row begins in the automatic one.
            if (!p.Automaattisesti1->isChecked())
                QVERIFY(valikkokierros::napsauta(p.MainMenu1, QStringLiteral("Tietojen Päivitys > Automaattinen")));
            // The worker picker is left with "OK" on the worker it offers.
            if (ensin == QStringLiteral("Näytä > Työntekijä..."))
                m_k->t.modaalit->seuraava<TFormTyontekijanValinta>(
                    [](TFormTyontekijanValinta &d) { QTest::mouseClick(d.ButtonOK, Qt::LeftButton); });
            if (!ensin.isEmpty())
                QVERIFY2(valikkokierros::napsauta(p.MainMenu1, ensin), qPrintable(ensin));
            m_k->tyhjenna();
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

    // A scale computer's diary hides the base data's editors and the
    // printouts, and shows the restore of its backup instead.
    void vaakakoneenPiilotetut()
    {
        OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, false);
        const auto isannaksi = qScopeGuard([] { OhjaustiedotOlio->aseta(Ohjausavain::VaakaIsanta, true); });
        paivakirjassa([&](TFormPaivakirja &p) {
            QStringList piilossa;
            for (const valikkokierros::Kohta &k : valikkokierros::kohdat(p.MainMenu1)) {
                if (!k.nakyva)
                    piilossa << k.polku;
            }
            for (QAction *a : p.ToolBar1->actions()) {
                if (!a->isVisible())
                    piilossa << QStringLiteral("työkalu ") + valikkokierros::teksti(a);
            }
            QCOMPARE(piilossa.join(u'\n'), VaakakoneenPiilotetut.join(u'\n'));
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
