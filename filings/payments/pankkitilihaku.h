#pragma once

#include <QString>
#include <QStringList>

// Reads the company's bank-account table `PTILIT` for the BIC routines: the
// `BICKoodi` of every account whose `IBANTilinumero` equals the given text,
// from the database `tietokanta` (a connection name or a data folder), the
// text always a bound value. A database error propagates as an exception.
class PankkitiliHaku {
public:
    virtual ~PankkitiliHaku() = default;
    virtual QStringList bicKoodit(const QString &tietokanta, const QString &iban) = 0;
};

// Puts the reader in place (not owned); the data layer sets it when the
// company is opened. With none set no account is found.
void AsetaPankkitiliHaku(PankkitiliHaku *haku);

// The `BICKoodi` of the one account of `iban`; empty unless exactly one matches.
QString PankkitilinBIC(const QString &tietokanta, const QString &iban);
