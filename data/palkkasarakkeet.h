#pragma once

#include <QString>

// Figures derived from a pay header (VN_PALKAT) that several printouts show:
// the pay slip's year-to-date block and the pay card sum the same
// expressions, so that the two always agree. Each gives an SQL expression on
// the pay header whose columns are prefixed with `p` ("p." or empty).
namespace palkkasarakkeet {

// Days of the pay period for the withholding tax.
inline QString VeroPaivat(const QString &p = {})
{
    return QStringLiteral("COALESCE(%1Pvm_kpl, 0)").arg(p);
}

// Cost compensations: the compensations the collection kind "muut korvaukset" gathers.
inline QString Kustannuskorvaukset(const QString &p = {})
{
    return QStringLiteral("CAST(COALESCE(%1MuutKorvaukset, 0) AS REAL)").arg(p);
}

// Other deductions: the deductions the collection kind "muut vähennykset" gathers.
inline QString MuutPerinnat(const QString &p = {})
{
    return QStringLiteral("CAST(COALESCE(%1MuutVah, 0) AS REAL)").arg(p);
}

// What the pay totals and the pay card print in one column "Muut perinnät":
// every deduction the other columns leave out, so that a printed row adds up
// to the paid amount. The other deductions, the advances, the distraints
// and the payments collected for benefits.
inline QString PerinnatYhteensa(const QString &p = {})
{
    return QStringLiteral("CAST(COALESCE(%1MuutVah, 0) + COALESCE(%1Ennakot, 0) + COALESCE(%1Ulosotto, 0) "
                          "+ COALESCE(%1LuontEdPidKorv, 0) AS REAL)")
        .arg(p);
}

// The employee's insurance contributions: pension and unemployment
// insurance (Tja16). The health insurance's daily allowance contribution is
// not among them: it is part of the withholding.
inline QString TyontekijanMaksut(const QString &p = {})
{
    return QStringLiteral("CAST(COALESCE(%1Tja16, 0) AS REAL)").arg(p);
}

} // namespace palkkasarakkeet
