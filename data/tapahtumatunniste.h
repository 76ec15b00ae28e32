#pragma once

#include <QString>
#include <QVariant>

class Database;

// The identity of a diary event: given once, when the event is first stored
// on any computer (the entry windows, the scale station), and carried with
// it by the exchange between computers, so that a file merged twice adds
// each event once. "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in capitals.
namespace tapahtumatunniste {

QString uusi();

// Whether a stored value is no identity (empty or missing).
bool puuttuu(const QVariant &arvo);

// Gives every event of the company's diary that has no identity one of its
// own, in one transaction (events stored before every path gave one);
// returns how many were given.
int annaPuuttuville(Database &db);

// The statement choosing the events without an identity, for its plan.
QString puuttuvatLause();

} // namespace tapahtumatunniste
