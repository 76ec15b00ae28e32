#include "printing/elakehetu.h"

#include "banking/henkilotunnus.h"
#include "platform/format/datetimeformat.h"

ElakeTunniste ElakkeenTunniste(const QString &hetu, const QString &sukupuoli)
{
    const QString tunnus = hetu.trimmed();
    ElakeTunniste t;
    if (HetuKelpaa(tunnus) && !OnTilapainenHetu(tunnus)) {
        t.hetu = tunnus;
        return t;
    }
    if (!OnTilapainenHetu(tunnus) && !TarkistaSyntymaaika(tunnus))
        return t;
    const QString sukupuolena = sukupuoli.trimmed();
    if (sukupuolena != u"M" && sukupuolena != u"N")
        return t;
    t.syntymaaika = HetunSyntymaaika(tunnus);
    t.sukupuoli = sukupuolena.at(0);
    return t;
}

QString TyelHenkilotunnus(const QString &hetu, const QString &sukupuoli)
{
    const ElakeTunniste t = ElakkeenTunniste(hetu, sukupuoli);
    if (!t.hetu.isEmpty() || !t.syntymaaika.isValid())
        return t.hetu;
    const int vuosisata = t.syntymaaika.year() / 100;
    if (vuosisata < 18 || vuosisata > 20)
        return {};
    const QChar merkki = vuosisata == 18 ? u'+' : vuosisata == 19 ? u'-' : u'A';
    return FormatDateTime(QStringLiteral("ddmmyy"), t.syntymaaika) + merkki + t.sukupuoli;
}
