#include "banking/iban.h"

#include "banking/tekstikentat.h"
#include "banking/tilinumero.h"

namespace {

// "FI" as the check computation reads it: F = 15, I = 18.
const QString SuomenMaakoodiNumeroina = QStringLiteral("1518");

} // namespace

QString Modulo97Virheteksti()
{
    return QStringLiteral("Virheellinen tilinumeo. \rTilinumerossa voi olla vain maatunnus (esim FI) ja numeoita.");
}

std::optional<int> Modulo97(const QString &numerot)
{
    // Pieces of 7, 7, 6 and 6 characters; each step carries the remainder
    // of the previous one in front of the next piece.
    static constexpr int Alut[] = {0, 7, 14, 20};
    static constexpr int Pituudet[] = {7, 7, 6, 6};
    int jaannos = 0;
    for (int i = 0; i < 4; ++i) {
        const QString pala = (i == 0 ? QString() : QString::number(jaannos))
            + numerot.mid(Alut[i], Pituudet[i]);
        int arvo = 0;
        if (!LueLuku(pala, &arvo))
            return std::nullopt;
        jaannos = arvo % 97;
    }
    return jaannos;
}

QString IBANTilinumerosta(const QString &tili)
{
    if (tili.isEmpty())
        return QString();
    const QString kone = KoneellinenTilinumero(tili);
    const int tarkiste = 98 - Modulo97(kone + SuomenMaakoodiNumeroina + QStringLiteral("00")).value_or(0);
    return QStringLiteral("FI") + QStringLiteral("%1").arg(tarkiste, 2, 10, QLatin1Char('0')) + kone.left(14);
}

QString NormalisoituIBAN(const QString &iban)
{
    QString tulos;
    tulos.reserve(iban.size());
    for (const QChar merkki : iban) {
        if (!merkki.isSpace())
            tulos += merkki.toUpper();
    }
    return tulos;
}

qint16 IBANTarkiste(const QString &iban, QString *virhe)
{
    const QString puhdas = NormalisoituIBAN(iban);
    if (puhdas.size() <= 3)
        return 3;
    if (!puhdas.startsWith(QLatin1String("FI")))
        return 2;
    if (puhdas.size() != 18)
        return 4;
    const std::optional<int> jaannos =
        Modulo97(KoneellinenTilinumero(puhdas.mid(4, 14)) + SuomenMaakoodiNumeroina + puhdas.mid(2, 2));
    if (!jaannos && virhe)
        *virhe = Modulo97Virheteksti();
    return qint16(jaannos.value_or(0));
}

QString SaajanIBANVirhe(const QString &iban)
{
    if (!NormalisoituIBAN(iban).startsWith(QLatin1String("FI")))
        return {};
    switch (IBANTarkiste(iban)) {
    case 1:
        return {};
    case 0:
        return QStringLiteral("Tilinumerossa voi olla vain maatunnus (FI) ja numeroita.");
    case 3:
    case 4:
        return QStringLiteral("Suomalaisessa IBAN-tilinumerossa on 18 merkkiä: FI ja 16 numeroa.");
    default:
        return QStringLiteral("Tilinumeron tarkistenumerot eivät täsmää. Tarkista tilinumero.");
    }
}

bool OnkoIBANOikein(const QString &iban)
{
    if (iban.trimmed().isEmpty())
        return false;
    // "FI", check digits 02 to 98 and 14 digits.
    const QString puhdas = NormalisoituIBAN(iban);
    for (qsizetype i = 2; i < puhdas.size(); ++i) {
        if (puhdas.at(i) < u'0' || puhdas.at(i) > u'9')
            return false;
    }
    const int tarkiste = puhdas.mid(2, 2).toInt();
    if (tarkiste < 2 || tarkiste > 98)
        return false;
    return IBANTarkiste(iban) == 1;
}

QString TilinumeroIBANista(const QString &iban)
{
    return iban.startsWith(QLatin1String("FI")) ? iban.mid(4) : QString();
}

QString IBANMuotoiltu(const QString &tili)
{
    const QString puhdas = PoistaMerkki(QLatin1Char(' '), tili);
    QString tulos;
    for (int i = 0; i < puhdas.size(); i += 4)
        tulos += puhdas.mid(i, 4) + QLatin1Char(' ');
    return tulos;
}
