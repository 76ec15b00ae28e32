#include "platform/db/memdataset.h"

#include "platform/db/dberror.h"

MemDataset::MemDataset(QObject *parent)
    : Dataset(parent)
{
}

void MemDataset::addField(const QString &name, FieldType type, int size)
{
    if (isActive())
        throw DatabaseError(QStringLiteral("Kenttiä ei voi lisätä avoimeen tietojoukkoon"));
    m_defs.append({name, type, size});
}

void MemDataset::clearFields()
{
    close();
    m_defs.clear();
}

void MemDataset::openData()
{
    for (const FieldDef &def : m_defs)
        addDataField(def.name, def.type, def.size);
    setRows({});
}

void MemDataset::emptyTable()
{
    if (!isActive())
        return;
    disableControls();
    try {
        close();
        open();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void MemDataset::copyStructure(const Dataset &source, const QStringList &excluded)
{
    close();
    m_defs.clear();
    for (const auto &field : source.fields()) {
        if (field->kind() == FieldKind::Data && !excluded.contains(field->name(), Qt::CaseInsensitive))
            m_defs.append({field->name(), field->type(), field->size()});
    }
}

void MemDataset::loadFrom(Dataset &source, const QStringList &excluded)
{
    copyStructure(source, excluded);
    open();
    disableControls();
    try {
        std::vector<std::pair<int, int>> pairs;   // (source index, own index)
        for (const auto &field : fields()) {
            if (field->kind() == FieldKind::Data)
                pairs.emplace_back(source.fieldByName(field->name()).index(), field->index());
        }
        for (int row = 0; row < source.recordCount(); ++row) {
            append();
            for (const auto &[from, to] : pairs) {
                const QVariant value = source.valueAt(row, from);
                if (!value.isNull())
                    field(to).setValue(value);
            }
            post();
        }
        first();
    } catch (...) {
        enableControls();
        throw;
    }
    enableControls();
}

void MemDataset::appendRecord(const QVariantMap &values)
{
    append();
    try {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            fieldByName(it.key()).setValue(it.value());
        post();
    } catch (...) {
        cancel();
        throw;
    }
}
