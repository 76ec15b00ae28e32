#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Database;

// The identity of a diary event: given once, when the event is first stored
// on any computer (the entry windows, the scale station), and carried with
// it by the exchange between computers, so that a file merged twice adds
// each event once. "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
// An event an earlier version stored without one keeps none: it cannot be
// told from the same event typed again on the master.
namespace tapahtumatunniste {

QString uusi();

// Whether a stored value is no identity (empty or missing).
bool puuttuu(const QVariant &arvo);

// Keeps the identities of the events of VN_PK (as `p`) that `ehto` ("WHERE
// ..." with its values) chooses as deleted at `aika` in VN_PK_Siirtotila, so
// that a scale computer's export carries the deletions, with their time, to
// the master. Run in the transaction that deletes them, before the delete.
void merkitsePoistetuiksi(Database &db, const QDateTime &aika, const QString &ehto, const QVariantList &arvot);

} // namespace tapahtumatunniste
