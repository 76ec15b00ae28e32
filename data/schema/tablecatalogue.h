#pragma once

#include "platform/db/catalogue.h"

#include <QList>
#include <QString>

// The catalogue of every table the payroll creates or reads: the company
// tables (one database a company folder), the shared base data and the
// settings. Tables are created, checked and upgraded from these descriptions,
// and SQL takes its table and column names only from here.
namespace schema {

// Connection names of the three databases.
inline const QString CompanyDatabase = QStringLiteral("DBVN");
inline const QString BaseDataDatabase = QStringLiteral("PerusDB");
inline const QString SettingsDatabase = QStringLiteral("AsetusDB");

// The company tables in the order a new company's tables are created.
const QList<TableDef> &companyTables();
// The base-data tables the payroll reads or copies.
const QList<TableDef> &baseDataTables();
// The tables of the settings database.
const QList<TableDef> &settingsTables();

// The tables of the bookkeeping program that the payroll reads and writes
// but never creates: the posting table, the voucher types, the chart of
// accounts and the VAT rates. They are in the company database, or in the
// database of the company's "stv" folder while the next fiscal year's
// bookkeeping is kept there.
const QList<TableDef> &bookkeepingTables();

// The company's work tables of the diary's quantities per worker: made
// anew by each run of that printout, never with a new company.
const QList<TableDef> &diaryWorkTables();

// Look-ups by table name, without regard to case; nullptr for an unknown name.
const TableDef *companyTable(const QString &name);
const TableDef *baseDataTable(const QString &name);
const TableDef *settingsTable(const QString &name);
const TableDef *bookkeepingTable(const QString &name);
const TableDef *diaryWorkTable(const QString &name);

// The data module's persistent fields of a company table where their order
// differs from the physical one: code that walks a table's fields by position
// walks this list. Lookup and calculated fields are not stored columns.
enum class PersistentFieldKind { Data, Lookup, Calculated };

struct PersistentField {
    QString name;
    PersistentFieldKind kind = PersistentFieldKind::Data;
};

// Empty for a table whose fields are walked in their physical order.
QList<PersistentField> persistentFieldOrder(const QString &table);

// The columns the data version upgrade adds to an older company's table where
// their type or size differs from the creation layout (PTILIT,
// MR_YRITYSTIEDOT, VN_PalkkaRivit), in the upgrade's order, with the types
// the upgrade writes. Empty for any other table.
QList<FieldDef> upgradeColumns(const QString &table);

// The company tables as a company at an older data version ("2004.11") has
// them, the columns and types the upgrade steps start from; the current data
// version gives companyTables() with the upgrade's own column types.
QList<TableDef> companyTablesAt(const QString &version);

} // namespace schema
