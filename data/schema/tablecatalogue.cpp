#include "data/schema/tablecatalogue.h"

#include "data/schema/tabledefs.h"

namespace schema {

namespace {

const TableDef *find(const QList<TableDef> &tables, const QString &name)
{
    for (const TableDef &t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

} // namespace

const QList<TableDef> &companyTables()
{
    using namespace tables;
    static const QList<TableDef> all = {
        vnHenkilot(),
        vnLaskentatiedot(),
        vnLMPMaksut(),
        vnSEPAMaksut(),
        vnLMPRek(),
        vnOhjaustiedot(),
        vnPalkat(),
        vnPalkkalajit(),
        vnPalkkaRivit(),
        mrYritystiedot(),
        ptilit(),
        vnPk(),
        vnPkHinnasto(),
        vnPkTLajit(),
        vnPkTyokohteet(),
        vnPkYksikot(),
        vnPkSiirtotila(),
        vnPkVersiot(),
        vnPmMallit(),
        vnPmRivit(),
        vnKkIlmoitus(),
        vnHenkiloPiiri(),
        vnKerailyPalkkaLajit(),
        vnAineisto(),
        vnTyoaika(),
        // The bookkeeping tables come last; a company that has them keeps them.
        tiliK(),
        alv(),
        alvRyhma(),
    };
    return all;
}

const QList<TableDef> &baseDataTables()
{
    using namespace tables;
    static const QList<TableDef> all = {
        vnPalkkalajiKartat(),
        vnPkTLajitP(),
        vnPkYksikotP(),
        perusLaskentatiedot(),
        vnVuosiarvot(),
        perusKerailyPalkkaLajit(),
        ptilik(),
        perusAlv(),
        perusAlvRyhma(),
        vnSuorituslajit(),
        pVeroTilinro(),
        kunta(),
        vnViseKoodit(),
        maat(),
        vnKerailylaji(),
        yritystyypit(),
        vnTagReplace(),
    };
    return all;
}

const QList<TableDef> &settingsTables()
{
    static const QList<TableDef> all = {tables::orPohj()};
    return all;
}

const QList<TableDef> &bookkeepingTables()
{
    using namespace tables;
    static const QList<TableDef> all = {vien(), toslaji(), tiliK(), alv()};
    return all;
}

const QList<TableDef> &diaryWorkTables()
{
    using namespace tables;
    static const QList<TableDef> all = {vxKeratyt(), vxKeratytTL(), vxKplTja()};
    return all;
}

const TableDef *companyTable(const QString &name)
{
    return find(companyTables(), name);
}

const TableDef *baseDataTable(const QString &name)
{
    return find(baseDataTables(), name);
}

const TableDef *settingsTable(const QString &name)
{
    return find(settingsTables(), name);
}

const TableDef *bookkeepingTable(const QString &name)
{
    return find(bookkeepingTables(), name);
}

const TableDef *diaryWorkTable(const QString &name)
{
    return find(diaryWorkTables(), name);
}

} // namespace schema
