#include "platform/db/datasetmodel.h"

#include "platform/db/dberror.h"
#include "platform/format/numbertext.h"

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
{
    setDataset(dataset);
}

void DatasetModel::setDataset(Dataset *dataset)
{
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    beginResetModel();
    m_dataset = dataset;
    rebuildColumns();
    endResetModel();
    if (!dataset)
        return;
    connect(dataset, &Dataset::rowsChanged, this, &DatasetModel::rowsChanged);
    connect(dataset, &Dataset::stateChanged, this, [this] {
        if (!m_dataset->isActive() || m_columns.isEmpty())
            rowsChanged();
    });
    connect(dataset, &Dataset::fieldChanged, this, &DatasetModel::refreshCurrent);
    connect(dataset, &Dataset::currentChanged, this, &DatasetModel::currentChanged);
}

DatasetModel::Reading::Reading(const DatasetModel &model)
    : m_model(model)
{
    ++m_model.m_reading;
}

DatasetModel::Reading::~Reading()
{
    --m_model.m_reading;
}

void DatasetModel::rowsChanged()
{
    if (m_reading == 0) {
        reset();
        return;
    }
    if (m_resetQueued)
        return;
    m_resetQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_resetQueued = false;
            reset();
        },
        Qt::QueuedConnection);
}

void DatasetModel::currentChanged()
{
    if (m_reading == 0) {
        emit currentRowChanged(currentRow());
        return;
    }
    if (m_currentQueued)
        return;
    m_currentQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_currentQueued = false;
            emit currentRowChanged(currentRow());
        },
        Qt::QueuedConnection);
}

void DatasetModel::rebuildColumns()
{
    m_columns.clear();
    if (!m_dataset || !m_dataset->isActive())
        return;
    for (const auto &field : m_dataset->fields()) {
        if (field->isVisible())
            m_columns << field.get();
    }
}

void DatasetModel::reset()
{
    // A table takes in writes made elsewhere before the views read it again;
    // rows it takes in start another reset here, not one inside this one.
    if (m_dataset && m_dataset->isActive())
        m_dataset->recordCount();
    beginResetModel();
    rebuildColumns();
    endResetModel();
}

void DatasetModel::refreshCurrent()
{
    const int row = currentRow();
    if (row >= 0 && !m_columns.isEmpty())
        emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

Field *DatasetModel::fieldAt(int column) const
{
    return column >= 0 && column < m_columns.size() ? m_columns[column] : nullptr;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset || !m_dataset->isActive())
        return 0;
    const Reading reading(*this);
    return m_dataset->recordCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    Field *field = fieldAt(index.column());
    if (!field || index.row() >= rowCount())
        return {};
    const Reading reading(*this);
    QVariant result;
    switch (role) {
    case Qt::DisplayRole:
        m_dataset->withRow(index.row(), [&] { result = field->displayText(); });
        break;
    case Qt::EditRole:
        // A number is edited with its thousands run together, so that no
        // digit deleted or typed leaves a broken group.
        m_dataset->withRow(index.row(), [&] {
            result = field->type() == FieldType::Number || field->type() == FieldType::Money
                         ? EditedNumberText(field->text())
                         : field->text();
        });
        break;
    case Qt::TextAlignmentRole:
        switch (field->type()) {
        case FieldType::Number:
        case FieldType::Money:
        case FieldType::Short:
        case FieldType::LongInteger:
        case FieldType::Autoincrement:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        break;
    }
    return result;
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (Field *field = fieldAt(section))
            return field->displayLabel();
        return {};
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    Field *field = fieldAt(index.column());
    if (field && m_dataset->canModify() && !field->isReadOnly() && !field->isCalculated()
        && field->type() != FieldType::Autoincrement)
        result |= Qt::ItemIsEditable;
    return result;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *field = fieldAt(index.column());
    if (role != Qt::EditRole || !field || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const bool started = m_dataset->state() == Dataset::State::Browse;
    try {
        if (currentRow() != index.row())
            setCurrentRow(index.row());
        m_dataset->edit();
        field->setValue(value);
        if (started)
            m_dataset->post();
        return true;
    } catch (const DatabaseError &e) {
        if (started)
            m_dataset->cancel();
        emit errorOccurred(e.message());
        return false;
    }
}

int DatasetModel::currentRow() const
{
    if (!m_dataset || !m_dataset->isActive())
        return -1;
    const Reading reading(*this);
    return m_dataset->recNo() - 1;
}

void DatasetModel::setCurrentRow(int row)
{
    if (m_dataset && m_dataset->isActive())
        m_dataset->setRecNo(row + 1);
}
