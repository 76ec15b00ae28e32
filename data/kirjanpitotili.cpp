#include "data/kirjanpitotili.h"

#include "platform/db/database.h"
#include "platform/db/query.h"

#include <exception>

namespace {

QString eiTilikartassa(const QString &tili)
{
    return QStringLiteral("Tiliä %1 ei ole tilikartassa! Anna tilikartan tili tai valitse se tilivalinnasta.").arg(tili);
}

} // namespace

bool OnOtsikkorivi(const QString &tiliNro, const QVariant &riviLaji)
{
    return tiliNro.isEmpty() || (!riviLaji.isNull() && riviLaji.toInt() == OtsikonRiviLaji);
}

QString KirjanpitotilinVirhe(Database &db, const QString &tili, const QString &tilikartta)
{
    if (tili.isEmpty())
        return {};
    Query rivi;
    rivi.setDatabase(&db);
    rivi.setSql(QStringLiteral("SELECT RiviLaji, Selite FROM ") + tilikartta + QStringLiteral(" WHERE TiliNro = :Tili"));
    rivi.setParam(QStringLiteral("Tili"), tili);
    try {
        rivi.open();
    } catch (const std::exception &) {
        // A company without a chart holds no account.
        return eiTilikartassa(tili);
    }
    if (rivi.isEmpty())
        return eiTilikartassa(tili);
    if (OnOtsikkorivi(tili, rivi.field(0).value()))
        return QStringLiteral("%1 %2 on tilikartan otsikkorivi, ei tili. Anna tili otsikon alta.")
            .arg(tili, rivi.field(1).asString());
    return {};
}
