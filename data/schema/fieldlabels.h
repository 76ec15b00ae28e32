#pragma once

#include <QString>

namespace schema {

// The display label of a field by its name, empty when it has none.
QString fieldLabel(const QString &fieldName);
// Makes every dataset's new fields take these labels.
void installFieldLabels();

} // namespace schema
