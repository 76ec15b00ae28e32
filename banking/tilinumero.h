#pragma once

#include <QString>

// Finnish domestic bank account numbers: the machine format, the modulus-10
// check and the bank group read from the leading digits.

// The 14-digit machine format of a domestic account number: blanks and
// hyphens removed, zeros filled in after the bank part (after the seventh
// digit for numbers starting 4, 5 or 71, after the sixth otherwise) until the
// text has 14 characters. Longer texts are not cut; an empty text stays empty.
QString KoneellinenTilinumero(const QString &tili);

// The same for a number with a two-letter country prefix: 16 characters.
QString KoneellinenTilinumeroMaatunnuksella(const QString &tili);

// An IBAN as the bank barcode carries it: the country letters dropped, the two
// check digits followed by the 14-digit machine format (16 digits).
QString KoneellinenIBANTilinumero(const QString &iban);

// True when the domestic number has only digits and at most one hyphen and
// its 14th machine-format digit is the right modulus-10 check digit.
bool TarkistaTilinumero(const QString &tili);

// The bank group 0..13 of a domestic number (not an IBAN, which gives 0).
quint8 PankkiRyhma(const QString &tili);

// The payment-file naming scheme 0..8 of a bank program type (`LMPTyyppi`).
quint8 NimeamistapaLMPTyypista(int lmpTyyppi);
