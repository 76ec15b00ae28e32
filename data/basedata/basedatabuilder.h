#pragma once

#include "data/basedata/sourcetable.h"

#include <QString>

class Database;

// Builds the databases that come with the installation from their readable
// source in the resources folder:
//   <resources>/perusdb/<table>.csv   the base data (PerusDB), one file a table
//   <resources>/asetusdb/<table>.csv  the settings (AsetusDB)
// A file named <table>.transposed.csv holds its table one column a line.
// Tables and columns come from the schema catalogue; every catalogue table
// needs its source file, and a source file or column the catalogue does not
// know is an error, as is a value that does not fit its column.
namespace basedata {

// Builds "tietokanta.sqlite" of the base-data folder `targetFolder`: every
// base-data table, and the settings template tables that start-up copies
// from the base data into a settings folder that lacks them. The folder is
// created when missing. The database is built beside the old one and takes
// its place only when complete, so a failed build leaves the folder as it
// was. Throws BaseDataError (or DatabaseError) on failure.
void buildBaseData(const QString &resourcesFolder, const QString &targetFolder);

// Builds "tietokanta.sqlite" of the settings folder `targetFolder` in the
// same way; the bank programs' folders given as "~/..." become folders in
// the home of the user who builds them (placeInHome).
void buildSettings(const QString &resourcesFolder, const QString &targetFolder);

// Puts the bank programs' payment-file folders of the settings table OR_Pohj
// of `schemaName` that start with "~/" into the user's home.
void placeInHome(Database &db, const QString &schemaName = QStringLiteral("main"));

} // namespace basedata
