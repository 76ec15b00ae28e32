#include "platform/db/query.h"

#include "platform/db/schema.h"

#include <QScopeGuard>

Query::Query(QObject *parent)
    : Dataset(parent)
{
}

void Query::setDatabaseName(const QString &name)
{
    close();
    m_database.setName(name);
}

void Query::setDatabase(Database *database)
{
    close();
    m_database.set(database);
}

void Query::setSql(const QString &text)
{
    close();
    m_lines = text.split(u'\n');
}

void Query::addSql(const QString &line)
{
    close();
    m_lines << line;
}

void Query::clearSql()
{
    close();
    m_lines.clear();
}

void Query::setParam(const QString &name, const QVariant &value)
{
    for (auto &param : m_params) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0) {
            param.second = value;
            return;
        }
    }
    m_params.append({name, value});
}

QVariant Query::param(const QString &name) const
{
    for (const auto &param : m_params) {
        if (param.first.compare(name, Qt::CaseInsensitive) == 0)
            return param.second;
    }
    return {};
}

void Query::clearParams()
{
    m_params.clear();
}

Statement &Query::prepared() const
{
    Statement &statement = database().keptStatement(sql());
    for (int i = 1; i <= statement.parameterCount(); ++i) {
        const QString name = statement.parameterName(i);
        bool found = false;
        for (const auto &param : m_params) {
            if (!name.isEmpty() && param.first.compare(name, Qt::CaseInsensitive) == 0) {
                statement.bind(i, param.second);
                found = true;
                break;
            }
        }
        if (!found)
            throw DatabaseError(QStringLiteral("Parametrille %1 ei ole annettu arvoa").arg(name.isEmpty() ? QStringLiteral("?") : name),
                                DatabaseError::Kind::NotFound);
    }
    return statement;
}

int Query::execute()
{
    close();
    Statement &statement = prepared();
    m_rowsAffected = statement.execute();
    statement.reset();
    return m_rowsAffected;
}

void Query::reopen()
{
    if (isActive())
        reload();
    else
        open();
}

static FieldDef columnField(const Statement &statement, int column, const QString &name)
{
    const QString declared = statement.columnDeclaredType(column);
    if (!declared.isEmpty())
        return Schema::fieldFromDeclaredType(name, declared);
    // An expression: its type is the type of its first value.
    switch (statement.value(column).typeId()) {
    case QMetaType::LongLong:
        return {name, FieldType::LongInteger, 0};
    case QMetaType::Double:
        return {name, FieldType::Number, 0};
    case QMetaType::QByteArray:
        return {name, FieldType::Binary, 0};
    default:
        return {name, FieldType::Alpha, 0};
    }
}

void Query::openData()
{
    Database &db = database();
    Statement &statement = prepared();
    // Reset however the reading ends, so that the kept statement holds no read transaction.
    const auto done = qScopeGuard([&statement] { statement.reset(); });
    const bool hasRow = statement.step();
    const int count = statement.columnCount();
    QList<FieldType> types;
    QStringList names;
    for (int c = 0; c < count; ++c) {
        QString name = statement.columnName(c);
        const QString base = name;
        for (int n = 1; names.contains(name, Qt::CaseInsensitive); ++n)
            name = base + QStringLiteral("_%1").arg(n);
        names << name;
        const FieldDef def = columnField(statement, c, name);
        addDataField(def.name, def.type, def.size);
        types << def.type;
    }
    std::vector<RecordPtr> rows;
    for (bool more = hasRow; more; more = statement.step()) {
        auto record = std::make_shared<Record>();
        record->values.resize(fieldCount());
        for (int c = 0; c < count; ++c)
            record->values[c] = fromStorage(statement.value(c), types[c]);
        rows.push_back(std::move(record));
    }
    setRows(std::move(rows));
    connect(&db, &Database::aboutToClose, this, &Dataset::close, Qt::UniqueConnection);
}
