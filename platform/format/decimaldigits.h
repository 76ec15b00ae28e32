#pragma once

#include "platform/format/currency.h"

#include <QByteArray>
#include <QString>

// A number as decimal digits, the form every formatter rounds and prints:
// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent. Rounding works on
// the digits, so halves are decided on the decimal value the user sees and
// not on the binary approximation of a double.
struct DecimalDigits {
    bool negative = false;
    QByteArray digits;   // significant digits, no leading or trailing zeros; empty for zero
    int exponent = 0;    // digits before the decimal point (may be zero or negative)

    // A finite double to 15 significant digits (the precision a double
    // reliably holds), halves away from zero.
    static DecimalDigits fromDouble(double value);
    static DecimalDigits fromCurrency(const Currency &value);

    bool isZero() const { return digits.isEmpty(); }
    // Rounds to `decimals` places after the point, halves away from zero.
    void roundToDecimals(int decimals);
    // Rounds to `count` significant digits, halves away from zero.
    void roundToSignificant(int count);

    // The digits before the point ("" when the value is below one).
    QString integerDigits() const;
    // Exactly `count` digits after the point (zeros appended as needed).
    QString fractionDigits(int count) const;

private:
    void roundAt(int keep);
    void trim();
};
