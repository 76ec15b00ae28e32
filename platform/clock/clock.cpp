#include "platform/clock/clock.h"

#include <QElapsedTimer>

namespace Clock {
namespace {
QDateTime fixedMoment;
}

QDateTime now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

qint64 elapsedMs()
{
    if (fixedMoment.isValid())
        return fixedMoment.toMSecsSinceEpoch();
    static const QElapsedTimer alusta = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return alusta.elapsed();
}

void setFixed(const QDateTime &moment)
{
    fixedMoment = moment;
}

void reset()
{
    fixedMoment = QDateTime();
}

} // namespace Clock
