#include "platform/db/schema.h"

#include "platform/db/collation.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"

#include <algorithm>


namespace Schema {

namespace {

struct TypeName {
    FieldType type;
    const char *word;       // first word: the catalogue's type
    const char *affinity;   // second word: what SQLite sees
    bool sized;
};

constexpr TypeName typeNames[] = {
    {FieldType::Alpha, "ALPHA", "VARCHAR", true},
    {FieldType::Number, "NUMBER", "REAL", false},
    {FieldType::Money, "MONEY", "REAL", false},
    {FieldType::Short, "SHORT", "INTEGER", false},
    {FieldType::LongInteger, "LONG", "INTEGER", false},
    {FieldType::Autoincrement, "AUTOINC", "INTEGER", false},
    {FieldType::Date, "DATE", "TEXT", false},
    {FieldType::Time, "TIME", "TEXT", false},
    {FieldType::Timestamp, "TIMESTAMP", "TEXT", false},
    {FieldType::Logical, "LOGICAL", "INTEGER", false},
    {FieldType::Memo, "MEMO", "TEXT", true},
    {FieldType::Binary, "BINARY", "BLOB", true},
    {FieldType::Graphic, "GRAPHIC", "BLOB", true},
};

QString qualified(const QString &schema, const QString &name)
{
    return schema.isEmpty() ? quoteIdentifier(name) : quoteIdentifier(schema) + u'.' + quoteIdentifier(name);
}

QString masterTable(const QString &schema)
{
    return schema.isEmpty() ? QStringLiteral("sqlite_master") : quoteIdentifier(schema) + QStringLiteral(".sqlite_master");
}

QString columnDefinition(const FieldDef &field)
{
    QString sql = quoteIdentifier(field.name) + u' ' + declaredType(field);
    if (field.type == FieldType::Alpha && field.size > 0) {
        sql += QStringLiteral(" CHECK (length(%1) <= %2)").arg(quoteIdentifier(field.name)).arg(field.size);
    }
    return sql;
}

QString createTableSql(const TableDef &table, const QString &name)
{
    QStringList columns;
    for (const FieldDef &field : table.fields)
        columns << columnDefinition(field);
    if (table.primaryKeyFieldCount > 0) {
        QStringList key;
        for (int i = 0; i < table.primaryKeyFieldCount; ++i)
            key << quoteIdentifier(table.fields.at(i).name);
        columns << QStringLiteral("PRIMARY KEY (%1)").arg(key.join(QStringLiteral(", ")));
    }
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoteIdentifier(name), columns.join(QStringLiteral(",\n  ")));
}

QString createIndexSql(const TableDef &table, const IndexDef &index)
{
    for (const QString &field : index.fields) {
        if (table.fieldIndex(field) < 0)
            throw DatabaseError(QStringLiteral("Indeksin %1 kenttää %2 ei ole taulussa %3").arg(index.name, field, table.name),
                                DatabaseError::Kind::NotFound);
    }
    return QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)%5")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             quoteIdentifier(physicalIndexName(table.name, index.name)), quoteIdentifier(table.name),
             orderTerms(table, index.fields, index.descending, index.caseInsensitive),
             ascendingTwin(table, index) ? QStringLiteral(" WHERE 0") : QString());
}

// Autoincrement fields take the largest value plus one when a row is inserted
// without one.
QStringList autoincrementTriggers(const TableDef &table)
{
    QStringList statements;
    for (const FieldDef &field : table.fields) {
        if (field.type != FieldType::Autoincrement)
            continue;
        const QString t = quoteIdentifier(table.name);
        const QString c = quoteIdentifier(field.name);
        statements << QStringLiteral("CREATE TRIGGER %1 AFTER INSERT ON %2 WHEN NEW.%3 IS NULL BEGIN "
                                     "UPDATE %2 SET %3 = (SELECT IFNULL(MAX(%3), 0) + 1 FROM %2) WHERE rowid = NEW.rowid; END")
                          .arg(quoteIdentifier(table.name + u'.' + field.name + QStringLiteral(".autoinc")), t, c);
    }
    return statements;
}

// The first number in parentheses ("ALPHA VARCHAR(40)" -> 40); 0 when none.
int declaredSize(QStringView text)
{
    for (qsizetype open = text.indexOf(u'('); open >= 0; open = text.indexOf(u'(', open + 1)) {
        qsizetype start = open + 1;
        while (start < text.size() && text[start].isSpace())
            ++start;
        qsizetype end = start;
        while (end < text.size() && text[end] >= u'0' && text[end] <= u'9')
            ++end;
        if (end > start)
            return text.sliced(start, end - start).toInt();
    }
    return 0;
}

// The text up to the first blank or parenthesis.
QStringView firstWord(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size() && !text[end].isSpace() && text[end] != u'(')
        ++end;
    return text.first(end);
}

void requireTable(Database &db, const QString &table, const QString &schema)
{
    if (!tableExists(db, table, schema))
        throw DatabaseError(QStringLiteral("Taulua %1 ei löydy").arg(table), DatabaseError::Kind::NotFound);
}

} // namespace

const IndexDef *ascendingTwin(const TableDef &table, const IndexDef &index)
{
    if (!index.descending)
        return nullptr;
    for (const IndexDef &other : table.indexes) {
        if (!other.descending && other.unique == index.unique && other.caseInsensitive == index.caseInsensitive
            && other.fields.join(u',').compare(index.fields.join(u','), Qt::CaseInsensitive) == 0)
            return &other;
    }
    return nullptr;
}

QString declaredType(const FieldDef &field)
{
    for (const TypeName &t : typeNames) {
        if (t.type == field.type) {
            QString text = QString::fromLatin1(t.word) + u' ' + QString::fromLatin1(t.affinity);
            if (t.sized)
                text += QStringLiteral("(%1)").arg(field.size);
            return text;
        }
    }
    return QStringLiteral("BLOB");
}

FieldDef fieldFromDeclaredType(const QString &name, const QString &declared)
{
    FieldDef field;
    field.name = name;
    const QString upper = declared.trimmed().toUpper();
    field.size = declaredSize(upper);
    const QStringView word = firstWord(upper);
    for (const TypeName &t : typeNames) {
        if (word == QLatin1String(t.word)) {
            field.type = t.type;
            if (!t.sized)
                field.size = 0;
            return field;
        }
    }
    // A column this layer did not create: SQLite's affinity rules.
    if (upper.contains(QLatin1String("INT"))) {
        field.type = FieldType::LongInteger;
        field.size = 0;
    } else if (upper.contains(QLatin1String("CHAR")) || upper.contains(QLatin1String("CLOB")) || upper.contains(QLatin1String("TEXT"))) {
        field.type = field.size > 0 ? FieldType::Alpha : FieldType::Memo;
    } else if (upper.isEmpty() || upper.contains(QLatin1String("BLOB"))) {
        field.type = FieldType::Binary;
    } else {
        field.type = FieldType::Number;
        field.size = 0;
    }
    return field;
}

QString tableName(const QString &name)
{
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive))
        return name.chopped(3);
    return name;
}

QString physicalIndexName(const QString &table, const QString &logicalName)
{
    return table + u'.' + logicalName;
}

QString orderTerms(const TableDef &table, const QStringList &fields, bool descending, bool caseInsensitive)
{
    QStringList terms;
    for (const QString &name : fields) {
        const int i = table.fieldIndex(name);
        QString term = quoteIdentifier(i >= 0 ? table.fields[i].name : name);
        // Numbers and dates compare plainly, so that conditions on them can use the index.
        if (caseInsensitive && i >= 0 && isTextType(table.fields[i].type))
            term += QStringLiteral(" COLLATE ") + QLatin1String(Collation::Name);
        if (descending)
            term += QStringLiteral(" DESC");
        terms << term;
    }
    return terms.join(QStringLiteral(", "));
}

QStringList createStatements(const TableDef &table)
{
    if (table.fields.isEmpty())
        throw DatabaseError(QStringLiteral("Taululla %1 ei ole kenttiä").arg(table.name));
    QStringList statements{createTableSql(table, table.name)};
    for (const IndexDef &index : table.indexes)
        statements << createIndexSql(table, index);
    statements << autoincrementTriggers(table);
    return statements;
}

void createTable(Database &db, const TableDef &table)
{
    const QStringList statements = createStatements(table);
    Transaction transaction(db);
    for (const QString &sql : statements)
        db.execute(sql);
    transaction.commit();
}

bool tableExists(Database &db, const QString &table, const QString &schema)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE type = 'table' AND name = ? COLLATE NOCASE")
                         .arg(masterTable(schema)),
                     {tableName(table)})
               .toLongLong()
        > 0;
}

void dropTable(Database &db, const QString &table, const QString &schema)
{
    db.execute(QStringLiteral("DROP TABLE IF EXISTS ") + qualified(schema, tableName(table)));
}

QStringList tableNames(Database &db, const QString &schema)
{
    Statement statement = db.prepare(QStringLiteral("SELECT name FROM %1 WHERE type = 'table' "
                                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name")
                                         .arg(masterTable(schema)));
    QStringList names;
    while (statement.step())
        names << statement.text(0);
    return names;
}

TableDef readTable(Database &db, const QString &table, const QString &schema)
{
    const QString bare = tableName(table);
    TableDef def;
    def.name = db.scalar(QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name = ? COLLATE NOCASE")
                             .arg(masterTable(schema)),
                         {bare})
                   .toString();
    if (def.name.isEmpty())
        throw DatabaseError(QStringLiteral("Taulua %1 ei löydy").arg(table), DatabaseError::Kind::NotFound);
    const QString prefix = schema.isEmpty() ? QString() : quoteIdentifier(schema) + u'.';

    Statement columns = db.prepare(QStringLiteral("PRAGMA %1table_info(%2)").arg(prefix, quoteIdentifier(def.name)));
    while (columns.step()) {
        def.fields << fieldFromDeclaredType(columns.text(1), columns.text(2));
        if (columns.integer(5) > 0)
            ++def.primaryKeyFieldCount;
    }

    Statement indexes = db.prepare(QStringLiteral("PRAGMA %1index_list(%2)").arg(prefix, quoteIdentifier(def.name)));
    QList<IndexDef> found;
    while (indexes.step()) {
        if (indexes.text(3) == QLatin1String("pk"))
            continue;
        IndexDef index;
        const QString physical = indexes.text(1);
        index.name = physical.startsWith(def.name + u'.', Qt::CaseInsensitive) ? physical.mid(def.name.size() + 1) : physical;
        index.unique = indexes.integer(2) != 0;
        Statement info = db.prepare(QStringLiteral("PRAGMA %1index_xinfo(%2)").arg(prefix, quoteIdentifier(physical)));
        bool allDescending = true;
        bool allFinnish = true;
        while (info.step()) {
            if (info.integer(5) == 0)   // the rowid tail of the index
                continue;
            index.fields << info.text(2);
            allDescending = allDescending && info.integer(3) != 0;
            const int field = def.fieldIndex(info.text(2));
            if (field >= 0 && isTextType(def.fields[field].type))
                allFinnish = allFinnish && info.text(4).compare(QLatin1String(Collation::Name), Qt::CaseInsensitive) == 0;
        }
        index.descending = !index.fields.isEmpty() && allDescending;
        index.caseInsensitive = !index.fields.isEmpty() && allFinnish;
        found << index;
    }
    // index_list gives the newest first; keep the order of creation.
    std::reverse(found.begin(), found.end());
    def.indexes = found;
    return def;
}

void addColumn(Database &db, const QString &table, const FieldDef &field)
{
    requireTable(db, table, {});
    db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoteIdentifier(tableName(table)), columnDefinition(field)));
}

bool indexExists(Database &db, const QString &table, const QString &logicalName)
{
    const TableDef def = readTable(db, table);
    for (const IndexDef &index : def.indexes) {
        if (index.name == logicalName)
            return true;
    }
    return false;
}

void addIndex(Database &db, const QString &table, const IndexDef &index)
{
    const TableDef def = readTable(db, table);
    db.execute(createIndexSql(def, index));
}

void dropIndex(Database &db, const QString &table, const QString &logicalName)
{
    const TableDef def = readTable(db, table);
    db.execute(QStringLiteral("DROP INDEX IF EXISTS ") + quoteIdentifier(physicalIndexName(def.name, logicalName)));
}

void changeColumn(Database &db, const QString &table, const QString &column, const FieldDef &field)
{
    Transaction transaction(db);
    TableDef def = readTable(db, table);
    const int position = def.fieldIndex(column);
    if (position < 0)
        throw DatabaseError(QStringLiteral("Taulussa %1 ei ole kenttää %2").arg(def.name, column),
                            DatabaseError::Kind::NotFound);
    QStringList oldColumns;
    for (const FieldDef &f : def.fields)
        oldColumns << quoteIdentifier(f.name);
    const QString oldName = def.fields[position].name;
    def.fields[position] = field;
    for (IndexDef &index : def.indexes) {
        for (QString &f : index.fields) {
            if (f.compare(oldName, Qt::CaseInsensitive) == 0)
                f = field.name;
        }
    }
    QStringList newColumns;
    for (const FieldDef &f : def.fields)
        newColumns << quoteIdentifier(f.name);

    const QString work = def.name + QStringLiteral(".rebuild");
    db.execute(createTableSql(def, work));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                   .arg(quoteIdentifier(work), newColumns.join(u','), oldColumns.join(u','), quoteIdentifier(def.name)));
    db.execute(QStringLiteral("DROP TABLE ") + quoteIdentifier(def.name));
    db.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(work), quoteIdentifier(def.name)));
    for (const IndexDef &index : def.indexes)
        db.execute(createIndexSql(def, index));
    for (const QString &sql : autoincrementTriggers(def))
        db.execute(sql);
    transaction.commit();
}

} // namespace Schema
