/*
 * Drives the basic-data editors through real key and mouse events: TFPLEdit for pay types,
 * TFormLTiedot for calculation data, TFHloEdit for employees, plus the person-group dialog and the
 * collection-kind picker. Each test then checks both the widgets and what the company database
 * holds, read with m_p->arvo. init builds a fresh PerusYritys for every test. m_viestit records
 * warnings, errors, notices and questions and answers the questions through its vastaus field,
 * while a Viestivahti gathers the message texts shown after it is made. The account picker and
 * printing hooks are swapped through Perustietopalvelut(). cleanup hides and deletes the editors,
 * then resets the company, the message store and the hooks, so nothing carries into the next test.
 */
#include "data/dmodvn.h"
#include "data/palkkavuosi.h"
#include "data/schema/tablecatalogue.h"
#include "framework/company/tiedotdat.h"
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "framework/grid/kqdbgrid.h"
#include "payroll/calculation/dmodvnlahteet.h"
#include "payroll/calculation/elakemaksut.h"
#include "payroll/perus/dbkentat.h"
#include "payroll/perus/hloedit.h"
#include "payroll/perus/kerailylajipoiminta.h"
#include "payroll/perus/ltiedotedit.h"
#include "payroll/perus/perustietopalvelut.h"
#include "payroll/perus/pledit.h"
#include "payroll/yhteiset/hlopiiri.h"
#include "payroll/perusviestitallenne.h"
#include "payroll/perusyritys.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "platform/ini/inifile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QScopeGuard>
#include <QtTest>
#include "testimain.h"

namespace {

// Puts text into a box without key events. setModified(true) is needed because QLineEdit::setText
// leaves the modified flag clear, and kirjoita then runs the box's own write step on the text.
void kirjoita(TDBEdit *edit, const QString &teksti)
{
    edit->setText(teksti);
    edit->setModified(true);
    edit->kirjoita();
}

// A Finnish IBAN of a domestic account number, checked.
const QString Iban = QStringLiteral("FI2112345600000785");
// A personal identity code, checked (an even individual number).
const QString Hetu = QStringLiteral("131052-308T");

} // namespace

// The editors the basic-data window opens: pay types, calculation data,
// employees and the collection kinds' pay types.
class TestPerusMuokkaimet : public QObject {
    Q_OBJECT

private slots:
    // Installs the test settings once for the whole run; if installing fails, no test runs on
    // half-set settings.
    void initTestCase() { QVERIFY(m_settings.install()); }

    // Every test starts on a company of its own, which cleanup deletes again.
    void init() { m_p = std::make_unique<PerusYritys>(); }

    void cleanup()
    {
        // The program deletes an editor once its window is closed. A window
        // deleted while shown hides inside its own destruction, and the box
        // it then leaves would run its window's rule on a half-deleted window.
        for (QWidget *ikkuna : {static_cast<QWidget *>(m_pl.get()), static_cast<QWidget *>(m_lt.get()),
                                static_cast<QWidget *>(m_hlo.get())}) {
            if (ikkuna)
                ikkuna->hide();
        }
        // The editors are deleted only after all three are hidden, and before the company they
        // were opened on.
        m_pl.reset();
        m_lt.reset();
        m_hlo.reset();
        m_p.reset();
        m_viestit.reset();
        // A new store gives the next test empty message lists and the store's default answer to
        // questions.
        m_viestit = std::make_unique<PerusViestiTallenne>();
        // Clears the account-picker and printing hooks a test installs, so a test that sets none
        // sees neither.
        Perustietopalvelut() = {};
        m_tilinValinnat.clear();
    }

    // The account picker of both editors.

    void accountPickerStoresTheChoice_data()
    {
        // palkkalaji picks the editor and valittu is the picker's answer, with empty meaning
        // cancelled. alussa is the account the picker must be opened on: pay type 1234 starts with
        // none and the calculation data with 6300. tallessa is what OK or Tallenna leaves stored,
        // so a cancel keeps the old value.
        QTest::addColumn<bool>("palkkalaji");
        QTest::addColumn<QString>("valittu");
        QTest::addColumn<QString>("alussa");
        QTest::addColumn<QString>("tallessa");
        QTest::newRow("pay type, chosen") << true << "4100" << "" << "4100";
        QTest::newRow("pay type, cancelled") << true << "" << "" << "";
        QTest::newRow("calculation data, chosen") << false << "6310" << "6300" << "6310";
        QTest::newRow("calculation data, cancelled") << false << "" << "6300" << "6300";
    }

    // The picker button is found as the QToolButton in the account box's parent, and it must carry
    // the editor's own picker action, so clicking it runs the same path as the menu command.
    void accountPickerStoresTheChoice()
    {
        QFETCH(bool, palkkalaji);
        QFETCH(QString, valittu);
        asetaTilinValinta(valittu);
        TDBEdit *tili = nullptr;
        QAction *valinta = nullptr;
        if (palkkalaji) {
            TFPLEdit &e = plEditori(1234);
            tili = e.EditTili;
            valinta = e.Act_TilinValinta;
        } else {
            TFormLTiedot &f = laskentaEditori();
            tili = f.EditSotuTili;
            valinta = f.Act_TilinValinta;
        }
        QVERIFY(valinta->isEnabled());
        auto *nappi = tili->parentWidget()->findChild<QToolButton *>();
        QVERIFY(nappi && nappi->defaultAction() == valinta);
        QTest::mouseClick(nappi, Qt::LeftButton);
        // m_tilinValinnat holds the account the picker was opened on, as asetaTilinValinta records
        // it.
        QTEST(m_tilinValinnat, "alussa");
        if (palkkalaji)
            m_pl->Act_OKExecute();
        else
            m_lt->Act_OkExecute();
        // Both editors work on year 2017: pay type 1234 in one case, the year's calculation-data
        // row in the other.
        const QString lause = palkkalaji
            ? QStringLiteral("SELECT PLTiliNro FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017")
            : QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        QTEST(m_p->arvo(lause).toString(), "tallessa");
    }

    // An account typed into either editor is one the chart holds and no
    // heading, as the picker takes one: any other stays in its box, marked
    // and named, the editor does not save it nor move on, and the stored
    // account stays; corrected, it is stored.
    void typedAccountIsOneOfTheChart_data()
    {
        // Each editor gets three rows: an account the chart lacks, letters, and the heading 1000.
        // Each row expects the exact message naming the box by its caption.
        QTest::addColumn<bool>("palkkalaji");
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QString>("viesti");
        // Named by the box's caption: the word "tili" of the advice is no name.
        const QString eiKartassa =
            QStringLiteral("Tili: Tiliä %1 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.");
        const QString otsikko =
            QStringLiteral("Tili: 1000 VASTAAVAA on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.");
        for (const bool palkkalaji : {true, false}) {
            const char *kuka = palkkalaji ? "pay type" : "calculation data";
            QTest::addRow("%s, not in the chart", kuka) << palkkalaji << "1999" << eiKartassa.arg(QStringLiteral("1999"));
            QTest::addRow("%s, letters", kuka) << palkkalaji << "abc" << eiKartassa.arg(QStringLiteral("abc"));
            QTest::addRow("%s, heading", kuka) << palkkalaji << "1000" << otsikko;
        }
    }

    // The typed account is offered to OK with no Tab first. The test then checks the whole
    // refusal: message, editor still open, text kept and marked, stored value unchanged. The
    // pay-type editor's next-row button must be stopped as well. Finally 4950, which the company's
    // chart holds (see seuraavanTilikaudenKartta), passes with no new message.
    void typedAccountIsOneOfTheChart()
    {
        QFETCH(bool, palkkalaji);
        QFETCH(QString, tili);
        QFETCH(QString, viesti);
        asetaTilinValinta(QString());
        QWidget *editori = palkkalaji ? static_cast<QWidget *>(&plEditori(1234)) : &laskentaEditori();
        TDBEdit *edit = palkkalaji ? m_pl->EditTili : m_lt->EditSotuTili;
        // Buttons are found by their exact text, mnemonic ampersand included.
        QPushButton *ok = painike(*editori, palkkalaji ? QStringLiteral("&OK") : QStringLiteral("T&allenna"));
        QVERIFY(ok);
        const QString lause = palkkalaji
            ? QStringLiteral("SELECT IFNULL(PLTiliNro, '') FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017")
            : QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        // The stored value is read before typing; each refused case compares against it.
        const QString ennen = m_p->arvo(lause).toString();
        // Ctrl+A selects the whole box, so the keys replace the old text instead of adding to it.
        const auto kirjoitaTili = [edit](const QString &teksti) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, teksti);
        };
        Viestivahti vahti;
        kirjoitaTili(tili);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The message may come only once events are processed, so the check waits. Several
        // messages may arrive, and each must be the expected one.
        QTRY_VERIFY(!vahti.nahdyt.isEmpty());
        for (const QString &nahty : std::as_const(vahti.nahdyt))
            QCOMPARE(nahty, viesti);
        QVERIFY(editori->isVisible());
        QCOMPARE(edit->text(), tili);
        QVERIFY(OnHylatty(edit));
        QCOMPARE(m_p->arvo(lause).toString(), ennen);
        if (palkkalaji) {
            // Nor is another pay type shown.
            const int nahtyja = int(vahti.nahdyt.size());
            QTest::mouseClick(m_pl->BtnSeur, Qt::LeftButton);
            QTRY_VERIFY(vahti.nahdyt.size() > nahtyja);
            // The table stays on 1234, so the refused account was neither saved nor left behind on
            // another row.
            QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger(), 1234);
            QCOMPARE(edit->text(), tili);
        }

        kirjoitaTili(QStringLiteral("4950"));
        // The message count is taken before OK. The accepted account must add none and must close
        // the editor at once.
        const int nahtyja = int(vahti.nahdyt.size());
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!editori->isVisible());
        QCOMPARE(vahti.nahdyt.size(), nahtyja);
        QCOMPARE(m_p->arvo(lause).toString(), QStringLiteral("4950"));
    }

    // A typed account refused points to the picker: "..." and "+" open it on
    // the refused text, and its choice is stored; cancelled, the refused
    // text stays, marked, and nothing is stored.
    void refusedAccountOpensThePicker_data()
    {
        // For each editor, the refused 1999 is handed to the picker by the tool button and by the
        // plus key, with a choice of 4950. A cancelled run through the button checks that the
        // refused text survives.
        QTest::addColumn<bool>("palkkalaji");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<QString>("valittu");
        for (const bool palkkalaji : {true, false}) {
            const char *kuka = palkkalaji ? "pay type" : "calculation data";
            QTest::addRow("%s, button, chosen", kuka) << palkkalaji << false << "4950";
            QTest::addRow("%s, plus, chosen", kuka) << palkkalaji << true << "4950";
            QTest::addRow("%s, button, cancelled", kuka) << palkkalaji << false << "";
        }
    }

    // Tab after 1999 gives exactly one refusal and marks the box. Opening the picker must start it
    // on 1999 and add no second message, and focus must come back to the box. A cancel leaves the
    // text refused, so OK repeats the same message and stores nothing. A choice replaces the text,
    // clears the mark and lets OK close and store it.
    void refusedAccountOpensThePicker()
    {
        QFETCH(bool, palkkalaji);
        QFETCH(bool, plus);
        QFETCH(QString, valittu);
        asetaTilinValinta(valittu);
        QWidget *editori = palkkalaji ? static_cast<QWidget *>(&plEditori(1234)) : &laskentaEditori();
        TDBEdit *edit = palkkalaji ? m_pl->EditTili : m_lt->EditSotuTili;
        // Focus moves and focus-out checks need an active window, so the test waits until the
        // editor really is active before typing.
        editori->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editori));
        const QString lause = palkkalaji
            ? QStringLiteral("SELECT IFNULL(PLTiliNro, '') FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017")
            : QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        const QString ennen = m_p->arvo(lause).toString();
        Viestivahti vahti;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("1999"));
        QTest::keyClick(edit, Qt::Key_Tab);
        // Exactly one message: leaving the box by Tab refuses the text once.
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(OnHylatty(edit));
        if (plus)
            QTest::keyClick(edit, Qt::Key_Plus);
        else
            QTest::mouseClick(edit->parentWidget()->findChild<QToolButton *>(), Qt::LeftButton);
        // The picker opened on the refused text itself, not on the stored account.
        QCOMPARE(m_tilinValinnat, QStringLiteral("1999"));
        QCOMPARE(vahti.nahdyt.size(), 1);
        QTRY_VERIFY(edit->hasFocus());
        QPushButton *ok = painike(*editori, palkkalaji ? QStringLiteral("&OK") : QStringLiteral("T&allenna"));
        QVERIFY(ok);
        if (valittu.isEmpty()) {
            QCOMPARE(edit->text(), QStringLiteral("1999"));
            QTest::mouseClick(ok, Qt::LeftButton);
            // At least two messages: the Tab refusal and the one OK raises again. The loop
            // requires all of them to be the same text.
            QTRY_VERIFY(vahti.nahdyt.size() >= 2);
            for (const QString &nahty : std::as_const(vahti.nahdyt))
                QCOMPARE(nahty, vahti.nahdyt.first());
            QVERIFY(editori->isVisible());
            QVERIFY(OnHylatty(edit));
            QCOMPARE(m_p->arvo(lause).toString(), ennen);
            return;
        }
        QCOMPARE(edit->text(), valittu);
        QVERIFY(!OnHylatty(edit));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!editori->isVisible());
        QCOMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(m_p->arvo(lause).toString(), valittu);
    }

    // An account is read without its surrounding blanks: taken, and stored
    // as the number alone.
    void accountIsReadWithoutBlanks_data()
    {
        // Blanks before, after and around 4950, for each editor.
        QTest::addColumn<bool>("palkkalaji");
        QTest::addColumn<QString>("kirjoitettu");
        for (const bool palkkalaji : {true, false}) {
            const char *kuka = palkkalaji ? "pay type" : "calculation data";
            QTest::addRow("%s, blank before", kuka) << palkkalaji << " 4950";
            QTest::addRow("%s, blank after", kuka) << palkkalaji << "4950 ";
            QTest::addRow("%s, blanks around", kuka) << palkkalaji << "  4950  ";
        }
    }

    // After Tab the box must already show the bare 4950 and be unmarked; OK then closes with no
    // message at all, and the stored value is the bare number.
    void accountIsReadWithoutBlanks()
    {
        QFETCH(bool, palkkalaji);
        QFETCH(QString, kirjoitettu);
        asetaTilinValinta(QString());
        QWidget *editori = palkkalaji ? static_cast<QWidget *>(&plEditori(1234)) : &laskentaEditori();
        TDBEdit *edit = palkkalaji ? m_pl->EditTili : m_lt->EditSotuTili;
        editori->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editori));
        Viestivahti vahti;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, kirjoitettu);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!OnHylatty(edit));
        QCOMPARE(edit->text(), QStringLiteral("4950"));
        QTest::mouseClick(painike(*editori, palkkalaji ? QStringLiteral("&OK") : QStringLiteral("T&allenna")), Qt::LeftButton);
        QVERIFY(!editori->isVisible());
        QCOMPARE(vahti.nahdyt, QStringList());
        const QString lause = palkkalaji
            ? QStringLiteral("SELECT PLTiliNro FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017")
            : QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        QCOMPARE(m_p->arvo(lause).toString(), QStringLiteral("4950"));
    }

    // With the next fiscal year's bookkeeping in use both editors judge an
    // account in that year's chart, the one the transfer posts on: an
    // account only the company's own chart holds is refused naming that
    // chart, one only the next year's holds is stored.
    void accountOfTheNextFiscalYearsChart_data()
    {
        // One row per editor; both must judge the account by the next fiscal year's chart.
        QTest::addColumn<bool>("palkkalaji");
        QTest::newRow("pay type") << true;
        QTest::newRow("calculation data") << false;
    }

    // After seuraavanTilikaudenKartta, 4950, which the company chart holds, is refused with the
    // message naming the next year's chart. The box stays marked and the stored value unchanged.
    // 4960, held only by the next year's chart, is then accepted with no new message.
    void accountOfTheNextFiscalYearsChart()
    {
        QFETCH(bool, palkkalaji);
        seuraavanTilikaudenKartta();
        asetaTilinValinta(QString());
        QWidget *editori = palkkalaji ? static_cast<QWidget *>(&plEditori(1234)) : &laskentaEditori();
        TDBEdit *edit = palkkalaji ? m_pl->EditTili : m_lt->EditSotuTili;
        QPushButton *ok = painike(*editori, palkkalaji ? QStringLiteral("&OK") : QStringLiteral("T&allenna"));
        const auto kirjoitaTili = [edit](const QString &teksti) {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, teksti);
        };
        const QString lause = palkkalaji
            ? QStringLiteral("SELECT IFNULL(PLTiliNro, '') FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017")
            : QStringLiteral("SELECT TantajaSotuTili FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        const QString ennen = m_p->arvo(lause).toString();
        Viestivahti vahti;
        kirjoitaTili(QStringLiteral("4950"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!vahti.nahdyt.isEmpty());
        QCOMPARE(vahti.nahdyt.first(), QStringLiteral("Tili: Tiliä 4950 ei ole seuraavan tilikauden tilikartassa! Anna tilikartan "
                                                      "tili tai valitse se tilivalinnasta."));
        QVERIFY(editori->isVisible());
        QVERIFY(OnHylatty(edit));
        QCOMPARE(m_p->arvo(lause).toString(), ennen);
        const int nahtyja = int(vahti.nahdyt.size());
        kirjoitaTili(QStringLiteral("4960"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!editori->isVisible());
        QCOMPARE(vahti.nahdyt.size(), nahtyja);
        QCOMPARE(m_p->arvo(lause).toString(), QStringLiteral("4960"));
    }

    // The picker answers 5000. m_tilinValinnat compares equal to an empty string because the pay
    // type has no account, so the picker was opened on an empty one. The choice reaches the
    // table's field, not only the box, before any OK.
    void plusInTheAccountEditOpensThePicker()
    {
        asetaTilinValinta(QStringLiteral("5000"));
        TFPLEdit &e = plEditori(1234);
        e.EditTili->setFocus();
        QTest::keyClick(e.EditTili, Qt::Key_Plus, Qt::NoModifier);
        QCOMPARE(m_tilinValinnat, QString());
        QCOMPARE(e.EditTili->text(), QStringLiteral("5000"));
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLTiliNro")).asString(), QStringLiteral("5000"));
    }

    void accountPickerFollowsTheAccountGroup_data()
    {
        // plNro chooses a pay type of a given edit level, and palvelu whether a picker hook is
        // installed; kaytossa is whether the picker action is enabled. Pay type 1234 without a
        // hook shows that the action also needs the hook.
        QTest::addColumn<int>("plNro");
        QTest::addColumn<bool>("palvelu");
        QTest::addColumn<bool>("kaytossa");
        QTest::newRow("edit level 2") << 1110 << true << true;
        QTest::newRow("edit level 0") << 8110 << true << false;
        QTest::newRow("no picker in the program") << 1234 << false << false;
    }

    void accountPickerFollowsTheAccountGroup()
    {
        QFETCH(int, plNro);
        QFETCH(bool, palvelu);
        if (palvelu)
            asetaTilinValinta(QStringLiteral("4100"));
        TFPLEdit &e = plEditori(plNro);
        QTEST(e.Act_TilinValinta->isEnabled(), "kaytossa");
        // Triggering is tried in every case. asetaTilinValinta turns even a null start into a
        // non-null empty string, so m_tilinValinnat stays null exactly when the disabled action
        // opened nothing.
        e.Act_TilinValinta->trigger();
        QCOMPARE(m_tilinValinnat.isNull(), !e.Act_TilinValinta->isEnabled());
    }

    void printButtonPrintsTheEditedYear_data()
    {
        QTest::addColumn<int>("vuosi");
        QTest::newRow("current year") << 2017;
        QTest::newRow("earlier year") << 2016;
    }

    void printButtonPrintsTheEditedYear()
    {
        QFETCH(int, vuosi);
        int tulostettu = 0;
        // The hook records the year it is asked to print, so the button must pass the edited row's
        // year and not the current pay year. For example, 2016 stays 2016 while the current year
        // is 2017.
        Perustietopalvelut().TulostaLaskentatiedot = [&tulostettu](QWidget *, int v) { tulostettu = v; };
        TFormLTiedot &f = laskentaEditori(vuosi);
        QVERIFY(f.BtnTulosta->isEnabled());
        f.BtnTulosta->click();
        QCOMPARE(tulostettu, vuosi);
    }

    // cleanup left no printing hook, and without one the print button is disabled.
    void printButtonWithoutTheReportHub()
    {
        TFormLTiedot &f = laskentaEditori();
        QVERIFY(!f.BtnTulosta->isEnabled());
    }

    // Pay-type editor.

    void editLevelsOpenTheirGroups_data()
    {
        // Each row names an edit level and the groups it opens. The flags say which of name, type,
        // plus/minus, price and account are writable. 8110 at level 0 opens none of them.
        QTest::addColumn<int>("plNro");
        QTest::addColumn<bool>("nimi");
        QTest::addColumn<bool>("tyyppi");
        QTest::addColumn<bool>("plusMiinus");
        QTest::addColumn<bool>("hinta");
        QTest::addColumn<bool>("tili");
        QTest::newRow("2: price and account") << 1110 << false << false << false << true << true;
        QTest::newRow("4: name, plus/minus, calculation") << 1200 << true << false << true << true << true;
        QTest::newRow("9: everything") << 1234 << true << true << true << true << true;
        QTest::newRow("0: nothing") << 8110 << false << false << false << false << false;
    }

    // The pay-type number is read-only at every level, and the title always starts with the
    // editing prefix.
    void editLevelsOpenTheirGroups()
    {
        QFETCH(int, plNro);
        TFPLEdit &e = plEditori(plNro);
        QTEST(!e.EditNimi->isReadOnly(), "nimi");
        QTEST(!e.ComboTyyppi->lukittu(), "tyyppi");
        QTEST(!e.ComboPlusMiinus->lukittu(), "plusMiinus");
        QTEST(!e.EditKerroin->isReadOnly(), "hinta");
        QTEST(!e.findChild<TDBEdit *>(QStringLiteral("PLTiliNro"))->isReadOnly(), "tili");
        QVERIFY(e.EditPLNro->isReadOnly());
        QVERIFY(e.windowTitle().startsWith(QStringLiteral("Palkkalajin muokkaus: ")));
    }

    // y.tiedot is cleared so the list holds only what the release and the save log. Releasing
    // opens every field of 8110 except the number, and logs one line naming year and number.
    // Saving the renamed type logs the change as field, old value and new value, and stores the
    // new name.
    void releaseOpensAllButTheNumber()
    {
        TFPLEdit &e = plEditori(8110);
        m_p->y.tiedot.clear();
        e.Act_VapautaKentat->trigger();
        QVERIFY(!e.EditNimi->isReadOnly());
        QVERIFY(!e.ComboTyyppi->lukittu());
        QVERIFY(!e.MemoSelite->isReadOnly());
        QVERIFY(e.EditPLNro->isReadOnly());
        QVERIFY(!e.numeroAvoin());
        QCOMPARE(m_p->y.tiedot, QStringList{QStringLiteral("Palkkalajin 2017/8110 suojatut kentät vapautettu muokattavaksi")});
        kirjoita(e.EditNimi, QStringLiteral("Ennakonpidätys, muutettu"));
        e.Act_OK->trigger();
        QVERIFY(m_p->y.tiedot.contains(
            QStringLiteral("Palkkalaji 2017/8110: PLNimi Ennakonpidätys -> Ennakonpidätys, muutettu")));
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLNimi FROM VN_PALKKALAJIT WHERE PLNro = 8110 AND PLPalkkaVuosi = 2017"))
                     .toString(),
                 QStringLiteral("Ennakonpidätys, muutettu"));
    }

    void doubleClickOnTheLockedEditLevel_data()
    {
        QTest::addColumn<int>("plNro");
        QTest::addColumn<bool>("avautuu");
        // Both pay types start with the edit-level box locked; a double-click unlocks only the one
        // whose row name says it cannot be replaced.
        QTest::newRow("cannot be replaced (0)") << 1200 << true;
        QTest::newRow("can be replaced (1)") << 1110 << false;
    }

    void doubleClickOnTheLockedEditLevel()
    {
        QFETCH(int, plNro);
        TFPLEdit &e = plEditori(plNro);
        QVERIFY(e.comboSaakoMuokata->lukittu());
        QTest::mouseDClick(e.comboSaakoMuokata, Qt::LeftButton);
        QTEST(!e.comboSaakoMuokata->lukittu(), "avautuu");
    }

    // The release is needed first because 8110 is locked at level 0. setCurrentIndex does not emit
    // activated, which Qt sends only for user choices, so the signal is emitted by hand. The
    // editor turns the choice back to 0 and warns once.
    void fixedDeductionIsNoDefault()
    {
        TFPLEdit &e = plEditori(8110);
        e.Act_VapautaKentat->trigger();
        e.EditYksKuittaus->setCurrentIndex(1);
        emit e.EditYksKuittaus->activated(1);
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLYksKuittaus")).asInteger(), 0);
        QCOMPARE(m_viestit->viestit, QStringList{QStringLiteral("Kiinteitä vähennyksiä EI voi valita oletuskuittaukseen !")});
    }

    // setText leaves the cursor at the end, so ",5" is appended to give 12,5. The X key empties
    // the box instead of being inserted.
    void percentageKeys()
    {
        TFPLEdit &e = plEditori(1234);
        e.EditKerroin->setFocus();
        e.EditKerroin->setText(QStringLiteral("12"));
        QTest::keyClicks(e.EditKerroin, QStringLiteral(",5"));
        QCOMPARE(e.EditKerroin->text(), QStringLiteral("12,5"));
        QTest::keyClick(e.EditKerroin, Qt::Key_X);
        QCOMPARE(e.EditKerroin->text(), QString());
    }

    // "Vastalaji" offers the deduction types of the pay type's own year that
    // the calculation does not write, never the type itself; the one chosen
    // is stored.
    void counterTypesOfTheYear()
    {
        // Adds three type-4 rows, two in 2017 and one in 2016. refresh makes Tb_PL see rows
        // inserted behind its back.
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLPlusMiinus, PLEdit) "
                                "VALUES (2017, 4500, 'Ravintoetu (vastakirjaus)', 4, -1, 9), "
                                "(2017, 4600, 'Muu vastakirjaus', 4, -1, 9), (2016, 4700, 'Vanha vastakirjaus', 4, -1, 9)"));
        DModVN->Tb_PL->refresh();
        // Collects the combo texts in order; the first is always the no-choice item.
        const auto tarjotut = [](TFPLEdit &e) {
            QStringList l;
            for (int i = 0; i < e.ComboVastalaji->count(); ++i)
                l << e.ComboVastalaji->itemText(i);
            return l;
        };
        {
            TFPLEdit &e = plEditori(4500);
            // 4500 is offered only 4600: not itself, and not 4700, which belongs to 2016.
            QCOMPARE(tarjotut(e), (QStringList {QStringLiteral("(Ei valintaa)"), QStringLiteral("4600 Muu vastakirjaus")}));
            // Cancelled before plEditori locates 1234 in the same table, so nothing of 4500 stays
            // pending.
            e.Act_Peruuta->trigger();
        }
        TFPLEdit &e = plEditori(1234);
        QCOMPARE(tarjotut(e), (QStringList {QStringLiteral("(Ei valintaa)"), QStringLiteral("4500 Ravintoetu (vastakirjaus)"),
                                            QStringLiteral("4600 Muu vastakirjaus")}));
        // Index 1 is 4500; activated is emitted by hand because setCurrentIndex does not send it,
        // and OK then stores the choice as PLVastaPL.
        e.ComboVastalaji->setCurrentIndex(1);
        emit e.ComboVastalaji->activated(1);
        e.Act_OK->trigger();
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLVastaPL FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017"))
                     .toInt(),
                 4500);
    }

    void browsingStaysInTheYear()
    {
        // 8110 is the last 2017 pay type. Seuraava must not cross into another year, and Edellinen
        // from there lands on 1420, the 2017 type before 8110.
        TFPLEdit &e = plEditori(8110);
        e.Act_Seuraava->trigger();
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLPalkkaVuosi")).asInteger(), 2017);
        e.Act_Edellinen->trigger();
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger(), 1420);
    }

    // Calculation data editor.

    void savingWithMissingPayTypes()
    {
        // Only 3300 and 8210 exist for 2017. The housing benefit of 123,45 is posted into the
        // in-memory dataset mdMuutTiedot, and OK writes it into 3300's PLAhinta and 6.0 into
        // 8210's PLKerroin. An error about the year's missing pay types is still logged once.
        // virheet is cleared before OK so only OK's errors are compared.
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi) VALUES "
                                "(2017, 3300, 'Asuntoetu', 3), (2017, 8210, 'TyEL', 5)"));
        DModVN->Tb_PL->refresh();
        TFormLTiedot &f = laskentaEditori();
        f.mdMuutTiedot->edit();
        f.mdMuutTiedot->fieldByName(QStringLiteral("Asuntoetu")).setValue(123.45);
        f.mdMuutTiedot->post();
        m_p->y.virheet.clear();
        f.Act_OkExecute();
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 3300 AND PLPalkkaVuosi = 2017"))
                     .toDouble(),
                 123.45);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLKerroin FROM VN_PALKKALAJIT WHERE PLNro = 8210 AND PLPalkkaVuosi = 2017"))
                     .toDouble(),
                 6.0);
        QCOMPARE(m_p->y.virheet,
                 QStringList{QStringLiteral("Palkkalajit vuodelle 2017 puuttuvat. Verotusarvoja ja työntekijämaksuja ei "
                                            "voida tallentaa.")});
    }

    // After the change to a year the base data lacks, every rate and limit
    // of the year is typed into its box as a person types it, "Tallenna"
    // stores each as typed, and the calculation reads them: a 55 € pay
    // below the typed TyEL limit is charged TyEL at the typed rates (1,08 %
    // and 1,15 %), the limit deciding only the notice of a pay marked
    // "Ei TYEL:ä".
    void everyRateTypedForANewYear()
    {
        // The year change runs through its own message store so its notices stay out of m_viestit,
        // which must stay empty later. refresh lets Tb_LASKENTATIEDOT see the 2018 row the change
        // created. The label shows that the withholding without a tax card falls back to the base
        // data of 2017.
        TallentavatViestit vuodenVaihto;
        TPalkkavuosi(*DModVN, &vuodenVaihto).VaihdaPalkkavuosi(2018);
        QCOMPARE(NykyinenPalkkavuosi, 2018);
        DModVN->Tb_LASKENTATIEDOT->refresh();
        TFormLTiedot &f = laskentaEditori(2018);
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("Laskentatiedot vuodelle 2018"));
        // The withholding without a tax card is the base data's, carried from its last year.
        QVERIFY(f.LabelVerokortiton->isVisibleTo(&f));
        QCOMPARE(f.LabelVerokortiton->text(),
                 QStringLiteral("Ennakonpidätys ilman verokorttia: 60 % vuoden 2017 perustiedoista, koska vuodelle 2018 "
                                "ei ole omaa arvoa."));

        // Each rate the calculation data holds, with a text typed the Finnish way.
        QHash<QString, QPair<QString, double>> kirjoitetut;
        // Every Number field of VN_LASKENTATIEDOT gets a distinct value, 7 cents apart in schema
        // order: the first gets 108, typed as "1,08" and expected back as 1.08, the second 115, as
        // "1,15". The later checks on TekijaElaVakPros and TantajaTEL rely on that order.
        int sentit = 101;
        for (const FieldDef &kentta : schema::companyTable(QStringLiteral("VN_LASKENTATIEDOT"))->fields) {
            if (kentta.type != FieldType::Number)
                continue;
            sentit += 7;
            // The cents are padded to two digits, so 305 becomes "3,05" and not "3,5".
            kirjoitetut.insert(kentta.name, {QStringLiteral("%1,%2").arg(sentit / 100).arg(sentit % 100, 2, 10, QChar(u'0')),
                                             sentit / 100.0});
        }
        // The TyEL limit is overwritten with a value of its own, so its boundary can be tested to
        // the cent.
        kirjoitetut[QStringLiteral("TyELAlaraja")] = {QStringLiteral("73,26"), 73.26};
        for (auto i = kirjoitetut.cbegin(); i != kirjoitetut.cend(); ++i) {
            TDBEdit *edit = muokkain(f, i.key());
            QVERIFY2(edit, qPrintable(i.key()));
            // Every rate must have a visible, enabled and writable box; the key in the message
            // names the field that fails.
            QVERIFY2(edit->isVisibleTo(&f) && edit->isEnabled() && !edit->isReadOnly(), qPrintable(i.key()));
            QTest::mouseClick(edit, Qt::LeftButton);
            QVERIFY(edit->hasFocus());
            edit->selectAll();
            QTest::keyClicks(edit, i.value().first);
            // Return must take the text and move focus away; a box that kept focus would still
            // hold an unwritten text when Tallenna is clicked.
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY2(!edit->hasFocus(), qPrintable(i.key()));
        }
        QTest::mouseClick(painike(f, QStringLiteral("T&allenna")), Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Saving raises no message of any kind.
        QCOMPARE(m_viestit->kaikki(), QStringList());
        // Each stored value must equal the number its text was typed from.
        for (auto i = kirjoitetut.cbegin(); i != kirjoitetut.cend(); ++i)
            QCOMPARE(m_p->arvo(QStringLiteral("SELECT %1 FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2018").arg(i.key()))
                         .toDouble(),
                     i.value().second);

        // The calculation reads the rates back through DModVNLahteet, not from the editor, so the
        // check covers the path the pay calculation uses.
        DModVNLahteet lahteet(*DModVN);
        const std::optional<Laskentatiedot> tiedot = lahteet.laskentatiedot(2018);
        QVERIFY(tiedot);
        QCOMPARE(tiedot->tyelAlaraja, std::optional<double>(73.26));
        MaksuLahtotiedot t;
        t.prosentit = *tiedot;
        t.ika = ElakeIka{18, 40};
        t.elakeVakuutus = 1;
        t.epaElakePalkka = 55;
        const Maksut maksut = LaskeMaksut(t);
        QCOMPARE(kirjoitetut.value(QStringLiteral("TekijaElaVakPros")).second, 1.08);
        QCOMPARE(kirjoitetut.value(QStringLiteral("TantajaTEL")).second, 1.15);
        // 55 x 1.08 % = 0.594 -> 0.59, 55 x 1.15 % = 0.6325 -> 0.63.
        QCOMPARE(maksut.TELTt, 0.59);
        QCOMPARE(maksut.TELTa, 0.63);
        QCOMPARE(maksut.epaElakePalkka, 55.0);
        // The limit is reached at exactly the typed value: 73.26 counts and 73.25 does not.
        QVERIFY(!SaavuttaaTyELAlarajan(73.25, *tiedot));
        QVERIFY(SaavuttaaTyELAlarajan(73.26, *tiedot));
    }

    void cancelKeepsThePrices()
    {
        // Pay type 3300 starts with a stored price of 10, which the editor must show in
        // mdMuutTiedot. Changing it to 99 in the dataset and cancelling must leave 10 stored.
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAhinta) "
                                "VALUES (2017, 3300, 'Asuntoetu', 3, 10)"));
        DModVN->Tb_PL->refresh();
        TFormLTiedot &f = laskentaEditori();
        QCOMPARE(f.mdMuutTiedot->fieldByName(QStringLiteral("Asuntoetu")).asFloat(), 10.0);
        f.mdMuutTiedot->edit();
        f.mdMuutTiedot->fieldByName(QStringLiteral("Asuntoetu")).setValue(99.0);
        f.Act_PeruutaExecute();
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 3300")).toDouble(), 10.0);
    }

    // Esc and "Peruuta" of the pay-type editor: with a name typed the editor
    // asks "Hylätäänkö tehdyt muutokset?" first; "Kyllä" drops it and
    // closes, "Peruuta" keeps the editor with the name typed (OK then stores
    // it). Nothing typed, or only an account the box refused: closed at
    // once, unasked.
    void payTypeEditorAsksBeforeDropping_data()
    {
        // tapa is Esc or Peruuta. kirjoitus is empty for nothing typed, "nimi" for a name typed,
        // or "tili" for a refused account. kylla answers the question, kysytaan says whether it
        // must be asked, and tallennettu whether the name ends up stored.
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitus");
        QTest::addColumn<bool>("kylla");
        QTest::addColumn<bool>("kysytaan");
        QTest::addColumn<bool>("tallennettu");
        for (const char *tapa : {"Esc", "Peruuta"}) {
            QTest::addRow("%s, nothing typed", tapa) << tapa << QString() << true << false << false;
            QTest::addRow("%s, typed, Kyllä", tapa) << tapa << "nimi" << true << true << false;
            QTest::addRow("%s, typed, Peruuta", tapa) << tapa << "nimi" << false << true << true;
            QTest::addRow("%s, refused only", tapa) << tapa << "tili" << true << false << false;
        }
    }

    void payTypeEditorAsksBeforeDropping()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitus);
        QFETCH(bool, kylla);
        QFETCH(bool, kysytaan);
        QFETCH(bool, tallennettu);
        // Name and account are read as one text, so a single comparison covers both columns.
        const QString lause = QStringLiteral("SELECT PLNimi || ' / ' || IFNULL(PLTiliNro, '') FROM VN_PALKKALAJIT "
                                             "WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017");
        const QString ennen = m_p->arvo(lause).toString();
        TFPLEdit &e = plEditori(1234);
        QVERIFY(QTest::qWaitForWindowActive(&e));
        Viestivahti vahti;
        if (kirjoitus == QLatin1String("nimi")) {
            e.EditNimi->setFocus();
            QTest::keyClick(e.EditNimi, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e.EditNimi, QStringLiteral("Muutettu"));
        } else if (kirjoitus == QLatin1String("tili")) {
            e.EditTili->setFocus();
            QTest::keyClick(e.EditTili, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e.EditTili, QStringLiteral("1999"));
            QTest::keyClick(e.EditTili, Qt::Key_Tab);
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            QVERIFY(OnHylatty(e.EditTili));
        }
        // The answer is set before the command, because the question is asked during it.
        m_viestit->vastaus = kylla;
        // Esc goes to the box that was typed in, which holds focus.
        QWidget *laatikko = kirjoitus == QLatin1String("tili") ? static_cast<QWidget *>(e.EditTili) : e.EditNimi;
        if (tapa == QLatin1String("Esc"))
            QTest::keyClick(laatikko, Qt::Key_Escape);
        else
            QTest::mouseClick(painike(e, QStringLiteral("&Peruuta")), Qt::LeftButton);
        // Lets the closing finish before visibility and questions are checked.
        QCoreApplication::processEvents();
        QCOMPARE(m_viestit->kysymykset,
                 kysytaan ? QStringList{QStringLiteral("Hylätäänkö tehdyt muutokset?")} : QStringList());
        // The editor stays open only when it asked and the answer was no.
        QCOMPARE(e.isVisible(), kysytaan && !kylla);
        if (e.isVisible()) {
            QCOMPARE(e.EditNimi->text(), QStringLiteral("Muutettu"));
            QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
            QTRY_VERIFY(!e.isVisible());
        }
        // When the name is saved, only the part before " / " changes. For example, "Oma palkka / "
        // becomes "Muutettu / ", with the account part kept as it was.
        QCOMPARE(m_p->arvo(lause).toString(),
                 tallennettu ? QStringLiteral("Muutettu / ") + ennen.section(QStringLiteral(" / "), 1) : ennen);
    }

    // A rate typed without Tab and the window closed by Esc or its X: the
    // window asks "Talletetaanko muutokset ?", and the answer decides.
    // "Peruuta" asks "Hylätäänkö tehdyt muutokset?": "Kyllä" closes keeping
    // the stored rate, "Peruuta" keeps the window with the rate typed
    // ("Tallenna" then stores it). Nothing changed closes it unasked.
    void closingTheRatesAsks_data()
    {
        // The expected price depends on the question asked. For Esc and X, yes stores 0,57 and no
        // keeps 0,55. Peruuta asks about dropping, so yes keeps 0,55 and no leaves the window
        // open, where Tallenna stores 0,57. Unchanged always keeps 0,55.
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<bool>("vastaus");
        QTest::addColumn<double>("hinta");
        for (const char *tapa : {"Esc", "X", "Peruuta"}) {
            const bool peruuta = QByteArray(tapa) == "Peruuta";
            QTest::addRow("%s, yes", tapa) << tapa << "0,57" << true << (peruuta ? 0.55 : 0.57);
            QTest::addRow("%s, no", tapa) << tapa << "0,57" << false << (peruuta ? 0.57 : 0.55);
            QTest::addRow("%s, unchanged", tapa) << tapa << QString() << true << 0.55;
        }
    }

    // Pay type 6300 with price 0.55 backs the kmkorvaus box, found by object name. The rate is
    // typed without Tab, so closing meets an unwritten text. The question expected depends on the
    // command: one about saving for Esc and X, one about dropping for Peruuta, and none when
    // nothing was typed.
    void closingTheRatesAsks()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(bool, vastaus);
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAhinta) "
                                "VALUES (2017, 6300, 'Km-korvaus', 3, 0.55)"));
        DModVN->Tb_PL->refresh();
        TFormLTiedot &f = laskentaEditori();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *km = f.findChild<TDBEdit *>(QStringLiteral("kmkorvaus"));
        QTest::mouseClick(km, Qt::LeftButton);
        if (!kirjoitettu.isEmpty()) {
            km->selectAll();
            QTest::keyClicks(km, kirjoitettu);
        }
        m_viestit->vastaus = vastaus;
        const bool peruuta = tapa == QLatin1String("Peruuta");
        if (tapa == QLatin1String("Esc"))
            QTest::keyClick(km, Qt::Key_Escape);
        else if (peruuta)
            QTest::mouseClick(painike(f, QStringLiteral("&Peruuta")), Qt::LeftButton);
        else
            f.close();
        const QString kysymys = peruuta ? QStringLiteral("Hylätäänkö tehdyt muutokset?")
                                        : QStringLiteral("Talletetaanko muutokset ?");
        const QStringList kysytyt = kirjoitettu.isEmpty() ? QStringList() : QStringList {kysymys};
        // Only Peruuta answered no after typing keeps the window open. The typed rate is still
        // there, and Tallenna then stores it.
        if (peruuta && !kirjoitettu.isEmpty() && !vastaus) {
            QCoreApplication::processEvents();
            QCOMPARE(m_viestit->kysymykset, kysytyt);
            QVERIFY(f.isVisible());
            QCOMPARE(km->text(), kirjoitettu);
            QTest::mouseClick(painike(f, QStringLiteral("T&allenna")), Qt::LeftButton);
            QTRY_VERIFY(!f.isVisible());
        } else {
            QTRY_VERIFY(!f.isVisible());
            QCOMPARE(m_viestit->kysymykset, kysytyt);
        }
        QTEST(m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 6300 AND PLPalkkaVuosi = 2017"))
                  .toDouble(),
              "hinta");
    }

    // A year stored with the exemption from the employer's social security
    // contribution, which the window takes off as it opens a year from 2012
    // on: that is the window's own doing, no typing. Esc, X and "Peruuta"
    // close it unasked and the year keeps what it stored.
    void closingAfterTheWindowsOwnChangeAsksNothing_data()
    {
        // One row per way of closing.
        QTest::addColumn<QString>("tapa");
        for (const char *tapa : {"Esc", "X", "Peruuta"})
            QTest::newRow(tapa) << tapa;
    }

    // The stored exemption of 1 is turned to 0 in the table as the window opens, as the first
    // check shows. Closing must treat that as no change of the person's: no question, and 1 stays
    // stored.
    void closingAfterTheWindowsOwnChangeAsksNothing()
    {
        QFETCH(QString, tapa);
        const QString lause = QStringLiteral("SELECT SotuVapautus FROM VN_LASKENTATIEDOT WHERE PalkkaVuosi = 2017");
        m_p->sql(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET SotuVapautus = 1 WHERE PalkkaVuosi = 2017"));
        DModVN->Tb_LASKENTATIEDOT->refresh();
        TFormLTiedot &f = laskentaEditori();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("SotuVapautus")).asInteger(), 0);
        m_viestit->vastaus = true;
        if (tapa == QLatin1String("Esc")) {
            // Esc needs a focused widget inside this window to land in, so the test waits for one.
            QTRY_VERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == &f);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (tapa == QLatin1String("Peruuta")) {
            QTest::mouseClick(painike(f, QStringLiteral("&Peruuta")), Qt::LeftButton);
        } else {
            f.close();
        }
        QTRY_VERIFY(!f.isVisible());
        QCOMPARE(m_viestit->kysymykset, QStringList());
        QCOMPARE(m_p->arvo(lause).toInt(), 1);
    }

    // A rate typed that is no number and the window closed by Esc or its X,
    // without Tab: the text is given up, the window closes without a word
    // and the stored rate is kept.
    void refusedRateGivenUpOnClosing_data()
    {
        // Esc and the window's X; Peruuta is not among them.
        QTest::addColumn<bool>("esc");
        QTest::newRow("Esc") << true;
        QTest::newRow("X") << false;
    }

    // "0,5x7" is typed with no Tab, so no refusal has been shown yet. Closing must drop it without
    // any message, leave the box unmarked and keep 0.55 stored.
    void refusedRateGivenUpOnClosing()
    {
        QFETCH(bool, esc);
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAhinta) "
                                "VALUES (2017, 6300, 'Km-korvaus', 3, 0.55)"));
        DModVN->Tb_PL->refresh();
        TFormLTiedot &f = laskentaEditori();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto *km = f.findChild<TDBEdit *>(QStringLiteral("kmkorvaus"));
        Viestivahti vahti;
        QTest::mouseClick(km, Qt::LeftButton);
        km->selectAll();
        QTest::keyClicks(km, QStringLiteral("0,5x7"));
        m_viestit->vastaus = true;
        if (esc)
            QTest::keyClick(km, Qt::Key_Escape);
        else
            f.close();
        QTRY_VERIFY(!f.isVisible());
        // Lets any late message arrive before the check that none did.
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList());
        QVERIFY(!OnHylatty(km));
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 6300 AND PLPalkkaVuosi = 2017"))
                     .toDouble(),
                 0.55);
    }

    // An account typed into the pay-type editor and a command given at once,
    // without Tab: the account is the shown pay type's, stored before the
    // editor moves on or closes; one the chart lacks stops the command, stays
    // marked in its box and the pay type stays shown. X gives a refused
    // account up: the editor closes, nothing of it stored, without a word.
    // Esc and "Peruuta" give up any account typed, taken or refused.
    void typedAccountTakenByEveryCommand_data()
    {
        // tallessa is the account expected stored. A taken 4950 is stored by PageDown, PageUp,
        // Alt+O and X, but Esc and Peruuta drop it. The refused 1999 is never stored.
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QString>("tallessa");   // empty: refused, nothing stored
        for (const char *tapa : {"PageDown", "PageUp", "Alt+O", "X", "Esc", "Peruuta"}) {
            const bool luopuu = QByteArray(tapa) == "Esc" || QByteArray(tapa) == "Peruuta";
            QTest::addRow("%s, taken", tapa) << QString::fromLatin1(tapa) << "4950" << (luopuu ? "" : "4950");
            QTest::addRow("%s, refused", tapa) << QString::fromLatin1(tapa) << "1999" << "";
        }
    }

    // The account stays in the box with focus when the command comes. qScopeGuard runs suljeKesken
    // on every way out of the test, because a failing check returns early and could leave the
    // editor open.
    void typedAccountTakenByEveryCommand()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, tili);
        QFETCH(QString, tallessa);
        asetaTilinValinta(QString());
        TFPLEdit &e = plEditori(1234);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        const auto sulje = qScopeGuard([&e] { suljeKesken(&e); });
        const QString lause =
            QStringLiteral("SELECT IFNULL(PLTiliNro, '') FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017");
        const QString ennen = m_p->arvo(lause).toString();
        QTest::mouseClick(e.EditTili, Qt::LeftButton);
        QTest::keyClick(e.EditTili, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.EditTili, tili);
        QVERIFY(e.EditTili->hasFocus());
        // A yes answer covers any question; the later checks that no question was asked still
        // hold.
        m_viestit->vastaus = true;
        Viestivahti vahti;
        if (tapa == QLatin1String("PageDown"))
            QTest::keyClick(e.EditTili, Qt::Key_PageDown);
        else if (tapa == QLatin1String("PageUp"))
            QTest::keyClick(e.EditTili, Qt::Key_PageUp);
        else if (tapa == QLatin1String("Alt+O"))
            QTest::keyClick(e.EditTili, Qt::Key_O, Qt::AltModifier);
        else if (tapa == QLatin1String("Esc"))
            QTest::keyClick(e.EditTili, Qt::Key_Escape);
        else if (tapa == QLatin1String("Peruuta"))
            QTest::mouseClick(painike(e, QStringLiteral("&Peruuta")), Qt::LeftButton);
        else
            e.close();
        // The taken account was stored. Alt+O and X close the editor, while PageDown and PageUp
        // move the table off 1234, so the value was written to 1234 before the move.
        if (!tallessa.isEmpty()) {
            // OK by its accelerator clicks its button a moment later.
            if (tapa == QLatin1String("Alt+O") || tapa == QLatin1String("X"))
                QTRY_VERIFY(!e.isVisible());
            else
                QVERIFY(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger() != 1234);
            QCOMPARE(m_p->arvo(lause).toString(), tallessa);
            QCOMPARE(vahti.nahdyt, QStringList());
            return;
        }
        // X with a refused account, and Esc or Peruuta with any account, close silently and leave
        // the stored value as it was.
        if (tapa == QLatin1String("X") || tapa == QLatin1String("Esc") || tapa == QLatin1String("Peruuta")) {
            QTRY_VERIFY(!e.isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            QCOMPARE(m_p->arvo(lause).toString(), ennen);
            return;
        }
        // PageDown, PageUp and Alt+O with a refused account: one message, the editor stays on 1234
        // with the text kept and marked, and focus returns to the box. No question is asked and
        // nothing is stored.
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(vahti.nahdyt.first(),
                 QStringLiteral("Tili: Tiliä 1999 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta."));
        QVERIFY(e.isVisible());
        QCOMPARE(DModVN->Tb_PL->fieldByName(QStringLiteral("PLNro")).asInteger(), 1234);
        QCOMPARE(e.EditTili->text(), tili);
        QVERIFY(OnHylatty(e.EditTili));
        QTRY_VERIFY(e.EditTili->hasFocus());
        QCOMPARE(m_p->arvo(lause).toString(), ennen);
        QCOMPARE(m_viestit->kysymykset, QStringList());
    }

    // The benefit and allowance values show two decimals, grouped in the
    // Finnish way, and read back what the user types in that form;
    // "Ravintoetu" has no format of its own.
    void benefitValuesShowTwoDecimals_data()
    {
        // Each benefit's box shows its pay type's price. 1234.5 is shown as "1 234,50", with a
        // non-breaking space for grouping and two decimals, while Ravintoetu shows 7 as a plain
        // "7".
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<int>("plNro");
        QTest::addColumn<double>("hinta");
        QTest::addColumn<QString>("naytetty");
        QTest::newRow("phone") << "Puhelinetu" << 3400 << 20.0 << "20,00";
        QTest::newRow("housing") << "Asuntoetu" << 3300 << 1234.5 << QStringLiteral("1\u00A0234,50");
        QTest::newRow("kilometre") << "kmkorvaus" << 6300 << 0.25 << "0,25";
        QTest::newRow("meal") << "Ravintoetu" << 3500 << 7.0 << "7";
    }

    // The price is inserted for the year so the window has something to show. The typed "1
    // 000,75", with an ordinary space, must be accepted by every box, Ravintoetu included. OK then
    // stores 1000.75 into that pay type's PLAhinta.
    void benefitValuesShowTwoDecimals()
    {
        QFETCH(QString, kentta);
        QFETCH(int, plNro);
        QFETCH(double, hinta);
        QFETCH(QString, naytetty);
        m_p->sql(QStringLiteral("INSERT INTO VN_PALKKALAJIT (PLPalkkaVuosi, PLNro, PLNimi, PLTyyppi, PLAhinta) "
                                "VALUES (2017, ?, 'Etu', 3, ?)"),
                 {plNro, hinta});
        DModVN->Tb_PL->refresh();
        TFormLTiedot &f = laskentaEditori();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto *edit = f.findChild<TDBEdit *>(kentta);
        QVERIFY(edit);
        QCOMPARE(edit->text(), naytetty);
        // Typed in the shown form, with the thousands blank and two decimals.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1 000,75"));
        // kirjoita returns whether the box took the text.
        QVERIFY(edit->kirjoita());
        f.Act_OkExecute();
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = ? AND PLPalkkaVuosi = 2017"),
                           {plNro})
                     .toDouble(),
                 1000.75);
    }

    void socialSecurityAccount_data()
    {
        // 2930, which the error rejects as a balance-sheet account, gives one error. 4950 gives no
        // message, and an empty box gives one notice about the missing value.
        QTest::addColumn<QString>("tili");
        QTest::addColumn<QStringList>("virheet");
        QTest::addColumn<QStringList>("tiedot");
        QTest::newRow("2930") << "2930"
                              << QStringList{QStringLiteral("Tili pitää olla tuloslaskelman Sotu-menon tili, ei saa olla "
                                                            "taseen tili.Eli tilinnumeron pitäisi alkaa vähintään kolmosella.")}
                              << QStringList();
        QTest::newRow("4950") << "4950" << QStringList() << QStringList();
        QTest::newRow("empty") << "" << QStringList() << QStringList{QStringLiteral("Työnantajan Sotu -tilistä puuttuu arvo!")};
    }

    void socialSecurityAccount()
    {
        QFETCH(QString, tili);
        TFormLTiedot &f = laskentaEditori();
        kirjoita(f.EditSotuTili, tili);
        // Leaving the box is simulated by calling its exit handler directly after kirjoita.
        f.EditSotuTiliExit();
        QTEST(m_viestit->virheet, "virheet");
        QTEST(m_viestit->tiedot, "tiedot");
    }

    void exemptionBefore2012()
    {
        // A 2011 row is added and the current year set to 2011, so the window opens a year before
        // 2012, where the exemption box is shown.
        m_p->sql(QStringLiteral("INSERT INTO VN_LASKENTATIEDOT (PalkkaVuosi, TantajaSotuPros, SotuVapautus) VALUES (2011, 2.0, 0)"));
        DModVN->Tb_LASKENTATIEDOT->refresh();
        NykyinenPalkkavuosi = 2011;
        TFormLTiedot &f = laskentaEditori(2011);
        QVERIFY(f.chEiSotumaksua->isVisibleTo(&f));
        // Checking the box sets SotuVapautus to 1 and shows the rate as 0,00. Unchecking gives one
        // notice that the rate comes from the calculation data, and sets the flag back to 0.
        f.chEiSotumaksua->click();
        QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("SotuVapautus")).asInteger(), 1);
        QCOMPARE(f.EditSotuPros->text(), QStringLiteral("0,00"));
        f.chEiSotumaksua->click();
        QCOMPARE(m_viestit->tiedot,
                 QStringList{QStringLiteral("Työnantajan sosiaaliturvaprosentti päivitetään laskentatiedoista, tarkista "
                                            "että arvo on oikein!")});
        QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("SotuVapautus")).asInteger(), 0);
    }

    void exemptionHiddenFrom2012()
    {
        // In 2017 the exemption box is hidden and the flag is 0. The label says the base data
        // supplies the 60 % for that year itself.
        TFormLTiedot &f = laskentaEditori();
        QVERIFY(!f.chEiSotumaksua->isVisibleTo(&f));
        QCOMPARE(DModVN->Tb_LASKENTATIEDOT->fieldByName(QStringLiteral("SotuVapautus")).asInteger(), 0);
        QCOMPARE(f.windowTitle(), QStringLiteral("Laskentatiedot vuodelle 2017"));
        QCOMPARE(f.LabelVerokortiton->text(), QStringLiteral("Ennakonpidätys ilman verokorttia: 60 % (perustiedot)."));
    }

    void newestValuesButton_data()
    {
        // Button2 is enabled only for 2017, the newest year in the base data, and not for 2016.
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<bool>("kaytossa");
        QTest::newRow("older year") << 2016 << false;
        QTest::newRow("newest year, base data has it") << 2017 << true;
    }

    void newestValuesButton()
    {
        QFETCH(int, vuosi);
        TFormLTiedot &f = laskentaEditori(vuosi);
        QTEST(f.Button2->isEnabled(), "kaytossa");
    }

    // A number typed with letters in it is refused where the person sees
    // it: a warning box, the typed text kept in the field for correction,
    // the stored value unchanged, and OK refused until it is mended.
    void letterInNumberIsShown_data()
    {
        // One employee field and one pay-type field, each with the query that reads its stored
        // value.
        QTest::addColumn<bool>("tyontekija");
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kysely");
        QTest::newRow("employee") << true << "VuosiRaja_e"
                                  << "SELECT VuosiRaja_e FROM VN_HENKILOT WHERE TekijaNro = 1";
        QTest::newRow("pay type") << false << "PLAhinta"
                                  << "SELECT PLAhinta FROM VN_PALKKALAJIT WHERE PLNro = 1234 AND PLPalkkaVuosi = 2017";
    }

    // The employee's field sits on the second tab, which is clicked first so the box can be
    // clicked. Tab refuses "14,5x0" once, naming the text, and focus still moves on. The field's
    // value is not 14.5. OK then repeats the refusal, keeps the editor open and returns focus with
    // the text selected, so typing "14,5" replaces it without Ctrl+A. OK then closes, and posting
    // the table stores 14.5.
    void letterInNumberIsShown()
    {
        QFETCH(bool, tyontekija);
        QFETCH(QString, kentta);
        QFETCH(QString, kysely);
        QWidget &e = tyontekija ? static_cast<QWidget &>(hloEditori(1)) : static_cast<QWidget &>(plEditori(1234));
        if (tyontekija)
            napsautaValilehtea(*m_hlo->Sivut, 1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        TDBEdit *edit = muokkain(e, kentta);
        QVERIFY(edit);
        const QVariant ennen = m_p->arvo(kysely);
        Viestivahti vahti;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("14,5x0"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QVERIFY2(vahti.nahdyt.first().contains(QStringLiteral("14,5x0")), qPrintable(vahti.nahdyt.first()));
        QCOMPARE(edit->text(), QStringLiteral("14,5x0"));
        QVERIFY(OnHylatty(edit));
        QVERIFY(!edit->hasFocus());
        // The refused text did not reach the field.
        QVERIFY(edit->kentta()->asFloat() != 14.5);
        // OK stays open and puts the person back into the field.
        QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt.size(), 2);
        QVERIFY(e.isVisible());
        QTRY_VERIFY(edit->hasFocus());
        // Selected once the refusal shown after the click is read.
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("14,5x0"));
        QCOMPARE(m_p->arvo(kysely), ennen);
        QTest::keyClicks(edit, QStringLiteral("14,5"));
        QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
        QTRY_VERIFY(!e.isVisible());
        // The editor leaves its row posted by the caller, as the basic-data window does after it.
        DModVN->PostaaTaulu(tyontekija ? static_cast<Dataset *>(DModVN->Tb_HENKILOT) : DModVN->Tb_PL);
        QCOMPARE(m_p->arvo(kysely).toDouble(), 14.5);
    }

    // A refused box is named by the caption the person sees beside it, in
    // every window of the data-aware boxes, never by the field behind it: a
    // form row's label, a grid row's label, a car benefit's row and age group.
    void refusalNamesTheCaption_data()
    {
        // Each row gives a window, a field, a malformed text and the caption the person sees for
        // that box. Captions come from a form label, a grid row label, or a car-benefit row with
        // its age group.
        QTest::addColumn<QString>("ikkuna");
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("otsikko");
        QTest::newRow("employee's yearly limit") << "tyontekija" << "VuosiRaja_e" << "14,5x0" << "raja/vuosi";
        QTest::newRow("pay type's price") << "palkkalaji" << "PLAhinta" << "14,5x0" << "à-hinta";
        QTest::newRow("TyEL limit") << "laskenta" << "TyELAlaraja" << "71 72" << "TyEL-vakuutuksen alaraja €/kk";
        QTest::newRow("housing benefit") << "laskenta" << "Asuntoetu" << "3 64,00" << "Asuntoetu";
        QTest::newRow("car benefit B") << "laskenta" << "VautoKKb" << "1x" << "Vapaa autoetu/kk B";
        QTest::newRow("daily allowance") << "laskenta" << "Kokopv" << "4 5" << "Kokopäiväraha";
    }

    // The field's displayLabel is read before the refusal. The message quotes the text and names
    // the caption. Afterwards the displayLabel must be unchanged, so the caption is used only in
    // the message.
    void refusalNamesTheCaption()
    {
        QFETCH(QString, ikkuna);
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, otsikko);
        QWidget &e = ikkuna == u"tyontekija" ? static_cast<QWidget &>(hloEditori(1))
                     : ikkuna == u"palkkalaji" ? static_cast<QWidget &>(plEditori(1234))
                                               : static_cast<QWidget &>(laskentaEditori());
        if (ikkuna == u"tyontekija")
            napsautaValilehtea(*m_hlo->Sivut, 1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        TDBEdit *edit = muokkain(e, kentta);
        QVERIFY(edit);
        const QString kentanNimi = edit->kentta()->displayLabel();
        Viestivahti vahti;
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClicks(edit, kirjoitettu);
        QTest::keyClick(edit, Qt::Key_Tab);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QCOMPARE(vahti.nahdyt.first(), QStringLiteral("'%1' ei ole kelvollinen arvo kenttään %2").arg(kirjoitettu, otsikko));
        QVERIFY(OnHylatty(edit));
        // The field keeps its own name for everything else (a grid's heading).
        QCOMPARE(edit->kentta()->displayLabel(), kentanNimi);
    }

    // Closing the employee editor's window with a change typed asks as the
    // pay form does; Yes saves as OK, No drops it as "Peruuta" does.
    void closingWithChangesAsks_data()
    {
        // A yes answer stores the new surname; a no keeps the old one.
        QTest::addColumn<bool>("vastaus");
        QTest::addColumn<QString>("sukunimi");
        QTest::newRow("yes saves") << true << "Uusinimi";
        QTest::newRow("no drops") << false << "Virtanen";
    }

    // The change stamp is read before opening, to show that a dropped edit does not touch it. The
    // surname is typed with no Tab, and closing asks once. A yes ends the dialog as Accepted and a
    // no as Rejected.
    void closingWithChangesAsks()
    {
        QFETCH(bool, vastaus);
        const QVariant leimaEnnen = m_p->arvo(QStringLiteral("SELECT Muokattu FROM VN_HENKILOT WHERE TekijaNro = 1"));
        TFHloEdit &e = hloEditori(1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        TDBEdit *nimi = muokkain(e, QStringLiteral("Sukunimi"));
        QTest::mouseClick(nimi, Qt::LeftButton);
        nimi->selectAll();
        QTest::keyClicks(nimi, QStringLiteral("Uusinimi"));
        m_viestit->vastaus = vastaus;
        Viestivahti vahti;
        e.close();
        QCOMPARE(m_viestit->kysymykset, QStringList{QStringLiteral("Talletetaanko muutokset ?")});
        QTRY_VERIFY(!e.isVisible());
        QCOMPARE(e.result(), int(vastaus ? QDialog::Accepted : QDialog::Rejected));
        // What the basic-data window does after the editor.
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QTEST(m_p->arvo(QStringLiteral("SELECT Sukunimi FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(), "sukunimi");
        if (!vastaus)
            QCOMPARE(m_p->arvo(QStringLiteral("SELECT Muokattu FROM VN_HENKILOT WHERE TekijaNro = 1")), leimaEnnen);
    }

    // Opened and left with "Peruuta", the employee's row keeps its change stamp.
    void cancelKeepsTheChangeStamp()
    {
        // A known change stamp is set first, so the check does not rest on whatever stamp the row
        // had. Opening and cancelling then leaves both stamp and editor columns as they were, with
        // no question asked.
        const QString leima = QStringLiteral("SELECT Muokattu, Muokkaaja FROM VN_HENKILOT WHERE TekijaNro = 1");
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET Muokattu = '2016-01-02 03:04:05' WHERE TekijaNro = 1"));
        DModVN->Tb_HENKILOT->refresh();
        const QVariant ennen = m_p->arvo(leima);
        TFHloEdit &e = hloEditori(1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        QTest::mouseClick(painike(e, QStringLiteral("&Peruuta")), Qt::LeftButton);
        QTRY_VERIFY(!e.isVisible());
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QCOMPARE(m_p->arvo(leima), ennen);
        QVERIFY(m_viestit->kysymykset.isEmpty());
    }

    // Employee editor.

    void identityCodeSetsGender_data()
    {
        // A valid code with an even individual number sets Sukupuoli to N; a temporary code leaves
        // the X set before opening.
        QTest::addColumn<QString>("hetu");
        QTest::addColumn<QString>("sukupuoli");
        QTest::newRow("even individual number") << "131052-308T" << "N";
        QTest::newRow("temporary keeps") << "131052-UUUU" << "X";
    }

    void identityCodeSetsGender()
    {
        QFETCH(QString, hetu);
        // The gender is set to X first, so "keeps" is visible in the result.
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET Sukupuoli = 'X' WHERE TekijaNro = 1"));
        DModVN->Tb_HENKILOT->refresh();
        TFHloEdit &e = hloEditori(1);
        kirjoita(e.DBEditHloTunnus, hetu);
        // The exit handler returns true when the code is accepted.
        QVERIFY(e.DBEditHloTunnusExit());
        QTEST(DModVN->Tb_HENKILOT->fieldByName(QStringLiteral("Sukupuoli")).asString(), "sukupuoli");
    }

    // A checked box of the employee editor refuses its text on every way
    // out that stores the row: OK, PageDown and PageUp; the X gives it up.
    // Esc and "Peruuta" give up whatever was typed: the editor closes, the
    // row keeping what it had, without a word.
    // The refusal names the box and comes once;
    // the text stays in the box, the row keeps what it had (its BIC too).
    // A text taken is stored as the box reads it; an emptied box stores
    // nothing.
    void checkedBoxOnEveryWayOut_data()
    {
        // Six ways out times eight rows per ways gives 48 rows. Taken texts are stored as the box
        // reads them: "010180-131a" with an upper-case final letter, and the IBAN without blanks
        // and in upper case. Refused or wrong-length texts keep the known Hetu or Iban. An emptied
        // box stores an empty value.
        QTest::addColumn<QString>("laatikko");
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("tallessa");
        QTest::addColumn<QString>("viesti");   // empty: taken
        const QString hetuVirhe =
            QStringLiteral("Henkilötunnus: Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.");
        const QString muoto = QStringLiteral("Henkilötunnus: Jos työntekijä on suomalainen, syötä kenttään henkilötunnus "
                                             "(PPKKVV-NNNT). Jos työntekijä on ulkomaalainen, syötä kenttään syntymäaika "
                                             "muodossa PPKKVVVV.");
        for (const char *tapa : {"OK", "X", "PageDown", "PageUp", "Esc", "Peruuta"}) {
            const QString t = QString::fromLatin1(tapa);
            QTest::addRow("Henkilötunnus, %s, taken", tapa) << "Henkilötunnus" << t << "010180-131a" << "010180-131A" << "";
            QTest::addRow("Henkilötunnus, %s, refused", tapa) << "Henkilötunnus" << t << "010180-1234" << Hetu << hetuVirhe;
            QTest::addRow("Henkilötunnus, %s, wrong length", tapa) << "Henkilötunnus" << t << "010180" << Hetu << muoto;
            QTest::addRow("Henkilötunnus, %s, emptied", tapa) << "Henkilötunnus" << t << "" << "" << "";
            QTest::addRow("IBAN, %s, taken", tapa) << "IBAN-Tilinumero" << t << "fi08 5000 0120 2535 05"
                                                   << "FI0850000120253505" << "";
            QTest::addRow("IBAN, %s, refused", tapa)
                << "IBAN-Tilinumero" << t << "FI3550000120253505" << Iban
                << "IBAN-Tilinumero: Tilinumeron tarkistenumerot eivät täsmää. Tarkista tilinumero.";
            QTest::addRow("IBAN, %s, too short", tapa)
                << "IBAN-Tilinumero" << t << "FI355000012025" << Iban
                << "IBAN-Tilinumero: Suomalaisessa IBAN-tilinumerossa on 18 merkkiä: FI ja 16 numeroa.";
            QTest::addRow("IBAN, %s, emptied", tapa) << "IBAN-Tilinumero" << t << "" << "" << "";
        }
    }

    // The row gets a known code, gender, IBAN and BIC so every case can check that they were kept.
    // The scope guard closes the editor even when a check fails early. Delete after Ctrl+A empties
    // the box.
    void checkedBoxOnEveryWayOut()
    {
        QFETCH(QString, laatikko);
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, tallessa);
        QFETCH(QString, viesti);
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ?, Sukupuoli = 'N', IBANTilinumero = ?, "
                                "BICKoodi = 'NDEAFIHH' WHERE TekijaNro = 1"),
                 {Hetu, Iban});
        DModVN->Tb_HENKILOT->refresh();
        TFHloEdit &e = hloEditori(1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        const auto sulje = qScopeGuard([&e] { suljeKesken(&e); });
        const bool hetu = laatikko == QStringLiteral("Henkilötunnus");
        TDBEdit *kentta = hetu ? e.DBEditHloTunnus : e.DBEdit_IBANTilinumero;
        QTest::mouseClick(kentta, Qt::LeftButton);
        QTRY_VERIFY(kentta->hasFocus());
        QTest::keyClick(kentta, Qt::Key_A, Qt::ControlModifier);
        if (kirjoitettu.isEmpty())
            QTest::keyClick(kentta, Qt::Key_Delete);
        else
            QTest::keyClicks(kentta, kirjoitettu);
        m_viestit->vastaus = true;
        Viestivahti vahti;
        if (tapa == QLatin1String("OK"))
            QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
        else if (tapa == QLatin1String("Peruuta"))
            QTest::mouseClick(painike(e, QStringLiteral("&Peruuta")), Qt::LeftButton);
        else if (tapa == QLatin1String("X"))
            e.close();
        else if (tapa == QLatin1String("Esc"))
            QTest::keyClick(kentta, Qt::Key_Escape);
        else
            QTest::keyClick(kentta, tapa == QLatin1String("PageDown") ? Qt::Key_PageDown : Qt::Key_PageUp);
        const QString sarake = hetu ? QStringLiteral("Hetu") : QStringLiteral("IBANTilinumero");
        const QString lause = QStringLiteral("SELECT IFNULL(%1, '') FROM VN_HENKILOT WHERE TekijaNro = 1").arg(sarake);
        // Esc and Peruuta drop any typing silently, whatever the text. BIC and gender are read as
        // one text, "NDEAFIHH" followed by "N".
        if (tapa == QLatin1String("Esc") || tapa == QLatin1String("Peruuta")) {
            QTRY_VERIFY(!e.isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
            QCOMPARE(m_p->arvo(lause).toString(), hetu ? Hetu : Iban);
            QCOMPARE(m_p->arvo(QStringLiteral("SELECT BICKoodi || Sukupuoli FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                     QStringLiteral("NDEAFIHHN"));
            return;
        }
        // A taken text is stored. OK and X close the editor, while PageDown and PageUp only post
        // the row. With a new code the test expects Sukupuoli to change from N to M.
        if (viesti.isEmpty()) {
            if (tapa == QLatin1String("OK") || tapa == QLatin1String("X"))
                QTRY_VERIFY(!e.isVisible());
            // What the basic-data window does after the editor.
            DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
            QCOMPARE(m_p->arvo(lause).toString(), tallessa);
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            if (hetu && !tallessa.isEmpty())
                QCOMPARE(m_p->arvo(QStringLiteral("SELECT Sukupuoli FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                         QStringLiteral("M"));
            return;
        }
        // X gives a refused text up: the editor closes, the row keeping what
        // it had, without a word.
        if (tapa == QLatin1String("X")) {
            QTRY_VERIFY(!e.isVisible());
            QCoreApplication::processEvents();
            QCOMPARE(vahti.nahdyt, QStringList());
            DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
            QCOMPARE(m_p->arvo(lause).toString(), tallessa);
            QCOMPARE(m_p->arvo(QStringLiteral("SELECT BICKoodi || Sukupuoli FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                     QStringLiteral("NDEAFIHHN"));
            return;
        }
        // Any other refusal shows its message once, keeps the editor and the text, marks the box
        // and returns focus. No question is asked, and the code or IBAN, BIC and gender stay
        // stored.
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList{viesti});
        QVERIFY(e.isVisible());
        QCOMPARE(kentta->text(), kirjoitettu);
        QVERIFY(OnHylatty(kentta));
        QTRY_VERIFY(kentta->hasFocus());
        QCOMPARE(m_viestit->kysymykset, QStringList());
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QCOMPARE(m_p->arvo(lause).toString(), tallessa);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT BICKoodi || Sukupuoli FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                 QStringLiteral("NDEAFIHHN"));
    }

    // A refused code left for a date box ("Aloittanut"), which told the
    // refusal once, and Esc typed there as the refusal advises: the editor
    // closes, the code given up, the row keeping what it had, without a
    // further word. Esc in a date box with nothing typed in it is the
    // window's; with a date typed, the first Esc takes the typing back
    // (the box shows the stored day) and the second is the window's.
    void escInDateBoxGivesUp_data()
    {
        // Nothing typed needs one Esc; a day typed needs two, the first taking the typing back.
        QTest::addColumn<QString>("paiva");   // typed into "Aloittanut", empty: nothing
        QTest::addColumn<int>("escit");
        QTest::newRow("nothing typed") << QString() << 1;
        QTest::newRow("a day typed") << QStringLiteral("2.2.2016") << 2;
    }

    // The refused code is typed and the date box clicked, which shows the single refusal. Only
    // then do the Escs go to the date box. Between them the box shows the stored start day again.
    // In the end the editor closes with that one message, no question, and code and start day
    // unchanged.
    void escInDateBoxGivesUp()
    {
        QFETCH(QString, paiva);
        QFETCH(int, escit);
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = ?, Sukupuoli = 'N', Tullut_pvm = '2017-01-02' "
                                "WHERE TekijaNro = 1"),
                 {Hetu});
        DModVN->Tb_HENKILOT->refresh();
        TFHloEdit &e = hloEditori(1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        const auto sulje = qScopeGuard([&e] { suljeKesken(&e); });
        Viestivahti vahti;
        QTest::mouseClick(e.DBEditHloTunnus, Qt::LeftButton);
        QTRY_VERIFY(e.DBEditHloTunnus->hasFocus());
        QTest::keyClick(e.DBEditHloTunnus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(e.DBEditHloTunnus, QStringLiteral("010180-1234"));
        auto *aloittanut = e.findChild<TDBPvmEdit *>(QStringLiteral("Tullut_pvm"));
        QVERIFY(aloittanut);
        QTest::mouseClick(aloittanut, Qt::LeftButton);
        QTRY_VERIFY(aloittanut->hasFocus());
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QCoreApplication::processEvents();
        if (!paiva.isEmpty()) {
            QTest::keyClick(aloittanut, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(aloittanut, paiva);
        }
        for (int i = 0; i < escit; ++i) {
            QVERIFY(e.isVisible());
            QTest::keyClick(aloittanut, Qt::Key_Escape);
            if (i + 1 < escit)
                QCOMPARE(aloittanut->text(), QStringLiteral("2.1.2017"));
        }
        QTRY_VERIFY(!e.isVisible());
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList{QStringLiteral(
                                   "Henkilötunnus: Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.")});
        QCOMPARE(m_viestit->kysymykset, QStringList());
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT Hetu || ' ' || Tullut_pvm FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                 Hetu + QStringLiteral(" 2017-01-02"));
    }

    // A code stored earlier that the box would refuse stops OK and browsing
    // too, with the box's refusal, the focus put into the box.
    void storedWrongCodeStopsOkAndBrowsing_data()
    {
        // OK and PageDown, both of which store the row.
        QTest::addColumn<QString>("tapa");
        for (const char *tapa : {"OK", "PageDown"})
            QTest::newRow(tapa) << QString::fromLatin1(tapa);
    }

    // A code the box would refuse is written straight to the database, and only the surname box is
    // touched. OK or PageDown still stops with the code's refusal, result 0 and focus in the code
    // box. The new code is typed without Ctrl+A, so the refused text must come back selected. The
    // repeated command stores it, with no second message.
    void storedWrongCodeStopsOkAndBrowsing()
    {
        QFETCH(QString, tapa);
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET Hetu = '010180-1234' WHERE TekijaNro = 1"));
        DModVN->Tb_HENKILOT->refresh();
        TFHloEdit &e = hloEditori(1);
        e.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&e));
        const auto sulje = qScopeGuard([&e] { suljeKesken(&e); });
        TDBEdit *nimi = muokkain(e, QStringLiteral("Sukunimi"));
        QTest::mouseClick(nimi, Qt::LeftButton);
        QTRY_VERIFY(nimi->hasFocus());
        Viestivahti vahti;
        if (tapa == QLatin1String("OK"))
            QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
        else
            QTest::keyClick(nimi, Qt::Key_PageDown);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(vahti.nahdyt, QStringList{QStringLiteral("Henkilötunnus: Henkilötunnuksen tarkistusmerkki ei täsmää. "
                                                          "Tarkista oikeinkirjoitus.")});
        QVERIFY(e.isVisible());
        QCOMPARE(e.result(), 0);
        QTRY_VERIFY(e.DBEditHloTunnus->hasFocus());
        // Mended, the same command goes on.
        QTest::keyClicks(e.DBEditHloTunnus, QStringLiteral("010180-1232"));
        if (tapa == QLatin1String("OK")) {
            QTest::mouseClick(painike(e, QStringLiteral("&OK")), Qt::LeftButton);
            QTRY_VERIFY(!e.isVisible());
        } else {
            QTest::keyClick(e.DBEditHloTunnus, Qt::Key_PageDown);
        }
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT Hetu FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                 QStringLiteral("010180-1232"));
        QCOMPARE(vahti.nahdyt.size(), 1);
    }

    // Blanks typed around a postcode are not stored.
    void postcodeTrimmedWhenSaved()
    {
        // The box is found by its field's exact name. The typed blanks must be gone from what
        // posting stores.
        TFHloEdit &e = hloEditori(1);
        TDBEdit *postinumero = nullptr;
        for (TDBEdit *edit : e.findChildren<TDBEdit *>()) {
            if (edit->kentta() && edit->kentta()->name() == QLatin1String("PostiNro"))
                postinumero = edit;
        }
        QVERIFY(postinumero);
        postinumero->setFocus();
        QTest::keyClick(postinumero, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(postinumero, QStringLiteral(" 61800  "));
        QVERIFY(postinumero->kirjoita());
        DModVN->PostaaTaulu(DModVN->Tb_HENKILOT);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PostiNro FROM VN_HENKILOT WHERE TekijaNro = 1")).toString(),
                 QStringLiteral("61800"));
    }

    void ibanGetsItsBic()
    {
        // A Finnish IBAN typed in lower case with blanks is stored compact as Iban. The BIC is
        // filled in, and its box is disabled.
        TFHloEdit &e = hloEditori(1);
        kirjoita(e.DBEdit_IBANTilinumero, QStringLiteral("fi21 1234 5600 0007 85"));
        e.DBEdit_IBANTilinumeroExit();
        QCOMPARE(DModVN->Tb_HENKILOT->fieldByName(QStringLiteral("IBANTilinumero")).asString(), Iban);
        QVERIFY(!DModVN->Tb_HENKILOT->fieldByName(QStringLiteral("BICKoodi")).asString().isEmpty());
        QVERIFY(!e.DBEditBIC->isEnabled());
    }

    void foreignIbanLeavesBicEditable()
    {
        // A German IBAN gives one warning starting with the question about the IBAN, and the BIC
        // box stays writable.
        TFHloEdit &e = hloEditori(1);
        kirjoita(e.DBEdit_IBANTilinumero, QStringLiteral("DE89 3704 0044 0532 0130 00"));
        e.DBEdit_IBANTilinumeroExit();
        QCOMPARE(m_viestit->varoitukset.size(), 1);
        QVERIFY(m_viestit->varoitukset.first().startsWith(QStringLiteral("Onko IBAN-tilinumero oikein?")));
        QVERIFY(e.DBEditBIC->isEnabled());
    }

    void secondaryJobTaxCard()
    {
        // The secondary-job choice sets Suorituslaji to 1200. It disables the daily limit and the
        // second limit and percentage, but leaves the first ones. Choosing the main job enables
        // the daily limit again.
        TFHloEdit &e = hloEditori(1);
        e.rbSivutoimi->click();
        QCOMPARE(DModVN->Tb_HENKILOT->fieldByName(QStringLiteral("Suorituslaji")).asInteger(), 1200);
        QVERIFY(!e.Pvraja_e->isEnabled());
        QVERIFY(!e.VuosiRaja2_e->isEnabled());
        QVERIFY(!e.EnnakonPLisaPros2->isEnabled());
        QVERIFY(e.VuosiRaja_e->isEnabled());
        QVERIFY(e.EnnakonPLisaPros->isEnabled());
        e.rbPaatoimi->click();
        QVERIFY(e.Pvraja_e->isEnabled());
    }

    void pickerNumberOfAnotherAnsweredNo()
    {
        // With the answer no, the check returns false and nothing moves: employee 1 stays without
        // a picker number and employee 2 keeps 22. The question names the current holder.
        m_viestit->vastaus = false;
        TFHloEdit &e = hloEditori(1);
        kirjoita(e.DBEditPoimijaNro, QStringLiteral("22"));
        QVERIFY(!e.TarkastaPoimijaNro());
        QCOMPARE(m_viestit->kysymykset,
                 QStringList{QStringLiteral("Poimijanumero 22 on jo käytössä työntekijällä Aalto Viivi. Jos haluat siirtää "
                                            "tämän numeron, niin napsauta Kyllä")});
        QVERIFY(m_p->arvo(QStringLiteral("SELECT PoimijaNro FROM VN_HENKILOT WHERE TekijaNro = 1")).isNull());
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PoimijaNro FROM VN_HENKILOT WHERE TekijaNro = 2")).toInt(), 22);
    }

    void pickerNumberMoved()
    {
        // The store's default answer accepts the move: 22 goes to employee 1 and employee 2's
        // number is emptied.
        TFHloEdit &e = hloEditori(1);
        kirjoita(e.DBEditPoimijaNro, QStringLiteral("22"));
        QVERIFY(e.TarkastaPoimijaNro());
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT PoimijaNro FROM VN_HENKILOT WHERE TekijaNro = 1")).toInt(), 22);
        QVERIFY(m_p->arvo(QStringLiteral("SELECT PoimijaNro FROM VN_HENKILOT WHERE TekijaNro = 2")).isNull());
    }

    void personGroupDialogRefreshesTheList()
    {
        TFHloEdit &e = hloEditori(1);
        QCOMPARE(e.ComboHenkilopiiri->findText(QStringLiteral("Kausityöntekijät")), -1);
        bool avattu = false;
        // onNextModal runs the callback on the next TF_HloPiiri shown modally. The callback
        // renames the first group and leaves through Button_poistuClick. The employee editor's
        // combo must list the new name after the dialog returns, and the database must hold it.
        onNextModal<TF_HloPiiri>([&avattu](TF_HloPiiri &d) {
            avattu = true;
            Table &piirit = *DModVN->tb_HenkiloPiiri;
            piirit.first();
            piirit.edit();
            piirit.fieldByName(QStringLiteral("Nimi")).setValue(QStringLiteral("Kausityöntekijät"));
            d.Button_poistuClick();
        });
        e.Act_EditPiiri->trigger();
        QVERIFY(avattu);
        QVERIFY(e.ComboHenkilopiiri->findText(QStringLiteral("Kausityöntekijät")) >= 0);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT Nimi FROM VN_HenkiloPiiri WHERE Nro = '1'")).toString(),
                 QStringLiteral("Kausityöntekijät"));
    }

    // A name typed into the person groups' grid, its cell editor still open,
    // is stored by "Poistu" or the window's X; a name too long for the field
    // stops the command with the cell's text kept, selected, for correction.
    void personGroupCellTakenByCommand_data()
    {
        // For Poistu and for the X: a name that fits, and one that the message says exceeds the
        // field's 30 characters.
        QTest::addColumn<QString>("tapa");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("hylkays");   // empty: taken
        for (const char *tapa : {"Poistu", "X"}) {
            QTest::addRow("%s", tapa) << QString::fromLatin1(tapa) << QStringLiteral("Kausityontekijat") << QString();
            QTest::addRow("%s, too long", tapa)
                << QString::fromLatin1(tapa) << QStringLiteral("Kausityontekijat ja harjoittelijat")
                << QStringLiteral("Teksti on liian pitkä kenttään Nimi: siihen mahtuu enintään 30 merkkiä.");
        }
    }

    // The callback runs inside the modal dialog, so what it sees is copied into captured variables
    // and checked after trigger returns. The Nimi column is found by scanning field names, and F2
    // opens the cell editor that must become the focus widget. On a refusal, the grid must again
    // have an open editor on the same cell, with the long text kept and wholly selected. Typing
    // then replaces it, and the same command stores the fitting name.
    void personGroupCellTakenByCommand()
    {
        QFETCH(QString, tapa);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, hylkays);
        TFHloEdit &e = hloEditori(1);
        QStringList nahdyt;
        QString jaanyt;
        QString valittu;
        bool avattu = false;
        onNextModal<TF_HloPiiri>([&](TF_HloPiiri &d) {
            avattu = true;
            TKQDBGrid &grid = *d.DBGrid1;
            int sarake = 0;
            while (sarake < grid.columnCount() && grid.fieldOf(sarake)->name() != QLatin1String("Nimi"))
                ++sarake;
            grid.setFocus();
            grid.setCurrentIndex(grid.model()->index(0, sarake));
            QTest::keyClick(&grid, Qt::Key_F2);
            auto *editori = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(editori && grid.openEditor() == editori);
            QTest::keyClick(editori, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(editori, kirjoitettu);
            Viestivahti vahti;
            const auto komento = [&] {
                if (tapa == QLatin1String("Poistu"))
                    QTest::mouseClick(d.Button_poistu, Qt::LeftButton);
                else
                    d.close();
            };
            komento();
            if (hylkays.isEmpty())
                return;
            QTRY_COMPARE(vahti.nahdyt.size(), 1);
            nahdyt = vahti.nahdyt;
            QVERIFY(d.isVisible());
            // The same editor, or one opened again on the cell as the rows were read again.
            auto *auki = qobject_cast<QLineEdit *>(grid.openEditor());
            QVERIFY(auki);
            QCOMPARE(grid.currentIndex(), grid.model()->index(0, sarake));
            QTRY_VERIFY(auki->hasFocus());
            jaanyt = auki->text();
            valittu = auki->selectedText();
            QTest::keyClicks(auki, QStringLiteral("Kausityontekijat"));
            komento();
        });
        e.Act_EditPiiri->trigger();
        QVERIFY(avattu);
        if (!hylkays.isEmpty()) {
            QCOMPARE(nahdyt, QStringList {hylkays});
            QCOMPARE(jaanyt, kirjoitettu);
            QCOMPARE(valittu, kirjoitettu);
        }
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT Nimi FROM VN_HenkiloPiiri WHERE Nro = '1'")).toString(),
                 QStringLiteral("Kausityontekijat"));
    }

    void pensionItemsByYear_data()
    {
        // 2006 offers six pension items and 2008 four.
        QTest::addColumn<int>("vuosi");
        QTest::addColumn<int>("kohtia");
        QTest::newRow("2006") << 2006 << 6;
        QTest::newRow("2008") << 2008 << 4;
    }

    // Every employee gets item 2. The combo has a current item only in the year before 2007, so in
    // 2008 the stored 2 matches none of the four items.
    void pensionItemsByYear()
    {
        QFETCH(int, vuosi);
        NykyinenPalkkavuosi = vuosi;
        m_p->sql(QStringLiteral("UPDATE VN_HENKILOT SET ElakeVakuutus = 2"));
        DModVN->Tb_HENKILOT->refresh();
        TFHloEdit &e = hloEditori(1);
        QTEST(e.ComboElakeVakuutus->count(), "kohtia");
        QCOMPARE(e.ComboElakeVakuutus->currentIndex() >= 0, vuosi < 2007);
    }

    // Collection kinds.

    void linkablePayTypes()
    {
        // The trailing newline of the kind's text does not reach the title. Kind 505 has nothing
        // linked yet. The source list leaves out the types named in the comment, so exactly four
        // remain, in number order.
        TfrmKerailylajipoiminta d;
        d.SetKerailylaji(505);
        d.SetKerailylajiTeksti(QStringLiteral("Lomakorvaus\n"));
        d.Tayta();
        QCOMPARE(d.windowTitle(), QStringLiteral("Keräilylajin Lomakorvaus ylläpito"));
        QCOMPARE(d.ListBoxDst->count(), 0);
        // Not the heading 1000, the text 1300, 1410 (edit level 1), 1420 nor 8110 (no row editing).
        QCOMPARE(d.GetSrcItems().Count(), 4);
        QStringList lahde;
        for (int i = 0; i < d.GetSrcItems().Count(); ++i)
            lahde << d.GetSrcItems().Strings(i);
        QCOMPARE(lahde, (QStringList{QStringLiteral("1110 Kuukausipalkka"), QStringLiteral("1200 Lomapalkka"),
                                     QStringLiteral("1234 Oma palkka"), QStringLiteral("1240 Toinen oma")}));
    }

    // Kind 501 has 1410 linked in 2017. Excluding all and accepting deletes only that year's
    // links, so 501's 2016 link and the link of kind 531 remain.
    void savingAnEmptyListKeepsOtherYears()
    {
        TfrmKerailylajipoiminta d;
        d.SetKerailylaji(501);
        d.SetKerailylajiTeksti(QStringLiteral("Lomaraha\n"));
        d.Tayta();
        QCOMPARE(d.liitetyt(), QList<int>{1410});
        d.excludeAll();
        d.accept();
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE KLTunnus = 501 AND PLPalkkavuosi = 2017"))
                     .toInt(),
                 0);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE KLTunnus = 501 AND PLPalkkavuosi = 2016"))
                     .toInt(),
                 1);
        QCOMPARE(m_p->arvo(QStringLiteral("SELECT COUNT(*) FROM VN_KerailyPalkkaLajit WHERE KLTunnus = 531")).toInt(), 1);
    }

    // All four offered types are linked. The saved list keeps the offered order, so 1110 comes
    // first.
    void savedLinksInTheirOrder()
    {
        TfrmKerailylajipoiminta d;
        d.SetKerailylaji(505);
        d.SetKerailylajiTeksti(QStringLiteral("Lomakorvaus\n"));
        d.Tayta();
        d.includeAll();
        d.accept();
        QCOMPARE(KerailylajinPalkkalajit(505).size(), 4);
        QCOMPARE(KerailylajinPalkkalajit(505).first().first, 1110);
    }

private:
    // The account picker answers `valittu` (empty: cancelled) and keeps the account it started from.
    void asetaTilinValinta(const QString &valittu)
    {
        // A null start is recorded as an empty but non-null string, so m_tilinValinnat is null
        // exactly when the picker never ran. An empty valittu leaves tili as it was, which is how
        // a cancel looks to the editor.
        Perustietopalvelut().ValitseTili = [this, valittu](QString &tili) {
            m_tilinValinnat = tili.isNull() ? QStringLiteral("") : tili;
            if (!valittu.isEmpty())
                tili = valittu;
        };
    }

    // The next fiscal year's bookkeeping in use, its chart holding 4960 and
    // not the company's 4950.
    void seuraavanTilikaudenKartta()
    {
        // Creates the bookkeeping directory for the next fiscal year inside the company directory,
        // with a TiliK table whose only account is 4960. A K under STVKirjaus in the company's
        // settings file then turns that bookkeeping on.
        const QString stv = m_p->y.yritysHakemisto() + QStringLiteral("/stv");
        QVERIFY(QDir().mkpath(stv));
        Database kanta;
        kanta.open(stv);
        Schema::createTable(kanta, *schema::bookkeepingTable(QStringLiteral("TiliK")));
        kanta.execute(QStringLiteral("INSERT INTO TiliK (TiliNro, Selite, RiviLaji) VALUES ('4960', 'Henkilöstökulut', 0)"));
        IniFile(TiedotDatPath(m_p->y.yritysHakemisto()))
            .writeString(QStringLiteral("Fenmora"), QStringLiteral("STVKirjaus"), QStringLiteral("K"));
    }

    // Aborts the whole run if the pay type is missing. Replacing m_pl deletes any earlier editor,
    // and the table is put into edit before the window shows.
    TFPLEdit &plEditori(int plNro)
    {
        Table &pl = *DModVN->Tb_PL;
        if (!pl.locate(QStringLiteral("PLNro"), plNro))
            qFatal("no pay type %d", plNro);
        m_pl.reset(TCustomKQForm::createForm<TFPLEdit>());
        pl.edit();
        m_pl->show();
        return *m_pl;
    }

    // Defaults to 2017 and aborts the run if the year has no row. The editor is bound to the table
    // with sido, and the row is put into edit before showing.
    TFormLTiedot &laskentaEditori(int vuosi = 2017)
    {
        Table &lt = *DModVN->Tb_LASKENTATIEDOT;
        if (!lt.locate(QStringLiteral("PalkkaVuosi"), vuosi))
            qFatal("no calculation data of %d", vuosi);
        m_lt.reset(TCustomKQForm::createForm<TFormLTiedot>());
        m_lt->sido(&lt);
        lt.edit();
        m_lt->show();
        return *m_lt;
    }

    // Returns the first box whose field name matches without regard to case, or null when none
    // does.
    static TDBEdit *muokkain(QWidget &e, const QString &kentta)
    {
        for (TDBEdit *edit : e.findChildren<TDBEdit *>()) {
            if (edit->kentta() && edit->kentta()->name().compare(kentta, Qt::CaseInsensitive) == 0)
                return edit;
        }
        return nullptr;
    }

    // Matches the full text, ampersand included, such as "T&allenna"; returns null when no button
    // has it.
    static QPushButton *painike(QWidget &e, const QString &teksti)
    {
        for (QPushButton *nappi : e.findChildren<QPushButton *>()) {
            if (nappi->text() == teksti)
                return nappi;
        }
        return nullptr;
    }

    // Clicks the centre of the tab as a person would, instead of setting the index, and checks
    // that the page changed.
    static void napsautaValilehtea(QTabWidget &sivut, int sivu)
    {
        QTest::mouseClick(sivut.tabBar(), Qt::LeftButton, {}, sivut.tabBar()->tabRect(sivu).center());
        QCOMPARE(sivut.currentIndex(), sivu);
    }

    // Locates the employee, aborting the run if missing, and shows a new editor in place of any
    // earlier one. Unlike the other two helpers it neither binds nor puts the row into edit.
    TFHloEdit &hloEditori(int tekijaNro)
    {
        if (!DModVN->Tb_HENKILOT->locate(QStringLiteral("TekijaNro"), tekijaNro))
            qFatal("no employee %d", tekijaNro);
        m_hlo.reset(TCustomKQForm::createForm<TFHloEdit>());
        m_hlo->show();
        return *m_hlo;
    }

    TestSettings m_settings;
    // Made with the test object, so the first test has a store before any cleanup has run.
    std::unique_ptr<PerusViestiTallenne> m_viestit = std::make_unique<PerusViestiTallenne>();
    std::unique_ptr<PerusYritys> m_p;
    std::unique_ptr<TFPLEdit> m_pl;
    std::unique_ptr<TFormLTiedot> m_lt;
    std::unique_ptr<TFHloEdit> m_hlo;
    QString m_tilinValinnat;   // the account the picker started from; null when not opened
};

VX_TEST_MAIN(TestPerusMuokkaimet)
#include "tst_perusmuokkaimet.moc"
