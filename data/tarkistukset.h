#pragma once

#include "banking/henkilotunnus.h"

#include <QChar>
#include <QDate>
#include <QString>

// Checks of Finnish identifiers. They answer only true or false (a check
// character where asked); no database is read.

// Personal identity code DDMMYYCNNNX as the employee editor takes it, the
// century signs of HetunVuosisata; a temporary code (OnTilapainenHetu) is
// accepted as it is. Digits missing where the code has them are reported
// ("Virhe TarkistaHetu: ...") and refused. The files check a code with
// HetuKelpaa (banking/henkilotunnus.h), which also refuses a birth date
// that does not exist and says nothing.
bool TarkistaHetu(const QString &hetu);
// The check character of a code (HetunTarkiste); non-digits are reported
// ("Virhe HetuTarkistusMerkki: ...") and give QChar(0).
QChar HetuTarkistusMerkki(const QString &hetu);

// A domestic account number in its 14-digit machine form: blanks at the ends
// and every "-" removed, zeros added after the 7th digit of numbers starting
// "4", "5" or "71", after the 6th of others, up to 14 digits.
QString TilinumeroKoneelliseksi(const QString &tili);
// A domestic account number: digits and at most one "-", the 14th digit of
// the machine form the modulus-10 (Luhn) check digit of the first 13.
bool TarkistaTiliNro(const QString &tili);

// A LEL number NNNNNNNC-NN; a text of 8 characters is first completed with
// "-00" (the caller's text changes).
bool TarkistaLELNro(QString &lelNro);
// The check digit of a LEL number's first seven digits; QChar(0) when they
// are not digits.
QChar LELTarkiste(const QString &lelNro);
