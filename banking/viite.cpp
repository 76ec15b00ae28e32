#include "banking/viite.h"

#include "banking/tekstikentat.h"

namespace {

bool kansallinenOikein(const QString &viite)
{
    if (viite.size() < 4 || viite.size() > 20)
        return false;
    static constexpr int Painot[] = {7, 3, 1};
    int summa = 0;
    int painoNro = 0;
    for (qsizetype i = viite.size() - 1; i >= 0; --i) {
        const QChar c = viite.at(i);
        if (c < u'0' || c > u'9')
            return false;
        if (i == viite.size() - 1)
            continue;
        summa += (c.unicode() - u'0') * Painot[painoNro++ % 3];
    }
    return (10 - summa % 10) % 10 == viite.back().unicode() - u'0';
}

bool rfOikein(const QString &viite)
{
    if (viite.size() < 5 || viite.size() > 25 || !viite.startsWith(QLatin1String("RF")))
        return false;
    if (!viite.at(2).isDigit() || !viite.at(3).isDigit())
        return false;
    // The first four characters moved to the end; letters count from A = 10.
    int jaannos = 0;
    const QString siirretty = viite.mid(4) + viite.left(4);
    for (const QChar c : siirretty) {
        int arvo;
        if (c >= u'0' && c <= u'9')
            arvo = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'Z')
            arvo = c.unicode() - u'A' + 10;
        else
            return false;
        jaannos = (jaannos * (arvo >= 10 ? 100 : 10) + arvo) % 97;
    }
    return jaannos == 1;
}

} // namespace

bool OnkoViiteOikein(const QString &viite)
{
    const QString puhdas = PoistaMerkki(QLatin1Char(' '), viite.toUpper());
    return puhdas.startsWith(QLatin1String("RF")) ? rfOikein(puhdas) : kansallinenOikein(puhdas);
}

QString ViiteViivakoodiin(const QString &viite, bool &rf)
{
    const QString puhdas = PoistaMerkki(QLatin1Char(' '), viite.toUpper());
    rf = puhdas.contains(QLatin1String("RF"));
    if (!rf)
        return TaytaVasemmalta(QLatin1Char('0'), puhdas, 20);
    const QString tarkiste = puhdas.mid(2, 2);
    const QString loppu = puhdas.mid(4);
    return tarkiste + QString(qMax(0, 21 - int(loppu.size())), QLatin1Char('0')) + loppu;
}
