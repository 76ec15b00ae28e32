#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <functional>

// Timings of the two sides of a benchmark, the dataset layer and the SQLite
// C API, done in the same run.
namespace comparison {

// One side's run of pair `pair`: its own time in nanoseconds; it adds what
// it read to `sum`.
using Side = std::function<qint64(int pair, double &sum)>;

struct Result {
    double layerMs = 0;   // medians
    double rawMs = 0;
    double layerSum = 0;
    double rawSum = 0;
    double ratio() const { return rawMs > 0 ? layerMs / rawMs : 0; }
};

// Runs `count` pairs of the two sides, each pair in the other order than the
// one before, and takes each side's median.
Result pairs(int count, const Side &layer, const Side &raw);
double median(QList<double> values);

// Prints one figure: the two sides, their ratio against `target`, PASS or
// FAIL; the checksums of the two sides must agree.
void report(const char *name, const Result &result, double target);
// Prints a figure of its own with its target, PASS or FAIL. A FAIL is kept
// for exitCode().
void reportRatio(const char *name, double ratio, double target, bool sumsAgree);
// What a benchmark's main returns, `ok` being its own checks: 1 when they
// failed or two sides' checksums differed; 1 too when a figure missed its
// target, unless the run is at the smallest size (VEXARO_BENCH_PIENIN), whose
// timings on a busy machine only inform.
int exitCode(bool ok = true);

// The process's peak resident memory in kilobytes (ru_maxrss).
long peakMemoryKb();
// Runs this program again in a fresh process with `arguments`; its standard
// output. A child that fails ends this program too.
QByteArray runChild(const QStringList &arguments);

} // namespace comparison
