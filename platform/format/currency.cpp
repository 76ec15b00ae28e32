#include "platform/format/currency.h"

#include <cmath>

Currency Currency::fromDouble(double value)
{
    return fromRaw(static_cast<qint64>(std::llround(value * 10000.0)));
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
