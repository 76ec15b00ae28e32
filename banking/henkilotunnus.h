#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// Finnish identifiers of persons and companies, checked by one rule for
// every file that carries one (the tax administration's annual
// notification, the pension insurers' TyEL, start and LEL/TaEL notices, the
// SEPA salary payments). Nothing here says anything to the user: a text that
// is no identifier is simply not one.

// The century a sign of the personal identity code stands for: "+" 1800s,
// "-" "Y" "X" "W" "V" "U" 1900s, "A" "B" "C" "D" "E" "F" 2000s (upper case
// only); 0 for any other character.
int HetunVuosisata(QChar merkki);
// The check character of an identity code DDMMYYCNNNX (characters 1-6 and
// 8-10 as one number modulo 31); QChar(0) when those are not digits.
QChar HetunTarkiste(const QString &hetu);
// The birth date a code or a birth-date text holds: 8 characters are read as
// DDMMYYYY, 10 or more as DDMMYY with the century of the sign at the 7th
// character; other lengths, non-digits, an unknown sign and a day that does
// not exist give an invalid date.
QDate HetunSyntymaaika(const QString &hetu);
// A temporary code: a birth date that exists, its century sign and "UUUU".
bool OnTilapainenHetu(const QString &hetu);
// The one check of a personal identity code: 11 characters, the birth date
// exists (31.02. and day 00 are refused), the century sign is one of the
// upper-case signs and the check character holds; a temporary code as
// OnTilapainenHetu takes it is accepted.
bool HetuKelpaa(const QString &hetu);
// A birth date DDMMYYYY that exists.
bool TarkistaSyntymaaika(const QString &pvm);

// The check digit of a business ID; QChar(0) for a remainder of 1 (no valid
// ID has it), for non-digits and for texts shorter than 7 characters.
QChar YTunnusTarkiste(const QString &ytunnus);
// Business ID NNNNNNN-C.
bool TarkistaYTunnus(const QString &ytunnus);

// The kind of an identifier: 1 business ID (also "0000000-0"), 2 identity
// code (as HetuKelpaa takes it, also a temporary code), 3 birth date, 0 none.
int TunnisteenTyyppi(const QString &tunniste);
