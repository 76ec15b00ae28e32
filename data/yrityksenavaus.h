#pragma once

#include <QString>

class Database;

// The checks of a company folder when it is opened, each giving the user's
// message of what is wrong and what to do (empty when all is well). Nothing
// is written.

// Before the data version upgrade: the company descriptor TIEDOT.DAT can be
// read and names the payroll data's version, the database opens, and unless
// the folder's note says only this program has written the file since its
// last sound check, its pages are sound (so that a damaged page is found now
// and not when the pay on it is read). With a valid note the page check runs
// beside the work (TaustaTarkistus); sivutTarkistettu tells which.
QString AvausVirheEnnenPaivitysta(const QString &yritysHakemisto, bool &sivutTarkistettu);

// SQLite's quick check of every page of an open company database.
QString SivujenVirhe(Database &db);

// After the upgrade: every table of the company catalogue is in the
// database; the message names those missing.
QString PuuttuvatYritystaulut(Database &db);
