// Every window that asks for a period by its start and its end, opened from
// the menus as a person opens it: a period of one day (the start on its
// end) is taken, and a start one day after the end is refused in a message
// saying what to correct, the window left open with both dates as typed.

#include "kierroskehys.h"
#include "valikkokierros.h"

#include "diary/formpaivakirja.h"
#include "diary/poistapaivatapahtumat.h"
#include "diary/tjapvm.h"
#include "diary/worktime/tyoaikaryhma.h"
#include "filings/bookkeeping/formkpsiirto.h"
#include "filings/tax/formvalvontailmoitus.h"
#include "framework/controls/aikavali.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/kuukausiedit.h"
#include "payroll/paa/formpaa.h"
#include "payroll/yhteiset/naytapaivamaaralla.h"
#include "printing/palkkalajienyhteenvedot.h"
#include "printing/tulostapalkkalaskelmia.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include "testimain.h"

namespace {

// A date typed into a date box as a person types it, then the box left.
void kirjoita(TPvmEdit *kentta, const QDate &pvm)
{
    kentta->setFocus();
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(kentta, pvm.toString(QStringLiteral("d.M.yyyy")));
    QTest::keyClick(kentta, Qt::Key_Tab);
}

// A time typed as a person types it ("7:30"), then the box left.
void kirjoitaAika(TPvmEdit *kentta, const QTime &aika)
{
    kentta->setFocus();
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(kentta, aika.toString(QStringLiteral("h:mm")));
    QTest::keyClick(kentta, Qt::Key_Tab);
}

void napsauta(QAbstractButton *b)
{
    QVERIFY2(b->isVisible() && b->isEnabled(), qPrintable(b->text()));
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(b->width() / 2, 8), b->height() / 2));
}

// Ticks a check box that is not ticked.
void rasti(QCheckBox *c)
{
    if (!c->isChecked())
        napsauta(c);
    QVERIFY(c->isChecked());
}

using Ikkuna = std::function<void(QWidget &)>;

struct Rivi {
    QString polku;   // the menu entry; "Päivätapahtumat > …" in the diary, "Pikapainike > …" on the speed bar
    QString luokka;  // the window it opens
    // Types the period into the window, and gives its command.
    std::function<void(QWidget &, const QDate &alku, const QDate &loppu)> kirjoita;
    Ikkuna komento;
    // The start and the end as the window's boxes show them.
    std::function<QList<QDate>(QWidget &)> naytetyt;
    // Where a window of pages or steps stands.
    std::function<int(QWidget &)> paikka = [](QWidget &) { return 0; };
    // The start and end the window refuses, from the dates typed (the
    // entry times of the diary's deletion are moments).
    std::function<QString(const QDate &, const QDate &)> hylkays = [](const QDate &a, const QDate &l) {
        return AikavalinHylkays(a, l);
    };
    // The start a number of steps after the end: days, or months in a
    // window that asks for months.
    std::function<QDate(const QDate &loppu, int askelia)> alkuLopusta = [](const QDate &loppu, int askelia) {
        return loppu.addDays(askelia);
    };
};

QList<QDate> paivat(std::initializer_list<QWidget *> kentat)
{
    QList<QDate> t;
    for (QWidget *k : kentat) {
        if (auto *pvm = qobject_cast<TPvmEdit *>(k))
            t << QDate::fromString(pvm->text(), QStringLiteral("d.M.yyyy"));
        else if (auto *kuu = qobject_cast<TKuukausiEdit *>(k))
            t << kuu->date();
    }
    return t;
}

// The period dialog of the payroll and its diary descendants: "Päivämääräväli".
void jaksoDialogiin(QWidget &w, const QDate &alku, const QDate &loppu)
{
    auto &d = static_cast<TFormNaytaPaivamaaralla &>(w);
    napsauta(d.rbPvm);
    kirjoita(d.dtPickerJaksoAlku, alku);
    kirjoita(d.dtPickerJaksoLoppu, loppu);
}

QList<QDate> jaksoDialogista(QWidget &w)
{
    auto &d = static_cast<TFormNaytaPaivamaaralla &>(w);
    return paivat({d.dtPickerJaksoAlku, d.dtPickerJaksoLoppu});
}

void okDialogista(QWidget &w)
{
    napsauta(static_cast<TFormNaytaPaivamaaralla &>(w).ButtonOK);
}

QList<QDate> poistonPaivat(QWidget &w)
{
    auto &d = static_cast<TfmPoistaPaivatapahtumat &>(w);
    return d.Sivut->currentIndex() == 0 ? paivat({d.DateTimePicker1, d.DateTimePicker2})
                                        : paivat({d.DateTimePicker3, d.DateTimePicker4});
}

int poistonSivu(QWidget &w)
{
    return static_cast<TfmPoistaPaivatapahtumat &>(w).Sivut->currentIndex();
}

void poistonSeuraava(QWidget &w)
{
    napsauta(static_cast<TfmPoistaPaivatapahtumat &>(w).Button1);
}

const QTime Aamu(7, 30);

const QList<Rivi> Ikkunat = {
    {QStringLiteral("Tulosteet > Palkat ajalta..."), QStringLiteral("TFormNaytaPaivamaaralla"),
     jaksoDialogiin, okDialogista, jaksoDialogista},
    {QStringLiteral("Päivätapahtumat > Tulosteet > Yhteenveto"), QStringLiteral("TFormPaivakirjaTulostaYhteenveto"),
     jaksoDialogiin, okDialogista, jaksoDialogista},
    {QStringLiteral("Päivätapahtumat > Tulosteet > Määrät työntekijöittäin"), QStringLiteral("TTjaPvm"),
     jaksoDialogiin, [](QWidget &w) { napsauta(static_cast<TTjaPvm &>(w).B_Tutki); }, jaksoDialogista},
    {QStringLiteral("Tulosteet > Useita palkkalaskelmia..."), QStringLiteral("TFormTulostaPalkkalaskelmia"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TFormTulostaPalkkalaskelmia &>(w);
         napsauta(d.rbKaikkiPalkat);
         rasti(d.cbRajausMaksupaiva);
         d.EditMaksupaiva1->setDate(a);
         d.EditMaksupaiva2->setDate(l);
     },
     [](QWidget &w) { napsauta(w.findChild<QPushButton *>(QStringLiteral("btnTulosta"))); },
     [](QWidget &w) {
         auto &d = static_cast<TFormTulostaPalkkalaskelmia &>(w);
         return paivat({d.EditMaksupaiva1, d.EditMaksupaiva2});
     }},
    {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto ajalta"),
     QStringLiteral("TFormTulostaPalkkalajienYhteenvedot"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TFormTulostaPalkkalajienYhteenvedot &>(w);
         napsauta(d.rbKaikkiPalkat);
         rasti(d.cbRajausMaksupaiva);
         kirjoita(d.EditMaksupaiva1, a);
         kirjoita(d.EditMaksupaiva2, l);
     },
     [](QWidget &w) { napsauta(static_cast<TFormTulostaPalkkalajienYhteenvedot &>(w).btnTulosta); },
     [](QWidget &w) {
         auto &d = static_cast<TFormTulostaPalkkalajienYhteenvedot &>(w);
         return paivat({d.EditMaksupaiva1, d.EditMaksupaiva2});
     }},
    {QStringLiteral("Toiminnot > Siirto kirjanpitoon..."), QStringLiteral("TFormKPSiirto"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TFormKPSiirto &>(w);
         napsauta(d.rbKaikki);
         kirjoita(d.dtPickerJaksoAlku, a);
         kirjoita(d.dtPickerJaksoLoppu, l);
     },
     [](QWidget &w) { napsauta(w.findChild<QPushButton *>(QStringLiteral("ButtonTulosta"))); },
     [](QWidget &w) {
         auto &d = static_cast<TFormKPSiirto &>(w);
         return paivat({d.dtPickerJaksoAlku, d.dtPickerJaksoLoppu});
     }},
    {QStringLiteral("Tulosteet > Kuukausiraportti"), QStringLiteral("TFormValvontailmoitus"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TFormValvontailmoitus &>(w);
         rasti(d.cbEiPalkanmaksua);
         d.dtp056A->setDate(a);
         d.dtp056B->setDate(l);
     },
     [](QWidget &w) { napsauta(static_cast<TFormValvontailmoitus &>(w).btnTulosta); },
     [](QWidget &w) {
         auto &d = static_cast<TFormValvontailmoitus &>(w);
         return paivat({d.dtp056A, d.dtp056B});
     },
     [](QWidget &) { return 0; }, [](const QDate &a, const QDate &l) { return AikavalinHylkays(a, l); },
     [](const QDate &loppu, int askelia) { return loppu.addMonths(askelia); }},
    {QStringLiteral("Päivätapahtumat > Erikoistoiminnot > Poista tapahtumia..."), QStringLiteral("TfmPoistaPaivatapahtumat"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TfmPoistaPaivatapahtumat &>(w);
         rasti(d.chPvm);
         kirjoita(d.DateTimePicker1, a);
         kirjoita(d.DateTimePicker2, l);
     },
     poistonSeuraava, poistonPaivat, poistonSivu},
    // The entry times on the next page: the start's moment after the end's.
    {QStringLiteral("Päivätapahtumat > Erikoistoiminnot > Poista tapahtumia..."), QStringLiteral("TfmPoistaPaivatapahtumat"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TfmPoistaPaivatapahtumat &>(w);
         napsauta(d.Button1);
         QCOMPARE(d.Sivut->currentIndex(), 1);
         rasti(d.chSyottoPVM);
         kirjoita(d.DateTimePicker3, a);
         kirjoita(d.DateTimePicker4, l);
         kirjoitaAika(d.Edit1, Aamu);
         kirjoitaAika(d.Edit2, Aamu);
     },
     poistonSeuraava, poistonPaivat, poistonSivu,
     [](const QDate &a, const QDate &l) { return AikavalinHylkays(QDateTime(a, Aamu), QDateTime(l, Aamu)); }},
    {QStringLiteral("Pikapainike > Työajankirjaus > Lisää työaika ryhmälle"), QStringLiteral("TFTyoaikaRyhmatapahtuma"),
     [](QWidget &w, const QDate &a, const QDate &l) {
         auto &d = static_cast<TFTyoaikaRyhmatapahtuma &>(w);
         d.ListBoxSrc->setFocus();
         QTest::keyClick(d.ListBoxSrc, Qt::Key_Insert);
         napsauta(d.Button1);
         QCOMPARE(d.vaihe(), 2);
         QTRY_VERIFY(d.RadioGroup1->button(1)->width() > 0);
         napsauta(d.RadioGroup1->button(1));
         kirjoita(d.DateEdit971, a);
         kirjoita(d.dtUseaDate, l);
     },
     [](QWidget &w) { napsauta(static_cast<TFTyoaikaRyhmatapahtuma &>(w).Button1); },
     [](QWidget &w) {
         auto &d = static_cast<TFTyoaikaRyhmatapahtuma &>(w);
         return paivat({d.DateEdit971, d.dtUseaDate});
     },
     [](QWidget &w) { return static_cast<TFTyoaikaRyhmatapahtuma &>(w).vaihe(); }},
};

} // namespace

class TestAikavalit : public QObject {
    Q_OBJECT

    std::unique_ptr<KierrosKehys> m_k;

    TFormPaa &paa() const { return m_k->t.paa(); }

    bool napsautaPaa(const QString &polku)
    {
        return valikkokierros::napsautaIkkunasta(paa(), paa().menuBar(), polku);
    }

    // Opens the window at `polku`, from the diary's menus when the path
    // begins with "Päivätapahtumat", and runs `toimi` on it.
    void avaa(const QString &polku, const QString &luokka, const std::function<void(QWidget &)> &toimi)
    {
        bool nahty = false;
        const auto ikkunassa = [&](QWidget &ikkuna) {
            const auto sulje = qScopeGuard([this, &ikkuna] {
                if (!ikkuna.isVisible())
                    return;
                // What was typed is given up when the window asks.
                m_k->t.perusviestit.vastaus = true;
                if (auto *d = qobject_cast<QDialog *>(&ikkuna))
                    d->reject();
                else
                    ikkuna.close();
                m_k->t.perusviestit.vastaus = false;
            });
            QCOMPARE(QString::fromLatin1(ikkuna.metaObject()->className()), luokka);
            toimi(ikkuna);
            nahty = true;
        };
        const QString paivakirjasta = QStringLiteral("Päivätapahtumat > ");
        if (!polku.startsWith(paivakirjasta)) {
            m_k->t.modaalit->seuraava<QWidget>(ikkunassa);
            QVERIFY2(napsautaPaa(polku), qPrintable(polku));
        } else {
            m_k->t.modaalit->seuraava<TFormPaivakirja>([&](TFormPaivakirja &p) {
                m_k->t.modaalit->seuraava<QWidget>(ikkunassa);
                QVERIFY2(valikkokierros::napsauta(p.MainMenu1, polku.mid(paivakirjasta.size())), qPrintable(polku));
                QVERIFY(valikkokierros::napsauta(qobject_cast<QToolButton *>(p.ToolBar1->widgetForAction(p.Act_Poistu))));
            });
            QVERIFY(valikkokierros::napsauta(paa().menuBar(), QStringLiteral("Toiminnot > Päivätapahtumat")));
        }
        QTRY_VERIFY(m_k->t.modaalit->jonoTyhja());
        QVERIFY2(nahty, qPrintable(polku + u'\n' + m_k->havainnot()));
    }

private slots:
    void initTestCase()
    {
        m_k = std::make_unique<KierrosKehys>();
        QVERIFY(m_k->t.k->ok);
        // The screen the program is made for: every speed bar button shows.
        paa().resize(1366, 700);
        // The main window's dialogs show as the program shows them.
        paa().NaytaModaalisti = {};
    }

    void cleanupTestCase() { m_k.reset(); }

    void alkuJaLoppu_data()
    {
        QTest::addColumn<int>("rivi");
        QTest::addColumn<int>("paivia");   // the start's distance after the end
        for (int i = 0; i < Ikkunat.size(); ++i) {
            const QString nimi = Ikkunat[i].luokka + u' ' + Ikkunat[i].polku.section(QStringLiteral(" > "), -1);
            QTest::newRow(qPrintable(nimi + QStringLiteral(" #%1, alku = loppu").arg(i))) << i << 0;
            QTest::newRow(qPrintable(nimi + QStringLiteral(" #%1, alku päivää lopun jälkeen").arg(i))) << i << 1;
        }
    }

    void alkuJaLoppu()
    {
        QFETCH(int, rivi);
        QFETCH(int, paivia);
        const Rivi &r = Ikkunat[rivi];
        const QDate loppu(KierrosKehys::Vuosi, 3, 1);
        const QDate alku = r.alkuLopusta(loppu, paivia);
        const QString hylkays = r.hylkays(alku, loppu);
        m_k->tyhjenna();
        avaa(r.polku, r.luokka, [&](QWidget &ikkuna) {
            r.kirjoita(ikkuna, alku, loppu);
            if (QTest::currentTestFailed())
                return;
            const int paikka = r.paikka(ikkuna);
            r.komento(ikkuna);
            const QString ikkunat = m_k->t.modaalit->odottamattomat.join(u'\n');
            if (paivia == 0) {
                QVERIFY2(!ikkunat.contains(hylkays), qPrintable(ikkunat));
                return;
            }
            // Refused once, the window where it was with both dates as typed.
            QVERIFY2(ikkunat.count(hylkays) == 1, qPrintable(hylkays + QStringLiteral("\n--\n") + ikkunat));
            QVERIFY(ikkuna.isVisible());
            QCOMPARE(r.paikka(ikkuna), paikka);
            QCOMPARE(r.naytetyt(ikkuna), (QList<QDate> {alku, loppu}));
        });
        m_k->havainnot();
    }
};

VX_TEST_MAIN(TestAikavalit)
#include "tst_aikavalit.moc"
