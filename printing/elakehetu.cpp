#include "printing/elakehetu.h"

#include "data/tarkistukset.h"

QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli)
{
    const QString tunnus = hetu.trimmed();
    if (TarkistaHetu(tunnus))
        return tunnus;
    const QString sukupuolena = sukupuoli.trimmed();
    if (tunnus.size() != 8 || !TarkistaSyntymaaika(tunnus)
        || (sukupuolena != QStringLiteral("M") && sukupuolena != QStringLiteral("N")))
        return {};
    const QStringView vuosisata = QStringView(tunnus).mid(4, 2);
    QChar merkki = u'-';
    if (vuosisata == u"18")
        merkki = u'+';
    else if (vuosisata == u"20")
        merkki = u'A';
    else if (vuosisata != u"19")
        return {};
    return tunnus.left(4) + tunnus.mid(6, 2) + merkki + sukupuolena;
}
