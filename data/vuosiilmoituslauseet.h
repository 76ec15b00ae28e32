#pragma once

#include <QList>
#include <QPair>
#include <QString>

// The statements of the annual notification's queries in the data module.
// Pays count when approved (Pvaihe above 0) and of the pay year; each sum is
// a float (TOTAL), never empty, so that every column has its type in a year
// without pays as well.
namespace vuosiilmoituslauseet {

// Payee itemisation (parameter Vuosi): one row per payee and income-type code
// of the payment kinds not taxed at source. Employee rows sharing one
// identifier are one payee; a temporary code ending "UUUU" and an empty one
// are the worker's own.
QString Saajakohtainen();
// Source-tax itemisation (parameter Vuosi): one row per worker and income-type
// code of the payment kinds taxed at source (Lahdeverollinen 1 or 2).
QString Lahdevero();
// The payments of the year that the itemisations leave out for want of an
// income-type code (parameters Vuosi, Lahdevero 0 for the payee part and 1
// for the source-tax part): one row per worker and payment kind with the
// kind's name and the amount paid.
QString Poisjatetyt();
// The income-type codes the summary gathers, each with its first column:
// KOHTA<n> the amount paid, KOHTA<n+1> the tax, KOHTA<n+2> and KOHTA<n+3> the
// number of payees on paper and in the file.
const QList<QPair<const char *, int>> &YhteenvedonRyhmat();
// The year's summary (parameters Vuosi, Konekielinen): one row whatever the pays.
QString Yhteenveto();
// The pays free of the employer's contribution of one payee and code
// (parameters Hetu, SLTUNNUS, PalkkaVuosi): column KOHTA36.
QString Kohta36();
// The working days (KOHTA27) of one worker's pays taxed at source of one
// income-type code and pay year (parameters TekijaNro, SLTUNNUS,
// PalkkaVuosi), asked for a payee of limited tax liability whose code has "A9".
QString RajoitetustiVerovelvollinenA9();
// One payee's sums of one income-type code and month (parameters HETU,
// SLTUNNUS, PALKKAVUOSI, ALKU, LOPPU), columns KOHTA14 to KOHTA46 as in the
// payee itemisation.
QString Kuukausittain();

} // namespace vuosiilmoituslauseet
