#pragma once

// Pay-type numbers of the rows the calculation writes itself and the payment
// kinds it treats apart from the others. They are fixed for the whole run.
namespace palkkavakiot {

inline constexpr int PalkkalajiENN = 8110;   // withholding tax row
inline constexpr int PalkkalajiLAH = 8120;   // source tax row
inline constexpr int PalkkalajiTVM = 8300;   // employee's unemployment insurance row

// Employee's pension contribution row of pension insurance kinds 1 to 5
// (TyEL, LEL, TaEL, YEL, MYEL).
inline constexpr int ElakePalkkalajit[5] = {8210, 8220, 8230, 8240, 8250};

inline constexpr int SivutoimiSuorituslaji = 1200;   // secondary employment
inline constexpr int SvMaksuSuorituslaji = 1310;     // gets the health-insurance row
inline constexpr int SotutonSuorituslaji = 1320;     // no employer's social security

// The pay-type number of a pension insurance kind: the row pay type for kinds
// 1 to 5, 6 ("none") for 6, and -5 for any other kind.
constexpr int ElakeVakuutusPalkkalaji(int elakeVakuutus)
{
    if (elakeVakuutus >= 1 && elakeVakuutus <= 5)
        return ElakePalkkalajit[elakeVakuutus - 1];
    return elakeVakuutus == 6 ? 6 : -5;
}

} // namespace palkkavakiot
