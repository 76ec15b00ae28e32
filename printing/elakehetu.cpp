#include "printing/elakehetu.h"

#include "data/tarkistukset.h"

QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli)
{
    const QString tunnus = hetu.trimmed();
    if (TarkistaHetu(tunnus))
        return tunnus;
    const QString yhdistetty = tunnus + u'-' + sukupuoli;
    if (yhdistetty.size() != 10)
        return yhdistetty;
    const QStringView vuosisata = QStringView(yhdistetty).mid(4, 2);
    QChar merkki = u'-';
    if (vuosisata == u"18")
        merkki = u'+';
    else if (vuosisata == u"20")
        merkki = u'A';
    return yhdistetty.left(4) + yhdistetty.mid(6, 2) + merkki + yhdistetty.mid(9, 1);
}
