// The scale line's parser fed one character at a time, as a slow serial line
// gives them, by a scale that ends its lines with CR alone: no reading ever
// completes, and each character must cost the same however much came before.
// Beside it, a bare loop over the same characters. The figure is the growth
// of the parser's time from N to 2N characters; target under 2.5 (linear
// growth is 2). Full size 400 000 characters; VEXARO_BENCH_PIENIN runs 40 000.
// The exit code is 1 when the figure misses its target in a run at full size.
#include "comparison.h"

#include "diary/scale/vaakajasennin.h"

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

namespace {

QString syote(int merkkeja)
{
    const QString rivi = QStringLiteral("  12.34 kg\r");
    QString s;
    s.reserve(merkkeja);
    while (s.size() < merkkeja)
        s += rivi;
    s.truncate(merkkeja);
    return s;
}

// Nanoseconds to feed `s` one character at a time; `summa` gets what it read.
qint64 syota(const QString &s, double &summa)
{
    TVaakaJasennin j;
    QElapsedTimer kello;
    kello.start();
    for (QChar c : s) {
        const TVaakaJasennin::Tulos t = j.lisaa(QString(c));
        summa += t.rivit.size() + (t.ilmanRivinloppua ? 1 : 0);
    }
    summa += j.puskuri().size() > TVaakaJasennin::MaxRivi ? 1e9 : 0;
    return kello.nsecsElapsed();
}

qint64 silmukka(const QString &s, double &summa)
{
    QElapsedTimer kello;
    kello.start();
    qint64 n = 0;
    for (QChar c : s) {
        const QString yksi(c);
        n += yksi.at(0) == u'\r';
    }
    summa += double(n);
    return kello.nsecsElapsed();
}

} // namespace

int main()
{
    const int n = qEnvironmentVariableIsSet("VEXARO_BENCH_PIENIN") ? 40000 : 400000;
    const QString pieni = syote(n / 2);
    const QString iso = syote(n);
    const comparison::Result puolet = comparison::pairs(
        5, [&](int, double &summa) { return syota(pieni, summa); }, [&](int, double &summa) { return silmukka(pieni, summa); });
    const comparison::Result koko = comparison::pairs(
        5, [&](int, double &summa) { return syota(iso, summa); }, [&](int, double &summa) { return silmukka(iso, summa); });
    std::printf("%-40s parser %9.3f ms  bare loop %9.3f ms\n", qPrintable(QStringLiteral("%1 characters").arg(n / 2)),
                puolet.layerMs, puolet.rawMs);
    std::printf("%-40s parser %9.3f ms  bare loop %9.3f ms\n", qPrintable(QStringLiteral("%1 characters").arg(n)),
                koko.layerMs, koko.rawMs);
    // The buffer never held more than a line's worth: no 1e9 in the sums.
    comparison::reportRatio("growth from N to 2N characters", koko.layerMs / puolet.layerMs, 2.5,
                            koko.layerSum < 1e9 && puolet.layerSum < 1e9);
    return comparison::exitCode();
}
