/*
 * Drives the diary window's report dialogs as a user would and checks the printouts, read back as
 * text. Each test builds a PaivakirjaKehys and opens the diary through kaytaPaivakirjaa. It
 * registers with kunAuki a handler for the dialog expected next, and only then triggers the menu
 * action found by object name; a dialog that opens another registers the inner handler before
 * pressing the button that opens it. Inside a handler, pdfiin() is called before the click that
 * prints, so the report lands in the temporary folder's single PDF file, which pdfTeksti reads and
 * rivitSanoina splits into lines. Viestivahti gathers the messages shown and Tulostusvahti counts
 * print setups opened while they live, and most results are copied into locals and compared after
 * the diary closes.
 */
#include "tekstitmahtuvat.h"
#include "data/vnquery.h"
#include "diary/tjapvm.h"
#include "diary/tulostapoimijaluettelo.h"
#include "diary/tulostayhteenveto.h"
#include "framework/controls/pvmedit.h"
#include "framework/print/kqsetupform.h"
#include "framework/rasti.h"
#include "framework/tulostapdfiin.h"
#include "paivakirjakehys.h"
#include "payroll/yhteiset/tyontekijanvalinta.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"
#include "platform/report/reportsystem.h"
#include "printing/raporttiteksti.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTimer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

namespace {

// The period dialog answered with the month the clock is in (June 2017).
void kesakuu(TFormNaytaPaivamaaralla &d)
{
    // The month is chosen before OK, so the dialog is accepted with the month period; callers set
    // the print target with pdfiin() before calling this, as OK is the click that prints.
    QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
}

// Clicks a row of a grid, with Ctrl to add it to the chosen rows or take it off.
void klikkaaRivia(TKQDBGrid &g, int rivi, Qt::KeyboardModifiers napit = Qt::ControlModifier)
{
    // The click lands at the centre of the row's first-column cell, in viewport coordinates as
    // mouseClick on viewport() expects. With the default Ctrl the row is toggled in the selection;
    // a caller passing Qt::NoModifier makes a plain click, which the second summary uses to leave
    // a single site chosen.
    const QRect alue = g.visualRect(g.model()->index(rivi, 0));
    QTest::mouseClick(g.viewport(), Qt::LeftButton, napit, alue.center());
}

// The date range `alku` - `loppu` typed into the period dialog.
void jaksoksi(TFormNaytaPaivamaaralla &d, const QString &alku, const QString &loppu)
{
    // Date mode is chosen first so the two date fields count. Each field gets focus and Ctrl+A
    // selects what it holds, so the typed date replaces the old text instead of being added to it;
    // the start is typed before the end.
    QTest::mouseClick(d.rbPvm, Qt::LeftButton);
    for (const auto &[kentta, teksti] : {std::pair {d.dtPickerJaksoAlku, alku}, std::pair {d.dtPickerJaksoLoppu, loppu}}) {
        kentta->setFocus();
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(kentta, teksti);
    }
}

// Types `teksti` over the year box's number, as a person replacing it.
void kirjoitaVuosi(TFormNaytaPaivamaaralla &d, const QString &teksti)
{
    // The box gets focus with a mouse reason, as if clicked into, and Ctrl+A selects its number so
    // the typed text replaces it. The text is typed key by key and not checked here, which lets
    // the refused-year tests put 1999 or 3001 in the box.
    d.udVuosi->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(d.udVuosi, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(d.udVuosi, teksti);
}

// While it lives, a print setup that opens is counted and cancelled: a
// command that must not print is caught printing.
class Tulostusvahti : public QObject {
public:
    // A timer is polled rather than a signal awaited because a modal print setup runs its own
    // event loop and blocks the code that opened it, while the 10 ms timeouts still fire inside
    // that loop. Only a modal TKQSetupForm is counted and rejected; other modal widgets are left
    // alone.
    Tulostusvahti()
    {
        m_ajastin.setInterval(10);
        QObject::connect(&m_ajastin, &QTimer::timeout, this, [this] {
            if (auto *d = qobject_cast<TKQSetupForm *>(QApplication::activeModalWidget())) {
                ++avatut;
                d->reject();
            }
        });
        m_ajastin.start();
    }
    // Number of print setups caught since construction; the tests copy it out while the watcher
    // lives and expect 0.
    int avatut = 0;

private:
    // Owned by the watcher, so the polling ends when the watcher is destroyed; tests that print
    // afterwards keep the watcher in an inner block so it is gone before a print meant to succeed,
    // which it would otherwise cancel.
    QTimer m_ajastin;
};

} // namespace

// The diary window's printouts as a person makes them: the menu entries,
// their dialogs typed into and clicked, the printouts read back from PDF.
class TestPaivakirjatulostedialogit : public QObject {
    Q_OBJECT

    QTemporaryDir m_kansio;

    // Answers the print setup of the next report with a PDF file; gives the file.
    QString pdfiin() { return tulostaPdfiin(m_kansio.filePath(QStringLiteral("paivakirja.pdf"))); }

    // Looks up the diary's QAction by object name among the window's children. A missing action
    // ends the whole run with qFatal, naming the action, rather than letting the caller trigger
    // through a null pointer.
    static QAction *toiminto(TFormPaivakirja &p, const char *nimi)
    {
        auto *a = p.findChild<QAction *>(QString::fromLatin1(nimi));
        if (!a)
            qFatal("toiminto puuttuu: %s", nimi);
        return a;
    }

private slots:
    void initTestCase()
    {
        // Every report's PDF is written into this temporary folder, so nothing can run without it;
        // a file named Vexaro.rav must also sit beside the test executable.
        QVERIFY(m_kansio.isValid());
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/Vexaro.rav")));
        // Reading the printouts back is made to depend on pdftotext here: when it is not on the
        // path, QSKIP in initTestCase skips every test of the class.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext puuttuu");
    }

    // The report dialogs at their opening size, the quantities after a search.
    void kuvat()
    {
        // Each dialog's handler is registered before its action is triggered, and each handler
        // closes its dialog with Cancel or B_pois so the next action starts again from the diary
        // window; tekstitMahtuvat gets the dialog and a name of its own for each one.
        PaivakirjaKehys k;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaTulostaYhteenveto>([](TFormPaivakirjaTulostaYhteenveto &d) {
                tekstitMahtuvat(d, QStringLiteral("PaivakirjaTulostaYhteenveto"));
                QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaYhteenveto")->trigger();
            kunAuki<TFormTulostaPoimijaluettelo>([](TFormTulostaPoimijaluettelo &d) {
                tekstitMahtuvat(d, QStringLiteral("TulostaPoimijaluettelo"));
                QTest::mouseClick(d.ButtonCancel, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaPoimijaluettelo")->trigger();
            kunAuki<TTjaPvm>([](TTjaPvm &d) {
                // The quantities dialog is checked after a month's search, so its type list has
                // rows when tekstitMahtuvat looks at it.
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                tekstitMahtuvat(d, QStringLiteral("TjaPvm"));
                QTest::mouseClick(d.B_pois, Qt::LeftButton);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
    }

    // Runs erittely once with the average-price box ticked and once without.
    void erittely_data()
    {
        QTest::addColumn<bool>("keskihinta");
        QTest::newRow("with average prices") << true;
        QTest::newRow("without average prices") << false;
    }

    // "Erittely työntekijälle": the picker comes preset to the current row's
    // worker; the period's check box decides the average prices.
    void erittely()
    {
        QFETCH(bool, keskihinta);
        PaivakirjaKehys k;
        QString pdf;
        int esivalittu = 0;
        bool ruutuNakyy = false;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            // The diary's current row is moved to event Tunnus 5; the picker must open preset to
            // that event's worker, number 2, whom the printout then names as Berg Bo.
            QVERIFY(p.QueryPKGrid->locate(QStringLiteral("Tunnus"), 5));
            // The picker's OK opens the period dialog, so that dialog's handler is registered
            // inside the picker's handler, before OK is clicked.
            kunAuki<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
                esivalittu = d.TekijaNro;
                QVERIFY(d.CheckBox_All->isVisible());
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
                kunAuki<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &j) {
                    ruutuNakyy = j.CB_NaytaKeskiHinta->isVisible();
                    // The box is first set opposite to keskihinta so that rasti's change, made as
                    // by the user, is what brings it to the state the printout is checked against.
                    j.CB_NaytaKeskiHinta->setChecked(!keskihinta);
                    rasti(j.CB_NaytaKeskiHinta);
                    pdf = pdfiin();
                    kesakuu(j);
                });
            });
            toiminto(p, "Act_TulostaPaivaansioerittely")->trigger();
        });
        // These checks run after the diary has closed, on the values the handlers copied out.
        QCOMPARE(esivalittu, 2);
        QVERIFY(ruutuNakyy);
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("Työntekijä: Berg Bo")), qPrintable(teksti));
        // No "Aalto" anywhere shows that only the preset worker was printed.
        QVERIFY(!teksti.contains(QStringLiteral("Aalto")));
        QCOMPARE(teksti.contains(QStringLiteral("Keskihinta")), keskihinta);
        // The line is matched whole after rivitSanoina: date, type, quantity, then " 0,000" only
        // when the average price is printed, then two zero amounts; with keskihinta false it is
        // DateToStr(10.6.2017) followed by " Herne 4,00 kg 0,00 0,00".
        QVERIFY(rivitSanoina(teksti).contains(DateToStr(QDate(2017, 6, 10)) + QStringLiteral(" Herne 4,00 kg") + (keskihinta ? " 0,000" : "")
                                              + QStringLiteral(" 0,00 0,00")));
    }

    // "Tulosta kaikki työntekijät": every worker of the period, a page each.
    void erittelyKaikille()
    {
        PaivakirjaKehys k;
        QString pdf;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormTyontekijanValinta>([&](TFormTyontekijanValinta &d) {
                // Ticking CheckBox_All makes the picker's OK cover every worker of the period, so
                // no diary row is located first.
                rasti(d.CheckBox_All);
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
                kunAuki<TFormNaytaPaivamaaralla>([&](TFormNaytaPaivamaaralla &j) {
                    pdf = pdfiin();
                    kesakuu(j);
                });
            });
            toiminto(p, "Act_TulostaPaivaansioerittely")->trigger();
        });
        // Pages of the read-back text are separated by form feeds; SkipEmptyParts drops the empty
        // piece after the last one, so two workers give exactly two pages, Aalto's first and
        // Berg's second.
        const QStringList sivut = pdfTeksti(pdf).split(u'\f', Qt::SkipEmptyParts);
        QCOMPARE(sivut.size(), 2);
        QVERIFY2(sivut[0].contains(QStringLiteral("Työntekijä: Aalto Aino")), qPrintable(sivut[0]));
        QVERIFY2(sivut[1].contains(QStringLiteral("Työntekijä: Berg Bo")), qPrintable(sivut[1]));
    }

    // "Yhteenveto": every row of both lists chosen at first; a type taken
    // off limits the summary, a list with nothing chosen limits nothing,
    // and the work-site column follows the check box.
    void yhteenveto()
    {
        PaivakirjaKehys k;
        QString pdf;
        QString vihje;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaTulostaYhteenveto>([&](TFormPaivakirjaTulostaYhteenveto &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Päivätapahtumien yhteenveto"));
                QCOMPARE(d.ButtonOK->text(), QStringLiteral("&Tulosta"));
                // On opening both types are chosen and so is every work site: the site grid's
                // chosen rows equal the site query's record count.
                QCOMPARE(d.GridTLajit->selectionModel()->selectedRows().size(), 2);
                QCOMPARE(d.GridTyokohteet->selectionModel()->selectedRows().size(), d.QueryTyokohteet->recordCount());
                QVERIFY(d.CheckBoxErittele->isChecked());
                // The status bar's hint is copied now and compared after the diary closes.
                vihje = d.StatusBar1->currentMessage();
                // Herne off; every work site off, one by one.
                klikkaaRivia(*d.GridTLajit, 1);
                // With no site chosen the site list limits nothing, which the 18 kg total below
                // shows, the deleted site included.
                for (int r = 0; r < d.QueryTyokohteet->recordCount(); ++r)
                    klikkaaRivia(*d.GridTyokohteet, r);
                QVERIFY(!d.GridTyokohteet->selectionModel()->hasSelection());
                // CheckBoxErittele starts ticked, so this one change turns the site column off,
                // which is why "Työkohde" is missing from the first printout.
                rasti(d.CheckBoxErittele);
                // Month period and print target are set before the click on "&Tulosta", which
                // prints.
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                pdf = pdfiin();
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaYhteenveto")->trigger();
        });
        QCOMPARE(vihje, QStringLiteral("Useiden rivien valinta: Paina Ctrl ja klikkaa hiirellä"));
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("Mansikka")), qPrintable(teksti));
        QVERIFY(!teksti.contains(QStringLiteral("Herne")));
        QVERIFY(!teksti.contains(QStringLiteral("Työkohde")));
        // Every site, also the deleted one of event 4: 10 + 5 + 3 kilos of strawberries.
        QVERIFY2(rivitSanoina(teksti).contains(QStringLiteral("Mansikka yhteensä 18,00 kg 0,00 0,00")), qPrintable(teksti));

        // With the sites itemised, one site chosen.
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            // A second opening of the diary over the same data gets a fresh dialog with its
            // opening choices, so the site column is on again and both types are chosen.
            kunAuki<TFormPaivakirjaTulostaYhteenveto>([&](TFormPaivakirjaTulostaYhteenveto &d) {
                // locate moves the site query to site Tunnus 1, and recNo() - 1 turns its record
                // number into the grid row, the code taking recNo to count from 1; -1 stands for
                // not found and fails the next check.
                const int rivi = d.QueryTyokohteet->locate(QStringLiteral("Tunnus"), 1) ? d.QueryTyokohteet->recNo() - 1 : -1;
                QVERIFY(rivi >= 0);
                // A click without Ctrl replaces the opening selection of every site by this row,
                // so only Pelto A is summed: 15 kg of strawberries there, against 18 over all
                // sites.
                klikkaaRivia(*d.GridTyokohteet, rivi, Qt::NoModifier);
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                pdf = pdfiin();
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaYhteenveto")->trigger();
        });
        const QString kohteittain = pdfTeksti(pdf);
        QVERIFY2(kohteittain.contains(QStringLiteral("Työkohde")), qPrintable(kohteittain));
        QVERIFY(kohteittain.contains(QStringLiteral("Pelto A")));
        QVERIFY(!kohteittain.contains(QStringLiteral("Pelto B")));
        QVERIFY(rivitSanoina(kohteittain).contains(QStringLiteral("Mansikka yhteensä 15,00 kg 0,00 0,00")));
        QVERIFY(rivitSanoina(kohteittain).contains(QStringLiteral("Herne yhteensä 4,00 kg 0,00 0,00")));
    }

    // A year typed that the period dialog refuses (either side of its range)
    // stops the summary's "Tulosta": the refusal is shown, nothing is
    // printed and the dialog waits with the text for its correction; the
    // corrected year prints.
    void yhteenvetoHylatyllaVuodella_data()
    {
        // One year below and one above the range the dialog accepts; both must be refused the same
        // way.
        QTest::addColumn<QString>("vuosi");
        QTest::newRow("alle alarajan") << "1999";
        QTest::newRow("yli ylärajan") << "3001";
    }

    void yhteenvetoHylatyllaVuodella()
    {
        QFETCH(QString, vuosi);
        PaivakirjaKehys k;
        QString pdf;
        QStringList viestit;
        int tulostuksia = -1;
        bool auki = false;
        QString jaljella;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormPaivakirjaTulostaYhteenveto>([&](TFormPaivakirjaTulostaYhteenveto &d) {
                // A failed step may leave the refused year in its box: the
                // window is closed as a test giving up.
                const auto sulje = qScopeGuard([&d] { suljeKesken(&d); });
                {
                    // Both watchers live only in this block, so they stop before the corrected
                    // year prints; otherwise that print's setup would be counted and cancelled
                    // too.
                    Viestivahti vahti;
                    Tulostusvahti tulostus;
                    kirjoitaVuosi(d, vuosi);
                    QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
                    // The refusal appears after the click, so the check waits until the message
                    // watcher has seen at least one message.
                    QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                    viestit = vahti.nahdyt;
                    tulostuksia = tulostus.avatut;
                    // Visibility and the box's text are read while the dialog is still up, showing
                    // that it stayed open with the refused year awaiting correction.
                    auki = d.isVisible();
                    jaljella = d.udVuosi->text();
                }
                // 2017 is in range, so this click must print; pdfiin() is set before it.
                kirjoitaVuosi(d, QStringLiteral("2017"));
                pdf = pdfiin();
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaYhteenveto")->trigger();
        });
        QCOMPARE(tulostuksia, 0);
        QVERIFY(auki);
        QCOMPARE(jaljella, vuosi);
        // Each message must start with "Vuosi:" and the refused year in double quotes; the
        // QTRY_VERIFY above ensured there was at least one.
        for (const QString &viesti : viestit)
            QVERIFY2(viesti.startsWith(QStringLiteral("Vuosi: \"") + vuosi + u'"'), qPrintable(viesti));
        const QString teksti = pdfTeksti(pdf);
        QVERIFY2(teksti.contains(QStringLiteral("Mansikka")), qPrintable(teksti));
    }

    // "Määrät työntekijöittäin": a refused year stops each of its commands
    // before it searches or prints; a search made before stays as it was.
    void maaratHylatyllaVuodella_data()
    {
        QTest::addColumn<QString>("komento");
        QTest::addColumn<QString>("vuosi");
        // Six rows, each refused year with each of the three commands, named by command and year.
        for (const char *vuosi : {"1999", "3001"}) {
            for (const char *komento : {"Etsi tapahtumat", "Tulosta 8 esimmäistä", "Tulosta valitut"})
                QTest::addRow("%s %s", komento, vuosi) << QString::fromUtf8(komento) << QString::fromLatin1(vuosi);
        }
    }

    void maaratHylatyllaVuodella()
    {
        QFETCH(QString, komento);
        QFETCH(QString, vuosi);
        PaivakirjaKehys k;
        QStringList viestit;
        int tulostuksia = -1;
        bool valitutKaytossa = false;
        int riveja = -1;
        int riveja0 = -1;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                // The refused year stays in its box: the window is closed
                // as a test giving up.
                const auto sulje = qScopeGuard([&d] { suljeKesken(&d); });
                // "Tulosta valitut" is enabled only after a search, so for that command a month is
                // searched first; without it the click would not reach the year check.
                if (komento == QStringLiteral("Tulosta valitut")) {
                    QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                    QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                    QVERIFY(d.B_jatka->isEnabled());
                }
                // The type grid may have no model before a search, which counts as 0 rows; the
                // count is compared with the one after the refused command.
                riveja0 = d.GridTLajit->model() ? d.GridTLajit->model()->rowCount() : 0;
                QPushButton *nappi = nullptr;
                // The button is found by its visible text among the dialog's push buttons; with
                // several matches the last one found is used, and none fails the check below.
                for (QPushButton *b : d.findChildren<QPushButton *>()) {
                    if (b->text() == komento)
                        nappi = b;
                }
                QVERIFY(nappi);
                Viestivahti vahti;
                Tulostusvahti tulostus;
                kirjoitaVuosi(d, vuosi);
                QTest::mouseClick(nappi, Qt::LeftButton);
                QTRY_VERIFY(!vahti.nahdyt.isEmpty());
                viestit = vahti.nahdyt;
                tulostuksia = tulostus.avatut;
                // Button state and row count after the refusal must match those before it:
                // enabled, with the searched rows kept, only in the searched case.
                valitutKaytossa = d.B_jatka->isEnabled();
                riveja = d.GridTLajit->model() ? d.GridTLajit->model()->rowCount() : 0;
                QCOMPARE(d.udVuosi->text(), vuosi);
                QVERIFY(d.isVisible());
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QCOMPARE(tulostuksia, 0);
        for (const QString &viesti : viestit)
            QVERIFY2(viesti.startsWith(QStringLiteral("Vuosi: \"") + vuosi + u'"'), qPrintable(viesti));
        QCOMPARE(riveja, riveja0);
        QCOMPARE(valitutKaytossa, komento == QStringLiteral("Tulosta valitut"));
    }

    // "Poimijaluettelo" prints the hub's pickers list with the order chosen.
    void poimijaluettelo()
    {
        PaivakirjaKehys k;
        // Picker numbers become 20 + worker number, so worker 1 is picker 21 and worker 2 picker
        // 22, which tells the two number columns apart in the printout.
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET PoimijaNro = 20 + TekijaNro"));
        QString pdf;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TFormTulostaPoimijaluettelo>([&](TFormTulostaPoimijaluettelo &d) {
                QCOMPARE(d.windowTitle(), QStringLiteral("Poimijaluettelon tulostus"));
                // Opening choices: only pickers, no worker number, sorted by picker number.
                QVERIFY(d.CheckBoxVainPoimijat->isChecked());
                QVERIFY(!d.CheckBoxTekijaNro->isChecked());
                QCOMPARE(d.ComboLajittelu->currentText(), QStringLiteral("Poimijanumero"));
                // The worker-number box starts unticked, so rasti adds that column, giving lines
                // such as "21 1 Aalto Aino".
                rasti(d.CheckBoxTekijaNro);
                pdf = pdfiin();
                QTest::mouseClick(d.ButtonOK, Qt::LeftButton);
            });
            toiminto(p, "Act_TulostaPoimijaluettelo")->trigger();
        });
        const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
        QVERIFY2(rivit.contains(QStringLiteral("21 1 Aalto Aino")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("22 2 Berg Bo")));
    }

    // "Määrät työntekijöittäin": the search lists the period's types, all
    // chosen; one taken off, "Tulosta valitut" prints the other. A search
    // of a period without events says so, empties the list and leaves
    // "Tulosta valitut" disabled.
    void maarat()
    {
        PaivakirjaKehys k;
        QString pdf;
        QStringList lajit;
        QString viesti;
        bool alussaPois = false, tyhjaPois = false;
        int tyhjanRivit = -1;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                // Before any search "Tulosta valitut" is disabled and the button panel hidden.
                alussaPois = !d.B_jatka->isEnabled();
                QVERIFY(!d.PanelButtons->isVisible());
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                // Type names are read from the query by record; the click below uses a name's
                // index in this list as the grid row, so the two orders are taken to agree.
                for (int r = 0; r < d.QueryTLajit->recordCount(); ++r)
                    lajit << d.QueryTLajit->valueAt(r, d.QueryTLajit->fieldByName(QStringLiteral("Nimi")).index()).toString();
                QCOMPARE(d.GridTLajit->selectionModel()->selectedRows().size(), 2);
                QVERIFY(d.B_jatka->isEnabled());
                // Mansikka off.
                klikkaaRivia(*d.GridTLajit, lajit.indexOf(QStringLiteral("Mansikka")));
                pdf = pdfiin();
                // With Mansikka off, "Tulosta valitut" prints only Herne's column, with Aino at
                // 7,00 and Bo at 4,00, and ValitutTila is set after it.
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                QVERIFY(d.ValitutTila);

                // A year without events.
                d.udVuosi->setValue(2015);
                QTest::mouseClick(d.rbVuosi, Qt::LeftButton);
                // The empty search shows a message box, so its handler is registered before
                // B_Tutki is clicked; it keeps the text and accepts.
                kunAuki<QMessageBox>([&](QMessageBox &m) {
                    viesti = m.text();
                    m.accept();
                });
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                // After the empty search "Tulosta valitut" is disabled again and the list has no
                // rows.
                tyhjaPois = !d.B_jatka->isEnabled();
                tyhjanRivit = d.GridTLajit->model()->rowCount();
                QTest::mouseClick(d.B_pois, Qt::LeftButton);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QVERIFY(alussaPois);
        QCOMPARE(lajit.size(), 2);
        QCOMPARE(viesti, QStringLiteral("Ei tapahtumia ajanjaksolla. Tee uusi haku."));
        QVERIFY(tyhjaPois);
        QCOMPARE(tyhjanRivit, 0);
        const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
        QVERIFY2(rivit.contains(QStringLiteral("Nro Nimi Herne")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("1 Aalto Aino 7,00")));
        QVERIFY(rivit.contains(QStringLiteral("2 Berg Bo 4,00")));
        QVERIFY(!rivit.join(u'\n').contains(QStringLiteral("Mansikka")));
    }

    // "Tulosta valitut" prints the period on the screen: one typed since the
    // search is refused, naming both periods, and nothing is printed; once
    // searched, the new period is printed.
    void maaratValitutHaunJaksolta()
    {
        PaivakirjaKehys k;
        QString pdf;
        QStringList viestit;
        int tulostuksia = -1;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                // The guard closes the dialog with B_poisClick on any way out of the handler,
                // including after the last print, since nothing else here closes it.
                const auto sulje = qScopeGuard([&d] {
                    if (d.isVisible())
                        d.B_poisClick();
                });
                // The same steps as jaksoksi with 1.6.2017 and 2.6.2017, then a search of that
                // period.
                QTest::mouseClick(d.rbPvm, Qt::LeftButton);
                for (const auto &[kentta, teksti] : {std::pair {d.dtPickerJaksoAlku, "1.6.2017"},
                                                     std::pair {d.dtPickerJaksoLoppu, "2.6.2017"}}) {
                    kentta->setFocus();
                    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
                    QTest::keyClicks(kentta, QString::fromLatin1(teksti));
                }
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                QVERIFY(d.B_jatka->isEnabled());
                // The end moved on without a search.
                d.dtPickerJaksoLoppu->setFocus();
                QTest::keyClick(d.dtPickerJaksoLoppu, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d.dtPickerJaksoLoppu, QStringLiteral("10.6.2017"));
                {
                    // Watchers scoped to the refused click only, so the print after the later
                    // search is not cancelled.
                    Viestivahti vahti;
                    Tulostusvahti tulostus;
                    QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                    viestit = vahti.nahdyt;
                    tulostuksia = tulostus.avatut;
                }
                // The refusal keeps ValitutTila, the enabled button and the newly typed end, so
                // only a new search is needed.
                QVERIFY(d.ValitutTila);
                QVERIFY(d.B_jatka->isEnabled());
                QCOMPARE(d.dtPickerJaksoLoppu->text(), QStringLiteral("10.6.2017"));
                // Searching 1.6.-10.6. makes the listed period equal the typed one, so this print
                // is accepted.
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                pdf = pdfiin();
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QCOMPARE(tulostuksia, 0);
        QCOMPARE(viestit, QStringList {QStringLiteral(
                              "Aikaväli 1.6.2017 - 10.6.2017 ei ole sama kuin haun 1.6.2017 - 2.6.2017, jonka "
                              "tapahtumalajit luettelo näyttää. Hae aikavälin tapahtumat ensin painikkeella \"Etsi "
                              "tapahtumat\", valitse lajit ja tulosta sitten.")});
        // Events of 3.6. and 10.6. counted: Aino's strawberries 10 + 3, Bo's peas 4.
        const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
        QVERIFY2(rivit.contains(QStringLiteral("1 Aalto Aino 13,00 7,00")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("2 Berg Bo 5,00 4,00")));
    }

    // While the list shows a search, "Tulosta valitut" prints the types
    // chosen in it at that moment, every time; a period changed after the
    // prints is refused as before the first one.
    void maaratValitutJokaKerta()
    {
        PaivakirjaKehys k;
        QStringList tulosteet;
        QStringList viestit;
        int tulostuksia = -1;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                const auto sulje = qScopeGuard([&d] {
                    if (d.isVisible())
                        d.B_poisClick();
                });
                jaksoksi(d, QStringLiteral("1.6.2017"), QStringLiteral("10.6.2017"));
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                QCOMPARE(d.GridTLajit->model()->rowCount(), 2);
                // Prints with the current choice and reads the file at once, since every print
                // reuses one file name and the next overwrites it. Only the heading and the lines
                // starting with a number and a space, the worker rows, are kept, joined with "|".
                const auto tulosta = [&] {
                    const QString pdf = pdfiin();
                    QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                    const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
                    tulosteet << rivit.filter(QRegularExpression(QStringLiteral("^(Nro Nimi|\\d+ )"))).join(u'|');
                };
                int mansikka = -1;
                for (int r = 0; r < d.QueryTLajit->recordCount(); ++r) {
                    if (d.QueryTLajit->valueAt(r, d.QueryTLajit->fieldByName(QStringLiteral("Nimi")).index()).toString()
                        == QStringLiteral("Mansikka"))
                        mansikka = r;
                }
                QVERIFY(mansikka >= 0);
                // The first print has both types; Mansikka off leaves Herne; Mansikka chosen again
                // comes after Herne, so the third heading is "Nro Nimi Herne Mansikka" and Aino's
                // figures read 7,00 13,00.
                tulosta();
                klikkaaRivia(*d.GridTLajit, mansikka);
                tulosta();
                klikkaaRivia(*d.GridTLajit, mansikka);
                tulosta();
                // The end moved on without a search.
                d.dtPickerJaksoLoppu->setFocus();
                QTest::keyClick(d.dtPickerJaksoLoppu, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(d.dtPickerJaksoLoppu, QStringLiteral("3.6.2017"));
                // No inner block here: nothing is printed after the refused click, so the watchers
                // may live to the handler's end.
                Viestivahti vahti;
                Tulostusvahti tulostus;
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                viestit = vahti.nahdyt;
                tulostuksia = tulostus.avatut;
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QCOMPARE(tulosteet, (QStringList {
                                QStringLiteral("Nro Nimi Mansikka Herne|1 Aalto Aino 13,00 7,00|2 Berg Bo 5,00 4,00"),
                                QStringLiteral("Nro Nimi Herne|1 Aalto Aino 7,00|2 Berg Bo 4,00"),
                                QStringLiteral("Nro Nimi Herne Mansikka|1 Aalto Aino 7,00 13,00|2 Berg Bo 4,00 5,00"),
                            }));
        QCOMPARE(tulostuksia, 0);
        QCOMPARE(viestit, QStringList {QStringLiteral(
                              "Aikaväli 1.6.2017 - 3.6.2017 ei ole sama kuin haun 1.6.2017 - 10.6.2017, jonka "
                              "tapahtumalajit luettelo näyttää. Hae aikavälin tapahtumat ensin painikkeella \"Etsi "
                              "tapahtumat\", valitse lajit ja tulosta sitten.")});
    }

    // "Tulosta 8 esimmäistä" of another period between: the list's choice is
    // still printed with the figures of its own search's period, and
    // without a search "Tulosta valitut" prints nothing.
    void maaratValitutKahdeksanJalkeen()
    {
        PaivakirjaKehys k;
        QString kahdeksan, valitut;
        bool ilmanHakuaPois = false;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                const auto sulje = qScopeGuard([&d] {
                    if (d.isVisible())
                        d.B_poisClick();
                });
                jaksoksi(d, QStringLiteral("1.6.2017"), QStringLiteral("10.6.2017"));
                // The first "Tulosta 8 esimmäistä" comes before any search and leaves "Tulosta
                // valitut" disabled.
                QString pdf = pdfiin();
                QTest::mouseClick(d.B_TulAll, Qt::LeftButton);
                kahdeksan = pdfTeksti(pdf);
                ilmanHakuaPois = !d.B_jatka->isEnabled();
                // A search of 1.6.-2.6., then another eight-types print of 1.6.-10.6.; the
                // searched list and the enabled "Tulosta valitut" outlast that print.
                jaksoksi(d, QStringLiteral("1.6.2017"), QStringLiteral("2.6.2017"));
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                jaksoksi(d, QStringLiteral("1.6.2017"), QStringLiteral("10.6.2017"));
                pdf = pdfiin();
                QTest::mouseClick(d.B_TulAll, Qt::LeftButton);
                QVERIFY(d.B_jatka->isEnabled());
                // Typing the searched period back lets "Tulosta valitut" print; its figures are
                // those of 1.6.-2.6., and Bo's line ends after his strawberries.
                jaksoksi(d, QStringLiteral("1.6.2017"), QStringLiteral("2.6.2017"));
                pdf = pdfiin();
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                valitut = pdfTeksti(pdf);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QVERIFY(ilmanHakuaPois);
        QVERIFY2(rivitSanoina(kahdeksan).contains(QStringLiteral("1 Aalto Aino 13,00 7,00")), qPrintable(kahdeksan));
        // 1.6.-2.6.: Aino's strawberries 10 and peas 7, Bo's strawberries 5.
        const QStringList rivit = rivitSanoina(valitut);
        QVERIFY2(rivit.contains(QStringLiteral("1 Aalto Aino 10,00 7,00")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("2 Berg Bo 5,00")));
    }

    // "Tulosta 8 esimmäistä" prints the period's types by pay type without a search.
    void maaratKahdeksan()
    {
        PaivakirjaKehys k;
        // Pay types become 300 - Tunnus, so type 1 gets 299 and type 2 gets 298, and ordering by
        // pay type puts type 2 before type 1.
        k.sql(QStringLiteral("UPDATE VN_PK_TLajit SET Palkkalaji = 300 - Tunnus"));
        QString pdf;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                pdf = pdfiin();
                QTest::mouseClick(d.B_TulAll, Qt::LeftButton);
                // After the print the first three entries of ValitutLajit must be 2, 1, 0, and
                // EnsimmaisetTila must be false.
                QCOMPARE(d.ValitutLajit.mid(0, 3), (QList<int> {2, 1, 0}));
                QVERIFY(!d.EnsimmaisetTila);
                QTest::mouseClick(d.B_pois, Qt::LeftButton);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
        QVERIFY2(rivit.contains(QStringLiteral("Nro Nimi Herne Mansikka")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("1 Aalto Aino 7,00 13,00")));
    }

    // A worker's surname and first names as long as the employee table
    // holds them (30 + 30) are printed whole by "Tulosta 8 esimmäistä" and
    // by "Tulosta valitut".
    void maaratPisimmallaNimella()
    {
        PaivakirjaKehys k;
        const QString suku = QStringLiteral("Korhonen-Väisänen-Kärkkäinenää");
        const QString etu = QStringLiteral("Aino Maria Helena Kaarina Elli");
        // Both names fill the table's widths, 30 + 30 = 60 characters, checked before they are
        // written for worker 1 through bound parameters.
        QCOMPARE(suku.size() + etu.size(), 60);
        k.sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukunimi = ?, Etunimet = ? WHERE TekijaNro = 1"), {suku, etu});
        QStringList tulosteet;
        QStringList viestit;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                const auto sulje = qScopeGuard([&d] {
                    if (d.isVisible())
                        d.B_poisClick();
                });
                // The message watcher lives through both prints, so a message from either one
                // fails the empty comparison below.
                Viestivahti vahti;
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                QString pdf = pdfiin();
                QTest::mouseClick(d.B_TulAll, Qt::LeftButton);
                tulosteet << rivitSanoina(pdfTeksti(pdf)).join(u'\n');
                // A search of the same month after the eight-types print makes "Tulosta valitut"
                // print the same two types, so both printouts must hold the same lines.
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                pdf = pdfiin();
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                tulosteet << rivitSanoina(pdfTeksti(pdf)).join(u'\n');
                viestit = vahti.nahdyt;
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QCOMPARE(viestit, QStringList());
        QCOMPARE(tulosteet.size(), 2);
        // Each printout must carry the full name on worker 1's line, followed by 13,00 and 7,00,
        // with Bo's line unchanged.
        for (const QString &tuloste : tulosteet) {
            const QStringList rivit = tuloste.split(u'\n');
            QVERIFY2(rivit.contains(QStringLiteral("1 ") + suku + u' ' + etu + QStringLiteral(" 13,00 7,00")), qPrintable(tuloste));
            QVERIFY(rivit.contains(QStringLiteral("2 Berg Bo 5,00 4,00")));
        }
    }

    // "Tulosta valitut" with every type taken off the list says what to
    // choose and prints nothing; with one chosen again it prints.
    void maaratValitutIlmanValintaa()
    {
        PaivakirjaKehys k;
        QStringList viestit;
        int tulostuksia = -1;
        QString pdf;
        k.kaytaPaivakirjaa([&](TFormPaivakirja &p) {
            kunAuki<TTjaPvm>([&](TTjaPvm &d) {
                const auto sulje = qScopeGuard([&d] {
                    if (d.isVisible())
                        d.B_poisClick();
                });
                QTest::mouseClick(d.rbKuukausi, Qt::LeftButton);
                QTest::mouseClick(d.B_Tutki, Qt::LeftButton);
                QCOMPARE(d.GridTLajit->model()->rowCount(), 2);
                // Two Ctrl clicks take both types off; the check confirms that nothing is chosen
                // before "Tulosta valitut".
                klikkaaRivia(*d.GridTLajit, 0);
                klikkaaRivia(*d.GridTLajit, 1);
                QCOMPARE(d.GridTLajit->selectionModel()->selectedRows().size(), 0);
                {
                    Viestivahti vahti;
                    Tulostusvahti tulostus;
                    QTest::mouseClick(d.B_jatka, Qt::LeftButton);
                    viestit = vahti.nahdyt;
                    tulostuksia = tulostus.avatut;
                }
                // The refusal leaves the button enabled; choosing row 1 again gives a printout of
                // Herne only, with Aino at 7,00.
                QVERIFY(d.B_jatka->isEnabled());
                klikkaaRivia(*d.GridTLajit, 1);
                pdf = pdfiin();
                QTest::mouseClick(d.B_jatka, Qt::LeftButton);
            });
            toiminto(p, "Act_MaaratTja")->trigger();
        });
        QCOMPARE(tulostuksia, 0);
        QCOMPARE(viestit, QStringList {QStringLiteral(
                              "Luettelosta ei ole valittu yhtään tapahtumalajia. Valitse tulostettavat lajit luettelosta "
                              "(Ctrl ja napsautus lisää lajin) ja paina sitten \"Tulosta valitut\".")});
        const QStringList rivit = rivitSanoina(pdfTeksti(pdf));
        QVERIFY2(rivit.contains(QStringLiteral("Nro Nimi Herne")), qPrintable(rivit.join(u'\n')));
        QVERIFY(rivit.contains(QStringLiteral("1 Aalto Aino 7,00")));
    }
};

// QTEST_MAIN creates the application object and runs the private slots in order, each _data
// function feeding its test's rows; the .moc include after it builds the Q_OBJECT class declared
// in this file.
QTEST_MAIN(TestPaivakirjatulostedialogit)
#include "tst_paivakirjatulostedialogit.moc"
