#include "banking/pankkitilihaku.h"

#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString yhdenTilinBIC(Query &kysely, const QString &iban)
{
    kysely.addSql(QStringLiteral("SELECT BICKoodi FROM PTILIT"));
    kysely.addSql(QStringLiteral("WHERE IBANTilinumero = :Tili"));
    kysely.setParam(QStringLiteral("Tili"), iban);
    kysely.open();
    return kysely.recordCount() == 1 ? kysely.fieldByName(QStringLiteral("BICKoodi")).asString() : QString();
}

} // namespace

QString PankkitilinBIC(const QString &tietokanta, const QString &iban)
{
    Query kysely;
    if (Database::find(tietokanta)) {
        kysely.setDatabaseName(tietokanta);
        return yhdenTilinBIC(kysely, iban);
    }
    // A folder: its database is read, never created.
    const QString tiedosto = QDir(tietokanta).filePath(Database::FileName);
    if (tietokanta.isEmpty() || !QFileInfo::exists(tiedosto))
        throw DatabaseError(QStringLiteral("Tietokantaa ei löydy: %1").arg(tiedosto), DatabaseError::Kind::NotFound);
    Database kansio;
    kansio.open(tietokanta);
    kysely.setDatabase(&kansio);
    return yhdenTilinBIC(kysely, iban);
}
