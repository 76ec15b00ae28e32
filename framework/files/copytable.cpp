#include "framework/files/copytable.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"
#include "platform/db/tablecopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <memory>

namespace {

const QString noName = QStringLiteral("The source or destination table name was not specified.");
const QString invalidName =
    QStringLiteral("An empty string or invalid filename was specified for the source or destination table name.");
const QString invalidHandle = QStringLiteral("The specified database handle is invalid or NULL.");
const QString noSource = QStringLiteral("The source table does not exist.");
const QString locked = QStringLiteral("The table is locked by another user.");
const QString corrupt = QStringLiteral("The family file is corrupt.");
const QString targetExists = QStringLiteral("The table already exists, and bOverwrite specifies not to overwrite it.");

// A failure with the message the caller gets.
struct CopyFailure {
    QString message;
};

struct Target {
    QString folder; // empty: the source's own database
    QString table;
};

Target parseTarget(const QString &newName)
{
    const QFileInfo file(newName);
    const QString table = Schema::tableName(file.fileName());
    static const QRegularExpression forbidden(QStringLiteral(R"([\\:*?"<>|\x00-\x1f])"));
    if (table.isEmpty() || table.contains(forbidden))
        throw CopyFailure{invalidName};
    if (!newName.contains(u'/'))
        return {QString(), table};
    if (!file.dir().exists())
        throw CopyFailure{invalidName};
    return {file.dir().canonicalPath(), table};
}

Database &sourceDatabase(Table &table)
{
    try {
        return table.database();
    } catch (const DatabaseError &) {
        throw CopyFailure{invalidHandle};
    }
}

QString messageOf(const DatabaseError &e)
{
    switch (e.kind()) {
    case DatabaseError::Kind::Busy:
        return locked;
    case DatabaseError::Kind::Corrupt:
        return corrupt;
    default:
        return e.message();
    }
}

void copy(Table &table, const QString &newName, bool overwrite)
{
    if (Schema::tableName(table.tableName()).isEmpty() || newName.trimmed().isEmpty())
        throw CopyFailure{noName};
    const Target target = parseTarget(newName);
    Database &source = sourceDatabase(table);
    const QString sourceName = Schema::tableName(table.tableName());
    if (!Schema::tableExists(source, sourceName))
        throw CopyFailure{noSource};

    const bool sameDatabase = target.folder.isEmpty() || target.folder == QDir(source.folder()).canonicalPath();
    std::unique_ptr<Database> opened;
    if (!sameDatabase) {
        opened = std::make_unique<Database>();
        opened->open(target.folder);
    }
    Database &destination = sameDatabase ? source : *opened;
    if (sameDatabase && target.table.compare(sourceName, Qt::CaseInsensitive) == 0)
        throw CopyFailure{invalidName};
    if (!overwrite && Schema::tableExists(destination, target.table))
        throw CopyFailure{targetExists};

    Table rows;
    rows.setDatabase(&source);
    rows.setTableName(sourceName);
    rows.open();
    TableCopy::datasetToTable(rows, destination, target.table);
}

} // namespace

bool CopyTable(Table &table, const QString &newName, bool overwrite, QString *error)
{
    QString message;
    try {
        copy(table, newName, overwrite);
        return true;
    } catch (const CopyFailure &failure) {
        message = failure.message;
    } catch (const DatabaseError &e) {
        message = messageOf(e);
    }
    if (error)
        *error = message;
    return false;
}
