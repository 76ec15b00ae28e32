/*
 * Builds the base-data and settings databases from CSV source folders under a resources folder.
 * sourceFiles pairs each catalogue table with exactly one CSV file, keyed by upper-case table
 * name. build then writes a ".uusi" work file, creating and filling every table through fillTable
 * in one transaction, and renames it over the real database. buildBaseData puts the settings
 * tables from "asetusdb" beside the base-data tables, while buildSettings builds only the settings
 * tables and then rewrites "~/" paths through placeInHome in that same transaction.
 */
#include "data/basedata/basedatabuilder.h"

#include "data/basedata/sourcevalue.h"
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <cstdio>
#include <functional>

namespace basedata {

namespace {

const QString CsvSuffix = QStringLiteral(".csv");
const QString TransposedSuffix = QStringLiteral(".transposed.csv");

// The table a source file name stands for ("Kunta.csv", "X.transposed.csv").
QString tableOfFile(const QString &fileName)
{
    // The transposed suffix is tested first because such names also end in ".csv":
    // "X.transposed.csv" gives "X", and "Kunta.csv" gives "Kunta".
    if (fileName.endsWith(TransposedSuffix, Qt::CaseInsensitive))
        return fileName.chopped(TransposedSuffix.size());
    return fileName.chopped(CsvSuffix.size());
}

// The source file of every table, and an error for a file of no table.
QHash<QString, QFileInfo> sourceFiles(const QString &folder, const QList<TableDef> &tables)
{
    const QDir dir(folder);
    if (!dir.exists())
        throw BaseDataError(QStringLiteral("Perustietojen lähdekansio %1 puuttuu").arg(folder));

    QHash<QString, QFileInfo> files;
    // Sorting by name makes the same offending file be reported first on every run.
    const QFileInfoList found = dir.entryInfoList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : found) {
        const QString table = tableOfFile(info.fileName());
        const auto known = std::find_if(tables.cbegin(), tables.cend(), [&](const TableDef &t) {
            return t.name.compare(table, Qt::CaseInsensitive) == 0;
        });
        if (known == tables.cend())
            throw BaseDataError(QStringLiteral("Lähdetiedostolle %1 ei ole taulua").arg(info.filePath()));
        // Upper-case keys let build find each file by table.name.toUpper() whatever case the file
        // name has. "Kunta.csv" and "Kunta.transposed.csv" both map to one table, so having both
        // is an error.
        const QString key = known->name.toUpper();
        if (files.contains(key))
            throw BaseDataError(QStringLiteral("Taululla %1 on kaksi lähdetiedostoa kansiossa %2").arg(known->name, folder));
        files.insert(key, info);
    }
    // Every table must have a source file; a table without one fails here, before anything is
    // written.
    for (const TableDef &table : tables) {
        if (!files.contains(table.name.toUpper()))
            throw BaseDataError(QStringLiteral("Taulun %1 lähdetiedosto puuttuu kansiosta %2").arg(table.name, folder));
    }
    return files;
}

// Positions of the source columns in the table; unknown and repeated columns are errors.
QList<int> columnPositions(const TableDef &table, const SourceTable &source)
{
    QList<int> positions;
    QSet<int> seen;
    for (const QString &column : source.columns) {
        const int position = table.fieldIndex(column);
        if (position < 0)
            throw BaseDataError(QStringLiteral("%1: taulussa %2 ei ole kenttää %3").arg(source.filePath, table.name, column));
        // A column named twice in the header would bind one field twice in the insert, so it is
        // rejected.
        if (seen.contains(position))
            throw BaseDataError(QStringLiteral("%1: kenttä %2 on kahdesti").arg(source.filePath, column));
        seen.insert(position);
        positions << position;
    }
    return positions;
}

void fillTable(Database &db, const TableDef &table, const QFileInfo &file)
{
    // Transposed sources hold one record per column, so errors name the record number (r + 1).
    // Plain sources name the source line instead.
    const bool transposed = file.fileName().endsWith(TransposedSuffix, Qt::CaseInsensitive);
    const SourceTable source = readSourceTable(file.filePath(), transposed);
    const QList<int> positions = columnPositions(table, source);

    QStringList names;
    QStringList marks;
    for (int position : positions) {
        names << quoteIdentifier(table.fields.at(position).name);
        marks << QStringLiteral("?");
    }
    Statement insert = db.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteIdentifier(table.name), names.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", "))));
    for (qsizetype r = 0; r < source.rows.size(); ++r) {
        const SourceRow &row = source.rows.at(r);
        const QString place = transposed
            ? QStringLiteral("%1, tietue %2").arg(source.filePath).arg(r + 1)
            : QStringLiteral("%1, rivi %2").arg(source.filePath).arg(row.line);
        // The prepared insert is reused for every row; reset clears the previous execution before
        // new values are bound.
        insert.reset();
        for (qsizetype c = 0; c < positions.size(); ++c) {
            const FieldDef &field = table.fields.at(positions.at(c));
            // Bind positions are 1-based, and row.values index c matches source.columns index c,
            // which matches positions index c.
            insert.bind(int(c) + 1, toStorageValue(sourceValue(field, row.values.at(c), place)));
        }
        try {
            insert.execute();
        } catch (const DatabaseError &e) {
            // A constraint or type failure from the database is rethrown with the file and row, so
            // the faulty source line can be found.
            throw BaseDataError(QStringLiteral("%1: %2").arg(place, e.message()));
        }
    }
}

// Builds the database of `tables` from `sourceFolder` into `targetFolder`;
// `finish` completes it in the same transaction.
void build(const QList<TableDef> &tables, const QHash<QString, QFileInfo> &files, const QString &targetFolder,
           const std::function<void(Database &)> &finish = {})
{
    if (!QDir().mkpath(targetFolder))
        throw BaseDataError(QStringLiteral("Kansiota %1 ei voi luoda").arg(targetFolder));
    const QString finalPath = QDir(targetFolder).filePath(Database::FileName);
    // The new database is built under another name so the existing one stays readable until the
    // final rename. Leftovers of an interrupted build, including its -wal and -shm files, are
    // removed first.
    const QString workPath = finalPath + QStringLiteral(".uusi");
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(workPath + suffix);

    try {
        Database db;
        db.openFile(workPath);
        // All created tables, their rows and the finish step are committed together or not at all.
        Transaction transaction(db);
        for (const TableDef &table : tables) {
            Schema::createTable(db, table);
            fillTable(db, table, files.value(table.name.toUpper()));
        }
        if (finish)
            finish(db);
        transaction.commit();
        // The programs read the file without writing it; in the rollback
        // journal mode they need no write access to its folder.
        db.scalar(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
        db.close();
    } catch (...) {
        // On any failure the partial work file and its journals are deleted and the error is
        // passed on. The existing database is left as it was.
        for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(workPath + suffix);
        throw;
    }

    // rename() replaces the old database in one step; journal files of the
    // old one must not be applied to the new.
    for (const QString &suffix : {QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(finalPath + suffix);
    // If the rename fails, the finished work file is dropped and the old database stays in place.
    if (std::rename(QFile::encodeName(workPath).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        QFile::remove(workPath);
        throw BaseDataError(QStringLiteral("Tietokantaa %1 ei voi korvata").arg(finalPath));
    }
}

QString sourceFolder(const QString &resourcesFolder, const QString &name)
{
    return QDir(resourcesFolder).filePath(name);
}

} // namespace

void buildBaseData(const QString &resourcesFolder, const QString &targetFolder)
{
    QHash<QString, QFileInfo> files = sourceFiles(sourceFolder(resourcesFolder, QStringLiteral("perusdb")),
                                                  schema::baseDataTables());
    const QHash<QString, QFileInfo> templates = sourceFiles(sourceFolder(resourcesFolder, QStringLiteral("asetusdb")),
                                                            schema::settingsTables());
    // The base-data database also carries the settings tables, filled from the "asetusdb" sources.
    files.insert(templates);
    build(schema::baseDataTables() + schema::settingsTables(), files, targetFolder);
}

void buildSettings(const QString &resourcesFolder, const QString &targetFolder)
{
    // placeInHome runs before the commit, so the "~/" paths are already expanded in the committed
    // file.
    build(schema::settingsTables(),
          sourceFiles(sourceFolder(resourcesFolder, QStringLiteral("asetusdb")), schema::settingsTables()),
          targetFolder, [](Database &db) { placeInHome(db); });
}

void placeInHome(Database &db, const QString &schemaName)
{
    // The settings table "OR_Pohj" is qualified with the given schema name, so the update can
    // target an attached database.
    const QString table = quoteIdentifier(schemaName) + u'.' + quoteIdentifier(schema::settingsTable(QStringLiteral("OR_Pohj"))->name);
    // substr is 1-based. With home "/home/u", "~/pohjat/a.rtf" becomes "/home/u" ||
    // "/pohjat/a.rtf" = "/home/u/pohjat/a.rtf". Paths not starting with "~/" are left unchanged.
    Statement update = db.prepare(QStringLiteral("UPDATE %1 SET MAPolku = ? || substr(MAPolku, 2) "
                                                 "WHERE substr(MAPolku, 1, 2) = '~/'").arg(table));
    update.bind(1, QDir::homePath());
    update.execute();
}

} // namespace basedata
