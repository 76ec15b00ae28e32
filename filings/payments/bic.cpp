#include "filings/payments/bic.h"

#include "filings/payments/pankkitilihaku.h"
#include "filings/payments/tekstikentat.h"
#include "platform/clock/clock.h"

#include <QStringList>

namespace {

struct Pankki {
    int koodi;
    const char *bic;
    const char *nimi;
};

// Code 35 has a name but no BIC.
constexpr Pankki Pankit[] = {
    {1, "NDEAFIHH", "Nordea Pankki"},
    {2, "NDEAFIHH", "Nordea Pankki"},
    {4, "ITELFIHH", "Säästöpankit"},
    {5, "OKOYFIHH", "OP"},
    {6, "AABAFI22", "Ålandsbanken"},
    {7, "CITIFIXX", "Citibank"},
    {8, "DABAFIHH", "Danske Bank"},
    {31, "HANDFIHH", "Handelsbanken"},
    {33, "ESSEFIHX", "SEB"},
    {34, "DABAFIHX", "Danske Bank"},
    {35, "", "Unibank"},
    {36, "SBANFIHH", "S-Pankki"},
    {37, "DNBAFIHX", "DnB NOR"},
    {38, "SWEDFIHH", "Swedbank"},
    {39, "SBANFIHH", "S-Pankki"},
    {47, "POPFFI22", "POP Pankki"},
    {715, "ITELFIHH", "Itella Pankki Oy"},
    {4055, "HELSFIHH", "Aktia Pankki"},
};

// Before these days the two banks used the Aktia code.
const QDate SaastopankkienVaihto(2014, 11, 1);
const QDate PopPankinVaihto(2015, 2, 7);
const QString VanhaBIC = QStringLiteral("HELSFIHH");

const QStringList MuutTunnetutBICit = {
    QStringLiteral("TAPIFI22"),
};

} // namespace

int PankkikoodiIBANista(const QString &tili)
{
    if (tili.size() != 18 || !tili.startsWith(QLatin1String("FI")) || tili.contains(QLatin1Char(' ')))
        return 0;
    const QStringView numero = QStringView(tili).mid(4);
    int numeroita = 1;
    if (numero.startsWith(QLatin1Char('3')) || numero.startsWith(QLatin1String("47")))
        numeroita = 2;
    else if (numero.startsWith(QLatin1String("4055")))
        numeroita = 4;
    else if (numero.startsWith(QLatin1String("715")))
        numeroita = 3;
    int koodi = 0;
    return LueLuku(numero.left(numeroita), &koodi) ? koodi : 0;
}

QString BICTaiPankkiKoodilla(int pankkikoodi, bool bic, const QDate &paiva)
{
    for (const Pankki &pankki : Pankit) {
        if (pankki.koodi != pankkikoodi)
            continue;
        if (!bic)
            return QString::fromUtf8(pankki.nimi);
        if ((pankkikoodi == 4 && paiva < SaastopankkienVaihto) || (pankkikoodi == 47 && paiva < PopPankinVaihto))
            return VanhaBIC;
        return QString::fromLatin1(pankki.bic);
    }
    return QString();
}

bool OnTunnettuBIC(const QString &teksti)
{
    if (teksti.isEmpty())
        return false;
    if (MuutTunnetutBICit.contains(teksti) || teksti == VanhaBIC)
        return true;
    for (const Pankki &pankki : Pankit) {
        if (teksti == QLatin1String(pankki.bic))
            return true;
    }
    return false;
}

QString HaeBICTaiPankki(const QString &tili, bool bic, const QString &tietokanta)
{
    const int koodi = PankkikoodiIBANista(tili);
    if (koodi == 0)
        return PankkitilinBIC(tietokanta, tili);
    return BICTaiPankkiKoodilla(koodi, bic, Clock::today());
}
