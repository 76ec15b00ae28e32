#pragma once

#include <QMap>
#include <QStringList>

class Database;

// The unit prices of the yearly pay types (benefits and tax-free
// allowances) that the base data's yearly values (`VN_Vuosiarvot`) give.

// Sets the unit prices of the yearly pay types of `vuosi` in the company
// database `db` (the base data attached as "PerusDB"), each from the nearest
// year up to `vuosi` that has a value; a pay type the year lacks is left
// alone. Writes in the caller's transaction. Answers the names of the prices
// taken from an earlier year, by that year; empty when all are the year's own.
// A database error propagates.
QMap<int, QStringList> AsetaVuodenHinnat(Database &db, int vuosi);
