#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Checks of Finnish identifiers. They answer only true or false (a check
// character where asked); no database is read.

// Personal identity code DDMMYYCNNNX. C is the century sign: "+" 1800s,
// "-" "Y" "X" "W" "V" "U" 1900s, "A" "B" "C" "D" "E" "F" 2000s (upper case
// only). An 11-character text ending in "UUUU" is a temporary code and is
// accepted as it is.
bool TarkistaHetu(const QString &hetu);
// An identity code whose check character holds and whose birth date exists
// (31.02. and day 00 are refused); a temporary code ending "UUUU" is accepted.
bool HetuKelpaa(const QString &hetu);
// The check character of a code (characters 1-6 and 8-10 as one number
// modulo 31); QChar(0) when those characters are not digits.
QChar HetuTarkistusMerkki(const QString &hetu);
// The century a sign stands for (1800, 1900, 2000), 0 for an unknown sign.
int HetunVuosisata(QChar merkki);
// The birth date a code or a birth-date text holds: 8 characters are read as
// DDMMYYYY, 10 or more as DDMMYY with the century of the sign at the 7th
// character; other lengths, non-digits, an unknown sign and a day that does
// not exist give an invalid date.
QDate HetunSyntymaaika(const QString &hetu);

// Business ID NNNNNNN-C.
bool TarkistaYTunnus(const QString &ytunnus);
// The check digit of a business ID; QChar(0) for a remainder of 1 (no valid
// ID has it), for non-digits and for texts shorter than 7 characters.
QChar YTunnusTarkiste(const QString &ytunnus);

// A birth date DDMMYYYY.
bool TarkistaSyntymaaika(const QString &pvm);

// The kind of an identifier: 1 business ID (also "0000000-0"), 2 identity
// code (as HetuKelpaa takes it, also a temporary code), 3 birth date, 0 none.
// The one check of a payee's identifier on the tax files.
int TunnisteenTyyppi(const QString &tunniste);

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
