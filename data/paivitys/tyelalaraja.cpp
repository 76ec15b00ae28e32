#include "data/paivitys/tyelalaraja.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

namespace {

const QString Taulu = QStringLiteral("VN_LASKENTATIEDOT");
const QString Kentta = QStringLiteral("TyELAlaraja");

bool perustiedossaOn(Database &db)
{
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?, ?) WHERE lower(name) = lower(?)"),
                     {Taulu, schema::BaseDataDatabase, Kentta})
               .toInt()
        > 0;
}

} // namespace

void TarkistaTyELAlaraja(Database &db, const QString &perusHakemisto)
{
    if (!Schema::tableExists(db, Taulu))
        return;
    const bool lisataan = Schema::readTable(db, Taulu).fieldIndex(Kentta) < 0;
    if (!lisataan
        && db.scalar(QStringLiteral("SELECT COUNT(*) FROM VN_LASKENTATIEDOT WHERE TyELAlaraja IS NULL")).toInt() == 0)
        return;
    db.attachReadOnly(schema::BaseDataDatabase, perusHakemisto);
    Transaction lisays(db);
    if (lisataan) {
        const TableDef &uusi = *schema::companyTable(Taulu);
        Schema::addColumn(db, Taulu, uusi.fields.at(uusi.fieldIndex(Kentta)));
        TDModVN::KirjoitaLoki(QStringLiteral("\"VN_LASKENTATIEDOT\".\"TyELAlaraja\""));
    }
    if (perustiedossaOn(db))
        db.execute(QStringLiteral("UPDATE VN_LASKENTATIEDOT SET TyELAlaraja = (SELECT p.TyELAlaraja "
                                  "FROM PerusDB.VN_LASKENTATIEDOT p WHERE p.PalkkaVuosi = VN_LASKENTATIEDOT.PalkkaVuosi) "
                                  "WHERE TyELAlaraja IS NULL AND PalkkaVuosi IN "
                                  "(SELECT PalkkaVuosi FROM PerusDB.VN_LASKENTATIEDOT WHERE TyELAlaraja IS NOT NULL)"));
    lisays.commit();
}
