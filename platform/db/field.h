#pragma once

#include "platform/db/catalogue.h"
#include "platform/db/record.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>

class Dataset;

enum class FieldKind {
    Data,        // a stored column
    Calculated,  // filled by the dataset's OnCalcFields handler
    Lookup,      // taken from another dataset by key
};

// How a lookup field finds its value: the current row's `keyFields` are
// looked up in `dataset` by `lookupKeyFields`, and `resultField` is taken.
// Several key fields are separated by ";".
struct LookupDef {
    QString keyFields;
    QPointer<Dataset> dataset;
    QString lookupKeyFields;
    QString resultField;
};

// One field of a dataset, reading and writing the dataset's current row.
// Setters convert to the field's type; text in an Alpha field longer than its
// size is refused with a DatabaseError (ValueTooLong), never cut. A blank
// value (empty text, null variant) is stored as NULL.
class Field {
public:
    // text: the text to show; displayText: true for showing, false for editing.
    using GetTextHandler = std::function<void(Field &field, QString &text, bool displayText)>;
    using ChangeHandler = std::function<void(Field &field)>;

    Field(Dataset *dataset, const QString &name, FieldType type, int size, FieldKind kind);

    Dataset &dataset() const { return *m_dataset; }
    QString name() const { return m_name; }
    FieldType type() const { return m_type; }
    int size() const { return m_size; }
    FieldKind kind() const { return m_kind; }
    bool isCalculated() const { return m_kind != FieldKind::Data; }
    int index() const { return m_index; }   // position among the dataset's fields

    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_name : m_displayLabel; }
    void setDisplayLabel(const QString &label) { m_displayLabel = label; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Patterns of platform/format: FormatFloat for numbers, FormatDateTime for dates and times.
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &pattern) { m_displayFormat = pattern; }
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &pattern) { m_editFormat = pattern; }

    const LookupDef &lookup() const { return m_lookup; }
    void setLookup(const LookupDef &lookup)
    {
        m_lookup = lookup;
        m_lookupStamp = {};
    }

    GetTextHandler onGetText;
    ChangeHandler onChange;

    bool isNull() const;
    void clear();
    QVariant value() const;
    void setValue(const QVariant &value);

    QString asString() const;
    void setAsString(const QString &text);
    int asInteger() const;
    void setAsInteger(int value) { setValue(value); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    bool asBoolean() const;
    void setAsBoolean(bool value) { setValue(value); }
    QDate asDate() const;
    void setAsDate(const QDate &value) { setValue(value); }
    QTime asTime() const;
    void setAsTime(const QTime &value) { setValue(value); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value) { setValue(value); }

    // The text shown in grids and labels (OnGetText, else the display format).
    QString displayText() const;
    // The text an editor starts from (OnGetText, else the edit format).
    QString text() const;

    // Converts a value to this field's type; a DatabaseError when it cannot.
    QVariant convert(const QVariant &value) const;

private:
    friend class Dataset;
    QString formatted(bool forDisplay) const;

    Dataset *m_dataset;
    QString m_name;
    FieldType m_type;
    int m_size;
    FieldKind m_kind;
    int m_index = -1;
    QString m_displayLabel;
    bool m_visible = true;
    bool m_readOnly = false;
    QString m_displayFormat;
    QString m_editFormat;
    LookupDef m_lookup;
    // What the lookup last gave: for which row, from which state of which lookup dataset.
    struct LookupStamp {
        const Record *record = nullptr;
        const Dataset *dataset = nullptr;
        quint64 version = 0;
        QVariant value;
    };
    LookupStamp m_lookupStamp;
};

// The program's form of a stored value (as read from SQLite) for a field type.
QVariant fromStorage(const QVariant &stored, FieldType type);
