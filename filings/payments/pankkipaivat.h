#pragma once

#include <QDate>

// Bank days of salary payments: weekends are not bank days; public holidays
// are not considered. "Today" is the program clock's date.

// The day `k` days after `d`, moved from a Saturday or a Sunday to Monday.
QDate SeuraavaPankkipaiva(int k, const QDate &d);

// The debit date for the pay date `x`: the bank day before it (Friday for a
// pay date on Sunday or Monday); never before today's next bank day.
QDate EdellinenPankkipaiva(const QDate &x);

// A pay date on a weekend moved back to Friday; never before today's next
// bank day.
QDate PalkkapaivaArkipaivaksi(const QDate &x);

// Moves the debit date `veloitus` and the pay date `palkka` onto bank days.
// The same future day for both: the debit date is the bank day before the pay
// day, and a pay day on a weekend is moved back to Friday. Otherwise the debit
// date is the next bank day from the later of it and today, and the pay date
// the next bank day from the later of it and the day after the debit date.
void LaskePaivat(QDate &veloitus, QDate &palkka);
