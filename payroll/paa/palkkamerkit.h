#pragma once

#include "payroll/paa/palkkasuodatin.h"

class Database;

// Marks exactly the pays the filter lists: every other mark of the company
// is cleared. One statement.
void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin);
