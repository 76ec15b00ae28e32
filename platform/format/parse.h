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

// Reads a number as a Finnish user types it: decimal comma or point, an
// optional sign, thousands separated by spaces or no-break spaces, an
// optional exponent; blanks around are ignored. Empty text is not a number.
bool TryStrToFloat(const QString &text, double &value);
// As TryStrToFloat; throws ConvertError ("'x' ei ole kelvollinen luku").
double StrToFloat(const QString &text);
// As StrToFloat, `fallback` for text that is not a number.
double StrToFloatDef(const QString &text, double fallback);

// A money amount, read exactly to four decimals (more decimals are an error).
bool TryStrToCurr(const QString &text, Currency &value);

// Reads a date as a Finnish user types it: day, month and year separated by
// '.', '-', '/' or ' ' ("1.3.2016", "01.03.16"); a missing year is this year
// (Clock::today()), two-digit years within 50 years of today.
bool TryStrToDate(const QString &text, QDate &value);
// As TryStrToDate; throws ConvertError ("'x' ei ole kelvollinen päivämäärä").
QDate StrToDate(const QString &text);

// Reads a time "h:nn", "h:nn:ss" or "h:nn:ss.zzz".
bool TryStrToTime(const QString &text, QTime &value);
