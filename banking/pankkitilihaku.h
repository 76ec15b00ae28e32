#pragma once

#include <QString>

// The `BICKoodi` that the bank-account table `PTILIT` holds for an account
// written as `IBANTilinumero`, read from the database `tietokanta`: the name
// of an open connection ("DBVN") or a data folder. The account text is a bound
// value. Empty unless exactly one account matches. A database error (no
// database in the folder, no table) throws DatabaseError.
QString PankkitilinBIC(const QString &tietokanta, const QString &iban);
