#include "data/tapahtumatunniste.h"

#include "platform/db/database.h"

#include <QUuid>

namespace tapahtumatunniste {

QString uusi()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

bool puuttuu(const QVariant &arvo)
{
    return arvo.isNull() || arvo.toString().isEmpty();
}

void merkitsePoistetuiksi(Database &db, const QString &ehto, const QVariantList &arvot)
{
    // "WHERE" starts the condition, so that ON CONFLICT is not read as a join's.
    db.execute(QStringLiteral("INSERT INTO VN_PK_Siirtotila (GUID, Poistettu) SELECT p.GUID, 1 FROM VN_PK p")
                   + (ehto.isEmpty() ? QStringLiteral(" WHERE 1") : ehto)
                   + QStringLiteral(" AND COALESCE(p.GUID, '') <> '' ON CONFLICT (GUID) DO UPDATE SET Poistettu = 1"),
               arvot);
}

} // namespace tapahtumatunniste
