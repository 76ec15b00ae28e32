#pragma once

#include <QVariantList>
#include <functional>

class QDir;
class Statement;
class TDModVN;

// The installation a benchmark runs in, all of it under `juuri`: the
// registry in settings files of "rekisteri" with the installation's keys on
// the folders "perus", "asetus" and "yritys", the program-wide defaults, the
// log in "loki.xml" and error texts on standard error instead of message
// boxes. The folders' databases are made by the benchmark.
void asennaBenchmarkille(const QDir &juuri);

// Opens `dm` on the company in `juuri`'s "yritys" with every table and the
// pay year; a table that does not open is an exception.
void avaaYritys(TDModVN &dm, const QDir &juuri);

// One row of the prepared INSERT `lisays`, `arvot` bound in order; the
// statement is reset for the next row.
void lisaaRivi(Statement &lisays, const QVariantList &arvot);

// A benchmark's main: runs `runko` offscreen on an installation
// (asennaBenchmarkille) in a fresh temporary folder. Gives the program's exit
// code: 1 when the folder cannot be made or `runko` throws, its message on
// standard error.
int ajaAsennuksessa(int argc, char **argv, const std::function<void(const QDir &juuri)> &runko);
