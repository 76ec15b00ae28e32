/*
 * Normalises the employer's identifier in one way for display, validation and file output, and
 * checks a value by the rule its length selects: the business ID or the personal identity code.
 */
#include "data/yritystunnus.h"

#include "banking/henkilotunnus.h"
#include "platform/db/field.h"

QString YritystunnusLuettuna(const QString &teksti)
{
    return teksti.trimmed().toUpper();
}

void LueYritystunnuksena(Field &kentta)
{
    // The handler rewrites the text passed to it on each read, so every reader of the field gets
    // the trimmed, upper-case form.
    kentta.onGetText = [](Field &, QString &teksti, bool) { teksti = YritystunnusLuettuna(teksti); };
}

bool OnYritystunnus(const QString &taulu, const QString &kentta)
{
    return taulu.compare(QLatin1String("MR_YRITYSTIEDOT"), Qt::CaseInsensitive) == 0
           && kentta.compare(QLatin1String("LyTunnus"), Qt::CaseInsensitive) == 0;
}

QString YritystunnuksenVirhe(const QString &tunnus)
{
    const QString luettu = YritystunnusLuettuna(tunnus);
    // Length after trimming decides the rule: " 1234567-8 " trims to 9 characters and goes to the
    // business ID check, 11 characters to the identity code, 0 is accepted.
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
