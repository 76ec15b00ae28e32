#pragma once

#include <QString>

// The reference field of the bank barcode. The text is upper-cased and its
// blanks removed; `rf` tells whether it is an RF creditor reference.
// A national reference is zero-filled on the left to 20 characters (a longer
// one cut to 20); an RF reference becomes its two check digits, zeros and the
// reference proper, 23 characters for a reference of up to 21 characters.
QString ViiteViivakoodiin(const QString &viite, bool &rf);
