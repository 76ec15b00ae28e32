#pragma once

#include "printing/elakepoisjatetyt.h"
#include "printing/kiintealeveys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One employee of the TyEL start notice.
struct TTyelTiedot {
    QString Nimi;          // TyelNimi: additional name, surname, comma, first names
    QString HenkiloPiiri;
    QDate AlkuPvm;         // start of the insurance, written "ddmmyy"; invalid when unknown
    QString Hetu;          // as stored
    QString Sukupuoli;
};

// The start notice's records: per employee, in order, the person record "A"
// and the start record "B". Each employee's records are his own: one the
// file cannot carry is left out and named in `poisjatetyt` (no identity the
// insurer takes, no start of insurance, a start before TyEL or from 2019 on,
// a character of the name ISO 8859-1 cannot carry), and the others are
// written all the same. The contract number is the group's: a length error
// of it is kept in `kentat` and refuses the file.
QStringList AlkamisilmoituksenTietueet(const QList<TTyelTiedot> &tyontekijat, const QString &sopimusnumero,
                                       KiinteatKentat &kentat, TElakePoisjatetyt &poisjatetyt);

// "Tyel_alkamisilmoitus_<group's name and contract number>.txt".
QString AlkamisilmoituksenNimi(const QString &sopimusnimi);
