#pragma once

class Database;
class QDir;

// A small base-data database (PerusDB) and settings database (AsetusDB) for
// tests: every catalogue table with a few rows, enough for a new company, the
// pay calculation and the filings to find what they read. The installation's
// real base data is shipped separately.
namespace schema::testdata {

// Chart models with rows: the farm model and the general model 999; every
// other model falls back to 999 (no chart of accounts: that uses 311).
inline constexpr int FarmModel = 311;
inline constexpr int GeneralModel = 999;
// The two years that have calculation data.
inline constexpr int FirstYear = 2016;
inline constexpr int SecondYear = 2017;
// The versions of the farm model's chart of accounts; only the later is copied.
inline constexpr int OldChartVersion = 1;
inline constexpr int ChartVersion = 2;

// Creates the base-data tables in the main database of `db` and fills them,
// in one transaction. The tables must not exist yet.
void buildBaseData(Database &db);
// Creates the settings tables in the main database of `db` with two bank programs.
void buildSettings(Database &db);

// The folders "perus" (base data), "asetus" (settings) and "yritys" (a
// company with every table, all empty) under `root`, made and filled.
void buildDataFolders(const QDir &root);

} // namespace schema::testdata
