#pragma once

#include "payroll/calculation/palkanlaskenta.h"
#include "payroll/calculation/palkkalaskennanlahteet.h"

#include <QList>

class Dataset;
class MemDataset;

// A whole pay checked by hand: a farm worker's March 2017, main job, TyEL,
// a tax card crossed by this pay, pay types of the farm model. Its figures
// must come out the same whatever answers the calculation's look-ups.
namespace kokopalkka {

// Maija Mäkinen, born 15.6.1980 (36 years on the pay day), with her tax card.
LaskennanTyontekija tyontekija();

// The header of the pay, in edit or insert state: employee 1, main job,
// period 1.3.2017 to 31.3.2017, paid 5.4.2017.
void taytaOtsake(Dataset &otsake);

// The pay's rows: income (tulo) or deduction and expense rows, by pay type.
struct Rivi {
    bool tulo;
    int plNro;
    double maara;
    double ahinta;
};
QList<Rivi> rivit();

// Appends a row as the pay entry form does when the pay type is chosen: the
// pay type's attributes from the current row of `palkkalaji` (a row of pay
// types: PLNimi, PLYks, PLTyyppi, ...), its collection kind, then the
// quantity and price, and computes the total.
void lisaaRivi(PalkanLaskenta &laskenta, MemDataset &rivit, const Dataset &palkkalaji,
               double klTunnus, const Rivi &rivi);

// A figure of the calculated header and its value by the hand arithmetic.
struct Luku {
    const char *kentta;
    double arvo;
};
QList<Luku> otsakkeenLuvut();

// The total of the deduction row of a pay type by the hand arithmetic.
struct Rivisumma {
    int plNro;
    double yhteensa;
};
QList<Rivisumma> rivienSummat();

// True when a calculated figure is the hand-checked one: equal but for the
// last bits of a floating-point number, so a figure left unrounded fails.
bool tasmaa(double laskettu, double odotettu);

// Compares the calculated header, rows and trace with the hand arithmetic
// (in kokopalkkatarkistus.cpp, a part of the tests only).
void tarkista(const Laskentatulos &tulos, MemDataset &tulot, MemDataset &kulut, const Dataset &otsake);
// Switches the trace of `laskenta` on with nothing shown, so that the trace
// tarkista checks is written.
void kirjoitaJaljitys(PalkanLaskenta &laskenta);

} // namespace kokopalkka
