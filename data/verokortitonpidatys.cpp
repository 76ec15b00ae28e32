#include "data/verokortitonpidatys.h"

#include "platform/db/database.h"

std::optional<VerokortitonPidatysVuodelta> HaeVerokortitonPidatys(Database &perus, int vuosi)
{
    const QVariant vuodelta = perus.scalar(
        QStringLiteral("SELECT MAX(PalkkaVuosi) FROM VN_Vuosiarvot WHERE PalkkaVuosi <= ? "
                       "AND VerokortitonPidatys IS NOT NULL"),
        {vuosi});
    if (vuodelta.isNull())
        return std::nullopt;
    const QVariant pros = perus.scalar(
        QStringLiteral("SELECT VerokortitonPidatys FROM VN_Vuosiarvot WHERE PalkkaVuosi = ?"), {vuodelta});
    return VerokortitonPidatysVuodelta {vuodelta.toInt(), pros.toDouble()};
}
