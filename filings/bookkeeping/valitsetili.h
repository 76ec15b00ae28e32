#pragma once

#include <QString>

// Lets the user pick a ledger account from the chart of accounts the
// bookkeeping transfer posts on, in the dialog "Tilin valinta", which opens
// on the favourites and on the given account. With OK `tili` becomes the
// chosen account number; with cancel it stays as it was.
void ValitseTili(QString &tili);
