/*
 * Tests the module-wide wait and progress windows and the log form. Only one wait window is open
 * at a time; the Set and Step calls act on whichever window is open. Progress handles nest, and
 * each inner range scales the shared bar within the outer one. The log form writes a heading and
 * then appended lines.
 */
#include "framework/progress/kqprogress.h"
#include "framework/progress/prosinfo.h"
#include "framework/progress/waitmsg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include "testimain.h"

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function, so a window left open by a failed test cannot make the next
    // Show call refuse.
    void cleanup() { CloseWaitMsg(); }

    void waitWindowShowsOneAtATime()
    {
        // The plain window is 300 by 21 and has no progress bar; its panel shows the text after
        // three leading spaces.
        QVERIFY(ShowWaitMsg(nullptr, QStringLiteral("Luetaan yrityksiä"), Qt::yellow, Qt::black));
        QCOMPARE(WaitMsgWindow()->size(), QSize(300, 21));
        QCOMPARE(WaitMsgPanel()->text(), QStringLiteral("   Luetaan yrityksiä"));
        // While a window is open, both kinds of Show return false and leave the shown text
        // unchanged, as the next check confirms.
        QVERIFY(!ShowWaitMsg(nullptr, QStringLiteral("Toinen"), Qt::yellow, Qt::black));
        QVERIFY(!ShowProgressMsg(nullptr, QStringLiteral("Toinen")));
        QCOMPARE(WaitMsgPanel()->text(), QStringLiteral("   Luetaan yrityksiä"));
        SetWaitMsgText(QStringLiteral("Uusi"));
        QCOMPARE(WaitMsgPanel()->text(), QStringLiteral("   Uusi"));
        // Without a bar these do nothing.
        SetProgressMax(5);
        StepProgress();
        QVERIFY(!WaitMsgProgressBar());
        // Closing reports true only when a window was open, so a second close returns false and
        // the window is gone.
        QVERIFY(CloseWaitMsg());
        QVERIFY(!CloseWaitMsg());
        QVERIFY(!WaitMsgWindow());
    }

    void progressWindowSteps()
    {
        QVERIFY(ShowProgressMsg(nullptr, QStringLiteral("Luodaan taulua")));
        // The progress window is 56 high, which makes room for the 24-high bar below the label.
        QCOMPARE(WaitMsgWindow()->size(), QSize(300, 56));
        QCOMPARE(WaitMsgLabel()->objectName(), QStringLiteral("Label1"));
        QCOMPARE(WaitMsgProgressBar()->height(), 24);
        SetProgressMax(4);
        StepProgress();
        StepProgress();
        // With the maximum set to 4, two steps leave the bar at 2.
        QCOMPARE(WaitMsgProgressBar()->value(), 2);
        SetWaitMsgText(QStringLiteral("Vaihe 2"));
        QCOMPARE(WaitMsgLabel()->text(), QStringLiteral("Vaihe 2"));
    }

    void plainWindowAfterProgressWindow()
    {
        QVERIFY(ShowProgressMsg(nullptr, QStringLiteral("A")));
        QVERIFY(CloseWaitMsg());
        QVERIFY(ShowWaitMsg(nullptr, QStringLiteral("B"), Qt::white, Qt::black));
        SetWaitMsgText(QStringLiteral("C"));
        QCOMPARE(WaitMsgPanel()->text(), QStringLiteral("   C"));
        // A plain window opened after a closed progress window has no label, so the earlier
        // window's parts are not reused.
        QVERIFY(!WaitMsgLabel());
    }

    void nestedHandlesMultiply()
    {
        {
            // Opening the first handle creates the shared window and uses the handle's last
            // argument as its title.
            TKQProgress outer(nullptr, 0, 10, QStringLiteral("Ulompi"), QStringLiteral("Päivitys"));
            TKQProgressFRM *window = TKQProgressFRM::instance();
            QVERIFY(window && window->isVisible());
            QCOMPARE(window->windowTitle(), QStringLiteral("Päivitys"));
            outer.setProgress(QString(), 5);
            {
                TKQProgress inner(nullptr, 0, 4, QStringLiteral("Sisempi"), QStringLiteral("Lataus"));
                inner.setProgress(QString(), 2);
                // The bar runs to 10000, and nested fractions multiply: 5/10 from the outer handle
                // times 2/4 from the inner one gives 0.25, or 2500.
                QCOMPARE(window->ProgressBar1->value(), 2500);
                QCOMPARE(window->LabelMsg->text(), QStringLiteral("Sisempi"));
                QCOMPARE(window->windowTitle(), QStringLiteral("Lataus"));
            }
            // Destroying the inner handle keeps the same window and restores the outer text, title
            // and value (5/10, or 5000).
            QCOMPARE(TKQProgressFRM::instance(), window);
            QCOMPARE(window->ProgressBar1->value(), 5000);
            QCOMPARE(window->LabelMsg->text(), QStringLiteral("Ulompi"));
        }
        // The window goes away only when the last handle is destroyed.
        QVERIFY(!TKQProgressFRM::instance());
    }

    void emptyRangeEmptiesBar()
    {
        TKQProgress outer(nullptr, 0, 10, QStringLiteral("A"), QStringLiteral("X"));
        outer.setProgress(QString(), 10);
        // An empty range of 0 to 0 counts as zero, so even a full outer bar (10/10) drops to 0.
        TKQProgress empty(nullptr, 0, 0, QStringLiteral("B"), QStringLiteral("X"));
        QCOMPARE(TKQProgressFRM::instance()->ProgressBar1->value(), 0);
    }

    void keepValuesAndRepaintOnlyOnChange()
    {
        TKQProgress p(nullptr, 0, 100, QStringLiteral("Teksti"), QStringLiteral("X"));
        TKQProgressFRM *window = TKQProgressFRM::instance();
        // KeepMin and KeepMax keep the range of 0 to 100, so 40 becomes 4000.
        p.setProgress(QString(), 40, TKQProgress::KeepMin, TKQProgress::KeepMax);
        QCOMPARE(window->ProgressBar1->value(), 4000);
        QCOMPARE(window->LabelMsg->text(), QStringLiteral("Teksti"));
        const int repaints = window->repaintCount();
        p.setProgress(QString(), 40);
        // Setting the same position again does not repaint.
        QCOMPARE(window->repaintCount(), repaints);
        // A new range of 0 to 20 with position 10 gives half, or 5000, and costs exactly one
        // repaint.
        p.setProgress(QStringLiteral("Uusi"), 10, 0, 20);
        QCOMPARE(window->ProgressBar1->value(), 5000);
        QCOMPARE(window->repaintCount(), repaints + 1);
    }

    void timerCreepsAndWraps()
    {
        // Each tick moves the position up by one, and a tick past the maximum of 2 wraps back to
        // 0.
        TKQProgress p(nullptr, 0, 2, QStringLiteral("A"), QStringLiteral("X"));
        p.tick();
        p.tick();
        QCOMPARE(p.position(), 2);
        p.tick();
        QCOMPARE(p.position(), 0);
    }

    void upgradeLog()
    {
        TF_ProsInfo form;
        // A new form already holds a starting text, and its button is hidden.
        QVERIFY(form.RxRichEdit_show->toPlainText().startsWith(QStringLiteral("TIETOKANNAN PÄIVITYS KÄYNNISSÄ...")));
        QVERIFY(!form.Button1->isVisible());
        // Starting makes this form the current one, shows it, and writes the title as a heading
        // followed by an empty line.
        ProsInfoStart(&form, QStringLiteral("Tietokannan päivitys"));
        QCOMPARE(CurrentProsInfo(), &form);
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Tietokannan päivitys"));
        ProsInfoAdd(&form, QStringLiteral("Päivitys 2007.11"));
        ProsInfoAdd(&form, QStringLiteral("Päivitys 2011.22"));
        const QStringList lines = form.RxRichEdit_show->toPlainText().split(u'\n');
        QCOMPARE(lines, (QStringList{"Tietokannan päivitys", "", "Päivitys 2007.11", "Päivitys 2011.22"}));
        QTextCursor c(form.RxRichEdit_show->document());
        c.movePosition(QTextCursor::Start);
        c.movePosition(QTextCursor::NextCharacter);
        // The first character of the heading is bold and red, while text at the end of the log is
        // blue.
        QVERIFY(c.charFormat().font().bold());
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        c.movePosition(QTextCursor::End);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::blue));
        form.hide();
        // Refreshing shows the form again after it has been hidden.
        ProsInfoRefresh(&form);
        QVERIFY(form.isVisible());
    }
};

VX_TEST_MAIN(TestProgress)
#include "tst_progress.moc"
