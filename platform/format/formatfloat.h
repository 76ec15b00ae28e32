#pragma once

#include "platform/format/currency.h"

#include <QString>

// Number formatting with the program's Finnish settings, never the
// machine's locale: decimal comma, thousands separated by a no-break
// space (U+00A0), the euro sign after the amount.

// The Finnish thousands separator (no-break space).
inline constexpr QChar ThousandSeparator = QChar(0x00A0);
inline constexpr QChar DecimalSeparator = QChar(u',');

// Formats `value` by a picture pattern: '0' a digit always shown, '#' a digit
// shown when significant, '.' the decimal comma, ',' turns on thousands
// grouping, "E+"/"E-" exponent, text in quotes kept, and up to three
// ';'-separated sections (positive;negative;zero). Halves are rounded away
// from zero. Examples: ("#,##0.00", 1234.5) -> "1 234,50", ("0.#0", 0) -> "0,00".
QString FormatFloat(const QString &pattern, double value);

// FormatFloat with a full stop as the decimal point and ',' between
// thousands, for files that want "0.00" with a point (XML amounts).
QString FormatFloatPoint(const QString &pattern, double value);

// The general format: the shortest text of at most 15 significant digits,
// exponent form for very large or small values ("1,5", "0,1", "1E20",
// "1E-5"). NaN and infinities give "NAN", "INF" and "-INF".
QString FloatToStr(double value);

// The general format with at most `precision` (1..15) significant digits.
QString FloatToStrF(double value, int precision);

// FormatFloat for a Currency value (exact, no binary rounding on the way).
QString FormatCurr(const QString &pattern, const Currency &value);

// The general format of a Currency value: up to four decimals, no grouping
// ("12,5", "-0,0001").
QString CurrToStr(const Currency &value);

// The currency format: grouped, `decimals` decimals and " €" after it;
// negative amounts with a leading minus ("1 234,50 €", "-1,00 €"). The value
// is first rounded to `precision` significant digits (the "at most 10
// significant digits" some texts name).
QString FormatMoney(double value, int decimals = 2, int precision = 15);
QString FormatMoney(const Currency &value, int decimals = 2);

// A fixed format with `decimals` decimals and no grouping ("12,50").
QString FormatFixed(double value, int decimals);
// A grouped number with `decimals` decimals ("1 234,50").
QString FormatNumber(double value, int decimals);
