#include "comparison.h"

#include <QCoreApplication>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace comparison {

Result pairs(int count, const Side &layer, const Side &raw)
{
    QList<double> layerTimes;
    QList<double> rawTimes;
    Result result;
    for (int pair = 0; pair < count; ++pair) {
        const auto runLayer = [&] { layerTimes << double(layer(pair, result.layerSum)) / 1e6; };
        const auto runRaw = [&] { rawTimes << double(raw(pair, result.rawSum)) / 1e6; };
        if (pair % 2 == 0) {
            runLayer();
            runRaw();
        } else {
            runRaw();
            runLayer();
        }
    }
    result.layerMs = median(layerTimes);
    result.rawMs = median(rawTimes);
    return result;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const qsizetype middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

// What the figures reported so far found.
struct Findings {
    bool targetMissed = false;
    bool sumsDiffered = false;
};

Findings &findings()
{
    static Findings found;
    return found;
}

} // namespace

void reportRatio(const char *name, double ratio, double target, bool sumsAgree)
{
    if (!sumsAgree)
        findings().sumsDiffered = true;
    else if (!(ratio <= target))
        findings().targetMissed = true;
    std::printf("%-34s ratio %8.2fx  target <= %4.4gx  %s\n", name, ratio, target,
                !sumsAgree ? "FAIL (checksums differ)" : ratio <= target ? "PASS" : "FAIL");
}

void report(const char *name, const Result &result, double target)
{
    std::printf("%-34s dataset layer %10.3f ms  raw SQLite %9.3f ms  checksums %.2f %.2f\n", name, result.layerMs,
                result.rawMs, result.layerSum, result.rawSum);
    reportRatio(name, result.ratio(), target, result.layerSum == result.rawSum);
    std::fflush(stdout);
}

int exitCode(bool ok)
{
    if (!ok || findings().sumsDiffered)
        return 1;
    return findings().targetMissed && !qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN") ? 1 : 0;
}

long peakMemoryKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QByteArray runChild(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(QCoreApplication::applicationFilePath()),
                     qPrintable(arguments.join(u' ')));
        std::exit(3);
    }
    return child.readAllStandardOutput();
}

} // namespace comparison
