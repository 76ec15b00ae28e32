/*
 * Converts a table path "<folder>/<table>" into the database file of that folder and the table's
 * name, and builds such paths from list rows.
 */
#include "repair/taulupolku.h"

#include "platform/db/database.h"

#include <QDir>

TaulunSijainti sijaintiPolusta(const QString &taulupolku)
{
    return {QDir(taulupolunKansio(taulupolku)).filePath(Database::FileName),
            taulupolku.mid(taulupolku.lastIndexOf(u'/') + 1)};
}

QString rivinTaulupolku(const QString &kansio, const QString &rivinTeksti)
{
    if (rivinTeksti.startsWith(u'/'))
        return kansio + rivinTeksti;
    return kansio.endsWith(u'/') ? kansio + rivinTeksti : kansio + u'/' + rivinTeksti;
}

QString taulupolunKansio(const QString &taulupolku)
{
    const qsizetype viiva = taulupolku.lastIndexOf(u'/');
    // A path with no slash, or with only a leading one, gives the root: "/VN" yields "/".
    return viiva <= 0 ? QStringLiteral("/") : taulupolku.left(viiva);
}
