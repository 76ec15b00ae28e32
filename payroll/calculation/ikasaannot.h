#pragma once

#include <QDate>

// The age rules of the contributions.

// The date the program uses for an unknown birth date (day 0 of the calendar
// the stored dates count from). Every age rule clears its base for it.
QDate TuntematonSyntymaaika();

// Whole years between two dates: the day distance (either way) divided by
// 365.25, the fraction cut off.
int IkaVuosina(const QDate &a, const QDate &b);

// The employer's social security age class at the pay day: the age, except
// that 16 counts as 15 and 68 as 67 in the calendar month of the birthday.
int Ikaluokka(const QDate &syntymaaika, const QDate &kuittausPvm);
// Whether the class clears the employer's social security base (below 16, or 68 to 199).
bool SotuIkaluokanUlkopuolella(int ikaluokka);

// The pension age group 0, 18 or 53 and the age it was taken from. A year of
// age is counted from the first day of the month after the birthday month,
// up to the day after the pay day (the pay day itself when it is the last of
// its month); the groups differ from pay year 2017 on.
struct ElakeIka {
    int ryhma = 0;
    int ika = 0;
};
ElakeIka ElakeIkaryhma(const QDate &syntymaaika, const QDate &kuittausPvm, int palkkavuosi);
