#pragma once

#include <QString>

// The pay-header fields that the pay rows add up into, each with its
// direction. The calculation of a pay and the rebuild of the sums of stored
// pays both ask these tables, so a row counts alike in either.

// An income field (money pay, a benefit, a tax-free allowance, a
// reimbursement, holiday pay) counts a row's total as it stands; a deduction
// field (a deduction before withholding, a compensation collected for a
// benefit, an advance, a union fee) counts the amount the row deducts: its
// total turned. Either way a row counts by its total's sign whatever its pay
// type's sign, so a row that recovers lowers its field as it moves the net pay.
enum class Suunta { Tulo, Vahennys };

// A header field of `VN_PALKAT` with its direction.
struct Summakentta {
    QString nimi;
    Suunta suunta;
};

// The amount a row's total `summa` adds to a header field of direction `suunta`.
double RivinOsuus(double summa, Suunta suunta);

// The field fed by the rows of annual-notification code `koodi`; nullptr
// when the code feeds none.
const Summakentta *VuosiIlmKoodinKentta(int koodi);

// The field fed by the rows of collection kind `klTunnus`; nullptr when the
// kind feeds none.
const Summakentta *KerailylajinKentta(qint64 klTunnus);
