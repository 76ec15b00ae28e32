#pragma once

// The template report engine's side of the benchmarks that time it: a
// template filled over a dataset, the engine made and run within the timing.

#include "printing/dbfreereporter.h"

#include <QByteArray>
#include <QElapsedTimer>

class Dataset;

// `pohja` filled in RTF markup by an engine made for it over `dataset`: the
// nanoseconds the engine's making and its filling took; the report goes to
// `raportti`.
inline qint64 taytaPohja(const QByteArray &pohja, Dataset &dataset, QByteArray &raportti)
{
    QElapsedTimer aika;
    aika.start();
    TDbFreeReporter raportoija;
    raportoija.AddDataSet(&dataset);
    raportti = raportoija.Process(pohja, TFreeReporter::Markup::Rtf);
    return aika.nsecsElapsed();
}
