#pragma once

#include "framework/company/kqyritys.h"

// The payroll's company component: its dialog also opens the chosen company
// in the installation's bookkeeping, purchase-ledger, invoicing and payroll
// programs.
class TKQYritysRbq : public TKQYritys {
    Q_OBJECT
public:
    using TKQYritys::TKQYritys;

    TValikkoEvent OnKirjanpito;
    TValikkoEvent OnOstoreskontra;
    TValikkoEvent OnMyyntireskontra;
    TValikkoEvent OnVexarion;
    TModuliTarkistusEvent OnTarkistaModulit;

    TYritysvalintaFRM *CreateDialog() override;
};
