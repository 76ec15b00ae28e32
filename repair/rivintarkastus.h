#pragma once

#include "platform/db/catalogue.h"
#include "repair/sivurakenne.h"

#include <QStringList>

#include <optional>

// The check a row read from the file's pages must pass to be taken as it
// is: every value fits its column as the catalogue describes the table, by
// the same rule the program's datasets keep when they write a row
// (platform/db/storedvalue.h), so whatever the program stores is taken.
// Columns the catalogue does not know (and tables of other programs) are
// taken as they decode.
RivinTarkastus rivinTarkastus(const QStringList &sarakkeet, const std::optional<TableDef> &luettelo);
