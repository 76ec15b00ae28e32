#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Typing rules of the date and time edits: separators are put in while the
// user types and a partial entry is completed from a default date (today).
// Everything follows the process-wide short date and short time formats of
// platform/format.
namespace DateText {

enum class Order { DayMonthYear, MonthDayYear, YearMonthDay };

// What the formats say about how dates and times are written.
struct Flags {
    bool dayLeadingZero = false;
    bool monthLeadingZero = false;
    bool fourDigitYear = true;
    bool hourLeadingZero = false;
    QString zeroTime;        // midnight in the short time format: "0:00"
    Order order = Order::DayMonthYear;
    QChar dateSeparator = u'.';
    QChar timeSeparator = u':';
};
Flags flags();

// The longest date text (30.12.1999 in the short date format).
int maxLength();

// Every character that is not a letter or digit becomes `separator` until
// two separators have been seen; after that such characters are removed.
// p1 and p2 are the 1-based positions of the separators, 0 when missing.
QString normalizeSeparators(QChar separator, const QString &text, int *p1 = nullptr, int *p2 = nullptr);

// Repairs a date text while it is typed: "1203" -> "12.03", ".3" -> "1.3",
// "12.034" -> "12.03.4".
QString fixDateText(const QString &text);
// Completes a (repaired) date text from `defaultDate`: empty day or month
// take the default's, a short year takes the default year's leading digits.
QString completeDate(const QString &text, const QDate &defaultDate);

// Repairs a time text while it is typed: "123" -> "12:3".
QString fixTimeText(const QString &text);
// Completes a time text with the missing tail of midnight: "12:3" -> "12:30".
QString completeTime(const QString &text);

// Repairs and completes `text` from `defaultDate` (date) or alone (time).
QString complete(const QString &text, bool timeStyle, const QDate &defaultDate);

// Reads a text with the platform conversion; false when it is no date (no time).
bool toDate(const QString &text, QDate &value);
bool toTime(const QString &text, QTime &value);

// True for an empty text, else when the text completed from today is a date
// (a time in time style).
bool isValidText(const QString &text, bool timeStyle);

// The ISO 8601 week number of a date.
int isoWeekNumber(const QDate &date);

} // namespace DateText
