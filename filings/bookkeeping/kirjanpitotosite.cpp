/*
 * Keeps one process-wide voucher printout in a function-local static. Installing replaces it, and
 * printing calls it only while one is set.
 */
#include "filings/bookkeeping/kirjanpitotosite.h"

namespace {

KirjanpitoTositteenTulostus &tulostus()
{
    static KirjanpitoTositteenTulostus asetettu;
    return asetettu;
}

} // namespace

void AsetaKirjanpitoTositteenTulostus(KirjanpitoTositteenTulostus uusi)
{
    tulostus() = std::move(uusi);
}

void TulostaKirjanpitoTosite(const KirjanpitoTosite &tosite)
{
    if (tulostus())
        tulostus()(tosite);
}
