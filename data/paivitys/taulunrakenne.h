#pragma once

#include <QString>

class Database;

// A company table made by an earlier build gains the columns and indexes the
// catalogue has since given it, and its text columns the widths the
// catalogue has since widened them to, in one transaction, each column
// logged; the rows keep their values and the new columns are empty. Nothing
// is done when everything is there, or when the company has no such table.
void TaydennaTaulunRakenne(Database &db, const QString &taulu);
