#include "data/uusitunnus.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <limits>

namespace {

constexpr qint64 Ylin = std::numeric_limits<qint32>::max();

// The first value of a query's first row; null when it has none.
QVariant arvo(Database &tietokanta, const QString &sql, const QVariant &alin = {})
{
    Query q;
    q.setDatabase(&tietokanta);
    q.setSql(sql);
    if (!alin.isNull())
        q.setParam(QStringLiteral("pAlin"), alin);
    q.open();
    return q.isEmpty() ? QVariant() : q.fields().front()->value();
}

} // namespace

bool TunnusAlueella(qint64 tunnus, int alin)
{
    return tunnus >= alin && tunnus <= Ylin;
}

int UusiTunnus(const QString &taulu, const QString &kentta, int alin, const QString &tietokanta)
{
    return UusiTunnus(Database::byName(tietokanta), taulu, kentta, alin);
}

int UusiTunnus(Database &tietokanta, const QString &taulu, const QString &kentta, int alin)
{
    const QString t = quoteIdentifier(taulu);
    const QString k = quoteIdentifier(kentta);
    const QVariant suurin = arvo(tietokanta, QStringLiteral("SELECT MAX(%1) Suurin FROM %2").arg(k, t));
    // Counted in 64 bits: the largest + 1 must not wrap below zero.
    const qint64 seuraava = suurin.isNull() ? alin : qMax<qint64>(suurin.toLongLong() + 1, alin);
    if (TunnusAlueella(seuraava, alin))
        return int(seuraava);
    // The top of the range is taken: the lowest number, or the first one
    // after a taken number whose successor is free.
    if (arvo(tietokanta, QStringLiteral("SELECT 1 Loytyi FROM %2 WHERE %1 = :pAlin").arg(k, t), alin).isNull())
        return alin;
    const QVariant vapaa = arvo(tietokanta, QStringLiteral("SELECT MIN(a.%1) + 1 Vapaa FROM %2 a WHERE a.%1 >= :pAlin AND a.%1 < %3 "
                                               "AND NOT EXISTS (SELECT 1 FROM %2 b WHERE b.%1 = a.%1 + 1)")
                                    .arg(k, t)
                                    .arg(Ylin),
                                alin);
    if (vapaa.isNull())
        throw DatabaseError(QStringLiteral("Uutta tunnusta ei voi antaa: kaikki tunnukset %1 - %2 ovat käytössä.")
                                .arg(alin)
                                .arg(Ylin));
    return int(vapaa.toLongLong());
}
