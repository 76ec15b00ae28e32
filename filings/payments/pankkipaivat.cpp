#include "filings/payments/pankkipaivat.h"

#include "platform/clock/clock.h"

namespace {

QDate eiEnnenTanaan(const QDate &paiva)
{
    const QDate tanaan = Clock::today();
    return paiva < tanaan ? SeuraavaPankkipaiva(0, tanaan) : paiva;
}

} // namespace

QDate SeuraavaPankkipaiva(int k, const QDate &d)
{
    const QDate x = d.addDays(k);
    switch (x.dayOfWeek()) {
    case Qt::Sunday:
        return x.addDays(1);
    case Qt::Saturday:
        return x.addDays(2);
    default:
        return x;
    }
}

QDate EdellinenPankkipaiva(const QDate &x)
{
    switch (x.dayOfWeek()) {
    case Qt::Sunday:
    case Qt::Monday:
        return eiEnnenTanaan(x.addDays(-3));
    case Qt::Saturday:
        return eiEnnenTanaan(x.addDays(-2));
    default:
        return eiEnnenTanaan(x.addDays(-1));
    }
}

QDate PalkkapaivaArkipaivaksi(const QDate &x)
{
    switch (x.dayOfWeek()) {
    case Qt::Sunday:
        return eiEnnenTanaan(x.addDays(-2));
    case Qt::Saturday:
        return eiEnnenTanaan(x.addDays(-1));
    default:
        return eiEnnenTanaan(x);
    }
}

void LaskePaivat(QDate &veloitus, QDate &palkka)
{
    const QDate tanaan = Clock::today();
    if (veloitus == palkka && veloitus > tanaan) {
        veloitus = EdellinenPankkipaiva(veloitus);
        palkka = PalkkapaivaArkipaivaksi(palkka);
        return;
    }
    veloitus = SeuraavaPankkipaiva(0, qMax(veloitus, tanaan));
    palkka = SeuraavaPankkipaiva(0, qMax(palkka, veloitus.addDays(1)));
}
