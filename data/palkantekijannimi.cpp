#include "data/palkantekijannimi.h"

QString PalkanTekijanNimi(const QString &palkka, const QString &henkilo)
{
    const QString kokoNimi = QStringLiteral("(COALESCE(%1.Sukunimi, '') || ' ' || COALESCE(%1.Etunimet, ''))").arg(henkilo);
    const QString tallennettu = QStringLiteral("COALESCE(%1.TekijaNimi, '')").arg(palkka);
    return QStringLiteral("(CASE WHEN %1.TekijaNro IS NOT NULL AND substr(%2, 1, length(%3)) = %3 THEN %2 ELSE %3 END)")
        .arg(henkilo, kokoNimi, tallennettu);
}
