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

void merkitsePoistetuiksi(Database &db, const QDateTime &aika, const QString &ehto, const QVariantList &arvot)
{
    // "WHERE" starts the condition, so that ON CONFLICT is not read as a join's.
    // The time is bound first, so that the condition's own values follow in order.
    db.execute(QStringLiteral("INSERT INTO VN_PK_Siirtotila (GUID, Poistettu, Poistoaika) SELECT p.GUID, 1, ? FROM VN_PK p")
                   + (ehto.isEmpty() ? QStringLiteral(" WHERE 1") : ehto)
                   + QStringLiteral(" AND COALESCE(p.GUID, '') <> '' ON CONFLICT (GUID) DO UPDATE SET Poistettu = 1, "
                                    "Poistoaika = excluded.Poistoaika"),
               QVariantList {aika} + arvot);
}

} // namespace tapahtumatunniste
