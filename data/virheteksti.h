#pragma once

#include "platform/db/dberror.h"

#include <QString>
#include <exception>

// The message of a caught error as the reports show it.
inline QString virheTeksti(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const DatabaseError *>(&e))
        return db->message();
    return QString::fromUtf8(e.what());
}
