#pragma once

#include <functional>

class Dataset;

// Visits the rows of a dataset from the first to the last. When `kasittele`
// answers true the row is deleted and the row after it is visited next.
void KayRivit(Dataset &rivit, const std::function<bool(Dataset &)> &kasittele);

// A row field read as a number; blank reads as 0.
double Luku(const Dataset &rivit, const char *kentta);
int Kokonaisluku(const Dataset &rivit, const char *kentta);

// The amount a row's total `summa` adds to the header field of its
// annual-notification code `koodi` (0 for a field of a collection kind).
// The money pay, the benefits (2000, 3000, 3500, 4200-4600) and the tax-free
// allowances (5100-5400, 5600) take the total as it stands, so a row of a
// minus pay type (a benefit or an allowance recovered) lowers them as it
// lowers the taxable pay or the net pay. The compensations collected for a
// benefit (2100, 4100) count the amount the row takes off the benefits: its
// total turned. Any other field counts the amount the pay type adds or, for
// a pay type that does not add (`etumerkki` not above 0), the amount it
// deducts: its negative total turned.
double RivinOsuus(double summa, int etumerkki, int koodi);
