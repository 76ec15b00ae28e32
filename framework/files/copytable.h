#pragma once

#include <QString>

class Table;

// Copies the whole table of `table` (every row, with its key and indexes,
// whatever range or filter the dataset has) to `newName`: a bare name makes
// the copy in the same database, a path "folder/NAME.db" makes it in the
// database of that data folder. An existing target is replaced only when
// `overwrite` is set; the replacement is one transaction, so a failed copy
// leaves the target as it was. The dataset's own state (open or closed,
// current row) is left as it was.
//
// Returns true on success. A failure returns false with its message in
// `error` (when given) and raises nothing.
bool CopyTable(Table &table, const QString &newName, bool overwrite, QString *error = nullptr);
