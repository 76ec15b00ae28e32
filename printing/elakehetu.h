#pragma once

#include <QString>

// The personal identity code of a TyEL record. The insurers take the
// identity code, or for a person without one the birth date and the sex
// (M or N) (Veritas, TyEL-vuosi-ilmoitusopas, "Uudet työsuhteet",
// https://www.veritas.fi/tyonantajat/tyel-vuosi-ilmoitusopas/uudet-tyosuhteet).
// A valid code is given as it is. A birth date typed as DDMMYYYY with the
// sex M or N becomes DDMMYY, the century sign of the year ("+" for the
// 1800s, "-" for the 1900s, "A" for the 2000s) and the sex: 01012005 M
// gives 010105AM. Anything else (a blank, a code whose check character is
// wrong, a birth date without the sex) gives an empty text: the record
// cannot be sent.
QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli);
