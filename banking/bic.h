#pragma once

#include <QString>

// BICs and names of the Finnish monetary institutions by the first digits of
// their accounts, from the shipped table of monetary institution codes
// (resources/pankit/Rahalaitostunnukset.csv, its source named in its header).

struct Rahalaitos {
    QString bic;   // empty: the account's institution is not in the table
    QString nimi;
};

// The institution of a Finnish IBAN (blanks and case do not matter): the row
// of the table with the longest code the account starts with. Empty for an
// account whose code is not in the table and for any text that is not a
// Finnish IBAN of 18 characters.
Rahalaitos RahalaitosIBANista(const QString &iban);

// True for a BIC of the table. Case-sensitive.
bool OnTunnettuBIC(const QString &teksti);

// True for a text of the BIC's form: bank code of four letters, country code
// of two, location of two letters or digits (not "O" second) and an optional
// branch of three. Case-sensitive: upper case only.
bool OnkoBICOikein(const QString &teksti);

// The BIC or institution name of an account today. A Finnish IBAN whose code
// is in the table is answered from the table; any other account (foreign,
// domestic, an institution not in the table) by the `BICKoodi` that the
// bank-account table of the company database in the folder `tietokanta`
// holds for that `IBANTilinumero` (written as stored), in both modes, and
// only when exactly one account matches. A database error propagates.
QString HaeBICTaiPankki(const QString &tili, bool bic, const QString &tietokanta);
