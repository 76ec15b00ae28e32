#pragma once

#include "printing/kiintealeveys.h"

#include <QList>
#include <QString>
#include <QStringList>

// One employee of the TyEL start notice.
struct TTyelTiedot {
    QString Nimi;          // TyelNimi: additional name, surname, comma, first names
    QString HenkiloPiiri;
    QString AlkuPvm;       // start of the insurance as "ddmmyy"
    QString Hetu;          // as stored
    QString Sukupuoli;
};

// The start notice's records: per employee, in order, the person record "A"
// and the start record "B".
QStringList AlkamisilmoituksenTietueet(const QList<TTyelTiedot> &tyontekijat, const QString &sopimusnumero,
                                       KiinteatKentat &kentat);

// "Tyel_alkamisilmoitus_<group's name and contract number>.txt".
QString AlkamisilmoituksenNimi(const QString &sopimusnimi);
