#include "filings/payments/pankkitilihaku.h"

namespace {

PankkitiliHaku *&nykyinenHaku()
{
    static PankkitiliHaku *haku = nullptr;
    return haku;
}

} // namespace

void AsetaPankkitiliHaku(PankkitiliHaku *haku)
{
    nykyinenHaku() = haku;
}

QString PankkitilinBIC(const QString &tietokanta, const QString &iban)
{
    PankkitiliHaku *haku = nykyinenHaku();
    if (!haku)
        return QString();
    const QStringList koodit = haku->bicKoodit(tietokanta, iban);
    return koodit.size() == 1 ? koodit.first() : QString();
}
