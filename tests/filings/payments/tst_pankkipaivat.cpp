/*
 * Tests bank-day date rules with the clock fixed at noon on Thursday 15 June 2017.
 * SeuraavaPankkipaiva(k, paiva) moves a date onto a bank day, and LaskePaivat(veloitus, palkka)
 * adjusts a debit date and a pay date in place. The tables show weekends skipped, the debit on the
 * bank day before the pay date, and no result before today.
 */
#include "filings/payments/pankkipaivat.h"
#include "platform/clock/clock.h"

#include <QtTest>

// Today is Thursday 15 June 2017 in every case.
class TstPankkipaivat : public QObject {
    Q_OBJECT
private slots:
    // Runs before each row, so the setFixed in eiEnnenTanaan lasts only until cleanup.
    void init() { Clock::setFixed(QDateTime(QDate(2017, 6, 15), QTime(12, 0))); }
    void cleanup() { Clock::reset(); }

    void seuraavaPankkipaiva_data()
    {
        // With k 0 a weekday is kept and a weekend day moves to Monday; with k 1 the result is the
        // bank day after paiva.
        QTest::addColumn<int>("k");
        QTest::addColumn<QDate>("paiva");
        QTest::addColumn<QDate>("tulos");
        QTest::newRow("Friday stays") << 0 << QDate(2017, 6, 16) << QDate(2017, 6, 16);
        QTest::newRow("Saturday to Monday") << 0 << QDate(2017, 6, 17) << QDate(2017, 6, 19);
        QTest::newRow("Sunday to Monday") << 0 << QDate(2017, 6, 18) << QDate(2017, 6, 19);
        QTest::newRow("Friday plus one") << 1 << QDate(2017, 6, 16) << QDate(2017, 6, 19);
        QTest::newRow("Monday plus one") << 1 << QDate(2017, 6, 19) << QDate(2017, 6, 20);
    }
    void seuraavaPankkipaiva()
    {
        QFETCH(int, k);
        QFETCH(QDate, paiva);
        QFETCH(QDate, tulos);
        QCOMPARE(SeuraavaPankkipaiva(k, paiva), tulos);
    }

    // Debit and pay date of one pay: its own payment date for both, or a
    // common debit date with the pay's own date.
    void laskePaivat_data()
    {
        // Rows with equal veloitus and palkka use the payment's own date; the last two give a
        // separate common debit date.
        QTest::addColumn<QDate>("veloitus");
        QTest::addColumn<QDate>("palkka");
        QTest::addColumn<QDate>("veloitusTulos");
        QTest::addColumn<QDate>("palkkaTulos");
        // Saturday 24: the pay date moves back to Friday 23, and the debit to Thursday 22, the
        // bank day before it.
        QTest::newRow("pay date Saturday: debit Thursday, pay Friday")
            << QDate(2017, 6, 24) << QDate(2017, 6, 24) << QDate(2017, 6, 22) << QDate(2017, 6, 23);
        QTest::newRow("pay date Sunday: debit Thursday, pay Friday")
            << QDate(2017, 6, 25) << QDate(2017, 6, 25) << QDate(2017, 6, 22) << QDate(2017, 6, 23);
        QTest::newRow("pay date Monday: debit the Friday before")
            << QDate(2017, 6, 26) << QDate(2017, 6, 26) << QDate(2017, 6, 23) << QDate(2017, 6, 26);
        QTest::newRow("pay date Wednesday: debit Tuesday")
            << QDate(2017, 6, 21) << QDate(2017, 6, 21) << QDate(2017, 6, 20) << QDate(2017, 6, 21);
        QTest::newRow("pay date tomorrow: debit today")
            << QDate(2017, 6, 16) << QDate(2017, 6, 16) << QDate(2017, 6, 15) << QDate(2017, 6, 16);
        // A pay date already past is paid tomorrow and debited today, never earlier.
        QTest::newRow("pay date yesterday: debit today, pay tomorrow")
            << QDate(2017, 6, 14) << QDate(2017, 6, 14) << QDate(2017, 6, 15) << QDate(2017, 6, 16);
        QTest::newRow("pay date today: debit today, pay tomorrow")
            << QDate(2017, 6, 15) << QDate(2017, 6, 15) << QDate(2017, 6, 15) << QDate(2017, 6, 16);
        QTest::newRow("pay date Monday after the weekend: debit Friday before it")
            << QDate(2017, 6, 19) << QDate(2017, 6, 19) << QDate(2017, 6, 16) << QDate(2017, 6, 19);
        // A weekend common date moves forward to Monday 19, not back.
        QTest::newRow("common date Sunday: debit Monday")
            << QDate(2017, 6, 18) << QDate(2017, 6, 20) << QDate(2017, 6, 19) << QDate(2017, 6, 20);
        // Common date 23 is after pay date 21, so pay moves to the bank day after the debit,
        // Monday 26.
        QTest::newRow("common date after the pay date: pay the next bank day")
            << QDate(2017, 6, 23) << QDate(2017, 6, 21) << QDate(2017, 6, 23) << QDate(2017, 6, 26);
    }
    void laskePaivat()
    {
        QFETCH(QDate, veloitus);
        QFETCH(QDate, palkka);
        QFETCH(QDate, veloitusTulos);
        QFETCH(QDate, palkkaTulos);
        // Both arguments are changed in place.
        LaskePaivat(veloitus, palkka);
        QCOMPARE(veloitus, veloitusTulos);
        QCOMPARE(palkka, palkkaTulos);
    }

    // A weekend pay date close to today is not moved before today.
    void eiEnnenTanaan()
    {
        Clock::setFixed(QDateTime(QDate(2017, 6, 16), QTime(12, 0))); // a Friday
        QDate veloitus(2017, 6, 18);
        QDate palkka(2017, 6, 18);
        LaskePaivat(veloitus, palkka);
        // As in the Sunday row, pay would go back to Friday 16 and the debit to Thursday 15; today
        // limits the debit to 16, so both dates end up on 16.
        QCOMPARE(veloitus, QDate(2017, 6, 16));
        QCOMPARE(palkka, QDate(2017, 6, 16));
    }
};

QTEST_GUILESS_MAIN(TstPankkipaivat)
#include "tst_pankkipaivat.moc"
