#pragma once

#include <QList>

class Database;

// The writes of the basic-data window that change several rows at once, each
// one transaction on the company database `db`: all of it is written or none.

// Deletes the calculation data and the pay types of `vuosi`, and its
// collection links when `kerailylajit` (an older company may lack their table).
void PoistaPalkkavuodenTiedot(Database &db, int vuosi, bool kerailylajit);

// Replaces the links of the collection kind `klTunnus` in `vuosi` with the
// pay types `plNumerot`, in their order.
void TallennaKerailylajinPalkkalajit(Database &db, int vuosi, int klTunnus, const QList<int> &plNumerot);
