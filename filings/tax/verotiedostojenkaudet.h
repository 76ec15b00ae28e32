#pragma once

#include <QDate>
#include <QString>

// The tax administration's files this program makes, and the periods for
// which the tax administration takes them. The monthly notice reported the
// employer's payments in euro cents from January 2002 up to December 2009; from January 2010 the periodic
// return replaced it. From 1.1.2019 wages and the employer's payments go to
// the incomes register instead, so the last period of the periodic return
// and of the annual notification is in 2018 (the annual notification's
// first is 2015, the first year of the layout written); the payments themselves are
// still paid to the tax administration with the payment slip.
enum class Verotiedosto {
    // The annual notification of wages: the payee itemisation, the
    // itemisation of payees taxed at source and the summary (forms 7801 and
    // 7809), by pay year.
    VuosiIlmoitus,
    // The employer's payments of a month or quarter (VSRTASKV, the
    // periodic return form 4001), by period.
    Tyonantajasuoritukset,
    // The employer's monthly notice of the payments (VSRTASKK), by month.
    Valvontailmoitus,
};

// The first month whose payments the tax administration takes in the file
// as this program writes it.
QDate EnsimmainenKuukausi(Verotiedosto tiedosto);

// The last month whose payments the tax administration takes in the file:
// for the annual notification the December of the last pay year, for the
// periodic return the last month of the last period.
QDate ViimeinenKuukausi(Verotiedosto tiedosto);

// Empty when the file of the period ending in `kuukausi` (any day of it) is
// taken; otherwise the user's message naming the period (`kausi`, as the
// user chose it), the first or last period taken and what reports the
// period instead. A period from 2019 is also told to belong to the incomes
// register, whose reports this program does not make. An invalid month is
// refused as one before the first.
QString EiVastaanotetaViesti(Verotiedosto tiedosto, const QDate &kuukausi, const QString &kausi);

// The month a dialog proposes: `ehdotus`, or the first or the last month
// taken when `ehdotus` lies outside them.
QDate ViimeisinVastaanotettava(Verotiedosto tiedosto, const QDate &ehdotus);

// Why a dialog proposes the last period taken instead of `ehdotus`: the last
// period and what replaced the file; empty when `ehdotus` is taken.
QString ViimeisimmanPerustelu(Verotiedosto tiedosto, const QDate &ehdotus);
