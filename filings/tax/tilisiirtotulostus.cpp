#include "filings/tax/tilisiirtotulostus.h"

#include <stdexcept>

namespace {

KausiveroTilisiirronTulostin &tulostin()
{
    static KausiveroTilisiirronTulostin t;
    return t;
}

} // namespace

void AsetaKausiveroTilisiirronTulostin(KausiveroTilisiirronTulostin t)
{
    tulostin() = std::move(t);
}

void TulostaKausiveroTilisiirto(const QStringList &erittely)
{
    if (!tulostin())
        throw std::runtime_error("Tilisiirron tulostus ei ole käytettävissä.");
    tulostin()(erittely);
}
