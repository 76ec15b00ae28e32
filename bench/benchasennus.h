#pragma once

class QDir;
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
