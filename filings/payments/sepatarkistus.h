#pragma once

#include "filings/payments/sepaaineisto.h"
#include "filings/payments/xmlelementti.h"

#include <QList>

// Checks a filled salary payment document against the simple rules of the
// message schema that a bank would refuse it for: IBANs without blanks and
// with check digits 02 to 98, BICs of the schema's pattern, country codes of
// two capitals, names of 1 to 70 characters, messages of 1 to 140 and
// identifiers of 1 to 35, amounts above zero. `maksut` are the payments in
// the order of their transfers. The first failure throws SepaVirhe naming the
// payment and its employee.
void TarkistaSepaDokumentti(const XmlDokumentti &dokumentti, const QList<SepaMaksu> &maksut);
