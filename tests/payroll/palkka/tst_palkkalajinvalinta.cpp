/*
 * Drives the pay-type picker dialog with simulated keys and mouse clicks. It checks which pay-type
 * numbers its query lists, what typed search text finds, and what Enter, Esc and the OK action
 * leave in PLNro and the dialog result. Every test builds the picker on the data module of the
 * PalkkalomakeKehys fixture, which init makes anew and cleanup destroys. listatut reads the listed
 * numbers from the picker's query, and suorituslajille1100 rewrites the data so that only chosen
 * pay types carry income type 1100. Messages are captured by TallentavatViestit and compared as
 * exact strings.
 */
#include "palkkalomakekehys.h"

#include "data/vnquery.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/palkka/palkkalajinvalinta.h"
#include "platform/db/table.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include "kirjoitanappaimin.h"
#include "testimain.h"

// The pay-type picker over the test base data's farm chart of 2017.
class TestPalkkalajinValinta : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before every test function and every data row, so each run gets its own
    // fixture.
    void init();
    void cleanup();

    void listaTyypinMukaan_data();
    void listaTyypinMukaan();
    void toinenRivityyppiEiValittavissa();
    void kirjoitettuHaku_data();
    void kirjoitettuHaku();
    void nimenValiKirjoitettuna_data();
    void nimenValiKirjoitettuna();
    void kirjoitettuListanUlkopuolelta_data();
    void kirjoitettuListanUlkopuolelta();
    void rajauksenVaihtoNayttaaKirjoitetun();
    void kirjoitettuValinnanNapsautuksenJalkeen_data();
    void kirjoitettuValinnanNapsautuksenJalkeen();
    void napsautettuRiviValitaanHaunJalkeen();
    void otsikkoOhitetaan();
    void vastapalkkalajiaEiValita();
    void peruutusNollaa();
    void escSulkeeAvoimenListan();
    void suosikkiPoistuuListalta();
    void suorituslajiRajaa();

private:
    QList<int> listatut(TFormPalkkalajinValinta &valinta);
    // The income type 1100 made a main job's, and of the pay types only
    // `plNrot` fit it.
    void suorituslajille1100(const QList<int> &plNrot);
    // Owns the fixture; cleanup resets it, so no test sees another's picker or fixture object.
    std::unique_ptr<PalkkalomakeKehys> k;
};

void TestPalkkalajinValinta::init()
{
    k = std::make_unique<PalkkalomakeKehys>();
}

void TestPalkkalajinValinta::cleanup()
{
    k.reset();
}

// Reads the PLNro column row by row from 0 to recordCount()-1 and returns the numbers in the
// query's order. The tests compare whole lists, so this order matters, and the indexes in the list
// also serve as grid rows in napsautettuRiviValitaanHaunJalkeen.
QList<int> TestPalkkalajinValinta::listatut(TFormPalkkalajinValinta &valinta)
{
    QList<int> numerot;
    TVNQuery &q = valinta.kysely();
    for (int i = 0; i < q.recordCount(); ++i)
        numerot << q.valueAt(i, q.fieldByName(QStringLiteral("PLNro")).index()).toInt();
    return numerot;
}

void TestPalkkalajinValinta::suorituslajille1100(const QList<int> &plNrot)
{
    {
        // The block ends perus once the base-data update is done, before the fixture's own SQL
        // runs.
        Database perus;
        perus.open(k->yritys->perusHakemisto());
        perus.execute(QStringLiteral("UPDATE VN_Suorituslajit SET SLTunnukset = '-P-' WHERE Tunnus = 1100"));
    }
    // Every pay type loses its income type first, so afterwards only the numbers in plNrot carry
    // 1100. For example, {1111} leaves 1111 as the only such pay type.
    k->sql(QStringLiteral("UPDATE VN_PALKKALAJIT SET PLSuorituslaji = NULL"));
    for (int plNro : plNrot)
        k->palkkalajille(plNro, QStringLiteral("PLSuorituslaji"), 1100);
}

// Type 3 lists income rows and type 4 lists deduction rows. With headings, the heading rows take
// their places in number order: "tulot otsikoin" adds 1000 before 1110 and 8000 after 2110.
void TestPalkkalajinValinta::listaTyypinMukaan_data()
{
    QTest::addColumn<int>("tyyppi");
    QTest::addColumn<bool>("otsikot");
    QTest::addColumn<QList<int>>("numerot");
    QTest::newRow("tulot") << 3 << false << QList<int> {1110, 1111, 1120, 1410, 1420, 2110};
    QTest::newRow("tulot otsikoin") << 3 << true << QList<int> {1000, 1110, 1111, 1120, 1410, 1420, 2110, 8000};
    QTest::newRow("vähennykset") << 4 << false << QList<int> {5100, 5600, 8410};
}

void TestPalkkalajinValinta::listaTyypinMukaan()
{
    QFETCH(int, tyyppi);
    QFETCH(bool, otsikot);
    // As in every test here, Tyyppi and NaytaOtsikot are set before show(), and the list is
    // compared right after it.
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = tyyppi;
    valinta.NaytaOtsikot = otsikot;
    valinta.show();
    QTEST(listatut(valinta), "numerot");
}

void TestPalkkalajinValinta::toinenRivityyppiEiValittavissa()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.show();
    QVERIFY(!valinta.rbVahennykset->isEnabled());
    QVERIFY(valinta.rbTulot->isChecked());
    // The new Tyyppi is followed by hide() and show() before the other button is checked.
    valinta.Tyyppi = 4;
    valinta.hide();
    valinta.show();
    QVERIFY(!valinta.rbTulot->isEnabled());
}

void TestPalkkalajinValinta::kirjoitettuHaku_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<int>("plNro");
    // Number prefixes take the first listed match: "14" fits 1410 and 1420 and lands on 1410,
    // while "112" skips 1111 because 1111 does not start with 112.
    QTest::newRow("numeron alku") << "14" << 1410;
    QTest::newRow("numeron alku 112") << "112" << 1120;
    QTest::newRow("nimen alku") << "kilo" << 5600;
    // Name prefixes match regardless of case.
    QTest::newRow("nimi isoin kirjaimin") << "TUNT" << 1111;
}

void TestPalkkalajinValinta::kirjoitettuHaku()
{
    QFETCH(QString, teksti);
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.show();
    // The keys go to the grid, and the grid keeps the search in HakuTeksti and moves the query's
    // current row to the match.
    QTest::keyClicks(valinta.PLGrid, teksti);
    QCOMPARE(valinta.HakuTeksti->text(), teksti);
    QTEST(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), "plNro");
    // Backspace shortens the text; an arrow key clears it.
    QTest::keyClick(valinta.PLGrid, Qt::Key_Backspace);
    // One Backspace drops one character, so "14" becomes "1".
    QCOMPARE(valinta.HakuTeksti->text(), teksti.chopped(1));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Down);
    QVERIFY(valinta.HakuTeksti->text().isEmpty());
}

// A name's blank is found whichever blank the keyboard types (AltGr+Space
// gives a no-break space), as every list's typed search finds it; a blank
// the name does not have there finds nothing and Enter takes no row.
void TestPalkkalajinValinta::nimenValiKirjoitettuna_data()
{
    QTest::addColumn<QString>("teksti");
    QTest::addColumn<int>("plNro");
    QTest::newRow("välilyönti") << "ylityö 5" << 1410;
    QTest::newRow("sitova väli") << QStringLiteral("ylityö\u00A05") << 1410;
    // An upper-case name with a narrow no-break space, typed up to the name's end, still matches.
    QTest::newRow("kapea sitova väli") << QStringLiteral("YLITYÖ\u202F50 %") << 1410;
    QTest::newRow("väli, jota nimessä ei ole") << "yli työ" << 0;
}

void TestPalkkalajinValinta::nimenValiKirjoitettuna()
{
    QFETCH(QString, teksti);
    QFETCH(int, plNro);
    // Row 1410 gets a name with two blanks first, so every data row searches that same name.
    k->palkkalajille(1410, QStringLiteral("PLNimi"), QStringLiteral("Ylityö 50 %"));
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.show();
    KirjoitaNappaimin(valinta.PLGrid, teksti);
    QCOMPARE(valinta.HakuTeksti->text(), teksti);
    // A zero plNro means the search should find nothing, so the current row is not checked.
    if (plNro)
        QCOMPARE(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), plNro);
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, plNro);
    // When nothing was found, Enter leaves PLNro 0 and result 0, and exactly one "Ei löydy"
    // message quotes the typed text.
    QCOMPARE(valinta.result(), plNro ? int(QDialog::Accepted) : 0);
    const QStringList virheet = plNro ? QStringList()
                                      : QStringList {QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella "
                                                                    "tai valitse palkkalaji listasta.")
                                                         .arg(teksti)};
    QCOMPARE(viestit.virheet, virheet);
}

// A number or name typed that the list's choices leave out is refused
// where the person sees it: Enter chooses nothing, the picker stays open and
// says why, and the row the cursor happened to be on is never taken.
void TestPalkkalajinValinta::kirjoitettuListanUlkopuolelta_data()
{
    QTest::addColumn<int>("tyyppi");
    QTest::addColumn<bool>("vainSuosikit");
    QTest::addColumn<int>("suorituslaji");
    QTest::addColumn<QString>("teksti");
    // Whether the typed number is a pay type of the year.
    QTest::addColumn<bool>("vuodella");
    QTest::newRow("tulot, vähennys kirjoitettu") << 3 << false << 0 << "5600" << true;
    QTest::newRow("vähennykset, tulo kirjoitettu") << 4 << false << 0 << "1110" << true;
    QTest::newRow("tekstit, tulo kirjoitettu") << 2 << false << 0 << "1110" << true;
    QTest::newRow("suosikit, muu kirjoitettu") << 3 << true << 0 << "1120" << true;
    QTest::newRow("suorituslaji, muu kirjoitettu") << 3 << false << 1100 << "1120" << true;
    QTest::newRow("kaikki, tuntematon numero") << 0 << false << 0 << "6300" << false;
    QTest::newRow("tulot, tuntematon numero") << 3 << false << 0 << "6300" << false;
    // "xyz" turns into 0 with toInt, which is no pay-type number, so the year has no name for it.
    QTest::newRow("kaikki, tuntematon nimi") << 0 << false << 0 << "xyz" << false;
}

void TestPalkkalajinValinta::kirjoitettuListanUlkopuolelta()
{
    QFETCH(int, tyyppi);
    QFETCH(bool, vainSuosikit);
    QFETCH(int, suorituslaji);
    QFETCH(QString, teksti);
    QFETCH(bool, vuodella);
    const QString nimi =
        k->arvo(QStringLiteral("SELECT PLNimi FROM VN_PALKKALAJIT WHERE PLNro = ?"), {teksti.toInt()}).toString();
    QCOMPARE(!nimi.isEmpty(), vuodella);
    const QString viesti = vuodella
        ? QStringLiteral("Palkkalaji %1 %2 ei ole tässä listassa. "
                         "Vaihda listan rajausta tai korjaa haku askelpalauttimella.")
              .arg(teksti, nimi)
        : QStringLiteral("Ei löydy: \"%1\". Korjaa haku askelpalauttimella tai valitse palkkalaji listasta.").arg(teksti);
    // Only the favourites row makes 1120 a non-favourite. The other rows keep it a favourite and
    // click Kaikki, so that only the type or the income type leaves the number out.
    k->palkkalajille(1120, QStringLiteral("PLSuosikki"), vainSuosikit ? 0 : 1);
    if (suorituslaji != 0)
        suorituslajille1100({1110, 1111});
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.Tyyppi = tyyppi;
    valinta.Suorituslaji = suorituslaji;
    valinta.show();
    if (!vainSuosikit)
        valinta.rbKaikki->click();
    const QList<int> lista = listatut(valinta);
    // These two checks guard the test's premise: the typed number is missing from the list, and
    // the list still has a row for Enter to take once the search is erased.
    QVERIFY(!lista.contains(teksti.toInt()));
    QVERIFY(!lista.isEmpty());
    QTest::keyClicks(valinta.PLGrid, teksti);
    QCOMPARE(valinta.HakuTeksti->text(), teksti);
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(viestit.virheet, QStringList {viesti});
    QVERIFY(valinta.isVisible());
    QCOMPARE(valinta.PLNro, 0);
    QCOMPARE(valinta.result(), 0);
    // Corrected with Backspace to nothing, Enter takes the row the cursor is on.
    for (int i = 0; i < teksti.size(); ++i)
        QTest::keyClick(valinta.PLGrid, Qt::Key_Backspace);
    // Whatever row the cursor is on once the search is empty is the one Enter must take.
    const int rivilla = valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger();
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, rivilla);
    QCOMPARE(valinta.result(), int(QDialog::Accepted));
}

// A number typed that only the favourites left out: "Kaikki" shows it, on
// the cursor, and Enter takes it.
void TestPalkkalajinValinta::rajauksenVaihtoNayttaaKirjoitetun()
{
    k->palkkalajille(1120, QStringLiteral("PLSuosikki"), 0);
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.Tyyppi = 3;
    valinta.show();
    QTest::keyClicks(valinta.PLGrid, QStringLiteral("1120"));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    // Kaikki is not clicked here, so the first Enter gives exactly one message.
    QCOMPARE(viestit.virheet.size(), 1);
    // Clicks 6 pixels in from the button's left edge at half its height.
    QTest::mouseClick(valinta.rbKaikki, Qt::LeftButton, {}, QPoint(6, valinta.rbKaikki->height() / 2));
    QVERIFY(valinta.rbKaikki->isChecked());
    QCOMPARE(valinta.HakuTeksti->text(), QStringLiteral("1120"));
    QCOMPARE(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), 1120);
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, 1120);
    // The message count stays at 1: once Kaikki shows 1120, Enter takes it without a second error.
    QCOMPARE(viestit.virheet.size(), 1);
}

void TestPalkkalajinValinta::kirjoitettuValinnanNapsautuksenJalkeen_data()
{
    QTest::addColumn<QString>("valinta");
    // Each name serves both as the data row's tag and as the key into napit in the test.
    for (const char *nimi : {"Suosikit", "Kaikki", "Tulot", "Kaikki tyypit"})
        QTest::newRow(nimi) << QString::fromUtf8(nimi);
}

// A click on a choice leaves the keyboard there: what is typed next still
// searches the list and the list takes the keyboard; Backspace typed there
// corrects the search, and Enter typed there chooses as OK does: never a
// row other than the one typed.
void TestPalkkalajinValinta::kirjoitettuValinnanNapsautuksenJalkeen()
{
    QFETCH(QString, valinta);
    TallentavatViestit viestit;
    TFormPalkkalajinValinta v(k->dm());
    v.setViestit(&viestit);
    v.Tyyppi = 3;
    v.show();
    // The focus checks read QApplication::focusWidget, so the picker's window must be active
    // first.
    QVERIFY(QTest::qWaitForWindowActive(&v));
    const QMap<QString, QRadioButton *> napit = {{QStringLiteral("Suosikit"), v.rbSuosikit},
                                                 {QStringLiteral("Kaikki"), v.rbKaikki},
                                                 {QStringLiteral("Tulot"), v.rbTulot},
                                                 {QStringLiteral("Kaikki tyypit"), v.rbKaikkiTyypit}};
    QRadioButton *nappi = napit.value(valinta);
    QVERIFY(nappi);
    const auto napsauta = [nappi] {
        QTest::mouseClick(nappi, Qt::LeftButton, {}, QPoint(6, nappi->height() / 2));
        // Each click also checks that focus stays on the button, so every key that follows starts
        // from the button and not from the grid.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(nappi));
    };
    napsauta();
    // 1421 starts like 1420 but is not a pay type in the income list, so the Enter that follows
    // has nothing to take.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1421"));
    QCOMPARE(v.HakuTeksti->text(), QStringLiteral("1421"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(v.PLGrid));
    napsauta();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(viestit.virheet.size(), 1);
    QVERIFY(v.isVisible());
    QCOMPARE(v.PLNro, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    // Backspace and then 0 turn the search into 1420, which the list holds.
    QCOMPARE(v.HakuTeksti->text(), QStringLiteral("1420"));
    QCOMPARE(v.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), 1420);
    napsauta();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(v.PLNro, 1420);
    QCOMPARE(v.result(), int(QDialog::Accepted));
    // Still one message: the second Enter accepted 1420 without another error.
    QCOMPARE(viestit.virheet.size(), 1);
}

// A row clicked after a search that found nothing ends the search: Enter
// takes the clicked row.
void TestPalkkalajinValinta::napsautettuRiviValitaanHaunJalkeen()
{
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.Tyyppi = 3;
    valinta.show();
    valinta.rbKaikki->click();
    // 6300 finds nothing, which leaves a search in place when the row is clicked.
    QTest::keyClicks(valinta.PLGrid, QStringLiteral("6300"));
    const int rivi = listatut(valinta).indexOf(1410);
    QVERIFY(rivi >= 0);
    // The row comes from listatut's index of 1410, and the click lands in the middle of that row's
    // column 1.
    const QRect alue = valinta.PLGrid->visualRect(valinta.PLGrid->model()->index(rivi, 1));
    QTest::mouseClick(valinta.PLGrid->viewport(), Qt::LeftButton, {}, alue.center());
    QCOMPARE(valinta.kysely().fieldByName(QStringLiteral("PLNro")).asInteger(), 1410);
    // The click ends the search: HakuTeksti is empty and no message is left for Enter to raise.
    QVERIFY(valinta.HakuTeksti->text().isEmpty());
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, 1410);
    QVERIFY(viestit.virheet.isEmpty());
}

void TestPalkkalajinValinta::otsikkoOhitetaan()
{
    TFormPalkkalajinValinta valinta(k->dm());
    // Tyyppi 0 lists every type, headings included.
    valinta.Tyyppi = 0;
    valinta.show();
    TVNQuery &q = valinta.kysely();
    // The list starts on a heading: the cursor goes to the row below it.
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 1110);
    QVERIFY(q.locate(QStringLiteral("PLNro"), 5600));
    // The cursor is moved from 5600 one row forward and then back, and both landing rows are
    // checked.
    q.next();
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 8110);
    q.prior();
    QCOMPARE(q.fieldByName(QStringLiteral("PLNro")).asInteger(), 5600);
}

void TestPalkkalajinValinta::vastapalkkalajiaEiValita()
{
    // Making 5100 the counter pay type of 1410 is what the picker refuses when 5100 is chosen.
    k->palkkalajille(1410, QStringLiteral("PLVastaPL"), 5100);
    TallentavatViestit viestit;
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.setViestit(&viestit);
    valinta.Tyyppi = 4;
    valinta.show();
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 5100));
    // Calls the OK action directly instead of pressing a key. It sets OnVastapalkkalaji, gives one
    // message and keeps the picker open.
    valinta.Act_OKExecute();
    QVERIFY(valinta.OnVastapalkkalaji);
    QVERIFY(valinta.isVisible());
    QCOMPARE(viestit.virheet, QStringList {QStringLiteral(
        "Et voi lisätä vastapalkkalajia suoraan riville. \nSe tulee automaattisesti riville kun lisäät kyseisen "
        "palkkalajin pääpalkkalajin.")});
    // After the refusal a different row can still be taken with Enter.
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 5600));
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, 5600);
    QCOMPARE(valinta.result(), int(QDialog::Accepted));
}

void TestPalkkalajinValinta::peruutusNollaa()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.show();
    // PLNro is set by hand so that the test can see Esc clear it to 0.
    valinta.PLNro = 1111;
    QTest::keyClick(valinta.PLGrid, Qt::Key_Escape);
    QCOMPARE(valinta.PLNro, 0);
    QCOMPARE(valinta.result(), int(QDialog::Rejected));
}

// Esc in the open payment-kind list closes the list only: the picker stays
// and chooses by Enter.
void TestPalkkalajinValinta::escSulkeeAvoimenListan()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.show();
    // The combo popup and the key press rely on an active window, so the test waits for
    // activation.
    valinta.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&valinta));
    QTest::mouseClick(valinta.cbSuorituslaji, Qt::LeftButton);
    QTRY_VERIFY(valinta.cbSuorituslaji->view()->isVisible());
    PainaJaPaasta(Qt::Key_Escape);
    QTRY_VERIFY(!valinta.cbSuorituslaji->view()->isVisible());
    // Lets pending events from the Esc run before the test checks whether the picker is still
    // visible.
    QCoreApplication::processEvents();
    QVERIFY(valinta.isVisible());
    // Rejected is also the result before any choice is made, so isVisible is what shows that Esc
    // did not close the picker.
    QCOMPARE(valinta.result(), int(QDialog::Rejected));
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 1120));
    // Focus is moved to the grid explicitly before Enter.
    valinta.PLGrid->setFocus();
    QTest::keyClick(valinta.PLGrid, Qt::Key_Return);
    QCOMPARE(valinta.PLNro, 1120);
    QCOMPARE(valinta.result(), int(QDialog::Accepted));
}

void TestPalkkalajinValinta::suosikkiPoistuuListalta()
{
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.show();
    QVERIFY(valinta.kysely().locate(QStringLiteral("PLNro"), 1120));
    // Acting on 1120 removes it from the shown list and writes PLSuosikki 0 to the table; Kaikki
    // then lists it again.
    valinta.Act_SuosikkiExecute();
    QVERIFY(!listatut(valinta).contains(1120));
    QCOMPARE(k->arvo(QStringLiteral("SELECT PLSuosikki FROM VN_PALKKALAJIT WHERE PLNro = 1120")).toInt(), 0);
    valinta.rbKaikki->click();
    QVERIFY(listatut(valinta).contains(1120));
}

void TestPalkkalajinValinta::suorituslajiRajaa()
{
    // Only the hourly pay fits the main job.
    suorituslajille1100({1111});
    TFormPalkkalajinValinta valinta(k->dm());
    valinta.Tyyppi = 3;
    valinta.Suorituslaji = 1100;
    // With headings off, the list must be exactly {1111}, with no heading rows.
    valinta.NaytaOtsikot = false;
    valinta.show();
    QCOMPARE(listatut(valinta), QList<int> {1111});
}

VX_TEST_MAIN(TestPalkkalajinValinta)
#include "tst_palkkalajinvalinta.moc"
