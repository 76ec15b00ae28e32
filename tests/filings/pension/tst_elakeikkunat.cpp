// The pension windows driven offscreen as a person uses them: the TyEL
// dialog, the start notice and the LEL/TaEL dialog.

#include "data/tunnistetaulukko.h"
#include "elakeyritys.h"

#include "../../framework/dialogfixture.h"
#include "kyselysuunnitelma.h"
#include "filings/pension/formleltael.h"
#include "filings/pension/frmtyelalkamisilmoitus.h"
#include "filings/pension/tyel.h"
#include "framework/controls/pvmedit.h"
#include "framework/controls/radiogrp.h"
#include "framework/controls/valuecombobox.h"
#include "platform/format/datetimeformat.h"
#include "platform/shell/clipboard.h"
#include "printing/raporttiteksti.h"
#include "printing/tulosta.h"
#include "testimain.h"
#include "aiemmattiedostot.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>

namespace {

// Types into a spin box as a user would. Ctrl+A selects the current text so the digits replace it
// instead of adding to it, and Tab moves focus on, which is when the box takes the number (see
// annualCaption).
void kirjoita(QSpinBox *kentta, int arvo)
{
    kentta->setFocus();
    QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(kentta, QString::number(arvo));
    QTest::keyClick(kentta, Qt::Key_Tab);
}

void napsauta(QAbstractButton *b)
{
    // In a helper, a failing QVERIFY records the failure and returns from the helper only: the
    // click is skipped, and the test's later checks then fail too.
    QVERIFY(b->isVisible() && b->isEnabled());
    // On the button's text, where a radio button takes a click too.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(b->width() / 2, 12), b->height() / 2));
}

// The printout's line holding `merkki`, trimmed, its columns apart by two blanks or more.
QStringList sarakkeet(const QString &teksti, const QString &merkki)
{
    // The printout is split on LF and the first line containing merkki is used. An empty list
    // means no such line, which makes the QCOMPARE it feeds fail.
    for (const QString &r : teksti.split(u'\n'))
        if (r.contains(merkki))
            return r.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    return {};
}

// The start notice of "Vakituiset" and an employee's two records in it,
// worked out by hand: the person record (contract number, identity code,
// five blanks, the name) and the start record (the start as ddmmyy).
const QString Alkamisilmoitus = QStringLiteral("Tyel_alkamisilmoitus_Vakituiset12-3456789.txt");
QStringList alkamistietueet(const QString &tunnus, const QString &nimi, const QString &alkaa)
{
    // For code "010110-M" the person record is A12-3456789, a blank, the code padded to 11, then 5
    // blanks, giving eight blanks before the name, which is padded to 52. The start record puts
    // the six-character date after "B1", then 71 blanks and '1'.
    return {QStringLiteral("A12-3456789 ") + tunnus.leftJustified(11, u' ') + QString(5, u' ') + nimi.leftJustified(52, u' '),
            QStringLiteral("B1") + alkaa + QString(71, u' ') + u'1'};
}

// The start notice's messages naming the employees left out: the heading
// when the others were saved or when nobody was left, and each fault's group
// with its lines and what to do.
QString tallennettuIlman(const QString &tiedosto)
{
    // The two blanks after "tallennettu" are part of the expected text. The heading ends with two
    // CRs, after which the first fault group follows.
    return QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto
        + QStringLiteral(" ilman näitä työntekijöitä. Kun teet ilmoituksen uudelleen, rastita myös tiedostoon nyt "
                         "tallennetut työntekijät.\r\r");
}
// Heading used when every ticked employee was left out and no file was written.
const QString EiTallennettu = QStringLiteral("Tyel -ilmoitusta ei tallennettu: valituista työntekijöistä ei jää "
                                             "ilmoitettavaksi yhtään, kun nämä jätetään pois.\r\r");
// Closes the identity, start-date and character groups in the expected messages below; the 2019
// group never gets it.
const QString UudelleenEnnenLahettamista =
    QStringLiteral(" Tee aineisto sitten uudelleen ennen kuin lähetät tiedoston: uusi tiedosto korvaa tämän.");
// Each group helper takes the employee lines already joined by CR and wraps them in that group's
// heading and advice. Every expected message is assembled from these, so rewording a group changes
// one place here.
QString tunnuksetta(const QString &rivit)
{
    return QStringLiteral("Näiltä puuttuu kelvollinen henkilötunnus:\r") + rivit
        + QStringLiteral("\rTiedostoon tarvitaan henkilötunnus tai, jos työntekijällä ei ole suomalaista "
                         "henkilötunnusta, syntymäaika muodossa ppkkvvvv ja sukupuoli (myös tilapäisen tunnuksen "
                         "ppkkvv-UUUU kanssa). Anna ne työntekijän tietoihin (Perustiedot > Työntekijät) Henkilö- ja "
                         "yhteystiedot -sivun kohtiin \"Henkilötunnus\" ja \"Sukupuoli\".");
}
// Group for an employee with neither an insurance start nor an employment start.
QString alkamispaivatta(const QString &rivit)
{
    return QStringLiteral("Näiltä puuttuu vakuutuksen alkamispäivä:\r") + rivit
        + QStringLiteral("\rAnna työntekijän tietoihin (Perustiedot > Työntekijät) Laskentatiedot-sivun \"Vakuutuksen "
                         "alkamispäivä\" tai Henkilö- ja yhteystiedot -sivun \"Aloittanut\".");
}
// Group for an insurance starting before 1.1.2007; in startNoticeOnlyForInsurancesOfTyel_data it
// is followed by its own redo sentence.
QString ennenTyelia(const QString &rivit)
{
    return QStringLiteral("Näiden vakuutus alkaa ennen 1.1.2007:\r") + rivit
        + QStringLiteral("\rTyEL-alkamisilmoitus tehdään 1.1.2007 tai myöhemmin alkaneista vakuutuksista, sillä "
                         "työntekijän eläkelaki (TyEL) tuli voimaan 1.1.2007: heistä ei tehdä alkamisilmoitusta. Jos "
                         "jonkun TyEL-vakuutus alkoi kuitenkin vasta 2007 tai myöhemmin, korjaa työntekijän tietoihin "
                         "(Perustiedot > Työntekijät) Laskentatiedot-sivun \"Vakuutuksen alkamispäivä\".");
}
// Group for an insurance starting 1.1.2019 or later; in the expected messages no redo sentence
// follows it.
QString tulorekisteriin(const QString &rivit)
{
    return QStringLiteral("Näiden vakuutus alkaa 1.1.2019 tai myöhemmin:\r") + rivit
        + QStringLiteral("\rVuonna 2019 tai myöhemmin alkaneista työsuhteista ei tehdä TyEL-alkamisilmoitusta, vaan "
                         "työsuhteen tiedot ilmoitetaan tulorekisteriin palkkatietoilmoituksella, eikä tämä ohjelma "
                         "tee tulorekisterin ilmoituksia: anna ne tulorekisterin asiointipalvelussa "
                         "(www.tulorekisteri.fi).");
}

} // namespace

// Each slot starts from the company built in init, opens a dialog through tyel() or leltael(), and
// drives it with keys and clicks. It then checks the files in the TyEL folder and the boxes
// recorded by ElakeYritys' presenter.
class TestElakeikkunat : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void tyelDialogProposesTheMonth_data();
    void tyelDialogProposesTheMonth();
    void lelTaelDialogProposesTheMonth_data();
    void lelTaelDialogProposesTheMonth();
    void annualCaption();
    void withoutPersonGroupsNothingIsMade();
    void tyelPrintoutThroughTheDialog();
    void tyelNoticeOfTheChosenGroup();
    void startNoticeOfTickedEmployees();
    void startNoticeWithoutTicks();
    void startNoticeRefusesALongContractNumber();
    void startNoticeCutsALongName();
    void startNoticeLeavesOutAMissingStartDate();
    void startNoticeRefusesABlankContractNumber();
    void startNoticeLeavesOutAnEmploymentFrom2019();
    void startNoticeNamesEachEmployeeLeftOut();
    void startNoticeNeedsAnIdentityCodeTheInsurerTakes_data();
    void startNoticeNeedsAnIdentityCodeTheInsurerTakes();
    void startNoticeOnlyForInsurancesOfTyel_data();
    void startNoticeOnlyForInsurancesOfTyel();
    void lelTaelFile();
    void lelTaelWithoutBusinessId_data();
    void lelTaelWithoutBusinessId();
    void lelTaelWithoutPays();
    void lelTaelRunWritingNothingNamesTheEarlierFile_data();
    void lelTaelRunWritingNothingNamesTheEarlierFile();
    void lelTaelIdentifierReadAsTheBoxReadsIt();
    void lelTaelIdentity_data();
    void lelTaelIdentity();
    void lelTaelRefusesABlankCustomerNumber_data();
    void lelTaelRefusesABlankCustomerNumber();
    void lelTaelCustomerNumbersTypedInTheDialog_data();
    void lelTaelCustomerNumbersTypedInTheDialog();
    void lelTaelOnlyForMonthsOf2002To2006_data();
    void lelTaelOnlyForMonthsOf2002To2006();
    void lelTaelPrintoutThroughTheDialog();
    void lelTaelMonthOfOnlyACorrection();
    void lelTaelCorrectionNettedByTheMonthsPay();
    void lelTaelPrintoutShowsTheTypedCustomerNumbers_data();
    void lelTaelPrintoutShowsTheTypedCustomerNumbers();

private:
    // A hub on the shipped project printing into `pdf`.
    std::function<std::unique_ptr<TFormTulosta>()> pdfHub(const QString &pdf);
    // Opens the company first, as every case does before a dialog is built, then shows the dialog
    // so napsauta finds its buttons visible.
    std::unique_ptr<TF_TyEL> tyel();
    // The month is typed before the year, each through kirjoita so each box takes its number on
    // Tab.
    std::unique_ptr<TFormLELTaEL> leltael(int kuukausi, int vuosi);
    // Ticks the start notice's employees whose rows start with one of
    // `alut` and makes the file; the number of lines ticked.
    int alkamisilmoitus(const QStringList &alut);

    // Rebuilt by init and destroyed in cleanup. Each case gets the same rows, and ElakeYritys'
    // destructor clears the global presenter and control data before the next case.
    std::unique_ptr<ElakeYritys> m_y;
    // Holds only the PDFs of the printout cases; the notice files go to the company's TyEL folder.
    // QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_kansio;
};

void TestElakeikkunat::init()
{
    // Group 1 holds employees 1 to 3, all TyEL. Group 2 holds employee 4 (TyEL), 20 (LEL) and 21
    // (TaEL).
    m_y = std::make_unique<ElakeYritys>();
    ElakeYritys &y = *m_y;
    // Employee 1's insurance start 1.4.2010 differs from the employment start 1.3.2010, and
    // employee 3 has no insurance start, so the start notices show which field is taken.
    y.lisaa({1, QStringLiteral("Aalto"), QStringLiteral("Aino"), QStringLiteral("131052-308T"), QStringLiteral("N"),
             QStringLiteral("1"), 1, QDate(2010, 3, 1), QDate(), QDate(2010, 4, 1)});
    y.lisaa({2, QStringLiteral("Berg"), QStringLiteral("Bo"), QStringLiteral("01012005"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2016, 5, 2), QDate(), QDate(2016, 6, 1)});
    y.lisaa({3, QStringLiteral("Mäkinen"), QStringLiteral("Matti"), QStringLiteral("01011910"), QStringLiteral("M"),
             QStringLiteral("1"), 1, QDate(2018, 3, 1), QDate(), QDate(), QStringLiteral("Jr")});
    y.lisaa({4, QStringLiteral("Niemi"), QStringLiteral("Nea"), QStringLiteral("01011985"), QStringLiteral("N"),
             QStringLiteral("2"), 1, QDate(2013, 1, 1), QDate(), QDate()});
    y.lisaa({20, QStringLiteral("Lahti"), QStringLiteral("Leo"), QStringLiteral("131052-308T"), QStringLiteral("M"),
             QStringLiteral("2"), 2, QDate(2005, 1, 1), QDate(), QDate()});
    y.lisaa({21, QStringLiteral("Tammi"), QStringLiteral("Taru"), QStringLiteral("01011980"), QStringLiteral("M"),
             QStringLiteral("2"), 3, QDate(2005, 1, 1), QDate(), QDate()});
    // March 2018: pays 10 and 11 are group 1's reported wages, 2000.00 + 1500.55 = 3500.55. Pay 12
    // of employee 2, in phase 0, is the pay in progress the warnings name, and pay 13 is group 2's
    // only pay.
    y.palkka(10, 1, QDate(2018, 3, 31), 1, 2000.00);
    y.palkka(11, 3, QDate(2018, 3, 1), 2, 1500.55);
    y.palkka(12, 2, QDate(2018, 3, 14), 0, 300.00);
    y.palkka(13, 4, QDate(2018, 3, 14), 2, 400.00);
    // January 2006: the month's last day in, the next day out, a pay in progress warned of.
    y.palkka(30, 20, QDate(2006, 1, 31), 1, 1234.56, 70.00, 200.00);
    y.palkka(31, 20, QDate(2006, 2, 1), 2, 555.00, 5.00, 5.00);
    // Pay 32: 12.30 + 45.67 = 57.97, the TaEL contribution in both the file and the printout.
    y.palkka(32, 21, QDate(2006, 1, 15), 2, 800.00, 12.30, 45.67);
    y.palkka(33, 21, QDate(2006, 1, 20), 0, 100.00, 1.00, 1.00);
    // Rates for pay years 2017 and 2018; the March 2018 printout uses 7.15 + 17.35 = 24.50%.
    y.y.sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (Palkkavuosi, TekijaElaVakPros, TantajaTEL) VALUES "
                           "(2017, 6.35, 17.75), (2018, 7.15, 17.35)"));
}

void TestElakeikkunat::cleanup()
{
    m_y.reset();
}

// Returns a factory rather than a hub, so the dialog builds the hub only when it gets as far as
// printing. The path is captured by value, so the factory outlives the call.
std::function<std::unique_ptr<TFormTulosta>()> TestElakeikkunat::pdfHub(const QString &pdf)
{
    return [pdf] {
        auto hub = std::make_unique<TFormTulosta>();
        hub->RvProject->setProjectFile(lahde(QStringLiteral("resources/Vexaro.rav")));
        hub->RvSystem->setPagesOnly();
        // A PDF file lets pdfTeksti read back the printed text.
        hub->RvSystem->setFileOutput(pdf, report::FileFormat::Pdf);
        return hub;
    };
}

std::unique_ptr<TF_TyEL> TestElakeikkunat::tyel()
{
    m_y->avaa();
    auto d = std::make_unique<TF_TyEL>();
    d->show();
    return d;
}

std::unique_ptr<TFormLELTaEL> TestElakeikkunat::leltael(int kuukausi, int vuosi)
{
    m_y->avaa();
    auto d = std::make_unique<TFormLELTaEL>();
    d->show();
    kirjoita(d->EditKuukausi, kuukausi);
    kirjoita(d->EditVuosi, vuosi);
    return d;
}

// Up to the 20th the previous month is proposed, from the 21st the current one, and in January
// that means December of the year before. The proposal stays between January 2007 and December
// 2018.
void TestElakeikkunat::tyelDialogProposesTheMonth_data()
{
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    QTest::newRow("20 March") << QDate(2018, 3, 20) << 2 << 2018;
    QTest::newRow("21 March") << QDate(2018, 3, 21) << 3 << 2018;
    QTest::newRow("10 January 2016") << QDate(2016, 1, 10) << 12 << 2015;
    // The insurers took the notices of pays from 2007 to 2018 only.
    QTest::newRow("21 March 2025") << QDate(2025, 3, 21) << 12 << 2018;
    QTest::newRow("10 January 2006") << QDate(2006, 1, 10) << 1 << 2007;
}

void TestElakeikkunat::tyelDialogProposesTheMonth()
{
    QFETCH(QDate, tanaan);
    m_y->avaa();
    // Fixed after the company is opened and before the dialog is built. FixedScope puts the clock
    // back when the slot ends.
    Clock::FixedScope paiva(QDateTime(tanaan, QTime(9, 0)));
    TF_TyEL d;
    d.show();
    QTEST(d.EditKK->value(), "kuukausi");
    QTEST(d.EditVuosi->value(), "vuosi");
    // Monthly mode, the first group and CB_Nolla hidden and unchecked are what a new dialog shows.
    QCOMPARE(d.RG_aika->itemIndex(), 0);
    QCOMPARE(d.JvDBComboBox1->currentText(), QStringLiteral("Vakituiset"));
    QVERIFY(!d.CB_Nolla->isVisible() && !d.CB_Nolla->isChecked());
}

// On the 15th the previous month is proposed, on the 25th the current one. Proposals are held
// between January 2002 and December 2006.
void TestElakeikkunat::lelTaelDialogProposesTheMonth_data()
{
    QTest::addColumn<QDate>("tanaan");
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    QTest::newRow("15 January 2006") << QDate(2006, 1, 15) << 12 << 2005;
    QTest::newRow("25 January 2006") << QDate(2006, 1, 25) << 1 << 2006;
    // The last month of these acts.
    QTest::newRow("25 January 2016") << QDate(2016, 1, 25) << 12 << 2006;
    // The first month the file carries euro cents for.
    QTest::newRow("25 March 2001") << QDate(2001, 3, 25) << 1 << 2002;
}

void TestElakeikkunat::lelTaelDialogProposesTheMonth()
{
    QFETCH(QDate, tanaan);
    m_y->avaa();
    Clock::FixedScope paiva(QDateTime(tanaan, QTime(9, 0)));
    TFormLELTaEL d;
    d.show();
    QTEST(d.EditKuukausi->value(), "kuukausi");
    QTEST(d.EditVuosi->value(), "vuosi");
    // The sending date defaults to the fixed day.
    QCOMPARE(d.EditLahetyspvm->date(), tanaan);
    d.activateWindow();
    // QTRY_VERIFY waits, because focus reaches the month box only after the platform has activated
    // the window.
    QTRY_VERIFY(d.EditKuukausi->hasFocus());
}

void TestElakeikkunat::annualCaption()
{
    auto d = tyel();
    // Typed into the active window, a box takes its number when Tab leaves it.
    d->activateWindow();
    // Waits until the window is active so that the typed keys reach it.
    QVERIFY(QTest::qWaitForWindowActive(d.get()));
    kirjoita(d->EditKK, 3);
    kirjoita(d->EditVuosi, 2018);
    QCOMPARE(d->Otsikko(), QStringLiteral("maaliskuu 2018"));
    // Button 1 of RG_aika switches to the whole year; the caption then shows the year alone, 2005
    // included, though it lies outside the months proposed.
    napsauta(d->RG_aika->button(1));
    kirjoita(d->EditVuosi, 2005);
    QCOMPARE(d->Otsikko(), QStringLiteral("Vuosi 2005"));
}

void TestElakeikkunat::withoutPersonGroupsNothingIsMade()
{
    // With no person groups the combo box is empty.
    m_y->y.sql(QStringLiteral("DELETE FROM VN_HenkiloPiiri"));
    auto d = tyel();
    bool hubTehty = false;
    // The replacement factory only sets a flag, which shows whether the printout got as far as
    // building a hub.
    d->LuoTulosta = [&hubTehty] {
        hubTehty = true;
        return std::make_unique<TFormTulosta>();
    };
    QCOMPARE(d->JvDBComboBox1->count(), 0);
    napsauta(d->btnTulosta);
    napsauta(d->btnKonekielinenAineisto);
    const QString viesti =
        QStringLiteral("Henkilöpiirin valintaa ei ole tehty, tarkista henkilöpiiri valintalistan arvo.");
    // Each button refuses with the same information box, one box per click.
    QCOMPARE(m_y->muistio.ilmoitukset, (QStringList {viesti, viesti}));
    QVERIFY(!hubTehty);
    // entryList of a folder that does not exist is also empty, so this holds whether or not the
    // folder was created.
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

void TestElakeikkunat::tyelPrintoutThroughTheDialog()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    auto d = tyel();
    const QString pdf = m_kansio.filePath(QStringLiteral("tyel.pdf"));
    d->LuoTulosta = pdfHub(pdf);
    kirjoita(d->EditKK, 3);
    kirjoita(d->EditVuosi, 2018);
    napsauta(d->btnTulosta);
    const QString teksti = pdfTeksti(pdf);
    // 857,63 is 0.245 × 3500.55 = 857.63475, rounded to cents. Pay 12 is in progress and pay 13
    // belongs to group 2, so neither adds.
    for (const QString &o : {QStringLiteral("maaliskuu 2018"), QStringLiteral("Aalto Aino"), QStringLiteral("2 000,00"),
                             QStringLiteral("Mäkinen Matti"), QStringLiteral("1 500,55"),
                             QStringLiteral("(7,15% + 17,35%) * 3500,55 = 857,63 €")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    // Berg's pay is in progress: named in the warning, not printed.
    QVERIFY(!teksti.contains(QStringLiteral("Berg")));
    // The in-progress pay of employee 2 brings exactly one error box, while the printout is still
    // made.
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY(m_y->muistio.virheet.first().contains(QStringLiteral(" Berg Bo\n\r")));
}

void TestElakeikkunat::tyelNoticeOfTheChosenGroup()
{
    auto d = tyel();
    kirjoita(d->EditKK, 3);
    kirjoita(d->EditVuosi, 2018);
    d->JvDBComboBox1->setFocus();
    // Down moves from the first group to the second.
    QTest::keyClick(d->JvDBComboBox1, Qt::Key_Down);
    QCOMPARE(d->JvDBComboBox1->currentText(), QStringLiteral("Kausi väki"));
    napsauta(d->btnKonekielinenAineisto);
    // The group's name enters the file name with its blank removed, after the month and year.
    const QString tiedosto = m_y->tiedosto(QStringLiteral("Kuukausi_ilmoitus_03_2018_Kausiväki98-7654321.txt"));
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             (QStringList {QStringLiteral("K98-7654321 010185-N        ") + QStringLiteral("Niemi,Nea").leftJustified(52, u' '),
                           QStringLiteral("L2      2018000040000") + QString(25, u' ') + QStringLiteral("03")
                               + QString(31, u' ') + u'3'}));
    QCOMPARE(m_y->muistio.ilmoitukset,
             QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.'});
    // The TyEL notice puts the folder on the clipboard; the LEL/TaEL file puts the file's path
    // there instead (see lelTaelFile).
    QCOMPARE(Shell::clipboardText(), m_y->kansio());
    // The group with a pay in progress: the warning names it, the notice is made.
    d->JvDBComboBox1->setFocus();
    // Back to the first group, whose in-progress pay brings an error box, yet the file is still
    // written.
    QTest::keyClick(d->JvDBComboBox1, Qt::Key_Up);
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY(m_y->muistio.virheet.first().contains(QStringLiteral(" Berg Bo\n\r")));
    // Four records: two for each of pays 10 and 11, as group 2's file holds two for its one pay.
    QCOMPARE(ElakeYritys::tietueet(m_y->tiedosto(QStringLiteral("Kuukausi_ilmoitus_03_2018_Vakituiset12-3456789.txt")))
                 .size(),
             4);
}

void TestElakeikkunat::startNoticeOfTickedEmployees()
{
    auto d = tyel();
    QStringList rivit;
    // The handler is set up before the click that opens the notice dialog. The lambda reads and
    // ticks the list while the dialog is open, and the results are checked after the click
    // returns.
    kunAuki<TfrmTyelAloitusIlm>([&rivit](TfrmTyelAloitusIlm &a) {
        QListWidget *lista = a.RxCheckListBox1;
        for (int i = 0; i < lista->count(); ++i)
            rivit << lista->item(i)->text();
        QVERIFY(a.ListallaTavaraa());
        lista->setFocus();
        // Rows 0 and 2 are employees 3 and 1, by the list compared below; Space toggles the
        // current row's tick.
        for (int rivi : {0, 2}) {
            lista->setCurrentRow(rivi);
            QTest::keyClick(lista, Qt::Key_Space);
        }
        napsauta(a.btnKonekielinenIlmoitus);
        napsauta(a.btnPoistu);
    });
    napsauta(d->btnAlkamisilmoitus);
    // Newest insurance start first, for these three.
    QCOMPARE(rivit, (QStringList {QStringLiteral("Mäkinen Matti (01011910) , vakuutus alkaa : 1.3.2018"),
                                  QStringLiteral("Berg Bo (01012005) , vakuutus alkaa : 1.6.2016"),
                                  QStringLiteral("Aalto Aino (131052-308T) , vakuutus alkaa : 1.4.2010")}));
    const QString tiedosto = m_y->tiedosto(QStringLiteral("Tyel_alkamisilmoitus_Vakituiset12-3456789.txt"));
    const auto alku = [](const QString &pvm) { return QStringLiteral("B1") + pvm + QString(71, u' ') + u'1'; };
    // Employee 3 has a birth date 01011910 and sex M, giving 010110-M, and no insurance start, so
    // the employment start 1.3.2018 gives 010318. Employee 1's insurance start 1.4.2010 wins over
    // the employment start and gives 010410. The additional name "Jr" leads the name.
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             (QStringList {QStringLiteral("A12-3456789 010110-M        ") + QStringLiteral("Jr Mäkinen,Matti").leftJustified(52, u' '),
                           alku(QStringLiteral("010318")),
                           QStringLiteral("A12-3456789 131052-308T     ") + QStringLiteral("Aalto,Aino").leftJustified(52, u' '),
                           alku(QStringLiteral("010410"))}));
    QCOMPARE(m_y->muistio.ilmoitukset,
             QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.'});
}

void TestElakeikkunat::startNoticeWithoutTicks()
{
    auto d = tyel();
    // Starts true and is cleared only when the second group lists its three employees with
    // employee 4 first, so a wrong group or list fails below.
    bool tyhjaPiiri = true;
    kunAuki<TfrmTyelAloitusIlm>([&tyhjaPiiri](TfrmTyelAloitusIlm &a) {
        // The other group's employees; no tick.
        a.JvDBComboBox1->setFocus();
        QTest::keyClick(a.JvDBComboBox1, Qt::Key_Down);
        const int rivit = a.RxCheckListBox1->count();
        napsauta(a.btnKonekielinenIlmoitus);
        tyhjaPiiri = rivit != 3 || a.RxCheckListBox1->item(0)->text() != QStringLiteral("Niemi Nea (01011985) , vakuutus alkaa : 1.1.2013");
        a.close();
    });
    napsauta(d->btnAlkamisilmoitus);
    QVERIFY(!tyhjaPiiri);
    QCOMPARE(m_y->muistio.ilmoitukset,
             QStringList {QStringLiteral("Et ole valinnut listalta henkilöitä, joista haluat tehdä ilmoituksen")});
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

void TestElakeikkunat::startNoticeRefusesALongContractNumber()
{
    // The contract number gets longer than the person record takes; the length error names the
    // value, no information box follows and nothing is written.
    m_y->y.sql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = '12-34567890X' WHERE Nro = '1'"));
    auto d = tyel();
    kunAuki<TfrmTyelAloitusIlm>([](TfrmTyelAloitusIlm &a) {
        a.RxCheckListBox1->setFocus();
        a.RxCheckListBox1->setCurrentRow(0);
        QTest::keyClick(a.RxCheckListBox1, Qt::Key_Space);
        napsauta(a.btnKonekielinenIlmoitus);
        a.close();
    });
    napsauta(d->btnAlkamisilmoitus);
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY(m_y->muistio.virheet.first().startsWith(QStringLiteral(
        "Virhe : Tiedon pituus liian iso. Tarkista tietueen oikea pituus : 12-34567890X !")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

// A name longer than the person record's 52 characters is cut to them: the
// identity code names the person.
void TestElakeikkunat::startNoticeCutsALongName()
{
    // Joined as "Jr" + surname + "," + given names, the name has 61 characters and is cut to its
    // first 52. Employment from 1.1.2011 gives the start 010111.
    m_y->lisaa({5, QStringLiteral("Hämäläinen-Väisänen-Korhonen"), QStringLiteral("Aleksanteri Maximilian Juhani"),
                QStringLiteral("010190-123M"), QStringLiteral("M"), QStringLiteral("1"), 1, QDate(2011, 1, 1), QDate(),
                QDate(), QStringLiteral("Jr")});
    QCOMPARE(alkamisilmoitus({QStringLiteral("Hämäläinen-Väisänen-Korhonen")}), 1);
    QCOMPARE(m_y->muistio.virheet, QStringList());
    QCOMPARE(ElakeYritys::tietueet(m_y->tiedosto(QStringLiteral("Tyel_alkamisilmoitus_Vakituiset12-3456789.txt"))),
             (QStringList {QStringLiteral("A12-3456789 010190-123M     Jr Hämäläinen-Väisänen-Korhonen,Aleksanteri Maximili"),
                           QStringLiteral("B1010111") + QString(71, u' ') + u'1'}));
}

// An employee with neither an insurance start nor a start of employment
// cannot be reported: he is named with the fields to fill, and the other
// ticked employee is written.
void TestElakeikkunat::startNoticeLeavesOutAMissingStartDate()
{
    // Employee 5 has no insurance start and no employment start. The list shows his row with
    // nothing after the colon, and it comes last.
    m_y->lisaa({5, QStringLiteral("Outo"), QStringLiteral("Olli"), QStringLiteral("010190-123M"), QStringLiteral("M"),
                QStringLiteral("1"), 1, QDate(), QDate(), QDate()});
    auto d = tyel();
    QStringList rivit;
    kunAuki<TfrmTyelAloitusIlm>([&rivit](TfrmTyelAloitusIlm &a) {
        QListWidget *lista = a.RxCheckListBox1;
        for (int i = 0; i < lista->count(); ++i)
            rivit << lista->item(i)->text();
        lista->setFocus();
        // Rows 0 and 3 are employees 3 and 5.
        for (int rivi : {0, 3}) {
            lista->setCurrentRow(rivi);
            QTest::keyClick(lista, Qt::Key_Space);
        }
        napsauta(a.btnKonekielinenIlmoitus);
        napsauta(a.btnPoistu);
    });
    napsauta(d->btnAlkamisilmoitus);
    QCOMPARE(rivit.size(), 4);
    QCOMPARE(rivit.at(3), QStringLiteral("Outo Olli (010190-123M) , vakuutus alkaa : "));
    const QString tiedosto = m_y->tiedosto(Alkamisilmoitus);
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             alkamistietueet(QStringLiteral("010110-M"), QStringLiteral("Jr Mäkinen,Matti"), QStringLiteral("010318")));
    // Exactly one error box: the saved-without heading, the start-date group and the redo
    // sentence. The written file holds employee 3's records only.
    QCOMPARE(m_y->muistio.virheet,
             QStringList {tallennettuIlman(tiedosto) + alkamispaivatta(QStringLiteral("Outo Olli"))
                          + UudelleenEnnenLahettamista});
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

void TestElakeikkunat::startNoticeRefusesABlankContractNumber()
{
    // NULL contract number for group 1.
    m_y->y.sql(QStringLiteral("UPDATE VN_HenkiloPiiri SET Sopimusnro = NULL WHERE Nro = '1'"));
    auto d = tyel();
    kunAuki<TfrmTyelAloitusIlm>([](TfrmTyelAloitusIlm &a) {
        a.RxCheckListBox1->setFocus();
        // Row 2 is employee 1, whose own data is complete, so the group's contract number is the
        // only fault.
        a.RxCheckListBox1->setCurrentRow(2);
        QTest::keyClick(a.RxCheckListBox1, Qt::Key_Space);
        napsauta(a.btnKonekielinenIlmoitus);
        a.close();
    });
    napsauta(d->btnAlkamisilmoitus);
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY2(m_y->muistio.virheet.first().startsWith(
                 QStringLiteral("Henkilöpiirin \"Vakituiset\" TyEL-sopimusnumero puuttuu")),
             qPrintable(m_y->muistio.virheet.first()));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

// Employments from 2019 on are reported to the incomes register: a ticked
// employee insured from then on is named and left out, the other ticked one
// is written.
void TestElakeikkunat::startNoticeLeavesOutAnEmploymentFrom2019()
{
    // Insured from 2.1.2019, employee 5 is listed first, so rows 0 and 1 tick employees 5 and 3.
    m_y->lisaa({5, QStringLiteral("Uusi"), QStringLiteral("Ulla"), QStringLiteral("131052-308T"), QStringLiteral("N"),
                QStringLiteral("1"), 1, QDate(2019, 1, 2), QDate(), QDate()});
    auto d = tyel();
    QString ensimmainen;
    kunAuki<TfrmTyelAloitusIlm>([&ensimmainen](TfrmTyelAloitusIlm &a) {
        QListWidget *lista = a.RxCheckListBox1;
        ensimmainen = lista->item(0)->text();
        lista->setFocus();
        for (int rivi : {0, 1}) {
            lista->setCurrentRow(rivi);
            QTest::keyClick(lista, Qt::Key_Space);
        }
        napsauta(a.btnKonekielinenIlmoitus);
        napsauta(a.btnPoistu);
    });
    napsauta(d->btnAlkamisilmoitus);
    QCOMPARE(ensimmainen, QStringLiteral("Uusi Ulla (131052-308T) , vakuutus alkaa : 2.1.2019"));
    const QString tiedosto = m_y->tiedosto(Alkamisilmoitus);
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             alkamistietueet(QStringLiteral("010110-M"), QStringLiteral("Jr Mäkinen,Matti"), QStringLiteral("010318")));
    QCOMPARE(m_y->muistio.virheet,
             QStringList {tallennettuIlman(tiedosto) + tulorekisteriin(QStringLiteral("Uusi Ulla: vakuutus alkaa 2.1.2019"))});
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

// Three ticked: one whose code fails and whose insurance starts in 2019, one
// whose name has a character ISO 8859-1 cannot carry, and one the file
// takes. The file holds the last one's records; each left out is named in
// every group of his faults, the groups in order.
void TestElakeikkunat::startNoticeNamesEachEmployeeLeftOut()
{
    // Employee 5's code fails and the insurance starts in 2019. Employee 6's surname starts with a
    // character outside ISO 8859-1.
    m_y->lisaa({5, QStringLiteral("Uusi"), QStringLiteral("Ulla"), QStringLiteral("131052-308X"), QStringLiteral("N"),
                QStringLiteral("1"), 1, QDate(2019, 1, 2), QDate(), QDate()});
    m_y->lisaa({6, QStringLiteral("Šimonen"), QStringLiteral("Olli"), QStringLiteral("010190-123M"), QStringLiteral("M"),
                QStringLiteral("1"), 1, QDate(2015, 1, 1), QDate(), QDate()});
    // The three prefixes each find one row, so three ticks.
    QCOMPARE(alkamisilmoitus({QStringLiteral("Uusi Ulla"), QStringLiteral("Šimonen Olli"), QStringLiteral("Aalto Aino")}),
             3);
    const QString tiedosto = m_y->tiedosto(Alkamisilmoitus);
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             alkamistietueet(QStringLiteral("131052-308T"), QStringLiteral("Aalto,Aino"), QStringLiteral("010410")));
    // One error box: the identity group, then the 2019 group, then the character group. Employee 5
    // appears in the first two.
    QCOMPARE(m_y->muistio.virheet,
             QStringList {tallennettuIlman(tiedosto) + tunnuksetta(QStringLiteral("Uusi Ulla: vakuutus alkaa 2.1.2019"))
                          + UudelleenEnnenLahettamista + QStringLiteral("\r\r")
                          + tulorekisteriin(QStringLiteral("Uusi Ulla: vakuutus alkaa 2.1.2019"))
                          + QStringLiteral("\r\rNäiden nimessä on merkki, jota tiedosto ei voi sisältää:\r"
                                           "Šimonen Olli: vakuutus alkaa 1.1.2015: merkki \"Š\" (U+0160), jota ei "
                                           "voi tallentaa ISO-8859-1-merkistöllä. Kirjoita sen tilalle \"S\" ja tee "
                                           "aineisto uudelleen.\rKorjaa nimi työntekijän tietoihin (Perustiedot > "
                                           "Työntekijät).")
                          + UudelleenEnnenLahettamista});
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

// Ticks every row that starts with any prefix in alut. A row matching two prefixes would be
// toggled twice and counted twice, so prefixes must not overlap. The count lets a caller check
// that each prefix found a row.
int TestElakeikkunat::alkamisilmoitus(const QStringList &alut)
{
    auto d = tyel();
    int rastit = 0;
    kunAuki<TfrmTyelAloitusIlm>([&](TfrmTyelAloitusIlm &a) {
        QListWidget *lista = a.RxCheckListBox1;
        lista->setFocus();
        for (int i = 0; i < lista->count(); ++i) {
            for (const QString &alku : alut) {
                if (!lista->item(i)->text().startsWith(alku))
                    continue;
                lista->setCurrentRow(i);
                QTest::keyClick(lista, Qt::Key_Space);
                ++rastit;
            }
        }
        // The file is made and the dialog left with its exit button, inside the handler, while the
        // dialog is open.
        napsauta(a.btnKonekielinenIlmoitus);
        napsauta(a.btnPoistu);
    });
    napsauta(d->btnAlkamisilmoitus);
    return rastit;
}
// The start notice's person record takes the identity code, or the birth
// date and the sex: any other employee is named and left out, and the other
// ticked employee is written.
void TestElakeikkunat::startNoticeNeedsAnIdentityCodeTheInsurerTakes_data()
{
    // The tyel column gives the code as it should appear in the person record; empty means the
    // employee is refused.
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<QString>("sukupuoli");
    QTest::addColumn<QString>("tunnus");  // empty: refused
    // The table every writer taking an identity is tried with.
    for (const TunnisteRivi &r : Tunnistetaulukko())
        QTest::newRow(qPrintable(r.nimi)) << r.hetu << r.sukupuoli << r.tyel;
}

void TestElakeikkunat::startNoticeNeedsAnIdentityCodeTheInsurerTakes()
{
    QFETCH(QString, hetu);
    QFETCH(QString, sukupuoli);
    QFETCH(QString, tunnus);
    // Employee 5, insured from 1.2.2018, has the newest start, so he is first in the list and
    // first in the file.
    m_y->lisaa({5, QStringLiteral("Outo"), QStringLiteral("Olli"), hetu, sukupuoli, QStringLiteral("1"), 1,
                QDate(2018, 2, 1), QDate(), QDate(2018, 2, 1)});
    QCOMPARE(alkamisilmoitus({QStringLiteral("Outo Olli"), QStringLiteral("Aalto Aino")}), 2);
    const QString tiedosto = m_y->tiedosto(Alkamisilmoitus);
    const QStringList aalto =
        alkamistietueet(QStringLiteral("131052-308T"), QStringLiteral("Aalto,Aino"), QStringLiteral("010410"));
    // Exactly one box: an information box when the file holds both employees, an error box when
    // employee 5 is left out.
    QCOMPARE(m_y->muistio.ilmoitukset.size() + m_y->muistio.virheet.size(), 1);
    if (tunnus.isEmpty()) {
        QCOMPARE(ElakeYritys::tietueet(tiedosto), aalto);
        QCOMPARE(m_y->muistio.virheet,
                 QStringList {tallennettuIlman(tiedosto) + tunnuksetta(QStringLiteral("Outo Olli: vakuutus alkaa 1.2.2018"))
                              + UudelleenEnnenLahettamista});
        return;
    }
    QCOMPARE(m_y->muistio.virheet, QStringList());
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             alkamistietueet(tunnus, QStringLiteral("Outo,Olli"), QStringLiteral("010218")) + aalto);
}

// TyEL came into force on 1.1.2007 and the notices ended with 2018: an
// insurance starting outside those years is named and left out; with nobody
// else ticked nothing is written, and the message says so.
void TestElakeikkunat::startNoticeOnlyForInsurancesOfTyel_data()
{
    // Both sides of each bound: 31.12.2006 and 1.1.2007, 31.12.2018 and 1.1.2019, plus days
    // within.
    QTest::addColumn<QDate>("alkaa");
    QTest::addColumn<QString>("virhe");  // the whole message; empty: the file is made
    QTest::newRow("31.12.2006") << QDate(2006, 12, 31)
                                << EiTallennettu + ennenTyelia(QStringLiteral("Outo Olli: vakuutus alkaa 31.12.2006"))
            + QStringLiteral(" Tee aineisto sitten uudelleen.");
    QTest::newRow("1.12.2006") << QDate(2006, 12, 1)
                               << EiTallennettu + ennenTyelia(QStringLiteral("Outo Olli: vakuutus alkaa 1.12.2006"))
            + QStringLiteral(" Tee aineisto sitten uudelleen.");
    QTest::newRow("1.1.2007") << QDate(2007, 1, 1) << QString();
    QTest::newRow("31.1.2007") << QDate(2007, 1, 31) << QString();
    QTest::newRow("31.12.2018") << QDate(2018, 12, 31) << QString();
    QTest::newRow("1.1.2019") << QDate(2019, 1, 1)
                              << EiTallennettu + tulorekisteriin(QStringLiteral("Outo Olli: vakuutus alkaa 1.1.2019"));
}

void TestElakeikkunat::startNoticeOnlyForInsurancesOfTyel()
{
    QFETCH(QDate, alkaa);
    QFETCH(QString, virhe);
    // Insurance and employment start on the same day, so the date written does not depend on which
    // field is taken.
    m_y->lisaa({5, QStringLiteral("Outo"), QStringLiteral("Olli"), QStringLiteral("010190-123M"), QStringLiteral("M"),
                QStringLiteral("1"), 1, alkaa, QDate(), alkaa});
    QCOMPARE(alkamisilmoitus({QStringLiteral("Outo Olli")}), 1);
    const QString tiedosto = m_y->tiedosto(Alkamisilmoitus);
    if (virhe.isEmpty()) {
        QCOMPARE(m_y->muistio.virheet, QStringList());
        QCOMPARE(ElakeYritys::tietueet(tiedosto),
                 alkamistietueet(QStringLiteral("010190-123M"), QStringLiteral("Outo,Olli"),
                                 FormatDateTime(QStringLiteral("ddmmyy"), alkaa)));
        QCOMPARE(m_y->muistio.ilmoitukset, QStringList {QStringLiteral("Tyel -ilmoitus on tallennettu  ") + tiedosto + u'.'});
        return;
    }
    QCOMPARE(m_y->muistio.virheet, QStringList {virhe});
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
    // With the only ticked employee refused, no file is written.
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

void TestElakeikkunat::lelTaelFile()
{
    // The sending date 4.2.2006 appears in the header as 040206, after 0106 for January 2006.
    Clock::FixedScope paiva(QDateTime(QDate(2006, 2, 4), QTime(9, 0)));
    auto d = leltael(1, 2006);
    KyselyTallenne tallenne;
    napsauta(d->btnKonekielinenAineisto);
    // Three of the run's recorded queries mention ElakeVakuutus.
    QCOMPARE(tallenne.lauseet().filter(QStringLiteral("ElakeVakuutus")).size(), 3);
    // taydetLuvut must be empty; when it is not, its entries form the failure text.
    QVERIFY2(tallenne.taydetLuvut().isEmpty(), qPrintable(tallenne.taydetLuvut().join(u'\n')));
    const QString tiedosto = m_y->tiedosto(QStringLiteral("lel-tael-2006-01-1234567-1.txt"));
    // Header: 'A', the customer number padded to 11, the business id with four blanks,
    // "10106040206", 11 blanks and the company name padded to 33.
    const auto otsikko = [](const QString &asiakas) {
        return u'A' + asiakas.leftJustified(11, u' ') + QStringLiteral("1234567-1    10106040206") + QString(11, u' ')
            + QStringLiteral("Testitila Oy").leftJustified(33, u' ');
    };
    // Sum record: wages in 13 digits and contributions in 10, both in cents, 23 blanks, eight
    // zeros, the contributions again and 11 blanks.
    const auto summa = [](const QString &palkat, const QString &maksut) {
        return QStringLiteral("S0001") + palkat + maksut + QString(23, u' ') + QStringLiteral("00000000") + maksut
            + QString(11, u' ');
    };
    // LEL block: pay 30 alone, since pay 31 of 1.2.2006 is outside January. 1234.56 is written as
    // 0000123456 and 0000000123456, and 270.00 as 0000027000. TaEL block: pay 32 alone, since pay
    // 33 is in progress. 800.00 and 57.97 are written, and 01011980 with M gives 010180M.
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             (QStringList {otsikko(QStringLiteral("11122233")),
                           QStringLiteral("10001131052-308T   0000123456") + QStringLiteral("Lahti Leo").leftJustified(51, u' '),
                           summa(QStringLiteral("0000000123456"), QStringLiteral("0000027000")),
                           otsikko(QStringLiteral("44455566")),
                           QStringLiteral("10001010180M       0000080000") + QStringLiteral("Tammi Taru").leftJustified(51, u' '),
                           summa(QStringLiteral("0000000080000"), QStringLiteral("0000005797"))}));
    // The clipboard holds the file's path, unlike the TyEL notices, which put the folder there.
    QCOMPARE(Shell::clipboardText(), tiedosto);
    QCOMPARE(m_y->muistio.ilmoitukset.size(), 1);
    QVERIFY(m_y->muistio.ilmoitukset.first().startsWith(QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto
                                                        + QStringLiteral(".\r\rVinkki: ")));
    // Tammi's pay in progress is named and left out.
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    // The one error box is the in-progress warning for pay 33.
    QVERIFY(m_y->muistio.virheet.first().contains(QStringLiteral(" Tammi Taru\n")));
}

// Without the company's identifier, or with one the company details' box
// would refuse, no file is written and the refusal names it.
void TestElakeikkunat::lelTaelWithoutBusinessId_data()
{
    QTest::addColumn<QString>("tunnus");
    QTest::addColumn<QString>("viesti");
    QTest::newRow("missing") << "" << QStringLiteral("Aineiston tallentamista varten y-tunnuksen on oltava määritelty "
                                                     "yritystietoihin. Tarkista Perustiedot/Yritystiedot");
    QTest::newRow("check digit") << "1234567-2"
                                 << QStringLiteral("Yritystietojen \"Y-tunnus / Hetu\" \"1234567-2\" ei kelpaa: "
                                                   "Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus. "
                                                   "Korjaa tunnus kohdassa Perustiedot > Yritystiedot. Aineistoa ei muodostettu.");
}

void TestElakeikkunat::lelTaelWithoutBusinessId()
{
    QFETCH(QString, tunnus);
    QFETCH(QString, viesti);
    // Bound as a parameter, so the "missing" row stores an empty string rather than NULL.
    m_y->y.sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ?"), {tunnus});
    auto d = leltael(1, 2006);
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList {viesti});
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

// A farmer's personal identity code stored in lower case with blanks (as an
// older database may hold it) is written as the company details' box reads
// it: the check character in upper case, in the record and in the file's name.
void TestElakeikkunat::lelTaelIdentifierReadAsTheBoxReadsIt()
{
    // Stored with blanks around it and a lower-case check character.
    m_y->y.sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = ' 131052-308t '"));
    Clock::FixedScope paiva(QDateTime(QDate(2006, 2, 4), QTime(9, 0)));
    auto d = leltael(1, 2006);
    napsauta(d->btnKonekielinenAineisto);
    const QString tiedosto = m_y->tiedosto(QStringLiteral("lel-tael-2006-01-131052-308T.txt"));
    QVERIFY2(QFile::exists(tiedosto), qPrintable(m_y->muistio.ilmoitukset.join(u'|')));
    const QStringList tietueet = ElakeYritys::tietueet(tiedosto);
    QVERIFY(!tietueet.isEmpty());
    // Characters 13 to 25 of the header: the 11-character code and two blanks, the same 13
    // characters that the 9-character business id fills with four blanks.
    QCOMPARE(tietueet.first().mid(12, 13), QStringLiteral("131052-308T  "));
}

void TestElakeikkunat::lelTaelWithoutPays()
{
    // June 2006 has no pays.
    auto d = leltael(6, 2006);
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList {QStringLiteral("Ei tilitettävää!")});
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

// A run that writes nothing leaves the month's earlier file where it was,
// and its message names that file as an earlier run's, not this run's.
void TestElakeikkunat::lelTaelRunWritingNothingNamesTheEarlierFile_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<bool>("ilmoitus");  // an information box, not an error box
    QTest::addColumn<QString>("alku");
    QTest::newRow("no pays") << 6 << true << QStringLiteral("Ei tilitettävää!");
    QTest::newRow("everyone left out") << 1 << false
                                       << QStringLiteral("LEL/TaEL-tilitystä ei tallennettu: ajalta tammikuu 2006");
}

void TestElakeikkunat::lelTaelRunWritingNothingNamesTheEarlierFile()
{
    QFETCH(int, kuukausi);
    QFETCH(bool, ilmoitus);
    QFETCH(QString, alku);
    // The dialog is opened first, because kansio() reads OhjaustiedotOlio, which avaa sets.
    auto d = leltael(kuukausi, 2006);
    const QString tiedosto =
        m_y->tiedosto(QStringLiteral("lel-tael-2006-%1-1234567-1.txt").arg(kuukausi, 2, 10, QLatin1Char('0')));
    // The folder may not exist yet.
    QVERIFY(QDir().mkpath(m_y->kansio()));
    QFile vanha(tiedosto);
    QVERIFY(vanha.open(QIODevice::WriteOnly));
    vanha.write("aiempi\r\n");
    vanha.close();
    // With every code cleared, January leaves everyone out; June has no pays anyway.
    m_y->y.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ''"));
    napsauta(d->btnKonekielinenAineisto);
    // Error boxes are filtered by the heading, because the January run also warns of pay 33 in
    // progress.
    const QStringList viestit = ilmoitus ? m_y->muistio.ilmoitukset : m_y->muistio.virheet.filter(alku);
    QCOMPARE(viestit.size(), 1);
    QVERIFY2(viestit.first().startsWith(alku), qPrintable(viestit.first()));
    QVERIFY2(viestit.first().endsWith(aiemmatTiedostotKappale({tiedosto})), qPrintable(viestit.first()));
    QVERIFY(vanha.open(QIODevice::ReadOnly));
    // The earlier file's content is untouched.
    QCOMPARE(vanha.readAll(), QByteArray("aiempi\r\n"));
    // The earlier file is the only one in the folder.
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList {QFileInfo(tiedosto).fileName()});
}

void TestElakeikkunat::lelTaelIdentity_data()
{
    QTest::addColumn<QString>("hetu");
    QTest::addColumn<QString>("sukupuoli");
    QTest::addColumn<QString>("tunnus");  // empty: refused
    // Six digits alone are refused.
    QTest::newRow("six digits") << QStringLiteral("131052") << QStringLiteral("N") << QString();
    // The table every writer taking an identity is tried with.
    for (const TunnisteRivi &r : Tunnistetaulukko())
        QTest::newRow(qPrintable(r.nimi)) << r.hetu << r.sukupuoli << r.leltael;
    // A person is born by the day the file is made (4.2.2006), as the TyEL
    // notices take them, and from 1800 on.
    QTest::newRow("born on the day") << QStringLiteral("04022006") << QStringLiteral("N") << QStringLiteral("040206N    ");
    QTest::newRow("born the day after") << QStringLiteral("05022006") << QStringLiteral("N") << QString();
    QTest::newRow("born 1.1.2100") << QStringLiteral("01012100") << QStringLiteral("N") << QString();
    QTest::newRow("born before 1800") << QStringLiteral("31121799") << QStringLiteral("M") << QString();
    QTest::newRow("code of a birth in 2050") << QStringLiteral("010150A123A") << QStringLiteral("M") << QString();
}

// The LEL/TaEL accounting takes an identity as the TyEL notices do, and
// says so in their words: an employee without it is left out, and the file
// carries the others (Tammi is January's only TaEL employee: the LEL block
// alone).
void TestElakeikkunat::lelTaelIdentity()
{
    QFETCH(QString, hetu);
    QFETCH(QString, sukupuoli);
    QFETCH(QString, tunnus);
    Clock::FixedScope paiva(QDateTime(QDate(2006, 2, 4), QTime(9, 0)));
    // Empty values are stored as NULL, so the table's blank row tests a missing code, not an empty
    // string.
    m_y->y.sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ?, Sukupuoli = ? WHERE TekijaNro = 21"),
               {hetu.isEmpty() ? QVariant() : QVariant(hetu), sukupuoli.isEmpty() ? QVariant() : QVariant(sukupuoli)});
    auto d = leltael(1, 2006);
    napsauta(d->btnKonekielinenAineisto);
    const QString tiedosto = m_y->tiedosto(QStringLiteral("lel-tael-2006-01-1234567-1.txt"));
    const QStringList tietueet = ElakeYritys::tietueet(tiedosto);
    if (tunnus.isEmpty()) {
        // Refused: employee 21 is January's only TaEL employee, so the file holds the LEL block
        // alone.
        QCOMPARE(tietueet,
                 (QStringList {u'A' + QStringLiteral("11122233").leftJustified(11, u' ')
                                   + QStringLiteral("1234567-1    10106040206") + QString(11, u' ')
                                   + QStringLiteral("Testitila Oy").leftJustified(33, u' '),
                               QStringLiteral("10001131052-308T   0000123456") + QStringLiteral("Lahti Leo").leftJustified(51, u' '),
                               QStringLiteral("S0001") + QStringLiteral("0000000123456") + QStringLiteral("0000027000")
                                   + QString(23, u' ') + QStringLiteral("00000000") + QStringLiteral("0000027000")
                                   + QString(11, u' ')}));
        // Filtered by "henkilötunnus", because pay 33's in-progress warning is another error box.
        const QStringList viestit = m_y->muistio.virheet.filter(QStringLiteral("henkilötunnus"));
        QCOMPARE(viestit.size(), 1);
        QVERIFY2(viestit.first().startsWith(QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto
                                            + QStringLiteral(" ilman näitä työntekijöitä (tammikuu 2006).\r\r"
                                                             "Näiltä puuttuu kelvollinen henkilötunnus:\r"
                                                             "Tammi Taru: eläkepalkka tammikuu 2006 800,00, "
                                                             "vakuutusmaksu 57,97\r")),
                 qPrintable(viestit.first()));
        QVERIFY(viestit.first().endsWith(QStringLiteral("Tiedostonimi siirtyy leikepöydän kautta.")));
        // PalkkaYritys' own error list stays empty too.
        QCOMPARE(m_y->y.virheet, QStringList());
        QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
        return;
    }
    QCOMPARE(m_y->muistio.virheet.filter(QStringLiteral("henkilötunnus")), QStringList());
    // Accepted: the code goes after "10001" and is followed by three blanks, then 800.00 in cents.
    QCOMPARE(tietueet.filter(QStringLiteral("Tammi Taru")),
             QStringList {QStringLiteral("10001") + tunnus + QStringLiteral("   0000080000")
                          + QStringLiteral("Tammi Taru").leftJustified(51, u' ')});
}

// A blank customer number of either act refuses the whole file, naming the
// field to fill and where it is.
void TestElakeikkunat::lelTaelRefusesABlankCustomerNumber_data()
{
    // Pay years 2017 and 2006 alike: the message must not depend on the pay year.
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("laki");
    QTest::addColumn<int>("palkkavuosi");
    QTest::newRow("LEL, pay year 2017") << "LELNro" << "LEL" << 2017;
    QTest::newRow("TaEL, pay year 2017") << "TaELNro" << "TaEL" << 2017;
    QTest::newRow("LEL, pay year 2006") << "LELNro" << "LEL" << 2006;
}

// A blank customer number is typed in the dialog itself, whatever the pay
// year: the message never sends the user to change the pay year, which would
// clear the employees' typed year-to-date figures.
void TestElakeikkunat::lelTaelRefusesABlankCustomerNumber()
{
    QFETCH(QString, kentta);
    QFETCH(QString, laki);
    QFETCH(int, palkkavuosi);
    // A single blank counts as blank, refused like an empty number.
    m_y->y.sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET %1 = ' ', Palkkavuosi = ?").arg(kentta), {palkkavuosi});
    auto d = leltael(1, 2006);
    // Opening the company loads the stored pay year into NykyinenPalkkavuosi.
    QCOMPARE(NykyinenPalkkavuosi, palkkavuosi);
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(m_y->muistio.virheet.filter(QStringLiteral("asiakasnumero")),
             QStringList {laki + QStringLiteral("-asiakasnumero puuttuu. Anna se tämän ikkunan kohtaan \"") + laki
                          + QStringLiteral("-asiakasnro\" ja tee aineisto sitten uudelleen.\rAineistoa ei tallennettu.")});
    // No message may mention the pay year.
    QVERIFY(m_y->muistio.virheet.filter(QStringLiteral("palkkavuo")).isEmpty());
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
}

void TestElakeikkunat::lelTaelCustomerNumbersTypedInTheDialog_data()
{
    QTest::addColumn<QString>("kentta");
    QTest::addColumn<QString>("kirjoitettu");
    QTest::addColumn<QString>("tallennettu");  // empty: refused
    // Eight digits get "-00" appended, and blanks around the number are trimmed.
    QTest::newRow("LEL in full") << "EditLelNro" << "12345679-01" << "12345679-01";
    QTest::newRow("LEL, eight digits") << "EditLelNro" << "12345679" << "12345679-00";
    QTest::newRow("TaEL in full") << "EditTaELNro" << "12345679-00" << "12345679-00";
    QTest::newRow("TaEL with blanks") << "EditTaELNro" << " 12345679 " << "12345679-00";
    QTest::newRow("LEL, wrong check digit") << "EditLelNro" << "12345678-00" << QString();
    QTest::newRow("TaEL, letters") << "EditTaELNro" << "ABC" << QString();
}

// The customer numbers are typed where the file is made, in a 2017 company
// as well: a checked number reaches the file's header and is kept for the
// next time, with no change of the pay year and the employees' year-to-date
// figures as they were; a number that does not pass is named and nothing is
// written or stored.
void TestElakeikkunat::lelTaelCustomerNumbersTypedInTheDialog()
{
    QFETCH(QString, kentta);
    QFETCH(QString, kirjoitettu);
    QFETCH(QString, tallennettu);
    Clock::FixedScope paiva(QDateTime(QDate(2006, 2, 4), QTime(9, 0)));
    // Both numbers are NULL, so nothing stored can stand in for a typed one. Pay year 2017 and the
    // year-to-date figures are set so the test can check that none of them changes.
    m_y->y.sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET LELNro = NULL, TaELNro = NULL, Palkkavuosi = 2017"));
    m_y->y.sql(QStringLiteral("UPDATE VN_HENKILOT SET JoMaksettu = 1500.5, KumPidPalkka = 8000"));
    const QString sarake = kentta == u"EditLelNro" ? QStringLiteral("LELNro") : QStringLiteral("TaELNro");
    const QString toinen = kentta == u"EditLelNro" ? QStringLiteral("EditTaELNro") : QStringLiteral("EditLelNro");
    auto d = leltael(1, 2006);
    // The other box gets a number that passes, so only the row's field decides the outcome.
    for (const auto &[nimi, teksti] : {std::pair {kentta, kirjoitettu}, std::pair {toinen, QStringLiteral("11122233-00")}}) {
        // The row names the box by its objectName.
        auto *edit = d->findChild<QLineEdit *>(nimi);
        QVERIFY(edit && edit->isVisible());
        edit->setFocus();
        QTest::keyClicks(edit, teksti);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    napsauta(d->btnKonekielinenAineisto);
    const QString tiedosto = m_y->tiedosto(QStringLiteral("lel-tael-2006-01-1234567-1.txt"));
    if (tallennettu.isEmpty()) {
        QCOMPARE(m_y->muistio.virheet.filter(QStringLiteral("asiakasnumero")).size(), 1);
        QVERIFY2(m_y->muistio.virheet.filter(QStringLiteral("asiakasnumero")).first().contains(
                     QStringLiteral("\"%1\" on virheellinen").arg(kirjoitettu.trimmed())),
                 qPrintable(m_y->muistio.virheet.join(u'\n')));
        QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
        // The column is still NULL: a refused number is not stored.
        QVERIFY(m_y->y.arvo(QStringLiteral("SELECT %1 FROM VN_OHJAUSTIEDOT").arg(sarake)).isNull());
    } else {
        const QStringList tietueet = ElakeYritys::tietueet(tiedosto);
        // Six records: two blocks of header, person and sum.
        QCOMPARE(tietueet.size(), 6);
        const QString lel = sarake == u"LELNro" ? tallennettu : QStringLiteral("11122233-00");
        const QString tael = sarake == u"TaELNro" ? tallennettu : QStringLiteral("11122233-00");
        // Characters 2 to 12 of each header hold the customer number: LEL in the first block, TaEL
        // in the second.
        QCOMPARE(tietueet.at(0).mid(1, 11), lel);
        QCOMPARE(tietueet.at(3).mid(1, 11), tael);
        QCOMPARE(m_y->y.arvo(QStringLiteral("SELECT %1 FROM VN_OHJAUSTIEDOT").arg(sarake)).toString(), tallennettu);
        // Shown again when the dialog is opened next.
        napsauta(d->btnPoistu);
        // The first dialog is gone before the second is built, so the number in the new box can
        // only come from what was stored.
        d.reset();
        TFormLELTaEL uusi;
        QCOMPARE(uusi.findChild<QLineEdit *>(kentta)->text(), tallennettu);
    }
    // Both paths leave the pay year at 2017 and every employee's figures as set above.
    QCOMPARE(m_y->y.arvo(QStringLiteral("SELECT Palkkavuosi FROM VN_OHJAUSTIEDOT")).toInt(), 2017);
    QCOMPARE(m_y->y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE JoMaksettu = 1500.5 "
                                        "AND KumPidPalkka = 8000")).toInt(),
             m_y->y.arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt());
}

// LEL and TaEL became part of TyEL from 2007: no accounting file after
// December 2006, and the message leads to the TyEL notice. The file carries
// euro cents: no month before January 2002 either. The month on each side
// of each bound, for the file and for the printout.
void TestElakeikkunat::lelTaelOnlyForMonthsOf2002To2006_data()
{
    QTest::addColumn<int>("kuukausi");
    QTest::addColumn<int>("vuosi");
    // Empty when the file is made; else how the refusal goes on and a text it holds.
    QTest::addColumn<QString>("jatko");
    QTest::addColumn<QString>("osa");
    const QString euro = QStringLiteral(": tilityksen määrät ovat euroja ja senttejä");
    const QString tyel = QStringLiteral(": LEL ja TaEL yhdistettiin työntekijän eläkelakiin (TyEL) 1.1.2007 alkaen");
    QTest::newRow("January 2000") << 1 << 2000 << euro << QStringLiteral("Ensimmäinen LEL/TaEL-tilitys on tammikuulta 2002.");
    QTest::newRow("December 2001") << 12 << 2001 << euro << QStringLiteral("Ensimmäinen LEL/TaEL-tilitys on tammikuulta 2002.");
    QTest::newRow("January 2002") << 1 << 2002 << QString() << QString();
    QTest::newRow("December 2006") << 12 << 2006 << QString() << QString();
    QTest::newRow("January 2007") << 1 << 2007 << tyel << QStringLiteral("TyEL-ilmoituksella (Ilmoitukset > TYEL-ilmoitus...)");
    QTest::newRow("March 2016") << 3 << 2016 << tyel << QStringLiteral("TyEL-ilmoituksella (Ilmoitukset > TYEL-ilmoitus...)");
}

void TestElakeikkunat::lelTaelOnlyForMonthsOf2002To2006()
{
    QFETCH(int, kuukausi);
    QFETCH(int, vuosi);
    QFETCH(QString, jatko);
    QFETCH(QString, osa);
    const QDate kk(vuosi, kuukausi, 1);
    // Pay 40 of employee 20 falls on the 15th of the month tried, so a refusal cannot come from
    // there being nothing to file.
    m_y->palkka(40, 20, kk.addDays(14), 2, 500.00, 5.00, 20.00);
    auto d = leltael(kuukausi, vuosi);
    napsauta(d->btnKonekielinenAineisto);
    const QStringList tiedostot = QDir(m_y->kansio()).entryList(QDir::Files);
    if (jatko.isEmpty()) {
        QCOMPARE(m_y->muistio.virheet, QStringList());
        // The file name carries the month as yyyy-MM.
        QCOMPARE(tiedostot, QStringList {QStringLiteral("lel-tael-%1-1234567-1.txt").arg(kk.toString(QStringLiteral("yyyy-MM")))});
        return;
    }
    // The refusal starts with the month's name and year, then the row's continuation.
    const QString alku = QStringLiteral("LEL/TaEL-tilitystä ei voi tehdä ajalle ")
        + FormatDateTime(QStringLiteral("mmmm yyyy"), kk) + jatko;
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY2(m_y->muistio.virheet.first().startsWith(alku), qPrintable(m_y->muistio.virheet.first()));
    QVERIFY2(m_y->muistio.virheet.first().contains(osa), qPrintable(m_y->muistio.virheet.first()));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
    QCOMPARE(tiedostot, QStringList());

    // The printout of the month is refused the same way, and nothing is printed.
    m_y->muistio.virheet.clear();
    const QString pdf = m_kansio.filePath(QStringLiteral("leltael-ei.pdf"));
    d->LuoTulosta = pdfHub(pdf);
    napsauta(d->btnTulosta);
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY2(m_y->muistio.virheet.first().startsWith(alku), qPrintable(m_y->muistio.virheet.first()));
    QVERIFY(!QFile::exists(pdf));
}

void TestElakeikkunat::lelTaelPrintoutThroughTheDialog()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    // January 2006: pays 30 and 32 print, with 57,97; 555,00 is pay 31 of 1 February and must not.
    auto d = leltael(1, 2006);
    const QString pdf = m_kansio.filePath(QStringLiteral("leltael.pdf"));
    d->LuoTulosta = pdfHub(pdf);
    napsauta(d->btnTulosta);
    const QString teksti = pdfTeksti(pdf);
    for (const QString &o : {QStringLiteral("tammikuu 2006"), QStringLiteral("Lahti Leo"), QStringLiteral("1 234,56"),
                             QStringLiteral("Tammi Taru"), QStringLiteral("800,00"), QStringLiteral("57,97")})
        QVERIFY2(teksti.contains(o), qPrintable(o + QStringLiteral(" puuttuu:\n") + teksti));
    QVERIFY(!teksti.contains(QStringLiteral("555,00")));
}

// April 2006: Lahti's only pay a correction of an earlier month, -30,00
// with its contributions -2,00 and -5,20 taken back; Tammi's pay 500,00 with
// 10,00 and 30,00. The records carry no sign: Lahti is left out of the file
// and of the printout's LEL block, and named with the month and the figures;
// the TaEL block is written and printed. A month of Lahti's correction
// alone writes nothing and says so.
void TestElakeikkunat::lelTaelMonthOfOnlyACorrection()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    Clock::FixedScope paiva(QDateTime(QDate(2006, 5, 4), QTime(9, 0)));
    m_y->palkka(40, 20, QDate(2006, 4, 20), 2, -30.00, -2.00, -5.20);
    m_y->palkka(41, 21, QDate(2006, 4, 28), 2, 500.00, 10.00, 30.00);
    auto d = leltael(4, 2006);
    const QString pdf = m_kansio.filePath(QStringLiteral("leltael.pdf"));
    d->LuoTulosta = pdfHub(pdf);
    napsauta(d->btnTulosta);
    const QString teksti = pdfTeksti(pdf);
    // The LEL row shows no employee and zeros; the TaEL row shows 500,00 and 10.00 + 30.00 =
    // 40,00.
    QCOMPARE(sarakkeet(teksti, QStringLiteral("LEL yhteensä")),
             (QStringList {QStringLiteral("LEL yhteensä 0 työntekijää"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    QCOMPARE(sarakkeet(teksti, QStringLiteral("TaEL yhteensä")),
             (QStringList {QStringLiteral("TaEL yhteensä 1 työntekijää"), QStringLiteral("500,00"),
                           QStringLiteral("40,00")}));
    QVERIFY2(teksti.contains(QStringLiteral("LEL-tilityksestä jätetään pois")), qPrintable(teksti));
    // -7,20 = -2.00 - 5.20.
    QVERIFY2(teksti.contains(QStringLiteral("Lahti Leo: eläkepalkka huhtikuu 2006 -30,00, vakuutusmaksu -7,20 "
                                            "(negatiivinen summa)")),
             qPrintable(teksti));
    QVERIFY(!teksti.contains(QStringLiteral("TaEL-tilityksestä jätetään pois")));
    // Employee 20 appears once, in the left-out note and not in the LEL block.
    QCOMPARE(teksti.count(QStringLiteral("Lahti Leo")), 1);

    napsauta(d->btnKonekielinenAineisto);
    const QString tiedosto = m_y->tiedosto(QStringLiteral("lel-tael-2006-04-1234567-1.txt"));
    // Header 10406040506: April 2006, then the sending date 4.5.2006. The TaEL block alone is
    // written, with 500.00 as 0000050000 and 40.00 as 0000004000.
    QCOMPARE(ElakeYritys::tietueet(tiedosto),
             (QStringList {u'A' + QStringLiteral("44455566").leftJustified(11, u' ')
                               + QStringLiteral("1234567-1    10406040506") + QString(11, u' ')
                               + QStringLiteral("Testitila Oy").leftJustified(33, u' '),
                           QStringLiteral("10001010180M       0000050000") + QStringLiteral("Tammi Taru").leftJustified(51, u' '),
                           QStringLiteral("S0001") + QStringLiteral("0000000050000") + QStringLiteral("0000004000")
                               + QString(23, u' ') + QStringLiteral("00000000") + QStringLiteral("0000004000")
                               + QString(11, u' ')}));
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    const QString &viesti = m_y->muistio.virheet.first();
    QVERIFY2(viesti.startsWith(QStringLiteral("Aineisto tallennettu tiedostoon ") + tiedosto
                               + QStringLiteral(" ilman näitä työntekijöitä (huhtikuu 2006).\r\rNäiden summa on "
                                                "negatiivinen, eikä tiedostoon voi kirjoittaa negatiivista summaa:\r"
                                                "Lahti Leo: eläkepalkka huhtikuu 2006 -30,00, vakuutusmaksu -7,20\r")),
             qPrintable(viesti));
    QVERIFY(viesti.contains(QStringLiteral("korjausilmoituksella")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());

    // Without Tammi's pay nobody is left to file.
    m_y->y.sql(QStringLiteral("DELETE FROM VN_PALKAT WHERE PalkkaNro = 41"));
    // Removed so the folder check below sees only the second run's output.
    QFile::remove(tiedosto);
    m_y->muistio.virheet.clear();
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(QDir(m_y->kansio()).entryList(QDir::Files), QStringList());
    QCOMPARE(m_y->muistio.virheet.size(), 1);
    QVERIFY2(m_y->muistio.virheet.first().startsWith(
                 QStringLiteral("LEL/TaEL-tilitystä ei tallennettu: ajalta huhtikuu 2006 ei jää tilitettäväksi yhtään "
                                "työntekijää, kun nämä jätetään pois.\r\rNäiden summa on negatiivinen")),
             qPrintable(m_y->muistio.virheet.first()));
    QVERIFY(m_y->muistio.virheet.first().contains(
        QStringLiteral("\rLahti Leo: eläkepalkka huhtikuu 2006 -30,00, vakuutusmaksu -7,20\r")));
    QCOMPARE(m_y->muistio.ilmoitukset, QStringList());
}

// March 2006: Lahti's pay 200,00 (contributions 16,00 + 32,00) and a
// correction of an earlier month paid the same month, -30,00 (-2,00 - 5,20):
// the month's wage 170,00 and contributions 40,80 are written.
void TestElakeikkunat::lelTaelCorrectionNettedByTheMonthsPay()
{
    Clock::FixedScope paiva(QDateTime(QDate(2006, 4, 4), QTime(9, 0)));
    // Same month: 200.00 - 30.00 = 170.00 written as 0000017000, and 16.00 + 32.00 - 2.00 - 5.20 =
    // 40.80 written as 0000004080.
    m_y->palkka(40, 20, QDate(2006, 3, 15), 2, 200.00, 16.00, 32.00);
    m_y->palkka(41, 20, QDate(2006, 3, 31), 2, -30.00, -2.00, -5.20);
    auto d = leltael(3, 2006);
    napsauta(d->btnKonekielinenAineisto);
    QCOMPARE(m_y->muistio.virheet, QStringList());
    QCOMPARE(ElakeYritys::tietueet(m_y->tiedosto(QStringLiteral("lel-tael-2006-03-1234567-1.txt"))),
             (QStringList {u'A' + QStringLiteral("11122233").leftJustified(11, u' ')
                               + QStringLiteral("1234567-1    10306040406") + QString(11, u' ')
                               + QStringLiteral("Testitila Oy").leftJustified(33, u' '),
                           QStringLiteral("10001131052-308T   0000017000") + QStringLiteral("Lahti Leo").leftJustified(51, u' '),
                           QStringLiteral("S0001") + QStringLiteral("0000000017000") + QStringLiteral("0000004080")
                               + QString(23, u' ') + QStringLiteral("00000000") + QStringLiteral("0000004080")
                               + QString(11, u' ')}));
}

void TestElakeikkunat::lelTaelPrintoutShowsTheTypedCustomerNumbers_data()
{
    QTest::addColumn<QString>("lel");
    QTest::addColumn<QString>("tael");
    QTest::addColumn<QString>("lelTulosteella");   // empty: refused, nothing printed
    QTest::addColumn<QString>("taelTulosteella");
    // A typed "12345679" prints as "12345679-00", stored numbers print as stored, and a blanked
    // TaEL number prints nothing after its label.
    QTest::newRow("both typed") << "12345679-01" << "12345679" << "12345679-01" << "12345679-00";
    QTest::newRow("as stored") << "11122233" << "44455566" << "11122233" << "44455566";
    QTest::newRow("TaEL blanked") << "12345679-01" << "" << "12345679-01" << "";
    QTest::newRow("LEL, wrong check digit") << "12345678-00" << "12345679" << "" << "";
    QTest::newRow("TaEL, letters") << "12345679-01" << "ABC" << "" << "";
}

// The printout heads each block with the customer number typed into the
// dialog, checked as the file takes it, or refuses to print, naming the
// number; printing stores nothing.
void TestElakeikkunat::lelTaelPrintoutShowsTheTypedCustomerNumbers()
{
    QFETCH(QString, lel);
    QFETCH(QString, tael);
    QFETCH(QString, lelTulosteella);
    QFETCH(QString, taelTulosteella);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext puuttuu");
    auto d = leltael(1, 2006);
    for (const auto &[edit, teksti] : {std::pair {d->EditLelNro, lel}, std::pair {d->EditTaELNro, tael}}) {
        edit->setFocus();
        // Ctrl+A and Delete clear the number the dialog shows before the row's text is typed.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, teksti);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    const QString pdf = m_kansio.filePath(QStringLiteral("leltael-numerot.pdf"));
    // Removed first, so a PDF left by an earlier row cannot spoil the check that nothing was
    // printed.
    QFile::remove(pdf);
    d->LuoTulosta = pdfHub(pdf);
    napsauta(d->btnTulosta);
    if (lelTulosteella.isEmpty()) {
        // Only the LEL refusal row has 12345678-00; otherwise the TaEL box holds the bad number.
        const QString vaara = lel == u"12345678-00" ? lel : tael;
        QCOMPARE(m_y->muistio.virheet.filter(QStringLiteral("asiakasnumero")).size(), 1);
        QVERIFY2(m_y->muistio.virheet.filter(QStringLiteral("asiakasnumero")).first().contains(
                     QStringLiteral("\"%1\" on virheellinen").arg(vaara)),
                 qPrintable(m_y->muistio.virheet.join(u'\n')));
        QVERIFY(!QFile::exists(pdf));
        // The number stays in its box for correction.
        QCOMPARE((lel == vaara ? d->EditLelNro : d->EditTaELNro)->text(), vaara);
    } else {
        const QString teksti = pdfTeksti(pdf);
        QStringList numerot;
        // pdftotext may put other text before the label on the same line; the part from the label
        // on is kept, and simplified evens the spacing.
        for (const QString &rivi : teksti.split(u'\n').filter(QStringLiteral("Asiakasnumero:")))
            numerot << rivi.mid(rivi.indexOf(QStringLiteral("Asiakasnumero:")));
        QCOMPARE(numerot.size(), 2);
        // The first label heads the LEL block, the second the TaEL block.
        QCOMPARE(numerot.at(0).simplified(), QStringLiteral("Asiakasnumero: %1").arg(lelTulosteella).simplified());
        QCOMPARE(numerot.at(1).simplified(), QStringLiteral("Asiakasnumero: %1").arg(taelTulosteella).simplified());
        // The boxes now show the numbers as checked, e.g. 12345679-00 for a typed 12345679.
        QCOMPARE(d->EditLelNro->text(), lelTulosteella);
        QCOMPARE(d->EditTaELNro->text(), taelTulosteella);
    }
    // On every row the stored numbers stay as init set them: printing stores nothing.
    QCOMPARE(m_y->y.arvo(QStringLiteral("SELECT LELNro || '|' || TaELNro FROM VN_OHJAUSTIEDOT")).toString(),
             QStringLiteral("11122233|44455566"));
}

VX_TEST_MAIN(TestElakeikkunat)
#include "tst_elakeikkunat.moc"
