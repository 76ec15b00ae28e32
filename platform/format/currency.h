#pragma once

#include <QtGlobal>

// A money amount as the program stores it: a signed 64-bit integer counting
// ten-thousandths, so addition and subtraction are exact.
class Currency {
public:
    constexpr Currency() = default;

    // Rounds the decimal value (15 significant digits) to the nearest
    // ten-thousandth, halves away from zero; NaN gives zero and values beyond
    // the range saturate.
    static Currency fromDouble(double value);
    static constexpr Currency fromRaw(qint64 raw) { Currency c; c.m_raw = raw; return c; }
    static constexpr Currency fromCents(qint64 cents) { return fromRaw(cents * 100); }

    double toDouble() const;
    // The value times 10000.
    constexpr qint64 raw() const { return m_raw; }

    // Rounded to whole cents, halves to even ("banker's rounding").
    Currency roundedToCents() const;
    // Rounded to whole cents, halves away from zero (as when formatting).
    Currency roundedToCentsAwayFromZero() const;
    // Whole cents after roundedToCents().
    qint64 cents() const;

    Currency operator-() const { return fromRaw(-m_raw); }
    Currency operator+(Currency other) const { return fromRaw(m_raw + other.m_raw); }
    Currency operator-(Currency other) const { return fromRaw(m_raw - other.m_raw); }
    Currency &operator+=(Currency other) { m_raw += other.m_raw; return *this; }
    Currency &operator-=(Currency other) { m_raw -= other.m_raw; return *this; }
    bool operator==(const Currency &other) const = default;
    auto operator<=>(const Currency &other) const = default;

private:
    qint64 m_raw = 0;
};
