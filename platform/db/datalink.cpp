/*
 * Connects an editor to one field of a dataset. setDataset moves the link's signal connections to
 * the new dataset. field() looks the field up by name on every call, and only while the dataset is
 * active, so text, displayText, canModify and setText all act as if there were no field when the
 * dataset is closed.
 */
#include "platform/db/datalink.h"

#include "platform/db/dberror.h"

DataLink::DataLink(QObject *parent)
    : QObject(parent)
{
}

void DataLink::setDataset(Dataset *dataset)
{
    // Drops every connection from the old dataset to this link, so its signals stop reaching the
    // editor after a switch.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &Dataset::currentChanged, this, &DataLink::recordChanged);
        connect(dataset, &Dataset::rowsChanged, this, &DataLink::recordChanged);
        connect(dataset, &Dataset::stateChanged, this, &DataLink::stateChanged);
        // A change to one field redraws the editor only when it is this link's field, when the
        // change covers all fields (null), when the link has no field, or when its own field is
        // calculated and may depend on the changed one.
        connect(dataset, &Dataset::fieldChanged, this, [this](Field *changed) {
            const Field *mine = field();
            if (!changed || !mine || changed == mine || mine->isCalculated())
                emit recordChanged();
        });
    }
    // Emitted even for a null dataset, so the editor clears its text.
    emit recordChanged();
}

void DataLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    emit recordChanged();
}

Field *DataLink::field() const
{
    if (!m_dataset || !m_dataset->isActive())
        return nullptr;
    return m_dataset->findField(m_fieldName);
}

QString DataLink::text() const
{
    Field *f = field();
    return f ? f->text() : QString();
}

QString DataLink::displayText() const
{
    Field *f = field();
    return f ? f->displayText() : QString();
}

bool DataLink::canModify() const
{
    Field *f = field();
    return f && m_dataset->canModify() && !f->isReadOnly() && !f->isCalculated();
}

void DataLink::setText(const QString &text)
{
    Field *f = field();
    if (!f)
        throw DatabaseError(QStringLiteral("Kenttää %1 ei ole avoimessa tietojoukossa").arg(m_fieldName),
                            DatabaseError::Kind::NotFound);
    // Putting the dataset into edit does nothing when it is already editing, and on an empty
    // dataset it starts an insert instead.
    m_dataset->edit();
    f->setAsString(text);
}
