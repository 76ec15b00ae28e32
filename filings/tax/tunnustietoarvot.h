#pragma once

#include "platform/format/currency.h"

#include <QDateTime>
#include <QString>

// How one value of the tax administration's identifier-value files becomes
// the text after "NNN:". Shared by both builders.
namespace tunnustieto {

// The amount in whole cents, halves to the even neighbour ("1250" for 12.50).
// Throws TunnusTietoVirhe when the cents do not fit a signed 32-bit integer.
QString centsText(const Currency &amount);

// The amount with two decimals and the decimal comma, halves away from zero,
// no grouping ("12,50", "0,00", "-12,50").
QString moneyText(const Currency &amount);

// The value times 100 rounded to a whole number, halves to even ("1235").
QString hundredthsText(double value);

// The zero of stored date-times: 30.12.1899 00:00.
QDateTime zeroDateTime();
// True for the zero date-time and for an unset (invalid) one.
bool isZeroDateTime(const QDateTime &value);
// The date-time by the pattern ("ddmmyyyy"); an unset one as the zero date.
QString dateText(const QString &pattern, const QDateTime &value);

// Identifier 014: the producer of the software, the build setting
// VEXARO_TUOTTAJAN_TUNNUS (cmake -DVEXARO_TUOTTAJAN_TUNNUS=...).
QString producerId();
// Identifier 198: now as "ddmmyyyyhhmmss".
QString timestamp();
// Whether a record of `reportedYear` made today carries identifier 198: the
// records of 2017 on always do, and from 13.6.2017 every file does, whatever
// year it reports (a late return or a correction of an earlier year). The
// tax administration's bulletin to software developers of 18.9.2017
// ("Ohjelmistokehittäjien tietoon 18.9.2017") says the time stamp became
// mandatory in the June version of 13.6.2017, and that in the flows of the
// self-assessed taxes (the periodic return VSRTASKV among them) its absence
// was noted from then on and it is mandatory from 28.9.2017:
// https://www.vero.fi/tietoa-verohallinnosta/verohallinnon_esittely/uutiset/uutiset/2017/ohjelmistokehittajien-tietoon-18.9.2017/
bool timestampRequired(int reportedYear);
// Identifier 048: `prefix` followed by the program's file version, cut to
// the 23 characters the field holds.
QString softwareName(const QString &prefix);

} // namespace tunnustieto
