/*
 * Builds the bank barcode's reference field; for example, "RF18 5390 0754 7034" gives "18", nine
 * zeros and "539007547034", 23 characters.
 */
#include "filings/payments/viite.h"

#include "filings/payments/tekstikentat.h"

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
