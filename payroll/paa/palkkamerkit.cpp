#include "payroll/paa/palkkamerkit.h"

#include "platform/db/database.h"

void MerkitseListatutPalkat(Database &yritys, const PalkkaSuodatin &suodatin)
{
    QVariantList arvot;
    const QString ehto = SuodatinSql(suodatin, arvot);
    Transaction transaktio(yritys);
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = '' WHERE Valittu <> ''"));
    yritys.execute(QStringLiteral("UPDATE VN_PALKAT SET Valittu = 'X' WHERE ") + ehto, arvot);
    transaktio.commit();
}
