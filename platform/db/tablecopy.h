#pragma once

#include <QString>
#include <QStringList>

class Database;
class Dataset;

// Copies of whole tables, each written in one transaction so that a failure
// leaves the target as it was.
namespace TableCopy {

// Replaces `table` in `db` with the data fields (except `excluded`) and the
// visible rows of `source`. A Table source also gives its key and indexes.
void datasetToTable(Dataset &source, Database &db, const QString &table, const QStringList &excluded = {});

// Writes `table` of `db` with its indexes into a database file of its own at
// `filePath`, replacing that file.
void exportTable(Database &db, const QString &table, const QString &filePath);

// Replaces `table` of `db` with the table of that name in the standalone
// file (or the file's only table).
void importTable(const QString &filePath, Database &db, const QString &table);

} // namespace TableCopy
