#include "data/tapahtumatunniste.h"

#include "platform/db/database.h"
#include "platform/db/statement.h"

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

QString puuttuvatLause()
{
    return QStringLiteral("SELECT Tunnus FROM VN_PK WHERE GUID IS NULL OR GUID = '' COLLATE FINNISH");
}

int annaPuuttuville(Database &db)
{
    Transaction t(db);
    QList<qint64> tunnukset;
    Statement puuttuvat = db.prepare(puuttuvatLause());
    while (puuttuvat.step())
        tunnukset << puuttuvat.integer(0);
    Statement anna = db.prepare(QStringLiteral("UPDATE VN_PK SET GUID = ? WHERE Tunnus = ?"));
    for (const qint64 tunnus : std::as_const(tunnukset)) {
        anna.reset();
        anna.bind(1, uusi());
        anna.bind(2, tunnus);
        anna.step();
    }
    t.commit();
    return int(tunnukset.size());
}

} // namespace tapahtumatunniste
