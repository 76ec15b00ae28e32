#include "platform/format/currency.h"

#include "platform/format/decimaldigits.h"

#include <cmath>
#include <limits>

Currency Currency::fromDouble(double value)
{
    if (std::isnan(value))
        return {};
    // The largest magnitude that fits; beyond it the value saturates.
    constexpr double Limit = 922337203685477.0;
    if (std::fabs(value) > Limit)
        return fromRaw(value < 0 ? -std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::max());
    // Round on the decimal digits, as the formatters do, not on the binary
    // value times 10000 (1.00005 is 1.0001, not 1.0000).
    DecimalDigits digits = DecimalDigits::fromDouble(value);
    digits.roundToDecimals(4);
    const QString scaled = digits.integerDigits() + digits.fractionDigits(4);
    const qint64 magnitude = scaled.isEmpty() ? 0 : scaled.toLongLong();
    return fromRaw(digits.negative ? -magnitude : magnitude);
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / 10000.0;
}

Currency Currency::roundedToCents() const
{
    qint64 whole = m_raw / 100;          // truncated toward zero
    const qint64 rest = m_raw % 100;     // same sign as m_raw
    const qint64 magnitude = rest < 0 ? -rest : rest;
    const qint64 step = m_raw < 0 ? -1 : 1;
    if (magnitude > 50 || (magnitude == 50 && (whole % 2) != 0))
        whole += step;
    return fromRaw(whole * 100);
}

Currency Currency::roundedToCentsAwayFromZero() const
{
    qint64 whole = m_raw / 100;
    const qint64 rest = m_raw % 100;
    if (rest >= 50)
        ++whole;
    else if (rest <= -50)
        --whole;
    return fromRaw(whole * 100);
}

qint64 Currency::cents() const
{
    return roundedToCents().raw() / 100;
}
