#include "data/tietokantavirhe.h"

#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

#include <sqlite3.h>

namespace {

const QString tarmelo = QStringLiteral(" Korjausohjelma Tarmelo voi tarkistaa sen.");

QString nimi(Tietokantalaji laji)
{
    switch (laji) {
    case Tietokantalaji::Yritys:
        return QStringLiteral("Yrityksen tietokanta");
    case Tietokantalaji::Perustiedot:
        return QStringLiteral("Perustietojen tietokanta");
    case Tietokantalaji::Asetukset:
        break;
    }
    return QStringLiteral("Asetusten tietokanta");
}

} // namespace

QString TietokantaVirhe(Tietokantalaji laji, const DatabaseError &virhe)
{
    QString teksti = nimi(laji) + QStringLiteral(": ") + virhe.message() + u'.';
    if (virhe.kind() == DatabaseError::Kind::NotFound)
        return teksti + QStringLiteral(" Tarkista ohjelman asennus.");
    // The file is sound: it is the other program or the disk.
    if (virhe.kind() == DatabaseError::Kind::Busy || (virhe.sqliteCode() & 0xff) == SQLITE_FULL)
        return teksti;
    return teksti + tarmelo;
}

QString PuuttuvaPerustaulu(Database &perus)
{
    for (const TableDef &taulu : schema::baseDataTables()) {
        if (!Schema::tableExists(perus, taulu.name))
            return QStringLiteral("Perustietojen tietokannasta %1 puuttuu taulu %2.").arg(perus.filePath(), taulu.name)
                   + tarmelo;
    }
    return {};
}
