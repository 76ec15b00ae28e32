#pragma once

#include <QDate>
#include <QDateTime>

// Day numbers of stored date-times: whole days since 30.12.1899
// (day 0) and the time of day as a fraction. Before day 0 the whole part
// counts back while the fraction still counts forward (-1.25 = 29.12.1899 6:00).
double DateTimeToDayNumber(const QDateTime &value);
QDateTime DayNumberToDateTime(double dayNumber);
int DateToDayNumber(const QDate &value);
QDate DayNumberToDate(int dayNumber);
