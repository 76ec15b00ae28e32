#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The declarative description of a table as the program knows it: fields in
// physical order with their types, the primary key (the leading
// fields) and the secondary indexes. Tables are created, checked and upgraded
// from these descriptions; names of tables and columns in SQL come only from
// here, never from data.

enum class FieldType {
    Alpha,          // A n: text of at most n characters
    Number,         // N: 8-byte float
    Money,          // $: 8-byte float marked as money
    Short,          // S: 16-bit integer
    LongInteger,    // I: 32-bit integer
    Autoincrement,  // +: counter assigned on insert
    Date,           // D
    Time,           // T
    Timestamp,      // @
    Logical,        // L
    Memo,           // M n: text blob
    Binary,         // B n
    Graphic,        // G n
};

// Text compares by collation; every other type plainly.
inline bool isTextType(FieldType type)
{
    return type == FieldType::Alpha || type == FieldType::Memo;
}

struct FieldDef {
    QString name;
    FieldType type = FieldType::Alpha;
    int size = 0;   // characters for Alpha, in-record bytes for Memo, Binary, Graphic
};

struct IndexDef {
    QString name;           // the logical name the program selects the index by
    QStringList fields;
    bool descending = false;
    bool caseInsensitive = true;
    bool unique = false;
};

struct TableDef {
    QString name;
    QList<FieldDef> fields;
    int primaryKeyFieldCount = 0;   // 0: unkeyed
    QList<IndexDef> indexes;

    // Position of a field found without regard to case, -1 when missing.
    int fieldIndex(const QString &fieldName) const
    {
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].name.compare(fieldName, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    }
};
