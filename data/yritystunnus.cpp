#include "data/yritystunnus.h"

#include "banking/henkilotunnus.h"

QString YritystunnusLuettuna(const QString &teksti)
{
    return teksti.trimmed().toUpper();
}

QString YritystunnuksenVirhe(const QString &tunnus)
{
    const QString luettu = YritystunnusLuettuna(tunnus);
    switch (luettu.size()) {
    case 0:
        return {};
    case 9:
        return TarkistaYTunnus(luettu) ? QString()
                                       : QStringLiteral("Y-tunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.");
    case 11:
        return HetuKelpaa(luettu) ? QString()
                                  : QStringLiteral("Henkilötunnuksen tarkistusmerkki ei täsmää. Tarkista oikeinkirjoitus.");
    default:
        return QStringLiteral("Kentän tulee olla muotoa 01234567-8 (Y-tunnus) tai PPKKVV-NNNT (henkilötunnus)");
    }
}

QString YritystunnusTiedostoon(const QString &tunnus)
{
    const QString virhe = YritystunnuksenVirhe(tunnus);
    if (virhe.isEmpty())
        return {};
    return QStringLiteral("Yritystietojen \"Y-tunnus / Hetu\" \"%1\" ei kelpaa: %2 Korjaa tunnus kohdassa "
                          "Perustiedot > Yritystiedot. Aineistoa ei muodostettu.")
        .arg(YritystunnusLuettuna(tunnus), virhe);
}
