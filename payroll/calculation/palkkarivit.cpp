#include "payroll/calculation/palkkarivit.h"

#include "data/schema/tabledefs.h"
#include "platform/db/memdataset.h"

void MaaritaPalkkarivienKentat(MemDataset &rivit)
{
    // The pay type's name follows its number, as the row grids show them.
    for (const FieldDef &kentta : schema::tables::vnPalkkaRivit().fields) {
        rivit.addField(kentta.name, kentta.type, kentta.size);
        if (kentta.name.compare(QLatin1String("PrPLNro"), Qt::CaseInsensitive) == 0)
            rivit.addField(QStringLiteral("Palkkalajinimi"), FieldType::Alpha, 50);
    }
    for (const char *nimi : {"PLTyyppi", "PLPlusMiinus", "PLEnnpid", "PLLaskeSotu", "PLLaskeElake",
                             "PLLaskeTVM", "PLVuosiIlmKoodi", "PLRiviEdit"})
        rivit.addField(QLatin1String(nimi), FieldType::Short);
    rivit.addField(QStringLiteral("PLSuorituslaji"), FieldType::LongInteger);
    rivit.addField(QStringLiteral("PLVastaPL"), FieldType::LongInteger);
    rivit.addField(QStringLiteral("KLTunnus"), FieldType::Number);
    // The unit price the row's pay type gave it, so that a change of pay type
    // tells that price from one the person typed.
    rivit.addField(QStringLiteral("LajinAhinta"), FieldType::Number);
}
