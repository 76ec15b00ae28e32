#pragma once

#include "platform/format/currency.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <stdexcept>

// A text that is not a number or a date; the message is Finnish and can be
// shown to the user as it is.
class ConvertError : public std::runtime_error {
public:
    explicit ConvertError(const QString &message);
    QString message() const;
};

// Which characters a number may use as its decimal point.
enum class DecimalPoint {
    Comma,        // the Finnish decimal comma only
    CommaOrPoint, // also a full stop, where the input is known to use one
};

// Reads a number as a Finnish user types it: an optional sign, digits, the
// decimal comma (or point when allowed), an optional exponent ("1,5E3");
// thousands may stand apart by a space, a no-break space or a narrow
// no-break space in whole groups of three before the decimal comma
// ("1 234,50", "12 345 678", as the grouped formats write them); any other
// blank among the digits ("71 72", "3 64,00", "1,2 5") makes the text no
// number, never another figure. Blanks around are ignored. Empty text is
// not a number. `value` is left alone on failure.
bool TryStrToFloat(const QString &text, double &value, DecimalPoint point = DecimalPoint::Comma);
// A blank that may stand between the thousands of an amount: a space, a
// no-break space or a narrow no-break space.
bool IsThousandBlank(QChar c);
// As TryStrToFloat; throws ConvertError ("'x' ei ole kelvollinen luku").
double StrToFloat(const QString &text, DecimalPoint point = DecimalPoint::Comma);
// As StrToFloat, `fallback` for text that is not a number.
double StrToFloatDef(const QString &text, double fallback, DecimalPoint point = DecimalPoint::Comma);

// A money amount, read exactly from its digits; decimals beyond the fourth
// are rounded, halves away from zero. False beyond the range of Currency.
bool TryStrToCurr(const QString &text, Currency &value, DecimalPoint point = DecimalPoint::Comma);

// Reads a date as a Finnish user types it: day, month and year separated by
// '.', '-' or '/' ("1.3.2016", "01.03.16", "1.3."), in the order of the
// short date format; a missing year is this year (Clock::today()); a year of
// one or two digits falls within the 50 years before or after this year.
bool TryStrToDate(const QString &text, QDate &value);
// As TryStrToDate; throws ConvertError ("'x' ei ole kelvollinen päivämäärä").
QDate StrToDate(const QString &text);

// Reads a time "h:nn", "h:nn:ss" or "h:nn:ss,zzz" (comma or point before
// the milliseconds).
bool TryStrToTime(const QString &text, QTime &value);
