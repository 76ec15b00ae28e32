#pragma once

#include <QString>
#include <array>

// Program-wide constants of the pay calculation and the pay entry form, set
// once at start-up by AsetaOhjelmanOletukset() before the data module and any
// form exist. Only SvMaksuPalkkalaji changes during a run (the pay entry form
// sets it when it finds the year's health-insurance pay type).

// The data version the program writes and upgrades to.
inline const QString NykyinenDataversio = QStringLiteral("2016.41");

// Pay type of the employee's pension contribution row for pension kinds 1..5
// (TEL, LEL, TaEL, YEL, MYEL); index 0 is kind 1.
inline std::array<int, 5> ElakePalkkalajit {};
inline int PalkkalajiTVM = 0;          // unemployment-insurance contribution row
inline int PalkkalajiENN = 0;          // withholding-tax row
inline int PalkkalajiLAH = 0;          // source-tax row
inline int TuntipalkkaPalkkalaji = 0;  // unit price from the employee's hourly wage
inline int SotutonSuorituslaji = 0;    // payment kind without employer's social security
inline int SvMaksuPalkkalaji = 0;      // health-insurance contribution row, 0 until found
inline int SvMaksuSuorituslaji = 0;    // payment kind whose pays get that row
// The company name the form-state storage puts in place of "%COMPANY_NAME%"
// when the program's version information names none.
inline QString LomaketilanYritysnimi;

// Sets the constants above to the program's values.
void AsetaOhjelmanOletukset();

