#pragma once

#include <QString>

// The statements of the data module's pension queries. Each takes the
// approved and paid pays (a pay still in progress is never reported to a
// pension insurer) with the payment day from AlkuPvm on and before LoppuPvm.

// Q_TyEL: per employee the TyEL earnings (`Palkka`, the sum of
// EPAElakePalkka) of the pays of the person group `hp`, with the employee's
// identity, dates and names; ordered by surname. Every employee whose
// earnings are not zero, a correction's negative sum too, so that the
// printout and the notice hold every pay; those with zero earnings only when
// `nolla` is not 0.
QString TyelKyselynLause();

// QueryLEL and QueryTaEL: per employee insured under LEL (2) or TaEL (3) the
// pension wage `Palkka` and the employee's and employer's contributions
// `Vakuutus`: every employee with a wage or a contribution not zero, a
// correction's negative sum too; ordered by name.
QString LelKyselynLause();
QString TaelKyselynLause();
