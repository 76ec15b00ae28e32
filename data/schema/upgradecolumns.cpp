// Columns that the data version upgrade adds to an older company, with the
// types and sizes the upgrade writes. A new company's tables are created
// with the same widths; an upgraded company keeps these types, so checks and
// restructures must accept both layouts.

#include "data/schema/tablecatalogue.h"
#include "data/schema/tablebuilders.h"

#include <QHash>

namespace schema {

QList<FieldDef> upgradeColumns(const QString &table)
{
    using namespace build;
    static const QHash<QString, QList<FieldDef>> columns = {
        {"PTILIT",
         {
             alpha("IBANTunniste", 11),
             shortInt("Factoring"),
             alpha("VerkkolaskuOsoite", 50),
             alpha("VerkkolaskuValittaja", 20),
             alpha("FactoringSopimus", 10),
             binary("FactoringTeksti", 200),
             alpha("FactoringMyyja", 5),
             alpha("IBANTilinumero", 35),
             alpha("BICKoodi", 15),
             alpha("TunnusSepa", 35),
         }},
        {"MR_YRITYSTIEDOT",
         {
             alpha("Valtio", 30),
             alpha("Maakoodi", 3),
             alpha("OVTTunnus", 30),
         }},
        {"VN_PALKKARIVIT",
         {
             longInt("PrPK"),                   // created as a Short
         }},
    };
    return columns.value(table.toUpper());
}

} // namespace schema
