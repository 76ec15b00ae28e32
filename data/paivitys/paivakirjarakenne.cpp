#include "data/paivitys/paivakirjarakenne.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "data/virheteksti.h"
#include "platform/db/database.h"
#include "platform/db/dberror.h"
#include "platform/db/schema.h"

void TarkistaPaivakirjanRakenne(Database &db)
{
    const TableDef &uusi = *schema::companyTable(QStringLiteral("VN_PK"));
    if (!Schema::tableExists(db, uusi.name))
        return;
    const TableDef nyt = Schema::readTable(db, uusi.name);
    QList<FieldDef> sarakkeet;
    for (const FieldDef &kentta : uusi.fields) {
        if (nyt.fieldIndex(kentta.name) < 0)
            sarakkeet << kentta;
    }
    QList<IndexDef> indeksit;
    for (const IndexDef &indeksi : uusi.indexes) {
        if (!Schema::indexExists(db, uusi.name, indeksi.name))
            indeksit << indeksi;
    }
    if (sarakkeet.isEmpty() && indeksit.isEmpty())
        return;
    Transaction lisays(db);
    for (const FieldDef &kentta : sarakkeet) {
        Schema::addColumn(db, uusi.name, kentta);
        TDModVN::KirjoitaLoki(QStringLiteral("\"VN_PK\".\"") + kentta.name + u'"');
    }
    for (const IndexDef &indeksi : indeksit)
        Schema::addIndex(db, uusi.name, indeksi);
    lisays.commit();
}
