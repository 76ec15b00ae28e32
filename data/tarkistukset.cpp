#include "data/tarkistukset.h"

#include "banking/tekstikentat.h"
#include "banking/tilinumero.h"
#include "data/dmodvn.h"

namespace {

QString eiNumero(const QString &text)
{
    return QStringLiteral("'%1' ei ole kelvollinen kokonaislukuarvo").arg(text);
}

} // namespace

QChar HetuTarkistusMerkki(const QString &hetu)
{
    const QChar merkki = HetunTarkiste(hetu);
    if (merkki.isNull())
        TDModVN::Ilmoita(QStringLiteral("Virhe HetuTarkistusMerkki: ") + eiNumero(hetu), 0);
    return merkki;
}

bool TarkistaHetu(const QString &hetu)
{
    if (OnTilapainenHetu(hetu))
        return true;
    if (hetu.size() != 11)
        return false;
    const auto dd = LuvunOsa(hetu, 0, 2);
    const auto mm = LuvunOsa(hetu, 2, 2);
    if (!dd || !mm || !LuvunOsa(hetu, 4, 2) || !LuvunOsa(hetu, 7, 3)) {
        TDModVN::Ilmoita(QStringLiteral("Virhe TarkistaHetu: ") + eiNumero(hetu), 0);
        return false;
    }
    return *dd < 32 && *mm < 13 && HetunVuosisata(hetu.at(6)) != 0 && hetu.at(10) == HetuTarkistusMerkki(hetu);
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
    if (!LuvunOsa(lelNro, 0, 7))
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
    return lelNro.size() == 11 && LuvunOsa(lelNro, 0, 8) && lelNro.at(8) == u'-' && LuvunOsa(lelNro, 9, 2)
        && lelNro.at(7) == LELTarkiste(lelNro);
}
