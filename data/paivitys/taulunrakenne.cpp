#include "data/paivitys/taulunrakenne.h"

#include "data/dmodvn.h"
#include "data/schema/tablecatalogue.h"
#include "platform/db/database.h"
#include "platform/db/schema.h"

void TaydennaTaulunRakenne(Database &db, const QString &taulu)
{
    const TableDef &uusi = *schema::companyTable(taulu);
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
        TDModVN::KirjoitaLoki(u'"' + uusi.name + QStringLiteral("\".\"") + kentta.name + u'"');
    }
    for (const IndexDef &indeksi : indeksit)
        Schema::addIndex(db, uusi.name, indeksi);
    lisays.commit();
}
