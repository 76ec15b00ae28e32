#pragma once

#include "payroll/paa/palkkasuodatin.h"

#include <QList>
#include <QString>

class Database;

// The marks the list shows are the marked pays its filter lists; a command
// that acts on the marked pays acts on those only.

// Marks exactly the pays the filter lists: every other mark of the company
// is cleared. One transaction, each step on an index.
void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin);
// Clears the marks of the pays the filter does not list (another pay year,
// employee, stage or period); returns how many were cleared.
int PoistaPiilossaOlevatMerkit(Database &yritys, const PalkkaSuodatin &suodatin);
// How many of the pays the filter lists are marked.
int NakyviaMerkkeja(Database &yritys, const PalkkaSuodatin &suodatin);
// What the user is told of `maara` marks that a command left out.
QString PoisjaetytMerkit(int maara);

// Sets the pays printed, in one transaction.
void MerkitseTulostetuiksi(Database &yritys, const QList<int> &palkkaNumerot);
