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
    QList<FieldDef> kapeat; // under the file's own spelling of the name
    for (const FieldDef &kentta : uusi.fields) {
        const int sarake = nyt.fieldIndex(kentta.name);
        if (sarake < 0) {
            sarakkeet << kentta;
            continue;
        }
        const FieldDef &tiedostossa = nyt.fields.at(sarake);
        if (kentta.type == FieldType::Alpha && tiedostossa.type == FieldType::Alpha && tiedostossa.size > 0
            && tiedostossa.size < kentta.size) {
            FieldDef levea = kentta;
            levea.name = tiedostossa.name;
            kapeat << levea;
        }
    }
    QList<IndexDef> indeksit;
    for (const IndexDef &indeksi : uusi.indexes) {
        if (!Schema::indexExists(db, uusi.name, indeksi.name))
            indeksit << indeksi;
    }
    if (sarakkeet.isEmpty() && kapeat.isEmpty() && indeksit.isEmpty())
        return;
    Transaction lisays(db);
    for (const FieldDef &kentta : kapeat) {
        Schema::changeColumn(db, uusi.name, kentta.name, kentta);
        TDModVN::KirjoitaLoki(u'"' + uusi.name + QStringLiteral("\".\"") + kentta.name + QStringLiteral("\" ")
                              + Schema::declaredType(kentta));
    }
    for (const FieldDef &kentta : sarakkeet) {
        Schema::addColumn(db, uusi.name, kentta);
        TDModVN::KirjoitaLoki(u'"' + uusi.name + QStringLiteral("\".\"") + kentta.name + u'"');
    }
    for (const IndexDef &indeksi : indeksit)
        Schema::addIndex(db, uusi.name, indeksi);
    lisays.commit();
}
