#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Date and time formatting with the Finnish settings, never the machine's
// locale. Pattern tokens (case-insensitive):
//   d dd          day of month, ddd dddd Finnish day name (short, long)
//   m mm          month, or minutes when right after h/hh (or before s/ss)
//   mmm mmmm      Finnish month name (short, standalone long "maaliskuu")
//   yy yyyy       year
//   h hh  n nn  s ss  z zzz   hour, minute, second, millisecond
//   ddddd         short date "d.M.yyyy", dddddd the long date
//   c             short date and long time
//   t tt          short time "h:nn", long time "h:nn:ss"
//   am/pm a/p     12-hour clock
//   / :           date and time separators ('.' and ':')
//   "..." '...'   text kept as is
// An empty pattern means "c". An invalid date gives "" (an empty field);
// an invalid time counts as midnight.
QString FormatDateTime(const QString &pattern, const QDateTime &value);
QString FormatDateTime(const QString &pattern, const QDate &value);

// The process-wide short date, long time and short time formats, in the
// pattern language above: the Finnish user's "d.M.yyyy", "hh:nn:ss" and
// "h:nn" on every desktop, for the whole run.
QString ShortDateFormat();
void SetShortDateFormat(const QString &pattern);
QString LongTimeFormat();
void SetLongTimeFormat(const QString &pattern);
QString ShortTimeFormat();
// Puts the three formats back to their start values (for tests).
void ResetDateTimeFormats();

// The date in the short date format ("1.3.2016"); an invalid date gives "".
QString DateToStr(const QDate &value);
// The time in the long time format ("14:05:09").
QString TimeToStr(const QTime &value);
// Short date and long time ("1.3.2016 14:05:09"); midnight omits the time.
QString DateTimeToStr(const QDateTime &value);

// Finnish month names, 1..12 ("maaliskuu", short "maalis").
QString LongMonthName(int month);
QString ShortMonthName(int month);
// Finnish day names, 1 = Monday .. 7 = Sunday ("maanantai", short "ma").
QString LongDayName(int dayOfWeek);
QString ShortDayName(int dayOfWeek);
