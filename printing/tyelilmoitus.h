#pragma once

#include "printing/elakepoisjatetyt.h"
#include "printing/kiintealeveys.h"

#include <QDate>
#include <QStringList>

class Dataset;

// The width of the name field of the TyEL files' person record, positions
// 29-80 of the 80-character record ("Lisänimi Sukunimi,Etunimet"). A longer
// name is cut to it: the identity code in positions 13-23 names the person,
// as the LEL/TaEL accounting cuts its names to their 51 characters.
inline constexpr int TyelNimenLeveys = 52;

// The person record of the TyEL files, the notices' and the start notice's:
// the kind ("A" or "K"), the group's contract number as its 11-character
// field (KiinteatKentat::TaytaKentta), the personal identity code
// (TyelHenkilotunnus), five blanks and the name cut to its field.
QString TyelHenkilotietue(QChar laji, const QString &sopimuskentta, const QString &henkilotunnus, const QString &nimi);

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

    // The two records of the employee of the current row of Q_TyEL; false
    // when the employee is left out and named in Poisjatetyt: earnings of
    // the period below zero (the records carry no sign) or too large for
    // their field, no identity code the insurer takes, a character of the
    // name ISO 8859-1 cannot carry, and in an annual notice no start of
    // insurance (neither `TyELVakAlkaa` nor `Tullut_pvm`). The others'
    // records are written all the same.
    bool LisaaTyontekija(Dataset &rivi);
    const TElakePoisjatetyt &Poisjatetyt() const { return m_poisjatetyt; }
    // The period as the messages name it: "huhtikuu 2016" or "vuosi 2016".
    const QString &Kausi() const { return m_kausi; }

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
    KiinteatKentat m_kentat;  // the length errors of the contract number and the earnings
    QString m_sopimuskentta;
    QString m_kausi;
    QStringList m_tietueet;
    TElakePoisjatetyt m_poisjatetyt;
};
