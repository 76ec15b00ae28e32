#include "framework/controls/popupcal.h"
#include "framework/controls/pvmedit.h"
#include "platform/clock/clock.h"

#include <QTest>
#include "testimain.h"

class TestPopUpCal : public QObject {
    Q_OBJECT
private:
    TPvmEdit *m_edit = nullptr;
    QWidget m_window;

    TPopUpCal *openOn(const QDate &date)
    {
        m_edit->setDate(date);
        m_edit->showCalendar();
        TPopUpCal *cal = TPopUpCal::instance();
        return cal;
    }

private slots:
    void initTestCase()
    {
        m_edit = new TPvmEdit(&m_window);
        m_edit->setShowPopupCal(true);
        m_window.resize(200, 60);
        m_window.show();
    }

    void keys_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<QDate>("result");
        QTest::newRow("left") << QDate(2027, 3, 1) << int(Qt::Key_Left) << QDate(2027, 2, 28);
        QTest::newRow("right") << QDate(2027, 2, 28) << int(Qt::Key_Right) << QDate(2027, 3, 1);
        QTest::newRow("up") << QDate(2027, 3, 15) << int(Qt::Key_Up) << QDate(2027, 3, 8);
        QTest::newRow("down") << QDate(2027, 3, 29) << int(Qt::Key_Down) << QDate(2027, 4, 5);
        QTest::newRow("page down by days of month") << QDate(2027, 1, 31) << int(Qt::Key_PageDown) << QDate(2027, 3, 3);
        QTest::newRow("page up by days of previous month") << QDate(2027, 3, 31) << int(Qt::Key_PageUp) << QDate(2027, 3, 3);
        QTest::newRow("home a year forward") << QDate(2027, 3, 15) << int(Qt::Key_Home) << QDate(2028, 3, 15);
        QTest::newRow("end a year back") << QDate(2027, 3, 15) << int(Qt::Key_End) << QDate(2026, 3, 15);
    }
    void keys()
    {
        QFETCH(QDate, start);
        QFETCH(int, key);
        QFETCH(QDate, result);
        TPopUpCal *cal = openOn(start);
        QTest::keyClick(cal, Qt::Key(key));
        QCOMPARE(cal->selectedDate(), result);
        QTest::keyClick(cal, Qt::Key_Escape);
        QCOMPARE(m_edit->date(), start);
    }

    void weekNumbers_data()
    {
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QList<int>>("weeks");
        QTest::newRow("January 2027") << QDate(2027, 1, 1) << QList<int>{53, 1, 2, 3, 4, 5};
        QTest::newRow("January 2026") << QDate(2026, 1, 1) << QList<int>{1, 2, 3, 4, 5, 6};
        QTest::newRow("December 2024") << QDate(2024, 12, 1) << QList<int>{48, 49, 50, 51, 52, 1};
    }
    void weekNumbers()
    {
        QFETCH(QDate, month);
        QFETCH(QList<int>, weeks);
        TPopUpCal *cal = openOn(month);
        for (int row = 0; row < 6; ++row)
            QCOMPARE(cal->weekNumberOfRow(row), weeks[row]);
        cal->hide();
    }

    void mondayFirstCells()
    {
        TPopUpCal *cal = openOn(QDate(2027, 1, 1));   // a Friday
        QCOMPARE(cal->cellOf(QDate(2027, 1, 1)), 5);
        QCOMPARE(cal->dateAt(4), QDate());
        QCOMPARE(cal->dateAt(35), QDate(2027, 1, 31));
        QCOMPARE(cal->dateAt(36), QDate());
        cal->hide();
    }

    void mouseSelectsAndTakesDay()
    {
        TPopUpCal *cal = openOn(QDate(2027, 1, 1));
        const QRect cell = cal->cellRect(cal->cellOf(QDate(2027, 1, 20)));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cell.center());
        QVERIFY(!cal->isVisible());
        QCOMPARE(m_edit->date(), QDate(2027, 1, 20));
    }

    void arrowButtonsPage()
    {
        TPopUpCal *cal = openOn(QDate(2027, 1, 31));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->nextButtonRect().center());
        QCOMPARE(cal->selectedDate(), QDate(2027, 3, 3));
        QTest::mouseClick(cal, Qt::LeftButton, {}, cal->previousButtonRect().center());
        QCOMPARE(cal->selectedDate(), QDate(2027, 2, 3));
        QVERIFY(cal->isVisible());
        cal->hide();
    }

    void readOnlyEditOpensNoCalendar()
    {
        TPopUpCal::instance()->hide();
        m_edit->setReadOnly(true);
        m_edit->showCalendar();
        QVERIFY(!TPopUpCal::instance()->isVisible());
        m_edit->setReadOnly(false);
    }
};

VX_TEST_MAIN(TestPopUpCal)
#include "tst_popupcal.moc"
