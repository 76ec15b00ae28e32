/*
 * Checks that Clock reports a fixed moment while a FixedScope lives and, once the scope ends,
 * follows the system clock again within five seconds.
 */
#include "platform/clock/clock.h"

#include <QtTest>

class TestClock : public QObject {
    Q_OBJECT
private slots:
    void fixedTimeIsReturnedUntilReset()
    {
        const QDateTime moment(QDate(2016, 3, 1), QTime(14, 5, 9, 123));
        {
            Clock::FixedScope scope(moment);
            QCOMPARE(Clock::now(), moment);
            QCOMPARE(Clock::today(), QDate(2016, 3, 1));
        }
        QVERIFY(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())) < 5);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
