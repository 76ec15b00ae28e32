#pragma once

#include <functional>

class Dataset;

// Visits the rows of a dataset from the first to the last. When `kasittele`
// answers true the row is deleted and the row after it is visited next.
void KayRivit(Dataset &rivit, const std::function<bool(Dataset &)> &kasittele);

// A row field read as a number; blank reads as 0.
double Luku(const Dataset &rivit, const char *kentta);
int Kokonaisluku(const Dataset &rivit, const char *kentta);

// The direction of a header field the rows add up into. An income field
// (money pay, a benefit, a tax-free allowance, a reimbursement, holiday pay)
// counts a row's total as it stands; a deduction field (a deduction before
// withholding, a compensation collected for a benefit, an advance, a union
// fee) counts the amount the row deducts: its total turned. Either way a row
// counts by its total's sign whatever its pay type's sign, so a row that
// recovers lowers its field as it moves the net pay.
enum class Suunta { Tulo, Vahennys };

// The amount a row's total `summa` adds to a header field of direction `suunta`.
double RivinOsuus(double summa, Suunta suunta);
