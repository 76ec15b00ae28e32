#include "data/pyorista.h"

#include "data/dmodvn.h"

#include <QtGlobal>
#include <charconv>
#include <cmath>

namespace {

// Significant digits kept of a value before it is rounded: a double carries
// 15 to 17, the last few of them noise of the binary form.
constexpr int Merkitsevat = 12;

qint64 kymmenenPotenssi(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// A non-negative value rounded on its decimal form: 12 significant digits,
// then `decimals` places, halves away from zero (to the even neighbour when
// `decimals` is 0). The decimal's value back as a double is one division or
// multiplication of two exact doubles, so it is the double nearest to it.
double pyoristaDesimaalina(int decimals, double a)
{
    // "d.ddddddddddde±x": the value correctly rounded to twelve significant digits.
    char teksti[32];
    const char *loppu =
        std::to_chars(teksti, teksti + sizeof teksti, a, std::chars_format::scientific, Merkitsevat - 1).ptr;
    qint64 mantissa = 0;
    const char *merkki = teksti;
    for (; merkki != loppu && *merkki != 'e'; ++merkki) {
        if (*merkki != '.')
            mantissa = mantissa * 10 + (*merkki - '0');
    }
    int eksponentti = 0;
    if (merkki != loppu && *++merkki == '+')
        ++merkki;
    std::from_chars(merkki, loppu, eksponentti);
    // The value is mantissa x 10^(eksponentti - 11); digits dropped to keep `decimals` places.
    const int pudotettavat = (Merkitsevat - 1) - eksponentti - decimals;
    if (pudotettavat <= 0) {
        // Already within `decimals` places: from -4 up to 7 (below 9.2e18).
        const int potenssi = eksponentti - (Merkitsevat - 1);
        return potenssi >= 0 ? double(mantissa) * double(kymmenenPotenssi(potenssi))
                             : double(mantissa) / double(kymmenenPotenssi(-potenssi));
    }
    if (pudotettavat > Merkitsevat)
        return 0.0;
    const qint64 jakaja = kymmenenPotenssi(pudotettavat);
    qint64 kokonaiset = mantissa / jakaja;
    const qint64 jaannos = mantissa % jakaja;
    const qint64 puolikas = jakaja / 2;
    if (jaannos > puolikas || (jaannos == puolikas && (decimals > 0 || kokonaiset % 2 == 1)))
        ++kokonaiset;
    return double(kokonaiset) / double(kymmenenPotenssi(decimals));
}

// The places scaled to whole units with the digits beyond them as a
// fraction: below this, twelve significant digits of the value reach past
// the units, so the decimal form rounds the units as the places do.
constexpr double LyhyenTienYlaraja = 1e10;

// How far the twelve-digit decimal of a value may lie from the value: half a
// unit of its twelfth digit, 5e-12 of the value at most, with the error of
// the scaling on top; the margin is twice that.
constexpr double DesimaalinPoikkeama = 1e-11;

} // namespace

double PyoristaDesimaaleista(int decimals, double value)
{
    if (decimals < 0 || decimals > 4 || std::isnan(value))
        return value;
    const bool negative = value < 0;
    const double a = std::fabs(value);
    if (!(a * double(kymmenenPotenssi(decimals)) < 9.2e18)) {
        TDModVN::Ilmoita(QStringLiteral("Virhe PyoristaFloat: liukuluku %1 ei mahdu kokonaisluvuksi").arg(value), 0);
        return 0.0;
    }
    const double result = pyoristaDesimaalina(decimals, a);
    if (result == 0.0)
        return 0.0;   // never a negative zero
    return negative ? -result : result;
}

double PyoristaFloat(int decimals, double value)
{
    static constexpr double Kertoimet[] = {1, 10, 100, 1000, 10000};
    if (decimals >= 0 && decimals <= 4) {
        // The value in units of its last place kept. Its decimal of twelve
        // digits lies within DesimaalinPoikkeama of it: a fraction farther
        // than that from a half rounds alike on either, to the same whole
        // number of units, which the decimal form would divide back alike.
        const double kerroin = Kertoimet[decimals];
        const double yksikot = std::fabs(value) * kerroin;
        if (yksikot < LyhyenTienYlaraja) {
            const double kokonaiset = std::floor(yksikot);
            const double murto = yksikot - kokonaiset;
            if (std::fabs(murto - 0.5) > yksikot * DesimaalinPoikkeama) {
                const double pyoristetty = (murto > 0.5 ? kokonaiset + 1 : kokonaiset) / kerroin;
                if (pyoristetty == 0.0)
                    return 0.0;   // never a negative zero
                return value < 0 ? -pyoristetty : pyoristetty;
            }
        }
    }
    return PyoristaDesimaaleista(decimals, value);
}
