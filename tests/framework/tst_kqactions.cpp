/*
 * Tests the clipboard actions against a focused line edit, and the dataset actions (delete, copy,
 * edit, insert, search) against in-memory datasets and one database table. Each slot builds its
 * own widgets or dataset, so slots share no state and can run in any order. The clipboard slots
 * show a window, make it active and focus an edit before calling updateTarget, and read isEnabled
 * only after that call. The delete slot arms answerNextQuestion before each run() so the button is
 * pressed inside the box that run() opens. searchOpensRegisteredDialog installs a static dialog
 * callback and clears it again before it returns.
 */
#include "framework/forms/datasetactions.h"
#include "framework/forms/kqactions.h"
#include "platform/db/database.h"
#include "platform/db/memdataset.h"
#include "platform/db/table.h"
#include "platform/shell/clipboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include "testimain.h"

namespace {

// Employees in memory: Nro, Nimi, Palkka.
void fill(MemDataset &ds)
{
    ds.addField(QStringLiteral("Nro"), FieldType::LongInteger);
    ds.addField(QStringLiteral("Nimi"), FieldType::Alpha, 30);
    ds.addField(QStringLiteral("Palkka"), FieldType::Money);
    ds.open();
    // Two records, Nro 1 and 2; first() leaves Virtanen (Nro 1, 2500) current, which the copy test
    // expects to be carried into the new record.
    ds.appendRecord({{"Nro", 1}, {"Nimi", "Virtanen"}, {"Palkka", 2500.0}});
    ds.appendRecord({{"Nro", 2}, {"Nimi", "Aalto"}, {"Palkka", 3100.0}});
    ds.first();
}

// Presses the button with `text` in the message box that opens next, and
// keeps the question it showed.
void answerNextQuestion(const QString &text, QString *question)
{
    // A zero-delay timer fires only once an event loop runs, which is inside the modal box the
    // next action opens, so the box found here is that one. If the active modal widget is not a
    // QMessageBox, nothing is clicked and *question is left unchanged.
    QTimer::singleShot(0, [text, question] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        *question = box->text();
        // Buttons are matched on their visible text; every button with that text is clicked, and
        // if none matches the box stays open.
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == text)
                b->click();
        }
    });
}

} // namespace

class TestKQActions : public QObject {
    Q_OBJECT
private slots:
    void clipboardOnReadOnlyEdit()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *edit = new QLineEdit(QStringLiteral("teksti"), &form);
        layout->addWidget(edit);
        form.show();
        // The window is made active and the edit focused first, because the actions take their
        // state from the edit only when updateTarget runs.
        QApplication::setActiveWindow(&form);
        edit->setFocus();
        Shell::setClipboardText(QStringLiteral("liitettävä"));
        TKQActionEditCut cut;
        TKQActionEditCopy copy;
        TKQActionEditPaste paste;

        // Read-only with all text selected: only copy is enabled. Writable with no selection: only
        // paste is, since the clipboard holds text.
        edit->setReadOnly(true);
        edit->selectAll();
        for (KQAction *a : std::initializer_list<KQAction *>{&cut, &copy, &paste})
            a->updateTarget();
        QVERIFY(!cut.isEnabled());
        QVERIFY(copy.isEnabled());
        QVERIFY(!paste.isEnabled());

        edit->setReadOnly(false);
        edit->deselect();
        for (KQAction *a : std::initializer_list<KQAction *>{&cut, &copy, &paste})
            a->updateTarget();
        QVERIFY(!cut.isEnabled());
        QVERIFY(!copy.isEnabled());
        QVERIFY(paste.isEnabled());

        edit->selectAll();
        copy.updateTarget();
        copy.trigger();
        QCOMPARE(Shell::clipboardText(), QStringLiteral("teksti"));
        // The cursor is moved to the end so the paste appends: "teksti" + "teksti" gives
        // "tekstiteksti".
        edit->setCursorPosition(edit->text().size());
        paste.updateTarget();
        paste.trigger();
        QCOMPARE(edit->text(), QStringLiteral("tekstiteksti"));
    }

    void clipboardActionsLimitedToControl()
    {
        QWidget form;
        auto *layout = new QVBoxLayout(&form);
        auto *first = new QLineEdit(QStringLiteral("a"), &form);
        auto *second = new QLineEdit(QStringLiteral("b"), &form);
        layout->addWidget(first);
        layout->addWidget(second);
        form.show();
        QApplication::setActiveWindow(&form);
        TKQActionEditCopy copy;
        // Bound to `first`, copy stays disabled even though `second` has the focus and a
        // selection.
        copy.setControl(first);
        second->setFocus();
        second->selectAll();
        copy.updateTarget();
        QVERIFY(!copy.isEnabled());
    }

    void deleteAsksAndCancelKeeps()
    {
        MemDataset ds;
        fill(ds);
        TKQDataSetDelete action;
        action.setDataset(&ds);
        QVERIFY(action.isEnabled());
        QString question;
        // The "Peruuta" answer makes run() return false, the box shows the fixed question and both
        // records remain. An "OK" answer then deletes one record.
        answerNextQuestion(QStringLiteral("Peruuta"), &question);
        QVERIFY(!action.run());
        QCOMPARE(question, QStringLiteral("Poista tietue ?"));
        QCOMPARE(ds.recordCount(), 2);

        answerNextQuestion(QStringLiteral("OK"), &question);
        QVERIFY(action.run());
        QCOMPARE(ds.recordCount(), 1);
    }

    void deleteDecidedByHandlerOrWithoutQuestion_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("handlerAllows");
        QTest::addColumn<int>("left");
        QTest::newRow("handler refuses") << true << false << 2;
        QTest::newRow("handler allows") << true << true << 1;
        QTest::newRow("no confirmation") << false << false << 1;
    }
    // In the data, a set confirmDelete leaves the decision to the handler's allow flag and no box
    // is answered; without confirmation the record goes even though the handler refuses.
    void deleteDecidedByHandlerOrWithoutQuestion()
    {
        QFETCH(bool, confirm);
        QFETCH(bool, handlerAllows);
        QFETCH(int, left);
        MemDataset ds;
        fill(ds);
        TKQDataSetDelete action;
        action.setDataset(&ds);
        action.confirmDelete = confirm;
        action.onBeforeDelete = [handlerAllows](Dataset &, bool &allow) { allow = handlerAllows; };
        action.run();
        QCOMPARE(ds.recordCount(), left);
    }

    void deleteDisabledOnEmptyDataset()
    {
        MemDataset ds;
        ds.addField(QStringLiteral("Nro"), FieldType::LongInteger);
        ds.open();
        TKQDataSetDelete action;
        action.setDataset(&ds);
        // An open but empty dataset disables delete; insert() makes a current record, which
        // enables it.
        QVERIFY(!action.isEnabled());
        ds.insert();
        QVERIFY(action.isEnabled());
    }

    void copyRecordKeepsNewRecordValues()
    {
        MemDataset ds;
        fill(ds);
        // onNewRecord sets Nro to 99. The copy keeps that 99, takes Nimi and Palkka from
        // Virtanen's record, and is still in Insert state when the editor runs, so post() makes 3
        // records.
        ds.onNewRecord = [](Dataset &d) { d.fieldByName(QStringLiteral("Nro")).setValue(99); };
        TKQDataSetCopy action;
        action.setDataset(&ds);
        bool editorRan = false;
        action.onExecuteEditor = [&](Dataset &d) {
            editorRan = true;
            QCOMPARE(d.state(), Dataset::State::Insert);
        };
        QVERIFY(action.run());
        QVERIFY(editorRan);
        QCOMPARE(ds.fieldByName(QStringLiteral("Nro")).asInteger(), 99);
        QCOMPARE(ds.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("Virtanen"));
        QCOMPARE(ds.fieldByName(QStringLiteral("Palkka")).asFloat(), 2500.0);
        ds.post();
        QCOMPARE(ds.recordCount(), 3);
    }

    void copyRecordLeavesCounterToDatabase()
    {
        QTemporaryDir dir;
        Database db(QStringLiteral("UITESTI"));
        db.open(dir.path());
        TableDef def;
        def.name = QStringLiteral("KOE");
        def.fields = {{QStringLiteral("Id"), FieldType::Autoincrement, 0}, {QStringLiteral("Nimi"), FieldType::Alpha, 20}};
        def.primaryKeyFieldCount = 1;
        Table table;
        table.setDatabase(&db);
        table.setTableName(def.name);
        table.createTable(def);
        table.open();
        table.append();
        table.fieldByName(QStringLiteral("Nimi")).setValue(QStringLiteral("Koe"));
        table.post();
        const int firstId = table.fieldByName(QStringLiteral("Id")).asInteger();

        // CopyRecord leaves the Autoincrement Id null while copying Nimi, so post() lets the table
        // assign a new Id that differs from firstId.
        CopyRecord(table);
        QVERIFY(table.fieldByName(QStringLiteral("Id")).isNull());
        QCOMPARE(table.fieldByName(QStringLiteral("Nimi")).asString(), QStringLiteral("Koe"));
        table.post();
        QCOMPARE(table.recordCount(), 2);
        QVERIFY(table.fieldByName(QStringLiteral("Id")).asInteger() != firstId);
    }

    void editFollowsDatasetState()
    {
        MemDataset ds;
        fill(ds);
        TKQDataSetEdit edit;
        TKQDataSetSearch search;
        edit.setDataset(&ds);
        search.setDataset(&ds);
        QVERIFY(edit.isEnabled());
        QVERIFY(search.isEnabled());
        // Without an editor the record goes into edit state but the action reports false.
        QVERIFY(!edit.run());
        QCOMPARE(ds.state(), Dataset::State::Edit);
        QVERIFY(!edit.isEnabled());
        QVERIFY(!search.isEnabled());
        // cancel() returns the dataset to browse, so edit is enabled again. An editor that posts
        // makes run() report true.
        ds.cancel();
        QVERIFY(edit.isEnabled());
        edit.onExecuteEditor = [](Dataset &d) { d.post(); };
        QVERIFY(edit.run());
        // A closed dataset disables edit.
        ds.close();
        QVERIFY(!edit.isEnabled());
    }

    void insertRunsEditor()
    {
        MemDataset ds;
        fill(ds);
        TKQDataSetInsert insert;
        insert.setDataset(&ds);
        // The editor posts the new record, so run() returns true and the count goes from 2 to 3.
        insert.onExecuteEditor = [](Dataset &d) {
            d.fieldByName(QStringLiteral("Nro")).setValue(3);
            d.post();
        };
        QVERIFY(insert.run());
        QCOMPARE(ds.recordCount(), 3);
    }

    void searchOpensRegisteredDialog()
    {
        MemDataset ds;
        fill(ds);
        TKQDataSetSearch search;
        search.setDataset(&ds);
        search.searchFields = {QStringLiteral("Nimi")};
        int types = 0;
        QStringList fields;
        // The dialog receives the offered search types as flags and the searchFields list; its
        // true result becomes run()'s result.
        TKQDataSetSearch::setSearchDialog([&](Dataset &, int t, const QStringList &f, const QStringList &) {
            types = t;
            fields = f;
            return true;
        });
        QVERIFY(search.run());
        QCOMPARE(types, int(TKQDataSetSearch::Filter | TKQDataSetSearch::Find));
        QCOMPARE(fields, QStringList{QStringLiteral("Nimi")});
        // The dialog is held statically and this lambda captures the slot's locals, so it is
        // cleared before they go out of scope.
        TKQDataSetSearch::setSearchDialog({});
    }
};

VX_TEST_MAIN(TestKQActions)
#include "tst_kqactions.moc"
