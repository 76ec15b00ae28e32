#pragma once

#include <QString>

// Which pay types a pay row may carry, however the row comes onto a pay:
// typed into its cell, picked in the pay-type picker or fetched from the
// work diary. The pay type is looked up in the current pay year.

// Why the pay type cannot be a row's.
enum class RivinEste {
    Ei,              // it can
    EiVuodella,      // the pay year has no such pay type
    Laskettava,      // the calculation writes its row
    Otsikko,         // a heading
    VaaraSivu,       // of the other page's kind
    EiRivinLaji,     // neither income nor a deduction or expense (a diary row)
    Vastapalkkalaji, // a counter pay type, which comes only with its main pay type
};

struct RivinPalkkalaji {
    RivinEste este = RivinEste::EiVuodella;
    int tyyppi = 0; // PLTyyppi
    QString nimi;   // PLNimi
};

// The pay type `palkkalaji` on a row of page `sivu`: 0 the income page, 1
// the deduction and expense page, -1 the page its kind takes it to (a row
// fetched from the diary: income or a deduction or expense).
RivinPalkkalaji PalkkarivinPalkkalaji(int palkkalaji, int sivu);

// Whether a pay type of kind `tyyppi` (PLTyyppi) does not belong on page
// `sivu`: income on the deduction page, deductions on the income page.
bool SivulleKuulumaton(int sivu, int tyyppi);

// Whether a pay type of the current pay year names the pay type as its
// counter pay type, and what is said when one is chosen for a row.
bool OnVastapalkkalajiVuodella(int plNro);
QString VastapalkkalajiViesti();

// Why the diary cannot pay its events through the pay type (0: none, not
// paid through a pay); empty when it can.
QString PaivakirjanPalkkalajiTorjutaan(int palkkalaji);
