#include "framework/grid/gridmodel.h"

#include "framework/grid/kqdbgrid.h"

Qt::ItemFlags TKQGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags result = DatasetModel::flags(index);
    const Field *field = fieldAt(index.column());
    if (field && field->kind() == FieldKind::Lookup && dataset()->canModify() && !TKQDBGrid::isFieldReadOnly(*field))
        result |= Qt::ItemIsEditable;
    return result;
}
