#pragma once

#include "platform/db/catalogue.h"

// Short constructors with which the table descriptions of the catalogue are
// written as plain data, one line a field or an index.
namespace schema::build {

inline FieldDef field(const QString &name, FieldType type, int size = 0)
{
    FieldDef f;
    f.name = name;
    f.type = type;
    f.size = size;
    return f;
}

inline FieldDef alpha(const QString &name, int size) { return field(name, FieldType::Alpha, size); }
// A column keeping a folder path or a file's name: it holds the longest a
// person can choose in the program's folder and file dialogs, the system's
// path (PATH_MAX, 4096) or name (NAME_MAX, 255).
inline FieldDef folderPath(const QString &name) { return alpha(name, 4096); }
inline FieldDef fileName(const QString &name) { return alpha(name, 255); }
inline FieldDef number(const QString &name) { return field(name, FieldType::Number); }
inline FieldDef money(const QString &name) { return field(name, FieldType::Money); }
inline FieldDef shortInt(const QString &name) { return field(name, FieldType::Short); }
inline FieldDef longInt(const QString &name) { return field(name, FieldType::LongInteger); }
inline FieldDef autoInc(const QString &name) { return field(name, FieldType::Autoincrement); }
inline FieldDef date(const QString &name) { return field(name, FieldType::Date); }
inline FieldDef time(const QString &name) { return field(name, FieldType::Time); }
inline FieldDef timestamp(const QString &name) { return field(name, FieldType::Timestamp); }
inline FieldDef logical(const QString &name) { return field(name, FieldType::Logical); }
inline FieldDef memo(const QString &name, int size) { return field(name, FieldType::Memo, size); }
inline FieldDef binary(const QString &name, int size) { return field(name, FieldType::Binary, size); }
inline FieldDef graphic(const QString &name, int size) { return field(name, FieldType::Graphic, size); }

// The secondary indexes of the payroll's tables are not unique and, but for plainIndex, case-insensitive.
inline IndexDef index(const QString &name, const QStringList &fields)
{
    IndexDef i;
    i.name = name;
    i.fields = fields;
    i.caseInsensitive = true;
    return i;
}

// An index whose text compares as stored, for conditions written with plain "=" on a text column.
inline IndexDef plainIndex(const QString &name, const QStringList &fields)
{
    IndexDef i = index(name, fields);
    i.caseInsensitive = false;
    return i;
}

inline IndexDef descendingIndex(const QString &name, const QStringList &fields)
{
    IndexDef i = index(name, fields);
    i.descending = true;
    return i;
}

// keyFieldCount leading fields form the primary key; 0 leaves the table unkeyed.
inline TableDef table(const QString &name, int keyFieldCount, const QList<FieldDef> &fields,
                      const QList<IndexDef> &indexes = {})
{
    TableDef t;
    t.name = name;
    t.primaryKeyFieldCount = keyFieldCount;
    t.fields = fields;
    t.indexes = indexes;
    return t;
}

} // namespace schema::build
