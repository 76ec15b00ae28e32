#pragma once

#include <QString>
#include <QStringList>

// The command line's switches and the starting of the installation's other
// programs.

// The first parameter that qualifies: it begins with one of `chars` and is
// longer than one character (when `chars` is not empty), and contains `name`
// after its first character (case ignored). Gives the text after its first
// "=" (the whole parameter without one); empty when none qualifies.
QString GetSwitchValue(const QString &name, const QString &chars, const QStringList &parameters);
// The same over this program's command line.
QString GetSwitchValue(const QString &name, const QString &chars);

// The company folder of the "\PATH=" switch, made canonical; empty without
// the switch.
QString GetPathSwitch(const QStringList &parameters);

// Starts the program `file` of the program folder (OhjelmaHakemisto; a plain
// file name only) with `parameters` as separate arguments in the working
// folder `dir`. A program that is missing or does not start is logged as an
// error and gives false with the reason in `error`; only when it started does
// `terminate` end this program.
bool RunProgram(const QString &file, const QStringList &parameters, const QString &dir, bool terminate,
                QString *error = nullptr);
// RunProgram with "\PATH=" + dir (when dir is given) and, with addStart,
// "\START=" + this program's file; dir is also the working folder.
bool RunSiblingProgram(const QString &file, const QString &dir, bool addStart, bool terminate,
                       QString *error = nullptr);
