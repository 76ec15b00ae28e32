#include "filings/payments/aineistotunnisteet.h"

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/format/datetimeformat.h"

QString AiempiAineistoTunnisteella(Database &db, const QString &tunniste, const QDate &tanaan)
{
    // The register's key is the making time: the range is read through it.
    Query q;
    q.setDatabase(&db);
    q.addSql(QStringLiteral("SELECT Aika, Tiedosto FROM VN_LMPRek"));
    q.addSql(QStringLiteral("WHERE Aika >= :Alku AND Tunniste = :Tunniste"));
    q.addSql(QStringLiteral("ORDER BY Aika DESC LIMIT 1"));
    q.setParam(QStringLiteral("Alku"), QDateTime(tanaan.addMonths(-TunnisteenKuukaudet), QTime(0, 0)));
    q.setParam(QStringLiteral("Tunniste"), tunniste);
    q.open();
    if (q.isEmpty())
        return {};
    return q.fieldByName(QStringLiteral("Tiedosto")).asString().trimmed() + QStringLiteral(" (")
        + FormatDateTime(QStringLiteral("d.m.yyyy hh:nn"), q.fieldByName(QStringLiteral("Aika")).asDateTime()) + u')';
}
