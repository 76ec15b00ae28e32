#pragma once

#include <QString>

class TDModVN;

// Whether the control data names the company's bank account the pays are
// paid from.
bool MaksutiliAsetettu(TDModVN &dm);
// The IBAN of that account in the bank-account table; empty when the table
// lacks the account.
QString MaksutilinIban(TDModVN &dm);
