#pragma once

#include <QList>

struct IndeksienMaarat;
struct TaulunLuku;
struct TaulunSivut;

// The rows whose values the table's sound indexes deny: a row some index
// holds with another value in a column, where no index holds the value the
// row has. A few bytes changed inside a row leave its page sound, but the
// indexes over the changed column still hold the value it had; a changed
// entry of one index is outvoted by another index over the same column.
// An index that holds half or more of its rows otherwise is no witness:
// its description or all of it changed, not the rows. A column only one
// index holds gives that index no other to be checked against: the row is
// then doubted only when its values no longer fit where the index keeps its
// entry (between the rows of the entries beside it); a row that still fits
// there is the one the index was made from, and its entry is what changed.
// (A table of one row has no witness.)
// Gives the rowids in order; each index's entries are read from its pages.
QList<qint64> muuttuneetRivit(const TaulunLuku &luku, const TaulunSivut &sivut, const IndeksienMaarat &indeksit);
