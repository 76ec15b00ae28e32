#pragma once

#include <QString>

struct sqlite3;

// The order users see: letters without regard to case, a to z and then
// å, ä, ö. Text indexes that ignore case and the dataset layer's sorting use
// it; SQL reaches it as COLLATE FINNISH.
namespace Collation {

inline constexpr const char *Name = "FINNISH";

// <0, 0 or >0 like strcmp; "abc" and "ABC" compare equal.
int compare(const QString &a, const QString &b);

void registerOn(sqlite3 *db);

} // namespace Collation
