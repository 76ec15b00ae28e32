#include "data/tarkistukset.h"

#include "banking/tilinumero.h"
#include "data/dmodvn.h"

#include <optional>

namespace {

// The check characters of the identity code for the remainders 0..30.
const QString HetuMerkit = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");

// The digits of `text` from `from` (0-based), `count` of them, as a number;
// nothing when the part is missing or holds anything but digits.
std::optional<qint64> numero(const QString &text, int from, int count)
{
    if (from < 0 || count <= 0 || from + count > text.size())
        return std::nullopt;
    qint64 n = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString eiNumero(const QString &text)
{
    return QStringLiteral("'%1' ei ole kelvollinen kokonaislukuarvo").arg(text);
}

bool onTilapainenHetu(const QString &hetu)
{
    return hetu.size() == 11 && hetu.endsWith(QLatin1String("UUUU"));
}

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

QChar HetuTarkistusMerkki(const QString &hetu)
{
    const auto alku = numero(hetu, 0, 6);
    const auto loppu = numero(hetu, 7, 3);
    if (!alku || !loppu) {
        TDModVN::Ilmoita(QStringLiteral("Virhe HetuTarkistusMerkki: ") + eiNumero(hetu), 0);
        return QChar(0);
    }
    return HetuMerkit.at(int((*alku * 1000 + *loppu) % 31));
}

bool TarkistaHetu(const QString &hetu)
{
    if (onTilapainenHetu(hetu))
        return true;
    if (hetu.size() != 11)
        return false;
    const auto dd = numero(hetu, 0, 2);
    const auto mm = numero(hetu, 2, 2);
    const auto yy = numero(hetu, 4, 2);
    const auto nnn = numero(hetu, 7, 3);
    if (!dd || !mm || !yy || !nnn) {
        TDModVN::Ilmoita(QStringLiteral("Virhe TarkistaHetu: ") + eiNumero(hetu), 0);
        return false;
    }
    return *dd < 32 && *mm < 13 && HetunVuosisata(hetu.at(6)) != 0 && hetu.at(10) == HetuTarkistusMerkki(hetu);
}

bool HetuKelpaa(const QString &hetu)
{
    if (!TarkistaHetu(hetu))
        return false;
    return onTilapainenHetu(hetu) || HetunSyntymaaika(hetu).isValid();
}

QDate HetunSyntymaaika(const QString &hetu)
{
    if (hetu.size() == 8) {
        const auto dd = numero(hetu, 0, 2), mm = numero(hetu, 2, 2), yyyy = numero(hetu, 4, 4);
        return dd && mm && yyyy ? QDate(int(*yyyy), int(*mm), int(*dd)) : QDate();
    }
    if (hetu.size() < 10)
        return {};
    const auto dd = numero(hetu, 0, 2), mm = numero(hetu, 2, 2), yy = numero(hetu, 4, 2);
    const int vuosisata = HetunVuosisata(hetu.at(6));
    if (!dd || !mm || !yy || vuosisata == 0)
        return {};
    return QDate(vuosisata + int(*yy), int(*mm), int(*dd));
}

QChar YTunnusTarkiste(const QString &ytunnus)
{
    static constexpr int Painot[7] = {7, 9, 10, 5, 8, 4, 2};
    const auto digits = numero(ytunnus, 0, 7);
    if (!digits)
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
    return ytunnus.size() == 9 && numero(ytunnus, 0, 7) && ytunnus.at(7) == u'-' && numero(ytunnus, 8, 1)
        && ytunnus.at(8) == YTunnusTarkiste(ytunnus);
}

bool TarkistaSyntymaaika(const QString &pvm)
{
    return pvm.size() == 8 && HetunSyntymaaika(pvm).isValid();
}

int TunnisteenTyyppi(const QString &tunniste)
{
    if (tunniste == QLatin1String("0000000-0"))
        return 1;
    if (onTilapainenHetu(tunniste))
        return 2;
    if (TarkistaYTunnus(tunniste))
        return 1;
    if (HetuKelpaa(tunniste))
        return 2;
    if (TarkistaSyntymaaika(tunniste))
        return 3;
    return 0;
}

QString TilinumeroKoneelliseksi(const QString &tili)
{
    QString s = tili.trimmed();
    s.remove(u'-');
    if (s.isEmpty())
        return s;
    const int kohta = s.startsWith(u'4') || s.startsWith(u'5') || s.startsWith(QLatin1String("71")) ? 7 : 6;
    if (s.size() < 14)
        s.insert(qMin(kohta, int(s.size())), QString(14 - s.size(), u'0'));
    return s;
}

bool TarkistaTiliNro(const QString &tili)
{
    // The bank routines' check, except that a number longer than 14 digits
    // is never valid here.
    return TarkistaTilinumero(tili) && TilinumeroKoneelliseksi(tili).size() == 14;
}

QChar LELTarkiste(const QString &lelNro)
{
    if (!numero(lelNro, 0, 7))
        return QChar(0);
    int summa = 0;
    for (int i = 0; i < 7; ++i) {
        int d = lelNro.at(i).unicode() - u'0';
        if (i % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        summa += d;
    }
    return QChar(u'0' + (10 - summa % 10) % 10);
}

bool TarkistaLELNro(QString &lelNro)
{
    if (lelNro.size() == 8)
        lelNro += QLatin1String("-00");
    return lelNro.size() == 11 && numero(lelNro, 0, 8) && lelNro.at(8) == u'-' && numero(lelNro, 9, 2)
        && lelNro.at(7) == LELTarkiste(lelNro);
}
