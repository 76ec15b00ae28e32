#include "data/paivitys/paivakirjarakenne.h"

#include "data/dmodvn.h"
#include "data/paivitys/taulunrakenne.h"
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

void TarkistaPaivakirjanRakenne(Database &db)
{
    Transaction t(db);
    TaydennaTaulunRakenne(db, QStringLiteral("VN_PK"));
    // The events' exchange state came with a later build: a company of an
    // earlier one gets the table empty.
    const TableDef &tila = *schema::companyTable(QStringLiteral("VN_PK_Siirtotila"));
    if (Schema::tableExists(db, QStringLiteral("VN_PK")) && !Schema::tableExists(db, tila.name)) {
        Schema::createTable(db, tila);
        TDModVN::KirjoitaLoki(u'"' + tila.name + u'"');
    }
    t.commit();
}
