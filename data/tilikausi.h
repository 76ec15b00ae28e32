#pragma once

#include <QDate>

// The fiscal period of the bookkeeping transfer, read from the open company's
// TIEDOT.DAT (section "Fenmora") at every call.

// True when the company's bookkeeping uses the separate ("STV") ledger: key
// "STVKirjaus" is "K".
bool STVKirjaus();
// True when `pvm` lies in the fiscal period, from the first day of its start
// month to the last day of its end month; missing keys give an empty period.
bool OnTilikaudella(const QDate &pvm);
// The first day of the fiscal period's start month (the "STV" ledger's when
// it is in use); invalid when the file names no start year.
QDate TilikaudenAlku();
