#pragma once

#include "platform/db/datasetmodel.h"

// The data grid's model: as the dataset model, and a lookup field's cell is
// editable (through its drop-down) while its key field can be changed.
class TKQGridModel : public DatasetModel {
    Q_OBJECT
public:
    using DatasetModel::DatasetModel;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
};
