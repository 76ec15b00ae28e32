/*
 * Exercises the data-aware date box TDBPvmEdit against an in-memory dataset with one record whose
 * Pvm field holds 5.3.2026. Each test builds a fresh Form: a window holding the date box and a
 * plain line edit, so that moving focus away makes the box write its text back to the field. Tests
 * that type partial dates pin the clock to m_now with Clock::FixedScope, so the year filled in is
 * fixed. In these tests both the clock and the stored date are in 2026. The tests cover display,
 * typing and writing, mouse selection, refusal of invalid dates with a message, Escape, arrow
 * stepping, read-only links and calendar picks.
 */
#include "framework/controls/dbpvmedit.h"
#include "framework/controls/hylkays.h"
#include "framework/dialogfixture.h"
#include "platform/clock/clock.h"
#include "platform/db/memdataset.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

class TestDBPvmEdit : public QObject {
    Q_OBJECT
private:
    // Builds the standard fixture. ds is declared before window, so it is destroyed after it: the
    // date box, a child of the window, is deleted while the dataset it is linked to still exists.
    struct Form {
        MemDataset ds;
        QWidget window;
        TDBPvmEdit *edit;
        QLineEdit *other;
        Form()
        {
            ds.addField(QStringLiteral("Nro"), FieldType::LongInteger);
            ds.addField(QStringLiteral("Pvm"), FieldType::Date);
            // The dataset is opened before the record is appended. first() then makes that record
            // current, so the box shows it once linked.
            ds.open();
            ds.appendRecord({{"Nro", 1}, {"Pvm", QDate(2026, 3, 5)}});
            ds.first();
            auto *layout = new QVBoxLayout(&window);
            edit = new TDBPvmEdit(&window);
            other = new QLineEdit(&window);
            layout->addWidget(edit);
            layout->addWidget(other);
            edit->setDataset(&ds);
            edit->setDataField(QStringLiteral("Pvm"));
            window.show();
            window.activateWindow();
            // The window must be active before the tests run, so that later setFocus calls produce
            // real focus-in and focus-out events on the box.
            QVERIFY(QTest::qWaitForWindowActive(&window));
            edit->setFocus();
        }
        // Reads the field from the current record, so tests check what was written to the dataset
        // rather than what the box displays.
        QDate stored() const { return ds.fieldByName(QStringLiteral("Pvm")).asDate(); }
    };
    // 12.12.2026 at 9:00; a typed "7.4" is completed to 7.4.2026.
    const QDateTime m_now{QDate(2026, 12, 12), QTime(9, 0)};

private slots:
    // The date is shown day first, without leading zeros. The box stays read-only while the
    // dataset is in Browse state. With one record, next() and last() leave that record current, so
    // the text is unchanged.
    void showsFieldAndIsReadOnlyInBrowse()
    {
        Form f;
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
        QVERIFY(f.edit->isReadOnly());
        f.ds.next();
        f.ds.last();
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
    }

    // Typing puts the dataset into Edit and lifts read-only. Moving focus away completes "7.4" to
    // 7.4.2026 and stores 7 April, which shows the day comes first.
    void typingEditsAndLeavingWrites()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "7.4");
        QCOMPARE(f.ds.state(), Dataset::State::Edit);
        QVERIFY(!f.edit->isReadOnly());
        f.other->setFocus();
        QCOMPARE(f.edit->text(), QStringLiteral("7.4.2026"));
        QCOMPARE(f.stored(), QDate(2026, 4, 7));
    }

    // A click into the box selects the old date wherever it lands, so the
    // typed date replaces it instead of being cut off at the box's length.
    void clickingInAndTypingReplacesDate_data()
    {
        // at is the click's x position as a fraction of the box's width. At 0.95 the click lands
        // past the end of the text.
        QTest::addColumn<double>("at");
        QTest::newRow("start") << 0.05;
        QTest::newRow("middle") << 0.5;
        QTest::newRow("past the text") << 0.95;
    }

    void clickingInAndTypingReplacesDate()
    {
        QFETCH(double, at);
        Clock::FixedScope fixed(m_now);
        Form f;
        f.other->setFocus();
        // For example, a box 200 pixels wide with at 0.5 is clicked at x 100, halfway down.
        QTest::mouseClick(f.edit, Qt::LeftButton, {}, QPoint(int(f.edit->width() * at), f.edit->height() / 2));
        QVERIFY(f.edit->hasFocus());
        QTest::keyClicks(f.edit, "1.3.2026");
        QCOMPARE(f.edit->text(), QStringLiteral("1.3.2026"));
        f.other->setFocus();
        QCOMPARE(f.stored(), QDate(2026, 3, 1));
    }

    // A drag from the left edge across the first three characters must select just "5.3". This
    // shows that a drag does not trigger the select-all of a plain click.
    void draggingSelectsPartOnly()
    {
        Form f;
        f.other->setFocus();
        const QPoint from(1, f.edit->height() / 2);
        QPoint to = from;
        // Steps right one pixel at a time until the cursor position under the point is 3, just
        // after "5.3".
        while (f.edit->cursorPositionAt(to) < 3)
            to.rx()++;
        QTest::mousePress(f.edit, Qt::LeftButton, {}, from);
        // The move event is built by hand so that it reports the left button as held during the
        // move.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), f.edit->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(f.edit, &move);
        QTest::mouseRelease(f.edit, Qt::LeftButton, {}, to);
        QCOMPARE(f.edit->selectedText(), QStringLiteral("5.3"));
    }

    // A text that is no date is refused where it is seen: the box keeps the
    // typed text, marked, and a warning box says what was wrong. The focus
    // goes where the person sent it, so the digits typed next (a worker
    // number) land there and never in the date.
    void invalidTextIsShownAndTypingGoesOn()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "31.2");
        // The watcher is created after typing and before leaving the box, so the only message it
        // sees is the one caused by leaving.
        Viestivahti vahti;
        QTest::mouseClick(f.other, Qt::LeftButton);
        // QTRY waits, because the warning need not arrive within the click itself.
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(vahti.nahdyt.first().contains(QStringLiteral("31.2.2026")));
        QTRY_COMPARE(QApplication::focusWidget(), f.other);
        QTest::keyClicks(QApplication::focusWidget(), "12");
        QCOMPARE(f.other->text(), QStringLiteral("12"));
        QCOMPARE(f.edit->text(), QStringLiteral("31.2.2026"));
        // The refused text stays in the box and is marked, while the stored date keeps its old
        // value.
        QVERIFY(OnHylatty(f.edit));
        QCOMPARE(f.stored(), QDate(2026, 3, 5));
        // Mended, the date is written and the mark goes.
        QTest::mouseClick(f.edit, Qt::LeftButton);
        // The click selects the whole refused text, so "28.2" replaces it. 28.2.2026 is a real
        // date; 2026 is not a leap year, which is why 31.2 was refused.
        QTest::keyClicks(f.edit, "28.2");
        QTest::mouseClick(f.other, Qt::LeftButton);
        QCOMPARE(f.stored(), QDate(2026, 2, 28));
        QVERIFY(!OnHylatty(f.edit));
    }

    // Tab does not leave a box that holds no date; the box says why.
    void invalidTextKeepsTabAndSaysWhy()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "31.2");
        Viestivahti vahti;
        QTest::keyClick(f.edit, Qt::Key_Tab);
        // The count is checked at once, without QTRY: here the message is already recorded when
        // the Tab key click returns.
        QCOMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(vahti.nahdyt.first().contains(QStringLiteral("31.2.2026")));
        QTRY_VERIFY(f.edit->hasFocus());
        QCOMPARE(f.stored(), QDate(2026, 3, 5));
    }

    // A window's command asks every date box, not only the focused one.
    void commandChecksEveryBox()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "31.2");
        Viestivahti vahti;
        QTest::mouseClick(f.other, Qt::LeftButton);
        QTRY_COMPARE(vahti.nahdyt.size(), 1);
        QTRY_COMPARE(QApplication::focusWidget(), f.other);
        // KentatKelpaavat returns false and adds a second message, although the date box no longer
        // has focus. It then gives the box focus with all of its text selected, so the next typing
        // replaces the text.
        QVERIFY(!KentatKelpaavat(&f.window));
        QCOMPARE(vahti.nahdyt.size(), 2);
        QVERIFY(vahti.nahdyt.last().contains(QStringLiteral("31.2.2026")));
        QTRY_VERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->selectedText(), QStringLiteral("31.2.2026"));
        QTest::keyClicks(f.edit, "1.3");
        // The second check passes, and it writes 1.3.2026 to the field without focus leaving the
        // box.
        QVERIFY(KentatKelpaavat(&f.window));
        QCOMPARE(f.stored(), QDate(2026, 3, 1));
    }

    // Focus only enters and leaves the box; with nothing typed, the record must not be marked as
    // modified.
    void clickElsewhereWithoutChangeKeepsDate()
    {
        Form f;
        f.other->setFocus();
        QCOMPARE(f.stored(), QDate(2026, 3, 5));
        QVERIFY(!f.ds.modified());
    }

    // Deleting the whole text and leaving the box stores null, not some default date.
    void emptiedTextClearsField()
    {
        Form f;
        f.edit->selectAll();
        QTest::keyClick(f.edit, Qt::Key_Delete);
        f.other->setFocus();
        QVERIFY(f.ds.fieldByName(QStringLiteral("Pvm")).isNull());
    }

    // Escape puts back the field's value and selects all of it, so the next typing replaces it.
    void escapeRestoresFieldValue()
    {
        Form f;
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "1.1.2020");
        QTest::keyClick(f.edit, Qt::Key_Escape);
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
        QCOMPARE(f.edit->selectedText(), QStringLiteral("5.3.2026"));
    }

    // Esc with nothing typed in the box is its dialog's, which closes; with
    // a date typed the first Esc takes it back and the dialog stays.
    void escapeWithNothingTypedIsTheDialogs_data()
    {
        // escapes is how many Escape presses close the dialog: 1 when nothing was typed, 2 when a
        // date was typed first.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("escapes");
        QTest::newRow("nothing typed") << QString() << 1;
        QTest::newRow("a date typed") << QStringLiteral("1.1.2020") << 2;
    }

    // Builds its own QDialog instead of Form, because only a dialog closes and reports Rejected on
    // Escape.
    void escapeWithNothingTypedIsTheDialogs()
    {
        QFETCH(QString, typed);
        QFETCH(int, escapes);
        MemDataset ds;
        ds.addField(QStringLiteral("Pvm"), FieldType::Date);
        ds.open();
        ds.appendRecord({{"Pvm", QDate(2026, 3, 5)}});
        ds.first();
        ds.edit();
        QDialog dialog;
        auto *edit = new TDBPvmEdit(&dialog);
        (new QVBoxLayout(&dialog))->addWidget(edit);
        edit->setDataset(&ds);
        edit->setDataField(QStringLiteral("Pvm"));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        if (!typed.isEmpty()) {
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        // Runs escapes minus 1 times. For the typed row that is once: the first Escape restores
        // 5.3.2026 and the dialog stays open.
        for (int i = 1; i < escapes; ++i) {
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            QCOMPARE(edit->text(), QStringLiteral("5.3.2026"));
        }
        // The last Escape reaches the dialog, which closes with the result Rejected.
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Down steps the date forward one day, from 5.3 to 6.3. Like typing, it is stored only when
    // focus leaves.
    void downArrowStepsField()
    {
        Form f;
        QTest::keyClick(f.edit, Qt::Key_Down);
        QCOMPARE(f.edit->text(), QStringLiteral("6.3.2026"));
        f.other->setFocus();
        QCOMPARE(f.stored(), QDate(2026, 3, 6));
    }

    // With the link set read-only, the keystroke is refused: the dataset stays in Browse and the
    // text is unchanged.
    void readOnlyLinkRefusesTyping()
    {
        Form f;
        f.edit->setLinkReadOnly(true);
        f.edit->selectAll();
        QTest::keyClicks(f.edit, "7");
        QCOMPARE(f.ds.state(), Dataset::State::Browse);
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
    }

    // A calendar pick starts an edit just as typing does, and is written when focus leaves.
    void calendarChoiceWrites()
    {
        Form f;
        f.edit->acceptCalendarDate(QDate(2026, 3, 20));
        QCOMPARE(f.ds.state(), Dataset::State::Edit);
        f.other->setFocus();
        QCOMPARE(f.stored(), QDate(2026, 3, 20));
    }
};

VX_TEST_MAIN(TestDBPvmEdit)
#include "tst_dbpvmedit.moc"
