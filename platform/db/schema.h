#pragma once

#include "platform/db/catalogue.h"

#include <QString>
#include <QStringList>

class Database;

// Creating, reading back and changing the structure of tables from their
// catalogue descriptions. A column's declared type keeps its catalogue type and
// size ("ALPHA VARCHAR(50)", "NUMBER REAL", "MEMO TEXT(240)") and gives SQLite
// the matching affinity. Secondary indexes are stored as "<table>.<name>" so
// that names are unique in the file while the program's own name reads back.
// `schema` names an attached database ("PerusDB"); empty means the main one.
namespace Schema {

QString declaredType(const FieldDef &field);
// Reads a declared type back; unknown types are mapped by SQLite's affinity.
FieldDef fieldFromDeclaredType(const QString &name, const QString &declaredType);

// The table name without a file extension ("VN_HENKILOT.DB" -> "VN_HENKILOT").
QString tableName(const QString &name);
QString physicalIndexName(const QString &table, const QString &logicalName);
// "ORDER BY" terms of an index, with the collation that lets SQLite use it.
QString orderTerms(const TableDef &table, const QStringList &fields, bool descending, bool caseInsensitive);

// A descending index whose ascending twin has the same fields is stored only
// as its name and order, an index of no rows ("WHERE 0"): its order is the
// twin's read backwards, rowid too, so a write updates one index, not two.
const IndexDef *ascendingTwin(const TableDef &table, const IndexDef &index);

QStringList createStatements(const TableDef &table);
void createTable(Database &db, const TableDef &table);
bool tableExists(Database &db, const QString &table, const QString &schema = {});
void dropTable(Database &db, const QString &table, const QString &schema = {});
QStringList tableNames(Database &db, const QString &schema = {});
// The table's real structure in the file; a missing table is a DatabaseError (NotFound).
TableDef readTable(Database &db, const QString &table, const QString &schema = {});

void addColumn(Database &db, const QString &table, const FieldDef &field);
bool indexExists(Database &db, const QString &table, const QString &logicalName);
void addIndex(Database &db, const QString &table, const IndexDef &index);
void dropIndex(Database &db, const QString &table, const QString &logicalName);
// Rebuilds the table with the named column replaced by `field` (its type,
// size or name), keeping rows, other columns and indexes; one transaction.
// A value that does not fit the new column fails the whole change.
void changeColumn(Database &db, const QString &table, const QString &column, const FieldDef &field);

} // namespace Schema
