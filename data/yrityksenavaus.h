#pragma once

#include <QString>

// The checks of a company folder when it is opened, each giving the user's
// message of what is wrong and what to do (empty when all is well). Nothing
// is written.

// Before the data version upgrade: the company descriptor TIEDOT.DAT can be
// read and names the payroll data's version, and the database's pages are
// sound (SQLite's quick check, so that a damaged page is found now and not
// when the pay on it is read).
QString AvausVirheEnnenPaivitysta(const QString &yritysHakemisto);

// After the upgrade: every table of the company catalogue is in the
// database; the message names those missing.
QString PuuttuvatYritystaulut(const QString &yritysHakemisto);
