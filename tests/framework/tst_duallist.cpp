/*
 * Tests the two-list chooser TQZDDualListFRM. Candidates in ListBoxSrc are moved into the chosen
 * list ListBoxDst by keys, buttons, direct method calls and drag and drop. The helpers at the top
 * read each list's texts and selection and simulate clicks and drags, with drag events built and
 * sent by hand so no real drag loop runs. The tests check moving and ordering items, the search
 * box in its find and filter kinds, and the menu and toolbar. They also check search settings
 * built from the candidate objects' properties, settings saved per owner through FormStorage, and
 * a caller's own filter hook.
 */
#include "dialogfixture.h"
#include "framework/forms/formstorage.h"
#include "framework/search/duallist.h"
#include "framework/search/kqmaskdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSignalSpy>
#include <QToolBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include "testimain.h"

namespace {

// A pay type as a candidate with properties the masks can search.
class Laji : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Numero MEMBER numero)
    Q_PROPERTY(QString Nimi MEMBER nimi)
public:
    // Each object is parented to the test's form, so it is deleted with the form.
    Laji(int n, const QString &name, QObject *parent) : QObject(parent), numero(n), nimi(name) {}
    // Exposed as the property Numero. The filter ">=1150" in findAndPropertyFilter compares
    // against this value.
    int numero;
    QString nimi;
};

// Q_OBJECT gives this widget its own meta-object class name. settingsKeptPerOwner reads settings
// under Omistaja\\Keruulajit, which matches this class name and the owner's object name.
class Omistaja : public QWidget {
    Q_OBJECT
};

// The texts of the chosen items in list order, taking the text half of each pair.
QStringList chosen(const TQZDDualListFRM &form)
{
    QStringList texts;
    for (const auto &item : form.GetDstItems())
        texts << item.first;
    return texts;
}

// The texts of the selected candidate rows, in the order the selection model reports them.
QStringList selectedSrc(const TQZDDualListFRM &form)
{
    QStringList texts;
    for (const QModelIndex &index : form.ListBoxSrc->selectionModel()->selectedIndexes())
        texts << index.data().toString();
    return texts;
}

// Replaces the chosen list's selection with exactly the given rows. Each row must exist, since
// item(row) is used directly.
void selectDst(TQZDDualListFRM &form, const QList<int> &rows)
{
    form.ListBoxDst->clearSelection();
    for (int row : rows)
        form.ListBoxDst->item(row)->setSelected(true);
}

// Clicks the rows of a list in turn, the first alone and the others with Ctrl:
// the last clicked is the current item.
void clickRows(QAbstractItemView *list, const QList<int> &rows)
{
    // The first click has no modifier and so replaces any selection. Later clicks hold Ctrl and
    // add to it.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    for (int row : rows) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, rect.center());
        modifiers = Qt::ControlModifier;
    }
}

// Drags the selection of `from` onto row `row` of `to` (-1: below its items);
// true when the list took the drop.
bool dragOnto(QAbstractItemView *from, QAbstractItemView *to, int row)
{
    // Builds the drag data from the model for the selected indexes, as a real drag would. Since no
    // QDrag takes ownership, the unique_ptr keeps it alive across all three events and frees it
    // afterwards.
    std::unique_ptr<QMimeData> data(from->model()->mimeData(from->selectionModel()->selectedIndexes()));
    // Row -1 aims 5 pixels from the left and 3 above the viewport's bottom. This relies on the
    // list being tall enough to leave empty space below its items.
    const QPointF pos = row < 0 ? QPointF(5, to->viewport()->height() - 3)
                                : QPointF(to->visualRect(to->model()->index(row, 0)).center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(pos.toPoint(), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &enter);
    // A refused drag-enter ends the drag as a real one would, without a drop.
    if (!enter.isAccepted())
        return false;
    QDragMoveEvent move(pos.toPoint(), actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &move);
    QDropEvent drop(pos, actions, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(to->viewport(), &drop);
    // Counts as taken only when the drop is accepted with CopyAction; an accepted move action
    // returns false.
    return drop.isAccepted() && drop.dropAction() == Qt::CopyAction;
}

} // namespace

class TestDualList : public QObject {
    Q_OBJECT
private:
    TestSettings m_settings;

private slots:
    // Installs the test settings once, before any test builds a form that reads or writes them.
    void initTestCase() { QVERIFY(m_settings.install()); }

    // With no candidate selected, Return still moves the only candidate, and the form stays open.
    void enterMovesTheOnlyCandidate()
    {
        TQZDDualListFRM form;
        form.AddItems({QStringLiteral("Tuntipalkka")});
        form.show();
        QVERIFY(selectedSrc(form).isEmpty());
        QTest::keyClick(form.ListBoxSrc, Qt::Key_Return);
        QCOMPARE(chosen(form), QStringList{QStringLiteral("Tuntipalkka")});
        QCOMPARE(form.GetSrcItems().Count(), 0);
        QVERIFY(form.isVisible());
    }

    // Each Insert moves the current candidate and makes the next one current, so three presses
    // from row 0 move A, B and C in order. With no candidates left, both include buttons are
    // disabled and only exclude-all is enabled.
    void insertWalksDownTheList()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C"});
        form.show();
        form.ListBoxSrc->setCurrentIndex(form.ListBoxSrc->model()->index(0, 0));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(form.ListBoxSrc, Qt::Key_Insert);
        QCOMPARE(chosen(form), (QStringList{"A", "B", "C"}));
        QVERIFY(!form.ButtonInclude->isEnabled());
        QVERIFY(!form.ButtonIncludeAll->isEnabled());
        QVERIFY(form.ButtonExcludeAll->isEnabled());
    }

    // Excluding C, the last chosen item, selects the new last item B. C goes back to the
    // candidates and is the one entry in removedItems. excludeAll then returns all three.
    void excludingLastSelectsNewLast()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C"});
        form.show();
        form.includeAll();
        selectDst(form, {2});
        form.exclude();
        QCOMPARE(chosen(form), (QStringList{"A", "B"}));
        QCOMPARE(form.ListBoxDst->selectedItems().size(), 1);
        QCOMPARE(form.ListBoxDst->selectedItems().first()->text(), QStringLiteral("B"));
        QCOMPARE(form.GetSrcItems().Texts(), QStringList{"C"});
        QCOMPARE(form.removedItems().size(), 1);
        form.excludeAll();
        QCOMPARE(form.GetSrcItems().Count(), 3);
        QVERIFY(chosen(form).isEmpty());
    }

    void includeAllTakesOnlyVisible()
    {
        TQZDDualListFRM form;
        form.AddItems({"Tuntipalkka", "Kuukausipalkka", "Lomaraha", "Urakkapalkka"});
        form.show();
        // "palkka" hides Lomaraha, leaving 3 of the 4 candidates visible. includeAll then moves
        // only those 3, so Lomaraha is the one left after the search is cleared.
        form.ComboBoxSearch->setEditText(QStringLiteral("palkka"));
        QCOMPARE(form.ListBoxSrc->model()->rowCount(), 3);
        form.includeAll();
        QCOMPARE(chosen(form), (QStringList{"Tuntipalkka", "Kuukausipalkka", "Urakkapalkka"}));
        form.clearSearch();
        QVERIFY(form.ComboBoxSearch->currentText().isEmpty());
        QCOMPARE(form.GetSrcItems().Texts(), QStringList{"Lomaraha"});
    }

    void upAndDownKeepTheSelection()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B", "C", "D"});
        form.show();
        form.includeAll();
        // Selects A and C. Because A is already at the top, moveUp moves neither of them. moveDown
        // then moves both: A to row 1 and C to row 3, giving B A D C. A second moveDown changes
        // nothing, because C is now last.
        selectDst(form, {0, 2});
        form.moveUp();
        QCOMPARE(chosen(form), (QStringList{"A", "B", "C", "D"}));
        form.moveDown();
        QCOMPARE(chosen(form), (QStringList{"B", "A", "D", "C"}));
        QCOMPARE(form.ListBoxDst->selectedItems().size(), 2);
        form.moveDown();
        QCOMPARE(chosen(form), (QStringList{"B", "A", "D", "C"}));
    }

    // The chosen list holds 1 2 3 4 and the candidates A B C; `clicks` are
    // the rows clicked on the list dragged from, the last one the current item.
    void dragsBetweenAndWithinTheLists_data()
    {
        // fromSrc and toSrc pick the list dragged from and onto; true means the candidate list.
        // row is the target row, with -1 meaning below the items. The last two columns are the
        // expected candidates and chosen items afterwards.
        QTest::addColumn<bool>("fromSrc");
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<bool>("toSrc");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("candidates");
        QTest::addColumn<QStringList>("chosenItems");

        // A candidate dropped on the chosen list goes to its end whatever row it lands on, so B
        // follows 4.
        QTest::newRow("candidate onto the chosen")
            << true << QList<int>{1} << false << 0 << QStringList{"A", "C"} << QStringList{"1", "2", "3", "4", "B"};
        // A then C are clicked, so C is current, and they arrive as C, A: the current item comes
        // first.
        QTest::newRow("two candidates below the chosen")
            << true << QList<int>{0, 2} << false << -1 << QStringList{"B"} << QStringList{"1", "2", "3", "4", "C", "A"};
        QTest::newRow("chosen back onto the candidates")
            << false << QList<int>{2} << true << 0 << QStringList{"A", "B", "C", "3"} << QStringList{"1", "2", "4"};
        // Items 2 and 1 are selected, at rows 1 and 0, and dropped on row 2. The pair moves down
        // two places as a block, keeping its order: 3 4 1 2.
        QTest::newRow("chosen pair down two places")
            << false << QList<int>{1, 0} << false << 2 << QStringList{"A", "B", "C"} << QStringList{"3", "4", "1", "2"};
        // Items 3 and 2, at rows 2 and 1, are dropped on row 3. Moving two places would pass the
        // end, so the block moves down only one place: 1 4 2 3.
        QTest::newRow("chosen pair stops at the end")
            << false << QList<int>{2, 1} << false << 3 << QStringList{"A", "B", "C"} << QStringList{"1", "4", "2", "3"};
        QTest::newRow("chosen last to the top")
            << false << QList<int>{3} << false << 0 << QStringList{"A", "B", "C"} << QStringList{"4", "1", "2", "3"};
        // Rows 0 and 2 are dropped on row 0. Row 0 cannot move further up, so nothing moves.
        QTest::newRow("chosen first upwards stays")
            << false << QList<int>{0, 2} << false << 0 << QStringList{"A", "B", "C"} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("candidate to another place")
            << true << QList<int>{0} << true << 2 << QStringList{"B", "C", "A"} << QStringList{"1", "2", "3", "4"};
        QTest::newRow("candidate below the list")
            << true << QList<int>{1} << true << -1 << QStringList{"A", "C", "B"} << QStringList{"1", "2", "3", "4"};
    }

    void dragsBetweenAndWithinTheLists()
    {
        QFETCH(bool, fromSrc);
        QFETCH(QList<int>, clicks);
        QFETCH(bool, toSrc);
        QFETCH(int, row);
        QFETCH(QStringList, candidates);
        QFETCH(QStringList, chosenItems);
        TQZDDualListFRM form;
        form.AddItems({"1", "2", "3", "4"});
        // Sized so that all rows are visible with room below them for the row -1 drops.
        form.resize(600, 400);
        form.show();
        // Waits until the form is on screen, so visualRect gives real positions for the clicks and
        // drops.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::mouseClick(form.ButtonIncludeAll, Qt::LeftButton);
        // The chosen list is filled by the button first, so that A, B and C are the only
        // candidates.
        form.AddItems({"A", "B", "C"});
        // The cast gives both branches of the conditional the same type, since the two lists are
        // declared with different types.
        QAbstractItemView *from = fromSrc ? static_cast<QAbstractItemView *>(form.ListBoxSrc) : form.ListBoxDst;
        QAbstractItemView *to = toSrc ? static_cast<QAbstractItemView *>(form.ListBoxSrc) : form.ListBoxDst;
        clickRows(from, clicks);
        QVERIFY(dragOnto(from, to, row));
        QCOMPARE(form.GetSrcItems().Texts(), candidates);
        QCOMPARE(chosen(form), chosenItems);
    }

    // Dragging a candidate from another chooser onto this one's chosen list is refused, and
    // neither form changes.
    void dropFromAnotherChooserIsRefused()
    {
        TQZDDualListFRM form, other;
        form.AddItems({"A"});
        other.AddItems({"B"});
        for (TQZDDualListFRM *f : {&form, &other}) {
            f->show();
            QVERIFY(QTest::qWaitForWindowExposed(f));
        }
        clickRows(other.ListBoxSrc, {0});
        QVERIFY(!dragOnto(other.ListBoxSrc, form.ListBoxDst, -1));
        QCOMPARE(chosen(form), QStringList());
        QCOMPARE(other.GetSrcItems().Texts(), QStringList{"B"});
    }

    void editMenuAndToolBar()
    {
        TQZDDualListFRM form;
        form.AddItems({"A", "B"});
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        auto *menuBar = form.findChild<QMenuBar *>();
        QVERIFY(menuBar);
        // The menu bar holds one menu, Muokkaa, with two actions. Each caption is checked together
        // with its shortcut.
        QCOMPARE(menuBar->actions().size(), 1);
        QMenu *edit = menuBar->actions().first()->menu();
        QCOMPARE(edit->title(), QStringLiteral("&Muokkaa"));
        QStringList captions;
        for (QAction *a : edit->actions())
            captions << a->text() + u' ' + a->shortcut().toString();
        QCOMPARE(captions, (QStringList{"&Etsi Alt+S", "S&uodata Ctrl+F"}));

        form.ListBoxSrc->setFocus();
        // Alt+S switches the search to Find and checks its radio button; Ctrl+F then switches it
        // to Filter.
        QTest::keyClick(form.ListBoxSrc, Qt::Key_S, Qt::AltModifier);
        QCOMPARE(form.searchKind(), int(TQZDDualListFRM::Find));
        QVERIFY(form.RadioButtonFind->isChecked());
        QTest::keyClick(form.ListBoxSrc, Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(form.searchKind(), int(TQZDDualListFRM::Filter));

        // The candidate toolbar holds just help and actions. The first action in the actions menu
        // selects both candidates, and the toolbar's help button clicks ButtonHelp once.
        QCOMPARE(form.ToolBarSrc->actions(), (QList<QAction *>{form.ActionHelp, form.ActionActions}));
        QVERIFY(form.ActionActions->menu()->actions().first()->text() == QStringLiteral("Valitse kaikki"));
        form.ActionActions->menu()->actions().first()->trigger();
        QCOMPARE(selectedSrc(form).size(), 2);
        QSignalSpy help(form.ButtonHelp, &QPushButton::clicked);
        QTest::mouseClick(form.ToolBarSrc->widgetForAction(form.ActionHelp), Qt::LeftButton);
        QCOMPARE(help.count(), 1);
    }

    void findAndPropertyFilter()
    {
        TQZDDualListFRM form;
        auto &items = form.GetSrcItems();
        items.AddObject(QStringLiteral("Tuntipalkka"), new Laji(1111, QStringLiteral("Tuntipalkka"), &form));
        items.AddObject(QStringLiteral("Lomaraha"), new Laji(1400, QStringLiteral("Lomaraha"), &form));
        items.AddObject(QStringLiteral("Ylityö"), new Laji(1150, QStringLiteral("Ylityö"), &form));
        // Property names come from the candidates' objects, joined by ';' in declaration order.
        QCOMPARE(items.GetPropertyNames(), QStringLiteral("Numero;Nimi"));
        form.show();
        form.setSearchKind(TQZDDualListFRM::Find);
        // In Find mode, "loma" selects the match without hiding other rows. Switching to Filter
        // leaves only that one row.
        form.ComboBoxSearch->setEditText(QStringLiteral("loma"));
        QCOMPARE(selectedSrc(form), QStringList{QStringLiteral("Lomaraha")});
        form.setSearchKind(TQZDDualListFRM::Filter);
        QCOMPARE(form.ListBoxSrc->model()->rowCount(), 1);
        form.clearSearch();

        // The settings dialog offers the objects' properties as fields.
        QStringList offered;
        // Runs on the settings dialog once executeSearchSettings opens it modally. It records the
        // offered fields, checks the first one, Numero, chooses filtering and accepts.
        onNextModal<TKQMaskDialog>([&](TKQMaskDialog &d) {
            for (int i = 0; i < d.CheckListBoxFields->count(); ++i)
                offered << d.CheckListBoxFields->item(i)->text();
            d.CheckListBoxFields->item(0)->setCheckState(Qt::Checked);
            d.SetSearchType(TKQSearchType::Filter);
            d.accept();
        });
        form.executeSearchSettings();
        QCOMPARE(offered, (QStringList{"Numero", "Nimi"}));
        // With Numero as the searched field, ">=1150" keeps Lomaraha (1400) and Ylityö (1150) and
        // hides Tuntipalkka (1111).
        form.ComboBoxSearch->setEditText(QStringLiteral(">=1150"));
        QCOMPARE(form.GetSrcItems().Texts(), (QStringList{"Lomaraha", "Ylityö"}));
    }

    void settingsKeptPerOwner()
    {
        Omistaja owner;
        owner.setObjectName(QStringLiteral("Keruulajit"));
        {
            // The form lives in its own scope, so it is destroyed before the settings are read
            // back. The test expects its search kind and history to be saved under the owner's key
            // by then.
            TQZDDualListFRM form(&owner);
            form.AddItems({"A", "B"});
            form.show();
            form.setSearchKind(TQZDDualListFRM::Find);
            form.ComboBoxSearch->setEditText(QStringLiteral("b"));
            form.reject();
        }
        const FormStorage storage(QStringLiteral("Omistaja\\Keruulajit"));
        QCOMPARE(storage.readInteger(QStringLiteral("SearchType")), int(TQZDDualListFRM::Find));
        QCOMPARE(storage.readString(QStringLiteral("SearchHistory")), QStringLiteral("b"));
        TQZDDualListFRM again(&owner);
        again.show();
        QCOMPARE(again.searchKind(), int(TQZDDualListFRM::Find));
        // A new form with the same owner starts in Find, with the saved text "b" as its one
        // history entry.
        QCOMPARE(again.ComboBoxSearch->count(), 1);
    }

    void ownFilterEventHidesItems()
    {
        TQZDDualListFRM form;
        // The hook keeps any refusal already made through accept, and refuses B as well.
        form.OnFilterItems = [](const QString &s, QObject *, bool &accept) { accept = accept && s != u"B"; };
        form.AddItems({"A", "B", "C"});
        // Filtering runs the hook, which hides B. Turning filtering off shows all three again.
        form.SetFiltered(true);
        QVERIFY(form.GetFiltered());
        QCOMPARE(form.GetSrcItems().Texts(), (QStringList{"A", "C"}));
        form.SetFiltered(false);
        QCOMPARE(form.GetSrcItems().Count(), 3);
    }
};

VX_TEST_MAIN(TestDualList)
#include "tst_duallist.moc"
