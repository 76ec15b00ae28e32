#include "data/pyorista.h"

#include "data/dmodvn.h"

#include <QByteArray>
#include <QtGlobal>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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
// `decimals` is 0).
double pyoristaDesimaalina(int decimals, double a)
{
    // "d.ddddddddddde±x": the mantissa's twelve digits and the exponent.
    char teksti[32];
    std::snprintf(teksti, sizeof teksti, "%.*e", Merkitsevat - 1, a);
    const QByteArray muoto(teksti);
    const qsizetype e = muoto.indexOf('e');
    QByteArray numerot = muoto.left(e);
    numerot.remove(1, 1);   // the decimal point
    const qint64 mantissa = numerot.toLongLong();
    const int eksponentti = muoto.mid(e + 1).toInt();
    // The value is mantissa x 10^(eksponentti - 11); digits dropped to keep `decimals` places.
    const int pudotettavat = (Merkitsevat - 1) - eksponentti - decimals;
    if (pudotettavat <= 0)
        return std::strtod(teksti, nullptr);
    if (pudotettavat > Merkitsevat)
        return 0.0;
    const qint64 jakaja = kymmenenPotenssi(pudotettavat);
    qint64 kokonaiset = mantissa / jakaja;
    const qint64 jaannos = mantissa % jakaja;
    const qint64 puolikas = jakaja / 2;
    if (jaannos > puolikas || (jaannos == puolikas && (decimals > 0 || kokonaiset % 2 == 1)))
        ++kokonaiset;
    const QByteArray tulos = QByteArray::number(kokonaiset) + "e-" + QByteArray::number(decimals);
    return std::strtod(tulos.constData(), nullptr);
}

} // namespace

double PyoristaFloat(int decimals, double value)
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
