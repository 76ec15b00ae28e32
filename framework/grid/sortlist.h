#pragma once

#include "platform/db/catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

class Table;

// Sort lists of the data grid: entries separated by ";", each a field name
// optionally followed by " DESC".
namespace TXStringList {

// Splits at ";" outside double quotes; blanks belong to the items and a
// quoted item may hold "" for a quote.
QStringList read(const QString &text);
// Joins with ";", quoting only items with a control character, a quote or
// the delimiter; a single empty item gives an empty text.
QString write(const QStringList &items);

} // namespace TXStringList

enum class TKQSortMarker { smNone, smNot, smDown, smUp };

// The sort list after a click on the title of `fieldName` whose marker was
// `marker`: the field's entries are removed, then the field goes first
// ascending (no marker or down) or descending (up); smNot only removes.
QString SortListAfterTitleClick(const QString &list, const QString &fieldName, TKQSortMarker marker);

// The marker of a column: smDown when one of the first `count` entries is
// the field with " DESC", smUp when one is the plain field (case ignored).
TKQSortMarker SortMarkerFor(const QStringList &entries, int count, const QString &fieldName);

// Chooses the index that best serves `sortFields` (a sort list) for a table
// with the given master fields, indexes and current index. On return
// sortFields holds the entries the index serves and indexName its name.
void FindSortIndex(const QStringList &masterFields, const QList<IndexDef> &indexes,
                   const QString &currentIndex, QString &sortFields, QString &indexName);
// The same over an open table's indexes and current index.
void FindSortIndex(const Table &table, const QStringList &masterFields, QString &sortFields, QString &indexName);
