#pragma once

// The one rounding rule of the program for money and quantities.
//
// The value is read as the decimal it stands for: its 12 significant digits,
// which drops the noise of the binary form (1.005 is held as 1.00499999...),
// and rounded on that decimal.
// decimals 0: to the nearest integer, halves to the even neighbour.
// decimals 1 to 4: to that many places, halves away from zero, so 1.005 gives
// 1.01 and 146.26499 gives 146.26.
// Any other number of decimals leaves the value unchanged. The sign is kept.
// A value too large to scale gives 0 and a message "Virhe PyoristaFloat: ".
double PyoristaFloat(int decimals, double value);

// The same rule worked out on the value's decimal digits, whatever the value.
// PyoristaFloat gives the same figure, by a shorter way for a value whose
// digits beyond the places kept lie far from a half.
double PyoristaDesimaaleista(int decimals, double value);

// The same rule under its second name.
inline double Pyorista(int decimals, double value)
{
    return PyoristaFloat(decimals, value);
}
