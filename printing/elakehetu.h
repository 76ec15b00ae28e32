#pragma once

#include <QChar>
#include <QDate>
#include <QString>

// A person as the pension insurers take them in the TyEL notices, the TyEL
// start notice and the LEL/TaEL accounting: the identity code, or for a
// person without one the birth date and the sex (M or N) (Veritas,
// TyEL-vuosi-ilmoitusopas, "Uudet työsuhteet",
// https://www.veritas.fi/tyonantajat/tyel-vuosi-ilmoitusopas/uudet-tyosuhteet).
// The code is checked as every file checks one (HetuKelpaa). A temporary
// code (DDMMYYC + "UUUU") is no code to the insurer: its birth date is taken
// with the sex, as a birth date typed DDMMYYYY is. Anything else (a blank, a
// code whose check character or birth date fails, a birth date without the
// sex) is no identity: the record cannot be sent. Neither is a code or a
// birth date of a day before 1800 or after today (platform/clock): 01012100
// is no one's birth date yet.
struct ElakeTunniste {
    // A valid identity code; empty for a person given by the birth date.
    QString hetu;
    QDate syntymaaika;
    // 'M' or 'N' with the birth date.
    QChar sukupuoli;
    bool kelpaa() const { return !hetu.isEmpty() || syntymaaika.isValid(); }
};
ElakeTunniste ElakkeenTunniste(const QString &hetu, const QString &sukupuoli);

// The person's identity of a TyEL record: the valid code as it is, or the
// birth date as DDMMYY, the century sign of the year ("+" for the 1800s, "-"
// for the 1900s, "A" for the 2000s) and the sex: 01012005 M gives 010105AM.
// Empty when the person has no identity the insurer takes.
QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli);
