#include "banking/henkilotunnus.h"

#include "banking/tekstikentat.h"

namespace {

// The check characters of the identity code for the remainders 0..30.
const QString HetuMerkit = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");

} // namespace

int HetunVuosisata(QChar merkki)
{
    if (merkki == u'+')
        return 1800;
    if (QStringLiteral("-YXWVU").contains(merkki))
        return 1900;
    if (QStringLiteral("ABCDEF").contains(merkki))
        return 2000;
    return 0;
}

QChar HetunTarkiste(const QString &hetu)
{
    const auto alku = LuvunOsa(hetu, 0, 6);
    const auto loppu = LuvunOsa(hetu, 7, 3);
    if (!alku || !loppu)
        return QChar(0);
    return HetuMerkit.at(int((qint64(*alku) * 1000 + *loppu) % 31));
}

QDate HetunSyntymaaika(const QString &hetu)
{
    if (hetu.size() == 8) {
        const auto dd = LuvunOsa(hetu, 0, 2), mm = LuvunOsa(hetu, 2, 2), yyyy = LuvunOsa(hetu, 4, 4);
        return dd && mm && yyyy ? QDate(*yyyy, *mm, *dd) : QDate();
    }
    if (hetu.size() < 10)
        return {};
    const auto dd = LuvunOsa(hetu, 0, 2), mm = LuvunOsa(hetu, 2, 2), yy = LuvunOsa(hetu, 4, 2);
    const int vuosisata = HetunVuosisata(hetu.at(6));
    if (!dd || !mm || !yy || vuosisata == 0)
        return {};
    return QDate(vuosisata + *yy, *mm, *dd);
}

bool OnTilapainenHetu(const QString &hetu)
{
    return hetu.size() == 11 && hetu.endsWith(QLatin1String("UUUU")) && HetunSyntymaaika(hetu).isValid();
}

bool HetuKelpaa(const QString &hetu)
{
    if (OnTilapainenHetu(hetu))
        return true;
    return hetu.size() == 11 && HetunSyntymaaika(hetu).isValid() && !HetunTarkiste(hetu).isNull()
        && hetu.at(10) == HetunTarkiste(hetu);
}

bool TarkistaSyntymaaika(const QString &pvm)
{
    return pvm.size() == 8 && HetunSyntymaaika(pvm).isValid();
}

QChar YTunnusTarkiste(const QString &ytunnus)
{
    static constexpr int Painot[7] = {7, 9, 10, 5, 8, 4, 2};
    if (!LuvunOsa(ytunnus, 0, 7))
        return QChar(0);
    int summa = 0;
    for (int i = 0; i < 7; ++i)
        summa += Painot[i] * (ytunnus.at(i).unicode() - u'0');
    const int r = summa % 11;
    if (r == 0)
        return u'0';
    if (r == 1)
        return QChar(0);
    return QChar(u'0' + (11 - r));
}

bool TarkistaYTunnus(const QString &ytunnus)
{
    return ytunnus.size() == 9 && LuvunOsa(ytunnus, 0, 7) && ytunnus.at(7) == u'-' && LuvunOsa(ytunnus, 8, 1)
        && ytunnus.at(8) == YTunnusTarkiste(ytunnus);
}

int TunnisteenTyyppi(const QString &tunniste)
{
    if (tunniste == QLatin1String("0000000-0"))
        return 1;
    if (TarkistaYTunnus(tunniste))
        return 1;
    if (HetuKelpaa(tunniste))
        return 2;
    if (TarkistaSyntymaaika(tunniste))
        return 3;
    return 0;
}
