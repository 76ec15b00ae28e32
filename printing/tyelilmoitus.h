#pragma once

#include "printing/kiintealeveys.h"

#include <QDate>
#include <QStringList>

class Dataset;

// The person record of the TyEL files, the notices' and the start notice's:
// the kind ("A" or "K"), the group's contract number, the personal identity
// code (TyelHenkilotunnus), five blanks and the name, 80 characters.
QString TyelHenkilotietue(KiinteatKentat &kentat, QChar laji, const QString &sopimusnumero,
                          const QString &henkilotunnus, const QString &nimi);

// The name of a TyEL record: the additional name, a blank, the surname, a
// comma and the first names, each trimmed and the whole trimmed again.
QString TyelNimi(const QString &lisanimi, const QString &sukunimi, const QString &etunimet);

// The TyEL notice file of a person group: two records per employee, a
// person record and an earnings record, annual ("A" and "B") or monthly
// ("K" and "L2").
class TTyelIlmoitus {
public:
    // `alku` is the first day of the period: the year's or the month's.
    TTyelIlmoitus(bool kokoVuosi, const QDate &alku, const QString &sopimusnumero);

    // The two records of the employee of the current row of Q_TyEL. An
    // employee whose earnings of the period are below zero (the records
    // carry no sign), an employee without an identity code the insurer
    // takes, and an annual notice's employee without a start of insurance
    // (neither `TyELVakAlkaa` nor `Tullut_pvm`), is named in Puute.
    void LisaaTyontekija(Dataset &rivi);
    // Why the notice cannot be saved for want of a value; empty when nothing is missing.
    QString Puute() const;

    const QStringList &Tietueet() const { return m_tietueet; }
    KiinteatKentat &Kentat() { return m_kentat; }

    // The file's name: "Tyel_ilmoitus_<yyyy>_<group>.txt" or
    // "Kuukausi_ilmoitus_<mm>_<yyyy>_<group>.txt", the group's name and
    // contract number made safe for a file name.
    QString TiedostoNimi(const QString &sopimusnimi) const;

private:
    QString ansiotietue(Dataset &rivi);

    bool m_kokoVuosi;
    QDate m_alku;
    QString m_sopimusnumero;
    KiinteatKentat m_kentat;
    QStringList m_tietueet;
    QStringList m_negatiiviset;  // employees with their earnings below zero
    QStringList m_ilmanTunnusta; // names of employees without a usable identity code
    QStringList m_ilmanAlkua;   // names of employees without a start of insurance
};
