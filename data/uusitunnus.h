#pragma once

#include "data/schema/tablecatalogue.h"

#include <QString>

class Database;

// The number a new row of the table `taulu` (of the connection `tietokanta`) takes in its whole-number
// key `kentta`, which holds the range `alin` .. 2 147 483 647: the largest
// + 1 (`alin` in an empty table); once the largest stands at the top of the
// range, the smallest free number from `alin` up. Throws a DatabaseError
// with a Finnish message when every number of the range is taken.
int UusiTunnus(const QString &taulu, const QString &kentta = QStringLiteral("Tunnus"), int alin = 1,
               const QString &tietokanta = schema::CompanyDatabase);
// The same on an open connection, inside its transaction.
int UusiTunnus(Database &tietokanta, const QString &taulu, const QString &kentta = QStringLiteral("Tunnus"), int alin = 1);

// Whether `tunnus` fits the range of such a key from `alin` up.
bool TunnusAlueella(qint64 tunnus, int alin);
