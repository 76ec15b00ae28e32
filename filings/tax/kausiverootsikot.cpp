/*
 * Maps a return box's identifier to the heading used when a message names that box, e.g. "602" to
 * "602 Toimitetut ennakonpidätykset"; an identifier missing from the table gives an empty string.
 */
#include "filings/tax/kausiverootsikot.h"

#include <QHash>

QString KausiveronOtsikko(const QString &tunnus)
{
    // Built once, on the first call, and shared by all later ones.
    static const QHash<QString, QString> otsikot{
        {QStringLiteral("042"), QStringLiteral("042 Yhteyshenkilön puhelinnumero")},
        {QStringLiteral("601"), QStringLiteral("601 Palkat ja muut ennakonpidätyksen alaiset suoritukset")},
        {QStringLiteral("602"), QStringLiteral("602 Toimitetut ennakonpidätykset")},
        {QStringLiteral("603"), QStringLiteral("603 Palkkatuki vähennetty ennakonpidätyksestä")},
        {QStringLiteral("604"), QStringLiteral("604 Maksettava ennakonpidätys")},
        {QStringLiteral("605"), QStringLiteral("605 Lähdeverolliset palkat")},
        {QStringLiteral("606"), QStringLiteral("606 Palkoista peritty lähdevero")},
        {QStringLiteral("607"), QStringLiteral("607 Palkkatuki vähennetty lähdeverosta")},
        {QStringLiteral("608"), QStringLiteral("608 Maksettava lähdevero")},
        {QStringLiteral("609"), QStringLiteral("609 Sairausvakuutusmaksun alaiset palkat")},
        {QStringLiteral("610_1"), QStringLiteral("Palkoista laskettu sairausvakuutusmaksu")},
        {QStringLiteral("610_2"), QStringLiteral("Sairausvakuutusmaksusta vähennettävät erät")},
        {QStringLiteral("610"), QStringLiteral("610 Maksettava sairausvakuutusmaksu")},
    };
    // A missing key returns an empty QString; for example, "052" has no heading here.
    return otsikot.value(tunnus);
}
