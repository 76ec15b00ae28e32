#pragma once

#include "payroll/paa/palkkasuodatin.h"

class Database;

// Marks exactly the pays the filter lists: every other mark of the company
// is cleared. One transaction, each step on an index.
void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin);
