/*
 * Tests the pay commands of the TFormPaa main window through a PaaIkkunaKehys fixture. The fixture
 * is made once in initTestCase and shared by all tests. init restores the pays with perusPalkat,
 * clears the dialog script, the names of opened dialogs and the recorded questions, and sets
 * questions to be answered yes. Commands are run through actions, menu paths given to
 * valikkokierros::napsauta, speed buttons or the F7 key. Results are read back from VN_PALKAT with
 * arvo, from the list with listatut and merkityt, and from the fixture's recorded messages.
 * Printing, the payment file, the bookkeeping transfer and the summary windows are plugged in with
 * recording classes and functions through the window's Aseta* methods.
 */
#include "paaikkunakehys.h"

#include "payroll/paa/paaikkunanpalvelut.h"
#include "payroll/paa/palkkalista.h"
#include "data/palkkavuosi.h"
#include "valikkokierros.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/forms/helpwindow.h"
#include "platform/shell/programs.h"
#include "payroll/yhteiset/palkanlisays.h"
#include "payroll/yhteiset/tyontekijahaku.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/hloedit.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QTextBrowser>
#include <QToolButton>
#include "testimain.h"

namespace {

// Records the pay slips asked for and answers with `tulostettu`.
class TallentavaTulostus : public PalkkalaskelmanTulostus {
public:
    // Records each single-slip request. The second argument is ignored. The result is whatever
    // tulostettu is set to.
    bool TulostaPalkkalaskelma(int palkkaNro, bool) override
    {
        yksittaiset << palkkaNro;
        return tulostettu;
    }
    // The slips of the pays the main window asked for, but those in `ilmanRiveja`.
    bool TulostaValitutPalkkalaskelmat(QList<int> &tulostetut) override
    {
        // Counts the calls, then walks QueryTulostettavatLaskelmat, the pays the main window asked
        // to print. When tulostettu is false the loop does not run, so no pay is reported printed.
        // Numbers listed in ilmanRiveja are left out, as if their slips were not produced.
        ++valitut;
        Query &laskelmat = *DModVN->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
        for (laskelmat.first(); tulostettu && !laskelmat.eof(); laskelmat.next()) {
            const int nro = laskelmat.fieldByName(QStringLiteral("PalkkaNro")).asInteger();
            if (!ilmanRiveja.contains(nro))
                tulostetut << nro;
        }
        return tulostettu;
    }
    // The pay numbers of the single-slip calls, in call order. Repeats are kept.
    QList<int> yksittaiset;
    int valitut = 0;
    bool tulostettu = true;
    QList<int> ilmanRiveja;
};

// Appends "tarkista" for the check, which passes, and "nayta" when shown. The main window's order
// of calls thus ends up in the caller's list.
class TallentavaMaksuaineisto : public MaksuaineistonLuonti {
public:
    explicit TallentavaMaksuaineisto(QStringList &kutsut)
        : m_kutsut(kutsut)
    {
    }
    bool TarkistaValitutPalkat() override
    {
        m_kutsut << QStringLiteral("tarkista");
        return true;
    }
    void Nayta() override { m_kutsut << QStringLiteral("nayta"); }

private:
    // A reference, so the list the test passes in must outlive this object.
    QStringList &m_kutsut;
};

} // namespace

// The pay commands of the main window.
// The payment-file form seen as its check of the marked pays: `nae` is
// called there, and the form is not shown.
class MerkityistaTarkistava : public MaksuaineistonLuonti {
public:
    explicit MerkityistaTarkistava(std::function<void()> nae) : m_nae(std::move(nae)) {}
    // Returns false after nae runs, so the command ends with the check.
    bool TarkistaValitutPalkat() override
    {
        m_nae();
        return false;
    }
    void Nayta() override {}

private:
    std::function<void()> m_nae;
};

class TestPalkkaKomennot : public QObject {
    Q_OBJECT

    std::unique_ptr<PaaIkkunaKehys> m_k;

    // The main window's pay table, with the list's filter and current record.
    Table &palkat() const { return *m_k->dm->Tb_VN_PALKAT; }
    // Reads Pvaihe from the database, not from the list. A deleted pay gives an invalid value,
    // which toInt turns into 0.
    int vaihe(int nro) const
    {
        return m_k->arvo(QStringLiteral("SELECT Pvaihe FROM VN_PALKAT WHERE PalkkaNro = ?"), {nro}).toInt();
    }
    // The numbers of pays 1 to 5 whose Tulostettu is 1, in ascending order.
    QList<int> tulostetut() const
    {
        QList<int> tulos;
        for (int nro = 1; nro <= 5; ++nro) {
            if (m_k->arvo(QStringLiteral("SELECT Tulostettu FROM VN_PALKAT WHERE PalkkaNro = ?"), {nro}).toInt() == 1)
                tulos << nro;
        }
        return tulos;
    }

private slots:
    void initTestCase()
    {
        // One fixture serves the whole test case. ok reports whether it could be set up.
        m_k = std::make_unique<PaaIkkunaKehys>();
        QVERIFY(m_k->ok);
    }

    void cleanupTestCase() { m_k.reset(); }

    void init()
    {
        // Brings back the five fixture pays. Changes made through other tables are not touched
        // here.
        m_k->perusPalkat();
        // An empty script. With it, lisaysPeruttu shows the add-pay dialog ending without a pay.
        m_k->dialogi = {};
        m_k->dialogit.clear();
        m_k->viestit.kysymykset.clear();
        // Questions are answered yes unless a test says otherwise, as poisto does.
        m_k->viestit.vastaus = true;
    }

    // "LueMinut tiedosto" opens the user's Finnish read-me beside the
    // program, in the help window when the desktop has no program for it, or
    // says why it cannot.
    void lueMinut()
    {
        TFormPaa &paa = m_k->avaa();
        // While this scope lasts, the desktop can open nothing, so the help window is the only way
        // the file can be shown.
        Shell::OpenHandlerScope eiTyopoytaa([](const QUrl &) { return false; });
        const QString tiedosto = m_k->ohjelmaHakemisto() + QStringLiteral("/help/lueminut.html");
        // With the file absent, the command reports the missing path and opens no help window.
        QFile::remove(tiedosto);
        paa.miLueMinut->trigger();
        QCOMPARE(m_k->viestit.naytetyt.size(), 1);
        QVERIFY(m_k->viestit.naytetyt.first().startsWith(QStringLiteral("LueMinut-tiedostoa ei löydy: ") + tiedosto));
        QVERIFY(!HelpWindow::window());
        // The shipped read-me, as the build puts it beside the program.
        QVERIFY(QDir().mkpath(QFileInfo(tiedosto).path()));
        // The shipped read-me is taken from the source tree named by the VEXARO_SOURCE_DIR
        // environment variable.
        QVERIFY(QFile::copy(QDir(QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")))
                                .filePath(QStringLiteral("resources/help/lueminut.html")),
                            tiedosto));
        m_k->viestit.naytetyt.clear();
        paa.miLueMinut->trigger();
        QCOMPARE(m_k->viestit.naytetyt, QStringList());
        QVERIFY(HelpWindow::window());
        const QString teksti = HelpWindow::window()->toPlainText();
        // The three sections the read-me must contain, found in the help window's plain text.
        for (const QString &kohta : {QStringLiteral("Mitä ohjelma tekee"), QStringLiteral("Missä tiedot ovat"),
                                     QStringLiteral("Mitä ohjelma ei tee")})
            QVERIFY2(teksti.contains(kohta), qPrintable(kohta));
        QVERIFY(!teksti.contains(QStringLiteral("README")));
        HelpWindow::window()->close();
        // Removed again, so later tests and runs start without it.
        QFile::remove(tiedosto);
    }

    // The help page promises the transfer to bookkeeping only where it can be
    // made, and tells what a company made by this program does instead.
    void ohjeKertooKirjanpitosiirronEhdon()
    {
        QFile ohje(QDir(QString::fromLocal8Bit(qgetenv("VEXARO_SOURCE_DIR")))
                       .filePath(QStringLiteral("resources/help/index.html")));
        QVERIFY(ohje.open(QIODevice::ReadOnly));
        QTextBrowser sivu;
        sivu.setHtml(QString::fromUtf8(ohje.readAll()));
        // simplified joins the lines and spaces of the HTML text, so the phrases below match even
        // where the source breaks them.
        const QString teksti = sivu.toPlainText().simplified();
        QVERIFY(teksti.contains(QStringLiteral("kun yrityksen tietokannassa on myös kirjanpito-ohjelman aineisto")));
        QVERIFY(teksti.contains(QStringLiteral("Tulosta-painike tulostaa tositteen, jonka viennit kirjataan "
                                               "kirjanpitoon käsin")));
    }

    // The speed bar shows every button at the window's opening width (903
    // pixels, or wider for the whole bar), and a button whose menu entries
    // are all disabled is disabled with them.
    void pikapainikkeet()
    {
        TFormPaa &paa = m_k->avaa();
        // The width is 903 pixels, or the bar's size hint when that is larger.
        paa.resize(qMax(903, paa.SpeedBar1->sizeHint().width()), paa.height());
        // Waits until the layout has stretched the bar to the window's width.
        QTRY_COMPARE(paa.SpeedBar1->width(), paa.width());
        QToolButton *lopeta = nullptr;
        QToolButton *tyoaika = nullptr;
        for (QToolButton *b : paa.SpeedBar1->findChildren<QToolButton *>()) {
            if (b->text() == QStringLiteral("Lopeta"))
                lopeta = b;
            if (b->text() == QStringLiteral("Työajankirjaus"))
                tyoaika = b;
        }
        QVERIFY(lopeta && tyoaika);
        QVERIFY(lopeta->isVisible());
        // The Lopeta button's right edge must lie inside the bar, not behind its overflow arrow.
        QVERIFY(lopeta->geometry().right() < paa.SpeedBar1->width());
        // The Työajankirjaus button's menu holds these three actions. Disabling all three disables
        // the button; enabling one of them enables it again.
        const QList<QAction *> tyoajat{paa.Act_TyoaikaYllapito, paa.ActTyoaikaRyhmalle, paa.Act_TyoaikaRaportti};
        for (QAction *a : tyoajat)
            a->setEnabled(false);
        QVERIFY(!tyoaika->isEnabled());
        tyoajat.last()->setEnabled(true);
        QVERIFY(tyoaika->isEnabled());
    }

    void lisaysPeruttu()
    {
        TFormPaa &paa = m_k->avaa();
        // Narrows the list first, so the check below can show that adding resets every filter but
        // the year.
        paa.Act_NaytaHyvaksytty->trigger();
        paa.Act_PalkkaKuittaus->trigger();
        // The add-pay dialog was shown. With no script it ends without a pay, so the count stays
        // at the fixture's 5.
        QCOMPARE(m_k->dialogit, QStringList{QStringLiteral("TF_LisaaPalkka")});
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 5);
        // Every filter but the year was reset first.
        QCOMPARE(palkat().filter(), QStringLiteral("Palkkavuosi=2017"));
        QVERIFY(palkat().filtered());
        QCOMPARE(palkat().state(), Dataset::State::Browse);
    }

    void lisays()
    {
        TFormPaa &paa = m_k->avaa();
        const int lomakkeet = m_k->palkkalomakkeet;
        // The script chooses Berg, pressing Jatka through its handler, and returns the dialog's
        // result to the main window.
        m_k->dialogi = [](QDialog &d) {
            auto &lisays = dynamic_cast<TF_LisaaPalkka &>(d);
            lisays.RxDBLookupCombo1->setCurrentIndex(lisays.RxDBLookupCombo1->findData(2));
            lisays.RxDBLookupCombo1Change();
            lisays.Btn_jatkaClick();
            return lisays.result();
        };
        paa.Act_PalkkaKuittaus->trigger();
        // The pay entry form opened on the new pay and calculated it; the
        // fixture's employee has no identity code.
        QCOMPARE(m_k->viestit.naytetyt,
                 QStringList{QStringLiteral("Työntekijän Berg Bo syntymäaikaa ei saada hetusta. Eläke-, työttömyysvakuutus- ja "
                                            "sosiaaliturvamaksut jätettiin laskematta.")});
        // After a successful add, the pay entry form was opened once.
        QCOMPARE(m_k->palkkalomakkeet, lomakkeet + 1);
        // The new pay gets number 6, after the fixture's five, and takes the year 2017 and
        // suorituslaji 1100.
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 6);
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT TekijaNro FROM VN_PALKAT WHERE PalkkaNro = 6")).toInt(), 2);
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT PalkkaVuosi FROM VN_PALKAT WHERE PalkkaNro = 6")).toInt(), 2017);
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT PKSuorituslaji FROM VN_PALKAT WHERE PalkkaNro = 6")).toInt(), 1100);
        // The new pay is listed and current.
        QCOMPARE(palkat().fieldByName(QStringLiteral("PalkkaNro")).asInteger(), 6);
        // Pays 1 to 4 of 2017 plus the new pay 6 make 5. Pay 5, of the year before, is not listed.
        QCOMPARE(paa.StatusPaneeli1->text(), QStringLiteral("Näytöllä yhteensä 5 palkkaa"));
    }

    // Insert, then the search of the add-pay dialog's "...": the user moves
    // down to the other employee, opens the employee editor with F2 or Enter
    // and closes it with OK, then takes the employee with the search's OK.
    // The list the editor wrote under stays on screen throughout, and is
    // never reset while it is being painted.
    void lisayksenHaustaMuokkaus_data()
    {
        QTest::addColumn<int>("nappain");
        QTest::newRow("F2") << int(Qt::Key_F2);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }

    // Each handler passed to kunAuki scripts a dialog of the given type: the search inside the
    // add-pay dialog, and the employee editor inside the search. The grid model's reset signal
    // counts any reset that comes while one of the grid's three viewports is inside a paint event.
    void lisayksenHaustaMuokkaus()
    {
        QFETCH(int, nappain);
        TFormPaa &paa = m_k->avaa();
        QString muokattu;
        int valittu = 0;
        // The resets of the search's list that came while it was being painted.
        int kesken = 0;
        m_k->dialogi = [&](QDialog &d) {
            auto &lisays = dynamic_cast<TF_LisaaPalkka &>(d);
            kunAuki<TfrmTyontekijahaku>([&](TfrmTyontekijahaku &haku) {
                kunAuki<TFHloEdit>([&](TFHloEdit &e) {
                    e.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&e));
                    // The surname of the record the editor opened on. "Berg" shows that Down moved
                    // to the second employee.
                    for (TDBEdit *edit : e.findChildren<TDBEdit *>()) {
                        if (edit->objectName() == QLatin1String("Sukunimi"))
                            muokattu = edit->text();
                    }
                    for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
                        if (nappi->text() == QStringLiteral("&OK")) {
                            QTest::mouseClick(nappi, Qt::LeftButton);
                            break;
                        }
                    }
                });
                TKQDBGrid *lista = haku.DBGrid1;
                // The connection's context is the search dialog, so it goes away with that dialog.
                QObject::connect(lista->model(), &QAbstractItemModel::modelAboutToBeReset, &haku, [&] {
                    for (QWidget *w : {lista->viewport(), lista->horizontalHeader()->viewport(),
                                       lista->verticalHeader()->viewport()})
                        kesken += w->testAttribute(Qt::WA_WState_InPaintEvent) ? 1 : 0;
                });
                haku.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&haku));
                lista->setFocus();
                // Down moves from the first employee to Berg. Then F2 or Enter opens the editor on
                // Berg.
                QTest::keyClick(lista, Qt::Key_Down);
                QTest::keyClick(lista, Qt::Key(nappain));
                // The search must still be on screen after the editor closes, before its OK is
                // clicked.
                QVERIFY(QTest::qWaitForWindowExposed(&haku));
                QTest::mouseClick(haku.ButtonOK, Qt::LeftButton);
            });
            // The click opens the search, which the handler above scripts. Afterwards the combo
            // shows the employee the search chose. Cancel then closes the add-pay dialog, so no
            // pay is added.
            QTest::mouseClick(lisays.Button1, Qt::LeftButton);
            valittu = lisays.RxDBLookupCombo1->currentData().toInt();
            QTest::mouseClick(lisays.ButtonCancel, Qt::LeftButton);
            return lisays.result();
        };
        // The fixture's employees have no identity code: the editor's OK says so.
        Viestivahti vahti;
        paa.Act_PalkkaKuittaus->trigger();
        QCOMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(vahti.nahdyt.first().startsWith(QStringLiteral("Henkilötunnus -kenttä on tyhjä!")));
        QCOMPARE(muokattu, QStringLiteral("Berg"));
        // No reset of the search's list happened during a paint.
        QCOMPARE(kesken, 0);
        QCOMPARE(valittu, 2);
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 5);
        // The editor's OK left the surname as it was.
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 2")).toString(),
                 QStringLiteral("Berg"));
    }

    // A date typed into the add-pay dialog (the user clicks into the box and
    // types) is the new pay's date when "Jatka" is pressed with the keyboard
    // or clicked, the focus still in the box.
    void kirjoitettuPaiva_data()
    {
        QTest::addColumn<int>("kentta");
        QTest::addColumn<QString>("teksti");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<QDate>("alku");
        QTest::addColumn<QDate>("loppu");
        QTest::addColumn<QDate>("maksupaiva");
        const QDate kesa(2017, 6, 15);
        // Each of the three boxes is tested twice: once with Enter and once with a click on Jatka.
        for (const bool enter : {true, false}) {
            const char *tapa = enter ? "Enter" : "click";
            QTest::addRow("start, %s", tapa) << 0 << "1.5.2017" << enter << QDate(2017, 5, 1) << kesa << kesa;
            QTest::addRow("end, %s", tapa) << 1 << "30.6.2017" << enter << QDate(2017, 6, 1) << QDate(2017, 6, 30) << kesa;
            // "20.6" has no year, and the expected payment day is 20.6.2017.
            QTest::addRow("payment day, %s", tapa) << 2 << "20.6" << enter << QDate(2017, 6, 1) << kesa
                                                    << QDate(2017, 6, 20);
        }
    }

    void kirjoitettuPaiva()
    {
        QFETCH(int, kentta);
        QFETCH(QString, teksti);
        QFETCH(bool, enter);
        TFormPaa &paa = m_k->avaa();
        m_k->dialogi = [&](QDialog &d) {
            auto &lisays = dynamic_cast<TF_LisaaPalkka &>(d);
            lisays.RxDBLookupCombo1->setCurrentIndex(lisays.RxDBLookupCombo1->findData(2));
            lisays.RxDBLookupCombo1Change();
            lisays.activateWindow();
            // If the window cannot be made active, the script returns Rejected. No pay 6 then
            // exists, and the date checks fail.
            if (!QTest::qWaitForWindowActive(&lisays))
                return int(QDialog::Rejected);
            // kentta 0, 1 and 2 select the start box, the end box and the payment-day box.
            TDBPvmEdit *muokkain = QList<TDBPvmEdit *>{lisays.DbDateEdit971, lisays.DbDateEdit972, lisays.DbDateEdit973}.at(kentta);
            QTest::mouseClick(muokkain, Qt::LeftButton, {}, muokkain->rect().center());
            QTest::keyClicks(muokkain, teksti);
            if (enter)
                QTest::keyClick(muokkain, Qt::Key_Return);
            else
                QTest::mouseClick(lisays.Btn_jatka, Qt::LeftButton);
            return lisays.result();
        };
        paa.Act_PalkkaKuittaus->trigger();
        // Reads a date column of pay 6, the pay this add creates.
        const auto paiva = [this](const char *sarake) {
            return m_k->arvo(QStringLiteral("SELECT %1 FROM VN_PALKAT WHERE PalkkaNro = 6").arg(QLatin1String(sarake))).toDate();
        };
        QTEST(paiva("AlkaaPvm"), "alku");
        QTEST(paiva("LoppuuPvm"), "loppu");
        QTEST(paiva("KuittausPvm"), "maksupaiva");
    }

    void puuttuvatProsentit()
    {
        const QVariant tel = m_k->arvo(QStringLiteral("SELECT TAntajaTEL FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017"));
        TFormPaa &paa = m_k->avaa();
        // Zeroing the employer TEL percentage makes adding refuse before any dialog opens.
        m_k->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TAntajaTEL = 0 WHERE PalkkaVuosi = 2017"));
        paa.Act_PalkkaKuittaus->trigger();
        // The old value is put back right after the trigger and before the checks, so a failing
        // check cannot leave the zero in the shared fixture.
        m_k->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TAntajaTEL = ? WHERE PalkkaVuosi = 2017"), {tel});
        QCOMPARE(m_k->dialogit, QStringList());
        QCOMPARE(m_k->viestit.naytetyt, QStringList{PuuttuvatProsentitTeksti({QStringLiteral("Työnantajan TEL")})});
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 5);
    }

    void muokkausAvaaLomakkeen()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(paa.Act_MuokkaaPalkkaa->isEnabled());
        // The current pay is 2. Editing it opens the pay entry form once more.
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        const int ennen = m_k->palkkalomakkeet;
        paa.Act_MuokkaaPalkkaa->trigger();
        QCOMPARE(m_k->palkkalomakkeet, ennen + 1);
    }

    void kopio()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        // The copy is given to Aalto through the add-pay dialog, with the same script as lisays.
        m_k->dialogi = [](QDialog &d) {
            auto &lisays = dynamic_cast<TF_LisaaPalkka &>(d);
            lisays.RxDBLookupCombo1->setCurrentIndex(lisays.RxDBLookupCombo1->findData(1));
            lisays.RxDBLookupCombo1Change();
            lisays.Btn_jatkaClick();
            return lisays.result();
        };
        paa.Act_KopioiPalkka->trigger();
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT TekijaNro FROM VN_PALKAT WHERE PalkkaNro = 6")).toInt(), 1);
        // The copy becomes pay 6 with Pvaihe 0, whatever the phase of the pay it was copied from.
        QCOMPARE(vaihe(6), 0);
    }

    void poisto()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 1));
        // The first answer is no: nothing is deleted, and only the question is recorded.
        m_k->viestit.vastaus = false;
        paa.Act_PoistaPalkka->trigger();
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 5);
        // The question names the employee and a date of the current pay, pay 1.
        QCOMPARE(m_k->viestit.kysymykset,
                 QStringList{QStringLiteral("Haluatko todella poistaa palkan: Aalto Aino 15.1.2017 ?\r\rVaroitus: "
                                            "Poistetut palkat eivät näy viranomaisilmoituksissa (mm. vuosi-ilmoitus, "
                                            "kk-valvontailmoitus, tyel-tilitys).")});
        m_k->viestit.vastaus = true;
        paa.Act_PoistaPalkka->trigger();
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE PalkkaNro = 1")).toInt(), 0);
        // After pay 1 is deleted, pays 2, 3 and 4 of 2017 remain listed.
        QCOMPARE(paa.StatusPaneeli1->text(), QStringLiteral("Näytöllä yhteensä 3 palkkaa"));
    }

    void poistaValitutIlmanMerkintoja()
    {
        TFormPaa &paa = m_k->avaa();
        paa.Act_PoistaValitut->trigger();
        QCOMPARE(m_k->viestit.naytetyt,
                 QStringList{QStringLiteral("Merkitse palkka F7- tai välilyöntinäppäimellä tai napsauta hiirellä X-kenttää.")});
        QCOMPARE(m_k->viestit.kysymykset, QStringList());
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 5);
    }

    void poistaValitut()
    {
        TFormPaa &paa = m_k->avaa();
        // Marks are set straight in VN_PALKAT, and the command acts on them.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 3)"));
        paa.Act_PoistaValitut->trigger();
        QCOMPARE(m_k->viestit.kysymykset, QStringList{QStringLiteral("Haluatko todella poistaa kaikki valitut palkat?")});
        QCOMPARE(m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT")).toInt(), 3);
        // The list now shows only the unmarked pays 2 and 4.
        QCOMPARE(m_k->listatut(), (QList<int>{2, 4}));
    }

    void maksetuksiIlmanMerkintoja_data()
    {
        QTest::addColumn<int>("palkka");
        QTest::addColumn<int>("vaihe");
        QTest::addColumn<QStringList>("viestit");
        // Pay 1 is at phase 0 and pay 3 already at 2, so both are refused with the same message
        // and left at their phase. Only pay 2, at phase 1, is moved on to 2.
        QTest::newRow("in progress") << 1 << 0 << QStringList{QStringLiteral("Hyväksy ensin palkka")};
        QTest::newRow("approved") << 2 << 2 << QStringList{};
        QTest::newRow("paid") << 3 << 2 << QStringList{QStringLiteral("Hyväksy ensin palkka")};
    }

    void maksetuksiIlmanMerkintoja()
    {
        QFETCH(int, palkka);
        TFormPaa &paa = m_k->avaa();
        // Nothing is marked, so the command acts on the current pay.
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), palkka));
        paa.Act_KuittaaMaksetuiksi->trigger();
        QTEST(vaihe(palkka), "vaihe");
        QTEST(m_k->viestit.naytetyt, "viestit");
        // Pay 4 is not current and keeps its phase 1.
        QCOMPARE(vaihe(4), 1);
    }

    void maksetuksiMerkityt()
    {
        TFormPaa &paa = m_k->avaa();
        // With pays marked, the marks decide instead of the current pay 4.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 2, 5)"));
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 4));
        paa.Act_KuittaaMaksetuiksi->trigger();
        // Marked pay 1, at phase 0, is not moved. Marked pay 2 goes from 1 to 2.
        QCOMPARE(vaihe(1), 0);
        QCOMPARE(vaihe(2), 2);
        QCOMPARE(vaihe(4), 1);
        // Pay 5, of the year before, is not listed: it is left as it was, unmarked.
        QCOMPARE(vaihe(5), 1);
        // The marks on pays 1 and 2 stay after the command.
        QCOMPARE(m_k->merkityt(), (QList<int>{1, 2}));
        // The list's own record for pay 2 also shows the new phase, not only the database.
        QCOMPARE(palkat().lookup(QStringLiteral("PalkkaNro"), 2, QStringLiteral("Pvaihe")).toInt(), 2);
    }

    // Every command on the marked pays, with a mark the list does not show:
    // pay 5 marked while its year was the pay year, or pay 2 marked and the
    // list then narrowed to the pays transferred to bookkeeping. Each acts on
    // the marked pay 4 the list shows; the other pay is kept as it was,
    // unmarked, and a mark left out by the narrowed list is told.
    void merkintaListanUlkopuolella_data()
    {
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("piilotus");
        QTest::addColumn<QString>("palkka4");
        // Each command with the expected state of pay 4. "; merkityt 4" follows when the command
        // opened a window that saw only pay 4 marked.
        const QList<QPair<QString, QString>> komennot = {
            {QStringLiteral("Toiminnot > Poista valitut palkat"), QStringLiteral("poistettu")},
            {QStringLiteral("Toiminnot > Kuittaa palkkoja maksetuiksi"), QStringLiteral("vaihe 2, tulostettu 0, X")},
            {QStringLiteral("Pikapainike > Palkkalaskelma"), QStringLiteral("vaihe 1, tulostettu 1, X")},
            {QStringLiteral("Toiminnot > Maksuaineiston luonti..."), QStringLiteral("vaihe 1, tulostettu 0, X; merkityt 4")},
            {QStringLiteral("Toiminnot > Siirto kirjanpitoon..."), QStringLiteral("vaihe 1, tulostettu 0, X; merkityt 4")},
            {QStringLiteral("Tulosteet > Useita palkkalaskelmia..."), QStringLiteral("vaihe 1, tulostettu 0, X; merkityt 4")},
            {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto työntekijöittäin"),
             QStringLiteral("vaihe 1, tulostettu 0, X; merkityt 4")},
            {QStringLiteral("Tulosteet > Palkkalajien yhteenveto > Palkkalajien yhteenveto ajalta"),
             QStringLiteral("vaihe 1, tulostettu 0, X; merkityt 4")},
        };
        // Every command is run under both ways of hiding a mark, which gives 16 rows.
        for (const QString &piilotus : {QStringLiteral("vuosi"), QStringLiteral("kp-vaihe")}) {
            for (const auto &[komento, palkka4] : komennot)
                QTest::newRow(qPrintable(komento + QStringLiteral(" / ") + piilotus)) << komento << piilotus << palkka4;
        }
    }

    void merkintaListanUlkopuolella()
    {
        QFETCH(QString, komento);
        QFETCH(QString, piilotus);
        TFormPaa &paa = m_k->avaa();
        // Must be the active window, so the F7 presses reach the grid.
        paa.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&paa));
        TallentavaTulostus tulostus;
        // A recording printer, so the print commands can run.
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        // What the other parts' windows found marked when they were opened.
        QStringList nahty;
        // Records what is marked when another window opens. With only pay 4 marked, it records
        // "merkityt 4".
        const auto nae = [this, &nahty] {
            QStringList nrot;
            for (const int nro : m_k->merkityt())
                nrot << QString::number(nro);
            nahty << QStringLiteral("merkityt ") + nrot.join(QStringLiteral(", "));
        };
        // The payment-file form is replaced by one that calls nae in its check of the marked pays
        // and stops there.
        paa.AsetaMaksuaineistonLuonti([nae] { return std::make_unique<MerkityistaTarkistava>(nae); });
        paa.AsetaKirjanpitosiirto(nae);
        for (QAction *a : {paa.Act_TulostaPalkkalaskelmia, paa.miYhteenvetoTyontekijoittain, paa.miYhteenvetoAjalta})
            paa.AsetaIkkuna(a, nae);
        // Makes the pay current in the list and presses F7 in the grid to mark it.
        const auto merkitse = [this, &paa](int nro) {
            QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), nro));
            QTest::keyClick(paa.DBGridEH_palkat, Qt::Key_F7);
        };
        // Pay 5 is hidden by the year; pay 2 is hidden by the bookkeeping filter.
        const int piilossa = piilotus == QLatin1String("vuosi") ? 5 : 2;
        if (piilotus == QLatin1String("vuosi")) {
            // The pay year changed back and forth as the basic-data window
            // changes it, the list shown again after each change.
            TPalkkavuosi(*m_k->dm, &m_k->viestit).VaihdaPalkkavuosi(PaaIkkunaKehys::Vuosi - 1);
            // In the year before, "Näytä kaikki" lists only pay 5, so pay 5 can be marked.
            QVERIFY(valikkokierros::napsauta(paa.menuBar(), QStringLiteral("Näytä > Näytä kaikki")));
            QCOMPARE(m_k->listatut(), QList<int>{5});
            merkitse(5);
            // Back in 2017, pay 5 is out of the list but still carries its mark.
            TPalkkavuosi(*m_k->dm, &m_k->viestit).VaihdaPalkkavuosi(PaaIkkunaKehys::Vuosi);
            QVERIFY(valikkokierros::napsauta(paa.menuBar(), QStringLiteral("Näytä > Näytä kaikki")));
            merkitse(4);
        } else {
            // Pays 2 and 4 are marked. The filter then leaves only pays 3 and 4 listed.
            merkitse(2);
            merkitse(4);
            QVERIFY(valikkokierros::napsauta(paa.menuBar(),
                                             QStringLiteral("Näytä > Kirjanpitovaiheen perusteella > Kirjanpitoon siirretyt")));
        }
        QCOMPARE(m_k->listatut(), piilotus == QLatin1String("vuosi") ? (QList<int>{1, 2, 3, 4}) : (QList<int>{3, 4}));
        // The status bar counts only the mark the list shows, pay 4's.
        QVERIFY2(paa.StatusPaneeli1->text().contains(QStringLiteral(", 1 palkka merkitty")), qPrintable(paa.StatusPaneeli1->text()));
        // Cleared, so the comparison at the end sees only the command's own messages.
        m_k->viestit.naytetyt.clear();

        // A "Pikapainike > " command is the speed button whose text follows the arrow.
        if (komento.startsWith(QStringLiteral("Pikapainike > "))) {
            const QString teksti = komento.section(QStringLiteral(" > "), 1);
            QToolButton *nappi = nullptr;
            for (QToolButton *b : paa.SpeedBar1->findChildren<QToolButton *>())
                if (b->text() == teksti)
                    nappi = b;
            QVERIFY(nappi);
            QVERIFY(valikkokierros::napsauta(nappi));
        } else {
            QVERIFY2(valikkokierros::napsauta(paa.menuBar(), komento), qPrintable(komento));
        }

        // Describes a pay as "poistettu" if its row is gone, otherwise as "vaihe V, tulostettu T,
        // M". M is "-" when Valittu is blank and "X" otherwise. For example, pay 4 after the
        // payment command gives "vaihe 2, tulostettu 0, X".
        const auto tila = [this](int nro) {
            if (m_k->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKAT WHERE PalkkaNro = ?"), {nro}).toInt() == 0)
                return QStringLiteral("poistettu");
            return QStringLiteral("vaihe %1, tulostettu %2, %3")
                .arg(vaihe(nro))
                .arg(m_k->arvo(QStringLiteral("SELECT Tulostettu FROM VN_PALKAT WHERE PalkkaNro = ?"), {nro}).toInt())
                .arg(m_k->arvo(QStringLiteral("SELECT Valittu FROM VN_PALKAT WHERE PalkkaNro = ?"), {nro}).toString().trimmed().isEmpty()
                         ? QStringLiteral("-") : QStringLiteral("X"));
        };
        QTEST(tila(4) + (nahty.isEmpty() ? QString() : QStringLiteral("; ") + nahty.join(QStringLiteral("; "))), "palkka4");
        // The hidden pay is untouched by the command, and its mark is removed.
        QCOMPARE(tila(piilossa), QStringLiteral("vaihe 1, tulostettu 0, -"));
        // Only a mark hidden by the narrowed list is reported. A mark left behind by the year
        // change passes without a message.
        const QStringList kerrottu = piilotus == QLatin1String("vuosi")
                                         ? QStringList()
                                         : QStringList{QStringLiteral("Yksi merkitty palkka ei näy listalla (toinen palkkavuosi "
                                                                      "tai rajaus). Toiminto ei koske sitä, ja sen merkintä poistettiin.")};
        QCOMPARE(m_k->viestit.naytetyt, kerrottu);
    }

    void palkkalaskelmaOdottaaTulostusta()
    {
        TFormPaa &paa = m_k->avaa();
        // The single-slip action stays disabled until a printer is set.
        QVERIFY(!paa.Act_TulostaPalkkalaskelma->isEnabled());
        TallentavaTulostus tulostus;
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        QVERIFY(paa.Act_TulostaPalkkalaskelma->isEnabled());
    }

    void palkkalaskelma()
    {
        TFormPaa &paa = m_k->avaa();
        TallentavaTulostus tulostus;
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        // A failed print sets no pay as printed.
        tulostus.tulostettu = false;
        paa.Act_TulostaPalkkalaskelma->trigger();
        QCOMPARE(tulostetut(), QList<int>());
        tulostus.tulostettu = true;
        paa.Act_TulostaPalkkalaskelma->trigger();
        // Both triggers printed the current pay 2 on its own, and the multi-slip call was not
        // used.
        QCOMPARE(tulostus.yksittaiset, (QList<int>{2, 2}));
        QCOMPARE(tulostus.valitut, 0);
        QCOMPARE(tulostetut(), QList<int>{2});
    }

    void palkkalaskelmatMerkityista()
    {
        TFormPaa &paa = m_k->avaa();
        TallentavaTulostus tulostus;
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        // Marks on 1, 3 and 5 take precedence over the current pay 2, which is not printed.
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 3, 5)"));
        QVERIFY(palkat().locate(QStringLiteral("PalkkaNro"), 2));
        paa.Act_TulostaPalkkalaskelma->trigger();
        QCOMPARE(tulostus.yksittaiset, QList<int>());
        QCOMPARE(tulostus.valitut, 1);
        // Pay 5, of the year before, left marked is neither printed nor marked printed.
        QCOMPARE(tulostetut(), (QList<int>{1, 3}));
        Query &laskelmat = *m_k->dm->kysely(QStringLiteral("QueryTulostettavatLaskelmat"));
        // The query keeps the two rows it printed, pays 1 and 3.
        QCOMPARE(laskelmat.recordCount(), 2);
    }

    // A marked pay whose slip the hub left out (it has no rows) is neither
    // set printed nor passed over in silence.
    void palkkalaskelmatIlmanRiveja()
    {
        TFormPaa &paa = m_k->avaa();
        TallentavaTulostus tulostus;
        // The slip of pay 3 is left out by the recording printer.
        tulostus.ilmanRiveja = {3};
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (1, 3)"));
        paa.Act_TulostaPalkkalaskelma->trigger();
        QCOMPARE(tulostus.valitut, 1);
        // Only pay 1 is set printed. Pay 3 is named in the message instead.
        QCOMPARE(tulostetut(), QList<int>{1});
        QCOMPARE(m_k->viestit.naytetyt,
                 QStringList{QStringLiteral("Näiden palkkojen palkkalaskelmat jäivät tulostamatta (palkan numero): 3.")});
    }

    void valitutPalkatIlmanMerkintoja()
    {
        TFormPaa &paa = m_k->avaa();
        TallentavaTulostus tulostus;
        paa.AsetaPalkkalaskelmanTulostus(&tulostus);
        paa.Act_TulostaValitutPalkat->trigger();
        QCOMPARE(m_k->viestit.naytetyt, QStringList{QStringLiteral("Yhtään palkkaa ei ole merkitty!")});
        // With no marks, the printer is not called at all.
        QCOMPARE(tulostus.valitut, 0);
    }

    void maksuaineisto_data()
    {
        QTest::addColumn<QString>("merkityt");
        QTest::addColumn<QStringList>("viestit");
        QTest::addColumn<QStringList>("kutsut");
        // The marked pay numbers, as text for an IN clause. An empty string means nothing is
        // marked.
        QTest::newRow("no marks") << ""
                                  << QStringList{QStringLiteral("Yhtään palkkaa ei ole merkitty!\rMerkitse palkka F7- tai "
                                                                "välilyöntinäppäimellä tai napsauta hiirellä X-kenttää.")}
                                  << QStringList{};
        // Pay 1, at phase 0, makes the whole mark set fail the approval check. The form's check is
        // then not called.
        QTest::newRow("one in progress") << "1, 2"
                                         << QStringList{QStringLiteral("Merkittyjen palkkojen tulee olla hyväksyttyjä.\r"
                                                                       "Hyväksy palkat tai poista ylimääräiset merkinnät, "
                                                                       "ja yritä uudelleen.")}
                                         << QStringList{};
        // With approved pays only, the form is checked and then shown, in that order.
        QTest::newRow("approved") << "2, 4" << QStringList{}
                                  << QStringList{QStringLiteral("tarkista"), QStringLiteral("nayta")};
    }

    void maksuaineisto()
    {
        QFETCH(QString, merkityt);
        TFormPaa &paa = m_k->avaa();
        // The action is disabled until a factory is set.
        QVERIFY(!paa.Act_Maksuaineisto->isEnabled());
        QStringList kutsut;
        paa.AsetaMaksuaineistonLuonti([&kutsut] { return std::make_unique<TallentavaMaksuaineisto>(kutsut); });
        // Skipped when empty, because "IN ()" is not valid SQL.
        if (!merkityt.isEmpty())
            m_k->sql(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE PalkkaNro IN (%1)").arg(merkityt));
        paa.Act_Maksuaineisto->trigger();
        QTEST(m_k->viestit.naytetyt, "viestit");
        QTEST(kutsut, "kutsut");
    }

    void kirjanpitosiirto()
    {
        TFormPaa &paa = m_k->avaa();
        QVERIFY(!paa.Act_SiirtoKirjanpitoon->isEnabled());
        int kutsut = 0;
        paa.AsetaKirjanpitosiirto([&kutsut] { ++kutsut; });
        // Setting the transfer function enables the action. Triggering it calls the function once.
        QVERIFY(paa.Act_SiirtoKirjanpitoon->isEnabled());
        paa.Act_SiirtoKirjanpitoon->trigger();
        QCOMPARE(kutsut, 1);
    }

    void odottavatValinnatPoissaKaytosta()
    {
        TFormPaa &paa = m_k->avaa();
        // These actions are expected to be shown but disabled.
        for (QAction *a : {paa.Act_TulostaPalkkalista, paa.Act_Kausiveroilmoitus,
                           paa.Act_SiirtoKirjanpitoon, paa.Act_Paivakirja, paa.Act_TyoaikaYllapito, paa.Act_VuosiIlmoitus})
            QVERIFY2(!a->isEnabled() && a->isVisible(), qPrintable(a->objectName()));
        // These actions are expected to be enabled in the opened window.
        for (QAction *a : {paa.Act_Yritystiedot, paa.Act_PalkkaKuittaus, paa.Act_PoistaValitut, paa.Act_KuittaaMaksetuiksi, paa.Act_Lopeta,
                           paa.OhjTietoja, paa.Act_OhjeSisallys})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
    }

    // A narrow window hides the last speed buttons behind the bar's arrow;
    // no button is squeezed below its caption, enabled or not.
    void pikapainikkeetNayttavatOtsikkonsa()
    {
        TFormPaa &paa = m_k->avaa();
        const QList<QToolButton *> painikkeet = paa.SpeedBar1->findChildren<QToolButton *>();
        // At least ten buttons, so the narrower widths really push some of them behind the arrow.
        QVERIFY(painikkeet.size() >= 10);
        // Widths from 500 to 1200 pixels in steps of 50, which is 15 widths.
        for (int leveys = 500; leveys <= 1200; leveys += 50) {
            paa.resize(leveys, paa.height());
            // Lets the resize and the bar's relayout take effect before the widths are read.
            QCoreApplication::processEvents();
            for (const QToolButton *b : painikkeet) {
                // Hidden buttons and buttons without text are skipped. Each remaining one must be
                // at least as wide as its caption.
                if (b->isVisible() && !b->text().isEmpty())
                    QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()),
                             qPrintable(QStringLiteral("%1 at %2").arg(b->text()).arg(leveys)));
            }
        }
    }
};

// The test's main function. The moc include is needed because Q_OBJECT classes are declared in
// this .cpp file.
VX_TEST_MAIN(TestPalkkaKomennot)
#include "tst_palkkakomennot.moc"
