#include "payroll/paa/palkkamerkit.h"

#include "platform/db/database.h"

void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    // One pass over the pays: the listed ones marked, every other mark cleared.
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = CASE WHEN %1 THEN 'X' ELSE '' END "
                                  "WHERE (%1) OR Valittu <> ''")
                       .arg(ehto),
                   arvot + arvot);
}
