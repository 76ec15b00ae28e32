#include "filings/tax/tunnustietoarvot.h"

#include "filings/tax/ohjelmaversio.h"
#include "filings/tax/tunnustietovirhe.h"
#include "platform/clock/clock.h"
#include "platform/format/datetimeformat.h"
#include "platform/format/daynumber.h"
#include "platform/format/formatfloat.h"

#include <cmath>
#include <limits>

#ifndef VEXARO_TUOTTAJAN_TUNNUS
#error "VEXARO_TUOTTAJAN_TUNNUS is set by the build (CMake cache variable of the same name)"
#endif

namespace tunnustieto {

namespace {
constexpr int softwareNameLength = 23;
}

QString centsText(const Currency &amount)
{
    const qint64 cents = amount.cents();
    if (cents > std::numeric_limits<qint32>::max() || cents < std::numeric_limits<qint32>::min())
        throw TunnusTietoVirhe(QStringLiteral("Summa %1 on liian suuri ilmoitukseen.")
                                   .arg(moneyText(amount)));
    return QString::number(cents);
}

QString moneyText(const Currency &amount)
{
    return FormatCurr(QStringLiteral("0.#0"), amount);
}

QString hundredthsText(double value)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return QString::number(static_cast<qint64>(std::nearbyint(value * 100.0)));
}

QDateTime zeroDateTime()
{
    return DayNumberToDateTime(0.0);
}

bool isZeroDateTime(const QDateTime &value)
{
    return !value.isValid() || value == zeroDateTime();
}

QString dateText(const QString &pattern, const QDateTime &value)
{
    return FormatDateTime(pattern, value.isValid() ? value : zeroDateTime());
}

QString producerId()
{
    return QStringLiteral(VEXARO_TUOTTAJAN_TUNNUS);
}

QString timestamp()
{
    return FormatDateTime(QStringLiteral("ddmmyyyyhhmmss"), Clock::now());
}

bool timestampRequired(int reportedYear)
{
    return reportedYear >= 2017 || Clock::today() >= QDate(2017, 6, 13);
}

QString softwareName(const QString &prefix)
{
    return (prefix + OhjelmaVersio::current().fileVersion).left(softwareNameLength);
}

} // namespace tunnustieto
