#pragma once

#include "repair/asennuspolut.h"

#include <QString>

#include <functional>

class TMainForm;

// Whether the command line asks for a silent repair: a first argument that,
// in upper case, does not hold "/PATH=" (nor "\PATH=", written with a
// backslash).
bool hiljainenKorjausPyydetty(const QString &ensimmainenArgumentti);

// The silent repair of a data folder given on the command line: the tables
// of the folder and of its immediate sub-folders are checked and, when the
// check finds anything, every one of them is rebuilt (each database backed
// up first) with their TIEDOT.DAT marks kept; a sound folder is left as it
// is. A short log is written beside the folder's
// databases ("Tarmelo.log" in the folder). Only that folder is read; no box
// is shown and nothing is asked: every message goes to the log and to
// standard error. 0 when the folder is sound or every table rebuilt with
// no row lost; 1 when the folder is not a data folder, has no tables, or
// anything failed or was lost. `lopuksi` sees the run's window (its list
// and log) before it closes.
int SilentRepair(const QString &kansio, const AsennusPolut &polut, const std::function<void(const TMainForm &)> &lopuksi = {});

// A message of the silent repair that comes before it can start (no
// installation, a copy already running): to standard error.
void HiljainenIlmoitus(const QString &teksti);
