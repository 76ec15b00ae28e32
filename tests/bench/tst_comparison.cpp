#include "bench/comparison.h"

#include <QtTest>

// The exit code of a benchmark run by hand tells whether its figures met
// their targets; the test suite's runs at the smallest size fail only on
// what does not depend on the machine's load.
class TstComparison : public QObject {
    Q_OBJECT

private slots:
    // The figures add up in the order they are reported, as in one run.
    void exitCodeFollowsTheFigures()
    {
        qunsetenv("VEXARO_BENCH_PIENIN");
        QCOMPARE(comparison::exitCode(), 0);
        QCOMPARE(comparison::exitCode(false), 1);
        comparison::reportRatio("within its target", 1.9, 2.0, true);
        QCOMPARE(comparison::exitCode(), 0);
        comparison::reportRatio("past its target", 2.1, 2.0, true);
        QCOMPARE(comparison::exitCode(), 1);
        qputenv("VEXARO_BENCH_PIENIN", "1");
        QCOMPARE(comparison::exitCode(), 0);
        QCOMPARE(comparison::exitCode(false), 1);
        comparison::reportRatio("sides read different values", 1.0, 2.0, false);
        QCOMPARE(comparison::exitCode(), 1);
        qunsetenv("VEXARO_BENCH_PIENIN");
    }
};

QTEST_GUILESS_MAIN(TstComparison)
#include "tst_comparison.moc"
