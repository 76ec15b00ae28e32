#include "platform/format/datetimeformat.h"

QString FormatDateTime(const QString &pattern, const QDateTime &value) { return value.toString(pattern); }
QString FormatDateTime(const QString &pattern, const QDate &value) { return FormatDateTime(pattern, value.startOfDay()); }
QString DateToStr(const QDate &value) { return value.toString(QStringLiteral("d.M.yyyy")); }
QString TimeToStr(const QTime &value) { return value.toString(QStringLiteral("hh:mm:ss")); }
QString DateTimeToStr(const QDateTime &value) { return DateToStr(value.date()) + u' ' + TimeToStr(value.time()); }
QString LongMonthName(int) { return {}; }
QString ShortMonthName(int) { return {}; }
QString LongDayName(int) { return {}; }
QString ShortDayName(int) { return {}; }
