#pragma once

#include <QString>

// The checks of the company database's structure made at every opening after
// the upgrade: the bank accounts' columns, the diary's structure, the
// register of payment files' columns (TaydennaTaulunRakenne), the TyEL
// lower limits, the company row's key, the catalogue's indexes and tables.
// They share one connection, for a connection reads the whole schema when it
// opens. A check that fails is reported and the company opens as it is; the
// message given back (empty when none) stops the opening: the database cannot
// be opened, or tables of the catalogue are missing.
QString TarkistaRakenne(const QString &yritysHakemisto, const QString &perusHakemisto);
