#include "platform/db/keyindex.h"

#include "platform/db/dberror.h"
#include "platform/db/field.h"

#include <QHash>
#include <optional>

namespace {

constexpr size_t NullHash = 0x6e756c6cu;

void combine(size_t &hash, size_t value)
{
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// The hash of a value in the form the field type keeps (QString for text,
// int, double, bool, QDate); nullopt for any other form. Values that an
// exact search finds equal have equal hashes.
std::optional<size_t> storedHash(FieldType type, const QVariant &value)
{
    if (value.isNull())
        return NullHash;
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
        if (value.typeId() == QMetaType::QString)
            return qHash(*static_cast<const QString *>(value.constData()));
        break;
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
        if (value.typeId() == QMetaType::Int)
            return qHash(*static_cast<const int *>(value.constData()));
        break;
    case FieldType::Number:
    case FieldType::Money:
        if (value.typeId() == QMetaType::Double) {
            const double number = *static_cast<const double *>(value.constData());
            return qHash(number == 0 ? 0.0 : number);   // 0 and -0 are equal
        }
        break;
    case FieldType::Logical:
        if (value.typeId() == QMetaType::Bool)
            return qHash(*static_cast<const bool *>(value.constData()));
        break;
    case FieldType::Date:
        if (value.typeId() == QMetaType::QDate)
            return qHash(static_cast<const QDate *>(value.constData())->toJulianDay());
        break;
    default:
        break;
    }
    return std::nullopt;
}

// The hash of the stored values a search key matches; nullopt when it matches none.
std::optional<size_t> keyHash(const Field &field, const QVariant &key)
{
    if (key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty()))
        return NullHash;   // a blank key finds blank values
    if (field.type() == FieldType::Alpha || field.type() == FieldType::Memo)
        return qHash(key.toString());
    try {
        const QVariant converted = field.convert(key);
        if (converted.isNull())
            return std::nullopt;
        return storedHash(field.type(), converted);
    } catch (const DatabaseError &) {
        return std::nullopt;
    }
}

} // namespace

bool KeyIndex::indexable(FieldType type)
{
    switch (type) {
    case FieldType::Alpha:
    case FieldType::Memo:
    case FieldType::Short:
    case FieldType::LongInteger:
    case FieldType::Autoincrement:
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Logical:
    case FieldType::Date:
        return true;
    default:
        return false;
    }
}

bool KeyIndex::build(const std::vector<const Field *> &fields, const std::vector<RecordPtr> &rows)
{
    m_buckets.clear();
    m_buckets.reserve(rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        size_t hash = 0;
        for (const Field *field : fields) {
            const std::optional<size_t> value = storedHash(field->type(), rows[row]->values.value(field->index()));
            if (!value) {
                m_buckets.clear();
                return false;
            }
            combine(hash, *value);
        }
        m_buckets[hash].push_back(int(row));
    }
    return true;
}

const std::vector<int> &KeyIndex::candidates(const std::vector<const Field *> &fields, const QVariantList &keys) const
{
    static const std::vector<int> none;
    size_t hash = 0;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::optional<size_t> value = keyHash(*fields[i], keys[qsizetype(i)]);
        if (!value)
            return none;
        combine(hash, *value);
    }
    const auto found = m_buckets.find(hash);
    return found == m_buckets.end() ? none : found->second;
}
