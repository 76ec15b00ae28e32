// Every list that takes a typed code, used as a person uses it: the window
// opened from the program's menus (the company selection as the program
// starts), the code typed into the list and Enter pressed, then what the
// program took read back. A code the list shows is taken; a code it does not
// hold, or one that its limits leave out, is refused with its Finnish message
// and no other row is taken in its place.

#include "kierroskehys.h"
#include "valikkokierros.h"
#include "data/dmodvn.h"
#include "data/uusiyritys.h"
#include "diary/formpaivakirja.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/bookkeeping/tilinhaku.h"
#include "framework/company/kqyritysrbq.h"
#include "framework/company/yritysvalinta.h"
#include "framework/controls/radiogrp.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/paa/formpaa.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/tietolista.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "printing/palkkalajienyhteenvedot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "kirjoitanappaimin.h"
#include "testimain.h"

namespace {

struct Tapaus {
    const char *nimi;
    QString lista;    // the list, as the test reaches it
    QString rajaus;   // the limit chosen in the list before typing, empty for none
    QString koodi;    // what is typed into the list before Enter
    QString odotettu; // "valittu <what was taken>" and what the program showed, one a line
};

const QString EiLoydy = QStringLiteral("Korjaa haku askelpalauttimella tai valitse %1 listasta.");
const QString EiListassa = QStringLiteral(" ei ole tässä listassa. Vaihda listan rajausta tai korjaa haku askelpalauttimella.");

QString eiLoydy(const QString &koodi, const QString &rivi)
{
    return QStringLiteral("Ei löydy: \"%1\". ").arg(koodi) + EiLoydy.arg(rivi);
}

// A message box the program showed over its window.
QString laatikko(const QString &teksti)
{
    return QStringLiteral("laatikko ") + teksti;
}

const QList<Tapaus> Tapaukset = {
    // "Tilin valinta" from the payment account of "Siirto kirjanpitoon".
    {"tili, on", QStringLiteral("tili"), {}, QStringLiteral("1900"), QStringLiteral("valittu 1900")},
    {"tili, ei ole", QStringLiteral("tili"), {}, QStringLiteral("1999"), laatikko(eiLoydy(QStringLiteral("1999"), QStringLiteral("tili")))},
    // "Menot" shows the accounts of the debit side, "Tasetilit mukana"
    // unchecked only those of the profit and loss account.
    {"tili, Menot, näkyy", QStringLiteral("tili"), QStringLiteral("Menot"), QStringLiteral("4010"), QStringLiteral("valittu 4010")},
    {"tili, Menot, rajattu pois", QStringLiteral("tili"), QStringLiteral("Menot"), QStringLiteral("2950"),
     laatikko(QStringLiteral("Tili 2950 Palkkavelat") + EiListassa)},
    {"tili, ilman tasetilejä, rajattu pois", QStringLiteral("tili"), QStringLiteral("Tasetilit mukana"),
     QStringLiteral("1910"), laatikko(QStringLiteral("Tili 1910 Pankkitili") + EiListassa)},
    // "Palkkalajin valinta" from the pay-type summary's "Palkkalaji".
    {"palkkalaji, on", QStringLiteral("palkkalaji"), {}, QStringLiteral("1110"), QStringLiteral("valittu 1110")},
    // A heading is listed but not taken, nor the row after it in its place.
    {"palkkalaji, otsikko", QStringLiteral("palkkalaji"), {}, QStringLiteral("1000"),
     laatikko(QStringLiteral("Palkkalaji 1000 Palkat on otsikko, jota ei voi valita. Korjaa haku askelpalauttimella."))},
    {"palkkalaji, ei ole", QStringLiteral("palkkalaji"), {}, QStringLiteral("9999"),
     laatikko(eiLoydy(QStringLiteral("9999"), QStringLiteral("palkkalaji")))},
    {"palkkalaji, Tekstit, rajattu pois", QStringLiteral("palkkalaji"), QStringLiteral("Tekstit"), QStringLiteral("1110"),
     laatikko(QStringLiteral("Palkkalaji 1110 Kuukausipalkka") + EiListassa)},
    // "Työntekijahaku" from the pay-type summary's employee.
    {"työntekijähaku, on", QStringLiteral("työntekijähaku"), {}, QStringLiteral("Berg"), QStringLiteral("valittu Berg Bo")},
    {"työntekijähaku, ei ole", QStringLiteral("työntekijähaku"), {}, QStringLiteral("Xyz"),
     laatikko(eiLoydy(QStringLiteral("Xyz"), QStringLiteral("rivi")))},
    {"työntekijähaku, lopettaneet, rajattu pois", QStringLiteral("työntekijähaku"), QStringLiteral("Lopettaneet"),
     QStringLiteral("Aalto"), laatikko(eiLoydy(QStringLiteral("Aalto"), QStringLiteral("rivi")))},
    // The basic-data window's employees and pay types: Enter opens the editor.
    {"perustiedot työntekijät, numero on", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("2"),
     QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Bo Berg")},
    {"perustiedot työntekijät, nimi on", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("Berg"),
     QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Bo Berg")},
    {"perustiedot työntekijät, ei ole", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("7"),
     QStringLiteral("viesti ") + eiLoydy(QStringLiteral("7"), QStringLiteral("työntekijä"))},
    {"perustiedot palkkalajit, on", QStringLiteral("perustiedot palkkalajit"), {}, QStringLiteral("1000"),
     QStringLiteral("ikkuna TFPLEdit: Palkkalajin muokkaus: Palkat")},
    {"perustiedot palkkalajit, ei ole", QStringLiteral("perustiedot palkkalajit"), {}, QStringLiteral("9999"),
     QStringLiteral("viesti ") + eiLoydy(QStringLiteral("9999"), QStringLiteral("palkkalaji"))},
    // The company selection as the program starts without a company.
    // The program's own company 1 stands chosen when the dialog opens.
    {"yritysvalinta, on", QStringLiteral("yritysvalinta"), {}, QStringLiteral("2"), QStringLiteral("valittu 2")},
    {"yritysvalinta, ei ole", QStringLiteral("yritysvalinta"), {}, QStringLiteral("7"),
     QStringLiteral("viesti ") + eiLoydy(QStringLiteral("7"), QStringLiteral("yritys"))},
    // The diary's lists of event types, work sites and units: Enter opens the row.
    {"tapahtumalajit, on", QStringLiteral("Tapahtumalajit"), {}, QStringLiteral("1"),
     QStringLiteral("ikkuna TFormPaivakirjaTLajitEdit: Tapahtumalajin muokkaus")},
    {"tapahtumalajit, ei ole", QStringLiteral("Tapahtumalajit"), {}, QStringLiteral("77"),
     laatikko(eiLoydy(QStringLiteral("77"), QStringLiteral("rivi")))},
    {"työkohteet, ei ole", QStringLiteral("Työkohteet"), {}, QStringLiteral("77"),
     laatikko(eiLoydy(QStringLiteral("77"), QStringLiteral("rivi")))},
    {"yksiköt, ei ole", QStringLiteral("Yksiköt"), {}, QStringLiteral("77"),
     laatikko(eiLoydy(QStringLiteral("77"), QStringLiteral("rivi")))},
    // The characters the columns show are typed as they show: a work site's
    // parcel code with its hyphen (the limit names the column clicked first).
    {"työkohteet, koodi väliviivalla on", QStringLiteral("Työkohteet"), QStringLiteral("Nimi"), QStringLiteral("A-1"),
     QStringLiteral("valittu A-12\nikkuna TFormPaivakirjaTyokohteetEdit: Työkohteen muokkaus")},
    {"työkohteet, koodi väliviivalla ei ole", QStringLiteral("Työkohteet"), QStringLiteral("Nimi"), QStringLiteral("A-9"),
     laatikko(eiLoydy(QStringLiteral("A-9"), QStringLiteral("rivi")))},
    // The diary's events: their dates and quantities.
    {"päiväkirja, päivämäärä on", QStringLiteral("päiväkirja"), {}, QStringLiteral("3.3"),
     QStringLiteral("valittu 3.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, päivämäärä ei ole", QStringLiteral("päiväkirja"), {}, QStringLiteral("3.4"),
     laatikko(eiLoydy(QStringLiteral("3.4"), QStringLiteral("rivi")))},
    {"päiväkirja, määrä desimaalipilkulla on", QStringLiteral("päiväkirja"), QStringLiteral("Maara"), QStringLiteral("4,5"),
     QStringLiteral("valittu 5.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, määrä desimaalipilkulla ei ole", QStringLiteral("päiväkirja"), QStringLiteral("Maara"),
     QStringLiteral("4,6"), laatikko(eiLoydy(QStringLiteral("4,6"), QStringLiteral("rivi")))},
    // A total of a thousand or more shows grouped by a no-break space: it
    // is found typed with the group blank, whichever blank, or without it.
    {"päiväkirja, yhteensä ilman väliä", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"), QStringLiteral("1234"),
     QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, yhteensä välilyönnillä", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"), QStringLiteral("1 234"),
     QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, yhteensä sitovalla välillä", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"),
     QStringLiteral("1\u00A0234,5"), QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, yhteensä kapealla sitovalla välillä", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"),
     QStringLiteral("1\u202F234"), QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"päiväkirja, yhteensä ei ole", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"), QStringLiteral("1 235"),
     laatikko(eiLoydy(QStringLiteral("1 235"), QStringLiteral("rivi")))},
    // A blank typed between digits where the total shows none finds nothing.
    {"päiväkirja, yhteensä väli, jota ei ole", QStringLiteral("päiväkirja"), QStringLiteral("Yhteensa"),
     QStringLiteral("12 34"), laatikko(eiLoydy(QStringLiteral("12 34"), QStringLiteral("rivi")))},
    // A name typed on past its surname, with any blank.
    {"päiväkirja, nimi välilyönnillä", QStringLiteral("päiväkirja"), QStringLiteral("TekijaNimi"),
     QStringLiteral("Tõnisson T"), QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"työntekijähaku, nimi välilyönnillä", QStringLiteral("työntekijähaku"), {}, QStringLiteral("Tõnisson T"),
     QStringLiteral("valittu Tõnisson Tõnu")},
    {"työntekijähaku, nimi sitovalla välillä", QStringLiteral("työntekijähaku"), {}, QStringLiteral("Tõnisson\u00A0T"),
     QStringLiteral("valittu Tõnisson Tõnu")},
    // Seasonal workers' names typed with their own letters and apostrophes.
    {"päiväkirja, viron kirjain", QStringLiteral("päiväkirja"), QStringLiteral("TekijaNimi"), QStringLiteral("Tõn"),
     QStringLiteral("valittu 9.3.2026\nikkuna TFormPaivakirjaEdit: Tapahtuman muokkaus")},
    {"työntekijähaku, viron kirjain", QStringLiteral("työntekijähaku"), {}, QStringLiteral("Tõn"),
     QStringLiteral("valittu Tõnisson Tõnu")},
    {"työntekijähaku, heittomerkki", QStringLiteral("työntekijähaku"), {}, QStringLiteral("O'N"),
     QStringLiteral("valittu O'Neill Seán")},
    {"perustiedot työntekijät, viron kirjain", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("Tõn"),
     QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Tõnu Tõnisson")},
    {"perustiedot työntekijät, heittomerkki", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("O'N"),
     QStringLiteral("ikkuna TFHloEdit: Työntekijän muokkaus: Seán O'Neill")},
    {"perustiedot työntekijät, kirjain ei ole", QStringLiteral("perustiedot työntekijät"), {}, QStringLiteral("Tön"),
     QStringLiteral("viesti ") + eiLoydy(QStringLiteral("Tön"), QStringLiteral("työntekijä"))},
};

// The radio button of `teksti` among `ryhma`'s, clicked on its mark.
void napsautaValinta(QWidget *ryhma, const QString &teksti)
{
    QRadioButton *nappi = nullptr;
    for (QRadioButton *r : ryhma->findChildren<QRadioButton *>()) {
        if (QString(r->text()).remove(u'&') == teksti)
            nappi = r;
    }
    QVERIFY2(nappi, qPrintable(teksti));
    const int leveys = nappi->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, nappi);
    QTest::mouseClick(nappi, Qt::LeftButton, {}, QPoint(leveys / 2 + 1, nappi->height() / 2));
    QVERIFY2(nappi->isChecked(), qPrintable(teksti));
}

QPushButton *painike(QWidget *ikkuna, const QString &teksti)
{
    for (QPushButton *p : ikkuna->findChildren<QPushButton *>()) {
        if (QString(p->text()).remove(u'&') == teksti && p->isVisible())
            return p;
    }
    return nullptr;
}

} // namespace

class TestKirjoitetutKoodit : public QObject {
    Q_OBJECT

    std::unique_ptr<KierrosKehys> m_k;
    QString m_valittu;

    TilaKehys &t() { return m_k->t; }

    // The code typed into `lista` and Enter pressed, as a person types.
    static void kirjoita(QWidget *lista, const QString &koodi)
    {
        lista->setFocus();
        KirjoitaNappaimin(lista, koodi);
        QTest::keyClick(lista, Qt::Key_Return);
    }

    // "Siirto kirjanpitoon", its payment account emptied and chosen with "...".
    void tili(const QString &rajaus, const QString &koodi)
    {
        t().modaalit->seuraava<TFormKPSiirto>([&](TFormKPSiirto &f) {
            f.EditMaksutili->clear();
            t().modaalit->seuraava<TTilinHakuF>([&](TTilinHakuF &d) {
                if (rajaus == d.TasetilitCB->text())
                    QTest::mouseClick(d.TasetilitCB, Qt::LeftButton, {}, QPoint(6, d.TasetilitCB->height() / 2));
                else if (!rajaus.isEmpty())
                    napsautaValinta(d.RadioGroup2, rajaus);
                kirjoita(d.DBGrid1, koodi);
                if (d.isVisible())
                    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
            });
            QToolButton *valinta = nullptr;
            for (QToolButton *b : f.findChildren<QToolButton *>()) {
                if (b->defaultAction() == f.Act_TilinValinta)
                    valinta = b;
            }
            QVERIFY(valinta);
            QTest::mouseClick(valinta, Qt::LeftButton);
            m_valittu = f.EditMaksutili->text();
            f.reject();
        });
        t().paa().Act_SiirtoKirjanpitoon->trigger();
    }

    // The pay-type summary by employee, its limit's employee or first pay
    // type chosen with "...".
    void yhteenvedossa(const std::function<void(TFormTulostaPalkkalajienYhteenvedot &)> &toimi)
    {
        t().modaalit->seuraava<TFormTulostaPalkkalajienYhteenvedot>([&](TFormTulostaPalkkalajienYhteenvedot &f) {
            toimi(f);
            QTest::mouseClick(f.btnPeruuta, Qt::LeftButton);
        });
        QVERIFY(valikkokierros::napsauta(t().paa().menuBar(),
                                         QStringLiteral("Tulosteet > Palkkalajien yhteenveto > "
                                                        "Palkkalajien yhteenveto työntekijöittäin")));
    }

    void palkkalaji(const QString &rajaus, const QString &koodi)
    {
        yhteenvedossa([&](TFormTulostaPalkkalajienYhteenvedot &f) {
            if (!f.cbRajausPalkkalaji->isChecked())
                QTest::mouseClick(f.cbRajausPalkkalaji, Qt::LeftButton, {}, QPoint(6, f.cbRajausPalkkalaji->height() / 2));
            f.AlignEditPalkkalaji1->clear();
            t().modaalit->seuraava<TFormPalkkalajinValinta>([&](TFormPalkkalajinValinta &d) {
                napsautaValinta(d.rbKaikki->parentWidget(), QStringLiteral("Kaikki"));
                if (!rajaus.isEmpty())
                    napsautaValinta(d.rbTekstit->parentWidget(), rajaus);
                kirjoita(d.PLGrid, koodi);
                if (d.isVisible())
                    QTest::mouseClick(painike(&d, QStringLiteral("Peruuta")), Qt::LeftButton);
            });
            QTest::mouseClick(f.cmdValitsePalkkalaji1, Qt::LeftButton);
            m_valittu = f.AlignEditPalkkalaji1->text();
        });
    }

    void tyontekijahaku(const QString &rajaus, const QString &koodi)
    {
        yhteenvedossa([&](TFormTulostaPalkkalajienYhteenvedot &f) {
            if (!f.cbRajausTyontekija->isChecked())
                QTest::mouseClick(f.cbRajausTyontekija, Qt::LeftButton, {}, QPoint(6, f.cbRajausTyontekija->height() / 2));
            f.comboTyontekija1->setCurrentIndex(0);
            t().modaalit->seuraava<TfrmTyontekijahaku>([&](TfrmTyontekijahaku &d) {
                if (!rajaus.isEmpty())
                    napsautaValinta(d.RadioGroup1, rajaus + QStringLiteral(" työntekijät"));
                kirjoita(d.ComboBoxSearch->lineEdit(), koodi);
                if (d.isVisible())
                    QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
            });
            QTest::mouseClick(f.B_AsHaku, Qt::LeftButton);
            m_valittu = f.comboTyontekija1->currentText();
        });
    }

    // The basic-data window on the page `sivu`: the code typed into its list.
    void perustiedot(int sivu, const QString &koodi)
    {
        const QString sivunNimi = sivu == TFormPerus::Tyontekijat ? QStringLiteral("Työntekijät") : QStringLiteral("Palkkalajit");
        t().modaalit->seuraava<TFormPerus>([&](TFormPerus &p) {
            QCOMPARE(p.pc_Perustiedot->currentIndex(), sivu);
            kirjoita(sivu == TFormPerus::Tyontekijat ? static_cast<QWidget *>(p.DBG_hloList) : p.DBGridEH_pl, koodi);
            QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBarMain->widgetForAction(p.Act_poistu))));
        });
        QVERIFY(valikkokierros::napsauta(t().paa().menuBar(), QStringLiteral("Perustiedot > ") + sivunNimi));
    }

    // The company selection the program shows when it starts without a company.
    void yritysvalinta(const QString &koodi)
    {
        TKQYritysRbq &yritys = *DModVN->KQYritysRbq1;
        const QString ennen = yritys.PathValittuYritys();
        t().modaalit->seuraava<TYritysvalintaFRM>([&](TYritysvalintaFRM &d) {
            kirjoita(d.lista(), koodi);
            if (d.isVisible())
                d.reject();
            else if (d.result() == QDialog::Accepted)
                m_valittu = QString::number(d.valittuRivi().Numero);
        });
        yritys.Execute();
        yritys.SetPathValittuYritys(ennen);
    }

    // The code typed into a diary list, in the column of `sarake` (clicked
    // first) or the first, and Enter pressed: what the list shows typed,
    // and the row taken, `kentta` of it, when the list found one.
    void kirjoitaListaan(TFormGridEditPohja &l, const QString &sarake, const QString &koodi, const QString &kentta)
    {
        TKQDBGrid &g = *l.DataGrid;
        if (!sarake.isEmpty()) {
            int c = 0;
            while (c < g.columnCount() && g.column(c)->fieldName != sarake)
                ++c;
            QVERIFY2(c < g.columnCount(), qPrintable(sarake));
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, c)).center());
        }
        g.setFocus();
        KirjoitaNappaimin(&g, koodi);
        auto *kirjoitettu = g.findChild<QLabel *>(QStringLiteral("Kirjoitettu"));
        QVERIFY(kirjoitettu && kirjoitettu->isVisible());
        QCOMPARE(kirjoitettu->text(), koodi);
        if (g.kirjoitushaku().hyvaksyy())
            m_valittu = l.dsGrid->fieldByName(kentta).displayText();
        QTest::keyClick(&g, Qt::Key_Return);
    }

    // The diary's list `lista` from its "Perustiedot" menu.
    void paivakirjanLista(const QString &lista, const QString &sarake, const QString &koodi)
    {
        t().modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
            t().modaalit->seuraava<TFormGridEditPohja>([&](TFormGridEditPohja &l) {
                if (sarake.isEmpty())
                    kirjoita(l.DataGrid, koodi);
                else
                    kirjoitaListaan(l, sarake, koodi, sarake);
                QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(l.ToolBar1->widgetForAction(l.Act_Poistu))));
            });
            QVERIFY2(valikkokierros::napsauta(p.MainMenu1, QStringLiteral("Perustiedot > ") + lista), qPrintable(lista));
            QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBar1->widgetForAction(p.Act_Poistu))));
        });
        QVERIFY(valikkokierros::napsauta(t().paa().menuBar(), QStringLiteral("Toiminnot > Päivätapahtumat")));
    }

    // The diary's own list of events; the date of the row taken.
    void paivakirja(const QString &sarake, const QString &koodi)
    {
        t().modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
            kirjoitaListaan(p, sarake, koodi, QStringLiteral("Pvm"));
            QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBar1->widgetForAction(p.Act_Poistu))));
        });
        QVERIFY(valikkokierros::napsauta(t().paa().menuBar(), QStringLiteral("Toiminnot > Päivätapahtumat")));
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        // The company has the farm's shipped chart of accounts.
        QCOMPARE(t().arvo(QStringLiteral("SELECT Selite FROM TiliK WHERE TiliNro = '2950'")).toString(),
                 QStringLiteral("Palkkavelat"));
        // The company's diary has an event type 1; work sites and units of their own.
        t().k->sql(QStringLiteral("INSERT OR IGNORE INTO VN_PK_TLajit (Tunnus, Nimi) VALUES (1, 'Mansikan poiminta')"));
        // A work site by its parcel code; an event of a part of a kilo.
        t().k->sql(QStringLiteral("INSERT INTO VN_PK_Tyokohteet (Tunnus, Nimi) VALUES (12, 'A-12')"));
        t().k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, "
                                  "Kuitattu) VALUES (4, 2, '2026-03-05', 1, 0, 4.5, 2, 9, 0)"));
        // Seasonal workers with letters beyond the Finnish alphabet and an
        // apostrophe; an event of a total over a thousand.
        t().k->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Hetu, Suorituslaji, HenkiloPiiri) "
                                  "VALUES (3, 'Tõnisson', 'Tõnu', '010190-333K', 1100, '1'), "
                                  "(4, ?, 'Seán', '020291-444L', 1100, '1')"),
                   {QStringLiteral("O'Neill")});
        // The program's employee table, open since the program started, reads them.
        DModVN->Tb_HENKILOT->refresh();
        t().k->sql(QStringLiteral("INSERT INTO VN_PK (Tunnus, TekijaNro, Pvm, TLaji, Tyokohde, Maara, Ahinta, Yhteensa, "
                                  "Kuitattu) VALUES (5, 3, '2026-03-09', 1, 0, 1, 1234.5, 1234.5, 0)"));
        // A second company beside the program's own.
        QDir yritykset(t().k->yritys);
        QVERIFY(yritykset.cdUp());
        const QString toinen = yritykset.filePath(QStringLiteral("2/"));
        QVERIFY(QDir().mkpath(toinen));
        QVERIFY(PerustaYrityksenAineisto(toinen, KierrosKehys::Vuosi, schema::testdata::FarmModel));
    }

    void cleanupTestCase() { m_k.reset(); }

    void koodi_data()
    {
        QTest::addColumn<QString>("lista");
        QTest::addColumn<QString>("rajaus");
        QTest::addColumn<QString>("koodi");
        QTest::addColumn<QString>("odotettu");
        for (const Tapaus &tapaus : Tapaukset)
            QTest::newRow(tapaus.nimi) << tapaus.lista << tapaus.rajaus << tapaus.koodi << tapaus.odotettu;
    }

    void koodi()
    {
        QFETCH(QString, lista);
        QFETCH(QString, rajaus);
        QFETCH(QString, koodi);
        QFETCH(QString, odotettu);
        m_valittu.clear();
        m_k->tyhjenna();
        if (lista == QStringLiteral("tili"))
            tili(rajaus, koodi);
        else if (lista == QStringLiteral("palkkalaji"))
            palkkalaji(rajaus, koodi);
        else if (lista == QStringLiteral("työntekijähaku"))
            tyontekijahaku(rajaus, koodi);
        else if (lista == QStringLiteral("perustiedot työntekijät"))
            perustiedot(TFormPerus::Tyontekijat, koodi);
        else if (lista == QStringLiteral("perustiedot palkkalajit"))
            perustiedot(TFormPerus::Palkkalajit, koodi);
        else if (lista == QStringLiteral("yritysvalinta"))
            yritysvalinta(koodi);
        else if (lista == QStringLiteral("päiväkirja"))
            paivakirja(rajaus, koodi);
        else
            paivakirjanLista(lista, rajaus, koodi);
        QVERIFY(t().modaalit->jonoTyhja());
        QStringList nahty;
        if (!m_valittu.isEmpty())
            nahty << QStringLiteral("valittu ") + m_valittu;
        // A message box's title is its window's or the program's.
        const QString laatikot = QStringLiteral("ikkuna QMessageBox: ");
        for (const QString &havainto : m_k->havainnot().split(u'\n', Qt::SkipEmptyParts)) {
            const qsizetype teksti = havainto.indexOf(QStringLiteral(": "), laatikot.size());
            nahty << (havainto.startsWith(laatikot) && teksti > 0 ? laatikko(havainto.mid(teksti + 2)) : havainto);
        }
        QCOMPARE(nahty.join(u'\n'), odotettu);
    }
};

VX_TEST_MAIN(TestKirjoitetutKoodit)
#include "tst_kirjoitetutkoodit.moc"
