#pragma once

#include <QString>

// Where a new field takes its display label from: the label for a field
// name, empty for none. The program sets it once, from its table catalogue;
// a label set on the field itself replaces it.
using FieldLabelSource = QString (*)(const QString &fieldName);
void setFieldLabelSource(FieldLabelSource source);
