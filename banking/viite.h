#pragma once

#include <QString>

// The reference field of the bank barcode. The text is upper-cased and its
// blanks removed; `rf` tells whether it is an RF creditor reference.
// A national reference is zero-filled on the left to 20 characters (a longer
// one cut to 20); an RF reference becomes its two check digits, zeros and the
// reference proper, 23 characters for a reference of up to 21 characters.
QString ViiteViivakoodiin(const QString &viite, bool &rf);

// True for a reference whose check digits hold, blanks and case aside: a
// national reference of 4 to 20 digits whose last digit is the 7-3-1 check
// of the others, or an RF creditor reference ("RF", two check digits and 1
// to 21 letters or digits) whose ISO 7064 mod 97 remainder is 1.
bool OnkoViiteOikein(const QString &viite);
