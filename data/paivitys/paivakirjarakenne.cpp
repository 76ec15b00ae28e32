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
    // The events' exchange state and the versions the master has seen came
    // with later builds: a company of an earlier one gets them empty (the
    // records an earlier build left in VN_PK_Siirtotila are read by the
    // import as they are).
    for (const char *nimi : {"VN_PK_Siirtotila", "VN_PK_Versiot"}) {
        const TableDef &taulu = *schema::companyTable(QLatin1String(nimi));
        if (Schema::tableExists(db, QStringLiteral("VN_PK")) && !Schema::tableExists(db, taulu.name)) {
            Schema::createTable(db, taulu);
            TDModVN::KirjoitaLoki(u'"' + taulu.name + u'"');
        }
    }
    // The scale computers' change times of the versions seen, the master's
    // copies beside them, the versions of events typed here and the
    // deletions' times came later still: what an earlier build recorded
    // keeps them unknown.
    TaydennaTaulunRakenne(db, QStringLiteral("VN_PK_Versiot"));
    TaydennaTaulunRakenne(db, QStringLiteral("VN_PK_Siirtotila"));
    t.commit();
}
