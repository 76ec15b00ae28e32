#pragma once

#include "printing/elakepoisjatetyt.h"

#include <QString>

// The identity field of an LEL/TaEL employee record, 11 characters: the
// valid code, or the birth date DDMMYY with the sex and four blanks; empty
// when the person has no identity the insurer takes (ElakeTunniste).
QString LelTaelTunnus(const QString &hetu, const QString &sukupuoli);

// The width of the employee record's name field, positions 30-80.
inline constexpr int LelTaelNimenLeveys = 51;

// Whether the LEL/TaEL accounting takes the employee's record: `tunnus` as
// LelTaelTunnus gives it, the month's pension wage and contribution, `kausi`
// the month as the messages name it ("huhtikuu 2006"). An employee left out
// is named in `poisjatetyt`: no identity, a wage or contribution below zero
// (a correction no pay of the month nets: the records carry no sign), a wage
// too large for its field, or a character of the name ISO 8859-1 cannot
// carry. The printout and the file ask this same rule.
bool LelTaelKelpaa(const QString &nimi, const QString &tunnus, double palkka, double vakuutus, const QString &kausi,
                   TElakePoisjatetyt &poisjatetyt);
