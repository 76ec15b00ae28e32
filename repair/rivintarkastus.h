#pragma once

#include "platform/db/catalogue.h"
#include "repair/sivurakenne.h"

#include <QStringList>

#include <optional>

// The checks a row read from a damaged file must pass to be taken as it
// is, column by column as the catalogue describes the table: the storage
// its type gives (a text, an integer, a number), a text without control
// characters and within its length, a date or moment of a day that exists
// (as the exchange file checks them), an integer within the range of its type,
// a key field not negative, a yes/no field 0 or 1, and an amount finite and
// of a size a payroll can hold. Columns the catalogue does not know (and
// tables of other programs) are taken as they decode.
RivinTarkastus rivinTarkastus(const QStringList &sarakkeet, const std::optional<TableDef> &luettelo);
