#pragma once

#include <QString>

// The amounts of the tax administration's forms and files. A box of such a
// form takes an amount of digits and a decimal comma: no negative amount.
// A deduction is at most what it is deducted from. The windows' boxes and
// the file writers ask the same two questions, so that nothing a box refuses
// can reach a file, and nothing a file writer would refuse can be typed.

// The message for the amount `summa` in the box `kohta`; empty when the form
// takes it.
QString LomakkeenSummanVirhe(const QString &kohta, double summa);

// The same for a figure the program works out from the pays, which the
// user cannot type: the message says what to do instead of leaving it at zero.
QString LasketunSummanVirhe(const QString &kohta, double summa);

// The message for the deduction `vahennys` (the box `vahennysKohta`) from
// the payment `maksu` (the box `maksuKohta`), naming both; empty when it is
// at most the payment, or when the payment is below zero (which
// LomakkeenSummanVirhe refuses). The two are compared in whole cents, as the
// form shows them.
QString VahennyksenVirhe(const QString &vahennysKohta, double vahennys, const QString &maksuKohta, double maksu);
