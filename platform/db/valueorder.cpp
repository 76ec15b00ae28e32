/*
 * Orders two field values for sorting: each value first gets a rank by kind, and only values of
 * equal rank are compared further, numbers as doubles, byte arrays bytewise, dates, times and
 * date-times of one type by value, and the rest by their text.
 */
#include "platform/db/valueorder.h"

#include "platform/db/collation.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace {

// SQLite's storage classes in their sort order.
int rank(const QVariant &v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return 1;
    case QMetaType::QByteArray:
        return 3;
    default:
        // Text, dates, times and every other type share rank 2, which sorts between numbers and
        // byte arrays.
        return 2;
    }
}

template <typename T>
int threeWay(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

int compareValues(const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const int ra = rank(a);
    const int rb = rank(b);
    if (ra != rb)
        return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1:
        return threeWay(a.toDouble(), b.toDouble());
    case 3:
        return threeWay(a.toByteArray(), b.toByteArray());
    }
    if (a.typeId() == b.typeId()) {
        switch (a.typeId()) {
        case QMetaType::QDate:
            return threeWay(a.toDate(), b.toDate());
        case QMetaType::QTime:
            return threeWay(a.toTime(), b.toTime());
        case QMetaType::QDateTime:
            return threeWay(a.toDateTime(), b.toDateTime());
        default:
            break;
        }
    }
    const QString ta = a.toString();
    const QString tb = b.toString();
    const int c = caseInsensitive ? Collation::compare(ta, tb) : ta.compare(tb);
    // Folds any compare result to -1, 0 or 1, so a collation result of 7 gives 1.
    return (c > 0) - (c < 0);
}
