#pragma once

class QWidget;

// The main window's commands of the payroll printouts: each asks for the
// period (and the employee, preset to the current pay's) in the program's
// dialogs and prints through a report hub of its own, owned by `omistaja`.
// A cancelled dialog prints nothing.
namespace tulostekomennot {

void PalkatAjalta(QWidget *omistaja);
void Palkkalista(QWidget *omistaja);
// One employee's card, or with "Tulosta kaikki työntekijät" (ticked at the
// start) the cards of everyone paid in the period.
void Palkkakortti(QWidget *omistaja);
void Luontoisedut(QWidget *omistaja);
void UlkomaalaisenTosite(QWidget *omistaja);
void AyJasenmaksu(QWidget *omistaja);
// The salary certificate of the employee chosen in the picker with its last
// payment day, additional information and accrual period.
void Palkkatodistus(QWidget *omistaja);
// The pay-type summaries dialog by worker and by period.
void YhteenvetoTyontekijoittain(QWidget *omistaja);
void YhteenvetoAjalta(QWidget *omistaja);
// The working-time report of one employee or, with "Tulosta kaikki
// työntekijät" (unticked at the start), of everyone with rows in the period.
void Tyoaikaraportti(QWidget *omistaja);

} // namespace tulostekomennot
