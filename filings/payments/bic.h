#pragma once

#include <QDate>
#include <QString>

// BIC codes and bank names of Finnish accounts by their bank code.

// The bank code of an 18-character Finnish IBAN without blanks, read from its
// account part: two digits for 3x and 47, four for 4055, three for 715, else
// one. 0 for any other text or when the digits cannot be read.
int PankkikoodiIBANista(const QString &tili);

// The BIC (`bic` true) or the bank's name of a bank code on `paiva`; empty for
// a code without one. Two banks changed their BIC: code 4 on 1.11.2014 and
// code 47 on 7.2.2015.
QString BICTaiPankkiKoodilla(int pankkikoodi, bool bic, const QDate &paiva);

// True for the Finnish BICs the program knows, every code that
// BICTaiPankkiKoodilla can give included. Case-sensitive.
bool OnTunnettuBIC(const QString &teksti);

// The BIC or bank name of an account today. A Finnish IBAN is answered by its
// bank code; any other account (with blanks, foreign, domestic) by the
// `BICKoodi` that the bank-account table of the company database in the
// folder `tietokanta` holds for that `IBANTilinumero`, in both modes, and only
// when exactly one account matches. A database error propagates.
QString HaeBICTaiPankki(const QString &tili, bool bic, const QString &tietokanta);
