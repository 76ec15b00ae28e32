#pragma once

#include <QString>

// The tables of the maker's programs whose autoincrement field the repair
// tool repairs after a rebuild (compared without regard to letter case).
bool IsAutoIncTable(const QString &taulupolku);

// The AutoInc repair of a table: rows whose autoincrement value is 0 or below
// are moved into KEYVIOL_<table>, in one transaction. -1 for an empty path,
// 0 when the table has no autoincrement field, 1 when it had one (its name in
// `kentta`, the rows moved in `siirretyt`); -2 when the repair failed.
int FixAutoInc(const QString &taulupolku, QString &kentta, int &siirretyt);
