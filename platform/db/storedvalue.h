#pragma once

#include "platform/db/catalogue.h"

#include <QVariant>

// What a stored column of each type can hold, as SQLite gives the value back
// (NULL, an integer, a real, a text or a blob). The dataset layer refuses
// any value that would not fit before it writes a row, and the repair tool
// takes every row whose values fit: the two sides keep one rule.
//  - Alpha: a text of at most its size in characters; any characters but
//    U+0000.
//  - Memo: a text (any characters but U+0000) or bytes.
//  - Number, Money: 0, or a number of either sign from 1e-30 to 1e15 in
//    size: every amount, price, quantity and percentage of a payroll fits,
//    and a number garbled in the file mostly lies far outside.
//  - Short, LongInteger, Autoincrement: a whole number within 16 or 32 bits,
//    of either sign (a key field too).
//  - Logical: 0 or 1.
//  - Date, Timestamp: "YYYY-MM-DD" of a day that exists, then nothing or a
//    time of day SQLite reads ("HH:MM[:SS[.fff]]" after blanks or a "T",
//    a time zone "Z" or "+HH:MM" after it).
//  - Time: "HH:MM[:SS[.fff]]", or a moment as above.
//  - Binary, Graphic: bytes or a text.
bool fitsColumn(const FieldDef &field, const QVariant &stored);
// The same rule for a number to be stored in a column of `type` (false for
// a type that holds no numbers), without making the stored value first.
bool fitsColumn(FieldType type, double number);

// The length of a text as the rule counts it: characters, not UTF-16 units.
qsizetype textLength(const QString &text);

// The first `length` characters of a text, as the rule counts them: a
// character outside the basic plane is never cut in two.
QString leftText(const QString &text, qsizetype length);
