#pragma once

#include <QString>

#include <optional>

// Finnish IBANs: building one from a domestic number, the ISO 7064 mod 97-10
// check and the display in groups of four.

// The text a window shows when an account number holds a character that is
// not a digit (Modulo97 gives nothing, IBANTarkiste its `virhe`).
QString Modulo97Virheteksti();

// The remainder 0..96 of a decimal text of up to 26 digits, computed in
// pieces that fit a 32-bit integer; nothing when a piece is not a number.
std::optional<int> Modulo97(const QString &numerot);

// An IBAN as every check and file takes it: blanks (any white space)
// removed and upper case.
QString NormalisoituIBAN(const QString &iban);

// The Finnish IBAN (18 characters) of a domestic account; empty for empty.
// A number with other characters than digits, blanks and hyphens gets the
// check digits of a remainder of 0.
QString IBANTilinumerosta(const QString &tili);

// The check code of an IBAN, normalised first (NormalisoituIBAN): 1 valid;
// 3 at most three characters; 2 not starting "FI"; 4 not 18 characters;
// otherwise the mod 97 remainder; 0 with Modulo97Virheteksti() in `virhe`
// (when given) when a character is not a digit.
qint16 IBANTarkiste(const QString &iban, QString *virhe = nullptr);

// True exactly for a valid Finnish IBAN (normalised first); false for empty.
bool OnkoIBANOikein(const QString &iban);

// What is wrong with a payee's IBAN (normalised first), as the employee's
// box and the salary payment file take it: one starting "FI" must be a
// valid Finnish IBAN. Empty for a valid one, for an empty one and for one of
// another country, which cannot be checked here.
QString SaajanIBANVirhe(const QString &iban);

// The part after the first four characters of a text starting "FI", else "".
QString TilinumeroIBANista(const QString &iban);

// Blanks removed, then groups of four from the left, each followed by one
// blank (the last group too): "FI21 1234 5600 0007 85 ".
QString IBANMuotoiltu(const QString &tili);
