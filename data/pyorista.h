#pragma once

// The one rounding rule of the program for money and quantities.
//
// decimals 0: to the nearest integer, halves to the even neighbour.
// decimals 1 to 4: the value is scaled by 10^decimals and its fraction cut
// off; the next unit up is taken when the cut-off part is greater than 0.499,
// so 1.005 (held as 1.00499999...) still rounds to 1.01.
// Any other number of decimals leaves the value unchanged. The sign is kept.
// A value too large to scale gives 0 and a message "Virhe PyoristaFloat: ".
double PyoristaFloat(int decimals, double value);

// The same rule under its second name.
inline double Pyorista(int decimals, double value)
{
    return PyoristaFloat(decimals, value);
}
