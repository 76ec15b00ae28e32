#pragma once

#include <QList>

// What the main window's pay commands need of the report hub and of the
// payment-file form, which are programs' parts of their own. The main window
// gets them from its maker; without one the command is disabled.

// Printing pay slips.
class PalkkalaskelmanTulostus {
public:
    virtual ~PalkkalaskelmanTulostus() = default;
    // Prints the slip of one pay (with the cash-receipt section when asked);
    // true when it was printed.
    virtual bool TulostaPalkkalaskelma(int palkkaNro, bool kuittaus) = 0;
    // Prints in one job the slips of the marked pays; true when printed,
    // `tulostetut` then the pays whose slip was printed (a pay without rows
    // is left out).
    virtual bool TulostaValitutPalkkalaskelmat(QList<int> &tulostetut) = 0;
};

// The payment file of the marked pays.
class MaksuaineistonLuonti {
public:
    virtual ~MaksuaineistonLuonti() = default;
    // The form's own check of the marked pays (it shows its messages); false
    // when the form is not to be shown.
    virtual bool TarkistaValitutPalkat() = 0;
    // Shows the form modally.
    virtual void Nayta() = 0;
};
