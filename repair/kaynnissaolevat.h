#pragma once

#include <QString>
#include <QStringList>

// Programs that may hold a data folder's database while it is repaired: this
// system's payroll program and the other programs of the maker's
// installation. The silent repair does not look for the three bookkeeping
// programs.
QStringList estavatOhjelmat(bool hiljainen);

// The process folder the check looks in: the system's "/proc" unless
// another was set (a test gives it the processes it is to see).
QString prosessikansio();
void asetaProsessikansio(const QString &kansio);

// True when a running process's program file name or whole program path, or
// its argv[0], without a ".exe" ending, equals `nimi` without regard to letter
// case. `proc` is the process folder to look in.
bool IsProgramRunning(const QString &nimi, const QString &proc = prosessikansio());

// The running-program message for the running ones of `ohjelmat`; empty when
// none runs.
QString kaynnissaViesti(const QStringList &ohjelmat, const QString &proc = prosessikansio());
