#include "payroll/paa/palkkamerkit.h"

#include "platform/db/database.h"

void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    // Each step finds its pays by an index: the marked ones the filter leaves
    // out lose their mark, the listed ones not yet marked get it.
    Transaction merkinta(yritys);
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu > ' ' AND (%1) IS NOT 1").arg(ehto), arvot);
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE (%1) AND Valittu IS NOT 'X'").arg(ehto), arvot);
    merkinta.commit();
}
