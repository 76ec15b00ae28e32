#include "filings/pension/alkamisilmoitus.h"

#include "printing/elakehetu.h"
#include "printing/tyelilmoitus.h"

QStringList AlkamisilmoituksenTietueet(const QList<TTyelTiedot> &tyontekijat, const QString &sopimusnumero,
                                       KiinteatKentat &kentat)
{
    QStringList tietueet;
    for (const TTyelTiedot &t : tyontekijat) {
        tietueet << TyelHenkilotietue(u'A', kentat.TaytaKentta(sopimusnumero, 11), TyelHenkilotunnus(t.Hetu, t.Sukupuoli),
                                      t.Nimi);
        tietueet << QStringLiteral("B1") + kentat.TaytaKentta(t.AlkuPvm, 6) + QString(71, u' ') + u'1';
    }
    return tietueet;
}

QString AlkamisilmoituksenNimi(const QString &sopimusnimi)
{
    return QStringLiteral("Tyel_alkamisilmoitus_") + TiedostonimenOsa(sopimusnimi.trimmed()) + QStringLiteral(".txt");
}
