/*
 * GUI tests of the TFormPerus basic-data window, driven through its actions, keys and clicks over
 * a test company built by PerusYritys. init makes a fresh company before each test and points the
 * report-hub callbacks at m_tulosteet. Each test opens the window on one page with avaa(), then
 * checks the database through m_y->arvo or the messages recorded in m_viestit. Message boxes are
 * answered from m_viestit.vastaus and m_viestit.syotteet. Modal editors are driven by a kunAuki
 * lambda set up before the action that opens them. cleanup tears everything down in a fixed order,
 * so each test starts clean.
 */
#include "data/dmodvn.h"
#include "payroll/perusyritys.h"
#include "data/tarkistukset.h"
#include "data/schema/tablecatalogue.h"
#include "framework/dialogfixture.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/formperus.h"
#include "payroll/perus/hloedit.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/pledit.h"
#include "payroll/perus/pleditlisaapl.h"
#include "payroll/perus/poistatyontekija.h"
#include "payroll/perus/tietolista.h"
#include "framework/controls/hylkays.h"
#include "framework/controls/luopuminen.h"
#include "framework/controls/pvmedit.h"
#include "payroll/perusviestitallenne.h"
#include "platform/db/query.h"
#include "platform/db/table.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QDir>
#include <QtTest>
#include "testimain.h"

namespace {

// Returns null when no child of that type and name exists. The callers use the result without
// checking, so a renamed object fails the test by crashing.
template <class E>
E *lapsi(QWidget &w, const QString &nimi)
{
    return w.findChild<E *>(nimi);
}

// Sets a box's text as if typed: the box is flagged modified and the value is written through
// kirjoita(). Tests that do not care how keys reach the box use this.
void kirjoita(TDBEdit *edit, const QString &teksti)
{
    edit->setText(teksti);
    edit->setModified(true);
    edit->kirjoita();
}

} // namespace

// The basic-data window driven as the user drives it, over a company of
// four employees and a few pay types of 2017 (today 15.6.2017).
class TestPerustiedot : public QObject {
    Q_OBJECT

private slots:
    // initTestCase runs once for the whole class; if installing the settings fails, QtTest runs
    // none of the tests.
    void initTestCase() { QVERIFY(m_settings.install()); }

    // init runs before every test function and every data row, so each starts with a new company.
    // m_y points into m_p and is valid only while m_p lives.
    void init()
    {
        m_p = std::make_unique<PerusYritys>();
        m_y = &m_p->y;
        // The report hub as the program gives it, recording what was printed.
        Perustietopalvelut().TulostaTyontekijat = [this](QWidget *) { m_tulosteet << QStringLiteral("Työntekijät"); };
        // These callbacks only record a label. The print tests compare the list of labels,
        // including its order.
        Perustietopalvelut().TulostaPalkkalajit = [this](QWidget *) { m_tulosteet << QStringLiteral("Palkkalajit"); };
        Perustietopalvelut().Tyontekijaraportit = [this](QWidget *) { m_tulosteet << QStringLiteral("Työntekijäraportit"); };
    }

    // The window is destroyed first, while the company it shows still exists, and m_y is cleared
    // before the company goes. Resetting the report hub also drops callbacks that tests installed
    // capturing their own locals (tekijat, avattu), so no later test can reach those. The recorded
    // messages are emptied and vastaus goes back to "yes", so answers do not leak between tests.
    void cleanup()
    {
        m_ikkuna.reset();
        Perustietopalvelut() = {};
        m_tulosteet.clear();
        m_y = nullptr;
        m_p.reset();
        m_viestit.viestit.clear();
        m_viestit.tiedot.clear();
        m_viestit.varoitukset.clear();
        m_viestit.virheet.clear();
        m_viestit.kysymykset.clear();
        m_viestit.syotteet.clear();
        m_viestit.vastaus = true;
    }

    // Frame: pages, actions, lists.

    void pageActions_data()
    {
        // sivu is the tab index given to setCurrentIndex in avaa.
        QTest::addColumn<int>("sivu");
        // edit, add, delete, find, print, template copy, collection re-copy
        QTest::addColumn<QList<bool>>("paalla");
        // The company and settings pages enable none of the seven actions. Only the pay-type page
        // enables the template copy, and only the collection-kind page enables the collection
        // re-copy. Calculation data can be edited and deleted but not printed.
        QTest::newRow("company") << 0 << QList<bool>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("settings") << 1 << QList<bool>{0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("calculation data") << 2 << QList<bool>{1, 0, 1, 0, 0, 0, 0};
        QTest::newRow("employees") << 3 << QList<bool>{1, 1, 1, 1, 1, 0, 0};
        QTest::newRow("pay types") << 4 << QList<bool>{1, 1, 1, 1, 1, 1, 0};
        QTest::newRow("collection kinds") << 5 << QList<bool>{1, 0, 0, 0, 0, 0, 1};
    }

    void pageActions()
    {
        QFETCH(int, sivu);
        TFormPerus &f = avaa(sivu);
        // The states are gathered in the order named by the comment on the column.
        const QList<bool> tila = {f.Act_muokkaa->isEnabled(),        f.Act_lisaa->isEnabled(),
                                  f.Act_poista->isEnabled(),         f.Act_etsi->isEnabled(),
                                  f.Act_Tulosta->isEnabled(),        f.Act_KopioiPohjaksi->isEnabled(),
                                  f.actKopioiKerailyPLPEruste32->isEnabled()};
        QTEST(tila, "paalla");
        // The title stays "Perustiedot" whichever page is open.
        QCOMPARE(f.windowTitle(), QStringLiteral("Perustiedot"));
    }

    void printByPage_data()
    {
        QTest::addColumn<int>("sivu");
        QTest::addColumn<QStringList>("tulosteet");
        QTest::newRow("employees") << int(TFormPerus::Tyontekijat) << QStringList{QStringLiteral("Työntekijät")};
        QTest::newRow("pay types") << int(TFormPerus::Palkkalajit) << QStringList{QStringLiteral("Palkkalajit")};
        // On the calculation-data page the print action reaches neither callback, so nothing is
        // recorded.
        QTest::newRow("calculation data") << int(TFormPerus::Laskentatiedot) << QStringList();
    }

    void printByPage()
    {
        QFETCH(int, sivu);
        TFormPerus &f = avaa(sivu);
        f.Act_Tulosta->trigger();
        QTEST(m_tulosteet, "tulosteet");
    }

    // The print-menu items work from the company page too. Each item reaches its own callback, and
    // the list keeps the order of the triggers.
    void printMenuOnAnyPage()
    {
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        f.miPalkkalajit->trigger();
        f.miTyontekijaluettelo->trigger();
        QCOMPARE(f.tyntekijraportit1->text(), QStringLiteral("Työntekijäraportit"));
        f.tyntekijraportit1->trigger();
        QCOMPARE(m_tulosteet, (QStringList{QStringLiteral("Palkkalajit"), QStringLiteral("Työntekijät"),
                                           QStringLiteral("Työntekijäraportit")}));
    }

    void printOffWithoutTheReportHub()
    {
        // The hub is emptied before the window opens. With no callbacks, every print action and
        // menu item is disabled.
        Perustietopalvelut() = {};
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        QVERIFY(!f.Act_Tulosta->isEnabled());
        QVERIFY(!f.miTyontekijaluettelo->isEnabled());
        QVERIFY(!f.miPalkkalajit->isEnabled());
        QVERIFY(!f.miTyontekijatuloste->isEnabled());
        QVERIFY(!f.tyntekijraportit1->isEnabled());
    }

    // "Työntekijätuloste" prints the employee current in the list.
    void employeePrintOutOfTheCurrentEmployee()
    {
        QList<int> tekijat;
        // Tyontekijatuloste is not set by init, so this test installs it itself; cleanup drops it
        // again.
        Perustietopalvelut().Tyontekijatuloste = [&tekijat](QWidget *, int tekijaNro) { tekijat << tekijaNro; };
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        f.QueryGridHenkilot->first();
        // With all employees shown and the search starting at the top, typing "m" moves to
        // Mäkinen, employee 3. That is the number the print callback must receive.
        QTest::keyClicks(f.DBG_hloList, QStringLiteral("m"));
        QCOMPARE(f.miTyontekijatuloste->text(), QStringLiteral("Työntekijätuloste"));
        f.miTyontekijatuloste->trigger();
        QCOMPARE(tekijat, QList<int>{3});
    }

    void bankAccountEditorChoosesTheAccount_data()
    {
        // palautus is the editor callback's return value. When it is non-zero, the window ends up
        // on that account number (2). When it is 0, the account already chosen (1) stays.
        QTest::addColumn<int>("palautus");
        QTest::addColumn<int>("pankkitili");
        QTest::newRow("OK on the new account") << 2 << 2;
        QTest::newRow("cancelled") << 0 << 1;
    }

    void bankAccountEditorChoosesTheAccount()
    {
        QFETCH(int, palautus);
        // Arrange one account and point the control data at it. refresh() is needed because the
        // UPDATE goes straight to the database, past the open table.
        m_p->sql(QStringLiteral("INSERT INTO PTILIT (Nro, TilinNimi, IBANTilinumero) VALUES (1, 'Käyttötili', ?)"),
                 {QStringLiteral("FI2112345600000785")});
        m_p->sql(QStringLiteral("UPDATE VN_OHJAUSTIEDOT SET Pankkitili = 1"));
        DModVN->tb_OHJAUSTIEDOT->refresh();
        int avattu = 0;
        // The callback inserts account 2 itself before returning, so the window finds a new
        // account whatever the return value. avattu counts the calls.
        Perustietopalvelut().MuokkaaPankkitileja = [this, palautus, &avattu](QWidget *) {
            ++avattu;
            m_p->sql(QStringLiteral("INSERT INTO PTILIT (Nro, TilinNimi, IBANTilinumero) VALUES (2, 'Palkkatili', ?)"),
                     {QStringLiteral("FI5810171000000122")});
            return palautus;
        };
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        QCOMPARE(f.RxDBLookupCombo1->count(), 1);
        // The lookup shows the account name followed by its IBAN in parentheses.
        QCOMPARE(f.RxDBLookupCombo1->itemText(0), QStringLiteral("Käyttötili (FI2112345600000785)"));
        QVERIFY(f.btnMuokkaaPankkitileja->isEnabled());
        QCOMPARE(f.btnMuokkaaPankkitileja->toolTip(), QStringLiteral("Muokkaa pankkitilejä"));
        QTest::mouseClick(f.btnMuokkaaPankkitileja, Qt::LeftButton);
        QCOMPARE(avattu, 1);
        // Two entries in both rows show the combo is reloaded after the editor returns, even when
        // it was cancelled.
        QCOMPARE(f.RxDBLookupCombo1->count(), 2);
        QTEST(DModVN->tb_OHJAUSTIEDOT->fieldByName(QStringLiteral("Pankkitili")).asInteger(), "pankkitili");
        QTEST(f.RxDBLookupCombo1->value().toInt(), "pankkitili");
        QCOMPARE(m_y->virheet, QStringList());
    }

    void bankAccountButtonOffWithoutTheEditor()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        // init installs no MuokkaaPankkitileja callback, so the button is off.
        QVERIFY(!f.btnMuokkaaPankkitileja->isEnabled());
    }

    void currentEmployeesOnly()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        // Aalto ends today and Berg in January: only those still employed after today.
        QCOMPARE(tekijat(f), (QList<int>{3, 1}));
        f.rbKaikki->click();
        QCOMPARE(tekijat(f), (QList<int>{2, 4, 3, 1}));
        f.rbNykyiset->click();
        QCOMPARE(tekijat(f), (QList<int>{3, 1}));
    }

    void employeeTypedSearch_data()
    {
        QTest::addColumn<QString>("nappaimet");
        QTest::addColumn<int>("tekija");
        QTest::addColumn<QString>("haku");
        // Typed keys search lower-case surnames, then first names of an employee with no surname
        // (4), then employee numbers (3), then picker numbers ("22" finds employee 2). The search
        // label shows the keys typed.
        QTest::newRow("surname in lower case") << "vi" << 1 << "vi";
        QTest::newRow("first name when no surname") << "bo" << 4 << "bo";
        QTest::newRow("employee number") << "3" << 3 << "3";
        QTest::newRow("picker number") << "22" << 2 << "22";
    }

    void employeeTypedSearch()
    {
        QFETCH(QString, nappaimet);
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        // Starting from the first row makes the result independent of where the list opened.
        f.QueryGridHenkilot->first();
        QTest::keyClicks(f.DBG_hloList, nappaimet);
        QTEST(f.QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger(), "tekija");
        QTEST(f.hakuTekstihlo->text(), "haku");
        // Both search labels show the same text.
        QCOMPARE(f.hakuTeksti->text(), f.hakuTekstihlo->text());
    }

    // Backspace on a one-character search empties the search and leaves the current row where the
    // search put it. A Down arrow after a search also empties it.
    void backspaceOnOneCharacterClears()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        QTest::keyClicks(f.DBG_hloList, QStringLiteral("m"));
        const int paikka = f.QueryGridHenkilot->recNo();
        QTest::keyClick(f.DBG_hloList, Qt::Key_Backspace);
        QCOMPARE(f.hakuteksti(), QString());
        QCOMPARE(f.QueryGridHenkilot->recNo(), paikka);
        QTest::keyClicks(f.DBG_hloList, QStringLiteral("vi"));
        QTest::keyClick(f.DBG_hloList, Qt::Key_Down);
        QCOMPARE(f.hakuteksti(), QString());
    }

    void payTypeTypedSearch_data()
    {
        QTest::addColumn<QString>("nappaimet");
        QTest::addColumn<int>("plNro");
        // Up to three digits search pay-type numbers by prefix ("12" → 1200, "124" → 1240). A
        // fourth digit searches for that exact number. When no pay type has it ("1241"), the row
        // found by the first three digits (1240) stays. Letters search names, blanks included.
        QTest::newRow("prefix 12") << "12" << 1200;
        QTest::newRow("prefix 124") << "124" << 1240;
        QTest::newRow("exact 1234") << "1234" << 1234;
        QTest::newRow("fourth digit searches exactly") << "1241" << 1240;
        QTest::newRow("name") << "lom" << 1200;
        QTest::newRow("name with blank") << "oma p" << 1234;
    }

    void payTypeTypedSearch()
    {
        QFETCH(QString, nappaimet);
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        QTest::keyClicks(f.DBGridEH_pl, nappaimet);
        QTEST(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger(), "plNro");
        // The row found belongs to the current pay year, 2017.
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLPalkkaVuosi")).asInteger(), 2017);
    }

    void sortByTitleClicks()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        // Each click on title 0 flips the order: ascending {1, 2, 3, 4}, then descending, then
        // ascending again. Switching to current employees keeps the chosen ascending order, giving
        // {1, 3} rather than the opening {3, 1}.
        f.DBG_hloListTitleClick(0);
        QCOMPARE(tekijat(f), (QList<int>{1, 2, 3, 4}));
        f.DBG_hloListTitleClick(0);
        QCOMPARE(tekijat(f), (QList<int>{4, 3, 2, 1}));
        f.DBG_hloListTitleClick(0);
        QCOMPARE(tekijat(f), (QList<int>{1, 2, 3, 4}));
        f.rbNykyiset->click();
        QCOMPARE(tekijat(f), (QList<int>{1, 3}));
    }

    void findDialog()
    {
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        // The search starts from the first row, so "toinen" lands on 1240. A miss shows "Ei löydy"
        // with the text in quotes.
        DModVN->Tb_PL->first();
        f.FindDialog1Find(QStringLiteral("toinen"), true);
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger(), 1240);
        f.FindDialog1Find(QStringLiteral("kissa"), true);
        QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Ei löydy \"kissa\".")});
    }

    void payTypeFilters()
    {
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        // Filter 1 leaves only 1234 and shows plain PLNimi in grid column 1. Filter 0 shows all
        // nine with PLNimiTabbed. Filter 2 matches no pay type of this company.
        f.rbPLFilterClick(1);
        QCOMPARE(plNumerot(), QList<int>{1234});
        QCOMPARE(f.DBGridEH_pl->kentta(1), QStringLiteral("PLNimi"));
        f.rbPLFilterClick(0);
        QCOMPARE(plNumerot().size(), 9);
        QCOMPARE(f.DBGridEH_pl->kentta(1), QStringLiteral("PLNimiTabbed"));
        f.rbPLFilterClick(2);
        QVERIFY(plNumerot().isEmpty());
    }

    // The pay-type page shows and edits the pay year's pay types whatever
    // an earlier printout or window left the table's filter at: a price
    // typed in the editor is stored on the pay year's row, and the year
    // before keeps its own.
    void payTypePageEditsThePayYear()
    {
        // The filter is switched off before the window opens, so the page must set its own
        // pay-year filter again; nine rows is the 2017 count.
        DModVN->Tb_PL->setFiltered(false);
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        QCOMPARE(plNumerot().size(), 9);
        f.DBGridEH_pl->setFocus();
        QTest::keyClicks(f.DBGridEH_pl, QStringLiteral("1234"));
        bool muokattu = false;
        // kunAuki is set up before the edit action opens the editor. The price is typed with a
        // decimal comma.
        kunAuki<TFPLEdit>([&muokattu](TFPLEdit &e) {
            auto *hinta = e.findChild<TDBEdit *>(QStringLiteral("PLAhinta"));
            QVERIFY(hinta);
            hinta->setFocus();
            hinta->selectAll();
            QTest::keyClicks(hinta, QStringLiteral("2345,60"));
            e.Act_OK->trigger();
            muokattu = true;
        });
        f.Act_muokkaa->trigger();
        QVERIFY(muokattu);
        const QString hinta = QStringLiteral("SELECT PLAHinta FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ? AND PLNro = 1234");
        // "2345,60" is stored as 2345.60 on the 2017 row only, while the 2016 row of 1234 keeps 0.
        QCOMPARE(m_y->arvo(hinta, {2017}).toDouble(), 2345.60);
        QCOMPARE(m_y->arvo(hinta, {2016}).toDouble(), 0.0);
    }

    void favouriteAndDefaultToggles()
    {
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        QVERIFY(DModVN->Tb_PL->locate(QStringLiteral("PLNro"), 1110));
        // For pay type 1110, both toggles set their flag to 1 without any message.
        f.Act_Suosikki->trigger();
        QCOMPARE(plArvo(1110, "PLSuosikki"), 1);
        f.Act_Oletus->trigger();
        QCOMPARE(plArvo(1110, "PLYksKuittaus"), 1);
        QVERIFY(m_viestit.viestit.isEmpty());
        // A fixed deduction never becomes a default, whatever it was.
        QVERIFY(DModVN->Tb_PL->locate(QStringLiteral("PLNro"), 8110));
        // Triggering twice on 8110 gives two messages, and the flag is still 0, so the action does
        // not simply flip the value.
        f.Act_Oletus->trigger();
        f.Act_Oletus->trigger();
        QCOMPARE(plArvo(8110, "PLYksKuittaus"), 0);
        QCOMPARE(m_viestit.viestit.size(), 2);
        QCOMPARE(m_viestit.viestit.first(), QStringLiteral("Kiinteitä vähennyksiä EI voi valita oletuskuittaukseen !"));
    }

    void deletePayType_data()
    {
        QTest::addColumn<int>("plNro");
        QTest::addColumn<bool>("poistettu");
        QTest::addColumn<QString>("virhe");
        // Only a free pay type unused in any year is deleted, and only after one question,
        // answered "yes" through vastaus. A refusal is reported as an error with no question.
        QTest::newRow("free and unused") << 1234 << true << "";
        QTest::newRow("free, used in an earlier year")
            << 1240 << false << "Palkkalajia on käytetty palkankuittauksessa. Poisto estetty.";
        QTest::newRow("not free") << 1110 << false << "Tämän palkkalajin poisto on estetty.";
    }

    void deletePayType()
    {
        QFETCH(int, plNro);
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        QVERIFY(DModVN->Tb_PL->locate(QStringLiteral("PLNro"), plNro));
        f.Act_poista->trigger();
        // Deleted means no 2017 row of that number is left.
        QTEST(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLNro = ? AND PLPalkkaVuosi = 2017"),
                        {plNro}).toInt() == 0,
              "poistettu");
        QFETCH(QString, virhe);
        QCOMPARE(m_viestit.virheet, virhe.isEmpty() ? QStringList() : QStringList{virhe});
        QCOMPARE(m_viestit.kysymykset.size(), virhe.isEmpty() ? 1 : 0);
    }

    void deleteEmployeeEndedToday()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        QVERIFY(f.QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), 2));
        f.Act_poista->trigger();
        // Employee 2 can be deleted after the confirmation. The row leaves the database and the
        // list.
        QCOMPARE(m_viestit.kysymykset, QStringList{QStringLiteral("Haluatko todella poistaa työntekijän pysyvästi?")});
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE TekijaNro = 2")).toInt(), 0);
        QVERIFY(!tekijat(f).contains(2));
    }

    void deleteEmployeeWithPays()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        f.rbKaikki->click();
        // Employee 4 has paid wages, so deletion is refused with an error and the row stays.
        QVERIFY(f.QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), 4));
        f.Act_poista->trigger();
        QCOMPARE(m_viestit.virheet,
                 QStringList{QStringLiteral("Jos haluat poistaa työntekijän, poista ensin hänelle kuitatut palkat.")});
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE TekijaNro = 4")).toInt(), 1);
    }

    // For employee 3, still employed, the delete action opens TFormPoistaTyontekija to end the
    // employment rather than delete. The date the dialog first proposes is captured before it is
    // overwritten. The chosen end date is stored in Lopetus_pvm, and the list stays on current
    // employees.
    void endEmploymentInTheFuture()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        QVERIFY(f.QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), 3));
        QDate esitetty;
        kunAuki<TFormPoistaTyontekija>([&esitetty](TFormPoistaTyontekija &d) {
            esitetty = d.DateEdit1->date();
            d.DateEdit1->setDate(QDate(2017, 8, 31));
            d.accept();
        });
        f.Act_poista->trigger();
        QCOMPARE(esitetty, QDate(2017, 7, 15));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Lopetus_pvm FROM VN_HENKILOT WHERE TekijaNro = 3")).toDate(),
                 QDate(2017, 8, 31));
        QVERIFY(f.rbNykyiset->isChecked());
    }

    void addEditAndFindEmployee()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        kunAuki<TFHloEdit>([](TFHloEdit &e) {
            // An editor opened by "add" cannot step to other employees: BtnEd and Act_Seuraava are
            // off.
            QVERIFY(!e.BtnEd->isEnabled());
            QVERIFY(!e.Act_Seuraava->isEnabled());
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Sukunimi")), QStringLiteral("Lahtinen"));
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Etunimet")), QStringLiteral("Liisa"));
            kirjoita(e.DBEditHloTunnus, QStringLiteral("131052-308t"));
            e.Act_OK->trigger();
        });
        f.Act_lisaa->trigger();
        // One query checks both columns: code "131052-308T" plus sex "N" (even individual number
        // 308) reads "131052-308TN".
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Hetu || Sukupuoli FROM VN_HENKILOT WHERE Sukunimi = 'Lahtinen'")).toString(),
                 QStringLiteral("131052-308TN"));
        const int uusi = m_y->arvo(QStringLiteral("SELECT TekijaNro FROM VN_HENKILOT WHERE Sukunimi = 'Lahtinen'")).toInt();
        QVERIFY(tekijat(f).contains(uusi));

        f.QueryGridHenkilot->first();
        // The new employee is found again by typing a surname prefix, then edited. The editor's
        // title ends with first names and surname.
        QTest::keyClicks(f.DBG_hloList, QStringLiteral("lah"));
        QCOMPARE(f.QueryGridHenkilot->fieldByName(QStringLiteral("TekijaNro")).asInteger(), uusi);

        kunAuki<TFHloEdit>([](TFHloEdit &e) {
            QVERIFY(e.windowTitle().endsWith(QStringLiteral("Liisa Lahtinen")));
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Ammattinimike")), QStringLiteral("Poimija"));
            e.Act_OK->trigger();
        });
        f.Act_muokkaa->trigger();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Ammattinimike FROM VN_HENKILOT WHERE TekijaNro = ?"), {uusi}).toString(),
                 QStringLiteral("Poimija"));
    }

    // A surname or an IBAN typed into the employee editor and left by
    // PageDown, PageUp or the window's X without Tab is the employee's the
    // editor showed, never the next one's; the IBAN gets its bank's BIC.
    void typedBoxGoesWithItsEmployee_data()
    {
        QTest::addColumn<QString>("kentta");
        // nappain 0 stands for closing the editor with its X. The other rows send the key to the
        // box still holding focus.
        QTest::addColumn<int>("nappain");   // 0: the window's X
        for (const char *kentta : {"Sukunimi", "IBANTilinumero"}) {
            QTest::addRow("%s, PageDown", kentta) << QString::fromLatin1(kentta) << int(Qt::Key_PageDown);
            QTest::addRow("%s, PageUp", kentta) << QString::fromLatin1(kentta) << int(Qt::Key_PageUp);
            QTest::addRow("%s, X", kentta) << QString::fromLatin1(kentta) << 0;
        }
    }

    void typedBoxGoesWithItsEmployee()
    {
        QFETCH(QString, kentta);
        QFETCH(int, nappain);
        // The list holds Mäkinen (3) and Virtanen (1): each key has an employee to go to.
        const int tekija = nappain == Qt::Key_PageUp ? 1 : 3;
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        QVERIFY(f.QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), tekija));
        const QString teksti = kentta == QLatin1String("Sukunimi") ? QStringLiteral("Muutettu")
                                                                  : QStringLiteral("fi21 1234 5600 0007 85");
        int naytetty = 0;
        kunAuki<TFHloEdit>([&](TFHloEdit &e) {
            // The employee shown is read before typing. The typed text must end up on this
            // employee.
            naytetty = e.DSHloEdit->fieldByName(QStringLiteral("TekijaNro")).asInteger();
            TDBEdit *laatikko = kentta == QLatin1String("Sukunimi") ? lapsi<TDBEdit>(e, QStringLiteral("Sukunimi"))
                                                                   : e.DBEdit_IBANTilinumero;
            QTest::mouseClick(laatikko, Qt::LeftButton);
            laatikko->selectAll();
            QTest::keyClicks(laatikko, teksti);
            // Focus has not left the box, so no Tab or focus change has written the text yet.
            QVERIFY(laatikko->hasFocus());
            if (nappain == 0) {
                e.close();
                return;
            }
            QTest::keyClick(laatikko, Qt::Key(nappain));
            // The key has really moved the editor to another employee. The typed text must
            // therefore have gone to the employee shown before the move.
            QVERIFY(e.DSHloEdit->fieldByName(QStringLiteral("TekijaNro")).asInteger() != naytetty);
            e.Act_OK->trigger();
        });
        f.Act_muokkaa->trigger();
        QCOMPARE(naytetty, tekija);
        if (kentta == QLatin1String("Sukunimi")) {
            // group_concat lists every employee with that surname. toInt gives tekija only when
            // exactly that one has it: "3,1" would not convert and would give 0.
            QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(TekijaNro) FROM VN_HENKILOT WHERE Sukunimi = ?"),
                               {teksti})
                         .toInt(),
                     tekija);
            return;
        }
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT group_concat(TekijaNro) FROM VN_HENKILOT WHERE IBANTilinumero <> ''"))
                     .toInt(),
                 tekija);
        // The IBAN is stored without blanks and in upper case, together with a BIC derived from
        // it.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT IBANTilinumero || ' ' || BICKoodi FROM VN_HENKILOT WHERE TekijaNro = ?"),
                           {tekija})
                     .toString(),
                 QStringLiteral("FI2112345600000785 NDEAFIHH"));
    }

    // The company's name typed without Tab and the window closed by Esc or
    // its X, as by "Poistu": the name is the company's.
    void typedCompanyFieldKeptOnClosing_data()
    {
        // Closing by Esc, by the X, or by the toolbar's "Poistu" must all keep the typed name.
        QTest::addColumn<QString>("tapa");
        QTest::newRow("Esc") << "Esc";
        QTest::newRow("X") << "X";
        QTest::newRow("Poistu") << "Poistu";
    }

    void typedCompanyFieldKeptOnClosing()
    {
        QFETCH(QString, tapa);
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        // The window is made active and waited for, so key events reach its boxes.
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.EditNimi, Qt::LeftButton);
        f.EditNimi->selectAll();
        QTest::keyClicks(f.EditNimi, QStringLiteral("Mansikkatila Virtanen"));
        if (tapa == QLatin1String("Esc"))
            QTest::keyClick(f.EditNimi, Qt::Key_Escape);
        else if (tapa == QLatin1String("X"))
            f.close();
        else
            QTest::mouseClick(f.ToolBarMain->widgetForAction(f.Act_poistu), Qt::LeftButton);
        // QTRY_VERIFY waits, because the window may close only after queued events.
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Nimi FROM MR_YRITYSTIEDOT")).toString(),
                 QStringLiteral("Mansikkatila Virtanen"));
    }

    // A new employee's tax municipality, with the company's home town chosen
    // on the company page by typing its name (or as stored before): the
    // employee added in the editor by keys and clicks gets the municipality's
    // code, or nothing when the base data knows no such municipality.
    void newEmployeeTaxMunicipality_data()
    {
        // kirjoitettu is typed into the home-town combo, and tallennettu is the Kotipaikka stored
        // beforehand. verotuskunta is the code the new employee must get. A name is matched
        // without regard to case. A stored code is kept as it is, and a stored name the base data
        // lacks gives NULL.
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QVariant>("tallennettu");
        QTest::addColumn<QVariant>("verotuskunta");
        QTest::newRow("name typed") << "Espoo" << QVariant() << QVariant(QStringLiteral("049"));
        QTest::newRow("typed in lower case") << "oulu" << QVariant() << QVariant(QStringLiteral("564"));
        QTest::newRow("stored as its code") << "" << QVariant(QStringLiteral("091")) << QVariant(QStringLiteral("091"));
        QTest::newRow("stored, unknown") << "" << QVariant(QStringLiteral("Kauhajoki")) << QVariant();
        QTest::newRow("none") << "" << QVariant() << QVariant();
    }

    void newEmployeeTaxMunicipality()
    {
        QFETCH(QString, kirjoitettu);
        QFETCH(QVariant, tallennettu);
        QFETCH(QVariant, verotuskunta);
        // An invalid QVariant binds as NULL, so the "none" and typed rows start without a home
        // town.
        m_y->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET Kotipaikka = ?"), {tallennettu});
        DModVN->Tb_Yritystiedot->refresh();
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        if (!kirjoitettu.isEmpty()) {
            QTest::keyClicks(f.ComboKotipaikka, kirjoitettu);
            // The combo completes the typed text, compared here without regard to case.
            QCOMPARE(f.ComboKotipaikka->currentText().toLower(), kirjoitettu.toLower());
        }
        QTabBar *valilehdet = f.pc_Perustiedot->tabBar();
        // The employee tab is changed by clicking its tab rectangle, as a user does, rather than
        // by setCurrentIndex.
        QTest::mouseClick(valilehdet, Qt::LeftButton, {}, valilehdet->tabRect(TFormPerus::Tyontekijat).center());
        QCOMPARE(f.pc_Perustiedot->currentIndex(), int(TFormPerus::Tyontekijat));
        QString naytetty;
        kunAuki<TFHloEdit>([&naytetty](TFHloEdit &e) {
            e.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e));
            TDBEdit *sukunimi = lapsi<TDBEdit>(e, QStringLiteral("Sukunimi"));
            QTest::mouseClick(sukunimi, Qt::LeftButton);
            QTest::keyClicks(sukunimi, QStringLiteral("Uusi"));
            // The municipality the editor shows before OK must be the one stored.
            naytetty = e.ComboVerotuskunta->value();
            // OK is found by its "&OK" text among the editor's buttons.
            for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
                if (nappi->text() == QStringLiteral("&OK"))
                    QTest::mouseClick(nappi, Qt::LeftButton);
            }
        });
        QTest::mouseClick(f.ToolBarMain->widgetForAction(f.Act_lisaa), Qt::LeftButton);
        // Waits until no modal dialog is left before reading the database.
        QTRY_VERIFY(!QApplication::activeModalWidget());
        const QVariant tallessa = m_y->arvo(QStringLiteral("SELECT Verotuskunta FROM VN_HENKILOT WHERE Sukunimi = 'Uusi'"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Sukunimi = 'Uusi'")).toInt(), 1);
        // Null-ness is compared separately because a NULL and an empty string both read as ""
        // through toString().
        QCOMPARE(tallessa.isNull(), verotuskunta.isNull());
        QCOMPARE(tallessa.toString(), verotuskunta.toString());
        QCOMPARE(naytetty, verotuskunta.toString());
        QVERIFY2(m_y->virheet.isEmpty(), qPrintable(m_y->virheet.join(u'|')));
        QVERIFY2(m_viestit.virheet.isEmpty(), qPrintable(m_viestit.virheet.join(u'|')));
    }

    // A new employee is proposed the country of the employee added before:
    // once an employee holds the top number 2 147 483 647, new ones are
    // numbered from the smallest free number, and the proposal still comes
    // from the one added last, not from the number below the largest.
    void newEmployeeCountryAfterTopNumber()
    {
        // Employee number 2147483647 is the largest int. The new employee is expected to get 5,
        // the smallest free number after the four test employees, and to take "EE" from this
        // last-added row.
        m_y->sql(QStringLiteral("INSERT INTO VN_HENKILOT (TekijaNro, Sukunimi, Etunimet, Maatunnus, Suorituslaji) "
                                "VALUES (2147483647, 'Tamm', 'Mari', 'EE', 1100)"));
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        kunAuki<TFHloEdit>([](TFHloEdit &e) {
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Sukunimi")), QStringLiteral("Kask"));
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Etunimet")), QStringLiteral("Kati"));
            e.Act_OK->trigger();
        });
        f.Act_lisaa->trigger();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT TekijaNro || ':' || Maatunnus FROM VN_HENKILOT WHERE Sukunimi = 'Kask'")).toString(),
                 QStringLiteral("5:EE"));
        QVERIFY2(m_viestit.virheet.isEmpty(), qPrintable(m_viestit.virheet.join(u'|')));
    }

    // The employee editor on a new employee ("Lisää") or on one stored
    // without a country, where the editor proposes "FI" as it opens, closed
    // by Esc, "Peruuta" or its X. Nothing typed, or only a date the box
    // refused: closed at once, unasked, nothing stored (the proposal is the
    // editor's own, no typing); Esc in the date box gives its text up there. A surname typed asks first: Esc and
    // "Peruuta" "Hylätäänkö tehdyt muutokset?" ("Kyllä" drops it,
    // "Peruuta" keeps the editor with the name, OK then stores it), the X
    // "Talletetaanko muutokset ?" (Yes stores, No drops).
    void employeeEditorClosing_data()
    {
        // The loops make 2 × 3 × 4 = 24 rows. When the question is answered "yes", a typed name is
        // stored only for X ("Talletetaanko"), since Esc and "Peruuta" ask whether to drop. When
        // the answer is "no", X drops it, while Esc and "Peruuta" keep the editor, whose OK then
        // stores it, so tallessa is !x.
        QTest::addColumn<bool>("uusi");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitus");
        QTest::addColumn<bool>("vastaus");
        QTest::addColumn<bool>("tallessa");
        for (const bool uusi : {true, false}) {
            for (const char *tapa : {"Esc", "Peruuta", "X"}) {
                const QByteArray nimi = QByteArray(uusi ? "new, " : "stored, ") + tapa;
                const bool x = QByteArray(tapa) == "X";
                QTest::addRow("%s, nothing typed", nimi.constData()) << uusi << tapa << "" << true << false;
                QTest::addRow("%s, refused only", nimi.constData()) << uusi << tapa << "31.6.2017" << true << false;
                QTest::addRow("%s, typed, yes", nimi.constData()) << uusi << tapa << "Uusinimi" << true << x;
                QTest::addRow("%s, typed, no", nimi.constData()) << uusi << tapa << "Uusinimi" << false << !x;
            }
        }
    }

    void employeeEditorClosing()
    {
        QFETCH(bool, uusi);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitus);
        QFETCH(bool, vastaus);
        QFETCH(bool, tallessa);
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        // Employee 1 is made current, so the edit action opens a stored employee without a
        // country.
        QVERIFY(f.QueryGridHenkilot->locate(QStringLiteral("TekijaNro"), 1));
        bool auki = false;
        int hylkayksia = 0;
        QStringList kysytyt;
        kunAuki<TFHloEdit>([&](TFHloEdit &e) {
            e.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&e));
            // Both new and stored employees show the proposal "FI" as the editor opens.
            QCOMPARE(e.DSHloEdit->fieldByName(QStringLiteral("Maatunnus")).asString(), QStringLiteral("FI"));
            // The Viestivahti is created inside the editor, so it sees only refusals shown from
            // here on.
            Viestivahti vahti;
            TDBEdit *sukunimi = lapsi<TDBEdit>(e, QStringLiteral("Sukunimi"));
            auto *pvm = lapsi<TPvmEdit>(e, QStringLiteral("Tullut_pvm"));
            const QString paivaNaytetty = pvm->text();
            // A day that its month lacks, left by Tab, is refused exactly once, and the box is
            // marked refused.
            if (kirjoitus == u"31.6.2017") {
                QTest::mouseClick(pvm, Qt::LeftButton);
                pvm->selectAll();
                QTest::keyClicks(pvm, kirjoitus);
                QTest::keyClick(pvm, Qt::Key_Tab);
                QTRY_COMPARE(vahti.nahdyt.size(), 1);
                QVERIFY(OnHylatty(pvm));
            } else if (!kirjoitus.isEmpty()) {
                QTest::mouseClick(sukunimi, Qt::LeftButton);
                sukunimi->selectAll();
                QTest::keyClicks(sukunimi, kirjoitus);
            }
            // The answer is set before closing, so whatever question the close asks gets it.
            m_viestit.vastaus = vastaus;
            if (tapa == u"Esc") {
                // Esc goes to whichever widget of the editor holds focus; for the refused-date
                // rows that is the date box.
                QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &e);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (tapa == u"Peruuta") {
                for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
                    if (nappi->text() == QStringLiteral("&Peruuta"))
                        QTest::mouseClick(nappi, Qt::LeftButton);
                }
            } else {
                e.close();
            }
            QCoreApplication::processEvents();
            if (tapa == u"Esc" && kirjoitus == u"31.6.2017") {
                // The date box's own Esc gives its text up, the row's date
                // shown again, and goes no further; "Peruuta" then closes.
                QVERIFY(e.isVisible());
                QVERIFY(!OnHylatty(pvm));
                QCOMPARE(pvm->text(), paivaNaytetty);
                for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
                    if (nappi->text() == QStringLiteral("&Peruuta"))
                        QTest::mouseClick(nappi, Qt::LeftButton);
                }
                QCoreApplication::processEvents();
            }
            // The questions, refusals and visibility are read inside the lambda, while the editor
            // still exists.
            kysytyt = m_viestit.kysymykset;
            hylkayksia = int(vahti.nahdyt.size());
            auki = e.isVisible();
            if (!auki)
                return;
            // The editor kept open still shows the typed surname. Its OK, with the answer back at
            // "yes", stores it.
            QCOMPARE(sukunimi->text(), kirjoitus);
            m_viestit.vastaus = true;
            e.Act_OK->trigger();
            QTRY_VERIFY(!e.isVisible());
        });
        uusi ? f.Act_lisaa->trigger() : f.Act_muokkaa->trigger();
        // The X asks "Talletetaanko muutokset ?", while Esc and "Peruuta" ask LuopumisKysymys. A
        // question is asked only when a surname was typed.
        const QString kysymys = tapa == u"X" ? QStringLiteral("Talletetaanko muutokset ?") : LuopumisKysymys;
        QCOMPARE(kysytyt, kirjoitus == u"Uusinimi" ? QStringList {kysymys} : QStringList());
        QCOMPARE(auki, tapa != u"X" && kirjoitus == u"Uusinimi" && !vastaus);
        QCOMPARE(hylkayksia, kirjoitus == u"31.6.2017" ? 1 : 0);
        // The company has four employees, so five are expected only when a new employee was
        // stored.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), uusi && tallessa ? 5 : 4);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Sukunimi = 'Uusinimi'")).toInt(),
                 tallessa ? 1 : 0);
        // The proposal is stored only with the employee's typing.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE Maatunnus IS NOT NULL")).toInt(),
                 tallessa ? 1 : 0);
    }

    void addEmployeeCancelled()
    {
        TFormPerus &f = avaa(TFormPerus::Tyontekijat);
        // The editor is cancelled after a surname is typed. Nothing is stored, and the list still
        // shows the current employees {3, 1}.
        kunAuki<TFHloEdit>([](TFHloEdit &e) {
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Sukunimi")), QStringLiteral("Peruttu"));
            e.Act_Peruuta->trigger();
        });
        f.Act_lisaa->trigger();
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt(), 4);
        QCOMPARE(tekijat(f), (QList<int>{3, 1}));
    }

    void addPayTypeFromBase()
    {
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        bool selausPaalla = true;
        // The pay-type picker opens first. Choosing base type 1234 opens the editor, driven by the
        // nested kunAuki, which starts with an empty name and no browsing buttons.
        kunAuki<TFPLeditLisaaPL>([&selausPaalla](TFPLeditLisaaPL &d) {
            QVERIFY(d.Query1->locate(QStringLiteral("PLNro"), 1234));
            kunAuki<TFPLEdit>([&selausPaalla](TFPLEdit &e) {
                selausPaalla = e.BtnSeur->isEnabled() || e.Act_Edellinen->isEnabled();
                QCOMPARE(e.EditNimi->text(), QString());
                kirjoita(e.EditNimi, QStringLiteral("Uusi lisä"));
                e.Act_OK->trigger();
            });
            d.accept();
        });
        f.Act_lisaa->trigger();
        QVERIFY(!selausPaalla);
        QVERIFY(!f.uusiKopio());
        // The new pay type is numbered 1235, one above the chosen base 1234, and gets PLEdit level
        // 9, which opens every field.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT PLNro FROM VN_PALKKALAJIT WHERE PLNimi = 'Uusi lisä' AND PLPalkkaVuosi = 2017"))
                     .toInt(),
                 1235);
        QCOMPARE(plArvo(1235, "PLEdit"), 9);
    }

    void addPayTypeCancelled()
    {
        TFormPerus &f = avaa(TFormPerus::Palkkalajit);
        // Rejecting the picker adds nothing, and the count stays at nine.
        kunAuki<TFPLeditLisaaPL>([](TFPLeditLisaaPL &d) { d.reject(); });
        f.Act_lisaa->trigger();
        QCOMPARE(plNumerot().size(), 9);
    }

    // A new user's way through the window: the company's details, then an
    // employee added in the editor and found in the list. With
    // VEXARO_KUVAKANSIO set, each step is also saved there as a picture.
    void companyThenEmployee()
    {
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        f.resize(900, 640);
        kirjoita(f.EditNimi, QStringLiteral("Mansikkatila Virtanen"));
        // The box's exit handler is called directly, as leaving the box would.
        f.EditNimiExit();
        kirjoita(f.EditYTunnus, QStringLiteral("0737546-2"));
        kuva(f, QStringLiteral("1-yritystiedot"));
        // Changing the page stores the company fields. The query then reads the name and business
        // ID as one string.
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Tyontekijat);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Nimi || ' ' || LyTunnus FROM MR_YRITYSTIEDOT")).toString(),
                 QStringLiteral("Mansikkatila Virtanen 0737546-2"));
        kuva(f, QStringLiteral("2-tyontekijat"));
        kunAuki<TFHloEdit>([this](TFHloEdit &e) {
            e.resize(980, 620);
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Sukunimi")), QStringLiteral("Nieminen"));
            kirjoita(lapsi<TDBEdit>(e, QStringLiteral("Etunimet")), QStringLiteral("Noora"));
            kirjoita(e.DBEditHloTunnus, QStringLiteral("131052-308T"));
            // The exit handlers of the identity-code and IBAN boxes are called directly, as in the
            // company steps.
            e.DBEditHloTunnusExit();
            kirjoita(e.DBEdit_IBANTilinumero, QStringLiteral("fi21 1234 5600 0007 85"));
            e.DBEdit_IBANTilinumeroExit();
            kuva(e, QStringLiteral("3-tyontekijan-muokkaus"));
            e.Sivut->setCurrentIndex(1);
            kuva(e, QStringLiteral("4-laskentatiedot"));
            e.Act_OK->trigger();
        });
        f.Act_lisaa->trigger();
        QTest::keyClicks(f.DBG_hloList, QStringLiteral("nie"));
        QCOMPARE(f.QueryGridHenkilot->fieldByName(QStringLiteral("Sukunimi")).asString(), QStringLiteral("Nieminen"));
        kuva(f, QStringLiteral("5-loytyi-haulla"));
    }

    // The pay year.

    void payYearChange_data()
    {
        // vastaus is the text the input box returns. "kaksi" is only logged to the company's error
        // list, while years three or more from 2017 are refused on screen. Years within two years,
        // existing or not, are taken.
        QTest::addColumn<QString>("vastaus");
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<QString>("virhe");
        QTest::addColumn<QString>("raportti");
        QTest::newRow("not a number") << "kaksi" << 2017 << "" << "Virheellinen palkkavuosi: kaksi";
        QTest::newRow("three back") << "2014" << 2017 << "Antamasi palkkavuosi on liian iso tai liian pieni!" << "";
        QTest::newRow("three ahead") << "2020" << 2017 << "Antamasi palkkavuosi on liian iso tai liian pieni!" << "";
        QTest::newRow("two back") << "2015" << 2015 << "" << "";
        QTest::newRow("same year") << "2017" << 2017 << "" << "";
        QTest::newRow("existing year") << "2016" << 2016 << "" << "";
    }

    void payYearChange()
    {
        QFETCH(QString, vastaus);
        QFETCH(QString, virhe);
        QFETCH(QString, raportti);
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        // syotteet feeds the answers of the year input box in order.
        m_viestit.syotteet = {vastaus};
        // Cleared, so the raportti check sees only this change.
        m_y->virheet.clear();
        f.Act_PalkkavuodenVaihtoExecute();
        QTEST(NykyinenPalkkavuosi, "vuosi");
        QCOMPARE(m_viestit.virheet, virhe.isEmpty() ? QStringList() : QStringList{virhe});
        if (!raportti.isEmpty())
            QVERIFY(m_y->virheet.contains(raportti));
        QFETCH(int, vuosi);
        const bool vaihtui = vuosi != 2017;
        // The "Palkkavuosi vaihdettu" note is logged only when the year actually changes.
        QCOMPARE(m_y->tiedot.contains(QStringLiteral("Palkkavuosi vaihdettu: 2017 -> %1").arg(vuosi)), vaihtui);
        // The calculation page shows the resulting year.
        QCOMPARE(f.EditNykyinenPalkkavuosi->text(), QString::number(vuosi));
    }

    // A refused year (not a number, too far back or ahead, either side of
    // the range) is said, and the input box opens again with the refused
    // text for its correction; the corrected year is taken.
    void payYearRefusedIsAskedAgain_data()
    {
        QTest::addColumn<QString>("vastaus");
        QTest::addColumn<QString>("virhe");
        QTest::addColumn<QString>("raportti");
        const QString rajat = QStringLiteral("Antamasi palkkavuosi on liian iso tai liian pieni!");
        // "227" is refused as out of range, not as a non-number.
        QTest::newRow("three digits") << "227" << rajat << "";
        QTest::newRow("three back") << "2014" << rajat << "";
        QTest::newRow("three ahead") << "2020" << rajat << "";
        QTest::newRow("not a number") << "kaksi" << "" << "Virheellinen palkkavuosi: kaksi";
    }

    void payYearRefusedIsAskedAgain()
    {
        QFETCH(QString, vastaus);
        QFETCH(QString, virhe);
        QFETCH(QString, raportti);
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        m_y->virheet.clear();
        m_viestit.virheet.clear();
        m_viestit.alkutekstit.clear();
        // Refused, then cancelled: the year stays.
        m_viestit.syotteet = {vastaus};
        // With one answer queued, the box opens again after the refusal, showing the refused text
        // (alkutekstit {empty, vastaus}), and finds no further answer. The year stays 2017.
        f.Act_PalkkavuodenVaihtoExecute();
        QCOMPARE(m_viestit.alkutekstit, QStringList({QString(), vastaus}));
        QCOMPARE(NykyinenPalkkavuosi, 2017);

        // Refused, then corrected.
        m_viestit.virheet.clear();
        m_y->virheet.clear();
        m_viestit.alkutekstit.clear();
        // This time the second opening gets "2016", which is taken.
        m_viestit.syotteet = {vastaus, QStringLiteral("2016")};
        f.Act_PalkkavuodenVaihtoExecute();
        QCOMPARE(m_viestit.alkutekstit, QStringList({QString(), vastaus}));
        QCOMPARE(m_viestit.virheet, virhe.isEmpty() ? QStringList() : QStringList {virhe});
        if (!raportti.isEmpty())
            QVERIFY(m_y->virheet.contains(raportti));
        QCOMPARE(NykyinenPalkkavuosi, 2016);
        QCOMPARE(f.EditNykyinenPalkkavuosi->text(), QStringLiteral("2016"));
    }

    void payYearChangeToANewYear()
    {
        // Non-zero year-to-date figures are set so that clearing them can be seen; refresh makes
        // the open table read them.
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET JoMaksettu = 100, KumPidPalkka = 2000"));
        DModVN->Tb_HENKILOT->refresh();
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        m_viestit.syotteet = {QStringLiteral("2018")};
        f.Act_PalkkavuodenVaihtoExecute();
        QCOMPARE(NykyinenPalkkavuosi, 2018);
        QCOMPARE(m_viestit.tiedot.last(),
                 QStringLiteral("Palkkavuosi vaihdettu.\n Työntekijän ennakonpidätyksen laskentatiedoissa nollataan:\n"
                                "  - Tänä vuonna maksettu EPA.\n  - Enn. pid. alainen palkka ennen tätä työsuhdetta."));
        // Moving to a new later year sets both figures to NULL on every employee and creates one
        // calculation-data row for 2018.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE JoMaksettu IS NOT NULL OR KumPidPalkka IS NOT NULL"))
                     .toInt(),
                 0);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018")).toInt(), 1);
        // Back to a year that has its data: no new-year note.
        m_viestit.tiedot.clear();
        m_viestit.syotteet = {QStringLiteral("2017")};
        // Returning to 2017, which has its data, shows no note.
        f.Act_PalkkavuodenVaihtoExecute();
        QCOMPARE(NykyinenPalkkavuosi, 2017);
        QVERIFY(m_viestit.tiedot.isEmpty());
    }

    // Back into an earlier year without calculation data: the data are made,
    // and the employees' typed year-to-date figures stay as typed.
    void payYearChangeBackKeepsTypedFigures()
    {
        m_y->sql(QStringLiteral("UPDATE VN_HENKILOT SET JoMaksettu = 100, KumPidPalkka = 2000"));
        DModVN->Tb_HENKILOT->refresh();
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        m_viestit.syotteet = {QStringLiteral("2015")};
        // Moving to an earlier year without data creates its row. The note says nothing was
        // cleared, and every employee still has 100 and 2000.
        f.Act_PalkkavuodenVaihtoExecute();
        QCOMPARE(NykyinenPalkkavuosi, 2015);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2015")).toInt(), 1);
        QCOMPARE(m_viestit.tiedot.last(),
                 QStringLiteral("Palkkavuosi vaihdettu aiempaan vuoteen 2015.\n Työntekijöiden tänä vuonna maksettua "
                                "EPA:a ja ennakonpidätyksen alaista palkkaa ennen tätä työsuhdetta ei nollattu: ne "
                                "säilyvät ennallaan."));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT WHERE JoMaksettu = 100 AND KumPidPalkka = 2000"))
                     .toInt(),
                 m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_HENKILOT")).toInt());
    }

    // The pay year changed with the calculation page's button to a year the
    // base data lacks: every rate and limit of the new year starts from 0,
    // the employer's LEL and TaEL shares and the TyEL earnings limit as much
    // as the others, for the user to enter; the year before keeps its own.
    void payYearChangeToAYearWithoutBaseData()
    {
        // 2017 gets non-zero employer shares and a TyEL limit, so a copy into the new year would
        // show.
        m_y->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TantajaLEL = 17.3, TantajaTaEL = 16.9, "
                                "TyELAlaraja = 59.36 WHERE PalkkaVuosi = 2017"));
        DModVN->Tb_LASKENTATIEDOT->refresh();
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        QPushButton *vaihda = nullptr;
        // Only a visible button with that text is taken, and it is clicked as a user would.
        for (QPushButton *b : f.findChildren<QPushButton *>()) {
            if (b->text() == QStringLiteral("Vaihda palkkavuotta") && b->isVisible())
                vaihda = b;
        }
        QVERIFY(vaihda);
        m_viestit.syotteet = {QStringLiteral("2018")};
        QTest::mouseClick(vaihda, Qt::LeftButton);
        QCOMPARE(NykyinenPalkkavuosi, 2018);
        QVERIFY(m_viestit.varoitukset.contains(QStringLiteral(
            "HUOMIO , Uudelle palkkavuodelle ei vielä löytynyt uusia arvoja, joten arvot on nollattu. Käy laittamassa "
            "laskentatiedot käsin tai päivitä ohjelma kun uudet arvot ovat saatavilla!")));
        int luvut = 0;
        // Every Number field of VN_LASKENTATIEDOT listed in the schema must be 0 for 2018.
        // Requiring at least 12 such fields keeps the loop from passing with no fields at all.
        for (const FieldDef &kentta : schema::companyTable(QStringLiteral("VN_LASKENTATIEDOT"))->fields) {
            if (kentta.type != FieldType::Number)
                continue;
            ++luvut;
            const QVariant arvo =
                m_y->arvo(QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018").arg(kentta.name));
            QVERIFY2(arvo.toDouble() == 0.0, qPrintable(kentta.name + u' ' + arvo.toString()));
        }
        QVERIFY(luvut >= 12);
        // The 2017 values set above stay untouched.
        for (const auto &[kentta, arvo] : QList<QPair<QString, double>>{
                 {QStringLiteral("TantajaLEL"), 17.3}, {QStringLiteral("TantajaTaEL"), 16.9}, {QStringLiteral("TyELAlaraja"), 59.36}})
            QCOMPARE(m_y->arvo(QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017").arg(kentta)).toDouble(),
                     arvo);
    }

    void payYearDeletion_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<bool>("palkka");
        QTest::addColumn<bool>("kerailytaulu");
        QTest::addColumn<bool>("poistettu");
        QTest::addColumn<QString>("viesti");
        // A year can be deleted only when it is not the current year and holds no paid wages.
        // "earlier year" and "company without collection links" differ only in whether the
        // collection table exists.
        QTest::newRow("year with a pay") << 2016 << true << true << false
                                         << "Maksettu  palkkoja löytyy poistettavalta vuodelta2016 !. Ne täytyy ensin "
                                            "poistaa ennen kuin palkkavuoden poisto on mahdollinen";
        QTest::newRow("current year") << 2017 << false << true << false
                                      << "Nykyista kirjausvuotta ei voi poistaa. Vaihda kirjausvuotta ja poista "
                                         "laskentatiedot sitten!";
        QTest::newRow("earlier year") << 2016 << false << true << true << "Palkkavuosi ja laskentatiedot poistettu!";
        QTest::newRow("company without collection links") << 2016 << false << false << true
                                                          << "Palkkavuosi ja laskentatiedot poistettu!";
    }

    void payYearDeletion()
    {
        QFETCH(int, vuosi);
        QFETCH(bool, palkka);
        QFETCH(bool, kerailytaulu);
        QFETCH(bool, poistettu);
        // palkka false removes every paid wage, so only the current-year rule can refuse.
        if (!palkka)
            m_y->sql(QStringLiteral("DELETE FROM VN_PALKAT"));
        if (!kerailytaulu) {
            // The table object is closed before its table is dropped.
            DModVN->tb_KerailyPalkkaLajit->close();
            DModVN->DatabaseVN->execute(QStringLiteral("DROP TABLE VN_KerailyPalkkaLajit"));
        }
        TFormPerus &f = avaa(TFormPerus::Laskentatiedot);
        QVERIFY(DModVN->Tb_LASKENTATIEDOT->locate(QStringLiteral("PalkkaVuosi"), vuosi));
        f.Act_poistaExecute();
        QFETCH(QString, viesti);
        // kaikki() gathers every kind of recorded message, and the expected text must be one of
        // them.
        QVERIFY2(m_viestit.kaikki().contains(viesti), qPrintable(m_viestit.kaikki().join(u'|')));
        // The calculation-data and pay-type rows of the year are summed, so "deleted" means both
        // are gone.
        const int rivit = m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = ?"), {vuosi}).toInt()
            + m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_PALKKALAJIT WHERE PLPalkkaVuosi = ?"), {vuosi}).toInt();
        QCOMPARE(rivit == 0, poistettu);
        if (kerailytaulu)
            QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE PLPalkkavuosi = ?"), {vuosi})
                             .toInt() == 0,
                     poistettu);
        // The current year's calculation data survive every row.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017")).toInt(), 1);
    }

    // Company details and settings.

    // "Y-tunnus / Hetu" typed and the window left or its page changed at
    // once, or after a click into another box: a business ID or an identity
    // code is stored as the box reads it (without blanks, upper case), an
    // emptied box stores nothing; one the box refuses stops the page change
    // with one refusal naming the box, stays in the box, and the company
    // keeps its identifier. "Poistu" and X store the window's edits, so
    // they stop at such a text as the page change does; Esc gives it up.
    void companyIdentifier_data()
    {
        // Each way of leaving is run both straight from the box and after clicking the name box
        // ("muualta"), which makes 8 × 5 = 40 rows. A refused text leaves the identifier stored
        // beforehand, "2617416-4", in place.
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallessa");
        QTest::addColumn<QString>("viesti");   // empty: taken
        for (const char *tapa :
             {"Poistu", "X", "sivu", "Esc", "muualta Poistu", "muualta X", "muualta sivu", "muualta Esc"}) {
            QTest::addRow("%s, business id", tapa) << tapa << " 0737546-2 " << "0737546-2" << "";
            QTest::addRow("%s, identity code", tapa) << tapa << "131052-308t" << "131052-308T" << "";
            QTest::addRow("%s, emptied", tapa) << tapa << "" << "" << "";
            QTest::addRow("%s, check digit", tapa)
                << tapa << "1234567-2" << "2617416-4"
                << "Y-tunnus / Hetu: Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.";
            QTest::addRow("%s, wrong length", tapa)
                << tapa << "0737546-22" << "2617416-4"
                << "Y-tunnus / Hetu: Kentän tulee olla muotoa 01234567-8 (Y-tunnus) tai PPKKVV-NNNT (henkilötunnus)";
        }
    }

    void companyIdentifier()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallessa);
        QFETCH(QString, viesti);
        // A known identifier is stored first, so keeping it can be checked.
        m_y->sql(QStringLiteral("UPDATE MR_YRITYSTIEDOT SET LyTunnus = '2617416-4'"));
        DModVN->Tb_Yritystiedot->refresh();
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        TDBEdit *laatikko = f.EditYTunnus;
        QTest::mouseClick(laatikko, Qt::LeftButton);
        QTRY_VERIFY(laatikko->hasFocus());
        // Ctrl+A selects the whole box, so the typed text replaces the old one.
        QTest::keyClick(laatikko, Qt::Key_A, Qt::ControlModifier);
        if (kirjoitettu.isEmpty())
            QTest::keyClick(laatikko, Qt::Key_Delete);
        else
            QTest::keyClicks(laatikko, kirjoitettu);
        // The watch starts after typing, so it counts only refusals caused by leaving or closing.
        Viestivahti vahti;
        int naytetty = 0;
        if (tapa.startsWith(QLatin1String("muualta"))) {
            QTest::mouseClick(f.EditNimi, Qt::LeftButton);
            QTRY_VERIFY(f.EditNimi->hasFocus());
            // A refused text is told as the box is left.
            naytetty = viesti.isEmpty() ? 0 : 1;
            QTRY_COMPARE(vahti.nahdyt.size(), naytetty);
        }
        if (tapa.endsWith(QLatin1String("Poistu")))
            QTest::mouseClick(f.ToolBarMain->widgetForAction(f.Act_poistu), Qt::LeftButton);
        else if (tapa.endsWith(QLatin1String("X")))
            f.close();
        else if (tapa.endsWith(QLatin1String("Esc"))) {
            QWidget *kirjoitettava = tapa.startsWith(QLatin1String("muualta")) ? f.EditNimi : laatikko;
            QTRY_VERIFY(kirjoitettava->hasFocus());
            QTest::keyClick(kirjoitettava, Qt::Key_Escape);
        }
        else
            QTest::mouseClick(f.pc_Perustiedot->tabBar(), Qt::LeftButton, {},
                              f.pc_Perustiedot->tabBar()->tabRect(TFormPerus::Tyontekijat).center());
        // IFNULL makes an emptied identifier read as "".
        const QString lause = QStringLiteral("SELECT IFNULL(LyTunnus, '') FROM MR_YRITYSTIEDOT");
        if (viesti.isEmpty()) {
            if (tapa.endsWith(QLatin1String("sivu")))
                QCOMPARE(f.pc_Perustiedot->currentIndex(), int(TFormPerus::Tyontekijat));
            else
                QTRY_VERIFY(!f.isVisible());
            QCOMPARE(m_y->arvo(lause).toString(), tallessa);
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        // Esc gives a refused text up: the window closes, the company
        // keeping its identifier, with nothing more said.
        if (tapa.endsWith(QLatin1String("Esc"))) {
            QTRY_VERIFY(!f.isVisible());
            QCoreApplication::processEvents();
            // QStringList(n, s) holds n copies of s. After Esc, only the refusal shown on leaving,
            // if any, is expected.
            QCOMPARE(vahti.nahdyt, QStringList(naytetty, viesti));
            // The company table's pending edits are posted before reading, so the check sees what
            // the window would save; it must still be the old identifier.
            DModVN->PostaaTaulu(DModVN->Tb_Yritystiedot);
            QCOMPARE(m_y->arvo(lause).toString(), tallessa);
            return;
        }
        // A refused close or page change adds exactly one refusal to those shown on leaving.
        QTRY_COMPARE(vahti.nahdyt.size(), naytetty + 1);
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList(naytetty + 1, viesti));
        QVERIFY(f.isVisible());
        QCOMPARE(f.pc_Perustiedot->currentIndex(), int(TFormPerus::Yritystiedot));
        QCOMPARE(laatikko->text(), kirjoitettu);
        QVERIFY(OnHylatty(laatikko));
        QTRY_VERIFY(laatikko->hasFocus());
        DModVN->PostaaTaulu(DModVN->Tb_Yritystiedot);
        QCOMPARE(m_y->arvo(lause).toString(), tallessa);
        // The window is still open with a refused text, so suljeKesken closes it.
        suljeKesken(&f);
    }

    void companyDetailsFromBookkeeping_data()
    {
        QTest::addColumn<bool>("henkilo");
        QTest::addColumn<QString>("nimi");
        QTest::newRow("person's name wins") << true << "Maija Meikäläinen";
        QTest::newRow("farm's name") << false << "Meikän tila";
    }

    void companyDetailsFromBookkeeping()
    {
        QFETCH(bool, henkilo);
        Database &db = *DModVN->DatabaseVN;
        // Bookkeeping tables are created in the company database. A row in Henkilo gives the name,
        // otherwise YritysNimi is used.
        db.execute(QStringLiteral("CREATE TABLE Maatila (Lahiosoite TEXT, Postinumero TEXT, Postitoimipaikka TEXT, "
                                  "Puhelin1 TEXT, Puhelin2 TEXT, YTunnus TEXT, Kunta TEXT, YritysNimi TEXT)"));
        db.execute(QStringLiteral("INSERT INTO Maatila VALUES ('Peltotie 1', '12345', 'Kylä', '040 1', '', '0737546-2', "
                                  "'Kylä', 'Meikän tila')"));
        db.execute(QStringLiteral("CREATE TABLE Henkilo (Nimi TEXT)"));
        if (henkilo)
            db.execute(QStringLiteral("INSERT INTO Henkilo VALUES ('Maija Meikäläinen')"));
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        f.Act_KopioiYritystiedotExecute();
        QTEST(m_y->arvo(QStringLiteral("SELECT Nimi FROM MR_YRITYSTIEDOT")).toString(), "nimi");
        // Street, postal code and business ID are checked as one concatenation: "Peltotie 1" +
        // "12345" + "0737546-2".
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT KatuOs || PostiNro || LyTunnus FROM MR_YRITYSTIEDOT")).toString(),
                 QStringLiteral("Peltotie 1123450737546-2"));
    }

    // A company without the bookkeeping program's tables is told so in plain
    // Finnish, with nothing asked and nothing changed.
    void companyDetailsWithoutBookkeeping()
    {
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        auto *kopioi = f.findChild<QPushButton *>(QStringLiteral("BtnKopioi"));
        QVERIFY(kopioi);
        QTest::mouseClick(kopioi, Qt::LeftButton);
        // Without those tables the name stays "Tila Oy", and one warning is shown with no
        // question.
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Nimi FROM MR_YRITYSTIEDOT")).toString(), QStringLiteral("Tila Oy"));
        QVERIFY2(m_y->virheet.isEmpty(), qPrintable(m_y->virheet.join(u'|')));
        QVERIFY(m_viestit.kysymykset.isEmpty());
        QCOMPARE(m_viestit.varoitukset,
                 QStringList{QStringLiteral("Tämän yrityksen tietokannassa ei ole kirjanpito-ohjelman yritystietoja, "
                                            "joten niitä ei voi kopioida. Kirjoita yritystiedot tälle sivulle.")});
    }

    // A new company's own row, typed on the company page, is stored with its
    // key: the table holds no row the repair tool's check would report.
    void newCompanyRowHasItsKey()
    {
        // With every company row gone, typing a name creates a new row. That row must get Tunnus 1
        // rather than NULL.
        m_y->sql(QStringLiteral("DELETE FROM MR_YRITYSTIEDOT"));
        DModVN->Tb_Yritystiedot->refresh();
        TFormPerus &f = avaa(TFormPerus::Yritystiedot);
        kirjoita(f.EditNimi, QStringLiteral("Uusi Tila"));
        f.EditNimiExit();
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Tyontekijat);
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT Tunnus || ' ' || Nimi FROM MR_YRITYSTIEDOT")).toString(),
                 QStringLiteral("1 Uusi Tila"));
        QCOMPARE(m_y->arvo(QStringLiteral("SELECT COUNT(*) FROM MR_YRITYSTIEDOT WHERE Tunnus IS NULL")).toInt(), 0);
    }

    void tyelContractNumberOnExit()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        f.E_TyelSopNro->setText(QStringLiteral("12-345"));
        // TarkistaTyelSopNro rewrites the box to its eleven-character form and returns true.
        // Changing the page stores it.
        QVERIFY(f.TarkistaTyelSopNro());
        QCOMPARE(f.E_TyelSopNro->text(), QStringLiteral("12-00000345"));
        f.pc_Perustiedot->setCurrentIndex(TFormPerus::Yritystiedot);
        QCOMPARE(DModVN->Hae_TyelSopNro(), QStringLiteral("12-00000345"));
        f.E_TyelSopNro->setText(QStringLiteral("123-45"));
        // A dash only at the fourth position fails, and the message is shown through viestit.
        QVERIFY(!f.TarkistaTyelSopNro());
        QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Vakuutusnumerossa oltava väliviiva 3. tai 6. merkki.")});
    }

    void pensionFieldsByYear_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<bool>("lel");
        QTest::newRow("2006") << 2006 << true;
        QTest::newRow("2007") << 2007 << false;
    }

    void pensionFieldsByYear()
    {
        QFETCH(int, vuosi);
        // The pay year is set before the window opens. For 2006 the LEL and TaEL fields are shown
        // and enabled, and the TyEL group appears from 2007.
        NykyinenPalkkavuosi = vuosi;
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        QTEST(f.EditLelNro->isVisibleTo(&f), "lel");
        QTEST(f.EditTaELNro->isEnabled(), "lel");
        QCOMPARE(f.GB_Tyel->isVisibleTo(&f), vuosi >= 2007);
    }

    void lelNumberGainsSuffix()
    {
        NykyinenPalkkavuosi = 2006;
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        QString numero = QStringLiteral("1234567");
        // LELTarkiste gives the check character of the seven digits, so the number is valid.
        // Leaving the box adds "-00".
        numero += LELTarkiste(numero);
        f.EditLelNro->setText(numero);
        f.EditLelNro->setModified(true);
        f.EditLelNroExit(f.EditLelNro);
        QCOMPARE(f.EditLelNro->text(), numero + QStringLiteral("-00"));
        QVERIFY(m_viestit.virheet.isEmpty());
        f.EditTaELNro->setText(QStringLiteral("1234567-12"));
        f.EditTaELNro->setModified(true);
        // The same exit handler serves the TaEL box. "1234567-12" is reported with an error.
        f.EditLelNroExit(f.EditTaELNro);
        QCOMPARE(m_viestit.virheet, QStringList{QStringLiteral("Virhe LEL/TaEL-numerossa!")});
    }

    void payerIdentifier_data()
    {
        QTest::addColumn<QString>("tunnus");
        QTest::addColumn<bool>("tallennettu");
        QTest::newRow("eight characters") << "12345678" << false;
        QTest::newRow("nine characters") << "123456789" << true;
        QTest::newRow("empty") << "" << true;
    }

    void payerIdentifier()
    {
        QFETCH(QString, tunnus);
        // A known nine-character value is stored first. A refused entry leaves it in place.
        OhjaustiedotOlio->SetMaksajanTunnus(QStringLiteral("AAAAAAAAA"));
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        m_y->virheet.clear();
        f.EditMaksajanTunnus->setText(tunnus);
        f.AineistoPolkuExit(f.EditMaksajanTunnus);
        QFETCH(bool, tallennettu);
        QCOMPARE(OhjaustiedotOlio->GetMaksajanTunnus(), tallennettu ? tunnus : QStringLiteral("AAAAAAAAA"));
        // Nine characters or an empty box are stored. Eight are refused, and the length message is
        // logged.
        QCOMPARE(m_y->virheet.contains(QStringLiteral("Maksajatunnuksen tulee olla 9 merkkiä pitkä.")), !tallennettu);
    }

    void copiesCount()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        f.EditKopioidenMaara->setText(QStringLiteral("kaksi"));
        // A non-number puts "1" back into the box and logs the error. A valid "3" is stored.
        f.EditKopioidenMaaraExit();
        QCOMPARE(f.EditKopioidenMaara->text(), QStringLiteral("1"));
        QVERIFY(m_y->virheet.contains(QStringLiteral("Virheellinen arvo kenttässä kopiomäärä!")));
        f.EditKopioidenMaara->setText(QStringLiteral("3"));
        f.EditKopioidenMaaraExit();
        QCOMPARE(OhjaustiedotOlio->GetPalkkalaskelmaKopioidenMaara(), 3);
    }

    void copiesCountOnLeavingKeepsTheOtherValues()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        f.EditKopioidenMaara->setText(QStringLiteral("2,5"));
        f.EditVerotusYhteysHlo->setText(QStringLiteral("Meikäläinen, Maija"));
        f.RG_TS->button(1)->setChecked(true);
        // Leaving the window with "2,5" logs the number error and stores 1, yet the other settings
        // on the page are still saved.
        f.Act_poistuExecute();
        QVERIFY(m_y->virheet.contains(QStringLiteral("Virheellinen luku kentässä \"Kopiomäärä...\".")));
        QCOMPARE(OhjaustiedotOlio->GetPalkkalaskelmaKopioidenMaara(), 1);
        QCOMPARE(OhjaustiedotOlio->hae(Ohjausavain::VerotusYhteyshenkiloNimi), QStringLiteral("Meikäläinen, Maija"));
        // Button 1 of RG_TS is stored as "1".
        QCOMPARE(OhjaustiedotOlio->hae(Ohjausavain::Tyelohjaustiedot), QStringLiteral("1"));
    }

    void temporaryEmployerGreysOut()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        // Button 1 disables the TyEL contract number and reporting technique 0; button 0 enables
        // the number again.
        f.RG_TS->button(1)->click();
        QVERIFY(!f.E_TyelSopNro->isEnabled());
        QVERIFY(!f.RG_IlmoitusTekniikka->button(0)->isEnabled());
        f.RG_TS->button(0)->click();
        QVERIFY(f.E_TyelSopNro->isEnabled());
    }

    void referenceNotes_data()
    {
        QTest::addColumn<QString>("viite");
        QTest::addColumn<bool>("rfVaroitus");
        QTest::addColumn<bool>("uusiViite");
        // An empty reference shows both notes. A reference without RF shows the RF warning.
        // Lower-case "rf" counts as RF.
        QTest::newRow("empty") << "" << true << true;
        QTest::newRow("without RF") << "1234561" << true << false;
        QTest::newRow("rf in lower case") << "rf471234561" << false << false;
    }

    void referenceNotes()
    {
        QFETCH(QString, viite);
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        f.EditOmaAloitteisetViitenro->setText(viite);
        f.EditOmaAloitteisetTilinroExit(f.EditOmaAloitteisetViitenro);
        QTEST(f.Label1rfalku->isVisibleTo(&f), "rfVaroitus");
        QTEST(f.lblViitehuomautus->isVisibleTo(&f), "uusiViite");
    }

    void voucherTypesNeedTheBookkeeping()
    {
        TFormPerus &f = avaa(TFormPerus::Ohjaustiedot);
        // Without the bookkeeping tables the voucher-type combo stays empty.
        QCOMPARE(f.comboToslaji->count(), 0);
    }

    // Collection kinds.

    void collectionKindTree()
    {
        TFormPerus &f = avaa(TFormPerus::Kerailylajit);
        // The tree has eight kinds. The first has the child "1410 Lomaraha", and the second has
        // none.
        QCOMPARE(f.TreeView1->topLevelItemCount(), 8);
        QCOMPARE(f.TreeView1->topLevelItem(0)->text(0), QStringLiteral("Lomaraha"));
        QCOMPARE(f.TreeView1->topLevelItem(0)->child(0)->text(0), QStringLiteral("1410 Lomaraha"));
        QCOMPARE(f.TreeView1->topLevelItem(1)->childCount(), 0);
        m_viestit.viestit.clear();
        // With nothing selected, editing gives only a message.
        f.TreeView1->setCurrentItem(nullptr);
        f.Act_muokkaaExecute();
        QCOMPARE(m_viestit.viestit, QStringList{QStringLiteral("Muokattavaa keräilylajia ei ole valittuna")});
    }

private:
    // Replacing m_ikkuna deletes any window opened earlier in the test. The page is set before
    // show(). The reference is valid until the next avaa() or cleanup.
    TFormPerus &avaa(int sivu)
    {
        m_ikkuna.reset(TCustomKQForm::createForm<TFormPerus>());
        m_ikkuna->pc_Perustiedot->setCurrentIndex(sivu);
        m_ikkuna->show();
        return *m_ikkuna;
    }

    // Saves a picture of the window when the pictures are asked for.
    static void kuva(QWidget &ikkuna, const QString &nimi)
    {
        // Pictures are saved only when VEXARO_KUVAKANSIO is set, so ordinary runs skip them.
        const QString kansio = qEnvironmentVariable("VEXARO_KUVAKANSIO");
        if (kansio.isEmpty())
            return;
        // Pending events are handled first, so the grab shows the latest state.
        QApplication::processEvents();
        QVERIFY(ikkuna.grab().save(QDir(kansio).filePath(nimi + QStringLiteral(".png"))));
    }

    // Reads TekijaNro of each row by index through valueAt, in the grid's current order and
    // filter.
    static QList<int> tekijat(TFormPerus &f)
    {
        QList<int> tulos;
        Query &q = *f.QueryGridHenkilot;
        const int kentta = q.fieldByName(QStringLiteral("TekijaNro")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            tulos << q.valueAt(r, kentta).toInt();
        return tulos;
    }

    // Reads every PLNro of Tb_PL, under whatever filter the table has at the moment.
    static QList<int> plNumerot()
    {
        QList<int> tulos;
        Table &pl = *DModVN->Tb_PL;
        const int kentta = pl.fieldByName(QStringLiteral("PLNro")).index();
        for (int r = 0; r < pl.recordCount(); ++r)
            tulos << pl.valueAt(r, kentta).toInt();
        return tulos;
    }

    // Reads a pay type's field through the test company.
    int plArvo(int plNro, const char *kentta) const { return m_p->plArvo(plNro, kentta); }

    QStringList m_tulosteet;   // what the report hub was asked to print

    TestSettings m_settings;
    // Owns the test company, made in init and dropped in cleanup.
    std::unique_ptr<PerusYritys> m_p;
    // Points into m_p. Its arvo and sql reach the company database, and virheet and tiedot collect
    // its logged messages.
    PalkkaYritys *m_y = nullptr;
    // Owns the window opened by avaa().
    std::unique_ptr<TFormPerus> m_ikkuna;
    // Records every message box by kind and answers questions and input boxes from vastaus and
    // syotteet.
    PerusViestiTallenne m_viestit;
};

VX_TEST_MAIN(TestPerustiedot)
#include "tst_perustiedot.moc"
