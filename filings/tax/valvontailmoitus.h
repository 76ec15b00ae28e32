#pragma once

#include "filings/tax/vntunnustietomuodostin.h"

#include <QString>

class Dataset;

// The box of the monthly report that shows the notice's amount `tunnus`
// (501 to 510), as its refusals name it.
QString ValvontailmoituksenKohta(int tunnus);

// The employer's monthly notice to the tax administration (record
// "VSRTASKK"): the month's payments by payment kind with the deductions of
// overpaid payments and the months without pays, read from the notice data
// of the monthly report (the data module's QueryValvontailmoitus2).
class TValvontailmoitus : public TvnTunnusTietoMuodostin {
    Q_OBJECT

public:
    explicit TValvontailmoitus(QObject *owner = nullptr);

    // The notice data, set by the caller before writing; not owned.
    Dataset *Tiedot = nullptr;

    // Writes the record of the notice data (opened when closed); nothing
    // without notice data. Amounts are written as cents when above zero,
    // the low-pay subsidies 515 and 516 only above 0.10. An amount below
    // zero, or a deduction of an overpaid payment (506, 508, 510) larger
    // than the payment (505, 509, 507), is no figure of the notice: it
    // throws TunnusTietoVirhe naming the boxes, and no line is written.
    void Muodosta();
    // The file's name: "tas-" + business identity code + "-" + the notice
    // month as "yyyy-mm" + ".txt".
    QString TiedostoNimi() const;
};
