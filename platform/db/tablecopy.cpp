/*
 * Copies whole tables between a dataset or database and another database or a standalone file.
 * datasetToTable builds a TableDef from the source's data fields, keeps a Table source's key and
 * indexes only where they survive the exclusions, then recreates the target and inserts the rows
 * the dataset shows. exportTable builds the new file beside the target under a work name, copies
 * the rows into it and renames it over the target. importTable opens the file, picks the named or
 * only table and recreates it in the database. Both file paths share the row-by-row copy of
 * insertSql and copyRows.
 */
#include "platform/db/tablecopy.h"

#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"
#include "platform/db/table.h"

#include <QFile>

#include <cstdio>

namespace TableCopy {

namespace {

// Builds an INSERT that names every field of `def` in order, with one positional placeholder each,
// so binding index i+1 fills field i; e.g. two fields give two columns and VALUES (?,?).
QString insertSql(const TableDef &def)
{
    QStringList columns;
    QStringList marks;
    for (const FieldDef &field : def.fields) {
        columns << quoteIdentifier(field.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(def.name), columns.join(u','), marks.join(u','));
}

// Copies every row of `def` in `from` into `toName` (same columns) in `to`.
void copyRows(Database &from, const TableDef &def, Database &to, const QString &toName)
{
    QStringList columns;
    for (const FieldDef &field : def.fields)
        columns << quoteIdentifier(field.name);
    // Rows are read in rowid order with columns in def.fields order, which is the order of the
    // placeholders of insertSql(target).
    Statement read = from.prepare(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(columns.join(u','), quoteIdentifier(def.name)));
    TableDef target = def;
    target.name = toName;
    Statement write = to.prepare(insertSql(target));
    while (read.step()) {
        // The one prepared insert is reset and bound again for each source row instead of being
        // prepared again.
        write.reset();
        for (int i = 0; i < int(def.fields.size()); ++i)
            write.bind(i + 1, read.value(i));
        write.execute();
    }
}

// Removes each existing file path+suffix, where an empty suffix names `path` itself. A missing
// file is skipped; a file that exists but cannot be removed stops the copy with a DatabaseError.
void removeFiles(const QString &path, const QStringList &suffixes)
{
    for (const QString &suffix : suffixes) {
        if (QFile::exists(path + suffix) && !QFile::remove(path + suffix))
            throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi poistaa").arg(path + suffix));
    }
}

// The SQLite write-ahead log and shared-memory files that sit beside a database file.
const QStringList journals = {QStringLiteral("-wal"), QStringLiteral("-shm")};

} // namespace

void datasetToTable(Dataset &source, Database &db, const QString &table, const QStringList &excluded)
{
    TableDef def;
    def.name = Schema::tableName(table);
    std::vector<int> sourceFields;
    for (const auto &field : source.fields()) {
        // Only data-kind fields are copied, and `excluded` is matched without regard to case.
        // sourceFields keeps each kept field's index in the source so row values are bound by
        // position.
        if (field->kind() == FieldKind::Data && !excluded.contains(field->name(), Qt::CaseInsensitive)) {
            def.fields.append({field->name(), field->type(), field->size()});
            sourceFields.push_back(field->index());
        }
    }
    if (auto *sourceTable = qobject_cast<Table *>(&source)) {
        const TableDef &from = sourceTable->tableDef();
        // The primary key is kept only when its fields are still the leading fields in the same
        // places; e.g. a key (id, line) needs id at 0 and line at 1 after exclusions, otherwise
        // the table is written without a key.
        bool keyKept = from.primaryKeyFieldCount > 0;
        for (int i = 0; i < from.primaryKeyFieldCount && keyKept; ++i)
            keyKept = def.fieldIndex(from.fields[i].name) == i;
        def.primaryKeyFieldCount = keyKept ? from.primaryKeyFieldCount : 0;
        // An index is copied only when every one of its fields survived the exclusions.
        for (const IndexDef &index : from.indexes) {
            const bool complete = std::all_of(index.fields.begin(), index.fields.end(),
                                              [&def](const QString &name) { return def.fieldIndex(name) >= 0; });
            if (complete)
                def.indexes.append(index);
        }
    }
    Transaction transaction(db);
    Schema::dropTable(db, def.name);
    Schema::createTable(db, def);
    Statement write = db.prepare(insertSql(def));
    for (int row = 0; row < source.recordCount(); ++row) {
        write.reset();
        for (size_t i = 0; i < sourceFields.size(); ++i)
            write.bind(int(i + 1), source.valueAt(row, sourceFields[i]));
        write.execute();
    }
    transaction.commit();
}

void exportTable(Database &db, const QString &table, const QString &filePath)
{
    const TableDef def = Schema::readTable(db, table);
    // Any leftover work file and its journals are removed first, so the new database starts empty.
    const QString work = filePath + QStringLiteral(".uusi");
    removeFiles(work, QStringList{QString()} + journals);
    {
        Database file;
        file.openFile(work);
        Transaction transaction(file);
        Schema::createTable(file, def);
        copyRows(db, def, file, def.name);
        transaction.commit();
        // Leaving WAL mode before the connection closes lets the work file be renamed as a single
        // file.
        file.execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    }
    // The new file replaces the old in one step, so there is always one of
    // them; journals left by the old must not be applied to the new.
    removeFiles(filePath, journals);
    if (std::rename(QFile::encodeName(work).constData(), QFile::encodeName(filePath).constData()) != 0) {
        // On failure the work file is removed so no partial copy stays beside the target.
        QFile::remove(work);
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(filePath));
    }
}

void importTable(const QString &filePath, Database &db, const QString &table)
{
    if (!QFile::exists(filePath))
        throw DatabaseError(QStringLiteral("Tiedostoa %1 ei löydy").arg(filePath), DatabaseError::Kind::NotFound);
    Database file;
    file.openFile(filePath);
    // When the file has no table of the normalised name but has exactly one table, that table is
    // imported under the requested name.
    QString name = Schema::tableName(table);
    if (!Schema::tableExists(file, name)) {
        const QStringList names = Schema::tableNames(file);
        if (names.size() != 1)
            throw DatabaseError(QStringLiteral("Tiedostossa %1 ei ole taulua %2").arg(filePath, name), DatabaseError::Kind::NotFound);
        name = names.first();
    }
    TableDef def = Schema::readTable(file, name);
    // `source` keeps the file's own table name for reading, while `def` takes the target's name
    // for creating.
    const TableDef source = def;
    def.name = Schema::tableName(table);
    Transaction transaction(db);
    Schema::dropTable(db, def.name);
    Schema::createTable(db, def);
    copyRows(file, source, db, def.name);
    transaction.commit();
}

} // namespace TableCopy
