/*
 * Helpers for the company database file in a company folder, used beside TIEDOT.DAT's file lists.
 * Each routine opens its own Database on the folder, lists the tables from sqlite_master, and lets
 * the database go when it returns. PoistaTyhjaYrityskanta asks YrityskannanTaulut whether any
 * table is left before it deletes the main file and its journal files.
 */
#include "framework/company/yrityskanta.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <QDir>
#include <QFile>

namespace {

QString kannanPolku(const QString &dir)
{
    return QDir(dir).filePath(Database::FileName);
}

// Suffixes of the files SQLite keeps beside the database. The empty first entry stands for the
// database file itself, so one list serves both name matching and removal.
const QStringList liitteet = {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};

// Gives table names in name order, read by stepping a prepared statement one row at a time.
QStringList taulut(Database &db)
{
    QStringList out;
    Statement query = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (query.step())
        out << query.text(0);
    return out;
}

} // namespace

bool YrityskannanTiedosto(const QString &fileName)
{
    // Whole names are compared with case ignored: for a base name X, "x-WAL" matches but "X.bak"
    // does not.
    for (const QString &liite : liitteet) {
        if (fileName.compare(Database::FileName + liite, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList YrityskannanTaulut(const QString &dir)
{
    // A folder with no database file gives an empty list without opening anything.
    if (!QFile::exists(kannanPolku(dir)))
        return {};
    try {
        Database db;
        db.open(dir);
        return taulut(db);
    } catch (const DatabaseError &) {
        return {};
    }
}

void PudotaYrityskannanTaulut(const QString &dir, const QStringList &names)
{
    if (names.isEmpty() || !QFile::exists(kannanPolku(dir)))
        return;
    try {
        Database db;
        db.open(dir);
        // Existing tables are listed first and matched case-insensitively. Only real table names
        // are quoted into DROP TABLE, and names that have no table are ignored.
        const QStringList olemassa = taulut(db);
        Transaction transaction(db);
        for (const QString &taulu : olemassa) {
            if (names.contains(taulu, Qt::CaseInsensitive))
                db.execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(taulu));
        }
        // All drops are committed together, after the loop.
        transaction.commit();
    } catch (const DatabaseError &) {
        // The tables stay; the caller carries on as with a file it cannot delete.
    }
}

void PoistaTyhjaYrityskanta(const QString &dir)
{
    if (!QFile::exists(kannanPolku(dir)) || !YrityskannanTaulut(dir).isEmpty())
        return;
    for (const QString &liite : liitteet)
        QFile::remove(kannanPolku(dir) + liite);
}
