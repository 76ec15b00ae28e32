#include "platform/format/daynumber.h"

#include <cmath>

namespace {

const QDate &dayZero()
{
    static const QDate zero(1899, 12, 30);
    return zero;
}

constexpr qint64 MsecsPerDay = 24LL * 60 * 60 * 1000;

} // namespace

int DateToDayNumber(const QDate &value)
{
    return static_cast<int>(dayZero().daysTo(value));
}

QDate DayNumberToDate(int dayNumber)
{
    return dayZero().addDays(dayNumber);
}

double DateTimeToDayNumber(const QDateTime &value)
{
    const int day = DateToDayNumber(value.date());
    const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay()) / MsecsPerDay;
    // Before day 0 the fraction still counts forward from midnight, so it is
    // subtracted from the (negative) whole part.
    return day < 0 ? day - fraction : day + fraction;
}

QDateTime DayNumberToDateTime(double dayNumber)
{
    const double whole = std::trunc(dayNumber);
    qint64 msecs = std::llround(std::fabs(dayNumber - whole) * MsecsPerDay);
    qint64 day = static_cast<qint64>(whole);
    if (msecs >= MsecsPerDay) {   // rounding reached the next midnight
        msecs -= MsecsPerDay;
        day += dayNumber < 0 ? -1 : 1;
    }
    return QDateTime(dayZero().addDays(day), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}
