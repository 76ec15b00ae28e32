/*
 * Builds the pay-header condition for a transfer or preview from KPSiirtoEhto's fields; sido()
 * binds the period's days only when the choice is a period.
 */
#include "filings/bookkeeping/kpsiirtoehto.h"

#include "platform/db/query.h"

QString KPSiirtoEhto::sql() const
{
    // Unpaid pays are stage 1 and paid ones stage 2 or more; a preview also takes pays already
    // transferred (KPVaihe above 0).
    const QString maksettu = maksamattomat ? QStringLiteral("(p.PVaihe=1)") : QStringLiteral("(p.PVaihe>=2)");
    const QString vaihe = maksettu
        + (esikatselu ? QStringLiteral(" AND (p.KPVaihe>=0)") : QStringLiteral(" AND (p.KPVaihe=0)"));
    if (valinta == Valinta::Valitut)
        return QStringLiteral("(%1 AND (p.Valittu='X'))").arg(vaihe);
    return QStringLiteral("(%1) AND (p.KuittausPvm BETWEEN :EhtoAlku AND :EhtoLoppu)").arg(vaihe);
}

void KPSiirtoEhto::sido(Query &kysely) const
{
    if (valinta == Valinta::Jakso) {
        kysely.setParam(QStringLiteral("EhtoAlku"), alku);
        kysely.setParam(QStringLiteral("EhtoLoppu"), loppu);
    }
}
