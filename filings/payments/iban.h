#pragma once

#include <QString>

#include <functional>

// Finnish IBANs: building one from a domestic number, the ISO 7064 mod 97-10
// check and the display in groups of four.

// Receives the message of a routine here that cannot read an account number.
// The windows set a callback that shows it in a message box; with none set
// the message is dropped and the routine only answers its neutral value.
using TilinumeroIlmoitus = std::function<void(const QString &viesti)>;
void AsetaTilinumeroIlmoitus(TilinumeroIlmoitus ilmoitus);

// The message given when `Modulo97` meets a character that is not a digit.
QString Modulo97Virheteksti();

// The remainder 0..96 of a decimal text of up to 26 digits, computed in
// pieces that fit a 32-bit integer. A piece that is not a number reports
// `Modulo97Virheteksti()` through the callback and gives 0.
int Modulo97(const QString &numerot);

// An IBAN as every check and file takes it: blanks (any white space)
// removed and upper case.
QString NormalisoituIBAN(const QString &iban);

// The Finnish IBAN (18 characters) of a domestic account; empty for empty.
QString IBANTilinumerosta(const QString &tili);

// The check code of an IBAN, normalised first (NormalisoituIBAN): 1 valid;
// 3 at most three characters; 2 not starting "FI"; 4 not 18 characters;
// otherwise the mod 97 remainder (0 also when a character is not a digit).
qint16 IBANTarkiste(const QString &iban);

// True exactly for a valid Finnish IBAN (normalised first); false for empty.
bool OnkoIBANOikein(const QString &iban);

// The part after the first four characters of a text starting "FI", else "".
QString TilinumeroIBANista(const QString &iban);

// Blanks removed, then groups of four from the left, each followed by one
// blank (the last group too): "FI21 1234 5600 0007 85 ".
QString IBANMuotoiltu(const QString &tili);
