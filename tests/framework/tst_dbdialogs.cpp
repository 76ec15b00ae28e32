/*
 * Tests the dataset dialogs TKQDBDialog and TKQDBGridDialog over in-memory MemDataset lists of
 * people. Dialogs that run modally, through Lookup or Execute, are driven by an onNextModal
 * callback that acts on the open dialog and then closes it. ShowForm instead returns a dialog
 * shown non-modally, which the test owns through a unique_ptr and drives directly. The tests cover
 * writing a chosen key into a field or value, filter and find searches typed into the combo box or
 * the grid, Esc handling, tool bar moves, row selection, saving or dropping edits on close, stored
 * settings, the mask settings dialog, calculator availability and double-click acceptance.
 */
#include "dialogfixture.h"
#include "framework/controls/hylkays.h"
#include "framework/forms/formstorage.h"
#include "framework/grid/kqdbgrid.h"
#include "framework/search/kqdbgriddialog.h"
#include "framework/search/kqmaskdialog.h"

#include "platform/db/datalink.h"
#include "platform/db/dberror.h"
#include "platform/db/memdataset.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include "kirjoitanappaimin.h"
#include "testimain.h"

namespace {

// Five people numbered 1 to 5 in this order, with the current record left on Virtanen. Tests rely
// on the order: one next gives Mäkivirtanen, and the text "virta" matches two names.
void fillPeople(MemDataset &ds)
{
    ds.addField(QStringLiteral("Numero"), FieldType::LongInteger);
    ds.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Etunimi"), FieldType::Alpha, 30);
    ds.open();
    const QStringList names{"Virtanen", "Mäkivirtanen", "Korhonen", "Nieminen", "Laine"};
    const QStringList given{"Matti", "Liisa", "Pekka", "Anna", "Juha"};
    for (int i = 0; i < names.size(); ++i)
        ds.appendRecord({{"Numero", i + 1}, {"Sukunimi", names[i]}, {"Etunimi", given[i]}});
    ds.first();
}

// A pay row whose employee number a lookup fills.
void fillTarget(MemDataset &ds, const QVariant &number)
{
    ds.addField(QStringLiteral("HloNro"), FieldType::LongInteger);
    ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 30);
    ds.open();
    // The single record holds the given starting HloNro; Nimi is left unset.
    ds.appendRecord({{"HloNro", number}});
}

QString current(const Dataset &ds)
{
    // Identifies the current record by surname in the assertions.
    return ds.fieldByName(QStringLiteral("Sukunimi")).asString();
}


} // namespace

class TestDBDialogs : public QObject {
    Q_OBJECT
private:
    // Installed once for the whole test case, before any dialog reads or stores its settings.
    TestSettings m_settings;

private slots:
    void initTestCase() { QVERIFY(m_settings.install()); }

    // Worked cases: start 3 opens on Korhonen, one move and OK writes 4, Cancel keeps 3. Start 9
    // is not found, so the search text "laine" positions on Laine and OK writes 5. A null start
    // with the unmatched "xyz" opens on Virtanen, and one move writes 2.
    void lookupIntoField_data()
    {
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QString>("searchText");
        QTest::addColumn<QString>("opensOn");
        QTest::addColumn<bool>("moveOn");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QVariant>("result");
        QTest::newRow("start value found, OK after moving") << QVariant(3) << "" << "Korhonen" << true << true << QVariant(4);
        QTest::newRow("Cancel leaves the field") << QVariant(3) << "" << "Korhonen" << true << false << QVariant(3);
        QTest::newRow("not found: search text") << QVariant(9) << "laine" << "Laine" << false << true << QVariant(5);
        QTest::newRow("nothing found: first record") << QVariant() << "xyz" << "Virtanen" << true << true << QVariant(2);
    }
    void lookupIntoField()
    {
        QFETCH(QVariant, start);
        QFETCH(QString, searchText);
        QFETCH(bool, moveOn);
        QFETCH(bool, ok);
        QFETCH(QVariant, result);
        MemDataset people;
        fillPeople(people);
        MemDataset target;
        fillTarget(target, start);
        QString openedOn;
        // Runs while the dialog is modal: it records where the dialog opened, optionally moves one
        // record, then clicks OK or Cancel.
        onNextModal<TKQDBGridDialog>([&](TKQDBGridDialog &d) {
            openedOn = current(people);
            if (moveOn)
                people.next();
            QTest::mouseClick(ok ? d.ButtonOK : d.ButtonCancel, Qt::LeftButton);
        });
        Field &field = target.fieldByName(QStringLiteral("HloNro"));
        // Numero is the key written back into the field; the return value is the dialog's modal
        // result.
        const int modal = TKQDBDialog::Lookup<TKQDBGridDialog>(nullptr, &people, QStringLiteral("Numero"), field, searchText);
        QCOMPARE(modal, int(ok ? QDialog::Accepted : QDialog::Rejected));
        QTEST(openedOn, "opensOn");
        QCOMPARE(field.value(), result);
    }

    void emptyDatasetClearsTarget()
    {
        MemDataset people;
        people.addField(QStringLiteral("Numero"), FieldType::LongInteger);
        people.open();
        MemDataset target;
        fillTarget(target, 7);
        // Accepting a dialog over an empty list must clear the field, which held 7.
        onNextModal<TKQDBGridDialog>([](TKQDBGridDialog &d) { d.accept(); });
        Field &field = target.fieldByName(QStringLiteral("HloNro"));
        TKQDBDialog::Lookup<TKQDBGridDialog>(nullptr, &people, QStringLiteral("Numero"), field);
        QVERIFY(field.isNull());
    }

    void lookupIntoValueAndUnknownKey()
    {
        MemDataset people;
        fillPeople(people);
        QVariant value = QVariantList{4, QStringLiteral("Nieminen")};
        onNextModal<TKQDBGridDialog>([](TKQDBGridDialog &d) { d.accept(); });
        // Two key fields separated by a semicolon travel as a list; accepting while positioned on
        // 4, Nieminen returns the same list.
        TKQDBDialog::Lookup<TKQDBGridDialog>(nullptr, &people, QStringLiteral("Numero;Sukunimi"), value);
        QCOMPARE(value, QVariant(QVariantList{4, QStringLiteral("Nieminen")}));

        QVariant kept = 2;
        onNextModal<TKQDBGridDialog>([](TKQDBGridDialog &d) { d.accept(); });
        // An unknown key field throws DatabaseError and leaves the caller's value at 2.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, TKQDBDialog::Lookup<TKQDBGridDialog>(nullptr, &people, QStringLiteral("Puuttuu"), kept));
        QCOMPARE(kept, QVariant(2));
    }

    void escClearsFilterBeforeCancel()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        // Filter is the default kind; "virta" matches Virtanen and Mäkivirtanen, so 2 of 5 records
        // stay.
        QCOMPARE(d->searchKind(), TKQSearchType::Filter);
        d->ComboBoxSearch->setEditText(QStringLiteral("virta"));
        // Applies the search now instead of waiting for the timer.
        d->TimerSearchTimer();
        QCOMPARE(people.recordCount(), 2);
        // The first Esc clears the text and the filter while the dialog stays open; only the
        // second Esc rejects it.
        QTest::keyClick(d->ComboBoxSearch->lineEdit(), Qt::Key_Escape);
        QVERIFY(d->isVisible());
        QCOMPARE(people.recordCount(), 5);
        QVERIFY(d->ComboBoxSearch->currentText().isEmpty());
        QTest::keyClick(d->ComboBoxSearch->lineEdit(), Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
    }

    // A pattern that cannot be read changes nothing: the list keeps its rows
    // and its controls, the box says why, and the next pattern filters.
    void badPatternLeavesListWorking_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("filter") << int(TKQSearchType::Filter);
        QTest::newRow("find") << int(TKQSearchType::Find);
    }
    void badPatternLeavesListWorking()
    {
        QFETCH(int, kind);
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        d->SetSearchKind(TKQSearchType(kind));
        d->GetFindMask().SetFieldNames(QStringLiteral("Sukunimi"));
        d->GetFilterMask().SetFieldNames(QStringLiteral("Sukunimi"));
        // Moves to Mäkivirtanen first, so the test can show the bad pattern does not move the
        // record.
        people.next();
        QLineEdit *box = d->ComboBoxSearch->lineEdit();
        QTest::keyClicks(box, QStringLiteral("[a-*"));
        // The pattern is applied after a delay, hence the waiting check; the tool tip must quote
        // the pattern.
        QTRY_VERIFY_WITH_TIMEOUT(OnHylatty(d->ComboBoxSearch), 3000);
        QVERIFY(d->ComboBoxSearch->toolTip().contains(QStringLiteral("[a-*")));
        QVERIFY(!people.controlsDisabled());
        // Whether or not a filter is set, all five records remain.
        QVERIFY(!people.filtered() || people.recordCount() == 5);
        QCOMPARE(d->DBGrid1->model()->rowCount(), 5);
        QCOMPARE(current(people), QStringLiteral("Mäkivirtanen"));
        // Four backspaces remove the four typed characters before "nie" is typed, which reaches
        // Nieminen; a filter then keeps 1 row, while find keeps all 5.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QStringLiteral("nie"));
        QTRY_VERIFY_WITH_TIMEOUT(!OnHylatty(d->ComboBoxSearch), 3000);
        QCOMPARE(current(people), QStringLiteral("Nieminen"));
        QCOMPARE(d->DBGrid1->model()->rowCount(), kind == int(TKQSearchType::Filter) ? 1 : 5);
    }

    // The dataset dialog's foot moves along the records as its tool bar
    // does; the grid dialog, whose moves are hidden, shows no such buttons.
    void footMovesAlongTheRecords()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBDialog> d(TKQDBDialog::ShowForm<TKQDBDialog>(nullptr, &people));
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        // Finds the tool button that shows the given action, or returns nullptr if there is none.
        const auto nappi = [](QToolBar *bar, QAction *action) -> QToolButton * {
            for (QToolButton *b : bar->findChildren<QToolButton *>()) {
                if (b->defaultAction() == action)
                    return b;
            }
            return nullptr;
        };
        QToolButton *seuraava = nappi(d->ToolBarButtons, d->DataSetNext1);
        QToolButton *edellinen = nappi(d->ToolBarButtons, d->DataSetPrior1);
        QVERIFY(seuraava && seuraava->isVisible() && edellinen && edellinen->isVisible());
        // The Next button's rectangle in dialog coordinates must lie inside PanelButtons.
        const QRect paikka(seuraava->mapTo(d.get(), QPoint(0, 0)), seuraava->size());
        QVERIFY(d->PanelButtons->geometry().contains(paikka));
        // Two Next clicks go from Virtanen through Mäkivirtanen to Korhonen, and Prior returns to
        // Mäkivirtanen.
        QTest::mouseClick(seuraava, Qt::LeftButton, {}, QPoint(4, seuraava->height() / 2));
        QTest::mouseClick(seuraava, Qt::LeftButton, {}, QPoint(4, seuraava->height() / 2));
        QCOMPARE(current(people), QStringLiteral("Korhonen"));
        QTest::mouseClick(edellinen, Qt::LeftButton, {}, QPoint(4, edellinen->height() / 2));
        QCOMPARE(current(people), QStringLiteral("Mäkivirtanen"));

        std::unique_ptr<TKQDBGridDialog> g(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        // The buttons exist in the grid dialog (the result is dereferenced) but are hidden.
        QVERIFY(!nappi(g->ToolBarButtons, g->DataSetNext1)->isVisible());
        QVERIFY(!nappi(g->ToolBarButtons, g->DataSetPrior1)->isVisible());
    }

    void typingInGridSearches()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        d->SetSearchKind(TKQSearchType::Find);
        d->GetFindMask().SetFieldNames(QStringLiteral("Sukunimi"));
        // Keys typed into the grid go into the search box; find then moves to Nieminen.
        QTest::keyClicks(d->DBGrid1, QStringLiteral("nie"));
        QTRY_COMPARE(d->ComboBoxSearch->currentText(), QStringLiteral("nie"));
        QTRY_COMPARE_WITH_TIMEOUT(current(people), QStringLiteral("Nieminen"), 3000);
        // Up in the search box steps back one record, from Nieminen to Korhonen.
        QTest::keyClick(d->ComboBoxSearch->lineEdit(), Qt::Key_Up);
        QCOMPARE(current(people), QStringLiteral("Korhonen"));
    }

    // Keys typed into the grid go to the search as typed, every letter and
    // mark of a name, and an amount is found with its group blanks typed
    // (any blank) or left out; a text no row shows is refused, the dialog's
    // OK takes no row.
    void typingInGridFindsWhatTheListShows_data()
    {
        // kentta is the field searched, kirjoitettu the typed text, and loytyy the record
        // expected, or empty when the text must be refused.
        QTest::addColumn<QString>("kentta");
        QTest::addColumn<QString>("kirjoitettu");
        QTest::addColumn<QString>("loytyy");
        QTest::newRow("Estonian") << "Sukunimi" << QStringLiteral("Tõn") << QStringLiteral("Tõnisson");
        QTest::newRow("apostrophe") << "Sukunimi" << "O'N" << "O'Neill";
        QTest::newRow("Czech") << "Sukunimi" << QStringLiteral("Dvoř") << QStringLiteral("Dvořák");
        // ö is not õ, so "Tön" matches no shown name.
        QTest::newRow("letter not shown") << "Sukunimi" << QStringLiteral("Tön") << QString();
        // With format #,##0.00, 1234.5 is shown with a group separator; typed with no separator or
        // with any of the blanks it is still found, while "1 235" matches no shown amount.
        QTest::newRow("amount without groups") << "Palkka" << "1234" << QStringLiteral("Tõnisson");
        QTest::newRow("amount, space") << "Palkka" << "1 234" << QStringLiteral("Tõnisson");
        QTest::newRow("amount, no-break space") << "Palkka" << QStringLiteral("1\u00A0234,5") << QStringLiteral("Tõnisson");
        QTest::newRow("amount, narrow no-break space") << "Palkka" << QStringLiteral("1\u202F234") << QStringLiteral("Tõnisson");
        QTest::newRow("amount not shown") << "Palkka" << "1 235" << QString();
    }

    void typingInGridFindsWhatTheListShows()
    {
        QFETCH(QString, kentta);
        QFETCH(QString, kirjoitettu);
        QFETCH(QString, loytyy);
        MemDataset people;
        people.addField(QStringLiteral("Sukunimi"), FieldType::Alpha, 30);
        people.addField(QStringLiteral("Palkka"), FieldType::Money);
        people.open();
        people.fieldByName(QStringLiteral("Palkka")).setDisplayFormat(QStringLiteral("#,##0.00"));
        people.appendRecord({{"Sukunimi", "Virtanen"}, {"Palkka", 12.5}});
        people.appendRecord({{"Sukunimi", QStringLiteral("Dvořák")}, {"Palkka", 980}});
        people.appendRecord({{"Sukunimi", "O'Neill"}, {"Palkka", 100}});
        people.appendRecord({{"Sukunimi", QStringLiteral("Tõnisson")}, {"Palkka", 1234.5}});
        people.first();
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        d->SetSearchKind(TKQSearchType::Find);
        d->GetFindMask().SetFieldNames(kentta);
        d->DBGrid1->setFocus();
        KirjoitaNappaimin(d->DBGrid1, kirjoitettu);
        // The box must hold exactly the typed text, every letter and mark included.
        QTRY_COMPARE(d->ComboBoxSearch->currentText(), kirjoitettu);
        if (loytyy.isEmpty()) {
            QTRY_VERIFY(OnHylatty(d->ComboBoxSearch));
            // A refused text leaves the first record current.
            QCOMPARE(current(people), QStringLiteral("Virtanen"));
        } else {
            // Asked only once found: a refusal would show its message box.
            QTRY_COMPARE(current(people), loytyy);
            QVERIFY(d->HakuKelpaa());
        }
    }

    void selectionActions()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        // Selection actions appear only in multi-select mode.
        QVERIFY(!d->ActionSelectAll->isVisible());
        d->setMultiSelect(true);
        QVERIFY(d->ActionSelectAll->isVisible());
        int clicks = 0;
        // Counts calls to the click handler; each of the three actions triggered below is expected
        // to call it once.
        d->OnColRowClick = [&](QObject *) { ++clicks; };
        people.setRecNo(3);
        d->ActionSelectAll->trigger();
        // Selecting all marks rows 0 to 4 without moving the current record from 3.
        QCOMPARE(d->selectedRows(), (QList<int>{0, 1, 2, 3, 4}));
        QCOMPARE(people.recNo(), 3);
        d->ActionDeSelectAll->trigger();
        QVERIFY(d->selectedRows().isEmpty());
        d->DBGrid1->selectionModel()->select(d->DBGrid1->model()->index(1, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        people.setRecNo(3);
        // Inverting a selection of row 1 gives every other row: 0, 2, 3 and 4.
        d->ActionInverseSelect->trigger();
        QCOMPARE(d->selectedRows(), (QList<int>{0, 2, 3, 4}));
        QCOMPARE(people.recNo(), 3);
        QCOMPARE(clicks, 3);
    }

    void closingAsksToSaveEdits()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        people.edit();
        people.fieldByName(QStringLiteral("Etunimi")).setAsString(QStringLiteral("Mikko"));
        QString asked;
        // A zero timer fires inside the event loop of the message box that close opens, then reads
        // its text and answers Yes.
        QTimer::singleShot(0, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                asked = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        d->close();
        QCOMPARE(asked, QStringLiteral("Tallennetaanko muutokset?"));
        // Answering Yes posts the edit: the dataset returns to Browse, keeps Mikko, and the dialog
        // closes as Accepted.
        QCOMPARE(people.state(), Dataset::State::Browse);
        QCOMPARE(people.fieldByName(QStringLiteral("Etunimi")).asString(), QStringLiteral("Mikko"));
        QCOMPARE(d->result(), int(QDialog::Accepted));
    }

    void cancelDropsEditsAndStoresSettings()
    {
        MemDataset people;
        fillPeople(people);
        onNextModal<TKQDBGridDialog>([&](TKQDBGridDialog &d) {
            people.edit();
            people.fieldByName(QStringLiteral("Etunimi")).setAsString(QStringLiteral("Mikko"));
            d.SetSearchKind(TKQSearchType::Find);
            d.ComboBoxSearch->setEditText(QStringLiteral("laine"));
            d.reject();
        });
        // Rejecting drops the edit back to Matti and stores the search kind and history under the
        // form's class name.
        QCOMPARE(TKQDBDialog::Execute<TKQDBGridDialog>(nullptr, &people), int(QDialog::Rejected));
        QCOMPARE(people.fieldByName(QStringLiteral("Etunimi")).asString(), QStringLiteral("Matti"));
        const FormStorage storage(QStringLiteral("TKQDBGridDialog"));
        QCOMPARE(storage.readInteger(QStringLiteral("SearchType")), int(TKQSearchType::Find));
        QCOMPARE(storage.readString(QStringLiteral("SearchHistory")), QStringLiteral("laine"));

        // A newly created dialog reads the stored kind and history back.
        std::unique_ptr<TKQDBGridDialog> again(TCustomKQForm::createForm<TKQDBGridDialog>());
        QCOMPARE(again->searchKind(), TKQSearchType::Find);
        QCOMPARE(again->searchHistory(), QStringList{QStringLiteral("laine")});
    }

    void settingsDialogGivesFieldsToBothMasks()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        // Accepting the mask dialog gives its field to both the find and the filter masks and sets
        // the search kind.
        onNextModal<TKQDBMaskDialog>([](TKQDBMaskDialog &m) {
            m.SetSearchFields(QStringLiteral("Etunimi"));
            m.SetSearchType(TKQSearchType::Find);
            m.accept();
        });
        QVERIFY(d->DataSetSearch1->run());
        QCOMPARE(d->GetFindMask().FieldNames(), QStringLiteral("Etunimi"));
        QCOMPARE(d->GetFilterMask().FieldNames(), QStringLiteral("Etunimi"));
        QCOMPARE(d->searchKind(), TKQSearchType::Find);
    }

    void calculatorOnNumericEditsOnly()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        const auto editOn = [&](const QString &field) {
            // Edits are parented to the dialog's main area, so the dialog deletes them.
            auto *edit = new QLineEdit(d->mainArea());
            auto *link = new DataLink(edit);
            link->setDataset(&people);
            link->setFieldName(field);
            return edit;
        };
        // Only an edit linked to a numeric field that is not read-only gets a calculator; a text
        // field, an unlinked edit, a read-only Numero and the grid do not.
        QVERIFY(d->hasCalculator(editOn(QStringLiteral("Numero"))));
        QVERIFY(!d->hasCalculator(editOn(QStringLiteral("Sukunimi"))));
        QVERIFY(!d->hasCalculator(new QLineEdit(d->mainArea())));
        people.fieldByName(QStringLiteral("Numero")).setReadOnly(true);
        QVERIFY(!d->hasCalculator(editOn(QStringLiteral("Numero"))));
        QVERIFY(!d->hasCalculator(d->DBGrid1));   // rows are selected whole
    }

    void doubleClickTakesRecord()
    {
        MemDataset people;
        fillPeople(people);
        std::unique_ptr<TKQDBGridDialog> d(TKQDBDialog::ShowForm<TKQDBGridDialog>(nullptr, &people));
        // The default action on the grid accepts the current record and hides the dialog.
        d->DoDefaultAction(d->DBGrid1);
        QCOMPARE(d->result(), int(QDialog::Accepted));
        QVERIFY(!d->isVisible());
    }
};

VX_TEST_MAIN(TestDBDialogs)
#include "tst_dbdialogs.moc"
