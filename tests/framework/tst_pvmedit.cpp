/*
 * Tests the date and time edit box. Text is repaired while it is typed and completed when focus
 * leaves the box. Missing parts come from the fixed clock or from a default value. Arrow keys step
 * the value, Tab refuses invalid or required-but-empty text, and a shared popup calendar works
 * with the box. Each test builds a window holding the box and a second line edit so focus has
 * somewhere to go.
 */
#include "framework/controls/datetext.h"
#include "framework/controls/popupcal.h"
#include "framework/controls/pvmedit.h"
#include "framework/dialogfixture.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/parse.h"

#include <QLineEdit>
#include <QToolButton>
#include <QTest>
#include <QVBoxLayout>
#include "testimain.h"

// Date completion runs with today fixed to 12.12.2026.
class TestPvmEdit : public QObject {
    Q_OBJECT
private:
    // Today for every test that opens a Clock::FixedScope with it; 10:00 becomes the starting text
    // in time style.
    const QDateTime m_now{QDate(2026, 12, 12), QTime(10, 0)};

    // A shown, active window is needed because completion and refusal happen on focus changes, and
    // those changes reach only an active window.
    struct Form {
        QWidget window;
        TPvmEdit *edit;
        QLineEdit *other;
        Form()
        {
            auto *layout = new QVBoxLayout(&window);
            edit = new TPvmEdit(&window);
            // The second edit is where focus goes when it leaves the box, which is what triggers
            // completion.
            other = new QLineEdit(&window);
            layout->addWidget(edit);
            layout->addWidget(other);
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            edit->setFocus();
        }
    };

private slots:
    // Runs before each test function, so the day.month.year formats the expectations rely on are
    // in force.
    void init() { ResetDateTimeFormats(); }

    void completion_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        // A lone day takes its month and year from today (12.2026).
        QTest::newRow("day only") << "5" << "5.12.2026";
        QTest::newRow("day and month") << "5.3" << "5.3.2026";
        QTest::newRow("one-digit year") << "5.3.8" << "5.3.2028";
        // A two-digit year is read as 20xx here (98 becomes 2098), and a three-digit year likewise
        // (026 becomes 2026).
        QTest::newRow("two-digit year") << "5.3.98" << "5.3.2098";
        QTest::newRow("three-digit year") << "5.3.026" << "5.3.2026";
        // An empty day before the separator becomes day 1.
        QTest::newRow("empty day") << ".3" << "1.3.2026";
        // Four plain digits split into day and month pairs, and their leading zero is kept (1203
        // becomes 12.03).
        QTest::newRow("digits only") << "1203" << "12.03.2026";
        // Slashes, dashes, blanks and commas all become dots when the text is completed.
        QTest::newRow("mixed separators") << "1/2-2008" << "1.2.2008";
        QTest::newRow("blanks") << "1 2 2008" << "1.2.2008";
        QTest::newRow("comma") << "1,2.2008" << "1.2.2008";
        QTest::newRow("trailing separator") << "31.12." << "31.12.2026";
    }
    void completion()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setText(typed);
        // Moving focus away is what completes the text; setText alone does not.
        f.other->setFocus();
        QCOMPARE(f.edit->text(), completed);
    }

    void repairWhileTyping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("repaired");
        QTest::newRow("separator inserted") << "1203" << "12.03";
        QTest::newRow("leading separator") << ".3" << "1.3";
        // Digits past two in a field move into the next field (034 becomes 03 followed by 4).
        QTest::newRow("long month") << "12.034" << "12.03.4";
        // An empty field between two separators is filled with 1.
        QTest::newRow("empty middle") << "12..2026" << "12.1.2026";
        // A third digit in the first field starts a new field, so 123 becomes 12.3.
        QTest::newRow("long first field") << "123" << "12.3";
        QTest::newRow("complete date kept") << "12.3.2026" << "12.3.2026";
    }
    void repairWhileTyping()
    {
        QFETCH(QString, text);
        QFETCH(QString, repaired);
        QCOMPARE(DateText::fixDateText(text), repaired);
    }

    void typedDigitByDigit()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        // Separators are inserted while the keys are typed, so the full date shows before focus
        // leaves, and completion then keeps it unchanged.
        QTest::keyClicks(f.edit, "12032026");
        QCOMPARE(f.edit->text(), QStringLiteral("12.03.2026"));
        f.other->setFocus();
        QCOMPARE(f.edit->text(), QStringLiteral("12.03.2026"));
        QCOMPARE(f.edit->date(), QDate(2026, 3, 12));
    }

    void keyFilter()
    {
        Form f;
        // Letters are dropped as they are typed, so only the digits reach the text.
        QTest::keyClicks(f.edit, "1a2b");
        QCOMPARE(f.edit->text(), QStringLiteral("12"));
    }

    void defaultValueCompletes()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        // When the default value is in use, the missing month and year come from it (6.2019)
        // instead of from today.
        f.edit->setDefaultValue(QDateTime(QDate(2019, 6, 20), QTime(0, 0)));
        f.edit->setDefaultValueUsed(true);
        f.edit->setText("5");
        f.edit->completeText();
        QCOMPARE(f.edit->text(), QStringLiteral("5.6.2019"));
    }

    void arrowKeys_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("result");
        // Down adds a day. The text is first completed to 31.12.2026, so Down crosses into
        // 1.1.2027; Up goes back across the year.
        QTest::newRow("down at year end") << "31.12." << int(Qt::Key_Down) << "1.1.2027";
        QTest::newRow("up at year start") << "1.1.2027" << int(Qt::Key_Up) << "31.12.2026";
        // 2028 is a leap year, so the day after 28.2 is 29.2.
        QTest::newRow("down in leap February") << "28.2.2028" << int(Qt::Key_Down) << "29.2.2028";
    }
    void arrowKeys()
    {
        QFETCH(QString, start);
        QFETCH(int, key);
        QFETCH(QString, result);
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setText(start);
        QTest::keyClick(f.edit, Qt::Key(key));
        QCOMPARE(f.edit->text(), result);
    }

    void readOnlyIgnoresArrows()
    {
        Form f;
        f.edit->setText("5.3.2026");
        // A read-only box ignores the arrow keys.
        f.edit->setReadOnly(true);
        QTest::keyClick(f.edit, Qt::Key_Down);
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
    }

    void timeStyle_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("completed");
        // A lone minute digit is the tens, so 12:3 becomes 12:30; the true argument selects time
        // style, and no date is needed.
        QTest::newRow("minutes tail") << "12:3" << "12:30";
        QTest::newRow("hour only") << "12" << "12:00";
        QTest::newRow("separator inserted") << "123" << "12:30";
        QTest::newRow("complete") << "12:34" << "12:34";
        // An empty hour becomes 0.
        QTest::newRow("leading separator") << ":3" << "0:30";
    }
    void timeStyle()
    {
        QFETCH(QString, typed);
        QFETCH(QString, completed);
        QCOMPARE(DateText::complete(typed, true, QDate()), completed);
    }

    void timeStepsBySecond()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        // Switching to time style fills in the fixed time with seconds, and Down then adds one
        // second.
        f.edit->setEditStyle(TPvmEdit::EdStyle::edTime);
        QCOMPARE(f.edit->text(), QStringLiteral("10:00:00"));
        QTest::keyClick(f.edit, Qt::Key_Down);
        QCOMPARE(f.edit->text(), QStringLiteral("10:00:01"));
        QCOMPARE(f.edit->value().time(), QTime(10, 0, 1));
    }

    void invalidDateKeepsTab()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setText("31.2");
        // 31.2 completes to 31.2.2026, which is no real day, so the text is invalid.
        QVERIFY(!f.edit->isValidText());
        Viestivahti vahti;
        QTest::keyClick(f.edit, Qt::Key_Tab);
        // The watcher collects the messages shown; Tab shows exactly one, naming the completed
        // text.
        QCOMPARE(vahti.nahdyt.size(), 1);
        QVERIFY(vahti.nahdyt.first().contains(QStringLiteral("31.2.2026")));
        // QTRY waits because focus returns to the box only after the message.
        QTRY_VERIFY(f.edit->hasFocus());
        // Another way out completes the text without a validity check.
        f.other->setFocus();
        QCOMPARE(f.edit->text(), QStringLiteral("31.2.2026"));
        // The completed but impossible date is kept as text, so reading the value throws.
        QVERIFY_THROWS_EXCEPTION(ConvertError, f.edit->value());
    }

    // A box whose value must be given refuses an empty text as it refuses
    // one that is no date, saying what to give; any other takes it as none.
    void emptyText_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("date, mandatory") << false << true << "Anna päivämäärä, esimerkiksi 15.1.2027.";
        QTest::newRow("time, mandatory") << true << true << "Anna kellonaika, esimerkiksi 12:15.";
        QTest::newRow("date, optional") << false << false << "";
        QTest::newRow("time, optional") << true << false << "";
    }
    void emptyText()
    {
        QFETCH(bool, time);
        QFETCH(bool, mandatory);
        QFETCH(QString, refusal);
        Clock::FixedScope fixed(m_now);
        Form f;
        if (time)
            f.edit->setEditStyle(TPvmEdit::EdStyle::edTime);
        f.edit->setPakollinen(mandatory);
        f.edit->setFocus();
        // Selecting all and deleting empties the box by keyboard, the same way a user would.
        QTest::keyClick(f.edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f.edit, Qt::Key_Delete);
        QCOMPARE(f.edit->text(), QString());
        Viestivahti vahti;
        QTest::keyClick(f.edit, Qt::Key_Tab);
        // otaKirjoitettu returns the refusal message for the current text, or an empty string when
        // the text is taken.
        QCOMPARE(f.edit->otaKirjoitettu(), refusal);
        if (refusal.isEmpty()) {
            QVERIFY(f.other->hasFocus());
            QCOMPARE(vahti.nahdyt, QStringList());
            // An optional box lets focus go and reads an empty text as a null value, with no
            // message shown.
            QCOMPARE(f.edit->value(), QDateTime());
            return;
        }
        // A required box shows the message once and keeps the focus and the empty text.
        QTRY_COMPARE(vahti.nahdyt, QStringList {refusal});
        QTRY_VERIFY(f.edit->hasFocus());
        QCOMPARE(f.edit->text(), QString());
        // A read-only box is not asked.
        f.edit->setReadOnly(true);
        QCOMPARE(f.edit->otaKirjoitettu(), QString());
    }

    void validDateLeavesOnTab()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setText("5.3");
        // A valid partial date is completed, and Tab then moves focus on.
        QTest::keyClick(f.edit, Qt::Key_Tab);
        QVERIFY(f.other->hasFocus());
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
    }

    void valueRoundTrip()
    {
        Form f;
        QCOMPARE(f.edit->value(), QDateTime());
        f.edit->setDate(QDate(2026, 3, 5));
        QCOMPARE(f.edit->text(), QStringLiteral("5.3.2026"));
        f.edit->setValue(QDateTime());
        QVERIFY(f.edit->text().isEmpty());
        // The maximum length of 10 fits a full day.month.year text such as 31.12.2026.
        QCOMPARE(f.edit->maxLength(), 10);
    }

    void calendarButtonOnlyForDates()
    {
        Form f;
        f.edit->setShowPopupCal(true);
        QVERIFY(f.edit->calendarButton()->isVisible());
        // Time style turns the calendar option off and hides its button.
        f.edit->setEditStyle(TPvmEdit::EdStyle::edTime);
        QVERIFY(!f.edit->showPopupCal());
        QVERIFY(!f.edit->calendarButton()->isVisible());
    }

    void calendarOpensOnAltDownAndTakesEnter()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setShowPopupCal(true);
        f.edit->setText("15.3.2027");
        // Alt+Down opens the shared calendar on the date in the box; Right moves one day, and
        // Return writes it back and closes the calendar.
        QTest::keyClick(f.edit, Qt::Key_Down, Qt::AltModifier);
        TPopUpCal *cal = TPopUpCal::instance();
        QVERIFY(cal->isVisible());
        QCOMPARE(cal->selectedDate(), QDate(2027, 3, 15));
        QTest::keyClick(cal, Qt::Key_Right);
        QTest::keyClick(cal, Qt::Key_Return);
        QVERIFY(!cal->isVisible());
        QCOMPARE(f.edit->text(), QStringLiteral("16.3.2027"));
    }

    void calendarStartsTodayOnEmptyText()
    {
        Clock::FixedScope fixed(m_now);
        Form f;
        f.edit->setShowPopupCal(true);
        f.edit->showCalendar();
        // With an empty box the calendar starts on today.
        QCOMPARE(TPopUpCal::instance()->selectedDate(), QDate(2026, 12, 12));
        // Escape closes the calendar without writing anything into the box.
        QTest::keyClick(TPopUpCal::instance(), Qt::Key_Escape);
        QVERIFY(!TPopUpCal::instance()->isVisible());
        QVERIFY(f.edit->text().isEmpty());
    }
};

VX_TEST_MAIN(TestPvmEdit)
#include "tst_pvmedit.moc"
