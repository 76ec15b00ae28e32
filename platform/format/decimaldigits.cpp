/*
 * Keeps a number as a sign, a string of significant decimal digits and an exponent, with the value
 * being 0.digits × 10^exponent: digits "15" with exponent 1 mean 1.5. The builders fill it,
 * roundAt rounds half up on the digit string, trim strips leading and trailing zeros, and the
 * readers produce padded integer and fraction text.
 */
#include "platform/format/decimaldigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

constexpr int DoubleDigits = 15;

} // namespace

DecimalDigits DecimalDigits::fromDouble(double value)
{
    DecimalDigits d;
    d.negative = std::signbit(value) && value != 0.0;
    // 17 digits hold the double exactly enough to round it to 15 ourselves:
    // "d.dddddddddddddddde±x".
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::scientific, 16).ptr;
    const char *e = std::find(static_cast<const char *>(text), end, 'e');
    d.digits.reserve(e - text);
    d.digits.append(text[0]);
    if (e - text > 2)
        d.digits.append(text + 2, e - text - 2);   // past the point after the first digit
    const char *exponent = e == end ? end : e + 1;
    if (exponent != end && *exponent == '+')
        ++exponent;
    std::from_chars(exponent, end, d.exponent);
    // Moves from the d.ddd × 10^x form to 0.dddd × 10^(x+1).
    ++d.exponent;
    d.trim();
    d.roundToSignificant(DoubleDigits);
    return d;
}

DecimalDigits DecimalDigits::fromCurrency(const Currency &value)
{
    DecimalDigits d;
    const qint64 raw = value.raw();
    d.negative = raw < 0;
    // Negates through unsigned so that the smallest qint64 does not overflow.
    const quint64 magnitude = raw < 0 ? quint64(0) - quint64(raw) : quint64(raw);
    d.digits = QByteArray::number(magnitude);
    // Four of the digits are decimals: raw 12345 gives exponent 1, which is 1.2345.
    d.exponent = int(d.digits.size()) - 4;
    d.trim();
    return d;
}

void DecimalDigits::roundToDecimals(int decimals)
{
    // keep counts from the first digit: rounding 1.2345 to 2 decimals keeps 3 digits, giving 1.23.
    roundAt(exponent + decimals);
}

void DecimalDigits::roundToSignificant(int count)
{
    roundAt(count);
}

void DecimalDigits::roundAt(int keep)
{
    if (keep >= digits.size())
        return;
    if (keep < 0) {
        // The value is under a tenth of the last kept place, so it rounds to zero.
        digits.clear();
        trim();
        return;
    }
    const bool up = digits.at(keep) >= '5';
    digits.truncate(keep);
    if (up) {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits.at(i) == '9') {
            digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            digits[i] = char(digits.at(i) + 1);
        } else {
            // Every digit carried: 0.999 kept to two digits becomes "1" with exponent 1.
            digits.prepend('1');
            ++exponent;
        }
    }
    trim();
}

void DecimalDigits::trim()
{
    qsizetype leading = 0;
    while (leading < digits.size() && digits.at(leading) == '0')
        ++leading;
    digits.remove(0, leading);
    exponent -= int(leading);
    while (!digits.isEmpty() && digits.endsWith('0'))
        digits.chop(1);
    // Every zero, -0.0 included, ends as no digits, exponent 0 and positive.
    if (digits.isEmpty()) {
        exponent = 0;
        negative = false;
    }
}

QString DecimalDigits::integerDigits() const
{
    if (exponent <= 0)
        return {};
    QString text = QString::fromLatin1(digits.left(exponent));
    return text + QString(exponent - text.size(), u'0');
}

QString DecimalDigits::fractionDigits(int count) const
{
    QString text;
    text.reserve(count);
    for (int place = 0; place < count; ++place) {
        // Places outside the digits read as 0: digits "5" with exponent -1 and count 4 give
        // "0500".
        const int index = exponent + place;
        text += (index >= 0 && index < digits.size()) ? QChar::fromLatin1(digits.at(index)) : u'0';
    }
    return text;
}
