#pragma once

#include <QString>

class Database;

// The version of a diary event as the exchange tells them apart: its
// figures (what the scale computer recorded and priced) with its change
// time, which every save of an entry window or the station sets. Two copies
// of one event with the same version are the same edit of it, wherever
// they are; an edit made later, even back to earlier figures, is another.
namespace tapahtumaversio {

// Makes the SQL functions of this file known to the connection:
// "vx_versio(...)", the version of the values given, as 16 hexadecimal
// digits; and "vx_tiiviste(...)", the SHA-256 digest of the figures with
// which an earlier build recorded an import (VN_PK_Siirtotila).
void lisaaFunktiot(Database &db);

// The version of the event `a` (a table's alias) in SQL.
QString versio(const QString &a);
// The figures of the event `a` as an earlier build digested them, in SQL.
QString aiempiTiiviste(const QString &a);
// The condition that the events `a` and `b` record the same work: their
// figures but the price, so that copies priced by different price lists
// agree; with `hinnoin`, where the scale's price is the event's, the price too.
QString samaTyo(const QString &a, const QString &b, bool hinnoin);

} // namespace tapahtumaversio
