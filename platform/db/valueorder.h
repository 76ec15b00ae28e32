#pragma once

#include <QVariant>

// Compares two field values in the order SQLite sorts them: blanks first,
// numbers by value, then text (with the Finnish collation when
// `caseInsensitive`), dates and times by their stored text order.
int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive);
