#pragma once

#include "platform/db/table.h"

#include <functional>

// A table whose row deletion carries dependent changes in the same
// transaction: `oheistoimet` runs just before the row is deleted, with the
// row still current; when it or the deletion fails, everything is rolled
// back and the exception goes to the caller, the row staying in place.
class TransaktioPoistoTaulu : public Table {
    Q_OBJECT
public:
    using Table::Table;

    std::function<void(Dataset &)> oheistoimet;
    // Runs after a failed deletion has been rolled back (to re-read rows that
    // `oheistoimet` changed in other datasets).
    std::function<void(Dataset &)> peruttu;

protected:
    void writeDelete(const Record &record) override;
};
