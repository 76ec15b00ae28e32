#pragma once

#include "platform/db/catalogue.h"
#include "platform/db/record.h"

#include <unordered_map>
#include <vector>

class Field;

// The rows of a dataset grouped by the hash of their values in some key
// fields, so that an exact search (case counts, whole values) only compares
// the rows that can match. It holds positions of one state of the rows: the
// dataset builds it again after its rows change.
class KeyIndex {
public:
    // Whether exact searches on fields of this type can use an index.
    static bool indexable(FieldType type);

    // Groups `rows`; false (and an empty index) when a stored value is not in
    // the form its field type keeps, and the search must compare every row.
    bool build(const std::vector<const Field *> &fields, const std::vector<RecordPtr> &rows);
    // Ascending positions of the rows that may match `keys` (one per field):
    // every row that matches is among them.
    const std::vector<int> &candidates(const std::vector<const Field *> &fields, const QVariantList &keys) const;

private:
    std::unordered_map<size_t, std::vector<int>> m_buckets;
};
